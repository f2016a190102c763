/*
 * Turns a string into positioned glyph runs with HarfBuzz. Shaper splits the text into segments
 * that stand upright or lie sideways in a vertical text. It shapes each segment in the primary
 * face, and reshapes only the runs of characters that come out undrawn in the next fallback,
 * recursing until one draws them or the Mincho face takes the rest. Each placed run adds to the
 * shared result_.advanceMm, so runs follow one another in shaping order. pitchFor and setPitch
 * then fit a shaped text to a length by shrinking every pen while the last cell stays whole.
 */
#include "textshaper.h"

#include "cp932.h"
#include "facetable.h"

#include <algorithm>

namespace {

class Shaper {
public:
    Shaper(const QString& text, const ReportFont& font, TextDirection direction)
        : text_(withoutControls(text)), emMm_(font.emMm()), direction_(direction)
    {
        primary_ = &FontFace::forName(font.face);
        // Cell and baseline come from the primary face only, so fallback glyphs sit on its
        // metrics. An em of 4 mm with a 1200-unit cell and 880-unit ascent in a 1000-unit em gives
        // a 4.8 mm cell and a 3.52 mm baseline.
        result_.cellMm = emMm_ * primary_->cellHeight() / primary_->unitsPerEm();
        baselineMm_ = emMm_ * primary_->ascent() / primary_->unitsPerEm();
    }

    ShapedText run()
    {
        // end carries over as the next start, and the while loop grows each segment as far as the
        // sideways flag stays the same.
        for (int start = 0, end = 0; start < text_.size(); start = end) {
            const bool sideways = liesSideways(start);
            while (end < text_.size() && liesSideways(end) == sideways)
                ++end;
            shapeSegment(start, end, sideways);
        }
        return result_;
    }

private:
    // A single-byte character of code page 932 in a vertical text.
    bool liesSideways(int index) const
    {
        const char16_t c = text_.at(index).unicode();
        // Printable ASCII and U+FF61 to U+FF9F. In horizontal text nothing lies sideways, so the
        // whole text is one segment.
        return direction_ == TextDirection::Vertical && ((c >= 0x20 && c < 0x7F) || (c >= 0xFF61 && c <= 0xFF9F));
    }

    void shapeSegment(int start, int end, bool sideways) { shapeWith(*primary_, start, end, sideways); }

    // Shapes the characters in face; runs of those it cannot draw go to its next fallback
    // that can, and to the Mincho stand-in when none can.
    void shapeWith(FontFace& face, int start, int end, bool sideways)
    {
        hb_buffer_t* buffer = shape(face, start, end, sideways);
        const QList<bool> missing = missingCharacters(face, buffer, start, end);
        // With every character drawn, the whole buffer is placed, and place destroys it.
        if (!missing.contains(true)) {
            place(face, buffer, sideways);
            return;
        }
        // Otherwise each run of drawn or undrawn characters is reshaped on its own, so drawn
        // neighbours stay in this face.
        hb_buffer_destroy(buffer);
        const QList<FontFace*>& fallbacks = primary_->fallbacks();
        // Gives 0 for the primary face and k + 1 for fallback k, so the recursion only moves
        // forward and always ends.
        const qsizetype next = nextFallback(face);
        for (int from = start, to = start; from < end; from = to) {
            // missing is sized to the whole text, so text indexes from and to address it directly.
            while (to < end && missing[to] == missing[from])
                ++to;
            if (!missing[from])
                place(face, shape(face, from, to, sideways), sideways);
            else if (next < fallbacks.size())
                shapeWith(*fallbacks[next], from, to, sideways);
            else
                place(FontFace::mincho(), shape(FontFace::mincho(), from, to, sideways), sideways);
        }
    }

