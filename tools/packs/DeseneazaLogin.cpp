/*
 * Draws the login splash as a 600 by 380 picture on a transparent image, in painting order so that
 * each shape covers the ones before it: a soft shadow, the sky and field clipped to the rounded
 * body, the body's border, a sun, the register book, the program's name, then the translucent card
 * and the dark version strip. Each helper saves and restores the painter, so its pen, brush and
 * clip do not carry over into later drawing.
 */
#include "DeseneazaLogin.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace {

constexpr int Latime = 600;
constexpr int Inaltime = 380;
// The body starts 24 px down, leaving room above it for the sun (centre y 40, radius 34, so its
// top is at y 6) and the book (top at y 6) to stand out past its edge.
const QRectF Corp(0, 24, Latime, Inaltime - 24);
const QRectF Registru(34, 6, 150, 196);
const QPointF CentruSoare(548, 40);
constexpr double RazaSoare = 34;
// The blank card of the login panel and the version strip.
const QRectF Card(312, 132, 266, 196);
const QRectF BandaVersiune(30, 326, 150, 24);

// Everything here is clipped to the body's rounded outline, so strips that run past the image's
// sides are cut at its edge; the sky's gradient runs from the body's top to y 200.
void DeseneazaCerSiCamp(QPainter &p, const QPainterPath &corp)
{
    p.save();
    p.setClipPath(corp);
    QLinearGradient cer(0, Corp.top(), 0, 200);
    cer.setColorAt(0, QColor(84, 150, 214));
    cer.setColorAt(1, QColor(206, 230, 246));
    p.fillRect(Corp, cer);

    // Hills on the horizon.
    QPainterPath dealuri;
    dealuri.moveTo(0, 200);
    dealuri.cubicTo(120, 150, 220, 205, 330, 176);
    dealuri.cubicTo(430, 150, 520, 190, Latime, 168);
    dealuri.lineTo(Latime, 230);
    dealuri.lineTo(0, 230);
    dealuri.closeSubpath();
    p.fillPath(dealuri, QColor(92, 138, 70));

    // The field: strips of crops running to a point on the horizon.
    const QPointF fuga(300, 188);
    const double jos = Inaltime;
    const QColor culturi[] = {QColor(214, 184, 74), QColor(120, 168, 60), QColor(168, 120, 70),
                              QColor(150, 190, 80), QColor(226, 204, 96), QColor(98, 146, 54)};
    const int fasii = 14;
    for (int i = 0; i < fasii; ++i) {
        // The 14 strips span x from -700 to 1300 at the bottom, each 2000/14 ≈ 142.9 px wide
        // (strip 0 runs from -700 to about -557), so the fan from the vanishing point still covers
        // the whole width.
        const double x0 = -700 + i * (2000.0 / fasii);
        const double x1 = x0 + 2000.0 / fasii;
        QPainterPath fasie;
        fasie.moveTo(fuga);
        fasie.lineTo(x0, jos);
        fasie.lineTo(x1, jos);
        fasie.closeSubpath();
        // The field starts at y 200, so the strips start just below the vanishing point and cover
        // the lower part of the hills, leaving their crests above.
        p.fillPath(fasie.intersected([] {
            QPainterPath camp;
            camp.addRect(0, 200, Latime, Inaltime);
            return camp;
        }()),
                   culturi[i % 6]);
        // Furrows inside each strip.
        p.setPen(QPen(QColor(0, 0, 0, 28), 1));
        for (int k = 1; k < 4; ++k) {
            const double x = x0 + (x1 - x0) * k / 4;
            // t is how far y 200 lies along the line from the vanishing point to the bottom: (200
            // − 188) / (380 − 188) = 0.0625, so each furrow starts on that line where the strip
            // begins.
            const double t = (200 - fuga.y()) / (jos - fuga.y());
            p.drawLine(QPointF(fuga.x() + (x - fuga.x()) * t, 200), QPointF(x, jos));
        }
    }
    // A haze along the horizon.
    QLinearGradient ceata(0, 190, 0, 235);
    ceata.setColorAt(0, QColor(230, 240, 250, 150));
    ceata.setColorAt(1, QColor(230, 240, 250, 0));
    p.fillRect(QRectF(0, 190, Latime, 45), ceata);
    p.restore();
}

