// glebar-report LAYOUT -o OUT.pdf [NAME=value ...] [NAME:=expression ...] [--csv DATASET=FILE.csv ...]
//
// Renders a report layout to a PDF file, for layout authors and tests.
// LAYOUT is a file, or a layout name looked up as Rapoarte/<NAME>_rp.bin
// beside the program. NAME=value sets a variable to the text value (as the
// program sets its variables); NAME:=expression sets its expression. Each
// --csv registers a dataset read from a CSV file. Exits 0 on success, 1 on a
// bad layout, a missing dataset, an expression error or an unwritable output,
// 2 on a wrong command line; the message goes to stderr.

#include "platform/core/Exceptions.h"
#include "platform/reporting/CsvDataset.h"
#include "platform/reporting/Expression.h"
#include "platform/reporting/Layout.h"
#include "platform/reporting/Render.h"
#include "platform/reporting/Report.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <memory>
#include <vector>

using namespace glebar;
using namespace glebar::reporting;

namespace {

void Scrie(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

int Utilizare(const QString &why)
{
    Scrie(QStringLiteral("Eroare: %1").arg(why));
    Scrie(QStringLiteral(
        "Folosire: glebar-report MACHETA -o IESIRE.pdf [NUME=valoare ...] [NUME:=expresie ...] "
        "[--csv SET=FISIER.csv ...]"));
    return 2;
}

QString CaleMacheta(const QString &arg)
{
    if (QFileInfo::exists(arg) || arg.contains(QLatin1Char('/')))
        return arg;
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("Rapoarte/%1_rp.bin").arg(arg));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);

    QString layout, output;
    std::vector<std::pair<QString, QString>> variables; // name, expression
    std::vector<std::pair<QString, QString>> csv;       // dataset, file
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("-o") || a == QLatin1String("--csv")) {
            if (i + 1 >= args.size() || args[i + 1].startsWith(QLatin1Char('-')))
                return Utilizare(QStringLiteral("lipseste valoarea dupa %1").arg(a));
            const QString v = args[++i];
            if (a == QLatin1String("-o")) {
                output = v;
                continue;
            }
            const qsizetype eq = v.indexOf(QLatin1Char('='));
            if (eq <= 0)
                return Utilizare(QStringLiteral("--csv cere SET=FISIER.csv, nu \"%1\"").arg(v));
            csv.emplace_back(v.left(eq), v.mid(eq + 1));
        } else if (a.startsWith(QLatin1Char('-'))) {
            return Utilizare(QStringLiteral("optiunea %1 nu este cunoscuta").arg(a));
        } else if (const qsizetype eq = a.indexOf(QLatin1Char('=')); eq > 0) {
            if (a[eq - 1] == QLatin1Char(':'))
                variables.emplace_back(a.left(eq - 1), a.mid(eq + 1));
            else
                variables.emplace_back(a.left(eq), LiteralText(a.mid(eq + 1)));
        } else if (layout.isEmpty()) {
            layout = a;
        } else {
            return Utilizare(QStringLiteral("argumentul \"%1\" este in plus").arg(a));
        }
    }
    if (layout.isEmpty())
        return Utilizare(QStringLiteral("lipseste macheta"));
    if (output.isEmpty())
        return Utilizare(QStringLiteral("lipseste fisierul de iesire (-o IESIRE.pdf)"));

    try {
        Report report;
        if (!report.LoadFromFile(CaleMacheta(layout)))
            throw Exception(report.LoadError());
        if (report.GetLayout().pages.empty())
            throw Exception(QStringLiteral("Macheta %1 nu are nicio pagina").arg(layout));
        std::vector<std::unique_ptr<Dataset>> datasets;
        for (const auto &[name, file] : csv) {
            datasets.push_back(CitesteCsv(name, file));
            report.RegisterDataset(datasets.back().get());
        }
        for (const auto &[name, expression] : variables)
            report.SetVariable(name, expression);
        report.Prepare();
        ExportPdf(report.Pages(), output);
        std::printf("%s: %d pagini\n", qPrintable(output), report.Pages().Count());
        return 0;
    } catch (const Exception &e) {
        Scrie(QStringLiteral("Eroare: %1").arg(e.message()));
    } catch (const std::exception &e) {
        Scrie(QStringLiteral("Eroare: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    return 1;
}
