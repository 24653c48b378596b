// The in-memory dataset: its field definitions and messages, the rows asked
// for on demand, the old rows it lets go, the operations it refuses.

#include "foundation/data/ZubMemDataSet.h"
#include "platform/core/Exceptions.h"

#include <QDate>
#include <QDateTime>
#include <QTest>

using namespace glebar;

namespace {

// Opens a dataset with the given definition and returns the raised message; a dataset left active
// after the error returns a marker text instead, and a definition that opens returns an empty
// string.
QString EroareLaDeschidere(const QStringList &definitie)
{
    TZubMemDataSet ds;
    ds.IbLikeFieldDef = definitie;
    try {
        ds.Open();
    } catch (const Exception &e) {
        if (ds.Active())
            return QStringLiteral("deschis dupa eroare");
        return QString::fromUtf8(e.what());
    }
    return {};
}

} // namespace

class TstZubMemDataSet : public QObject
{
    Q_OBJECT

private slots:
    void campuri_data()
    {
        QTest::addColumn<QStringList>("definitie");
        // Fields are packed back to back in declaration order, so each offset is the sum of the
        // sizes before it.
        QTest::addColumn<QString>("asteptat"); // name:offset per field, then the record size
        // Type names match in any case, and a definition may be split across list entries, here
        // after the comma.
        QTest::newRow("doua intregi")
            << QStringList{"FEL_BANDA INTEGER,", "PARAM INTEGER"} << "FEL_BANDA:0 PARAM:4 / 8";
        QTest::newRow("varchar si intreg")
            << QStringList{"NUME varchar(20), NR integer"} << "NUME:0 NR:20 / 24";
        // Sizes read from the offsets: char(3) takes 3, date, time, datetime and currency 8 each,
        // String(1) 1, for a total of 36.
        QTest::newRow("toate tipurile")
            << QStringList{"A char(3), B date, C time, D datetime, E currency, F String(1)"}
            << "A:0 B:3 C:11 D:19 E:27 F:35 / 36";
        QTest::newRow("comentarii") << QStringList{"(* inceput *) A integer, /* bloc",
                                                   "*/ B integer // sfarsit", "// rand intreg", ", C integer"}
                                    << "A:0 B:4 C:8 / 12";
        // No fields give an empty name list, hence the leading space, and a record of 0 bytes.
        QTest::newRow("gol") << QStringList{} << " / 0";
    }
    void campuri()
    {
        QFETCH(QStringList, definitie);
        QFETCH(QString, asteptat);
        TZubMemDataSet ds;
        ds.IbLikeFieldDef = definitie;
        ds.Open();
        QStringList parti;
        for (int i = 0; i < ds.Campuri().Count(); ++i)
            parti << ds.Campuri().Camp(i).Nume() + u':' + QString::number(ds.Campuri().Camp(i).Offset());
        QCOMPARE(parti.join(u' ') + QStringLiteral(" / ") +
                     QString::number(ds.Campuri().MarimeInregistrare()),
                 asteptat);
    }

    void erori_data()
    {
        QTest::addColumn<QStringList>("definitie");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("fara paranteza") << QStringList{"NUME varchar 20"} << "Asteptam \"(\"";
        // The unknown type is reported in lower case.
        QTest::newRow("float") << QStringList{"X FLOAT"} << "Nu cunosc tipul de date \"float\"";
        QTest::newRow("lungime") << QStringList{"X char(a)"} << "Asteptam lungimea campului";
        QTest::newRow("fara inchidere") << QStringList{"X char(3, Y integer"} << "Asteptam \")\"";
        QTest::newRow("fara virgula")
            << QStringList{"X integer Y integer"} << "Asteptam sfarsitul textului sau virgula";
    }
    void erori()
    {
        QFETCH(QStringList, definitie);
        QFETCH(QString, mesaj);
        QCOMPARE(EroareLaDeschidere(definitie), mesaj);
    }

    void valori()
    {
        TZubMemDataSet ds;
        ds.IbLikeFieldDef = {"A integer, S varchar(4), D date, B integer"};
        ds.Open();
        // Missing values leave zero bytes: an integer reads 0, a varchar an empty string and a
        // date null.
        ds.AdaugaInregistrare({7}); // fewer values: the rest stay 0
        ds.First();
        // Field names are matched after trimming and regardless of case.
        QCOMPARE(ds.FieldByName(" a ").toInt(), 7);
        QCOMPARE(ds.FieldByName("S").toString(), QString());
        QVERIFY(ds.FieldByName("D").isNull());
        QCOMPARE(ds.FieldByName("B").toInt(), 0);
        try {
            ds.FieldByName("Z");
            QFAIL("camp necunoscut");
        } catch (const Exception &e) {
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Nu exista field cu numele Z"));
        }
        const auto &d = ds.Campuri().DupaNume("D");
        // Scrie and Citeste work on any byte array of the record size, not only on the dataset's
        // rows.
        QByteArray rand(ds.Campuri().MarimeInregistrare(), '\0');
        d.Scrie(rand, QDate(2008, 3, 1));
        QCOMPARE(d.Citeste(rand).toDate(), QDate(2008, 3, 1));
        const auto &s = ds.Campuri().DupaNume("S");
        s.Scrie(rand, QStringLiteral("Tărâm"));
        // varchar(4) keeps the first four of the five characters.
        QCOMPARE(s.Citeste(rand).toString(), QStringLiteral("Tărâ"));
    }

