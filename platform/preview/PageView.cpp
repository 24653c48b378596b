/*
 * Shows prepared report pages one at a time in a scroll area. PageViewGeometry holds the page
 * count, the current page, the zoom and the fit mode, and turns the page's size in millimetres
 * into pixels at the screen's DPI. Each PageView action records the zoom, changes the geometry and
 * then calls relayout with that old zoom. relayout resizes the Canvas, keeps the viewport's centre
 * point in place and emits ZoomChanged when the zoom moved. Canvas paints the page that page()
 * reads and caches.
 */
#include "platform/preview/PageView.h"

#include "platform/reporting/Render.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace glebar::reporting {

void PageViewGeometry::SetPageCount(int count)
{
    count_ = std::max(0, count);
    // The current page is -1 when there are no pages and is otherwise kept within range.
    page_ = count_ == 0 ? -1 : std::clamp(page_, 0, count_ - 1);
}

bool PageViewGeometry::SetPage(int page)
{
    // Returns whether the page changed, so that callers skip the relayout and the signal when it
    // did not.
    const int clamped = count_ == 0 ? -1 : std::clamp(page, 0, count_ - 1);
    if (clamped == page_)
        return false;
    page_ = clamped;
    return true;
}

void PageViewGeometry::SetZoom(int percent)
{
    // Setting a zoom by hand ends any fit mode.
    fit_ = Fit::None;
    zoom_ = std::clamp(percent, MinZoom, MaxZoom);
}

void PageViewGeometry::ZoomIn()
{
    // A zoom between steps moves up to the next step; a zoom that is already on a step moves up a
    // whole step.
    SetZoom((zoom_ / ZoomStep + 1) * ZoomStep);
}

void PageViewGeometry::ZoomOut()
{
    // The zoom is rounded up to a step and then one step is taken off; with a step of 25, 110
    // gives 125 − 25 = 100, and 100 gives 75.
    SetZoom((zoom_ + ZoomStep - 1) / ZoomStep * ZoomStep - ZoomStep);
}

void PageViewGeometry::SetFit(Fit fit)
{
    fit_ = fit;
    applyFit();
}

void PageViewGeometry::SetPageSize(const QSizeF &sizeMm)
{
    if (!sizeMm.isEmpty())
        pageMm_ = sizeMm;
    applyFit();
}

void PageViewGeometry::SetViewport(const QSize &pixels, int scrollBarExtent)
{
    viewport_ = pixels;
    scrollBar_ = scrollBarExtent;
    applyFit();
}

void PageViewGeometry::applyFit()
{
    if (fit_ == Fit::None)
        return;
    // At 96 dpi this is about 3.78 px per mm, so a 210 mm wide page is about 794 px wide at 100%.
    const double pixelsPerMm = dpi_ / 25.4;
    const double width = viewport_.width() - 2 * Margin;
    const double height = viewport_.height() - 2 * Margin;
    const double byWidth = 100 * width / (pageMm_.width() * pixelsPerMm);
    const double byHeight = 100 * height / (pageMm_.height() * pixelsPerMm);
    double zoom = std::min(byWidth, byHeight);
    // Fit::Width uses the height only to decide whether room must be left for the vertical scroll
    // bar.
    if (fit_ == Fit::Width) {
        zoom = byWidth;
        // taller than the viewport: the vertical scroll bar takes its width
        if (pageMm_.height() * pixelsPerMm * zoom / 100 + 2 * Margin > viewport_.height())
            zoom = 100 * (width - scrollBar_) / (pageMm_.width() * pixelsPerMm);
    }
    // Flooring means the fitted page is never a pixel larger than the room available.
    zoom_ = std::clamp(int(std::floor(zoom)), MinZoom, MaxZoom);
}

QSize PageViewGeometry::PagePixels() const
{
    const double scale = dpi_ / 25.4 * zoom_ / 100;
    return QSize(int(std::lround(pageMm_.width() * scale)), int(std::lround(pageMm_.height() * scale)));
}

QSize PageViewGeometry::CanvasPixels() const
{
    return PagePixels() + QSize(2 * Margin, 2 * Margin);
}

// The page with a shadow, on the view's dark ground.
class PageView::Canvas : public QWidget
{
public:
    explicit Canvas(PageView *view) : QWidget(view), view_(view) {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        const PreparedPage *page = view_->page();
        if (!page)
            return;
        const QRect sheet(QPoint(PageViewGeometry::Margin, PageViewGeometry::Margin),
                          view_->geometry_.PagePixels());
        // The grey rectangle, offset by 3 px, is painted first, and the white sheet is painted
        // over it to form the shadow.
        p.fillRect(sheet.translated(3, 3), QColor(60, 60, 60));
        p.fillRect(sheet, Qt::white);
        // Clipping to both the sheet and the damaged region keeps DrawPage inside the page and
        // limits the work to what needs repainting.
        p.setClipRect(sheet.intersected(event->rect()));
        DrawPage(p, *page, QRectF(sheet));
    }

private:
    PageView *view_;
};

