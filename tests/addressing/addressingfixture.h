/*
 * Test fixture for the addressing screens that writes its cases' data straight into the tables.
 * add() appends a household to DANSETAI.dbf under the next number from its own counter.
 * tickNotices() records that household's seven notice-category flags in ANNAIKUBUN.dbf. flagOf()
 * reads a household's print flag back, and setTemple() stores the sender in the first JIIN.dbf
 * record.
 */
#pragma once
#include "recipients.h"
#include "registerqueries.h"
#include "screentest.h"

// The shipped data set with households added by the cases, and the temple as sender.
class AddressingTest : public ScreenTest {
protected:
    // The defaults give a flagged 檀家 household with a postal code and a first address line, so
    // each case sets only the fields it tests.
    struct Household {
        QString head {};
        QString reading {};
        QString postal = "105-0011";
        QString address1 = "東京都港区芝公園1-2-3";
        QString address2 {};
        QString address3 {};
        QString region {};
        QString office {};
        QString category = "檀家";
        bool flagged = true;
    };

    qint64 add(const Household& h)
    {
        Table t("DANSETAI.dbf");
        t.append();
        // Numbers follow this fixture's own count, so the first add() in a case gets 1, the second
        // 2, and so on; the same number is returned.
        t.field("檀家番号").setValue(++households_);
        const std::pair<const char*, QString> texts[] {
            {"戸主氏名", h.head},     {"ﾌﾘｶﾞﾅ", h.reading},    {"郵便番号", h.postal}, {"住所1", h.address1},
            {"住所2", h.address2},   {"住所3", h.address3},   {"地域名", h.region},   {"役名", h.office},
            {"檀信徒区分名", h.category}};
        for (const auto& [field, value] : texts)
            t.field(field).setAsString(value);
        t.field("印刷区分").setValue(h.flagged);
        t.post();
        return households_;
    }

    // The household's notice-category ticks, 1-7.
    static void tickNotices(qint64 household, const QList<int>& categories)
    {
        Table t("ANNAIKUBUN.dbf");
        t.append();
        t.field("檀家番号").setValue(household);
        // All seven fields are written, so any category not listed is stored as false rather than
        // left unset.
        for (int k = 1; k <= 7; ++k)
            t.field(QString("案内区分番号%1").arg(k)).setValue(categories.contains(k));
        t.post();
    }

    static bool flagOf(qint64 household)
    {
        Table t("DANSETAI.dbf");
        t.setFilter(HouseholdRecordsFilter(household));
        // A household with no record counts as unflagged.
        return !t.isEmpty() && t.field("印刷区分").asBoolean();
    }

    static void setTemple()
    {
        setFirst("JIIN.dbf", {{"寺院名", "浄土山　かすみ寺"}, {"郵便番号", "105-0011"}, {"住所1", "東京都港区芝公園4-2-8"},
                              {"住所2", "かすみビル１０３"}});
    }

    qint64 households_ = 0;
};
