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

// Text holding a character that code page 932 has no code for; character() is that character
// (with the variation selector after it, if any), which may be registered as a 外字.
class UnencodableText : public DbError {
public:
    UnencodableText(const QString& message, const QString& character) : DbError(message), character_(character) {}
    const QString& character() const { return character_; }

private:
    QString character_;
};

// Why a file operation failed, in words for the error box: disk full, read-only, no
// permission, a folder in the file's place; else the system's own text.
QString ioReason(int error);
