#pragma once

// The editing model of the program's own edit controls, without a window:
// text, caret, signed selection, keys, clipboard and the fit test (through a
// width function), the numeric variant with its values, and the look state of
// a field control.

#include <QString>

#include <cstdint>
#include <functional>

namespace glebar {

// Look states of a field control: 0..2 read-only (idle, hovered, focused),
// 3..5 editable (idle, hovered, focused).
enum class TZubEvenimentStare {
    CursorPlecat,
    FocusPrimit,
    FocusPierdut,
    CapturaPierduta,
    MouseInauntru,
    MouseAfara
};
std::uint8_t StareDupaEveniment(std::uint8_t stare, TZubEvenimentStare ev, bool areFocus);

class TZubModelText
{
public:
    virtual ~TZubModelText() = default;

    const QString &Text() const { return text_; }
    // Caret before character P (1 .. length + 1); S > 0 selects the S
    // characters from P on, S < 0 the |S| characters before P.
    int P() const { return p_; }
    int S() const { return s_; }
    void SetSelectie(int p, int s);
    QString Inainte() const;
    QString Selectie() const;
    QString Dupa() const;
    // The moving end of the selection (character boundary, 1-based).
    int CapatMobil() const { return p_ + s_; }

    // Accepts the text when it differs and the fit test allows it; caret at
    // the end, nothing selected, OnChange.
    bool SetText(const QString &text);
    // A value written by the program: the text is stored as given, without the
    // fit test (which guards the user's typing only).
    void SetTextValoare(const QString &text);

    // Whether a new text may replace the current one; may normalise it.
    virtual bool TextIncape(QString &candidat) const;

    // Typed character (code above 31, not 127); false when refused.
    bool Caracter(QChar c);
    // Keys (Qt::Key and modifiers); true when the model handled the key.
    bool Tasta(int tasta, bool shift, bool ctrl);
    // Gaining the focus in an editable state selects everything (AutoSelectOnEnter).
    void FocusPrimit(bool editabil);
    // Mouse: caret at the boundary nearest to x (text pixels, 0 = text start);
    // dragging extends the selection from P to the boundary under x.
    void ClickLa(int x);
    void TrageLa(int x);
    // Pixel offset of a boundary (1-based) from the text start.
    int XLimita(int limita) const;

    void Copiaza() const;
    void Taie();
    void Lipeste();

    bool AutoSelectOnEnter = true;
    // Width of a text in pixels; without it every text fits and widths are 0.
    std::function<int(const QString &)> Masoara;
    // Room for the text: width + 8 must stay below it. 0 or less: no window, all fits.
    int LatimeClient = 0;
    std::function<void()> OnChange, OnLeft, OnRight, OnUp, OnDown, UrmatorulControl;
    std::function<QString()> CitesteClipboard;
    std::function<void(const QString &)> ScrieClipboard;

private:
    int LimitaLa(int x) const;
    bool Inlocuieste(const QString &inserat);
    int CuvantAnterior(int limita) const;
    int CuvantUrmator(int limita) const;

    QString text_;
    int p_ = 1;
    int s_ = 0;
};

// The numeric edit: digits, one leading "-", one decimal mark ("." becomes
// ","), at most NrCifreDupaVirgula decimals and fewer than 18 characters.
class TZubModelNumeric : public TZubModelText
{
public:
    bool TextIncape(QString &candidat) const override;

    int NrCifreDupaVirgula = 2;

    // Reads raise EConvertError for a text that is not a number, and for a
    // number beyond the 64-bit range; FaraZecimale reads 0 instead.
    std::int64_t CuDouaZecimale() const;
    std::int64_t CuPatruZecimale() const;
    std::int64_t CuDoiPatruZecimale() const;
    std::int64_t FaraZecimale() const;
    std::int64_t AsCurrency() const;
    void SetCuDouaZecimale(std::int64_t v);
    void SetCuPatruZecimale(std::int64_t v);
    void SetCuDoiPatruZecimale(std::int64_t v);
    void SetFaraZecimale(std::int64_t v);
    void SetAsCurrency(std::int64_t v);

private:
    std::int64_t CuZecimale(int cifre) const;
};

} // namespace glebar
