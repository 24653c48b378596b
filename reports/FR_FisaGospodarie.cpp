#include "reports/FR_FisaGospodarie.h"

#include "platform/core/LaIesire.h"
#include "platform/reportingdb/QueryDataset.h"
#include "reports/ListeRegistru.h"

#include "foundation/controls/CentrareForme.h"
#include "foundation/text/WinUtil.h"
#include "platform/core/Exceptions.h"
#include "platform/database/Query.h"
#include "register/CatalogCapitole.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "register/PerioadeRegistru.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace glebar {

// ---- Layout, chapters and texts ----------------------------------------------------------

QString NumeLayoutFisaGospodarie(int an)
{
    if (const TPerioadaRegistru *perioada = PerioadaAnului(an))
        return QStringLiteral("FisaGosp") + QLatin1String(perioada->SufixFisa);
    throw Exception(QStringLiteral("Nu cunosc fisierul aferent anului ") + QString::number(an));
}

QString TextTimpRamas(qint64 elapsedMs, int n, int m)
{
    if (elapsedMs <= 0 || n <= 0)
        return QString();
    constexpr qint64 MsPeZi = 24LL * 3600 * 1000;
    const qint64 estimare = elapsedMs * qint64(qMax(m - n, 0)) / n;
    return OraInText(QTime(0, 0).addMSecs(int(estimare % MsPeZi)));
}

void TRitmRecent::Adauga(qint64 ms, int n)
{
    probe_.emplace_back(ms, n);
    // the oldest sample kept is the last one at least a window old
    while (probe_.size() > 2 && ms - probe_[1].first >= FereastraMs)
        probe_.pop_front();
}

QString TRitmRecent::TimpRamas(int m) const
{
    if (probe_.empty())
        return QString();
    const auto &[msInceput, nInceput] = probe_.front();
    const auto &[ms, n] = probe_.back();
    if (probe_.size() == 1 || n <= nInceput)
        return TextTimpRamas(ms, n, m);
    // the window's households and time, with what is left unchanged
    const int facute = n - nInceput;
    return TextTimpRamas(ms - msInceput, facute, facute + qMax(m - n, 0));
}

QString TextStareFise(int n, int m, const QString &timpRamas, int pagini)
{
    return QStringLiteral("Am procesat %1 gospodarii din %2 total, mai dureaza %3. Am generat %4 pagini.")
        .arg(n)
        .arg(m)
        .arg(timpRamas)
        .arg(pagini);
}

const std::array<TCapitolFisa, NumarCapitoleRegistru> &CapitoleFisaGospodarie()
{
    static const std::array<TCapitolFisa, NumarCapitoleRegistru> capitole = {{
        {0, "Cap01", {"QCG"}},
        {1, "Cap02", {"QTP", "QParcele", "QPaduri"}},
        {2, "Cap03", {"QMUSA"}},
        {3, "Cap04", {"QSA", "QSCSS", "QSCLGF"}},
        {4, "Cap05", {"QNPR", "QSPPNP", "QPTA", "QVPVH"}},
        {5, "Cap06", {"QSI"}},
        {6, "Cap07", {"QA"}},
        {7, "Cap08", {"QE"}},
        {8, "Cap09", {"QU"}},
        {9, "Cap10", {"QAIAP", "QUIC"}},
        {10, "Cap11", {"QC1", "QC2"}},
    }};
    return capitole;
}

