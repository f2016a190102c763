#pragma once
#include "periods.h"
#include "table.h"

#include <QDialog>

class MaskedEdit;
class QGridLayout;
class QLineEdit;

// The entry of a new accounting period: its name and its first and last day, typed into a
// record appended to KIKAN.DBF when the screen opens. The action registers the period and
// closes; "取   消" closes without posting. done tells the opener whether a period was made.
class PeriodEntryForm : public QDialog {
    Q_OBJECT
protected:
    enum class Chart { Template, CarriedForward };
    struct Wording {
        QString name;         // caption and heading
        QString action;       // the action button
        QString confirmation; // shown once the period is registered
    };
    PeriodEntryForm(const Wording& wording, Chart chart, bool& done, QWidget* parent);

    // The period a carry-forward starts from: the latest when the screen opened.
    const std::optional<Period>& latest() const { return latest_; }
    void addNote(const QString& text);

private:
    void act();

    Wording wording_;
    Chart chart_;
    std::optional<Period> latest_;
    bool& done_;
    Table periods_;
    QGridLayout* rows_;
    QLineEdit* name_;
    MaskedEdit* start_;
    MaskedEdit* end_;
};

// 会計年新規作成: a period whose chart starts as the data folder's template.
class TKikanRegiForm : public PeriodEntryForm {
    Q_OBJECT
public:
    explicit TKikanRegiForm(bool& registered, QWidget* parent = nullptr);
};

// 次年度繰越処理: a period whose chart is the latest period's, balances carried forward.
class TKikanNextForm : public PeriodEntryForm {
    Q_OBJECT
public:
    explicit TKikanNextForm(bool& carriedForward, QWidget* parent = nullptr);
};
