// The register's periods against what else knows the years: the years and
// forms written here by hand, the chapter definitions shipped (cfg_cap.bin,
// whose ANI is a period's suffix) and the household sheet layouts shipped.

#include "register/HelperCapitole.h"
#include "register/PerioadeRegistru.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QSet>
#include <QtTest>

using namespace glebar;

class TestPerioadeRegistru : public QObject
{
    Q_OBJECT

private slots:
    void perioadaAnului_data()
    {
        QTest::addColumn<int>("an");
        QTest::addColumn<QString>("sufix"); // empty: no forms for the year
        QTest::addColumn<bool>("formulare2010");
        QTest::addColumn<bool>("capitolulX");
        QTest::newRow("before the first") << 2003 << "" << false << false;
        QTest::newRow("2004") << 2004 << "0406" << false << false;
        QTest::newRow("2006") << 2006 << "0406" << false << false;
        QTest::newRow("2007") << 2007 << "0709" << false << false;
        QTest::newRow("2009") << 2009 << "0709" << false << false;
        QTest::newRow("2010") << 2010 << "1014" << true << true;
        QTest::newRow("2014") << 2014 << "1014" << true << true;
        QTest::newRow("after the last") << 2015 << "" << true << false;
    }
    void perioadaAnului()
    {
        QFETCH(int, an);
        QFETCH(QString, sufix);
        QFETCH(bool, formulare2010);
        QFETCH(bool, capitolulX);
        const TPerioadaRegistru *p = PerioadaAnului(an);
        QCOMPARE(p ? QString::fromLatin1(p->SufixFisa) : QString(), sufix);
        QCOMPARE(StructuraAnuluiCunoscuta(an), !sufix.isEmpty());
        QCOMPARE(FormulareDin2010(an), formulare2010);
        QCOMPARE(p && p->CapitolulX, capitolulX);
    }

    // One run of years; the forms of 2010 bring chapter X, sections b and c
    // of chapter IV and the forests of chapter II together; the standard rows
    // are one run of periods.
    void perioadeLegate()
    {
        QCOMPARE(PerioadeRegistru.front().AnDeLa, 2004);
        QCOMPARE(PerioadeRegistru.back().AnPanaLa, 2014);
        QCOMPARE(AniCuFormulare(), QStringLiteral("2004-2014"));
        int standardDeLa = 0, standardPanaLa = 0;
        for (std::size_t i = 0; i < PerioadeRegistru.size(); ++i) {
            const TPerioadaRegistru &p = PerioadeRegistru[i];
            const QByteArray unde = QByteArray("period ") + p.SufixFisa;
            QVERIFY2(p.AnDeLa <= p.AnPanaLa, unde);
            if (i > 0)
                QVERIFY2(p.AnDeLa == PerioadeRegistru[i - 1].AnPanaLa + 1, unde);
            const bool din2010 = p.Editie == TEditieFormulare::Din2010;
            QVERIFY2(FormulareDin2010(p.AnDeLa) == din2010 && FormulareDin2010(p.AnPanaLa) == din2010, unde);
            QVERIFY2(p.CapitolulX == din2010, unde);
            QVERIFY2(p.SectiuniCapitolIV[0] && p.SectiuniCapitolIV[1] == din2010 &&
                         p.SectiuniCapitolIV[2] == din2010,
                     unde);
            QVERIFY2(p.TaburiCapitolII[0] && p.TaburiCapitolII[2] == din2010, unde);
            QVERIFY2(QString::fromLatin1(p.SufixFisa) == QStringLiteral("%1%2")
                                                             .arg(p.AnDeLa % 100, 2, 10, QLatin1Char('0'))
                                                             .arg(p.AnPanaLa % 100, 2, 10, QLatin1Char('0')),
                     unde);
            if (p.RanduriStandard) {
                QVERIFY2(standardPanaLa == 0 || standardPanaLa == p.AnDeLa - 1, unde);
                if (standardDeLa == 0)
                    standardDeLa = p.AnDeLa;
                standardPanaLa = p.AnPanaLa;
            }
        }
        QCOMPARE(PrimulAnRanduriStandard, standardDeLa);
        QCOMPARE(UltimulAnRanduriStandard, standardPanaLa);
    }

    // Every chapter definition shipped covers exactly a period with standard
    // rows, and only a period whose forms have the chapter or section; every
    // such period has definitions.
    void definitiileCapitolelor()
    {
        TListaCapitole definitii(test::binDir());
        QVERIFY(definitii.Count() > 0);
        QSet<int> acoperite;
        for (int i = 0; i < definitii.Count(); ++i) {
            const TCapitol &c = *definitii.Capitol(i);
            const QByteArray unde = c.Simbol.toLatin1();
            const TPerioadaRegistru *p = PerioadaAnului(c.AnDeLa);
            QVERIFY2(p && p->AnDeLa == c.AnDeLa && p->AnPanaLa == c.AnPanaLa && p->RanduriStandard, unde);
            if (c.Simbol.startsWith(QLatin1String("10")))
                QVERIFY2(p->CapitolulX, unde);
            if (c.Simbol == QLatin1String("04.b"))
                QVERIFY2(p->SectiuniCapitolIV[1], unde);
            if (c.Simbol == QLatin1String("04.c"))
                QVERIFY2(p->SectiuniCapitolIV[2], unde);
            acoperite.insert(p->AnDeLa);
        }
        for (const TPerioadaRegistru &p : PerioadeRegistru)
            QVERIFY2(acoperite.contains(p.AnDeLa) == p.RanduriStandard, p.SufixFisa);
    }

    // A household sheet layout for every period, and no layout without one.
    void layouturiFise()
    {
        const QDir rapoarte(test::binDir() + QStringLiteral("/Rapoarte"));
        QStringList asteptate;
        for (const TPerioadaRegistru &p : PerioadeRegistru)
            asteptate << QStringLiteral("FisaGosp%1_rp.bin").arg(QLatin1String(p.SufixFisa));
        QCOMPARE(rapoarte.entryList({QStringLiteral("FisaGosp*_rp.bin")}, QDir::Files, QDir::Name),
                 asteptate);
    }
};

QTEST_GUILESS_MAIN(TestPerioadeRegistru)
#include "tst_perioaderegistru.moc"
