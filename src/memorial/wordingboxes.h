#pragma once
#include "table.h"

#include <QStringList>
#include <QVector>
#include <QWidget>

class FieldBinder;
class QGridLayout;
class QLineEdit;

// The notice wording of a one-record table, a captioned box a field, with "確　　定" (save the
// record) and "取　　消" (read it again, dropping unsaved edits). A box may be limited to a
// number of characters; every box is limited to its field's width in bytes.
class WordingBoxes : public QWidget {
    Q_OBJECT
public:
    struct Box {
        QString caption;
        QString field;
        int maxChars = 0;   // 0: the field's width alone
    };
    WordingBoxes(const QString& table, const QVector<Box>& boxes, QWidget* parent);

    QStringList texts() const;   // as the boxes hold them, in order
    // A row of its own above the boxes, for a caption and a widget of the opener.
    void addRowAbove(const QString& caption, QWidget* widget);
    void save();
    void reread();

signals:
    void wordingChanged();   // saved or read again

private:
    Table table_;
    FieldBinder* binder_;
    QGridLayout* grid_;
    QVector<QLineEdit*> boxes_;
};
