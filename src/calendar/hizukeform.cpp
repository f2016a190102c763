/*
 * Turns era, year, month and day into a Western date, and feeds that date to record screens.
 * numberBox fills editable combo boxes from small list tables. THizukeForm takes its era from the
 * current row of its GENGO.dbf list. On 確定 it leaves the date and its text in session() and sets
 * the caller's PickerExit. pickDate puts ConfirmCurrentEra in front of the dialog. pickDateInto
 * writes the result into a record's two fields. EraTextEdit is the record screens' era box.
 */
#include "hizukeform.h"

#include "datagrid.h"
#include "entryboxes.h"
#include "era.h"
#include "fieldbinder.h"
#include "gengoform.h"
#include "messages.h"
#include "screens.h"
#include "session.h"
#include "widgets.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// Items come from every row of listTable in its own order. Typing is limited to two characters
// with the input method off, and NoInsert keeps typed text from becoming an item.
QComboBox* numberBox(int visibleRows, const QString& listTable, const QString& field, QWidget* parent)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->lineEdit()->setMaxLength(2);
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(visibleRows);
    // Width for four digits, plus 40 pixels for the drop-down button.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance("0000") + 40);
    Table list(listTable);
    for (list.first(); !list.eof(); list.next())
        box->addItem(list.field(field).asString());
    return box;
}

// "2023/4/1" as typed (no padding) → the date, or an invalid date.
QDate readDate(const QString& text)
{
    // Unpadded parts are accepted and a minus sign is allowed on the year. "2023/2/30" matches the
    // pattern, but QDate rejects it, so the result is invalid.
    static const QRegularExpression form("^(-?\\d+)/(\\d+)/(\\d+)$");
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return {};
    return QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

} // namespace

int EraTextEdit::fittingWidth() const
{
    int text = 0;
    for (int year : {1900, 1920, 1980, 2000, 2030})   // every era's name
        text = qMax(text, fontMetrics().horizontalAdvance(FormatEraDate(QDate(year, 12, 28))));
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QMargins margins = textMargins();
    const int inner = 2 * 2 + 1;   // the box's own side margins and its cursor
    // The style adds its frame around the text size, so the hint fits the active style.
    return style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option,
                           QSize(text + margins.left() + margins.right() + inner, fontMetrics().height()), this)
        .width();
}

QSize EraTextEdit::sizeHint() const
{
    return QLineEdit::sizeHint().expandedTo(QSize(fittingWidth(), 0));
}

QSize EraTextEdit::minimumSizeHint() const
{
    return QLineEdit::minimumSizeHint().expandedTo(QSize(fittingWidth(), 0));
}

void EraTextEdit::mousePressEvent(QMouseEvent* event)
{
    // Read-only is set before the base class handles the press, so the click cannot start typing;
    // pickDateInto makes the box writable again.
    setReadOnly(true);
    QLineEdit::mousePressEvent(event);
}

PickerExit pickDate(Table& eraView)
{
    if (!ConfirmCurrentEra(eraView))
        return PickerExit::Refused;
    PickerExit exit = PickerExit::Closed;
    // Neither confirm() nor cancel() runs when the dialog is closed by its close box, so exit
    // keeps Closed; a form that could not be opened counts as Refused.
    if (!Screens::open<THizukeForm>(exit))
        return PickerExit::Refused;
    return exit;
}

bool pickDateInto(Table& record, QLineEdit* eraBox, const QString& eraField, const QString& westernField, Table& eraView)
{
    eraBox->setReadOnly(false);
    const PickerExit pick = pickDate(eraView);
    // Closed or Refused leaves the record untouched and returns false.
    if (pick != PickerExit::Confirmed && pick != PickerExit::Cancelled)
        return false;
    // Editing starts only after a pick, so a refused or closed picker never puts the record into
    // editing.
    beginEdit(record);
    // Empty after "取　消".
    const QString text = Ui::throughClipboard(session().PickedText);
    eraBox->setText(text);
    record.field(eraField).setValue(text);
    // Cancelled writes a null value, which clears the Western date field along with the empty
    // text.
    record.field(westernField).setValue(pick == PickerExit::Confirmed ? QVariant(session().PickedDate) : QVariant());
    return true;
}

