/*
 * Provides colour mixing, the outlines of a popup with cut corners and an optional 3-pixel drop
 * shadow, and octagonal buttons. TNicePopUp is a frameless dialog whose window mask is rebuilt
 * from these outlines on resize and before ShowModal. It paints an etched edge and can be dragged
 * with the left mouse button. TNiceButton paints a bevel that changes with hover, press, focus and
 * enabled state, caches the size its mask was built for, and emits OnClick on a left-button
 * release inside its rectangle or on release of Return, Enter or Space pressed while it had focus.
 */
#include "foundation/controls/NicePopUpMain.h"

#include "foundation/text/WinUtil.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

namespace glebar {

// ---- Colour mix ----------------------------------------------------------------------

TColor TColorTransform::Transforma(TColor culoare) const
{
    // Weighted average per channel: BaseColorW 3, MixColorW 1, red 200 mixed with red 0 gives
    // (600+0)/4 = 150. A zero weight sum returns the colour unchanged instead of dividing by zero.
    const int suma = BaseColorW + MixColorW;
    if (!EnableMix || suma == 0)
        return culoare;
    int r, g, b, mr, mg, mb;
    ComponenteRgb(culoare, r, g, b);
    ComponenteRgb(MixColor, mr, mg, mb);
    const auto mix = [&](int baza, int adaos) {
        return std::min(255, (BaseColorW * baza + MixColorW * adaos) / suma);
    };
    return RGB(mix(r, mr), mix(g, mg), mix(b, mb));
}

// ---- Outlines ---------------------------------------------------------------------------

std::array<QPoint, 8> PoligonFataPopup(int W, int H, int C)
{
    // The face takes W-3 by H-3 pixels, leaving the right and bottom strip for the shadow. Example
    // W=100, H=60, C=8: (7,0),(0,7),(0,49),(8,57),(89,57),(97,49),(97,7),(90,0).
    return {QPoint(C - 1, 0),         QPoint(0, C - 1),         QPoint(0, H - 3 - C), QPoint(C, H - 3),
            QPoint(W - 3 - C, H - 3), QPoint(W - 3, H - 3 - C), QPoint(W - 3, C - 1), QPoint(W - 2 - C, 0)};
}

std::array<QPoint, 12> PoligonUmbraPopup(int W, int H, int C)
{
    // A band along the bottom and right that reaches out to W and H, lying 3 pixels beyond the
    // face's edges.
    return {QPoint(3, H - C),         QPoint(3, H - C + 3),     QPoint(C, H),
            QPoint(W - C, H),         QPoint(W, H - C),         QPoint(W, C),
            QPoint(W - C + 4, 3),     QPoint(W - C + 1, 3),     QPoint(W - 3, C - 1),
            QPoint(W - 3, H - 3 - C), QPoint(W - 3 - C, H - 3), QPoint(C, H - 3)};
}

namespace {

template <size_t N> QPolygon Poligon(const std::array<QPoint, N> &puncte)
{
    QPolygon p;
    for (const QPoint &pt : puncte)
        p << pt;
    return p;
}

} // namespace

QRegion RegiunePopup(int W, int H, int C, bool umbra)
{
    // The mask is the face alone, or the face joined with the shadow band when umbra is set.
    QRegion regiune(Poligon(PoligonFataPopup(W, H, C)), Qt::OddEvenFill);
    if (umbra)
        regiune = regiune.united(QRegion(Poligon(PoligonUmbraPopup(W, H, C)), Qt::OddEvenFill));
    return regiune;
}

std::array<QPoint, 8> OctogonButon(int l, int t, int r, int b, int c)
{
    // The octagon lies within columns l..r-1 and rows t..b-1. Example (0,0,20,10,3):
    // (3,0),(0,3),(0,6),(3,9),(16,9),(19,6),(19,3),(16,0).
    return {QPoint(l + c, t),         QPoint(l, t + c),         QPoint(l, b - c - 1), QPoint(l + c, b - 1),
            QPoint(r - c - 1, b - 1), QPoint(r - 1, b - c - 1), QPoint(r - 1, t + c), QPoint(r - c - 1, t)};
}

QRegion RegiuneButon(int W, int H, int c)
{
    std::array<QPoint, 8> o = OctogonButon(0, 0, W, H, c);
    // The right and bottom corner points are pushed one pixel further out to W and H, so the
    // mask's right and bottom edges lie a pixel beyond those of the drawn octagon.
    o[4] = QPoint(W - c - 1, H);
    o[5] = QPoint(W, H - c);
    o[6] = QPoint(W, c);
    o[7] = QPoint(W - c, 0);
    return QRegion(Poligon(o), Qt::OddEvenFill);
}

bool InOctogon(const std::array<QPoint, 8> &o, const QPoint &p)
{
    // The octagon is convex: a point inside or on an edge is never on the
    // outer side of any of its edges.
    for (size_t i = 0; i < o.size(); ++i) {
        const QPoint a = o[i], b = o[(i + 1) % o.size()];
        // A positive cross product means p lies outside that edge. With the octagon from
        // (0,0,20,10,3), the point (0,0) on edge (3,0)->(0,3) gives (-3)*0 - 3*(-3) = 9, so it is
        // rejected. qint64 keeps the products from overflowing.
        const qint64 cruce =
            qint64(b.x() - a.x()) * (p.y() - a.y()) - qint64(b.y() - a.y()) * (p.x() - a.x());
        if (cruce > 0)
            return false;
    }
    return true;
}

PozitiiFataButon PozitiiButon(TUndePunImaginea unde, int W, int H, int tw, int th, int pw, int ph, int a)
{
    // Any nonzero picture side counts as having a picture. Otherwise the text is centred alone,
    // and the unused picture point is still computed.
    const bool imagine = pw > 0 || ph > 0;
    PozitiiFataButon p;
    if (unde == zubSus) {
        // zubSus stacks the picture above the text with a 2-pixel gap; every other value puts the
        // picture to the left of the text.
        p.Imagine = QPoint((W - pw) / 2, (H - 2 - ph - th) / 2);
        p.Text =
            imagine ? QPoint((W - tw) / 2, ph + 2 + (H - th - ph) / 2) : QPoint((W - tw) / 2, (H - th) / 2);
    } else {
        p.Imagine = QPoint((W - pw - tw - 2) / 2, (H - ph) / 2);
        // Half the font descent a is added to lower the text. Example: W=80, H=40, tw=30, th=12,
        // a=4, no picture gives (25, 14+2) = (25, 16).
        p.Text = imagine ? QPoint((W - tw - pw) / 2 + pw + 2, (H - th) / 2 + a / 2)
                         : QPoint((W - tw) / 2, (H - th) / 2 + a / 2);
    }
    return p;
}

// ---- Popup form --------------------------------------------------------------------------------

TNicePopUp::TNicePopUp(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    QPalette paleta = palette();
    // The popup's background is the system tooltip colour.
    paleta.setColor(QPalette::Window, ToQColor(clInfoBk));
    setPalette(paleta);
}

void TNicePopUp::SetCornerW(int valoare)
{
    FCornerW = valoare;
    // Only the mask changes here; SetHaveShadow also repaints because the shadow is drawn as well
    // as masked.
    AplicaRegiune();
}

void TNicePopUp::SetHaveShadow(bool valoare)
{
    FHaveShadow = valoare;
    AplicaRegiune();
    update();
}

void TNicePopUp::AplicaRegiune()
{
    setMask(RegiunePopup(width(), height(), FCornerW, FHaveShadow));
}

int TNicePopUp::ShowModal()
{
    // Rebuilt before exec so that a size or corner width set earlier is reflected in the shown
    // outline.
    AplicaRegiune();
    return exec();
}

void TNicePopUp::paintEvent(QPaintEvent *)
{
    const int W = width(), H = height();
    QPainter p(this);
    // Only the face area is filled; the 3-pixel right and bottom strip is left to the shadow or to
    // the mask.
    p.fillRect(QRect(0, 0, W - 3, H - 3), palette().color(QPalette::Window));
    if (FHaveShadow) {
        p.setPen(ToQColor(cl3DLight));
        p.setBrush(ToQColor(cl3DDkShadow));
        p.drawPolygon(Poligon(PoligonUmbraPopup(W, H, FCornerW)));
        p.setBrush(Qt::NoBrush);
    }
    // Etched edge: the outer line light on the top and left, dark on the
    // bottom and right; the inner line a pixel inside with the colours swapped.
    const auto contur = [&](const std::array<QPoint, 8> &o, TColor susStanga, TColor josDreapta) {
        for (size_t i = 0; i < o.size(); ++i) {
            const QPoint a = o[i], b = o[(i + 1) % o.size()];
            // Edges 0..2 run along the left and top-left, 7 along the top.
            const bool susSauStanga = i <= 1 || i == 7;
            p.setPen(ToQColor(susSauStanga ? susStanga : josDreapta));
            p.drawLine(a, b);
        }
    };
    const int C = FCornerW;
    contur(PoligonFataPopup(W, H, C), cl3DLight, clBtnShadow);
    // The inner outline is the face octagon moved one pixel inward on every side.
    contur({QPoint(C - 1, 1), QPoint(1, C - 1), QPoint(1, H - 4 - C), QPoint(C, H - 4),
            QPoint(W - 4 - C, H - 4), QPoint(W - 4, H - 4 - C), QPoint(W - 4, C - 1), QPoint(W - 3 - C, 1)},
           clBtnShadow, cl3DLight);
}

void TNicePopUp::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    AplicaRegiune();
}

