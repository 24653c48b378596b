/*
 * Holds the cell editor's logic apart from its widgets: building the choice list, filtering its
 * rows by the typed words, deciding what OK or a press outside the form does, laying out the
 * form's rectangles, and turning a value into editor content and back. Each function takes the
 * list or value as arguments and keeps no state of its own. The one value carried between calls is
 * ultimulTextPreluat, which DecideOK reads and updates through the caller's reference. Errors are
 * raised as Exception with a message for the clerk.
 */
#include "foundation/grid/ZubVGridEditorLogica.h"

#include "platform/core/Exceptions.h"

#include <QRegularExpression>

#include <limits>

namespace glebar {

// Resets the list to empty, DoarDinLista included, so column names and sizes must be set again
// before rows are added.
void TListaLiniiDeDateFiltrareCautare::Goleste()
{
    NumeColoane.clear();
    DimensiuniColoane.clear();
    DoarDinLista = false;
    Linii.clear();
}

// Either setter may come first: the count is checked against the other only once that one is set.
// Sizes for 3 columns followed by 2 names throws and leaves the names as they were.
void TListaLiniiDeDateFiltrareCautareLink::StabilesteNumeColoane(const QStringList &nume)
{
    if (!lista_.DimensiuniColoane.isEmpty() && lista_.DimensiuniColoane.size() != nume.size())
        throw Exception(
            QStringLiteral("Cind ai initializat dimensiunea coloanelor ai specificat alt numar de coloane"));
    lista_.NumeColoane = nume;
}

void TListaLiniiDeDateFiltrareCautareLink::StabilesteDimensiuniColoane(const QList<int> &dimensiuni)
{
    if (!lista_.NumeColoane.isEmpty() && lista_.NumeColoane.size() != dimensiuni.size())
        throw Exception(
            QStringLiteral("Cind ai initializat denumirile coloanelor ai specificat al numar de coloane"));
    lista_.DimensiuniColoane = dimensiuni;
}

// A row needs both names and sizes already set, with exactly as many texts as columns; otherwise
// it throws and nothing is added.
void TListaLiniiDeDateFiltrareCautareLink::AdaugaLinieDate(int id, const QStringList &texte, bool primaGrupa,
                                                           bool ultimaGrupa)
{
    if (texte.size() != lista_.NumeColoane.size())
        throw Exception(
            QStringLiteral(
                "Numarul de valori nu este egal cu numarul coloanelor (compar cu numele coloanelor); "
                "Am %1 valori pentru coloanele de cautare si %2 denumiri de coloane stabilite! "
                "Trebuie sa folosesti StabilesteNumeColoane inainte de AdaugaLinieDate")
                .arg(texte.size())
                .arg(lista_.NumeColoane.size()));
    if (texte.size() != lista_.DimensiuniColoane.size())
        throw Exception(
            QStringLiteral("Numarul de valori nu este egal cu numarul coloanelor (compar cu dimensiunea "
                           "coloanelor). Am %1 coloane si dimensiuni pentru %2 coloane! Trebuie sa folosesti "
                           "StabilesteDimensiuniColoane inainte de AdaugaLinieDate")
                .arg(texte.size())
                .arg(lista_.DimensiuniColoane.size()));
    // Rows keep the order they were added in; Filtreaza reorders only the indices it returns.
    lista_.Linii.push_back({id, texte, primaGrupa, ultimaGrupa});
}

// Dots are dropped, so "S.R.L." gives "srl". ASCII capitals are lowered, and every character that
// is not an ASCII letter or digit splits words, accented letters included. Example: "Ab-c.d 12"
// becomes "ab cd 12", which gives the words ab, cd, 12.
QStringList CuvinteCautate(const QString &text)
{
    QString t;
    t.reserve(text.size());
    for (QChar c : text) {
        if (c == u'.')
            continue;
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
        t += ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) ? c : QChar(u' ');
    }
    return t.split(u' ', Qt::SkipEmptyParts);
}

// Gives every column's text with dots removed, trimmed and lowercased, each after a space. A typed
// word may therefore match across the end of one column and the start of the next only through
// that space, which words never contain.
QString TextCautareLinie(const TLinieDeDateFiltrareCautare &linie)
{
    QString rezultat;
    for (QString text : linie.Texte) {
        text.remove(u'.');
        rezultat += u' ' + text.trimmed().toLower();
    }
    return rezultat;
}

