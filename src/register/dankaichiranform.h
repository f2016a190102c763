#pragma once
#include "householdsearch.h"
#include "table.h"
#include "terms.h"

#include <QDialog>

class DataGrid;

// The household list: every household in a chosen order and office filter, read-only but for
// the reading, mobile and e-mail, and its two prints. Sets ListSortOrder while it is open.
class TDankaIchiranForm : public QDialog {
    Q_OBJECT
public:
    explicit TDankaIchiranForm(const QString& caption, QWidget* parent = nullptr);
    ~TDankaIchiranForm() override;

private:
    void showOrder(int listSortOrder);
    void showOffices(OfficeFilter office);
    bool registerEmpty();

    Terms terms_;
    Table households_;
    DataGrid* grid_;
    OfficeFilter office_ = OfficeFilter::All;
};
