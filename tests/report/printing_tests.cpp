/*
 * Exercises printing on a machine with no printer: the print dialog, direct printing, the
 * preview's navigation, zoom and PDF saving, and printing a chosen page range. Each test installs
 * a callback with Screens::setDriver that receives every dialog the code opens and answers it, so
 * nothing waits for a person. The fixture points HOME at a temporary folder, so PDFs the code
 * writes under the home folder land there and are removed with it. pdfPages then counts the pages
 * of those files.
 */
#include "printing.h"
#include "reportpreview.h"
#include "press.h"
#include "screens.h"
#include "samplepages.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Dialogs are answered by the test; files go to a fresh home folder.
class Printing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The skip comes before HOME is saved, so a skipped test leaves oldHome_ null and TearDown
        // does not touch HOME.
        if (!Printers::installed().isEmpty())
            GTEST_SKIP() << "a printer is installed; these cases are for a machine without one";
        oldHome_ = qgetenv("HOME");
        qputenv("HOME", home_.path().toLocal8Bit());
    }
    void TearDown() override
    {
        // Clearing the driver keeps a later test's dialogs from reaching a lambda whose captured
        // locals no longer exist.
        Screens::setDriver({});
        if (!oldHome_.isNull())
            qputenv("HOME", oldHome_);
    }

    // Counts page objects by their raw bytes; the newline in the pattern keeps "/Type /Pages" from
    // matching. A file that cannot be opened gives -1, which never equals a page count, so a
    // missing PDF fails the comparison.
    static int pdfPages(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        return int(file.readAll().count("/Type /Page\n"));
    }

    QTemporaryDir home_;
    QByteArray oldHome_;
};

TEST_F(Printing, WithoutPrintersThePrintDialogOffersPdf)
{
    QStringList offered;
    // The dialog is shown before its combo boxes are read, and every entry of every box is
    // collected. The PDF choice may sit in any of them.
    Screens::setDriver([&](QDialog& dialog) {
        EXPECT_TRUE(qobject_cast<QPrintDialog*>(&dialog));
        dialog.show();
        for (QComboBox* box : dialog.findChildren<QComboBox*>())
            for (int i = 0; i < box->count(); ++i)
                offered << box->itemText(i);
        dialog.accept();
    });
    ReportDocument document = SampleList();
    document.pages.append(SampleNoticePage());
    EXPECT_TRUE(Printers::current().isEmpty());
    ASSERT_TRUE(PrintWithDialog(document, nullptr));
    EXPECT_TRUE(offered.join(u'|').contains(QStringLiteral("PDF"))) << qPrintable(offered.join(u'|'));
    const QString path = home_.filePath(QStringLiteral("檀信徒名簿.pdf"));
    // Accepting the dialog should leave a PDF of this name in the fresh home folder, with one page
    // for each page of the document.
    EXPECT_EQ(pdfPages(path), document.pages.size());
    // A file, like a saved PDF, gives back its vertical lines as lines.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Identity-V is the PDF encoding for fonts in vertical writing mode, so its presence shows the
    // columns were written as vertical text.
    EXPECT_TRUE(file.readAll().contains("/Encoding /Identity-V"));
}

TEST_F(Printing, DirectPrintingWithoutPrintersGoesThroughTheDialog)
{
    int dialogs = 0;
    // The driver returns without accepting, so the dialog ends rejected. PrintDirect must then
    // report failure and write no file.
    Screens::setDriver([&](QDialog&) { ++dialogs; });   // closed by its close box
    EXPECT_FALSE(PrintDirect({QStringLiteral("はがき"), {SamplePostcard(0)}}, nullptr));
    EXPECT_EQ(dialogs, 1);
    EXPECT_FALSE(QFile::exists(home_.filePath(QStringLiteral("はがき.pdf"))));
}

