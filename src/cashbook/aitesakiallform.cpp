/*
 * Shows every general counterparty from AITESAKI.DBF in a read-only grid, ordered by reading or by
 * number through the radio group, and opens the add, change and delete screens and the two printed
 * lists from its buttons. The grid and each report use the same index tag, so a list prints in the
 * order the grid shows. Change, delete and both prints first re-read the table and refuse with a
 * message when it holds no counterparty. After any record screen the table is re-read and the grid
 * moves to the last row.
 */
#include "aitesakiallform.h"

#include "aitesakiform.h"
#include "aitesakireports.h"
#include "datagrid.h"
#include "listscreens.h"
#include "messages.h"
#include "screens.h"
#include "widgets.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Index tags in the radio group's order: choice 0 (ｱｲｳｴｵ順) is the reading and choice 1 (入力順) is
// the number, so showOrder can index this array by the button id.
const char* const Orders[] {"ﾌﾘｶﾞﾅ", "相手先番号"};
}

TAitesakiAllForm::TAitesakiAllForm(QWidget* parent) : QDialog(parent), counterparties_("AITESAKI.DBF")
{
    setWindowTitle(Ui::caption("一般相手先マスター"));
    counterparties_.setIndex(Orders[0]);
    counterparties_.first();
    QVector<GridColumn> columns;
    const std::pair<const char*, int> fields[] {{"相手先番号", 80}, {"相手先", 180}, {"ﾌﾘｶﾞﾅ", 150}, {"郵便番号", 80},
                                               {"住所1", 180},     {"住所2", 180},  {"住所3", 180},  {"ＴＥＬ", 110},
                                               {"ＦＡＸ", 110},    {"携帯電話", 120}, {"Email", 170}, {"備考", 170}};
    for (const auto& [field, width] : fields)
        columns.append({field, {}, {}, true, width});
    grid_ = new DataGrid(counterparties_, columns, this);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->reload();

    QGroupBox* order =
        Ui::radioGroup(" 表示順区分 ", {"ｱｲｳｴｵ順表示　", "入力順表示"}, 0, this, [this](int id) { showOrder(id); }).box;
    auto* top = new QHBoxLayout;
    top->addWidget(Ui::heading("一般相手先マスター", this), 0, Qt::AlignTop);
    top->addStretch();
    top->addWidget(order);

    // Read when a button is clicked, not when it is built, so the button acts on the record under
    // the grid's cursor at that moment.
    const auto numberShown = [this] { return counterparties_.field("相手先番号").asInteger(); };
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grid_, 1);
    layout->addLayout(ButtonRow({
        Screens::actionButton("追加登録", [this] { openRecordScreen<TAitesakiRegiForm>(); }),
        Screens::actionButton("修　　正",
                              [this, numberShown] {
                                  if (!emptyRefused())
                                      openRecordScreen<TAitesakiEditForm>(numberShown());
                              }),
        Screens::actionButton("削　　除",
                              [this, numberShown] {
                                  if (!emptyRefused())
                                      openRecordScreen<TAitesakiDelForm>(numberShown());
                              }),
        Screens::actionButton("一覧表印刷", [this] { print(TRepAite1Form(counterparties_.index())); }),
        Screens::actionButton("電話帳印刷", [this] { print(TRepIppanDenwachoForm(counterparties_.index())); }),
        Screens::actionButton("戻　　る", [this] { accept(); }),
    }));
    resize(1000, 560);
}

void TAitesakiAllForm::showOrder(int choice)
{
    counterparties_.setIndex(Orders[choice]);
    grid_->reload();
}

// Returns true when the re-read table is empty, after telling the user. Callers go on only when it
// returns false.
bool TAitesakiAllForm::emptyRefused()
{
    counterparties_.refresh();
    if (!counterparties_.isEmpty())
        return false;
    Messages::confirm("　  名簿が登録されていません。　");
    return true;
}

// The record screen; afterwards the list is read again and shows its last row.
template <typename Screen, typename... Args>
void TAitesakiAllForm::openRecordScreen(Args... args)
{
    Screens::open<Screen>(args..., this);
    counterparties_.refresh();
    counterparties_.last();
    grid_->reload();
}

void TAitesakiAllForm::print(const CounterpartyReport& report)
{
    if (!emptyRefused())
        report.preview();
}
