/*
 * Tests the markup parser, the layout pass and the TZubParagraf control that joins them.
 * ParseazaParagrafe turns markup into a page of paragraphs, each with a type, an indentation and
 * word lists that carry a format, a link id and a link value. AseazaParagrafe then measures those
 * lists with a caller's measuring function and per-type spacing, fills each list's CuvinteEcran
 * with positioned screen words, and returns a screen whose LinkLa finds the link word at a point.
 * In the control, hovering a link word drives its Nivel up to 25 over time and back to 0 when the
 * mouse leaves, and a click emits OnLink with the link value.
 */
#include "foundation/controls/ZubParagraf.h"
#include "platform/core/Exceptions.h"

#include <QSignalSpy>
#include <QTest>

using namespace glebar;

namespace {

// Returns the message of the Exception that parsing throws, or an empty string when the markup
// parses, so each error row compares as plain text.
QString Mesaj(const QString &markup)
{
    try {
        ParseazaParagrafe(markup);
    } catch (const Exception &e) {
        return e.message();
    }
    return QString();
}

// Every character 10 px wide, lines 12 px high (20 px in headings).
QSize Masura(const QString &text, std::uint8_t tip, std::uint8_t)
{
    // The format argument is ignored, so bold and link words measure like plain ones: "aa bb" in a
    // P paragraph gives 50 by 12.
    return QSize(int(text.size()) * 10, tip == zpP ? 12 : 20);
}

// The layout tests' expected heights fit a plain paragraph that adds no space and a heading that
// adds 16 above and 16 below its line.
const std::array<SpatiereParagraf, 4> Spatiere{SpatiereParagraf{0, 0, 0}, SpatiereParagraf{16, 16, 0},
                                               SpatiereParagraf{8, 8, 0}, SpatiereParagraf{4, 4, 0}};

} // namespace

class TstZubParagraf : public QObject
{
    Q_OBJECT

private slots:
    // Each private slot is one Qt Test case; a slot ending in _data supplies the rows of the slot
    // with the same name minus the suffix.
    void oneParagraph()
    {
        // Blanks before the tag and the CR LF after it are skipped, and runs of spaces and tabs
        // split words without leaving empty ones, so three words land in one plain list whose
        // LinkId of -1 marks no link.
        const auto pagina = ParseazaParagrafe(QStringLiteral("  <p>unu  doi\ttrei</p>\r\n"));
        QCOMPARE(pagina.size(), size_t(1));
        QCOMPARE(pagina[0]->Tip, std::uint8_t(zpP));
        QCOMPARE(pagina[0]->Liste.size(), size_t(1));
        QCOMPARE(pagina[0]->Liste[0]->Cuvinte, (QStringList{"unu", "doi", "trei"}));
        QCOMPARE(pagina[0]->Liste[0]->LinkId, -1);
    }

    void formatsAndIndentation()
    {
        // Tag names match without regard to case, each <ind> level adds one to Indentare, and each
        // change of format starts a new word list: plain, bold, bold with italic, then plain again
        // after both closing tags.
        const auto pagina = ParseazaParagrafe(QStringLiteral(
            "<ind><ind><H2>a <B>b <i>c</I></b> d</h2></ind><p>e<sp>f</p></ind><p>g</p><h3><b></b></h3>"));
        QCOMPARE(pagina.size(), size_t(3)); // the empty h3 leaves no trace
        QCOMPARE(pagina[0]->Tip, std::uint8_t(zpH2));
        QCOMPARE(pagina[0]->Indentare, 2);
        QCOMPARE(pagina[1]->Indentare, 1);
        QCOMPARE(pagina[2]->Indentare, 0);
        const auto &l = pagina[0]->Liste;
        QCOMPARE(l.size(), size_t(4));
        QCOMPARE(l[0]->Format, std::uint8_t(0));
        QCOMPARE(l[1]->Format, std::uint8_t(zfBold));
        QCOMPARE(l[2]->Format, std::uint8_t(zfBold | zfItalic));
        QCOMPARE(l[3]->Cuvinte, QStringList{"d"});
        // The <sp> tag starts a new list whose first word is three spaces, kept as a word before
        // f.
        QCOMPARE(pagina[1]->Liste[1]->Cuvinte, (QStringList{"   ", "f"}));
    }

