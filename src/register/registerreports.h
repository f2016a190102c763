#pragma once
#include "householdsearch.h"
#include "reportpage.h"
#include "terms.h"

#include <QDate>

// The register's printed documents: A4 portrait, each read from its tables when it is made
// and shown first in the preview. A report with no records still prints its header and footer.
class RegisterReport {
public:
    explicit RegisterReport(const Terms& terms) : terms_(terms) {}
    virtual ~RegisterReport() = default;

    virtual ReportDocument document(const QDate& printDate = QDate::currentDate()) const = 0;
    void preview() const;

protected:
    Terms terms_;
};

// The register list: a household card per household of the office filter, by 檀家番号 when
// ListSortOrder is 1, else by ﾌﾘｶﾞﾅ.
class TRepSetai1Form : public RegisterReport {
public:
    TRepSetai1Form(const Terms& terms, OfficeFilter office, int listSortOrder);
    ReportDocument document(const QDate& printDate = QDate::currentDate()) const override;

private:
    OfficeFilter office_;
    int listSortOrder_;
};

// The household sheet: the title and one household's card, once.
class TRepSetai2Form : public RegisterReport {
public:
    TRepSetai2Form(const Terms& terms, qint64 household);
    ReportDocument document(const QDate& printDate = QDate::currentDate()) const override;

private:
    qint64 household_;
};

// The search-result list: the look-up's conditions in a framed box, then a card per household
// of its result filter, by ﾌﾘｶﾞﾅ.
class TRepSetai3Form : public RegisterReport {
public:
    TRepSetai3Form(const Terms& terms, const QString& resultFilter, const SearchConditions& conditions);
    ReportDocument document(const QDate& printDate = QDate::currentDate()) const override;

private:
    QString filter_;
    SearchConditions conditions_;
};

// The telephone list: three lines per household, records as the register list.
class TRepDenwachoForm : public RegisterReport {
public:
    TRepDenwachoForm(const Terms& terms, OfficeFilter office, int listSortOrder);
    ReportDocument document(const QDate& printDate = QDate::currentDate()) const override;

private:
    OfficeFilter office_;
    int listSortOrder_;
};

// The household's deceased sheet: the short household card, then a member card per deceased
// member by date of death.
class TRepKako1Form : public RegisterReport {
public:
    TRepKako1Form(const Terms& terms, qint64 household);
    ReportDocument document(const QDate& printDate = QDate::currentDate()) const override;

private:
    qint64 household_;
};

// The deceased register by household: every household by ﾌﾘｶﾞﾅ with its deceased members;
// a household without any prints its own band alone.
class TRepKako2Form : public RegisterReport {
public:
    explicit TRepKako2Form(const Terms& terms) : RegisterReport(terms) {}
    ReportDocument document(const QDate& printDate = QDate::currentDate()) const override;
};

// The deceased register by date of death: a member card per deceased member.
class TRepKako3Form : public RegisterReport {
public:
    explicit TRepKako3Form(const Terms& terms) : RegisterReport(terms) {}
    ReportDocument document(const QDate& printDate = QDate::currentDate()) const override;
};

// The household's memorial-service sheet: the short household card, then its services in the
// text order of their era dates.
class TRepHouyou1Form : public RegisterReport {
public:
    TRepHouyou1Form(const Terms& terms, qint64 household);
    ReportDocument document(const QDate& printDate = QDate::currentDate()) const override;

private:
    qint64 household_;
};
