/*
 * Keeps three function-local statics: the error sink, the main window, and the window named by the
 * innermost TMesajePeste. Every error message goes either to the sink, or to standard error and a
 * message box. TMesajePeste saves the previous window on construction and puts it back on
 * destruction, so nested scopes unwind in order. RuleazaCuHandler is the catch boundary that turns
 * exceptions into shown messages.
 */
#include "platform/ui/ApplicationHandler.h"

#include "platform/core/Exceptions.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include <utility>

namespace glebar {

namespace {
// Function-local statics are built on first use, so they exist whenever any other code first asks
// for them.
ReceptorErori &receptor()
{
    static ReceptorErori r;
    return r;
}
QPointer<QWidget> &principala()
{
    // QPointer becomes null when its window is destroyed, so a destroyed window is never returned.
    static QPointer<QWidget> f;
    return f;
}

QPointer<QWidget> &peste()
{
    static QPointer<QWidget> f;
    return f;
}
} // namespace

TMesajePeste::TMesajePeste(QWidget *fereastra) : anterioara_(peste())
{
    peste() = fereastra;
}

TMesajePeste::~TMesajePeste()
{
    peste() = anterioara_;
}

QWidget *FereastraPentruMesaj()
{
    // A named window that is hidden is passed over.
    if (QWidget *f = peste().data(); f && f->isVisible())
        return f;
    if (QWidget *modala = QApplication::activeModalWidget())
        return modala;
    if (QWidget *activa = QApplication::activeWindow())
        return activa;
    return principala().data();
}

void SeteazaFereastraPrincipala(QWidget *fereastra)
{
    principala() = fereastra;
}

QString MesajExceptie(const std::exception &e)
{
    if (const auto *ex = dynamic_cast<const Exception *>(&e))
        return ex->message();
    return QString::fromUtf8(e.what());
}

void ArataMesajEroare(const QString &mesaj)
{
    // A set sink takes the message in place of standard error and the box.
    if (receptor()) {
        receptor()(mesaj);
        return;
    }
    // Every message also reaches the error output, where a scripted run finds
    // it; without a screen (offscreen, minimal) that is the only place, since a
    // message box there could never be answered.
    qWarning("%s", qPrintable(QStringLiteral("Eroare: ") + mesaj));
    const QString platforma = QGuiApplication::platformName();
    // The box needs a QApplication with widgets; a core or GUI-only application only gets the
    // standard error line.
    if (qobject_cast<QApplication *>(QCoreApplication::instance()) &&
        platforma != QLatin1String("offscreen") && platforma != QLatin1String("minimal"))
        QMessageBox::critical(FereastraPentruMesaj(), QStringLiteral("Registru agricol"), mesaj);
}

void ArataExceptie(const std::exception &e)
{
    ArataMesajEroare(MesajExceptie(e));
}

ReceptorErori SetReceptorErori(ReceptorErori nou)
{
    return std::exchange(receptor(), std::move(nou));
}

bool RuleazaCuHandler(const std::function<void()> &actiune)
{
    try {
        actiune();
        return true;
    } catch (const EIesireProgram &) {
        throw;
    } catch (const std::exception &e) {
        ArataExceptie(e);
    } catch (...) {
        ArataMesajEroare(QStringLiteral("Eroare necunoscuta"));
    }
    return false;
}

} // namespace glebar
