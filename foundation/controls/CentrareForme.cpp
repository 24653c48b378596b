/*
 * Places windows on the screen under the mouse pointer: centring, fitting to the work area,
 * keeping on screen and maximising. The geometry helpers only do arithmetic on the work area and
 * frame sizes; the widget functions read frames and apply the results. MaximizeazaForma sizes the
 * window just inside the work area and leaves a child object that maximises it when first shown.
 * AlegePlatformaGrafica sets the platform variable the application object reads.
 */
#include "foundation/controls/CentrareForme.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace glebar {

bool TrebuieMaximizata(const QRect &zonaLucru, const QSize &forma)
{
    // Both sides must exceed the area less 12. In a 1920x1040 area, a 1910x1030 frame is maximised
    // but a 1910x900 one is not.
    return forma.width() > zonaLucru.width() - 12 && forma.height() > zonaLucru.height() - 12;
}

QPoint PozitieCentrata(const QRect &zonaLucru, const QSize &forma)
{
    // Never left of or above the area, so an oversized frame keeps its top-left visible. With an
    // area 1000 wide at x 0, a frame 1200 wide gives -100, which becomes 0.
    int stanga = zonaLucru.left() + (zonaLucru.width() - forma.width()) / 2;
    int sus = zonaLucru.top() + (zonaLucru.height() - forma.height()) / 2;
    if (stanga < zonaLucru.left())
        stanga = zonaLucru.left();
    if (sus < zonaLucru.top())
        sus = zonaLucru.top();
    return {stanga, sus};
}

QRect CadruInZonaDeLucru(const QRect &zonaLucru, const QSize &forma)
{
    const QSize marime = forma.boundedTo(zonaLucru.size());
    return {PozitieCentrata(zonaLucru, marime), marime};
}

QRect CadruPastratInZona(const QRect &zonaLucru, const QRect &cadru)
{
    const QSize marime = cadru.size().boundedTo(zonaLucru.size());
    // Shrinking first keeps the clamp's lower bound no greater than the upper. An area 1000 wide
    // with a 300-wide frame at x 900 moves it to 700.
    const int x = std::clamp(cadru.x(), zonaLucru.x(), zonaLucru.x() + zonaLucru.width() - marime.width());
    const int y = std::clamp(cadru.y(), zonaLucru.y(), zonaLucru.y() + zonaLucru.height() - marime.height());
    return {QPoint(x, y), marime};
}

bool DoarCentrareLaMaximizare(const QSize &ecran)
{
    return ecran.height() >= 1200 && ecran.width() >= ecran.height();
}

QRect GeometrieInainteDeMaximizare(const QRect &zonaLucru)
{
    return zonaLucru.adjusted(15, 15, -15, -15);
}

QScreen *EcranDeLucru()
{
    // Falls back from the pointer's screen to the primary screen, then to the first listed.
    if (QScreen *ecran = QGuiApplication::screenAt(QCursor::pos()))
        return ecran;
    if (QScreen *ecran = QGuiApplication::primaryScreen())
        return ecran;
    const auto ecrane = QGuiApplication::screens();
    return ecrane.isEmpty() ? nullptr : ecrane.first();
}

namespace {

// Shows its window maximised the first time it becomes visible; gives up
// after 30 seconds. Lives as a child of the window it watches.
class MaximizareLaAfisare : public QObject
{
public:
    explicit MaximizareLaAfisare(QWidget *forma) : QObject(forma), forma_(forma)
    {
        forma->installEventFilter(this);
        // After 30 seconds the helper deletes itself, so a later first showing is not maximised.
        QTimer::singleShot(30000, this, [this] { deleteLater(); });
        if (forma->isVisible())
            maximizeaza();
    }

protected:
    bool eventFilter(QObject *obiect, QEvent *eveniment) override
    {
        // Deferred to the next event-loop turn so it acts after the show completes; the event
        // itself is never consumed.
        if (obiect == forma_ && eveniment->type() == QEvent::Show)
            QTimer::singleShot(0, this, [this] { maximizeaza(); });
        return false;
    }

private:
    void maximizeaza()
    {
        if (forma_ && forma_->isVisible() && !forma_->isMaximized())
            forma_->showMaximized();
        // Runs once whether or not it maximised; QPointer turns a destroyed window into a no-op.
        deleteLater();
    }

