/*
 * Builds the ledger screens' drop-down lists from category tables, and the buttons placed beside
 * them; refillChoices does every fill, both when a list is made and after a category screen
 * returns.
 */
#include "ledgerchoices.h"

#include "choices.h"
#include "screens.h"
#include "table.h"

#include <QComboBox>
#include <QPushButton>

QComboBox* choiceBox(const QString& table, const QString& field, bool editable, int visibleRows)
{
    auto* box = new QComboBox;
    box->setEditable(editable);
    box->setMaxVisibleItems(visibleRows);
    refillChoices(box, table, field);
    return box;
}

void refillChoices(QComboBox* box, const QString& table, const QString& field)
{
    Table list(table);
    Ui::fillChoices(box, list, field);
}

QPushButton* categoryButton(const QString& caption, const std::function<void()>& openCategoryScreen, QComboBox* list,
                            const QString& table, const QString& field)
{
    auto* button = new QPushButton(caption);
    Screens::onClick(button, [=] {
        // The lambda holds its own copies of the arguments, and the list is filled again only
        // after openCategoryScreen returns.
        openCategoryScreen();
        refillChoices(list, table, field);
    });
    return button;
}
