/*
 * Lets the user pick a general counterparty on kana tabs and hands its 相手先 name back through the
 * referenced string.
 */
#include "aitesakisrsrform.h"

#include "screens.h"
#include "widgets.h"

TAitesakisrSRForm::TAitesakisrSRForm(QString& result, QWidget* parent)
    : KanaChooserForm({Ui::caption("一般相手先検索"), "一般相手先検索", "AITESAKI.DBF",
                       {{"相手先", {}, {}, true, 220}, {"ﾌﾘｶﾞﾅ", {}, {}, true, 200}}, "   相手先が選択されていません。  "},
                      parent),
      result_(result)
{
    // Cleared first, so a cancelled search leaves the result empty.
    result_.clear();
}

void TAitesakisrSRForm::chosen(RecordView& counterparty) { result_ = counterparty.field("相手先").asString(); }

QString ChooseCounterparty()
{
    QString chosen;
    Screens::open<TAitesakisrSRForm>(chosen);
    return chosen;
}
