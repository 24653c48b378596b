#pragma once

// A single-line edit for numbers: it refuses every edit (typing, deleting,
// cutting, pasting) that would leave an invalid number, turns "." into ",",
// marks the thousands groups with small dots under the text, and reads and
// writes its text as a scaled 64-bit integer (IntValue).

#include <QLineEdit>
#include <QString>
#include <QValidator>

#include <cstdint>
#include <functional>
#include <vector>

namespace glebar {

// An optional leading "-", then digits with at most one decimal mark ("," or
// "."), at most 17 digits before it and 17 after it. The empty text is
// acceptable.
bool TextNumarAcceptat(const QString &text);

// The indices of the characters after which a group mark stands: in the
// integer part after every digit followed by a positive multiple of three
// digits, in the fraction after every third digit but the last. A second ","
// raises "Doua virgule in acelasi numar!".
std::vector<int> PozitiiMarcajeGrupe(const QString &text);

// The text as an integer scaled by zecimale (0 or 1: whole numbers; 10^d: d
// decimals). Text that is not a number reads 0, and so does an integer part
// of 17 digits with a scale of 100 or more, which would not fit in 64 bits.
std::int64_t CitesteValoareScalata(const QString &text, std::int64_t zecimale);
// The value written with d decimals after "," (whole numbers for zecimale 0 or 1).
QString ScrieValoareScalata(std::int64_t valoare, std::int64_t zecimale);

// Lets an edit through only when its result is acceptable; "." becomes ",".
class ValidatorNumar : public QValidator
{
    Q_OBJECT
public:
    using QValidator::QValidator;
    // Decides whether a candidate text is acceptable; the edit control's rule
    // by default.
    std::function<bool(const QString &)> Regula;
    State validate(QString &input, int &pos) const override;
};

class TZUBEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(qint64 Zecimale READ Zecimale WRITE SetZecimale)
    Q_PROPERTY(qint64 IntValue READ IntValue WRITE SetIntValue)

public:
    explicit TZUBEdit(QWidget *parent = nullptr);

    std::int64_t Zecimale() const { return FZecimale; }
    void SetZecimale(std::int64_t zecimale) { FZecimale = zecimale; }
    std::int64_t IntValue() const { return CitesteValoareScalata(text(), FZecimale); }
    void SetIntValue(std::int64_t valoare) { setText(ScrieValoareScalata(valoare, FZecimale)); }

    // Whether a candidate text is acceptable; derived edits may narrow it.
    virtual bool TextAcceptat(const QString &text) const { return TextNumarAcceptat(text); }

    // The x positions (in the control) of the group marks drawn last.
    const std::vector<int> &Marcaje() const { return FMarcaje; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::int64_t FZecimale = 0;
    std::vector<int> FMarcaje;
};

} // namespace glebar
