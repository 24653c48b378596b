/*
 * Holds a report's print dialog and the checks behind it. The dialog lists the installed printers
 * plus a PDF entry and offers a portion (whole document, current page or an interval), an odd/even
 * filter and A3, which Alegerea gathers into a TAlegereImprimare. On OK, VerificaAlegerea tests
 * that choice against the page count and shown page stored by SeteazaDocumentul, so that call
 * belongs before the dialog runs. The check uses PaginiDeTiparit, which yields the 0-based indexes
 * of the pages to print.
 */
#include "reports/ImprimareRaport.h"

#include "foundation/controls/CentrareForme.h"
#include "foundation/controls/ZUBEdit.h"
#include "foundation/text/WinUtil.h"
#include "register/Intrebari.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace glebar {

TImprimareRaport *ImprimareRaport = nullptr;

// Example: 5 pages, interval 2 to 9, odd only. The bounds are 1 and min(8, 4) = 4, so indexes 1 to
// 4 (pages 2 to 5) are tested, and the odd pages 3 and 5 give {2, 4}.
std::vector<int> PaginiDeTiparit(int numarPagini, int paginaAfisata, const TAlegereImprimare &alegere)
{
    std::int64_t inceput = 0;
    std::int64_t sfarsit = std::int64_t(numarPagini) - 1;
    switch (alegere.Portiune) {
    case TPortiuneDocument::Intreg:
        break;
    case TPortiuneDocument::PaginaCurenta:
        inceput = sfarsit = std::int64_t(paginaAfisata) - 1;
        break;
    case TPortiuneDocument::Interval:
        inceput = alegere.Prima - 1;
        sfarsit = alegere.Ultima - 1;
        break;
    }
    // The end is cut to the last page, so an interval past the document shrinks. A document of 0
    // pages gives an end of -1 and no pages.
    sfarsit = std::min<std::int64_t>(sfarsit, std::int64_t(numarPagini) - 1);
    // A page before the first does not exist either (a page shown of 0).
    inceput = std::max<std::int64_t>(inceput, 0);

    std::vector<int> pagini;
    for (std::int64_t i = inceput; i <= sfarsit; ++i) {
        // The test is on the page number, not the index. With Pare the comparison false == impara
        // keeps the even pages.
        const bool impara = (i + 1) % 2 == 1;
        if (alegere.Filtru == TFiltruPagini::Toate || (alegere.Filtru == TFiltruPagini::Impare) == impara)
            pagini.push_back(int(i));
    }
    return pagini;
}

QString MesajNicioImprimanta()
{
    return TextCuDiacritice(QStringLiteral(
        "Nu este instalat@a nicio imprimant@a: raportul poate fi tip@arit doar @intr-un fi@sier PDF."));
}

QString MesajNicioPagina(int numarPagini)
{
    return TextCuDiacritice(QStringLiteral("Por@tiunea aleas@a nu cuprinde nicio pagin@a de tip@arit "
                                           "(documentul se termin@a la pagina %1)."))
        .arg(numarPagini);
}

QString VerificaAlegerea(const TAlegereImprimare &alegere, int numarPagini, int paginaAfisata,
                         bool imprimantaAleasa)
{
    // The interval's own bounds are checked only for Interval and before the page set. A reversed
    // interval, or one below page 1, therefore gets its specific message instead of the
    // empty-portion one.
    if (alegere.Portiune == TPortiuneDocument::Interval) {
        if (alegere.Prima < 1)
            return MesajPrimaPaginaSub1;
        if (alegere.Ultima < alegere.Prima)
            return MesajUltimaSubPrima;
    }
    // Any portion may still come out empty, for example a current page of 0 or an interval
    // starting past the end; the message names the last page.
    if (PaginiDeTiparit(numarPagini, paginaAfisata, alegere).empty())
        return MesajNicioPagina(numarPagini);
    // The printer is checked last, once the portion is known to hold pages.
    if (!imprimantaAleasa)
        return MesajFaraImprimantaAleasa;
    return {};
}

