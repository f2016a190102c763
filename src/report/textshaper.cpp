#include "textshaper.h"

#include "facetable.h"

namespace {

class Shaper {
public:
    Shaper(const QString& text, const ReportFont& font, TextDirection direction)
        : text_(withoutControls(text)), emMm_(font.emMm()), direction_(direction)
    {
        primary_ = &FontFace::forName(font.face);
        result_.cellMm = emMm_ * primary_->cellHeight() / primary_->unitsPerEm();
        baselineMm_ = emMm_ * primary_->ascent() / primary_->unitsPerEm();
    }

    ShapedText run()
    {
        hb_buffer_t* buffer = shape(*primary_, 0, int(text_.size()));
        const QList<bool> missing = missingCharacters(buffer);
        if (primary_ == &FontFace::mincho() || !missing.contains(true)) {
            place(*primary_, buffer);
            return result_;
        }
        hb_buffer_destroy(buffer);
        // Runs of characters the face draws, and runs the Mincho stand-in draws instead.
        for (int start = 0, end = 0; start < text_.size(); start = end) {
            while (end < text_.size() && missing[end] == missing[start])
                ++end;
            FontFace& face = missing[start] ? FontFace::mincho() : *primary_;
            place(face, shape(face, start, end - start));
        }
        return result_;
    }

private:
    hb_buffer_t* shape(FontFace& face, int start, int length) const
    {
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text_.utf16()), int(text_.size()),
                            unsigned(start), length);
        const bool vertical = direction_ == TextDirection::Vertical;
        hb_buffer_set_direction(buffer, vertical ? HB_DIRECTION_TTB : HB_DIRECTION_LTR);
        hb_buffer_set_language(buffer, hb_language_from_string("ja", -1));
        hb_buffer_guess_segment_properties(buffer);
        static const hb_feature_t verticalFeatures[] {
            {HB_TAG('v', 'e', 'r', 't'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
            {HB_TAG('v', 'r', 't', '2'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        };
        hb_shape(face.hbFont(), buffer, vertical ? verticalFeatures : nullptr, vertical ? 2 : 0);
        return buffer;
    }

    // Per character of the text: does the face fail to draw it?
    QList<bool> missingCharacters(hb_buffer_t* buffer) const
    {
        QList<bool> missing(text_.size(), false);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        for (unsigned i = 0; i < count; ++i) {
            const int cluster = int(infos[i].cluster);
            if (primary_->drawsGlyph(infos[i].codepoint) || isBlank(cluster))
                continue;
            for (int c = cluster; c < clusterEnd(infos, count, cluster); ++c)
                missing[c] = true;
        }
        return missing;
    }

    bool isBlank(int index) const
    {
        const QChar c = text_.at(index);
        return c.isSpace() || c.category() == QChar::Other_Format || c.category() == QChar::Mark_NonSpacing;
    }

    // A cluster ends where the next larger cluster value begins (or at the text's end).
    int clusterEnd(const hb_glyph_info_t* infos, unsigned count, int cluster) const
    {
        int end = int(text_.size());
        for (unsigned i = 0; i < count; ++i)
            if (int(infos[i].cluster) > cluster && int(infos[i].cluster) < end)
                end = int(infos[i].cluster);
        return end;
    }

    void place(FontFace& face, hb_buffer_t* buffer)
    {
        const double scale = emMm_ / face.unitsPerEm();
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        ShapedText::Run run;
        run.font = face.rawFont(emMm_);
        run.glyphs.reserve(count);
        run.positionsMm.reserve(count);
        run.clusters.reserve(count);
        // HarfBuzz's y axis points up; the page's points down.
        const bool vertical = direction_ == TextDirection::Vertical;
        const QPointF start = vertical ? QPointF(-result_.cellMm / 2, result_.advanceMm)
                                       : QPointF(result_.advanceMm, baselineMm_);
        double along = 0;
        for (unsigned i = 0; i < count; ++i) {
            const QPointF offset(positions[i].x_offset * scale, -positions[i].y_offset * scale);
            run.positionsMm.append(start + offset + (vertical ? QPointF(0, along) : QPointF(along, 0)));
            run.glyphs.append(infos[i].codepoint);
            run.clusters.append(int(infos[i].cluster));
            along += vertical ? -positions[i].y_advance * scale : positions[i].x_advance * scale;
        }
        result_.advanceMm += along;
        result_.runs.append(run);
        hb_buffer_destroy(buffer);
    }

    // A line break or tab in a stored field would come out as a notdef box: draw a blank.
    static QString withoutControls(QString text)
    {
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

ShapedText ShapeText(const QString& text, const ReportFont& font, TextDirection direction)
{
    return Shaper(text, font, direction).run();
}
