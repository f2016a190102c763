/*
 * MemorialData gives each case a fresh copy of the data folder in a temporary directory, points
 * table lookups at it, resets the session and fills in the temple profile. Cases then add
 * households and members whose numbers count up from 1 within the case. PlaceOf, IsAt and
 * EXPECT_AT find a text's top-left corner and compare it within 0.05 mm. SampleNotice builds
 * notice inputs without touching the tables.
 */
#pragma once
#include "datasetbuilder.h"
#include "noticepage.h"
#include "era.h"
#include "reportpage.h"
#include "reporttest.h"
#include "session.h"
#include "table.h"
#include "tablepath.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// A shipped data folder with the temple profile filled in; households and members added by
// the cases.
class MemorialData : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder is built and named before anything opens a table, and setTemple writes
        // JIIN.dbf, so it comes last.
        buildDataFolder(dir.path());
        TablePath::setDataFolder(dir.path());
        Session::reset();
        setTemple(true, "かすみビル１０３", "03-1234-5679");
    }

    void setTemple(bool print, const QString& address2, const QString& fax)
    {
        Table jiin("JIIN.dbf");
        // The profile is edited in place on the first record.
        jiin.first();
        jiin.edit();
        jiin.field("寺院名").setAsString("浄土山　かすみ寺");
        jiin.field("住所1").setAsString("東京都港区芝公園4-2-8");
        jiin.field("住所2").setAsString(address2);
        jiin.field("ＴＥＬ").setAsString("03-1234-5678");
        jiin.field("ＦＡＸ").setAsString(fax);
        jiin.field("寺院名印刷").setValue(print);
        jiin.post();
    }

    qint64 addHousehold(const QString& head, const QString& reading)
    {
        Table t("DANSETAI.dbf");
        t.append();
        // The pre-increment numbers households 1, 2, 3 in order of calls, and the number just used
        // is returned.
        t.field("檀家番号").setValue(++households);
        t.field("戸主氏名").setAsString(head);
        t.field("ﾌﾘｶﾞﾅ").setAsString(reading);
        t.post();
        return households;
    }

    // Cases fill it positionally, so the order matters: the death date, then the lay name, then
    // the name, then the age.
    struct Member {
        QDate died;
        QString layName = "山田　太郎";
        QString name = "釋浄髙居士";
        QVariant age = 80;
        QString mourner = "山田一郎";
        QString tie = "長男";
        QString reading = "ｼｬｸｼﾞｮｳｺｳｺｼﾞ";
    };
    qint64 addMember(qint64 household, const Member& m)
    {
        Table t("KAKOCHO.dbf");
        t.append();
        t.field("個人番号").setValue(++people);
        t.field("檀家番号").setValue(household);
        t.field("戒名").setAsString(m.name);
        t.field("ﾌﾘｶﾞﾅ").setAsString(m.reading);
        t.field("俗名").setAsString(m.layName);
        t.field("享年").setValue(m.age);
        // An invalid date is stored as a null value rather than as an invalid QDate.
        t.field("命日西暦").setValue(m.died.isValid() ? QVariant(m.died) : QVariant());
        t.field("命日和暦").setAsString(FormatEraDate(m.died));
        t.field("喪主名").setAsString(m.mourner);
        t.field("続柄").setAsString(m.tie);
        t.post();
        return people;
    }

    QTemporaryDir dir;
    qint64 households = 0;
    qint64 people = 0;
};

// Where a text sits on the sheet (its box's top-left corner), or (-1, -1) when absent.
inline QPointF PlaceOf(const ReportPage& page, const QString& text)
{
    const TextItem* t = FindText(page, text);
    return t ? t->boxMm.topLeft() : QPointF(-1, -1);
}

inline ::testing::AssertionResult IsAt(const ReportPage& page, const QString& text, double leftMm, double topMm)
{
    const QPointF at = PlaceOf(page, text);
    // The tolerance is 0.05 mm on each axis; an absent text fails and shows its place as -1, -1.
    if (std::abs(at.x() - leftMm) < 0.05 && std::abs(at.y() - topMm) < 0.05)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << qPrintable(text) << " is at " << at.x() << ", " << at.y();
}
#define EXPECT_AT(page, text, left, top) EXPECT_TRUE(IsAt(page, text, left, top))

// A notice of 2023 with the shipped wording, the temple printed with both address lines and
// fax, the terms 法名 and 行年, and rows anniversaries (一周忌, 三回忌, ...) of one person.
inline NoticeInputs SampleNotice(int rows, NoticeRow row = {{}, "釋浄髙居士", "山田　太郎", "山田一郎さんの長男", QDate(2021, 3, 7), 80})
{
    NoticeInputs in;
    in.year = 2023;
    in.wording = {"御年回忌のお知らせ", "合掌　左記の通り、御家族様の年回忌が参ります。", "法事等をお考えの方は、お早めにご相談ください。"};
    in.temple = {true, "浄土山　かすみ寺", "東京都港区芝公園4-2-8", "かすみビル１０３", "03-1234-5678", "03-1234-5679"};
    in.terms.S戒名 = "法名";
    in.terms.S享年 = "行年";
    const QStringList names {"一周忌", "三回忌", "七回忌", "十三回忌", "十七回忌", "二十三回忌", "二十五回忌", "二十七回忌", "三十三回忌"};
    for (int i = 0; i < rows; ++i) {
        row.anniversary = names[i];
        in.rows.append(row);
    }
    return in;
}
