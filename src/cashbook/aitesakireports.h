#pragma once
#include "reportpage.h"

#include <QDate>

// The counterparty lists: A4 portrait, the print date at the head and the page number at the
// foot of every page, counterparties in the order of the index tag the master shows
// ("ﾌﾘｶﾞﾅ" or "相手先番号").
class CounterpartyReport {
public:
    explicit CounterpartyReport(const QString& order) : order_(order) {}
    virtual ~CounterpartyReport() = default;
    virtual ReportDocument document(const QDate& printDate = QDate::currentDate()) const = 0;
    void preview() const;

protected:
    QString order_;
};

// 一般相手先名簿: every field of a counterparty under its caption, a rule after each.
class TRepAite1Form : public CounterpartyReport {
public:
    using CounterpartyReport::CounterpartyReport;
    ReportDocument document(const QDate& printDate = QDate::currentDate()) const override;
};

// 電　話　帳  (一 般): name, postal code, address, telephones and fax, three lines each.
class TRepIppanDenwachoForm : public CounterpartyReport {
public:
    using CounterpartyReport::CounterpartyReport;
    ReportDocument document(const QDate& printDate = QDate::currentDate()) const override;
};
