/*
 * Shows a ReportDocument one page at a time, scaled from millimetres to screen pixels by the
 * screen's logical DPI times a zoom factor. Page navigation, zoom buttons and fit choices all end
 * in applyZoom. It recomputes the zoom while a fit mode is on, resizes the PageView and then
 * refreshes the toolbar through updateControls. The fit mode stays in fit_, so resizes of the
 * scroll area seen by the event filter refit the page, and choosing a fixed zoom clears it.
 * Printing and PDF saving hand the whole document on and report a failure in an error message.
 */
#include "reportpreview.h"

#include "printing.h"
#include "renderer.h"
#include "screens.h"

#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr double mmPerInch = 25.4;
// These follow the combo box's two fit entries, so zoomChosen reads this list at index - 2.
const double zoomSteps[] {0.5, 0.75, 1.0, 1.5, 2.0};

} // namespace

// Draws one page at a scale of pixels per millimetre, on a grey surround.
class PageView : public QWidget {
public:
    static constexpr int margin = 12;   // of grey around the sheet

    explicit PageView(QWidget* parent) : QWidget(parent) {}

    void show(const ReportPage* page, double pixelsPerMm)
    {
        page_ = page;
        pixelsPerMm_ = pixelsPerMm;
        // A null page leaves only the grey surround, 2 * margin pixels each way. A4 at 4 px/mm
        // gives 840 by 1188 plus 24 each way.
        const QSizeF size = page ? page->sizeMm() * pixelsPerMm : QSizeF();
        setFixedSize(size.toSize() + QSize(2 * margin, 2 * margin));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        if (!page_)
            return;
        // The sheet's white rectangle is in widget pixels, and paintPage is given it to draw the
        // page's millimetre items into.
        const QRectF sheet(QPointF(margin, margin), page_->sizeMm() * pixelsPerMm_);
        painter.fillRect(sheet, Qt::white);
        paintPage(painter, *page_, sheet);
    }

private:
    const ReportPage* page_ = nullptr;
    double pixelsPerMm_ = 1;
};

ReportPreview::ReportPreview(ReportDocument document, QWidget* parent)
    : QDialog(parent), document_(std::move(document))
{
    setWindowTitle(QStringLiteral("印刷プレビュー - ") + document_.title);
    auto button = [this](const QString& text, auto slot) {
        auto* b = new QToolButton(this);
        b->setText(text);
        connect(b, &QToolButton::clicked, this, Screens::slot(slot));
        return b;
    };
    first_ = button(QStringLiteral("先頭"), [this] { showPage(0); });
    // Out-of-range indexes from these buttons are clamped by showPage, so "previous" on page 0
    // stays on page 0.
    previous_ = button(QStringLiteral("前頁"), [this] { showPage(page_ - 1); });
    next_ = button(QStringLiteral("次頁"), [this] { showPage(page_ + 1); });
    // For an empty document this passes -1, which showPage clamps to 0.
    last_ = button(QStringLiteral("最終"), [this] { showPage(int(document_.pages.size()) - 1); });
    pageLabel_ = new QLabel(this);
    zoomBox_ = new QComboBox(this);
    zoomBox_->addItem(QStringLiteral("ページ幅"));
    zoomBox_->addItem(QStringLiteral("ページ全体"));
    // Labels are rounded percentages such as "75 %"; updateControls builds the same text to show a
    // fixed zoom.
    for (double z : zoomSteps)
        zoomBox_->addItem(QStringLiteral("%1 %").arg(qRound(z * 100)));
    connect(zoomBox_, &QComboBox::activated, this, Screens::slot([this](int choice) { zoomChosen(choice); }));
    // Both factors go through setZoom, which clears the fit mode, so zooming leaves "page width"
    // or "whole page".
    auto* zoomIn = button(QStringLiteral("拡大"), [this] { setZoom(zoom_ * 1.25); });
    auto* zoomOut = button(QStringLiteral("縮小"), [this] { setZoom(zoom_ / 1.25); });
    auto* printButton = button(QStringLiteral("印刷"), [this] { print(); });
    setup_ = button(QStringLiteral("プリンタの設定"), [this] { ShowPrinterSetup(this); });
    auto* pdfButton = button(QStringLiteral("PDF保存"), [this] { saveAsPdf(); });
    auto* closeButton = button(QStringLiteral("閉じる"), [this] { accept(); });

    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*> {first_, previous_, pageLabel_, next_, last_, zoomOut, zoomBox_,
                                                       zoomIn, printButton, setup_, pdfButton, closeButton})
        bar->addWidget(w);
    bar->addStretch();

    view_ = new PageView(this);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    // Resizes of the scroll area reach eventFilter, which refits the page while a fit mode is on.
    scroll_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_);

    new QShortcut(QKeySequence::MoveToNextPage, this, [this] { showPage(page_ + 1); });
    new QShortcut(QKeySequence::MoveToPreviousPage, this, [this] { showPage(page_ - 1); });

    resize(900, 1000);
    // This first showPage runs before the dialog is laid out, so a fit zoom is recomputed once the
    // scroll area is resized.
    showPage(0);
}

