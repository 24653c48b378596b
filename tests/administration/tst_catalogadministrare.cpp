// The administration against the chapter catalogue and a freshly created
// register: every table of the register has a transfer level that copies a
// table after the tables it refers to (and deletes it before them), and every
// chapter nomenclature has its configuration page, on its table, id column
// and generator, whose uses cover every data table kept against it.

#include "administration/configuration/NomenclatoareConfigurare.h"
#include "administration/yearly/CatalogTabele.h"
#include "register/CatalogCapitole.h"
#include "tests/register/BazeDeTest.h"

#include <QSet>
#include <QtTest>

#include <cstring>

using namespace glebar;

namespace {

// The chapter nomenclatures no configuration page edits: their rows are the
// shipped standard rows only.
const QSet<QString> NomenclatoareFaraPagina = {
    QStringLiteral("CFG_SUPR_SERE_SOLARII"),         QStringLiteral("CFG_SUPR_GRADINI_FAM"),
    QStringLiteral("CFG_PLANTATII_POMICOLE"),        QStringLiteral("CFG_PLANTATII_TEREN_AGR"),
    QStringLiteral("CFG_VII_PEP_VITICOLE_HAMEISTI"), QStringLiteral("CFG_APL_INGR_AMEND_PEST"),
    QStringLiteral("CFG_UTIL_INGRASAMINTE_CH"),
};

QList<QStringList> Randuri(Database &db, const QString &sql)
{
    QList<QStringList> randuri;
    Transaction tr(db);
    TransactionGuard garda(tr);
    Query q(tr);
    q.SetSQL(sql);
    for (q.Open(); !q.Eof(); q.Next()) {
        QStringList rand;
        for (int i = 0; i < q.FieldCount(); ++i)
            rand << q.Fields(i).AsStringOrEmpty().trimmed();
        randuri << rand;
    }
    return randuri;
}

const TDescriptorNomenclator *PaginaTabelei(const QString &tabel)
{
    for (const TDescriptorNomenclator &d : DescriptoriNomenclatoare())
        if (tabel == QLatin1String(d.Tabel))
            return &d;
    return nullptr;
}

} // namespace

class TestCatalogAdministrare : public QObject
{
    Q_OBJECT

