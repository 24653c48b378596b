// The step-by-step dialog: sections one after another, "Inapoi" and the same
// page again along an unchanged path, sub-sections whose completion moves up
// to their opener, and a page that does not answer.

#include "administration/wizard/ZubWizard.h"
#include "register/Intrebari.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <exception>

using namespace glebar;

namespace {

// A page with one line edit that ends its section on every forward step; the editor's text lets
// the tests tell a kept page from a newly built one.
class PaginaText : public TZubWizardPage
{
    Q_OBJECT
public:
    PaginaText()
    {
        // The edit is created with WorkPanel as its parent, so the page's panel holds it.
        Text = new QLineEdit(WorkPanel);
        Text->setObjectName(QStringLiteral("Text"));
        (new QVBoxLayout(WorkPanel))->addWidget(Text);
    }
    // SectiuneTerminata is this page's answer to the forward step; a page that gives no answer
    // makes Inainte throw, as paginaCareNuRaspunde checks.
    void DoPasulUrmator(TActiuneWizardPage &a) override { a.SectiuneTerminata(); }
    QLineEdit *Text;
};

class PaginaTacuta : public TZubWizardPage
{
    Q_OBJECT
public:
    // Gives no answer at all, so Inainte throws the error naming this class and "PasulUrmator".
    void DoPasulUrmator(TActiuneWizardPage &) override {}
};

// Opens a sub-section of one PaginaText and decides after it by RaspunsDupa.
class PaginaCoordonatoare : public TZubWizardPage
{
    Q_OBJECT
public:
    // Both fields are static so each data row can set the answer before the wizard builds the
    // page; the test resets them for every row.
    static inline int RaspunsDupa = TActiuneWizardPage::CodSectiuneTerminata;
    static inline int Intrebata = 0;
    void DoPasulUrmator(TActiuneWizardPage &a) override
    {
        // Opens a sub-section instead of finishing, so the next page shown is a PaginaText whose
        // Coordonator is this page.
        a.SubSectiune(ClasaPagina<PaginaText>(), QStringLiteral("sub"));
    }
    // Called once the sub-section ends; Intrebata counts these calls, and the test expects exactly
    // one.
    void DoSectiuneaUrmatoare(TActiuneWizardPage &a) override
    {
        ++Intrebata;
        // Any other answer, such as CodRamai, keeps the wizard on this page, so the dialog ends
        // Rejected rather than Accepted.
        if (RaspunsDupa == TActiuneWizardPage::CodSectiuneTerminata)
            a.SectiuneTerminata();
        else
            a.RamaiPePagina();
    }
};

class TestZubWizard : public QObject
{
    Q_OBJECT

    TIntrebariScriptate prompt_;
    // Built in initTestCase from prompt_; declared after prompt_, so it is destroyed before
    // prompt_.
    std::unique_ptr<TIntrebariInlocuite> inlocuite_;

    // Runs the wizard with the clerk's steps; gives the dialog's result.
    int Ruleaza(TZubWizardProcess &w, const std::function<void(TZubWizardProcess &)> &pasi)
    {
        // The test relies on StartWizard's modal display reaching prompt_.Modal, so the steps run
        // while the dialog is up and w.result() becomes StartWizard's return value.
        prompt_.Modal = [&](QDialog &) {
            pasi(w);
            return w.result();
        };
        return w.StartWizard();
    }

private slots:
    void initTestCase() { inlocuite_ = std::make_unique<TIntrebariInlocuite>(prompt_); }

    void treiSectiuniSeIncheieCuOk()
    {
        TZubWizardProcess w;
        for (const char *p : {"1", "2", "3"})
            w.AdaugaSectiune(ClasaPagina<PaginaText>(), QString::fromLatin1(p));
        QStringList vazute;
        const int r = Ruleaza(w, [&](TZubWizardProcess &w) {
            for (int i = 0; i < 3; ++i) {
                vazute << w.PaginaCurenta()->Parametru;
                // The back button is hidden only on the first page: i=0 expects false, while i=1
                // and i=2 expect true.
                QCOMPARE(w.BtnInapoi->isVisible(), i > 0);
                // The third Inainte finishes the last section and so accepts the dialog.
                w.Inainte();
            }
        });
        QCOMPARE(vazute, QStringList({"1", "2", "3"}));
        QCOMPARE(r, int(QDialog::Accepted));
    }

