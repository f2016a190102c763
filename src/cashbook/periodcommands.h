#pragma once

// The cash book's period commands, as the main screen and the journal's menu ファイル run them.

// The main screen's entry to the cash book: true when the journal may open, that is when a
// period exists, or when none did and the new-period screen registered one.
bool EnterCashBook();

// What the journal does after a command: nothing; take up the current period (its name,
// days and folder may all have changed); or show that no period is left.
enum class PeriodChange { None, Current, NoPeriod };

// 新規作成: the new-period screen; a registered period makes the latest period current.
PeriodChange NewPeriodCommand();

// 開く: the periods screen. An opened period is current; after an edit the current period
// stays current with its new name and days; after a deletion the latest period is current,
// or none when none is left.
PeriodChange OpenPeriodCommand();

// 次年度繰越処理: refused while no period exists; a carried-forward period makes the latest
// period current.
PeriodChange CarryForwardCommand();
