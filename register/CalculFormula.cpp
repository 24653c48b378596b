/*
 * Parses row formulas into signed ranges of row codes, evaluates one adaptor's formula over the
 * adaptors of its list, and orders all formula rows of a list so that each is recomputed after the
 * formula rows it reads. Every number goes through NumarIntregSau. Row codes that fail to read
 * become -2 and malformed terms become -1. EvalueazaFormula uses the list set by
 * TListaDeAdaptoareCalculFormula::Add, and the base value operations throw, so only a derived
 * adaptor that was added to a list can evaluate. OrdineRecalculare builds a dependency graph,
 * merges cycles with Tarjan's algorithm, and then picks ready components by earliest row.
 */
#include "register/CalculFormula.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>

namespace glebar {

// ---- Formula texts ------------------------------------------------------------------

namespace {

// Accepts hexadecimal digits in either case; the caller rejects a value at or above its base, so
// "a" fails a decimal read.
int ValoareCifra(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

// Example: " -$1F" skips the blank, takes the minus, switches to base 16 at "$", reads 0x1F = 31
// and returns -31; "", "-" and "0x" have no digits and give implicit.
int NumarIntregSau(const QString &text, int implicit)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Only leading characters at or below a space are skipped; a trailing blank fails the digit
    // check, so "12 " gives implicit.
    while (i < n && text.at(i).unicode() <= ' ')
        ++i;
    bool negativ = false;
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negativ = text.at(i) == QLatin1Char('-');
        ++i;
    }
    int baza = 10;
    // The base prefix comes after the sign, so "-0x10" reads as -16 while "0x-10" fails.
    if (i < n && text.at(i) == QLatin1Char('$')) {
        baza = 16;
        ++i;
    } else if (i + 1 < n && text.at(i) == QLatin1Char('0') &&
               (text.at(i + 1) == QLatin1Char('x') || text.at(i + 1) == QLatin1Char('X'))) {
        baza = 16;
        i += 2;
    }
    if (i >= n)
        return implicit;
    std::int64_t valoare = 0;
    for (; i < n; ++i) {
        const int cifra = ValoareCifra(text.at(i));
        if (cifra < 0 || cifra >= baza)
            return implicit;
        valoare = valoare * baza + cifra;
        // The bound is INT_MAX + 1 so that "-2147483648" can be read; checking inside the loop
        // also stops a long digit string from overflowing the 64-bit accumulator. "2147483648"
        // passes here and is refused below once it stays positive.
        if (valoare > std::int64_t(std::numeric_limits<int>::max()) + 1)
            return implicit;
    }
    if (negativ)
        valoare = -valoare;
    if (valoare > std::numeric_limits<int>::max() || valoare < std::numeric_limits<int>::min())
        return implicit;
    return int(valoare);
}

int CodRandCaNumar(const QString &codRand)
{
    // -2 differs from the -1 of an unreadable single-code term, so a malformed row code is never
    // matched by a malformed single-code term.
    return NumarIntregSau(codRand, -2);
}

bool FormulaGoala(const QString &formula)
{
    // A formula of blanks only is a leaf row and is never evaluated.
    return formula.trimmed().isEmpty();
}

namespace {

TTermenFormula Termen(bool minus, const QString &text)
{
    TTermenFormula termen;
    termen.Minus = minus;
    // TermeniFormula has already lower-cased the text and removed its blanks. Anything not
    // starting with "sum" is one code, and a failed read gives De = PanaLa = -1.
    if (!text.startsWith(QLatin1String("sum"))) {
        termen.De = termen.PanaLa = NumarIntregSau(text, -1);
        return termen;
    }
    // "sum" and the character after it go, and the last character.
    const QString interval = text.mid(4).chopped(text.size() > 4 ? 1 : 0);
    const qsizetype douaPuncte = interval.indexOf(QLatin1Char(':'));
    if (douaPuncte < 0) {
        termen.Ignorat = true;
        return termen;
    }
    // A reversed range such as "sum(7:3)" keeps De > PanaLa, and Cuprinde then matches no row.
    termen.De = NumarIntregSau(interval.left(douaPuncte), -1);
    termen.PanaLa = NumarIntregSau(interval.mid(douaPuncte + 1), -1);
    return termen;
}

} // namespace

std::vector<TTermenFormula> TermeniFormula(const QString &formula)
{
    // Spaces and tabs are removed everywhere, but other whitespace is removed only at the ends,
    // where it then breaks a number read.
    QString text = formula.trimmed();
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('\t'));
    text = text.toLower();
    // Only one "=" is dropped; "==1" leaves "=1", which reads as -1.
    if (text.startsWith(QLatin1Char('=')))
        text.remove(0, 1);