    hb_buffer_t* shape(FontFace& face, int start, int end, bool sideways) const
    {
        hb_buffer_t* buffer = hb_buffer_create();
        // The whole text goes in as context with only start..end added, so shaping sees the
        // neighbours while clusters remain indexes into text_.
        hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text_.utf16()), int(text_.size()),
                            unsigned(start), end - start);
        // Sideways segments are shaped as horizontal lines even in a vertical text.
        ShapeBuffer(face.hbFont(), buffer, direction_ == TextDirection::Vertical && !sideways);
        return buffer;
    }

    // Per character of the text: does the face fail to draw it? A character with a variation
    // selector counts as drawn only in the variant, where a later fallback has that.
    QList<bool> missingCharacters(FontFace& face, hb_buffer_t* buffer, int start, int end) const
    {
        QList<bool> missing(text_.size(), false);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        for (unsigned i = 0; i < count; ++i) {
            const int cluster = int(infos[i].cluster);
            // Blanks, format characters and nonspacing marks never count as missing, so a space
            // alone never forces a fallback.
            if (face.drawsGlyph(infos[i].codepoint) || isBlank(cluster))
                continue;
            for (int c = cluster; c < clusterEnd(infos, count, cluster, end); ++c)
                missing[c] = true;
        }
        for (int i = start, length = 0; i < end; i += length) {
            // Steps by whole characters as Cp932::characterLength measures them. A two-code-point
            // character whose variant this face lacks but a later fallback has is marked missing,
            // so the fallback draws the variant.
            length = Cp932::characterLength(text_, i);
            const QList<uint> points = text_.mid(i, length).toUcs4();
            if (points.size() == 2 && !face.hasVariation(points[0], points[1]) && laterHasVariation(face, points[0], points[1]))
                std::fill(missing.begin() + i, missing.begin() + i + length, true);
        }
        return missing;
    }

    // Where the fallbacks after face begin.
    qsizetype nextFallback(FontFace& face) const
    {
        return &face == primary_ ? 0 : primary_->fallbacks().indexOf(&face) + 1;
    }

    bool laterHasVariation(FontFace& face, uint character, uint selector) const
    {
        const QList<FontFace*>& fallbacks = primary_->fallbacks();
        for (qsizetype i = nextFallback(face); i < fallbacks.size(); ++i)
            if (fallbacks[i]->hasVariation(character, selector))
                return true;
        return false;
    }

    bool isBlank(int index) const
    {
        const QChar c = text_.at(index);
        return c.isSpace() || c.category() == QChar::Other_Format || c.category() == QChar::Mark_NonSpacing;
    }

    // A cluster ends where the next larger cluster value begins (or at the segment's end).
    static int clusterEnd(const hb_glyph_info_t* infos, unsigned count, int cluster, int end)
    {
        // With clusters 3, 3, 5, 8 and end 10, cluster 3 ends at 5 and cluster 8 ends at 10.
        for (unsigned i = 0; i < count; ++i)
            if (int(infos[i].cluster) > cluster && int(infos[i].cluster) < end)
                end = int(infos[i].cluster);
        return end;
    }

    void place(FontFace& face, hb_buffer_t* buffer, bool sideways)
    {
        // Converts font units to millimetres: a 4 mm em in a 1000-unit face gives 0.004 mm per
        // unit.
        const double scale = emMm_ / face.unitsPerEm();
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        ShapedText::Run run;
        run.face = &face;
        run.font = face.rawFont(emMm_);
        run.glyphs.reserve(count);
        run.positionsMm.reserve(count);
        run.clusters.reserve(count);
        run.pensMm.reserve(count);
        // HarfBuzz's y axis points up; the page's points down. A sideways run is laid out as a
        // horizontal line, its x along the column.
        const bool upright = direction_ == TextDirection::Vertical && !sideways;
        run.form = upright ? ShapedText::Form::Upright : sideways ? ShapedText::Form::Sideways : ShapedText::Form::Line;
        // An upright glyph starts half a cell left of the right edge, on the column's centre line,
        // at the current advance down. Other glyphs start at the advance along x, on the baseline.
        const QPointF start = upright ? QPointF(-result_.cellMm / 2, result_.advanceMm)
                                      : QPointF(result_.advanceMm, baselineMm_);
        double along = 0;
        for (unsigned i = 0; i < count; ++i) {
            const QPointF offset(positions[i].x_offset * scale, -positions[i].y_offset * scale);
            run.positionsMm.append(start + offset + (upright ? QPointF(0, along) : QPointF(along, 0)));
            run.glyphs.append(infos[i].codepoint);
            run.clusters.append(int(infos[i].cluster));
            // Pens are measured from the start of the whole text, not the run, which setPitch
            // relies on.
            run.pensMm.append(result_.advanceMm + along);
            // In TTB, y_advance is negative going down, so negating it gives a positive distance
            // down the page.
            along += upright ? -positions[i].y_advance * scale : positions[i].x_advance * scale;
        }
        result_.advanceMm += along;
        result_.runs.append(run);
        hb_buffer_destroy(buffer);
    }

    // A line break or tab in a stored field would come out as a notdef box: draw a blank.
    static QString withoutControls(QString text)
    {
        // Line breaks and tabs are replaced one for one, so the text keeps its length and its
        // clusters keep their indexes.
        for (QChar& c : text)
            if (c.category() == QChar::Other_Control)
                c = u' ';
        return text;
    }

    const QString text_;
    double emMm_;
    TextDirection direction_;
    FontFace* primary_ = nullptr;
    double baselineMm_ = 0;
    ShapedText result_;
};

} // namespace

