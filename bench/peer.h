#pragma once
// The figures of a whole program run beside its peer: CPU time and peak memory of a child
// process, and Free Pascal's TDbf programs doing the same work on our files.
#include "pascal.h"

#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

struct ChildRun {
    double cpuMs = 0;    // user and system
    double peakMB = 0;   // largest resident size of the program run; 0 when it could not be read
};

// VmHWM of a running process.
inline double peakResidentMB(pid_t pid)
{
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// Runs argv with its output thrown away; the median of runs. The peak is read while the
// program stops on its way out (traced): its ru_maxrss would also count this process's memory,
// which the fork copied before the exec.
inline ChildRun runChild(const std::vector<QByteArray>& argv, int runs = 5)
{
    std::vector<ChildRun> all;
    for (int i = 0; i < runs; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
            const int null = ::open("/dev/null", O_WRONLY);
            dup2(null, 1);
            std::vector<char*> args;
            args.reserve(argv.size() + 1);
            for (const QByteArray& a : argv)
                args.push_back(const_cast<char*>(a.constData()));
            args.push_back(nullptr);
            execv(args[0], args.data());
            _exit(127);
        }
        int status = 0;
        struct rusage usage {};
        double peak = 0;
        if (wait4(pid, &status, 0, &usage) == pid && WIFSTOPPED(status)) {   // stopped at the exec
            ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT);
            ptrace(PTRACE_CONT, pid, nullptr, nullptr);
            while (wait4(pid, &status, 0, &usage) == pid && WIFSTOPPED(status)) {
                const bool exiting = status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8));
                if (exiting)
                    peak = peakResidentMB(pid);
                ptrace(PTRACE_CONT, pid, nullptr, exiting || WSTOPSIG(status) == SIGTRAP ? 0 : WSTOPSIG(status));
            }
        }
        auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
        all.push_back({ms(usage.ru_utime) + ms(usage.ru_stime), peak});
    }
    std::sort(all.begin(), all.end(), [](const ChildRun& a, const ChildRun& b) { return a.cpuMs < b.cpuMs; });
    return all[all.size() / 2];
}

// Prints every record of a table, its fields as TDbf reads them, separated by commas.
inline const char* tdbfDump = R"(program tdbfdump;
{$mode objfpc}
uses SysUtils, db, dbf;
var t: TDbf; i: Integer; line: string;
begin
  t := TDbf.Create(nil);
  t.FilePathFull := ExtractFilePath(ParamStr(1));
  t.TableName := ExtractFileName(ParamStr(1));
  t.ReadOnly := True;
  t.Open;
  while not t.EOF do begin
    line := '';
    for i := 0 to t.FieldCount - 1 do begin
      if i > 0 then line := line + ',';
      line := line + t.Fields[i].AsString;
    end;
    WriteLn(line);
    t.Next;
  end;
  t.Close;
end.
)";

// Appends 100 members, edits the first and deletes the last, its production index kept.
inline const char* tdbfAppendEditDelete = R"(program tdbfwork;
{$mode objfpc}
uses SysUtils, db, dbf;
var t: TDbf; i: Integer;
begin
  t := TDbf.Create(nil);
  t.FilePathFull := ExtractFilePath(ParamStr(1));
  t.TableName := ExtractFileName(ParamStr(1));
  t.Open;
  for i := 1 to 100 do begin
    t.Append;
    t.Fields[0].AsInteger := 900000 + i;
    t.Fields[1].AsInteger := 1 + (i * 7919) mod 20000;
    t.Fields[2].AsString := 'SHAKU' + IntToStr(i);
    t.Fields[7].AsDateTime := EncodeDate(1950 + i mod 70, 1 + i mod 12, 1 + i mod 28);
    t.Post;
  end;
  t.First;
  t.Edit;
  t.Fields[1].AsInteger := 7;
  t.Post;
  t.Last;
  t.Delete;
  t.Close;
end.
)";

// TDbf edits a table only when it may translate its code page; the peer's copy names no
// language driver (header bytes 32-63), so its text passes through as bytes, as ours does.
inline void clearLanguageDriver(const QString& dbf)
{
    QFile f(dbf);
    if (f.open(QIODevice::ReadWrite) && f.seek(32))
        f.write(QByteArray(32, '\0'));
}

// A TDbf program built once per run; empty when Free Pascal is not installed.
inline QString tdbfProgram(const char* name, const char* source)
{
    static QTemporaryDir dir;
    const QString built = QDir(dir.path()).filePath(name);
    return QFile::exists(built) ? built : buildPascal(dir.path(), name, source);
}