    void links()
    {
        // Each <link> opens a zfLink list with a new LinkId counted up from 10001, and a numeric
        // tag inside it sets LinkValue for the words after it. So the second link splits into two
        // lists that share id 10002, the first with value -1 and the second with 7. A <b> still
        // open at </p> is accepted and formats the rest of that paragraph.
        const auto pagina = ParseazaParagrafe(QStringLiteral(
            "<p>x <link><42>unu doi</link> y <link>trei<7>patru</link></p><p><b>bold persists</p>"));
        const auto &l = pagina[0]->Liste;
        QCOMPARE(l[1]->Format, std::uint8_t(zfLink));
        QCOMPARE(l[1]->LinkValue, std::int64_t(42));
        QCOMPARE(l[1]->LinkId, 10001);
        QCOMPARE(l[3]->LinkId, 10002);
        QCOMPARE(l[3]->LinkValue, std::int64_t(-1)); // the value is reset by each link
        QCOMPARE(l[4]->LinkValue, std::int64_t(7));
        QCOMPARE(l[4]->LinkId, 10002);
        QCOMPARE(pagina[1]->Liste[0]->Format, std::uint8_t(zfBold));
    }

    // Values beyond 32 bits (a household id times 10000 plus a year) keep
    // every digit; one beyond 64 bits is not a value but an unknown tag.
    void linkValuesOf64Bits()
    {
        // The value 3000002012 does not fit in 32 bits; it must come back whole.
        const auto pagina = ParseazaParagrafe(QStringLiteral("<p><link><3000002012>mare</link></p>"));
        QCOMPARE(pagina[0]->Liste[0]->LinkValue, std::int64_t(3000002012LL));
        QVERIFY_THROWS_EXCEPTION(
            Exception, ParseazaParagrafe(QStringLiteral("<p><link><99999999999999999999>x</link></p>")));
    }

    // Character positions in these messages count from 1: in " <x>" position 4 is the closing '>';
    // in "<p>a</p> z" position 10 is the z; in "<p>a<b c>" position 7 is the blank inside the tag.
    void errors_data()
    {
        QTest::addColumn<QString>("markup");
        QTest::addColumn<QString>("mesaj");
        // A closing tag that differs from the opening one is refused, and the message names the
        // closing type in upper case.
        QTest::newRow("wrong closing tag") << "<h2>a</h1>"
                                           << "Paragraful nu se poate termina cu H1";
        QTest::newRow("closing p") << "<h3>a</p>"
                                   << "Paragraful nu se poate termina cu P";
        QTest::newRow("unknown block tag")
            << " <x>"
            << "Eroare in dreptul caracterului de la pozitia 4 (am gasit tag x)";
        QTest::newRow("text between paragraphs") << "<p>a</p> z"
                                                 << "Eroare in dreptul caracterului de la pozitia 10";
        QTest::newRow("bad tag character") << "<p>a<b c>"
                                           << "Eroare in dreptul caracterului de la pozitia 7";
        // A number written with a leading zero is not read as a link value, so <042> is an unknown
        // tag. Its '>' is character 33, and the context is cut 20 characters either side of it:
        // from character 13 (the second 9) to character 53, 41 characters framed by "\n\r".
        QTest::newRow("leading zero") << "<p>012345678901234567890123 <042> 45678901234567890123456789</p>"
                                      << "Nu cunosc tag 042 in dreptul caracterului cu nr. "
                                         "33\n\r901234567890123 <042> 4567890123456789012\n\r";
        // Near the start the context is clipped to the text, so the whole seven characters are
        // shown.
        QTest::newRow("context at the start")
            << "<p><zz>"
            << "Nu cunosc tag zz in dreptul caracterului cu nr. 7\n\r<p><zz>\n\r";
        // Inside a paragraph, p is not among the tags accepted, so it is reported as unknown.
        QTest::newRow("block tag inside a paragraph")
            << "<p><p>"
            << "Nu cunosc tag p in dreptul caracterului cu nr. 6\n\r<p><p>\n\r";
    }
    void errors()
    {
        QFETCH(QString, markup);
        QFETCH(QString, mesaj);
        QCOMPARE(Mesaj(markup), mesaj);
    }