namespace {

// The queries whose rows make a household worth a sheet (the identification
// and the forests alone do not).
bool NumaraPentruFisa(const QString &query)
{
    return query != QLatin1String("QDI") && query != QLatin1String("QPaduri") &&
           query != QLatin1String("QPF") && query != QLatin1String("QPJ");
}

QString SqlPersoana(const char *tipuri)
{
    return QStringLiteral(
               "select DI.POZ_NR, DI.VOL, DI.TIP, "
               "udf_adresa_posta(DI.JUDET, CL.DENUMIRE, '', DI.ADR_STR, DI.ADR_NR, DI.ADR_BL, DI.ADR_ET, "
               "DI.ADR_AP, '') as ADRESA, "
               "udf_adresa_posta(DI.DS_JUDET, DI.DS_LOCALITATE, '', DI.DS_STR, DI.DS_NR, DI.DS_BL, DI.DS_ET, "
               "DI.DS_AP, '') as DS_ADRESA "
               "from DATE_DE_IDENTIFICARE DI, CFG_LOCALITATI CL "
               "where (DI.AN = :AN) and (DI.ID_R = :ID_R) and (DI.ID_LOCALITATE = CL.ID_LOCALITATE) "
               "and (DI.TIP in (%1))")
        .arg(QLatin1String(tipuri));
}

// A chapter part: the nomenclature of a data table (both from the chapter
// catalogue) joined to the household's rows of the year, in row order, with
// the given columns of the data row D; none given: every value column.
QString SqlNomenclator(const char *tabelDate, const char *coloane = nullptr)
{
    const TTabelCapitol &t = TabelCapitol(tabelDate);
    QStringList valori;
    if (coloane)
        valori << QLatin1String(coloane);
    else
        for (const TValoareCapitol &v : t.Valori)
            valori << QStringLiteral("D.") + QLatin1String(v.Coloana);
    return QStringLiteral("select N.COD_RAND, N.DENUMIRE, %1 from %2 N, %3 D "
                          "where (D.AN = :AN) and (D.ID_R = :ID_R) and (N.AN = D.AN) and (N.%4 = D.%4) "
                          "order by N.COD_RAND_INT")
        .arg(valori.join(QStringLiteral(", ")), QLatin1String(t.Nomenclator), QLatin1String(t.TabelDate),
             QLatin1String(t.ColoanaId));
}

struct TQueryFisa
{
    const char *Nume;
    const char *Dataset;
    QString Sql;
};

std::vector<TQueryFisa> QueryuriFisa()
{
    const TTabelCapitol &case_ = TabelCapitol("CONSTRUCTII_CU_EXP");
    return {
        {"QDI", "fDI", SqlIdentificareGospodarie(QString(), true)},
        {"QPF", "fPF", SqlPersoana("1,2")},
        {"QPJ", "fPJ", SqlPersoana("3,4")},
        // members: one without a kinship degree is still printed
        {"QCG", "fCG",
         QStringLiteral(
             "select C.NUME, C.COD_RAND, C.CNP, C.COD_SEX, C.COD_LEG_RUDENIE, C.MENTIUNI, CLR.DENUMIRE "
             "from COMPONENTA C left join CFG_LEG_RUDENIE CLR on CLR.COD_LEG_RUDENIE = "
             "C.COD_LEG_RUDENIE where (C.AN = :AN) and (C.ID_R = :ID_R) "
             "order by CLR.COD_LEG_RUDENIE, C.COD_RAND")},
        {"QTP", "fTP", SqlNomenclator("TEREN_IN_PROP_FP")},
        // a parcel keeps its surfaces when its locality or category is unknown; the
        // remarks are the household's on the parcel (the editor writes those)
        {"QParcele", "fParcele",
         QStringLiteral(
             "select CL.DENUMIRE as LOCALITATE, L.DENUMIRE as LOCUL, SP.SUPR_EV, SP.SUPR_IV, P.TOP, "
             "P.CF, CCT.COD_RAND, CCT.DENUMIRE, P.NR_BF, AP.MENTIUNI "
             "from ASOCIERE_PARCELA AP "
             "join PARCELE P on (P.ID_PARCELA = AP.ID_PARCELA) and (P.AN = AP.AN) "
             "join SUPR_PARCELA SP on (SP.AN = AP.AN) and (SP.ID_R = AP.ID_R) "
             "and (SP.ID_PARCELA = AP.ID_PARCELA) "
             "left join CFG_LOCALITATI CL on CL.ID_LOCALITATE = P.ID_LOCALITATE "
             "left join CFG_CATEG_TEREN CCT on (CCT.AN = AP.AN) and (CCT.ID_CAT_TEREN = "
             "SP.ID_CAT_TEREN) "
             "left join LOCURI L on (L.ID_LOC = P.ID_LOC) and (L.ID_LOCALITATE = P.ID_LOCALITATE) "
             "where (AP.AN = :AN) and (AP.ID_R = :ID_R) order by AP.ID_PARCELA, CCT.COD_RAND_INT")},
        {"QPaduri", "fPaduri",
         QStringLiteral("select P.ID_PADURE, P.AN, P.UNIT_PRODUCTIE, P.UNIT_AMENAJISTICA, P.SUPR_TOTAL, "
                        "P.SUPR_GR02FUNCT_V20ANI, P.MENTIUNI as MENT_GENERALE, AP.PROPRIETAR, "
                        "AP.MENTIUNI as MENT_ASOCIERE, AP.VANDUT from PADURI P, ASOCIERE_PADURE AP "
                        "where (AP.AN = :AN) and (AP.ID_R = :ID_R) and (P.ID_PADURE = AP.ID_PADURE) "
                        "and (P.AN = AP.AN) order by P.ID_PADURE")},
        {"QMUSA", "fMUSA", SqlNomenclator("UTILIZARE_SUPR_AGR")},
        {"QSA", "fSA", SqlNomenclator("SUPR_ARABILA")},
        {"QSCSS", "fSCSS", SqlNomenclator("SUPR_SERE_SOLARII")},
        {"QSCLGF", "fSCLGF", SqlNomenclator("SUPR_GRADINI_FAM")},
        {"QNPR", "fNPR", SqlNomenclator("POMI_FRUCTIFERI")},
        {"QSPPNP", "fSPPNP", SqlNomenclator("PLANTATII_POMICOLE")},
        {"QPTA", "fPTA", SqlNomenclator("PLANTATII_TEREN_AGR")},
        {"QVPVH", "fVPVH", SqlNomenclator("VII_PEP_VITICOLE_HAMEISTI")},
        // the irrigated land: its total alone
        {"QSI", "fSI", SqlNomenclator("SUPR_IRIGAT", "D.SUPR_TOTALA")},
        {"QA", "fA", SqlNomenclator("ANIMALE_DOMESTICE")},
        {"QE", "fE", SqlNomenclator("EVOLUTIA")},
        {"QU", "fU", SqlNomenclator("UTILAJE")},
        {"QAIAP", "fAIAP", SqlNomenclator("APL_INGR_AMEND_PEST")},
        {"QUIC", "fUIC", SqlNomenclator("UTIL_INGRASAMINTE_CH")},
        // dwellings: one whose material is not in the year's list is still printed
        {"QC1", "fC1",
         QStringLiteral("select CCE.SUPRAFATA, CCE.ANUL, CMC.COD_MAT_CONSTR, CMC.DEN_MAT_CONSTR, CC.DENUMIRE "
                        "from %1 CCE "
                        "join %2 CC on (CC.AN = CCE.AN) and (CC.%3 = CCE.%3) "
                        "left join CFG_MATERIAL_CONSTR CMC on (CMC.AN = CCE.AN) and (CMC.ID_MAT_CONSTR = "
                        "CCE.ID_MAT_CONSTR) "
                        "where (CCE.AN = :AN) and (CCE.ID_R = :ID_R) order by CC.COD_RAND_INT, CCE.NR")
             .arg(QLatin1String(case_.TabelDate), QLatin1String(case_.Nomenclator),
                  QLatin1String(case_.ColoanaId))},
        {"QC2", "fC2", SqlNomenclator("CONSTRUCTII_ANEXE")},
    };
}

// While a print of sheets runs; a second one is refused.
bool gFiseInCurs = false;

} // namespace

