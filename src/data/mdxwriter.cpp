/*
 * Writes a production index whole from the table and keeps it current after writes. tagsOf
 * computes each catalogued tag's sorted keys. indexImage lays out the file header and tag table,
 * one header block per tag, then each tag's B-tree, built bottom-up by appendTree. writeIndex
 * writes the image beside the old file, renames it over, and hands the image to rememberIndex so
 * later single writes can go through updateIndexInPlace. keepProductionIndexCurrent does that
 * after a write, withIndexesDeferred postpones it to one full rewrite per table, and
 * mendProductionIndex rebuilds a stale index when a table is opened.
 */
#include "mdx.h"
#include "catalogue.h"
#include "dberror.h"
#include "cp932.h"
#include "dbffile.h"
#include "littleendian.h"
#include "mdxkeys.h"
#include "mdxupkeep.h"
#include "privatefiles.h"
#include "tablepath.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <utility>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <unistd.h>

using LittleEndian::put16;
using LittleEndian::put32;
using namespace Mdx;

namespace {

struct Tag {
    QByteArray name;
    QByteArray expression;   // the field name
    TagKeys keys;
};

QVector<Tag> tagsOf(const DbfFile& file, const TableDef& def)
{
    QVector<Tag> tags;
    for (const TagDef& t : def.tags) {
        const int field = file.layout().indexOf(t.name);
        if (field < 0)
            throw DbError(QString("テーブル「%1」にインデックス「%2」のフィールドがありません。").arg(file.fileName(), t.name));
        const FieldDef& f = file.layout().fields[field];
        Tag tag {Cp932::encode(t.name).bytes, Cp932::encode(f.name).bytes, tagKeys(file, f, t.descending)};
        // A tag name must encode to 1 to 10 bytes, so it fits the 11-byte name slot with its NUL.
        if (tag.name.isEmpty() || tag.name.size() > maxTagName)
            throw DbError(QString("インデックス名「%1」は 10 バイトを超えます。").arg(t.name));
        tags.append(std::move(tag));
    }
    if (tags.size() > maxTags)
        throw DbError(QString("テーブル「%1」のインデックスが多すぎます。").arg(file.fileName()));
    return tags;
}

int appendBlock(QByteArray& image)
{
    // Blocks are two pages, so consecutive blocks are numbered 2 apart.
    const int page = int(image.size() / pageSize);
    image.append(QByteArray(blockSize, '\0'));
    return page;
}

char* pageAt(QByteArray& image, int page) { return image.data() + qsizetype(page) * pageSize; }

struct Tree {
    int root = 0;
    int firstLeaf = 0;
    int lastLeaf = 0;
};

// Builds the B-tree bottom-up, nodes filled evenly. A leaf's entries point at records and
// the pointer after its last entry stays 0; an inner node holds one entry per child with the
// child's highest key, its last child as the pointer after the counted entries.
Tree appendTree(QByteArray& image, const TagKeys& t)
{
    const int recordLength = keyRecordLength(t.keyLength);
    // Example: a 12-byte key gives 16-byte records and 63 per node.
    const size_t capacity = size_t(keysPerNode(t.keyLength));
    struct Node {
        int page;
        size_t highest;   // entry whose key is the highest below the node
    };
    auto writeLevel = [&](size_t count, auto&& fill) {
        std::vector<Node> nodes;
        // Entries are spread evenly over as few nodes as hold them. Example: 100 entries with
        // capacity 63 make two nodes of 50 (0 to 50 and 50 to 100). An empty table still gets one
        // empty leaf.
        const size_t groups = std::max<size_t>(1, (count + capacity - 1) / capacity);
        for (size_t g = 0; g < groups; ++g) {
            const size_t from = g * count / groups, to = (g + 1) * count / groups;
            const int page = appendBlock(image);
            nodes.push_back({page, fill(pageAt(image, page), from, to)});
        }
        return nodes;
    };
    auto putEntry = [&](char* node, size_t slot, quint32 pointer, size_t entry) {
        char* e = node + 8 + slot * size_t(recordLength);
        put32(e, pointer);
        std::memcpy(e + 4, t.key(entry), size_t(t.keyLength));
    };
    std::vector<Node> level = writeLevel(t.size(), [&](char* node, size_t from, size_t to) {
        put32(node, quint32(to - from));
        for (size_t i = from; i < to; ++i)
            putEntry(node, i - from, t.recnos[i], i);
        // Index of the node's last entry, from which the parent takes its separator key.
        return to > from ? to - 1 : 0;
    });
    // Leaves are appended first and left to right, so the first and last nodes of this level are
    // the edge leaves; a single leaf is also the root.
    Tree tree {level.front().page, level.front().page, level.back().page};
    while (level.size() > 1) {
        const std::vector<Node> children = std::move(level);
        level = writeLevel(children.size(), [&](char* node, size_t from, size_t to) {
            // The last child fills the slot after the counted entries, so the count is one less
            // than the children. Groups of at most capacity children keep an inner count below
            // capacity, as TagTree::isLeaf expects.
            put32(node, quint32(to - from - 1));
            for (size_t i = from; i < to; ++i)
                putEntry(node, i - from, quint32(children[i].page), children[i].highest);
            return children[to - 1].highest;
        });
        // Each level is written after the one below it, until a single node remains as the root.
        tree.root = level.front().page;
    }
    return tree;
}

void putDate(char* p, const QDate& d)
{
    p[0] = char(d.year() - 1900);
    p[1] = char(d.month());
    p[2] = char(d.day());
}

QByteArray indexImage(const DbfFile& file, const QVector<Tag>& tags)
{
    const QString dbfPath = file.path();
    QByteArray image(headerPages * pageSize, '\0');
    QVector<int> tagHeaders;
    for (qsizetype i = 0; i < tags.size(); ++i)
        tagHeaders.append(appendBlock(image));
    for (qsizetype i = 0; i < tags.size(); ++i) {
        const Tag& tag = tags[i];
        const int firstPage = int(image.size() / pageSize);
        const Tree tree = appendTree(image, tag.keys);
        char* h = pageAt(image, tagHeaders[i]);
        put32(h, quint32(tree.root));
        // Counts this tag's tree pages plus the two pages of its own header block, as unusedPages
        // expects.
        put32(h + 4, quint32(image.size() / pageSize - firstPage + 2));
        // Flag 0x08 marks a descending tag; TagTree checks it against the catalogue's direction.
        h[8] = char((tag.keys.type == 'C' ? 0x10 : 0) | (tag.keys.descending ? 0x08 : 0));
        h[9] = tag.keys.type;
        put16(h + 12, quint16(tag.keys.keyLength));
        put16(h + 14, quint16(keysPerNode(tag.keys.keyLength)));
        put16(h + 16, tag.keys.type == 'D' ? 1 : 0);
        put16(h + 18, quint16(keyRecordLength(tag.keys.keyLength)));
        h[20] = 2;
        std::memcpy(h + 24, tag.expression.constData(), size_t(std::min<qsizetype>(tag.expression.size(), 219)));
        h[246] = 1;
        put32(h + 248, quint32(tree.firstLeaf));
        put32(h + 252, quint32(tree.lastLeaf));

        // Entries start one entry after the start of page 1, where tagHeaderPage looks for them.
        char* e = image.data() + pageSize + tagEntrySize * (i + 1);
        put32(e, quint32(tagHeaders[i]));
        std::memcpy(e + 4, tag.name.constData(), size_t(tag.name.size()));
        e[15] = 0x10;
        e[19] = 0x02;
        e[20] = tag.keys.type;
    }
    char* h = image.data();
    const QDate today = QDate::currentDate();
    h[0] = 2;
    putDate(h + 1, today);
    // The table's base name, cut to at most 15 encoded bytes.
    const QByteArray table = Cp932::truncate(Cp932::encode(QFileInfo(dbfPath).completeBaseName()).bytes, 15);
    std::memcpy(h + 4, table.constData(), size_t(table.size()));
    put16(h + 20, blockSize / pageSize);
    put16(h + 22, blockSize);
    h[24] = 1;
    h[25] = 48;
    // With 32-byte entries, tagHeaderPage reads tag names as 11 bytes.
    h[26] = tagEntrySize;
    put16(h + 28, quint16(tags.size()));
    // The total page count, which TagTree's allocate treats as the next free page.
    put32(h + 32, quint32(image.size() / pageSize));
    putDate(h + 44, today);
    h[pageSize + 17] = 1;   // readers that follow dBASE IV expect it
    const QByteArray stamp = tableStamp(file.recordCount(), file.contentHash());
    // The stamp ties the index to the table's current record count and content hash; stampMatches
    // and updateIndexInPlace compare it.
    std::memcpy(h + stampAt, stamp.constData(), stampSize);
    return image;
}

void writeIndex(DbfFile& file, const TableDef& def, const QString& mdxPath)
{
    const QByteArray image = indexImage(file, tagsOf(file, def));
    // Written beside the old file and renamed over it, so a crash leaves the old index or the
    // new one, never half; a crash's leftover is removed when the table is next opened. Not
    // synced to disk: the table's own writes are not either, and a sync on every post would
    // slow the filling of the scratch tables tenfold.
    const QString temporary = QString("%1.%2.tmp").arg(mdxPath).arg(::getpid());
    const QFileInfo old(mdxPath);
    QFile out(temporary);
    // A new file takes the old index's permissions, or PrivateFiles::fileMode when there is none.
    bool written = out.open(QIODevice::WriteOnly | QIODevice::Truncate, old.exists() ? old.permissions() : PrivateFiles::fileMode)
        && out.write(image) == image.size() && out.flush();
    QString reason = out.errorString();
    out.close();
    // The rename replaces the old index in one step.
    if (written && ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(mdxPath).constData()) != 0) {
        written = false;
        reason = ioReason(errno);
    }
    if (!written) {
        QFile::remove(temporary);
        throw DbError(QString("インデックス「%1」を書き込めません（%2）: %3").arg(old.fileName(), reason, mdxPath));
    }
    // Only after a successful rename is the image cached as the basis for later in-place changes.
    rememberIndex(mdxPath, image);
    file.markProductionIndex(def.taggedFields());
}

