#include "dansetaisrsrform.h"

#include "datagrid.h"
#include "kanatabs.h"
#include "messages.h"
#include "screens.h"
#include "session.h"
#include "terms.h"
#include "widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDansetaisrSRForm::TDansetaisrSRForm(const QString& caption, QWidget* parent)
    : QDialog(parent), households_("DANSETAI.dbf")
{
    session().CurrentHouseholdNo = 0;
    session().ChosenHeadName.clear();
    session().ChooserCancelled = false;

    setWindowTitle(caption);
    QLabel* heading = Ui::heading(Terms::read().S檀信徒 + "名簿検索", this);

    households_.setIndex("ﾌﾘｶﾞﾅ");
    tabs_ = new KanaTabBar;
    grid_ = new DataGrid(households_, {{"戸主氏名", {}, {}, true, 180}, {"ﾌﾘｶﾞﾅ", {}, {}, true, 180}});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* ok = new QPushButton("確　　定");
    auto* cancel = new QPushButton("取　　消");
    Screens::onClick(ok, [this] { choose(); });
    Screens::onClick(cancel, [this] { this->cancel(); });
    connect(grid_, &DataGrid::rowChosen, this, Screens::slot([this] { choose(); }));
    connect(tabs_, &QTabBar::currentChanged, this, Screens::slot([this](int tab) { showRow(tab); }));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(tabs_);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(620, 520);

    showRow(0);
}

void TDansetaisrSRForm::showRow(int tab)
{
    households_.setFilterCaseInsensitive(true);
    households_.setFilter(KanaRows::filter(tab));
    households_.first();
    grid_->reload();
}

void TDansetaisrSRForm::choose()
{
    if (households_.isEmpty()) {
        Messages::plain("   戸主が選択されていません。  ");
        return;
    }
    session().CurrentHouseholdNo = households_.field("檀家番号").asInteger();
    session().ChosenHeadName = households_.field("戸主氏名").asString();
    accept();
}

void TDansetaisrSRForm::cancel()
{
    session().ChooserCancelled = true;
    reject();
}
