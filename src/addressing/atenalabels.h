#pragma once
#include "reportpage.h"

#include <memory>

class RecordView;

// Sheets of twelve address labels (A4, two columns of six 87.6 × 42.3 mm labels), one label
// per household of rows in their order, addresses as stored.
ReportDocument AtenaLabels(RecordView& rows);

// A label report over the households of the flagged list of address printing, shown in the
// report preview.
class AtenaLabelReport {
public:
    explicit AtenaLabelReport(const QString& filter) : filter_(filter) {}
    virtual ~AtenaLabelReport() = default;
    ReportDocument document() const;
    void preview() const;

protected:
    // The households under the list's filter, in ﾌﾘｶﾞﾅ order.
    virtual std::unique_ptr<RecordView> rows() const = 0;
    QString filter_;
};

// The plain lists' labels: DANSETAI.dbf under the flagged list's filter.
class TRepAtena1Form : public AtenaLabelReport {
public:
    using AtenaLabelReport::AtenaLabelReport;

protected:
    std::unique_ptr<RecordView> rows() const override;
};

// The notice-category lists' labels: their statement under the flagged list's filter.
class TRepAtena2Form : public AtenaLabelReport {
public:
    using AtenaLabelReport::AtenaLabelReport;

protected:
    std::unique_ptr<RecordView> rows() const override;
};
