#pragma once

// What the grid's cell editor decides without a window: the choice list that a
// screen fills, its filter and order, the OK button's decision, the form's
// layout over the cell, and how a cell value goes into the editors and back.

#include "foundation/controls/ZubEditModel.h"
#include "foundation/text/ZubValoareDate.h"

#include <QDate>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

namespace glebar {

struct TLinieDeDateFiltrareCautare
{
    int Id = 0;
    QStringList Texte;
    bool PrimaGrupa = false;  // shown first, in bold
    bool UltimaGrupa = false; // shown last
};

class TListaLiniiDeDateFiltrareCautare
{
public:
    QStringList NumeColoane;
    QList<int> DimensiuniColoane;
    bool DoarDinLista = false;
    std::vector<TLinieDeDateFiltrareCautare> Linii;

    void Goleste();
};

// The handle through which a screen fills the choice list during one call of
// the grid's OnGetVarianteText. Captions and widths come before the lines.
class TListaLiniiDeDateFiltrareCautareLink
{
public:
    explicit TListaLiniiDeDateFiltrareCautareLink(TListaLiniiDeDateFiltrareCautare &lista) : lista_(lista) {}

    void StabilesteNumeColoane(const QStringList &nume);
    void StabilesteDimensiuniColoane(const QList<int> &dimensiuni);
    void AdaugaLinieDate(int id, const QStringList &texte, bool primaGrupa = false, bool ultimaGrupa = false);
    bool DoarDinLista() const { return lista_.DoarDinLista; }
    void SetDoarDinLista(bool v) { lista_.DoarDinLista = v; }

private:
    TListaLiniiDeDateFiltrareCautare &lista_;
};

// The words typed in the edit: ASCII letters lowered, "." removed, anything
// but a-z and 0-9 a separator.
QStringList CuvinteCautate(const QString &text);
// The text a line is searched in: " " + each text without ".", trimmed, lower case.
QString TextCautareLinie(const TLinieDeDateFiltrareCautare &linie);

struct TRezultatFiltrare
{
    std::vector<int> Indici;       // lines shown, in the order shown
    bool SelecteazaPrimul = false; // a single match in its group: select it
};

// Lines matching every typed word, first group, then the plain lines, then the
// last group.
TRezultatFiltrare Filtreaza(const TListaLiniiDeDateFiltrareCautare &lista, const QString &textTastat);

// What OK does.
enum class TZubActiuneOK { Nimic, InchideOK, PreiaTextSiRamai, Renunta };
struct TZubDecizieOK
{
    TZubActiuneOK Actiune = TZubActiuneOK::Nimic;
    int IdAles = -1;    // set only for a listed line with DoarDinLista
    QString TextEditor; // the edit's text afterwards
};
// liniaSelectata: index into lista.Linii, or -1. ultimulTextPreluat is the
// text copied by the previous press; it is updated when the text is copied.
TZubDecizieOK DecideOK(const TListaLiniiDeDateFiltrareCautare &lista, bool listaAfisata, int liniaSelectata,
                       const QString &textEditor, QString &ultimulTextPreluat);
// A click outside the open form ends the edit with what the edit holds
// (InchideOK or Renunta, never staying open on its own account): the selected
// line of a list that takes only its lines, and with none selected no value at
// all (Renunta, as Cancel); otherwise the edit's text as it stands, a
// highlighted line not copied over it. The value is still checked as on OK.
TZubDecizieOK DecideLaClicAlaturi(const TListaLiniiDeDateFiltrareCautare &lista, bool listaAfisata,
                                  int liniaSelectata, const QString &textEditor);

// Layout of the editor form, in screen pixels.
struct TZubAsezareEditor
{
    static constexpr int LatimeEditor = 110;
    static constexpr int LatimeButon = 24;
    static constexpr int InaltimeEd = 21;
    static constexpr int InaltimeLista = 128;

    QRect Forma;  // screen rectangle of the form
    QRect Editor; // the value editor, in form coordinates
    QRect ButonOK;
    QRect ButonRenunta;
    QRect Lista; // the choice-list panel (empty when not shown)
};
// celula: the cell's (or merged block's) screen rectangle; latimiColoane: the
// choice list's column widths when the list is shown; josDesktop: the bottom of
// the desktop's available area.
TZubAsezareEditor AsazaEditor(const QRect &celula, bool cuLista, const QList<int> &latimiColoane,
                              int josDesktop);

// Which editor a value takes; "Nu cunosc tipul" for atAuto and atAsk.
enum class TZubTipEditor { Num, Ed, Date };
TZubTipEditor EditorPentru(TZubTipDeDateColoana tip);

// The editors' contents for a value and an optional starting character.
struct TZubContinutEditor
{
    TZubTipEditor Editor = TZubTipEditor::Ed;
    QString Text; // text of Num or Ed
    QDate Data;
    int NrCifreDupaVirgula = 2;
    bool SelecteazaTot = true; // select the whole text on entry
};
TZubContinutEditor IncarcaEditor(const TZubValoareDate &valoare, const QString &textInitial);

// The refusal of a typed number beyond what its value holds.
// Under a choice list whose lines the typed text matches none of (the
// screen's own message is for a list without lines).
inline const QString MesajNicioPotrivire =
    QStringLiteral("Niciun element din lista nu corespunde textului introdus.");
inline const QString MesajValoareInAfaraLimitelor = QStringLiteral("Valoarea este in afara limitelor admise");

// The decimals a numeric cell keeps of what is typed: none for atInteger, two
// for atCurrency and atIntegerDouaZecimale (shown with two), four for
// atCurrency4Zecimale.
int ZecimalePastrate(TZubTipDeDateColoana tip);
// The numeric editor takes this many decimals, more than any cell keeps, so
// that nothing typed is swallowed: what the cell cannot keep is refused on OK.
inline constexpr int ZecimaleTastabile = 16;

// Raises when a number typed for a cell has more decimals other than zeros
// than the cell keeps ("2,5" for a whole number, "1,2345" for two decimals):
// they would be lost.
void VerificaZecimale(const QString &text, int zecimale);
inline void VerificaNumarIntreg(const QString &text)
{
    VerificaZecimale(text, 0);
}

// The value back from the editors' contents, with the value's type (amounts
// of four decimals come back as atCurrency). A number outside its type's range
// raises "Valoarea este in afara limitelor admise"; more decimals than the
// value keeps are refused (VerificaZecimale).
TZubValoareDate ValoareDinEditor(TZubTipDeDateColoana tip, const QString &text, const QDate &data);

} // namespace glebar
