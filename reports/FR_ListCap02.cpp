/*
 * Prints the chapter II land list: one column per land category in use in the working year, and
 * one line per household with its head, its address and its surface in each category. Tipareste
 * reads the categories first. It then reloads the layout with its column cells rewritten so that
 * that many columns share the width, and runs the report. The variables CRnn and DCnn head the
 * columns. The lines are read and sorted by name, then served through the callback dataset
 * "ListaLiniiRap", which walks linii_ with pozitieCurenta_. Both lists are emptied whenever
 * Tipareste returns.
 */
#include "reports/FR_ListCap02.h"

#include "platform/core/Exceptions.h"
#include "platform/core/LaIesire.h"
#include "platform/database/Database.h"
#include "platform/database/Query.h"
#include "register/CapGospodarie.h"
#include "register/DM.h"
#include "reports/ListeRegistru.h"
#include "reports/VaRogAsteptati.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace glebar {

namespace {

// Pads to two digits: 3 gives "03" and 12 gives "12". A value of 100 or more keeps all its digits.
QString DouaCifre(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// These are the fields the callback dataset declares: the head, the address, and every VC number
// from 01 up to ColoaneSuprafete, whatever the number of categories in use.
QStringList CampuriLista()
{
    QStringList campuri{QStringLiteral("CapGospodarie"), QStringLiteral("Adresa")};
    for (int n = 1; n <= TFR_ListCap02::ColoaneSuprafete; ++n)
        campuri << QStringLiteral("VC") + DouaCifre(n);
    return campuri;
}

} // namespace

// Rewrites each surface-column cell of the layout XML: the column number nn in its name gives its
// new left edge and the shared width. Cells of columns past the count are dropped together with
// the whitespace after them, and all other text is copied unchanged. A cell matches only if its
// attributes come in the order name, left, top, width.
QString ColoaneListaCap02(const QString &xml, int coloane)
{
    // the cells of the n-th column: LcAVnn (code), LcBVnn (name), LcDVnn (surface), LcTnn (total)
    static const QRegularExpression celula(
        QStringLiteral("<text name=\"(Lc(?:AV|BV|DV|T)(\\d\\d))\" left=\"[0-9.]+\" top=\"([0-9.]+)\" "
                       "width=\"[0-9.]+\"([^>]*)/>(\\s*)"));
    constexpr double Stanga = 97;  // the first column's left edge
    constexpr double Latime = 180; // the width the columns share
    // With no categories, one column is still laid out. A count above ColoaneSuprafete is cut down
    // to it.
    const int n = std::clamp(coloane, 1, TFR_ListCap02::ColoaneSuprafete);
    // With 4 columns each is 45 wide, so column 3 starts at 97 + 2 × 45 = 187, and the cells of
    // column 5 are removed.
    const double latime = Latime / n;
    QString rezultat;
    qsizetype dupa = 0;
    for (auto it = celula.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        rezultat += xml.mid(dupa, m.capturedStart() - dupa);
        dupa = m.capturedEnd();
        const int k = m.captured(2).toInt();
        // dupa has already moved past this cell, so a dropped cell and its trailing whitespace
        // never reach the result.
        if (k > n)
            continue;
        rezultat += QStringLiteral("<text name=\"%1\" left=\"%2\" top=\"%3\" width=\"%4\"%5/>%6")
                        .arg(m.captured(1), QString::number(Stanga + (k - 1) * latime, 'f', 2), m.captured(3),
                             QString::number(latime, 'f', 2), m.captured(4), m.captured(5));
    }
    rezultat += xml.mid(dupa);
    return rezultat;
}

TFR_ListCap02::TFR_ListCap02(QObject *owner)
    : TModulRaport(QStringLiteral("List0709Cap02"), TVariabilaLocalitate::Denumire, owner)
{
    // first, next and eof walk linii_ by index. value answers Null outside the lines instead of
    // reading past them.
    lista_ = std::make_unique<reporting::UserDataset>(
        QStringLiteral("ListaLiniiRap"),
        reporting::UserDataset::Callbacks{.first = [this] { pozitieCurenta_ = 0; },
                                          .next = [this] { ++pozitieCurenta_; },
                                          .eof = [this] { return pozitieCurenta_ >= int(linii_.size()); },
                                          .value =
                                              [this](const QString &camp) {
                                                  if (pozitieCurenta_ < 0 ||
                                                      pozitieCurenta_ >= int(linii_.size()))
                                                      return reporting::Value::Null();
                                                  return ValoareCamp(linii_[size_t(pozitieCurenta_)], camp);
                                              },
                                          .fields = CampuriLista()});
}

// This runs before lista_ is destroyed, so the report keeps no pointer to the dataset.
TFR_ListCap02::~TFR_ListCap02()
{
    R1().UnregisterDatasets();
}

// Maps a field name, in any case, to a value of the line. VCnn is the surface in the nn-th
// category in use, and it is Null where the household has none there or the line has fewer
// categories. For example, VC03 on a line with two surfaces gives Null. Any other name raises.
reporting::Value TFR_ListCap02::ValoareCamp(const TLinieTeren &linie, const QString &camp)
{
    if (QString::compare(camp, QStringLiteral("CapGospodarie"), Qt::CaseInsensitive) == 0)
        return reporting::Value::Text(linie.CapGospodarie);
    if (QString::compare(camp, QStringLiteral("Adresa"), Qt::CaseInsensitive) == 0)
        return reporting::Value::Text(linie.Adresa);
    // Only four-letter names count: "VC7" or "VC007" is not a column and raises.
    if (camp.size() == 4 && camp.startsWith(QStringLiteral("VC"), Qt::CaseInsensitive)) {
        bool numar = false;
        const int n = camp.mid(2).toInt(&numar);
        if (numar && n >= 1 && n <= ColoaneSuprafete) {
            if (n > int(linie.Suprafete.size()) || !linie.Suprafete[size_t(n - 1)])
                return reporting::Value::Null();
            return reporting::Value::Amount(*linie.Suprafete[size_t(n - 1)]);
        }
    }
    throw Exception(QStringLiteral("Nu cunosc ") + camp +
                    QStringLiteral(". Poate vrei sa adaugi o linie de tipul \"else if VarName = '") + camp +
                    QStringLiteral("' in frxUserDataSet1GetValue()\""));
}

// Reads each category in which some household has a surface in the working year, once, in row
// order. The position of a category here gives it its VC, CR and DC number.
void TFR_ListCap02::citesteCategorii()
{
    categorii_.clear();
    TransactionGuard garda(*gTr);
    Query q(*gTr);
    // distinct keeps one row per category, however many households use it. ID_CAT_TEREN breaks
    // ties of COD_RAND_INT, so the column order stays the same from run to run.
    q.SetSQL(
        QStringLiteral("select distinct(CCT.ID_CAT_TEREN), CCT.COD_RAND, CCT.DENUMIRE, CCT.COD_RAND_INT "
                       "from CFG_CATEG_TEREN CCT, TEREN_IN_PROP_FP TP "
                       "where (CCT.AN = TP.AN) and (TP.AN = :AN) and (CCT.ID_CAT_TEREN = TP.ID_CAT_TEREN) "
                       "order by CCT.COD_RAND_INT, CCT.ID_CAT_TEREN"));
    q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
    for (q.Open(); !q.Eof(); q.Next())
        categorii_.push_back({q.FieldByName("ID_CAT_TEREN").AsInteger(),
                              q.FieldByName("COD_RAND").AsStringOrEmpty(),
                              q.FieldByName("DENUMIRE").AsStringOrEmpty()});
}

// CRnn and DCnn for every category in use; the columns the layout declares
// past them are left blank, as their surfaces are.
void TFR_ListCap02::seteazaCategorii()
{
    int n = 1;
    for (const TInfoSupr &c : categorii_) {
        SeteazaVariabila(QStringLiteral("CR") + DouaCifre(n), c.CodRand);
        // a heading cell holds the name, not the formula of a total
        SeteazaVariabila(QStringLiteral("DC") + DouaCifre(n), DenumireFaraFormula(c.Denumire));
        ++n;
    }
    // Blanks each CRnn and DCnn the layout declares past the categories, up to the first number
    // for which it declares neither. A gap in the layout's numbering ends the blanking there.
    for (;; ++n) {
        const QString cr = QStringLiteral("CR") + DouaCifre(n);
        const QString dc = QStringLiteral("DC") + DouaCifre(n);
        const bool areCr = VariabileLayout()->Contine(cr);
        const bool areDc = VariabileLayout()->Contine(dc);
        if (!areCr && !areDc)
            break;
        if (areCr)
            SeteazaVariabila(cr, QString());
        if (areDc)
            SeteazaVariabila(dc, QString());
    }
}

// Builds one line per household of the working year. The year's surfaces are loaded once into a
// hash, so no per-category query runs for each household. Each line gets one entry per category,
// in the order of categorii_, empty where the household has no surface there.
void TFR_ListCap02::citesteLinii()
{
    linii_.clear();
    // the year's surfaces, read once: household -> category -> surface
    QHash<int, QHash<int, Currency>> suprafete;
    {
        Query q(*gTr);
        q.SetSQL(QStringLiteral(
            "select TP.ID_R, TP.ID_CAT_TEREN, TP.SUPR from TEREN_IN_PROP_FP TP where (TP.AN = :AN)"));
        q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
        for (q.Open(); !q.Eof(); q.Next()) {
            ContinuaSubPasi();
            // A NULL surface is never stored, so its cell stays empty rather than showing zero.
            if (!q.Fields(2).IsNull())
                suprafete[q.Fields(0).AsInteger()][q.Fields(1).AsInteger()] = q.Fields(2).AsCurrency();
        }
    }
    Query q(*gTr);
    q.SetSQL(QStringLiteral("select ") + SqlNumeListat() +
             QStringLiteral(", DI.ID_R, DI.ADR_STR, DI.ADR_NR, CFG.DENUMIRE "
                            "from DATE_DE_IDENTIFICARE DI "
                            "left join CFG_LOCALITATI CFG on (CFG.ID_LOCALITATE = DI.ID_LOCALITATE) ") +
             SqlJoinCapGospodarie() +
             QStringLiteral("where (DI.AN = :AN) order by DI.VOL, DI.POZ_NR, DI.ID_R"));
    q.ParamByName("AN").SetAsInteger(DM->AnulDeLucru);
    for (q.Open(); !q.Eof(); q.Next()) {
        ContinuaSubPasi();
        TLinieTeren linie;
        linie.IdR = q.FieldByName("ID_R").AsInteger();
        linie.CapGospodarie = q.FieldByName("NUME").AsStringOrEmpty();
        linie.Adresa = AdresaLinie(q.FieldByName("DENUMIRE").AsStringOrEmpty(),
                                   q.FieldByName("ADR_STR").AsStringOrEmpty(),
                                   q.FieldByName("ADR_NR").AsStringOrEmpty());
        // The household is looked up once; its categories are then looked up in its own hash.
        const auto gasit = suprafete.constFind(linie.IdR);
        linie.Suprafete.reserve(categorii_.size());
        for (const TInfoSupr &c : categorii_) {
            if (gasit != suprafete.cend() && gasit->contains(c.IdCatTeren))
                linie.Suprafete.push_back(gasit->value(c.IdCatTeren));
            else
                linie.Suprafete.push_back(std::nullopt);
        }
        linii_.push_back(std::move(linie));
    }
    // by name as Romanian sorts; volume and position among equal names
    CalculeazaSubPasi([this] {
        const TOrdineNume ordine;
        std::stable_sort(linii_.begin(), linii_.end(), [&ordine](const TLinieTeren &a, const TLinieTeren &b) {
            return ordine(a.CapGospodarie, b.CapGospodarie);
        });
    });
}

void TFR_ListCap02::Tipareste()
{
    // Frees the lines and categories on every way out, including the early return and exceptions,
    // so the module holds no data between prints.
    const TLaIesire eliberare([this] {
        linii_.clear();
        categorii_.clear();
    });
    // the categories in use are read under the report's wait form too, which
    // goes before the preview
    std::optional<TPasiRaport> pasi(std::in_place, QStringLiteral("Se pregateste raportul..."), 0,
                                    TPasiRaport::TAratare::DupaJumatateSec);
    // An ERaportOprit while the categories are read ends the print before the layout is reloaded
    // or run.
    try {
        citesteCategorii();
    } catch (const ERaportOprit &) {
        return;
    }
    // as many columns as categories in use, sharing the width of the page
    {
        QFile fisier(R1().FileName());
        // If the layout file cannot be opened, the layout stays as it was loaded, with its columns
        // unchanged.
        if (fisier.open(QIODevice::ReadOnly))
            R1().LoadFromText(ColoaneListaCap02(QString::fromUtf8(fisier.readAll()), int(categorii_.size())));
    }
    TiparesteRaport([this] { seteazaCategorii(); },
                    [this] {
                        // The lines are read and the position reset each time this step runs,
                        // before the dataset is registered.
                        citesteLinii();
                        pozitieCurenta_ = 0;
                        R1().RegisterDataset(lista_.get());
                    },
                    [&pasi] {
                        // The report's wait form is destroyed here, before the preview, rather
                        // than when Tipareste returns.
                        pasi.reset();
                        return true;
                    });
}

} // namespace glebar
