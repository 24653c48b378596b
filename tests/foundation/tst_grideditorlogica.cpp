/*
 * Unit tests for the grid editor logic. They cover how the search list is built and validated, how
 * typed text splits into search words, and how lines are filtered and ordered. They also cover
 * what OK or a click beside the editor decides, where the editor form and its parts are placed,
 * how a cell value loads into the editor text, and how edited text converts back into a typed
 * value. ListaExemplu builds the shared four-line list used by the filter and decision tests.
 */
#include "foundation/grid/ZubVGridEditorLogica.h"
#include "platform/core/Exceptions.h"

#include <QTest>

using namespace glebar;

namespace {

// Captions "Denumire", "Cod"; widths 128, 48.
TListaLiniiDeDateFiltrareCautare ListaExemplu(bool doarDinLista)
{
    // Columns must be named and sized before any line is added; the error tests below show that
    // AdaugaLinieDate throws otherwise.
    TListaLiniiDeDateFiltrareCautare lista;
    TListaLiniiDeDateFiltrareCautareLink link(lista);
    link.StabilesteNumeColoane({"Denumire", "Cod"});
    link.StabilesteDimensiuniColoane({128, 48});
    link.SetDoarDinLista(doarDinLista);
    link.AdaugaLinieDate(10, {"Ion Popescu", "1.234"});
    link.AdaugaLinieDate(20, {"Maria Ionescu", "77"}, false, true);
    link.AdaugaLinieDate(30, {"Vasile Pop", "5"}, true, false);
    link.AdaugaLinieDate(40, {"\u015etefan Lungu", "9"});
    return lista;
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills the rows that the slot of
// the same name then fetches with QFETCH or QTEST.
class TestGridEditorLogica : public QObject
{
    Q_OBJECT

private slots:
    void erorileListei_data();
    void erorileListei();
    void cuvinteCautate_data();
    void cuvinteCautate();
    void filtru_data();
    void filtru();
    void decizieOK();
    void decizieLaClic();
    void asezare();
    void incarcare_data();
    void incarcare();
    void valoareInapoi();
    void zecimalePastrate_data();
    void zecimalePastrate();
};

// Cases 0 and 1 check that names and widths must agree in count, whichever is set first. Cases 2
// and 3 check that adding a line needs both to be set beforehand.
void TestGridEditorLogica::erorileListei_data()
{
    QTest::addColumn<int>("caz");
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("nume dupa dimensiuni")
        << 0 << "Cind ai initializat dimensiunea coloanelor ai specificat alt numar de coloane";
    QTest::newRow("dimensiuni dupa nume")
        << 1 << "Cind ai initializat denumirile coloanelor ai specificat al numar de coloane";
    QTest::newRow("fara nume")
        << 2
        << "Numarul de valori nu este egal cu numarul coloanelor (compar cu numele "
           "coloanelor); Am 2 valori pentru coloanele de cautare si 0 denumiri de coloane "
           "stabilite! Trebuie sa folosesti StabilesteNumeColoane inainte de "
           "AdaugaLinieDate";
    QTest::newRow("fara dimensiuni")
        << 3
        << "Numarul de valori nu este egal cu numarul coloanelor (compar cu dimensiunea coloanelor). Am 2 "
           "coloane si dimensiuni pentru 0 coloane! Trebuie sa folosesti StabilesteDimensiuniColoane inainte "
           "de AdaugaLinieDate";
}

void TestGridEditorLogica::erorileListei()
{
    QFETCH(int, caz);
    QFETCH(QString, mesaj);
    TListaLiniiDeDateFiltrareCautare lista;
    TListaLiniiDeDateFiltrareCautareLink link(lista);
    try {
        // Each case ends in a throwing call, so reaching QFAIL means the expected exception never
        // came.
        switch (caz) {
        case 0:
            link.StabilesteDimensiuniColoane({1, 2});
            link.StabilesteNumeColoane({"a"});
            break;
        case 1:
            link.StabilesteNumeColoane({"a"});
            link.StabilesteDimensiuniColoane({1, 2});
            break;
        case 2:
            link.AdaugaLinieDate(1, {"a", "b"});
            break;
        case 3:
            link.StabilesteNumeColoane({"a", "b"});
            link.AdaugaLinieDate(1, {"a", "b"});
            break;
        }
        QFAIL("no error");
    } catch (const Exception &e) {
        QCOMPARE(e.message(), mesaj);
    }
    // Even in case 3, where names were accepted, the refused line must leave the list with no
    // lines.
    QVERIFY(lista.Linii.empty());
}

// The rows show the splitting rules: a diacritic letter is dropped, dots inside a word vanish ("
// 1.234 " gives "1234"), letters are lowered, and dashes, commas and spaces separate words. Blank
// input gives no words.
void TestGridEditorLogica::cuvinteCautate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("cuvinte");
    QTest::newRow("diacritice") << "\u015etefan" << QStringList{"tefan"};
    QTest::newRow("puncte") << " 1.234 " << QStringList{"1234"};
    QTest::newRow("majuscule si semne") << "ION-pop,  x" << QStringList{"ion", "pop", "x"};
    QTest::newRow("gol") << "  " << QStringList{};
}

void TestGridEditorLogica::cuvinteCautate()
{
    QFETCH(QString, text);
    QTEST(CuvinteCautate(text), "cuvinte");
}

void TestGridEditorLogica::filtru_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("iduri");
    QTest::addColumn<bool>("selecteaza");
    // Order: first group, plain lines, last group.
    QTest::newRow("gol: toate") << "" << QList<int>{30, 10, 40, 20} << true; // one in the first group
    QTest::newRow("doua simple") << "u" << QList<int>{10, 40, 20} << false;
    QTest::newRow("ion") << "ion" << QList<int>{10, 20} << true;
    QTest::newRow("pop") << "pop" << QList<int>{30, 10} << true;
    QTest::newRow("doua cuvinte") << "ion 1234" << QList<int>{10} << true;
    QTest::newRow("cu punct") << "1.234" << QList<int>{10} << true;
    QTest::newRow("diacritic") << "\u015etefan" << QList<int>{40} << true;
    QTest::newRow("nimic") << "xyz" << QList<int>{} << false;
    QTest::newRow("doar ultima grupa") << "maria" << QList<int>{20} << true;
}

