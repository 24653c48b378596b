#pragma once

// The picture control that loads its picture from a picture pack by a
// resource indicator ("imagini.re:login", see AccesResursaExterna.h).

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

namespace glebar {

// Where a picture of the given size is drawn in a control of the given size:
// Stretch fills the control; Proportional scales the picture keeping its
// aspect ratio when stretching or when it is larger than the control; Center
// centres the drawn rectangle.
QRect DreptunghiImagine(const QSize &control, const QSize &imagine, bool stretch, bool proportional,
                        bool center);

// The picture of a resource indicator: empty when the pack is neither where
// the indicator says nor in the program's folder (the folder "ER" is not
// looked at). A pack that is there but lacks the resource or is damaged
// raises; a resource that is not BMP, JPEG or PNG raises "Resursa exista dar
// nu este de tip BMP, JPG sau PNG!".
QImage IncarcaImagineER(const QString &indicativ, const QString &directorProgram = QString());

class TERImage : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString IndicativER READ IndicativER WRITE SetIndicativER)
    Q_PROPERTY(bool Center READ Center WRITE SetCenter)
    Q_PROPERTY(bool Proportional READ Proportional WRITE SetProportional)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)

public:
    explicit TERImage(QWidget *parent = nullptr);

    QString IndicativER() const { return FIndicativ; }
    // Loads the picture (errors propagate) and keeps the text.
    void SetIndicativER(const QString &indicativ);

    const QImage &Picture() const { return FImagine; }
    void SetPicture(const QImage &imagine);

    bool Center() const { return FCenter; }
    void SetCenter(bool v);
    bool Proportional() const { return FProportional; }
    void SetProportional(bool v);
    bool Stretch() const { return FStretch; }
    void SetStretch(bool v);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v);

    // The rectangle the picture is drawn in.
    QRect DestRect() const;

    // The folder searched beside the indicator's path (tests); empty: the program's.
    static void SetDirectorProgram(const QString &director);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void Schimbat();

    QString FIndicativ;
    QImage FImagine;
    bool FCenter = false, FProportional = false, FStretch = false, FAutoSize = false;
};

} // namespace glebar
