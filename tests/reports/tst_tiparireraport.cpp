#include "platform/reporting/Pages.h"
#include "reports/ImprimareRaport.h"
#include "reports/VizualizareRaport.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace glebar;
using namespace glebar::reporting;

namespace {

// Pages reading "Pagina de proba N" (N from 1).
PreparedPages PaginiDeProba(int numar, bool peLat)
{
    PreparedPages pagini;
    for (int i = 1; i <= numar; ++i) {
        PreparedPage p;
        p.landscape = peLat;
        p.sizeMm = peLat ? QSizeF(297, 210) : QSizeF(210, 297);
        TextItem t;
        t.rectMm = QRectF(20, 20, 120, 10);
        t.text = QStringLiteral("Pagina de proba %1").arg(i);
        t.font.pointSize = 14;
        p.items.push_back(t);
        p.items.push_back(LineItem{QPointF(20, 32), QPointF(150, 32)});
        pagini.pages.push_back(p);
    }
    return pagini;
}

QString Ruleaza(const QString &program, const QStringList &argumente)
{
    QProcess proces;
    proces.start(program, argumente);
    if (!proces.waitForFinished(30000) || proces.exitCode() != 0)
        return {};
    return QString::fromUtf8(proces.readAllStandardOutput());
}

// The value of a line of pdfinfo ("Pages:", "Page size:", "Title:").
QString InfoPdf(const QString &info, const QString &cheie)
{
    for (const QString &linie : info.split(QLatin1Char('\n')))
        if (linie.startsWith(cheie))
            return linie.mid(cheie.size()).trimmed();
    return {};
}

} // namespace

class TstTiparireRaport : public QObject
{
    Q_OBJECT

private slots:
    // The chosen pages, each on a sheet of its own, nothing more.
    void tiparire_data()
    {
        QTest::addColumn<TAlegereImprimare>("alegere");
        QTest::addColumn<int>("afisata");
        QTest::addColumn<bool>("peLat");
        QTest::addColumn<QStringList>("pagini"); // the page numbers on the sheets, in order
        QTest::addColumn<QString>("format");     // in pdfinfo's page size
        TAlegereImprimare intreg;
        QTest::newRow("whole") << intreg << 1 << false << QStringList{"1", "2", "3", "4", "5"} << "(A4)";
        TAlegereImprimare par;
        par.Portiune = TPortiuneDocument::Interval;
        par.Prima = 2;
        par.Ultima = 5;
        par.Filtru = TFiltruPagini::Pare;
        QTest::newRow("2..5 even") << par << 1 << false << QStringList{"2", "4"} << "(A4)";
        TAlegereImprimare curenta;
        curenta.Portiune = TPortiuneDocument::PaginaCurenta;
        QTest::newRow("current page 3") << curenta << 3 << false << QStringList{"3"} << "(A4)";
        TAlegereImprimare a3;
        a3.Portiune = TPortiuneDocument::Interval;
        a3.Prima = 3;
        a3.Ultima = 10;
        a3.A3 = true;
        QTest::newRow("3..10, A3") << a3 << 1 << false << QStringList{"3", "4", "5"} << "(A3)";
        QTest::newRow("landscape") << curenta << 2 << true << QStringList{"2"} << "(A4)";
    }
    void tiparire()
    {
        QFETCH(TAlegereImprimare, alegere);
        QFETCH(int, afisata);
        QFETCH(bool, peLat);
        QFETCH(QStringList, pagini);
        QFETCH(QString, format);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("raport.pdf"));
        QPrinter imprimanta(QPrinter::HighResolution);
        imprimanta.setOutputFormat(QPrinter::PdfFormat);
        imprimanta.setOutputFileName(pdf);
        const PreparedPages raport = PaginiDeProba(5, peLat);
        TiparestePagini(imprimanta, raport, PaginiDeTiparit(raport.Count(), afisata, alegere), alegere.A3);

        const QString info = Ruleaza(QStringLiteral("pdfinfo"), {pdf});
        QCOMPARE(InfoPdf(info, QStringLiteral("Pages:")), QString::number(pagini.size()));
        QCOMPARE(InfoPdf(info, QStringLiteral("Title:")), QStringLiteral("Raport Orvel"));
        const QString marime = InfoPdf(info, QStringLiteral("Page size:")); // "595.276 x 841.89 pts (A4)"
        QVERIFY2(marime.endsWith(format), qPrintable(marime));
        const QStringList laturi = marime.split(QLatin1Char(' '));
        QCOMPARE(laturi.value(0).toDouble() > laturi.value(2).toDouble(), peLat);
        // pdftotext ends every page with a form feed
        QStringList foi =
            Ruleaza(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(QLatin1Char('\f'));
        QCOMPARE(foi.takeLast().trimmed(), QString());
        QCOMPARE(foi.size(), pagini.size());
        for (int i = 0; i < foi.size(); ++i)
            QCOMPARE(foi[i].trimmed(), QStringLiteral("Pagina de proba ") + pagini[i]);
    }

    // Nothing chosen: no job is started, no file is written.
    void nimic()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("raport.pdf"));
        QPrinter imprimanta(QPrinter::HighResolution);
        imprimanta.setOutputFormat(QPrinter::PdfFormat);
        imprimanta.setOutputFileName(pdf);
        TiparestePagini(imprimanta, PaginiDeProba(5, false), {}, false);
        QVERIFY(!QFile::exists(pdf));
    }
};

QTEST_MAIN(TstTiparireRaport)
#include "tst_tiparireraport.moc"
