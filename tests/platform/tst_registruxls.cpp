// Workbooks read in a process of their own: the frames in which the reader
// hands back worksheet names and cells (read back unchanged, anything but a
// whole frame refused, whatever its counts claim), and a reader put in the
// real one's place: one that writes garbage or fails refused with the damaged
// workbook's message, one that hangs, writes without end or runs out of memory
// named so, each within its time limit and run under its limits.

#include "platform/core/Exceptions.h"
#include "platform/excel/RegistruXls.h"
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace glebar;

namespace {

TFoaieXls FoaieMica()
{
    TFoaieXls foaie;
    foaie.Randuri = 2;
    foaie.Coloane = 3;
    foaie.Celule = {{"Localitate", "", "Suprafata"}, {"Şanţ", "12", "-3,25"}};
    return foaie;
}

QByteArray Numar(quint32 n)
{
    const quint32 be = qToBigEndian(n);
    return QByteArray(reinterpret_cast<const char *>(&be), 4);
}

// A shell script in the reader's place for the life of the object.
class CititorInlocuit
{
public:
    CititorInlocuit(const QByteArray &script, int limitaTimpMs)
    {
        RegistruXls::TCititor cititor;
        cititor.Program = dir_.filePath(QStringLiteral("cititor"));
        cititor.LimitaTimpMs = limitaTimpMs;
        QFile f(cititor.Program);
        if (f.open(QIODevice::WriteOnly))
            f.write("#!/bin/sh\n" + script);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        anterior_ = RegistruXls::SeteazaCititor(cititor);
    }
    ~CititorInlocuit() { RegistruXls::SeteazaCititor(anterior_); }
    CititorInlocuit(const CititorInlocuit &) = delete;
    CititorInlocuit &operator=(const CititorInlocuit &) = delete;
    QString Program() const { return RegistruXls::Cititor().Program; }

private:
    QTemporaryDir dir_;
    RegistruXls::TCititor anterior_;
};

} // namespace

class TstRegistruXls : public QObject
{
    Q_OBJECT

private slots:
    void readBackUnchanged()
    {
        const QStringList foi{"Membri", "", "Foaie ăîâşţ"};
        QCOMPARE(FoiDinCadru(CadruFoi(foi)), std::optional<QStringList>(foi));
        const std::optional<TFoaieXls> foaie = FoaieDinCadru(CadruFoaie(FoaieMica()));
        QVERIFY(foaie);
        QCOMPARE(foaie->Randuri, 2);
        QCOMPARE(foaie->Coloane, 3);
        QCOMPARE(foaie->Celule, FoaieMica().Celule);
        const std::optional<TFoaieXls> goala = FoaieDinCadru(CadruFoaie(TFoaieXls{}));
        QVERIFY(goala && goala->Randuri == 0 && goala->Celule.empty());
    }

    // A reader that died while writing leaves a frame cut anywhere.
    void cutFramesRefused()
    {
        const QByteArray foi = CadruFoi({"Membri", "Goala"});
        const QByteArray foaie = CadruFoaie(FoaieMica());
        for (qsizetype n = 0; n < foi.size(); ++n)
            QVERIFY2(!FoiDinCadru(foi.left(n)), qPrintable(QString::number(n)));
        for (qsizetype n = 0; n < foaie.size(); ++n)
            QVERIFY2(!FoaieDinCadru(foaie.left(n)), qPrintable(QString::number(n)));
    }

    void garbageRefused_data()
    {
        QTest::addColumn<QByteArray>("cadru");
        const QByteArray bun = CadruFoaie(FoaieMica());
        QTest::newRow("bytes after the end") << bun + "x";
        QTest::newRow("another magic") << QByteArray("GLXQ") + bun.mid(4);
        QTest::newRow("names frame as a worksheet") << CadruFoi({"a", "b", "c", "d", "e", "f"});
        QTest::newRow("rows beyond the bytes") << "GLXR" + Numar(0x10000) + Numar(0x100) + "END.";
        QTest::newRow("rows without columns") << "GLXR" + Numar(3) + Numar(0) + "END.";
        QTest::newRow("text longer than the frame")
            << "GLXR" + Numar(1) + Numar(1) + Numar(0xfffffff0u) + "abcEND.";
        QTest::newRow("empty") << QByteArray();
    }
    void garbageRefused()
    {
        QFETCH(QByteArray, cadru);
        QVERIFY(!FoaieDinCadru(cadru));
    }

    // A reader that fails is refused as a damaged workbook; one stopped for
    // its time, or for writing more than a worksheet's frame takes, or that
    // says the workbook is too big for its memory, is named so.
    void readerFaultsRefused_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("mesaj");
        const QString deteriorat =
            QStringLiteral("Fisierul \"/date/import.xls\" nu poate fi citit ca registru Excel");
        QTest::newRow("hangs") << QByteArray("exec sleep 60\n")
                               << QStringLiteral("Fisierul \"/date/import.xls\" nu a putut fi citit in 1,5 "
                                                 "secunde: este prea mare sau deteriorat.");
        QTest::newRow("writes without end")
            << QByteArray("exec yes 0123456789012345678901234567890123456789012345678901234567890123456789\n")
            << QStringLiteral("Fisierul \"/date/import.xls\" are prea mult text pentru import: se pot prelua "
                              "cel mult 8000000 de caractere dintr-o foaie.");
        QTest::newRow("out of memory")
            << QByteArray("printf 'GLXE\\0\\0\\0\\3\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0END.'\nexit 3\n")
            << QStringLiteral("Fisierul \"/date/import.xls\" este prea mare pentru a fi citit cu 1024 MB de "
                              "memorie.");
        QTest::newRow("garbage") << QByteArray("printf 'GLXR\\0\\0\\0\\1'\n") << deteriorat;
        QTest::newRow("fails") << QByteArray("exit 3\n") << deteriorat;
        QTest::newRow("refusal frame with success")
            << QByteArray("printf 'GLXE\\0\\0\\0\\3\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0\\0END.'\n")
            << deteriorat;
        QTest::newRow("killed") << QByteArray("kill -SEGV $$\n") << deteriorat;
    }
    void readerFaultsRefused()
    {
        QFETCH(QByteArray, script);
        QFETCH(QString, mesaj);
        const CititorInlocuit cititor(script, 1500);
        QElapsedTimer ceas;
        ceas.start();
        const QString dat = test::messageOf([] { RegistruXls registru(QStringLiteral("/date/import.xls")); });
        const qint64 durata = ceas.elapsed();
        QVERIFY2(dat.startsWith(mesaj), qPrintable(dat));
        QVERIFY2(durata < 5000, qPrintable(QString::number(durata)));
    }

    // The reader runs with its address space and processor time bounded.
    void readerLimited()
    {
        const CititorInlocuit cititor("ulimit -v > \"$0.limite\"\nulimit -t >> \"$0.limite\"\nexit 1\n",
                                      RegistruXls::TCititor().LimitaTimpMs);
        QVERIFY(!test::messageOf([] { RegistruXls registru(QStringLiteral("a.xls")); }).isEmpty());
        QFile limite(cititor.Program() + QStringLiteral(".limite"));
        QVERIFY(limite.open(QIODevice::ReadOnly));
        QCOMPARE(limite.readAll(), QByteArray("1048576\n31\n"));
    }

    void namesGarbageRefused()
    {
        QVERIFY(!FoiDinCadru("GLXR" + Numar(0x40000000u) + "END."));
        QVERIFY(!FoiDinCadru(CadruFoaie(FoaieMica())));
    }
};

QTEST_APPLESS_MAIN(TstRegistruXls)
#include "tst_registruxls.moc"
