// The report layer without a database: the layout loader, the expressions and
// the band engine over datasets kept in memory.

#include "platform/core/Exceptions.h"
#include "platform/reporting/CsvDataset.h"
#include "platform/reporting/Expression.h"
#include "platform/reporting/Layout.h"
#include "platform/reporting/Render.h"
#include "platform/reporting/Report.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using namespace glebar;
using namespace glebar::reporting;
using glebar::test::messageOf;

namespace {

// Variables and fields given by the test.
class Context final : public ExpressionContext
{
public:
    // Variable values by name; Variable looks names up upper-cased, so keys here must be in upper
    // case.
    std::map<QString, Value> variables;
    std::map<QString, Value> fields; // "ds.FIELD"
    Value Variable(const QString &name) override
    {
        // Upper-casing makes <v> and <V> the same variable; a missing name raises an Exception
        // naming it, which the unknown-variable row looks for.
        auto it = variables.find(name.toUpper());
        if (it == variables.end())
            throw Exception(QStringLiteral("Variabila %1 nu exista").arg(name));
        return it->second;
    }
    Value Field(const QString &dataset, const QString &field) override
    {
        // The key is the dataset, a dot and the field as the expression names them: <fD."SUMA">
        // finds fD.SUMA, matched exactly.
        auto it = fields.find(dataset + QLatin1Char('.') + field);
        if (it == fields.end())
            throw Exception(QStringLiteral("Campul %1 nu exista").arg(field));
        return it->second;
    }
};

// A value written with its kind, so the table can tell 3 from 3.0000.
QString Descrie(const Value &v)
{
    // Currency prints its raw integer, in ten-thousandths: 12.5 shows as amount 125000 and 2.5 as
    // amount 25000.
    switch (v.Kind()) {
    case ValueKind::Null:
        return QStringLiteral("null");
    case ValueKind::Boolean:
        return v.AsBoolean() ? QStringLiteral("true") : QStringLiteral("false");
    case ValueKind::Integer:
        return QStringLiteral("int %1").arg(v.AsInteger());
    case ValueKind::Currency:
        return QStringLiteral("amount %1").arg(v.AsInteger());
    case ValueKind::Float:
        return QStringLiteral("float %1").arg(v.AsFloat());
    case ValueKind::Text:
        return QStringLiteral("text %1").arg(v.AsText());
    default:
        // Any kind not listed above shows only as other.
        return QStringLiteral("other");
    }
}

// All texts of a page, in the order they were placed.
QStringList Texte(const PreparedPage &p)
{
    // Only TextItem entries are kept; pictures and other items are skipped.
    QStringList out;
    for (const PageItem &i : p.items)
        if (const auto *t = std::get_if<TextItem>(&i))
            out << t->text;
    return out;
}

// First text item whose text equals text exactly, or nullptr when there is none.
const TextItem *GasesteText(const PreparedPage &p, const QString &text)
{
    for (const PageItem &i : p.items)
        if (const auto *t = std::get_if<TextItem>(&i); t && t->text == text)
            return t;
    return nullptr;
}

// A dataset of numbered rows; a detail copy keeps only the rows of its master's ID.
class Randuri final : public Dataset
{
public:
    // Rows are (ID, NUME) pairs; all_ keeps every row, rows_ the rows of the current open.
    Randuri(const QString &name, std::vector<std::pair<int, QString>> rows)
        : Dataset(name), all_(std::move(rows))
    {
    }
    // Each open starts again from all rows and counts itself in opens.
    void Open() override
    {
        open_ = true;
        rows_ = all_;
        i_ = 0;
        ++opens;
    }
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    void First() override { i_ = 0; }
    void Next() override { ++i_; }
    // A closed dataset reads as at its end.
    bool Eof() const override { return !open_ || i_ >= rows_.size(); }
    QStringList FieldNames() const override { return {QStringLiteral("ID"), QStringLiteral("NUME")}; }
    // ID, in any case, gives the row's integer; any other name gives its NUME text.
    Value FieldValue(const QString &name) const override
    {
        if (name.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
            return Value::Integer(rows_[i_].first);
        return Value::Text(rows_[i_].second);
    }
    // Opens, then keeps only the rows whose ID equals the master's current ID; a master with no
    // match leaves the detail empty.
    void OpenForMaster(const Dataset &master) override
    {
        Open();
        const auto id = master.FieldValue(QStringLiteral("ID")).AsInteger();
        std::erase_if(rows_, [&](const auto &r) { return r.first != id; });
    }
    // Read by detailPerMasterAndTotals to count the opens, one per master row.
    int opens = 0;

private:
    std::vector<std::pair<int, QString>> all_, rows_;
    std::size_t i_ = 0;
    bool open_ = false;
};

// Rows N = 1..n with V = N × 1000 ten-thousandths, that is N × 0,10: rows 1 to 3 sum to 6000,
// printed 0,60.
std::unique_ptr<MemoryDataset> Numere(const QString &name, int n)
{
    auto ds = std::make_unique<MemoryDataset>(name, QStringList{QStringLiteral("N"), QStringLiteral("V")});
    for (int i = 1; i <= n; ++i)
        ds->AppendRow({Value::Integer(i), Value::Amount(Currency(i) * 1000)});
    return ds;
}

// A small page: 100 x 60 mm, margins 5: 50 mm of height for the bands.
QString Macheta(const QString &bands, const QString &variables = QString())
{
    // arg(variables, bands) fills %1 with the variables and %2 with the bands; the bands run from
    // 5 to 55 mm down the page.
    return QStringLiteral("<report name=\"T\"><variables>%1</variables>"
                          "<page width=\"100\" height=\"60\" margins=\"5\">%2</page></report>")
        .arg(variables, bands);
}

// The same layout of numbered rows (the n-th row divides 100 by divizor - n),
// its pages numbered in the whole and in the run, in a report kept in memory and in one that moves all but
// two pages to the pages' file, both over ds.
void InMemorieSiInFisier(Report &memorie, Report &fisier, MemoryDataset &ds, int divizor)
{
    // Row N prints r and 100 div (divizor - N); a row whose N equals divizor divides by zero,
    // which the callers use to make a run fail.
    const QString macheta = Macheta(
        QStringLiteral("<pageheader height=\"10\"><text width=\"90\" height=\"5\">H[PAGE#]/[TOTALPAGES#]"
                       "</text><text left=\"90\" width=\"10\" height=\"5\">[RUNPAGE#]/[RUNPAGES#]</text>"
                       "</pageheader>"
                       "<masterdata name=\"M\" dataset=\"fN\" height=\"10\"><text width=\"20\" "
                       "height=\"5\">r[100 div (%1 - fN.\"N\")]</text></masterdata>")
            .arg(divizor));
    // A failed QVERIFY2 here returns only from this helper, so callers check
    // QTest::currentTestFailed after calling it.
    QVERIFY2(memorie.LoadFromText(macheta), qPrintable(memorie.LoadError()));
    QVERIFY(fisier.LoadFromText(macheta));
    fisier.SetSpillAfter(2);
    // One dataset serves both reports, whose runs follow one another.
    memorie.RegisterDataset(&ds);
    fisier.RegisterDataset(&ds);
}

} // namespace

// Every slot builds its own reports and datasets; nothing is shared between slots.
class TstReport : public QObject
{
    Q_OBJECT

private slots:
    // ------------------------------------------------------------ loader

