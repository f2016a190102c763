/*
 * Keeps an existing production index current after a single write to its table by editing the tag
 * B-trees in a cached copy of the file, then writing back only the blocks it touched. The cache
 * maps the index path to an image together with the file size and modification time it was read or
 * written at, and the image is re-read whenever the file no longer matches them. A change is
 * attempted only when the index stamp equals the stamp of the table before the write. Any layout
 * that does not match what this program writes throws NotOurs inside the edit; that drops the
 * cached entry and makes updateIndexInPlace return false, so the caller rewrites the index whole.
 * The writing order is: clear the stamp, write the changed blocks, then write page 0 with the new
 * stamp.
 */
#include "mdxupkeep.h"
#include "catalogue.h"
#include "cp932.h"
#include "dberror.h"
#include "littleendian.h"
#include "mdxkeys.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>

using LittleEndian::get32;
using LittleEndian::put32;

namespace Mdx {

namespace {

// The file is not as this program leaves it: the change is dropped and the index rewritten.
struct NotOurs {};

struct IndexState {
    QByteArray image;
    // -1 marks an entry that has never been stat'ed, so the first comparison with the file always
    // fails and the file is read.
    qint64 size = -1;
    qint64 mtimeNs = -1;
};

QHash<QString, IndexState>& states()
{
    // A function-local static, shared by every table's index for the life of the process.
    static QHash<QString, IndexState> s;
    return s;
}

bool statIndex(const QString& path, qint64& size, qint64& mtimeNs)
{
    struct stat st;
    // A missing path or anything other than a regular file counts as no index.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    size = st.st_size;
    // Nanosecond modification time from st_mtim, so that two writes within one second still
    // differ.
    mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

// The file's pages in memory and which of them a change touched.
class IndexPages {
public:
    explicit IndexPages(QByteArray& image) : image_(image) {}

    char* block(int page)
    {
        // Pages inside the file header and tag table are refused, as is any block that would reach
        // past the image; either case means the tree points somewhere this program never writes a
        // node.
        if (page < headerPages || qint64(page) * pageSize + blockSize > image_.size())
            throw NotOurs {};
        return image_.data() + qint64(page) * pageSize;
    }
    // A std::set, so each block is written once and in ascending page order.
    void touch(int page) { dirty_.insert(page); }
    const std::set<int>& touched() const { return dirty_; }

    // A new block at the end of the file.
    int allocate()
    {
        // The header's page count at offset 32 is the next free page. updateIndexInPlace checks
        // that it equals the image size, so the new block starts exactly where the append puts it.
        const int page = int(get32(image_.constData() + 32));
        image_.append(QByteArray(blockSize, '\0'));
        put32(image_.data() + 32, quint32(page + blockSize / pageSize));
        // Only the new block is touched; the changed page count reaches disk because
        // writeIndexPages always writes page 0.
        touch(page);
        return page;
    }

private:
    QByteArray& image_;
    std::set<int> dirty_;
};

// One tag's B-tree. A leaf holds entries (record number, key) in key order, equal keys by
// record number, and a zero pointer after its last entry; an inner node holds one entry per
// child with the child's highest key, its count being one less than its children.
class TagTree {
public:
    TagTree(IndexPages& pages, int headerPage, const KeyKind& kind) : pages_(pages), headerPage_(headerPage), kind_(kind)
    {
        const char* h = pages_.block(headerPage);
        recordLength_ = keyRecordLength(kind.keyLength);
        capacity_ = keysPerNode(kind.keyLength);
        // Matches the fields indexImage writes into a tag header. Example: a key length of 12
        // needs a record length of (12 + 7) & ~3 = 16 and a capacity of (1024 - 12) / 16 = 63.
        if (h[9] != kind.type || LittleEndian::get16(h + 12) != kind.keyLength || LittleEndian::get16(h + 14) != capacity_
            || LittleEndian::get16(h + 18) != recordLength_ || ((h[8] & 0x08) != 0) != kind.descending)
            throw NotOurs {};
    }

    void insert(const char* key, quint32 recno)
    {
        const int root = rootPage();
        // When the root splits, a new inner root is made over the old root and its new right half.
        // Two entries mean a stored count of 1, as inner nodes count one less than their children.
        if (const int right = insertBelow(root, key, recno, 0)) {
            Node top {pages_.allocate(), false, {}, recordLength_};
            top.append(quint32(root), highestKey(root));
            top.append(quint32(right), highestKey(right));
            store(top);
            setHeader(0, top.page);
            grow(+1);
        }
    }

    void remove(const char* key, quint32 recno)
    {
        removeBelow(rootPage(), key, recno, 0);
        // An inner root left with a single child is replaced by that child, level by level, and
        // each dropped level gives up its block.
        for (Node root = load(rootPage()); !root.leaf && root.size() == 1; root = load(rootPage())) {
            setHeader(0, int(root.pointer(0)));
            grow(-1);
        }
    }

    // The first and last leaves, which the tag header names.
    void finish()
    {
        setHeader(248, edgeLeaf(false));
        setHeader(252, edgeLeaf(true));
    }

private:
    struct Node {
        int page;
        bool leaf;
        // For an inner node this is the stored count plus one records, the last one being the
        // rightmost child.
        QByteArray entries;   // recordLength bytes each; an inner node's rightmost child included
        int length = 0;

        int size() const { return length ? int(entries.size() / length) : 0; }
        quint32 pointer(int i) const { return get32(entries.constData() + qsizetype(i) * length); }
        const char* key(int i) const { return entries.constData() + qsizetype(i) * length + 4; }
        void setKey(int i, const char* key, int keyLength) { std::memcpy(entries.data() + qsizetype(i) * length + 4, key, size_t(keyLength)); }
        void insertAt(int i, quint32 pointer, const char* key, int keyLength)
        {
            QByteArray e(length, '\0');
            put32(e.data(), pointer);
            std::memcpy(e.data() + 4, key, size_t(keyLength));
            entries.insert(qsizetype(i) * length, e);
        }
        // Copies length - 4 bytes, the whole key area of a record, rather than only the key
        // length.
        void append(quint32 pointer, const char* key) { insertAt(size(), pointer, key, length - 4); }
        void erase(int i) { entries.remove(qsizetype(i) * length, length); }
    };

    // Offset 0 of the tag header holds the root page.
    int rootPage() { return int(get32(pages_.block(headerPage_))); }

    void setHeader(int offset, int value)
    {
        char* h = pages_.block(headerPage_);
        // The header is touched only when the value really changes, so a change that leaves the
        // root and edge leaves alone writes no header block.
        if (get32(h + offset) != quint32(value)) {
            put32(h + offset, quint32(value));
            pages_.touch(headerPage_);
        }
    }

    // Blocks taken (+1) or given up (-1) by the tag; a given-up block stays in the file unused
    // until the index is next written whole.
    void grow(int blocks)
    {
        char* h = pages_.block(headerPage_);
        // Offset 4 counts pages, so one block is two pages.
        put32(h + 4, quint32(int(get32(h + 4)) + blocks * (blockSize / pageSize)));
        pages_.touch(headerPage_);
    }

    bool isLeaf(const char* block) const
    {
        const quint32 n = get32(block);
        if (n > quint32(capacity_))
            throw NotOurs {};
        // A count above capacity is corrupt. A leaf is a node whose pointer after its last entry
        // is 0. A count equal to capacity can only be a leaf, since an inner node is split before
        // it holds more than capacity records (count capacity - 1); for it the slot is not read,
        // as it may lie past the block's end (8 + 64 * 16 > 1024).
        return !(n < quint32(capacity_) && get32(block + 8 + n * quint32(recordLength_)) != 0);
    }

    Node load(int page)
    {
        const char* b = pages_.block(page);
        const bool leaf = isLeaf(b);
        // An inner node loads one more record than its count, which is its rightmost child.
        const int entries = int(get32(b)) + (leaf ? 0 : 1);
        return Node {page, leaf, QByteArray(b + 8, qsizetype(entries) * recordLength_), recordLength_};
    }

    void store(const Node& n)
    {
        char* b = pages_.block(n.page);
        // The block is zeroed first, which leaves a leaf's trailing pointer at 0 and clears the
        // bytes of entries that were removed.
        std::memset(b, 0, blockSize);
        put32(b, quint32(n.size() - (n.leaf ? 0 : 1)));
        std::memcpy(b + 8, n.entries.constData(), size_t(n.entries.size()));
        pages_.touch(n.page);
    }

    int fill(int page) { return load(page).size(); }

    // The key of the last entry below page, and its record number.
    const char* highestKey(int page)
    {
        const char* b = pages_.block(page);
        const quint32 n = get32(b);
        if (isLeaf(b) && n == 0)
            throw NotOurs {};
        // Returns a pointer into the image, valid only until the next allocate, whose append may
        // move the data; each caller copies it at once. For an inner node the entry after the
        // count is the rightmost child, whose key is kept as the subtree's highest.
        return b + 8 + (isLeaf(b) ? n - 1 : n) * quint32(recordLength_) + 4;
    }

    quint32 highestRecno(int page)
    {
        // The depth limit stops a cycle of pages from looping forever.
        for (int depth = 0; depth < 32; ++depth) {
            const char* b = pages_.block(page);
            const quint32 n = get32(b);
            if (isLeaf(b) && n == 0)
                throw NotOurs {};
            if (isLeaf(b))
                return get32(b + 8 + (n - 1) * quint32(recordLength_));
            page = int(get32(b + 8 + n * quint32(recordLength_)));
        }
        throw NotOurs {};
    }

    int edgeLeaf(bool last)
    {
        int page = rootPage();
        for (int depth = 0; depth < 32; ++depth) {
            const char* b = pages_.block(page);
            if (isLeaf(b))
                return page;
            // Follows the first child, or the rightmost child at slot count, down to a leaf.
            page = int(get32(b + 8 + (last ? get32(b) * quint32(recordLength_) : 0)));
        }
        throw NotOurs {};
    }

    int compare(const char* keyA, quint32 recnoA, const char* keyB, quint32 recnoB) const
    {
        const int c = compareKeys(kind_, keyA, keyB);
        return c != 0 ? c : (recnoA < recnoB ? -1 : (recnoA > recnoB ? 1 : 0));
    }

    // The child whose range holds (key, recno): the first whose highest entry is not below it.
    int childFor(const Node& n, const char* key, quint32 recno)
    {
        for (int i = 0; i + 1 < n.size(); ++i) {
            const int c = compareKeys(kind_, key, n.key(i));
            // Separators hold keys but no record numbers, so when equal keys span several
            // children, the highest record number below the child decides where the entry belongs.
            if (c < 0 || (c == 0 && recno <= highestRecno(int(n.pointer(i)))))
                return i;
        }
        // Anything beyond every earlier separator goes to the rightmost child.
        return n.size() - 1;
    }

    // The first leaf entry not below (key, recno).
    int leafPosition(const Node& n, const char* key, quint32 recno) const
    {
        int low = 0, high = n.size();
        while (low < high) {
            const int mid = (low + high) / 2;
            // A lower bound on (key, record number), so equal keys stay ordered by record number.
            if (compare(n.key(mid), n.pointer(mid), key, recno) < 0)
                low = mid + 1;
            else
                high = mid;
        }
        return low;
    }

    // Returns the page of the node's new right half when it split, else 0.
    int insertBelow(int page, const char* key, quint32 recno, int depth)
    {
        if (depth > 32)
            throw NotOurs {};
        Node n = load(page);
        if (n.leaf) {
            n.insertAt(leafPosition(n, key, recno), recno, key, kind_.keyLength);
        } else {
            const int i = childFor(n, key, recno);
            const int child = int(n.pointer(i));
            const int right = insertBelow(child, key, recno, depth + 1);
            // The child's highest key may have changed. If it split, its left half stays at i and
            // its new right half is added after it.
            n.setKey(i, highestKey(child), kind_.keyLength);
            if (right)
                n.insertAt(i + 1, quint32(right), highestKey(right), kind_.keyLength);
        }
        if (n.size() <= capacity_) {
            store(n);
            return 0;
        }
        // Example: a leaf with capacity 63 holding 64 entries splits into 32 and 32. Splitting an
        // inner node moves its rightmost child record to the right half, and the left half's new
        // last record becomes its rightmost pointer on store.
        Node right {pages_.allocate(), n.leaf, n.entries.mid(qsizetype(n.size() / 2) * recordLength_), recordLength_};
        n.entries.truncate(qsizetype(n.size() / 2) * recordLength_);
        store(n);
        store(right);
        grow(+1);
        return right.page;
    }

    void removeBelow(int page, const char* key, quint32 recno, int depth)
    {
        if (depth > 32)
            throw NotOurs {};
        Node n = load(page);
        if (n.leaf) {
            const int at = leafPosition(n, key, recno);
            // The record must be found under its old key; otherwise the index does not match the
            // table and is rebuilt.
            if (at >= n.size() || n.pointer(at) != recno || compareKeys(kind_, n.key(at), key) != 0)
                throw NotOurs {};
            n.erase(at);
        } else {
            const int i = childFor(n, key, recno);
            const int child = int(n.pointer(i));
            removeBelow(child, key, recno, depth + 1);
            // Example: with capacity 63 a child below 15 entries is mended, but never the only
            // child of its parent.
            if (fill(child) < std::max(2, capacity_ / 4) && n.size() > 1)
                mendChild(n, i);
            else
                n.setKey(i, highestKey(child), kind_.keyLength);
        }
        store(n);
    }

    // A child grown too sparse joins a neighbour, or takes entries from it when both together
    // would not fit in one node.
    void mendChild(Node& parent, int i)
    {
        // The neighbour to the right is used, or the one to the left when i is the last child.
        const int left = i + 1 < parent.size() ? i : i - 1;
        Node a = load(int(parent.pointer(left)));
        Node b = load(int(parent.pointer(left + 1)));
        // The merge keeps inner nodes valid because a's rightmost record already carries a's
        // highest key. b's block is abandoned, not reused.
        if (a.size() + b.size() <= capacity_) {
            a.entries += b.entries;
            store(a);
            parent.erase(left + 1);
            grow(-1);
        } else {
            const QByteArray both = a.entries + b.entries;
            // Example: 10 and 60 entries with capacity 63 become 35 and 35.
            const qsizetype half = qsizetype((a.size() + b.size()) / 2) * recordLength_;
            a.entries = both.left(half);
            b.entries = both.mid(half);
            store(a);
            store(b);
            parent.setKey(left + 1, highestKey(b.page), kind_.keyLength);
        }
        parent.setKey(left, highestKey(a.page), kind_.keyLength);
    }

    IndexPages& pages_;
    int headerPage_;
    KeyKind kind_;
    int recordLength_ = 0;
    int capacity_ = 0;
};

// Blocks no tag uses any more: what the file holds beyond its header and the tags' own blocks.
int unusedPages(IndexPages& pages, const QByteArray& image)
{
    int used = headerPages;
    const int tags = LittleEndian::get16(image.constData() + 28);
    for (int k = 0; k < tags; ++k)
        used += int(get32(pages.block(int(get32(image.constData() + pageSize + tagEntrySize * (k + 1)))) + 4));
    // A freshly written index gives 0; blocks abandoned by merges and root collapses make the
    // result grow.
    return int(get32(image.constData() + 32)) - used;
}

void writeIndexPages(const QString& path, const QByteArray& image, const std::set<int>& touched)
{
    // Opened without O_CREAT or O_TRUNC, so only the listed blocks and page 0 change.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    int error = fd < 0 ? errno : 0;
    auto put = [&](qint64 offset, const char* bytes, qint64 length) {
        if (error)
            return;
        const ssize_t written = ::pwrite(fd, bytes, size_t(length), offset);
        // A short write is reported as ENOSPC. After the first error the remaining writes are
        // skipped.
        if (written != length)
            error = written < 0 ? errno : ENOSPC;
    };
    if (!touched.empty())
        put(stampAt, QByteArray(stampSize, '\0').constData(), stampSize);   // marked: being changed
    for (const int page : touched)
        put(qint64(page) * pageSize, image.constData() + qint64(page) * pageSize, blockSize);
    // Page 0 goes last and also carries the page count that allocate raised.
    put(0, image.constData(), pageSize);   // with the new stamp: unmarked
    if (fd >= 0)
        ::close(fd);
    if (error)
        throw DbError(QString("インデックス「%1」を書き込めません（%2）: %3").arg(QFileInfo(path).fileName(), ioReason(error), path));
}

} // namespace

QByteArray tableStamp(int recordCount, quint64 contentHash)
{
    QByteArray stamp(stampSize, '\0');
    // The four-byte mark, then the record count, then the hash in the platform's byte order.
    std::memcpy(stamp.data(), "KSMW", 4);
    put32(stamp.data() + 4, quint32(recordCount));
    std::memcpy(stamp.data() + 8, &contentHash, 8);
    return stamp;
}

void rememberIndex(const QString& mdxPath, const QByteArray& image)
{
    IndexState state {image};
    // If the file cannot be stat'ed, no image is kept, and the next change reads the file again.
    if (statIndex(mdxPath, state.size, state.mtimeNs))
        states().insert(mdxPath, state);
    else
        states().remove(mdxPath);
}

bool updateIndexInPlace(const DbfFile& file, const TableDef& def, const QString& mdxPath, const DbfFile::Change& change)
{
    // operator[] adds a default entry whose -1 size forces a read below. Every early return
    // removes the entry again.
    IndexState& state = states()[mdxPath];
    qint64 size, mtime;
    if (!statIndex(mdxPath, size, mtime)) {
        states().remove(mdxPath);
        return false;
    }
    if (size != state.size || mtime != state.mtimeNs) {
        QFile in(mdxPath);
        if (!in.open(QIODevice::ReadOnly)) {
            states().remove(mdxPath);
            return false;
        }
        // The file changed since it was last seen, so the cached image is replaced by its current
        // contents.
        state = {in.readAll(), size, mtime};
    }
    QByteArray& image = state.image;
    // The index must be the one written for the table as it was before this write, and its page
    // count must match its size, or allocate would place blocks wrongly.
    if (image.size() < headerPages * pageSize || image.mid(stampAt, stampSize) != tableStamp(change.countBefore, change.hashBefore)
        || qint64(get32(image.constData() + 32)) * pageSize != image.size()) {
        states().remove(mdxPath);
        return false;
    }
    IndexPages pages(image);
    try {
        const int unused = unusedPages(pages, image);
        // Too many abandoned blocks trigger a full rewrite, which reclaims them. Example: a
        // 1000-page file allows up to 250 unused pages.
        if (unused < 0 || unused > std::max(64, int(image.size() / pageSize) / 4))
            throw NotOurs {};
        // maxKeyLength bytes fit every key: character keys are capped at it, and numbers and dates
        // use 12 and 8.
        QByteArray before(maxKeyLength, '\0'), after(maxKeyLength, '\0');
        for (const TagDef& t : def.tags) {
            const int field = file.layout().indexOf(t.name);
            if (field < 0)
                throw NotOurs {};
            const KeyKind kind = keyKind(file.layout().fields[field], t.descending);
            const int header = tagHeaderPage(image, Cp932::encode(t.name).bytes);
            if (header == 0)
                throw NotOurs {};
            TagTree tree(pages, header, kind);
            if (change.appended > 0) {
                // Appended records run from change.recno for change.appended records, and each is
                // inserted under its own key.
                for (int r = change.recno; r < change.recno + change.appended; ++r) {
                    recordKey(kind, file.record(r), after.data());
                    tree.insert(after.constData(), quint32(r));
                }
            } else {
                recordKey(kind, change.before.constData(), before.data());
                recordKey(kind, file.record(change.recno), after.data());
                // A rewritten record whose key bytes did not change leaves the tag untouched.
                if (std::memcmp(before.constData(), after.constData(), size_t(kind.keyLength)) != 0) {
                    tree.remove(before.constData(), quint32(change.recno));
                    tree.insert(after.constData(), quint32(change.recno));
                }
            }
            tree.finish();
        }
    } catch (const NotOurs&) {
        // The cached image may be half edited, so it is dropped and the next call reads the file
        // again.
        states().remove(mdxPath);
        return false;
    }
    char* h = image.data();
    const QDate today = QDate::currentDate();
    // Header bytes 44 to 46 hold the date as year - 1900, month and day, as indexImage writes
    // them.
    h[44] = char(today.year() - 1900);
    h[45] = char(today.month());
    h[46] = char(today.day());
    const QByteArray stamp = tableStamp(file.recordCount(), file.contentHash());
    std::memcpy(h + stampAt, stamp.constData(), stampSize);
    try {
        writeIndexPages(mdxPath, image, pages.touched());
    } catch (const DbError&) {
        // The file may be left with a cleared stamp, so nothing cached about it is kept.
        states().remove(mdxPath);
        throw;
    }
    // The new modification time is recorded so that the next change uses the cached image without
    // reading the file.
    if (!statIndex(mdxPath, state.size, state.mtimeNs))
        states().remove(mdxPath);
    return true;
}

} // namespace Mdx