// A row matches when each typed word is a substring of its search text; with no words, every row
// matches.
TRezultatFiltrare Filtreaza(const TListaLiniiDeDateFiltrareCautare &lista, const QString &textTastat)
{
    const QStringList cuvinte = CuvinteCautate(textTastat);
    std::vector<bool> potriveste(lista.Linii.size());
    for (std::size_t i = 0; i < lista.Linii.size(); ++i) {
        const QString cautare = TextCautareLinie(lista.Linii[i]);
        bool toate = true;
        for (const QString &c : cuvinte)
            if (!cautare.contains(c)) {
                toate = false;
                break;
            }
        potriveste[i] = toate;
    }
    TRezultatFiltrare r;
    int inGrupa[3] = {0, 0, 0};
    // Matches come in three passes: PrimaGrupa rows first, then unflagged rows, then UltimaGrupa
    // rows. UltimaGrupa wins when both flags are set, and list order is kept within each group.
    for (int trecere = 0; trecere < 3; ++trecere)
        for (std::size_t i = 0; i < lista.Linii.size(); ++i) {
            const TLinieDeDateFiltrareCautare &l = lista.Linii[i];
            const int grupa = l.UltimaGrupa ? 2 : (l.PrimaGrupa ? 0 : 1);
            if (grupa != trecere || !potriveste[i])
                continue;
            r.Indici.push_back(int(i));
            ++inGrupa[trecere];
        }
    // The first row is preselected only when the first group that has matches has exactly one.
    // Counts 0, 1, 5 select it; counts 2, 1, 0 do not.
    r.SelecteazaPrimul = inGrupa[0] == 1 || (inGrupa[0] == 0 && inGrupa[1] == 1) ||
                         (inGrupa[0] == 0 && inGrupa[1] == 0 && inGrupa[2] == 1);
    return r;
}

TZubDecizieOK DecideOK(const TListaLiniiDeDateFiltrareCautare &lista, bool listaAfisata, int liniaSelectata,
                       const QString &textEditor, QString &ultimulTextPreluat)
{
    TZubDecizieOK d;
    d.TextEditor = textEditor;
    // Without the list, OK always closes with the edit's text.
    if (!listaAfisata) {
        d.Actiune = TZubActiuneOK::InchideOK;
        return d;
    }
    // With no row selected, a list limited to its rows keeps the form open; a free list closes
    // with the typed text.
    if (liniaSelectata < 0 || liniaSelectata >= int(lista.Linii.size())) {
        d.Actiune = lista.DoarDinLista ? TZubActiuneOK::Nimic : TZubActiuneOK::InchideOK;
        return d;
    }
    const TLinieDeDateFiltrareCautare &linie = lista.Linii[std::size_t(liniaSelectata)];
    const QString primulText = linie.Texte.value(0);
    // A list limited to its rows closes with the row's Id and its first column's text in place of
    // whatever was typed.
    if (lista.DoarDinLista) {
        d.Actiune = TZubActiuneOK::InchideOK;
        d.IdAles = linie.Id;
        d.TextEditor = primulText;
        return d;
    }
    // The first OK on a row whose text differs from the edit copies that text into the edit and
    // stays open, remembering it. Example: with "pop" typed and "Popescu" selected, the first OK
    // copies "Popescu". A second OK closes, even if the text was edited again in between, because
    // primulText now equals ultimulTextPreluat.
    if (textEditor != primulText && primulText != ultimulTextPreluat) {
        ultimulTextPreluat = primulText;
        d.TextEditor = primulText;
        d.Actiune = TZubActiuneOK::PreiaTextSiRamai;
        return d;
    }
    d.Actiune = TZubActiuneOK::InchideOK;
    return d;
}

TZubDecizieOK DecideLaClicAlaturi(const TListaLiniiDeDateFiltrareCautare &lista, bool listaAfisata,
                                  int liniaSelectata, const QString &textEditor)
{
    TZubDecizieOK d;
    d.TextEditor = textEditor;
    d.Actiune = TZubActiuneOK::InchideOK;
    // A press outside ends the edit with the typed text unless the shown list is limited to its
    // rows.
    if (!listaAfisata || !lista.DoarDinLista)
        return d;
    QString faraCopiere;
    // A throwaway string stands in for ultimulTextPreluat so the press leaves the caller's copy
    // untouched. Where OK would keep the form open, the press abandons the edit instead.
    d = DecideOK(lista, listaAfisata, liniaSelectata, textEditor, faraCopiere);
    if (d.Actiune != TZubActiuneOK::InchideOK)
        d.Actiune = TZubActiuneOK::Renunta;
    return d;
}

