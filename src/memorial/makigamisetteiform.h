#pragma once
#include "repmakigami.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;

// 巻紙印刷の設定: the style of the scroll of the anniversaries the anniversary screen has
// gathered (NenkaiTemp, restricted to the chosen month and in the chosen order), its printer,
// face and roll, and its preview, from which it is printed.
class TMakigamiSetteiForm : public QDialog {
    Q_OBJECT
public:
    // filter: the anniversary screen's restriction of NenkaiTemp; byDate: its order is 日 付 順.
    TMakigamiSetteiForm(const QString& filter, bool byDate, QWidget* parent = nullptr);

    // The report and its settings as the choices stand.
    MakigamiOptions options() const;
    ReportDocument scroll() const;
    void previewAndPrint();

private:
    QString filter_;
    bool byDate_;
    QString openingPrinter_;
    QButtonGroup* style_;
    QButtonGroup* title_;
    QButtonGroup* weight_;
    QButtonGroup* spacing_;
    QButtonGroup* length_;
    QButtonGroup* width_;
    QComboBox* printers_;
    QComboBox* faces_;
};
