// The layout screens: the rows of the hand-over file, the range printed as one job, the PDF
// file, and the postal-code offsets.
#include "addressingfixture.h"
#include "addresslayoutform.h"
#include "cp932.h"
#include "printing.h"
#include "reporttest.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableView>

namespace {

// Each test gets a temple profile, an empty current printer and a six-row Hagakisakusei.csv. The
// layout screens read that file when they open, as the missing-file test shows.
class LayoutScreen : public AddressingTest {
protected:
    void SetUp() override
    {
        AddressingTest::SetUp();
        setTemple();
        Printers::setCurrent({});
        QFile file(dir.filePath("Hagakisakusei.csv"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Each row is written in CP932 with CRLF endings. Row i is name 宛名i, postal 100000i, 東京都,
        // block i-1 and an empty fifth field. For i = 3 that gives "宛名3,1000003,東京都,3-1,".
        for (int i = 1; i <= 6; ++i)
            file.write(Cp932::encode(QString("宛名%1,100000%1,東京都,%1-1,\r\n").arg(i)).bytes);
    }

    // The postal digits of each page's recipient, the first digit's row: which row it is.
    static QStringList recipients(const ReportDocument& cards)
    {
        // Gathers every text starting with "宛名", page by page. The list order is therefore the
        // printed page order, one entry per card.
        QStringList out;
        for (const ReportPage& page : cards.pages)
            for (const QString& text : Texts(page))
                if (text.startsWith("宛名"))
                    out << text;
        return out;
    }

    static int pdfPages(const QString& path)
    {
        QFile file(path);
        // Counts the page objects by the exact bytes "/Type /Page\n"; the newline keeps "/Type
        // /Pages" from matching. A file that cannot be opened counts as 0 pages.
        return file.open(QIODevice::ReadOnly) ? int(file.readAll().count("/Type /Page\n")) : 0;
    }

    // The index follows findChildren order. The tests rely on 0 being the recipient X box, whose
    // stored field is 相手先郵便番号X, and 3 being the sender Y box, 差出人郵便番号Y.
    static QLineEdit* offsetBox(QWidget& screen, int index) { return screen.findChildren<QLineEdit*>().at(index); }

    static double stored(const QString& field)
    {
        // The table is opened anew on every call, so the value read is whatever the screen last
        // committed.
        Table offsets("HagakiXYSettei.dbf");
        return offsets.field(field).asFloat();
    }

    // Text typed into a box, which is then left.
    static void typeAndLeave(QLineEdit* box, const QString& text)
    {
        box->setText(text);
        // The box is marked modified and editingFinished is emitted by hand, which does what
        // leaving the box would do without any focus change.
        box->setModified(true);
        emit box->editingFinished();
    }
};

} // namespace

TEST_F(LayoutScreen, RowsThreeToFivePrintAsOneJobOfThreePagesInRowOrder)
{
    AddressLayoutForm screen(AddressScreen::TFuutoNaga3Form);
    EXPECT_EQ(screen.windowTitle(), "vuriv かすみわ - 封筒長形３号印刷");
    auto* grid = screen.findChild<QTableView*>();
    ASSERT_EQ(grid->model()->rowCount(), 6);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "〒");
    // Model rows 2 to 4 are the third to fifth hand-over rows. The Rows flag selects the whole
    // rows across all columns.
    grid->selectionModel()->select(QItemSelection(grid->model()->index(2, 0), grid->model()->index(4, 4)),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const ReportDocument cards = screen.selectedCards();
    // The recipient text is the name, two spaces and 様, one per card. The order shows the cards
    // follow row order.
    EXPECT_EQ(recipients(cards), QStringList({"宛名3  様", "宛名4  様", "宛名5  様"}));
    EXPECT_EQ(cards.pages[0].sizeMm(), QSizeF(120, 260));

    const QString pdf = dir.filePath("job.pdf");
    int dialogs = 0;
    // The handler counts dialogs, to prove the three cards go out as one job under a single print
    // dialog, and directs the output to a PDF file.
    then<QPrintDialog>([&](QPrintDialog& dialog) {
        ++dialogs;
        dialog.accept();
        dialog.printer()->setOutputFileName(pdf);
    });
    press(screen, "印　　　　刷");
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(pdfPages(pdf), 3);
    // A successful print shows no message.
    EXPECT_TRUE(texts().isEmpty()) << texts().join('|').toStdString();

    // A rejected print dialog must leave no file behind. The old PDF is removed first so that the
    // check means something.
    then<QPrintDialog>([](QPrintDialog& dialog) { dialog.reject(); });
    QFile::remove(pdf);
    press(screen, "印　　　　刷");
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(LayoutScreen, TheRangeGoesToAPdfFileOnePageACard)
{
    AddressLayoutForm screen(AddressScreen::THagaki1Form);
    auto* grid = screen.findChild<QTableView*>();
    grid->selectionModel()->select(QItemSelection(grid->model()->index(0, 0), grid->model()->index(1, 4)),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const QString path = dir.filePath("確認.pdf");
    // The file dialog is answered with the chosen path and accepted through its QDialog base.
    then<QFileDialog>([&](QFileDialog& files) {
        files.selectFile(path);
        static_cast<QDialog&>(files).accept();
    });
    press(screen, "PDFファイルに保存");
    EXPECT_EQ(pdfPages(path), 2);
    // One card per selected row gives two PDF pages, followed by a single confirmation message.
    EXPECT_EQ(texts(), QStringList({"　PDFファイルに保存しました。　"}));
}

TEST_F(LayoutScreen, AMissingHandOverFileIsNamedAndTheScreenDoesNotOpen)
{
    QFile::remove(dir.filePath("Hagakisakusei.csv"));
    // Without the hand-over file, the open call returns false and shows exactly one message naming
    // the file. No screen is recorded as opened.
    EXPECT_FALSE(Screens::open<AddressLayoutForm>(AddressScreen::THagaki2Form));
    ASSERT_EQ(texts().size(), 1);
    EXPECT_TRUE(texts()[0].contains("Hagakisakusei.csv")) << texts()[0].toStdString();
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(LayoutScreen, OffsetsAreKeptWithOneDecimalWithinThirtyMillimetres)
{
    AddressLayoutForm screen(AddressScreen::THagaki1Form);
    QLineEdit* recipientX = offsetBox(screen, 0);
    QLineEdit* senderY = offsetBox(screen, 3);
    EXPECT_EQ(recipientX->text(), "0.0");
    typeAndLeave(recipientX, "1.5");
    EXPECT_EQ(stored("相手先郵便番号X"), 1.5);
    EXPECT_EQ(recipientX->text(), "1.5");
    // Values are rounded to one decimal both in the table and in the box, so -2.04 becomes -2.0.
    typeAndLeave(senderY, "-2.04");
    EXPECT_EQ(stored("差出人郵便番号Y"), -2.0);
    EXPECT_EQ(senderY->text(), "-2.0");
    EXPECT_TRUE(texts().isEmpty());

    // 30.5 and -31 lie outside ±30.0, and "abc" is not a number. Each is refused with its own
    // message, and the box and the stored value go back to 1.5.
    for (const QString& refused : {QString("30.5"), QString("-31"), QString("abc")}) {
        typeAndLeave(recipientX, refused);
        EXPECT_EQ(stored("相手先郵便番号X"), 1.5) << refused.toStdString();
        EXPECT_EQ(recipientX->text(), "1.5");
    }
    ASSERT_EQ(texts().size(), 3);
    EXPECT_TRUE(texts()[0].contains("-30.0 から 30.0")) << texts()[0].toStdString();
    EXPECT_EQ(messages[0].first, Messages::Kind::Error);

    // An emptied box is taken as zero, not refused.
    typeAndLeave(senderY, "");
    EXPECT_EQ(stored("差出人郵便番号Y"), 0.0);
    EXPECT_EQ(senderY->text(), "0.0");

    // 初期値 resets all four stored offsets to 0.0, including the box just set to 30, and rewrites
    // the box text.
    typeAndLeave(offsetBox(screen, 1), "30");
    press(screen, "初期値");
    for (const char* field : {"相手先郵便番号X", "相手先郵便番号Y", "差出人郵便番号X", "差出人郵便番号Y"})
        EXPECT_EQ(stored(QString::fromUtf8(field)), 0.0) << field;
    EXPECT_EQ(offsetBox(screen, 1)->text(), "0.0");
}

TEST_F(LayoutScreen, TheCardsFollowTheFaceSenderAndOffsetChoices)
{
    AddressLayoutForm screen(AddressScreen::THagaki2Form);
    // Recipient X = 1.5 and Y = -2.0 are typed first, so the first postal digit's expected
    // position already includes these offsets.
    typeAndLeave(offsetBox(screen, 0), "1.5");
    typeAndLeave(offsetBox(screen, 1), "-2.0");
    press(screen, "毛 筆 体");
    press(screen, "印刷しない");
    const ReportDocument cards = screen.selectedCards();
    ASSERT_EQ(cards.pages.size(), 1);
    const ReportPage& card = cards.pages[0];
    const TextItem* name = FindText(card, "宛名1 様");
    ASSERT_TRUE(name);
    // 毛 筆 体 switches the name to the brush face.
    EXPECT_EQ(name->font.face, "@HG正楷書体-PRO");
    // 印刷しない drops the sender's temple name from the card, and 印刷する brings it back.
    EXPECT_FALSE(FindText(card, "浄土山　かすみ寺"));
    const TextItem* firstDigit = FindText(card, "1");
    ASSERT_TRUE(firstDigit);
    EXPECT_NEAR(firstDigit->boxMm.left(), 44.0, 1e-9);
    EXPECT_NEAR(firstDigit->boxMm.top(), 13.5, 1e-9);
    press(screen, "印刷する");
    EXPECT_TRUE(FindText(screen.selectedCards().pages.at(0), "浄土山　かすみ寺"));
}