    void inapoiPastreazaPaginaPeAcelasiDrum()
    {
        TZubWizardProcess w;
        w.AdaugaSectiune(ClasaPagina<PaginaText>(), QStringLiteral("1"));
        w.AdaugaSectiune(ClasaPagina<PaginaText>(), QStringLiteral("2"));
        w.AdaugaSectiune(ClasaPagina<PaginaText>(), QStringLiteral("3"));
        Ruleaza(w, [&](TZubWizardProcess &w) {
            auto *prima = static_cast<PaginaText *>(w.PaginaCurenta());
            prima->Text->setText(QStringLiteral("scris"));
            w.Inainte();
            auto *aDoua = static_cast<PaginaText *>(w.PaginaCurenta());
            aDoua->Text->setText(QStringLiteral("tastat"));
            // Back on the first page, the wizard shows the same object rather than a new one.
            w.Inapoi();
            QCOMPARE(w.PaginaCurenta(), prima);
            QVERIFY(!w.BtnInapoi->isVisible());
            w.Inainte(); // nothing changed: the same page with its text
            QCOMPARE(w.PaginaCurenta(), aDoua);
            QCOMPARE(aDoua->Text->text(), QStringLiteral("tastat"));
            w.Inapoi();
            // Changing the first page's text makes the forward path differ, so the wizard builds a
            // new second page with an empty editor.
            prima->Text->setText(QStringLiteral("altceva"));
            w.Inainte(); // the path changed: a fresh page
            QVERIFY(w.PaginaCurenta() != aDoua);
            QVERIFY(static_cast<PaginaText *>(w.PaginaCurenta())->Text->text().isEmpty());
        });
    }

    // Each row gives the opener's answer after its sub-section and the dialog result expected from
    // it.
    void subSectiuneaIntreabaDeschizatorul_data()
    {
        QTest::addColumn<int>("raspuns");
        QTest::addColumn<int>("rezultat");
        QTest::newRow("opener completes too")
            << int(TActiuneWizardPage::CodSectiuneTerminata) << int(QDialog::Accepted);
        QTest::newRow("opener stays") << int(TActiuneWizardPage::CodRamai) << int(QDialog::Rejected);
    }
    void subSectiuneaIntreabaDeschizatorul()
    {
        QFETCH(int, raspuns);
        QFETCH(int, rezultat);
        PaginaCoordonatoare::RaspunsDupa = raspuns;
        PaginaCoordonatoare::Intrebata = 0;
        TZubWizardProcess w;
        w.AdaugaSectiune(ClasaPagina<PaginaCoordonatoare>(), QStringLiteral("c"));
        const int r = Ruleaza(w, [&](TZubWizardProcess &w) {
            // The first Inainte runs the opener's DoPasulUrmator, which starts the sub-section and
            // shows its PaginaText.
            w.Inainte();
            // The sub-page's coordinator is the last page in Istoric, which is the opener.
            QCOMPARE(w.PaginaCurenta()->Coordonator(), static_cast<QObject *>(w.Istoric().back()));
            // The second Inainte ends the sub-section, which passes the decision up to the
            // opener's DoSectiuneaUrmatoare.
            w.Inainte();
        });
        QCOMPARE(PaginaCoordonatoare::Intrebata, 1);
        QCOMPARE(r, rezultat);
    }

    void paginaCareNuRaspunde()
    {
        TZubWizardProcess w;
        w.AdaugaSectiune(ClasaPagina<PaginaTacuta>(), QString());
        QString mesaj;
        Ruleaza(w, [&](TZubWizardProcess &w) {
            try {
                w.Inainte();
            } catch (const std::exception &e) {
                // The exception is caught inside the modal hook, so StartWizard still returns
                // normally.
                mesaj = QString::fromStdString(e.what());
            }
        });
        QCOMPARE(mesaj,
                 QStringLiteral("Pagina \"PaginaTacuta\" nu a raspuns la solicitarea \"PasulUrmator\""));
    }

    void faraSectiuni()
    {
        TZubWizardProcess w;
        // StartWizard throws when no section was added.
        QVERIFY_THROWS_EXCEPTION(std::exception, w.StartWizard());
    }
};

} // namespace

QTEST_MAIN(TestZubWizard)
#include "tst_zubwizard.moc"
