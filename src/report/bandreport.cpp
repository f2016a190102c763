/*
 * Places bands top to bottom on numbered pages, and builds the pages only afterwards. Each add
 * call goes through place, which keeps a cursor (y_, column_, columnTop_, columnsBottom_) for the
 * current page and records each band with its page index and position. startPage resets that
 * cursor to just below the page header. finish then walks the pages in order, fills the header and
 * footer callbacks with each page's number and the final total, and adds the recorded bands for
 * that page; the total is known only there.
 */
#include "bandreport.h"

BandReport::BandReport(QSizeF paperMm, const QMarginsF& marginsMm) : paperMm_(paperMm), marginsMm_(marginsMm) {}

void BandReport::setColumns(int count, double columnWidthMm)
{
    // A count below one is treated as a single column.
    columns_ = qMax(1, count);
    columnWidthMm_ = columnWidthMm;
}

void BandReport::setPageHeader(double heightMm, PageBand fill)
{
    headerHeightMm_ = heightMm;
    header_ = std::move(fill);
}

void BandReport::setPageFooter(double heightMm, PageBand fill)
{
    footerHeightMm_ = heightMm;
    footer_ = std::move(fill);
}

void BandReport::addTitle(const Band& band)
{
    place(band, false);
}

void BandReport::addGroupHeader(const Band& band, bool newPage)
{
    // The first group never forces a page, so a title added before it shares the first page.
    if (newPage && groupStarted_)
        this->newPage();
    groupStarted_ = true;
    place(band, false);
}

void BandReport::addDetail(const Band& band)
{
    place(band, true);
}

void BandReport::addGroupFooter(const Band& band)
{
    place(band, false);
}

void BandReport::addSummary(const Band& band)
{
    place(band, false);
}

void BandReport::newPage()
{
    // Starts a page only when none exists yet or the current one already holds a body band, so two
    // calls in a row add just one page.
    if (page_ == 0 || pageHasBody_)
        startPage();
}

double BandReport::bodyTop() const
{
    return marginsMm_.top() + headerHeightMm_;
}

double BandReport::bodyBottom() const
{
    return paperMm_.height() - marginsMm_.bottom() - footerHeightMm_;
}

void BandReport::startPage()
{
    ++page_;
    pageHasBody_ = false;
    y_ = columnTop_ = columnsBottom_ = bodyTop();
    column_ = 0;
}

void BandReport::place(const Band& band, bool detail)
{
    if (page_ == 0)
        startPage();
    const double height = band.heightMm();
    double x = marginsMm_.left();
    if (detail && columns_ > 1) {
        // A band that does not fit goes to the next column, after the last column to a new
        // page; an empty page takes it whatever its height.
        if (y_ + height > bodyBottom()) {
            // Moves on only if this column already holds a band, so a band taller than the whole
            // column does not skip from column to column. Example: in a 100 mm body with 30 mm
            // bands, three fit; the fourth would end at 120 mm, so it goes to the next column at
            // columnTop_.
            if (y_ > columnTop_ && column_ + 1 < columns_) {
                ++column_;
                y_ = columnTop_;
            } else if (pageHasBody_) {
                startPage();
            }
        }
        x += column_ * columnWidthMm_;
        placed_.append({page_ - 1, QPointF(x, y_), band});
        y_ += height;
        columnsBottom_ = qMax(columnsBottom_, y_);
    } else {
        // Full width, below every column above it.
        y_ = qMax(y_, columnsBottom_);
        if (y_ + height > bodyBottom() && pageHasBody_)
            startPage();
        placed_.append({page_ - 1, QPointF(x, y_), band});
        y_ += height;
        column_ = 0;
        // The next run of detail columns starts under this band, in column 0.
        columnTop_ = columnsBottom_ = y_;
    }
    pageHasBody_ = true;
}

ReportDocument BandReport::finish(const QString& title)
{
    if (page_ == 0)
        startPage();
    ReportDocument document {title, {}};
    auto next = placed_.cbegin();   // placed in page order
    for (int i = 0; i < page_; ++i) {
        ReportPage page(paperMm_);
        page.setMarginsMm(marginsMm_);
        // Every page gets the same total, the final page_.
        const PageContext context {i + 1, page_, printDate_};
        if (header_) {
            Band band(headerHeightMm_);
            header_(band, context);
            page.addItems(band, QPointF(marginsMm_.left(), marginsMm_.top()));
        }
        for (; next != placed_.cend() && next->page == i; ++next)
            page.addItems(next->band, next->atMm);
        if (footer_) {
            Band band(footerHeightMm_);
            footer_(band, context);
            // The footer sits just above the bottom margin, in the strip that bodyBottom leaves
            // for it.
            page.addItems(band, QPointF(marginsMm_.left(), bodyBottom()));
        }
        document.pages.append(page);
    }
    return document;
}
