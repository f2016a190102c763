/*
 * Builds reading-based filters for the kana tabs and the widgets that apply them: a tab bar, a
 * list of a table filtered by the current tab, and a chooser dialog that hands the chosen record
 * to a subclass.
 */
#include "kanatabs.h"

#include "filtertext.h"
#include "messages.h"
#include "screens.h"
#include "widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Initials of each row, in the order the filters list them.
const QStringList& rowInitials()
{
    // Ten rows, for tabs 0-9; the eleventh caption has no entry here.
    static const QStringList rows {"ｱｲｳｴｵ", "ｶｷｸｹｺ", "ｻｼｽｾｿ", "ﾀﾁﾂﾃﾄ", "ﾅﾆﾇﾈﾉ", "ﾊﾋﾌﾍﾎ", "ﾏﾐﾑﾒﾓ", "ﾔﾕﾖ", "ﾗﾘﾙﾚﾛ", "ﾜ"};
    return rows;
}
} // namespace

namespace KanaRows {

const QStringList& captions()
{
    static const QStringList tabs {"ア", "カ", "サ", "タ", "ナ", "ハ", "マ", "ヤ", "ラ", "ワ", "その他"};
    return tabs;
}

QString filter(int tab, const QString& field)
{
    QList<FilterText::Condition> conditions;
    // Tab 7 gives three prefix conditions joined by anyOf; a voiced reading such as "ｶﾞ" begins
    // with its base "ｶ", so it falls in that letter's row.
    if (tab >= 0 && tab < rowInitials().size()) {
        for (QChar initial : rowInitials()[tab])
            conditions << FilterText::prefix(field, initial);
        return FilterText::anyOf(conditions);
    }
    // Tab 10, and any index outside the ten rows, matches readings that begin with none of the
    // initials.
    for (QChar initial : rowInitials().join(QString()))
        conditions << FilterText::notPrefix(field, initial);
    return FilterText::allOf(conditions);
}

} // namespace KanaRows

KanaTabBar::KanaTabBar(QWidget* parent) : QTabBar(parent)
{
    for (const QString& caption : KanaRows::captions())
        addTab(caption);
}

KanaList::KanaList(const QString& tableFile, const QVector<GridColumn>& columns, QWidget* parent)
    : QWidget(parent), rows_(tableFile)
{
    rows_.setIndex("ﾌﾘｶﾞﾅ");
    rows_.setFilterCaseInsensitive(true);
    tabs_ = new KanaTabBar(this);
    grid_ = new DataGrid(rows_, columns, this);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(tabs_, &QTabBar::currentChanged, this, Screens::slot([this](int tab) { showRow(tab); }));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tabs_);
    layout->addWidget(grid_, 1);
    // The tabs were added before the connection was made, so the first tab's filter is applied
    // here by hand.
    showRow(0);
}

void KanaList::showRow(int tab)
{
    rows_.setFilter(KanaRows::filter(tab));
    // Positioned before the reload so the grid opens on the tab's first record.
    rows_.first();
    grid_->reload();
}

KanaChooserForm::KanaChooserForm(const Setup& setup, QWidget* parent) : QDialog(parent), noRowMessage_(setup.noRowMessage)
{
    setWindowTitle(setup.caption);
    list_ = new KanaList(setup.tableFile, setup.columns);
    connect(list_->grid(), &DataGrid::rowChosen, this, Screens::slot([this] { choose(); }));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Screens::actionButton("確　　定", [this] { choose(); }));
    buttons->addWidget(Screens::actionButton("取　　消", [this] {
        cancelled();
        reject();
    }));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Ui::heading(setup.heading, this));
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(620, 520);
}

void KanaChooserForm::choose()
{
    // Nothing shows under the current tab's filter, so the dialog stays open; otherwise chosen()
    // receives the table whose current record is the grid's current row.
    if (list_->rows().isEmpty()) {
        Messages::plain(noRowMessage_);
        return;
    }
    chosen(list_->rows());
    accept();
}
