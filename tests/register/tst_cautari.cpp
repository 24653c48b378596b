// The searches on a real database: the name-word filter, the search among
// the rows shown in the main list, and the multi-year search with its page
// markup and link values.

#include "foundation/controls/ZubParagraf.h"
#include "register/list/CautareText.h"
#include "register/list/ListaPozitii.h"
#include "register/list/LogicaCautareMultianuala.h"
#include "register/list/LogicaCautareSimpla.h"
#include "tests/register/PozitiiFixture.h"

#include "platform/database/Database.h"
#include "platform/database/FbClient.h"

#include <QtTest>

#include <firebird/Interface.h>

#include <optional>

using namespace glebar;
using glebar::test::RegistruMic;

// Lets a data row carry an optional locality, so the simple search can be given no locality
// criterion at all as well as a named one.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The rows a search returns, reduced to their household ids in the order returned, so each test
// checks the order of the hits as well as which ones they are.
QList<int> Iduri(const std::vector<TInfoLinie *> &linii)
{
    QList<int> iduri;
    for (const TInfoLinie *linie : linii)
        iduri << linie->IdR;
    return iduri;
}

// The link values of a page, in order.
QList<std::int64_t> Legaturi(const QString &markup)
{
    QList<std::int64_t> valori;
    // Built once and kept for every call. It captures the digits between "<link><" and the closing
    // ">", so "<link><12012>Pozitia..." yields 12012. They are read as 64-bit values because ids
    // past 214747 push a link beyond 32 bits.
    static const QRegularExpression link(QStringLiteral("<link><(\\d+)>"));
    for (auto it = link.globalMatch(markup); it.hasNext();)
        valori << it.next().captured(1).toLongLong();
    return valori;
}

// The engine's plan of a statement (its parameters as "?"), prepared in tr.
QString Plan(Transaction &tr, QString sql)
{
    // Every colon followed by word characters becomes a positional marker, so ":an" becomes "?".
    // The statement can then be prepared through the engine's interface with no parameter values
    // bound.
    sql.replace(QRegularExpression(QStringLiteral(":\\w+")), QStringLiteral("?"));
    const QByteArray text = sql.toUtf8();
    TransactionGuard garda(tr);
    FbStatus status;
    Firebird::IStatement *instructiune =
        tr.DefaultDatabase().Attachment()->prepare(&status, tr.Handle(), 0, text.constData(), 3, 0);
    // Checked before the statement is used, since a failed prepare leaves no statement to ask for
    // a plan.
    status.Check();
    // Asks for the short plan rather than the detailed one. Simplifying it turns its line breaks
    // and runs of spaces into single spaces, so it compares with a one-line string.
    const QString plan = QString::fromUtf8(instructiune->getPlan(&status, false)).simplified();
    // The plan text is copied into a QString before the statement is released.
    instructiune->free(&status);
    return plan;
}

} // namespace

// Most slots share one small register, loaded into model_ for 2012 with proxy_ over it. Slots that
// change its data put the old values back before comparing. Those that need other rows build a
// register of their own.
class TestCautari : public QObject
{
    Q_OBJECT

    std::unique_ptr<RegistruMic> r_;
    TModelPozitii model_;
    TProxyPozitii proxy_;

private slots:
    void initTestCase()
    {
        // Each unit name below is set before the model loads, so the main list's names already
        // reflect them.
        r_ = std::make_unique<RegistruMic>();
        // the units' names: of a legal entity without members (3), of one
        // with a member (4), and one a natural person does not go by (1)
        r_->Executa(
            QStringLiteral("update DATE_DE_IDENTIFICARE set DEN_UNIT = 'SC Agroşef SRL' where ID_R = 3"));
        r_->Executa(
            QStringLiteral("update DATE_DE_IDENTIFICARE set DEN_UNIT = 'Asociaţia Vadu' where ID_R = 4"));
        r_->Executa(
            QStringLiteral("update DATE_DE_IDENTIFICARE set DEN_UNIT = 'Ferma Popescu' where ID_R = 1"));
        proxy_.setSourceModel(&model_);
        // Loads 2012, the year every simple search below also passes.
        model_.Reincarca(*r_->Tr, 2012);
    }

