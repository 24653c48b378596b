// The chapter catalogue against a freshly created register: every table and
// column it names exists with the unit it gives, every chapter table of the
// register is in it, and every symbol is a chapter of the definitions shipped.

#include "register/CatalogCapitole.h"
#include "register/HelperCapitole.h"
#include "tests/register/BazeDeTest.h"
#include "tests/support/TestSupport.h"

#include <QMap>
#include <QSet>
#include <QtTest>

using namespace glebar;

namespace {

struct TColoanaBaza
{
    int Tip = 0;     // RDB$FIELD_TYPE
    int Scala = 0;   // RDB$FIELD_SCALE (negative: decimals)
    int Lungime = 0; // characters, for texts
    bool NotNull = false;
};

// Every column of every table of the register, by table and column.
QMap<QString, QMap<QString, TColoanaBaza>> Coloane(Database &db)
{
    QMap<QString, QMap<QString, TColoanaBaza>> tabele;
    Transaction tr(db);
    TransactionGuard garda(tr);
    Query q(tr);
    q.SetSQL(QStringLiteral("select trim(RF.RDB$RELATION_NAME), trim(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
                            "coalesce(F.RDB$FIELD_SCALE, 0), coalesce(F.RDB$CHARACTER_LENGTH, 0), "
                            "coalesce(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0) from RDB$RELATION_FIELDS RF "
                            "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                            "join RDB$RELATIONS R on R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                            "where coalesce(R.RDB$SYSTEM_FLAG, 0) = 0"));
    for (q.Open(); !q.Eof(); q.Next())
        tabele[q.Fields(0).AsStringOrEmpty()][q.Fields(1).AsStringOrEmpty()] = {
            int(q.Fields(2).AsInt64()), int(q.Fields(3).AsInt64()), int(q.Fields(4).AsInt64()),
            q.Fields(5).AsInt64() != 0};
    return tabele;
}

QSet<QString> Generatoare(Database &db)
{
    QSet<QString> nume;
    Transaction tr(db);
    TransactionGuard garda(tr);
    Query q(tr);
    q.SetSQL(QStringLiteral("select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS "
                            "where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
    for (q.Open(); !q.Eof(); q.Next())
        nume.insert(q.Fields(0).AsStringOrEmpty());
    return nume;
}

bool EsteIntreg(const TColoanaBaza &c)
{
    return (c.Tip == 7 || c.Tip == 8 || c.Tip == 16) && c.Scala == 0;
}

bool EsteNumeric(const TColoanaBaza &c)
{
    return c.Tip == 7 || c.Tip == 8 || c.Tip == 16;
}

} // namespace

class TestCatalogCapitole : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        auto db = baze_.Deschide(2014);
        coloane_ = Coloane(*db);
        generatoare_ = Generatoare(*db);
    }

    void tabele_data()
    {
        QTest::addColumn<int>("rand");
        for (int i = 0; i < int(CatalogCapitole().size()); ++i)
            QTest::newRow(CatalogCapitole()[std::size_t(i)].TabelDate) << i;
    }

