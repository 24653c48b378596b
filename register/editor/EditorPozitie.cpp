#include "register/editor/EditorPozitie.h"

#include "foundation/controls/CentrareForme.h"
#include "platform/core/LaIesire.h"
#include "platform/database/DatabaseError.h"
#include "platform/database/Query.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "register/PerioadeRegistru.h"
#include "register/editor/PgeAnimale.h"
#include "register/editor/PgeComponentaGospodariei.h"
#include "register/editor/PgeConstructii.h"
#include "register/editor/PgeDateDeIdentificare.h"
#include "register/editor/PgeEvolutia.h"
#include "register/editor/PgeIngrasaminteChimice.h"
#include "register/editor/PgePomiFructiferi.h"
#include "register/editor/PgeSuprArabila.h"
#include "register/editor/PgeSuprIrigat.h"
#include "register/editor/PgeTerenuriProp.h"
#include "register/editor/PgeUtilSuprAgr.h"
#include "register/editor/PgeUtilaje.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace glebar {

TEditorPozitie *EditorPozitie = nullptr;

namespace {

// The prompt while the save's checks run: the save's transaction, which has
// only read so far, is let go before any message or question, so that nothing
// stays open while the clerk decides. Checks that ask nothing keep it, and the
// save writes in it.
// While a page checks: before a message or a question its tab comes in
// front, so that the clerk sees what it is about.
class TIntrebariPePagina : public TIntrebari
{
public:
    TIntrebariPePagina(TIntrebari &intrebari, std::function<void()> arata)
        : intrebari_(intrebari), arata_(std::move(arata))
    {
    }
    void Mesaj(const QString &text) override
    {
        arata_();
        intrebari_.Mesaj(text);
    }
    bool Intrebare(const QString &text) override
    {
        arata_();
        return intrebari_.Intrebare(text);
    }
    int ArataModal(QDialog &fereastra) override { return intrebari_.ArataModal(fereastra); }

private:
    TIntrebari &intrebari_;
    std::function<void()> arata_;
};

// The grid of the page the clerk types into: the largest one shown (a
// summary beside it is smaller).
TZubVirtualGrid *GridAfisat(QWidget &pagina)
{
    TZubVirtualGrid *ales = nullptr;
    for (TZubVirtualGrid *g : pagina.findChildren<TZubVirtualGrid *>())
        if (g->isVisibleTo(&pagina) && (!ales || g->width() * g->height() > ales->width() * ales->height()))
            ales = g;
    return ales;
}

class TIntrebariFaraTranzactie : public TIntrebari
{
public:
    explicit TIntrebariFaraTranzactie(TIntrebari &intrebari) : intrebari_(intrebari) {}
    void Mesaj(const QString &text) override
    {
        ElibereazaTranzactia();
        intrebari_.Mesaj(text);
    }
    bool Intrebare(const QString &text) override
    {
        ElibereazaTranzactia();
        return intrebari_.Intrebare(text);
    }
    int ArataModal(QDialog &fereastra) override
    {
        ElibereazaTranzactia();
        return intrebari_.ArataModal(fereastra);
    }

private:
    static void ElibereazaTranzactia()
    {
        if (gTr->InTransaction())
            gTr->Rollback();
    }
    TIntrebari &intrebari_;
};

int AnulDeLucru()
{
    return DM ? DM->AnulDeLucru : 0;
}

// How long a save waits for a row another workstation holds.
constexpr int SecundeAsteptareSalvare = 2;

template <class T> TFabricaPagina Fabrica()
{
    return [](QWidget *parinte) -> TPaginaEditor * { return new T(parinte); };
}

} // namespace

int CapitolInitial(int indexMemorat, int numarCapitole)
{
    return indexMemorat >= 0 && indexMemorat < numarCapitole ? indexMemorat : 0;
}

TStructuraTaburi StructuraTaburi(int an)
{
    if (const TPerioadaRegistru *perioada = PerioadaAnului(an); perioada && !perioada->CapitolulX)
        return {false, QString::fromLatin1(TitluriCapitole[CapitolulX - 1])};
    return {};
}

