/*
 * Keeps the editing state of the program's own edit fields apart from any window:
 * StareDupaEveniment steps a field's look state, TZubModelText holds text, 1-based caret P and
 * signed selection S, and TZubModelNumeric narrows what text is allowed and converts it to scaled
 * integers. Every user edit goes through Inlocuieste or the key handlers, which ask the virtual
 * TextIncape before storing a candidate and then call OnChange. Pixel work is delegated to the
 * Masoara callback, and the clipboard and navigation to the other std::function members, so any of
 * them may be left empty.
 */
#include "foundation/controls/ZubEditModel.h"

#include "foundation/text/WinUtil.h"

#include "platform/core/Exceptions.h"

#include <QRegularExpression>
#include <QtGlobal>

#include <algorithm>
#include <limits>

namespace glebar {

std::uint8_t StareDupaEveniment(std::uint8_t stare, TZubEvenimentStare ev, bool areFocus)
{
    // States 0..2 are the read-only group; each event moves within the current group and never
    // switches between read-only and editable.
    const bool citire = stare <= 2;
    switch (ev) {
    case TZubEvenimentStare::CursorPlecat:
    case TZubEvenimentStare::MouseAfara:
        // Leaving only drops hover (1 to 0, 4 to 3); a focused state stays focused.
        if (stare == 1)
            return 0;
        if (stare == 4)
            return 3;
        return stare;
    case TZubEvenimentStare::FocusPrimit:
        return citire ? 2 : 5;
    case TZubEvenimentStare::FocusPierdut:
        return citire ? 0 : 3;
    case TZubEvenimentStare::CapturaPierduta:
        // After a lost mouse capture the state is rebuilt from areFocus alone: focused (2 or 5)
        // with the focus, idle (0 or 3) without it.
        if (citire)
            return areFocus ? 2 : 0;
        return areFocus ? 5 : 3;
    case TZubEvenimentStare::MouseInauntru:
        if (stare == 0)
            return 1;
        if (stare == 3)
            return 4;
        return stare;
    }
    // Reached only for an event value outside the enumeration; the state stays as it was.
    return stare;
}

// ---- Text model -------------------------------------------------------------------

void TZubModelText::SetSelectie(int p, int s)
{
    const int lungime = int(text_.size());
    // The caret is clamped to 1..length+1 first, then the moving end to the same range, and S is
    // recomputed from both: on "abc", (5, -1) becomes P 4, S -1.
    p_ = std::clamp(p, 1, lungime + 1);
    s_ = std::clamp(p_ + s, 1, lungime + 1) - p_;
}

QString TZubModelText::Inainte() const
{
    // Each part uses the lower and upper ends regardless of the sign of S: on "abcd" with P 4 and
    // S -2, Inainte is "a", Selectie "bc", Dupa "d".
    return text_.left(std::min(p_, p_ + s_) - 1);
}

QString TZubModelText::Selectie() const
{
    return text_.mid(std::min(p_, p_ + s_) - 1, std::abs(s_));
}

QString TZubModelText::Dupa() const
{
    return text_.mid(std::max(p_, p_ + s_) - 1);
}

bool TZubModelText::TextIncape(QString &candidat) const
{
    if (LatimeClient <= 0 || !Masoara)
        return true;
    // Keeps 8 pixels spare: with LatimeClient 100 a text must measure under 92.
    return Masoara(candidat) + 8 < LatimeClient;
}

bool TZubModelText::SetText(const QString &text)
{
    QString candidat = text;
    // An unchanged text returns false and leaves the caret and selection where they were, without
    // OnChange.
    if (candidat == text_ || !TextIncape(candidat))
        return false;
    text_ = candidat;
    p_ = int(text_.size()) + 1;
    s_ = 0;
    if (OnChange)
        OnChange();
    return true;
}

void TZubModelText::SetTextValoare(const QString &text)
{
    // Unlike SetText, the caret is always reset, but OnChange fires only when the text actually
    // changes.
    const bool schimbat = text != text_;
    text_ = text;
    p_ = int(text_.size()) + 1;
    s_ = 0;
    if (schimbat && OnChange)
        OnChange();
}

bool TZubModelText::Inlocuieste(const QString &inserat)
{
    // Taken before text_ changes because the new caret is placed after inainte plus the inserted
    // text.
    const QString inainte = Inainte();
    QString candidat = inainte + inserat + Dupa();
    // The candidate may be rewritten by TextIncape (the numeric model turns "." into ","), and the
    // rewritten text is what gets stored.
    if (candidat == text_ || !TextIncape(candidat))
        return false;
    text_ = candidat;
    s_ = 0;
    p_ = int(inainte.size() + inserat.size()) + 1;
    if (OnChange)
        OnChange();
    return true;
}

bool TZubModelText::Caracter(QChar c)
{
    // Control characters and DEL are refused here; Return, Backspace and the like go through Tasta
    // instead.
    if (c.unicode() <= 31 || c.unicode() == 127)
        return false;
    return Inlocuieste(QString(c));
}

void TZubModelText::Copiaza() const
{
    const QString sel = Selectie();
    if (!sel.isEmpty() && ScrieClipboard)
        ScrieClipboard(sel);
}

void TZubModelText::Taie()
{
    Copiaza();
    // Copies first, then deletes only when there was a selection, so a cut with nothing selected
    // changes nothing.
    if (s_ != 0)
        Inlocuieste(QString());
}

void TZubModelText::Lipeste()
{
    const QString text = CitesteClipboard ? CitesteClipboard() : QString();
    if (!text.isEmpty())
        Inlocuieste(text);
}

namespace {

bool EsteSeparator(QChar c)
{
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u' ' || c == u',' || c == u'.';
}

} // namespace

int TZubModelText::CuvantAnterior(int limita) const
{
    // limita is a 1-based boundary, so i counts the characters before it; separators are skipped
    // back, then the word, giving the word's start: on "ab cd" from the end this returns 4.
    int i = limita - 1; // characters before the boundary are 0..i-1
    while (i > 0 && EsteSeparator(text_.at(i - 1)))
        --i;
    while (i > 0 && !EsteSeparator(text_.at(i - 1)))
        --i;
    return i + 1;
}

int TZubModelText::CuvantUrmator(int limita) const
{
    const int n = int(text_.size());
    int i = limita - 1;
    // Skips the rest of the current word, then the separators after it: on "ab cd" from boundary 1
    // this returns 4.
    while (i < n && !EsteSeparator(text_.at(i)))
        ++i;
    while (i < n && EsteSeparator(text_.at(i)))
        ++i;
    return i + 1;
}

bool TZubModelText::Tasta(int tasta, bool shift, bool ctrl)
{
    const int lungime = int(text_.size());
    // Every key held with Ctrl is reported as handled, including ones that do nothing, so none
    // reaches Caracter.
    if (ctrl) {
        switch (tasta) {
        case Qt::Key_Left:
        case Qt::Key_Right: {
            const int tinta =
                tasta == Qt::Key_Left ? CuvantAnterior(CapatMobil()) : CuvantUrmator(CapatMobil());
            // With Shift the anchor P stays and only the moving end jumps to the word boundary.
            if (shift)
                s_ = tinta - p_;
            else
                p_ = tinta, s_ = 0;
            return true;
        }
        case Qt::Key_C:
        case Qt::Key_Delete:
        case Qt::Key_Insert:
            // Ctrl+Shift with C, Delete or Insert does nothing but still counts as handled.
            if (!shift) {
                Copiaza();
                return true;
            }
            return true;
        case Qt::Key_V:
            if (!shift)
                Lipeste();
            return true;
        case Qt::Key_X:
            if (!shift)
                Taie();
            return true;
        default:
            return true; // other keys with Ctrl do nothing here
        }
    }
    if (shift) {
        switch (tasta) {
        // Home and End with Shift keep the anchor and move the selection's far end to the first or
        // last boundary.
        case Qt::Key_Home:
            s_ = 1 - p_;
            return true;
        case Qt::Key_End:
            s_ = lungime + 1 - p_;
            return true;
        case Qt::Key_Left:
            if (CapatMobil() > 1)
                --s_;
            return true;
        case Qt::Key_Right:
            if (CapatMobil() < lungime + 1)
                ++s_;
            return true;
        case Qt::Key_Insert:
            Lipeste();
            return true;
        case Qt::Key_Delete:
            Taie();
            return true;
        default:
            return false; // shifted characters arrive through Caracter
        }
    }
    switch (tasta) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (UrmatorulControl)
            UrmatorulControl();
        return true;
    case Qt::Key_Backspace:
        if (s_ != 0) {
            Inlocuieste(QString());
        } else {
            // Removes the character just before the caret; when P is 1 the candidate is built but
            // nothing is stored.
            QString candidat = text_.left(p_ - 2 < 0 ? 0 : p_ - 2) + text_.mid(p_ - 1);
            // Bypasses Inlocuieste and SetText so that the caret steps back one place instead of
            // jumping to the end.
            if (p_ > 1 && TextIncape(candidat)) {
                const bool schimbat = candidat != text_;
                text_ = candidat;
                p_ = std::max(1, p_ - 1);
                if (schimbat && OnChange)
                    OnChange();
            }
        }
        return true;
    case Qt::Key_Delete:
        if (s_ != 0) {
            Inlocuieste(QString());
        } else if (p_ <= lungime) {
            const int p = p_;
            // SetText puts the caret at the end, so on success it is put back where the deleted
            // character was; a refused deletion leaves it unchanged.
            if (SetText(text_.left(p - 1) + text_.mid(p)))
                p_ = p;
        }
        return true;
    case Qt::Key_Home:
        p_ = 1, s_ = 0;
        return true;
    case Qt::Key_End:
        p_ = lungime + 1, s_ = 0;
        return true;
    case Qt::Key_Up:
    case Qt::Key_Left:
        // OnUp fires first and the caret still moves as with Left.
        if (tasta == Qt::Key_Up && OnUp)
            OnUp();
        // A selection collapses onto the anchor P without moving it; only with nothing selected
        // does the caret step, and at the first boundary Left calls OnLeft instead.
        if (s_ != 0)
            s_ = 0;
        else if (p_ > 1)
            --p_;
        else if (tasta == Qt::Key_Left && OnLeft)
            OnLeft();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Right:
        if (tasta == Qt::Key_Down && OnDown)
            OnDown();
        // Mirrors the Left case: a selection collapses onto P, otherwise the caret steps right,
        // and at the end Right calls OnRight.
        if (s_ != 0)
            s_ = 0;
        else if (p_ < lungime + 1)
            ++p_;
        else if (tasta == Qt::Key_Right && OnRight)
            OnRight();
        return true;
    default:
        return false;
    }
}

