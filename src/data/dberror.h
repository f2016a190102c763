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

// The record reached the disk; only what follows it (the header date, the index) failed.
// The cursor leaves edit mode, so a second press stores nothing twice.
class StoredWithProblem : public DbError {
public:
    using DbError::DbError;
};

// Why a file operation failed, in words for the error box: disk full, read-only, no
// permission, a folder in the file's place; else the system's own text.
QString ioReason(int error);