TFabricaPagini FabricaPaginiImplicita()
{
    TFabricaPagini f;
    f[2] = Fabrica<TPgeTerenuriProp>();
    f[1] = Fabrica<TPgeComponentaGospodariei>();
    f[3] = Fabrica<TPgeUtilSuprAgr>();
    f[4] = Fabrica<TPgeSuprArabila>();
    f[5] = Fabrica<TPgePomiFructiferi>();
    f[6] = Fabrica<TPgeSuprIrigat>();
    f[7] = Fabrica<TPgeAnimale>();
    f[8] = Fabrica<TPgeEvolutia>();
    f[9] = Fabrica<TPgeUtilaje>();
    f[10] = Fabrica<TPgeIngrasaminteChimice>();
    f[11] = Fabrica<TPgeConstructii>();
    return f;
}

TEditorPozitie::TEditorPozitie(QWidget *parent, TFabricaPagini fabrica) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Pozitie in registrul agricol"));
    if (!EditorPozitie)
        EditorPozitie = this;

    auto *radacina = new QHBoxLayout(this);
    radacina->setContentsMargins(0, 0, 0, 0);
    auto *panel2 = new QWidget(this);
    auto *panel1 = new QWidget(this);
    panel1->setFixedWidth(81);
    radacina->addWidget(panel2, 1);
    radacina->addWidget(panel1);

    auto *butoane = new QVBoxLayout(panel1);
    RzBitBtn1 = new QPushButton(QStringLiteral("OK"), panel1);
    RzBitBtn2 = new QPushButton(QStringLiteral("Renunt"), panel1);
    // Enter in an edit must not save the position.
    for (QPushButton *b : {RzBitBtn1, RzBitBtn2}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        butoane->addWidget(b);
    }
    butoane->addStretch(1);
    connect(RzBitBtn1, &QPushButton::clicked, this, &TEditorPozitie::RzBitBtn1Click);
    connect(RzBitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto *client = new QVBoxLayout(panel2);
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);
    identificare_ = new TPgeDateDeIdentificare(panel2);
    client->addWidget(identificare_);
    RzPageControl1 = new QTabWidget(panel2);
    RzPageControl1->setTabPosition(QTabWidget::North);
    client->addWidget(RzPageControl1, 1);

    sloturi_[0].Pagina = identificare_;
    for (int i = 1; i < NumarSloturiEditor; ++i) {
        TInfoPagina &s = sloturi_[size_t(i)];
        s.Clasa = fabrica[size_t(i)];
        s.Tab = new QWidget;
        auto *margini = new QVBoxLayout(s.Tab);
        margini->setContentsMargins(i < NumarSloturiEditor - 1 ? 4 : 0, 0, i < NumarSloturiEditor - 1 ? 4 : 0,
                                    i < NumarSloturiEditor - 1 ? 4 : 0);
        const int tab = RzPageControl1->addTab(s.Tab, QString::fromLatin1(TitluriCapitole[i - 1]));
        // A chapter the program has no page for is shown but cannot be opened.
        RzPageControl1->setTabEnabled(tab, bool(s.Clasa));
    }

    {
        TZubRegistryInstance<TRegInfoUltimulCapitolDeschis> memorat;
        int tab = CapitolInitial(memorat.IndexCapitol, NumarCapitoleEditor);
        // a remembered chapter that has no page opens the first one that has
        for (int i = 0; !RzPageControl1->isTabEnabled(tab) && i < RzPageControl1->count(); ++i)
            tab = i;
        memorat.IndexCapitol = tab;
        RzPageControl1->setCurrentIndex(tab);
    }

    if (QScreen *ecran = QGuiApplication::primaryScreen(); ecran && ecran->geometry().width() > 1200)
        resize(1024, 768);
    MaximizeazaForma(this);

    AplicaStructuraTaburi();
    connect(RzPageControl1, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab < 0)
            return;
        RuleazaCuHandler([this, tab] { ActiveazaPagina(tab + 1); });
        // a chapter chosen by the clerk: what he types next goes into its grid
        // (a check that brings the tab in front shows its own row instead)
        if (!inVerificare_ && isVisible())
            if (TPaginaEditor *p = sloturi_[size_t(tab + 1)].Pagina)
                if (TZubVirtualGrid *g = GridAfisat(*p))
                    DaTastaturaPrimeiCelule(*g);
    });
}

