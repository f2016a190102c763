#pragma once
// Free Pascal programs over TDbf, the peer dBASE engine: built from source when fpc is there.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

// The program built from source in dir; empty when Free Pascal is not installed or the build
// failed (then log says why).
inline QString buildPascal(const QString& dir, const QString& name, const char* source, QString* log = nullptr)
{
    const QString fpc = QStandardPaths::findExecutable("fpc");
    if (fpc.isEmpty())
        return {};
    QFile src(QDir(dir).filePath(name + ".pas"));
    if (!src.open(QIODevice::WriteOnly) || src.write(source) < 0)
        return {};
    src.close();
    QProcess build;
    build.setWorkingDirectory(dir);
    build.start(fpc, {"-v0", "-O2", name + ".pas"});
    if (!build.waitForFinished(120000) || build.exitCode() != 0) {
        if (log)
            *log = QString::fromLocal8Bit(build.readAllStandardOutput());
        return {};
    }
    return QDir(dir).filePath(name);
}