// ---- A detail of the household cursor ------------------------------------------------------

// The rows of one detail query for the current household, fetched once and
// kept: the loop reads them to decide whether the household gets a sheet, and
// the layout walks them as often as it needs without running the query again.
// A detail the loop did not fetch is fetched when the layout first opens it.
class TSetDetaliu final : public reporting::Dataset
{
public:
    TSetDetaliu(const QString &numeDataset, TModulRaport &modul, const QString &query)
        : Dataset(numeDataset), modul_(modul), query_(query)
    {
    }

    const QString &NumeQuery() const { return query_; }

    // The household whose rows the next fetch reads.
    void PentruGospodaria(int an, int idR)
    {
        an_ = an;
        idR_ = idR;
        incarcat_ = false;
        deschis_ = false;
        randuri_.clear();
    }

    void Incarca()
    {
        Query &q = modul_.QueryDupaNume(query_);
        q.ParamByName("AN").SetAsInteger(an_);
        q.ParamByName("ID_R").SetAsInteger(idR_);
        reporting::QueryDataset sursa(UserName(), q);
        sursa.Open();
        if (campuri_.isEmpty()) {
            campuri_ = sursa.FieldNames();
            for (const QString &c : campuri_)
                zecimale_.push_back(sursa.FieldDecimals(c));
        }
        for (; !sursa.Eof(); sursa.Next()) {
            std::vector<reporting::Value> rand;
            rand.reserve(std::size_t(campuri_.size()));
            for (const QString &c : campuri_)
                rand.push_back(sursa.FieldValue(c));
            randuri_.push_back(std::move(rand));
        }
        sursa.Close();
        incarcat_ = true;
    }