    void openAtTheEndIsDropped()
    {
        // A paragraph left open at the end of the markup is dropped without an error, leaving only
        // the first.
        QCOMPARE(ParseazaParagrafe(QStringLiteral("<p>a</p><p>b c")).size(), size_t(1));
    }

    void layoutWrapsAndChains()
    {
        // Width 104: usable 100. "aa bb cc" is 80 px wide and fits; "dd" wraps.
        auto pagina = ParseazaParagrafe(QStringLiteral("<h1>T</h1><p>aa bb <link><5>cc dd</link> ee</p>"));
        // The left margin is 4, and " dd" would end at 84 + 30 = 114, past the right edge at 104,
        // so it wraps.
        const auto ecran = AseazaParagrafe(pagina, 104, Spatiere, Masura);
        const auto &p = pagina[1]->Liste;
        // Consecutive words of one list on one line are joined into a single screen word, so "aa
        // bb" is one entry.
        QCOMPARE(p[0]->CuvinteEcran.size(), size_t(1));
        const TZubCuvantEcran *aabb = p[0]->CuvinteEcran[0];
        QCOMPARE(aabb->Text, QStringLiteral("aa bb"));
        const int sus = 16 + 20 + 16; // the heading's spaces and line
        QCOMPARE(QPoint(aabb->Stanga, aabb->Sus), QPoint(4, sus));
        QCOMPARE(p[1]->CuvinteEcran.size(), size_t(2));
        const TZubCuvantEcran *cc = p[1]->CuvinteEcran[0];
        const TZubCuvantEcran *dd = p[1]->CuvinteEcran[1];
        // A list that continues a line keeps its leading blank, so " cc" starts at 4 + 50 = 54;
        // after the wrap, "dd" drops it and starts at the margin.
        QCOMPARE(cc->Text, QStringLiteral(" cc"));
        QCOMPARE(QPoint(cc->Stanga, cc->Sus), QPoint(54, sus));
        QCOMPARE(dd->Text, QStringLiteral("dd"));
        QCOMPARE(QPoint(dd->Stanga, dd->Sus), QPoint(4, sus + 12));
        QCOMPARE(p[2]->CuvinteEcran[0]->Text, QStringLiteral(" ee"));
        // The two words of the link are one chain.
        QCOMPARE(cc->Urmator, dd);
        // Words of one link on different lines are linked both ways, so hovering either one can
        // highlight the whole link.
        QCOMPARE(dd->Anterior, cc);
        // "aa bb" is a single plain screen word, so it has no successor.
        QCOMPARE(aabb->Urmator, nullptr);
        QCOMPARE(ecran->LinkLa(dd->Stanga, dd->Jos), dd); // edges included
        QCOMPARE(ecran->LinkLa(aabb->Stanga, aabb->Sus), nullptr);
        // The height is the heading's 52 plus two paragraph lines of 12.
        QCOMPARE(ecran->Inaltime, sus + 24);
    }

    void longWordPastTheEdge()
    {
        // Width 84: usable 80. A pending line is emitted when the long word comes.
        auto pagina = ParseazaParagrafe(QStringLiteral("<p>a foarte_lung_cuvant b</p>"));
        // "a" takes 10 px at 4. The 18-character word needs 180 px and cannot fit after it, so the
        // line holding "a" is closed and the long word sits alone at 4 on the second line, ending
        // at 184.
        AseazaParagrafe(pagina, 84, Spatiere, Masura);
        const auto &cuvinte = pagina[0]->Liste[0]->CuvinteEcran;
        QCOMPARE(cuvinte.size(), size_t(3));
        QCOMPARE(cuvinte[1]->Text, QStringLiteral("foarte_lung_cuvant"));
        QCOMPARE(QPoint(cuvinte[1]->Stanga, cuvinte[1]->Sus), QPoint(4, 12));
        QVERIFY(cuvinte[1]->Dreapta > 84);
        // " b" cannot follow a word that already passes the edge, so it opens the third line.
        QCOMPARE(QPoint(cuvinte[2]->Stanga, cuvinte[2]->Sus), QPoint(4, 24));

        // A long word that opens a word list starts a line of its own.
        auto alta = ParseazaParagrafe(QStringLiteral("<p>a <b>foarte_lung_cuvant</b> c</p>"));
        // Here the long word opens a new list, so it starts the second line by itself and "a"
        // stays alone on the first.
        const auto ecran = AseazaParagrafe(alta, 84, Spatiere, Masura);
        const TZubCuvantEcran *lung = alta[0]->Liste[1]->CuvinteEcran[0];
        QCOMPARE(lung->Text, QStringLiteral("foarte_lung_cuvant"));
        QCOMPARE(QPoint(lung->Stanga, lung->Sus), QPoint(4, 12));
        const TZubCuvantEcran *c = alta[0]->Liste[2]->CuvinteEcran[0];
        QCOMPARE(QPoint(c->Stanga, c->Sus), QPoint(4, 24)); // " c" after 184 px does not fit
        // Three lines of 12 px in a paragraph that adds no space.
        QCOMPARE(ecran->Inaltime, 36);
    }

