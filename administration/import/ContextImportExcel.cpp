/*
 * Drives the workbook import wizard and holds the state its three kinds of page share.
 * TContextImportExcel keeps the open workbook, the chosen worksheet's columns, the chosen rows and
 * one result column per request. Executa starts the wizard on the start page. Each page gets the
 * context back from the decimal text made by Referinta. The start page opens the file and loads
 * the worksheet into ColoaneFoaie. The rows page fills ColoaneSelectate from the rows the clerk
 * keeps. One column page then runs for each request in turn, filling ColoaneRezultat either from a
 * chosen column or from one typed value.
 */
#include "administration/import/ContextImportExcel.h"

#include "platform/core/CodePage.h"
#include "platform/core/Exceptions.h"
#include "register/Intrebari.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace glebar {

namespace {

// The text of a cell: comma-below letters as their cedilla forms (as code page
// 1250 holds them), trimmed. Any other character stays as it is, so that the
// importer names what the register cannot hold instead of storing "?".
QString TextCelula(const QString &text)
{
    return CedillaForCommaBelow(text).trimmed();
}

int LatimeColoana(const QFontMetrics &fm, const TColoanaExcel &coloana)
{
    // The width fits the widest of the caption and the cell texts, plus 12 pixels of margin, and
    // is then clamped to 32..300. For example, a caption of advance 10 with no wider value gives
    // 22, which rises to 32.
    int latime = fm.horizontalAdvance(coloana.Nume) + 12;
    for (const QString &v : coloana.Valori)
        latime = std::max(latime, fm.horizontalAdvance(v) + 12);
    return std::clamp(latime, 32, 300);
}

} // namespace

QString LiteraColoana(int index)
{
    return LitereColoanaXls(index);
}

void TContextImportExcel::AdaugaColoana(const QString &denumire, const QString &cheie)
{
    // Each request becomes one column page later, in the order the requests were added. The
    // caption shown on that page is denumire, and cheie names the result column.
    Solicitari.push_back({QStringLiteral("Stabilire coloana sursa"), QStringLiteral("Cum preiau ") + denumire,
                          denumire, cheie});
}

QString TContextImportExcel::Referinta() const
{
    // The address of the context is written as decimal text, so that it can travel through the
    // wizard's string parameter. DinReferinta turns it back into a pointer, so the context must
    // outlive every page that holds it. Executa keeps to this, because the wizard runs and ends
    // inside it.
    return QString::number(reinterpret_cast<quintptr>(this));
}

TContextImportExcel *TContextImportExcel::DinReferinta(const QString &text)
{
    return reinterpret_cast<TContextImportExcel *>(text.toULongLong());
}

bool TContextImportExcel::Executa()
{
    // Without requests no column page could follow the rows page, so the import is refused before
    // any window opens.
    if (Solicitari.empty())
        throw Exception(QStringLiteral("Nu ai specificat setul de coloane pe care se face importul"));
    // One empty result column is made per request, named by its key, before the wizard starts. If
    // the wizard is cancelled midway, the requests it never reached keep empty value lists.
    ColoaneRezultat.clear();
    for (const TSolicitareColoana &s : Solicitari)
        ColoaneRezultat.push_back({s.Cheie, {}});
    TZubWizardProcess wizard;
    wizard.setWindowTitle(QStringLiteral("Import din Excel"));
    wizard.AdaugaSectiune(ClasaPagina<TZubWizardPageStartImportExcel>(), Referinta());
    // Accepted only when the last column page ends the section.
    return wizard.StartWizard() == QDialog::Accepted;
}

void TContextImportExcel::DeschideRegistrul(const QString &cale)
{
    // The previous workbook is dropped first, so a failure below leaves Registru empty. The start
    // page checks exactly that to tell a failed open from a good one.
    Registru.reset();
    Foaie = -1;
    // a path typed wrong is told as such, not as a damaged workbook
    const QFileInfo fisier(cale);
    if (!fisier.exists())
        throw Exception(
            QStringLiteral("Fisierul \"%1\" nu exista. Verificati calea si numele fisierului.").arg(cale));
    if (fisier.isDir())
        throw Exception(
            QStringLiteral("\"%1\" este un dosar, nu un fisier. Scrieti si numele fisierului Excel (.xls).")
                .arg(cale));
    // A file that is not a workbook RegistruXls can read is reported from this construction, and
    // Registru then stays empty.
    Registru = std::make_unique<RegistruXls>(cale);
}

