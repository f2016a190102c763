#pragma once
#include "ledgerrecordform.h"

// お参り台帳: one visit of a household, in VisitMode.
class TOmairiForm : public LedgerRecordForm {
    Q_OBJECT
public:
    explicit TOmairiForm(QWidget* parent = nullptr);
};
