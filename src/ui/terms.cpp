/*
 * Builds the temple's wording from the first record of YOUGO.dbf, which gives eight terms and the
 * set-up flag, and of YOUGO2.DBF, which gives S歿日; an empty table leaves its fields at their
 * defaults.
 */
#include "terms.h"

#include "table.h"

Terms Terms::read()
{
    Terms t;
    Table yougo("YOUGO.dbf");
    yougo.first();
    // first() runs before the emptiness check, so a table with records is read from its first one,
    // and any later records are never consulted.
    if (!yougo.isEmpty()) {
        t.S檀家 = yougo.field("S檀家").asString();
        t.S戒名 = yougo.field("S戒名").asString();
        t.S年忌法要 = yougo.field("S年忌法要").asString();
        t.S過去帳 = yougo.field("S過去帳").asString();
        t.S檀信徒 = yougo.field("S檀信徒").asString();
        t.S入檀年月日 = yougo.field("S入檀年月日").asString();
        t.S年忌 = yougo.field("S年忌").asString();
        t.S享年 = yougo.field("S享年").asString();
        t.初期設定済 = yougo.field("初期設定済").asBoolean();
    }
    Table yougo2("YOUGO2.DBF");
    yougo2.first();
    if (!yougo2.isEmpty())
        t.S歿日 = yougo2.field("S歿日").asString();
    return t;
}
