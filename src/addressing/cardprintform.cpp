/*
 * Provides the frame shared by the card layout screens. The hand-over rows sit in a read-only
 * CardRowsModel behind a table view, and moving its current row repaints CardPreview, which asks
 * the subclass's card() for that row's picture on every paint. Printing and PDF saving both take
 * the selected range through selectedCards, with each card drawn for the printer target. Printing
 * first asks for a printer and then offsets every page by printerShift, while the PDF gets no
 * shift. The face choice only triggers a repaint; card() reads faceChoice itself.
 */
#include "cardprintform.h"

#include "filedialogs.h"
#include "messages.h"
#include "printing.h"
#include "renderer.h"
#include "screens.h"
#include "widgets.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

namespace {

constexpr int previewHeightPx = 470;

// The printer path only: the card's top-left corner 20 device pixels left of and 60 above the
// printer's printable area.
QPoint printerShift(QPrinter& printer)
{
    // The margins are set to the printer's minimum so that paintRectPixels returns the printable
    // area. For example, a top-left corner at (100, 100) gives a shift of (80, 40).
    QPageLayout layout = printer.pageLayout();
    layout.setMargins(layout.minimumMargins());
    return layout.paintRectPixels(printer.resolution()).topLeft() - QPoint(20, 60);
}

} // namespace

// The rows of the hand-over file as the grid shows them, read only; a row short of cells shows
// them empty.
class CardRowsModel : public QAbstractTableModel {
public:
    CardRowsModel(const QStringList& header, QObject* parent) : QAbstractTableModel(parent), header_(header) {}

    const QVector<QStringList>& rows() const { return rows_; }
    void setRows(const QVector<QStringList>& rows)
    {
        beginResetModel();
        rows_ = rows;
        endResetModel();
    }

    // The model is flat: any valid parent has no rows and no columns.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(rows_.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(header_.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        // QStringList::value returns an empty string past the row's end, which is how short rows
        // show empty cells.
        return rows_[index.row()].value(index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
            return header_.value(section);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    QStringList header_;
    QVector<QStringList> rows_;
};

// The current row's card, drawn afresh on every paint, W pixels wide and W × ratio high.
class CardPreview : public QWidget {
public:
    CardPreview(double ratio, std::function<ReportPage()> picture, QWidget* parent)
        : QWidget(parent), ratio_(ratio), picture_(std::move(picture))
    {
        // The height is fixed and the width is derived from it. A ratio of 1.48 gives int(470 /
        // 1.48) = 317 pixels.
        setFixedSize(int(previewHeightPx / ratio), previewHeightPx);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Window));
        const int w = width();
        // The card is drawn at height width × ratio. For example, 317 × 1.48 gives 469, which fits
        // within the 470-pixel widget.
        paintPage(painter, picture_(), QRectF(0, 0, w, int(w * ratio_)));
    }

private:
    double ratio_;
    std::function<ReportPage()> picture_;
};

CardPrintForm::CardPrintForm(const QString& name, const QStringList& header, double previewRatio, const QString& hint,
                             QWidget* parent)
    : QDialog(parent), name_(name)
{
    setWindowTitle(Ui::caption(name));

    model_ = new CardRowsModel(header, this);
    grid_ = new QTableView(this);
    grid_->setModel(model_);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A contiguous selection makes the selected rows one range, which selectedCards prints from
    // its first row to its last.
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->setWordWrap(false);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // A change of the current row only repaints the preview, and the paint rebuilds the card from
    // the new row.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, Screens::slot([this] { redraw(); }));
    auto* hintLabel = new QLabel(hint, this);
    hintLabel->setWordWrap(true);

    // card() is virtual and is called only when the preview paints, never inside this constructor.
    preview_ = new CardPreview(previewRatio, [this] { return card(currentRow(), CardTarget::Preview); }, this);

    const Ui::RadioGroup faces = Ui::radioGroup(" フォントの字体 ", {"ＭＳ　明朝", "ＭＳ　ゴシック", "毛 筆 体"}, 0, this,
                                                [this](int) { redraw(); });
    faces_ = faces.buttons;

    auto* printButton = new QPushButton("印　　　　刷", this);
    auto* setupButton = new QPushButton("プリンタの設定", this);
    auto* pdfButton = new QPushButton("PDFファイルに保存", this);
    auto* backButton = new QPushButton("戻　　　　る", this);
    Screens::onClick(printButton, [this] { print(); });
    Screens::onClick(setupButton, [this] { ShowPrinterSetup(this); });
    Screens::onClick(pdfButton, [this] { saveAsPdf(); });
    Screens::onClick(backButton, [this] { reject(); });

    listColumn_ = new QVBoxLayout;
    listColumn_->addWidget(hintLabel);
    listColumn_->addWidget(grid_, 1);
    options_ = new QVBoxLayout;
    options_->addWidget(faces.box);
    auto* choices = new QVBoxLayout;
    choices->addLayout(options_);
    choices->addStretch();
    for (QPushButton* b : {printButton, setupButton, pdfButton, backButton})
        choices->addWidget(b);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(preview_, 0, Qt::AlignTop);
    layout->addLayout(listColumn_, 1);
    layout->addLayout(choices);
    resize(1180, previewHeightPx + 40);
}

