#pragma once

// The borderless popup form with cut corners (TNicePopUp), the owner-drawn
// button with cut corners (TNiceButton) and the colour mix it applies to its
// face (TColorTransform). The outlines are plain functions of the size so
// that they can be checked without a window.

#include "platform/core/Color.h"

#include <QDialog>
#include <QPixmap>
#include <QPoint>
#include <QRegion>
#include <QWidget>

#include <array>
#include <cstdint>

namespace glebar {

// ---- Colour mix ----------------------------------------------------------------------

struct TColorTransform
{
    TColor MixColor = 255;
    std::uint8_t BaseColorW = 50;
    std::uint8_t MixColorW = 50;
    bool EnableMix = false;

    // Each component becomes the weighted mean of the colour and MixColor
    // (at most 255); unchanged when the mix is off or both weights are 0.
    TColor Transforma(TColor culoare) const;
};

// ---- Outlines -----------------------------------------------------------------------------

// The face of a popup of client size W x H with corner cut C (the 3 pixels
// beyond the face are for the shadow).
std::array<QPoint, 8> PoligonFataPopup(int W, int H, int C);
std::array<QPoint, 12> PoligonUmbraPopup(int W, int H, int C);
// The window region: the face, with the shadow joined when umbra is set.
QRegion RegiunePopup(int W, int H, int C, bool umbra);

// The button octagon of a rectangle given by its left, top and (exclusive)
// right and bottom edges.
std::array<QPoint, 8> OctogonButon(int l, int t, int r, int b, int c);
// The button's window region: the client octagon with its last four points
// one pixel further out.
QRegion RegiuneButon(int W, int H, int c);
// True when the point lies inside the octagon (edges included).
bool InOctogon(const std::array<QPoint, 8> &octogon, const QPoint &p);

enum TUndePunImaginea { zubSus, zubStanga };

struct PozitiiFataButon
{
    QPoint Imagine;
    QPoint Text; // top-left of the caption
};

// Where a button draws its picture and caption inside the inset rectangle of
// size W' x H': tw and th the caption's width and ascent (0 without a
// caption), pw and ph the picture's size (0 without one), a the font's descent.
PozitiiFataButon PozitiiButon(TUndePunImaginea unde, int W, int H, int tw, int th, int pw, int ph, int a);

// ---- Popup form -------------------------------------------------------------------------------

class TNicePopUp : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(int CornerW READ CornerW WRITE SetCornerW)
    Q_PROPERTY(bool HaveShadow READ HaveShadow WRITE SetHaveShadow)

public:
    explicit TNicePopUp(QWidget *parent = nullptr);

    int CornerW() const { return FCornerW; }
    void SetCornerW(int valoare);
    bool HaveShadow() const { return FHaveShadow; }
    void SetHaveShadow(bool valoare);

    // Shapes the window from its current size; call after resizing.
    void AplicaRegiune();
    // Applies the region and shows the form modally; returns the result.
    int ShowModal();

    bool Trage() const { return FTrage; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int FCornerW = 10;
    bool FHaveShadow = false;
    bool FTrage = false;
    QPoint FUltimaPozitie;
};

// ---- Button ---------------------------------------------------------------------------------

// Return, keypad Enter or Space clicks the button on its release, and only
// after its own press on the button: a release whose press went elsewhere
// (the Enter that accepted a dialog opened by this button, then came back
// here with the focus) clicks nothing, and losing the focus forgets a press.
class TNiceButton : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int CornerW READ CornerW WRITE SetCornerW)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)

public:
    explicit TNiceButton(QWidget *parent = nullptr);

    int CornerW() const { return FCornerW; }
    void SetCornerW(int valoare);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &text);
    TColor BkColor() const { return FBkColor; }
    void SetBkColor(TColor culoare);
    void SetPicture(const QPixmap &imagine);
    const QPixmap &Picture() const { return FPicture; }
    TUndePunImaginea UndePunImaginea() const { return FUnde; }
    void SetUndePunImaginea(TUndePunImaginea unde);
    TColorTransform &BgColorTransform() { return FTransform; }
    void SetBgColorTransform(const TColorTransform &t);

    bool Hover() const { return FHover; }
    bool Apasat() const { return FApasat; }

signals:
    void OnClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int FCornerW = 4;
    QString FCaption;
    TColor FBkColor = clInfoBk;
    QPixmap FPicture;
    TUndePunImaginea FUnde = zubStanga;
    TColorTransform FTransform;
    bool FHover = false;
    bool FApasat = false;
    int FTastaApasata = 0; // the key pressed on this button and not yet released, or 0
    QSize FMarimeRegiune;
};

} // namespace glebar
