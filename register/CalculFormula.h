#pragma once

// The row-formula engine of the chapter grids. A row whose formula is not
// empty is a total of other rows of the same list; the engine recomputes it
// from the values its sibling rows hold at that moment, through adaptors that
// know only four operations on a row's values (zero, clear, add, subtract),
// so that one evaluator serves every chapter whatever its value columns.
//
// Formula grammar, as accepted: an optional leading "=", then terms separated
// by "+" or "-", each a row code or "sum(" code ":" code ")". Blanks and tabs
// anywhere are ignored, letters are compared in lower case ("SUM" works), and
// codes are compared as numbers ("1", "01" and "001" are one row). The last
// sign before a term wins (a--b is a-b, a-+b is a+b); a sign at the end is
// dropped. A term that names no row adds nothing, a code carried by several
// rows adds each of them, and a malformed term never raises: it matches no row
// (a term that is not a whole number counts as -1, a row whose code is not one
// as -2; "sum" loses its first four and its last character before its range is
// read, so a missing ")" eats the range's last digit).
//
// A row is any class with the fields CodRand and Formula (texts) and the
// operations AnuleazaValori(), Aduna(other row) and Scade(other row), the
// other row passed by reference or by pointer (the row class of every
// chapter grid). Lists of rows are any range of
// pointers (raw or smart) to rows, or to a polymorphic base of them.

#include "platform/core/Exceptions.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <type_traits>
#include <vector>

namespace glebar {

// ---- Formula texts ------------------------------------------------------------------

// The text read as a whole number as the platform reads one (leading blanks,
// an optional sign, decimal digits or "$"/"0x" and hexadecimal digits, nothing
// after them, 32-bit range), else implicit.
int NumarIntregSau(const QString &text, int implicit);

// A row code as the engine compares it: its number, or -2 when it is not a whole number.
int CodRandCaNumar(const QString &codRand);

// Whether the formula, trimmed of blanks at both ends, is empty (a leaf row).
bool FormulaGoala(const QString &formula);

// One signed term of a formula: the rows whose code lies between De and
// PanaLa inclusive (a single code gives De == PanaLa).
struct TTermenFormula
{
    bool Minus = false;
    bool Ignorat = false; // a "sum" without ":": matches no row
    int De = 0;
    int PanaLa = 0;

    bool Cuprinde(int codRand) const { return !Ignorat && De <= codRand && codRand <= PanaLa; }
};

// The terms of a formula, left to right; none for an empty formula or "=".
std::vector<TTermenFormula> TermeniFormula(const QString &formula);

// ---- Adaptors -------------------------------------------------------------------------

class TListaDeAdaptoareCalculFormula;

// An operand of a formula: a copy of its row's code and formula, and the four
// value operations, each raising "Neimplementat" unless a derived adaptor provides it.
class TAdaptorCalculFormula
{
public:
    TAdaptorCalculFormula(const QString &codRand, const QString &formula);
    virtual ~TAdaptorCalculFormula();
    TAdaptorCalculFormula(const TAdaptorCalculFormula &) = delete;
    TAdaptorCalculFormula &operator=(const TAdaptorCalculFormula &) = delete;

    const QString &CodRand() const { return codRand_; }
    const QString &Formula() const { return formula_; }
    // The list the adaptor was added to (nullptr before).
    TListaDeAdaptoareCalculFormula *Lista() const { return lista_; }

    virtual void AnuleazaValori();
    virtual void Goleste();
    virtual void Aduna(TAdaptorCalculFormula &adaptor);
    virtual void Scade(TAdaptorCalculFormula &adaptor);

