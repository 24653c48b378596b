// After the cell editor refuses a value the keys and clicks still go where the
// screen shows: the editor holds the keyboard however the message was closed,
// and a click elsewhere takes or refuses the open value before it goes on.
// Driven through the window system (offscreen), with the real message box.

#include "foundation/grid/ZubVGridEditorForm.h"
#include "foundation/grid/ZubVirtualGrid.h"
#include "platform/core/Currency.h"
#include "platform/ui/ApplicationHandler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <deque>
#include <functional>

using namespace glebar;

namespace {

enum Coloana { cNr, cSuprafata, cCantitate };

struct Linie : TZubVirtualGridLine
{
    using TZubVirtualGridLine::TZubVirtualGridLine;
    Currency Valori[2] = {};
};

// A household window in small: a grid of three rows with two amounts each,
// and the window's OK, which notes the first row's area when it is clicked.
struct Fereastra
{
    QWidget Gazda;
    TZubVirtualGrid *Grid = new TZubVirtualGrid(&Gazda);
    QPushButton *Ok = new QPushButton(QStringLiteral("OK"), &Gazda);
    QList<Currency> SuprafetePeOk;

    Fereastra()
    {
        auto *asezare = new QVBoxLayout(&Gazda);
        asezare->addWidget(Grid);
        asezare->addWidget(Ok);
        Gazda.resize(500, 300);
        Grid->SetNrColoaneFixe(1);
        Grid->BeginUpdate();
        for (const auto &[nume, tip] :
             {std::pair{"Nr.", atInteger}, std::pair{"Suprafata (hectare)", atCurrency},
              std::pair{"Cantitatea (kg)", atCurrency}}) {
            TZubVirtualGridColumn *c = Grid->Coloane().Add();
            c->SetNumeColoana(QString::fromLatin1(nume));
            c->SetTipDeDate(tip);
            c->SetWidth(120);
        }
        for (int i = 1; i <= 3; ++i) {
            auto l = std::make_unique<Linie>(Grid->Linii());
            l->Valori[0] = Currency(i) * 10000;
            l->Valori[1] = Currency(i) * 100000;
            Grid->Linii().Add(std::move(l));
        }
        Grid->EndUpdate();
        Grid->OnGetCellValue = [](TZubVirtualGridLine *o, int c, TZubValoareDate &v) {
            if (c == cNr)
                v.SetAsInteger(1);
            else
                v.SetAsCurrency(static_cast<Linie *>(o)->Valori[c - 1]);
        };
        Grid->OnSetCellValue = [](TZubVirtualGridLine *o, int c, TZubValoareDate &v) {
            static_cast<Linie *>(o)->Valori[c - 1] = v.GetAsCurrency();
        };
        QObject::connect(Ok, &QPushButton::clicked, [this] { SuprafetePeOk << Valoare(cSuprafata, 1); });
    }

    Currency Valoare(int col, int row)
    {
        return static_cast<Linie *>(Grid->Linii()[row - 1])->Valori[col - 1];
    }
    QList<Currency> Toate()
    {
        QList<Currency> v;
        for (int r = 1; r <= 3; ++r)
            v << Valoare(cSuprafata, r) << Valoare(cCantitate, r);
        return v;
    }
    QPoint InGazda(QWidget *w, QPoint p) { return w->mapTo(&Gazda, p); }
    QPoint Celula(int col, int row) { return InGazda(Grid->viewport(), Grid->CellRect(col, row).center()); }
};

// Steps run one after another from whatever event loop is running (the
// editor's, the message's): each queues the next before it acts, so a step
// that opens a loop finds the next one running inside it.
class Pasi : public QObject
{
public:
    void operator<<(std::function<void()> pas) { pasi_.push_back(std::move(pas)); }
    void Porneste()
    {
        QTimer::singleShot(20, this, [this] { Urmatorul(); });
    }
    bool Gata() const { return gata_; }

private:
    void Urmatorul()
    {
        if (pasi_.empty()) {
            gata_ = true;
            return;
        }
        const std::function<void()> pas = std::move(pasi_.front());
        pasi_.pop_front();
        QTimer::singleShot(20, this, [this] { Urmatorul(); });
        pas();
    }
    std::deque<std::function<void()>> pasi_;
    bool gata_ = false;
};

// The keys, sent to the window that has the keyboard ("\b" Backspace, "\r" Return).
void Tasteaza(const QString &taste)
{
    for (QChar c : taste) {
        QWindow *w = QGuiApplication::focusWindow();
        QVERIFY2(w, "the keys reach no window");
        if (c == u'\b')
            QTest::keyClick(w, Qt::Key_Backspace);
        else if (c == u'\r')
            QTest::keyClick(w, Qt::Key_Return);
        else
            QTest::keyClick(w, c.toLatin1());
    }
}

QMessageBox *Mesajul()
{
    return qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
}

} // namespace