void TestGridEditorLogica::filtru()
{
    QFETCH(QString, text);
    const TListaLiniiDeDateFiltrareCautare lista = ListaExemplu(true);
    // Indici holds positions into lista.Linii, not ids, so they are mapped to ids below to compare
    // the order.
    const TRezultatFiltrare r = Filtreaza(lista, text);
    QList<int> iduri;
    for (int i : r.Indici)
        iduri << lista.Linii[std::size_t(i)].Id;
    QTEST(iduri, "iduri");
    QTEST(r.SelecteazaPrimul, "selecteaza");
}

void TestGridEditorLogica::decizieOK()
{
    // ultimul carries state between calls. DecideOK stores the text it copied there, and a later
    // press with that same text confirms instead of copying again.
    QString ultimul;
    // Only listed lines: the id and the first text; nothing without a selection.
    TListaLiniiDeDateFiltrareCautare doar = ListaExemplu(true);
    // In list-only mode, selected row 0 (the filtered first line, id 10) closes with its id and
    // its first column. Index -1 does nothing.
    TZubDecizieOK d = DecideOK(doar, true, 0, "ion", ultimul);
    QCOMPARE(int(d.Actiune), int(TZubActiuneOK::InchideOK));
    QCOMPARE(d.IdAles, 10);
    QCOMPARE(d.TextEditor, QString("Ion Popescu"));
    QCOMPARE(int(DecideOK(doar, true, -1, "ion", ultimul).Actiune), int(TZubActiuneOK::Nimic));

    // Free text: the first press copies, the second confirms.
    TListaLiniiDeDateFiltrareCautare libera = ListaExemplu(false);
    d = DecideOK(libera, true, 1, "mar", ultimul);
    QCOMPARE(int(d.Actiune), int(TZubActiuneOK::PreiaTextSiRamai));
    QCOMPARE(d.TextEditor, QString("Maria Ionescu"));
    QCOMPARE(ultimul, QString("Maria Ionescu"));
    // Passing the copied text back matches ultimul, so this press closes. Free text yields no id,
    // hence -1.
    d = DecideOK(libera, true, 1, d.TextEditor, ultimul);
    QCOMPARE(int(d.Actiune), int(TZubActiuneOK::InchideOK));
    QCOMPARE(d.IdAles, -1);
    // A typed text with no row selected is kept.
    d = DecideOK(libera, true, -1, "Alt nume", ultimul);
    QCOMPARE(int(d.Actiune), int(TZubActiuneOK::InchideOK));
    QCOMPARE(d.TextEditor, QString("Alt nume"));
    // No list: OK closes.
    QCOMPARE(int(DecideOK(doar, false, -1, "x", ultimul).Actiune), int(TZubActiuneOK::InchideOK));
}