void TZubModelText::FocusPrimit(bool editabil)
{
    // Selects everything with the caret at 1 and S equal to the length, so the moving end sits
    // after the last character.
    if (editabil && AutoSelectOnEnter) {
        p_ = 1;
        s_ = int(text_.size());
    } else {
        p_ = int(text_.size()) + 1;
        s_ = 0;
    }
}

int TZubModelText::XLimita(int limita) const
{
    if (!Masoara)
        return 0;
    return Masoara(text_.left(std::max(0, limita - 1)));
}

int TZubModelText::LimitaLa(int x) const
{
    const int n = int(text_.size());
    if (!Masoara)
        return n + 1;
    int cea = 1;
    int distanta = std::abs(x);
    // Every boundary is measured in turn; the strict comparison keeps the earlier boundary on a
    // tie, and boundary 1 is scored as lying at pixel 0.
    for (int b = 2; b <= n + 1; ++b) {
        const int d = std::abs(XLimita(b) - x);
        if (d < distanta)
            cea = b, distanta = d;
    }
    return cea;
}

void TZubModelText::ClickLa(int x)
{
    p_ = LimitaLa(x);
    s_ = 0;
}

void TZubModelText::TrageLa(int x)
{
    // Drag keeps P as the anchor from ClickLa and moves only the selection's far end.
    s_ = LimitaLa(x) - p_;
}

