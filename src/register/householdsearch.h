#pragma once
#include <QSize>
#include <QString>

// What the look-up's condition boxes hold, as they show it. A date box shows its mask,
// "    /  /  ", when nothing is typed.
struct SearchConditions {
    enum class Contributions { Any, Yes, No };

    QString category;      // 檀信徒区分名
    QString district;      // 地域名
    QString office;        // 役名
    QString joinedFrom;    // 入檀年月日西暦 from, "yyyy/mm/dd" as typed
    QString joinedUntil;
    Contributions contributions = Contributions::Any;

    bool given() const;    // at least one condition
};

inline const QString EmptyDateBox = QStringLiteral("    /  /  ");

// The result list's filter: one fragment per given condition, in the boxes' order, quoted.
// One condition stands alone; several are joined with "and" inside one more pair of
// parentheses. A start date given alone gets the end 9999/12/31.
QString SearchFilter(const SearchConditions& conditions);

// DANSHINTO.DBF without the category name of the other wording ("門徒" when the term S檀家 is
// "檀家", "檀家" otherwise), which no screen of the register shows.
QString CategoryFilter(const QString& danka);

// The list screen's 印刷区分, which both filters its grid and titles its prints.
enum class OfficeFilter { OfficersOnly, NonOfficers, All };
QString OfficeFilterText(OfficeFilter office);

// ListSortOrder: 1 by 檀家番号, 2 by ﾌﾘｶﾞﾅ, 3 by 地域名 (0 when the list screen is closed).
QString ListSortTag(int listSortOrder);
// The prints know no district order: 1 by 檀家番号, anything else by ﾌﾘｶﾞﾅ.
QString PrintSortTag(int listSortOrder);

// Where the top edge of a window goes: fixed places for the two small screens the temple
// used, another for every other size.
struct WindowTops {
    int on1280x720;
    int on1280x768;
    int otherwise;
};
int WindowTop(const QSize& screen, const WindowTops& tops);
