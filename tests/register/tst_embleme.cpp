// The emblem loader on a real database: the lines of an emblem joined in
// order and trimmed, decoded and read as JPEG; every failure gives the white
// 256 by 256 square.

#include "foundation/config/ZubBase64.h"
#include "register/HelperEmbleme.h"
#include "tests/register/EmblemeTest.h"
#include "tests/register/PozitiiFixture.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QtTest>

using namespace glebar;
using glebar::test::RegistruMic;
using glebar::test::TextEmblema;

namespace {

// Stores the text in lines of at most 100 characters, each followed by
// blanks, inserted last line first.
void ScrieEmblema(RegistruMic &r, const QString &cod, const QString &text)
{
    QStringList linii;
    for (int i = 0; i < text.size(); i += 100)
        linii << text.mid(i, 100);
    for (int i = int(linii.size()) - 1; i >= 0; --i)
        r.Executa(QStringLiteral(
                      "insert into CFG_EMBLEME (COD_EMBLEMA, IDX_LINIE, DATE_EMBLEMA) values (:C, :I, :D)"),
                  {cod, i + 1, linii[i] + QStringLiteral("   ")});
}

bool EstePatratAlb(const QImage &imagine)
{
    if (imagine.size() != QSize(256, 256))
        return false;
    for (int y = 0; y < 256; y += 17)
        for (int x = 0; x < 256; x += 13)
            if (imagine.pixel(x, y) != qRgb(255, 255, 255))
                return false;
    return true;
}

bool Apropiate(QRgb a, QColor b)
{
    return qAbs(qRed(a) - b.red()) < 16 && qAbs(qGreen(a) - b.green()) < 16 && qAbs(qBlue(a) - b.blue()) < 16;
}

} // namespace

class TestEmbleme : public QObject
{
    Q_OBJECT

    std::unique_ptr<RegistruMic> r_;
    QString nationala_;

private slots:
    void initTestCase()
    {
        r_ = std::make_unique<RegistruMic>(false);
        nationala_ = TextEmblema(QSize(40, 30), Qt::red);
        QVERIFY(nationala_.size() > 300);
        ScrieEmblema(*r_, QStringLiteral("NATIONALA"), nationala_);
        ScrieEmblema(*r_, QStringLiteral("RESEDINTA"), TextEmblema(QSize(20, 50), Qt::blue));
    }

    // Two codes, lines inserted out of order with trailing blanks.
    void emblemeCitite()
    {
        TransactionGuard garda(*r_->Tr);
        QImage imagine;
        IncarcaEmblema(*r_->Tr, QStringLiteral("NATIONALA"), imagine);
        QCOMPARE(imagine.size(), QSize(40, 30));
        QVERIFY(Apropiate(imagine.pixel(20, 15), Qt::red));
        IncarcaEmblema(*r_->Tr, QStringLiteral("RESEDINTA"), imagine);
        QCOMPARE(imagine.size(), QSize(20, 50));
        QVERIFY(Apropiate(imagine.pixel(10, 25), Qt::blue));
        // the caller's transaction stays active
        QVERIFY(r_->Tr->InTransaction());
    }

    void patratAlb_data()
    {
        // the code names the damage stored under it
        QTest::addColumn<QString>("cod");
        QTest::newRow("nici o linie") << "LIPSA";
        QTest::newRow("ultima linie deteriorata") << "SCURTA";
        QTest::newRow("caracter strain") << "STRAIN";
        QTest::newRow("nu este JPEG") << "TEXT";
    }
    void patratAlb()
    {
        QFETCH(QString, cod);
        if (cod == QStringLiteral("SCURTA"))
            ScrieEmblema(*r_, cod, nationala_.left(nationala_.size() - 5));
        else if (cod == QStringLiteral("STRAIN"))
            ScrieEmblema(*r_, cod, nationala_.left(20) + QStringLiteral("=") + nationala_.mid(21));
        else if (cod == QStringLiteral("TEXT")) {
            QBuffer sursa;
            sursa.setData("nu este o imagine");
            sursa.open(QIODevice::ReadOnly);
            QByteArray text;
            QBuffer tinta(&text);
            tinta.open(QIODevice::WriteOnly);
            ZubBase64Encode(sursa, tinta, 0);
            ScrieEmblema(*r_, cod, QString::fromLatin1(text));
        }
        TransactionGuard garda(*r_->Tr);
        QImage imagine(10, 10, QImage::Format_RGB32);
        imagine.fill(Qt::black);
        IncarcaEmblema(*r_->Tr, cod, imagine);
        QVERIFY(EstePatratAlb(imagine));
    }

    // No transaction started by the caller, a closed connection, no data module.
    void faraTranzactieSauConexiune()
    {
        QImage imagine;
        IncarcaEmblema(*r_->Tr, QStringLiteral("NATIONALA"), imagine);
        QVERIFY(EstePatratAlb(imagine));
        QVERIFY(!r_->Tr->InTransaction());

        imagine = QImage();
        IncarcaEmblema(QStringLiteral("NATIONALA"), imagine);
        QVERIFY(EstePatratAlb(imagine));

        r_->Db.Close();
        imagine = QImage();
        IncarcaEmblema(*r_->Tr, QStringLiteral("NATIONALA"), imagine);
        QVERIFY(EstePatratAlb(imagine));
    }
};

QTEST_MAIN(TestEmbleme)
#include "tst_embleme.moc"
