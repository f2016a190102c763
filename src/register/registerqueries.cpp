/*
 * Builds the SQL text and the household filters that the register's sheets and tabs share, so each
 * one narrows by 檀家番号 in the same way.
 */
#include "registerqueries.h"

#include "filtertext.h"

// The WHERE clause is an inner join on 個人番号, so a service whose member is gone from KAKOCHO drops
// out of the result.
const char* const MemorialServicesSql =
    "SELECT H.\"管理番号\"  ,  H.\"個人番号\",    K.\"俗名\"  , H.\"法要名\",\n"
    "       H.\"法要日和暦\",  H.\"時刻\"    ,    H.\"担当者\",\n"
    "       H.\"法話記録1行\", H.\"法話記録2行\", H.\"法話記録3行\",\n"
    "       K.\"檀家番号\"  ,  K.\"戒名\"    ,    H.\"備考\"\n"
    "FROM \"houyoukiroku.dbf\" H, \"Kakocho.dbf\" K\n"
    "WHERE (H.\"個人番号\" = K.\"個人番号\")\n"
    "ORDER BY H.\"法要日和暦\"";

QString HouseholdRecordsFilter(qint64 household)
{
    return FilterText::allOf({FilterText::equals("檀家番号", household)});
}

QString HouseholdMembersFilter(qint64 household)
{
    return FilterText::allOf({FilterText::equals("檀家番号", household), FilterText::notNull("命日和暦")});
}