// No clip is set here, so the book may reach above the body; the block of pages is shifted right
// and down and drawn first, so the cover hides most of it.
void DeseneazaRegistru(QPainter &p)
{
    p.save();
    // Pages seen from the side, then the cover.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(246, 240, 222));
    p.drawRoundedRect(Registru.adjusted(10, 6, 8, 6), 6, 6);
    p.setPen(QPen(QColor(200, 190, 160), 1));
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(Registru.right() + 2 + i, Registru.top() + 12),
                   QPointF(Registru.right() + 2 + i, Registru.bottom()));
    QLinearGradient coperta(Registru.topLeft(), Registru.bottomRight());
    coperta.setColorAt(0, QColor(34, 96, 58));
    coperta.setColorAt(1, QColor(18, 60, 36));
    p.setPen(QPen(QColor(12, 40, 24), 2));
    p.setBrush(coperta);
    p.drawRoundedRect(Registru, 8, 8);
    // Spine band and gilt frame.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(12, 44, 26));
    p.drawRect(QRectF(Registru.left() + 2, Registru.top() + 2, 16, Registru.height() - 4));
    p.setPen(QPen(QColor(214, 182, 92), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(Registru.adjusted(26, 12, -12, -12), 4, 4);
    // Label and a wheat ear on the cover.
    const QRectF eticheta(Registru.left() + 34, Registru.top() + 34, Registru.width() - 54, 52);
    p.setPen(QPen(QColor(214, 182, 92), 1));
    p.setBrush(QColor(240, 228, 190));
    p.drawRect(eticheta);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(12);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(40, 50, 40));
    p.drawText(eticheta, Qt::AlignCenter, QStringLiteral("REGISTRUL\nAGRICOL"));
    p.setPen(QPen(QColor(214, 182, 92), 2));
    const QPointF baza(Registru.center().x() + 6, Registru.bottom() - 26);
    p.drawLine(baza, baza - QPointF(0, 70));
    // Six pairs of grains, 9 px apart, start 24 px up the 70 px stem.
    for (int i = 0; i < 6; ++i) {
        const QPointF punct = baza - QPointF(0, 24 + i * 9);
        p.setBrush(QColor(214, 182, 92));
        p.drawEllipse(QRectF(punct.x() - 9, punct.y() - 4, 8, 5));
        p.drawEllipse(QRectF(punct.x() + 1, punct.y() - 4, 8, 5));
    }
    p.restore();
}

} // namespace

QImage DeseneazaLogin()
{
    QImage imagine(Latime, Inaltime, QImage::Format_ARGB32_Premultiplied);
    imagine.fill(Qt::transparent);
    QPainter p(&imagine);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QPainterPath corp;
    corp.addRoundedRect(Corp, 30, 30);

    // Soft shadow under the body.
    for (int i = 6; i >= 1; --i) {
        QPainterPath umbra;
        umbra.addRoundedRect(
            Corp.adjusted(4 - i, 4 - i, i - 2, i - 2).intersected(QRectF(0, 0, Latime, Inaltime)), 30, 30);
        p.fillPath(umbra, QColor(0, 0, 0, 10));
    }

    DeseneazaCerSiCamp(p, corp);
    // The border is drawn after the field so that it covers the field's clipped edge.
    p.setPen(QPen(QColor(40, 70, 40), 2));
    p.setBrush(Qt::NoBrush);
    p.drawPath(corp);

    // The sun rises above the body's edge.
    QRadialGradient soare(CentruSoare, RazaSoare);
    soare.setColorAt(0, QColor(255, 246, 170));
    soare.setColorAt(0.8, QColor(252, 206, 64));
    soare.setColorAt(1, QColor(240, 170, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(soare);
    p.drawEllipse(CentruSoare, RazaSoare, RazaSoare);

    DeseneazaRegistru(p);

    // The program's name.
    QFont nume(QStringLiteral("DejaVu Sans"));
    nume.setPixelSize(52);
    nume.setBold(true);
    p.setFont(nume);
    // The name is drawn twice: a translucent dark copy 3 px down and right as its shadow, then the
    // white name over it.
    p.setPen(QColor(20, 50, 90, 110));
    p.drawText(QPointF(216, 98), QStringLiteral("Glebar"));
    p.setPen(QColor(255, 255, 255));
    p.drawText(QPointF(213, 95), QStringLiteral("Glebar"));
    QFont subtitlu(QStringLiteral("DejaVu Sans"));
    subtitlu.setPixelSize(15);
    p.setFont(subtitlu);
    p.setPen(QColor(24, 48, 80));
    p.drawText(QPointF(216, 118), QStringLiteral("Registrul agricol al primariei"));

    // The card of the login panel and the version strip.
    p.setPen(QPen(QColor(255, 255, 255, 240), 1));
    p.setBrush(QColor(250, 250, 244, 226));
    p.drawRoundedRect(Card, 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 40, 30, 150));
    p.drawRoundedRect(BandaVersiune, 8, 8);
    p.end();
    return imagine.convertToFormat(QImage::Format_ARGB32);
}
