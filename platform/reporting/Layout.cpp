/*
 * Reads a report layout from XML text into a Layout of variables, pages, bands and objects, and
 * lets callers search and prune its named parts. Layout::Parse hands the text to a Cititor, which
 * walks it with one QXmlStreamReader: the report element, then its variables and pages, then bands
 * nested recursively and the objects inside them. Each element's attributes are checked against an
 * allowed list and its values are checked too, and the first problem throws Exception with the
 * reader's line number. Each read function leaves the reader at the end of its own element, so its
 * caller's loop continues with the next sibling. HasComponent, RemoveByPrefix and their helpers
 * then walk the finished tree, matching names in any case.
 */
#include "platform/reporting/Layout.h"

#include "platform/core/Exceptions.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <functional>

namespace glebar::reporting {

namespace {

// An empty prefix never matches, so removing by an empty prefix removes nothing; otherwise the
// comparison ignores case, e.g. "tot" matches "TotalGeneral".
bool IncepeCu(const QString &name, const QString &prefix)
{
    return !prefix.isEmpty() && name.startsWith(prefix, Qt::CaseInsensitive);
}

class Cititor
{
public:
    // The whole document is held by the reader; source_ only names the layout in error messages.
    Cititor(const QString &xml, const QString &source) : r_(xml), source_(source) {}

    // Skips everything before the first start element, which must be <report>. Reading stops once
    // that element has been read, so nothing after it is examined.
    Layout Run()
    {
        Layout layout;
        while (!r_.atEnd()) {
            r_.readNext();
            if (r_.isStartElement()) {
                if (r_.name() != QLatin1String("report"))
                    fail(QStringLiteral("elementul de baza trebuie sa fie <report>, nu <%1>").arg(r_.name()));
                readReport(layout);
                break;
            }
        }
        // A malformed document can end the loop early, and the reader's own error is reported
        // before the missing-root check.
        if (r_.hasError())
            fail(r_.errorString());
        // Reached when the text has no start element at all, e.g. an empty string or only a
        // comment.
        if (!seenRoot_)
            fail(QStringLiteral("fisierul nu contine elementul <report>"));
        return layout;
    }

private:
    // Every problem goes through here, so a parse either returns a complete Layout or throws. The
    // line is the reader's current line, and an empty source_ leaves no name and no stray space in
    // the message.
    [[noreturn]] void fail(const QString &why) const
    {
        throw Exception(QStringLiteral("Macheta de raport %1este deteriorata (linia %2): %3")
                            .arg(source_.isEmpty() ? QString() : source_ + QLatin1Char(' '))
                            .arg(r_.lineNumber())
                            .arg(why));
    }

    // The attributes of the current element, checked against the allowed names.
    void allow(std::initializer_list<const char *> names)
    {
        // Attribute names are compared exactly, so "Name" is refused where "name" is allowed;
        // allow({}) refuses any attribute.
        for (const auto &a : r_.attributes()) {
            const bool known = std::any_of(names.begin(), names.end(),
                                           [&](const char *n) { return a.name() == QLatin1String(n); });
            if (!known)
                fail(QStringLiteral("atributul \"%1\" nu este cunoscut la <%2>").arg(a.name(), r_.name()));
        }
    }

    // def is returned only when the attribute is absent; an attribute present but empty returns
    // the empty text.
    QString text(const char *name, const QString &def = QString()) const
    {
        const auto a = r_.attributes();
        return a.hasAttribute(QLatin1String(name)) ? a.value(QLatin1String(name)).toString() : def;
    }

    // Absent or empty gives def. A value of only spaces is not empty, but it trims to "" and fails
    // to convert. Values are kept within -10000..10000, e.g. "12.5" gives 12.5 while "20000" and
    // "abc" both fail.
    double number(const char *name, double def) const
    {
        const QString t = text(name);
        if (t.isEmpty())
            return def;
        bool ok = false;
        const double v = t.trimmed().toDouble(&ok);
        // "nan" reads as a number too, and compares with none
        if (!ok || !(v >= -10000 && v <= 10000))
            fail(QStringLiteral("atributul %1=\"%2\" nu este un numar de milimetri")
                     .arg(QLatin1String(name), t));
        return v;
    }