    test::BazeDeTest baze_;
    QList<QStringList> tabele_; // every table of the register
    QList<QStringList> chei_;   // every foreign key: the table, the table it refers to
    QSet<QString> generatoare_; // every generator
    QSet<QString> coloane_;     // TABLE.COLUMN

private slots:
    void initTestCase()
    {
        auto db = baze_.Deschide(2014);
        tabele_ = Randuri(*db, QStringLiteral("select RDB$RELATION_NAME from RDB$RELATIONS where "
                                              "coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by 1"));
        chei_ =
            Randuri(*db, QStringLiteral(
                             "select C.RDB$RELATION_NAME, P.RDB$RELATION_NAME, R.RDB$DELETE_RULE from "
                             "RDB$RELATION_CONSTRAINTS C "
                             "join RDB$REF_CONSTRAINTS R on R.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME "
                             "join RDB$RELATION_CONSTRAINTS P on P.RDB$CONSTRAINT_NAME = R.RDB$CONST_NAME_UQ "
                             "where C.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY' order by 1, 2"));
        for (const QStringList &g :
             Randuri(*db, QStringLiteral("select RDB$GENERATOR_NAME from RDB$GENERATORS "
                                         "where coalesce(RDB$SYSTEM_FLAG, 0) = 0")))
            generatoare_.insert(g[0]);
        for (const QStringList &c :
             Randuri(*db, QStringLiteral(
                              "select RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME from RDB$RELATION_FIELDS RF "
                              "join RDB$RELATIONS R on R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                              "where coalesce(R.RDB$SYSTEM_FLAG, 0) = 0")))
            coloane_.insert(c[0] + QLatin1Char('.') + c[1]);
        QVERIFY(tabele_.size() > 50);
        QVERIFY(!chei_.isEmpty());
    }

    // Every table the register holds is one the yearly copy and deletion
    // know, and a chapter's tables are at the catalogue's levels.
    void niveluri()
    {
        for (const QStringList &t : tabele_)
            QVERIFY2(NivelTabel(t[0]) != 0, qPrintable(t[0]));
        for (const TTabelCapitol &t : CatalogCapitole()) {
            QCOMPARE(int(NivelTabel(QLatin1String(t.TabelDate))), NivelDateCapitol);
            QCOMPARE(int(NivelTabel(QLatin1String(t.Nomenclator))), NivelNomenclatorCapitol);
        }
    }

    // A table that refers to another one of the year is copied after it, and
    // deleted before it unless deleting the other takes its rows along.
    void ordineDupaChei_data()
    {
        QTest::addColumn<QString>("tabel");
        QTest::addColumn<QString>("parinte");
        QTest::addColumn<bool>("cascada");
        for (const QStringList &c : chei_)
            if (c[0] != c[1])
                QTest::addRow("%s -> %s", qPrintable(c[0]), qPrintable(c[1]))
                    << c[0] << c[1] << (c[2] == QLatin1String("CASCADE"));
    }

    void ordineDupaChei()
    {
        QFETCH(QString, tabel);
        QFETCH(QString, parinte);
        QFETCH(bool, cascada);
        QVERIFY(NivelTabel(tabel) != 0 && NivelTabel(parinte) != 0);
        if (NivelTabel(tabel) == NivelNecopiat || NivelTabel(parinte) == NivelNecopiat)
            return; // not bound to a year: neither copied nor deleted with it
        TListaTabele lista;
        AdaugaTabel(lista, tabel);
        AdaugaTabel(lista, parinte);
        lista.SorteazaPentruCopiere();
        QCOMPARE(lista.Tabel(0).Nume, parinte);
        lista.SorteazaPentruStergere();
        if (!cascada)
            QCOMPARE(lista.Tabel(0).Nume, tabel);
    }

    // Every chapter nomenclature has its page, on the catalogue's table, id
    // column and generator, and the page refuses to delete a row any chapter
    // table keeps; the nomenclatures without a page are the ones listed.
    void paginiNomenclatoare_data()
    {
        QTest::addColumn<QString>("nomenclator");
        QSet<QString> vazute;
        for (const TTabelCapitol &t : CatalogCapitole()) {
            const QString n = QLatin1String(t.Nomenclator);
            if (!vazute.contains(n))
                QTest::newRow(t.Nomenclator) << n;
            vazute.insert(n);
        }
        for (const QString &n : NomenclatoareFaraPagina)
            QVERIFY2(vazute.contains(n), qPrintable(n));
    }

    void paginiNomenclatoare()
    {
        QFETCH(QString, nomenclator);
        const TDescriptorNomenclator *d = PaginaTabelei(nomenclator);
        if (NomenclatoareFaraPagina.contains(nomenclator)) {
            QVERIFY2(!d, "a page was added: take the nomenclature off the list");
            return;
        }
        QVERIFY2(d, "no configuration page");
        const TTabelCapitol *capitol = CapitolNomenclator(nomenclator.toLatin1().constData());
        QVERIFY(d->ColoanaId);
        QCOMPARE(QLatin1String(d->ColoanaId), QLatin1String(capitol->ColoanaId));
        const QString generator =
            d->Generator ? QLatin1String(d->Generator) : QStringLiteral("G_") + QLatin1String(d->ColoanaId);
        QVERIFY2(generatoare_.contains(generator), qPrintable(generator));
        for (const TTabelCapitol &t : CatalogCapitole()) {
            if (nomenclator != QLatin1String(t.Nomenclator))
                continue;
            const bool folosit = std::any_of(d->Folosiri.cbegin(), d->Folosiri.cend(), [&](const auto &f) {
                return std::strcmp(f.Tabel, t.TabelDate) == 0 && std::strcmp(f.Coloana, t.ColoanaId) == 0;
            });
            QVERIFY2(folosit, t.TabelDate);
        }
        for (const TFolosireNomenclator &f : d->Folosiri)
            QVERIFY2(coloane_.contains(QLatin1String(f.Tabel) + QLatin1Char('.') + QLatin1String(f.Coloana)),
                     f.Tabel);
    }
};

QTEST_GUILESS_MAIN(TestCatalogAdministrare)
#include "tst_catalogadministrare.moc"