namespace {

TZUBEdit *EditPagina(QWidget *parinte)
{
    auto *edit = new TZUBEdit(parinte);
    // No decimals and a start at 0, so an interval left untouched has a first page below 1 and is
    // refused.
    edit->SetZecimale(0);
    edit->setText(QStringLiteral("0"));
    edit->setFixedWidth(70);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QLabel *Titlu(const QString &text, QWidget *parinte)
{
    auto *eticheta = new QLabel(TextCuDiacritice(text), parinte);
    QFont font = eticheta->font();
    font.setBold(true);
    eticheta->setFont(font);
    return eticheta;
}

} // namespace

TImprimareRaport::TImprimareRaport(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ImprimareRaport"));
    setWindowTitle(QStringLiteral("Imprimare raport"));
    setFixedSize(528, 424);

    auto *radacina = new QVBoxLayout(this);
    radacina->setContentsMargins(12, 10, 12, 10);
    radacina->setSpacing(4);

    LabelImprimante = Titlu(QStringLiteral("Selecta@ti imprimanta pe care dori@ti s@a lista@ti:"), this);
    radacina->addWidget(LabelImprimante);
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setHeaderLabels({QStringLiteral("Denumirea imprimantei")});
    ListView1->setColumnWidth(0, 350);
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setFixedHeight(104);
    radacina->addWidget(ListView1);
    LabelFaraImprimante = new QLabel(MesajNicioImprimanta(), this);
    LabelFaraImprimante->setStyleSheet(QStringLiteral("color: #b00000;"));
    LabelFaraImprimante->setWordWrap(true);
    // Shown by IncarcaImprimante only when no printer is installed.
    LabelFaraImprimante->hide();
    radacina->addWidget(LabelFaraImprimante);

    radacina->addSpacing(6);
    LabelPortiune =
        Titlu(QStringLiteral("Selecta@ti por@tiunea din document pe care dori@ti s@a o lista@ti"), this);
    radacina->addWidget(LabelPortiune);
    auto *portiune = new QGridLayout;
    portiune->setContentsMargins(16, 0, 0, 0);
    portiune->setVerticalSpacing(2);
    RadioButton1 = new QRadioButton(QStringLiteral("Intreg documentul"), this);
    RadioButton2 = new QRadioButton(QStringLiteral("Pagina curenta"), this);
    RadioButton3 = new QRadioButton(QStringLiteral("Intervalul mentionat mai jos"), this);
    RadioButton1->setChecked(true);
    portiune->addWidget(RadioButton1, 0, 0, 1, 5);
    portiune->addWidget(RadioButton2, 1, 0, 1, 5);
    portiune->addWidget(RadioButton3, 2, 0, 1, 5);
    LabelDeLa = new QLabel(QStringLiteral("De la pagina"), this);
    ZUBEdit1 = EditPagina(this);
    ZUBEdit1->setObjectName(QStringLiteral("ZUBEdit1"));
    LabelLa = new QLabel(QStringLiteral("la pagina"), this);
    ZUBEdit2 = EditPagina(this);
    ZUBEdit2->setObjectName(QStringLiteral("ZUBEdit2"));
    auto *interval = new QHBoxLayout;
    interval->setContentsMargins(24, 0, 0, 0);
    interval->addWidget(LabelDeLa);
    interval->addWidget(ZUBEdit1);
    interval->addSpacing(12);
    interval->addWidget(LabelLa);
    interval->addWidget(ZUBEdit2);
    interval->addStretch(1);
    portiune->addLayout(interval, 3, 0, 1, 5);
    radacina->addLayout(portiune);
    auto *grupPortiune = new QButtonGroup(this);
    // Each toggle of the three portion buttons re-runs ActualizeazaInterval, so the page edits are
    // enabled only while the interval is chosen.
    for (QRadioButton *b : {RadioButton1, RadioButton2, RadioButton3}) {
        grupPortiune->addButton(b);
        connect(b, &QRadioButton::toggled, this, [this] { ActualizeazaInterval(); });
    }

    radacina->addSpacing(6);
    LabelFiltru =
        Titlu(QStringLiteral("Din sec@tiunea selectat@a, care pagini urmeaz@a s@a fie listate?"), this);
    radacina->addWidget(LabelFiltru);
    auto *filtru = new QVBoxLayout;
    filtru->setContentsMargins(16, 0, 0, 0);
    filtru->setSpacing(2);
    RadioButton4 = new QRadioButton(QStringLiteral("Toate paginile din interval"), this);
    RadioButton5 = new QRadioButton(QStringLiteral("Numai paginile cu numar IMPAR"), this);
    RadioButton6 = new QRadioButton(QStringLiteral("Numai paginile cu numar PAR"), this);
    RadioButton4->setChecked(true);
    // All six radio buttons have the dialog as parent. Without the two groups, Qt's
    // auto-exclusivity would let only one of the six be checked.
    auto *grupFiltru = new QButtonGroup(this);
    for (QRadioButton *b : {RadioButton4, RadioButton5, RadioButton6}) {
        grupFiltru->addButton(b);
        filtru->addWidget(b);
    }
    radacina->addLayout(filtru);

    radacina->addSpacing(6);
    auto *a3 = new QHBoxLayout;
    LabelA3 = Titlu(QStringLiteral("Doriti sa tipariti in format extins A3?"), this);
    CheckBox1 = new QCheckBox(QStringLiteral("Tiparesc in format extins A3"), this);
    a3->addWidget(LabelA3);
    a3->addSpacing(12);
    a3->addWidget(CheckBox1);
    a3->addStretch(1);
    radacina->addLayout(a3);

    radacina->addStretch(1);
    auto *linie = new QFrame(this);
    linie->setFrameShape(QFrame::HLine);
    linie->setFrameShadow(QFrame::Sunken);
    radacina->addWidget(linie);
    auto *butoane = new QHBoxLayout;
    butoane->addStretch(1);
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnOk->setDefault(true);
    BtnRenunt = new QPushButton(TextCuDiacritice(QStringLiteral("Renun@t")), this);
    for (QPushButton *b : {BtnOk, BtnRenunt}) {
        b->setMinimumWidth(90);
        butoane->addWidget(b);
    }
    radacina->addLayout(butoane);
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnRenunt, &QPushButton::clicked, this, &QDialog::reject);

