// A chapter-like screen on the data-less grid, driven offscreen with keys and
// the mouse: fixed columns, two levels of group captions, a totals row, merged
// blocks, a choice list and the cell editor.

#include "foundation/grid/ZubVGridEditorForm.h"
#include "foundation/grid/ZubVirtualGrid.h"
#include "foundation/grid/ZubWordWrapp.h"
#include "foundation/text/WideTools.h"
#include "platform/ui/ApplicationHandler.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>

using namespace glebar;

namespace {

// Column indices in the order EcranDemo adds its columns, so each value is also the grid's column
// index; NrColoane is the count, 10.
enum Coloana {
    cNr,
    cDenumire,
    cPropHa,
    cPropAri,
    cArendaHa,
    cArendaAri,
    cCategorie,
    cData,
    cValoare,
    cMentiuni,
    NrColoane
};

// One record of the demo screen: the grid holds only the lines, and their values are read from
// these fields through the screen's callbacks. A non-empty Formula marks the totals line.
struct LinieDemo : TZubVirtualGridLine
{
    using TZubVirtualGridLine::TZubVirtualGridLine;
    int Nr = 0;
    QString Denumire;
    std::int32_t PropHa = 0;
    // Amounts are held as Currency with four implied decimals: for i = 3, PropAri = 37035, which
    // the grid shows as "3,7035".
    Currency PropAri = 0;
    std::int32_t ArendaHa = 0;
    Currency ArendaAri = 0;
    QString Categorie;
    // -1 until a list choice stores the grid's IdVariantaAleasa here.
    int IdCategorie = -1;
    QDate Data;
    Currency Valoare = 0;
    QString Mentiuni;
    // Set only on the totals line; the code here uses it as a flag and never evaluates it.
    QString Formula;
};

// The screen: owns the grid and answers its events like a chapter page.
class EcranDemo
{
public:
    TZubVirtualGrid Grid;
    QStringList Erori;
    // Counts OnSetCellValue calls; tests reset it to prove that Esc or a freed row stores nothing.
    int ApeluriSet = 0;
    // When true, Stocheaza raises after storing the value, to test the grid's error path.
    bool SetRidica = false;
    // When true, RulareEditor clears every line while the editor is open.
    bool GolesteInEditor = false;
    // The test's own steps inside the open editor; they must close the form with Return or Escape.
    std::function<void(TZubVGridEditorForm &)> Script;
    // Set whenever RulareEditor runs, so a test can tell whether an editor opened at all.
    bool FormaAfisata = false;