TEST_F(Printing, PreviewNavigatesZoomsAndSavesPdf)
{
    const ReportDocument document = SampleList();
    ASSERT_GE(document.pages.size(), 3);
    ReportPreview preview(document);
    preview.resize(800, 900);
    preview.show();
    QApplication::processEvents();
    auto* label = preview.findChild<QLabel*>();
    const QString count = QString::number(document.pages.size());
    // The label reads "current / total", with pages counted from 1.
    EXPECT_EQ(label->text(), "1 / " + count);
    press(preview, QStringLiteral("次頁"));
    EXPECT_EQ(label->text(), "2 / " + count);
    press(preview, QStringLiteral("最終"));
    EXPECT_EQ(preview.pageIndex(), document.pages.size() - 1);
    // On the last page the next-page button is disabled.
    EXPECT_FALSE(buttonOf(preview, QStringLiteral("次頁")).isEnabled());
    press(preview, QStringLiteral("先頭"));
    EXPECT_EQ(label->text(), "1 / " + count);

    preview.setZoom(1.0);
    press(preview, QStringLiteral("拡大"));
    // A zoom-in step from 1.0 gives 1.25.
    EXPECT_NEAR(preview.zoom(), 1.25, 1e-9);
    preview.setFitWidth();
    const double narrow = preview.zoom();
    preview.resize(1200, 900);
    QApplication::processEvents();
    // Fit-to-width is kept after a resize, so a wider window raises the zoom.
    EXPECT_GT(preview.zoom(), narrow);

    preview.setPrinterSetupVisible(false);
    EXPECT_TRUE(buttonOf(preview, QStringLiteral("プリンタの設定")).isHidden());

    const QString path = home_.filePath(QStringLiteral("保存.pdf"));
    // This driver takes the save dialog, picks the target path and accepts it.
    Screens::setDriver([&](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_TRUE(files);
        files->selectFile(path);
        dialog.accept();
    });
    ASSERT_TRUE(preview.saveAsPdf());
    EXPECT_EQ(pdfPages(path), document.pages.size());
}

// The page fills the width of the preview as the window first shows and after every resize.
TEST_F(Printing, PreviewKeepsThePageAtPageWidth)
{
    QList<QSize> sizes;
    // Screens::open passes the preview to the driver. The first, invalid size stands for the first
    // show; the two resizes follow it.
    Screens::setDriver([&](QDialog& preview) {
        auto* box = preview.findChild<QComboBox*>();
        auto* scroll = preview.findChild<QScrollArea*>();
        ASSERT_TRUE(box && scroll);
        EXPECT_EQ(box->currentText(), QStringLiteral("ページ幅"));
        for (const QSize window : {QSize(), QSize(1300, 700), QSize(640, 900)}) {
            if (window.isValid())
                preview.resize(window);
            else
                preview.show();
            QApplication::processEvents();
            const int room = scroll->viewport()->width();
            const int page = scroll->widget()->width();
            EXPECT_LE(page, room) << preview.width();
            // The page must fit the viewport and fill all of it but under 30 pixels.
            EXPECT_GT(page, room - 30) << preview.width();
            sizes << scroll->widget()->size();
        }
        preview.close();
    });
    ASSERT_TRUE(Screens::open<ReportPreview>(SampleList()));
    ASSERT_EQ(sizes.size(), 3);
    // The 1300-wide window must give a wider page than the 640-wide one.
    EXPECT_GT(sizes[1].width(), sizes[2].width());
}

TEST_F(Printing, PrintsThePagesChosen)
{
    // The printer object is shared, so the range set here is put back to all pages at the end.
    // Setting an output file name makes the job write a PDF.
    QPrinter& printer = Printers::printer();
    printer.setOutputFileName(home_.filePath(QStringLiteral("range.pdf")));
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    ASSERT_TRUE(PrintDocument(SampleList()));
    // Pages 2 to 3 inclusive make two pages.
    EXPECT_EQ(pdfPages(printer.outputFileName()), 2);
    printer.setPrintRange(QPrinter::AllPages);
}

} // namespace
