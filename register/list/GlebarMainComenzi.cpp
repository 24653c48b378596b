/*
 * Gathers the logic behind the main window's commands: the caption, the year menu and the year
 * left after a deletion, deleting a position, the confirmation texts, the SQL of the report
 * commands, the tree of document definitions and the chapter lists of the report menus. Each
 * database helper opens a TransactionGuard on the caller's Transaction and runs its queries under
 * it; only StergePozitie calls Commit. The text and SQL builders touch no database and can be
 * called in any order.
 */
#include "register/list/GlebarMainComenzi.h"

#include "foundation/text/WinUtil.h"
#include "platform/core/ValoriText.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "register/DM.h"
#include "register/list/ListaPozitii.h"

#include <algorithm>

namespace glebar {

// ---- Caption ---------------------------------------------------------------------

QString TitluGlebarMain(const QString &versiuneProgram, const QString &versiuneDb)
{
    // Both versions are inserted as given: "A" and "B" give "Registru agricol {vers. apl.A} {vers.
    // db. B}".
    return QStringLiteral("Registru agricol {vers. apl.") + versiuneProgram +
           QStringLiteral("} {vers. db. ") + versiuneDb + QStringLiteral("}");
}

QString CitesteVersiuneDb(Transaction &tr)
{
    TransactionGuard garda(tr);
    Query q(tr);
    q.SetSQL(QStringLiteral("select VERSIUNE from CONFIG_DB"));
    q.Open();
    // Only the first row of CONFIG_DB is read; an empty table gives an empty string.
    const QString versiune = q.Eof() ? QString() : q.FieldByName("VERSIUNE").AsString();
    q.Close();
    return versiune;
}

// ---- Year menu ---------------------------------------------------------------------

std::vector<TAnInregistrat> AniInregistrati(Transaction &tr, int anDeLucru,
                                            std::optional<std::vector<int>> aniCititi)
{
    std::vector<TAnInregistrat> ani;
    TransactionGuard garda(tr);
    // Passing the years already read skips the AniCuDate query.
    if (!aniCititi)
        aniCititi = AniCuDate(tr);
    // The order follows the given list, and only the year equal to anDeLucru is flagged. Example:
    // years 2012 and 2011 with working year 2011 give (2012, false), (2011, true).
    for (const int an : *aniCititi)
        ani.push_back({an, an == anDeLucru});
    // With no year holding data, the configured year is offered unflagged; a missing row or a null
    // AN leaves the list empty.
    if (ani.empty()) {
        Query q(tr);
        q.SetSQL(QStringLiteral("select AN from CONFIGURARE"));
        q.Open();
        if (!q.Eof() && !q.FieldByName("AN").IsNull())
            ani.push_back({q.FieldByName("AN").AsInteger(), false});
        q.Close();
    }
    return ani;
}

int AnDupaStergere(Transaction &tr, int anDeLucru)
{
    const std::vector<int> ani = AniCuDate(tr); // newest first
    if (ani.empty())
        return 0;
    // Example: remaining years 2013 and 2011. Working year 2011 stays 2011; working year 2012
    // becomes 2013, the newest. No year left gives 0.
    return std::find(ani.begin(), ani.end(), anDeLucru) != ani.end() ? anDeLucru : ani.front();
}

QString MesajAnDeLucruMutat(int anSters, int anNou)
{
    return QStringLiteral("Anul %1 a fost sters din registru. Anul de lucru este acum %2.")
        .arg(anSters)
        .arg(anNou);
}

QString MesajNiciunAnRamas(int anSters)
{
    return QStringLiteral(
               "Anul %1 a fost sters si in registru nu a mai ramas niciun an. Stabiliti anul de lucru "
               "din \"Configurare\", pagina \"Date primarie\", cu butonul \"Stabileste\".")
        .arg(anSters);
}

// ---- Delete of a position ----------------------------------------------------------------

QString IntrebareStergerePozitie(const TInfoLinie &linie, int documenteEmise)
{
    // Zero or negative volume and position numbers become empty text, like missing text fields.
    const auto numar = [](int n) { return n > 0 ? QString::number(n) : QString(); };
    const QString pozitie =
        TextDinParti(QStringLiteral(", "), {{QStringLiteral("vol. "), numar(linie.Vol)},
                                            {QStringLiteral("poz. nr. "), numar(linie.PozNr)},
                                            {QString(), linie.Nume},
                                            {QString(), linie.Localitate},
                                            {QStringLiteral("str. "), linie.Strada},
                                            {QStringLiteral("nr. "), linie.NrCasa}});
    // The note on issued documents, when there is one, follows the question on a new line.
    return QStringLiteral("Sigur doriti sa stergeti pozitia ") + pozitie + QStringLiteral("?") +
           DocumenteEmiseSterse(documenteEmise, QStringLiteral("pentru aceasta pozitie in acest an"));
}

QString DocumenteEmiseSterse(int documenteEmise, const QString &cand)
{
    // A count below 1 adds nothing, and 1 gives the singular sentence. A larger count gives the
    // plural with the number: 3 gives "Se sterg si cele 3 documente emise ..." followed by cand.
    if (documenteEmise == 1)
        return QStringLiteral("\r\nSe sterge si documentul emis %1 (numarul lui nu va mai fi dat altui "
                              "document).")
            .arg(cand);
    if (documenteEmise > 1)
        return QStringLiteral("\r\nSe sterg si cele %1 documente emise %2 (numerele lor nu vor mai fi date "
                              "altor documente).")
            .arg(documenteEmise)
            .arg(cand);
    return QString();
}

int NumarDocumenteEmise(Transaction &tr, int idR, int an)
{
    TransactionGuard garda(tr);
    Query q(tr);
    // count(*) always returns one row, so Fields(0) is read without an Eof check.
    q.SetSQL(QStringLiteral("select count(*) from DOCUMENTE_EMISE where (ID_R = :ID_R) and (AN = :AN)"));
    q.ParamByName("ID_R").SetAsInteger(idR);
    q.ParamByName("AN").SetAsInteger(an);
    q.Open();
    return q.Fields(0).AsInteger();
}

bool StergePozitie(Transaction &tr, int idR, int an)
{
    TransactionGuard garda(tr);
    Query q(tr);
    // Only the identification row of this household and year is deleted here.
    q.SetSQL(QStringLiteral("delete from DATE_DE_IDENTIFICARE DI where (DI.ID_R = :ID_R) and (DI.AN = :AN)"));
    q.ParamByName("ID_R").SetAsInteger(idR);
    q.ParamByName("AN").SetAsInteger(an);
    q.ExecQuery();
    // RowsAffected is read before Commit; false means no row matched the household and year.
    const bool sters = q.RowsAffected() > 0;
    garda.Commit();
    return sters;
}

// ---- Other questions ----------------------------------------------------------------------

QString IntrebareTransferAnual(int anDeLucru)
{
    // Asks about the following year: working year 2013 gives "... in anul 2014?".
    return QStringLiteral("Doriti sa realizam transferul datelor in anul ") + QString::number(anDeLucru + 1) +
           QStringLiteral("?");
}

// ---- Report commands ------------------------------------------------------------------------

QString SqlFisaPozitie(int an, int idR)
{
    // Yields at most the ID_R and AN of one position, the year first in the text and the household
    // second.
    return QStringLiteral("select ID_R, AN from DATE_DE_IDENTIFICARE where (AN = %1) and (ID_R = %2)")
        .arg(an)
        .arg(idR);
}

QString SqlFiseSelectie(int an, const QString &totalSql, const QString &orderSql)
{
    // totalSql and orderSql are appended as given, with no separator, so each must bring its own
    // leading space and connector. With AN fixed, distinct leaves one line per household.
    return QStringLiteral("select distinct(DI.ID_R), DI.AN from DATE_DE_IDENTIFICARE DI where (AN = %1)")
               .arg(an) +
           totalSql + orderSql;
}

QString SqlFiseTesting(int an)
{
    // first 50 limits the result to the first fifty positions in TIP, VOL, POZ_NR order.
    return QStringLiteral(
               "select first 50 id_r, an from date_de_identificare where (an = %1) order by TIP, VOL, POZ_NR")
        .arg(an);
}

// ---- Document menus ----------------------------------------------------------------------------

std::unique_ptr<TNodMeniuDocumente> ConstruiesteArboreDocumente(const QStringList &numeDefinitii)
{
    auto radacina = std::make_unique<TNodMeniuDocumente>();
    // Each name becomes a path. Every segment but the last is a folder, and the last is a leaf
    // whose Definitie is the name's index in numeDefinitii.
    for (int i = 0; i < numeDefinitii.size(); ++i) {
        QString nume = numeDefinitii[i];
        // Backslashes and slashes both separate levels.
        nume.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QStringList segmente = nume.split(QLatin1Char('/'));
        TNodMeniuDocumente *nivel = radacina.get();
        for (int s = 0; s + 1 < segmente.size(); ++s) {
            TNodMeniuDocumente *gasit = nullptr;
            // Folders match case-insensitively and keep the first spelling seen. Only nodes with a
            // negative Definitie count as folders, so a leaf with the same title is never
            // descended into.
            for (const auto &copil : nivel->Copii)
                if (copil->Definitie < 0 && copil->Titlu.compare(segmente[s], Qt::CaseInsensitive) == 0) {
                    gasit = copil.get();
                    break;
                }
            if (!gasit) {
                auto nou = std::make_unique<TNodMeniuDocumente>();
                nou->Titlu = segmente[s];
                gasit = nou.get();
                nivel->Copii.push_back(std::move(nou));
            }
            nivel = gasit;
        }
        // Leaves are never merged, so a repeated name gives a second leaf. Example:
        // "Adeverinte\A", "adeverinte/B", "C" give folder Adeverinte with leaves A (0) and B (1),
        // then leaf C (2) at the root.
        auto frunza = std::make_unique<TNodMeniuDocumente>();
        frunza->Titlu = segmente.last();
        frunza->Definitie = i;
        nivel->Copii.push_back(std::move(frunza));
    }
    return radacina;
}

std::vector<TDocumentEmis> DocumenteEmise(Transaction &tr, int idR, const QString &tipDocument)
{
    std::vector<TDocumentEmis> documente;
    TransactionGuard garda(tr);
    Query q(tr);
    // Documents of every year match, since AN is not filtered; with no order by, the rows come in
    // the database's order.
    q.SetSQL(
        QStringLiteral("select    ID_DOCUMENT, NR, DATA from    DOCUMENTE_EMISE where    (ID_R = :ID_R)  "
                       "  and    (TIP_DOCUMENT = :TIP_DOCUMENT)"));
    q.ParamByName("ID_R").SetAsInteger(idR);
    q.ParamByName("TIP_DOCUMENT").SetAsString(tipDocument);
    // Each entry pairs the document's id with a label "Nr: " plus the number, then " din data: "
    // plus the date as DataPunct writes it.
    for (q.Open(); !q.Eof(); q.Next())
        documente.push_back({q.FieldByName("ID_DOCUMENT").AsInteger(),
                             QStringLiteral("Nr: ") + q.FieldByName("NR").AsString() +
                                 QStringLiteral(" din data: ") + DataPunct(q.FieldByName("DATA").AsDate())});
    q.Close();
    return documente;
}

// ---- Report menus ----------------------------------------------------------------------------

const QStringList CapitoleFisa = {
    QStringLiteral("Toate capitolele"),
    QStringLiteral("01 - Componenta gospodariei"),
    QStringLiteral("02 - Terenuri in proprietate"),
    QStringLiteral("03 - Modul de utilizare a suprafetei agricole"),
    QStringLiteral("04 - Suprafata arabila cultivata"),
    QStringLiteral("05 - Pomi fructiferi"),
    QStringLiteral("06 - Suprafete amenajate pentru irigat"),
    QStringLiteral("07 - Animale domestice"),
    QStringLiteral("08 - Evolutia efectivelor de animale"),
    QStringLiteral("09 - Utilaje, instalatii agricole si mijloace de transport"),
    QStringLiteral("10 - Ingrasaminte, amendamente, pesticide"),
    QStringLiteral("11 - Constructii")};

namespace {

// It is defined before the two lists that use it, because namespace-scope objects in one file are
// initialized in order of definition.
const QString Capitol10CuDiacritice = QStringLiteral("10 - Îngrăşăminte, amendamente, pesticide");

} // namespace

// As in CapitoleFisa, position 0 stands for all chapters and position n for chapter n.
const QStringList CapitoleFisaGospodariei = {
    QStringLiteral("Toate capitolele"),
    QStringLiteral("01 - Componenta gospodariei"),
    QStringLiteral("02 - Terenuri in proprietate"),
    QStringLiteral("03 - Modul de utilizare a suprafetei agricole"),
    QStringLiteral("04 - Suprafata arabila cultivata"),
    QStringLiteral("05 - Pomi fructiferi (in livezi si razleti)"),
    QStringLiteral("06 -  Suprafete amenajate pentru irigat"),
    QStringLiteral("07 -  Animale domestice"),
    QStringLiteral("08 - Evolutia efectivelor de animale în cursul anului"),
    QStringLiteral(
        "09 - Utilaje, instalatii agricole si mijloace de transport existente la inceputul anului"),
    Capitol10CuDiacritice,
    QStringLiteral("11 - Constructii")};

// Same layout: position 0 is all chapters, position n chapter n, with chapter 10 the shared
// diacritic title.
const QStringList CapitoleFiseSelectie = {
    QStringLiteral("Toate capitolele"),
    QStringLiteral("01 - Componenta gospodariei"),
    QStringLiteral("02 - Terenuri in proprietate"),
    QStringLiteral("03 - Modul de utilizare a suprafetei agricole"),
    QStringLiteral("04 -  Suprafata arabila cultivata pe raza localitatii"),
    QStringLiteral("05 - Pomi fructiferi"),
    QStringLiteral("06 - Suprafete amenajate pentru irigat"),
    QStringLiteral("07 - Animale domestice - Situatia la inceputul anului"),
    QStringLiteral("08 - Evolutia efectivelor de animale in cursul anului"),
    QStringLiteral("09 - Utilaje, instalatii agricole si mijloace de transport"),
    Capitol10CuDiacritice,
    QStringLiteral("11 - Constructii")};

// Chapter 1 is absent here, so position n holds the chapter numbered n + 1 in the other lists, and
// constructions end the list as "Cap 10".
const QStringList CapitoleTotalRegistru = {
    QStringLiteral("Toate capitolele"),
    QStringLiteral("Cap 2: Terenuri in properietate"),
    QStringLiteral("Cap 3: Modul de utilizare a suprafetei agricole situata pe raza localitatii"),
    QStringLiteral("Cap 4: Suprafata arabila cultivata pe raza localitatii"),
    QStringLiteral("Cap 5: Pomi fructiferi (in livezi si razleti) pe raza localitatii"),
    QStringLiteral("Cap 6: Suprafete amenajate pentru irigat"),
    QStringLiteral("Cap 7: Animale domestice - Situatia la inceputul anului"),
    QStringLiteral("Cap 8: Evolutia efectivelor de animale in cursul anului"),
    QStringLiteral(
        "Cap 9: Utilaje, instalatii agricole si mijloace de transport existente la inceputul anului"),
    QStringLiteral("Cap 10: Constructii pe raza localitatii")};

} // namespace glebar
