// Kills a writer at random points over posting, appending, deleting and index rewriting, and
// after each kill reopens the table as the program does: every committed record must be there
// unchanged, and every .mdx must check.
//   kill_campaign [KILLS] [SEED]     (1000 kills unless told)
#include "catalogue.h"
#include "dberror.h"
#include "dbffile.h"
#include "fieldcodec.h"
#include "mdx.h"
#include "table.h"
#include "tablepath.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

#include <csignal>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The one table every kill writes; main recreates it once the model grows past 1500 rows.
const char* const table = "DANSETAI.dbf";
// The fields written and compared, held as text so the model compares directly with what
// FieldCodec::readText returns.
const QStringList fieldNames {"檀家番号", "ﾌﾘｶﾞﾅ", "地域名", "戸主氏名"};

// One physical record as read back; a deleted row keeps its place, as on disk.
struct Row {
    QStringList values;   // as the fields above read back
    bool deleted = false;
    bool operator==(const Row&) const = default;
};

// The expected table contents. Equality ignores nextNo, which nothing on disk records.
struct Model {
    std::vector<Row> rows;   // physical order
    int nextNo = 1;
    bool operator==(const Model& o) const { return rows == o.rows; }
    // Physical indices of undeleted rows, which a step's livePosition indexes into. For example,
    // rows [a, deleted b, c] give {0, 2}, so live position 1 is c.
    std::vector<size_t> live() const
    {
        std::vector<size_t> out;
        for (size_t i = 0; i < rows.size(); ++i)
            if (!rows[i].deleted)
                out.push_back(i);
        return out;
    }
};

// One primitive change; a group of appends may run with index upkeep deferred.
struct Step {
    enum Kind { Append, Edit, Delete } kind;
    // An index among live rows, not a physical record number.
    size_t livePosition = 0;
    QStringList values;
    // Set only for the appends of a batch group, which writer runs inside withIndexesDeferred.
    bool deferred = false;
};

// Values in fieldNames order. The number comes from the caller; the other three fields come from
// fixed pools that include empty text and varied characters.
QStringList randomValues(std::mt19937& rng, int no)
{
    static const QStringList kana {"ﾔﾏﾀﾞ", "ｱｵｷ", "ｶﾞｯｺｳ", "ｽｽﾞｷ ｲﾁﾛｳ", "", "ﾜﾀﾞ"};
    static const QStringList areas {"東町", "西町", "髙田", "", "北町一丁目"};
    static const QStringList names {"山田 太郎", "", "髙橋", "～①㈱"};
    return {QString::number(no), kana[rng() % kana.size()], areas[rng() % areas.size()], names[rng() % names.size()]};
}

// The next group of steps for the model as it stands; applying them keeps the model current.
std::vector<Step> nextSteps(std::mt19937& rng, Model& m)
{
    // The draw picks the group: 0 to 4 give one append, 5 to 7 an edit, 8 a delete, and 9 a batch
    // of 2 to 6 appends. With no live rows the group is always one append.
    const size_t live = m.live().size();
    const unsigned kind = rng() % 10;
    std::vector<Step> steps;
    if (kind < 5 || live == 0) {
        steps.push_back({Step::Append, 0, randomValues(rng, m.nextNo++)});
    } else if (kind < 8) {
        const size_t at = rng() % live;
        QStringList values = randomValues(rng, 0);
        // An edit keeps the row's existing number and changes only the other three fields.
        values[0] = m.rows[m.live()[at]].values[0];
        steps.push_back({Step::Edit, at, values});
    } else if (kind < 9) {
        steps.push_back({Step::Delete, rng() % live, {}});
    } else {
        const int count = 2 + int(rng() % 5);
        for (int i = 0; i < count; ++i)
            steps.push_back({Step::Append, 0, randomValues(rng, m.nextNo++), true});
    }
    return steps;
}

void apply(const Step& s, Model& m)
{
    switch (s.kind) {
    case Step::Append: m.rows.push_back({s.values, false}); break;
    case Step::Edit: m.rows[m.live()[s.livePosition]].values = s.values; break;
    case Step::Delete: m.rows[m.live()[s.livePosition]].deleted = true; break;
    }
}

// The same live position is passed to moveTo as the model uses with live().
void perform(const Step& s, Table& t)
{
    if (s.kind == Step::Delete) {
        t.moveTo(int(s.livePosition));
        t.deleteRecord();
        return;
    }
    if (s.kind == Step::Append) {
        t.append();
    } else {
        t.moveTo(int(s.livePosition));
        t.edit();
    }
    for (int i = 0; i < fieldNames.size(); ++i)
        t.field(fieldNames[i]).setAsString(s.values[i]);
    t.post();
}

// The child: runs groups of steps, telling the parent after each step that its post returned.
[[noreturn]] void writer(unsigned seed, Model m, int pipeOut)
{
    // Seeded with the same seed main uses for its replay, so the parent regenerates exactly these
    // steps.
    std::mt19937 rng(seed);
    Table t(table);
    // The limit is checked only between groups, so a batch can run the count a few steps past 400.
    for (int step = 0; step < 400;) {
        const std::vector<Step> group = nextSteps(rng, m);
        auto run = [&] {
            for (const Step& s : group) {
                perform(s, t);
                apply(s, m);
                ++step;
                // The count is written only after post returns and the model is updated, so the
                // last number the parent reads counts the committed steps. A failed write ends the
                // child with code 3.
                if (::write(pipeOut, &step, sizeof step) != sizeof step)
                    _exit(3);
            }
        };
        // A whole group runs deferred when its first step is, which only batch appends are.
        if (group.front().deferred)
            withIndexesDeferred(run);
        else
            run();
    }
    _exit(0);
}