TEditorPozitie::~TEditorPozitie()
{
    PastreazaInterogarile(false);
    {
        TZubRegistryInstance<TRegInfoUltimulCapitolDeschis> memorat;
        memorat.IndexCapitol = RzPageControl1->currentIndex();
    }
    if (EditorPozitie == this)
        EditorPozitie = nullptr;
}

void TEditorPozitie::AplicaStructuraTaburi()
{
    const TStructuraTaburi s = StructuraTaburi(AnulDeLucru());
    // a chapter's tab is the chapter's number less one (slot 0, the identification, has none)
    RzPageControl1->setTabVisible(CapitolulX - 1, s.CapXVizibil);
    RzPageControl1->setTabText(CapitolulConstructii - 1, s.TitluTabConstructii);
}

void TEditorPozitie::ActiveazaPagina(int slot)
{
    TInfoPagina &s = sloturi_[size_t(slot)];
    if (!s.Pagina) {
        if (!s.Clasa)
            return;
        s.Pagina = s.Clasa(s.Tab);
        s.Tab->layout()->addWidget(s.Pagina);
    }
    // Started here only when nobody has, and then rolled back at the end.
    std::optional<TransactionGuard> garda;
    auto tranzactie = [&garda] {
        if (!garda)
            garda.emplace(*gTr, TransactionGuard::JoinActive);
    };
    const int an = AnulDeLucru();
    if (s.AnPregatit != an) {
        tranzactie();
        s.Pagina->InitStructura();
        s.AnPregatit = an;
    }
    if (!s.Incarcata) {
        tranzactie();
        if (IdR == -1)
            s.Pagina->ClearPozitie();
        else
            s.Pagina->LoadPozitie(IdR);
        s.Pagina->RetineValorile();
        s.Incarcata = true;
    }
}

void TEditorPozitie::PastreazaInterogarile(bool pastreaza)
{
    if (!pastreaza) {
        pastrate_.reset(); // frees what it kept and stops keeping
        return;
    }
    if (pastrate_ || !gTr)
        return;
    pastrate_ = std::make_unique<Query>(*gTr);
    pastrate_->SetKeepPrepared(true);
    pastrate_->GetTransaction().DefaultDatabase().SetStatementKeeper(pastrate_.get());
}

QString MotivFaraPozitieNoua(Transaction &tr, int an)
{
    if (!StructuraAnuluiCunoscuta(an))
        return AnFaraFormulare(an, QStringLiteral("nu se pot adauga fise in acest an"));
    const std::vector<int> ani = AniCuDate(tr);
    if (std::find(ani.begin(), ani.end(), an) == ani.end())
        return QStringLiteral(
                   "Registrul nu mai are anul %1: a fost sters, cu randurile capitolelor lui, asa ca "
                   "nu se pot adauga fise in acest an. Alegeti alt an din meniul \"Administrare\", "
                   "\"Ani inregistrati\", sau stabiliti anul de lucru din \"Configurare\", pagina "
                   "\"Date primarie\".")
            .arg(an);
    return QString();
}

void TEditorPozitie::PozitieNoua()
{
    TransactionGuard garda(*gTr, TransactionGuard::JoinActive);
    PastreazaInterogarile(true);
    pozitieDisparuta_ = false;
    // The year may have changed since the last position.
    AplicaStructuraTaburi();
    for (TInfoPagina &s : sloturi_)
        s.Incarcata = false;
    IdR = -1;
    for (int i = 0; i < NumarSloturiEditor; ++i)
        ActiveazaPagina(i);
}

void TEditorPozitie::IncarcaPozitie(int idR)
{
    pozitieDisparuta_ = false;
    TransactionGuard garda(*gTr);
    PozitieNoua();
    for (TInfoPagina &s : sloturi_)
        s.Incarcata = false;
    IdR = idR;
    for (int i = 0; i < NumarSloturiEditor; ++i)
        ActiveazaPagina(i);
}

void TEditorPozitie::ReconfigureazaPagini()
{
    TransactionGuard garda(*gTr, TransactionGuard::JoinActive);
    const int an = AnulDeLucru();
    for (TInfoPagina &s : sloturi_)
        if (s.Pagina && s.Incarcata && s.AnPregatit != an) {
            s.Pagina->InitStructura();
            s.AnPregatit = an;
        }
}