    void loadFailures_data()
    {
        // reason is a part that the load error must contain.
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("reason");
        // Text that is not XML, or XML cut short, is reported as deteriorata.
        QTest::newRow("not xml") << "garbage"
                                 << "deteriorata";
        QTest::newRow("cut short") << "<report><page><masterdata name=\"M\">"
                                   << "deteriorata";
        // A root other than report is refused with a message naming the expected <report>.
        QTest::newRow("other root") << "<raport/>"
                                    << "<report>";
        QTest::newRow("unknown band") << "<report><page><banda/></page></report>"
                                      << "<banda>";
        // A misspelled attribute is refused by its name, not ignored.
        QTest::newRow("unknown attribute") << "<report><page><masterdata heigth=\"5\"/></page></report>"
                                           << "heigth";
        // Numbers take a decimal point; 5,5 with a comma is refused.
        QTest::newRow("bad number") << "<report><page><masterdata height=\"5,5\"/></page></report>"
                                    << "5,5";
        QTest::newRow("not a number") << "<report><page><masterdata height=\"nan\"/></page></report>"
                                      << "nan";
        QTest::newRow("font size not a number")
            << "<report><page><masterdata><text size=\"NaN\"/></masterdata></page></report>"
            << "NaN";
        // 20000 nested child bands are refused by a depth limit with prea adanc.
        QTest::newRow("bands nested too deep")
            << "<report><page><masterdata>" + QStringLiteral("<child>").repeated(20000) +
                   QStringLiteral("</child>").repeated(20000) + "</masterdata></page></report>"
            << "prea adanc";
        // A header band belongs only inside a data band.
        QTest::newRow("header outside data") << "<report><page><header/></page></report>"
                                             << "header";
        QTest::newRow("detail without dataset")
            << "<report><page><masterdata><detaildata/></masterdata></page></report>"
            << "set de date";
        QTest::newRow("variable twice")
            << "<report><variables><variable name=\"A\"/><variable name=\"a\"/></variables></report>"
            << "doua ori";
        // 50 mm of width less 30 + 30 of margins leaves -10 mm.
        QTest::newRow("margins eat the page")
            << "<report><page width=\"50\" left=\"30\" right=\"30\"/></report>"
            << "margin";
        // 10001 rows is one past the limit of 10000.
        QTest::newRow("rows past the limit") << "<report><page><masterdata rows=\"10001\"/></page></report>"
                                             << "trece de 10000 de randuri";
        // A picture file outside the layout's folder is refused.
        QTest::newRow("picture by absolute path")
            << "<report><page><masterdata><picture file=\"/etc/passwd\"/></masterdata></page></report>"
            << "dosarul machetei";
    }
    void loadFailures()
    {
        QFETCH(QString, xml);
        QFETCH(QString, reason);
        Report r;
        // Set before the load, so the test can see that a failed load drops it.
        r.SetVariable(QStringLiteral("X"), QStringLiteral("1"));
        QVERIFY(!r.LoadFromText(xml));
        QVERIFY2(r.LoadError().contains(reason), qPrintable(r.LoadError()));
        // A failed load leaves no layout, no categories and none of the variables set before it.
        QVERIFY(r.GetLayout().IsEmpty());
        QVERIFY(r.Categories().isEmpty());
        QVERIFY(!r.HasVariable(QStringLiteral("X")));
        // Preparing an empty layout raises nothing and gives no pages.
        r.Prepare();
        QCOMPARE(r.Pages().Count(), 0);
    }

    void missingFile()
    {
        Report r;
        QVERIFY(!r.LoadFromFile(QStringLiteral("/nu/exista/Lipsa_rp.bin")));
        // The message names the file that could not be read.
        QVERIFY(r.LoadError().contains(QLatin1String("Lipsa_rp.bin")));
        QVERIFY(r.GetLayout().IsEmpty());
        // FileName keeps the path asked for, though the load failed.
        QCOMPARE(r.FileName(), QStringLiteral("/nu/exista/Lipsa_rp.bin"));
    }

    void variablesByCategory()
    {
        Report r;
        QVERIFY2(
            r.LoadFromText(Macheta(QString(), QStringLiteral("<variable name=\"Liber\" value=\"1\"/>"
                                                             "<category name=\"Antet\">"
                                                             "<variable name=\"DENUMIRE\"/>"
                                                             "<variable name=\"Judet\" value=\"'Cluj'\"/>"
                                                             "</category><category name=\"Gol\"/>"
                                                             "<category name=\"Alte\">"
                                                             "<variable name=\"AN\"/></category>"))),
            qPrintable(r.LoadError()));
        // Categories come in the order declared, the empty Gol among them.
        QCOMPARE(r.Categories(), (QStringList{"Antet", "Gol", "Alte"}));
        // Category names match without case; variables keep their declared spelling.
        QCOMPARE(r.VariablesOf(QStringLiteral("antet")), (QStringList{"DENUMIRE", "Judet"}));
        QCOMPARE(r.VariablesOf(QStringLiteral("Gol")), QStringList());
        QVERIFY(r.HasVariable(QStringLiteral("judet")));
        QVERIFY(r.HasVariable(QStringLiteral("LIBER"))); // declared, though in no category
        // A variable's value is its expression text: the quotes make Cluj a text literal.
        QCOMPARE(r.Variable(QStringLiteral("JUDET")), QStringLiteral("'Cluj'"));
        r.SetVariable(QStringLiteral("judet"), QStringLiteral("'Alba'"));
        QCOMPARE(r.Variable(QStringLiteral("Judet")), QStringLiteral("'Alba'"));
        // SetVariable in another case replaces the value of Judet instead of adding a variable.
        QCOMPARE(r.VariablesOf(QStringLiteral("Antet")).size(), 2); // set, not added
    }

    void removeByPrefix()
    {
        Report r;
        QVERIFY(r.LoadFromText(
            Macheta(QStringLiteral("<masterdata name=\"Cap01Date\" rows=\"1\"><text name=\"Cap01T\">a</text>"
                                   "<child name=\"Cap01Copil\"><text name=\"X\">b</text></child></masterdata>"
                                   "<masterdata name=\"Cap02Date\" rows=\"1\"><text "
                                   "name=\"CAP01Rest\">c</text><text name=\"Y\">d</text>"
                                   "</masterdata>"))));
        QVERIFY(r.HasComponent(QStringLiteral("cap01copil")));
        // Five go: the band Cap01Date with Cap01T, Cap01Copil and X inside it, and CAP01Rest in
        // Cap02Date; the prefix matches without case, and X goes only because it lies inside a
        // removed band.
        QCOMPARE(r.RemoveComponentsByPrefix(QStringLiteral("cap01")), 5);
        QVERIFY(!r.HasComponent(QStringLiteral("Cap01Copil")));
        QVERIFY(!r.HasComponent(QStringLiteral("X")));
        QVERIFY(r.HasComponent(QStringLiteral("Y")));
        // A prefix that matches nothing removes 0.
        QCOMPARE(r.RemoveComponentsByPrefix(QStringLiteral("Cap09")), 0);
        r.Prepare();
        // Only the text of Y, d, is left to print.
        QCOMPARE(Texte(r.Pages().pages.at(0)), QStringList{"d"});
    }

    // ------------------------------------------------------------ expressions

    void expressions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // "error: <part of the message>" for a failure

