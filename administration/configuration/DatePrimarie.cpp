/*
 * Reads and writes the town hall's identification data (CONFIGURARE), the signature rows
 * (SEMNATURI) and the emblems (CFG_EMBLEME), all inside the caller's transaction. Each write first
 * checks the stored data against what the page read: the whole record for the town hall, the
 * record version for signatures and the stored bytes for an emblem. A mismatch throws
 * MesajInregistrareDisparuta. Texts pass through Text, so an overlong value throws before any
 * statement runs. Emblems are checked, base64-encoded and stored as numbered pieces.
 */
#include "administration/configuration/DatePrimarie.h"

#include "administration/configuration/GenericFrmConfigurareAgricol.h"
#include "administration/configuration/SchimbareConfigurare.h"
#include "register/editor/PaginaEditor.h"

#include "foundation/config/ZubBase64.h"
#include "foundation/text/WideTools.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "register/HelperEmbleme.h"

#include <QBuffer>

namespace glebar {

namespace {

// The field name and length feed the message VerificaTextDeStocat raises, so the parameter is set
// only for a text that fits.
void Text(Param &p, const QString &text, const QString &camp, int lungime)
{
    VerificaTextDeStocat(text, camp, lungime);
    p.SetAsString(text);
}

} // namespace

namespace {

const QString SqlDatePrimarie =
    QStringLiteral("select    DENUMIRE_PRIMARIE, JUDET, LOCALITATE, STRADA, NR, TELEFON, FAX, AN, SIRUTA, "
                   "GRUPEZ_LOC_SUB from    CONFIGURARE");

bool CitesteDatePrimarie(Query &q, TDatePrimarie &date)
{
    q.Open();
    // An empty table gives false and leaves date as it was.
    if (q.Eof())
        return false;
    date.DenumirePrimarie = q.FieldByName("DENUMIRE_PRIMARIE").AsStringOrEmpty();
    date.Localitate = q.FieldByName("LOCALITATE").AsStringOrEmpty();
    date.Judet = q.FieldByName("JUDET").AsStringOrEmpty();
    date.Strada = q.FieldByName("STRADA").AsStringOrEmpty();
    date.Nr = q.FieldByName("NR").AsStringOrEmpty();
    date.Telefon = q.FieldByName("TELEFON").AsStringOrEmpty();
    date.Fax = q.FieldByName("FAX").AsStringOrEmpty();
    // A NULL code becomes an invalid QVariant, so a missing code stays distinct from an empty one.
    date.Siruta =
        q.FieldByName("SIRUTA").IsNull() ? QVariant() : QVariant(q.FieldByName("SIRUTA").AsString());
    date.GrupezLocSub = q.FieldByName("GRUPEZ_LOC_SUB").AsStringOrEmpty();
    return true;
}

} // namespace

bool CitesteDatePrimarie(Transaction &tr, TDatePrimarie &date)
{
    Query q(tr);
    q.SetSQL(SqlDatePrimarie);
    return CitesteDatePrimarie(q, date);
}

void ScrieDatePrimarie(Transaction &tr, const TDatePrimarie &date, const TDatePrimarie &citite)
{
    Query q(tr);
    // With lock, the row is locked while it is compared and updated in this transaction.
    q.SetSQL(SqlDatePrimarie + QStringLiteral(" with lock"));
    TDatePrimarie acum;
    // The current row must equal the one the page read. A row changed or removed meanwhile refuses
    // the save.
    if (!CitesteDatePrimarie(q, acum) || !(acum == citite))
        throw Exception(MesajInregistrareDisparuta);
    // The select is closed before the same query is reused for the update.
    q.Close();
    q.SetSQL(QStringLiteral(
        "update    CONFIGURARE set    DENUMIRE_PRIMARIE = :DENUMIRE_PRIMARIE, LOCALITATE = :LOCALITATE, "
        "JUDET = :JUDET, STRADA = :STRADA,    NR = :NR, TELEFON = :TELEFON, FAX = :FAX,  SIRUTA = :SIRUTA, "
        "GRUPEZ_LOC_SUB = :GRUPEZ_LOC_SUB"));
    Text(q.ParamByName("DENUMIRE_PRIMARIE"), date.DenumirePrimarie, QStringLiteral("Denumire Primarie"), 128);
    Text(q.ParamByName("LOCALITATE"), date.Localitate, QStringLiteral("Localitate"), 64);
    Text(q.ParamByName("JUDET"), date.Judet, QStringLiteral("Judet"), 64);
    Text(q.ParamByName("STRADA"), date.Strada, QStringLiteral("Strada"), 128);
    Text(q.ParamByName("NR"), date.Nr, QStringLiteral("Nr"), 16);
    Text(q.ParamByName("TELEFON"), date.Telefon, QStringLiteral("Telefon"), 32);
    Text(q.ParamByName("FAX"), date.Fax, QStringLiteral("Fax"), 32);
    // A missing code (invalid QVariant) is written as an empty string, checked against 10
    // characters.
    Text(q.ParamByName("SIRUTA"), date.Siruta.toString(), QStringLiteral("Cod SIRUTA"), 10);
    // An empty grouping is stored as NULL rather than an empty string.
    if (date.GrupezLocSub.isEmpty())
        q.ParamByName("GRUPEZ_LOC_SUB").Clear();
    else
        q.ParamByName("GRUPEZ_LOC_SUB").SetAsString(date.GrupezLocSub);
    q.ExecQuery();
}

std::vector<TSemnatura> CitesteSemnaturi(Transaction &tr)
{
    Query q(tr);
    // The record version is read with each row so ScrieSemnaturi can detect a change made
    // meanwhile.
    q.SetSQL(QStringLiteral("select S.*, S.RDB$RECORD_VERSION as VERSIUNE from SEMNATURI S order by "
                            "S.ID_DOCUMENT"));
    std::vector<TSemnatura> semnaturi;
    for (q.Open(); !q.Eof(); q.Next()) {
        TSemnatura s;
        s.IdDocument = q.FieldByName("ID_DOCUMENT").AsInteger();
        s.Document = q.FieldByName("DOCUMENT").AsString();
        s.Nr = q.FieldByName("NR").AsInteger();
        s.Versiune = q.FieldByName("VERSIUNE").AsInt64();
        for (int i = 0; i < 5; ++i) {
            s.Functie[size_t(i)] = q.FieldByName(QStringLiteral("NUME_FCTIE_%1").arg(i + 1)).AsString();
            s.Semnatar[size_t(i)] = q.FieldByName(QStringLiteral("SEMN_FCTIE_%1").arg(i + 1)).AsString();
        }
        semnaturi.push_back(std::move(s));
    }
    return semnaturi;
}

void ScrieSemnaturi(Transaction &tr, std::vector<TSemnatura> &semnaturi)
{
    QString coloane;
    // Adds the five function/signer pairs, numbered 1 to 5, to the update.
    for (int i = 1; i <= 5; ++i)
        coloane += QStringLiteral(", NUME_FCTIE_%1 = :NUME_FCTIE_%1, SEMN_FCTIE_%1 = :SEMN_FCTIE_%1").arg(i);
    Query actualizare(tr);
    actualizare.SetSQL(
        QStringLiteral("update SEMNATURI set DOCUMENT = :DOCUMENT, NR = :NR") + coloane +
        QStringLiteral(" where (ID_DOCUMENT = :ID_DOCUMENT) and (RDB$RECORD_VERSION = :VERSIUNE)"));
    Query adaugare(tr);
    adaugare.SetSQL(QStringLiteral(
        "insert into SEMNATURI (ID_DOCUMENT, DOCUMENT, NR, NUME_FCTIE_1, SEMN_FCTIE_1, NUME_FCTIE_2, "
        "SEMN_FCTIE_2, NUME_FCTIE_3, SEMN_FCTIE_3, NUME_FCTIE_4, SEMN_FCTIE_4, NUME_FCTIE_5, SEMN_FCTIE_5) "
        "values (:ID_DOCUMENT, :DOCUMENT, :NR, :NUME_FCTIE_1, :SEMN_FCTIE_1, :NUME_FCTIE_2, :SEMN_FCTIE_2, "
        ":NUME_FCTIE_3, :SEMN_FCTIE_3, :NUME_FCTIE_4, :SEMN_FCTIE_4, :NUME_FCTIE_5, :SEMN_FCTIE_5)"));
    // New ids follow the largest stored one. For example, a maximum of 7 gives 8, then 9; an empty
    // table starts at 1.
    int urmatorul = 0;
    {
        Query q(tr);
        q.SetSQL(QStringLiteral("select max(ID_DOCUMENT) from SEMNATURI"));
        q.Open();
        urmatorul = q.Fields(0).AsIntegerOrZero() + 1;
    }
    std::vector<int> iduriNoi(semnaturi.size(), -1);
    std::vector<bool> scrise(semnaturi.size(), false);
    for (size_t k = 0; k < semnaturi.size(); ++k) {
        const TSemnatura &s = semnaturi[k];
        // A non-negative id marks a stored row; stored rows not marked as modified are skipped.
        if (s.IdDocument >= 0 && !s.Modificata)
            continue;
        // A blank document name stops the whole save, whatever rows were already sent.
        if (s.Document.trimmed().isEmpty())
            throw Exception(
                QStringLiteral("Completati denumirea documentului pentru fiecare rand de semnaturi!"));
        // New rows are inserted under the next free id; stored rows are updated under their own
        // id.
        Query &q = s.IdDocument >= 0 ? actualizare : adaugare;
        const int id = s.IdDocument >= 0 ? s.IdDocument : urmatorul++;
        q.ParamByName("ID_DOCUMENT").SetAsInteger(id);
        Text(q.ParamByName("DOCUMENT"), s.Document, QStringLiteral("Document"), LungimeTextSemnatura);
        q.ParamByName("NR").SetAsInteger(s.Nr);
        for (int i = 0; i < 5; ++i) {
            Text(q.ParamByName(QStringLiteral("NUME_FCTIE_%1").arg(i + 1)), s.Functie[size_t(i)],
                 QStringLiteral("Titlu functie"), LungimeTextSemnatura);
            Text(q.ParamByName(QStringLiteral("SEMN_FCTIE_%1").arg(i + 1)), s.Semnatar[size_t(i)],
                 QStringLiteral("Semnatar"), LungimeTextSemnatura);
        }
        // Inserts run directly. Updates must match both id and version, and
        // ScrieInregistrareCitita reports false when no row matched.
        if (s.IdDocument < 0) {
            q.ExecQuery();
            iduriNoi[k] = id;
        } else {
            q.ParamByName("VERSIUNE").SetAsInt64(s.Versiune);
            if (!ScrieInregistrareCitita(q))
                throw Exception(MesajInregistrareDisparuta);
        }
        scrise[k] = true;
    }
    // only once every row is written: a refused save leaves the rows as they were
    const std::int64_t versiune = TranzactiaCurenta(actualizare);
    for (size_t k = 0; k < semnaturi.size(); ++k) {
        if (iduriNoi[k] >= 0)
            semnaturi[k].IdDocument = iduriNoi[k];
        if (scrise[k])
            semnaturi[k].Versiune = versiune;
        semnaturi[k].Modificata = false;
    }
}

QImage VerificaEmblema(const QByteArray &octeti)
{
    // The format is checked first, then the size, then whether the bytes decode.
    const char *format = FormatEmblema(octeti);
    if (!format)
        throw Exception(QStringLiteral("Emblema trebuie sa fie o imagine JPG sau PNG."));
    if (octeti.size() > MarimeMaximaEmblema)
        throw Exception(QStringLiteral("Imaginea are %1 KB; o emblema poate avea cel mult %2 KB.")
                            .arg((octeti.size() + 1023) / 1024)
                            .arg(MarimeMaximaEmblema / 1024));
    QImage imagine;
    if (!imagine.loadFromData(octeti, format))
        throw Exception(QStringLiteral("Imaginea este deteriorata si nu poate fi citita."));
    return imagine;
}

QByteArray OctetiPatratAlb()
{
    QByteArray octeti;
    QBuffer b(&octeti);
    b.open(QIODevice::WriteOnly);
    // A white square encoded as JPEG at quality 90.
    PatratAlb().save(&b, "JPEG", 90);
    return octeti;
}

bool ScrieEmblemaCitita(Transaction &tr, const QString &cod, const QByteArray &octeti,
                        const QByteArray &citite, bool schimbata)
{
    QByteArray stocati;
    try {
        stocati = OctetiEmblema(tr, cod);
    } catch (const std::exception &) {
        stocati.clear(); // a damaged emblem reads as none, as the page reads it
    }
    // If the stored emblem differs from the one read, a change by the clerk is refused; with no
    // change there is nothing to write.
    if (stocati != citite) {
        if (schimbata)
            throw Exception(MesajInregistrareDisparuta);
        return false;
    }
    // An unchanged, existing emblem is left alone. An unchanged but missing one is written with
    // octeti.
    if (!schimbata && !citite.isEmpty())
        return false;
    // Returns true only when the emblem was written.
    ScrieEmblema(tr, cod, octeti);
    return true;
}

void ScrieEmblema(Transaction &tr, const QString &cod, const QByteArray &octeti)
{
    // Anything that would fail the page's checks is refused before the table is touched.
    VerificaEmblema(octeti);
    QByteArray text;
    {
        // The copy gives QBuffer a non-const array to read from.
        QByteArray sursaOcteti = octeti;
        QBuffer sursa(&sursaOcteti);
        sursa.open(QIODevice::ReadOnly);
        QBuffer tinta(&text);
        tinta.open(QIODevice::WriteOnly);
        ZubBase64Encode(sursa, tinta, 0);
    }
    // Old pieces are deleted first, so a shorter emblem leaves no stale rows.
    Query sterge(tr);
    sterge.SetSQL(QStringLiteral("delete from CFG_EMBLEME where COD_EMBLEMA = :COD_EMBLEMA"));
    sterge.ParamByName("COD_EMBLEMA").SetAsString(cod);
    sterge.ExecQuery();
    Query q(tr);
    q.SetSQL(
        QStringLiteral("insert into CFG_EMBLEME(COD_EMBLEMA, IDX_LINIE, DATE_EMBLEMA) values (:COD_EMBLEMA, "
                       ":IDX_LINIE, :DATE_EMBLEMA)"));
    // The text is cut into pieces of LungimePiesaEmblema characters numbered from 1. For example,
    // two and a half pieces' worth becomes rows 1 to 3, with the last one shorter.
    for (qsizetype de = 0, linie = 1; de < text.size(); de += LungimePiesaEmblema, ++linie) {
        q.ParamByName("COD_EMBLEMA").SetAsString(cod);
        q.ParamByName("IDX_LINIE").SetAsInteger(int(linie));
        q.ParamByName("DATE_EMBLEMA").SetAsString(QString::fromLatin1(text.mid(de, LungimePiesaEmblema)));
        q.ExecQuery();
    }
}

} // namespace glebar
