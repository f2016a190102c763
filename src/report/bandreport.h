#pragma once
#include "reportpage.h"

#include <QDate>
#include <QMarginsF>

#include <functional>

// A band: a strip of the printable area, its items in millimetres from its top-left corner.
class Band : public ReportItems {
public:
    explicit Band(double heightMm) : heightMm_(heightMm) {}
    double heightMm() const { return heightMm_; }

private:
    double heightMm_;
};

struct PageContext {
    int pageNumber = 1;
    int pageCount = 1;
    QDate printDate;
    QString printDateText() const { return printDate.toString(QStringLiteral("yyyy/MM/dd")); }
};

// Lays bands out on pages: the page header at the top of every page (the first too), the
// page footer at the foot of every page (the last too), and the body bands in the order they
// are added, starting a new page where the next band does not fit. With columns, detail
// bands fill the first column top to bottom, then the next.
class BandReport {
public:
    using PageBand = std::function<void(Band&, const PageContext&)>;

    BandReport(QSizeF paperMm, const QMarginsF& marginsMm);

    void setPrintDate(const QDate& date) { printDate_ = date; }
    void setColumns(int count, double columnWidthMm);
    void setPageHeader(double heightMm, PageBand fill);
    void setPageFooter(double heightMm, PageBand fill);

    void addTitle(const Band& band);     // printed once, where it is added (first, as a rule)
    // newPage starts the group on a page of its own unless the page has no body band yet.
    void addGroupHeader(const Band& band, bool newPage);
    void addDetail(const Band& band);
    void addGroupFooter(const Band& band);
    void addSummary(const Band& band);   // after the last record
    void newPage();

    // The pages, with headers and footers; a report without bands still has one page.
    ReportDocument finish(const QString& title);

    int pages() const { return page_; }   // pages started so far; the last band placed is on the last
    double bodyWidthMm() const { return paperMm_.width() - marginsMm_.left() - marginsMm_.right(); }

private:
    struct Placed {
        int page;
        QPointF atMm;   // the band's top-left corner on the sheet
        Band band;
    };

    void place(const Band& band, bool detail);
    void startPage();
    double bodyTop() const;
    double bodyBottom() const;

    QSizeF paperMm_;
    QMarginsF marginsMm_;
    QDate printDate_ = QDate::currentDate();
    int columns_ = 1;
    double columnWidthMm_ = 0;
    double headerHeightMm_ = 0;
    double footerHeightMm_ = 0;
    PageBand header_;
    PageBand footer_;

    QList<Placed> placed_;
    int page_ = 0;            // pages started so far; the current one is page_ - 1
    bool pageHasBody_ = false;
    bool groupStarted_ = false;
    double y_ = 0;            // where the next band goes in the current column
    int column_ = 0;
    double columnTop_ = 0;    // top of the current run of columns
    double columnsBottom_ = 0;
};