// Temporaries NAME.MDX.<pid>.tmp of processes that no longer run.
void removeLeftovers(const QString& mdxPath)
{
    const QFileInfo index(mdxPath);
    const QString prefix = index.fileName() + '.';
    const QStringList names = index.dir().entryList({prefix + "*.tmp"}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        bool number = false;
        // The text between "NAME.MDX." and ".tmp" must be a number; other names are skipped.
        const qint64 pid = name.mid(prefix.size(), name.size() - prefix.size() - 4).toLongLong(&number);
        // ESRCH from a signal-0 kill means no such process. A process that exists but cannot be
        // signalled keeps its file, and so does this process.
        if (number && pid > 0 && pid != ::getpid() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
            QFile::remove(index.dir().filePath(name));
    }
}

bool stampMatches(const DbfFile& file, const QString& mdxPath)
{
    QFile in(mdxPath);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = in.read(stampAt + stampSize);
    // A missing or short file also fails, and the index is rebuilt.
    return head.size() == stampAt + stampSize && head.mid(stampAt) == tableStamp(file.recordCount(), file.contentHash());
}

std::function<void(const QString&)>& slowRepairNotice()
{
    // Empty until setSlowIndexRepairNotice sets it; mendProductionIndex checks it before calling.
    static std::function<void(const QString&)> notice;
    return notice;
}

} // namespace

