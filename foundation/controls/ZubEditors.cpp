/*
 * Provides the program's own single-line edit controls, which paint their frame, text, selection
 * and caret themselves. Each control keeps a look state from 0 to 5 that is updated from mouse and
 * focus events; states 0 to 2 pick the read-only styles and 3 to 5 the editable ones from one
 * process-wide style repository. Editing, caret and selection logic live in a TZubModelText that
 * the control owns. The control wires the model's measuring, change, navigation and clipboard
 * hooks to itself, and turns key and mouse events into model calls. TZubNumEdit adds a red minus,
 * a red mark at the decimal comma and small marks between groups of three digits.
 */
#include "foundation/controls/ZubEditors.h"

#include "foundation/text/WinUtil.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/ApplicationHandler.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPainter>

namespace glebar {

// Each variation passes BaseColor to a different colour helper; cvNoVariation returns it
// unchanged.
TColor TZubColorVariation::Culoare() const
{
    switch (Variation) {
    case cvNoVariation:
        return BaseColor;
    case cvLiteBlue:
        return NuantaAlbastra20(BaseColor);
    case cvLiteGreen:
        return NuantaVerde20(BaseColor);
    case cvLiteRed:
        return NuantaRosie20(BaseColor);
    case cvLiteLiteBlue:
        return NuantaAlbastra10(BaseColor);
    case cvLiteLiteGreen:
        return NuantaVerde10(BaseColor);
    case cvLiteLiteRed:
        return NuantaRosie10(BaseColor);
    case cvLite:
        return MaiDeschis20(BaseColor);
    case cvLiteLite:
        return MaiDeschis10(BaseColor);
    // Variation is a plain int, so a value outside the enumeration can reach this point and raises
    // an error rather than returning some colour.
    default:
        throw Exception(QStringLiteral("Don't know variation"));
    }
}

// Only the fields set here differ from the TZubTextEditStyle defaults. Every style keeps a 1-pixel
// clBtnShadow border unless it sets its own, so only Hot draws a 2-pixel black frame.
TZubTextEditStyleRepository::TZubTextEditStyleRepository()
{
    // The idle editable background is derived from the system window colour rather than taken from
    // it directly, so an idle field still differs from a plain window.
    Cold.BkColor = {AjusteazaCuloare(0, 0, -5, ColorToRGB(clWindow)), cvNoVariation};
    Hot.BkColor = {clWindow, cvLiteLiteBlue};
    Hot.BorderColor = {clBlack, cvNoVariation};
    Hot.BorderWidth = 2;
    Hover.BkColor = {clWindow, cvLiteGreen};
    Hover.BorderColor = {clBtnShadow, cvLiteGreen};
    ReadOnlyCold.BkColor = {clBtnFace, cvLite};
    ReadOnlyHot.BkColor = {clBtnFace, cvLiteLiteRed};
    ReadOnlyHover.BkColor = {clBtnFace, cvLiteRed};
}

TZubTextEditStyleRepository &TZubTextEditStyleRepository::Global()
{
    // A function-local static is built on the first call and then shared by every control that
    // asks Repozitoriu(), so editing one of its styles changes the look of all those controls.
    static TZubTextEditStyleRepository repozitoriu;
    return repozitoriu;
}

// The state numbers are fixed here: 0 to 2 are the read-only idle, hover and focused looks, and 3
// to 5 the same looks for editable fields. Other code relies on this mapping when it tests for 2
// or 5 (focused) and for >= 3 (editable).
const TZubTextEditStyle &TZubTextEditStyleRepository::Stil(int stare) const
{
    switch (stare) {
    case 0:
        return ReadOnlyCold;
    case 1:
        return ReadOnlyHover;
    case 2:
        return ReadOnlyHot;
    case 3:
        return Cold;
    case 4:
        return Hover;
    case 5:
        return Hot;
    default:
        throw Exception(QStringLiteral("Don't know state"));
    }
}

// ---- Base control -------------------------------------------------------------------

TZubBaseControl::TZubBaseControl(QWidget *parent) : QWidget(parent) {}

// A control with no parent has no siblings to move to, so nothing is focused.
void TZubBaseControl::UrmatorulControl()
{
    if (!parentWidget())
        return;
    // The tab order is the window's focus chain read from the window on; it is
    // a ring, so the controls after this one are those met before coming back
    // to the window: the last control of the order has no next one.
    QWidget *fereastra = window();
    // dupa turns true once the walk has passed this control; only widgets met after that point are
    // candidates.
    bool dupa = false;
    // The step limit bounds the walk even if the focus chain never leads back to the window.
    int pasi = 0;
    for (QWidget *w = fereastra->nextInFocusChain(); w && w != fereastra && pasi < 100000;
         w = w->nextInFocusChain(), ++pasi) {
        if (w == this) {
            dupa = true;
            continue;
        }
        // Only siblings, that is widgets with the same parent, count as the next control; nested
        // children and widgets in other containers are skipped.
        if (!dupa || w->parentWidget() != parentWidget())
            continue;
        // The walk stops at the first sibling after this control, even when that sibling is
        // disabled or hidden; in that case focus stays where it is.
        if (w->isEnabled() && w->isVisible())
            w->setFocus(Qt::TabFocusReason);
        return;
    }
}

// ---- Field control ---------------------------------------------------------------------

TZubFieldBasedControl::TZubFieldBasedControl(QWidget *parent) : TZubBaseControl(parent)
{
    // Mouse tracking delivers move events without a pressed button, which mouseMoveEvent needs to
    // report hovering.
    setMouseTracking(true);
}

void TZubFieldBasedControl::SetState(std::uint8_t stare)
{
    // The widget is repainted because the frame and text styles depend on the state.
    stare_ = stare;
    update();
}

const TZubTextEditStyle &TZubFieldBasedControl::StilStare(int stare) const
{
    return Repozitoriu().Stil(stare);
}

TZubTextEditStyleRepository &TZubFieldBasedControl::Repozitoriu() const
{
    return TZubTextEditStyleRepository::Global();
}

void TZubFieldBasedControl::Eveniment(TZubEvenimentStare ev)
{
    // StareDupaEveniment maps the current state, the event and the focus flag to the next state,
    // so the same event can lead to different states depending on focus.
    const std::uint8_t noua = StareDupaEveniment(stare_, ev, hasFocus());
    // A repaint happens only when the state actually changes, so repeated hover events inside the
    // widget cost nothing.
    if (noua != stare_)
        SetState(noua);
}

void TZubFieldBasedControl::DeseneazaCadru(QPainter &p, int stare)
{
    const TZubTextEditStyle &stil = StilStare(stare);
    TColor fundal = stil.BkColor.Culoare();
    // A disabled control on a parent whose window colour is clBtnFace takes that face colour, so
    // it blends with its surroundings whatever the style says.
    if (!isEnabled() && palette().color(QPalette::Window) == ToQColor(clBtnFace))
        fundal = clBtnFace;
    p.setBrush(ToQColor(fundal));
    QPen pen(ToQColor(stil.BorderColor.Culoare()));
    pen.setWidth(stil.BorderWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    p.setPen(pen);
    // The outline runs along the last pixel row and column (width-1, height-1), so a 1-pixel pen
    // stays inside the widget; miter joins keep the corners square when BorderWidth is 2.
    const QPolygon contur(
        {QPoint(0, 0), QPoint(width() - 1, 0), QPoint(width() - 1, height() - 1), QPoint(0, height() - 1)});
    p.drawPolygon(contur);
}

void TZubFieldBasedControl::enterEvent(QEnterEvent *e)
{
    // The base handler runs first and then the state machine gets the event; the leave and focus
    // handlers below follow the same order.
    TZubBaseControl::enterEvent(e);
    Eveniment(TZubEvenimentStare::MouseInauntru);
}

void TZubFieldBasedControl::leaveEvent(QEvent *e)
{
    TZubBaseControl::leaveEvent(e);
    Eveniment(TZubEvenimentStare::CursorPlecat);
}

void TZubFieldBasedControl::focusInEvent(QFocusEvent *e)
{
    TZubBaseControl::focusInEvent(e);
    Eveniment(TZubEvenimentStare::FocusPrimit);
}

void TZubFieldBasedControl::focusOutEvent(QFocusEvent *e)
{
    TZubBaseControl::focusOutEvent(e);
    Eveniment(TZubEvenimentStare::FocusPierdut);
}

// ---- Text edit ---------------------------------------------------------------------------

TZubCustomTextEdit::TZubCustomTextEdit(QWidget *parent)
    : TZubCustomTextEdit(std::make_unique<TZubModelText>(), parent)
{
}

// The protected constructor lets a subclass supply its own model, as TZubNumEdit does with
// TZubModelNumeric; the public one delegates here with a plain text model.
TZubCustomTextEdit::TZubCustomTextEdit(std::unique_ptr<TZubModelText> model, QWidget *parent)
    : TZubFieldBasedControl(parent), model_(std::move(model))
{
    // StrongFocus accepts focus from both Tab and clicks, and the input-method attribute lets
    // composed characters arrive as key text.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    setAttribute(Qt::WA_InputMethodEnabled);
    resize(100, 24);
    // The hooks are bound once here, after model_ is set, because they all run through the model.
    Leaga();
}

void TZubCustomTextEdit::Leaga()
{
    // Text is measured with the font of the current state's style, the same font DeseneazaText
    // paints with, so the model's caret and click positions line up with the drawn glyphs.
    model_->Masoara = [this](const QString &t) {
        return QFontMetrics(StilStare(State()).Font.ToQFont()).horizontalAdvance(t);
    };
    // Each model change repaints first and then calls the screen's OnChange, if one is set; the
    // navigation hooks below only forward when a handler exists.
    model_->OnChange = [this] {
        update();
        if (OnChange)
            OnChange();
    };
    model_->OnLeft = [this] {
        if (OnLeft)
            OnLeft();
    };
    model_->OnRight = [this] {
        if (OnRight)
            OnRight();
    };
    model_->OnUp = [this] {
        if (OnUp)
            OnUp();
    };
    model_->OnDown = [this] {
        if (OnDown)
            OnDown();
    };
    // When the model asks to move on, for example after Enter, focus passes to the next sibling in
    // tab order.
    model_->UrmatorulControl = [this] { UrmatorulControl(); };
    // Copy and paste go through the application clipboard's plain text.
    model_->CitesteClipboard = [] { return QApplication::clipboard()->text(); };
    model_->ScrieClipboard = [](const QString &t) { QApplication::clipboard()->setText(t); };
}

void TZubCustomTextEdit::SetText(const QString &text)
{
    // The text goes through the model's SetText, which is the same fit test that typing uses.
    model_->SetText(text);
    update();
}

// Right alignment applies only outside the focused states 2 and 5; while editing, text always
// starts at 4 so the caret arithmetic in paintEvent stays valid.
int TZubCustomTextEdit::XText(int stare) const
{
    // For example, with width 100 and a text 40 pixels wide the text starts at 100 - 40 - 4 = 56.
    if (RightAlignNonEdit && stare != 2 && stare != 5)
        return width() - model_->Masoara(model_->Text()) - 4;
    return 4;
}

// This hook runs just before each segment is drawn, so a subclass can change the pen; here it does
// nothing.
void TZubCustomTextEdit::CuloareSegment(QPainter &p, int stare, bool neselectat)
{
    Q_UNUSED(p);
    Q_UNUSED(stare);
    Q_UNUSED(neselectat);
}

// An empty text draws nothing, so no selection highlight appears on an empty field.
void TZubCustomTextEdit::DeseneazaText(QPainter &p, int stare)
{
    if (model_->Text().isEmpty())
        return;
    const TZubTextEditStyle &stil = StilStare(stare);
    const QFont font = stil.Font.ToQFont();
    p.setFont(font);
    const QFontMetrics fm(font);
    const QColor culoareText = ToQColor(stil.FontColor.Culoare());
    // The text line is centred vertically. For example, height 24 with a font 15 pixels high gives
    // y = 4, and the baseline is then y plus the ascent.
    const int y = (height() - fm.height()) / 2;
    int x = XText(stare);
    // The clip keeps glyphs that overflow the field off the 1-pixel frame.
    p.setClipRect(rect().adjusted(1, 1, -1, -1));
    const bool focusat = stare == 2 || stare == 5;
    // The three segments are drawn in order, and each one advances x by its own width, so the
    // selection sits exactly between the text before it and the text after it.
    auto segment = [&](const QString &text, bool neselectat) {
        if (text.isEmpty())
            return;
        const int w = fm.horizontalAdvance(text);
        p.setPen(culoareText);
        if (!neselectat) {
            QColor fundal, scris = culoareText;
            // A selection gets the system highlight while focused. When unfocused, it is
            // highlighted only if KeepSelection is set, and then with a tinted highlight colour.
            if (focusat) {
                fundal = ToQColor(clHighlight);
                scris = ToQColor(clHighlightText);
            } else if (KeepSelection) {
                fundal = ToQColor(NuantaAlbastra20(ColorToRGB(clHighlight)));
                scris = ToQColor(clHighlightText);
            }
            // With neither case, fundal stays an invalid QColor, so no background is filled and
            // the selected text looks like ordinary text.
            if (fundal.isValid())
                p.fillRect(QRect(x, y + 2, w, fm.height() - 4), fundal);
            p.setPen(scris);
        }
        // The hook is called after the default pen is chosen, so an override takes precedence over
        // the normal and highlight colours.
        CuloareSegment(p, stare, neselectat);
        p.drawText(QPoint(x, y + fm.ascent()), text);
        x += w;
    };
    segment(model_->Inainte(), true);
    segment(model_->Selectie(), false);
    segment(model_->Dupa(), true);
}

void TZubCustomTextEdit::paintEvent(QPaintEvent *e)
{
    Q_UNUSED(e);
    QPainter p(this);
    try {
        // The frame is painted first so the text is drawn over its background; both use the
        // current state's style.
        DeseneazaCadru(p, State());
        DeseneazaText(p, State());
        if (hasFocus()) {
            // The clip set by DeseneazaText is lifted so the caret can be drawn.
            p.setClipping(false);
            // The caret uses the fixed left margin 4 rather than XText, which holds because
            // focused states never right-align; it is drawn 2 pixels wide, 3 pixels in from the
            // top and bottom.
            const int x = 4 + model_->XLimita(model_->CapatMobil());
            p.fillRect(QRect(x, 3, 2, height() - 6), ToQColor(clWindowText));
        }
    } catch (const std::exception &) {
        // A state or style outside the repository: nothing sensible to draw.
    }
}

void TZubCustomTextEdit::keyPressEvent(QKeyEvent *e)
{
    // A key press goes first to the model's Tasta; a key it does not handle is inserted as text
    // unless Ctrl or Alt is held or the key produced no characters.
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    // Tab, Backtab and Escape are ignored so they reach the parent for focus movement or closing a
    // dialog.
    if (e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab || e->key() == Qt::Key_Escape) {
        e->ignore();
        return;
    }
    // The model calls the screen's handlers (OnChange, OnLeft, ..., the next control).
    bool luata = true;
    // The model's work runs inside RuleazaCuHandler, so the OnChange and navigation callbacks it
    // fires also run within that call.
    RuleazaCuHandler([&] {
        if (model_->Tasta(e->key(), shift, ctrl))
            return;
        // Keys with Ctrl or Alt, or with no text, are left to the parent so window shortcuts still
        // work.
        if (ctrl || (e->modifiers() & Qt::AltModifier) || e->text().isEmpty()) {
            luata = false;
            return;
        }
        // One key event can carry several characters, for example from an input method; each is
        // fed to the model separately.
        for (QChar c : e->text())
            model_->Caracter(c);
    });
    // The event is ignored only when nothing handled it; a handled key triggers a repaint.
    if (!luata) {
        e->ignore();
        return;
    }
    update();
}

void TZubCustomTextEdit::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // A click on an unfocused field only gives it focus; the caret is placed by the next click.
    if (!hasFocus()) {
        setFocus(Qt::MouseFocusReason);
        return;
    }
    // Subtracting the 4-pixel text margin turns the widget x into a position within the text, the
    // same offset paintEvent uses for the caret.
    model_->ClickLa(int(e->position().x()) - 4);
    update();
}

void TZubCustomTextEdit::mouseMoveEvent(QMouseEvent *e)
{
    // During a drag, moves keep arriving outside the widget, so being inside or outside is decided
    // from the point rather than only from enter and leave events.
    if (!rect().contains(e->position().toPoint()))
        Eveniment(TZubEvenimentStare::MouseAfara);
    else
        Eveniment(TZubEvenimentStare::MouseInauntru);
    // Dragging with the left button extends the selection only in the focused states 2 and 5.
    if ((e->buttons() & Qt::LeftButton) && (State() == 2 || State() == 5)) {
        model_->TrageLa(int(e->position().x()) - 4);
        update();
    }
}

void TZubCustomTextEdit::focusInEvent(QFocusEvent *e)
{
    TZubFieldBasedControl::focusInEvent(e);
    // The base handler has already moved the state for the focus gain; the model is then told
    // whether the field is editable, meaning a state of 3 or higher.
    model_->FocusPrimit(State() >= 3);
    update();
}

void TZubCustomTextEdit::resizeEvent(QResizeEvent *e)
{
    TZubFieldBasedControl::resizeEvent(e);
    // The model's client width is updated only while the control is visible; showEvent sets it
    // again when the control appears, covering resizes made while it was hidden.
    if (isVisible())
        model_->LatimeClient = width();
}

void TZubCustomTextEdit::showEvent(QShowEvent *e)
{
    TZubFieldBasedControl::showEvent(e);
    model_->LatimeClient = width();
}

// ---- Numeric edit ---------------------------------------------------------------------------

TZubNumEdit::TZubNumEdit(QWidget *parent) : TZubTextEdit(std::make_unique<TZubModelNumeric>(), parent)
{
    // Numbers are right-aligned when not being edited.
    RightAlignNonEdit = true;
}

void TZubNumEdit::SetCuDouaZecimale(std::int64_t v)
{
    // Every setter hands the value to the numeric model and repaints; how the integer is scaled is
    // up to TZubModelNumeric.
    Numeric().SetCuDouaZecimale(v);
    update();
}

void TZubNumEdit::SetCuPatruZecimale(std::int64_t v)
{
    Numeric().SetCuPatruZecimale(v);
    update();
}

void TZubNumEdit::SetCuDoiPatruZecimale(std::int64_t v)
{
    Numeric().SetCuDoiPatruZecimale(v);
    update();
}

void TZubNumEdit::SetFaraZecimale(std::int64_t v)
{
    Numeric().SetFaraZecimale(v);
    update();
}

void TZubNumEdit::SetAsCurrency(std::int64_t v)
{
    Numeric().SetAsCurrency(v);
    update();
}

void TZubNumEdit::CuloareSegment(QPainter &p, int stare, bool neselectat)
{
    Q_UNUSED(stare);
    // Unselected segments of a negative number are drawn in red; the selected segment keeps the
    // pen chosen for the selection.
    if (neselectat && Text().contains(u'-'))
        p.setPen(QColor(255, 0, 0));
}

void TZubNumEdit::DeseneazaText(QPainter &p, int stare)
{
    TZubTextEdit::DeseneazaText(p, stare);
    const QString text = Text();
    // The marks are drawn on top of the text painted by the base class, using the same font and
    // the same start XText, so they line up with the glyphs.
    if (NoDots || text.isEmpty())
        return;
    const QFontMetrics fm(StilStare(stare).Font.ToQFont());
    const int x0 = XText(stare);
    const int y0 = (height() - fm.height()) / 2;
    // The comma separates the integer part; without a comma the whole text is treated as the
    // integer part.
    const qsizetype virgula = text.indexOf(u',');
    const QString intreg = virgula < 0 ? text : text.left(virgula);
    // A mark goes after prefix j when the digits left to its right are a multiple of three. For
    // "1234567" that is after "1" and after "1234", giving 1|234|567. For "-123456" the lone "-"
    // is skipped and the only mark falls after "-123".
    for (int j = 1; j < intreg.size(); ++j) {
        const QString prefix = intreg.left(j);
        if (prefix == QStringLiteral("-") || (intreg.size() - j) % 3 != 0)
            continue;
        p.fillRect(QRect(x0 + fm.horizontalAdvance(prefix) - 1, y0 + fm.height() - 1, 2, 1),
                   QColor(0, 0, 255));
    }
    if (virgula >= 0) {
        // A short red vertical line is drawn just left of the point where the fractional digits
        // begin, from mid-height down to 4 pixels above the bottom.
        const int x = x0 + fm.horizontalAdvance(intreg + u',') - 2;
        p.setPen(QColor(255, 0, 0));
        p.drawLine(x, height() / 2, x, height() - 4);
    }
}

} // namespace glebar