namespace {

// Returns where the last character's cell starts, taken from the last run with glyphs, or 0 when
// there are none.
double lastPen(const ShapedText& text)
{
    for (auto run = text.runs.crbegin(); run != text.runs.crend(); ++run)
        if (!run->pensMm.isEmpty())
            return run->pensMm.constLast();
    return 0;
}

} // namespace

double ShapedText::pitchFor(double lengthMm) const
{
    if (advanceMm <= lengthMm)
        return 1;
    const double last = lastPen(*this);
    // Advance 40 mm in 30 mm with the last pen at 36 mm leaves a 4 mm last cell, so the share is
    // (30 - 4) / 36, about 0.72.
    return last > 0 ? qMax(0.0, (lengthMm - (advanceMm - last)) / last) : 0;
}

void ShapedText::setPitch(double share)
{
    const double last = lastPen(*this);
    // The last cell's length, advance minus last pen, is kept; only the span up to the last pen
    // shrinks.
    advanceMm = share * last + (advanceMm - last);
    for (Run& run : runs) {
        const QPointF along = run.form == Form::Upright ? QPointF(0, 1) : QPointF(1, 0);
        for (qsizetype i = 0; i < run.glyphs.size(); ++i) {
            // Each glyph moves back by the part of its pen it loses: along y for upright runs,
            // otherwise along x, which in a sideways run points down the column.
            run.positionsMm[i] -= along * (1 - share) * run.pensMm[i];
            run.pensMm[i] *= share;
        }
    }
}

QTransform ShapedText::Run::toText() const
{
    // A quarter turn clockwise, mapping (x, y) to (-y, x): the run's x runs down the text and its
    // top lands on the right edge.
    return form == Form::Sideways ? QTransform(0, 1, -1, 0, 0, 0) : QTransform();
}

const QRawFont& ShapedText::Run::pdfFont() const
{
    // The raw font's pixel size is the em in millimetres, so it picks the PDF font for this size
    // and form.
    return face->pdfFont(font.pixelSize(), form == Form::Upright);
}

void ShapeBuffer(hb_font_t* font, hb_buffer_t* buffer, bool upright)
{
    hb_buffer_set_direction(buffer, upright ? HB_DIRECTION_TTB : HB_DIRECTION_LTR);
    hb_buffer_set_language(buffer, hb_language_from_string("ja", -1));
    hb_buffer_guess_segment_properties(buffer);
    static const hb_feature_t verticalFeatures[] {
        {HB_TAG('v', 'e', 'r', 't'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('v', 'r', 't', '2'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    };
    // Horizontal shaping uses only HarfBuzz's default features.
    hb_shape(font, buffer, upright ? verticalFeatures : nullptr, upright ? 2 : 0);
}

ShapedText ShapeText(const QString& text, const ReportFont& font, TextDirection direction)
{
    return Shaper(text, font, direction).run();
}