    std::vector<TTermenFormula> termeni;
    bool minus = false;
    QString termen;
    for (const QChar c : std::as_const(text)) {
        // A sign closes the pending term and sets the sign of the next one. Between two signs the
        // pending term is empty, so only the last sign counts. Example: "1-2+sum(4:6)" gives +1,
        // -2 and +[4..6].
        if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
            if (!termen.isEmpty())
                termeni.push_back(Termen(minus, termen));
            termen.clear();
            minus = c == QLatin1Char('-');
        } else {
            termen.append(c);
        }
    }
    if (!termen.isEmpty())
        termeni.push_back(Termen(minus, termen));
    return termeni;
}

// ---- Adaptors -------------------------------------------------------------------------

namespace {

[[noreturn]] void Neimplementat()
{
    throw Exception(QStringLiteral("Neimplementat"));
}

} // namespace

void ConversieInvalida()
{
    throw Exception(QStringLiteral("Invalid class typecast"));
}

TAdaptorCalculFormula::TAdaptorCalculFormula(const QString &codRand, const QString &formula)
    : codRand_(codRand), formula_(formula)
{
}

TAdaptorCalculFormula::~TAdaptorCalculFormula() = default;

void TAdaptorCalculFormula::AnuleazaValori()
{
    Neimplementat();
}

void TAdaptorCalculFormula::Goleste()
{
    Neimplementat();
}

void TAdaptorCalculFormula::Aduna(TAdaptorCalculFormula &)
{
    Neimplementat();
}

void TAdaptorCalculFormula::Scade(TAdaptorCalculFormula &)
{
    Neimplementat();
}

// The values are zeroed even when no list is set. Each term scans the whole list, so a row covered
// by two terms is added twice, and several rows sharing a code are each added.
void TAdaptorCalculFormula::EvalueazaFormula()
{
    if (FormulaGoala(formula_))
        return;
    AnuleazaValori();
    if (!lista_)
        return;
    for (const TTermenFormula &termen : TermeniFormula(formula_)) {
        for (int i = 0; i < lista_->Count(); ++i) {
            TAdaptorCalculFormula &operand = *lista_->Adaptor(i);
            // The row code is re-read for each term and each adaptor, so the cost is terms times
            // rows.
            if (!termen.Cuprinde(CodRandCaNumar(operand.CodRand())))
                continue;
            if (termen.Minus)
                Scade(operand);
            else
                Aduna(operand);
        }
    }
}

TAdaptorCalculFormula *TListaDeAdaptoareCalculFormula::Add(std::unique_ptr<TAdaptorCalculFormula> adaptor)
{
    // The back-pointer is set before the move; EvalueazaFormula scans exactly this list. The
    // returned pointer stays valid when the vector grows, because only the unique_ptr objects
    // move.
    adaptor->lista_ = this;
    items_.push_back(std::move(adaptor));
    return items_.back().get();
}

TAdaptorCalculFormula *TListaDeAdaptoareCalculFormula::Adaptor(int i) const
{
    if (i < 0 || i >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(i));
    return items_[size_t(i)].get();
}

// ---- Order of recomputation -------------------------------------------------------------