class TestGridEditorRefuz : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        mesaje_.clear();
        // the program's message box, shown modally over the window in front
        SetReceptorErori([this](const QString &m) {
            mesaje_ << m;
            QMessageBox::critical(FereastraPentruMesaj(), QStringLiteral("Registru agricol"), m);
        });
    }
    void cleanup() { SetReceptorErori({}); }

    // "1,111" is refused in the first row's area; the message is closed, then
    // the clerk goes on. Cells hold (area, quantity) of rows 1..3.
    void dupaRefuz_data()
    {
        QTest::addColumn<bool>("cuMouse"); // the message closed with the mouse on its OK, else Enter
        QTest::addColumn<QString>("urmare");
        QTest::addColumn<QList<Currency>>("celule");
        QTest::addColumn<int>("numarMesaje");
        QTest::addColumn<QList<Currency>>("suprafetePeOk");
        const QList<Currency> tastat{11900, 100000, 20000, 200000, 30000, 300000};
        const QList<Currency> celulaApoi{11900, 70000, 20000, 200000, 30000, 300000};
        for (const bool mouse : {true, false}) {
            const char *cum = mouse ? "mouse" : "Enter";
            // Backspace twice, 9, Return: 1,19 in the first row's area
            QTest::addRow("%s, typing at once", cum)
                << mouse << "tastare" << tastat << 1 << QList<Currency>{};
            // the click refuses again; mended, a click takes it and moves on,
            // where 7 Return goes into the quantity
            QTest::addRow("%s, click on another cell", cum)
                << mouse << "celula" << celulaApoi << 2 << QList<Currency>{};
            // the window's OK: refused again, then it takes the value and clicks once
            QTest::addRow("%s, click on the window's OK", cum)
                << mouse << "ok" << tastat << 2 << QList<Currency>{11900};
        }
    }
    void dupaRefuz()
    {
        QFETCH(bool, cuMouse);
        QFETCH(QString, urmare);
        Fereastra f;
        f.Gazda.show();
        f.Gazda.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.Gazda));
        f.Grid->setFocus();
        f.Grid->MoveCurrent(cSuprafata, 1, true, true);
        QWindow *gazda = f.Gazda.windowHandle();

        const auto inchideMesajul = [cuMouse] {
            QMessageBox *m = Mesajul();
            QVERIFY2(m, "no message");
            // over the editor, which a window manager then keeps in front with it
            QVERIFY(qobject_cast<TZubVGridEditorForm *>(m->parentWidget()));
            if (cuMouse) {
                QAbstractButton *ok = m->button(QMessageBox::Ok);
                QTest::mouseClick(m->windowHandle(), Qt::LeftButton, {}, ok->mapTo(m, ok->rect().center()));
            } else {
                QCOMPARE(QGuiApplication::focusWindow(), m->windowHandle());
                Tasteaza(QStringLiteral("\r"));
            }
        };
        // press and release at once, as a mouse does
        const auto clic = [gazda](QPoint p) { QTest::mouseClick(gazda, Qt::LeftButton, {}, p); };
        const QPoint tinta =
            urmare == QLatin1String("ok") ? f.InGazda(f.Ok, f.Ok->rect().center()) : f.Celula(cCantitate, 1);
        Pasi pasi;
        pasi << [] { Tasteaza(QStringLiteral("1")); }; // opens the editor with 1
        pasi << [] { Tasteaza(QStringLiteral(",111\r")); };
        pasi << inchideMesajul;
        if (urmare == QLatin1String("tastare")) {
            pasi << [] { Tasteaza(QStringLiteral("\b\b9\r")); };
        } else {
            pasi << [&] { clic(tinta); }; // refused again
            pasi << inchideMesajul;
            pasi << [] { Tasteaza(QStringLiteral("\b\b9")); };
            pasi << [&] { clic(tinta); }; // taken, and the click goes on
            if (urmare == QLatin1String("celula")) {
                pasi << [&] {
                    QCOMPARE(f.Grid->Col(), int(cCantitate));
                    QCOMPARE(f.Grid->Row(), 1);
                    Tasteaza(QStringLiteral("7"));
                };
                pasi << [] { Tasteaza(QStringLiteral("\r")); };
            }
        }
        // whatever is still open after the steps is closed, so that a fault ends the test
        pasi << [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible()) {
                    qWarning("%s left open", w->metaObject()->className());
                    d->reject();
                }
        };
        pasi.Porneste();
        QTRY_VERIFY_WITH_TIMEOUT(pasi.Gata(), 10000);
        QTRY_VERIFY(!f.Gazda.findChild<TZubVGridEditorForm *>());

        QTEST(f.Toate(), "celule");
        QTEST(int(mesaje_.size()), "numarMesaje");
        for (const QString &m : mesaje_)
            QVERIFY2(m.startsWith(QStringLiteral("Aici se pastreaza cel mult 2 zecimale: 1,111")),
                     qPrintable(m));
        QTEST(f.SuprafetePeOk, "suprafetePeOk");
    }

private:
    QStringList mesaje_;
};

QTEST_MAIN(TestGridEditorRefuz)
#include "tst_grideditorrefuz.moc"