void TContextImportExcel::IncarcaFoaia()
{
    // Foaie must already hold the worksheet index; the start page sets it just before this call.
    const TFoaieXls foaie = Registru->CitesteFoaia(Foaie, NumarMaximRanduri);
    // The rows kept are the worksheet's own count, cut to NumarMaximRanduri. The message is shown
    // only when the worksheet reports more rows than that.
    const int randuri = std::min(foaie.Randuri, NumarMaximRanduri);
    if (foaie.Randuri > NumarMaximRanduri)
        Intrebari().Mesaj(
            QStringLiteral("Fisierul Excel din care se face import pare sa aiba mai mult de 1000 de "
                           "linii de date. Nu se vor prelua date decat din primele 999 de linii!"));
    ColoaneFoaie.clear();
    // Columns beyond NumarMaximColoane are not read, so every kept column has a letter name from
    // LiteraColoana.
    const int coloane = std::min(foaie.Coloane, NumarMaximColoane);
    for (int c = 0; c < coloane; ++c) {
        TColoanaExcel coloana{LiteraColoana(c), {}};
        coloana.Valori.reserve(randuri);
        for (int r = 0; r < randuri; ++r)
            coloana.Valori << TextCelula(foaie.Celule[size_t(r)][c]);
        ColoaneFoaie.push_back(std::move(coloana));
    }
}

std::vector<int> TContextImportExcel::SelectieAutomata() const
{
    std::vector<int> linii;
    // All columns share one length, so the first column gives the row count; with no columns there
    // are no rows.
    const int randuri = ColoaneFoaie.empty() ? 0 : int(ColoaneFoaie[0].Valori.size());
    // Row 0 is never chosen here. A later row is chosen only when every column has a non-blank
    // value in it, so one blank cell anywhere leaves the row out.
    for (int r = 1; r < randuri; ++r)
        if (std::all_of(ColoaneFoaie.begin(), ColoaneFoaie.end(),
                        [r](const TColoanaExcel &c) { return !c.Valori[r].trimmed().isEmpty(); }))
            linii.push_back(r);
    return linii;
}

void TContextImportExcel::SelecteazaLinii(const std::vector<int> &linii)
{
    // Each column keeps its letter name but only the values of the given rows, in the order given.
    // The rows page passes them in ascending order.
    ColoaneSelectate.clear();
    for (const TColoanaExcel &c : ColoaneFoaie) {
        TColoanaExcel s{c.Nume, {}};
        for (int r : linii)
            s.Valori << c.Valori[r];
        ColoaneSelectate.push_back(std::move(s));
    }
}

void TContextImportExcel::PreiaColoana(int solicitare, int coloana)
{
    // The chosen column's values are copied whole, one per chosen row, in the same order as
    // ColoaneSelectate.
    ColoaneRezultat[size_t(solicitare)].Valori = ColoaneSelectate[size_t(coloana)].Valori;
}

void TContextImportExcel::PreiaValoare(int solicitare, const QString &valoare)
{
    QStringList &v = ColoaneRezultat[size_t(solicitare)].Valori;
    v.clear();
    // The typed value, trimmed, is repeated once per chosen row. The result therefore has the same
    // length as a column taken from the worksheet; with no rows chosen it stays empty.
    for (int i = 0; i < NumarLiniiSelectate(); ++i)
        v << valoare.trimmed();
}

// --- the start page ---