    // the integers of a row in date fields: days from 30 December 1899; a
    // count beyond the calendar leaves the field null
    void intregiInCampuriDeData()
    {
        TZubMemDataSet ds;
        ds.IbLikeFieldDef = {"D date, T time, DT datetime, E date"};
        ds.Open();
        // Integers count whole days: 5 days after 30 December 1899 is 4 January 1900, 3 in a time
        // field leaves midnight, which reads null, and 2147483647 days lie past the calendar.
        ds.AdaugaInregistrare({5, 3, 2, 2147483647});
        ds.First();
        QCOMPARE(ds.FieldByName("D").toDate(), QDate(1900, 1, 4));
        QVERIFY(ds.FieldByName("T").isNull()); // midnight
        QCOMPARE(ds.FieldByName("DT").toDateTime(), QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
        QVERIFY(ds.FieldByName("E").isNull());
    }

    void adaugareInchis()
    {
        TZubMemDataSet ds;
        ds.IbLikeFieldDef = {"A integer"};
        // Adding a row before Open raises.
        QVERIFY_THROWS_EXCEPTION(Exception, ds.AdaugaInregistrare({1}));
    }

    void randuriLaCerere()
    {
        TZubMemDataSet ds;
        ds.IbLikeFieldDef = {"A integer"};
        int cereri = 0;
        // The callback runs when reading needs a row past the last one; rows it adds are read on,
        // and a call that adds none ends the data.
        ds.OnNextOnEof = [&](TZubMemDataSet &d) {
            if (++cereri <= 2) {
                d.AdaugaInregistrare({cereri * 10});
                d.AdaugaInregistrare({cereri * 10 + 1});
            }
        };
        ds.Open();
        QList<int> citite;
        for (ds.First(); !ds.Eof(); ds.Next())
            citite << ds.FieldByName("A").toInt();
        QCOMPARE(citite, (QList<int>{10, 11, 20, 21}));
        // One call brings 10 and 11, one brings 20 and 21, and the third brings nothing, which
        // sets Eof.
        QCOMPARE(cereri, 3);
    }

    void randuriVechi()
    {
        TZubMemDataSet ds;
        ds.IbLikeFieldDef = {"A integer"};
        int produse = 0;
        ds.OnNextOnEof = [&](TZubMemDataSet &d) {
            if (produse < 30)
                d.AdaugaInregistrare({++produse});
        };
        ds.Open();
        ds.First();
        for (int i = 1; i < 25; ++i)
            ds.Next();
        // Old rows are let go as reading advances: at row 25 only 11 are held.
        QCOMPARE(ds.FieldByName("A").toInt(), 25);
        QCOMPARE(ds._NrLiniiDate(), 11);
        ds.Last();
        QCOMPARE(ds.FieldByName("A").toInt(), 30);
        // NumarInregistrare counts from the first row produced, including those already let go.
        QCOMPARE(ds.NumarInregistrare(), 30);
        QVERIFY(ds._NrLiniiDate() <= 11);
        // With the setting off, rows stay; produse is already 30, so the callback adds nothing and
        // all 30 rows come from the loop.
        ds.AutoDeleteOldRecords = false;
        ds.Close();
        ds.Open();
        for (int i = 1; i <= 30; ++i)
            ds.AdaugaInregistrare({i});
        for (ds.First(); !ds.Eof(); ds.Next()) {
        }
        QCOMPARE(ds._NrLiniiDate(), 30);
    }

    void neimplementate()
    {
        TZubMemDataSet ds;
        // Returns the message of the raised Exception, or an empty string when none is raised,
        // which then fails the comparison.
        const auto mesaj = [](auto operatie) {
            try {
                operatie();
            } catch (const Exception &e) {
                return QString::fromUtf8(e.what());
            }
            return QString();
        };
        QCOMPARE(mesaj([&] { ds.Cancel(); }), QStringLiteral("Cnacel nu este implementata"));
        QCOMPARE(mesaj([&] { ds.Post(); }), QStringLiteral("Post nu este implementata"));
        QCOMPARE(mesaj([&] { ds.SetFieldData("A", 1); }), QStringLiteral("SetFieldData nu functioneaza"));
        QCOMPARE(mesaj([&] { ds.Locate("A", 1); }), QStringLiteral("Locate nu este implementata"));
    }
};

QTEST_GUILESS_MAIN(TstZubMemDataSet)
#include "tst_zubmemdataset.moc"
