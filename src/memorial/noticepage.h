#pragma once
#include "sheetparts.h"
#include "terms.h"

#include <QDate>
#include <QVariant>
#include <QVector>

class RecordView;

// One anniversary on the household notice page.
struct NoticeRow {
    QString anniversary;   // 年回名
    QString name;          // 戒名
    QString layName;       // 俗名
    QString related;       // 関係者
    QDate died;            // 命日西暦
    QVariant age;          // 享年, null when not recorded
};

inline constexpr int noticeSlots = 7;

// The first rows of an anniversary table in its current order, as many as the page holds.
QVector<NoticeRow> ReadNoticeRows(RecordView& rows);

// The notice wording (NenkaiReibun.dbf, first record).
struct NoticeWording {
    QString title;   // 年回表題
    QString line1;   // 年回文1
    QString line2;   // 年回文2

    static NoticeWording read();
};

struct NoticeInputs {
    int year = 0;
    QVector<NoticeRow> rows;
    NoticeWording wording;
    TempleProfile temple;
    Terms terms;
};

// The era year the notice is headed with: that of 1 January, or of 1 May in 2019, the year
// whose new era began then.
QString NoticeTitle(int year);

// The household notice page: A4 (TRepNenkai2Form) or B5 (TRepNenkai1Form), composed sideways
// in vertical faces. Rows beyond the seven slots are not printed.
ReportPage FillNoticePage(PaperSize size, const NoticeInputs& inputs);