TZubWizardPageStartImportExcel::TZubWizardPageStartImportExcel()
{
    SeteazaTitlul(QStringLiteral("Selectie fisier"),
                  QStringLiteral("Selectati fisierul Excel din care se va efectua importul de date"));
    auto *l = new QGridLayout(WorkPanel);
    l->setContentsMargins(24, 16, 24, 16);
    l->addWidget(new QLabel(QStringLiteral(
                                "Va rugam selectati fisierul Excel din care se va efectua importul de date:"),
                            WorkPanel),
                 0, 0, 1, 2);
    Edit1 = new QLineEdit(WorkPanel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // a path typed here (Enter or "Inainte") opens as one chosen through "Cauta ..."
    Edit1->setPlaceholderText(QStringLiteral("calea fisierului .xls"));
    Button1 = new QPushButton(QStringLiteral("Cauta ..."), WorkPanel);
    Button1->setObjectName(QStringLiteral("Button1"));
    l->addWidget(Edit1, 1, 0);
    l->addWidget(Button1, 1, 1);
    Label5 =
        new QLabel(QStringLiteral("Selectati foaia de calcul din care se va efectua importul:"), WorkPanel);
    ComboBox1 = new QComboBox(WorkPanel);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    l->addWidget(Label5, 2, 0, 1, 2);
    l->addWidget(ComboBox1, 3, 0);
    // The worksheet list stays hidden until a workbook has opened.
    Label5->hide();
    ComboBox1->hide();
    l->setRowStretch(4, 1);
    auto *nota = new QLabel(
        QStringLiteral("Nota:\nFisierele Excel se citesc in formatul Excel 97-2003 (.xls)."), WorkPanel);
    l->addWidget(nota, 5, 0, 1, 2);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TZubWizardPageStartImportExcel::Initializeaza(const QString &parametru)
{
    // The parameter is the context's Referinta text; it is the only link to the shared state.
    context_ = TContextImportExcel::DinReferinta(parametru);
}

void TZubWizardPageStartImportExcel::Button1Click()
{
    const QString cale =
        QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Fisiere Excel (*.xls)"));
    // An empty path means the dialog was cancelled, and the page is left as it was.
    if (!cale.isEmpty())
        DeschideFisierul(cale);
}

void TZubWizardPageStartImportExcel::DeschideFisierul(const QString &cale)
{
    Label5->hide();
    ComboBox1->hide();
    // The list is emptied before the open, so a failed open leaves no worksheets from an earlier
    // workbook.
    ComboBox1->clear();
    // the path stays in the box, also when it cannot be read, for the clerk to mend
    Edit1->setText(cale);
    // Remembered even when the open fails; DoPasulUrmator compares the typed text against it.
    deschis_ = cale;
    try {
        context_->DeschideRegistrul(cale);
    } catch (const Exception &e) {
        // The message is shown here and not passed on, so the clerk stays on the page and can
        // correct the path.
        Intrebari().Mesaj(e.message());
        return;
    }
    const QStringList foi = context_->Registru->Foi();
    ComboBox1->addItems(foi);
    // a workbook of one worksheet has it chosen already
    ComboBox1->setCurrentIndex(foi.size() == 1 ? 0 : -1);
    Label5->show();
    ComboBox1->show();
}

void TZubWizardPageStartImportExcel::DoPasulUrmator(TActiuneWizardPage &actiune)
{
    // Set first, so that every early return below keeps the wizard on this page.
    actiune.RamaiPePagina();
    // a path typed (or changed) since the last one opened, or one that could
    // not be read, tried again
    const QString tastat = Edit1->text().trimmed();
    if (!tastat.isEmpty() && (tastat != deschis_ || !context_->Registru)) {
        DeschideFisierul(tastat);
        // DeschideRegistrul leaves Registru empty on any failure, so this test catches all of
        // them.
        if (!context_->Registru)
            return; // its message was shown
        // a workbook of several worksheets: the list is shown now, the clerk chooses
        if (ComboBox1->currentIndex() < 0) {
            ComboBox1->setFocus();
            return;
        }
    }
    // Reached with no workbook when the box is empty, or when a failed path was blanked out after
    // the failure.
    if (Edit1->text().isEmpty() || !context_->Registru) {
        Intrebari().Mesaj(
            QStringLiteral("Va rugam utilizati butonul \"Cauta\" pentru a selecta fisierul Excel din "
                           "care se va efectua importul"));
        return;
    }
    if (ComboBox1->currentIndex() < 0) {
        Intrebari().Mesaj(
            QStringLiteral("Va rugam selectati foaia de calcul din care se va efectua importul"));
        return;
    }
    // The combo box index is the worksheet index handed to the workbook reader.
    context_->Foaie = ComboBox1->currentIndex();
    context_->IncarcaFoaia();
    // The page moves on only when some column has at least one row. A worksheet with no rows, or
    // with no columns, is refused here.
    const bool areDate = std::any_of(context_->ColoaneFoaie.begin(), context_->ColoaneFoaie.end(),
                                     [](const TColoanaExcel &c) { return !c.Valori.isEmpty(); });
    if (areDate)
        actiune.PaginaUrmatoare(ClasaPagina<TZubWizardPageAlegeLinii>(), context_->Referinta());
    else
        Intrebari().Mesaj(
            QStringLiteral("Foaia de calcul selectata nu include date. Va rugam alegeti o alta foaie "
                           "de calcul sau alegeti un alt fisier Excel"));
}

// --- the rows page ---

TZubWizardPageAlegeLinii::TZubWizardPageAlegeLinii()
{
    SeteazaTitlul(
        QStringLiteral("Alege liniile"),
        QStringLiteral("Va rugam alegeti liniile din documentul Excel de pe care se va efectua preluarea "
                       "datelor."));
    auto *l = new QVBoxLayout(WorkPanel);
    auto *butoane = new QHBoxLayout;
    auto *toate = new QPushButton(QStringLiteral("Selecteaza toate liniile"), WorkPanel);
    auto *automat = new QPushButton(QStringLiteral("Selectie automata"), WorkPanel);
    auto *anuleaza = new QPushButton(QStringLiteral("Anuleaza selectia"), WorkPanel);
    for (QPushButton *b : {toate, automat, anuleaza})
        butoane->addWidget(b);
    butoane->addStretch(1);
    l->addLayout(butoane);
    VT = new QTreeWidget(WorkPanel);
    VT->setObjectName(QStringLiteral("VT"));
    VT->setRootIsDecorated(false);
    // MultiSelection lets single clicks add or remove rows one at a time, with no modifier keys
    // needed.
    VT->setSelectionMode(QAbstractItemView::MultiSelection);
    VT->setSelectionBehavior(QAbstractItemView::SelectRows);
    VT->setUniformRowHeights(true);
    l->addWidget(VT, 1);
    connect(toate, &QPushButton::clicked, VT, &QTreeWidget::selectAll);
    connect(automat, &QPushButton::clicked, this, [this] { SelectieAutomata(); });
    connect(anuleaza, &QPushButton::clicked, VT, &QTreeWidget::clearSelection);
}

void TZubWizardPageAlegeLinii::Initializeaza(const QString &parametru)
{
    context_ = TContextImportExcel::DinReferinta(parametru);
    const TListaColoaneExcel &coloane = context_->ColoaneFoaie;
    QStringList titluri;
    for (const TColoanaExcel &c : coloane)
        titluri << c.Nume;
    VT->setColumnCount(int(coloane.size()));
    VT->setHeaderLabels(titluri);
    const int randuri = coloane.empty() ? 0 : int(coloane[0].Valori.size());
    QList<QTreeWidgetItem *> noduri;
    for (int r = 0; r < randuri; ++r) {
        auto *nod = new QTreeWidgetItem;
        for (int c = 0; c < int(coloane.size()); ++c)
            nod->setText(c, coloane[size_t(c)].Valori[r]);
        nod->setData(0, Qt::UserRole, r);
        noduri << nod;
    }
    VT->addTopLevelItems(noduri);
    const QFontMetrics fm(VT->font());
    for (int c = 0; c < int(coloane.size()); ++c)
        VT->setColumnWidth(c, LatimeColoana(fm, coloane[size_t(c)]));
    // The rows page opens with the automatic choice already made.
    SelectieAutomata();
}

void TZubWizardPageAlegeLinii::SelectieAutomata()
{
    VT->clearSelection();
    // These indices are valid tree rows, because the tree was built from the same ColoaneFoaie.
    for (int r : context_->SelectieAutomata())
        VT->topLevelItem(r)->setSelected(true);
}

void TZubWizardPageAlegeLinii::DoPasulUrmator(TActiuneWizardPage &actiune)
{
    std::vector<int> linii;
    // Rows are collected in ascending order, whatever order the clerk selected them in.
    for (int r = 0; r < VT->topLevelItemCount(); ++r)
        if (VT->topLevelItem(r)->isSelected())
            linii.push_back(r);
    // Called before the empty check, so a refused step still leaves ColoaneSelectate with empty
    // value lists.
    context_->SelecteazaLinii(linii);
    if (linii.empty()) {
        Intrebari().Mesaj(
            QStringLiteral("Nu ati selectat nici o linie! Va rugam sa selectati liniile de pe care se "
                           "va face preluarea datelor"));
        actiune.RamaiPePagina();
        return;
    }
    actiune.PaginaUrmatoare(ClasaPagina<TZubWizardPageSelColoanaExcel>(),
                            QStringLiteral("0|") + context_->Referinta());
}

// --- the column page ---

TZubWizardPageSelColoanaExcel::TZubWizardPageSelColoanaExcel()
{
    auto *l = new QVBoxLayout(WorkPanel);
    Label1 = new QLabel(WorkPanel);
    RadioButton1 = new QRadioButton(QStringLiteral("Preiau date din coloana Excel"), WorkPanel);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(
        QStringLiteral("Introduc manual 1 valoare pentru toate liniile din Excel"), WorkPanel);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    // Taking a worksheet column is the mode offered first.
    RadioButton1->setChecked(true);
    Label2 = new QLabel(WorkPanel);
    G = new QTableWidget(WorkPanel);
    G->setObjectName(QStringLiteral("G"));
    G->setEditTriggers(QAbstractItemView::NoEditTriggers);
    G->setSelectionMode(QAbstractItemView::SingleSelection);
    G->setSelectionBehavior(QAbstractItemView::SelectColumns);
    G->verticalHeader()->setDefaultSectionSize(G->fontMetrics().height() + 6);
    Edit1 = new QLineEdit(WorkPanel);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    for (QWidget *w : std::initializer_list<QWidget *>{Label1, RadioButton1, RadioButton2, Label2})
        l->addWidget(w);
    l->addWidget(G, 1);
    l->addWidget(Edit1);
    l->addStretch(0);
    // Only RadioButton1 is connected. Because the two buttons exclude each other, checking
    // RadioButton2 also toggles RadioButton1.
    connect(RadioButton1, &QRadioButton::toggled, this, [this] { SelecteazaModIntroducereDate(); });
    // Called once here so the visibility matches the initial mode before any toggle.
    SelecteazaModIntroducereDate();
}

void TZubWizardPageSelColoanaExcel::Initializeaza(const QString &parametru)
{
    // The text before the bar is the request index and the text after it is the reference. For
    // example, "2|140737" gives index 2 and the reference "140737".
    const int bara = int(parametru.indexOf(QLatin1Char('|')));
    index_ = parametru.left(bara).toInt();
    context_ = TContextImportExcel::DinReferinta(parametru.mid(bara + 1));
    const TSolicitareColoana &s = context_->Solicitari[size_t(index_)];
    SeteazaTitlul(s.Titlu, s.Instructiune);
    Label1->setText(QStringLiteral("Cum preiau datele pentru coloana ") + s.Denumire + QLatin1Char('?'));
    // Every chosen column is shown, so the index of a grid column is the index into
    // ColoaneSelectate that PreiaColoana takes.
    const TListaColoaneExcel &coloane = context_->ColoaneSelectate;
    const int randuri = context_->NumarLiniiSelectate();
    G->setColumnCount(int(coloane.size()));
    G->setRowCount(randuri);
    const QFontMetrics fm(G->font());
    for (int c = 0; c < int(coloane.size()); ++c) {
        G->setHorizontalHeaderItem(c, new QTableWidgetItem(coloane[size_t(c)].Nume));
        for (int r = 0; r < randuri; ++r)
            G->setItem(r, c, new QTableWidgetItem(coloane[size_t(c)].Valori[r]));
        G->setColumnWidth(c, LatimeColoana(fm, coloane[size_t(c)]));
    }
    // Nothing is preselected, so taking a column needs an explicit click on it.
    G->clearSelection();
    G->setCurrentItem(nullptr);
}

void TZubWizardPageSelColoanaExcel::SelecteazaModIntroducereDate()
{
    const bool dinColoana = RadioButton1->isChecked();
    G->setVisible(dinColoana);
    Edit1->setVisible(!dinColoana);
    Label2->setText(dinColoana ? QStringLiteral("Alegeti coloana din tabelul de mai jos:")
                               : QStringLiteral("Introduceti valoarea in caseta de mai jos:"));
}

void TZubWizardPageSelColoanaExcel::DoPasulUrmator(TActiuneWizardPage &actiune)
{
    if (RadioButton1->isChecked()) {
        const auto alese = G->selectionModel()->selectedColumns();
        // A column selected whole is taken first; otherwise the current cell's column is used. The
        // result is -1 when neither exists.
        const int coloana = alese.isEmpty() ? G->currentColumn() : alese.first().column();
        if (coloana < 0) {
            Intrebari().Mesaj(QStringLiteral("Va rugam selectati coloana din tabel"));
            actiune.RamaiPePagina();
            return;
        }
        context_->PreiaColoana(index_, coloana);
    } else {
        // A blank value is refused. A value that is not blank is stored trimmed by PreiaValoare.
        if (Edit1->text().trimmed().isEmpty()) {
            Intrebari().Mesaj(QStringLiteral("Va rugam introduceti valoarea in caseta"));
            actiune.RamaiPePagina();
            return;
        }
        context_->PreiaValoare(index_, Edit1->text());
    }
    // The last request ends the section, which makes Executa return true. Otherwise a fresh column
    // page follows for the next request.
    if (index_ + 1 >= int(context_->Solicitari.size()))
        actiune.SectiuneTerminata();
    else
        actiune.PaginaUrmatoare(ClasaPagina<TZubWizardPageSelColoanaExcel>(),
                                QString::number(index_ + 1) + QLatin1Char('|') + context_->Referinta());
}

} // namespace glebar
