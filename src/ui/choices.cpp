/*
 * Refills a combo box from a record list with its signals blocked, then leaves no entry selected
 * and, if the box is editable, restores the text it showed before.
 */
#include "choices.h"

#include "recordview.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace Ui {

void fillChoices(QComboBox* box, RecordView& list, const QString& field, const QString& dataField)
{
    const QSignalBlocker quiet(box);
    const QString shown = box->currentText();
    box->clear();
    for (list.first(); !list.eof(); list.next())
        box->addItem(list.field(field).asString(), dataField.isEmpty() ? QVariant() : list.field(dataField).value());
    box->setCurrentIndex(-1);
    if (box->isEditable())
        box->setEditText(shown);
}

} // namespace Ui
