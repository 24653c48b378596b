// A chapter's menus and papers against the chapters: every caption list of
// the report menus, every mask and the household sheet's chapters follow the
// chapters of the register, so that a chapter added to the catalogue and the
// chapter count is missing from no menu and no paper.

#include "register/CatalogCapitole.h"
#include "register/list/GlebarMainComenzi.h"
#include "reports/FR_FisaGospodarie.h"
#include "reports/RaportFilaGlebar2004.h"

#include <QtTest>

#include <algorithm>
#include <bit>

using namespace glebar;

class TestCapitoleMeniuri : public QObject
{
    Q_OBJECT

private slots:
    // The chapter count is the catalogue's last chapter.
    void numarCapitole()
    {
        int ultimul = 0;
        for (const TTabelCapitol &t : CatalogCapitole())
            ultimul = std::max(ultimul, t.Capitol);
        QCOMPARE(ultimul, NumarCapitoleRegistru);
        QCOMPARE(QString::fromLatin1(TitluriCapitole[NumarCapitoleRegistru - 1]), QStringLiteral("Cap. XI"));
    }

    void capitoleFise_data()
    {
        QTest::addColumn<QStringList>("captiuni");
        QTest::newRow("Fisa registru agricol") << CapitoleFisa;
        QTest::newRow("fisa din editor") << CapitoleFisaGospodariei;
        QTest::newRow("Fise registru agricol (selectie)") << CapitoleFiseSelectie;
    }
    // "Toate capitolele", then "01 - " to "11 - ", one mask each.
    void capitoleFise()
    {
        QFETCH(QStringList, captiuni);
        QCOMPARE(captiuni.size(), NumarCapitoleRegistru + 1);
        QCOMPARE(std::size_t(captiuni.size()), MastiFisaCapitole.size());
        QCOMPARE(captiuni.first(), QStringLiteral("Toate capitolele"));
        for (int capitol = 1; capitol <= NumarCapitoleRegistru; ++capitol)
            QVERIFY2(
                captiuni[capitol].startsWith(QStringLiteral("%1 - ").arg(capitol, 2, 10, QLatin1Char('0'))),
                qPrintable(captiuni[capitol]));
    }

    // One bit per chapter, the chapter's number less one; "all" is every one of them.
    void mastiFise()
    {
        int toate = 0;
        for (int capitol = 1; capitol <= NumarCapitoleRegistru; ++capitol) {
            QCOMPARE(MastiFisaCapitole[std::size_t(capitol)], 1 << (capitol - 1));
            toate |= MastiFisaCapitole[std::size_t(capitol)];
        }
        QCOMPARE(MastiFisaCapitole[0], toate);
    }

    // The household sheet prints every chapter: its bit and its layout prefix.
    void capitoleFisaGospodariei()
    {
        const auto &capitole = CapitoleFisaGospodarie();
        QCOMPARE(int(capitole.size()), NumarCapitoleRegistru);
        for (int i = 0; i < NumarCapitoleRegistru; ++i) {
            const TCapitolFisa &c = capitole[std::size_t(i)];
            const QString prefix = QStringLiteral("Cap%1").arg(i + 1, 2, 10, QLatin1Char('0'));
            QCOMPARE(c.Bit, i);
            QCOMPARE(c.Prefix ? QString::fromLatin1(c.Prefix) : QString(), prefix);
            QVERIFY2(!c.Queryuri.empty(), qPrintable(prefix));
            QCOMPARE(MastiFisaCapitole[std::size_t(i + 1)], 1 << c.Bit);
        }
    }

    // "Total registrul agricol": one caption per mask, each mask one chapter
    // of the totals, "all" every one of them.
    void totalRegistru()
    {
        const auto &masti = TRaportFilaGlebar2004::MastiMeniu;
        QCOMPARE(std::size_t(CapitoleTotalRegistru.size()), masti.size());
        QCOMPARE(CapitoleTotalRegistru.first(), QStringLiteral("Toate capitolele"));
        QCOMPARE(masti[0], int(TRaportFilaGlebar2004::ToateCapitolele));
        int toate = 0;
        for (std::size_t i = 1; i < masti.size(); ++i) {
            QVERIFY2(std::popcount(unsigned(masti[i])) == 1, qPrintable(CapitoleTotalRegistru[int(i)]));
            QVERIFY2(!(toate & masti[i]), qPrintable(CapitoleTotalRegistru[int(i)]));
            QVERIFY(CapitoleTotalRegistru[int(i)].startsWith(QStringLiteral("Cap ")));
            toate |= masti[i];
        }
        QCOMPARE(masti[0], toate);
    }
};

QTEST_GUILESS_MAIN(TestCapitoleMeniuri)
#include "tst_capitolemeniuri.moc"
