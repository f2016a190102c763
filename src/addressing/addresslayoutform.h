#pragma once
#include "addresscard.h"
#include "cardprintform.h"
#include "table.h"

class QButtonGroup;
class QLineEdit;

// The six layout screens: each layout in the plain and the notice-category mode of the
// recipient selection, differing only in caption.
enum class AddressScreen { THagaki1Form, THagaki2Form, TFuutoNaga3Form, TFuutoNaga33Form, TFuutoNaga4Form, TFuutoNaga44Form };

// The address layout screen: the recipients of Hagakisakusei.csv drawn on a postcard or long
// envelope, with the temple as sender and the postal codes moved by the layout's offsets.
// Its object name is the screen's name (THagaki1Form …).
class AddressLayoutForm : public CardPrintForm {
    Q_OBJECT
public:
    explicit AddressLayoutForm(AddressScreen screen, QWidget* parent = nullptr);

protected:
    ReportPage card(const QStringList& row, CardTarget target) const override;

private:
    struct OffsetBox {
        QLineEdit* box;
        QString field;
        QString caption;
    };
    AddressLayoutForm(const struct AddressScreenDef& def, QWidget* parent);
    QWidget* offsetGroup();
    void leaveOffset(const OffsetBox& offset);
    void storeOffset(const QString& field, double valueMm);
    void resetOffsets();
    void showOffsets();

    const AddressLayout& layout_;
    Sender sender_;
    mutable Table offsets_;   // read while drawing
    QButtonGroup* senderChoice_;
    QVector<OffsetBox> offsetBoxes_;
};
