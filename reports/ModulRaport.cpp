/*
 * Holds the common machinery of a report module: a sorted, case-insensitive name list used to
 * check the layout's variables, a registry of named queries bound to the shared transaction gTr,
 * and the two composed runs. A query is added once and rebound before each run by leaga, which
 * replaces its statement and dataset when it sits on another transaction; the datasets are then
 * registered with the report. TRulare brackets a run: it creates the per-run lists and starts gTr,
 * and Incheie closes the queries, frees the lists and rolls back. Inside a run, the emblems, the
 * variables and the AN parameter are set before the report is prepared and previewed.
 */
#include "reports/ModulRaport.h"

#include "platform/core/Exceptions.h"
#include "platform/database/Query.h"
#include "platform/reporting/Expression.h"
#include "register/DM.h"
#include "register/HelperEmbleme.h"
#include "reports/VaRogAsteptati.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>

namespace glebar {

QString IntreApostrofuri(const QString &text)
{
    return reporting::LiteralText(text);
}

// ---- TListaVariabile -----------------------------------------------------------

qsizetype TListaVariabile::pozitie(const QString &nume, bool *gasit) const
{
    // lower_bound needs nume_ sorted by this same case-insensitive comparison; Adauga keeps it so
    // by inserting only at the position found here.
    const auto it =
        std::lower_bound(nume_.cbegin(), nume_.cend(), nume, [](const QString &a, const QString &b) {
            return QString::compare(a, b, Qt::CaseInsensitive) < 0;
        });
    *gasit = it != nume_.cend() && QString::compare(*it, nume, Qt::CaseInsensitive) == 0;
    return it - nume_.cbegin();
}

bool TListaVariabile::Adauga(const QString &nume)
{
    bool gasit = false;
    const qsizetype i = pozitie(nume, &gasit);
    if (gasit)
        return false;
    // A name already there in another case returns false above, so the first spelling stays.
    nume_.insert(i, nume);
    return true;
}

bool TListaVariabile::Contine(const QString &nume) const
{
    bool gasit = false;
    pozitie(nume, &gasit);
    return gasit;
}

// ---- TModulRaport ----------------------------------------------------------------

TModulRaport::TModulRaport(const QString &numeLayout, TVariabilaLocalitate localitate, QObject *owner)
    : QObject(owner), localitate_(localitate)
{
    if (!numeLayout.isEmpty())
        IncarcaLayout(numeLayout);
}

TModulRaport::~TModulRaport()
{
    // The report member is destroyed after the queries and emblems declared below it, so
    // unregistering here keeps it from holding pointers to destroyed datasets.
    raport_.UnregisterDatasets();
}

void TModulRaport::IncarcaLayout(const QString &numeLayout)
{
    numeLayout_ = numeLayout;
    numeInMesaje_ = numeLayout;
    raport_.LoadFromFile(DM->ReportTemplatePath(numeLayout)); // a missing file leaves the report empty
}

Query &TModulRaport::AdaugaQuery(const QString &nume, const QString &numeDataset, const QString &sql)
{
    auto q = std::make_unique<TQueryModul>();
    q->nume = nume;
    q->numeDataset = numeDataset;
    // q.query is still null, so leaga creates the statement on gTr. When there is no gTr it
    // throws, and nothing is added.
    leaga(*q);
    if (!sql.isEmpty())
        q->query->SetSQL(sql);
    queryuri_.push_back(std::move(q));
    // Each entry lives on the heap, so growing the vector does not move the returned query.
    return *queryuri_.back()->query;
}

TModulRaport::TQueryModul &TModulRaport::intrare(const QString &nume) const
{
    for (const auto &q : queryuri_)
        if (QString::compare(q->nume, nume, Qt::CaseInsensitive) == 0)
            return *q;
    throw Exception(QStringLiteral("Raportul %1 nu are componenta %2").arg(numeLayout_, nume));
}

Query &TModulRaport::QueryDupaNume(const QString &nume) const
{
    return *intrare(nume).query;
}

QStringList TModulRaport::NumeQueryuri() const
{
    QStringList nume;
    for (const auto &q : queryuri_)
        nume << q->nume;
    return nume;
}

void TModulRaport::FolosesteEmbleme()
{
    // A second call keeps the existing dataset.
    if (!embleme_)
        embleme_ = std::make_unique<reporting::MemoryDataset>(
            QStringLiteral("fEmbleme"),
            QStringList{QStringLiteral("Nationala"), QStringLiteral("Resedinta")});
}

// A query bound elsewhere gets a new statement on the shared transaction,
// keeping its text and parameters' names; the dataset follows it.
void TModulRaport::leaga(TQueryModul &q)
{
    if (q.query) {
        q.query->Close();
        if (&q.query->GetTransaction() == gTr)
            return;
    }
    if (!gTr)
        throw Exception(QStringLiteral("Raportul %1 nu are o conexiune la baza de date").arg(numeLayout_));
    const QString sql = q.query ? q.query->SQL() : QString();
    // The dataset is dropped before its query is replaced, so it never refers to a destroyed
    // statement.
    q.dataset.reset();
    q.query = std::make_unique<Query>(*gTr);
    if (!sql.isEmpty())
        q.query->SetSQL(sql);
    if (!q.numeDataset.isEmpty())
        q.dataset = std::make_unique<reporting::QueryDataset>(q.numeDataset, *q.query);
}

void TModulRaport::inregistreazaDataseturi()
{
    // Every registration is dropped first, so datasets replaced by leaga are not left registered.
    // The emblems are registered last.
    raport_.UnregisterDatasets();
    for (const auto &q : queryuri_)
        if (q->dataset)
            raport_.RegisterDataset(q->dataset.get());
    if (embleme_)
        raport_.RegisterDataset(embleme_.get());
}

void TModulRaport::LeagaQueryurile()
{
    for (const auto &q : queryuri_)
        leaga(*q);
    inregistreazaDataseturi();
}

void TModulRaport::VerificaSiLeagaQueryurile()
{
    // The check must come before binding, because leaga closes every query and would hide an
    // active one.
    for (const auto &q : queryuri_)
        if (q->query->Active())
            throw Exception(QStringLiteral("De ce este ") + q->nume + QStringLiteral(" active?"));
    LeagaQueryurile();
}

void TModulRaport::inchideQueryurile() noexcept
{
    for (const auto &q : queryuri_)
        q->query->Close();
}

// ---- The run ------------------------------------------------------------------------

TModulRaport::TRulare::TRulare(TModulRaport &modul) : modul_(modul)
{
    // The lists exist only during a run. They are reset when StartTransaction throws, because the
    // destructor does not run for a constructor that throws, so nothing would free them otherwise.
    modul_.variabileLayout_ = std::make_unique<TListaVariabile>();
    modul_.variabileSetate_ = std::make_unique<TListaVariabile>();
    try {
        // Raises when the transaction is already active: that one is not ours
        // to end.
        gTr->StartTransaction();
    } catch (...) {
        modul_.variabileLayout_.reset();
        modul_.variabileSetate_.reset();
        throw;
    }
}

TModulRaport::TRulare::~TRulare()
{
    try {
        Incheie();
    } catch (...) {
        // the rollback ends the transaction even when the server reports an error
    }
}

void TModulRaport::TRulare::Incheie()
{
    // activa_ makes Incheie run once: an explicit call leaves the destructor nothing to do.
    if (!activa_)
        return;
    activa_ = false;
    modul_.inchideQueryurile();
    modul_.variabileLayout_.reset();
    modul_.variabileSetate_.reset();
    if (gTr->InTransaction())
        gTr->Rollback(); // reports never write
}

void TModulRaport::ColecteazaVariabileLayout()
{
    // Variables from all categories go into one list; a name repeated across categories appears
    // once.
    variabileLayout_->Clear();
    for (const QString &categorie : raport_.Categories())
        for (const QString &nume : raport_.VariablesOf(categorie))
            variabileLayout_->Adauga(nume);
}

void TModulRaport::SeteazaVariabila(const QString &nume, const QString &text)
{
    // An undeclared name throws before it is recorded as set or given a value.
    if (!variabileLayout_->Contine(nume))
        throw Exception(numeInMesaje_ + QStringLiteral(" nu include variabila de raport ") + nume);
    variabileSetate_->Adauga(nume);
    raport_.SetVariable(nume, IntreApostrofuri(text));
}

void TModulRaport::SeteazaVariabileStandard()
{
    // With Niciuna, JUDET, SIRUTA and AN are not set either. If the layout declares them, the
    // module must set them itself, or VerificaVariabileSetate raises.
    switch (localitate_) {
    case TVariabilaLocalitate::Denumire:
        SeteazaVariabila(QStringLiteral("DENUMIRE"), DM->Localitate);
        break;
    case TVariabilaLocalitate::Resedinta:
        SeteazaVariabila(QStringLiteral("RESEDINTA"), DM->Localitate);
        break;
    case TVariabilaLocalitate::Niciuna:
        return;
    }
    SeteazaVariabila(QStringLiteral("JUDET"), DM->Judet);
    SeteazaVariabila(QStringLiteral("SIRUTA"), DM->Siruta);
    SeteazaVariabila(QStringLiteral("AN"), QString::number(DM->AnulDeLucru));
}

void TModulRaport::VerificaVariabileSetate(bool faraValoareProprie) const
{
    // With faraValoareProprie, an unset variable is accepted when the layout's own value is not
    // blank after trimming.
    for (const QString &nume : variabileLayout_->Nume())
        if (!variabileSetate_->Contine(nume) &&
            (!faraValoareProprie || raport_.Variable(nume).trimmed().isEmpty()))
            throw Exception(QStringLiteral("Variabila de raport \"") + nume +
                            QStringLiteral("\" nu a fost initializata!"));
}

void TModulRaport::SeteazaVariabilele(const std::function<void()> &proprii)
{
    ColecteazaVariabileLayout();
    SeteazaVariabileStandard();
    if (proprii)
        proprii();
    VerificaVariabileSetate();
}

namespace {

QByteArray Jpeg(const QImage &imagine)
{
    QByteArray date;
    QBuffer buffer(&date);
    buffer.open(QIODevice::WriteOnly);
    imagine.save(&buffer, "JPEG", 95);
    return date;
}

} // namespace

void TModulRaport::UmpleEmbleme()
{
    if (!embleme_)
        return;
    // The dataset holds exactly one row. Open then First places the cursor on it.
    embleme_->Close();
    embleme_->ClearRows();
    QImage nationala;
    IncarcaEmblema(*gTr, QStringLiteral("NATIONALA"), nationala);
    QImage resedinta;
    IncarcaEmblema(*gTr, QStringLiteral("RESEDINTA"), resedinta);
    embleme_->AppendRow({reporting::Value::Blob(Jpeg(nationala)), reporting::Value::Blob(Jpeg(resedinta))});
    embleme_->Open();
    embleme_->First();
}

void TModulRaport::SeteazaAnul()
{
    // Parameter names compare without regard to case; a query with no AN parameter is left alone.
    for (const auto &q : queryuri_) {
        Query &query = *q->query;
        for (int i = 0; i < query.ParamCount(); ++i)
            if (QString::compare(query.Params(i).Name(), QStringLiteral("AN"), Qt::CaseInsensitive) == 0)
                query.Params(i).SetAsInteger(DM->AnulDeLucru);
    }
}

void TModulRaport::ArataPagini(const reporting::OutputCheck &verifica)
{
    reporting::ShowPreview(raport_.Pages(), numeLayout_, verifica);
}

void TModulRaport::TiparesteRaport(const std::function<void()> &variabileProprii,
                                   const std::function<void()> &parametri,
                                   const std::function<bool()> &inaintePreview)
{
    // Binding needs gTr and comes before the run starts. It may replace statements, carrying over
    // only their SQL text, so AN and the parametri values are set after it.
    LeagaQueryurile();
    // The destructor of rulare ends the run on every path out, including the early returns and
    // exceptions.
    TRulare rulare(*this);
    UmpleEmbleme();
    SeteazaVariabilele(variabileProprii);
    SeteazaAnul();
    // a long report keeps only its last pages in memory
    raport_.SetSpillAfter(PaginiInMemorie);
    // what the parameters read is read under the wait form too
    if (!PregatesteSubPasi(raport_, [&] {
            if (parametri)
                parametri();
            raport_.Prepare(false);
        }))
        return;
    // The preview opens while the run is still active; the transaction rolls back only when this
    // function returns.
    if (inaintePreview && !inaintePreview())
        return;
    ArataPagini();
}

void TModulRaport::TiparestePeGospodarii(const TPasiPeGospodarii &pasi)
{
    VerificaSiLeagaQueryurile();
    // DupaLegare runs before the transaction starts, while the per-run lists are still null.
    if (pasi.DupaLegare)
        pasi.DupaLegare();
    {
        TRulare rulare(*this);
        UmpleEmbleme();
        SeteazaVariabilele(pasi.VariabileProprii);
        SeteazaAnul();
        // Pages are cleared because each household appends its pages with AdaugaPagini.
        raport_.Pages().Clear();
        raport_.SetSpillAfter(PaginiInMemorie);
        if (pasi.Bucla) {
            try {
                pasi.Bucla();
            } catch (const ERaportOprit &) {
                return; // stopped before its first page
            }
        }
        // Ending the run here closes the queries and rolls back before the preview opens.
        rulare.Incheie();
    }
    // InaintePreview runs outside the run, so VariabileLayout() is null there.
    if (pasi.InaintePreview)
        pasi.InaintePreview();
    ArataPagini();
}

} // namespace glebar