    void filtruText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("nume");
        QTest::addColumn<bool>("potriveste");
        // Each typed word has to be found in some word of the name, so "ion" matches IONEL and
        // "pop" matches POPESCU.
        QTest::newRow("ambele cuvinte") << "ion pop"
                                        << "POPESCU IONEL" << true;
        // Commas, full stops and order do not matter, since only the words are compared.
        QTest::newRow("orice ordine") << "Popescu, Ionel."
                                      << "POPESCU IONEL" << true;
        QTest::newRow("un cuvant lipsa") << "ion maria"
                                         << "POPESCU IONEL" << false;
        // Diacritics are folded on both sides: typed ones match a plain stored name, and plain
        // typing matches stored ones.
        QTest::newRow("diacritice tastate") << QStringLiteral("ştefăn") << "STEFANESCU" << true;
        QTest::newRow("diacritice stocate") << "stefan" << QStringLiteral("ŞTEFĂNESCU") << true;
        // The comma-below ș matches the stored cedilla Ş.
        QTest::newRow("virgula de jos") << QStringLiteral("ștefan") << QStringLiteral("ŞTEFAN") << true;
        // Text made only of separators has no words, and no words match any name.
        QTest::newRow("fara cuvinte") << " ,; "
                                      << "ORICINE" << true;
    }
    void filtruText()
    {
        QFETCH(QString, text);
        QFETCH(QString, nume);
        QFETCH(bool, potriveste);
        QCOMPARE(TFiltruSimpluText(text).Potriveste(nume), potriveste);
    }

    void cautareSimpla_data()
    {
        QTest::addColumn<std::optional<QString>>("localitate");
        QTest::addColumn<QString>("pozNr");
        QTest::addColumn<QString>("strada");
        QTest::addColumn<QString>("nrCasa");
        QTest::addColumn<QString>("nume");
        QTest::addColumn<QString>("cnp");
        QTest::addColumn<QList<int>>("iduri");
        // No value in the optional means no locality criterion.
        const std::optional<QString> oricare;
        // shown order: type, volume, position (5, 1, 2, 4, 3)
        QTest::newRow("nimic") << oricare << ""
                               << ""
                               << ""
                               << ""
                               << "" << QList<int>{5, 1, 2, 4, 3};
        QTest::newRow("localitate") << std::optional<QString>(QStringLiteral("Ştefăneşti")) << ""
                                    << ""
                                    << ""
                                    << ""
                                    << "" << QList<int>{3};
        // 1 is in 100, 10, 21 and 1
        QTest::newRow("pozitia 1") << oricare << " 1 "
                                   << ""
                                   << ""
                                   << ""
                                   << "" << QList<int>{5, 2, 4, 3};
        // The street matches regardless of case, so "mORII" finds Morii.
        QTest::newRow("strada") << oricare << ""
                                << "mORII"
                                << ""
                                << ""
                                << "" << QList<int>{1, 2};
        // The house number matches as part of the stored one: "12" finds household 1, whose number
        // is 12A.
        QTest::newRow("numar") << oricare << ""
                               << ""
                               << "12"
                               << ""
                               << "" << QList<int>{1};
        // ION and POP in one member only for household 1 (household 2 has
        // them in two members)
        QTest::newRow("nume, doua cuvinte") << oricare << ""
                                            << ""
                                            << ""
                                            << "ion pop"
                                            << "" << QList<int>{1};
        QTest::newRow("nume, diacritice") << oricare << ""
                                          << ""
                                          << "" << QStringLiteral("Ştefănescu") << "" << QList<int>{4};
        QTest::newRow("nume, fara diacritice") << oricare << ""
                                               << ""
                                               << ""
                                               << "stefanescu"
                                               << "" << QList<int>{4};
        QTest::newRow("nume, apostrof") << oricare << ""
                                        << ""
                                        << ""
                                        << "o'brien"
                                        << "" << QList<int>{4};
        // Criteria combine, so a household has to meet both the street and the name.
        QTest::newRow("nume si strada") << oricare << ""
                                        << "Apelor"
                                        << ""
                                        << "ion"
                                        << "" << QList<int>{5};
        // A CNP fragment matches anywhere within a member's CNP.
        QTest::newRow("cnp") << oricare << ""
                             << ""
                             << ""
                             << ""
                             << "0303" << QList<int>{2};
        // A unit without members is found by its unit name, with diacritics folded (Agroşef for
        // "agrosef").
        QTest::newRow("unitate fara membri") << oricare << ""
                                             << ""
                                             << ""
                                             << "agrosef srl"
                                             << "" << QList<int>{3};
        QTest::newRow("unitate cu membri") << oricare << ""
                                           << ""
                                           << "" << QStringLiteral("Asociaţia") << "" << QList<int>{4};
        // Household 4 is also found through its member's name, not only through its unit name.
        QTest::newRow("unitate, si membrul ei") << oricare << ""
                                                << ""
                                                << ""
                                                << "brien"
                                                << "" << QList<int>{4};
        // Household 1 is a natural person, so the 'Ferma Popescu' name set on it is not searched.
        QTest::newRow("denumire la persoana fizica") << oricare << ""
                                                     << ""
                                                     << ""
                                                     << "ferma"
                                                     << "" << QList<int>{};
        // The quotes are taken as part of a CNP fragment, which no member has, so nothing is found
        // rather than every row.
        QTest::newRow("cnp cu apostrof") << oricare << ""
                                         << ""
                                         << ""
                                         << ""
                                         << "1' or '1'='1" << QList<int>{};
    }
    void cautareSimpla()
    {
        QFETCH(std::optional<QString>, localitate);
        QFETCH(QString, pozNr);
        QFETCH(QString, strada);
        QFETCH(QString, nrCasa);
        QFETCH(QString, nume);
        QFETCH(QString, cnp);
        QFETCH(QList<int>, iduri);
        const TCriteriiCautareSimpla criterii{localitate, pozNr, strada, nrCasa, nume, cnp};
        QCOMPARE(Iduri(CautaPozitii(*r_->Tr, 2012, proxy_.LiniiAfisate(), criterii)), iduri);
        // The search leaves the shared transaction closed after it runs.
        QVERIFY(!r_->Tr->InTransaction());
    }

    // Only the rows shown take part; the results are the main list's rows.
    void cautareSimplaPeRandurileAfisate()
    {
        // With the first filter flag set, only the Vadu rows stay shown, as the locality check
        // further down shows.
        proxy_.SetFiltru({true, false, false, false});
        const std::vector<TInfoLinie *> afisate = proxy_.LiniiAfisate();
        const auto rezultat = CautaPozitii(*r_->Tr, 2012, afisate, {std::nullopt, "", "", "", "ion", ""});
        // Cleared before any compare, since a failing QCOMPARE returns at once and would otherwise
        // leave later slots filtered.
        proxy_.SetFiltru({});
        QCOMPARE(Iduri(rezultat), (QList<int>{5, 1}));
        // A result is the main list's own row object, the same pointer as the model holds.
        QCOMPARE(rezultat[1], model_.Linii().CautaIdR(1));
        QCOMPARE(LocalitatiPentruCautare(afisate), QStringList{QStringLiteral("Vadu")});
        // With every row shown, the localities on offer include both of them.
        QCOMPARE(LocalitatiPentruCautare(proxy_.LiniiAfisate()),
                 (QStringList{QStringLiteral("Ştefăneşti"), QStringLiteral("Vadu")}));
    }

    void texteRezultat()
    {
        const TInfoLinie &p1 = *model_.Linii().CautaIdR(1);
        QCOMPARE(TextRezultatCautare(p1, 0), QStringLiteral("PF(L) \\ 7 \\ 5"));
        QCOMPARE(TextRezultatCautare(p1, 1), QStringLiteral("POPESCU IONEL"));
        // The address column leaves out the street and number parts when a household has none:
        // household 3 shows only its locality.
        QCOMPARE(TextRezultatCautare(p1, 2), QStringLiteral("Vadu, str.: Morii, nr.: 12A"));
        QCOMPARE(TextRezultatCautare(*model_.Linii().CautaIdR(3), 2), QStringLiteral("Ştefăneşti"));
    }

    void multianualaPagina()
    {
        // An empty CNP means no CNP criterion.
        const TRezultatCautareMultianuala r = CautaMultianual(*r_->Tr, QStringLiteral("popescu"), QString());
        QCOMPARE(r.Rezultat, TRezultatCautareMultianuala::Gasit);
        // Randuri counts the member lines, here the six "<p>" lines of the page, not its headings.
        QCOMPARE(r.Randuri, 6);
        // one heading per year and per position, one line per member
        const QStringList asteptat = {
            QStringLiteral("<h1>2012</h1>"),
            QStringLiteral("<ind><h3><link><12012>Pozitia numarul 5, la adresa: VADU, strada MORII, "
                           "nr. 12A</link></h3></ind>"),
            QStringLiteral("<ind><ind><p><b>POPESCU IONEL (1750101123456)</b></p></ind></ind>"),
            QStringLiteral("<ind><ind><p><b>POPESCU MARIA (2780202123456)</b></p></ind></ind>"),
            QStringLiteral("<h1>2011</h1>"),
            QStringLiteral("<ind><h3><link><72011>Pozitia numarul 2, la adresa: ŞTEFĂNEŞTI, strada LUNCA, "
                           "nr. 4</link></h3></ind>"),
        };
        QStringList linii = r.Text.split(QLatin1Char('\n'));
        // 2012: 4 lines; 2011: the heading, household 7 with 1 + 3 lines, household 1 with 1 + 1
        QCOMPARE(linii.size(), 4 + 1 + 4 + 2);
        QCOMPARE(linii.mid(0, 6), asteptat);
        // household 7 (position 2) before household 1 (position 5)
        QCOMPARE(Legaturi(r.Text), (QList<std::int64_t>{12012, 72011, 12011}));
        QCOMPARE(linii.filter(QStringLiteral("<p>")).size(), 6);

        // the page is valid markup and its links carry the values
        const TZubPageListaParagrafe pagina = ParseazaParagrafe(r.Text);
        // One paragraph per line of the page, 11 in all.
        QCOMPARE(pagina.size(), std::size_t(11));
    }

    void multianualaCautari_data()
    {
        QTest::addColumn<QString>("nume");
        QTest::addColumn<QString>("cnp");
        QTest::addColumn<QList<std::int64_t>>("legaturi");
        QTest::newRow("cuvinte in alta ordine") << "ionel popescu"
                                                << "" << QList<std::int64_t>{12012, 12011};
        QTest::newRow("diacritice stocate") << "stefanescu"
                                            << "" << QList<std::int64_t>{42012};
        QTest::newRow("diacritice tastate")
            << QStringLiteral("Ştefănescu") << "" << QList<std::int64_t>{42012};
        // A name stored in lower case is found by upper-case typing.
        QTest::newRow("litere mici stocate") << "BADESCU"
                                             << "" << QList<std::int64_t>{52012};
        QTest::newRow("apostrof") << "o'brien"
                                  << "" << QList<std::int64_t>{42012};
        QTest::newRow("wildcard _") << "pop_scu ion"
                                    << "" << QList<std::int64_t>{12012, 12011};
        QTest::newRow("cnp") << ""
                             << "0202" << QList<std::int64_t>{12012};
        // With both name and CNP given, a member has to match both of them.
        QTest::newRow("nume si cnp") << "popescu"
                                     << "1750101" << QList<std::int64_t>{12012, 12011};
        QTest::newRow("cnp cu apostrof") << ""
                                         << "' or ''='" << QList<std::int64_t>{};
        QTest::newRow("unitate") << "agrosef"
                                 << "" << QList<std::int64_t>{32012};
        QTest::newRow("unitate, diacritice tastate")
            << QStringLiteral("ASOCIAŢIA vadu") << "" << QList<std::int64_t>{42012};
        // A unit found by its name alone drops out once a CNP criterion is given, as it has no CNP
        // line.
        QTest::newRow("unitate si cnp") << "agrosef"
                                        << "1" << QList<std::int64_t>{};
        QTest::newRow("denumire la persoana fizica") << "ferma"
                                                     << "" << QList<std::int64_t>{};
    }
    void multianualaCautari()
    {
        QFETCH(QString, nume);
        QFETCH(QString, cnp);
        QFETCH(QList<std::int64_t>, legaturi);
        const TRezultatCautareMultianuala r = CautaMultianual(*r_->Tr, nume, cnp);
        // The expected result kind follows from the expected links: none expected means
        // NimicGasit.
        QCOMPARE(r.Rezultat, legaturi.isEmpty() ? TRezultatCautareMultianuala::NimicGasit
                                                : TRezultatCautareMultianuala::Gasit);
        QCOMPARE(Legaturi(r.Text), legaturi);
        QVERIFY(!r_->Tr->InTransaction());
    }

    // A legal entity goes by its unit's name in the main list (its head's
    // when it has none) and in the multi-year search's page, a line with the
    // name alone before its position's members.
    void unitatiDupaDenumire()
    {
        // The main list shows a legal entity under its unit name, not under its head's name.
        QCOMPARE(model_.Linii().CautaIdR(3)->Nume, QStringLiteral("SC Agroşef SRL"));
        QCOMPARE(model_.Linii().CautaIdR(4)->Nume, QStringLiteral("Asociaţia Vadu"));
        QCOMPARE(model_.Linii().CautaIdR(1)->Nume, QStringLiteral("POPESCU IONEL"));
        TInfoLinie linie;
        linie.IdR = 4;
        // A name of only spaces counts as no unit name, so InitLinie falls back to the head
        // member.
        r_->Executa(QStringLiteral("update DATE_DE_IDENTIFICARE set DEN_UNIT = '  ' where ID_R = 4"));
        QVERIFY(InitLinie(*r_->Tr, 2012, linie));
        // Put back before the compare, so a failure still leaves the shared data as it was.
        r_->Executa(
            QStringLiteral("update DATE_DE_IDENTIFICARE set DEN_UNIT = 'Asociaţia Vadu' where ID_R = 4"));
        QCOMPARE(linie.Nume, QStringLiteral("ŞTEFĂNESCU O'BRIEN"));

        // The member now shares the word "vadu" with the unit name, so one search yields both the
        // unit's line and the member's line.
        r_->Executa(QStringLiteral("update COMPONENTA set NUME = 'VADU ION' where ID_R = 4"));
        const TRezultatCautareMultianuala r = CautaMultianual(*r_->Tr, QStringLiteral("vadu"), QString());
        // The doubled quote writes back the single apostrophe in O'BRIEN.
        r_->Executa(QStringLiteral("update COMPONENTA set NUME = 'ŞTEFĂNESCU O''BRIEN' where ID_R = 4"));
        // The unit's name line counts as a row along with the member line, making 2.
        QCOMPARE(r.Randuri, 2);
        QCOMPARE(
            r.Text.split(QLatin1Char('\n')),
            (QStringList{QStringLiteral("<h1>2012</h1>"),
                         QStringLiteral("<ind><h3><link><42012>Pozitia numarul 21, la adresa: VADU, "
                                        "strada GĂRII, nr. fn</link></h3></ind>"),
                         QStringLiteral("<ind><ind><p><b>Asociaţia Vadu</b></p></ind></ind>"),
                         QStringLiteral("<ind><ind><p><b>VADU ION (1650505123456)</b></p></ind></ind>")}));
    }

    void multianualaNimicDeCautat()
    {
        // Blank name and blank CNP give NimicDeCautat rather than a search that finds nothing.
        QCOMPARE(CautaMultianual(*r_->Tr, QStringLiteral("  "), QStringLiteral(" ")).Rezultat,
                 TRezultatCautareMultianuala::NimicDeCautat);
        QCOMPARE(MesajNimicDeCautat, QStringLiteral("Nu am ce cauta"));
    }

    // 60 matching members: the first 50 rows, newest year first, then by position.
    void multianualaCincizeciDeRanduri()
    {
        RegistruMic r;
        // Three positions in 2010 with 20 members each make 60 matches. The last number, 4 - p,
        // gives 103 the value 1 and 101 the value 3.
        for (int p = 1; p <= 3; ++p) {
            r.Pozitie(2010, 100 + p, RegistruMic::Vadu, 1, 1, 4 - p, QVariant(), QVariant());
            for (int m = 0; m < 20; ++m)
                r.Membru(2010, 100 + p, QStringLiteral("ZAMFIR %1").arg(m), QStringLiteral("2"), QVariant());
        }
        const TRezultatCautareMultianuala rez = CautaMultianual(*r.Tr, QStringLiteral("zamfir"), QString());
        // Only 50 of the 60 member rows are put on the page.
        QCOMPARE(rez.Randuri, 50);
        QCOMPARE(rez.Text.count(QStringLiteral("<p>")), 50);
        // The 50 rows reach all three positions (20 + 20 + 10), and they come in the order 103,
        // 102, 101.
        QCOMPARE(Legaturi(rez.Text), (QList<std::int64_t>{1032010, 1022010, 1012010}));
    }

    // The engine reads the members first (by name or CNP: no index serves a
    // text found anywhere in them), then each one's position by its key and
    // the position's locality, whatever the register holds; a position
    // without a locality is not found.
    void multianualaCitesteIntaiMembrii_data()
    {
        QTest::addColumn<QString>("nume");
        QTest::addColumn<QString>("cnp");
        // the hits once household 1 of 2012 has lost its locality
        QTest::addColumn<QList<std::int64_t>>("legaturi");
        QTest::newRow("nume") << "popescu"
                              << "" << QList<std::int64_t>{72011, 12011};
        QTest::newRow("cnp") << ""
                             << "1750101" << QList<std::int64_t>{12011};
        QTest::newRow("nume si cnp") << "ionel popescu"
                                     << "1750101" << QList<std::int64_t>{12011};
    }
    void multianualaCitesteIntaiMembrii()
    {
        QFETCH(QString, nume);
        QFETCH(QString, cnp);
        QFETCH(QList<std::int64_t>, legaturi);
        // The expected plan reads COMPONENTA without an index, then joins by primary key and sorts
        // last. The statement's shape depends only on the number of name words and on whether a
        // CNP is given.
        QCOMPARE(Plan(*r_->Tr,
                      SqlCautareMultianuala(int(TFiltruSimpluText(nume).Cuvinte().size()), !cnp.isEmpty())),
                 QStringLiteral("PLAN SORT (JOIN (JOIN (COMPONENTA NATURAL, DATE_DE_IDENTIFICARE INDEX "
                                "(PK_DATE_DE_IDENTIFICARE)), CFG_LOCALITATI INDEX (PK_CFG_LOCALITATI)))"));
        RegistruMic r;
        // Changed in a register of its own, so the shared one keeps household 1's 2012 locality.
        // The "nume" row's hits drop from 12012, 72011, 12011 to the last two.
        r.Executa(QStringLiteral("update DATE_DE_IDENTIFICARE set ID_LOCALITATE = null where AN = 2012 and "
                                 "ID_R = 1"));
        QCOMPARE(Legaturi(CautaMultianual(*r.Tr, nume, cnp).Text), legaturi);
    }

    // Household ids past 214747 give link values beyond 32 bits.
    void legaturiPeSaizeciSiPatruDeBiti()
    {
        // 300000 × 10000 + 2012 = 3000002012, which is past the 32-bit limit of 2147483647. The
        // two helpers recover the year and the id from the link.
        static_assert(IdLegaturaPozitie(300000, 2012) == 3000002012LL);
        static_assert(AnDinLegatura(IdLegaturaPozitie(300000, 2012)) == 2012);
        static_assert(PozitieDinLegatura(IdLegaturaPozitie(300000, 2012)) == 300000);
        RegistruMic r;
        r.Pozitie(2012, 300000, RegistruMic::Vadu, 1, 1, 9, QVariant(), QVariant());
        r.Membru(2012, 300000, QStringLiteral("MARE ID"), QStringLiteral("1"), QVariant());
        const TRezultatCautareMultianuala rez = CautaMultianual(*r.Tr, QStringLiteral("mare"), QString());
        QCOMPARE(Legaturi(rez.Text), QList<std::int64_t>{3000002012LL});
    }

    // Markup characters stored in a name do not break the page.
    void textCuSemneDeMarcaj()
    {
        RegistruMic r;
        // Markup text is stored both in a position field and in a member's name.
        r.Pozitie(2012, 60, RegistruMic::Vadu, 1, 1, 9, QStringLiteral("<b>"), QVariant());
        r.Membru(2012, 60, QStringLiteral("VLAD <ZEUL>"), QStringLiteral("1"), QVariant());
        const TRezultatCautareMultianuala rez = CautaMultianual(*r.Tr, QStringLiteral("vlad"), QString());
        // The angle brackets of the stored name are shown as parentheses.
        QVERIFY(rez.Text.contains(QStringLiteral("VLAD (ZEUL)")));
        // Three paragraphs result: the year heading, the position heading and the member line,
        // with no extra ones made from the stored markup.
        QCOMPARE(ParseazaParagrafe(rez.Text).size(), std::size_t(3));
    }
};

QTEST_MAIN(TestCautari)
#include "tst_cautari.moc"
