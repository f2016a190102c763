#pragma once
#include "ledgerrecordform.h"

// お参り台帳: one visit of a household, in VisitMode (510/550 add, 520/560 edit, 530/570 delete).
class TOmairiForm : public LedgerRecordForm {
    Q_OBJECT
public:
    explicit TOmairiForm(QWidget* parent = nullptr);
};