void ReportPreview::showPage(int index)
{
    // The range is 0 to count - 1, and 0 for an empty document, so page_ never goes negative.
    // Index 5 with 3 pages shows page 2.
    page_ = qBound(0, index, qMax(0, int(document_.pages.size()) - 1));
    applyZoom();
    // Each page change starts at the top of the sheet.
    scroll_->verticalScrollBar()->setValue(0);
}

void ReportPreview::setZoom(double zoom)
{
    fit_ = Fit::None;
    // A fixed zoom stays between 0.1 and 8 times real size; fit zooms are computed in applyZoom
    // without this bound.
    zoom_ = qBound(0.1, zoom, 8.0);
    applyZoom();
}

void ReportPreview::setFitWidth()
{
    fit_ = Fit::Width;
    applyZoom();
}

void ReportPreview::setPrinterSetupVisible(bool visible)
{
    setup_->setVisible(visible);
}

void ReportPreview::zoomChosen(int index)
{
    if (index == 0) {
        setFitWidth();
    } else if (index == 1) {
        fit_ = Fit::Page;
        applyZoom();
    } else {
        // Index 2 is 50 % and index 6 is 200 %.
        setZoom(zoomSteps[index - 2]);
    }
}

void ReportPreview::applyZoom()
{
    const ReportPage* page = document_.pages.isEmpty() ? nullptr : &document_.pages.at(page_);
    // Pixels per millimetre at zoom 1: 96 dpi gives about 3.78.
    const double screenPixelsPerMm = logicalDpiX() / mmPerInch;
    if (page && fit_ != Fit::None) {
        // The room as the scroll area gives it, whatever its scroll bars show now: a page at
        // its width is taller than the room, so leave room for the vertical bar.
        QSize room = scroll_->contentsRect().size() - QSize(2 * PageView::margin, 2 * PageView::margin);
        if (fit_ == Fit::Width)
            room.rwidth() -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
        // These are the zooms at which the page's width or height fills the room. A room 800 px
        // wide for a 210 mm page at 3.78 px/mm gives about 1.01.
        const double byWidth = room.width() / (page->sizeMm().width() * screenPixelsPerMm);
        const double byHeight = room.height() / (page->sizeMm().height() * screenPixelsPerMm);
        // Whole page takes the smaller factor so both sides fit. The 0.05 floor keeps a tiny or
        // negative room, as before layout, from giving a zero or negative scale.
        zoom_ = qMax(0.05, fit_ == Fit::Width ? byWidth : qMin(byWidth, byHeight));
    }
    // With no pages, page is null and only the grey surround is shown.
    view_->show(page, screenPixelsPerMm * zoom_);
    updateControls();
}

void ReportPreview::updateControls()
{
    const int count = int(document_.pages.size());
    // For an empty document this reads "1 / 0", and all four navigation buttons are disabled.
    pageLabel_->setText(QStringLiteral("%1 / %2").arg(page_ + 1).arg(count));
    first_->setEnabled(page_ > 0);
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < count);
    last_->setEnabled(page_ + 1 < count);
    if (fit_ == Fit::Width)
        zoomBox_->setCurrentIndex(0);
    else if (fit_ == Fit::Page)
        zoomBox_->setCurrentIndex(1);
    else
        zoomBox_->setCurrentText(QStringLiteral("%1 %").arg(qRound(zoom_ * 100)));
}

// The fit follows the scroll area, which has its size only once the window is laid out.
bool ReportPreview::eventFilter(QObject* watched, QEvent* event)
{
    // Only resizes while a fit mode is on trigger a refit; the event is always passed on to
    // QDialog.
    if (watched == scroll_ && event->type() == QEvent::Resize && fit_ != Fit::None)
        applyZoom();
    return QDialog::eventFilter(watched, event);
}

bool ReportPreview::print()
{
    // A cancelled printer choice returns false with no message. Only a failed job reports an error
    // naming the printer.
    if (!ChoosePrinter(document_, this))
        return false;
    if (PrintDocument(document_))
        return true;
    Messages::error(QStringLiteral("印刷できません: ") + Printers::printer().printerName());
    return false;
}

bool ReportPreview::saveAsPdf()
{
    QFileDialog dialog(this, QStringLiteral("PDFファイルに保存"), QString(), QStringLiteral("PDF (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // The document's title plus ".pdf" is offered as the file name.
    dialog.selectFile(document_.title + QStringLiteral(".pdf"));
    // A cancelled dialog or an empty selection returns false quietly.
    if (Screens::exec(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString path = dialog.selectedFiles().constFirst();
    if (SavePdf(document_, path))
        return true;
    Messages::error(QStringLiteral("PDFファイルを保存できません: ") + path);
    return false;
}
