/*
 * Runs a list layout once for each household and year that the cursor Cursor_IDR finds, adding
 * each run's pages to the same report. TFR_EroriParcele holds the run. The two subclasses only
 * supply the layout, the cursor's SQL, the SQL of the household's parcels and the message for an
 * empty cursor. The whole cursor is read before any household runs; then each detail query is
 * closed, rebound to that household and reopened.
 */
#include "reports/FR_EroriParceleCategFolMultiple.h"

#include "platform/core/LaIesire.h"
#include "platform/database/Query.h"
#include "register/Intrebari.h"
#include "reports/ListeRegistru.h"
#include "reports/ProgresGospodarii.h"
#include "reports/VaRogAsteptati.h"

#include <QLabel>

#include <utility>
#include <vector>

namespace glebar {

namespace {

// The coalesce and trim make a NULL or blank formula count as no formula.
const QString CategorieCuFormula = QStringLiteral("(trim(coalesce(CCT.FORMULA, '')) <> '')");

} // namespace

TFR_EroriParcele::TFR_EroriParcele(const QString &layout, const QString &sqlGospodarii,
                                   const QString &sqlParcele, const QString &mesajNimic, QObject *owner)
    : TModulRaport(layout, TVariabilaLocalitate::Resedinta, owner), mesajNimic_(mesajNimic)
{
    AdaugaQuery(QStringLiteral("Cursor_IDR"), QString(), sqlGospodarii);
    AdaugaQuery(QStringLiteral("QDI"), QStringLiteral("fDI"), SqlIdentificareGospodarie());
    AdaugaQuery(QStringLiteral("QP"), QStringLiteral("fP"), sqlParcele);
    // The same identification is read twice, one query limited to types 1 and 2 and the other to
    // types 3 and 4.
    AdaugaQuery(QStringLiteral("QPF"), QStringLiteral("fPF"),
                SqlIdentificareGospodarie(QStringLiteral("(DI.TIP in (1,2))")));
    AdaugaQuery(QStringLiteral("QPJ"), QStringLiteral("fPJ"),
                SqlIdentificareGospodarie(QStringLiteral("(DI.TIP in (3,4))")));
}

// A household and year is listed when one of its parcels appears under two different land
// categories.
TFR_EroriParceleCategFolMultiple::TFR_EroriParceleCategFolMultiple(QObject *owner)
    : TFR_EroriParcele(
          QStringLiteral("EroriParceleCategFolMultiple"),
          QStringLiteral("select distinct SP.ID_R, SP.AN from SUPR_PARCELA SP "
                         "where exists (select 1 from SUPR_PARCELA SP2 where (SP2.AN = SP.AN) and "
                         "(SP2.ID_R = SP.ID_R) and (SP2.ID_PARCELA = SP.ID_PARCELA) and "
                         "(SP2.ID_CAT_TEREN <> SP.ID_CAT_TEREN)) "
                         "order by SP.AN, SP.ID_R"),
          SqlParceleGospodarie(),
          QStringLiteral("Nu exista parcele inscrise cu mai multe categorii de folosinta."), owner)
{
}

TFR_EroriParceleCategFolFormula::TFR_EroriParceleCategFolFormula(QObject *owner)
    : TFR_EroriParcele(QStringLiteral("EroriParceleCategFolFormula"),
                       QStringLiteral("select distinct SP.ID_R, SP.AN from SUPR_PARCELA SP "
                                      "join CFG_CATEG_TEREN CCT on (CCT.AN = SP.AN) and "
                                      "(CCT.ID_CAT_TEREN = SP.ID_CAT_TEREN) where ") +
                           CategorieCuFormula + QStringLiteral(" order by SP.AN, SP.ID_R"),
                       SqlParceleGospodarie(CategorieCuFormula),
                       QStringLiteral("Nu exista parcele inscrise pe categorii de folosinta cu formula."),
                       owner)
{
}

void TFR_EroriParcele::Tipareste()
{
    // Reset so that GospodariiTiparite counts only this print.
    gospodarii_ = 0;
    try {
        TiparestePeGospodarii({.DupaLegare = {}, .VariabileProprii = {}, .Bucla = [this] { bucla(); }});
    } catch (const ENimicDeAratat &e) {
        Intrebari().Mesaj(e.Mesaj);
    }
}

void TFR_EroriParcele::bucla()
{
    // the search reads every parcel of every year: the form is up meanwhile,
    // the windows repaint and "Stop" stops it; its households are read once
    TProgresGospodarii progres(0);
    // Progres returns this local form only while bucla runs; the TLaIesire sets it back to null on
    // every exit.
    progres_ = &progres;
    const TLaIesire laFinal([this] { progres_ = nullptr; });
    std::vector<std::pair<int, int>> gospodarii; // year, household
    {
        progres.Forma().LbStatus->setText(QStringLiteral("Se cauta parcelele..."));
        // The server wait lasts only for this block, the reading of the cursor.
        const TAsteptareServer server(&progres.Forma());
        Query &cursor = QueryDupaNume(QStringLiteral("Cursor_IDR"));
        for (cursor.Open(); !cursor.Eof(); cursor.Next())
            gospodarii.emplace_back(cursor.FieldByName("AN").AsInteger(),
                                    cursor.FieldByName("ID_R").AsInteger());
        cursor.Close();
    }
    // Thrown with the subclass's message and caught in Tipareste.
    if (gospodarii.empty())
        throw ENimicDeAratat{mesajNimic_};
    // The form starts with a total of 0 and gets the count only now, once the cursor is read.
    progres.Total(int(gospodarii.size()));
    const QStringList detalii{QStringLiteral("QDI"), QStringLiteral("QP"), QStringLiteral("QPF"),
                              QStringLiteral("QPJ")};
    for (const auto &[an, idR] : gospodarii) {
        for (const QString &nume : detalii) {
            Query &q = QueryDupaNume(nume);
            // Each query is closed before its new parameters are bound, so the next open reads
            // this household.
            q.Close();
            q.ParamByName("AN").SetAsInteger(an);
            q.ParamByName("ID_R").SetAsInteger(idR);
        }
        // fPF and fPJ open when the layout first reads them
        QueryDupaNume(QStringLiteral("QDI")).Open();
        QueryDupaNume(QStringLiteral("QP")).Open();
        AdaugaPagini();
        ++gospodarii_;
        if (DupaGospodarie)
            DupaGospodarie(gospodarii_);
        // Dupa gets the number of households run and the pages so far. False stops the loop, and
        // the pages already added stay.
        if (!progres.Dupa(gospodarii_, R1().Pages().Count()))
            break;
    }
}

} // namespace glebar
