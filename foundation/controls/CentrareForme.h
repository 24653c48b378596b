#pragma once

// Placement of forms on the monitor where the clerk is working (the one under
// the mouse cursor), maximising of the big windows once they are visible, the
// program's version text, and the choice of the windowing system at start-up.
//
// The arithmetic is in plain functions over rectangles so that it can be
// checked without screens; CentreazaForma and MaximizeazaForma apply it to a
// widget on the monitor chosen by EcranDeLucru.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QScreen;
class QWidget;

namespace glebar {

// ---- Placement arithmetic ------------------------------------------------------

// True when a form centred with maximising allowed must be maximised instead:
// wider than the work area's width - 12 and also taller than its height - 12.
bool TrebuieMaximizata(const QRect &zonaLucru, const QSize &forma);

// Top-left corner of a form centred on the work area (differences halved
// toward zero); a corner left of or above the work area is moved onto it.
QPoint PozitieCentrata(const QRect &zonaLucru, const QSize &forma);

// The frame a form takes on the work area: its size bounded by the work
// area's, centred as PozitieCentrata places it.
QRect CadruInZonaDeLucru(const QRect &zonaLucru, const QSize &forma);

// The frame moved the least that lies whole on the work area: its size bounded
// by the work area's; a frame already on it stays where it is.
QRect CadruPastratInZona(const QRect &zonaLucru, const QRect &cadru);

// True when MaximizeazaForma only centres the form: a monitor at least 1200
// pixels high and at least as wide as it is high.
bool DoarCentrareLaMaximizare(const QSize &ecran);

// The geometry a form takes before it is shown maximised: the work area less
// 15 pixels on every side.
QRect GeometrieInainteDeMaximizare(const QRect &zonaLucru);

// ---- Forms -----------------------------------------------------------------------

// The monitor that contains the mouse cursor, else the primary one, else the
// first one (null only without any monitor).
QScreen *EcranDeLucru();

// Centres the form on the work area of EcranDeLucru. With maximizeaza set, a
// form larger than the work area both ways is maximised instead.
void CentreazaForma(QWidget *forma, bool maximizeaza);

// Centres the form on the work area of EcranDeLucru, first shrinking it (not
// below its minimum size) to the work area when it is larger.
void IncadreazaForma(QWidget *forma);

// For a shown form that grew: left where the clerk put it when its frame still
// lies whole on the work area of its monitor, else moved (and shrunk, not below
// its minimum size) the least that brings it whole on it.
void PastreazaPeEcran(QWidget *forma);

// Makes one of the big windows fill the monitor: on a tall monitor it is only
// centred; otherwise it is sized to the work area less 15 pixels each side
// and shown maximised as soon as it becomes visible (within 30 seconds).
void MaximizeazaForma(QWidget *forma);

// ---- Windowing system --------------------------------------------------------------

// The platform plugin to ask for: "xcb" when none is chosen (platform empty)
// and an X server is named (display not empty), else empty (leave Qt's choice).
// On Wayland a program may not place its own windows, which this program does.
QString PlatformaGraficaPreferata(const QString &platforma, const QString &display);

// Sets QT_QPA_PLATFORM from PlatformaGraficaPreferata and the environment.
// Call before the QApplication is created.
void AlegePlatformaGrafica();

} // namespace glebar