void TEditorPozitie::UitaStructura()
{
    for (TInfoPagina &s : sloturi_)
        s.AnPregatit = 0;
}

template <class F> void TEditorPozitie::PentruPaginileIncarcate(F f)
{
    for (int i = 1; i < NumarSloturiEditor; ++i) {
        TInfoPagina &s = sloturi_[size_t(i)];
        if (s.Pagina && s.Incarcata && !f(*s.Pagina))
            return;
    }
}

bool TEditorPozitie::ValideazaCapitolele()
{
    const bool anterior = std::exchange(inVerificare_, true);
    const TLaIesire reda([this, anterior] { inVerificare_ = anterior; });
    for (int i = 1; i < NumarSloturiEditor; ++i) {
        TInfoPagina &s = sloturi_[size_t(i)];
        if (!s.Pagina || !s.Incarcata)
            continue;
        TIntrebariPePagina intrebari(Intrebari(), [this, &s] { RzPageControl1->setCurrentWidget(s.Tab); });
        TIntrebariInlocuite inlocuite(intrebari);
        if (!s.Pagina->ValidatePozitie(IdR))
            return false;
    }
    return true;
}

void TEditorPozitie::SalveazaPagini(int idR)
{
    identificare_->SavePozitie(idR);
    PentruPaginileIncarcate([idR](TPaginaEditor &p) {
        p.SavePozitie(idR);
        return true;
    });
}

void TEditorPozitie::InsereazaPagini(int idR)
{
    identificare_->InsertPozitie(idR);
    PentruPaginileIncarcate([idR](TPaginaEditor &p) {
        p.InsertPozitie(idR);
        return true;
    });
}

bool TEditorPozitie::SalveazaPozitia()
{
    // The checks in the order of the pages: the identification's values,
    // its duplicate check (read in the save's own transaction), the chapters.
    TModelDateIdentificare &identificare = identificare_->Model();
    bool valid = false;
    if (!RuleazaCuHandler([&] { valid = identificare.ValideazaCampurile(Intrebari()); }) || !valid)
        return false;

    int idNou = -1;
    bool modificataDeAltPost = false;
    bool refuzat = false;
    // Behind another workstation's long work (a year being deleted) the save
    // answers within a few seconds instead of freezing the window.
    const LockTimeoutScope asteptare(*gTr, SecundeAsteptareSalvare);
    const bool salvat = RuleazaCuHandler([&] {
        try {
            gTr->StartTransaction();
            bool acceptat = true;
            {
                TIntrebariFaraTranzactie intrebari(Intrebari());
                TIntrebariInlocuite inlocuite(intrebari);
                // A question lets the transaction go, and meanwhile another
                // workstation may save a household with the same volume and
                // position: the check runs again after the chapters' checks,
                // in the save's own transaction, right before the write, and
                // asks about any household the clerk has not let stand.
                std::vector<int> lasate;
                const auto duplicateLasate = [&] {
                    for (;;) {
                        if (!gTr->InTransaction())
                            gTr->StartTransaction();
                        const std::vector<int> gasite = [&] {
                            Query q(*gTr);
                            return identificare.Duplicate(q, AnulDeLucru(), IdR);
                        }();
                        if (std::all_of(gasite.begin(), gasite.end(), [&](int id) {
                                return std::find(lasate.begin(), lasate.end(), id) != lasate.end();
                            }))
                            return true;
                        if (!identificare.AcceptaDuplicat(Intrebari()))
                            return false;
                        lasate.insert(lasate.end(), gasite.begin(), gasite.end());
                    }
                };
                acceptat = duplicateLasate() && ValideazaCapitolele() && duplicateLasate();
            }
            if (!acceptat) {
                refuzat = true;
                if (gTr->InTransaction())
                    gTr->Rollback();
                return;
            }
            if (!gTr->InTransaction())
                gTr->StartTransaction();
            if (IdR == -1) {
                {
                    Query q(*gTr);
                    q.SetSQL(QStringLiteral("select GEN_ID(G_ID_R, 1) as \"ID\" from \"RDB$DATABASE\""));
                    q.Open();
                    idNou = q.FieldByName("ID").AsInteger();
                }
                InsereazaPagini(idNou);
            } else {
                SalveazaPagini(IdR);
            }
            gTr->Commit();
        } catch (...) {
            // Everything written is undone; the pages keep the clerk's entries
            // and forget what the failed save taught them, so that OK inserts
            // again (the generated id is lost).
            try {
                if (gTr->InTransaction())
                    gTr->Rollback();
            } catch (const std::exception &) {
            }
            identificare_->DupaRollback();
            PentruPaginileIncarcate([](TPaginaEditor &p) {
                p.DupaRollback();
                return true;
            });
            // A write that met the household deleted meanwhile (its year
            // deleted from another workstation while this one waited) fails
            // in the server's words: the clerk is told what happened.
            if (IdR != -1 && !PozitieExista()) {
                pozitieDisparuta_ = true;
                throw EPozitieDisparuta(MesajIdentificareDisparuta);
            }
            try {
                throw;
            } catch (const EModificatDeAltPost &) {
                modificataDeAltPost = true;
                return;
            } catch (const EPozitieDisparuta &) {
                pozitieDisparuta_ = true;
                throw;
            } catch (const EDatabaseError &e) {
                // behind another workstation's deletion or copy of a year:
                // said in the clerk's words, without the server's
                if (TabelRezervat(e))
                    throw Exception(MesajAnOcupatDeAltPost);
                throw;
            }
        }
    });
    if (modificataDeAltPost) {
        // The clerk's entries stay, unless the clerk would rather see the
        // household as the other workstation left it.
        if (Intrebari().Intrebare(IntrebareModificatDeAltPost))
            RuleazaCuHandler([this] {
                try {
                    IncarcaPozitie(IdR);
                } catch (const EPozitieDisparuta &) {
                    // deleted meanwhile: nothing left to edit
                    pozitieDisparuta_ = true;
                    reject();
                    throw;
                }
            });
        return false;
    }
    if (!salvat || refuzat)
        return false;
    if (IdR == -1)
        IdR = idNou;
    // Committed: what the pages kept aside becomes theirs.
    RuleazaCuHandler([this] { identificare_->DupaCommit(); });
    PentruPaginileIncarcate([](TPaginaEditor &p) {
        RuleazaCuHandler([&p] { p.DupaCommit(); });
        return true;
    });
    return true;
}

