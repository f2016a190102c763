#pragma once
#include <QString>

class RecordView;
class QComboBox;

namespace Ui {

// Fills a choice box with a field of every visible record of a list, in its order, each entry
// carrying the value of dataField when one is named. The text the box shows stays as it was,
// and the box does not count as edited.
void fillChoices(QComboBox* box, RecordView& list, const QString& field, const QString& dataField = {});

} // namespace Ui
