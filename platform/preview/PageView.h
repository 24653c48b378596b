#pragma once
// The page view of the report preview: one page of prepared pages at a zoom
// in percent, or fitted to the window (whole page or width), with the moves
// between pages. PageViewGeometry holds the arithmetic without a window.
#include "platform/reporting/Pages.h"

#include <QScrollArea>
#include <QSize>

namespace glebar::reporting {

class PageViewGeometry
{
public:
    enum class Fit { None, Page, Width };
    static constexpr int ZoomStep = 25;
    static constexpr int MinZoom = 25;
    static constexpr int MaxZoom = 400;
    static constexpr int Margin = 12; // pixels around the page

    // Pixels per inch of the screen the page is shown on.
    explicit PageViewGeometry(double screenDpi = 96) : dpi_(screenDpi) {}

    // Pages and the current page (0-based; -1 when there are none). Setting a
    // page outside the range clamps it; returns whether the page changed.
    void SetPageCount(int count);
    int PageCount() const { return count_; }
    int Page() const { return page_; }
    bool SetPage(int page);

    // The zoom in percent. A fit recomputes the zoom whenever the page or the
    // viewport changes; setting a zoom or stepping it ends the fit.
    int Zoom() const { return zoom_; }
    Fit FitMode() const { return fit_; }
    void SetZoom(int percent);
    void ZoomIn();  // to the next multiple of ZoomStep
    void ZoomOut(); // to the previous multiple of ZoomStep
    void SetFit(Fit fit);
    // The size of the page shown (mm) and of the viewport (pixels).
    void SetPageSize(const QSizeF &sizeMm);
    // The viewport without scroll bars, and the width of a vertical scroll
    // bar, which a page fitted to the width and taller than the viewport needs.
    void SetViewport(const QSize &pixels, int scrollBarExtent = 0);

    // The page in pixels at the zoom, and the canvas holding it with margins.
    QSize PagePixels() const;
    QSize CanvasPixels() const;

private:
    void applyFit();
    double dpi_;
    int count_ = 0;
    int page_ = -1;
    int zoom_ = 100;
    Fit fit_ = Fit::None;
    QSizeF pageMm_{210, 297};
    QSize viewport_{800, 600};
    int scrollBar_ = 0;
};

// Shows one page of prepared pages (not owned; they must outlive the view or
// be replaced first).
class PageView : public QScrollArea
{
    Q_OBJECT

public:
    explicit PageView(QWidget *parent = nullptr);

    void SetPages(const PreparedPages *pages);
    int CurrentPage() const { return geometry_.Page(); } // 0-based, -1 with no pages
    int PageCount() const { return geometry_.PageCount(); }
    int Zoom() const { return geometry_.Zoom(); }
    PageViewGeometry::Fit FitMode() const { return geometry_.FitMode(); }

public slots:
    void SetCurrentPage(int page);
    void FirstPage() { SetCurrentPage(0); }
    void PreviousPage() { SetCurrentPage(CurrentPage() - 1); }
    void NextPage() { SetCurrentPage(CurrentPage() + 1); }
    void LastPage() { SetCurrentPage(PageCount() - 1); }
    void SetZoom(int percent);
    void ZoomIn();
    void ZoomOut();
    void FitPage();
    void FitWidth();

signals:
    // page is 0-based; count the number of pages.
    void PageChanged(int page, int count);
    void ZoomChanged(int percent);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    class Canvas;
    const PreparedPage *page() const;
    void relayout(int oldZoom);
    const PreparedPages *pages_ = nullptr;
    mutable PreparedPage shown_; // the current page, read from pages_
    mutable int shownIndex_ = -1;
    PageViewGeometry geometry_;
    Canvas *canvas_;
};

} // namespace glebar::reporting
