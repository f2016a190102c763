#pragma once
#include "cardsheet.h"

#include <QDialog>
#include <QStringList>
#include <QVector>

class CardPreview;
class CardRowsModel;
class QBoxLayout;
class QButtonGroup;
class QTableView;

// The screen every card layout shares: a grid of the rows handed over in a comma file, whole
// rows selectable as a range; a preview of the current row's card at the layout's ratio; the
// face choice; printing the selected range as one job of one page a card, the printer setup,
// and the same range as a PDF file. A layout supplies its rows (showRows), its card picture
// (card) and any choices of its own (addOptions).
class CardPrintForm : public QDialog {
    Q_OBJECT
public:
    int faceChoice() const;   // " フォントの字体 ": 0 明朝, 1 ゴシック, 2 毛筆体
    // The cards of the rows from the first to the last selected one, for the printer.
    ReportDocument selectedCards() const;
    bool print();             // the print dialog, then one job; false when cancelled or failed
    bool saveAsPdf();         // the save dialog, then the file, without the printer's shift

protected:
    // name: the screen's name after "vuriv かすみわ - ", also the print job's and the PDF's
    // title; header: the grid's column titles; previewRatio: the preview's height ÷ width.
    CardPrintForm(const QString& name, const QStringList& header, double previewRatio, const QString& hint,
                  QWidget* parent);

    virtual ReportPage card(const QStringList& row, CardTarget target) const = 0;

    void showRows(const QVector<QStringList>& rows);
    void addOptions(QWidget* options);   // into the choices column, after the face choice
    void addBelowRows(QWidget* widget);   // under the grid
    void redraw();

private:
    QStringList currentRow() const;
    bool anyRows();

    QString name_;
    CardRowsModel* model_;
    QTableView* grid_;
    CardPreview* preview_;
    QButtonGroup* faces_;
    QBoxLayout* listColumn_;
    QBoxLayout* options_;
};