int CardPrintForm::faceChoice() const { return faces_->checkedId(); }

// Selects the first row when there is one, so the preview shows a card at once. The preview is
// redrawn even for an empty list.
void CardPrintForm::showRows(const QVector<QStringList>& rows)
{
    model_->setRows(rows);
    grid_->resizeColumnsToContents();
    if (!rows.isEmpty())
        grid_->selectRow(0);
    redraw();
}

void CardPrintForm::addOptions(QWidget* options) { options_->addWidget(options); }

void CardPrintForm::addBelowRows(QWidget* widget) { listColumn_->addWidget(widget); }

void CardPrintForm::redraw() { preview_->update(); }

QStringList CardPrintForm::currentRow() const
{
    // With no current row the index is -1, and value(-1) gives an empty row for the preview.
    const int row = grid_->currentIndex().row();
    return model_->rows().value(row);
}

ReportDocument CardPrintForm::selectedCards() const
{
    // The range defaults to the current row alone and widens to the lowest and highest selected
    // rows. For example, selected rows 2, 3 and 4 print three cards.
    int first = grid_->currentIndex().row();
    int last = first;
    const QModelIndexList selected = grid_->selectionModel()->selectedRows();
    if (!selected.isEmpty()) {
        first = last = selected.first().row();
        for (const QModelIndex& index : selected) {
            first = qMin(first, index.row());
            last = qMax(last, index.row());
        }
    }
    ReportDocument document {name_, {}};
    const QVector<QStringList>& rows = model_->rows();
    // qMax handles a current row of -1 when nothing is selected. With first at -1 and last at -1,
    // the loop runs from 0 to -1 and yields no pages.
    for (int r = qMax(first, 0); r <= last && r < rows.size(); ++r)
        document.pages << card(rows[r], CardTarget::Printer);
    return document;
}

bool CardPrintForm::anyRows()
{
    if (!model_->rows().isEmpty())
        return true;
    Messages::plain("   印刷するデータがありません。  ");
    return false;
}

// Returns false for an empty list, a cancelled printer choice or a failed job. Only a failed job
// shows an error, and that message names the printer.
bool CardPrintForm::print()
{
    if (!anyRows())
        return false;
    const ReportDocument cards = selectedCards();
    if (!ChoosePrinter(cards, this))
        return false;
    QPrinter& printer = Printers::printer();
    if (PrintDocument(cards, printerShift(printer)))
        return true;
    Messages::error("印刷できません: " + printer.printerName());
    return false;
}

// An empty path means the save dialog was cancelled, so nothing is written and no message is
// shown.
bool CardPrintForm::saveAsPdf()
{
    if (!anyRows())
        return false;
    const QString path = FileDialogs::saveFileName(this, "PDF (*.pdf)", "pdf");
    if (path.isEmpty())
        return false;
    if (!SavePdf(selectedCards(), path)) {
        Messages::error("PDFファイルを保存できません: " + path);
        return false;
    }
    Messages::confirm("　PDFファイルに保存しました。　");
    return true;
}
