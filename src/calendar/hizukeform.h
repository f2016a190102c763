#pragma once
#include <QDialog>
#include <QLineEdit>

#include "pickerexit.h"
#include "table.h"

class DataGrid;
class QComboBox;
class RightEdit;

// The box of an era text field: it turns read-only when clicked into, so that era text is
// entered only through "日付選択" (which makes it writable again). It is wide enough for the
// longest era date.
class EraTextEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int fittingWidth() const;
};

// The shared "日付選択" sequence: ConfirmCurrentEra on the caller's view of GENGO.dbf
// (in 西暦年 order), then the picker. Refused when the era table lacks today's era; the
// picked text and date are in session() after Confirmed (text empty after Cancelled).
PickerExit pickDate(Table& eraView);

// "日付選択" of a record screen: picks a date and stores it into the pair of fields of the
// current record, which is put into editing (a record being appended stays so). The era text
// goes through eraBox, the box bound to eraField. "取　消" clears both fields; the close box
// leaves both as they were. Returns whether the record was changed.
bool pickDateInto(Table& record, QLineEdit* eraBox, const QString& eraField, const QString& westernField,
                  Table& eraView);

// 日付選択: era, era year, month and day → a Western date and its text (PickedDateText).
class THizukeForm : public QDialog {
    Q_OBJECT
public:
    explicit THizukeForm(PickerExit& exit, QWidget* parent = nullptr);

private:
    void confirm();
    void cancel();

    PickerExit& exit_;
    Table gengo_;
    RightEdit* era_;
    QComboBox* year_;
    QComboBox* month_;
    QComboBox* day_;
    DataGrid* list_;
};
