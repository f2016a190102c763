/*
 * Binds each widget to a field through three callbacks (show, read, set read-only), so load,
 * clear, store and setReadOnly treat every kind of box alike. The widgets' change signals all go
 * to userEdit, which the loading_ flag mutes while load() and clear() fill the boxes, so only the
 * user's edits mark the form changed.
 */
#include "fieldbinder.h"

#include "entryboxes.h"
#include "table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

FieldBinder::FieldBinder(RecordView& dataset, QObject* parent) : QObject(parent), dataset_(dataset) {}

void FieldBinder::add(Binding binding)
{
    // An unknown field only warns; the binding is still kept, and load() leaves its box empty.
    if (!dataset_.hasField(binding.field))
        qWarning("FieldBinder: no field %s", qPrintable(binding.field));
    bindings_.append(std::move(binding));
}

void FieldBinder::userEdit()
{
    if (loading_)
        return;
    changed_ = true;
    emit edited();
}

void FieldBinder::bind(QLineEdit* box, const QString& field)
{
    const FieldDef& def = dataset_.layout().fields.value(dataset_.layout().indexOf(field));
    if (def.type == 'C')
        box->setValidator(new ByteWidthValidator(def.length, box));
    // textChanged fires on setText too, which is why userEdit checks loading_.
    connect(box, &QLineEdit::textChanged, this, &FieldBinder::userEdit);
    add({field, [box](const QVariant& v) { box->setText(v.toString()); }, [box] { return QVariant(box->text()); },
         [box](bool ro) { box->setReadOnly(ro); }});
}

void FieldBinder::bind(MaskedEdit* box, const QString& field)
{
    connect(box, &QLineEdit::textChanged, this, &FieldBinder::userEdit);
    add({field, [box](const QVariant& v) { box->setValue(v.toString()); }, [box] { return QVariant(box->value()); },
         [box](bool ro) { box->setReadOnly(ro); }});
}

void FieldBinder::bind(QComboBox* box, const QString& field)
{
    // Made editable first, since only an editable combo box has a line edit to take the validator.
    box->setEditable(true);
    const FieldDef& def = dataset_.layout().fields.value(dataset_.layout().indexOf(field));
    if (def.type == 'C')
        box->lineEdit()->setValidator(new ByteWidthValidator(def.length, box));
    connect(box, &QComboBox::currentTextChanged, this, &FieldBinder::userEdit);
    // Combo and check boxes have no read-only state, so they are disabled instead.
    add({field, [box](const QVariant& v) { box->setEditText(v.toString()); }, [box] { return QVariant(box->currentText()); },
         [box](bool ro) { box->setEnabled(!ro); }});
}

void FieldBinder::bind(QCheckBox* tick, const QString& field)
{
    connect(tick, &QCheckBox::toggled, this, &FieldBinder::userEdit);
    add({field, [tick](const QVariant& v) { tick->setChecked(v.toBool()); }, [tick] { return QVariant(tick->isChecked()); },
         [tick](bool ro) { tick->setEnabled(!ro); }});
}

void FieldBinder::bind(QPlainTextEdit* box, const QString& field)
{
    connect(box, &QPlainTextEdit::textChanged, this, &FieldBinder::userEdit);
    add({field, [box](const QVariant& v) { box->setPlainText(v.toString()); },
         [box] { return QVariant(box->toPlainText()); }, [box](bool ro) { box->setReadOnly(ro); }});
}

void FieldBinder::load()
{
    loading_ = true;
    // A record being edited or appended counts as present even in an empty table; only browsing an
    // empty table empties the boxes.
    const bool present = dataset_.state() != RecordView::State::Browse || !dataset_.isEmpty();
    for (const Binding& b : bindings_) {
        QVariant v;
        if (present && dataset_.hasField(b.field)) {
            Field f = dataset_.field(b.field);
            // 'L' fields are shown as booleans for check boxes, every other type as text.
            v = f.def().type == 'L' ? QVariant(f.asBoolean()) : QVariant(f.asString());
        }
        b.show(v);
    }
    loading_ = false;
    changed_ = false;
}

void FieldBinder::clear()
{
    loading_ = true;
    for (const Binding& b : bindings_)
        b.show(QVariant());
    loading_ = false;
    changed_ = false;
}

void FieldBinder::store()
{
    for (const Binding& b : bindings_) {
        Field f = dataset_.field(b.field);
        QVariant v = b.read();
        // A blank box of a field that is neither 'C' nor 'L' is stored as null; an empty date box
        // reading "    /  /  " trims to nothing and so stores null.
        if (f.def().type != 'C' && f.def().type != 'L' && v.toString().trimmed().isEmpty())
            v = QVariant();
        f.setValue(v);
    }
}

void FieldBinder::setReadOnly(bool readOnly)
{
    for (const Binding& b : bindings_)
        b.setReadOnly(readOnly);
}

void beginEdit(Table& table)
{
    // A record already being edited or appended is left alone, so a re-read cannot discard its
    // pending changes.
    if (table.state() != RecordView::State::Browse)
        return;
    table.refresh();
    table.edit();
}
