#pragma once
#include "kibisheet.h"

#include <QDate>
#include <QDialog>
#include <QVariant>

class KibiChoices;
class QCheckBox;

// A deceased member of the register as the seven-day table prints them.
struct KibiMember {
    QDate died;
    QVariant age;
    QString layName;
    QString name;
    QString reading;

    // The member's record; DbError naming the number when it is gone.
    static KibiMember read(qint64 personNo);
    // The name and its reading only when their ticks are on.
    KibiSheetInputs sheet(bool withName, bool withReading, KibiTitle title, KibiMethod method) const;
};

// 忌日表の用紙選択: the seven-day memorial table of a deceased member of the register.
class TKibiYoushiForm : public QDialog {
    Q_OBJECT
public:
    // The household screen's "忌 日 表": refuses with a message a member without a date of death.
    static void openFor(qint64 personNo);

    explicit TKibiYoushiForm(const KibiMember& member, QWidget* parent = nullptr);

private:
    void print(PaperSize size);

    KibiMember member_;
    QCheckBox* printName_;
    QCheckBox* printReading_;
    KibiChoices* choices_;
};