THizukeForm::THizukeForm(PickerExit& exit, QWidget* parent) : QDialog(parent), exit_(exit), gengo_("GENGO.dbf")
{
    setWindowTitle(Ui::caption("日付選択"));
    const QDate today = QDate::currentDate();

    era_ = new RightEdit(this);
    era_->setMaxLength(8);
    era_->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Wide enough for two era names, plus 16 pixels of padding.
    era_->setFixedWidth(era_->fontMetrics().horizontalAdvance("令和令和") + 16);
    year_ = numberBox(20, "N_YEAR.dbf", "年", this);
    month_ = numberBox(12, "N_MONTH.dbf", "月", this);
    day_ = numberBox(15, "N_DATE.dbf", "日", this);
    // The boxes start on today: era name, era year, month and day.
    era_->setText(EraName(today));
    year_->setEditText(QString::number(EraYear(today)));
    month_->setEditText(QString::number(today.month()));
    day_->setEditText(QString::number(today.day()));

    // The list opens sorted by 西暦年 with its first row current, which is the era confirm() uses
    // until the user clicks another row.
    gengo_.setIndex("西暦年");
    gengo_.first();
    list_ = new DataGrid(gengo_, {{"元号", {}, {}, true, 80}, {"よみ", {}, {}, true, 110}}, this);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->reload();
    // The era box is set from the row just clicked. Typing in the box does not move gengo_, so
    // confirm() still uses the clicked row.
    connect(list_, &QTableView::clicked, this, Screens::slot([this] { era_->setText(gengo_.field("元号").asString()); }));

    auto* byYear = new QPushButton("元号降順", this);
    auto* byReading = new QPushButton("よみ昇順", this);
    auto* ok = new QPushButton("確　定", this);
    auto* cancel = new QPushButton("取　消", this);
    // Re-sorting moves gengo_ to the first row of the new order, which changes the era confirm()
    // will use.
    const auto reorder = [this](const QString& tag) {
        gengo_.setIndex(tag);
        gengo_.first();
        list_->reload();
    };
    Screens::onClick(byYear, [reorder] { reorder("西暦年"); });
    Screens::onClick(byReading, [reorder] { reorder("よみ"); });
    Screens::onClick(ok, [this] { confirm(); });
    Screens::onClick(cancel, [this] { this->cancel(); });
    // Enter in the dialog triggers 確定.
    ok->setDefault(true);

    auto* boxes = new QGridLayout;
    const std::pair<const char*, QWidget*> rows[] {{"元号", era_}, {"年", year_}, {"月", month_}, {"日", day_}};
    int r = 0;
    for (const auto& [caption, box] : rows) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        label->setBuddy(box);
        boxes->addWidget(box, r, 0);
        boxes->addWidget(label, r++, 1);
    }
    auto* listButtons = new QVBoxLayout;
    listButtons->addWidget(byYear);
    listButtons->addWidget(byReading);
    listButtons->addStretch();
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(ok);
    actions->addWidget(cancel);

    boxes->setRowStretch(r, 1);
    auto* body = new QHBoxLayout;
    body->addLayout(boxes);
    body->addWidget(list_, 1);
    body->addLayout(listButtons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Ui::heading("日付選択", this));
    layout->addLayout(body);
    layout->addLayout(actions);
    list_->setMinimumWidth(220);
}

void THizukeForm::confirm()
{
    const QString era = era_->text();
    const QString year = year_->currentText();
    const QString month = month_->currentText();
    const QString day = day_->currentText();
    if (era.isEmpty() || year.isEmpty() || month.isEmpty() || day.isEmpty()) {
        Messages::confirm("　未記入の項目があります。　");
        return;
    }
    bool whole = false;
    // toInt() reports failure for text such as "5a", which stops here with an error.
    const int eraYear = year.toInt(&whole);
    if (!whole) {
        Messages::error(QString("'%1' は整数ではありません").arg(year));
        return;
    }
    // The era is the list's current row, whatever the era box shows.
    const int westernYear = EraToWesternYear(int(gengo_.field("西暦年").asInteger()), eraYear);
    const QString text = QString("%1/%2/%3").arg(westernYear).arg(month, day);
    // Month and day are checked only here: "2023/2/30" is refused as not a date.
    const QDate date = readDate(text);
    if (!date.isValid()) {
        Messages::error(QString("'%1' は日付ではありません").arg(text));
        return;
    }
    // Session values are set before exit_, so a caller that sees Confirmed finds them filled in.
    session().PickedDate = date;
    session().PickedText = PickedDateText(date);
    exit_ = PickerExit::Confirmed;
    accept();
}

void THizukeForm::cancel()
{
    // Only the text is cleared; PickedDate keeps its last value, and pickDateInto does not read it
    // after Cancelled.
    session().PickedText.clear();
    exit_ = PickerExit::Cancelled;
    reject();
}