QString productionIndexPath(const QString& dbfPath, const TableDef& def)
{
    const QFileInfo table(dbfPath);
    // A table whose file name matches the catalogue's template file, in any letter case, uses the
    // template's index.
    const bool isTemplate = !def.templateFile.isEmpty() && table.fileName().compare(def.templateFile, Qt::CaseInsensitive) == 0;
    const QString listedIndex = isTemplate ? def.templateIndexFile : def.indexFile;
    if (listedIndex.isEmpty())
        return {};
    const QString listedTable = isTemplate ? def.templateFile : def.fileName;
    // A table under another name gets its own base name with the listed index's suffix, so a copy
    // named COPY.DBF with X.MDX listed uses COPY.MDX.
    const QString name = table.fileName() == listedTable ? listedIndex
                                                         : table.completeBaseName() + '.' + QFileInfo(listedIndex).suffix();
    return TablePath::resolve(table.absoluteDir().filePath(name));
}

void writeProductionIndex(const QString& dbfPath)
{
    auto file = DbfFile::open(QFileInfo(dbfPath).absoluteFilePath());
    const TableDef& def = catalogued(*file);
    // A table without tags gets no index file.
    if (def.tags.isEmpty())
        return;
    writeIndex(*file, def, productionIndexPath(file->path(), def));
}

