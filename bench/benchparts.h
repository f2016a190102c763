#pragma once
#include "catalogue.h"
#include "dbffile.h"
#include "kanatabs.h"
#include "table.h"
#include "tablepath.h"

#include <QDir>
#include <map>
#include <vector>

#include <benchmark/benchmark.h>

// Rows by table file, in each table's field order.
using BenchRows = std::map<QString, std::vector<QVariantList>>;

// Every table of the catalogue in folder, which becomes the data folder, filled from rows with
// the bulk writer.
inline void WriteDataFolder(const QString& folder, BenchRows& rows)
{
    TablePath::setDataFolder(folder);
    for (const TableDef& t : Catalogue::tables())
        DbfFile::create(QDir(folder).filePath(t.fileName), t.fields, t.taggedFields(), rows[t.fileName]);
}

// The baseline of a list: one plain read of a text field of every record of the table.
inline void ReadEveryRecord(benchmark::State& state, const QString& table, const QString& field)
{
    for (auto _ : state) {
        Table t(table);
        int length = 0;
        for (t.first(); !t.eof(); t.next())
            length += int(t.field(field).asString().size());
        benchmark::DoNotOptimize(length);
    }
}

// A kana-tab screen going through its eleven tabs, one switch an iteration.
inline void SwitchKanaTabs(benchmark::State& state, QWidget& screen)
{
    auto* tabs = screen.findChild<KanaTabBar*>();
    int tab = 0;
    for (auto _ : state) {
        tab = (tab + 1) % 11;
        tabs->setCurrentIndex(tab);
    }
}
