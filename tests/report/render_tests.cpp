/*
 * Checks the renderer and the PDF writer. Sample pages drawn to images must have ink inside every
 * text's placed bounds and none in an empty corner. Placement of sideways lines and columns is
 * checked against em arithmetic, and dashed and solid pens against each other. Every PDF page must
 * carry its paper size. Text and glyph positions are read back from the PDF with the poppler tools
 * and compared with what was printed and with RenderPage at the same resolution. All positions are
 * in millimetres and are turned into pixels through dpi.
 */
#include "renderer.h"
#include "reporttest.h"
#include "samplepages.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// At 100 dpi one millimetre is 100 / 25.4 ≈ 3.94 pixels.
constexpr double dpi = 100;

// Converts the millimetre rectangle to pixels and widens it to whole pixels. It is clipped to the
// image, so a rectangle off the sheet counts nothing. Example: {1, 1, 8, 8} mm covers 3.94 to
// 35.43 pixels, which aligns to columns and rows 3 to 35. A pixel counts as dark when its grey
// level is below 128.
int darkPixels(const QImage& image, const QRectF& rectMm)
{
    const QRect r = QRectF(rectMm.topLeft() * dpi / 25.4, rectMm.size() * dpi / 25.4).toAlignedRect()
                        .intersected(image.rect());
    int dark = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

// Each page kind drawn to an image shows ink where every text was placed.
TEST(Render, InkWhereTextWasPlaced)
{
    const struct { const char* kind; ReportPage page; } pages[] {
        {"sideways notice", SampleNoticePage()},
        {"postcard in the brush face", SamplePostcard(2)},
        {"band report", SampleList().pages.constFirst()},
    };
    for (const auto& p : pages) {
        const QImage image = RenderPage(p.page, dpi);
        // toSize rounds, so the image is the page's millimetre size scaled to pixels.
        EXPECT_EQ(image.size(), (p.page.sizeMm() * dpi / 25.4).toSize()) << p.kind;
        int texts = 0;
        for (const ReportItem& item : p.page.items()) {
            const auto* text = std::get_if<TextItem>(&item);
            // Non-text items and blank texts leave no ink, so they are skipped.
            if (!text || text->text.trimmed().isEmpty())
                continue;
            ++texts;
            EXPECT_GT(darkPixels(image, PlaceText(*text).boundsMm), 0) << p.kind << ": " << qPrintable(text->text);
        }
        // At least six texts must be checked, so the loop cannot pass by checking nothing.
        EXPECT_GT(texts, 5) << p.kind;
        // And nothing where nothing was placed: the sheet's top-left corner.
        EXPECT_EQ(darkPixels(image, {1, 1, 8, 8}), 0) << p.kind;
    }
}

TEST(Render, SidewaysTextRunsAlongTheLineAndColumnsDown)
{
    ReportPage page(Paper::A4Mm);
    const ReportFont font {QStringLiteral("@ＭＳ 明朝"), 20};
    // Right-aligned in a box whose right edge is 20 + 100 = 120 mm, four one-em characters start
    // at 120 - 4 em.
    page.addText({20, 30, 100, 8}, QStringLiteral("御年回忌"), font, Align::Right);
    // The column hangs left of x = 150. It is centred in a length of 100 mm, so it starts (100 - 4
    // em) / 2 below y = 40.
    page.addColumn({150, 40}, QStringLiteral("御年回忌"), font, 100, Align::Center);
    const double em = font.emMm();
    const TextPlacement line = PlaceText(std::get<TextItem>(page.items()[0]));
    EXPECT_NEAR(line.boundsMm.left(), 120 - 4 * em, 1e-6);
    EXPECT_NEAR(line.boundsMm.top(), 30, 1e-6);
    EXPECT_NEAR(line.boundsMm.height(), em, 1e-6);
    const TextPlacement column = PlaceText(std::get<TextItem>(page.items()[1]));
    EXPECT_NEAR(column.boundsMm.right(), 150, 1e-6);
    EXPECT_NEAR(column.boundsMm.top(), 40 + (100 - 4 * em) / 2, 1e-6);
    EXPECT_NEAR(column.boundsMm.width(), em, 1e-6);

    const QImage image = RenderPage(page, dpi);
    EXPECT_GT(darkPixels(image, line.boundsMm), 0);
    EXPECT_GT(darkPixels(image, column.boundsMm), 0);
    // The sideways glyphs stay inside their cells: nothing above the box or left of it.
    EXPECT_EQ(darkPixels(image, {line.boundsMm.left() - 5, line.boundsMm.top() - 5, 4 * em + 10, 4.5}), 0);
}

TEST(Render, FramesWithPenStyles)
{
    ReportPage page(Paper::PostcardMm);
    // The dashed frame's top edge lies at y = 10 mm. The solid line lies at y = 100 mm.
    page.addRect({10, 10, 80, 50}, Pen {0.6, Qt::DashDotDotLine});
    page.addLine({10, 100}, {90, 100}, Pen {0.6});
    const QImage image = RenderPage(page, dpi);
    // A dash-dot-dot edge has gaps where a solid line has none.
    const auto gaps = [&](double yMm) {
        // At 100 dpi y = 10 mm is pixel row 39. The sampled span of 15 to 85 mm stays clear of the
        // frame's corners.
        const int y = qRound(yMm * dpi / 25.4);
        int white = 0;
        for (int x = qRound(15 * dpi / 25.4); x < qRound(85 * dpi / 25.4); ++x)
            white += qGray(image.pixel(x, y)) > 200;
        return white;
    };
    EXPECT_GT(gaps(10), 10);
    EXPECT_EQ(gaps(100), 0);
}

// The width and height in points of every page of a PDF, in order.
QList<QSizeF> pdfPageSizes(const QByteArray& pdf)
{
    // Reads every MediaBox that starts at 0 0, in file order, from a Latin-1 view of the bytes.
    // Sizes are in points.
    QList<QSizeF> sizes;
    static const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    for (auto it = mediaBox.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        sizes << QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return sizes;
}

TEST(Render, PdfHasEveryPageAtItsPaperSize)
{
    QTemporaryDir dir;
    ReportDocument document = SampleList();
    document.pages.append(SamplePostcard(0));
    // A 329 × 3000 mm page checks that a size outside the standard papers is kept.
    document.pages.append(ReportPage({329, 3000}));   // the roll
    document.pages.append(ReportPage(Paper::landscape(Paper::B5Mm)));
    const QString path = dir.filePath(QStringLiteral("名簿.pdf"));
    ASSERT_TRUE(SavePdf(document, path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    const QList<QSizeF> sizes = pdfPageSizes(pdf);
    ASSERT_EQ(sizes.size(), document.pages.size());
    for (int i = 0; i < sizes.size(); ++i) {
        // Millimetres convert to points by 72 / 25.4, so 210 mm gives 595.3 pt. A tolerance of one
        // point allows for rounding in the file.
        const QSizeF points = document.pages[i].sizeMm() * 72 / 25.4;
        EXPECT_NEAR(sizes[i].width(), points.width(), 1.0) << "page " << i + 1;
        EXPECT_NEAR(sizes[i].height(), points.height(), 1.0) << "page " << i + 1;
    }
}

// A poppler tool's output for a PDF (pdftotext, pdftoppm).
QByteArray poppler(const QString& tool, const QStringList& arguments)
{
    // Waits at most 30 seconds. A tool that fails to start, times out or exits non-zero gives
    // empty output, which callers see as no lines or a null image.
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

QStringList pdfLines(const QString& path)
{
    QStringList lines;
    // Lines are trimmed and blank lines dropped, so spacing the extractor adds does not matter.
    for (const QString& line : QString::fromUtf8(poppler(QStringLiteral("pdftotext"), {path, QStringLiteral("-")})).split(u'\n'))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}

// The characters printed, in any order, blanks left out.
std::string printedCharacters(const QString& text)
{
    // Spaces are dropped and the UTF-16 units sorted, so two texts compare equal when they hold
    // the same characters in any order. The result is UTF-8 so a failure prints readably.
    QString characters;
    for (QChar c : text)
        if (!c.isSpace())
            characters += c;
    std::sort(characters.begin(), characters.end());
    return characters.toStdString();
}

// The characters printed come back from the PDF: glyphs shared with Kangxi radicals, vertical
// forms and sideways half-width letters alike; a vertical line of full-width text as one line.
TEST(PdfText, GivesBackThePrintedCharactersInBothDirections)
{
    const QStringList lines {QStringLiteral("一二三日月山田"), QStringLiteral("「ご法事」ー、ちょっと。")};
    const QStringList mixed {QStringLiteral("令和 05年 Kasumi-3F"), QStringLiteral("ｶｽﾐ 一の二")};
    ReportPage page(Paper::A4Mm);
    QString printed;
    for (int i = 0; i < lines.size() + mixed.size(); ++i) {
        const QString text = (lines + mixed).at(i);
        // Each text is placed three times: as a column stepping 15 mm left from x = 190, as a line
        // in the vertical brush face, and as a horizontal line. That is why printed repeats it
        // three times.
        page.addColumn({190.0 - 15 * i, 20}, text, {QStringLiteral("@ＭＳ 明朝"), 14});
        page.addText({20, 150.0 + 10 * i, 0, 0}, text, {QStringLiteral("@HG正楷書体-PRO"), 14, true});
        page.addText({20, 230.0 + 10 * i, 0, 0}, text, {QStringLiteral("ＭＳ ゴシック"), 12});
        printed += text.repeated(3);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("縦書き.pdf"));
    ASSERT_TRUE(SavePdf({QStringLiteral("縦書き"), {page}}, path));
    const QStringList read = pdfLines(path);
    EXPECT_EQ(printedCharacters(read.join(QString())), printedCharacters(printed));
    // Full-width lines must come back whole once for each of their three placements. The mixed
    // lines need only come back whole at least once.
    for (const QString& line : lines)
        EXPECT_EQ(read.count(line), 3) << qPrintable(line) << " in " << qPrintable(read.join(u'|'));
    for (const QString& line : mixed)
        EXPECT_TRUE(read.contains(line)) << qPrintable(line) << " in " << qPrintable(read.join(u'|'));
}

TEST(PdfText, HorizontalReportGivesBackItsText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("名簿.pdf"));
    const ReportDocument list = SampleList();
    ASSERT_TRUE(SavePdf(list, path));
    QString printed;
    for (const ReportPage& page : list.pages)
        printed += Texts(page).join(QString());
    const QStringList read = pdfLines(path);
    EXPECT_EQ(printedCharacters(read.join(QString())), printedCharacters(printed));
    for (const char* line : {"檀 信 徒 名 簿", "03-1234-0001", "太郎一"})
        EXPECT_TRUE(read.contains(QString::fromUtf8(line))) << line;
}

// Where the ink lies in an image, as a rectangle of pixels.
QRect inkBounds(const QImage& image)
{
    // Unites one-pixel rectangles of every pixel with grey below 128. An image with no ink gives
    // an empty rectangle.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

// The glyphs of the PDF, upright ones set for vertical writing, stand where the page puts them.
TEST(PdfText, GlyphsStandWhereThePageDrawsThem)
{
    ReportPage mixed(Paper::A4Mm);
    // Mixes upright characters, sideways half-width text and brackets that take vertical forms in
    // one column.
    mixed.addColumn({150, 20}, QStringLiteral("令和 05年 Kasumi-3F「ー」"), {QStringLiteral("@ＭＳ ゴシック"), 14, true});
    const QList<ReportPage> pages {SamplePostcard(2), SampleNoticePage(), mixed};
    QTemporaryDir dir;
    for (int i = 0; i < pages.size(); ++i) {
        const QString path = dir.filePath(QStringLiteral("page%1.pdf").arg(i));
        ASSERT_TRUE(SavePdf({QStringLiteral("page"), {pages[i]}}, path));
        const QImage fromPdf = QImage::fromData(
            poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), path}));
        const QImage drawn = RenderPage(pages[i], dpi);
        ASSERT_FALSE(fromPdf.isNull());
        for (const ReportItem& item : pages[i].items()) {
            const auto* text = std::get_if<TextItem>(&item);
            if (!text || text->text.trimmed().isEmpty())
                continue;
            const QRectF mm = PlaceText(*text).boundsMm;
            // The same millimetre-to-pixel conversion as darkPixels, without clipping.
            const QRect cell = QRectF(mm.topLeft() * dpi / 25.4, mm.size() * dpi / 25.4).toAlignedRect();
            const QRect a = inkBounds(fromPdf.copy(cell)), b = inkBounds(drawn.copy(cell));
            // Rasterisers differ by a pixel at the edges; a misplaced glyph is off by a third of a cell or more.
            EXPECT_LE((QRectF(a).center() - QRectF(b).center()).manhattanLength(), 2.0) << qPrintable(text->text);
            // The two ink boxes may differ by at most three pixels in width and height together.
            EXPECT_LE(std::abs(a.width() - b.width()) + std::abs(a.height() - b.height()), 3) << qPrintable(text->text);
        }
    }
}

TEST(Render, PdfToAnUnwritablePlaceFails)
{
    // Writing into a folder that does not exist must make SavePdf return false.
    EXPECT_FALSE(SavePdf({QStringLiteral("x"), {SamplePostcard(0)}}, QStringLiteral("/nonexistent/dir/x.pdf")));
}

} // namespace