    // Evaluates the adaptor's own formula over the adaptors of its list: an
    // empty formula changes nothing; otherwise the values become zero, then
    // every term adds or subtracts the adaptors it names, in list order (the
    // adaptor itself included when the formula names its own code).
    void EvalueazaFormula();

private:
    friend class TListaDeAdaptoareCalculFormula;
    QString codRand_;
    QString formula_;
    TListaDeAdaptoareCalculFormula *lista_ = nullptr;
};

// An owning list of adaptors.
class TListaDeAdaptoareCalculFormula
{
public:
    // Appends the adaptor and makes this list its owner.
    TAdaptorCalculFormula *Add(std::unique_ptr<TAdaptorCalculFormula> adaptor);
    int Count() const { return int(items_.size()); }
    // Raises EListError outside 0..Count-1.
    TAdaptorCalculFormula *Adaptor(int i) const;

private:
    std::vector<std::unique_ptr<TAdaptorCalculFormula>> items_;
};

// The error of an operand or a row of another class than the engine expects.
[[noreturn]] void ConversieInvalida();

// The adaptor of one row (kept by reference, not owned): zero, add and
// subtract go to the row; add and subtract need another adaptor of the same
// class; clearing is the base's ("Neimplementat"), the evaluator never asks for it.
template <typename TLinie> class TAdaptorLinieDeGridPentruCalculFormula : public TAdaptorCalculFormula
{
public:
    explicit TAdaptorLinieDeGridPentruCalculFormula(TLinie &linie)
        : TAdaptorCalculFormula(linie.CodRand, linie.Formula), linie_(linie)
    {
    }

    TLinie &Linie() const { return linie_; }

    void AnuleazaValori() override { linie_.AnuleazaValori(); }
    void Aduna(TAdaptorCalculFormula &adaptor) override
    {
        TLinie &alta = LinieDin(adaptor);
        if constexpr (requires { linie_.Aduna(alta); })
            linie_.Aduna(alta);
        else
            linie_.Aduna(&alta);
    }
    void Scade(TAdaptorCalculFormula &adaptor) override
    {
        TLinie &alta = LinieDin(adaptor);
        if constexpr (requires { linie_.Scade(alta); })
            linie_.Scade(alta);
        else
            linie_.Scade(&alta);
    }

private:
    static TLinie &LinieDin(TAdaptorCalculFormula &adaptor)
    {
        auto *acelasiFel = dynamic_cast<TAdaptorLinieDeGridPentruCalculFormula *>(&adaptor);
        if (!acelasiFel)
            ConversieInvalida();
        return acelasiFel->Linie();
    }

    TLinie &linie_;
};

// ---- Order of recomputation -------------------------------------------------------------

// The formula rows of a list (codes and formulas in list order) in the order
// they are to be recomputed so that no total uses a stale total: a formula row
// comes after the other formula rows its terms name (a row naming itself does
// not count); rows that name each other in a cycle keep their list order, and
// rows without such a link keep list order too. Leaf rows are not listed.
std::vector<int> OrdineRecalculare(const QStringList &coduri, const QStringList &formule);

// ---- Rows of a list -------------------------------------------------------------------

namespace detaliu {

template <typename E> auto *AdresaElement(E &element)
{
    if constexpr (std::is_pointer_v<E>)
        return element;
    else if constexpr (requires { element.operator->(); })
        return element.operator->();
    else
        return &element;
}

template <typename TLinii>
using ElementLista = std::remove_cvref_t<decltype(*AdresaElement(*std::begin(std::declval<TLinii &>())))>;

// The list's element as a row of the engine: another class raises the invalid-conversion error.
template <typename TLinie, typename E> TLinie *CaLinieCuFormula(E &element)
{
    auto *adresa = AdresaElement(element);
    if constexpr (std::is_convertible_v<decltype(adresa), TLinie *>) {
        return adresa;
    } else {
        auto *linie = dynamic_cast<TLinie *>(adresa);
        if (!linie)
            ConversieInvalida();
        return linie;
    }
}

// One adaptor per row of the list, in list order; *tinta is set to the adaptor of linie when given.
template <typename TLinie, typename TLinii>
void AdaugaAdaptoare(TListaDeAdaptoareCalculFormula &adaptoare, TLinii &linii, const TLinie *linie = nullptr,
                     TAdaptorCalculFormula **tinta = nullptr)
{
    for (auto &element : linii) {
        TLinie *rand = CaLinieCuFormula<TLinie>(element);
        auto *adaptor =
            adaptoare.Add(std::make_unique<TAdaptorLinieDeGridPentruCalculFormula<TLinie>>(*rand));
        if (tinta && rand == linie)
            *tinta = adaptor;
    }
}

} // namespace detaliu

// Recomputes one row of the list from its siblings (the rows of linii, the
// row among them): a leaf row keeps its values; otherwise its values become
// the result of its formula over the values the rows hold now. Only linie's
// values change (unless a row's operations touch others).
template <typename TLinie, typename TLinii> void RecalculeazaLinie(TLinii &linii, TLinie &linie)
{
    if (FormulaGoala(linie.Formula))
        return;
    TListaDeAdaptoareCalculFormula adaptoare;
    TAdaptorCalculFormula *tinta = nullptr;
    detaliu::AdaugaAdaptoare<TLinie>(adaptoare, linii, &linie, &tinta);
    if (!tinta)
        throw Exception(QStringLiteral("Linia recalculata nu face parte din lista sa: ") + linie.CodRand);
    tinta->EvalueazaFormula();
}

// Recomputes every formula row of the list in the order of OrdineRecalculare,
// each from the values its siblings hold at that moment (as RecalculeazaLinie).
template <typename TLinie, typename TLinii> void RecalculeazaToateLiniile(TLinii &linii)
{
    TListaDeAdaptoareCalculFormula adaptoare;
    detaliu::AdaugaAdaptoare<TLinie>(adaptoare, linii);
    QStringList coduri, formule;
    for (int i = 0; i < adaptoare.Count(); ++i) {
        coduri.append(adaptoare.Adaptor(i)->CodRand());
        formule.append(adaptoare.Adaptor(i)->Formula());
    }
    for (int i : OrdineRecalculare(coduri, formule))
        adaptoare.Adaptor(i)->EvalueazaFormula();
}

// The same, for a list whose elements point to the row class itself.
template <typename TLinii> void RecalculeazaToateLiniile(TLinii &linii)
{
    RecalculeazaToateLiniile<detaliu::ElementLista<TLinii>>(linii);
}

} // namespace glebar
