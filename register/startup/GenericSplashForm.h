#pragma once

// A borderless window shaped by a picture with an alpha channel: the
// transparent parts of the picture are not part of the window, and the
// panels whose names begin with "HidePanel" keep ordinary controls usable on
// top of it (they show the picture through). The window is dragged by its
// picture, panels and labels.
//
// A derived splash builds its panels in its constructor and then calls
// FormCreate.

#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <vector>

class QFrame;
class QLabel;

namespace glebar {

class TERImage;

// The window region of a picture, as rectangles: every pixel whose alpha is
// 5 or more. A picture without an alpha channel, or whose pixels are all
// below 5, gives the rectangle (0, 0)-(width + 1, height + 1).
std::vector<QRect> DreptunghiuriRegiuneAlfa(const QImage &imagine);
QRegion RegiuneDinAlfa(const QImage &imagine);

class TGenericSplashForm : public QDialog
{
    Q_OBJECT

public:
    // indicativ: the resource indicator of the picture ("imagini.re:login").
    explicit TGenericSplashForm(const QString &indicativ, QWidget *parent = nullptr);
    ~TGenericSplashForm() override;

    TERImage *Image1 = nullptr;
    QFrame *HidePanel_VerBox = nullptr;
    QLabel *RzLabel1 = nullptr; // "Ver " + the program's version

    // The hide panels with their positions on the form, in the form's order.
    struct PanouAscuns
    {
        QFrame *Panou;
        QPoint Pozitie;
    };
    const std::vector<PanouAscuns> &PanouriAscunse() const { return FPanouri; }

    // Shows the splash modally; the result is Accepted only when confirmed.
    int ShowModal() { return exec(); }

protected:
    // Loads the picture, sizes and centres the form, collects the hide
    // panels, shapes the window and installs the dragging.
    void FormCreate();
    bool eventFilter(QObject *obiect, QEvent *eveniment) override;

private:
    void InstaleazaTragere(QWidget *w);

    QString FIndicativ;
    std::vector<PanouAscuns> FPanouri;
    QPoint FUltimaPozitie;
    bool FTrage = false;
};

} // namespace glebar