    QStringList imprimante;
    for (const QPrinterInfo &info : QPrinterInfo::availablePrinters())
        imprimante.append(info.printerName());
    IncarcaImprimante(imprimante, QPrinterInfo::defaultPrinterName());
    // Run once here because RadioButton1 was checked before the connections existed. This disables
    // the interval edits for the initial whole-document choice.
    ActualizeazaInterval();

    // Centres the fixed-size dialog in the primary screen's available area; with no screen it
    // stays where Qt places it.
    if (const QScreen *ecran = QGuiApplication::primaryScreen()) {
        const QRect zona = ecran->availableGeometry();
        move(zona.left() + (zona.width() - width()) / 2, zona.top() + (zona.height() - height()) / 2);
    }
}

TImprimareRaport::~TImprimareRaport()
{
    // The global is cleared only when it names this dialog, so another instance it points to is
    // left alone.
    if (ImprimareRaport == this)
        ImprimareRaport = nullptr;
}

void TImprimareRaport::IncarcaImprimante(const QStringList &imprimante, const QString &implicita)
{
    ListView1->clear();
    QStringList toate = imprimante;
    // The PDF entry always comes last. It is preselected when there is no printer at all, so OK
    // can still pass with an empty printer list.
    toate.append(ImprimantaPdf);
    for (const QString &nume : toate) {
        auto *item = new QTreeWidgetItem(ListView1, {nume});
        if (nume == implicita || (imprimante.isEmpty() && nume == ImprimantaPdf)) {
            ListView1->setCurrentItem(item);
            item->setSelected(true);
        }
    }
    LabelFaraImprimante->setVisible(imprimante.isEmpty());
}

void TImprimareRaport::SeteazaDocumentul(int numarPagini, int paginaAfisata)
{
    numarPagini_ = numarPagini;
    paginaAfisata_ = paginaAfisata;
}

TAlegereImprimare TImprimareRaport::Alegerea() const
{
    TAlegereImprimare alegere;
    if (RadioButton2->isChecked())
        alegere.Portiune = TPortiuneDocument::PaginaCurenta;
    else if (RadioButton3->isChecked())
        alegere.Portiune = TPortiuneDocument::Interval;
    // Both edits are read whatever the portion; VerificaAlegerea looks at them only for Interval.
    alegere.Prima = ZUBEdit1->IntValue();
    alegere.Ultima = ZUBEdit2->IntValue();
    if (RadioButton5->isChecked())
        alegere.Filtru = TFiltruPagini::Impare;
    else if (RadioButton6->isChecked())
        alegere.Filtru = TFiltruPagini::Pare;
    // Portiune and Filtru keep the struct's own values when the first button of their group is
    // checked.
    alegere.A3 = CheckBox1->isChecked();
    return alegere;
}

QString TImprimareRaport::ImprimantaAleasa() const
{
    const QList<QTreeWidgetItem *> alese = ListView1->selectedItems();
    // Empty when nothing is selected, which BtnOkClick passes on as no printer chosen.
    return alese.isEmpty() ? QString() : alese.first()->text(0);
}

void TImprimareRaport::BtnOkClick()
{
    const QString eroare =
        VerificaAlegerea(Alegerea(), numarPagini_, paginaAfisata_, !ImprimantaAleasa().isEmpty());
    // On an error the message is shown and the dialog stays open. accept runs only for a choice
    // that passed every check.
    if (!eroare.isEmpty()) {
        Intrebari().Mesaj(eroare);
        return;
    }
    accept();
}

void TImprimareRaport::ActualizeazaInterval()
{
    const bool interval = RadioButton3->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{LabelDeLa, ZUBEdit1, LabelLa, ZUBEdit2})
        w->setEnabled(interval);
}

} // namespace glebar