void mendProductionIndex(DbfFile& file)
{
    const TableDef* def = Catalogue::find(file.fileName());
    if (!def || def->tags.isEmpty())
        return;
    const QString mdxPath = productionIndexPath(file.path(), *def);
    // Leftover temporaries are cleared before the stamp check, whether or not a rebuild follows.
    removeLeftovers(mdxPath);
    // A table that is neither marked as indexed nor has an index file on disk is left without one.
    if (!file.hasProductionIndex() && !QFileInfo::exists(mdxPath))
        return;
    if (stampMatches(file, mdxPath))
        return;
    QElapsedTimer timer;
    timer.start();
    try {
        writeIndex(file, *def, mdxPath);
    } catch (const DbError&) {
        return;   // a read-only folder: the table still reads; a post will say what is wrong
    }
    // The notice is given only for a rebuild that took more than a second.
    if (timer.elapsed() > 1000 && slowRepairNotice())
        slowRepairNotice()(QString("   インデックス「%1」を作り直しました（前回、更新の途中で終わっていました）。  ")
                               .arg(QFileInfo(mdxPath).fileName()));
}

void setSlowIndexRepairNotice(std::function<void(const QString&)> notice) { slowRepairNotice() = std::move(notice); }

namespace {
// Nesting depth of withIndexesDeferred, and the paths of tables written while it was above zero,
// each listed once.
int deferDepth = 0;
QStringList deferred;
} // namespace

void keepProductionIndexCurrent(DbfFile& file, const DbfFile::Change* change)
{
    const TableDef* def = Catalogue::find(file.fileName());
    if (!def || def->tags.isEmpty())
        return;
    const QString mdxPath = productionIndexPath(file.path(), *def);
    if (!file.hasProductionIndex() && !QFileInfo::exists(mdxPath))
        return;
    if (deferDepth > 0) {
        if (!deferred.contains(file.path()))
            deferred << file.path();
        return;
    }
    try {
        // Without a change record, or when the in-place update declines, the index is rewritten
        // whole.
        if (!change || !updateIndexInPlace(file, *def, mdxPath, *change))
            writeIndex(file, *def, mdxPath);
    } catch (const DbError& e) {
        // The record write has already happened; only the index failed, which IndexNotUpdated
        // reports.
        throw IndexNotUpdated(QString("レコードは保存しましたが、インデックスを更新できませんでした。%1").arg(e.message()));
    }
}

void withIndexesDeferred(const std::function<void()>& fill)
{
    ++deferDepth;
    auto catchUp = [] {
        // Only the outermost call catches up. The list is taken and cleared first, and each
        // table's index is rewritten whole, since its individual changes were not kept.
        if (--deferDepth > 0)
            return;
        const QStringList paths = std::exchange(deferred, {});
        for (const QString& path : paths)
            keepProductionIndexCurrent(*DbfFile::open(path), nullptr);
    };
    try {
        fill();
    } catch (...) {
        // The catch-up also runs when fill throws, so deferred tables still get their indexes
        // before the exception continues.
        catchUp();
        throw;
    }
    catchUp();
}
