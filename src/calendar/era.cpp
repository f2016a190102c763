/*
 * Derives era names and era years of Western dates from one set of ICU objects, created on first
 * use. Each query first turns the date into an instant (midnight GMT) through the Gregorian
 * calendar. That instant is then read through the Japanese calendar, or formatted with the GGGG
 * pattern for the era name. The formatting functions join these parts with two-digit padding, and
 * an invalid date gives empty text or 0.
 */
#include "era.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace {

// One set of ICU objects for the process; all in GMT so a date never shifts by a zone.
struct JapaneseCalendar {
    icu::Locale locale {"ja_JP@calendar=japanese"};
    std::unique_ptr<icu::GregorianCalendar> western;
    std::unique_ptr<icu::Calendar> japanese;
    std::unique_ptr<icu::SimpleDateFormat> eraName;

    JapaneseCalendar()
    {
        UErrorCode status = U_ZERO_ERROR;
        // One status is shared by the three creations and checked once, so a failure in any of
        // them stops the program.
        western = std::make_unique<icu::GregorianCalendar>(*icu::TimeZone::getGMT(), status);
        japanese.reset(icu::Calendar::createInstance(icu::TimeZone::getGMT()->clone(), locale, status));
        eraName = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(u"GGGG"), locale, status);
        if (U_FAILURE(status))
            qFatal("ICU's Japanese calendar is not available: %s", u_errorName(status));
        eraName->setTimeZone(*icu::TimeZone::getGMT());
    }

    UDate instant(const QDate& date)
    {
        UErrorCode status = U_ZERO_ERROR;
        // clear() drops every field left from the previous date, so the instant has no time of day
        // and is exactly midnight.
        western->clear();
        // ICU months are zero-based: April (4) is set as 3.
        western->set(date.year(), date.month() - 1, date.day());
        return western->getTime(status);
    }

    int eraYear(const QDate& date)
    {
        UErrorCode status = U_ZERO_ERROR;
        japanese->setTime(instant(date), status);
        // In the Japanese calendar UCAL_YEAR is the year within the era: 2023-04-01 gives 5.
        return japanese->get(UCAL_YEAR, status);
    }

    QString eraNameOf(const QDate& date)
    {
        icu::UnicodeString text;
        eraName->format(instant(date), text);
        // UnicodeString holds UTF-16, so its buffer is read directly as QChar with its own length.
        return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
    }
};

JapaneseCalendar& calendar()
{
    static JapaneseCalendar c;
    return c;
}

// 5 gives "05"; a longer number such as 123 is left as it is, not cut to two digits.
QString twoDigits(int n) { return QString::number(n).rightJustified(2, u'0'); }

} // namespace

// An empty (invalid) date has no era text.
QString EraName(const QDate& date) { return date.isValid() ? calendar().eraNameOf(date) : QString(); }

int EraYear(const QDate& date) { return date.isValid() ? calendar().eraYear(date) : 0; }

QString FormatEraYear(const QDate& date)
{
    return date.isValid() ? EraName(date) + ' ' + twoDigits(EraYear(date)) + "年" : QString();
}

QString FormatMonthDay(const QDate& date)
{
    return date.isValid() ? twoDigits(date.month()) + "月" + twoDigits(date.day()) + "日" : QString();
}

QString FormatEraDate(const QDate& date) { return FormatEraYear(date) + FormatMonthDay(date); }

// For example, 令和 with 西暦年 2019 and era year 5 gives 2019 + 5 - 1 = 2023.
int EraToWesternYear(int firstYear, int eraYear) { return firstYear + eraYear - 1; }

QString PickedDateText(const QDate& date)
{
    // Era text begins with 明治; earlier dates are kept in Western form.
    static const QDate meijiBegins(1868, 9, 8);
    if (!date.isValid())
        return {};
    // 1868-09-07 gives "1868/09/07"; 1868-09-08 and later give era text.
    if (date < meijiBegins)
        return date.toString("yyyy/MM/dd");
    return FormatEraDate(date);
}
