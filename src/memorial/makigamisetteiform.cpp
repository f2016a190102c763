/*
 * Sets up, previews and prints the scroll of the anniversary rows already gathered in NenkaiTemp.
 * The constructor builds six radio groups, a printer list and a face list. options() turns the
 * checked ids and list texts into MakigamiOptions, taking the heading from the session's
 * ScrollPeriodStart and ScrollMonthLabel. scroll() reopens NenkaiTemp with the caller's filter and
 * order and renders it with those options. previewAndPrint() makes the chosen printer current,
 * sizes its paper to the roll and shows the preview, then puts back the printer that was current
 * when the dialog opened.
 */
#include "makigamisetteiform.h"

#include "facetable.h"
#include "memorialtext.h"
#include "printing.h"
#include "reportpreview.h"
#include "screens.h"
#include "session.h"
#include "table.h"
#include "widgets.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Indexed by the checked id of the title group, so 無し, the third choice, gives an empty title.
const QString titles[] {"年回忌表", "年回表", ""};
// Indexed by the checked id of the length group, in caption order: the first choice, １.０ ｍ, gives
// 1000 mm.
constexpr double rollLengthsMm[] {1000, 1500, 2000, 2500, 3000};

// The printer current when the screen opened is current again when the preview closes.
class RestorePrinter {
public:
    explicit RestorePrinter(QString name) : name_(std::move(name)) {}
    // The restore happens in the destructor, so the opening printer comes back even when building
    // or showing the preview throws.
    ~RestorePrinter() { Printers::setCurrent(name_); }
    RestorePrinter(const RestorePrinter&) = delete;
    RestorePrinter& operator=(const RestorePrinter&) = delete;

private:
    QString name_;
};

// A current value that is not in the list makes indexOf return -1, which qMax turns into index 0.
// An empty list leaves the box disabled.
QComboBox* listBox(const QStringList& items, const QString& current, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->addItems(items);
    box->setCurrentIndex(qMax(0, int(items.indexOf(current))));
    box->setEnabled(!items.isEmpty());
    return box;
}

} // namespace

TMakigamiSetteiForm::TMakigamiSetteiForm(const QString& filter, bool byDate, QWidget* parent)
    : QDialog(parent), filter_(filter), byDate_(byDate), openingPrinter_(Printers::current())
{
    setWindowTitle("vurivかすみわ - 巻紙印刷の設定");

    const auto choice = [this](const QString& title, const QStringList& captions, int checked, QButtonGroup*& group) {
        const Ui::RadioGroup radios = Ui::radioGroup(title, captions, checked, this);
        group = radios.buttons;
        return radios.box;
    };
    QWidget* style = choice("表示様式の選択", {"１行書き", "２行書き", "３行書き"}, 0, style_);
    QWidget* title = choice("年回忌表の表題名", {"年回忌表", "年回表", "無し"}, 0, title_);
    QWidget* weight = choice("フォントの設定", {"標 準　　　      ", "太 字"}, 1, weight_);
    QWidget* spacing = choice("行の間隔", {"標 準", "狭 く", "広 く"}, 0, spacing_);
    QWidget* length = choice("巻紙の長さ", {"１.０ ｍ", "１.５ ｍ", "２.０ ｍ", "２.５ ｍ", "３.０ ｍ"}, 0, length_);
    QWidget* width = choice("巻紙の用紙幅", {"３２９ ｍｍ", "２８０ ｍｍ"}, 0, width_);

    printers_ = listBox(Printers::installed(), openingPrinter_, this);
    printers_->setPlaceholderText("（プリンタがありません。印刷はPDFファイルに出力します）");
    connect(printers_, &QComboBox::activated, this,
            Screens::slot([this](int) { Printers::setCurrent(printers_->currentText()); }));
    QStringList faceNames {VerticalFaceName(0), VerticalFaceName(1), VerticalFaceName(2)};
    for (const QString& family : FaceTable::japaneseFamilies())
        faceNames << "@" + family;
    // The three vertical faces from VerticalFaceName come first, then each Japanese family with an
    // @ prefix; the third vertical face is preselected.
    faces_ = listBox(faceNames, VerticalFaceName(2), this);
    auto* lists = new QGridLayout;
    const auto listRow = [&](int row, const QString& caption, QComboBox* box) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(box);
        lists->addWidget(label, row, 0);
        lists->addWidget(box, row, 1);
    };
    listRow(0, "プリンタの設定", printers_);
    listRow(1, "フォントの字体", faces_);
    lists->setColumnStretch(1, 1);

    auto* styleGroup = new QGroupBox(" 印刷スタイルの設定 ", this);
    auto* grid = new QGridLayout(styleGroup);
    grid->addWidget(style, 0, 0);
    grid->addWidget(title, 0, 1);
    grid->addWidget(weight, 0, 2);
    grid->addLayout(lists, 1, 0, 1, 3);
    grid->addWidget(spacing, 2, 0);
    grid->addWidget(length, 2, 1);
    grid->addWidget(width, 2, 2);

    auto* preview = new QPushButton("プレビュー／印刷", this);
    auto* back = new QPushButton("戻　　る", this);
    Screens::onClick(preview, [this] { previewAndPrint(); });
    Screens::onClick(back, [this] { close(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(preview);
    buttons->addWidget(back);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Ui::heading("巻紙印刷の設定", this));
    layout->addWidget(styleGroup);
    layout->addLayout(buttons);
}

MakigamiOptions TMakigamiSetteiForm::options() const
{
    MakigamiOptions o;
    // Each checked id is cast straight into an enum or used as an array index, so the group ids
    // must follow caption order from 0.
    o.report = ChooseMakigamiReport(RollWidth(width_->checkedId()), RollStyle(style_->checkedId()));
    o.lengthMm = rollLengthsMm[length_->checkedId()];
    o.spacing = RollSpacing(spacing_->checkedId());
    o.heading = PeriodHeading(session().ScrollPeriodStart, session().ScrollMonthLabel);
    o.title = titles[title_->checkedId()];
    o.face = faces_->currentText();
    o.bold = weight_->checkedId() == 1;
    return o;
}

ReportDocument TMakigamiSetteiForm::scroll() const
{
    // Reopens the temp table the anniversary screen filled. filter_ restricts it to the chosen
    // period, and byDate_ picks the 指定年命日 index, with an empty index otherwise.
    Table rows("NenkaiTemp.DBF");
    rows.setFilter(filter_);
    rows.setIndex(byDate_ ? "指定年命日" : QString());
    return PrintMakigami(rows, options());
}

// The chosen printer gets the roll as its paper for the preview, from which the user prints.
void TMakigamiSetteiForm::previewAndPrint()
{
    // Declared first, so the restore runs after the preview object is destroyed at the end of the
    // method.
    const RestorePrinter restore(openingPrinter_);
    if (printers_->isEnabled())
        Printers::setCurrent(printers_->currentText());
    const MakigamiOptions o = options();
    // Set after the printer is made current, so the roll size lands on the chosen printer. The
    // width comes from the chosen report and the length from the roll choice; for example 2.0 m
    // gives 2000 mm.
    Printers::setCustomPaper(QSizeF(RollWidthMm(o.report), o.lengthMm));
    ReportPreview preview(scroll(), this);
    preview.setPrinterSetupVisible(false);
    Screens::exec(preview);
}