void TEditorPozitie::RzBitBtn1Click()
{
    if (PozitieNouaNeatinsa()) {
        const TModelDateIdentificare &m = identificare_->Model();
        if (!Intrebari().Intrebare(
                IntrebarePozitieGoala.arg(m.Volum.trimmed() + QLatin1Char('/') + m.Pozitie.trimmed())))
            return;
    }
    if (SalveazaPozitia())
        accept();
}

bool TEditorPozitie::PozitieExista()
{
    try {
        TransactionGuard garda(*gTr);
        Query q(*gTr);
        return TModelDateIdentificare::Exista(q, AnulDeLucru(), IdR);
    } catch (const Exception &) {
        return true; // not known: the save's own error says what happened
    }
}

bool TEditorPozitie::Modificata() const
{
    return std::any_of(sloturi_.begin(), sloturi_.end(), PaginaModificata);
}

bool TEditorPozitie::PaginaModificata(const TInfoPagina &s)
{
    return s.Pagina && s.Incarcata && s.Pagina->Modificata();
}

bool TEditorPozitie::PozitieNouaNeatinsa() const
{
    return IdR == -1 && identificare_->Model().Neatinsa() &&
           std::none_of(sloturi_.begin() + 1, sloturi_.end(), PaginaModificata);
}

void TEditorPozitie::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (IdR == -1) {
        identificare_->RzNumericEdit1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (TPaginaEditor *p = sloturi_[size_t(RzPageControl1->currentIndex() + 1)].Pagina)
        if (TZubVirtualGrid *g = GridAfisat(*p))
            DaTastaturaPrimeiCelule(*g);
}

void TEditorPozitie::reject()
{
    if (Modificata() && !Intrebari().Intrebare(MesajRenuntare))
        return;
    QDialog::reject();
}

void TEditorPozitie::done(int rezultat)
{
    PastreazaInterogarile(false);
    RuleazaCuHandler([this] { identificare_->MemoreazaVolumSiPozitia(); });
    QDialog::done(rezultat);
}

} // namespace glebar