// Unlike DecideOK, a click beside the editor in free-text mode keeps the typed "mar" rather than
// the highlighted row's text. In list-only mode with no row it gives Renunta.
void TestGridEditorLogica::decizieLaClic()
{
    // A click elsewhere takes what the edit holds, never a line only highlighted.
    const TListaLiniiDeDateFiltrareCautare doar = ListaExemplu(true);
    TZubDecizieOK d = DecideLaClicAlaturi(doar, true, 0, "ion");
    QCOMPARE(int(d.Actiune), int(TZubActiuneOK::InchideOK));
    QCOMPARE(d.IdAles, 10);
    QCOMPARE(d.TextEditor, QString("Ion Popescu"));
    // only listed lines and none chosen: no value, the edit ends as Cancel
    QCOMPARE(int(DecideLaClicAlaturi(doar, true, -1, "ion").Actiune), int(TZubActiuneOK::Renunta));
    const TListaLiniiDeDateFiltrareCautare libera = ListaExemplu(false);
    d = DecideLaClicAlaturi(libera, true, 1, "mar");
    QCOMPARE(int(d.Actiune), int(TZubActiuneOK::InchideOK));
    QCOMPARE(d.TextEditor, QString("mar"));
    QCOMPARE(d.IdAles, -1);
    QCOMPARE(int(DecideLaClicAlaturi(doar, false, -1, "x").Actiune), int(TZubActiuneOK::InchideOK));
}

// The last argument is the desktop bottom used to decide whether the list fits below the edit.
void TestGridEditorLogica::asezare()
{
    using A = TZubAsezareEditor;
    // A plain cell: the form on the cell, the editor as high as the cell.
    A a = AsazaEditor(QRect(300, 200, 100, 24), false, {}, 1000);
    // A 100x24 cell gives a 159x25 form. The editor is 110 wide, OK starts at 110 and Cancel at
    // 134, so the buttons extend the form past the cell's width.
    QCOMPARE(a.Forma, QRect(300, 200, 159, 25));
    QCOMPARE(a.Editor, QRect(0, 0, 110, 25));
    QCOMPARE(a.ButonOK.left(), 110);
    QCOMPARE(a.ButonRenunta.left(), 134);
    QVERIFY(a.Lista.isEmpty());
    // A wide merged block: the form widens, the buttons go to the right edge.
    a = AsazaEditor(QRect(0, 0, 400, 48), false, {}, 1000);
    QCOMPARE(a.Forma.width(), 400);
    QCOMPARE(a.ButonRenunta.right(), 399);
    QCOMPARE(a.ButonOK.right(), a.ButonRenunta.left() - 1);
    QCOMPARE(a.Editor.width(), a.ButonOK.left());
    // With a list of 128 + 48: 8 + 130 + 50 = 188 wide, under the edit.
    a = AsazaEditor(QRect(300, 200, 100, 24), true, {128, 48}, 1000);
    QCOMPARE(a.Forma, QRect(300, 200, 188, 21 + 128));
    QCOMPARE(a.Lista, QRect(0, 21, 188, 128));
    QCOMPARE(a.Editor, QRect(0, 0, 140, 21));
    // Near the bottom of the desktop the list opens above the edit.
    a = AsazaEditor(QRect(300, 900, 100, 24), true, {128, 48}, 1000);
    QCOMPARE(a.Forma.top(), 900 - 128);
    QCOMPARE(a.Lista.top(), 0);
    QCOMPARE(a.Forma.top() + a.Editor.top(), 900);
    QCOMPARE(a.ButonOK.top(), 128);
}

