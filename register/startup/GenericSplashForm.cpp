/*
 * Builds a frameless splash window whose visible shape follows the alpha channel of its picture,
 * and lets the clerk drag it by the picture and its panels. DreptunghiuriRegiuneAlfa cuts the
 * opaque pixels into rectangles: a large core, one block on each side of it, then single-row runs
 * for the rest. RegiuneDinAlfa joins these rectangles into a QRegion. FormCreate runs after
 * construction: it loads the picture, sizes and centres the window, builds the mask and installs
 * the event filter.
 */
#include "register/startup/GenericSplashForm.h"

#include "foundation/controls/CEVersionInfo.h"
#include "foundation/controls/CentrareForme.h"
#include "foundation/controls/ErImage.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>

namespace glebar {

namespace {

// A pixel with an alpha of 5 or more out of 255 counts as opaque; fainter pixels fall outside the
// window's shape.
constexpr int PragAlfa = 5;

} // namespace

std::vector<QRect> DreptunghiuriRegiuneAlfa(const QImage &sursa)
{
    const int W = sursa.width(), H = sursa.height();
    // This rectangle covers the whole image, one pixel larger each way. It is returned for an
    // image without alpha or without any opaque pixel, so the mask then clips nothing.
    const std::vector<QRect> intreg{QRect(0, 0, W + 1, H + 1)};
    if (!sursa.hasAlphaChannel())
        return intreg;
    // ARGB32 lets each scanline be read directly as QRgb values, whatever the source format.
    const QImage imagine = sursa.convertToFormat(QImage::Format_ARGB32);
    const auto opac = [&](int x, int y) {
        return qAlpha(reinterpret_cast<const QRgb *>(imagine.constScanLine(y))[x]) >= PragAlfa;
    };

    // The core: the widest run of the first row that holds an opaque pixel,
    // extended up and down while the whole run stays opaque.
    int y0 = -1, x1 = 0, x2 = -1;
    // Only the first row holding an opaque pixel is scanned, because setting y0 ends the outer
    // loop. That row's widest run is kept, and on a tie the leftmost run wins. For example, runs
    // at x 2..4 and 10..20 give x1=10, x2=20.
    for (int y = 0; y < H && y0 < 0; ++y)
        for (int x = 0; x < W;) {
            if (!opac(x, y)) {
                ++x;
                continue;
            }
            int sfarsit = x;
            while (sfarsit + 1 < W && opac(sfarsit + 1, y))
                ++sfarsit;
            if (sfarsit - x > x2 - x1) {
                x1 = x;
                x2 = sfarsit;
            }
            y0 = y;
            x = sfarsit + 1;
        }
    if (y0 < 0)
        return intreg;
    const auto randOpac = [&](int y) {
        for (int x = x1; x <= x2; ++x)
            if (!opac(x, y))
                return false;
        return true;
    };
    int yT = y0, yB = y0;
    while (yT > 0 && randOpac(yT - 1))
        --yT;
    while (yB + 1 < H && randOpac(yB + 1))
        ++yB;

    std::vector<QRect> dreptunghiuri{QRect(QPoint(x1, yT), QPoint(x2, yB))};
    // The coverage map holds one flag per pixel, so the final pass skips pixels already inside a
    // rectangle.
    std::vector<bool> acoperit(size_t(W) * size_t(H), false);
    const auto acopera = [&](const QRect &r) {
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                acoperit[size_t(y) * size_t(W) + size_t(x)] = true;
    };
    acopera(dreptunghiuri[0]);

    // Beside the core: columns moving outwards while their opaque pixels within
    // the current rows form one block; the block's ends narrow the rows.
    for (const int pas : {-1, 1}) {
        // The rows sus..jos start as the core's rows and can only narrow. For example, with core
        // rows 10..30, a column opaque over 12..28 narrows them to 12..28, and a next column
        // opaque over 12..20 narrows them to 12..20.
        int sus = yT, jos = yB, x = pas < 0 ? x1 - 1 : x2 + 1, ultim = pas < 0 ? x1 : x2;
        for (; x >= 0 && x < W; x += pas) {
            int prim = -1, ultimOpac = -1;
            bool gol = false;
            for (int y = sus; y <= jos; ++y) {
                if (opac(x, y)) {
                    if (prim >= 0 && ultimOpac < y - 1)
                        gol = true;
                    if (prim < 0)
                        prim = y;
                    ultimOpac = y;
                }
            }
            // The walk stops at the first column with no opaque pixel within the rows, or with a
            // gap between opaque pixels there.
            if (prim < 0 || gol)
                break;
            sus = prim;
            jos = ultimOpac;
            ultim = x;
        }
        // The side block is added only if at least one column was taken. Its final rows lie inside
        // every taken column's unbroken opaque block, so it holds opaque pixels only.
        if (ultim != (pas < 0 ? x1 : x2)) {
            const QRect r = pas < 0 ? QRect(QPoint(ultim, sus), QPoint(x1 - 1, jos))
                                    : QRect(QPoint(x2 + 1, sus), QPoint(ultim, jos));
            dreptunghiuri.push_back(r);
            acopera(r);
        }
    }

    // Every other opaque pixel, as runs within a row.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W;) {
            // Covered pixels break runs, so a row crossing the core gives separate runs on each
            // side of it.
            if (!opac(x, y) || acoperit[size_t(y) * size_t(W) + size_t(x)]) {
                ++x;
                continue;
            }
            int sfarsit = x;
            while (sfarsit + 1 < W && opac(sfarsit + 1, y) &&
                   !acoperit[size_t(y) * size_t(W) + size_t(sfarsit + 1)])
                ++sfarsit;
            // Each leftover run becomes a rectangle one row high. A noisy edge can yield many of
            // them, which is why RegiuneDinAlfa joins them in rounds.
            dreptunghiuri.emplace_back(QPoint(x, y), QPoint(sfarsit, y));
            x = sfarsit + 1;
        }
    return dreptunghiuri;
}

