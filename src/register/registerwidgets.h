#pragma once
#include <QString>

class QDialog;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QWidget;

// A box the screen fills itself, or one locked in this mode, is drawn grey; white otherwise.
void setGrey(QWidget* box, bool grey);

// A record number the screen fills itself: read-only and passed over by Tab and Enter.
QLineEdit* numberBox();

// "(不明の場合：999と記入)": what to write when a value is not known, the word in red.
QLabel* hintLabel(const QString& word);

// The frame of a record screen: heading, fields, then the action button (returned, captioned
// by the mode) and "戻　　る", which closes without writing. Enter moves between the fields.
QPushButton* frameRecordScreen(QDialog* screen, const QString& heading, QLayout* fields);