// ---- Numeric model ---------------------------------------------------------------

bool TZubModelNumeric::TextIncape(QString &candidat) const
{
    int minus = 0;
    int marcaj = -1;
    for (int i = 0; i < candidat.size(); ++i) {
        const QChar c = candidat.at(i);
        // A minus is allowed only as the first character.
        if (c == u'-') {
            if (i != 0 || ++minus > 1)
                return false;
        } else if (c == u',' || c == u'.') {
            if (marcaj >= 0)
                return false;
            marcaj = i;
        } else if (c < u'0' || c > u'9') {
            return false;
        }
    }
    if (marcaj >= 0) {
        const int dupa = int(candidat.size()) - marcaj - 1;
        // marcaj + dupa is the length minus one, so a text with a mark may have 18 characters and
        // one without may have only 17.
        if (dupa > NrCifreDupaVirgula || marcaj + dupa >= 18)
            return false;
    } else if (candidat.size() >= 18) {
        return false;
    }
    // Normalised in place, so the stored text always uses "," as its decimal mark.
    candidat.replace(u'.', u',');
    return TZubModelText::TextIncape(candidat);
}

namespace {

[[noreturn]] void NuEsteNumar(const QString &text)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}

std::int64_t CitesteInt64(const QString &text)
{
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    if (!ok)
        NuEsteNumar(text);
    return v;
}

