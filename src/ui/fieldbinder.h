#pragma once
#include <QObject>
#include <QString>
#include <QVector>
#include <functional>

class RecordView;
class Table;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class MaskedEdit;

// Binds a screen's boxes to the fields of the current record. load() fills the boxes and never
// marks the form changed; only the user's edits do. store() writes the boxes into the record
// being edited or appended. Text boxes are limited to the field's width in bytes.
class FieldBinder : public QObject {
    Q_OBJECT
public:
    explicit FieldBinder(RecordView& dataset, QObject* parent = nullptr);

    void bind(QLineEdit* box, const QString& field);
    void bind(MaskedEdit* box, const QString& field);
    void bind(QComboBox* box, const QString& field);   // a choice box that also takes typed text
    void bind(QCheckBox* tick, const QString& field);
    void bind(QPlainTextEdit* box, const QString& field);

    void load();              // from the current record, or empty boxes when there is none
    void clear();             // empty boxes (a new record)
    void store();             // into the record being edited or appended
    bool changed() const { return changed_; }
    void setChanged(bool changed) { changed_ = changed; }
    void setReadOnly(bool readOnly);

signals:
    void edited();

private:
    struct Binding {
        QString field;
        std::function<void(const QVariant&)> show;
        std::function<QVariant()> read;
        std::function<void(bool)> setReadOnly;
    };
    void add(Binding binding);
    void userEdit();

    RecordView& dataset_;
    QVector<Binding> bindings_;
    bool loading_ = false;
    bool changed_ = false;
};

// Puts the current record into editing, re-read first so that posts through other copies of
// the table are seen; a record already being edited or appended stays so.
void beginEdit(Table& table);