std::vector<int> OrdineRecalculare(const QStringList &coduri, const QStringList &formule)
{
    // The formula rows, and for each the formula rows it names.
    std::vector<int> randuri;
    // The graph's nodes are only the formula rows; node a stands for list position randuri[a].
    for (int i = 0; i < formule.size(); ++i)
        if (!FormulaGoala(formule[i]))
            randuri.push_back(i);
    const int n = int(randuri.size());
    std::vector<std::vector<int>> depindeDe(static_cast<size_t>(n));
    for (int a = 0; a < n; ++a) {
        const std::vector<TTermenFormula> termeni = TermeniFormula(formule[randuri[size_t(a)]]);
        for (int b = 0; b < n; ++b) {
            // Skipping self-links keeps a row that names its own code out of a cycle with itself.
            if (a == b)
                continue;
            // QStringList::value gives an empty string past the end, which reads as -2.
            const int cod = CodRandCaNumar(coduri.value(randuri[size_t(b)]));
            if (std::any_of(termeni.cbegin(), termeni.cend(),
                            [cod](const TTermenFormula &t) { return t.Cuprinde(cod); }))
                depindeDe[size_t(a)].push_back(b);
        }
    }

    // Rows that name each other in a cycle form one component (Tarjan).
    std::vector<int> componenta(size_t(n), -1), index(size_t(n), -1), minim(size_t(n), 0);
    std::vector<int> stiva;
    std::vector<bool> peStiva(size_t(n), false);
    int urmatorul = 0, componente = 0;
    // Recursive, so the stack depth grows with the longest chain of formula rows naming each
    // other.
    std::function<void(int)> viziteaza = [&](int v) {
        index[size_t(v)] = minim[size_t(v)] = urmatorul++;
        stiva.push_back(v);
        peStiva[size_t(v)] = true;
        for (int w : depindeDe[size_t(v)]) {
            if (index[size_t(w)] < 0) {
                viziteaza(w);
                minim[size_t(v)] = std::min(minim[size_t(v)], minim[size_t(w)]);
            } else if (peStiva[size_t(w)]) {
                minim[size_t(v)] = std::min(minim[size_t(v)], index[size_t(w)]);
            }
        }
        // v is the root of its component when its low link still equals its own index; the stack
        // above it, v included, forms the component.
        if (minim[size_t(v)] == index[size_t(v)]) {
            int w;
            do {
                w = stiva.back();
                stiva.pop_back();
                peStiva[size_t(w)] = false;
                componenta[size_t(w)] = componente;
            } while (w != v);
            ++componente;
        }
    };
    for (int v = 0; v < n; ++v)
        if (index[size_t(v)] < 0)
            viziteaza(v);

    // Components in dependency order, the ready component holding the
    // earliest row first; the rows of a component in list order.
    const auto nc = static_cast<size_t>(componente);
    std::vector<std::vector<int>> membri(nc);
    // v ascends, so each member list is in list order and its front is the component's earliest
    // row.
    for (int v = 0; v < n; ++v)
        membri[size_t(componenta[size_t(v)])].push_back(v);
    std::vector<std::vector<int>> urmasi(nc);
    std::vector<int> asteapta(nc, 0);
    // Each cross-component link adds an edge from the read component to the reading one; asteapta
    // counts these edges per row pair, and each is decremented once.
    for (int a = 0; a < n; ++a) {
        for (int b : depindeDe[size_t(a)]) {
            const int ca = componenta[size_t(a)], cb = componenta[size_t(b)];
            if (ca != cb) {
                urmasi[size_t(cb)].push_back(ca);
                ++asteapta[size_t(ca)];
            }
        }
    }
    std::vector<int> ordine;
    std::vector<bool> facuta(nc, false);
    // Kahn's selection by smallest first member. The merged graph is acyclic, so some component is
    // always ready. Example: row 0 with formula "2", and row 3 coded "2" with its own formula,
    // give the order 3, 0.
    for (int pas = 0; pas < componente; ++pas) {
        int aleasa = -1;
        for (int c = 0; c < componente; ++c)
            if (!facuta[size_t(c)] && asteapta[size_t(c)] == 0 &&
                (aleasa < 0 || membri[size_t(c)].front() < membri[size_t(aleasa)].front()))
                aleasa = c;
        facuta[size_t(aleasa)] = true;
        for (int v : membri[size_t(aleasa)])
            ordine.push_back(randuri[size_t(v)]);
        for (int c : urmasi[size_t(aleasa)])
            --asteapta[size_t(c)];
    }
    return ordine;
}

} // namespace glebar
