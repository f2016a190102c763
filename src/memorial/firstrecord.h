#pragma once
#include "fieldbinder.h"
#include "table.h"

// The boxes bound to a one-record settings table written into its record (made when the
// table has none), and read back.
inline void StoreFirstRecord(Table& table, FieldBinder& binder)
{
    table.refresh();
    table.first();
    if (table.eof())
        table.append();
    else
        table.edit();
    binder.store();
    table.post();
    table.refresh();
    table.first();
    binder.load();
}