    void rampAndSteps()
    {
        // The ramp runs from the given colour at index 0 to a different colour at index 25.
        const auto rampa = RampaEvidentiere(clWhite);
        QCOMPARE(rampa[0], clWhite);
        QVERIFY(rampa[25] != clWhite);
        // Counts the upward steps needed to get from level 0 to at least 25.
        int nivel = 0, pasi = 0;
        while (nivel < 25) {
            nivel = PasEvidentiere(nivel, true);
            ++pasi;
        }
        QCOMPARE(pasi, 13);
        // Going down from 1 stops at 0 instead of going below it.
        QCOMPARE(PasEvidentiere(1, false), 0);
    }

    void control()
    {
        TZubParagraf paragraf;
        // The control starts 10 px tall; with auto height on, SetText must resize it to the
        // laid-out height.
        paragraf.resize(300, 10);
        paragraf.SetAutoHeight(true);
        paragraf.SetText(QStringLiteral("<h1>Titlu</h1><p>Vezi <link><3000002012>legatura ş ţ</link></p>"));
        QCOMPARE(paragraf.height(), paragraf.Ecran()->Inaltime);
        // WideText gives back the markup exactly as set, including the letters with diacritics.
        QCOMPARE(paragraf.WideText(),
                 QStringLiteral("<h1>Titlu</h1><p>Vezi <link><3000002012>legatura ş ţ</link></p>"));
        // A faulty text leaves the control as it was.
        QVERIFY_THROWS_EXCEPTION(Exception, paragraf.SetText(QStringLiteral("<p>a</h1>")));
        // The page still holds the two paragraphs of the earlier text.
        QCOMPARE(paragraf.Pagina().size(), size_t(2));

        paragraf.show();
        QVERIFY(QTest::qWaitForWindowExposed(&paragraf));
        // List 1 of the second paragraph is the link; the mouse goes to the centre of its first
        // screen word.
        const TZubCuvantEcran *cuvant = paragraf.Pagina()[1]->Liste[1]->CuvinteEcran[0];
        const QPoint pe((cuvant->Stanga + cuvant->Dreapta) / 2, (cuvant->Sus + cuvant->Jos) / 2);
        QSignalSpy link(&paragraf, &TZubParagraf::OnLink);
        QTest::mouseMove(&paragraf, pe);
        // The highlight rises over time, so the check polls for up to two seconds until the level
        // reaches 25.
        QTRY_COMPARE_WITH_TIMEOUT(cuvant->Nivel, 25, 2000);
        QTest::mouseClick(&paragraf, Qt::LeftButton, {}, pe);
        QCOMPARE(link.size(), 1);
        // The signal's second argument carries the 64-bit link value.
        QCOMPARE(link[0][1].value<std::int64_t>(), std::int64_t(3000002012LL));
        // The bottom-left pixel is away from the link word, so its level falls back to 0.
        QTest::mouseMove(&paragraf, QPoint(2, paragraf.height() - 1));
        QTRY_COMPARE_WITH_TIMEOUT(cuvant->Nivel, 0, 2000);
    }
};

// QTEST_MAIN creates the application object the widget test needs and runs every slot.
QTEST_MAIN(TstZubParagraf)
#include "tst_zubparagraf.moc"