    EcranDemo()
    {
        Grid.resize(900, 420);
        // Two fixed columns, Nr and Denumire; navigation and hover never enter them.
        Grid.SetNrColoaneFixe(2);
        // Columns and lines are added inside one batch; the grid rebuilds at the matching
        // EndUpdate (loturiSiMesaje shows that nested batches wait for the outer one).
        Grid.BeginUpdate();
        // Adds a column; u1 and u2 are the two levels of group captions above its name, and
        // neighbouring columns with equal captions are grouped under them. Alignment defaults to
        // the right, for numbers.
        auto col = [&](const QString &nume, TZubTipDeDateColoana tip, int latime, const QString &u1 = {},
                       const QString &u2 = {}, TZubAliniere al = taRightJustify) {
            TZubVirtualGridColumn *c = Grid.Coloane().Add();
            c->SetNumeColoana(nume);
            c->SetTipDeDate(tip);
            c->SetWidth(latime);
            c->SetUmbrela1(u1);
            c->SetUmbrela2(u2);
            // Alignment goes on style 1; column styles are numbered 1 to 10.
            c->GetStil(1).SetAliniere(al);
            return c;
        };
        // Overrides the displayed Nr text: the totals line shows it empty rather than 0.
        col("Nr. crt.", atInteger, 40)->SetOnGetText([](TZubVirtualGridLine *o, QString &text) {
            auto *l = static_cast<LinieDemo *>(o);
            text = l->Formula.isEmpty() ? QString::number(l->Nr) : QString();
        });
        col("Denumire categorie", atString, 150, {}, {}, taLeftJustify);
        col("ha", atInteger, 44, "Suprafata agricola", "Proprietate");
        col("ari", atCurrency4Zecimale, 76, "Suprafata agricola", "Proprietate");
        // Tints the second-level caption "Arenda" from its first column.
        col("ha", atInteger, 44, "Suprafata agricola", "Arenda")->SetCuloareUmbrela2(RGB(235, 240, 252));
        col("ari", atCurrency4Zecimale, 76, "Suprafata agricola", "Arenda");
        col("Categoria de folosinta", atString, 110, {}, {}, taLeftJustify);
        col("Data", atDataScurtCuAn, 66, {}, {}, taCenter);
        col("Valoare (lei)", atCurrency, 96);
        col("Mentiuni", atString, 180, {}, {}, taLeftJustify)->AllowMultiLineGridPrint = true;

        // The totals line is added first, so it is Linii()[0] and grid row 1; row 0 is the header.
        auto total = std::make_unique<LinieDemo>(Grid.Linii());
        total->Denumire = "Total";
        total->Formula = "R2+R3";
        total->CuloareFundal = 14482163;
        total->Format = 0x01;
        Grid.Linii().Add(std::move(total));
        // 59 ordinary lines (i = 1..59) plus the totals make 60 lines and, with the header,
        // RowCount 61.
        for (int i = 1; i < 60; ++i) {
            auto l = std::make_unique<LinieDemo>(Grid.Linii());
            l->Nr = i;
            l->Denumire = QStringLiteral("Categoria %1").arg(i);
            l->PropHa = i;
            l->PropAri = Currency(i) * 12345;
            l->ArendaHa = i % 3;
            // Whole ari: (i % 7) * 10000 in ten-thousandths.
            l->ArendaAri = (i % 7) * 10000;
            // For i = 1 (grid row 2) the date is 2012-02-02, shown short as "02/02/12".
            l->Data = QDate(2012, 1 + i % 12, 1 + i % 28);
            // Every fifth line is negative: i = 10 (row 11) gives -12345670, that is -1234,5670,
            // shown as "-1.234,56".
            l->Valoare = (i % 5 == 0 ? -1 : 1) * Currency(i) * 1234567;
            if (i == 4)
                l->Mentiuni = "Teren concesionat pe 10 ani catre asociatia crescatorilor";
            Grid.Linii().Add(std::move(l));
        }
        Grid.EndUpdate();
        // Recalculeaza runs after EndUpdate, which fills the totals line from the finished lines.
        Recalculeaza();

        // The grid stores no values; it asks the screen for each cell whenever it needs one.
        Grid.OnGetCellValue = [this](TZubVirtualGridLine *o, int c, TZubValoareDate &v) { Valoare(o, c, v); };
        // Confirmed edits come back here and are written into the line's fields.
        Grid.OnSetCellValue = [this](TZubVirtualGridLine *o, int c, TZubValoareDate &v) {
            Stocheaza(o, c, v);
        };
        // Heads and hectares are never negative.
        Grid.OnVerificaValoare = [](TZubVirtualGridLine *, int c, const TZubValoareDate &v) {
            // Called before the value is stored; the exception's message reaches the error
            // receiver and the editor stays open (see the "minus on ha" row).
            if ((c == cPropHa || c == cArendaHa) && v.GetAsInteger() < 0)
                throw Exception("Nu se pot introduce valori negative!");
        };
        // Only lines without a formula are editable, so the totals row opens no editor.
        Grid.OnPotEdita = [](TZubVirtualGridLine *o, int, bool &poate) {
            poate = static_cast<LinieDemo *>(o)->Formula.isEmpty();
        };
        // Negative amounts get a red font, which pictare in the editor tests also expects of the
        // numeric edit.
        Grid.OnFormatCell = [](TZubVirtualGridLine *o, int c, TColor &, TZubFont &f) {
            if (c == cValoare && static_cast<LinieDemo *>(o)->Valoare < 0)
                f.Color = clRed;
        };
        Grid.OnGetMergeID = [this](TZubVirtualGridLine *o, int c, QString &id) {
            const int index = Grid.Linii().IndexOf(o);
            if (index == 0 && c >= cCategorie)
                id = "total";
            else if (c == cMentiuni && index >= 4 && index <= 6)
                id = "mentiune";
        };
        // Only the Categorie column offers a list. SetDoarDinLista(true) accepts only listed
        // lines, so Enter with no line selected does nothing. The ids 1 to 5 end up in
        // IdVariantaAleasa.
        Grid.OnGetVarianteText = [](TZubVirtualGridLine *, int c, TListaLiniiDeDateFiltrareCautareLink &t,
                                    QString &) {
            if (c != cCategorie)
                return;
            t.StabilesteNumeColoane({"Denumire", "Cod"});
            t.StabilesteDimensiuniColoane({128, 48});
            t.SetDoarDinLista(true);
            t.AdaugaLinieDate(1, {"Arabil", "A"}, true);
            t.AdaugaLinieDate(2, {"Pasuni", "P"});
            t.AdaugaLinieDate(3, {"Fanete", "F"});
            t.AdaugaLinieDate(4, {"Vii", "V"});
            t.AdaugaLinieDate(5, {"Livezi", "L"}, false, true);
        };
        // Stands in for the editor's modal run: it shows the form, waits until it is active, runs
        // Script, and returns the form's result only if the script closed it, otherwise Rejected.
        // It then waits until the grid is active again.
        Grid.RulareEditor = [this](TZubVGridEditorForm &f) {
            FormaAfisata = true;
            f.show();
            f.activateWindow();
            if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &f; }))
                qWarning("editor not active");
            // Clearing here imitates a screen that frees its rows while the editor is open.
            if (GolesteInEditor)
                Grid.Linii().Clear();
            if (Script)
                Script(f);
            const int r = f.isVisible() ? int(QDialog::Rejected) : f.result();
            f.hide();
            Grid.activateWindow();
            if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &Grid; }))
                qWarning("grid not active again");
            return r;
        };
    }

    // Grid row r is line r - 1, because row 0 is the header.
    LinieDemo *Linie(int row) { return static_cast<LinieDemo *>(Grid.Linii()[row - 1]); }

    // The totals line sets no value for Nr or Data, so those cells read "!NoData!".
    void Valoare(TZubVirtualGridLine *o, int c, TZubValoareDate &v)
    {
        auto *l = static_cast<LinieDemo *>(o);
        const bool total = !l->Formula.isEmpty();
        switch (c) {
        case cNr:
            if (!total)
                v.SetAsInteger(l->Nr);
            break;
        case cDenumire:
            v.SetAsString(l->Denumire);
            break;
        case cPropHa:
            v.SetAsInteger(l->PropHa);
            break;
        case cPropAri:
            v.SetAsCurrency4Zecimale(l->PropAri);
            break;
        case cArendaHa:
            v.SetAsInteger(l->ArendaHa);
            break;
        case cArendaAri:
            v.SetAsCurrency4Zecimale(l->ArendaAri);
            break;
        case cCategorie:
            // The totals line fills the merged Categorie block with a fixed caption.
            v.SetAsString(total ? QStringLiteral("Total general al suprafetelor") : l->Categorie);
            break;
        case cData:
            if (!total)
                v.SetAsDataScurtCuAn(l->Data);
            break;
        case cValoare:
            v.SetAsCurrency(l->Valoare);
            break;
        case cMentiuni:
            v.SetAsString(l->Mentiuni);
            break;
        }
    }

    // The counter rises on every call, even one that later raises.
    void Stocheaza(TZubVirtualGridLine *o, int c, TZubValoareDate &v)
    {
        ++ApeluriSet;
        auto *l = static_cast<LinieDemo *>(o);
        switch (c) {
        case cPropHa:
            l->PropHa = v.GetAsInteger();
            break;
        case cPropAri:
            l->PropAri = v.GetAsCurrency();
            break;
        case cCategorie:
            l->Categorie = v.GetAsString();
            // The grid's id of the chosen list line; it is -1 when the text was typed freely.
            l->IdCategorie = Grid.IdVariantaAleasa;
            break;
        case cMentiuni:
            l->Mentiuni = v.GetAsString();
            break;
        case cData:
            l->Data = v.GetAsDataScurtCuAn();
            break;
        case cValoare:
            l->Valoare = v.GetAsCurrency();
            break;
        // Nr, Denumire and both arenda columns are not stored.
        default:
            break;
        }
        // The value is already stored when this raises, and the totals are not recalculated.
        if (SetRidica)
            throw Exception("Valoare respinsa de ecran");
        // This keeps the totals current: changing row 3's PropHa from 2 to 75 adds 73, so 1770
        // becomes 1843.
        Recalculeaza();
    }

    void Recalculeaza()
    {
        auto *t = static_cast<LinieDemo *>(Grid.Linii()[0]);
        t->PropHa = 0;
        t->PropAri = t->ArendaAri = t->Valoare = 0;
        t->ArendaHa = 0;
        for (int i = 1; i < Grid.Linii().Count(); ++i) {
            auto *l = static_cast<LinieDemo *>(Grid.Linii()[i]);
            t->PropHa += l->PropHa;
            t->PropAri += l->PropAri;
            t->ArendaHa += l->ArendaHa;
            t->ArendaAri += l->ArendaAri;
            t->Valoare += l->Valoare;
        }
    }

    // The key goes straight to the grid with sendEvent, so no focus is needed. The text carries
    // the typed character, which is what the grid starts an editor from.
    void Tasta(int tasta, Qt::KeyboardModifiers m = Qt::NoModifier, const QString &text = {})
    {
        QKeyEvent apasare(QEvent::KeyPress, tasta, m, text);
        QApplication::sendEvent(&Grid, &apasare);
    }

    // Maps a digit or an ASCII letter to its key code, for example '7' to Key_7 and 'b' to Key_B;
    // other characters go through Tasta with an explicit key.
    void Caracter(QChar c)
    {
        const int tasta =
            c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A + (c.toUpper().unicode() - 'A');
        Tasta(tasta, Qt::NoModifier, QString(c));
    }

    // Mouse events go to the viewport, where the grid handles them. For a move the button also
    // serves as the held buttons, so NoButton gives a plain hover.
    void Mouse(QEvent::Type tip, const QPoint &pos, Qt::MouseButton buton = Qt::NoButton)
    {
        const QPointF global = Grid.viewport()->mapToGlobal(QPointF(pos));
        QMouseEvent e(tip, QPointF(pos), global, buton,
                      tip == QEvent::MouseMove ? Qt::MouseButtons(buton) : buton, Qt::NoModifier);
        QApplication::sendEvent(Grid.viewport(), &e);
    }

    // The centre of a cell in viewport coordinates, which is what Mouse expects.
    QPoint Centru(int col, int row) { return Grid.CellRect(col, row).center(); }
};

