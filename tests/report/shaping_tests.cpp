/*
 * Tests the face table and the text shaper. The documents' face names map to installed families,
 * and a card canvas picks a vertical face by number. In vertical text, full-width characters take
 * vertical forms down a one-em column, half-width runs lie sideways and advance by their own
 * width, and horizontal text keeps its nominal glyphs. Characters the brush face leaves empty are
 * taken from another face, and control characters and empty text are handled. Glyph positions are
 * millimetres from the text's origin, and a column extends to its left, so x is negative.
 */
#include "cardcanvas.h"
#include "facetable.h"
#include "textshaper.h"

#include <gtest/gtest.h>

namespace {

// A 36-size vertical face shared by the vertical tests.
const ReportFont verticalMincho {QStringLiteral("@ＭＳ 明朝"), 36};

// The glyph the font maps a character to with no substitution, or 0 when the string gives no
// glyph. A vertical form differs from it.
quint32 nominalGlyph(const QRawFont& font, const QString& character)
{
    const QList<quint32> glyphs = font.glyphIndexesForString(character);
    return glyphs.isEmpty() ? 0 : glyphs.constFirst();
}

TEST(FaceTable, MapsTheDocumentsFacesToInstalledOnes)
{
    // The last three cases are an ideographic-space spelling, an unknown name and an empty name.
    // All three resolve to the same default family as the mincho faces, with or without the
    // leading @.
    const struct { const char* face; const char* family; } cases[] {
        {"ＭＳ 明朝", "IPAexMincho"},
        {"@ＭＳ 明朝", "IPAexMincho"},
        {"ＭＳ Ｐ明朝", "IPAexMincho"},
        {"@ＭＳ ゴシック", "IPAGothic"},
        {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"@HG正楷書体-PRO", "KouzanBrushFont"},
        {"@IPAMincho", "IPAMincho"},
        {"ＭＳ　明朝", "IPAexMincho"},        // not a face name: the stand-in
        {"@存在しない書体", "IPAexMincho"},
        {"", "IPAexMincho"},
    };
    for (const auto& c : cases) {
        // FaceTable::familyFor and FontFace::forName must agree for every name.
        EXPECT_EQ(FaceTable::familyFor(QString::fromUtf8(c.face)), QString::fromUtf8(c.family)) << c.face;
        EXPECT_EQ(FontFace::forName(QString::fromUtf8(c.face)).family(), QString::fromUtf8(c.family)) << c.face;
    }
}

TEST(FaceTable, VerticalFontByChoiceAndCellHeight)
{
    const struct { int choice; const char* face; } cases[] {
        {0, "@ＭＳ 明朝"}, {1, "@ＭＳ ゴシック"}, {2, "@HG正楷書体-PRO"}, {7, "@HG正楷書体-PRO"}, {-1, "@HG正楷書体-PRO"},
    };
    for (const auto& c : cases) {
        CardCanvas canvas(Paper::PostcardMm);
        SetVerticalFont(canvas, 35, c.choice);
        EXPECT_EQ(canvas.font().face, QString::fromUtf8(c.face));
        // Canvas sizes are in tenths of a millimetre, so size 35 gives a 3.5 mm cell.
        EXPECT_NEAR(CellHeightMm(canvas.font()), 3.5, 1e-9) << c.face;
        // Text put at a point hangs from it as a column one cell wide, to its left.
        canvas.textOut(479, 170, QStringLiteral("法名"));
        const auto& item = std::get<TextItem>(canvas.page().items().constLast());
        EXPECT_EQ(item.flow, TextFlow::Column);
        // textOut's (479, 170) in tenths of a millimetre puts the column's right edge at 47.9 mm
        // and its top at 17.0 mm.
        EXPECT_NEAR(item.boxMm.right(), 47.9, 1e-9);
        EXPECT_NEAR(item.boxMm.top(), 17.0, 1e-9);
        EXPECT_NEAR(item.boxMm.width(), 3.5, 1e-9);
    }
}

TEST(VerticalText, ColumnTakesVerticalFormsAndRunsDownTheCentreLine)
{
    const QString text = QStringLiteral("「ホーム」、。ゃ");
    // Brackets, the long vowel mark, comma, full stop and small ya have vertical forms; the
    // katakana ホ and ム keep their nominal glyphs.
    const ShapedText shaped = ShapeText(text, verticalMincho, TextDirection::Vertical);
    ASSERT_EQ(shaped.runs.size(), 1);
    const ShapedText::Run& run = shaped.runs.constFirst();
    ASSERT_EQ(run.glyphs.size(), text.size());
    const double em = verticalMincho.emMm();
    EXPECT_NEAR(shaped.cellMm, em, 1e-6);
    // Eight characters at one em each.
    EXPECT_NEAR(shaped.advanceMm, em * text.size(), 1e-6);
    for (int i = 0; i < text.size(); ++i) {
        const QString c = text.mid(i, 1);
        if (c != QStringLiteral("ホ") && c != QStringLiteral("ム"))
            EXPECT_NE(run.glyphs[i], nominalGlyph(run.font, c)) << "no vertical form for " << qPrintable(c);
        else
            EXPECT_EQ(run.glyphs[i], nominalGlyph(run.font, c));
        // Full-width glyphs fill the column: origin on its left edge, one em further down each.
        EXPECT_NEAR(run.positionsMm[i].x(), -shaped.cellMm, 1e-6) << i;
        // Each baseline lies one em below the last, with the same fixed offset into its cell.
        EXPECT_NEAR(run.positionsMm[i].y(), i * em + em * 1802 / 2048, 1e-6) << i;
    }
}

TEST(VerticalText, HalfWidthCharactersLieSidewaysAndAdvanceByTheirOwnWidth)
{
    const ReportFont mincho {QStringLiteral("ＭＳ 明朝"), 36};
    // A space and a half-width kana are included with the Latin letter, digit and hyphen.
    for (const char* c : {"a", "1", " ", "-", "ｱ"}) {
        const QString text = QString::fromUtf8(c);
        const ShapedText vertical = ShapeText(text, verticalMincho, TextDirection::Vertical);
        const ShapedText horizontal = ShapeText(text, mincho, TextDirection::Horizontal);
        ASSERT_EQ(vertical.runs.size(), 1) << c;
        EXPECT_EQ(vertical.runs[0].form, ShapedText::Form::Sideways) << c;
        EXPECT_NEAR(vertical.advanceMm, horizontal.advanceMm, 1e-6) << c;
        EXPECT_LT(vertical.advanceMm, vertical.cellMm * 0.75) << c;
        // A sideways run keeps the horizontal glyphs, with no vertical substitution.
        EXPECT_EQ(vertical.runs[0].glyphs, horizontal.runs[0].glyphs) << c;
    }
}

TEST(VerticalText, SidewaysRunsSitInTheColumnBetweenUprightOnes)
{
    // The space and the two digits form the sideways middle run between 令和 and 年.
    const ShapedText shaped = ShapeText(QStringLiteral("令和 05年"), verticalMincho, TextDirection::Vertical);
    ASSERT_EQ(shaped.runs.size(), 3);
    EXPECT_EQ(shaped.runs[0].form, ShapedText::Form::Upright);
    EXPECT_EQ(shaped.runs[1].form, ShapedText::Form::Sideways);
    EXPECT_EQ(shaped.runs[2].form, ShapedText::Form::Upright);
    const double em = verticalMincho.emMm();
    const double sideways = ShapeText(QStringLiteral(" 05"), verticalMincho, TextDirection::Vertical).advanceMm;
    // Two upright characters and 年 take three ems; the sideways " 05" adds its own advance,
    // measured on its own.
    EXPECT_NEAR(shaped.advanceMm, 3 * em + sideways, 1e-6);
    // 年 starts where the sideways digits end.
    EXPECT_NEAR(shaped.runs[2].positionsMm[0].y(), 2 * em + sideways + em * 1802 / 2048, 1e-6);
    // The sideways glyphs' baseline runs down inside the column, their tops towards its right edge.
    const ShapedText::Run& digits = shaped.runs[1];
    for (int i = 0; i < digits.glyphs.size(); ++i) {
        // toText maps the run's rotated positions into the text's coordinates. The origins must
        // lie in the column's left half and within the span of the digits.
        const QPointF origin = digits.toText().map(digits.positionsMm[i]);
        EXPECT_LT(origin.x(), -shaped.cellMm / 2) << i;
        EXPECT_GT(origin.x(), -shaped.cellMm) << i;
        EXPECT_GE(origin.y(), 2 * em - 1e-6) << i;
        EXPECT_LT(origin.y(), 2 * em + sideways) << i;
    }
}

TEST(VerticalText, HorizontalLineKeepsTheHorizontalForms)
{
    // Characters that take vertical forms in a column must keep their nominal glyphs in a
    // horizontal line.
    const ShapedText shaped = ShapeText(QStringLiteral("ー「"), {QStringLiteral("ＭＳ 明朝"), 12}, TextDirection::Horizontal);
    const ShapedText::Run& run = shaped.runs.constFirst();
    EXPECT_EQ(run.glyphs[0], nominalGlyph(run.font, QStringLiteral("ー")));
    EXPECT_EQ(run.glyphs[1], nominalGlyph(run.font, QStringLiteral("「")));
    // The test takes em from a font with no face name at the same size. The second glyph must
    // stand one em after the first.
    const double em = ReportFont {QString(), 12}.emMm();
    EXPECT_NEAR(run.positionsMm[1].x() - run.positionsMm[0].x(), em, 1e-6);
}

// Every glyph of the result is one its face draws: no tofu, no blank (but for blanks).
void expectEveryGlyphDrawn(const QString& text, const ShapedText& shaped)
{
    // clusters maps each glyph back to its index in text. Spaces are skipped because their glyphs
    // have no ink. The face is looked up by the run's own family, so a glyph from another face is
    // checked in that face.
    for (const ShapedText::Run& run : shaped.runs)
        for (int i = 0; i < run.glyphs.size(); ++i) {
            if (!text.at(run.clusters[i]).isSpace()) {
                EXPECT_TRUE(FontFace::forName(run.font.familyName()).drawsGlyph(run.glyphs[i]))
                    << "blank " << qPrintable(text.mid(run.clusters[i], 1)) << " in " << qPrintable(run.font.familyName());
            }
        }
}

TEST(VerticalText, BrushFaceDrawsTheNameWithoutBlanks)
{
    const ReportFont brush {QStringLiteral("@HG正楷書体-PRO"), 20, true};
    // The name must be shaped whole in the brush face, as one run with every glyph drawn.
    const QString text = QStringLiteral("釋浄髙居士（俗名）");
    const ShapedText name = ShapeText(text, brush, TextDirection::Vertical);
    expectEveryGlyphDrawn(text, name);
    ASSERT_EQ(name.runs.size(), 1);
    EXPECT_EQ(name.runs[0].font.familyName(), QStringLiteral("KouzanBrushFont"));
}

TEST(VerticalText, GlyphsTheBrushFaceLeavesEmptyComeFromMincho)
{
    // The brush face maps 綻 to an empty outline.
    ASSERT_FALSE(FontFace::forName(QStringLiteral("HG正楷書体-PRO"))
                     .drawsGlyph(nominalGlyph(FontFace::forName(QStringLiteral("HG正楷書体-PRO")).rawFont(10),
                                              QStringLiteral("綻"))));
    // The same split must happen in both directions.
    for (TextDirection direction : {TextDirection::Vertical, TextDirection::Horizontal}) {
        const ReportFont brush {QStringLiteral("@HG正楷書体-PRO"), 20};
        const ReportFont mincho {QStringLiteral("@ＭＳ 明朝"), 20};
        const QString text = QStringLiteral("花綻び　居士");
        const ShapedText shaped = ShapeText(text, brush, direction);
        expectEveryGlyphDrawn(text, shaped);
        ASSERT_EQ(shaped.runs.size(), 3);
        EXPECT_EQ(shaped.runs[0].font.familyName(), QStringLiteral("KouzanBrushFont"));
        EXPECT_EQ(shaped.runs[1].font.familyName(), QStringLiteral("IPAexMincho"));
        // Only 綻, at index 1, goes to the other face. The brush face resumes for the rest.
        EXPECT_EQ(shaped.runs[1].clusters, QVector<int> {1});
        EXPECT_EQ(shaped.runs[2].font.familyName(), QStringLiteral("KouzanBrushFont"));
        // The stand-in's glyph continues the line where the face's left off.
        const auto advance = [&](const char* part, const ReportFont& font) {
            return ShapeText(QString::fromUtf8(part), font, direction).advanceMm;
        };
        // The whole advance equals the three parts shaped on their own, so the taken glyph keeps
        // its own face's width.
        EXPECT_NEAR(shaped.advanceMm, advance("花", brush) + advance("綻", mincho) + advance("び　居士", brush), 1e-6);
        const QPointF stand = shaped.runs[1].positionsMm[0];
        EXPECT_GE(direction == TextDirection::Vertical ? stand.y() : stand.x(), advance("花", brush) - 1e-6);
    }
}

TEST(VerticalText, ControlCharactersDrawAsBlanks)
{
    // Newline and tab must shape to the same glyphs as spaces.
    const ShapedText shaped = ShapeText(QStringLiteral("一\n二\t三"), verticalMincho, TextDirection::Vertical);
    const ShapedText blanks = ShapeText(QStringLiteral("一 二 三"), verticalMincho, TextDirection::Vertical);
    EXPECT_EQ(shaped.runs.constFirst().glyphs, blanks.runs.constFirst().glyphs);
}

TEST(VerticalText, EmptyTextHasNoGlyphs)
{
    // Any runs returned must be empty, and the advance zero.
    const ShapedText shaped = ShapeText(QString(), verticalMincho, TextDirection::Vertical);
    for (const ShapedText::Run& run : shaped.runs)
        EXPECT_TRUE(run.glyphs.isEmpty());
    EXPECT_EQ(shaped.advanceMm, 0);
}

} // namespace
