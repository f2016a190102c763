/*
 * Joins each deceased member to their household and turns the joined rows into perpetual-service
 * card records. FillEitaikyoHagakiTemp walks the query result in order and starts a new card
 * whenever the household number changes. It therefore depends on the query's ORDER BY to keep each
 * household's members together: if one household's rows were split apart, that household would get
 * two cards.
 */
#include "perpetualmembers.h"

#include "table.h"

const QString& PerpetualMembersSql()
{
    static const QString sql = "SELECT K.\"檀家番号\", K.\"戒名\",   K.\"俗名\", K.\"命日西暦\", D.\"戸主氏名\", D.\"ﾌﾘｶﾞﾅ\"\n"
                               "FROM \"Kakocho.dbf\" K, \"Dansetai.dbf\" D\n"
                               "WHERE (K.\"檀家番号\" = D.\"檀家番号\")\n"
                               "ORDER BY D.\"ﾌﾘｶﾞﾅ\" ASC, K.\"檀家番号\" ASC, K.\"命日西暦\" DESC";
    return sql;
}

int FillEitaikyoHagakiTemp(RecordView& members, Table& cards)
{
    int appended = 0;
    members.first();
    while (!members.eof()) {
        const qint64 household = members.field("檀家番号").asInteger();
        cards.append();
        cards.field("戸主氏名").setValue(members.field("戸主氏名").value());
        // The increment calls members.next() even on the skipped iterations, so members after the
        // sixth are consumed without being written. The outer loop then resumes at the next
        // household.
        for (int k = 1; !members.eof() && members.field("檀家番号").asInteger() == household; ++k, members.next()) {
            if (k > perpetualCardMembers)
                continue;
            cards.field(QString("戒名%1").arg(k)).setValue(members.field("戒名").value());
            cards.field(QString("俗名%1").arg(k)).setValue(members.field("俗名").value());
        }
        // The card is posted once its whole run has been read; slots for members who are not there
        // are never set.
        cards.post();
        ++appended;
    }
    return appended;
}