// Creates "screenshots" next to the test binary if it is missing and returns its path.
QString DosarImagini()
{
    QDir d(QCoreApplication::applicationDirPath());
    d.mkpath("screenshots");
    return d.filePath("screenshots");
}

} // namespace

class TestGridDemo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void structura();
    void navigare();
    void rotitaSiDefilare();
    void blocurileMerge();
    void editareNumericaCuCaracterulTastat();
    void editareCuEnter();
    void editareRefuzata();
    void listaDeVarianteFiltrataSiAleasa();
    void listaFaraAlegereAutomata();
    void listaCuTextLiber();
    void valoareInAfaraLimitelor();
    void caracterTastatPastrat_data();
    void caracterTastatPastrat();
    void ctrlLiteraNuDeschideEditorul();
    void liniiGoliteInTimpulEditarii();
    void eroareInSetCellValue();
    void eroareLaPictareAratataODataSingura();
    void fontulDeTabel();
    void hover();
    void latimiColoane();
    void marimiDupaContinut();
    void loturiSiMesaje();
    void imagini();

private:
    // A fresh screen for every test, made in init and destroyed in cleanup.
    std::unique_ptr<EcranDemo> ecran_;
    // Every message the error receiver gets; init empties it so that each test sees only its own.
    QStringList mesaje_;
};

void TestGridDemo::initTestCase()
{
    // Installed once for the whole run; every test's errors land in mesaje_.
    SetReceptorErori([this](const QString &m) { mesaje_ << m; });
}

void TestGridDemo::init()
{
    mesaje_.clear();
    ecran_ = std::make_unique<EcranDemo>();
    ecran_->Grid.show();
    // The grid must be exposed and active before keys and focus behave as they do on a real
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(&ecran_->Grid));
    ecran_->Grid.activateWindow();
    ecran_->Grid.setFocus();
    // Flushes the pending show and focus events before the test starts.
    QCoreApplication::processEvents();
}

void TestGridDemo::cleanup()
{
    ecran_.reset();
}

void TestGridDemo::structura()
{
    TZubVirtualGrid &g = ecran_->Grid;
    QCOMPARE(g.ColCount(), int(NrColoane));
    QCOMPARE(g.RowCount(), 61);
    QCOMPARE(g.FixedCols(), 2);
    QCOMPARE(g.FixedRows(), 1);
    // The first current cell is the first scrollable column (2) on the first data row (1), the
    // totals line.
    QCOMPARE(g.Col(), 2);
    QCOMPARE(g.Row(), 1);
    QCOMPARE(g.LiniaCurenta(), g.Linii()[0]);
    // The header row is 48 px: two caption levels above the column names.
    QCOMPARE(g.Geometrie().RowHeight(0), 48);
    QCOMPARE(g.Geometrie().ColWidth(cDenumire), 150);
    QCOMPARE(g.TextCelula(cPropAri, 4), QString("3,7035"));
    QCOMPARE(g.TextCelula(cValoare, 11), QString("-1.234,56"));
    QCOMPARE(g.TextCelula(cData, 2), QString("02/02/12"));
    QCOMPARE(g.TextCelula(cNr, 1), QString());
    QCOMPARE(g.TextCelula(cData, 1), QString("!NoData!")); // the totals row has no date
    // The sum of 1..59 is 1770.
    QCOMPARE(g.TextCelula(cPropHa, 1), QString("1770"));
    // The display name is the column index in brackets followed by the name.
    QCOMPARE(g.Coloane()[cPropHa]->DisplayName(), QString("[2] ha"));
}

