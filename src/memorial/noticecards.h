#pragma once
#include "cardsheet.h"

#include <QStringList>

// The message sides of the notice postcards (100 × 148 mm), drawn from a row of their hand-over
// file in 0.1 mm as the address cards are. A cell is drawn only when it holds a value.

// A hand-over cell without a value: empty, or blanks only (a null field is handed over as one).
bool BlankCell(const QString& cell);

// The age a card prints for a 享年 cell: 零歳 for 0, nothing for 999, for an empty cell, for
// one that is not a whole number or for one outside 0-999.
QString CardAge(const QString& cell);

// The era date in kanji for a date cell (yyyy/mm/dd); nothing when it holds no valid date.
QString CardEraDate(const QString& cell);

struct AnniversaryCardOptions {
    int faceChoice = 0;         // " フォントの字体 "
    bool withRelation = true;   // " 続柄の表示 " at "表示する"
    int year = 0;               // the year chosen on the anniversary screen
    QString nameTerm;           // S戒名
    QString ageTerm;            // S享年
    QStringList wording;        // 表題, 文例1 … 文例5 as their boxes hold them
    CardTarget target = CardTarget::Printer;
};

// The anniversary notice (THagakiUraAForm) of one row of NenkaiHagakiTemp.csv: 戸主氏名, 戒名,
// 俗名, 年回名, 命日和暦, 享年, 関係者, 指定年命日, 命日西暦.
ReportPage AnniversaryCard(const QStringList& row, const AnniversaryCardOptions& options);

struct PerpetualCardOptions {
    int faceChoice = 0;
    bool withHonorific = true;  // " 敬称(様)の表示 " at "表示する"
    QStringList wording;        // 表題, 文例1 … 文例7
    CardTarget target = CardTarget::Printer;
};

// The perpetual-service notice (THagakiUraBForm) of one row of EitaikyoHagakiTemp.csv: 戸主氏名,
// then 戒名 and 俗名 of up to six members.
ReportPage PerpetualCard(const QStringList& row, const PerpetualCardOptions& options);
