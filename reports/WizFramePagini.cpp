/*
 * Implements the pages of the position-selection wizard and hands its results to a report command.
 * AlegePozitii runs the wizard with the person-type page as its only listed kind. Each page after
 * that is made by the page before it in PaginaUrmatoare, in the chain person type, localities,
 * streets, house numbers, volumes, positions, sort order and summary. At each step a Pas function
 * decides acceptance, a summary and a condition; the summary goes into Rezultate and the growing
 * condition lines go to the next page. The sort-order page turns those lines into total_sql and
 * order_sql, which DinRezultate reads back to build the household queries.
 */
#include "reports/WizFramePagini.h"

#include "foundation/controls/ZubEditors.h"
#include "platform/database/Query.h"
#include "platform/ui/ApplicationHandler.h"
#include "register/DM.h"
#include "register/Intrebari.h"
#include "reports/VaRogAsteptati.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>

namespace glebar {

// ---- What a report command gets ------------------------------------------------

QString TSelectiePozitii::SqlGospodarii(int an, bool cuOrdine) const
{
    // TotalSql is appended right after the closing bracket of the year condition, so a non-empty
    // filter has to begin with its own connective for the statement to read.
    return QStringLiteral("select distinct(DI.ID_R), DI.AN from DATE_DE_IDENTIFICARE DI where (AN = %1)")
               .arg(an) +
           TotalSql + (cuOrdine ? OrderSql : QString());
}

QString TSelectiePozitii::SqlIdGospodarii(int an) const
{
    // The same filter without the year column and without ordering, for where only the household
    // ids are wanted.
    return QStringLiteral("select distinct(DI.ID_R) from DATE_DE_IDENTIFICARE DI where (AN = %1)").arg(an) +
           TotalSql;
}

TSelectiePozitii TSelectiePozitii::DinRezultate(const QStringList &rezultate)
{
    TSelectiePozitii s;
    s.Rezultate = rezultate;
    // The names are those the pages write; filtru_parcele is kept only in Rezultate.
    auto v = [&](const char *nume) { return ValoareRezultat(rezultate, QString::fromLatin1(nume)); };
    s.TotalSql = v("total_sql");
    s.OrderSql = v("order_sql");
    s.TipPers = v("tip_pers");
    s.Localitati = v("localitate");
    s.Strazi = v("strazi");
    s.Numere = v("numere");
    s.Volume = v("vol");
    s.Pozitii = v("poz_nr");
    s.Ordine = v("order");
    return s;
}

std::optional<TSelectiePozitii> AlegePozitii(QWidget *parinte)
{
    auto wizard = std::make_unique<TWFFGENERIC>(parinte);
    // A cancelled wizard gives no selection.
    if (wizard->Executa({ClasaWizFrame<TWizFramePagTipPers>()}) != QDialog::Accepted)
        return std::nullopt;
    return TSelectiePozitii::DinRezultate(wizard->Rezultate);
}

namespace {

QVBoxLayout *AsezareContinut(QWidget *continut)
{
    auto *a = new QVBoxLayout(continut);
    a->setContentsMargins(16, 10, 16, 10);
    return a;
}

// A refused step: the message, and the page stays.
TPasWizard Refuza(const QString &mesaj)
{
    Intrebari().Mesaj(mesaj);
    return PasRamai;
}

// The page made by the one before it: its condition lines are those of the
// page before and the condition it added.
template <class T, class... A> T *PaginaNoua(const QStringList &conditii, const TPasSelectie &pas, A &&...a)
{
    T *pagina = new T(std::forward<A>(a)...);
    pagina->Conditii = ConditiiUrmatoare(conditii, pas.Conditie);
    return pagina;
}

// "Inainte" of a page that writes one summary: refused, or the summary written
// and the next page made and shown.
template <class T, class... A>
TPasWizard Continua(const TPasSelectie &pas, QStringList &rezultate, const QString &nume,
                    const QStringList &conditii, TWizFrameGeneric *&pagina, A &&...a)
{
    if (!pas.Acceptat())
        return Refuza(pas.Refuz);
    SeteazaRezultat(rezultate, nume, pas.Rezumat);
    // A new page is made on each accepted "Inainte", so going back and forward again shows a fresh
    // page, not the one Inapoi left hidden.
    pagina = PaginaNoua<T>(conditii, pas, std::forward<A>(a)...);
    return PasAfiseaza;
}

} // namespace

// ---- Person type ---------------------------------------------------------------------

TWizFramePagTipPers::TWizFramePagTipPers(TWFFGENERIC &wizard) : TWizFrameGeneric(wizard)
{
    RzPanel6->setText(QStringLiteral("Alegeti tipul persoanei pentru intocmirea raportului:"));
    auto *a = AsezareContinut(Continut);
    const char *const grupuri[2] = {"   Persoane fizice   ", "   Persoane juridice   "};
    const char *const tipuri[4] = {"TIP 1 (Localnici)", "TIP 2 (Strainasi)", "TIP 3 (Localnici)",
                                   "TIP 4 (Strainasi)"};
    // Two groups of two boxes: Tip[0] and Tip[1] under physical persons, Tip[2] and Tip[3] under
    // legal persons.
    for (int g = 0; g < 2; ++g) {
        auto *grup = new QGroupBox(QString::fromLatin1(grupuri[g]), Continut);
        auto *ag = new QVBoxLayout(grup);
        for (int t = 2 * g; t < 2 * g + 2; ++t) {
            Tip[t] = new QCheckBox(QString::fromLatin1(tipuri[t]), grup);
            ag->addWidget(Tip[t]);
        }
        a->addWidget(grup);
    }
    a->addStretch(1);
}

QWidget *TWizFramePagTipPers::PrimulControl() const
{
    return Tip[0];
}

TPasWizard TWizFramePagTipPers::PaginaUrmatoare(TWizFrameGeneric *&pagina)
{
    // The four boxes in index order; PasTipPersoana decides whether the combination is accepted.
    const TPasSelectie pas =
        PasTipPersoana({Tip[0]->isChecked(), Tip[1]->isChecked(), Tip[2]->isChecked(), Tip[3]->isChecked()});
    if (!pas.Acceptat())
        return Refuza(pas.Refuz);
    SeteazaRezultat(Rezultate, QStringLiteral("tip_pers"), pas.Rezumat);
    // Not through Continua: this is the start of the chain, so the localities page begins from
    // this condition alone instead of adding it to earlier lines.
    auto *localitati = new TWizFramePagLocalitati(Wizard);
    localitati->Conditii = QStringList{pas.Conditie}; // the first line of the chain
    pagina = localitati;
    return PasAfiseaza;
}

// ---- A choice of all or a check list ---------------------------------------------------

TWizFrameLista::TWizFrameLista(TWFFGENERIC &wizard, const QString &titlu, const QString &toate,
                               const QString &alese)
    : TWizFrameGeneric(wizard)
{
    RzPanel6->setText(titlu);
    auto *a = AsezareContinut(Continut);
    RadioToate = new QRadioButton(toate, Continut);
    RadioToate->setChecked(true);
    RadioAlese = new QRadioButton(alese, Continut);
    Lista = new QListWidget(Continut);
    Lista->setSpacing(2); // the boxes and their names apart, never clipped
    Lista->setEnabled(false);
    a->addWidget(RadioToate);
    a->addWidget(RadioAlese);
    a->addWidget(Lista, 1);
    // Choosing the list enables it and lets the page react through LaAlegere. Switching back to
    // all only disables the list; the boxes keep their checks.
    connect(RadioAlese, &QRadioButton::toggled, this, [this](bool ales) {
        Lista->setEnabled(ales);
        if (ales)
            RuleazaCuHandler([this] { LaAlegere(); });
    });
}

QWidget *TWizFrameLista::PrimulControl() const
{
    return RadioToate->isChecked() ? RadioToate : RadioAlese;
}

void TWizFrameLista::AdaugaElement(const QString &text, int id)
{
    auto *item = new QListWidgetItem(text, Lista);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    // The id rides in UserRole and comes back from Elemente together with the item's text and
    // check.
    item->setData(Qt::UserRole, id);
}

// Every item, checked or not, in list order; the Pas functions get the all-or-chosen flag beside
// it.
std::vector<TElementBifat> TWizFrameLista::Elemente() const
{
    std::vector<TElementBifat> elemente;
    for (int i = 0; i < Lista->count(); ++i) {
        const QListWidgetItem *item = Lista->item(i);
        elemente.push_back(
            {item->text(), item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked});
    }
    return elemente;
}

// ---- Localities ------------------------------------------------------------------------

TWizFramePagLocalitati::TWizFramePagLocalitati(TWFFGENERIC &wizard)
    : TWizFrameLista(wizard, QStringLiteral("Alegeti localitatea/ localitatile dorite pentru raport:"),
                     QStringLiteral("Toate localitatile"), QStringLiteral("Localitatea:"))
{
    // All localities of the configuration, read once when the page is made.
    TransactionGuard garda(*gTr);
    Query q(*gTr);
    q.SetSQL(QStringLiteral("select ID_LOCALITATE, DENUMIRE from CFG_LOCALITATI"));
    for (q.Open(); !q.Eof(); q.Next())
        AdaugaElement(q.Fields(1).AsStringOrEmpty(), q.Fields(0).AsIntegerOrZero());
}

TPasWizard TWizFramePagLocalitati::PaginaUrmatoare(TWizFrameGeneric *&pagina)
{
    // *this goes to the streets page, which reads this page's choice while it is built.
    return Continua<TWizFrameStrazi>(PasLocalitati(RadioToate->isChecked(), Elemente()), Rezultate,
                                     QStringLiteral("localitate"), Conditii, pagina, Wizard, *this);
}

// ---- Streets ---------------------------------------------------------------------------

TWizFrameStrazi::TWizFrameStrazi(TWFFGENERIC &wizard, TWizFramePagLocalitati &paginaLocalitati)
    : TWizFrameLista(wizard, QStringLiteral("Alegeti strada/strazile dorite pentru raport:"),
                     QStringLiteral("Toate strazile"), QStringLiteral("Strada:"))
{
    std::vector<TStradaListata> intrari;
    {
        // the streets of a whole register take a moment: the windows repaint meanwhile
        const TAsteptareServer asteptare;
        TransactionGuard garda(*gTr);
        Query q(*gTr);
        q.SetSQL(QStringLiteral(
            "select distinct(ADR_STR) from DATE_DE_IDENTIFICARE where (ID_LOCALITATE = :ID_LOCALITATE)"));
        // With all localities chosen, every listed locality is queried whether checked or not;
        // otherwise only the checked ones are.
        const bool toate = paginaLocalitati.RadioToate->isChecked();
        for (const TElementBifat &l : paginaLocalitati.Elemente()) {
            if (!toate && !l.Bifat)
                continue;
            // One prepared statement, reopened for each locality with its id and closed before the
            // next.
            q.ParamByName("ID_LOCALITATE").SetAsInteger(l.Id);
            for (q.Open(); !q.Eof(); q.Next())
                if (!q.Fields(0).IsNull()) // a household without a street is on none of them
                    intrari.push_back({{l.Id, q.Fields(0).AsString()},
                                       l.Text + QStringLiteral(" str. ") + q.Fields(0).AsString(),
                                       false});
            q.Close();
        }
    }
    // Each street returned by ListaStrazi is kept in strazi_, and its list item carries its index
    // there rather than a database id.
    for (const TStradaListata &s : ListaStrazi(std::move(intrari))) {
        strazi_.push_back(s);
        AdaugaElement(s.Text, int(strazi_.size()) - 1);
    }
}

void TWizFrameStrazi::LaAlegere()
{
    // Choosing streets when none were found shows the message and goes back to all, whose toggle
    // disables the list again.
    if (Lista->count() > 0)
        return;
    Intrebari().Mesaj(MesajListaStraziGoala);
    RadioToate->setChecked(true);
}

std::vector<TStradaListata> TWizFrameStrazi::Strazi() const
{
    std::vector<TStradaListata> strazi;
    for (const TElementBifat &e : Elemente()) {
        // Rebuilds each street from strazi_ by the index stored in its item, taking the item's
        // current check.
        strazi.push_back(strazi_.at(size_t(e.Id)));
        strazi.back().Bifat = e.Bifat;
    }
    return strazi;
}

TPasWizard TWizFrameStrazi::PaginaUrmatoare(TWizFrameGeneric *&pagina)
{
    const TPasSelectie pas = PasStrazi(RadioToate->isChecked(), Strazi());
    // filtru_parcele is written as "-" only on an accepted step; Continua then writes strazi.
    if (pas.Acceptat())
        SeteazaRezultat(Rezultate, QStringLiteral("filtru_parcele"), QStringLiteral("-"));
    return Continua<TWizFrameNumere>(pas, Rezultate, QStringLiteral("strazi"), Conditii, pagina, Wizard);
}

// ---- A choice of all or a range ----------------------------------------------------------

TWizFrameInterval::TWizFrameInterval(TWFFGENERIC &wizard, const QString &titlu, const QString &toate,
                                     const QString &deLa, const QString &panaLa, bool numeric)
    : TWizFrameGeneric(wizard)
{
    RzPanel6->setText(titlu);
    auto *a = AsezareContinut(Continut);
    Grila = new QGridLayout;
    Grila->setHorizontalSpacing(10);
    Grila->setColumnStretch(2, 1);
    a->addLayout(Grila);
    a->addStretch(1);
    RadioToate = new QRadioButton(toate, Continut);
    RadioToate->setChecked(true);
    RadioInterval = new QRadioButton(deLa, Continut);
    // Text pages get a plain line edit; numeric pages get a TZubNumEdit with no decimals.
    auto editare = [&]() -> QWidget * {
        if (!numeric)
            return new QLineEdit(Continut);
        auto *e = new TZubNumEdit(Continut);
        e->NoDots = true;
        e->SetNrCifreDupaVirgula(0);
        e->setFixedHeight(24);
        return e;
    };
    EditPrimul = editare();
    EditUltimul = editare();
    for (QWidget *e : {EditPrimul, EditUltimul})
        e->setFixedWidth(110);
    // Row 1 stays empty here; the volumes page puts its single-volume choice there.
    Grila->addWidget(RadioToate, 0, 0, 1, 3);
    Grila->addWidget(RadioInterval, 2, 0);
    Grila->addWidget(EditPrimul, 2, 1);
    Grila->addWidget(new QLabel(panaLa, Continut), 3, 0, Qt::AlignRight);
    Grila->addWidget(EditUltimul, 3, 1);
    if (numeric) {
        // Enter goes from the first bound to the second, and from the second on to "Inainte".
        static_cast<TZubNumEdit *>(EditPrimul)->Model().UrmatorulControl = [this] {
            EditUltimul->setFocus();
        };
        static_cast<TZubNumEdit *>(EditUltimul)->Model().UrmatorulControl = [this] {
            Wizard.BtnInainte->click();
        };
    }
    // All radios share Continut and exclude one another, so any move to or from the range toggles
    // RadioInterval, and watching it alone is enough.
    connect(RadioInterval, &QRadioButton::toggled, this, [this] { ActualizeazaEditari(); });
    ActualizeazaEditari();
}

void TWizFrameInterval::ActualizeazaEditari()
{
    EditPrimul->setEnabled(RadioInterval->isChecked());
    EditUltimul->setEnabled(RadioInterval->isChecked());
}

QWidget *TWizFrameInterval::PrimulControl() const
{
    return RadioToate;
}

static QString TextEditare(const QWidget *edit)
{
    // A non-QLineEdit is taken to be the numeric editor the constructor made.
    if (const auto *l = qobject_cast<const QLineEdit *>(edit))
        return l->text();
    return static_cast<const TZubNumEdit *>(edit)->Text();
}

static void SeteazaTextEditare(QWidget *edit, const QString &text)
{
    if (auto *l = qobject_cast<QLineEdit *>(edit))
        l->setText(text);
    else
        static_cast<TZubNumEdit *>(edit)->SetText(text);
}

QString TWizFrameInterval::TextPrimul() const
{
    return TextEditare(EditPrimul);
}

QString TWizFrameInterval::TextUltimul() const
{
    return TextEditare(EditUltimul);
}

void TWizFrameInterval::SeteazaInterval(const QString &primul, const QString &ultimul)
{
    // The range is chosen first, so the edits are enabled before they are filled.
    RadioInterval->setChecked(true);
    SeteazaTextEditare(EditPrimul, primul);
    SeteazaTextEditare(EditUltimul, ultimul);
}

// ---- House numbers -----------------------------------------------------------------------

TWizFrameNumere::TWizFrameNumere(TWFFGENERIC &wizard)
    : TWizFrameInterval(wizard, QStringLiteral("Alegeti numerele de casa dorite pentru raport:"),
                        QStringLiteral("Toate numerele:"), QStringLiteral("De la numarul:"),
                        QStringLiteral("Pana la numarul:"), false)
{
}

TPasWizard TWizFrameNumere::PaginaUrmatoare(TWizFrameGeneric *&pagina)
{
    // House numbers use the text editor, so a bound such as 12A reaches PasNumere as typed.
    return Continua<TWizFrameVolume>(PasNumere(RadioToate->isChecked(), TextPrimul(), TextUltimul()),
                                     Rezultate, QStringLiteral("numere"), Conditii, pagina, Wizard);
}

// ---- Volumes -------------------------------------------------------------------------------

TWizFrameVolume::TWizFrameVolume(TWFFGENERIC &wizard)
    : TWizFrameInterval(wizard, QStringLiteral("Alegeti volumele dorite in raport:"),
                        QStringLiteral("Toate volumele:"), QStringLiteral("De la vol.:"),
                        QStringLiteral("pana la vol.:"), true)
{
    RadioVolum = new QRadioButton(QStringLiteral("Volum:"), Continut);
    EditVolum = new TZubNumEdit(Continut);
    EditVolum->NoDots = true;
    EditVolum->SetNrCifreDupaVirgula(0);
    EditVolum->setFixedSize(110, 24);
    // Enter in the single-volume edit presses "Inainte".
    EditVolum->Model().UrmatorulControl = [this] { Wizard.BtnInainte->click(); };
    // "Volum:" stands between "all" and the range (row 1, left free by the base).
    Grila->addWidget(RadioVolum, 1, 0);
    Grila->addWidget(EditVolum, 1, 1);
    // The tab order follows the rows: all, single volume, then the range's first and last bounds.
    setTabOrder(RadioToate, RadioVolum);
    setTabOrder(RadioVolum, EditVolum);
    setTabOrder(EditVolum, RadioInterval);
    setTabOrder(RadioInterval, EditPrimul);
    setTabOrder(EditPrimul, EditUltimul);
    auto actualizeaza = [this] { EditVolum->setEnabled(RadioVolum->isChecked()); };
    connect(RadioVolum, &QRadioButton::toggled, this, actualizeaza);
    actualizeaza();
}

TPasWizard TWizFrameVolume::PaginaUrmatoare(TWizFrameGeneric *&pagina)
{
    // The three radios exclude one another, so exactly one branch matches; Toate is the fallback.
    const TAlegereVolume alegere = RadioVolum->isChecked()      ? TAlegereVolume::Volum
                                   : RadioInterval->isChecked() ? TAlegereVolume::Interval
                                                                : TAlegereVolume::Toate;
    return Continua<TWizFramePozitii>(PasVolume(alegere, EditVolum->Text(), TextPrimul(), TextUltimul()),
                                      Rezultate, QStringLiteral("vol"), Conditii, pagina, Wizard);
}

// ---- Positions -----------------------------------------------------------------------------

TWizFramePozitii::TWizFramePozitii(TWFFGENERIC &wizard)
    : TWizFrameInterval(wizard, QStringLiteral("Alegeti pozitiile dorite in raport:"),
                        QStringLiteral("Toate pozitiile:"), QStringLiteral("De la pozitia:"),
                        QStringLiteral("La Pozitia"), true)
{
}

TPasWizard TWizFramePozitii::PaginaUrmatoare(TWizFrameGeneric *&pagina)
{
    return Continua<TWizFrameOrdineaDatelor>(PasPozitii(RadioToate->isChecked(), TextPrimul(), TextUltimul()),
                                             Rezultate, QStringLiteral("poz_nr"), Conditii, pagina, Wizard);
}

// ---- Sort order ----------------------------------------------------------------------------

TWizFrameOrdineaDatelor::TWizFrameOrdineaDatelor(TWFFGENERIC &wizard) : TWizFrameGeneric(wizard)
{
    RzPanel6->setText(QStringLiteral("Alegeti ordinea datelor in raport:"));
    auto *a = AsezareContinut(Continut);
    const char *const texte[3] = {"dupa numarul inregistrarii", "dupa localitate, numar",
                                  "dupa localitate, strada si numar"};
    for (int i = 0; i < 3; ++i) {
        Ordine[i] = new QRadioButton(QString::fromLatin1(texte[i]), Continut);
        a->addWidget(Ordine[i]);
    }
    Ordine[0]->setChecked(true);
    a->addStretch(1);
}

QWidget *TWizFrameOrdineaDatelor::PrimulControl() const
{
    for (QRadioButton *r : Ordine)
        if (r->isChecked())
            return r;
    return Ordine[0];
}

TPasWizard TWizFrameOrdineaDatelor::PaginaUrmatoare(TWizFrameGeneric *&pagina)
{
    // With exclusive radios only one is checked; index 0 is checked from the start.
    int alegere = 0;
    for (int i = 0; i < 3; ++i)
        if (Ordine[i]->isChecked())
            alegere = i;
    const TOrdineSelectie ordine = OrdineaDatelor(alegere);
    SeteazaRezultat(Rezultate, QStringLiteral("order"), ordine.Rezumat);
    // total_sql is built from the condition lines gathered along the chain that led to this page.
    SeteazaRezultat(Rezultate, QStringLiteral("total_sql"), TotalSql(Conditii));
    SeteazaRezultat(Rezultate, QStringLiteral("order_sql"), ordine.OrderSql);
    // An empty step: the summary page gets this page's lines through ConditiiUrmatoare with a
    // default condition.
    pagina = PaginaNoua<TWizFrameUltimaPag>(Conditii, TPasSelectie{}, Wizard);
    return PasAfiseaza;
}

// ---- Summary ---------------------------------------------------------------------------------

TWizFrameUltimaPag::TWizFrameUltimaPag(TWFFGENERIC &wizard) : TWizFrameGeneric(wizard)
{
    RzPanel6->setText(QStringLiteral("Se genereaza raport \npentru urmatoarele cerinte:"));
    auto *a = AsezareContinut(Continut);
    auto *grila = new QGridLayout;
    grila->setHorizontalSpacing(12);
    grila->setColumnStretch(1, 1);
    a->addLayout(grila);
    a->addStretch(1);
    // Seven rows of a label and a result name. Each value is read once, when the page is made,
    // after the sort-order page has written order.
    const char *const linii[7][2] = {
        {"Tip pers.:", "tip_pers"}, {"Localitatea:", "localitate"}, {"Strada:", "strazi"},  {"Vol.:", "vol"},
        {"Nr. casa:", "numere"},    {"Poz. nr.:", "poz_nr"},        {"Ord. dupa:", "order"}};
    for (int i = 0; i < 7; ++i) {
        auto *eticheta = new QLabel(QString::fromLatin1(linii[i][0]), Continut);
        QFont font = eticheta->font();
        font.setBold(true);
        eticheta->setFont(font);
        const QString nume = QString::fromLatin1(linii[i][1]);
        auto *valoare = new QLabel(ValoareRezultat(Rezultate, nume).trimmed(), Continut);
        // Named after its result so that Valoare can find it.
        valoare->setObjectName(nume);
        valoare->setWordWrap(true);
        grila->addWidget(eticheta, i, 0, Qt::AlignTop);
        grila->addWidget(valoare, i, 1, Qt::AlignTop);
    }
}

QLabel *TWizFrameUltimaPag::Valoare(const QString &nume) const
{
    return Continut->findChild<QLabel *>(nume);
}

} // namespace glebar