void TestGridDemo::navigare()
{
    EcranDemo &e = *ecran_;
    TZubVirtualGrid &g = e.Grid;
    e.Tasta(Qt::Key_End);
    QCOMPARE(g.Col(), int(cMentiuni));
    QVERIFY(!g.CellRect(cMentiuni, g.Row()).isEmpty());
    e.Tasta(Qt::Key_Home);
    QCOMPARE(g.Col(), 2);
    QCOMPARE(g.LeftCol(), 2);
    e.Tasta(Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(g.Row(), 60);
    QCOMPARE(g.Col(), int(cMentiuni));
    // Ctrl+End scrolls until row 60 is fully visible.
    QCOMPARE(g.Geometrie().LastFullVisibleRow(), 60);
    e.Tasta(Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(g.Row(), 1);
    QCOMPARE(g.Col(), 2);
    QCOMPARE(g.TopRow(), 1);
    const int pagina = g.Geometrie().PageHeight();
    QVERIFY(pagina > 5);
    e.Tasta(Qt::Key_PageDown);
    // PageDown moves both the current row and the top row by one page of rows.
    QCOMPARE(g.Row(), 1 + pagina);
    QCOMPARE(g.TopRow(), 1 + pagina);
    e.Tasta(Qt::Key_PageUp);
    QCOMPARE(g.Row(), 1);
    e.Tasta(Qt::Key_PageDown, Qt::ControlModifier);
    // Ctrl+PageDown goes to the last fully visible row without scrolling.
    QCOMPARE(g.Row(), g.Geometrie().LastFullVisibleRow());
    e.Tasta(Qt::Key_Down);
    e.Tasta(Qt::Key_Left);
    e.Tasta(Qt::Key_Left); // never into the fixed columns
    QCOMPARE(g.Col(), 2);
    // Clicking a cell makes it current; clicking a fixed column does not.
    e.Mouse(QEvent::MouseButtonPress, e.Centru(cArendaHa, 3), Qt::LeftButton);
    // A full press and release on column ArendaHa, row 3; the next press on a fixed column only
    // checks that the row stays.
    e.Mouse(QEvent::MouseButtonRelease, e.Centru(cArendaHa, 3), Qt::LeftButton);
    QCOMPARE(g.Col(), int(cArendaHa));
    QCOMPARE(g.Row(), 3);
    e.Mouse(QEvent::MouseButtonPress, e.Centru(cDenumire, 5), Qt::LeftButton);
    QCOMPARE(g.Row(), 3);
}

void TestGridDemo::rotitaSiDefilare()
{
    EcranDemo &e = *ecran_;
    TZubVirtualGrid &g = e.Grid;
    // The wheel acts at cell (3, 3); one notch of 120 moves the current row by one, so two notches
    // down take row 1 to 3.
    auto roteste = [&](int delta) {
        const QPointF pos = e.Centru(3, 3);
        QWheelEvent w(pos, g.viewport()->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(g.viewport(), &w);
    };
    roteste(-120);
    roteste(-120);
    QCOMPARE(g.Row(), 3);
    roteste(120);
    QCOMPARE(g.Row(), 2);
    // Ctrl+Down scrolls by a row and leaves the cursor where it was.
    e.Tasta(Qt::Key_Down, Qt::ControlModifier);
    // Two scrolls by Ctrl+Down take the top row from 1 to 3 while the current row stays 2.
    e.Tasta(Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(g.TopRow(), 3);
    QCOMPARE(g.Row(), 2);
    e.Tasta(Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(g.TopRow(), 2);
    QCOMPARE(g.Row(), 2);
    // The scroll bar moves the view in whole rows.
    g.verticalScrollBar()->setValue(10);
    // A scroll bar value of 10 puts row 10 at the top.
    QCOMPARE(g.TopRow(), 10);
}

void TestGridDemo::blocurileMerge()
{
    EcranDemo &e = *ecran_;
    TZubVirtualGrid &g = e.Grid;
    // BlocMerge returns the whole block as {first column, first row, last column, last row}.
    QCOMPARE(g.BlocMerge(cData, 1), (TZubSelectieGrid{cCategorie, 1, cMentiuni, 1}));
    QCOMPARE(g.BlocMerge(cMentiuni, 6), (TZubSelectieGrid{cMentiuni, 5, cMentiuni, 7}));
    // Making a merged cell current selects its whole block.
    g.MoveCurrent(cCategorie, 1, true, true);
    QCOMPARE(g.GetSelection(), (TZubSelectieGrid{cCategorie, 1, cMentiuni, 1}));
    e.Tasta(Qt::Key_Left);
    // Left from the block goes to the column just before the block's first column.
    QCOMPARE(g.Col(), int(cArendaAri));
    e.Tasta(Qt::Key_Right);
    e.Tasta(Qt::Key_Down);
    QCOMPARE(g.Row(), 2);
    // Row 4 is just above the Mentiuni block of rows 5 to 7: one Down enters the block and the
    // next leaves it at row 8.
    g.MoveCurrent(cMentiuni, 4, true, true);
    e.Tasta(Qt::Key_Down);
    QCOMPARE(g.Row(), 5);
    e.Tasta(Qt::Key_Down); // out of the block in one press
    QCOMPARE(g.Row(), 8);
}

void TestGridDemo::editareNumericaCuCaracterulTastat()
{
    EcranDemo &e = *ecran_;
    TZubVirtualGrid &g = e.Grid;
    g.MoveCurrent(cPropHa, 3, true, true);
    QString vazut;
    // The character typed on the grid seeds the numeric editor: '7' then "5" gives 75.
    e.Script = [&](TZubVGridEditorForm &f) {
        QVERIFY(f.EditorActiv() == f.Num);
        vazut = f.Num->Text();
        QTest::keyClicks(f.Num, "5");
        QTest::keyClick(f.Num, Qt::Key_Return);
    };
    e.Caracter(u'7');
    QCOMPARE(vazut, QString("7"));
    QCOMPARE(e.Linie(3)->PropHa, 75);
    QCOMPARE(g.TextCelula(cPropHa, 3), QString("75"));
    QCOMPARE(g.TextCelula(cPropHa, 1), QString("1843")); // the totals follow
    QVERIFY(g.hasFocus());

    // The keypad's 0 starts the number like any other digit.
    e.Script = [&](TZubVGridEditorForm &f) {
        vazut = f.Num->Text();
        QTest::keyClick(f.Num, Qt::Key_Escape);
    };
    e.ApeluriSet = 0;
    // A keypad key carries the keypad modifier, and its "0" text must still start the number.
    e.Tasta(Qt::Key_0, Qt::KeypadModifier, "0");
    QCOMPARE(vazut, QString("0"));
    QCOMPARE(e.ApeluriSet, 0); // Esc stores nothing

    // An amount of four decimals comes back as atCurrency with the decimals kept.
    g.MoveCurrent(cPropAri, 3, true, true);
    // '2' then ".0012" gives 2.0012, stored as Currency 20012.
    e.Script = [&](TZubVGridEditorForm &f) {
        QTest::keyClicks(f.Num, ".0012");
        QTest::keyClick(f.Num, Qt::Key_Enter);
    };
    e.Caracter(u'2');
    QCOMPARE(e.Linie(3)->PropAri, Currency(20012));
    QCOMPARE(g.TextCelula(cPropAri, 3), QString("2,0012"));
}

void TestGridDemo::editareCuEnter()
{
    EcranDemo &e = *ecran_;
    TZubVirtualGrid &g = e.Grid;
    g.MoveCurrent(cValoare, 3, true, true);
    // Confirmed unchanged, an amount keeps the decimals the editor does not show.
    const Currency inainte = e.Linie(3)->Valoare;
    // Row 3 holds 2469134 (246,9134); its last two digits, 34, are the ones the editor does not
    // show.
    QVERIFY(inainte % 100 != 0);
    // Enter without typing must store 2469134 again, not the 246,91 on screen.
    e.Script = [&](TZubVGridEditorForm &f) { QTest::keyClick(f.Num, Qt::Key_Return); };
    e.Tasta(Qt::Key_Return);
    QCOMPARE(e.Linie(3)->Valoare, inainte);

    QString vazut;
    e.Script = [&](TZubVGridEditorForm &f) {
        vazut = f.Num->Text();
        QVERIFY(f.Num->hasFocus());
        QCOMPARE(f.Num->Model().Selectie(), vazut); // all selected on entry
        // Everything is selected on entry, so typing replaces it: "-12,5" becomes -125000.
        QTest::keyClicks(f.Num, "-12,5");
        QTest::keyClick(f.Num, Qt::Key_Return);
    };
    e.Tasta(Qt::Key_Return);
    QCOMPARE(vazut, QString("246,91"));
    QCOMPARE(e.Linie(3)->Valoare, Currency(-125000));
    QCOMPARE(g.TextCelula(cValoare, 3), QString("-12,50"));

    // Decimals beyond the two an amount keeps are typed, not swallowed, and
    // OK refuses them with a message: the editor stays open with the text.
    QString dupaRefuz;
    e.Script = [&](TZubVGridEditorForm &f) {
        QTest::keyClicks(f.Num, "1,2345");
        QTest::keyClick(f.Num, Qt::Key_Return);
        // The text is read only if the form stayed open after the refusal; Escape then closes it.
        dupaRefuz = f.isVisible() ? f.Num->Text() : QString();
        QTest::keyClick(f.Num, Qt::Key_Escape);
    };
    e.Tasta(Qt::Key_Return);
    QCOMPARE(dupaRefuz, QString("1,2345"));
    QCOMPARE(mesaje_, QStringList{"Aici se pastreaza cel mult 2 zecimale: 1,2345 are mai multe, care nu pot "
                                  "fi pastrate. Scrieti numarul cu cel mult 2 zecimale!"});
    QCOMPARE(e.Linie(3)->Valoare, Currency(-125000));

    // A letter on a text cell starts the text with it.
    g.MoveCurrent(cMentiuni, 10, true, true);
    // A text cell opens the line edit already holding the typed letter.
    e.Script = [&](TZubVGridEditorForm &f) {
        QVERIFY(f.EditorActiv() == f.Ed);
        QCOMPARE(f.Ed->text(), QString("b"));
        QTest::keyClicks(f.Ed, "ine");
        QTest::keyClick(f.Ed, Qt::Key_Return);
    };
    e.Caracter(u'b');
    QCOMPARE(e.Linie(10)->Mentiuni, QString("bine"));

    // Dates go through the date editor.
    g.MoveCurrent(cData, 10, true, true);
    // The date editor's value is set directly, so the typed '3' has no effect on the stored date.
    e.Script = [&](TZubVGridEditorForm &f) {
        QVERIFY(f.EditorActiv() == f.Date);
        f.Date->setDate(QDate(2013, 5, 6));
        QTest::keyClick(f.Date, Qt::Key_Return);
    };
    e.Caracter(u'3'); // anything typed on a date keeps the date
    QCOMPARE(e.Linie(10)->Data, QDate(2013, 5, 6));
}

void TestGridDemo::editareRefuzata()
{
    EcranDemo &e = *ecran_;
    TZubVirtualGrid &g = e.Grid;
    // Any editor that opens fails the test.
    e.Script = [](TZubVGridEditorForm &) { QFAIL("no editor expected"); };
    e.FormaAfisata = false;
    // The totals row is read-only for the screen.
    g.MoveCurrent(cPropHa, 1, true, true);
    // Row 1 is the totals line: neither Enter nor a character opens anything.
    e.Tasta(Qt::Key_Return);
    e.Caracter(u'5');
    // A cell without a value shows "!NoData!" and opens nothing.
    g.Coloane()[cDenumire]->SetOnGetText({});
    // With OnGetText and OnPotEdita removed, the totals row is editable, but its Data cell has no
    // value, so it still opens nothing.
    g.OnPotEdita = {};
    g.MoveCurrent(cData, 1, true, true);
    QCOMPARE(g.TextCelula(cData, 1), QString("!NoData!"));
    e.Tasta(Qt::Key_Return);
    e.Caracter(u'a');
    QVERIFY(!e.FormaAfisata);
    // The screen may replace the standard editor.
    int apeluri = 0;
    // Setting standard to false means the screen handles the edit itself and the standard form is
    // not shown.
    g.Coloane()[cMentiuni]->OnApeleazaEditor = [&](TZubVirtualGridLine *, bool &standard) {
        ++apeluri;
        standard = false;
    };
    g.MoveCurrent(cMentiuni, 12, true, true);
    e.Tasta(Qt::Key_Return);
    QCOMPARE(apeluri, 1);
    QVERIFY(!e.FormaAfisata);
}

void TestGridDemo::listaDeVarianteFiltrataSiAleasa()
{
    EcranDemo &e = *ecran_;
    TZubVirtualGrid &g = e.Grid;
    // Row 7: typing 'p' filters the five categories down to "Pasuni".
    g.MoveCurrent(cCategorie, 7, true, true);
    QStringList vazute;
    e.Script = [&](TZubVGridEditorForm &f) {
        QVERIFY(f.ListaAfisata());
        QVERIFY(f.Ed->hasFocus());
        QCOMPARE(f.Ed->text(), QString("p"));
        for (int i = 0; i < f.VT->topLevelItemCount(); ++i)
            vazute << f.VT->topLevelItem(i)->text(0);
        // LiniaSelectata counts in the order the lines were added, so Pasuni, the second line, is
        // 1.
        QCOMPARE(f.LiniaSelectata(), 1); // a single match is selected
        QTest::keyClick(f.Ed, Qt::Key_Return);
    };
    e.Caracter(u'p');
    QCOMPARE(vazute, QStringList{"Pasuni"});
    // Pasuni was added with id 2, which is kept both by the grid and in the line.
    QCOMPARE(g.IdVariantaAleasa, 2);
    QCOMPARE(e.Linie(7)->Categorie, QString("Pasuni"));
    QCOMPARE(e.Linie(7)->IdCategorie, 2);
    // Focus returns to the grid asynchronously.
    QTRY_VERIFY(g.hasFocus());
}

void TestGridDemo::listaFaraAlegereAutomata()
{
    EcranDemo &e = *ecran_;
    TZubVirtualGrid &g = e.Grid;
    g.MoveCurrent(cCategorie, 8, true, true);
    e.Script = [&](TZubVGridEditorForm &f) {
        // "n" matches two plain lines and none of the first group: nothing is chosen for the clerk.
        QCOMPARE(f.VT->topLevelItemCount(), 2);
        // Both "Pasuni" and "Fanete" contain "n"; with two matches nothing is selected.
        QCOMPARE(f.LiniaSelectata(), -1);
        QTest::keyClick(f.Ed, Qt::Key_Return); // only listed lines: nothing happens
        QVERIFY(f.isVisible());
        QTest::keyClick(f.Ed, Qt::Key_Down); // into the list, first row selected
        QVERIFY(f.VT->hasFocus());
        QTest::keyClick(f.VT, Qt::Key_Down);
        // Down enters the list on Pasuni, and a second Down moves to Fanete, whose text is copied
        // into the edit.
        QCOMPARE(f.Ed->text(), QString("Fanete")); // moving in the list copies the text
        QCOMPARE(f.VT->topLevelItemCount(), 2);    // and does not filter again
        // Nothing matches: the note and the message.
        f.Ed->setFocus();
        // "xyz" is appended to "Fanete", and no line matches.
        QTest::keyClicks(f.Ed, "xyz");
        QVERIFY(f.VT->isHidden());
        QVERIFY(!f.LbNota->isHidden());
        QCOMPARE(f.LbMesaj->text(), MesajNicioPotrivire);
        f.Ed->clear();
        QTest::keyClicks(f.Ed, "liv");
        // "liv" matches only Livezi, the fifth line added, index 4.
        QCOMPARE(f.LiniaSelectata(), 4);
        QTest::keyClick(f.Ed, Qt::Key_Return);
    };
    e.Caracter(u'n');
    QCOMPARE(e.Linie(8)->Categorie, QString("Livezi"));
    QCOMPARE(g.IdVariantaAleasa, 5);
}

void TestGridDemo::listaCuTextLiber()
{
    EcranDemo &e = *ecran_;
    TZubVirtualGrid &g = e.Grid;
    // This handler never calls SetDoarDinLista, so free text is accepted. The Mentiuni column gets
    // only a message and no lines.
    g.OnGetVarianteText = [](TZubVirtualGridLine *, int c, TListaLiniiDeDateFiltrareCautareLink &t,
                             QString &m) {
        if (c == cMentiuni) {
            m = "Nu exista mentiuni tipizate";
            return;
        }
        // the screen's message for a list without lines
        m = "Nu aveti categorii definite";
        // Two lines with ids 7 and 8.
        t.StabilesteNumeColoane({"Denumire"});
        t.StabilesteDimensiuniColoane({200});
        t.AdaugaLinieDate(7, {"Teren arabil"});
        t.AdaugaLinieDate(8, {"Teren intravilan"});
    };
    g.MoveCurrent(cCategorie, 9, true, true);
    e.Script = [&](TZubVGridEditorForm &f) {
        // 'a' and "ra" make "ara", which matches only "Teren arabil", index 0.
        QTest::keyClicks(f.Ed, "ra");
        QCOMPARE(f.LiniaSelectata(), 0);
        // The first Enter copies the selected line's text into the edit; the second confirms it.
        QTest::keyClick(f.Ed, Qt::Key_Return); // copies the line's text
        QVERIFY(f.isVisible());
        QCOMPARE(f.Ed->text(), QString("Teren arabil"));
        QTest::keyClick(f.Ed, Qt::Key_Return); // confirms
    };
    e.Caracter(u'a');
    QCOMPARE(e.Linie(9)->Categorie, QString("Teren arabil"));
    // The test expects -1 here, not the id 7 of the copied line.
    QCOMPARE(g.IdVariantaAleasa, -1);
    // A typed text that matches nothing is said so (the lines exist) and kept.
    e.Script = [&](TZubVGridEditorForm &f) {
        // 'z' and "ufa" make "zufa": nothing matches, and the text is stored as typed.
        QTest::keyClicks(f.Ed, "ufa");
        QCOMPARE(f.LbMesaj->text(), MesajNicioPotrivire);
        QTest::keyClick(f.Ed, Qt::Key_Return);
    };
    e.Caracter(u'z');
    QCOMPARE(e.Linie(9)->Categorie, QString("zufa"));
    // Only a message: "Nota:" and the message under the edit.
    g.MoveCurrent(cMentiuni, 12, true, true);
    // A column with only a message still shows the list area, with the note and the message.
    e.Script = [&](TZubVGridEditorForm &f) {
        QVERIFY(f.ListaAfisata());
        QVERIFY(!f.LbNota->isHidden());
        QCOMPARE(f.LbMesaj->text(), QString("Nu exista mentiuni tipizate"));
        QTest::keyClick(f.Ed, Qt::Key_Escape);
    };
    // Escape stores nothing, so the row-12 remark stays empty.
    e.Caracter(u'q');
    QCOMPARE(e.Linie(12)->Mentiuni, QString());
}

void TestGridDemo::valoareInAfaraLimitelor()
{
    EcranDemo &e = *ecran_;
    TZubVirtualGrid &g = e.Grid;
    g.MoveCurrent(cPropHa, 5, true, true);
    bool deschisDupaRefuz = false;
    e.Script = [&](TZubVGridEditorForm &f) {
        // '9' and nine zeros make 9000000000, which exceeds the 2147483647 maximum of
        // std::int32_t. OK is refused and the editor stays open until "42" replaces the text.
        QTest::keyClicks(f.Num, "000000000");
        QTest::keyClick(f.Num, Qt::Key_Return);
        deschisDupaRefuz = f.isVisible();
        f.Num->Numeric().SetTextValoare("42");
        QTest::keyClick(f.Num, Qt::Key_Return);
    };
    e.Caracter(u'9');
    QVERIFY(deschisDupaRefuz);
    QCOMPARE(mesaje_, QStringList{"Valoarea este in afara limitelor admise"});
    QCOMPARE(e.Linie(5)->PropHa, 42);
}

void TestGridDemo::caracterTastatPastrat_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("tasta");
    QTest::addColumn<QString>("primul");     // the character typed on the grid
    QTest::addColumn<QString>("continuare"); // typed in the editor
    QTest::addColumn<QString>("mesaj");      // "" when kept
    QTest::addColumn<QString>("celula");     // the cell's text afterwards
    // The refusal message for "2,5" in an integer column.
    const QString zecimale =
        "Aici se introduc numai numere intregi: 2,5 are zecimale, care nu pot fi pastrate. "
        "Scrieti numarul fara virgula!";
    // "-5" on hectares is refused by OnVerificaValoare; row 3 keeps its 2.
    QTest::newRow("minus on ha") << int(cPropHa) << int(Qt::Key_Minus) << "-"
                                 << "5"
                                 << "Nu se pot introduce valori negative!"
                                 << "2";
    QTest::newRow("decimals on ha") << int(cPropHa) << int(Qt::Key_2) << "2"
                                    << ",5" << zecimale << "2";
    // ",00" adds no real decimals, so 7 is accepted.
    QTest::newRow("zero decimals on ha") << int(cPropHa) << int(Qt::Key_7) << "7"
                                         << ",00"
                                         << ""
                                         << "7";
    // On an amount column a leading minus is kept: "-5" is shown as "-5,00".
    QTest::newRow("minus on an amount") << int(cValoare) << int(Qt::Key_Minus) << "-"
                                        << "5"
                                        << ""
                                        << "-5,00";
    // The key code is Key_unknown, so the editor must start from the event's text "ş" and not from
    // the key.
    QTest::newRow("diacritic on text")
        << int(cMentiuni) << int(Qt::Key_unknown) << QStringLiteral("ş") << "tefan"
        << "" << QStringLiteral("ştefan");
    // Cyrillic "Ж" is refused with the column's message, and the empty remark stays empty.
    QTest::newRow("Cyrillic on text") << int(cMentiuni) << int(Qt::Key_A) << "a" << QStringLiteral(" Ж")
                                      << MesajCaracterNereprezentabil("Mentiuni", QStringLiteral("Ж")) << "";
    QTest::newRow("punctuation on text") << int(cMentiuni) << int(Qt::Key_QuoteDbl) << "\""
                                         << "Unirea\""
                                         << ""
                                         << "\"Unirea\"";
}

// No typed character is dropped or changed on the way into a cell: the
// editor starts from it (a minus too), and what the cell cannot keep is
// refused with a message while the editor stays open.
void TestGridDemo::caracterTastatPastrat()
{
    QFETCH(int, col);
    QFETCH(int, tasta);
    QFETCH(QString, primul);
    QFETCH(QString, continuare);
    QFETCH(QString, mesaj);
    EcranDemo &e = *ecran_;
    TZubVirtualGrid &g = e.Grid;
    g.MoveCurrent(col, 3, true, true);
    QString vazut;
    bool deschisDupaOK = false;
    e.Script = [&](TZubVGridEditorForm &f) {
        QWidget *editor = f.EditorActiv();
        // The open editor depends on the column type: the numeric edit for numbers, the line edit
        // for text.
        vazut = editor == f.Num ? f.Num->Text() : f.Ed->text();
        if (editor == f.Ed)
            f.Ed->insert(continuare); // typed or pasted, letters beyond ASCII too
        else
            QTest::keyClicks(editor, continuare);
        QTest::keyClick(editor, Qt::Key_Return);
        // A form still open after Return means OK was refused; Escape closes it so that
        // RulareEditor can return.
        deschisDupaOK = f.isVisible();
        if (deschisDupaOK)
            QTest::keyClick(editor, Qt::Key_Escape);
    };
    // The key goes in with the row's character as its text, as a real keyboard sends it.
    e.Tasta(tasta, Qt::NoModifier, primul);
    QVERIFY(e.FormaAfisata);
    QCOMPARE(vazut, primul);
    QCOMPARE(deschisDupaOK, !mesaj.isEmpty());
    QCOMPARE(mesaje_, mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
    // QTEST compares the cell with the row's "celula" column.
    QTEST(g.TextCelula(col, 3), "celula");
}

void TestGridDemo::ctrlLiteraNuDeschideEditorul()
{
    EcranDemo &e = *ecran_;
    e.Grid.MoveCurrent(cMentiuni, 3, true, true);
    e.Script = [](TZubVGridEditorForm &) { QFAIL("Ctrl+S must not open the editor"); };
    // Ctrl+S carries the control character 19 as its text, which must not count as a typed
    // character.
    e.Tasta(Qt::Key_S, Qt::ControlModifier, QString(QChar(19)));
    // Alt+F carries "f" as its text and must not open the editor either.
    e.Tasta(Qt::Key_F, Qt::AltModifier, "f");
    QVERIFY(!e.FormaAfisata);
}

void TestGridDemo::liniiGoliteInTimpulEditarii()
{
    EcranDemo &e = *ecran_;
    TZubVirtualGrid &g = e.Grid;
    g.MoveCurrent(cPropHa, 4, true, true);
    // The lines are cleared while the editor is open, so the Return that follows must store
    // nothing.
    e.GolesteInEditor = true;
    e.Script = [](TZubVGridEditorForm &f) { QTest::keyClick(f.Num, Qt::Key_Return); };
    e.Caracter(u'8');
    QCOMPARE(e.ApeluriSet, 0); // nothing written into a freed row
    QCOMPARE(g.Linii().Count(), 0);
    // Only the header row is left; there are no fixed rows, no current line and no hover records.
    QCOMPARE(g.RowCount(), 1);
    QCOMPARE(g.FixedRows(), 0);
    QCOMPARE(g.LiniaCurenta(), nullptr);
    QVERIFY(g.Hover().Gol());
    // Enter on the header row opens nothing and changes nothing.
    e.Tasta(Qt::Key_Return);
    // The current row is the header, row 0.
    QCOMPARE(g.Row(), 0);
}

void TestGridDemo::eroareInSetCellValue()
{
    EcranDemo &e = *ecran_;
    TZubVirtualGrid &g = e.Grid;
    g.MoveCurrent(cCategorie, 6, true, true);
    e.SetRidica = true;
    e.Script = [](TZubVGridEditorForm &f) { QTest::keyClick(f.Ed, Qt::Key_Return); };
    // 'v' matches only "Vii", id 4; Stocheaza stores it and then raises.
    e.Caracter(u'v');
    QCOMPARE(mesaje_, QStringList{"Valoare respinsa de ecran"});
    QCOMPARE(g.IdVariantaAleasa, 4); // kept from the edit
    QTRY_VERIFY(g.hasFocus());
    QCOMPARE(e.Linie(6)->Categorie, QString("Vii")); // what the screen stored before raising
}

void TestGridDemo::eroareLaPictareAratataODataSingura()
{
    EcranDemo &e = *ecran_;
    TZubVirtualGrid &g = e.Grid;
    // A screen that gives text to a number column: the mismatch error.
    g.OnGetCellValue = [&e](TZubVirtualGridLine *o, int c, TZubValoareDate &v) {
        // The grid expects an integer in PropHa and gets a string, which gives the data-mismatch
        // error.
        if (c == cPropHa)
            v.SetAsString("x");
        else
            e.Valoare(o, c, v);
    };
    // Three repaints, with events processed after each, still produce the message only once.
    for (int i = 0; i < 3; ++i) {
        g.viewport()->repaint();
        QCoreApplication::processEvents();
    }
    // Shown once, however often the cells repaint.
    QCOMPARE(mesaje_,
             QStringList{"Nepotrivire de date cand citesc coloana ha: Am primit String, asteptam Integer"});
    // After a rebuild the message may show again, once.
    g.BeginUpdate();
    // An empty batch still rebuilds the grid, which lets the mismatch message show once more.
    g.EndUpdate();
    g.viewport()->repaint();
    QCoreApplication::processEvents();
    QCOMPARE(mesaje_.size(), 2);
}

void TestGridDemo::fontulDeTabel()
{
    // "Arial" resolves to a face with Arial's metrics.
    const QFontInfo info(QFont("Arial"));
    // Offscreen, "Arial" may resolve to Liberation Sans, which has the same metrics.
    QVERIFY2(info.family().contains("Liberation Sans") || info.family() == "Arial",
             qPrintable(info.family()));
}

void TestGridDemo::hover()
{
    EcranDemo &e = *ecran_;
    TZubVirtualGrid &g = e.Grid;
    g.MoveCurrent(cArendaAri, 3, true, true);
    // Each of the three cells hovered in turn keeps a fading record.
    for (int c : {cPropHa, cPropAri, cArendaHa})
        e.Mouse(QEvent::MouseMove, e.Centru(c, 5));
    QCOMPARE(g.Hover().Celule().size(), std::size_t(3));
    // The hover timer keeps running while records fade.
    QVERIFY(g.TickActiv());
    // Fixed columns and the header never light up; a block has one record.
    e.Mouse(QEvent::MouseMove, e.Centru(cDenumire, 4));
    e.Mouse(QEvent::MouseMove, e.Centru(cPropHa, 0));
    e.Mouse(QEvent::MouseMove, e.Centru(cMentiuni, 6));
    e.Mouse(QEvent::MouseMove, e.Centru(cMentiuni, 7));
    // A fixed column and the header add nothing, and rows 6 and 7 of the Mentiuni block share one
    // record: 3 + 1 = 4.
    QCOMPARE(g.Hover().Celule().size(), std::size_t(4));
    QCOMPARE(g.Hover().NivelMaxim({cMentiuni, 5, cMentiuni, 7}), 10);

    // Screenshot with the current cell, the hot block and the cells fading.
    g.PasHover();
    // Two ticks by hand leave the records part-faded for the screenshot.
    g.PasHover();
    const QImage img = g.grab().toImage();
    QVERIFY(img.save(QDir(DosarImagini()).filePath("grid-demo.png")));
    // 18 px left of the centre samples the background rather than the digits.
    const QPoint total = g.viewport()->mapTo(&g, g.CellRect(cPropHa, 1).center() + QPoint(-18, 0));
    QCOMPARE(img.pixelColor(total), QColor(207, 216, 247)); // the totals colour, painted as the header's
    // 30 px left of the centre avoids the text of the current cell.
    const QPoint curent = g.viewport()->mapTo(&g, g.CellRect(cArendaAri, 3).center() + QPoint(-30, 0));
    QCOMPARE(img.pixelColor(curent), ToQColor(clHighlight));
    const QPoint fierbinte = g.viewport()->mapTo(&g, g.CellRect(cMentiuni, 7).center());
    QVERIFY(img.pixelColor(fierbinte) != QColor(Qt::white));

    // Left alone, every record fades within five ticks and the ticking stops.
    QEvent leave(QEvent::Leave);
    // After Leave nothing is hovered, and five ticks fade every record.
    QApplication::sendEvent(&g, &leave);
    for (int i = 0; i < 5; ++i)
        g.PasHover();
    QVERIFY(g.Hover().Gol());
    QVERIFY(!g.TickActiv());

    // Whole-row highlighting lights the row.
    g.SetOptiuni(TZubVirtualGrid::goSelectezLinia);
    // With whole-row highlighting, one hover lights every scrollable cell of row 8.
    e.Mouse(QEvent::MouseMove, e.Centru(cArendaAri, 8));
    // NrColoane - 2 = 8 scrollable columns.
    QCOMPARE(g.Hover().Celule().size(), std::size_t(NrColoane - 2)); // every scrollable cell of the row
    g.grab().save(QDir(DosarImagini()).filePath("grid-demo-row.png"));
}

// Columns widened to their longest text and rows grown for their wrapped
// remarks show every text whole, also in the bold of the totals row.
void TestGridDemo::marimiDupaContinut()
{
    EcranDemo &e = *ecran_;
    TZubVirtualGrid &g = e.Grid;
    // Narrowing Valoare first makes LatimeContinut widen it.
    g.Coloane()[cValoare]->SetWidth(30);
    for (int c : {cNr, cDenumire, cValoare})
        g.Coloane()[c]->SetWidth(g.LatimeContinut(c));
    for (int c : {cNr, cDenumire, cValoare}) {
        QFont font = g.Coloane()[c]->GetStil(1).FontNormal().ToQFont();
        for (int r = 1; r <= g.Linii().Count(); ++r) {
            // The totals row is painted bold, so it is measured bold.
            font.setBold(r == 1); // the totals row
            // 4 px of padding must remain beside the widest text.
            QVERIFY2(QFontMetrics(font).horizontalAdvance(g.TextCelula(c, r)) + 4 <=
                         g.Geometrie().ColWidth(c),
                     qPrintable(g.TextCelula(c, r)));
        }
    }

    // At 120 px the remark on row 5 has to wrap.
    g.Coloane()[cMentiuni]->SetWidth(120);
    g.PotrivesteInaltimileRandurilor();
    const QFontMetrics fm(g.Coloane()[cMentiuni]->GetStil(1).FontNormal().ToQFont());
    // The remark is split with the same font metrics and the same 4 px padding the grid uses.
    const int randuri = int(
        ImparteInRanduri(
            g.TextCelula(cMentiuni, 5), [&fm](const QString &t) { return fm.horizontalAdvance(t); }, 120 - 4)
            .size());
    QVERIFY(randuri >= 3);
    // The row must hold every wrapped line plus 2 px.
    QVERIFY(g.Geometrie().RowHeight(5) >= randuri * fm.height() + 2);
    // Row 4 has no remark, so it keeps the default height.
    QCOMPARE(g.Geometrie().RowHeight(4), TZubVirtualGrid::InaltimeRandImplicita);
    g.grab().save(QDir::temp().filePath(QStringLiteral("grid-continut.png")));
}

void TestGridDemo::latimiColoane()
{
    EcranDemo &e = *ecran_;
    TZubVirtualGrid &g = e.Grid;
    // Drag the divider of "Valoare" in the header.
    g.Geometrie().MoveTopLeft(cCategorie, 1);
    // The top-left cell was moved first so that Valoare's header cell is on screen.
    const QRect r = g.CellRect(cValoare, 0);
    QVERIFY(!r.isEmpty());
    // The press lands on the divider just past the cell's right edge; a 40 px drag makes 96 + 40 =
    // 136.
    e.Mouse(QEvent::MouseButtonPress, QPoint(r.right() + 1, 10), Qt::LeftButton);
    e.Mouse(QEvent::MouseMove, QPoint(r.right() + 41, 10), Qt::LeftButton);
    e.Mouse(QEvent::MouseButtonRelease, QPoint(r.right() + 41, 10), Qt::LeftButton);
    QCOMPARE(g.Geometrie().ColWidth(cValoare), 136);
    // The dragged width survives the screen adding a row.
    g.Linii().Add(std::make_unique<LinieDemo>(g.Linii()));
    // Adding a line rebuilds the grid but keeps the dragged width.
    QCOMPARE(g.Geometrie().ColWidth(cValoare), 136);
    QCOMPARE(g.RowCount(), 62);
    // A width set in code takes effect, also inside a batch.
    g.Coloane()[cValoare]->SetWidth(90);
    // A width set in code replaces the dragged one at once.
    QCOMPARE(g.Geometrie().ColWidth(cValoare), 90);
    g.BeginUpdate();
    g.Coloane()[cData]->SetWidth(95);
    g.Linii().Add(std::make_unique<LinieDemo>(g.Linii()));
    g.EndUpdate();
    QCOMPARE(g.Geometrie().ColWidth(cData), 95);
    // A row of height 40, and 0 for the default 24.
    static_cast<LinieDemo *>(g.Linii()[2])->Inaltime = 40;
    // Linii()[2] is grid row 3; the empty batch applies its height of 40.
    g.BeginUpdate();
    g.EndUpdate();
    QCOMPARE(g.Geometrie().RowHeight(3), 40);
    // A line whose height is 0 gets the default of 24.
    QCOMPARE(g.Geometrie().RowHeight(4), 24);
}

void TestGridDemo::loturiSiMesaje()
{
    TZubVirtualGrid g;
    int reconstruiri = 0;
    g.OnTopLeftChanged = [&](TZubCustomDrawGrid *) { ++reconstruiri; };
    TZubVirtualGridColumn *c = g.Coloane().Add();
    QCOMPARE(g.ColCount(), 1);
    QCOMPARE(g.FixedCols(), 0); // one column never has a fixed column
    for (int i = 0; i < 4; ++i)
        g.Coloane().Add();
    // With 5 columns one column is fixed.
    QCOMPARE(g.FixedCols(), 1);
    g.SetNrColoaneFixe(7);
    // Asking for 7 fixed columns of 5 leaves the count at 1, while 0 and 2 are taken as given.
    QCOMPARE(g.FixedCols(), 1);
    g.SetNrColoaneFixe(0);
    QCOMPARE(g.FixedCols(), 0);
    g.SetNrColoaneFixe(2);
    QCOMPARE(g.FixedCols(), 2);
    QCOMPARE(g.RowCount(), 1);
    // Without lines there are no fixed rows and no current line.
    QCOMPARE(g.FixedRows(), 0);
    QCOMPARE(g.LiniaCurenta(), nullptr);

    // Nested batches: the inner EndUpdate does not rebuild, only the outer one does.
    g.BeginUpdate();
    g.BeginUpdate();
    g.Linii().Add(std::make_unique<TZubVirtualGridLine>(g.Linii()));
    g.EndUpdate();
    QCOMPARE(g.RowCount(), 1); // not yet rebuilt
    g.EndUpdate();
    QCOMPARE(g.RowCount(), 2);
    try {
        // An EndUpdate with no open batch raises, and the level stays 0.
        g.EndUpdate();
        QFAIL("no error");
    } catch (const Exception &ex) {
        QCOMPARE(ex.message(), QString("EndUpdate fara BeginUpdate"));
    }
    QCOMPARE(g.NivelActualizare(), 0);

    TZubVirtualGridLine *l = g.Linii()[0];
    try {
        // Line styles run from 1 to 10; the refused 11 leaves the style at 1.
        l->SetStil(11);
        QFAIL("no error");
    } catch (const Exception &ex) {
        QCOMPARE(ex.message(), QString("Stil trebuie sa fie de la 1 la 10"));
    }
    QCOMPARE(l->Stil(), 1);
    try {
        c->GetStil(0);
        QFAIL("no error");
    } catch (const Exception &ex) {
        QCOMPARE(ex.message(), QString("Sunt definite stiluri de la 1 la 10"));
    }
    // An unnamed column shows as "<fara nume>" after its index.
    QCOMPARE(c->DisplayName(), QString("[0] <fara nume>"));
    // A negative count of fixed columns fails the rebuild with the grid's error.
    QVERIFY_THROWS_EXCEPTION(ZubEInvalidGridOperation, g.SetNrColoaneFixe(-1));
    Q_UNUSED(reconstruiri);
}

void TestGridDemo::imagini()
{
    EcranDemo &e = *ecran_;
    TZubVirtualGrid &g = e.Grid;
    // The test owns the image list; the grid gets only a pointer to it.
    auto lista = std::make_unique<TZubListaImagini>();
    QPixmap pm(12, 12);
    pm.fill(QColor(0, 160, 0));
    lista->Imagini << pm;
    g.SetListaDeImagini(lista.get());
    int intrebari = 0;
    // Only Denumire cells show image 0, the green square.
    g.OnGetImageIndex = [&](TZubVirtualGridLine *, int c, int &index) {
        ++intrebari;
        if (c == cDenumire)
            index = 0;
    };
    const QImage img = g.grab().toImage();
    QVERIFY(intrebari > 0);
    const QRect r = g.CellRect(cDenumire, 3);
    // 6 px in from the cell's left edge at mid-height lies inside the 12 px image.
    QCOMPARE(img.pixelColor(g.viewport()->mapTo(&g, QPoint(r.left() + 6, r.center().y()))),
             QColor(0, 160, 0));
    lista.reset(); // the grid forgets a destroyed list
    QCOMPARE(g.ListaDeImagini(), nullptr);
    // Painting again after the list is destroyed runs with the pointer already cleared.
    g.grab();
}

QTEST_MAIN(TestGridDemo)
#include "tst_griddemo.moc"