    // Accepts true/da/1 and false/nu/0 in any case and with surrounding spaces; absent or empty
    // gives def, and any other word fails.
    bool flag(const char *name, bool def) const
    {
        const QString t = text(name).trimmed().toLower();
        if (t.isEmpty())
            return def;
        if (t == QLatin1String("true") || t == QLatin1String("da") || t == QLatin1String("1"))
            return true;
        if (t == QLatin1String("false") || t == QLatin1String("nu") || t == QLatin1String("0"))
            return false;
        // fail never returns, so the function needs no final return.
        fail(QStringLiteral("atributul %1=\"%2\" trebuie sa fie true sau false").arg(QLatin1String(name), t));
    }

    // "none" in any case gives an invalid QColor, which stands for no color. This differs from an
    // absent attribute, which gives def. Other texts must be ones QColor::fromString accepts, such
    // as a color name or a "#" form.
    QColor color(const char *name, const QColor &def) const
    {
        const QString t = text(name).trimmed();
        if (t.isEmpty())
            return def;
        if (t.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
            return QColor();
        const QColor c = QColor::fromString(t);
        if (!c.isValid())
            fail(QStringLiteral("culoarea %1=\"%2\" nu este cunoscuta").arg(QLatin1String(name), t));
        return c;
    }

    // Marks the root as seen before reading it. <variables> and <page> may repeat and appear in
    // any order; "version" is accepted but not stored.
    void readReport(Layout &layout)
    {
        seenRoot_ = true;
        allow({"name", "version"});
        layout.name = text("name");
        while (r_.readNextStartElement()) {
            if (r_.name() == QLatin1String("variables"))
                readVariables(layout);
            else if (r_.name() == QLatin1String("page"))
                readPage(layout);
            else
                fail(QStringLiteral("elementul <%1> nu este cunoscut in <report>").arg(r_.name()));
        }
    }

    void readVariables(Layout &layout)
    {
        // <variables> takes no attributes. Its children are loose variables (no category) or
        // <category> groups, which hold only variables.
        allow({});
        while (r_.readNextStartElement()) {
            if (r_.name() == QLatin1String("variable")) {
                readVariable(layout, QString());
            } else if (r_.name() == QLatin1String("category")) {
                allow({"name"});
                const QString category = text("name").trimmed();
                if (category.isEmpty())
                    fail(QStringLiteral("o categorie de variabile nu are nume"));
                // A category is listed once whatever its case, but each variable keeps the
                // category text of its own element.
                if (!layout.categories.contains(category, Qt::CaseInsensitive))
                    layout.categories << category;
                while (r_.readNextStartElement()) {
                    if (r_.name() != QLatin1String("variable"))
                        fail(QStringLiteral("in <category> pot sta doar elemente <variable>"));
                    readVariable(layout, category);
                }
            } else {
                fail(QStringLiteral("elementul <%1> nu este cunoscut in <variables>").arg(r_.name()));
            }
        }
    }

    // Names are trimmed and must be unique in any case across all categories, because FindVariable
    // ignores case. The value is kept untrimmed as the variable's expression.
    void readVariable(Layout &layout, const QString &category)
    {
        allow({"name", "value"});
        LayoutVariable v;
        v.name = text("name").trimmed();
        v.expression = text("value");
        v.category = category;
        if (v.name.isEmpty())
            fail(QStringLiteral("o variabila nu are nume"));
        if (layout.FindVariable(v.name))
            fail(QStringLiteral("variabila %1 este declarata de doua ori").arg(v.name));
        layout.variables.push_back(v);
        // Any child content of <variable> is skipped, which leaves the reader at the element's
        // end.
        r_.skipCurrentElement();
    }

    void readPage(Layout &layout)
    {
        allow(
            {"name", "size", "width", "height", "orientation", "margins", "left", "top", "right", "bottom"});
        LayoutPage p;
        p.name = text("name");
        // The paper size defaults to A4 and is matched in any case, e.g. "a5" gives 148 x 210 mm.
        const QString size = text("size", QStringLiteral("A4")).trimmed().toUpper();
        static const std::pair<const char *, QSizeF> sizes[] = {{"A3", {297, 420}},
                                                                {"A4", {210, 297}},
                                                                {"A5", {148, 210}},
                                                                {"LETTER", {215.9, 279.4}},
                                                                {"LEGAL", {215.9, 355.6}}};
        bool found = false;
        for (const auto &[n, s] : sizes)
            if (size == QLatin1String(n)) {
                p.paperMm = s;
                found = true;
            }
        if (!found)
            fail(QStringLiteral("formatul de hartie \"%1\" nu este cunoscut").arg(size));
        // Explicit width and height replace the named size's dimensions one by one, so size="A4"
        // with width="200" gives 200 x 297.
        p.paperMm = QSizeF(number("width", p.paperMm.width()), number("height", p.paperMm.height()));
        const QString orientation = text("orientation", QStringLiteral("portrait")).trimmed().toLower();
        if (orientation != QLatin1String("portrait") && orientation != QLatin1String("landscape"))
            fail(QStringLiteral("orientarea \"%1\" nu este cunoscuta (portrait sau landscape)")
                     .arg(orientation));
        p.landscape = orientation == QLatin1String("landscape");
        // margins sets all four sides (default 10 mm), and each side attribute overrides it alone.
        const double m = number("margins", 10);
        p.leftMm = number("left", m);
        p.topMm = number("top", m);
        p.rightMm = number("right", m);
        p.bottomMm = number("bottom", m);
        // The margins are measured against SizeMm(), taken after the orientation is set. For A4
        // portrait with the 10 mm defaults, 20 < 210 and 20 < 297, so there is room.
        const QSizeF s = p.SizeMm();
        if (p.paperMm.width() <= 0 || p.paperMm.height() <= 0 || p.leftMm + p.rightMm >= s.width() ||
            p.topMm + p.bottomMm >= s.height())
            fail(QStringLiteral("marginile nu lasa loc pe pagina"));
        // Every child of <page> must be a band; readBand fails on anything else.
        while (r_.readNextStartElement())
            p.bands.push_back(readBand(/*topLevel=*/true));
        layout.pages.push_back(std::move(p));
    }

    // Band element names match only in lower case, exactly as listed.
    static bool bandKind(QStringView name, BandKind &kind)
    {
        static const std::pair<const char *, BandKind> kinds[] = {{"reporttitle", BandKind::ReportTitle},
                                                                  {"pageheader", BandKind::PageHeader},
                                                                  {"pagefooter", BandKind::PageFooter},
                                                                  {"reportsummary", BandKind::ReportSummary},
                                                                  {"header", BandKind::Header},
                                                                  {"footer", BandKind::Footer},
                                                                  {"masterdata", BandKind::MasterData},
                                                                  {"detaildata", BandKind::DetailData},
                                                                  {"child", BandKind::Child}};
        for (const auto &[n, k] : kinds)
            if (name == QLatin1String(n)) {
                kind = k;
                return true;
            }
        return false;
    }

    // Bands within bands: far more than any layout holds, and far fewer than
    // the reader and the engine (both recursive) could take on a damaged file.
    static constexpr int AdancimeMaximaBenzi = 32;

    // Nesting rules: header, footer and detaildata exist only inside another band, and
    // reporttitle, pageheader, pagefooter, reportsummary and masterdata only at page level. Child
    // may go anywhere. Depth counts from 1 for a page-level band.
    LayoutBand readBand(bool topLevel, int adancime = 1)
    {
        LayoutBand b;
        const QString element = r_.name().toString();
        if (adancime > AdancimeMaximaBenzi)
            fail(QStringLiteral("benzile sunt imbricate prea adanc (<%1>)").arg(element));
        if (!bandKind(element, b.kind))
            fail(QStringLiteral("elementul <%1> nu este o banda").arg(element));
        // Only masterdata and detaildata are data bands. They alone may carry a dataset or rows,
        // and they alone may hold bands other than child.
        const bool data = b.kind == BandKind::MasterData || b.kind == BandKind::DetailData;
        const bool belongs =
            b.kind == BandKind::Header || b.kind == BandKind::Footer || b.kind == BandKind::DetailData;
        if (topLevel && belongs)
            fail(QStringLiteral("banda <%1> trebuie sa stea intr-o banda de date").arg(element));
        if (!topLevel && b.kind != BandKind::Child && !belongs)
            fail(QStringLiteral("banda <%1> nu poate sta in alta banda").arg(element));
        allow({"name", "height", "stretch", "split", "keepchild", "keepwithprevious", "newpage", "repeat",
               "firstpage", "visible", "dataset", "rows"});
        b.name = text("name");
        // The height defaults to 5 mm; zero is accepted.
        b.heightMm = number("height", 5);
        if (b.heightMm < 0)
            fail(QStringLiteral("inaltimea benzii %1 este negativa").arg(b.name));
        b.stretch = flag("stretch", false);
        b.startNewPage = flag("newpage", false);
        b.split = flag("split", false);
        b.keepChild = flag("keepchild", false);
        b.keepWithPrevious = flag("keepwithprevious", false);
        b.repeatOnNewPage = flag("repeat", false);
        // printOnFirstPage is the one band flag that defaults to true.
        b.printOnFirstPage = flag("firstpage", true);
        b.visibleExpression = text("visible").trimmed();
        b.dataset = text("dataset").trimmed();
        if (!data && !b.dataset.isEmpty())
            fail(QStringLiteral("doar benzile de date au set de date (%1)").arg(element));
        // A detail band has nothing to iterate without a dataset, so one is required. A masterdata
        // band may leave it empty.
        if (b.kind == BandKind::DetailData && b.dataset.isEmpty())
            fail(QStringLiteral("banda de detaliu %1 nu are set de date").arg(b.name));
        // rows must be an integer from 0 up to MaxBandRows, and only on a data band, e.g.
        // rows="-1" or rows on a pageheader fails.
        const QString rows = text("rows").trimmed();
        if (!rows.isEmpty()) {
            bool ok = false;
            b.rowCount = rows.toInt(&ok);
            if (!ok || b.rowCount < 0 || !data)
                fail(QStringLiteral("atributul rows=\"%1\" este gresit").arg(rows));
            if (b.rowCount > MaxBandRows)
                fail(QStringLiteral("atributul rows=\"%1\" trece de %2 de randuri")
                         .arg(rows)
                         .arg(MaxBandRows));
        }
        // Children are told apart by name: a band element recurses one level deeper, and anything
        // else must be an object, with readObject failing on unknown names.
        while (r_.readNextStartElement()) {
            BandKind inner;
            if (bandKind(r_.name(), inner)) {
                if (!data && inner != BandKind::Child)
                    fail(QStringLiteral("in banda <%1> poate sta doar o banda <child>").arg(element));
                b.bands.push_back(readBand(false, adancime + 1));
            } else {
                b.objects.push_back(readObject());
            }
        }
        return b;
    }

    // frame is a comma list of sides in any case, e.g. "left, bottom" gives FrameLeft|FrameBottom.
    // Empty or "none" gives no sides, but the width (default 0.2 mm) and color (default black) are
    // still read.
    void readFrame(LayoutObject &o)
    {
        const QString f = text("frame").trimmed().toLower();
        o.frame.sides = FrameNone;
        if (!f.isEmpty() && f != QLatin1String("none")) {
            for (const QString &part : f.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const QString s = part.trimmed();
                if (s == QLatin1String("all"))
                    o.frame.sides |= FrameAll;
                else if (s == QLatin1String("left"))
                    o.frame.sides |= FrameLeft;
                else if (s == QLatin1String("top"))
                    o.frame.sides |= FrameTop;
                else if (s == QLatin1String("right"))
                    o.frame.sides |= FrameRight;
                else if (s == QLatin1String("bottom"))
                    o.frame.sides |= FrameBottom;
                else
                    fail(QStringLiteral("latura de chenar \"%1\" nu este cunoscuta").arg(s));
            }
        }
        o.frame.widthMm = number("framewidth", 0.2);
        o.frame.color = color("framecolor", Qt::black);
    }

    // left and top default to 0. width and height default to the values passed, e.g. 50 x 5 mm for
    // text objects and 0 x 0 for pictures and rects, and neither may be negative.
    void readRect(LayoutObject &o, double width = 0, double height = 0)
    {
        o.rectMm =
            QRectF(number("left", 0), number("top", 0), number("width", width), number("height", height));
        if (o.rectMm.width() < 0 || o.rectMm.height() < 0)
            fail(QStringLiteral("obiectul %1 are o latime sau o inaltime negativa").arg(o.name));
    }

    // Combines one horizontal and one vertical Qt flag, defaulting to left and top. For example
    // align="right" valign="center" gives AlignRight|AlignVCenter.
    int alignment() const
    {
        const QString h = text("align", QStringLiteral("left")).trimmed().toLower();
        const QString v = text("valign", QStringLiteral("top")).trimmed().toLower();
        int a = 0;
        if (h == QLatin1String("left"))
            a |= Qt::AlignLeft;
        else if (h == QLatin1String("center"))
            a |= Qt::AlignHCenter;
        else if (h == QLatin1String("right"))
            a |= Qt::AlignRight;
        else if (h == QLatin1String("justify"))
            a |= Qt::AlignJustify;
        else
            fail(QStringLiteral("alinierea \"%1\" nu este cunoscuta").arg(h));
        if (v == QLatin1String("top"))
            a |= Qt::AlignTop;
        else if (v == QLatin1String("center"))
            a |= Qt::AlignVCenter;
        else if (v == QLatin1String("bottom"))
            a |= Qt::AlignBottom;
        else
            fail(QStringLiteral("alinierea verticala \"%1\" nu este cunoscuta").arg(v));
        return a;
    }

    // Without formatkind, a non-empty format is taken as Numeric and an empty one as None. The
    // result is the DisplayFormat that FormateazaAfisare applies to the object's value.
    void readFormat(LayoutObject &o)
    {
        const QString kind = text("formatkind").trimmed().toLower();
        o.format.format = text("format");
        o.format.decimalSeparator = text("decimalseparator");
        if (kind.isEmpty())
            o.format.kind =
                o.format.format.isEmpty() ? DisplayFormat::Kind::None : DisplayFormat::Kind::Numeric;
        else if (kind == QLatin1String("numeric"))
            o.format.kind = DisplayFormat::Kind::Numeric;
        else if (kind == QLatin1String("date"))
            o.format.kind = DisplayFormat::Kind::Date;
        else if (kind == QLatin1String("boolean"))
            o.format.kind = DisplayFormat::Kind::Boolean;
        else if (kind == QLatin1String("text"))
            o.format.kind = DisplayFormat::Kind::Text;
        else
            fail(QStringLiteral("tipul de format \"%1\" nu este cunoscut").arg(kind));
    }

    LayoutObject readObject()
    {
        LayoutObject o;
        const QString element = r_.name().toString();
        QString defaultText;
        // These four elements are text objects whose text defaults to a placeholder. Any other
        // name except "text" leaves defaultText empty and falls through to the other kinds.
        if (element == QLatin1String("pagenumber"))
            defaultText = QStringLiteral("[PAGE#]");
        else if (element == QLatin1String("totalpages"))
            defaultText = QStringLiteral("[TOTALPAGES#]");
        else if (element == QLatin1String("linenumber"))
            defaultText = QStringLiteral("[LINE#]");
        else if (element == QLatin1String("date"))
            defaultText = QStringLiteral("[DATE]");
        if (element == QLatin1String("text") || !defaultText.isEmpty()) {
            allow({"name",       "left",
                   "top",        "width",
                   "height",     "text",
                   "font",       "size",
                   "bold",       "italic",
                   "underline",  "color",
                   "fill",       "align",
                   "valign",     "wrap",
                   "frame",      "framewidth",
                   "framecolor", "format",
                   "formatkind", "decimalseparator",
                   "hidezeros",  "suppressrepeated",
                   "stretch"});
            o.kind = ObjectKind::Text;
            o.name = text("name");
            readRect(o, 50, 5);
            // The font family defaults to the value LayoutObject already holds; the size defaults
            // to 9 and must be above zero.
            o.font.family = text("font", o.font.family);
            o.font.pointSize = number("size", 9);
            if (o.font.pointSize <= 0)
                fail(QStringLiteral("marimea literelor obiectului %1 trebuie sa fie pozitiva").arg(o.name));
            o.font.bold = flag("bold", false);
            o.font.italic = flag("italic", false);
            o.font.underline = flag("underline", false);
            o.color = color("color", Qt::black);
            o.fill = color("fill", QColor());
            o.alignment = alignment();
            o.wordWrap = flag("wrap", true);
            readFrame(o);
            readFormat(o);
            o.hideZeros = flag("hidezeros", false);
            o.suppressRepeated = flag("suppressrepeated", false);
            // no/false keeps the object's height, yes/true grows it with its content, and max
            // takes StretchMode::BandHeight.
            const QString s = text("stretch", QStringLiteral("no")).trimmed().toLower();
            if (s == QLatin1String("no") || s == QLatin1String("false"))
                o.stretch = StretchMode::None;
            else if (s == QLatin1String("yes") || s == QLatin1String("true"))
                o.stretch = StretchMode::Content;
            else if (s == QLatin1String("max"))
                o.stretch = StretchMode::BandHeight;
            else
                fail(QStringLiteral("stretch=\"%1\" nu este cunoscut (no, yes, max)").arg(s));
            // The attribute, when present, wins even if it is empty. Only without it does the
            // element's content apply, or the placeholder when that content is empty. For example,
            // <pagenumber/> gives "[PAGE#]" and <text>Total</text> gives "Total".
            const bool hasAttribute = r_.attributes().hasAttribute(QLatin1String("text"));
            o.text = text("text");
            // readElementText consumes through the closing tag and treats a child element as an
            // error. That is why this branch returns here and never reaches skipCurrentElement,
            // which would then skip past the enclosing band.
            const QString inner = r_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            if (r_.hasError())
                fail(r_.errorString());
            if (!hasAttribute)
                o.text = inner.isEmpty() ? defaultText : inner;
            return o;
        }
        if (element == QLatin1String("picture")) {
            allow({"name", "left", "top", "width", "height", "field", "file", "keepaspect", "center"});
            o.kind = ObjectKind::Picture;
            o.name = text("name");
            readRect(o);
            o.pictureExpression = text("field").trimmed();
            o.pictureFile = text("file").trimmed();
            // only files of the layout's folder: no absolute path, no way up
            const QStringList parts =
                QString(o.pictureFile).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
            if (o.pictureFile.startsWith(QLatin1Char('/')) || o.pictureFile.startsWith(QLatin1Char('\\')) ||
                o.pictureFile.contains(QLatin1Char(':')) || parts.contains(QStringLiteral("..")))
                fail(QStringLiteral("imaginea file=\"%1\" trebuie sa fie un fisier din dosarul machetei")
                         .arg(o.pictureFile));
            // Pictures keep their aspect ratio and are centered unless told otherwise.
            o.keepAspect = flag("keepaspect", true);
            o.center = flag("center", true);
        } else if (element == QLatin1String("line")) {
            allow({"name", "x1", "y1", "x2", "y2", "width", "color"});
            o.kind = ObjectKind::Line;
            o.name = text("name");
            // The two points are kept as given, so a line drawn right-to-left or upward yields a
            // rect with negative width or height. This branch does not apply readRect's
            // negative-size check.
            o.rectMm =
                QRectF(QPointF(number("x1", 0), number("y1", 0)), QPointF(number("x2", 0), number("y2", 0)));
            o.lineWidthMm = number("width", 0.2);
            o.color = color("color", Qt::black);
        } else if (element == QLatin1String("rect")) {
            allow({"name", "left", "top", "width", "height", "linewidth", "linecolor", "fill"});
            o.kind = ObjectKind::Rect;
            o.name = text("name");
            readRect(o);
            o.lineWidthMm = number("linewidth", 0.2);
            // A rect's outline color is stored in color and its inner color in fill, whose default
            // invalid QColor means no fill.
            o.color = color("linecolor", Qt::black);
            o.fill = color("fill", QColor());
        } else {
            fail(QStringLiteral("elementul <%1> nu este cunoscut").arg(element));
        }
        // Pictures, lines and rects have no content of their own, and anything inside them is
        // skipped.
        r_.skipCurrentElement();
        return o;
    }

    // The single reader shared by every read function. Its position is the parse state, and its
    // line number feeds fail.
    QXmlStreamReader r_;
    QString source_;
    // Set by readReport, and lets Run tell a document with no <report> from one that was read.
    bool seenRoot_ = false;
};

// Depth-first search, checking each band's name, then its objects, then its nested bands. It stops
// at the first name f accepts.
template <typename F> bool OricareComponenta(const std::vector<LayoutBand> &bands, const F &f)
{
    for (const LayoutBand &b : bands) {
        if (f(b.name))
            return true;
        for (const LayoutObject &o : b.objects)
            if (f(o.name))
                return true;
        if (OricareComponenta(b.bands, f))
            return true;
    }
    return false;
}

// Counts only named parts, i.e. the band itself, its objects and, recursively, its nested bands.
// It gives the number of components a removal takes away.
int Numara(const LayoutBand &b)
{
    int n = b.name.isEmpty() ? 0 : 1;
    for (const LayoutObject &o : b.objects)
        n += o.name.isEmpty() ? 0 : 1;
    for (const LayoutBand &c : b.bands)
        n += Numara(c);
    return n;
}

// A band whose name starts with the prefix goes whole, with all its named parts counted. Otherwise
// only its matching objects go, and its nested bands are searched the same way. For example,
// prefix "Tot" on a band "TotalBand" with two named objects removes 3.
int Elimina(std::vector<LayoutBand> &bands, const QString &prefix)
{
    int n = 0;
    for (auto it = bands.begin(); it != bands.end();) {
        if (IncepeCu(it->name, prefix)) {
            n += Numara(*it);
            // erase returns the next position, so the loop continues without advancing it.
            it = bands.erase(it);
            continue;
        }
        auto &objs = it->objects;
        const auto before = objs.size();
        objs.erase(std::remove_if(objs.begin(), objs.end(),
                                  [&](const LayoutObject &o) { return IncepeCu(o.name, prefix); }),
                   objs.end());
        n += int(before - objs.size());
        n += Elimina(it->bands, prefix);
        ++it;
    }
    return n;
}

} // namespace

// Throws Exception for any damaged or unknown content, so a returned Layout has passed every
// check.
Layout Layout::Parse(const QString &xml, const QString &source)
{
    return Cititor(xml, source).Run();
}

// Linear search in any case; returns a pointer into variables, which adding a variable can
// invalidate.
LayoutVariable *Layout::FindVariable(const QString &name)
{
    for (LayoutVariable &v : variables)
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return &v;
    return nullptr;
}

const LayoutVariable *Layout::FindVariable(const QString &name) const
{
    // Shares the search with the non-const overload, which only reads the list.
    return const_cast<Layout *>(this)->FindVariable(name);
}

QStringList Layout::Categories() const
{
    return categories;
}

// A matching page counts 1 plus the named parts of its bands and goes whole. Other pages have
// matching bands and objects removed inside them. The result is the total number of named
// components removed.
int Layout::RemoveByPrefix(const QString &prefix)
{
    int n = 0;
    for (auto it = pages.begin(); it != pages.end();) {
        if (IncepeCu(it->name, prefix)) {
            n += 1;
            for (const LayoutBand &b : it->bands)
                n += Numara(b);
            it = pages.erase(it);
            continue;
        }
        n += Elimina(it->bands, prefix);
        ++it;
    }
    return n;
}

// An empty name would match every unnamed component, so it is refused first. Pages are checked by
// name, then their bands and objects are searched, all in any case.
bool Layout::HasComponent(const QString &name) const
{
    if (name.isEmpty())
        return false;
    const auto same = [&](const QString &n) { return n.compare(name, Qt::CaseInsensitive) == 0; };
    for (const LayoutPage &p : pages)
        if (same(p.name) || OricareComponenta(p.bands, same))
            return true;
    return false;
}

} // namespace glebar::reporting
