#pragma once
#include "kibisheet.h"

#include <QWidget>

class QButtonGroup;
class QDialog;

// The title and date-method groups of both seven-day screens. Choosing the title 中陰逮夜表
// switches the method to the eve; any other title switches the eve back to the day itself.
class KibiChoices : public QWidget {
    Q_OBJECT
public:
    explicit KibiChoices(QWidget* parent = nullptr);
    KibiTitle title() const;
    KibiMethod method() const;

private:
    QButtonGroup* titles_;
    QButtonGroup* methods_;
};

// Fills the sheet in the paper size, shows it in the preview and closes the screen after it.
void ShowKibiSheet(QDialog& screen, PaperSize size, const KibiSheetInputs& inputs);
