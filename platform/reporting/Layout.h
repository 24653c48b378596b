#pragma once
// The model of a report layout and its loader: the XML format of
// docs/report-format.md (files Rapoarte/<Name>_rp.bin). Sizes and positions
// in millimetres; names compare without regard to case.
#include "platform/reporting/FormatRo.h"
#include "platform/reporting/Pages.h"

#include <QColor>
#include <QString>

#include <vector>

namespace glebar::reporting {

// Limits of a layout (docs/report-format.md): far above what a layout needs,
// and low enough that a damaged or hostile file is refused or ends at once.
inline constexpr int MaxBandRows = 10000;                      // rows="N"
inline constexpr qint64 MaxLayoutFileBytes = 8 * 1024 * 1024;  // the layout file
inline constexpr qint64 MaxPictureFileBytes = 8 * 1024 * 1024; // a picture's file

struct LayoutVariable
{
    QString name;
    QString expression;
    QString category; // empty: declared before the first category, not listed
};

enum class ObjectKind { Text, Picture, Line, Rect };

// Whether a text object grows with its content.
enum class StretchMode { None, Content, BandHeight };

struct LayoutObject
{
    ObjectKind kind = ObjectKind::Text;
    QString name;
    QRectF rectMm; // relative to the band's top-left corner (x from the left margin)
    // text
    QString text; // with [expressions]
    PageFont font;
    int alignment = 0x0001 | 0x0080; // Qt::AlignLeft | Qt::AlignTop
    bool wordWrap = true;
    QColor color = Qt::black;
    QColor fill;
    PageFrame frame;
    DisplayFormat format;
    bool hideZeros = false;
    bool suppressRepeated = false;
    StretchMode stretch = StretchMode::None;
    // picture: an expression giving a blob (e.g. <fEmbleme."Nationala">) or a
    // file of the layout's folder (a relative path that never leaves it)
    QString pictureExpression;
    QString pictureFile;
    bool keepAspect = true;
    bool center = true;
    // line: from the rect's top-left to its bottom-right corner; width of a line or an outline
    double lineWidthMm = 0.2;
};

enum class BandKind {
    ReportTitle,
    PageHeader,
    PageFooter,
    ReportSummary,
    Header,     // of the data band it belongs to
    Footer,     // of the data band it belongs to
    MasterData, // over a dataset, or a number of rows
    DetailData, // re-opened for each row of its master
    Child       // printed right after the band it belongs to
};

struct LayoutBand
{
    BandKind kind = BandKind::MasterData;
    QString name;
    double heightMm = 5;
    bool stretch = false;
    bool startNewPage = false;
    bool split = false;           // a stretched band that does not fit goes on to the next pages line by line
    bool keepChild = false;       // its child bands print on the sheet of the band (of its last lines)
    bool repeatOnNewPage = false; // a header printed again on every page while its data runs
    bool printOnFirstPage = true; // page header and footer
    // not alone at the top of a sheet: the row before it goes there with it
    bool keepWithPrevious = false;
    QString visibleExpression; // empty: always
    QString dataset;           // data bands
    int rowCount = 1;          // a data band without a dataset
    std::vector<LayoutObject> objects;
    // Header, Footer, DetailData and Child bands that belong to this band.
    std::vector<LayoutBand> bands;
};

struct LayoutPage
{
    QString name;
    QSizeF paperMm{210, 297}; // portrait size
    bool landscape = false;
    double leftMm = 10, topMm = 10, rightMm = 10, bottomMm = 10;
    std::vector<LayoutBand> bands; // the top-level bands in layout order
    QSizeF SizeMm() const { return landscape ? paperMm.transposed() : paperMm; }
};

class Layout
{
public:
    QString name;
    std::vector<LayoutVariable> variables;
    QStringList categories; // in layout order, also those without variables
    std::vector<LayoutPage> pages;

    // Parses the XML text. Raises an Exception with a Romanian message (the
    // file, when source names it, the line and what is wrong) on a damaged
    // text.
    static Layout Parse(const QString &xml, const QString &source = QString());
    bool IsEmpty() const { return pages.empty() && variables.empty(); }

    LayoutVariable *FindVariable(const QString &name);
    const LayoutVariable *FindVariable(const QString &name) const;
    // The categories in layout order, each once.
    QStringList Categories() const;

    // Pages, bands and objects whose name starts with prefix (no regard to
    // case) are removed with everything they hold; returns how many named
    // components went.
    int RemoveByPrefix(const QString &prefix);
    bool HasComponent(const QString &name) const;
};

} // namespace glebar::reporting
