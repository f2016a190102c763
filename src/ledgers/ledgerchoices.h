#pragma once
#include <QString>

#include <functional>

class QComboBox;
class QPushButton;

// A drop-down list of a field of every record of a category table, in stored order; editable
// ones also take typed text.
QComboBox* choiceBox(const QString& table, const QString& field, bool editable, int visibleRows = 10);

// Fills the list again, after its category screen may have changed the table.
void refillChoices(QComboBox* box, const QString& table, const QString& field);

// "… 追加" beside a list: opens the list's category screen, then fills the list again.
QPushButton* categoryButton(const QString& caption, const std::function<void()>& openCategoryScreen, QComboBox* list,
                            const QString& table, const QString& field);