    // The data table holds its keys, its values in their units, its other
    // columns and its remarks as the row says, and nothing else; the
    // nomenclature holds the yearly rows the pages read, with its generator.
    void tabele()
    {
        QFETCH(int, rand);
        const TTabelCapitol &t = CatalogCapitole()[std::size_t(rand)];
        QVERIFY(t.Capitol >= 1 && t.Capitol <= NumarCapitoleRegistru);
        // a kind of row only where FORMULA holds the kind
        QCOMPARE(t.Felul != nullptr, t.Formula == TFormulaCapitol::Felul);
        const QString tabel = QLatin1String(t.TabelDate);
        const QString id = QLatin1String(t.ColoanaId);
        QVERIFY2(coloane_.contains(tabel), qPrintable(tabel));
        QMap<QString, TColoanaBaza> ramase = coloane_.value(tabel);
        for (const char *cheie : {"AN", "ID_R", t.ColoanaId}) {
            QVERIFY2(ramase.contains(QLatin1String(cheie)), cheie);
            QVERIFY2(EsteIntreg(ramase.take(QLatin1String(cheie))), cheie);
        }
        for (const TValoareCapitol &v : t.Valori) {
            const QString nume = QLatin1String(v.Coloana);
            QVERIFY2(ramase.contains(nume), qPrintable(tabel + QLatin1Char('.') + nume));
            const TColoanaBaza c = ramase.take(nume);
            QVERIFY2(EsteNumeric(c), qPrintable(nume));
            switch (v.Unitate) {
            case TUnitateCamp::Intreg:
                QVERIFY2(c.Scala == 0, qPrintable(nume));
                break;
            case TUnitateCamp::Suprafata:
                QVERIFY2(c.Scala == -4, qPrintable(nume));
                break;
            case TUnitateCamp::Zecimal:
                QVERIFY2(c.Scala < 0 && v.Zecimale <= -c.Scala, qPrintable(nume));
                break;
            }
        }
        for (const char *alta : t.AlteColoane)
            QVERIFY2(ramase.remove(QLatin1String(alta)) == 1, alta);
        if (t.Mentiuni == TMentiuniCapitol::Fara) {
            QVERIFY2(!ramase.contains(QStringLiteral("MENTIUNI")), qPrintable(tabel));
        } else {
            QVERIFY2(ramase.contains(QStringLiteral("MENTIUNI")), qPrintable(tabel));
            const TColoanaBaza m = ramase.take(QStringLiteral("MENTIUNI"));
            QCOMPARE(m.Lungime, t.LungimeMentiuni);
            QCOMPARE(m.NotNull, t.Mentiuni == TMentiuniCapitol::Obligatorii);
        }
        // a column the catalogue does not name has no unit
        QVERIFY2(ramase.isEmpty(), qPrintable(tabel + QStringLiteral(": ") + ramase.keys().join(u' ')));

        const QString nomenclator = QLatin1String(t.Nomenclator);
        QVERIFY2(coloane_.contains(nomenclator), qPrintable(nomenclator));
        const QMap<QString, TColoanaBaza> n = coloane_.value(nomenclator);
        for (const char *c : {"AN", "COD_RAND", "COD_RAND_INT", "DENUMIRE", "FORMULA", "STANDARD", "VIZIBIL"})
            QVERIFY2(n.contains(QLatin1String(c)),
                     qPrintable(nomenclator + QLatin1Char('.') + QLatin1String(c)));
        QVERIFY2(n.contains(id) && EsteIntreg(n.value(id)), qPrintable(nomenclator + QLatin1Char('.') + id));
        QVERIFY2(generatoare_.contains(QStringLiteral("G_") + id), qPrintable(id));
    }

    // Every table of the register kept per household against a yearly
    // nomenclature (AN, ID_R and the nomenclature's id) is in the catalogue,
    // and every yearly nomenclature with total formulas too.
    void totiInCatalog()
    {
        QSet<QString> tabele, nomenclatoare;
        for (const TTabelCapitol &t : CatalogCapitole()) {
            QVERIFY2(!tabele.contains(QLatin1String(t.TabelDate)), t.TabelDate);
            tabele.insert(QLatin1String(t.TabelDate));
            nomenclatoare.insert(QLatin1String(t.Nomenclator));
        }
        for (auto n = coloane_.cbegin(); n != coloane_.cend(); ++n) {
            const QMap<QString, TColoanaBaza> &c = n.value();
            if (!c.contains(QStringLiteral("COD_RAND")) || !c.contains(QStringLiteral("FORMULA")) ||
                !c.contains(QStringLiteral("STANDARD")) || !c.contains(QStringLiteral("AN")))
                continue;
            QVERIFY2(nomenclatoare.contains(n.key()), qPrintable(n.key()));
            QString id;
            for (auto k = c.cbegin(); k != c.cend(); ++k)
                if (k.key().startsWith(QStringLiteral("ID_")))
                    id = k.key();
            for (auto d = coloane_.cbegin(); d != coloane_.cend(); ++d)
                if (d.value().contains(QStringLiteral("ID_R")) && d.value().contains(id) &&
                    d.value().contains(QStringLiteral("AN")))
                    QVERIFY2(tabele.contains(d.key()), qPrintable(d.key() + QStringLiteral(" / ") + id));
        }
    }

    // Each symbol is a chapter of the shipped definitions, once, and the
    // standard rows reach every nomenclature that has one.
    void simboluri()
    {
        TListaCapitole definitii(test::binDir());
        QSet<QString> simboluriDefinite;
        for (int i = 0; i < definitii.Count(); ++i)
            simboluriDefinite.insert(definitii.Capitol(i)->Simbol);
        QSet<QString> vazute;
        QStringList nomenclatoare;
        for (const TTabelCapitol &t : CatalogCapitole()) {
            if (!t.Simbol)
                continue;
            QVERIFY2(simboluriDefinite.contains(QLatin1String(t.Simbol)), t.Simbol);
            QVERIFY2(!vazute.contains(QLatin1String(t.Simbol)), t.Simbol);
            vazute.insert(QLatin1String(t.Simbol));
            nomenclatoare << QLatin1String(t.Nomenclator);
        }
        QStringList standard;
        for (const TNomenclatorCapitol &n : NomenclatoareCapitole)
            standard << QLatin1String(n.Tabela);
        QCOMPARE(standard, nomenclatoare);
    }

private:
    test::BazeDeTest baze_;
    QMap<QString, QMap<QString, TColoanaBaza>> coloane_;
    QSet<QString> generatoare_;
};

QTEST_GUILESS_MAIN(TestCatalogCapitole)
#include "tst_catalogcapitole.moc"
