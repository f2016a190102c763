/*
 * Shows the whole household table in a grid beside an order group, an office group and two print
 * buttons. Each radio choice first flushes any pending grid edit, then re-indexes or re-filters
 * the shared households_ table and reloads the grid from its first record. The chosen order is
 * also kept in session().ListSortOrder, and the prints receive it together with office_, so they
 * follow what the grid shows. The destructor sets the order back to 0.
 */
#include "dankaichiranform.h"

#include "datagrid.h"
#include "listscreens.h"
#include "messages.h"
#include "registerreports.h"
#include "screens.h"
#include "session.h"
#include "widgets.h"

#include <QLabel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TDankaIchiranForm::TDankaIchiranForm(const QString& caption, QWidget* parent)
    : QDialog(parent), terms_(Terms::read()), households_("DANSETAI.dbf")
{
    setWindowTitle(caption);
    households_.setFilterCaseInsensitive(true);
    // Only the three named columns are passed as editable; the triggers below start editing on a
    // double click or any key.
    grid_ = new DataGrid(households_, HouseholdColumns(terms_, {"ﾌﾘｶﾞﾅ", "携帯電話", "Email"}));
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    TypeReadingsAsKana(grid_);

    const int byOrderButton[] {2, 1, 3};   // ListSortOrder of each order button
    auto* order = Ui::radioGroup(" 表示順区分 ", {"ｱｲｳｴｵ順表示　", "入力順表示", "地域順表示"}, 0, this,
                                 [this, byOrderButton](int id) { showOrder(byOrderButton[id]); }).box;
    auto* offices = Ui::radioGroup(" 印刷区分 ", {"役員のみ", "役員以外", "全て"}, 2, this,
                                   [this](int id) { showOffices(OfficeFilter(id)); }).box;

    auto* print = new QPushButton("一覧表印刷");
    auto* phones = new QPushButton("電話帳印刷");
    auto* back = new QPushButton("戻　　る");
    Screens::onClick(print, [this] {
        if (!registerEmpty())
            TRepSetai1Form(terms_, office_, session().ListSortOrder).preview();
    });
    Screens::onClick(phones, [this] {
        if (!registerEmpty())
            TRepDenwachoForm(terms_, office_, session().ListSortOrder).preview();
    });
    Screens::onClick(back, [this] { reject(); });

    auto* side = new QVBoxLayout;
    side->addWidget(order);
    side->addWidget(offices);
    side->addStretch();
    for (QPushButton* b : {print, phones, back})
        side->addWidget(b);
    auto* body = new QHBoxLayout;
    body->addWidget(grid_, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Ui::heading(terms_.S檀信徒 + "一覧表 (読み取り専用)", this));
    layout->addLayout(body, 1);

    // Matches the first order button, which radioGroup starts checked: byOrderButton[0] is 2.
    showOrder(2);
    resize(1200, 660);
    PlaceWindow(this, {17, 45, 57});
}

TDankaIchiranForm::~TDankaIchiranForm()
{
    session().ListSortOrder = 0;
}

void TDankaIchiranForm::showOrder(int listSortOrder)
{
    // Writes an open edit before the index changes, so it lands on the record it was typed into.
    grid_->flush();
    session().ListSortOrder = listSortOrder;
    households_.setIndex(ListSortTag(listSortOrder));
    households_.first();
    grid_->reload();
}

void TDankaIchiranForm::showOffices(OfficeFilter office)
{
    grid_->flush();
    office_ = office;
    households_.setFilter(OfficeFilterText(office));
    households_.first();
    grid_->reload();
}

bool TDankaIchiranForm::registerEmpty()
{
    grid_->flush();
    // A fresh table without the office filter, so a filter that hides every household does not
    // count as an empty register.
    if (!Table("DANSETAI.dbf").isEmpty())
        return false;
    Messages::confirm("　  名簿が登録されていません。　");
    return true;
}