QRegion RegiuneDinAlfa(const QImage &imagine)
{
    // Rectangles joined pairwise, so that each union stays small.
    std::vector<QRegion> parti;
    for (const QRect &r : DreptunghiuriRegiuneAlfa(imagine))
        parti.emplace_back(r);
    // Each round halves the count, for example 5 parts become 3, then 2, then 1, instead of
    // growing one region rectangle by rectangle.
    while (parti.size() > 1) {
        std::vector<QRegion> urmatoare;
        for (size_t i = 0; i < parti.size(); i += 2)
            urmatoare.push_back(i + 1 < parti.size() ? parti[i].united(parti[i + 1]) : parti[i]);
        parti.swap(urmatoare);
    }
    return parti.empty() ? QRegion() : parti.front();
}

TGenericSplashForm::TGenericSplashForm(const QString &indicativ, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), FIndicativ(indicativ)
{
    // A translucent background keeps the picture's soft alpha edges blended, inside the mask, with
    // what lies beneath.
    setAttribute(Qt::WA_TranslucentBackground);
    Image1 = new TERImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->SetAutoSize(true);

    HidePanel_VerBox = new QFrame(this);
    HidePanel_VerBox->setObjectName(QStringLiteral("HidePanel_VerBox"));
    RzLabel1 = new QLabel(HidePanel_VerBox);
    RzLabel1->setObjectName(QStringLiteral("RzLabel1"));
    RzLabel1->setStyleSheet(QStringLiteral("color: white;"));
}

TGenericSplashForm::~TGenericSplashForm() = default;

void TGenericSplashForm::FormCreate()
{
    const QString versiune = VersiuneProgram();
    // The label stays empty when the version information is unavailable, rather than showing the
    // placeholder text.
    RzLabel1->setText(versiune.contains(InfoIndisponibila) ? QString() : QStringLiteral("Ver ") + versiune);

    Image1->SetIndicativER(FIndicativ);
    Image1->move(0, 0);
    const QImage &imagine = Image1->Picture();
    // The window takes the picture's size, or the image widget's size when no picture loaded, in
    // which case the mask below is the whole window.
    resize(imagine.isNull() ? Image1->size() : imagine.size());
    CentreazaForma(this, false);

    FPanouri.clear();
    QRegion regiune = imagine.isNull() ? QRegion(rect()) : RegiuneDinAlfa(imagine);
    for (QObject *copil : children()) {
        auto *panou = qobject_cast<QFrame *>(copil);
        // Only direct children count as panels: visible frames whose name starts with "hidepanel"
        // in any case. Each panel is raised above the image, and its geometry is added to the mask
        // so that it shows even over transparent parts of the picture.
        if (!panou || panou->isHidden() ||
            !panou->objectName().left(9).startsWith(QLatin1String("hidepanel"), Qt::CaseInsensitive))
            continue;
        panou->setFrameShape(QFrame::NoFrame);
        panou->setAutoFillBackground(false);
        panou->raise();
        FPanouri.push_back({panou, panou->pos()});
        regiune += panou->geometry();
    }
    setMask(regiune);

    installEventFilter(this);
    InstaleazaTragere(this);
}

void TGenericSplashForm::InstaleazaTragere(QWidget *w)
{
    for (QObject *copil : w->children()) {
        auto *widget = qobject_cast<QWidget *>(copil);
        if (!widget)
            continue;
        // Filters are installed recursively, but only on frames and images; the children of other
        // controls are not filtered, so those controls keep their own mouse handling.
        if (qobject_cast<QFrame *>(widget) || qobject_cast<TERImage *>(widget)) {
            // Panels and labels (a label is a frame) carry the dragging; controls inside keep theirs.
            widget->installEventFilter(this);
            InstaleazaTragere(widget);
        }
    }
}

bool TGenericSplashForm::eventFilter(QObject *obiect, QEvent *eveniment)
{
    switch (eveniment->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(eveniment);
        if (mouse->button() == Qt::LeftButton) {
            // A left press starts the drag and is consumed, so the widget under the cursor never
            // receives it.
            FTrage = true;
            FUltimaPozitie = mouse->globalPosition().toPoint();
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
        if (FTrage) {
            const QPoint acum = static_cast<QMouseEvent *>(eveniment)->globalPosition().toPoint();
            // The window moves by the change in global cursor position, so the point grabbed stays
            // under the cursor.
            move(pos() + acum - FUltimaPozitie);
            FUltimaPozitie = acum;
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (FTrage) {
            FTrage = false;
            return true;
        }
        break;
    default:
        break;
    }
    // A press with another button, moves without a drag and all other events are passed on.
    return QDialog::eventFilter(obiect, eveniment);
}

} // namespace glebar