void Imparte(const QString &text, QString &intreg, QString &fractie)
{
    // Splits at the first "," or "."; a leading "-" stays in the integer part.
    const qsizetype marcaj = text.indexOf(QRegularExpression(QStringLiteral("[,.]")));
    intreg = marcaj < 0 ? text : text.left(marcaj);
    fractie = marcaj < 0 ? QString() : text.mid(marcaj + 1);
}

QString Modul(std::int64_t v, std::int64_t scara, int cifre, bool mereuFractie, int cifreScrise)
{
    const std::uint64_t m = ModulValoare(v);
    QString text = v < 0 ? QStringLiteral("-") : QString();
    text += QString::number(m / std::uint64_t(scara));
    const std::uint64_t rest = m % std::uint64_t(scara);
    // The fraction is padded to cifre digits then cut to cifreScrise: for SetAsCurrency(-123456)
    // this gives "-12,34"; SetCuDouaZecimale(1200) gives "12" because the remainder is 0 and not
    // forced.
    if (rest != 0 || mereuFractie)
        text += u',' + QStringLiteral("%1").arg(rest, cifre, 10, QLatin1Char('0')).left(cifreScrise);
    return text;
}

} // namespace

std::int64_t TZubModelNumeric::CuZecimale(int cifre) const
{
    QString intreg, fractie;
    Imparte(Text(), intreg, fractie);
    // Pads or cuts the fraction to cifre digits and glues it to the integer part, sign included:
    // "-3,5" with two decimals parses "-350", "0,1234" parses "012".
    fractie = fractie.leftJustified(cifre, u'0', true);
    return CitesteInt64(intreg + fractie);
}

std::int64_t TZubModelNumeric::CuDouaZecimale() const
{
    return CuZecimale(2);
}

std::int64_t TZubModelNumeric::CuPatruZecimale() const
{
    return CuZecimale(4);
}

std::int64_t TZubModelNumeric::CuDoiPatruZecimale() const
{
    const std::int64_t v = CuDouaZecimale();
    // The range is checked before multiplying by 100, so an overflow raises EConvertError instead
    // of wrapping.
    if (v > std::numeric_limits<std::int64_t>::max() / 100 ||
        v < std::numeric_limits<std::int64_t>::min() / 100)
        NuEsteNumar(Text());
    return v * 100;
}

std::int64_t TZubModelNumeric::FaraZecimale() const
{
    QString intreg, fractie;
    Imparte(Text(), intreg, fractie);
    bool ok = false;
    // Only the integer part counts; the fraction is dropped without rounding, and an empty or
    // unparsable part reads 0.
    const qlonglong v = intreg.toLongLong(&ok);
    return ok ? v : 0;
}

std::int64_t TZubModelNumeric::AsCurrency() const
{
    QString text = Text();
    // The sign is taken from a "-" anywhere and the first character is removed, which TextIncape
    // allows only at the start; "-12,3" reads 123000 and returns -123000.
    const bool negativ = text.contains(u'-');
    if (negativ)
        text.remove(0, 1);
    QString intreg, fractie;
    Imparte(text, intreg, fractie);
    const std::int64_t parteIntreaga = intreg.isEmpty() ? 0 : CitesteInt64(intreg);
    const std::int64_t parteFractie = CitesteInt64(fractie.leftJustified(4, u'0', true));
    // integer x 10,000 + fraction must stay inside 64 bits
    if (parteIntreaga < 0 || parteFractie < 0 ||
        parteIntreaga > (std::numeric_limits<std::int64_t>::max() - parteFractie) / 10000)
        NuEsteNumar(Text());
    const std::int64_t v = parteIntreaga * 10000 + parteFractie;
    return negativ ? -v : v;
}

void TZubModelNumeric::SetCuDouaZecimale(std::int64_t v)
{
    SetTextValoare(Modul(v, 100, 2, false, 2));
}

void TZubModelNumeric::SetCuPatruZecimale(std::int64_t v)
{
    SetTextValoare(Modul(v, 10000, 4, false, 4));
}

void TZubModelNumeric::SetCuDoiPatruZecimale(std::int64_t v)
{
    // Integer division drops the last two of four decimals: 123456 is shown as "12,34".
    SetCuDouaZecimale(v / 100);
}

void TZubModelNumeric::SetFaraZecimale(std::int64_t v)
{
    SetTextValoare(QString::number(v));
}

void TZubModelNumeric::SetAsCurrency(std::int64_t v)
{
    // Always shows two decimals of a four-decimal value, keeping the comma even when the fraction
    // is zero.
    SetTextValoare(Modul(v, 10000, 4, true, 2));
}

} // namespace glebar
