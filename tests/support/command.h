#pragma once
// Runs one of the project's commands as a script would, for its output and exit status.
#include <QProcess>
#include <QString>
#include <QStringList>

struct CommandRun {
    int status = -1;   // -1 when it did not end normally
    QString out;
    QString err;
};

inline CommandRun runCommand(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    process.waitForFinished(60000);
    const bool ended = process.exitStatus() == QProcess::NormalExit && process.state() == QProcess::NotRunning;
    return {ended ? process.exitCode() : -1, QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}
