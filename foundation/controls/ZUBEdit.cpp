/*
 * Validates, reads, writes and marks numbers for the numeric line edit. The free functions work on
 * plain strings: TextNumarAcceptat is the default acceptance rule, PozitiiMarcajeGrupe finds where
 * thousands marks go, and CitesteValoareScalata and ScrieValoareScalata convert between text with
 * a "," decimal mark and a 64-bit integer scaled by zecimale. ValidatorNumar passes every edit
 * through a rule, which TZUBEdit binds to its virtual TextAcceptat. TZUBEdit's paintEvent lets
 * QLineEdit paint first, then draws the marks over it and records their x positions.
 */
#include "foundation/controls/ZUBEdit.h"

#include "foundation/text/WinUtil.h"
#include "foundation/text/ZubCaractere.h"
#include "platform/core/Exceptions.h"

#include <QPainter>
#include <QStyleOptionFrame>

namespace glebar {

namespace {

bool EsteMarcaZecimala(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char('.');
}

// The decimal count d of a scale (0 for whole numbers).
int NumarZecimale(std::int64_t zecimale)
{
    // Counts the digits of the scale minus one, so a scale of 100 gives 2 and 10000 gives 4; 0 and
    // 1 both give 0.
    return zecimale <= 1 ? 0 : int(QString::number(zecimale).size()) - 1;
}

// Digits only (an empty part counts as "0"); false for any other character or overflow.
bool CitesteCifre(const QString &text, std::int64_t &valoare)
{
    // An empty text leaves valoare 0 and returns true, which is why callers get "0" for an empty
    // part.
    valoare = 0;
    for (const QChar c : text) {
        if (!EsteCifra(c))
            return false;
        // Each step multiplies by 10 and adds the digit with overflow checks, so a digit string
        // beyond the 64-bit range returns false.
        if (__builtin_mul_overflow(valoare, std::int64_t(10), &valoare) ||
            __builtin_add_overflow(valoare, std::int64_t(c.unicode() - '0'), &valoare))
            return false;
    }
    return true;
}

} // namespace

bool TextNumarAcceptat(const QString &text)
{
    // A leading "-" is skipped before counting, so "-" alone and the empty text pass with zero
    // digits.
    const QStringView rest = QStringView(text).mid(text.startsWith(QLatin1Char('-')) ? 1 : 0);
    int inainte = 0, dupa = 0, marci = 0;
    for (const QChar c : rest) {
        if (EsteMarcaZecimala(c)) {
            // A second decimal mark rejects the text at once, whatever follows.
            if (++marci > 1)
                return false;
        } else if (EsteCifra(c)) {
            (marci ? dupa : inainte)++;
        } else {
            return false;
        }
    }
    return inainte <= 17 && dupa <= 17;
}

std::vector<int> PozitiiMarcajeGrupe(const QString &text)
{
    const qsizetype virgula = text.indexOf(QLatin1Char(','));
    if (virgula >= 0 && text.indexOf(QLatin1Char(','), virgula + 1) >= 0)
        throw Exception(QStringLiteral("Doua virgule in acelasi numar!"));
    const qsizetype sfarsitIntreg = virgula >= 0 ? virgula : text.size();
    std::vector<int> pozitii;
    std::vector<int> cifre;
    for (qsizetype i = 0; i < sfarsitIntreg; ++i)
        if (EsteCifra(text[i]))
            cifre.push_back(int(i));
    const int n = int(cifre.size());
    // urmeaza is how many integer digits follow this one; "1234567" has 7 digits, so marks go
    // after index 0 (6 follow) and index 3 (3 follow), grouping as 1.234.567.
    for (int k = 0; k < n; ++k) {
        const int urmeaza = n - 1 - k;
        if (urmeaza > 0 && urmeaza % 3 == 0)
            pozitii.push_back(cifre[size_t(k)]);
    }
    if (virgula >= 0) {
        std::vector<int> fractie;
        for (qsizetype i = virgula + 1; i < text.size(); ++i)
            if (EsteCifra(text[i]))
                fractie.push_back(int(i));
        // Marks go after the 3rd, 6th, ... fraction digit, but only when at least one digit
        // follows it: 6 fraction digits get one mark, 7 get two.
        for (size_t k = 2; k + 1 < fractie.size(); k += 3)
            pozitii.push_back(fractie[k]);
    }
    return pozitii;
}

std::int64_t CitesteValoareScalata(const QString &text, std::int64_t zecimale)
{
    const bool negativ = text.startsWith(QLatin1Char('-'));
    const QString corp = negativ ? text.mid(1) : text;
    const int d = NumarZecimale(zecimale);
    std::int64_t intreg = 0;
    if (d == 0) {
        if (corp.isEmpty() || !CitesteCifre(corp, intreg))
            return 0;
        return negativ ? -intreg : intreg;
    }
    const qsizetype virgula = corp.indexOf(QLatin1Char(','));
    QString parteIntreaga = virgula >= 0 ? corp.left(virgula) : corp;
    QString fractie = virgula >= 0 ? corp.mid(virgula + 1) : QString();
    if (parteIntreaga.isEmpty())
        parteIntreaga = QStringLiteral("0");
    if (fractie.isEmpty())
        fractie = QStringLiteral("0");
    // The fraction is cut or padded to d digits: with scale 100, "12,345" reads 1234 and "-12,5"
    // reads -1250.
    fractie = fractie.left(d).leftJustified(d, QLatin1Char('0'));
    // 17 integer digits scaled by 100 or more do not fit in 64 bits.
    if (parteIntreaga.size() >= 17 && zecimale >= 100)
        return 0;
    std::int64_t parteFractie = 0, valoare = 0;
    if (!CitesteCifre(parteIntreaga, intreg) || !CitesteCifre(fractie, parteFractie))
        return 0;
    // Both the scaling and the added fraction are checked, so an overflow reads 0 instead of
    // wrapping.
    if (__builtin_mul_overflow(intreg, zecimale, &valoare) ||
        __builtin_add_overflow(valoare, parteFractie, &valoare))
        return 0;
    return negativ ? -valoare : valoare;
}

QString ScrieValoareScalata(std::int64_t valoare, std::int64_t zecimale)
{
    const int d = NumarZecimale(zecimale);
    if (d == 0)
        return QString::number(valoare);
    // The sign is written on its own and the digits come from the magnitude: for -1250 at scale
    // 100 this gives "-", "12", ",", "50".
    const std::uint64_t modul = ModulValoare(valoare);
    const std::uint64_t scala = std::uint64_t(zecimale);
    return (valoare < 0 ? QStringLiteral("-") : QString()) + QString::number(modul / scala) +
           QLatin1Char(',') + QString::number(modul % scala).rightJustified(d, QLatin1Char('0'));
}

QValidator::State ValidatorNumar::validate(QString &input, int &) const
{
    // Works on a copy, so a refused edit leaves input untouched; only an accepted text is written
    // back with "." turned into ",".
    QString candidat = input;
    candidat.replace(QLatin1Char('.'), QLatin1Char(','));
    // Only Invalid or Acceptable are returned, so no edit is ever held as intermediate.
    if (!(Regula ? Regula(candidat) : TextNumarAcceptat(candidat)))
        return Invalid;
    input = candidat;
    return Acceptable;
}

TZUBEdit::TZUBEdit(QWidget *parent) : QLineEdit(parent)
{
    auto *validator = new ValidatorNumar(this);
    // The lambda calls the virtual TextAcceptat, so an override in a derived edit becomes the
    // validator's rule.
    validator->Regula = [this](const QString &text) { return TextAcceptat(text); };
    setValidator(validator);
}

void TZUBEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    // Cleared before parsing so that Marcaje() is empty when the text cannot be marked.
    FMarcaje.clear();
    std::vector<int> pozitii;
    try {
        pozitii = PozitiiMarcajeGrupe(text());
    } catch (const Exception &) {
        return; // a text set by code with two commas shows no marks
    }
    QStyleOptionFrame optiuni;
    initStyleOption(&optiuni);
    const QRect continut =
        style()->subElementRect(QStyle::SE_LineEditContents, &optiuni, this).marginsRemoved(textMargins());
    const QFontMetrics fm(font());
    const int x0 = continut.left() + 2;
    // Centres one font line in the contents rectangle; the marks sit on the last pixel row of that
    // line.
    const int sus = continut.top() + (continut.height() - fm.height() + 1) / 2;
    QPainter p(this);
    for (const int i : pozitii) {
        // The mark's x is the width of the text up to and including character i, measured from the
        // contents' left edge plus 2.
        const int x = x0 + fm.horizontalAdvance(text().left(i + 1));
        FMarcaje.push_back(x);
        p.fillRect(QRect(x, sus + fm.height() - 1, 2, 2), palette().color(QPalette::Text));
    }
}

} // namespace glebar
