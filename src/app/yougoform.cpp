/*
 * Shows one two-button radio group per entry of termChoices() and saves the picked wording into
 * the two term tables. The constructor checks a button in each group only once YOUGO.dbf's 初期設定済
 * is true, reading each group's first written field. Until then no button is checked and 取消 is
 * disabled. save() refuses to write while any group is unanswered. It then writes every field of
 * every choice, sets 初期設定済 and posts both tables.
 */
#include "yougoform.h"

#include "fieldbinder.h"
#include "messages.h"
#include "screens.h"
#include "widgets.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// One field a choice writes: its value for the first word and for the second.
struct TermWrite {
    QString field;
    QString first;
    QString second;
};

// A radio group: its two words and the fields they write. The first field decides which
// word an opened screen shows (its stored value equal to the first word's value, else the second).
struct TermChoice {
    QString first;
    QString second;
    QVector<TermWrite> writes;
};

// Built once on first call. Its order is the order of groups_, which save() uses to index back
// into this list.
const QVector<TermChoice>& termChoices()
{
    static const QVector<TermChoice> choices {
        {"檀家", "門徒", {{"S檀家", "檀家", "門徒"}, {"S檀信徒", "檀信徒", "門信徒"}, {"S入檀年月日", "入檀年月日", "入門年月日"}}},
        {"戒名", "法名", {{"S戒名", "戒名", "法名"}}},
        {"年忌法要", "年回法要", {{"S年忌法要", "年忌法要", "年回法要"}, {"S年忌", "年忌", "年回"}}},
        {"過去帳", "法名帳", {{"S過去帳", "過去帳", "法名帳"}}},
        {"享年", "行年", {{"S享年", "享年", "行年"}}},
        {"歿日", "寂日", {{"S歿日", "歿", "寂"}}},
    };
    return choices;
}

} // namespace

TYougoForm::TYougoForm(QWidget* parent) : QDialog(parent), yougo_("YOUGO.dbf"), yougo2_("YOUGO2.DBF")
{
    setWindowTitle(Ui::caption("用語設定"));
    Ui::withoutCloseBox(this);
    yougo_.first();
    yougo2_.first();
    // An empty YOUGO.dbf counts as not yet set up, so no button is pre-checked and 取消 stays
    // disabled.
    const bool settled = !yougo_.isEmpty() && yougo_.field("初期設定済").asBoolean();

    auto* grid = new QGridLayout;
    int i = 0;
    for (const TermChoice& choice : termChoices()) {
        auto* box = new QGroupBox(this);
        auto* row = new QHBoxLayout(box);
        auto* group = new QButtonGroup(box);
        for (const QString& word : {choice.first, choice.second}) {
            auto* radio = new QRadioButton(word, box);
            // The id is the button count before adding, so the first word gets id 0 and the second
            // id 1; the pre-check and save() both rely on that.
            group->addButton(radio, int(group->buttons().size()));
            row->addWidget(radio);
        }
        if (settled) {
            const TermWrite& key = choice.writes.first();
            // A field is looked up in YOUGO.dbf first and otherwise in YOUGO2.DBF; save() uses the
            // same rule, so each value is read from the table it is written to.
            Table& table = yougo_.hasField(key.field) ? yougo_ : yougo2_;
            // For example, S戒名 holding 法名 does not equal 戒名, so button 1 (法名) is checked; an empty
            // table also selects the second word.
            const bool first = !table.isEmpty() && table.field(key.field).asString() == key.first;
            group->button(first ? 0 : 1)->setChecked(true);
        }
        groups_ << group;
        // Two columns: six choices fill three rows, with choice i at row i/2, column i%2.
        grid->addWidget(box, i / 2, i % 2);
        ++i;
    }

    auto* ok = new QPushButton("設　定", this);
    auto* cancel = new QPushButton("取　消", this);
    cancel->setEnabled(settled); // the first terms must be chosen
    Screens::onClick(ok, [this] { save(); });
    Screens::onClick(cancel, [this] { reject(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Ui::heading("基本用語の設定", this));
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void TYougoForm::save()
{
    // checkedId() is -1 for a group with no checked button, which is the case for every group on a
    // first run.
    for (QButtonGroup* group : groups_)
        if (group->checkedId() < 0) {
            Messages::confirm("  全ての項目を設定してください。  ");
            return;
        }
    // Both tables are put into editing before any field is written, since a choice may write to
    // either one.
    beginEdit(yougo_);
    beginEdit(yougo2_);
    for (int i = 0; i < groups_.size(); ++i) {
        const bool first = groups_[i]->checkedId() == 0;
        for (const TermWrite& w : termChoices()[i].writes)
            (yougo_.hasField(w.field) ? yougo_ : yougo2_).field(w.field).setValue(first ? w.first : w.second);
    }
    // The flag goes only to YOUGO.dbf, the table the constructor reads it from.
    yougo_.field("初期設定済").setValue(true);
    yougo_.post();
    yougo2_.post();
    Messages::confirm("　基本用語が設定されました。　");
    accept();
}
