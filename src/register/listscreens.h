#pragma once
#include "householdsearch.h"
#include "table.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class DataGrid;
class KanaList;
class QDialog;
class QHBoxLayout;
class QPushButton;
struct GridColumn;
struct Terms;

// Heads of household by the kana row of their reading: the eleven tabs over a grid of 戸主氏名
// and ﾌﾘｶﾞﾅ, ordered by ﾌﾘｶﾞﾅ, opening on "ア".
class KanaHouseholdList : public QWidget {
    Q_OBJECT
public:
    explicit KanaHouseholdList(QWidget* parent = nullptr);

    bool isEmpty() const;
    // The selected household into CurrentHouseholdNo; false (and nothing set) when the row is empty.
    bool choose();

signals:
    void clicked();
    void doubleClicked();

private:
    KanaList* list_;
};

// Reports clicks and double clicks anywhere in a grid, on an empty one too.
void WatchClicks(DataGrid* grid, const std::function<void()>& clicked, const std::function<void()>& doubleClicked);

// The columns of the look-up's result grid and of the household list; the fields named in
// editable can be changed in place.
QVector<GridColumn> HouseholdColumns(const Terms& terms, const QStringList& editable);

// Readings typed into the grid's ﾌﾘｶﾞﾅ column become half-width katakana, as in a ﾌﾘｶﾞﾅ box.
void TypeReadingsAsKana(DataGrid* grid);

// Centred across the screen, its top edge where tops says for the screen's size.
void PlaceWindow(QDialog* screen, const WindowTops& tops);

// Buttons in a row at the right.
QHBoxLayout* ButtonRow(const QList<QPushButton*>& buttons);
