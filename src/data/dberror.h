#pragma once
#include <QString>
#include <stdexcept>

// Every failure of the table layer: a missing or damaged file, a bad filter or query,
// text that code page 932 cannot hold. The message is Japanese, for the error box.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};