TZubAsezareEditor AsazaEditor(const QRect &celula, bool cuLista, const QList<int> &latimiColoane,
                              int josDesktop)
{
    using A = TZubAsezareEditor;
    TZubAsezareEditor a;
    // Forma is in screen coordinates at the cell's left; the other rectangles are relative to the
    // form.
    int latimeClient = A::LatimeEditor + 2 * A::LatimeButon + 1;
    int inaltime = celula.height() + 1;
    int latimeEditor = A::LatimeEditor;
    int topEditor = 0;
    if (cuLista) {
        int latimeLista = 8;
        // The list is 8 pixels wider than its columns plus 2 per column. Columns of 100 and 50
        // give 8 + 102 + 52 = 162.
        for (int w : latimiColoane)
            latimeLista += w + 2;
        latimeClient = std::max(latimeLista, latimeClient);
        latimeEditor = latimeClient - 2 * A::LatimeButon;
        a.Lista = QRect(0, A::InaltimeEd, latimeClient, A::InaltimeLista);
        // With the list, the form's height is the edit's height plus the list's height, whatever
        // the cell's height.
        inaltime = a.Lista.bottom() + 1;
    }
    // A cell wider than the form widens it; the editor takes the extra width and the buttons stay
    // at the right.
    if (latimeClient < celula.width()) {
        latimeClient = celula.width();
        latimeEditor = latimeClient - 2 * A::LatimeButon;
        if (cuLista)
            a.Lista.setWidth(latimeClient);
    }
    int top = celula.top();
    if (cuLista && top + inaltime > josDesktop) {
        // Open the list above the edit so that the edit stays over the cell.
        top -= A::InaltimeLista;
        a.Lista.moveTop(0);
        topEditor = A::InaltimeLista;
    }
    // The value editor stretches to the cell's height, never below an edit's own height.
    const int inaltimeEditor = cuLista ? A::InaltimeEd : std::max(celula.height() + 1, A::InaltimeEd);
    a.Forma = QRect(celula.left(), top, latimeClient, inaltime);
    a.Editor = QRect(0, topEditor, latimeEditor, inaltimeEditor);
    // The buttons are squares LatimeButon wide, aligned with the editor's top even when the editor
    // is taller.
    a.ButonOK = QRect(latimeEditor, topEditor, A::LatimeButon, A::LatimeButon);
    a.ButonRenunta = QRect(latimeEditor + A::LatimeButon, topEditor, A::LatimeButon, A::LatimeButon);
    return a;
}

TZubTipEditor EditorPentru(TZubTipDeDateColoana tip)
{
    // atAuto and atAsk have no editor, and neither does any value outside the listed cases; they
    // throw.
    switch (tip) {
    case atCurrency:
    case atInteger:
    case atIntegerDouaZecimale:
    case atCurrency4Zecimale:
        return TZubTipEditor::Num;
    case atString:
        return TZubTipEditor::Ed;
    case atDataScurtFaraAn:
    case atDataScurtCuAn:
    case atDataLung:
        return TZubTipEditor::Date;
    case atAuto:
    case atAsk:
        break;
    }
    throw Exception(QStringLiteral("Nu cunosc tipul"));
}

