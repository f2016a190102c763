#pragma once
#include "cardsheet.h"

#include <QLine>
#include <QPoint>
#include <QRect>
#include <QStringList>
#include <QVector>

#include <functional>

// One address layout: its picture size and the places of its items, in 0.1 mm from the
// picture's top-left corner (a vertical text's place is the top-right corner of its column,
// a postal code's that of its first digit).
struct AddressLayout {
    QSizeF sizeMm;
    double previewRatio;          // height ÷ width of the preview
    QString offsetsTable;
    QString honorific;            // after the recipient's name
    QRect stampBox;               // preview only; empty when the layout has none
    QVector<QLine> outlineLines;  // preview only
    QPoint recipientCode;
    QPoint address1, address2, address3, name;
    QPoint templeAddress1, templeAddress2, templeName, senderCode;
};

// はがき 100 × 148 mm, 長形3号 120 × 260 mm, 長形4号 90 × 222 mm.
enum class AddressStock { Postcard, Naga3, Naga4 };
const AddressLayout& LayoutOf(AddressStock stock);

// The sender block: the temple profile's name, stored postal code and two address lines.
struct Sender {
    QString name;
    QString postalCode;
    QString address1;
    QString address2;
};

// Reads an offset field (相手先郵便番号X …) of the layout's offsets table, in millimetres.
using OffsetReader = std::function<double(const QString& field)>;

struct AddressCardOptions {
    int faceChoice = 0;           // " フォントの字体 ": 0 明朝, 1 ゴシック, else 毛筆体
    bool withSender = true;       // " 差出人住所 " at "印刷する"
    Sender sender;
    OffsetReader offset;          // read only for the codes drawn
    CardTarget target = CardTarget::Printer;
};

// An offset as the card applies it: whole millimetres, halves to the even neighbour.
int OffsetMm(double offsetMm);

// The picture of one recipient row (name, postal digits, 住所1, 住所2, 住所3).
ReportPage AddressCard(const AddressLayout& layout, const QStringList& row, const AddressCardOptions& options);
