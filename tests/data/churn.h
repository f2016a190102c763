#pragma once
#include "table.h"

#include <QVariant>

#include <functional>

// Hundreds of single posts into AITESAKI (tags ﾌﾘｶﾞﾅ, 28 keys a node, and 相手先番号): appends
// that split leaves and inner nodes into a tree of three levels, edits that move keys, two thirds
// of the keys moved from the front of both tags to their end (leaves emptied and joined), and
// deletions. step is called after each post with the number of posts so far.
inline void churnCounterparties(const QString& path, const std::function<void(int)>& step)
{
    Table t(path);
    int posts = 0;
    auto post = [&] {
        t.post();
        step(++posts);
    };
    auto set = [&](const QVariant& number, const QString& kana) {
        t.field("相手先番号").setValue(number);
        t.field("ﾌﾘｶﾞﾅ").setAsString(kana);
        post();
    };
    auto kana = [](int i) { return QString(i % 3 != 0 ? "ｱ%1" : "ｶ%1").arg((i * 31) % 400); };
    for (int i = 1; i <= 1000; ++i) {
        t.append();
        set(i % 13 ? QVariant((i * 7919) % 1200 - 200) : QVariant(), i % 17 ? kana(i) : QString());
    }
    for (int k = 1; k <= 300; ++k) {
        const int recno = 1 + (k * 337) % 1000;
        t.moveTo(recno - 1);
        t.edit();
        set((k * 104729) % 1500 - 300, kana(k * 7 + 1));
    }
    for (int recno = 1; recno <= 1000; ++recno) {
        t.moveTo(recno - 1);
        if (!t.field("ﾌﾘｶﾞﾅ").asString().startsWith("ｱ"))
            continue;
        t.edit();
        set(t.field("相手先番号").asFloat() + 5000, "ﾝ" + t.field("ﾌﾘｶﾞﾅ").asString());
    }
    for (int k = 0; k < 20; ++k) {
        t.last();
        t.deleteRecord();
        step(++posts);
    }
}
