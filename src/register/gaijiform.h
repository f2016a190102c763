#pragma once
#include <QDialog>
#include <QVector>

class QLabel;
class QLineEdit;
class QTableWidget;

// 外字一覧: every code of the user-defined area that the data folder's tables hold or that is
// registered, with the character it stands for, how many records use it and where. A code's
// character is set here; the register's tables stay as they are.
class TGaijiForm : public QDialog {
    Q_OBJECT
public:
    explicit TGaijiForm(QWidget* parent = nullptr);

private:
    void fill();
    void assignCharacter();

    QTableWidget* list_;
    QLabel* problems_;
    QVector<quint16> codes_;   // by row
};

// 外字の割り当て: the character a code stands for, typed or named by its code points.
class TGaijiWariateForm : public QDialog {
    Q_OBJECT
public:
    TGaijiWariateForm(quint16 code, const QString& character, QWidget* parent = nullptr);
    QString character() const;

private:
    // Shows character in the boxes other than the one it was typed into, and large.
    void follow(const QString& character, QLineEdit* typedInto);
    void confirm();

    QLineEdit* typed_;
    QLineEdit* points_;
    QLabel* preview_;
    bool following_ = false;
};