    QPointer<QWidget> forma_;
};

QRect ZonaLucru(QScreen *ecran)
{
    return ecran ? ecran->availableGeometry() : QRect();
}

} // namespace

void CentreazaForma(QWidget *forma, bool maximizeaza)
{
    if (!forma)
        return;
    QScreen *ecran = EcranDeLucru();
    if (!ecran)
        return;
    const QRect zona = ZonaLucru(ecran);
    const QSize marime = forma->frameGeometry().size();
    if (maximizeaza && TrebuieMaximizata(zona, marime)) {
        MaximizeazaForma(forma);
        return;
    }
    forma->move(PozitieCentrata(zona, marime));
}

void IncadreazaForma(QWidget *forma)
{
    QScreen *ecran = forma ? EcranDeLucru() : nullptr;
    if (!ecran)
        return;
    // Before the first showing the frame is known only to the platform window.
    QSize cadru = forma->frameGeometry().size();
    if (cadru == forma->size() && forma->windowHandle()) {
        const QMargins margini = forma->windowHandle()->frameMargins();
        cadru += QSize(margini.left() + margini.right(), margini.top() + margini.bottom());
    }
    const QRect tinta = CadruInZonaDeLucru(ZonaLucru(ecran), cadru);
    if (tinta.size() != cadru)
        forma->resize((tinta.size() - (cadru - forma->size())).expandedTo(forma->minimumSize()));
    forma->move(PozitieCentrata(ZonaLucru(ecran), forma->size() + (cadru - forma->size())));
}

void PastreazaPeEcran(QWidget *forma)
{
    if (!forma)
        return;
    QScreen *ecran = forma->screen() ? forma->screen() : EcranDeLucru();
    if (!ecran)
        return;
    const QRect cadru = forma->frameGeometry();
    const QSize margini = cadru.size() - forma->size();
    const QRect tinta = CadruPastratInZona(ZonaLucru(ecran), cadru);
    if (tinta.size() != cadru.size())
        forma->resize((tinta.size() - margini).expandedTo(forma->minimumSize()));
    if (tinta.topLeft() != cadru.topLeft())
        forma->move(tinta.topLeft());
}

void MaximizeazaForma(QWidget *forma)
{
    if (!forma)
        return;
    QScreen *ecran = EcranDeLucru();
    if (!ecran)
        return;
    // Large landscape screens only get the window centred at its current size.
    if (DoarCentrareLaMaximizare(ecran->geometry().size())) {
        CentreazaForma(forma, false);
        return;
    }
    const QRect geometrie = GeometrieInainteDeMaximizare(ZonaLucru(ecran));
    // The work area less 15 pixels per side becomes the window's size before it is maximised.
    forma->resize(geometrie.size());
    forma->move(geometrie.topLeft());
    // The helper becomes the window's child and maximises it when shown, or at once if already
    // visible.
    new MaximizareLaAfisare(forma);
    CentreazaForma(forma, false);
}

QString PlatformaGraficaPreferata(const QString &platforma, const QString &display)
{
    // Chooses xcb only when no platform was asked for and a display is set. An empty result leaves
    // the variable untouched.
    if (platforma.isEmpty() && !display.isEmpty())
        return QStringLiteral("xcb");
    return QString();
}

void AlegePlatformaGrafica()
{
    const QString platforma =
        PlatformaGraficaPreferata(qEnvironmentVariable("QT_QPA_PLATFORM"), qEnvironmentVariable("DISPLAY"));
    if (!platforma.isEmpty())
        qputenv("QT_QPA_PLATFORM", platforma.toUtf8());
}

} // namespace glebar