void TNicePopUp::mousePressEvent(QMouseEvent *event)
{
    // A second press during a drag keeps the first anchor point.
    if (event->button() == Qt::LeftButton && !FTrage) {
        FTrage = true;
        FUltimaPozitie = event->globalPosition().toPoint();
    }
}

void TNicePopUp::mouseMoveEvent(QMouseEvent *event)
{
    if (!FTrage)
        return;
    const QPoint acum = event->globalPosition().toPoint();
    // Moves the window by the cursor's global movement since the last event; global coordinates
    // are not affected by the window moving under the cursor.
    move(pos() + (acum - FUltimaPozitie));
    FUltimaPozitie = acum;
}

void TNicePopUp::mouseReleaseEvent(QMouseEvent *)
{
    FTrage = false;
}

void TNicePopUp::changeEvent(QEvent *event)
{
    // Losing activation ends a drag, since the release may never reach this window.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        FTrage = false;
    QDialog::changeEvent(event);
}

// ---- Button ------------------------------------------------------------------------------------

TNiceButton::TNiceButton(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

void TNiceButton::SetCornerW(int valoare)
{
    // A new corner width invalidates the cached mask size, so the next paint rebuilds the mask.
    if (valoare != FCornerW)
        FMarimeRegiune = QSize();
    FCornerW = valoare;
    update();
}

void TNiceButton::SetCaption(const QString &text)
{
    FCaption = text;
    update();
}

void TNiceButton::SetBkColor(TColor culoare)
{
    FBkColor = culoare;
    update();
}

void TNiceButton::SetPicture(const QPixmap &imagine)
{
    FPicture = imagine;
    update();
}

void TNiceButton::SetUndePunImaginea(TUndePunImaginea unde)
{
    FUnde = unde;
    update();
}

void TNiceButton::SetBgColorTransform(const TColorTransform &t)
{
    FTransform = t;
    update();
}

void TNiceButton::paintEvent(QPaintEvent *)
{
    const bool activ = isEnabled();
    const TColor f0 = FTransform.Transforma(FBkColor);
    TColor f = f0, susStanga = clBtnHighlight, josDreapta = cl3DDkShadow;
    int bevel = 1;
    if (FHover && activ) {
        bevel = 2;
        f = AjusteazaCuloare(12, -12, -12, f0);
    }
    // Pressed comes after hover, so its shade replaces the hover shade. The swapped bevel colours
    // draw a sunken face, and a disabled pressed button gets no bevel.
    if (FApasat) {
        f = AjusteazaCuloare(-12, -12, 12, f0);
        std::swap(susStanga, josDreapta);
        bevel = activ ? 1 : 0;
    }
    // A disabled button is painted flat in clBtnFace.
    if (!activ)
        susStanga = josDreapta = f = clBtnFace;
    // The mask is rebuilt only when the size differs from the cached one; the cache starts as an
    // invalid QSize, so the first paint always builds it.
    if (FMarimeRegiune != size()) {
        setMask(RegiuneButon(width(), height(), FCornerW));
        FMarimeRegiune = size();
    }
    const int W = width(), H = height();
    const auto exterior = OctogonButon(0, 0, W, H, FCornerW);
    const auto interior = OctogonButon(bevel, bevel, W - bevel, H - bevel, FCornerW);
    QPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(ToQColor(susStanga));
    // The light band runs between the outer and inner octagons along the left and top; the dark
    // band below it covers the bottom and right.
    p.drawPolygon(QPolygon{exterior[0], exterior[1], exterior[2], exterior[3], interior[3], interior[2],
                           interior[1], interior[0], interior[7], interior[6], exterior[6], exterior[7]});
    p.setBrush(ToQColor(josDreapta));
    p.drawPolygon(QPolygon{exterior[3], exterior[4], exterior[5], exterior[6], interior[6], interior[5],
                           interior[4], interior[3]});
    if (hasFocus() && activ) {
        TColor inel = f;
        // Focus draws up to 20 nested octagons, each one pixel smaller and with the colour
        // adjusted a step further. Example: H=30, bevel 1 gives rings for i = 1..14, stopping when
        // 30-2i reaches 0.
        for (int k = 0; k < 20; ++k) {
            const int i = bevel + k;
            if (H - 2 * i <= 0)
                break;
            const auto o = OctogonButon(i, i, W - i, H - i, FCornerW);
            p.setBrush(ToQColor(inel));
            p.drawPolygon(Poligon(o));
            inel = AjusteazaCuloare(-2, -2, 2, inel);
        }
    } else {
        p.setBrush(ToQColor(f));
        p.drawPolygon(Poligon(interior));
    }
    const QFontMetrics fm(font());
    const int tw = FCaption.isEmpty() ? 0 : fm.horizontalAdvance(FCaption);
    const int th = FCaption.isEmpty() ? 0 : fm.ascent();
    const PozitiiFataButon poz = PozitiiButon(FUnde, W - 2 * bevel, H - 2 * bevel, tw, th, FPicture.width(),
                                              FPicture.height(), fm.descent());
    if (!FPicture.isNull())
        p.drawPixmap(poz.Imagine, FPicture);
    if (!FCaption.isEmpty()) {
        p.setPen(palette().color(activ ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        // drawText takes a baseline, so the ascent is added to the top-left position from
        // PozitiiButon.
        p.drawText(poz.Text + QPoint(0, fm.ascent()), FCaption);
    }
}

void TNiceButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        FApasat = true;
        update();
    }
}

void TNiceButton::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    // Hover counts only inside the octagon, so the cut-off corners do not light the button.
    const bool inauntru = rect().contains(p) && InOctogon(OctogonButon(0, 0, width(), height(), 4), p);
    const bool apasat = inauntru && (event->buttons() & Qt::LeftButton);
    // The repaint happens only when hover or press state actually changes.
    if (inauntru == FHover && apasat == FApasat)
        return; // nothing to repaint on an ordinary move
    FHover = inauntru;
    FApasat = apasat;
    update();
}

void TNiceButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The click is decided by the rectangle at release, not the octagon.
    const bool peButon = rect().contains(event->position().toPoint());
    FApasat = false;
    // repaint draws at once, so the raised face is on screen before OnClick's handlers run.
    repaint();
    if (peButon)
        emit OnClick();
    FHover = false;
    update();
}

void TNiceButton::leaveEvent(QEvent *)
{
    FHover = FApasat = false;
    update();
}

namespace {
bool TastaDeClic(int tasta)
{
    return tasta == Qt::Key_Return || tasta == Qt::Key_Enter || tasta == Qt::Key_Space;
}
} // namespace

void TNiceButton::keyPressEvent(QKeyEvent *event)
{
    if (!TastaDeClic(event->key())) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Auto-repeat is ignored, and the key is remembered so that only its own release clicks.
    if (!event->isAutoRepeat()) {
        FTastaApasata = event->key();
        FApasat = true;
        update();
    }
}

void TNiceButton::keyReleaseEvent(QKeyEvent *event)
{
    if (!TastaDeClic(event->key())) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    if (event->isAutoRepeat())
        return;
    // Example: Space held while focus moves here was cleared by focusInEvent, so releasing Space
    // does not click.
    const bool apasataAici = FTastaApasata == event->key();
    FTastaApasata = 0;
    FApasat = false;
    update();
    if (apasataAici)
        emit OnClick();
}

void TNiceButton::focusInEvent(QFocusEvent *event)
{
    // Focus changes drop any press state, so a key held across the change never clicks.
    FApasat = false;
    FTastaApasata = 0;
    QWidget::focusInEvent(event);
    update();
}

void TNiceButton::focusOutEvent(QFocusEvent *event)
{
    FApasat = false;
    FTastaApasata = 0;
    QWidget::focusOutEvent(event);
    update();
}

void TNiceButton::changeEvent(QEvent *event)
{
    // Colours depend on isEnabled, so enabling or disabling needs a repaint.
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

} // namespace glebar
