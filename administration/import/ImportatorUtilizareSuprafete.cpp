/*
 * Imports the owned and the used agricultural area of each position into chapter III's data table
 * for the working year. The constructor declares the two areas and the remarks as columns read as
 * text. CompleteazaRand turns the first two texts into numbers and leaves the remarks as the only
 * text. Pregateste runs once per import inside the transaction: it resolves the ids of rows "01"
 * and "17" and prepares an update and an insert. ScrieInPozitie then tries the update for each
 * area of a position and inserts only when the update matched no row, counting each outcome for
 * Rezumat.
 */
#include "administration/import/ImportatorUtilizareSuprafete.h"

#include "platform/core/Exceptions.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "register/CatalogCapitole.h"
#include "register/DM.h"

namespace glebar {

namespace {

// Chapter III, where the areas go.
const TTabelCapitol &Utilizare()
{
    return TabelCapitol("UTILIZARE_SUPR_AGR");
}

// The id of an area-use row of the working year by its code, a standard row first.
int IdModUtilizare(Transaction &tr, const QString &cod)
{
    const TTabelCapitol &t = Utilizare();
    Query q(tr);
    // The case expression sorts the row marked STANDARD = 'D' ahead of the others, then by id. So
    // when the year configures a code more than once, the standard row is taken; among equals, the
    // lowest id is taken.
    q.SetSQL(QStringLiteral("select %1 from %2 where (AN = :AN) and (COD_RAND = :COD_RAND) "
                            "order by case when STANDARD = 'D' then 0 else 1 end, %1")
                 .arg(QLatin1String(t.ColoanaId), QLatin1String(t.Nomenclator)));
    q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
    q.ParamByName("COD_RAND").SetAsString(cod);
    q.Open();
    // A code missing from the working year's configuration aborts the whole import before any area
    // is written.
    if (q.Eof())
        throw Exception(
            QStringLiteral("Nu gasesc randul \"%1\" al modului de utilizare a suprafetei agricole in "
                           "configurarea anului %2. Importul nu s-a efectuat.")
                .arg(cod)
                .arg(DM->AnulDeLucru));
    // Only the first row of the ordered result is used.
    return q.Fields(0).AsInteger();
}

} // namespace

// the two areas are read as texts first, then the remarks are the only text
TImportatorUtilizareSuprafete::TImportatorUtilizareSuprafete()
    : TImportatorGeneric(
          Utilizare().TabelDate, {"MENTIUNI"},
          {{QStringLiteral("Suprafata agricola in proprietate"), QStringLiteral("SuprAgrInProp")},
           {QStringLiteral("Suprafata agricola utilizata"), QStringLiteral("SuprAgrUtil")},
           {QStringLiteral("Mentiuni"), QStringLiteral("Mentiuni")}},
          6)
{
}

void TImportatorUtilizareSuprafete::CompleteazaRand(TOpGeneric &rand) const
{
    // QStringList::value gives an empty string for a missing index, so a row with fewer than two
    // texts still reaches SeteazaNumar for both areas.
    for (int s = 0; s < 2; ++s)
        rand.SeteazaNumar(CerereSuprafata + s, rand.Texte.value(s));
    // Only the remarks remain, matching the single text column (MENTIUNI) the constructor
    // declares.
    rand.Texte = QStringList{rand.Texte.value(2)};
}

void TImportatorUtilizareSuprafete::Pregateste(Transaction &tr, const std::vector<TOpGeneric> &,
                                               const TPozitii &)
{
    // The ids are resolved once per import, not once per row.
    idProprietate_ = IdModUtilizare(tr, QStringLiteral("01"));
    idUtilizata_ = IdModUtilizare(tr, QStringLiteral("17"));
    // the remarks stored stay where the workbook gives none
    const QString tabel = QLatin1String(Utilizare().TabelDate);
    const QString id = QLatin1String(Utilizare().ColoanaId);
    inlocuieste_ = &Interogare(tr, QStringLiteral("update %1 set SUPR = :SUPR, %2 where (AN = :AN) and "
                                                  "(ID_R = :ID_R) and (%3 = :ID)")
                                       .arg(tabel, PastreazaDacaLipseste(QStringLiteral("MENTIUNI")), id));
    adauga_ = &Interogare(tr, QStringLiteral("insert into %1 (AN, ID_R, %2, SUPR, MENTIUNI) values (:AN, "
                                             ":ID_R, :ID, :SUPR, :MENTIUNI)")
                                  .arg(tabel, id));
}

void TImportatorUtilizareSuprafete::ScrieInPozitie(const TOpGeneric &r, int idR)
{
    // a zero area is not written: it neither adds a row nor clears one
    for (int s = 0; s < 2; ++s) {
        if (r.Suprafete[size_t(s)] == 0)
            continue;
        const int idModUtil = s == 0 ? idProprietate_ : idUtilizata_;
        bool inlocuit = false;
        // The update runs first. The loop stops as soon as it touches a row, so the insert runs
        // only when no row with this id exists for the household. For example, a household that
        // already has row "17" gets it updated and counted as replaced; one without it gets a new
        // row and is counted as added.
        for (Query *q : {inlocuieste_, adauga_}) {
            q->ParamByName("AN").SetAsInteger(An());
            q->ParamByName("ID_R").SetAsInteger(idR);
            q->ParamByName("ID").SetAsInteger(idModUtil);
            q->ParamByName("SUPR").SetAsCurrency(r.Suprafete[size_t(s)]);
            q->ParamByName("MENTIUNI").SetAsString(r.Texte.value(0));
            q->ExecQuery();
            // After the insert, inlocuit stays false, because the test requires the statement to
            // be the update.
            inlocuit = q == inlocuieste_ && q->RowsAffected() > 0;
            if (inlocuit)
                break;
        }
        // Each nonzero area counts once, so a position with both areas adds two to the counters.
        if (inlocuit)
            NumaraInlocuit();
        else
            NumaraAdaugat();
    }
}

QString TImportatorUtilizareSuprafete::Rezumat() const
{
    return QStringLiteral("Modul de utilizare a suprafetei agricole pe anul %1: randuri adaugate: %2, "
                          "randuri inlocuite: %3.")
        .arg(An())
        .arg(Adaugate())
        .arg(Inlocuite());
}

} // namespace glebar