TZubContinutEditor IncarcaEditor(const TZubValoareDate &valoare, const QString &textInitial)
{
    TZubContinutEditor c;
    c.Editor = EditorPentru(valoare.Tip);
    // Numeric values go through TZubModelNumeric to get the text the editor shows; dates are read
    // with CitesteCaTip.
    TZubModelNumeric num;
    switch (valoare.Tip) {
    case atCurrency:
        num.SetAsCurrency(valoare.GetAsCurrency());
        break;
    case atInteger:
        num.SetFaraZecimale(valoare.GetAsInteger());
        break;
    case atIntegerDouaZecimale:
        num.SetCuDouaZecimale(valoare.GetAsIntegerDouaZecimale());
        break;
    case atCurrency4Zecimale:
        c.NrCifreDupaVirgula = 4;
        num.SetCuPatruZecimale(valoare.GetAsCurrency4Zecimale());
        break;
    case atString:
        c.Text = valoare.GetAsString();
        break;
    default:
        c.Data = valoare.CitesteCaTip(valoare.Tip).toDate();
        break;
    }
    if (c.Editor == TZubTipEditor::Num)
        c.Text = num.Text();
    if (textInitial.isEmpty())
        return c;
    bool esteCifra = false;
    textInitial.toInt(&esteCifra);
    // A minus starts a negative number: the sign is not dropped on the way in.
    const bool minus = textInitial == QStringLiteral("-");
    // A typed starting text replaces the loaded value only in the text editor, or in a number
    // editor when it reads as an integer or is a lone minus. That text is then not selected, so
    // typing continues after it. Example: "7" typed on an amount shows "7"; "a" typed on a number,
    // or any key on a date, keeps the loaded value shown and selected.
    if ((c.Editor == TZubTipEditor::Num && (esteCifra || minus)) || c.Editor == TZubTipEditor::Ed) {
        c.Text = textInitial;
        c.SelecteazaTot = false;
    }
    return c;
}

int ZecimalePastrate(TZubTipDeDateColoana tip)
{
    switch (tip) {
    case atInteger:
        return 0;
    case atCurrency4Zecimale:
        return 4;
    default:
        return 2;
    }
}

// Looks from the first comma or dot onward, past the allowed decimals; any character other than
// '0' there is refused. With 2 decimals, "3,1400" passes and "3,145" throws; with 0, "5.0" passes
// and "5.5" throws with the whole-number message.
void VerificaZecimale(const QString &text, int zecimale)
{
    const qsizetype virgula = text.indexOf(QRegularExpression(QStringLiteral("[,.]")));
    if (virgula < 0)
        return;
    for (qsizetype i = virgula + 1 + zecimale; i < text.size(); ++i) {
        if (text[i] == u'0')
            continue;
        if (zecimale == 0)
            throw Exception(
                QStringLiteral("Aici se introduc numai numere intregi: %1 are zecimale, care nu pot "
                               "fi pastrate. Scrieti numarul fara virgula!")
                    .arg(text));
        throw Exception(QStringLiteral("Aici se pastreaza cel mult %2 zecimale: %1 are mai multe, care nu "
                                       "pot fi pastrate. Scrieti numarul cu cel mult %2 zecimale!")
                            .arg(text)
                            .arg(zecimale));
    }
}

TZubValoareDate ValoareDinEditor(TZubTipDeDateColoana tip, const QString &text, const QDate &data)
{
    TZubValoareDate v;
    TZubModelNumeric num;
    num.SetTextValoare(text);
    // Integer types must fit in 32 bits; a larger number throws the out-of-limits message instead
    // of being cut.
    auto int32 = [&](std::int64_t x) {
        if (x < std::numeric_limits<std::int32_t>::min() || x > std::numeric_limits<std::int32_t>::max())
            throw Exception(MesajValoareInAfaraLimitelor);
        return std::int32_t(x);
    };
    // The decimals are checked before any conversion, so text with too many decimals is refused
    // with that message and not rounded.
    if (EditorPentru(tip) == TZubTipEditor::Num)
        VerificaZecimale(text, ZecimalePastrate(tip));
    try {
        switch (tip) {
        case atCurrency:
            v.SetAsCurrency(num.AsCurrency());
            break;
        case atInteger:
            v.SetAsInteger(int32(num.FaraZecimale()));
            break;
        case atIntegerDouaZecimale:
            v.SetAsIntegerDouaZecimale(int32(num.CuDouaZecimale()));
            break;
        case atCurrency4Zecimale:
            v.SetAsCurrency(num.CuPatruZecimale());
            break;
        case atString:
            v.SetAsString(text);
            break;
        case atDataScurtFaraAn:
            v.SetAsDataScurtFaraAn(data);
            break;
        case atDataScurtCuAn:
            v.SetAsDataScurtCuAn(data);
            break;
        case atDataLung:
            v.SetAsDataLung(data);
            break;
        default:
            throw Exception(QStringLiteral("Nu cunosc tipul"));
        }
    } catch (const EConvertError &) {
        throw Exception(MesajValoareInAfaraLimitelor);
    }
    return v;
}

} // namespace glebar