// The view is laid out once at the current zoom, so the ratio is 1 and the scroll bars are left
// alone.
PageView::PageView(QWidget *parent) : QScrollArea(parent), geometry_(logicalDpiY()), canvas_(new Canvas(this))
{
    setBackgroundRole(QPalette::Dark);
    setAlignment(Qt::AlignCenter);
    setWidget(canvas_);
    setWidgetResizable(false);
    setFocusPolicy(Qt::StrongFocus);
    relayout(geometry_.Zoom());
}

const PreparedPage *PageView::page() const
{
    if (!pages_ || geometry_.Page() < 0 || geometry_.Page() >= pages_->Count())
        return nullptr;
    // pages may stand in their file: the page shown is read once
    if (shownIndex_ != geometry_.Page()) {
        shown_ = pages_->Page(geometry_.Page());
        shownIndex_ = geometry_.Page();
    }
    return &shown_;
}

void PageView::SetPages(const PreparedPages *pages)
{
    pages_ = pages;
    // Clearing the cache stops a new set of pages from showing the previous set's page at the same
    // index.
    shownIndex_ = -1;
    shown_ = PreparedPage();
    geometry_.SetPageCount(pages ? pages->Count() : 0);
    geometry_.SetPage(0);
    const int oldZoom = geometry_.Zoom();
    relayout(oldZoom);
    emit PageChanged(CurrentPage(), PageCount());
}

void PageView::SetCurrentPage(int page)
{
    if (!geometry_.SetPage(page))
        return;
    relayout(geometry_.Zoom());
    // A newly chosen page starts at its top.
    verticalScrollBar()->setValue(0);
    emit PageChanged(CurrentPage(), PageCount());
}

void PageView::SetZoom(int percent)
{
    const int old = geometry_.Zoom();
    geometry_.SetZoom(percent);
    relayout(old);
}

void PageView::ZoomIn()
{
    const int old = geometry_.Zoom();
    geometry_.ZoomIn();
    relayout(old);
}

void PageView::ZoomOut()
{
    const int old = geometry_.Zoom();
    geometry_.ZoomOut();
    relayout(old);
}

void PageView::FitPage()
{
    const int old = geometry_.Zoom();
    geometry_.SetFit(PageViewGeometry::Fit::Page);
    relayout(old);
}

void PageView::FitWidth()
{
    const int old = geometry_.Zoom();
    geometry_.SetFit(PageViewGeometry::Fit::Width);
    relayout(old);
}

// Sizes the canvas for the current page and zoom, keeping the point at the
// centre of the viewport where it was.
void PageView::relayout(int oldZoom)
{
    if (const PreparedPage *p = page())
        geometry_.SetPageSize(p->sizeMm);
    geometry_.SetViewport(maximumViewportSize(), style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // The centre is measured before the canvas is resized, because the resize can clamp the scroll
    // values. For example, going from 100 to 200 moves a centre at 400 px to 800 px.
    const double ratio = oldZoom > 0 ? double(geometry_.Zoom()) / oldZoom : 1;
    const double cx = horizontalScrollBar()->value() + viewport()->width() / 2.0;
    const double cy = verticalScrollBar()->value() + viewport()->height() / 2.0;
    canvas_->resize(geometry_.CanvasPixels());
    canvas_->update();
    // When the ratio is 1, the scroll positions are kept as they are.
    if (ratio != 1) {
        horizontalScrollBar()->setValue(int(cx * ratio - viewport()->width() / 2.0));
        verticalScrollBar()->setValue(int(cy * ratio - viewport()->height() / 2.0));
    }
    // This also reports a zoom that a fit mode recomputed after a resize.
    if (geometry_.Zoom() != oldZoom)
        emit ZoomChanged(geometry_.Zoom());
}

void PageView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    relayout(geometry_.Zoom());
}

void PageView::wheelEvent(QWheelEvent *event)
{
    // Each Ctrl+wheel event zooms by one step whatever the size of its delta; a zero delta is
    // accepted without zooming.
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->angleDelta().y() > 0)
            ZoomIn();
        else if (event->angleDelta().y() < 0)
            ZoomOut();
        event->accept();
        return;
    }
    QScrollArea::wheelEvent(event);
}

} // namespace glebar::reporting
