#pragma once

// The program's own single-line edit controls: a field control that paints
// its frame, text, selection and caret itself, with looks for idle, hovered
// and focused (and again read-only) taken from one shared repository of six
// styles; and the numeric variant with "," decimals, a red minus and small
// marks under the thousands groups. The cursor leaving a control is seen
// through the control's leave event.

#include "foundation/controls/ZubEditModel.h"
#include "foundation/controls/ZubFont.h"

#include <QWidget>

#include <memory>

namespace glebar {

enum TZubColorVariationEnum : int {
    cvNoVariation,
    cvLiteBlue,
    cvLiteGreen,
    cvLiteRed,
    cvLiteLiteBlue,
    cvLiteLiteGreen,
    cvLiteLiteRed,
    cvLite,
    cvLiteLite,
};

struct TZubColorVariation
{
    TColor BaseColor = clWindow;
    int Variation = cvNoVariation;
    // The effective colour; "Don't know variation" for a value outside the enumeration.
    TColor Culoare() const;
};

struct TZubTextEditStyle
{
    TZubColorVariation BkColor;
    TZubColorVariation BorderColor{clBtnShadow, cvNoVariation};
    int BorderWidth = 1;
    TZubFont Font;
    TZubColorVariation FontColor{clWindowText, cvNoVariation};
};

class TZubTextEditStyleRepository
{
public:
    TZubTextEditStyleRepository();
    // The process-wide repository, made on first use.
    static TZubTextEditStyleRepository &Global();
    // The style of a look state 0..5; "Don't know state" otherwise.
    const TZubTextEditStyle &Stil(int stare) const;

    TZubTextEditStyle Cold, Hot, Hover, ReadOnlyCold, ReadOnlyHot, ReadOnlyHover;
};

class TZubBaseControl : public QWidget
{
    Q_OBJECT

public:
    explicit TZubBaseControl(QWidget *parent = nullptr);
    QString Version() const { return QStringLiteral("1.0"); }
    // Focuses the next control of the same parent in tab order, never wrapping.
    virtual void UrmatorulControl();
};

class TZubFieldBasedControl : public TZubBaseControl
{
    Q_OBJECT

public:
    explicit TZubFieldBasedControl(QWidget *parent = nullptr);
    std::uint8_t State() const { return stare_; }
    virtual void SetState(std::uint8_t stare);
    virtual const TZubTextEditStyle &StilStare(int stare) const;
    virtual TZubTextEditStyleRepository &Repozitoriu() const;

protected:
    virtual void DeseneazaCadru(QPainter &p, int stare);
    void Eveniment(TZubEvenimentStare ev);

    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    std::uint8_t stare_ = 3;
};

class TZubCustomTextEdit : public TZubFieldBasedControl
{
    Q_OBJECT

public:
    explicit TZubCustomTextEdit(QWidget *parent = nullptr);

    QString Text() const { return model_->Text(); }
    // Through the fit test, like typing.
    void SetText(const QString &text);
    TZubModelText &Model() { return *model_; }
    const TZubModelText &Model() const { return *model_; }

    bool KeepSelection = false;
    bool RightAlignNonEdit = false;
    bool AutoSelectOnEnter() const { return model_->AutoSelectOnEnter; }
    void SetAutoSelectOnEnter(bool v) { model_->AutoSelectOnEnter = v; }
    std::function<void()> OnChange, OnLeft, OnRight, OnUp, OnDown;

protected:
    explicit TZubCustomTextEdit(std::unique_ptr<TZubModelText> model, QWidget *parent);

    virtual void DeseneazaText(QPainter &p, int stare);
    virtual void CuloareSegment(QPainter &p, int stare, bool neselectat);
    // Where the text starts in the current state.
    int XText(int stare) const;

    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void Leaga();

    std::unique_ptr<TZubModelText> model_;
};

class TZubTextEdit : public TZubCustomTextEdit
{
    Q_OBJECT

public:
    // Inherits both constructors with their access (the model one stays protected).
    using TZubCustomTextEdit::TZubCustomTextEdit;
};

class TZubNumEdit : public TZubTextEdit
{
    Q_OBJECT

public:
    explicit TZubNumEdit(QWidget *parent = nullptr);

    bool NoDots = false;
    int NrCifreDupaVirgula() const { return Numeric().NrCifreDupaVirgula; }
    void SetNrCifreDupaVirgula(int n) { Numeric().NrCifreDupaVirgula = n; }

    std::int64_t CuDouaZecimale() const { return Numeric().CuDouaZecimale(); }
    std::int64_t CuPatruZecimale() const { return Numeric().CuPatruZecimale(); }
    std::int64_t CuDoiPatruZecimale() const { return Numeric().CuDoiPatruZecimale(); }
    std::int64_t FaraZecimale() const { return Numeric().FaraZecimale(); }
    std::int64_t AsCurrency() const { return Numeric().AsCurrency(); }
    void SetCuDouaZecimale(std::int64_t v);
    void SetCuPatruZecimale(std::int64_t v);
    void SetCuDoiPatruZecimale(std::int64_t v);
    void SetFaraZecimale(std::int64_t v);
    void SetAsCurrency(std::int64_t v);

    TZubModelNumeric &Numeric() { return static_cast<TZubModelNumeric &>(Model()); }
    const TZubModelNumeric &Numeric() const { return static_cast<const TZubModelNumeric &>(Model()); }

protected:
    void DeseneazaText(QPainter &p, int stare) override;
    void CuloareSegment(QPainter &p, int stare, bool neselectat) override;
};

} // namespace glebar
