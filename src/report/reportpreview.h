#pragma once
#include "reportpage.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;
class PageView;

// The print preview: one page at a time, page navigation, zoom (fit width, whole page, fixed
// percentages), printing through the print dialog, printer setup and saving as PDF.
class ReportPreview : public QDialog {
    Q_OBJECT
public:
    explicit ReportPreview(ReportDocument document, QWidget* parent = nullptr);

    const ReportDocument& document() const { return document_; }
    int pageIndex() const { return page_; }
    void showPage(int index);
    // zoom 1.0 shows the page at its real size on the screen.
    void setZoom(double zoom);
    double zoom() const { return zoom_; }
    void setFitWidth();
    void setPrinterSetupVisible(bool visible);

    bool print();        // the print dialog, then the job
    bool saveAsPdf();    // a save dialog, then the file

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Fit { None, Width, Page };
    void applyZoom();
    void zoomChosen(int index);
    void updateControls();

    ReportDocument document_;
    int page_ = 0;
    double zoom_ = 1.0;
    Fit fit_ = Fit::Width;

    PageView* view_;
    QScrollArea* scroll_;
    QLabel* pageLabel_;
    QComboBox* zoomBox_;
    QToolButton* first_;
    QToolButton* previous_;
    QToolButton* next_;
    QToolButton* last_;
    QToolButton* setup_;
};