    bool AreRanduri() const { return !randuri_.empty(); }

    void Open() override
    {
        if (!incarcat_)
            Incarca();
        rand_ = 0;
        deschis_ = true;
    }
    void Close() override { deschis_ = false; }
    bool IsOpen() const override { return deschis_; }
    void First() override { rand_ = 0; }
    void Next() override { ++rand_; }
    bool Eof() const override { return rand_ >= randuri_.size(); }
    QStringList FieldNames() const override { return campuri_; }
    reporting::Value FieldValue(const QString &nume) const override
    {
        const qsizetype i = index(nume);
        return Eof() ? reporting::Value() : randuri_[rand_][std::size_t(i)];
    }
    int FieldDecimals(const QString &nume) const override { return zecimale_[std::size_t(index(nume))]; }
    // Its parameters come from the household cursor, not from a band.
    void OpenForMaster(const Dataset &) override { Open(); }

private:
    qsizetype index(const QString &nume) const
    {
        for (qsizetype i = 0; i < campuri_.size(); ++i)
            if (campuri_[i].compare(nume, Qt::CaseInsensitive) == 0)
                return i;
        throw Exception(QStringLiteral("Setul de date \"%1\" nu are campul \"%2\"").arg(UserName(), nume));
    }

    TModulRaport &modul_;
    QString query_;
    int an_ = 0;
    int idR_ = 0;
    bool incarcat_ = false;
    bool deschis_ = false;
    QStringList campuri_;
    std::vector<int> zecimale_;
    std::vector<std::vector<reporting::Value>> randuri_;
    std::size_t rand_ = 0;
};

// ---- The module -----------------------------------------------------------------------------

TFR_FisaGospodarie::TFR_FisaGospodarie(QObject *owner)
    : TModulRaport(NumeLayoutFisaGospodarie(DM->AnulDeLucru), TVariabilaLocalitate::Resedinta, owner)
{
    FolosesteEmbleme();
    AdaugaQuery(QStringLiteral("Cursor_IDR"), QString());
    for (const TQueryFisa &q : QueryuriFisa())
        // exposed through the kept rows (TSetDetaliu), not the live query
        AdaugaQuery(QLatin1String(q.Nume), QString(), q.Sql);
}

TFR_FisaGospodarie::~TFR_FisaGospodarie()
{
    R1().UnregisterDatasets();
}

void TFR_FisaGospodarie::EliminaComponenteCapitol(const QString &prefix)
{
    R1().RemoveComponentsByPrefix(prefix.left(5));
}

