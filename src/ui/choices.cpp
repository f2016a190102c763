#include "choices.h"

#include "recordview.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace Ui {

void fillChoices(QComboBox* box, RecordView& list, const QString& field)
{
    QStringList entries;
    for (list.first(); !list.eof(); list.next())
        entries << list.field(field).asString();
    const QSignalBlocker quiet(box);
    const QString shown = box->currentText();
    box->clear();
    box->addItems(entries);
    box->setCurrentIndex(-1);
    if (box->isEditable())
        box->setEditText(shown);
}

} // namespace Ui