// Reads the file directly rather than through Table, so records marked deleted are included and
// compared with the model's deleted flags.
Model onDisk()
{
    auto file = DbfFile::inspect(TablePath::resolve(table));
    Model m;
    for (int r = 1; r <= file->recordCount(); ++r) {
        Row row;
        for (const QString& name : fieldNames)
            row.values << FieldCodec::readText(file->layout().fields[file->layout().indexOf(name)], file->record(r));
        row.deleted = file->isDeleted(r);
        m.rows.push_back(row);
    }
    return m;
}

// Creates the table empty from its catalogue definition, then writes its production index.
void freshTable()
{
    const TableDef* def = Catalogue::find(table);
    const QString path = TablePath::resolve(table);
    DbfFile::create(path, def->fields, def->taggedFields());
    writeProductionIndex(path);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The defaults of 1000 kills and a fixed seed make a bare run repeatable.
    const int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
    const unsigned seed0 = argc > 2 ? unsigned(std::atoi(argv[2])) : 20240401u;
    QTextStream out(stdout);
    QTemporaryDir dir;
    TablePath::setDataFolder(dir.path());
    freshTable();

    Model model;
    std::mt19937 timing(seed0);
    int lost = 0, staleBeforeReopen = 0, failedChecks = 0, leftovers = 0, finished = 0, inFlightStored = 0;
    for (int kill = 0; kill < kills; ++kill) {
        if (model.rows.size() > 1500) {   // keep each post's index rewrite quick
            freshTable();
            model = Model {};
        }
        int fds[2];
        if (::pipe(fds) != 0)
            return 2;
        // Each kill gets its own seed, shared by the child and by the replay below.
        const unsigned seed = seed0 + unsigned(kill) * 7919u;
        // The forked child starts from its own copy of model; the parent's model changes only
        // after the comparison below.
        const pid_t child = fork();
        if (child == 0) {
            ::close(fds[0]);
            writer(seed, model, fds[1]);
        }
        ::close(fds[1]);
        ::usleep(useconds_t(timing() % 40000));
        ::kill(child, SIGKILL);
        // The child is killed after a random delay of up to 40 ms. If it had already finished all
        // its steps it exited by itself and is counted as finished.
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFEXITED(status))
            ++finished;
        // Every count the child wrote is read until the pipe ends; the last one becomes done.
        int done = 0, step = 0;
        while (::read(fds[0], &step, sizeof step) == sizeof step)
            done = step;
        ::close(fds[0]);

        // Replay the child's steps: its committed state, and the state with the step in flight.
        std::mt19937 rng(seed);
        Model committed = model;
        std::optional<Model> inFlight;
        // Replays groups until step number done is reached. That step is applied only to inFlight,
        // and steps before it go into committed. For example, with groups [append] and [3 appends]
        // and done = 3, the first three steps are committed and the third append of the batch is
        // in flight.
        for (int s = 0; !inFlight;) {
            const std::vector<Step> group = nextSteps(rng, committed);
            for (const Step& st : group) {
                if (s == done) {
                    inFlight = committed;
                    apply(st, *inFlight);
                    break;
                }
                apply(st, committed);
                ++s;
            }
        }
        // Checked before reopening, to count the kills that left the index stale.
        if (!checkProductionIndex(TablePath::resolve(table)).ok())
            ++staleBeforeReopen;
        try {
            // A table that fails to open stops the whole run with exit code 1.
            Table reopened(table);   // as the program opens it: mends a stale index
        } catch (const DbError& e) {
            out << "kill " << kill << ": the table does not open: " << e.message() << "\n";
            return 1;
        }
        const Model disk = onDisk();
        // The disk must equal either the state after the last reported step or that state plus the
        // one step in flight; anything else counts as lost.
        if (disk == committed) {
            model = committed;
        } else if (disk == *inFlight) {
            model = *inFlight;
            ++inFlightStored;
        } else {
            ++lost;
            out << "kill " << kill << " (seed " << seed << ", " << done << " steps): records lost or altered\n";
            // Later kills continue from what is actually on disk.
            model = disk;
        }
        // The disk copy always carries the default nextNo, so the replay's counter is restored to
        // keep new numbers from repeating earlier ones.
        model.nextNo = committed.nextNo;
        const IndexCheck check = checkProductionIndex(TablePath::resolve(table));
        if (!check.ok()) {
            ++failedChecks;
            out << "kill " << kill << ": index does not check after reopening\n";
        }
        // Any *.tmp file left in the folder after reopening counts as a leftover.
        leftovers += int(QDir(dir.path()).entryList({"*.tmp"}, QDir::Files).size());
    }
    out << "kills: " << kills << " (writer finished before its kill: " << finished << ")\n"
        << "committed records lost or altered: " << lost << "\n"
        << "in-flight change found stored: " << inFlightStored << "\n"
        << "indexes stale after the kill, mended on reopening: " << staleBeforeReopen << "\n"
        << "indexes failing their check after reopening: " << failedChecks << "\n"
        << "temporaries left after reopening: " << leftovers << "\n";
    // Indexes found stale before reopening do not fail the run; only lost records, failed checks
    // and leftovers do.
    return lost == 0 && failedChecks == 0 && leftovers == 0 ? 0 : 1;
}
