#pragma once
#include "datagrid.h"
#include "ledgerkind.h"
#include "ledgerrange.h"
#include "query.h"
#include "reportpage.h"
#include "terms.h"

#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
namespace Ui {
class ModeButton;
}
class QLineEdit;
class QPushButton;
class QRadioButton;

// An order of a ledger: its button and its statement.
struct LedgerOrder {
    QString caption;
    QString sql;
};

// A range option: the row beside its button, the inputs it enables (boxes white) while chosen,
// how they are emptied, and what "確　定" makes of them: nothing, after its message, when the
// choice is incomplete.
struct RangeOption {
    QString caption;
    QWidget* row;
    QList<QWidget*> inputs;
    std::function<void()> clear;
    std::function<std::optional<LedgerRange>()> confirm;
};

// A ledger over all households: a read-only list in one of four orders, narrowed by a range,
// printed as shown, with new, edit and delete through the record screen.
class LedgerZentoForm : public QDialog {
    Q_OBJECT
public:
    ~LedgerZentoForm() override;

protected:
    // caption: set by the opener; name: the heading's word ("お参り台帳").
    LedgerZentoForm(LedgerKind kind, const QString& caption, const QString& name, QWidget* parent);

    // After the subclass made its inputs: builds the screen and shows the first order.
    // householdOrder is the one the "戸主氏名" range switches to; options follow "全て表示" and
    // "戸主氏名".
    void start(const QList<LedgerOrder>& orders, int initialOrder, int householdOrder, const QVector<GridColumn>& columns,
               const QList<RangeOption>& options);

    virtual ReportDocument report(RecordView& rows, const LedgerRange& range) = 0;

    // The parts of an option's row side by side.
    static QWidget* inputRow(const QList<QWidget*>& parts);
    static QLineEdit* displayBox();
    static GridColumn column(const QString& field, const QString& heading = {}, const QString& format = {}, int width = 0)
    {
        return {field, heading, format, true, width};
    }
    // An option over a list of the screen: its value is required (else the message missing),
    // filtered by filter, and shown in order (-1: the order shown).
    static RangeOption listRange(const QString& caption, QComboBox* list, const QString& missing, int order,
                                 const std::function<QString(const QString&)>& filter);

    Terms terms_;

private:
    QWidget* buildOrders();
    QWidget* buildRanges(const QList<RangeOption>& options);
    QWidget* buildBasics();
    void chooseHead();
    void showOrder(int order);
    void chooseOption(int option);
    void clearInputs(int except);
    void confirmRange();
    void cancelRange();
    void showList();
    void print();
    void addRecord();
    void changeRecord(Mode::Ledger mode);

    LedgerKind kind_;
    QString name_;
    QList<LedgerOrder> orders_;
    int order_ = 0;
    LedgerRange range_ = LedgerRange::all();
    Query list_;
    DataGrid* grid_ = nullptr;
    QList<Ui::ModeButton*> orderButtons_;
    QList<RangeOption> options_;
    QList<QRadioButton*> optionButtons_;
    QPushButton* print_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* delete_ = nullptr;
    QLineEdit* head_ = nullptr;
    qint64 chosenHousehold_ = 0;
    qint64 openerHousehold_;
};
