#pragma once

// What the journal's menus 印 刷 and 予算書作成 open, each on the current period; with no period
// current they say so and open nothing.
void PrintCashBookByDate();      // 現預金出納帳(日付順)
void PrintCashBookByAccount();   // 現預金出納帳(科目別)
void PrintJournalByAccount();    // 科目別仕訳帳
void PrintTotalsByAccount();     // 科目別集計表
void PrintStatement();           // 収支計算書
void OpenBudget();               // 予算書作成
