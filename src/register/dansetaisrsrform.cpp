/*
 * Sets up the kana chooser over DANSETAI.dbf, with 戸主氏名 and ﾌﾘｶﾞﾅ columns 180 wide each. It writes
 * the outcome into the session: the constructor clears the last choice, chosen stores the
 * household's number and head name, and cancelled sets the flag.
 */
#include "dansetaisrsrform.h"

#include "session.h"
#include "terms.h"

TDansetaisrSRForm::TDansetaisrSRForm(const QString& caption, QWidget* parent)
    : KanaChooserForm({caption, Terms::read().S檀信徒 + "名簿検索", "DANSETAI.dbf",
                       {{"戸主氏名", {}, {}, true, 180}, {"ﾌﾘｶﾞﾅ", {}, {}, true, 180}}, "   戸主が選択されていません。  "},
                      parent)
{
    session().CurrentHouseholdNo = 0;
    session().ChosenHeadName.clear();
    session().ChooserCancelled = false;
}

void TDansetaisrSRForm::chosen(RecordView& household)
{
    session().CurrentHouseholdNo = household.field("檀家番号").asInteger();
    session().ChosenHeadName = household.field("戸主氏名").asString();
}

void TDansetaisrSRForm::cancelled() { session().ChooserCancelled = true; }
