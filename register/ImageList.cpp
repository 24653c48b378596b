/*
 * Draws the main list's small pictures with QPainter into square, transparent pixmaps, so the list
 * needs no image files. ImagineLista chooses by index which shape helpers to call. Every helper
 * measures its coordinates as fractions of the width of one square rectangle, so a picture keeps
 * its shape at any size. The non-resident variants paint the arrow mark over a lighter person or
 * building. ImageList1 builds icons for indexes 0 to 4, each holding a 16 and a 32 pixel pixmap,
 * so Qt can pick the size that fits.
 */
#include "register/ImageList.h"

#include <QPainter>
#include <QPainterPath>

namespace glebar {

namespace {

// A person: head and shoulders.
void Persoana(QPainter &p, const QRectF &r, const QColor &culoare)
{
    // At marime 16 the rectangle is 15 wide, so the pen is about 0.94 pixel; at 32 it is about
    // 1.9.
    p.setPen(QPen(culoare.darker(150), r.width() / 16.0));
    p.setBrush(culoare);
    const qreal w = r.width();
    p.drawEllipse(QRectF(r.left() + w * 0.32, r.top() + w * 0.06, w * 0.36, w * 0.36));
    QPainterPath umeri;
    umeri.moveTo(r.left() + w * 0.12, r.bottom() - w * 0.04);
    // Both control points lie 0.46 of the width below the top, just under the head's bottom at
    // 0.42, which rounds the shoulders into one hump.
    umeri.cubicTo(r.left() + w * 0.12, r.top() + w * 0.46, r.right() - w * 0.12, r.top() + w * 0.46,
                  r.right() - w * 0.12, r.bottom() - w * 0.04);
    umeri.closeSubpath();
    p.drawPath(umeri);
}

// A building with a gabled roof and two windows.
void Cladire(QPainter &p, const QRectF &r, const QColor &culoare)
{
    const qreal w = r.width();
    p.setPen(QPen(culoare.darker(160), w / 16.0));
    p.setBrush(culoare);
    // The body starts at 0.40, slightly above the roof's base at 0.42, so the roof drawn next
    // overlaps it and no gap shows between them.
    const QRectF corp(r.left() + w * 0.14, r.top() + w * 0.40, w * 0.72, w * 0.54);
    p.drawRect(corp);
    QPolygonF acoperis;
    acoperis << QPointF(r.left() + w * 0.06, r.top() + w * 0.42)
             << QPointF(r.center().x(), r.top() + w * 0.06)
             << QPointF(r.right() - w * 0.06, r.top() + w * 0.42);
    p.setBrush(culoare.darker(130));
    p.drawPolygon(acoperis);
    // The windows have no outline and sit 0.10 of the width in from each side of the body.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 210));
    p.drawRect(QRectF(corp.left() + w * 0.10, corp.top() + w * 0.10, w * 0.18, w * 0.16));
    p.drawRect(QRectF(corp.right() - w * 0.28, corp.top() + w * 0.10, w * 0.18, w * 0.16));
}

// The mark of a non-resident owner: a small arrow in the lower right corner.
void SemnStrainas(QPainter &p, const QRectF &r)
{
    const qreal w = r.width();
    QPolygonF sageata;
    // The arrow's tip reaches the right edge and its lower barb the bottom edge; drawn last, it
    // covers the corner of the shape beneath it.
    sageata << QPointF(r.right() - w * 0.42, r.bottom() - w * 0.30)
            << QPointF(r.right() - w * 0.18, r.bottom() - w * 0.30)
            << QPointF(r.right() - w * 0.18, r.bottom() - w * 0.42)
            << QPointF(r.right(), r.bottom() - w * 0.20) << QPointF(r.right() - w * 0.18, r.bottom() + 0.0)
            << QPointF(r.right() - w * 0.18, r.bottom() - w * 0.10)
            << QPointF(r.right() - w * 0.42, r.bottom() - w * 0.10);
    p.setPen(QPen(QColor(120, 40, 0), w / 20.0));
    p.setBrush(QColor(250, 150, 30));
    p.drawPolygon(sageata);
}

// A pencil across the picture.
void Creion(QPainter &p, const QRectF &r)
{
    const qreal w = r.width();
    // save and restore keep the translation and rotation from reaching whatever is drawn with p
    // afterwards.
    p.save();
    p.translate(r.center());
    // After the turn around the centre, the body along x crosses the picture diagonally, with the
    // eraser at +x and the point at -x.
    p.rotate(-45);
    p.setPen(QPen(QColor(70, 50, 20), w / 18.0));
    p.setBrush(QColor(245, 190, 40));
    p.drawRect(QRectF(-w * 0.28, -w * 0.10, w * 0.56, w * 0.20));
    p.setBrush(QColor(230, 120, 120));
    p.drawRect(QRectF(w * 0.28, -w * 0.10, w * 0.14, w * 0.20));
    QPolygonF varf;
    varf << QPointF(-w * 0.28, -w * 0.10) << QPointF(-w * 0.46, 0) << QPointF(-w * 0.28, w * 0.10);
    p.setBrush(QColor(240, 215, 170));
    p.drawPolygon(varf);
    p.restore();
}

} // namespace

QPixmap ImagineLista(int index, int marime)
{
    QPixmap imagine(marime, marime);
    // The corners outside the shapes stay see-through.
    imagine.fill(Qt::transparent);
    QPainter p(&imagine);
    p.setRenderHint(QPainter::Antialiasing);
    // The rectangle is half a pixel in from each side and marime - 1 wide.
    const QRectF r(0.5, 0.5, marime - 1.0, marime - 1.0);
    const QColor albastru(52, 101, 164);
    const QColor verde(78, 154, 6);
    switch (index) {
    case 0:
        Creion(p, r);
        break;
    case 1:
        Persoana(p, r, albastru);
        break;
    case 2:
        Persoana(p, r, albastru.lighter(140));
        SemnStrainas(p, r);
        break;
    case 3:
        Cladire(p, r, verde);
        break;
    case 4:
        Cladire(p, r, verde.lighter(140));
        SemnStrainas(p, r);
        break;
    // Any other index returns a fully transparent picture.
    default:
        break;
    }
    return imagine;
}

std::vector<QIcon> ImageList1()
{
    std::vector<QIcon> imagini;
    // The positions in the vector match ImagineLista's indexes 0 through 4.
    for (int i = 0; i <= 4; ++i) {
        QIcon icon;
        icon.addPixmap(ImagineLista(i, 16));
        icon.addPixmap(ImagineLista(i, 32));
        imagini.push_back(icon);
    }
    return imagini;
}

} // namespace glebar