// initial is the key that opened the editor. A digit (or "-" for integers, any letter for text)
// replaces the value and is not selected. A letter on a number is ignored, so the value shows
// fully selected. For a date the text stays empty and the date goes to Data.
void TestGridEditorLogica::incarcare_data()
{
    QTest::addColumn<int>("tip");
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("selecteaza");
    QTest::addColumn<int>("zecimale");
    QTest::newRow("currency") << int(atCurrency) << ""
                              << "1234,56" << true << 2;
    QTest::newRow("currency cifra") << int(atCurrency) << "7"
                                    << "7" << false << 2;
    QTest::newRow("currency litera") << int(atCurrency) << "a"
                                     << "1234,56" << true << 2;
    QTest::newRow("doua zecimale cifra") << int(atIntegerDouaZecimale) << "7"
                                         << "7" << false << 2;
    QTest::newRow("doua zecimale") << int(atIntegerDouaZecimale) << ""
                                   << "123,45" << true << 2;
    QTest::newRow("intreg") << int(atInteger) << ""
                            << "-42" << true << 2;
    QTest::newRow("intreg minus") << int(atInteger) << "-"
                                  << "-" << false << 2;
    QTest::newRow("patru zecimale") << int(atCurrency4Zecimale) << ""
                                    << "1234,5678" << true << 4;
    QTest::newRow("text litera") << int(atString) << "b"
                                 << "b" << false << 2;
    QTest::newRow("text") << int(atString) << ""
                          << "Arabil" << true << 2;
    QTest::newRow("data tastata") << int(atDataLung) << "5"
                                  << "" << true << 2;
}

void TestGridEditorLogica::incarcare()
{
    QFETCH(int, tip);
    QFETCH(QString, initial);
    TZubValoareDate v;
    switch (tip) {
    case atCurrency:
        // 12345678 shows as "1234,56": the stored value has four decimal places, and two are shown
        // with the rest cut, not rounded to ",57".
        v.SetAsCurrency(12345678);
        break;
    case atIntegerDouaZecimale:
        v.SetAsIntegerDouaZecimale(12345);
        break;
    case atInteger:
        v.SetAsInteger(-42);
        break;
    case atCurrency4Zecimale:
        // The same stored number shows all four decimals for this type, and NrCifreDupaVirgula
        // reports 4.
        v.SetAsCurrency4Zecimale(12345678);
        break;
    case atString:
        v.SetAsString("Arabil");
        break;
    default:
        v.SetAsDataLung(QDate(2012, 3, 5));
        break;
    }
    const TZubContinutEditor c = IncarcaEditor(v, initial);
    QTEST(c.Text, "text");
    QTEST(c.SelecteazaTot, "selecteaza");
    QTEST(c.NrCifreDupaVirgula, "zecimale");
    if (tip == atDataLung)
        QCOMPARE(c.Data, QDate(2012, 3, 5));
}

