#pragma once
#include "kanatabs.h"
#include "table.h"

#include <benchmark/benchmark.h>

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