void TFR_FisaGospodarie::Tipareste(const QString &sql, int masca)
{
    if (gFiseInCurs)
        throw Exception(QStringLiteral("Se pregatesc deja alte fise. Asteptati sa se termine sau "
                                       "opriti-le cu \"Stop\"."));
    gFiseInCurs = true;
    const TLaIesire laFinal([this] {
        asteptare_.reset();
        gFiseInCurs = false;
    });

    opritDupa_ = 0;
    TiparestePeGospodarii(
        {.DupaLegare =
             [this] {
                 seturi_.clear();
                 for (const TQueryFisa &q : QueryuriFisa()) {
                     seturi_.push_back(std::make_unique<TSetDetaliu>(QLatin1String(q.Dataset), *this,
                                                                     QLatin1String(q.Nume)));
                     R1().RegisterDataset(seturi_.back().get());
                 }
                 asteptare_ = std::make_unique<TVaRogAsteptati>();
             },
         .VariabileProprii = {},
         .Bucla =
             [this, &sql, masca] {
                 // the wait form is freed before the preview opens, whatever the path
                 const TLaIesire formaLaFinal([this] {
                     if (asteptare_)
                         asteptare_->Ocupat = false;
                     asteptare_.reset();
                 });
                 Query &cursor = Cursor_IDR();
                 cursor.SetSQL(QString());
                 cursor.SetSQL(sql);
                 int total = 0;
                 {
                     // counted while the windows repaint and "Stop" is heard
                     asteptare_->LbStatus->setText(QStringLiteral("Se numara gospodariile..."));
                     asteptare_->Ocupat = true;
                     asteptare_->show();
                     const TAsteptareServer server(asteptare_.get());
                     for (cursor.Open(); !cursor.Eof(); cursor.Next())
                         ++total;
                     cursor.Close();
                 }
                 for (const TCapitolFisa &c : CapitoleFisaGospodarie())
                     if (!(masca & (1 << c.Bit)))
                         EliminaComponenteCapitol(QLatin1String(c.Prefix));
                 bucla(masca, total);
             },
         .InaintePreview =
             [this] {
                 // a part of the sheets must not pass for all of them
                 if (opritDupa_ > 0)
                     Intrebari().Mesaj(MesajFiseOprite(opritDupa_, totalGospodarii_));
             }});
}

QString MesajFiseOprite(int n, int m)
{
    return TextCuDiacritice(QStringLiteral("Tip@arirea fi@selor a fost oprit@a dup@a gospod@aria %1 din %2: "
                                           "previzualizarea cuprinde doar fi@sele preg@atite p@hn@a atunci."))
        .arg(n)
        .arg(m);
}

bool TFR_FisaGospodarie::incarcaGospodaria(int masca, int an, int idR)
{
    // the details the loop fetches: the identification and the chapters asked for
    QStringList deschise{QStringLiteral("QDI")};
    for (const TCapitolFisa &c : CapitoleFisaGospodarie())
        if (masca & (1 << c.Bit))
            for (const char *q : c.Queryuri)
                deschise << QLatin1String(q);
    bool areDate = false;
    for (const auto &s : seturi_) {
        s->PentruGospodaria(an, idR);
        if (!deschise.contains(s->NumeQuery()))
            continue;
        s->Incarca();
        if (NumaraPentruFisa(s->NumeQuery()) && s->AreRanduri())
            areDate = true;
    }
    return areDate;
}

void TFR_FisaGospodarie::bucla(int masca, int total)
{
    TVaRogAsteptati &forma = *asteptare_;
    forma.PB->setMaximum(total);
    forma.Ocupat = true;
    forma.show();
    QCoreApplication::processEvents();

    QElapsedTimer ceas;
    ceas.start();
    TRitmRecent ritm;
    ritm.Adauga(0, 0);
    Query &cursor = Cursor_IDR();
    int n = 0;
    qint64 afisat = 0;
    {
        // the households' statement sorts them all before its first row
        const TAsteptareServer server(&forma);
        cursor.Open();
    }
    for (; !cursor.Eof() && !forma.OprireCeruta; cursor.Next()) {
        if (incarcaGospodaria(masca, cursor.FieldByName("AN").AsInteger(),
                              cursor.FieldByName("ID_R").AsInteger()))
            AdaugaPagini();
        ++n;
        // the form is redrawn at most ten times a second: drawing it after
        // every household would cost more than preparing the sheets
        const qint64 trecut = ceas.elapsed();
        if (n == 1 || n == total || trecut - afisat >= 100) {
            afisat = trecut;
            ritm.Adauga(trecut, n);
            if (trecut > 0)
                forma.LbStatus->setText(TextStareFise(n, total, ritm.TimpRamas(total), R1().PageCount()));
            forma.PB->setValue(n);
        }
        if (DupaGospodarie)
            DupaGospodarie(n);
        QCoreApplication::processEvents();
    }
    if (forma.OprireCeruta && !cursor.Eof()) {
        opritDupa_ = n;
        totalGospodarii_ = total;
    }
    cursor.Close();
}

} // namespace glebar
