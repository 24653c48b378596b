/*
 * Loads a picture from a pack named by a resource indicator and draws it in a widget, at a
 * rectangle worked out by DreptunghiImagine. Each setter stores its value, then calls Schimbat,
 * which applies AutoSize, decides whether the widget paints opaquely and schedules a repaint;
 * paintEvent draws the picture into DestRect. The folder searched for packs is one value for the
 * whole process: SetDirectorProgram sets it, and every SetIndicativER reads it.
 */
#include "foundation/controls/ErImage.h"

#include "foundation/controls/AccesResursaExterna.h"
#include "platform/core/Exceptions.h"

#include <QPainter>

namespace glebar {

namespace {

QString &DirectorProgramImagini()
{
    // Function-local static shared by every TERImage; it stays empty until SetDirectorProgram is
    // called.
    static QString director;
    return director;
}

} // namespace

QRect DreptunghiImagine(const QSize &control, const QSize &imagine, bool stretch, bool proportional,
                        bool center)
{
    const int cw = control.width(), ch = control.height();
    // Held in qint64 so products such as cw * ph cannot overflow int on large pictures.
    qint64 w = imagine.width(), h = imagine.height();
    // Example, proportional: a 200x100 picture in a 100x50 control gives w = 100, h = 100*100/200
    // = 50; a 100x300 picture gives h = 50, w = 50*100/300 = 16.
    if (stretch || (proportional && (w > cw || h > ch))) {
        // A picture with a zero side skips the ratio and falls to the else branch, which fills the
        // whole control.
        if (proportional && w > 0 && h > 0) {
            const qint64 pw = w, ph = h;
            if (pw > ph) {
                w = cw;
                h = cw * ph / pw;
                if (h > ch) {
                    h = ch;
                    w = ch * pw / ph;
                }
            } else {
                h = ch;
                w = ch * pw / ph;
                if (w > cw) {
                    w = cw;
                    h = cw * ph / pw;
                }
            }
        } else {
            w = cw;
            h = ch;
        }
    }
    int x = 0, y = 0;
    if (center) {
        // Negative when an unscaled picture is larger than the control: a 140-wide picture in a
        // 100-wide control gets x = -20, so it overflows evenly on both sides.
        x = int((cw - w) / 2);
        y = int((ch - h) / 2);
    }
    return QRect(x, y, int(w), int(h));
}

QImage IncarcaImagineER(const QString &indicativ, const QString &directorProgram)
{
    // Without a ':' there is no pack/name pair, so an empty image is returned without searching.
    if (indicativ.isEmpty() || !indicativ.contains(QLatin1Char(':')))
        return QImage();
    QString fisier, nume;
    ImparteIndicativ(indicativ, fisier, nume);
    const QString cale = CautaPachet(fisier, directorProgram, false);
    if (cale.isEmpty())
        return QImage();
    const ResursaExterna resursa = CitesteResursaDinPachet(cale, nume);
    const char *format = nullptr;
    switch (resursa.Tip) {
    case ResursaBmp:
        format = "BMP";
        break;
    case ResursaJpeg:
        format = "JPG";
        break;
    case ResursaPng:
        format = "PNG";
        break;
    default:
        throw Exception(QStringLiteral("Resursa exista dar nu este de tip BMP, JPG sau PNG!"));
    }
    QImage imagine;
    if (!imagine.loadFromData(resursa.Date, format))
        throw Exception(QStringLiteral("Resursa %1 nu se poate citi ca imagine %2!")
                            .arg(indicativ, QString::fromLatin1(format)));
    return imagine;
}

TERImage::TERImage(QWidget *parent) : QWidget(parent)
{
    resize(105, 105);
}

void TERImage::SetDirectorProgram(const QString &director)
{
    DirectorProgramImagini() = director;
}

void TERImage::SetIndicativER(const QString &indicativ)
{
    SetPicture(IncarcaImagineER(indicativ, DirectorProgramImagini()));
    // Set only after loading succeeds, so a throw leaves both the picture and the indicator text
    // unchanged.
    FIndicativ = indicativ;
}

void TERImage::SetPicture(const QImage &imagine)
{
    FImagine = imagine;
    Schimbat();
}

void TERImage::SetCenter(bool v)
{
    FCenter = v;
    Schimbat();
}

void TERImage::SetProportional(bool v)
{
    FProportional = v;
    Schimbat();
}

void TERImage::SetStretch(bool v)
{
    FStretch = v;
    Schimbat();
}

void TERImage::SetAutoSize(bool v)
{
    FAutoSize = v;
    Schimbat();
}

void TERImage::Schimbat()
{
    // Resizing first means the opacity test below uses the new size.
    if (FAutoSize && !FImagine.isNull())
        resize(FImagine.size());
    // Opaque only when the picture covers the whole control and has no alpha.
    setAttribute(Qt::WA_OpaquePaintEvent,
                 !FImagine.isNull() && !FImagine.hasAlphaChannel() && DestRect().contains(rect()));
    update();
}

QRect TERImage::DestRect() const
{
    return DreptunghiImagine(size(), FImagine.size(), FStretch, FProportional, FCenter);
}

void TERImage::paintEvent(QPaintEvent *)
{
    if (FImagine.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(DestRect(), FImagine);
}

} // namespace glebar
