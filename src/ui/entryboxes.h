#pragma once
#include <QDate>
#include <QLineEdit>
#include <QValidator>

// Hiragana and full-width katakana (with voiced marks and ー) as half-width katakana; other
// characters stay as they are.
QString toHalfWidthKana(const QString& text);

// Refuses input whose code-page-932 bytes would not fit a field of width bytes.
class ByteWidthValidator : public QValidator {
public:
    ByteWidthValidator(int width, QObject* parent) : QValidator(parent), width_(width) {}
    State validate(QString& input, int& pos) const override;

private:
    int width_;
};

// A box with a fixed mask: postal code "000\-0000" or date "9999/99/99". value() reads as the
// stored text does, blanks for untyped places: "   -    " and "    /  /  " when empty.
class MaskedEdit : public QLineEdit {
    Q_OBJECT
public:
    enum class Mask { PostalCode, Date };
    explicit MaskedEdit(Mask mask, QWidget* parent = nullptr);
    QString value() const;
    void setValue(const QString& text);
    bool isBlank() const;
    // A date box's day; throws DbError with the conversion message when it holds no valid date.
    QDate date() const;
};

// The reading box: typed hiragana or full-width katakana become half-width katakana.
class KanaEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit KanaEdit(QWidget* parent = nullptr);
};

// A box that takes digits only (ages, years, amounts).
class DigitsEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DigitsEdit(QWidget* parent = nullptr, bool allowMinus = false);
};

// A box whose text is right-aligned (the era box of the date picker).
class RightEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit RightEdit(QWidget* parent = nullptr) : QLineEdit(parent) { setAlignment(Qt::AlignRight | Qt::AlignVCenter); }
};
