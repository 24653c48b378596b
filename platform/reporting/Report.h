#pragma once
// A report: a layout loaded from a file of our own XML format (see
// docs/report-format.md), the datasets the program registers under the names
// the layout uses, the variables the program sets, and the pages a run
// prepares.
#include "platform/reporting/Dataset.h"
#include "platform/reporting/Pages.h"
#include "platform/reporting/Value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace glebar::reporting {

class Layout; // the loaded layout (bands, objects, variables, page setup)

// What a band's before-print callback may read and change.
struct BandContext
{
    QString bandName;
    double heightMm = 0;    // may be changed
    bool visible = true;    // may be changed
    double spaceLeftMm = 0; // free height left on the current page, read only
    int pageNumber = 0;     // 1-based, read only
};

class Report
{
public:
    Report();
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    // Loads a layout file. Never raises: a missing or damaged file leaves the
    // report empty (no bands, no variables) and returns false; LoadError says
    // why.
    bool LoadFromFile(const QString &path);
    bool LoadFromText(const QString &xml);
    const QString &LoadError() const;
    const QString &FileName() const;

    // Variables, grouped by category, in layout order. A variable declared
    // before the first category belongs to none and is not listed here.
    QStringList Categories() const;
    QStringList VariablesOf(const QString &category) const;
    // Names compare without regard to case.
    bool HasVariable(const QString &name) const;
    // The variable's expression (e.g. a quoted text literal 'abc'). Setting a
    // variable the layout does not declare adds it without a category.
    void SetVariable(const QString &name, const QString &expression);
    QString Variable(const QString &name) const;

    // Datasets are not owned; the layout finds them by user name.
    void RegisterDataset(Dataset *dataset);
    void UnregisterDatasets();

    // Removes every band and object whose name starts with prefix (no regard
    // to case). Returns how many were removed.
    int RemoveComponentsByPrefix(const QString &prefix);
    bool HasComponent(const QString &name) const;

    // Called before a band is placed, with the band's context.
    void SetBeforePrint(const QString &bandName, std::function<void(BandContext &)> callback);

    // Called as each page of a run starts, with the pages prepared so far
    // (a progress display). It may raise to stop the run, which then ends as
    // a failed run does. An empty callback removes it.
    void SetPageProgress(std::function<void(int pages)> callback);

    // Runs the layout. With append, the new pages follow those already
    // prepared (page numbers go on); otherwise the pages are cleared first.
    // Raises an Exception with a Romanian message on an expression error or a
    // missing dataset.
    // Each data band opens its dataset (a detail through OpenForMaster); the
    // datasets the run opened are closed when it ends, also on an error, and
    // a failed run leaves the pages of earlier runs as they were.
    void Prepare(bool append = false);
    const PreparedPages &Pages() const;
    PreparedPages &Pages();
    // The pages prepared so far, without writing the total of pages on them
    // (what a progress display asks after every run).
    int PageCount() const;
    // A run that leaves at least this many pages in memory moves them to the
    // pages' temporary file (PreparedPages::Spill), so that a print of many
    // runs keeps only a few pages in memory; a run that begins without pages
    // moves them as it goes, each time that many are finished, so that one
    // long run does too (a failed one then leaves no pages). 0 (the default)
    // keeps them all.
    void SetSpillAfter(int pages);

    const Layout &GetLayout() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// Called before each print and export of a preview: raises (an Exception
// carrying what the clerk reads) when the pages may no longer go out, say the
// document they show is no longer in the register; nothing goes out then.
using OutputCheck = std::function<void()>;

// Shows prepared pages in the report preview (modal), which offers printing
// and the PDF and workbook exports, each after check (when given). Tests
// replace the preview with a handler of their own; an empty handler restores
// the window.
void ShowPreview(const PreparedPages &pages, const QString &title, const OutputCheck &check = {});
void SetPreviewHandler(std::function<void(const PreparedPages &, const QString &title)> handler);

} // namespace glebar::reporting
