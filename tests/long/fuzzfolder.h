/*
 * Builds a temporary data folder once per process and points TablePath at it. It then creates
 * DANSETAI.dbf and KAKOCHO.dbf from their catalogue definitions, each with a production index, and
 * returns the folder path on every call.
 */
#pragma once
#include "catalogue.h"
#include "dbffile.h"
#include "mdx.h"
#include "tablepath.h"

#include <QDir>
#include <QTemporaryDir>
#include <QVariantList>

// A small data folder the fuzz targets read against: households and members with Japanese
// text and empty values.
inline QString fuzzFolder()
{
    static QTemporaryDir dir;
    // The initializer runs only on the first call; later calls reuse the folder, which lives until
    // the process ends.
    static const bool made = [] {
        TablePath::setDataFolder(dir.path());
        auto create = [](const char* name, const std::vector<QVariantList>& rows) {
            const TableDef* def = Catalogue::find(name);
            const QString path = QDir(dir.path()).filePath(name);
            DbfFile::create(path, def->fields, def->taggedFields(), rows);
            writeProductionIndex(path);
        };
        // The rows hold 8, 9 and 5 values, and one has a negative number and empty texts, giving
        // edge values to read.
        create("DANSETAI.dbf", {{1, "山田 太郎", "ﾔﾏﾀﾞ ﾀﾛｳ", "檀家", QDate(1990, 4, 1), "平成 02年04月01日", "123-4567", "東町1-2"},
                                {2, "髙橋", "ﾀｶﾊｼ", "", QVariant(), "", "", "", "髙田"},
                                {-3, "", "", "", QDate(2024, 2, 29)}});
        create("KAKOCHO.dbf", {{1, 1, "釋浄念", "ｼｬｸｼﾞｮｳﾈﾝ", "一郎", 88, "男", QDate(2001, 5, 1), "平成 13年05月01日"},
                               {2, 2, "", "", "花子", QVariant(), "女"}});
        return true;
    }();
    (void)made;
    return dir.path();
}
