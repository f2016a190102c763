/*
 * Gives each test a fresh temporary data folder, which SetUp registers with TablePath, plus
 * helpers that work on files in that folder by name. create writes an empty table from its
 * catalogue definition and then its production index, and readFile and writeFile move raw bytes in
 * and out.
 */
#pragma once
#include "catalogue.h"
#include "dbffile.h"
#include "mdx.h"
#include "tablepath.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A fresh data folder per test, with tables of the catalogue and their production indexes.
class TableFolder : public ::testing::Test {
protected:
    void SetUp() override { TablePath::setDataFolder(dir.path()); }

    void create(const QString& name)
    {
        const TableDef* def = Catalogue::find(name);
        // ASSERT_NE returns from create on failure, so no file is written for a name the catalogue
        // lacks.
        ASSERT_NE(def, nullptr);
        DbfFile::create(dir.filePath(name), def->fields, def->taggedFields());
        writeProductionIndex(dir.filePath(name));
    }

    QByteArray readFile(const QString& name)
    {
        QFile f(dir.filePath(name));
        // Returns an empty array when the file cannot be opened, so a missing file looks the same
        // as an empty one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    QTemporaryDir dir;
};
