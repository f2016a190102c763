// 外字 on paper and on screen: a registered character in every face of the documents, an
// unregistered code as the placeholder.
#include "facetable.h"
#include "renderer.h"
#include "textshaper.h"

#include <QPainterPath>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

constexpr double dpi = 150;

int darkPixels(const QImage& image, const QRectF& rectMm)
{
    const QRect r = QRectF(rectMm.topLeft() * dpi / 25.4, rectMm.size() * dpi / 25.4).toAlignedRect().intersected(image.rect());
    int dark = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

// The family that draws the character at index, and whether its glyph has ink.
std::pair<QString, bool> drawnBy(const ShapedText& shaped, int index)
{
    for (const ShapedText::Run& run : shaped.runs)
        for (qsizetype g = 0; g < run.glyphs.size(); ++g)
            if (run.clusters[g] == index)
                return {run.font.familyName(), run.face->drawsGlyph(run.glyphs[g])};
    return {};
}

const char* const faces[] {"@ＭＳ 明朝", "@ＭＳ ゴシック", "@HG正楷書体-PRO", "ＭＳ 明朝", "ＭＳ Ｐゴシック"};

// A name with a 外字 (𠮷, outside the basic plane) and an unregistered code of the user area
// (U+E001, as an old data folder's F041 reads): each drawn with ink, the face's own glyphs kept.
TEST(GaijiPrinting, RegisteredCharacterInEveryFaceAndThePlaceholderForAnUnregisteredCode)
{
    const QString name = QStringLiteral("𠮷田") + QChar(0xE001);
    for (const char* face : faces) {
        const ReportFont font {QString::fromUtf8(face), 28};
        const bool vertical = font.isVertical();
        const ShapedText shaped = ShapeText(name, font, vertical ? TextDirection::Vertical : TextDirection::Horizontal);
        EXPECT_EQ(drawnBy(shaped, 0), std::pair(QStringLiteral("IPAmjMincho"), true)) << face;
        EXPECT_EQ(drawnBy(shaped, 2).first, FontFace::forName(font.face).family()) << face;
        EXPECT_EQ(drawnBy(shaped, 3), std::pair(FaceTable::placeholderFamily(), true)) << face;

        // On the page, ink in the cell of each of the three characters.
        ReportPage page(Paper::PostcardMm);
        const double em = font.emMm();
        if (vertical)
            page.addColumn({80, 10}, name, font);
        else
            page.addText({10, 10, 0, 0}, name, font);
        const QImage image = RenderPage(page, dpi);
        for (int i : {0, 1, 2}) {
            const QRectF cell = vertical ? QRectF(80 - em, 10 + i * em, em, em) : QRectF(10 + i * em, 10, em, em);
            EXPECT_GT(darkPixels(image, cell.adjusted(em / 4, em / 4, -em / 4, -em / 4)), 20) << face << " " << i;
        }
    }
}

// A registered character with an ideographic variation selector is drawn in its variant
// where a face has it, and IPAmj明朝 has the variants of the characters it holds.
TEST(GaijiPrinting, VariationSelectorTakesTheFaceThatHasTheVariant)
{
    const QString variant = QStringLiteral("亂") + QString::fromUcs4(U"\U000E0101");
    const FontFace& rare = FontFace::forName(QString::fromLatin1(FaceTable::RareCharacters));
    ASSERT_TRUE(rare.hasVariation(U'亂', 0xE0101));
    const ShapedText shaped = ShapeText(variant, {QStringLiteral("@ＭＳ 明朝"), 20}, TextDirection::Vertical);
    EXPECT_EQ(drawnBy(shaped, 0), std::pair(QStringLiteral("IPAmjMincho"), true));
    // Without a selector the face's own glyph stays.
    EXPECT_EQ(drawnBy(ShapeText(QStringLiteral("亂"), {QStringLiteral("@ＭＳ 明朝"), 20}, TextDirection::Vertical), 0).first,
              QStringLiteral("IPAexMincho"));
}

// The screens' font draws the same: 𠮷 from IPAmj明朝, the unregistered code as the placeholder.
TEST(GaijiPrinting, ScreensDrawTheCharacterAndThePlaceholder)
{
    const struct { QString text; QString family; } cases[] {
        {QStringLiteral("田"), QStringLiteral("IPAexGothic")},
        {QStringLiteral("𠮷"), QStringLiteral("IPAmjMincho")},
        {QString(QChar(0xE757)), FaceTable::placeholderFamily()},
    };
    for (const auto& c : cases) {
        QTextLayout layout(c.text, FaceTable::screenFont());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        ASSERT_EQ(runs.size(), 1) << qPrintable(c.text);
        EXPECT_EQ(runs[0].rawFont().familyName(), c.family);
        const QList<quint32> glyphs = runs[0].glyphIndexes();
        ASSERT_EQ(glyphs.size(), 1);
        EXPECT_FALSE(runs[0].rawFont().pathForGlyph(glyphs[0]).isEmpty()) << qPrintable(c.family);
    }
}

// In a PDF the placeholder reads back as 〓, and the page still draws the registered character.
TEST(GaijiPrinting, PdfDrawsTheCharacterAndGivesBackThePlaceholderAsGeta)
{
    ReportPage page(Paper::PostcardMm);
    page.addText({10, 10, 0, 0}, QStringLiteral("山") + QChar(0xE000) + QStringLiteral("田𠮷"), {QStringLiteral("ＭＳ 明朝"), 20});
    QTemporaryDir dir;
    const QString path = dir.filePath("gaiji.pdf");
    ASSERT_TRUE(SavePdf({QStringLiteral("外字"), {page}}, path));
    QProcess text;
    text.start("pdftotext", {"-enc", "UTF-8", path, "-"});
    ASSERT_TRUE(text.waitForFinished());
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("山〓田")));
    QProcess fonts;
    fonts.start("pdffonts", {path});
    ASSERT_TRUE(fonts.waitForFinished());
    EXPECT_TRUE(QString::fromUtf8(fonts.readAllStandardOutput()).contains("IPAmjMincho"));
}

} // namespace
