#pragma once
#include <QString>

class RecordView;
class Table;

// Which households address printing lists: the print flag 印刷区分, narrowed by office, region
// and category, or by one of the seven notice categories.

// " 印刷区分１ ": officer households are those whose 役名 is not blank.
enum class OfficeChoice { OfficersOnly, NonOfficers, All };

// The list of flagged (印刷区分 True) or unflagged households for an office choice and the
// region and category boxes' texts (empty when not given); every text goes in quoted.
QString RecipientFilter(bool flagged, OfficeChoice office, const QString& region, const QString& category);

// The notice-category lists' filter for category 1-7.
QString NoticeCategoryFilter(bool flagged, int category);

// The households joined to their notice-category ticks, in ﾌﾘｶﾞﾅ order; a household without
// an ANNAIKUBUN record is not in it.
const QString& NoticeCategorySql();

// A stored postal code "123-4567" as the seven digits the cards print; blanks go, and a code
// stored without its hyphen keeps every digit.
QString PostalDigits(const QString& storedCode);

// Appends one HagakiTemp record per household of source, in its order: head, postal digits
// (a single blank when there are none), the three address lines. The source's current record
// stays current.
void FillHagakiTemp(RecordView& source, Table& hagakiTemp);

// Writes a household's print flag, finding it by its number.
void SetPrintFlag(qint64 household, bool flag);