        // Multiplication first: 1 + 6 - 4 = 3.
        QTest::newRow("precedence") << "1 + 2 * 3 - 4"
                                    << "int 3";
        QTest::newRow("parentheses") << "(1 + 2) * 3"
                                     << "int 9";
        QTest::newRow("unary minus") << "-2 * -3"
                                     << "int 6";
        // Amounts count ten-thousandths: 12.5 is 125000.
        QTest::newRow("decimal literal is an amount") << "12.5"
                                                      << "amount 125000";
        // 1000 + 2000 = 3000 exactly, with no binary rounding.
        QTest::newRow("amounts exact") << "0.1 + 0.2 = 0.3"
                                       << "true";
        // 2.25 is 22500 ten-thousandths.
        QTest::newRow("amount times amount") << "1.5 * 1.5"
                                             << "amount 22500";
        // 0.00005 rounds up to the smallest amount, 0.0001.
        QTest::newRow("product rounded to four decimals") << "0.0001 * 0.5"
                                                          << "amount 1";
        // / on integers gives an amount: 10 / 4 = 2.5.
        QTest::newRow("integer division gives an amount") << "10 / 4"
                                                          << "amount 25000";
        QTest::newRow("a third rounded") << "1 / 3"
                                         << "amount 3333";
        QTest::newRow("div") << "7 div 2"
                             << "int 3";
        // div truncates toward zero: -3.5 gives -3.
        QTest::newRow("div toward zero") << "-7 div 2"
                                         << "int -3";
        QTest::newRow("mod") << "7 mod 3"
                             << "int 1";
        // 7.5 mod 2 = 1.5, kept as an amount.
        QTest::newRow("mod of an amount") << "7.5 mod 2"
                                          << "amount 15000";
        QTest::newRow("comparison before and") << "1 < 2 and 3 >= 3"
                                               << "true";
        QTest::newRow("not") << "not (1 = 1) or 2 <> 2"
                             << "false";
        QTest::newRow("and before or") << "true or false and false"
                                       << "true";
        // A doubled apostrophe inside a text stands for one.
        QTest::newRow("text concatenated") << "'it''s ' + 'ok'"
                                           << "text it's ok";
        // An amount joined to text prints with a decimal comma and two decimals.
        QTest::newRow("text and amount") << "'S=' + 2.5"
                                         << "text S=2,50";
        QTest::newRow("texts compare") << "'abc' < 'abd'"
                                       << "true";
        QTest::newRow("IIF") << "IIF(2 > 1, 'da', 'nu')"
                             << "text da";
        // <N> is null, so <N> = 1 is null and IIF takes its else branch.
        QTest::newRow("IIF with NULL takes the else") << "IIF(<N> = 1, 'da', 'nu')"
                                                      << "text nu";
        QTest::newRow("NULL propagates") << "<N> + 1"
                                         << "null";
        QTest::newRow("NULL compared") << "<N> = <N>"
                                       << "null";
        // Logic keeps three values: false decides and, true decides or, and otherwise null stays
        // null.
        QTest::newRow("NULL and false") << "<N> and false"
                                        << "false";
        QTest::newRow("NULL or true") << "<N> or true"
                                      << "true";
        QTest::newRow("NULL and true") << "<N> and true"
                                       << "null";
        // Trunc cuts toward zero and gives an integer.
        QTest::newRow("Trunc") << "Trunc(-12.75)"
                               << "int -12";
        QTest::newRow("Abs") << "abs(-2.5)"
                             << "amount 25000";
        // V is Amount(15000), that is 1.5, so the product 3.0 is 30000.
        QTest::newRow("variable") << "<V> * 2"
                                  << "amount 30000";
        // A name without angle brackets is read as a variable too.
        QTest::newRow("bare variable") << "V + 1"
                                       << "amount 25000";
        // An amount plus the integer 0 stays an amount; the quoted and the bare field name both
        // resolve.
        QTest::newRow("field") << "<fD.\"SUMA\"> + <fD.NR>"
                               << "amount 1234567890";
        // After a closed reference, < is the less-than operator.
        QTest::newRow("reference and less-than") << "<V> < 2"
                                                 << "true";
        // The largest amount literal is the largest 64-bit integer, counted in ten-thousandths.
        QTest::newRow("largest amount") << "922337203685477.5807"
                                        << "amount 9223372036854775807";
        // Thousands take a dot and decimals a comma.
        QTest::newRow("CurrencyToRoStr") << "CurrencyToRoStr(1000)"
                                         << "text 1.000,00";
        QTest::newRow("division by zero") << "1 / 0"
                                          << "error: zero";
        QTest::newRow("mod by zero") << "1 mod 0"
                                     << "error: zero";
        QTest::newRow("integer overflow") << "9223372036854775807 + 1"
                                          << "error: depaseste";
        QTest::newRow("amount overflow") << "922337203685477.5807 * 2"
                                         << "error: depaseste";
        // -922337203685477.5807 - 0.0001 is the smallest amount, which fits; negating it
        // overflows.
        QTest::newRow("smallest negated") << "-(-922337203685477.5807 - 0.0001)"
                                          << "error: depaseste";
        // Twenty digits are refused as too large for a literal.
        QTest::newRow("literal too long") << "99999999999999999999"
                                          << "error: prea mare";
        // Amounts hold four decimals, so a fifth is refused.
        QTest::newRow("five decimals") << "1.23456"
                                       << "error: patru zecimale";
        QTest::newRow("missing operand") << "1 +"
                                         << "error: lipseste un operand";
        QTest::newRow("open text") << "'abc"
                                   << "error: apostroful";
        QTest::newRow("unknown function") << "Foo(1)"
                                          << "error: Foo";
        QTest::newRow("text minus number") << "'a' - 1"
                                           << "error: text";
        QTest::newRow("text compared with number") << "'a' < 1"
                                                   << "error: compara";
        QTest::newRow("and of numbers") << "1 and 2"
                                        << "error: logice";
        QTest::newRow("unknown variable") << "<LIPSA>"
                                          << "error: LIPSA";
        // The error names the token left over.
        QTest::newRow("trailing garbage") << "1 2"
                                          << "error: 2";
        // a damaged layout's nesting is refused before the stack runs out
        QTest::newRow("nested parentheses") << QString(100, u'(') + u'1' + QString(100, u')') << "int 1";
        // 20000 levels of each construct (parentheses, signs, not, a chain of +, function calls)
        // are refused with prea adanc.
        QTest::newRow("parentheses nested too deep")
            << QString(20000, u'(') + u'1' + QString(20000, u')') << "error: prea adanc";
        QTest::newRow("signs nested too deep") << QString(20000, u'-') + u'1' << "error: prea adanc";
        QTest::newRow("not nested too deep") << QStringLiteral("not ").repeated(20000) + "true"
                                             << "error: prea adanc";
        QTest::newRow("chain too long") << u'1' + QStringLiteral("+1").repeated(20000) << "error: prea adanc";
        QTest::newRow("function arguments nested too deep")
            << QStringLiteral("abs(").repeated(20000) + u'1' + QString(20000, u')') << "error: prea adanc";
    }
    void expressions()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        Context c;
        // A default Value is null.
        c.variables[QStringLiteral("N")] = Value();
        c.variables[QStringLiteral("V")] = Value::Amount(15000);
        c.fields[QStringLiteral("fD.SUMA")] = Value::Amount(1234567890);
        c.fields[QStringLiteral("fD.NR")] = Value::Integer(0);
        QString got;
        try {
            // Parse and Evaluate share the try, so errors from both land in got.
            got = Descrie(Expression::Parse(text).Evaluate(c));
        } catch (const Exception &e) {
            got = QStringLiteral("error: ") + e.message();
        }
        if (expected.startsWith(QLatin1String("error: "))) {
            // An error row passes when the message contains its text after the error: prefix, in
            // any case.
            QVERIFY2(got.startsWith(QLatin1String("error: ")) &&
                         got.contains(expected.mid(7), Qt::CaseInsensitive),
                     qPrintable(got));
        } else {
            QCOMPARE(got, expected);
        }
    }

    void textTemplates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("parts"); // literal parts as they are, expressions as [text]
        // Plain text is a single literal part.
        QTest::newRow("plain") << "abc" << QStringList{"abc"};
        QTest::newRow("one expression") << "[<A>]" << QStringList{"[<A>]"};
        // Literal parts and expressions alternate in the order written.
        QTest::newRow("mixed") << "Pagina [PAGE#] din [TOTALPAGES#]"
                               << QStringList{"Pagina ", "[PAGE#]", " din ", "[TOTALPAGES#]"};
        // A bracket inside a quoted text does not end the expression.
        QTest::newRow("bracket in a quoted text")
            << "[IIF(1=1, ']', '[')]!" << QStringList{"[IIF(1=1, ']', '[')]", "!"};
    }
    void textTemplates()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, parts);
        QStringList got;
        // A part with an empty expression is literal; an expression is shown as its text in
        // brackets.
        for (const auto &p : TextTemplate::Parse(text).parts)
            got << (p.expression.IsEmpty() ? p.literal
                                           : QLatin1Char('[') + p.expression.Text() + QLatin1Char(']'));
        QCOMPARE(got, parts);
        // An unclosed bracket raises, with [ in the message.
        QVERIFY(
            messageOf([] { TextTemplate::Parse(QStringLiteral("a [<B> b")); }).contains(QLatin1String("[")));
    }

    // ------------------------------------------------------------ band engine

    void pageBreaksAndPageBands()
    {
        // header 10 + footer 5 leave 35 mm: three rows of 10 mm a page
        Report r;
        // 50 mm less the header's 10 and the footer's 5 leaves 35: three rows of 10 a page, so 7
        // rows make pages of 3, 3 and 1.
        QVERIFY2(r.LoadFromText(Macheta(QStringLiteral(
                     "<pageheader height=\"10\"><text width=\"90\" height=\"5\">H[PAGE#]/[TOTALPAGES#]</text>"
                     "</pageheader>"
                     "<pagefooter height=\"5\"><text width=\"90\" height=\"5\">F[PAGE#]</text>"
                     "<text left=\"50\" width=\"40\">S[SUM(fN.V)]</text></pagefooter>"
                     "<masterdata name=\"M\" dataset=\"fN\" height=\"10\"><text width=\"20\" height=\"5\">"
                     "r[fN.\"N\"]</text></masterdata>"))),
                 qPrintable(r.LoadError()));
        auto ds = Numere(QStringLiteral("fN"), 7);
        r.RegisterDataset(ds.get());
        r.Prepare();
        QCOMPARE(r.Pages().Count(), 3);
        // a page footer's total counts the rows of its sheet
        QCOMPARE(Texte(r.Pages().pages[0]), (QStringList{"H1/3", "r1", "r2", "r3", "F1", "S0,60"}));
        {
            // the total is known only when the run ends: no computing with it
            Report calcul;
            QVERIFY(calcul.LoadFromText(Macheta(QStringLiteral(
                "<reporttitle><text name=\"Rest\">[TOTALPAGES# - PAGE#]</text></reporttitle>"))));
            // TOTALPAGES# used in arithmetic raises, and the message names the component Rest and
            // the placeholder.
            const QString m = messageOf([&] { calcul.Prepare(); });
            QVERIFY2(m.contains(QLatin1String("Rest")) && m.contains(QLatin1String("TOTALPAGES#")),
                     qPrintable(m));
        }
        // Rows 4 to 6: 0,40 + 0,50 + 0,60 = 1,50.
        QCOMPARE(Texte(r.Pages().pages[1]).last(), QStringLiteral("S1,50"));
        // The last page holds row 7 alone, with a footer total of 0,70.
        QCOMPARE(Texte(r.Pages().pages[2]), (QStringList{"H3/3", "r7", "F3", "S0,70"}));
        const TextItem *f = GasesteText(r.Pages().pages[1], QStringLiteral("F2"));
        QVERIFY(f);
        // The footer's bottom sits at 60 - 5 = 55.
        QVERIFY(qAbs(f->rectMm.bottom() - 55) < 1); // at the bottom margin
        const TextItem *row = GasesteText(r.Pages().pages[1], QStringLiteral("r5"));
        // r5 is the second row of page 2: 5 of margin, 10 of header and 10 for r4 put its top at
        // 25.
        QVERIFY(qAbs(row->rectMm.top() - (5 + 10 + 10)) < 0.01);
        QVERIFY(!ds->IsOpen()); // the run closes what it opened

        // a run appended: page numbers go on and every total is the new one
        r.Prepare(true);
        // 3 + 3 pages; the earlier pages show the new total.
        QCOMPARE(r.Pages().Count(), 6);
        QCOMPARE(Texte(r.Pages().pages[0]).first(), QStringLiteral("H1/6"));
        QCOMPARE(Texte(r.Pages().pages[3]).first(), QStringLiteral("H4/6"));
        r.Prepare();
        // Without the flag, the run replaces the pages.
        QCOMPARE(r.Pages().Count(), 3);
    }

    // Runs appended with their pages moved to the pages' file give the pages
    // of runs kept in memory, totals of pages included; counting the pages
    // between runs changes nothing; a failed run keeps the pages before it.
    void spilledRunsGiveTheSamePages()
    {
        Report memorie, fisier;
        auto ds = Numere(QStringLiteral("fN"), 7);
        // Divisor 9: rows 1 to 7 divide 100 by 8 down to 2, none by zero.
        InMemorieSiInFisier(memorie, fisier, *ds, 9);
        // A failed check in the helper returns only from the helper.
        if (QTest::currentTestFailed())
            return;
        for (int run = 0; run < 4; ++run) {
            // The first run starts fresh; the later ones append.
            memorie.Prepare(run > 0);
            fisier.Prepare(run > 0);
            // After every run, both reports have the same number of pages.
            QCOMPARE(fisier.PageCount(), memorie.PageCount());
        }
        // Only the report told to spill moves pages to the file.
        QCOMPARE(memorie.Pages().SpilledCount(), 0);
        QVERIFY(fisier.Pages().SpilledCount() > 0);
        // Page 0, read back from the pages' file, carries the total of all four runs.
        QCOMPARE(Texte(fisier.Pages().Page(0)).first(), QStringLiteral("H1/%1").arg(memorie.PageCount()));
        // operator== compares the pages themselves.
        QVERIFY(fisier.Pages() == memorie.Pages());

        // N = 9 makes 9 - 9 = 0; V is left null.
        ds->AppendRow({Value::Integer(9), Value()}); // 100 div 0
        const int before = fisier.PageCount();
        QVERIFY(!messageOf([&] { fisier.Prepare(true); }).isEmpty());
        QCOMPARE(fisier.PageCount(), before);
        // The last page kept still shows the total from before the failed run.
        QCOMPARE(Texte(fisier.Pages().Page(before - 1)).first(), QStringLiteral("H%1/%1").arg(before));
    }

    // One long run (the index of a whole register) keeps only its last pages
    // in memory as it goes and gives the pages of a run kept in memory,
    // totals of pages included; a long run that fails leaves no pages.
    void longRunSpillsAsItGoes()
    {
        Report memorie, fisier;
        auto ds = Numere(QStringLiteral("fN"), 40);
        // The header's 10 mm leave 40: four rows of 10 a page, so 40 rows make 10 pages; divisor
        // 99 divides 100 by 98 down to 59.
        InMemorieSiInFisier(memorie, fisier, *ds, 99);
        if (QTest::currentTestFailed())
            return;
        std::size_t inMemorie = 0;
        // Called as each page starts; records the most pages held in memory at any point.
        fisier.SetPageProgress([&](int) { inMemorie = std::max(inMemorie, fisier.Pages().pages.size()); });
        memorie.Prepare();
        fisier.Prepare();
        QVERIFY(memorie.PageCount() >= 10);
        QCOMPARE(fisier.PageCount(), memorie.PageCount());
        // SetSpillAfter(2) caps the pages held in memory at two.
        QVERIFY2(inMemorie <= 2, qPrintable(QString::number(inMemorie)));
        QVERIFY(fisier.Pages() == memorie.Pages());
        // The page header with the total, then run page and run total (one run, so the same
        // total), then r1, since 100 div 98 = 1.
        QCOMPARE(Texte(fisier.Pages().Page(0)).mid(0, 3),
                 (QStringList{QStringLiteral("H1/%1").arg(memorie.PageCount()),
                              QStringLiteral("1/%1").arg(memorie.PageCount()), "r1"}));

        // N = 99 gives 99 - 99 = 0.
        ds->AppendRow({Value::Integer(99), Value()}); // 100 div 0, after many pages
        QVERIFY(!messageOf([&] { fisier.Prepare(); }).isEmpty());
        // A fresh run that fails leaves no pages, the spilled ones included.
        QCOMPARE(fisier.PageCount(), 0);
    }

    void detailPerMasterAndTotals()
    {
        Report r;
        // LINE# numbers the detail rows of each master, COUNT() in the detail footer counts them,
        // and the summary sums V over the band Doi.
        QVERIFY2(
            r.LoadFromText(Macheta(QStringLiteral(
                "<masterdata name=\"M\" dataset=\"fM\" height=\"3\"><text width=\"40\">[fM.\"NUME\"]</text>"
                "<detaildata name=\"D\" dataset=\"fD\" height=\"3\">"
                "<header height=\"3\"><text width=\"40\">cap</text></header>"
                "<text width=\"40\">[LINE#].[fD.\"NUME\"]</text>"
                "<footer height=\"3\"><text width=\"40\">n=[COUNT()]</text></footer></detaildata>"
                "</masterdata>"
                "<masterdata name=\"Doi\" dataset=\"fN\" height=\"3\"><text width=\"40\">[fN.N]</text>"
                "</masterdata>"
                "<reportsummary height=\"3\"><text width=\"40\">[SUM(fN.\"V\", Doi)]</text>"
                "</reportsummary>"))),
            qPrintable(r.LoadError()));
        // IDs 1, 2 and 3; ID 3 has no detail rows.
        Randuri master(QStringLiteral("fM"), {{1, "Ana"}, {2, "Ion"}, {3, "Gol"}});
        Randuri detail(QStringLiteral("fD"), {{1, "a1"}, {2, "b1"}, {1, "a2"}, {2, "b2"}, {2, "b3"}});
        auto doi = Numere(QStringLiteral("fN"), 3);
        r.RegisterDataset(&master);
        r.RegisterDataset(&detail);
        r.RegisterDataset(doi.get());
        // 16 bands of 3 mm take 48 of the 50 mm, so all fit on one page.
        r.Prepare();
        QCOMPARE(r.Pages().Count(), 1);
        // a master without detail rows prints no detail header nor footer
        QCOMPARE(Texte(r.Pages().pages[0]),
                 (QStringList{"Ana", "cap", "1.a1", "2.a2", "n=2", "Ion", "cap", "1.b1", "2.b2", "3.b3",
                              "n=3", "Gol", "1", "2", "3", "0,60"}));
        // The detail opens once per master row, Gol included.
        QCOMPARE(detail.opens, 3);
    }

    void missingDatasetNamesTheBand()
    {
        Report r;
        QVERIFY(r.LoadFromText(Macheta(QStringLiteral("<masterdata name=\"Lista\" dataset=\"fLipsa\"/>"))));
        // The message names both the band Lista and the dataset fLipsa.
        const QString m = messageOf([&] { r.Prepare(); });
        QVERIFY2(m.contains(QLatin1String("Lista")) && m.contains(QLatin1String("fLipsa")), qPrintable(m));
        // The failed run leaves no pages.
        QCOMPARE(r.Pages().Count(), 0);
    }

    void errorKeepsEarlierPagesAndClosesDatasets()
    {
        Report r;
        // Rows 1 and 2 print 50 and 100; a third row with N = 3 divides by zero.
        QVERIFY(
            r.LoadFromText(Macheta(QStringLiteral("<masterdata name=\"M\" dataset=\"fN\"><text "
                                                  "name=\"Cat\">[100 div (3 - fN.N)]</text></masterdata>"))));
        auto ds = Numere(QStringLiteral("fN"), 2);
        r.RegisterDataset(ds.get());
        r.Prepare();
        QCOMPARE(r.Pages().Count(), 1);
        ds->AppendRow({Value::Integer(3), Value()});
        const QString m = messageOf([&] { r.Prepare(true); });
        // The message names the component Cat and the division by zero.
        QVERIFY2(m.contains(QLatin1String("Cat")) && m.contains(QLatin1String("zero")), qPrintable(m));
        QCOMPARE(r.Pages().Count(), 1); // the failed run left nothing behind
        // The run closes the dataset even when it fails.
        QVERIFY(!ds->IsOpen());
    }

    // The page progress hears of every page as it starts; raising from it
    // stops the run as a failed run ends: earlier pages kept, datasets closed.
    void pageProgressMayStopTheRun()
    {
        Report r;
        QVERIFY(r.LoadFromText(Macheta(QStringLiteral(
            "<masterdata name=\"M\" dataset=\"fN\" height=\"10\"><text width=\"20\" height=\"5\">"
            "r[fN.\"N\"]</text></masterdata>"))));
        auto ds = Numere(QStringLiteral("fN"), 20); // five rows a page: four pages
        r.RegisterDataset(ds.get());
        QList<int> heard;
        r.SetPageProgress([&](int pages) { heard << pages; });
        r.Prepare();
        // Called with the number of pages before each new one: 0 to 3 for four pages.
        QCOMPARE(heard, (QList<int>{0, 1, 2, 3}));
        r.SetPageProgress([&](int pages) {
            // Pages 4 and 5 are this run's first two; raising as its third page starts stops it.
            if (pages == 6)
                throw Exception(QStringLiteral("oprit"));
        });
        QCOMPARE(messageOf([&] { r.Prepare(true); }), QStringLiteral("oprit"));
        // Back to the four pages of the first run.
        QCOMPARE(r.Pages().Count(), 4);
        QVERIFY(!ds->IsOpen());
        // An empty callback removes it; the next appended run adds four pages, making 8.
        r.SetPageProgress({});
        r.Prepare(true);
        QCOMPARE(r.Pages().Count(), 8);
    }

    void beforePrintCallback()
    {
        Report r;
        QVERIFY(r.LoadFromText(Macheta(QStringLiteral(
            "<masterdata name=\"M\" dataset=\"fN\" height=\"10\"><text "
            "width=\"20\">[fN.N]</text></masterdata>"
            "<masterdata name=\"Umple\" rows=\"1\" height=\"5\"><text width=\"20\">umple</text></masterdata>"
            "<masterdata name=\"Dupa\" rows=\"1\" height=\"5\"><text "
            "width=\"20\">dupa</text></masterdata>"))));
        auto ds = Numere(QStringLiteral("fN"), 3);
        r.RegisterDataset(ds.get());
        std::vector<double> spaces;
        // Called before each M row is placed, with its page number, the space left and a visible
        // flag it may change.
        r.SetBeforePrint(QStringLiteral("M"), [&](BandContext &c) {
            spaces.push_back(c.spaceLeftMm);
            c.visible = c.pageNumber == 1 && spaces.size() != 2; // the second row is hidden
        });
        // Umple takes all the space left, which sends Dupa to a second page; band names match
        // without case.
        r.SetBeforePrint(QStringLiteral("umple"), [&](BandContext &c) { c.heightMm = c.spaceLeftMm; });
        r.Prepare();
        // 50 mm before row 1, 40 before row 2, and still 40 before row 3, since the hidden row
        // took no space.
        QCOMPARE(spaces, (std::vector<double>{50, 40, 40}));
        QCOMPARE(r.Pages().Count(), 2);
        // Rows 1 and 3, then Umple stretched over the 30 mm left.
        QCOMPARE(Texte(r.Pages().pages[0]), (QStringList{"1", "3", "umple"}));
        // Dupa stands alone on the second page.
        QCOMPARE(Texte(r.Pages().pages[1]), QStringList{"dupa"});
    }

    // Runs after the first use the layout as compiled by it, until the layout
    // or a band's callback changes: each change shows in the next run.
    void changesBetweenRunsShowInTheNextRun()
    {
        Report r;
        // The summary sums N over the band M.
        QVERIFY(r.LoadFromText(Macheta(QStringLiteral(
            "<masterdata name=\"M\" dataset=\"fN\" height=\"5\"><text width=\"20\">[fN.N]</text></masterdata>"
            "<masterdata name=\"Cap1\" rows=\"1\" height=\"5\"><text width=\"20\">unu</text></masterdata>"
            "<reportsummary height=\"5\"><text width=\"20\">[SUM(fN.N, M)]</text></reportsummary>"))));
        auto ds = Numere(QStringLiteral("fN"), 2);
        r.RegisterDataset(ds.get());
        r.Prepare();
        // 1 + 2 = 3.
        QCOMPARE(Texte(r.Pages().pages[0]), (QStringList{"1", "2", "unu", "3"}));
        r.Prepare(true); // totals start again with each run
        // The appended run's summary is again 3, not 6.
        QCOMPARE(Texte(r.Pages().pages[1]), (QStringList{"1", "2", "unu", "3"}));

        r.SetBeforePrint(QStringLiteral("M"), [](BandContext &c) { c.visible = false; });
        r.Prepare();
        // The hidden rows leave the page, but the total still sums to 3.
        QCOMPARE(Texte(r.Pages().pages[0]), (QStringList{"unu", "3"}));
        // An empty callback removes M's; the removal of Cap1 also shows in the next run.
        r.SetBeforePrint(QStringLiteral("M"), {});
        QCOMPARE(r.RemoveComponentsByPrefix(QStringLiteral("Cap1")), 1);
        r.Prepare();
        QCOMPARE(Texte(r.Pages().pages[0]), (QStringList{"1", "2", "3"}));

        // A new load replaces the layout for the next run.
        QVERIFY(r.LoadFromText(Macheta(QStringLiteral(
            "<masterdata name=\"M\" dataset=\"fN\" height=\"5\"><text width=\"20\">n[fN.N]</text>"
            "</masterdata>"))));
        r.Prepare();
        QCOMPARE(Texte(r.Pages().pages[0]), (QStringList{"n1", "n2"}));
    }

    void bandThatDoesNotFitMovesWhole()
    {
        Report r;
        QVERIFY(r.LoadFromText(Macheta(QStringLiteral(
            "<masterdata name=\"A\" rows=\"1\" height=\"30\"><text width=\"20\">a</text></masterdata>"
            "<masterdata name=\"B\" rows=\"1\" height=\"25\"><text width=\"20\">b</text>"
            "<child name=\"C\" height=\"5\"><text width=\"20\">c</text></child></masterdata>"
            "<masterdata name=\"Uriasa\" rows=\"1\" height=\"80\" newpage=\"true\"><text "
            "width=\"20\">u</text>"
            "</masterdata>"
            "<masterdata name=\"Capat\" rows=\"1\" height=\"42\"><text width=\"20\">c2</text></masterdata>"
            "<masterdata name=\"Tabel\" rows=\"2\" height=\"5\"><header height=\"5\"><text width=\"20\">antet"
            "</text></header><text width=\"20\">t</text></masterdata>"))));
        r.Prepare();
        // Five pages: a; b and c; u; c2; antet, t and t.
        QCOMPARE(r.Pages().Count(), 5);
        // the header would fit under c2, but not with its first row: both go to the next sheet
        QCOMPARE(Texte(r.Pages().pages[3]), QStringList{"c2"});
        QCOMPARE(Texte(r.Pages().pages[4]), (QStringList{"antet", "t", "t"}));
        // B and its child need 25 + 5 = 30 mm, more than the 20 left under A's 30, so both start
        // page 1, with B's top at 5.
        QCOMPARE(Texte(r.Pages().pages[1]), (QStringList{"b", "c"}));
        QVERIFY(qAbs(GasesteText(r.Pages().pages[1], QStringLiteral("b"))->rectMm.top() - 5) < 0.01);
        QCOMPARE(Texte(r.Pages().pages[2]), QStringList{"u"}); // taller than a page: placed alone
    }

    // A stretched band with split="true" too tall for what is left of the
    // sheet starts under the band before it and goes on over the next
    // sheets, every line once, in order, none below the page footer's line;
    // without it the band moves whole to the next sheet.
    void splitBandGoesOnOverSheets_data()
    {
        QTest::addColumn<QString>("split");
        QTest::addColumn<bool>("pePrima"); // the list starts on the first sheet
        QTest::newRow("split") << " split=\"true\"" << true;
        // Without split, the list band moves whole to the second sheet.
        QTest::newRow("fara split") << "" << false;
    }
    void splitBandGoesOnOverSheets()
    {
        QFETCH(QString, split);
        QFETCH(bool, pePrima);
        Report r;
        QVERIFY(r.LoadFromText(
            Macheta(QStringLiteral(
                        "<masterdata name=\"Sus\" rows=\"1\" height=\"10\"><text width=\"20\">sus</text>"
                        "</masterdata><masterdata name=\"Lista\" rows=\"1\" height=\"6\" stretch=\"true\"%1>"
                        "<text top=\"1\" width=\"80\" stretch=\"yes\">[L]</text></masterdata>"
                        "<masterdata name=\"Jos\" rows=\"1\" height=\"5\"><text width=\"20\">jos</text>"
                        "</masterdata>")
                        .arg(split),
                    QStringLiteral("<variable name=\"L\"/>"))));
        QStringList linii;
        // Two-digit numbers keep every line starting with l and sorting in order.
        for (int i = 1; i <= 40; ++i)
            linii << QStringLiteral("l%1").arg(i, 2, 10, QLatin1Char('0'));
        // In quotes, the lines make a text literal for the variable's expression.
        r.SetVariable(QStringLiteral("L"),
                      QLatin1Char('\'') + linii.join(QLatin1Char('\n')) + QLatin1Char('\''));
        r.Prepare();
        QStringList tiparite;
        for (const PreparedPage &p : r.Pages().pages)
            for (const PageItem &item : p.items)
                if (const auto *t = std::get_if<TextItem>(&item); t && t->text.startsWith(QLatin1Char('l'))) {
                    // A placed piece of the list may hold several lines; they are split back and
                    // collected in order.
                    tiparite << t->text.split(QLatin1Char('\n'));
                    // 55 mm is the bottom of the band area.
                    if (!split.isEmpty())
                        QVERIFY(t->rectMm.bottom() <= 55 + 0.01);
                }
        QCOMPARE(tiparite, linii);
        QVERIFY(r.Pages().Count() >= 3);
        // With split, the first sheet holds sus and the list's first piece; without it, sus alone.
        QCOMPARE(Texte(r.Pages().pages[0]).size(), pePrima ? 2 : 1);
        // jos follows the list on the last sheet.
        QCOMPARE(Texte(r.Pages().pages.back()).contains(QStringLiteral("jos")), true);
    }

    // A band with keepchild="true" does not leave its child (the signatures
    // under a text) alone on a sheet: a band that fits without its child
    // starts the next sheet with it; a split band whose last lines would fill
    // their sheet leaves some of them for the child's sheet. Every line
    // prints once, in order, above the page footer's line; without the
    // attribute the child stands alone.
    void keptChildIsNotAlone_data()
    {
        QTest::addColumn<bool>("split");
        QTest::addColumn<bool>("keep");
        QTest::newRow("split, keepchild") << true << true;
        QTest::newRow("split") << true << false;
        QTest::newRow("intreaga, keepchild") << false << true;
        QTest::newRow("intreaga") << false << false;
    }
    void keptChildIsNotAlone()
    {
        QFETCH(bool, split);
        QFETCH(bool, keep);
        // sheets of 50 mm between the margins; the first starts under "Sus"
        const double linie = TextLineHeightMm(PageFont());
        const int sus = split ? 10 : 30;
        // Split: as many lines as fit under Sus' 10 mm plus a whole further sheet, so the list
        // ends by filling a sheet. Whole: three lines.
        const int n = split ? int((50 - sus) / linie) + int(50 / linie) : 3;
        // A full sheet of lines leaves less than the child's 12 mm.
        QVERIFY(!split || 50 - int(50 / linie) * linie < 12); // the child fits under no full sheet
        // Whole band: the three lines fit under Sus' 30 mm, but not together with the 12 mm child.
        QVERIFY(split || (n * linie <= 50 - sus && n * linie + 12 > 50 - sus));
        Report r;
        QVERIFY2(r.LoadFromText(Macheta(
                     QStringLiteral(
                         "<masterdata name=\"Sus\" rows=\"1\" height=\"%1\"><text width=\"20\">sus</text>"
                         "</masterdata><masterdata name=\"Text\" rows=\"1\" height=\"%2\" "
                         "stretch=\"true\" split=\"%3\" keepchild=\"%4\">"
                         "<text width=\"80\" height=\"%2\">[L]</text>"
                         "<child name=\"Semn\" height=\"12\"><text width=\"20\">semn</text></child>"
                         "</masterdata>")
                         .arg(sus)
                         .arg(linie)
                         .arg(split ? "true" : "false", keep ? "true" : "false"),
                     QStringLiteral("<variable name=\"L\"/>"))),
                 qPrintable(r.LoadError()));
        QStringList linii;
        for (int i = 1; i <= n; ++i)
            linii << QStringLiteral("l%1").arg(i, 2, 10, QLatin1Char('0'));
        r.SetVariable(QStringLiteral("L"),
                      QLatin1Char('\'') + linii.join(QLatin1Char('\n')) + QLatin1Char('\''));
        r.Prepare();
        QStringList tiparite;
        int paginaSemn = -1, paginaUltimei = -1;
        for (int p = 0; p < r.Pages().Count(); ++p)
            for (const PageItem &item : r.Pages().pages[std::size_t(p)].items)
                if (const auto *t = std::get_if<TextItem>(&item)) {
                    // No text reaches below 55.
                    QVERIFY(t->rectMm.bottom() <= 55 + 0.01);
                    if (t->text == QLatin1String("semn"))
                        paginaSemn = p;
                    else if (t->text.startsWith(QLatin1Char('l'))) {
                        tiparite << t->text.split(QLatin1Char('\n'));
                        paginaUltimei = p;
                    }
                }
        QCOMPARE(tiparite, linii);
        // The child never prints on the first sheet.
        QVERIFY(paginaSemn > 0);
        // With keepchild, the child shares the sheet of the list's last line; without it, the
        // child stands on a sheet of its own.
        QCOMPARE(paginaUltimei == paginaSemn, keep);
    }

    // A band with keepwithprevious="true" (the signatures closing a sheet)
    // that does not fit under the last row takes that row to the next sheet,
    // under the headers that sheet repeats, or the header printed just before
    // it with it; nothing moves when the row began its sheet or when row and
    // band would not fit on one. Every row prints once, in order, without
    // overlapping, above the page footer's line.
    void keptWithPreviousRow_data()
    {
        QTest::addColumn<int>("sus");      // the height of a band before the rows (0: none)
        QTest::addColumn<int>("inaltime"); // of a row
        QTest::addColumn<bool>("antet");   // the rows' header, repeated on every sheet
        QTest::addColumn<int>("randuri");
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QString>("subsol");     // a page footer (empty: none)
        QTest::addColumn<QString>("sufix");      // printed after each row's number
        QTest::addColumn<QStringList>("pagini"); // the texts of each sheet
        // Header 5 plus four rows of 10 make 45 mm; semn's 12 do not fit in the 5 left, so r4
        // moves under the repeated header.
        QTest::newRow("ultimul rand trece cu semnaturile")
            << 0 << 10 << true << 4 << true << QString() << QString()
            << QStringList{"A r1 r2 r3", "A r4 semn"};
        // Without the flag, r4 stays on sheet 1 and semn takes sheet 2 alone.
        QTest::newRow("fara keepwithprevious") << 0 << 10 << true << 4 << false << QString() << QString()
                                               << QStringList{"A r1 r2 r3 r4", "semn"};
        // sus 30 + A 5 + r1 10 = 45: the only row takes its header with it.
        QTest::newRow("antetul trece cu singurul rand")
            << 30 << 10 << true << 1 << true << QString() << QString() << QStringList{"sus", "A r1 semn"};
        // Each 45 mm row fills a sheet; r2 began its own, so semn takes a third.
        QTest::newRow("randul incepe foaia")
            << 0 << 45 << false << 2 << true << QString() << QString() << QStringList{"r1", "r2", "semn"};
        // r1's 40 plus semn's 12 make 52 > 50, so no sheet holds both and nothing moves.
        QTest::newRow("rand si semnaturi mai inalte decat foaia")
            << 8 << 40 << false << 1 << true << QString() << QString() << QStringList{"sus r1", "semn"};
        // the footer's total of the first sheet would lose the row moved
        QTest::newRow("subsolul aduna randurile")
            << 0 << 10 << true << 3 << true
            << QStringLiteral("<pagefooter height=\"5\"><text width=\"40\">S[SUM(fN.N)]</text></pagefooter>")
            << QString() << QStringList{"A r1 r2 r3 S6", "semn S0"};
        // the total of pages is only known after the run, and a row's page
        // number names the sheet it was placed on
        QTest::newRow("randul tipareste totalul paginilor")
            << 0 << 10 << true << 4 << true << QString() << QStringLiteral("/[TOTALPAGES#]")
            << QStringList{"A r1/2 r2/2 r3/2 r4/2", "semn"};
        // A row that shows its page number stays where it was numbered: all four rows on sheet 1.
        QTest::newRow("randul tipareste numarul paginii")
            << 0 << 10 << true << 4 << true << QString() << QStringLiteral("p[PAGE#]")
            << QStringList{"A r1p1 r2p1 r3p1 r4p1", "semn"};
    }
    void keptWithPreviousRow()
    {
        QFETCH(int, sus);
        QFETCH(int, inaltime);
        QFETCH(bool, antet);
        QFETCH(int, randuri);
        QFETCH(bool, keep);
        QFETCH(QString, subsol);
        QFETCH(QString, sufix);
        QFETCH(QStringList, pagini);
        Report r;
        // .arg(inaltime) fills both %1; the next arg fills %2 with the header, %3 with the keep
        // flag and %4 with the suffix.
        QVERIFY2(
            r.LoadFromText(Macheta(
                (sus ? QStringLiteral(
                           "<masterdata name=\"Sus\" rows=\"1\" height=\"%1\"><text width=\"20\">sus"
                           "</text></masterdata>")
                           .arg(sus)
                     : QString()) +
                subsol +
                QStringLiteral("<masterdata name=\"M\" dataset=\"fN\" height=\"%1\">%2<text width=\"20\" "
                               "height=\"%1\">r[fN.N]%4</text></masterdata>"
                               "<reportsummary name=\"Semn\" height=\"12\" keepwithprevious=\"%3\"><text "
                               "width=\"20\">semn</text></reportsummary>")
                    .arg(inaltime)
                    .arg(antet ? QStringLiteral("<header height=\"5\" repeat=\"true\"><text width=\"20\">A"
                                                "</text></header>")
                               : QString(),
                         keep ? QStringLiteral("true") : QStringLiteral("false"), sufix))),
            qPrintable(r.LoadError()));
        auto ds = Numere(QStringLiteral("fN"), randuri);
        r.RegisterDataset(ds.get());
        r.Prepare();
        QStringList tiparite;
        for (const PreparedPage &p : r.Pages().pages) {
            // A sheet reads as its texts joined by spaces and is compared with pagini.
            tiparite << Texte(p).join(QLatin1Char(' '));
            double jos = 0;
            for (const PageItem &item : p.items)
                if (const auto *t = std::get_if<TextItem>(&item)) {
                    // Texts, in placement order, must run down the sheet without overlap.
                    QVERIFY(t->rectMm.top() >= jos - 0.01);
                    QVERIFY(t->rectMm.bottom() <= 55 + 0.01);
                    jos = t->rectMm.bottom();
                }
        }
        QCOMPARE(tiparite, pagini);
    }

    void stretchAndRepeatedHeader()
    {
        Report r;
        QVERIFY(r.LoadFromText(Macheta(
            QStringLiteral("<masterdata name=\"M\" dataset=\"fT\" height=\"5\" stretch=\"true\">"
                           "<header height=\"5\" repeat=\"true\"><text width=\"20\">Nume</text></header>"
                           "<text width=\"20\" height=\"5\">[fT.T]</text>"
                           "<text left=\"20\" width=\"20\" height=\"5\" stretch=\"max\" "
                           "frame=\"all\">x</text></masterdata>"))));
        // The second row is long enough to break over several lines; the six short rows after it
        // push the band past the first page.
        auto ds =
            CsvDinText(QStringLiteral("fT"), QStringLiteral("T\nscurt\n\"un text destul de lung ca sa se "
                                                            "rupa pe mai multe randuri, mult mai multe\"\n"
                                                            "scurt\nscurt\nscurt\nscurt\nscurt\nscurt\n"));
        r.RegisterDataset(ds.get());
        r.Prepare();
        const PreparedPage &p = r.Pages().pages.at(0);
        const TextItem *lung = nullptr;
        for (const PageItem &i : p.items)
            if (const auto *t = std::get_if<TextItem>(&i); t && t->text.startsWith(QLatin1String("un text")))
                lung = t;
        QVERIFY(lung);
        // The line breaks are put into the text itself, so the item does not wrap.
        QVERIFY(lung->text.count(QLatin1Char('\n')) >= 2);
        QVERIFY(!lung->wordWrap);
        // Taller than two lines of the band's 5 mm.
        QVERIFY(lung->rectMm.height() > 10);
        // the cell beside it grows to the band's height, its frame with it
        const TextItem *x = nullptr;
        for (const PageItem &i : p.items)
            if (const auto *t = std::get_if<TextItem>(&i);
                t && t->text == QLatin1String("x") && t->rectMm.top() == lung->rectMm.top())
                x = t;
        // The x cell on the long text's row keeps its frame on all sides.
        QVERIFY(x && x->frame.sides == FrameAll);
        // stretch=max brings x down to the bottom of the long text.
        QCOMPARE(x->rectMm.bottom(), lung->rectMm.bottom());
        QVERIFY(r.Pages().Count() >= 2);
        QCOMPARE(Texte(r.Pages().pages[1]).first(), QStringLiteral("Nume")); // the header again
    }

    // a column's kind comes from all its values; the second row's value is read back
    void csvColumnKinds_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole numbers")
            << "1\n123456789012345678" << int(ValueKind::Integer) << "123456789012345678";
        // A decimal among whole numbers makes the column Currency.
        QTest::newRow("amounts") << "1.5\n-12" << int(ValueKind::Currency) << "-12,00";
        // 123456789012345678 in ten-thousandths would pass the 64-bit range, so the column falls
        // back to Text.
        QTest::newRow("a long whole number among amounts")
            << "1.5\n123456789012345678" << int(ValueKind::Text) << "123456789012345678";
        // Dates read as Date and show as dd/MM/yyyy.
        QTest::newRow("dates") << "2014-01-31\n2014-02-01" << int(ValueKind::Date) << "01/02/2014";
        QTest::newRow("texts") << "1\nDej" << int(ValueKind::Text) << "Dej";
    }
    void csvColumnKinds()
    {
        QFETCH(QString, column);
        QFETCH(int, kind);
        QFETCH(QString, text);
        // The header line names the single column C.
        auto ds = CsvDinText(QStringLiteral("fC"), QStringLiteral("C\n") + column + QLatin1Char('\n'));
        ds->Open();
        // Open stands on the first row; Next moves to the second.
        ds->Next();
        const Value v = ds->FieldValue(QStringLiteral("C"));
        QCOMPARE(int(v.Kind()), kind);
        // TextValoareRo gives the value as it prints.
        QCOMPARE(TextValoareRo(v), text);
    }

    void hideZerosAndSuppressRepeated()
    {
        Report r;
        // &lt; and &gt; put a reference's angle brackets inside the XML.
        QVERIFY(r.LoadFromText(Macheta(
            QStringLiteral("<masterdata name=\"M\" dataset=\"fR\" height=\"4\">"
                           "<text width=\"20\" suppressrepeated=\"true\">[&lt;fR.\"LOC\"&gt;]</text>"
                           "<text left=\"20\" width=\"20\" hidezeros=\"true\">[fR.S]</text></masterdata>"))));
        // The S column holds 0.00, 1.5, 0 and an empty cell.
        auto ds =
            CsvDinText(QStringLiteral("fR"), QStringLiteral("LOC,S\nDej,0.00\nDej,1.5\nCluj,0\nDej,\n"));
        r.RegisterDataset(ds.get());
        r.Prepare();
        // Row 1: Dej, with S hidden as zero. Row 2: Dej repeated and suppressed, only 1,50. Row 3:
        // Cluj, with 0 hidden. Row 4: Dej again after Cluj, with an empty S.
        QCOMPARE(Texte(r.Pages().pages.at(0)), (QStringList{"Dej", "1,50", "Cluj", "Dej"}));
    }

    // rows handed out by the program (floating-point values print with two
    // decimals), a picture from a one-row dataset, a display format asking
    // for three decimals of an amount
    void userDatasetAndPicture()
    {
        Report r;
        // The picture fields name one field in quotes and one bare.
        QVERIFY(r.LoadFromText(Macheta(QStringLiteral(
            "<reporttitle height=\"10\"><picture name=\"Stema\" width=\"10\" height=\"10\" "
            "field=\"fEmbleme.&quot;Nationala&quot;\"/><picture name=\"Lipsa\" left=\"10\" width=\"10\" "
            "height=\"10\" field=\"fEmbleme.Resedinta\"/></reporttitle>"
            "<masterdata name=\"L\" dataset=\"ListaLiniiRap\" height=\"4\">"
            "<text width=\"30\">[ListaLiniiRap.\"CapGospodarie\"]</text>"
            "<text left=\"30\" width=\"20\">[ListaLiniiRap.\"VC01\"]</text>"
            "<text left=\"50\" width=\"20\" formatkind=\"numeric\" "
            "format=\"%2.3f\">[ListaLiniiRap.\"S\"]</text>"
            "</masterdata>"))));
        const QStringList nume{QStringLiteral("Pop"), QStringLiteral("Ilie")};
        int pozitie = 0;
        // The callbacks are, in order: first, next, end, field value, then the field names.
        UserDataset linii(QStringLiteral("ListaLiniiRap"),
                          {[&] { pozitie = 0; },
                           [&] { ++pozitie; },
                           [&] { return pozitie >= nume.size(); },
                           [&](const QString &f) {
                               if (f == QLatin1String("CapGospodarie"))
                                   return Value::Text(nume[pozitie]);
                               if (f == QLatin1String("VC01"))
                                   return Value::Float(pozitie + 0.5);
                               // S is 12345 + position in ten-thousandths: 1.2345, then 1.2346.
                               return Value::Amount(12345 + pozitie);
                           },
                           {QStringLiteral("CapGospodarie"), QStringLiteral("VC01"), QStringLiteral("S")}});
        MemoryDataset embleme(QStringLiteral("fEmbleme"),
                              {QStringLiteral("Nationala"), QStringLiteral("Resedinta")});
        // Only Nationala holds bytes; Resedinta is null.
        embleme.AppendRow({Value::Blob(QByteArray("\x89PNG-stema")), Value()});
        r.RegisterDataset(&linii);
        r.RegisterDataset(&embleme);
        r.Prepare();
        const PreparedPage &p = r.Pages().pages.at(0);
        // The VC01 floats 0.5 and 1.5 print with two decimals; S prints 1,23 under the %2.3f
        // format.
        QCOMPARE(Texte(p), (QStringList{"Pop", "0,50", "1,23", "Ilie", "1,50", "1,23"}));
        int pictures = 0;
        for (const PageItem &i : p.items)
            if (const auto *img = std::get_if<ImageItem>(&i)) {
                ++pictures;
                // The picture keeps the field's bytes unchanged.
                QCOMPARE(img->data, QByteArray("\x89PNG-stema"));
            }
        QCOMPARE(pictures, 1); // an empty picture field places nothing
        // The run closes the dataset it opened.
        QVERIFY(!embleme.IsOpen());
    }

    void visibilityAndVariables()
    {
        Report r;
        // The visible expression keeps only rows where N mod 2 = 1.
        QVERIFY(r.LoadFromText(Macheta(
            QStringLiteral(
                "<reporttitle height=\"5\"><text width=\"80\">[DENUMIRE] [AN + 1]</text>"
                "<pagenumber left=\"80\" width=\"10\"/><date left=\"90\" width=\"15\" formatkind=\"date\" "
                "format=\"yyyy\"/></reporttitle>"
                "<masterdata name=\"M\" dataset=\"fN\" visible=\"&lt;fN.N&gt; mod 2 = 1\">"
                "<text width=\"20\">[fN.N]</text></masterdata>"),
            QStringLiteral(
                "<category name=\"c\"><variable name=\"DENUMIRE\"/><variable name=\"AN\"/></category>"))));
        auto ds = Numere(QStringLiteral("fN"), 4);
        r.RegisterDataset(ds.get());
        // LiteralText turns the name into a text literal, its apostrophe included.
        r.SetVariable(QStringLiteral("denumire"), LiteralText(QStringLiteral("Sânmartin d'Olt")));
        // AN is the expression 2009, so AN + 1 prints 2010.
        r.SetVariable(QStringLiteral("AN"), QStringLiteral("2009"));
        r.Prepare();
        // The title text, page number 1 and the year from the date's yyyy format, then the odd
        // rows 1 and 3.
        QCOMPARE(Texte(r.Pages().pages.at(0)),
                 (QStringList{"Sânmartin d'Olt 2010", "1", QString::number(QDate::currentDate().year()), "1",
                              "3"}));
        // A variable whose expression uses itself makes the run raise with se refera la ea insasi.
        r.SetVariable(QStringLiteral("AN"), QStringLiteral("<an> + 1"));
        const QString m = messageOf([&] { r.Prepare(); });
        QVERIFY2(m.contains(QLatin1String("se refera la ea insasi")), qPrintable(m));
    }
};

// QTEST_MAIN builds the application object and runs the TstReport slots.
QTEST_MAIN(TstReport)
#include "tst_report.moc"