// Four-decimal text comes back typed as atCurrency, with 1234,0012 stored as 12340012. Hundredths
// text "7" becomes 700.
void TestGridEditorLogica::valoareInapoi()
{
    // Four decimals come back as atCurrency with the decimals kept.
    TZubValoareDate v = ValoareDinEditor(atCurrency4Zecimale, "1234,0012", {});
    QCOMPARE(int(v.Tip), int(atCurrency));
    QCOMPARE(v.GetAsCurrency(), Currency(12340012));
    v = ValoareDinEditor(atIntegerDouaZecimale, "7", {});
    QCOMPARE(v.GetAsIntegerDouaZecimale(), 700);
    v = ValoareDinEditor(atDataScurtCuAn, "", QDate(2010, 1, 2));
    QCOMPARE(int(v.Tip), int(atDataScurtCuAn));
    QCOMPARE(v.GetAsDataScurtCuAn(), QDate(2010, 1, 2));
    // Values beyond their type are refused.
    const QString limite = "Valoarea este in afara limitelor admise";
    // Each text is too large for its type, and all must fail with the same limit message.
    for (auto [tip, text] : {std::pair{atInteger, "3000000000"}, std::pair{atIntegerDouaZecimale, "30000000"},
                             std::pair{atCurrency, "99999999999999999"}}) {
        try {
            ValoareDinEditor(tip, text, {});
            QFAIL(text);
        } catch (const Exception &e) {
            QCOMPARE(e.message(), limite);
        }
    }
    // A default-built value has no usable type, so loading it into the editor throws.
    QVERIFY_THROWS_EXCEPTION(Exception, IncarcaEditor(TZubValoareDate{}, ""));
    // A whole number keeps its sign, and decimals it cannot hold are refused, not cut off.
    QCOMPARE(ValoareDinEditor(atInteger, "-5", {}).GetAsInteger(), -5);
    // "2,00" is accepted as 2 because only zero decimals follow, while "2,5", "2.05" and "-0,1"
    // are refused.
    QCOMPARE(ValoareDinEditor(atInteger, "2,00", {}).GetAsInteger(), 2);
    for (const char *text : {"2,5", "2.05", "-0,1"})
        QVERIFY_THROWS_EXCEPTION(Exception, ValoareDinEditor(atInteger, text, {}));
}

// stocat is the expected raw number, for example 12300 for "1,23" as an amount, because amounts
// are read back in four-decimal units. Trailing zeros beyond the kept decimals are accepted, and
// any non-zero digit beyond them is refused.
void TestGridEditorLogica::zecimalePastrate_data()
{
    QTest::addColumn<int>("tip");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qlonglong>("stocat"); // in the value's own scale; -1: refused
    const qlonglong refuzat = -1;
    QTest::newRow("amount, two decimals") << int(atCurrency) << "1,23" << 12300LL;
    QTest::newRow("amount, four typed") << int(atCurrency) << "1,2345" << refuzat;
    QTest::newRow("amount, third decimal") << int(atCurrency) << "0.001" << refuzat;
    QTest::newRow("amount, trailing zeros") << int(atCurrency) << "1,2300" << 12300LL;
    QTest::newRow("amount, negative") << int(atCurrency) << "-0,125" << refuzat;
    QTest::newRow("hundredths, two") << int(atIntegerDouaZecimale) << "12,5" << 1250LL;
    QTest::newRow("hundredths, three") << int(atIntegerDouaZecimale) << "12,505" << refuzat;
    QTest::newRow("ares, four") << int(atCurrency4Zecimale) << "2,0012" << 20012LL;
    QTest::newRow("ares, five") << int(atCurrency4Zecimale) << "2,00125" << refuzat;
    QTest::newRow("ares, five with zero") << int(atCurrency4Zecimale) << "2,00120" << 20012LL;
    QTest::newRow("integer, decimals") << int(atInteger) << "3,5" << refuzat;
    QTest::newRow("integer, zeros") << int(atInteger) << "3,00" << 3LL;
}

void TestGridEditorLogica::zecimalePastrate()
{
    QFETCH(int, tip);
    QFETCH(QString, text);
    QFETCH(qlonglong, stocat);
    const auto t = TZubTipDeDateColoana(tip);
    // Refused texts must throw, and the message must quote the typed text so the user sees which
    // entry was rejected.
    if (stocat < 0) {
        try {
            ValoareDinEditor(t, text, {});
            QFAIL("more decimals than the cell keeps were taken");
        } catch (const Exception &e) {
            QVERIFY2(e.message().contains(text), qPrintable(e.message()));
        }
        return;
    }
    const TZubValoareDate v = ValoareDinEditor(t, text, {});
    // The getter follows the type. Amounts and four-decimal values both read through
    // GetAsCurrency, since the four-decimal type comes back as atCurrency.
    const qlonglong citit = t == atInteger               ? v.GetAsInteger()
                            : t == atIntegerDouaZecimale ? v.GetAsIntegerDouaZecimale()
                                                         : v.GetAsCurrency();
    QCOMPARE(citit, stocat);
}

// The class carries Q_OBJECT and is defined in this .cpp, so the generated moc file is included
// here for the slots to be registered.
QTEST_MAIN(TestGridEditorLogica)
#include "tst_grideditorlogica.moc"
