#include "placement.h"

namespace {

constexpr double touchMm = 0.05;   // less overlap than this is none

double alignShift(Align align, double spaceMm, double advanceMm)
{
    if (spaceMm <= 0 || align == Align::Left)
        return 0;
    const double slack = spaceMm - advanceMm;
    return align == Align::Center ? slack / 2 : slack;
}

// What a text runs along: x for a line (sideways or not), y for a column.
struct Axis {
    bool down;
    double start(const QRectF& r) const { return down ? r.top() : r.left(); }
    double end(const QRectF& r) const { return down ? r.bottom() : r.right(); }
    bool crosses(const QRectF& a, const QRectF& b) const   // across the run, do they share more than a touch?
    {
        return down ? qMin(a.right(), b.right()) - qMax(a.left(), b.left()) > touchMm
                    : qMin(a.bottom(), b.bottom()) - qMax(a.top(), b.top()) > touchMm;
    }
};

Axis axisOf(const TextItem& item) { return {item.flow == TextFlow::Column}; }

double boxExtent(const TextItem& item)
{
    return item.flow == TextFlow::Column ? item.boxMm.height() : item.boxMm.width();
}

bool blank(const TextItem& item) { return item.text.trimmed().isEmpty(); }

// Rules and frame edges as thin rectangles, each at the near side of its stroke.
QList<QRectF> rulesOf(const ReportPage& page)
{
    QList<QRectF> rules;
    const auto add = [&](QLineF line, const Pen& pen) {
        if (pen.style == Qt::NoPen)
            return;
        const double half = pen.widthMm / 2;
        rules << QRectF(line.p1(), line.p2()).normalized().adjusted(-half, -half, half, half);
    };
    for (const ReportItem& item : page.items()) {
        if (const auto* line = std::get_if<LineItem>(&item)) {
            add(line->lineMm, line->pen);
        } else if (const auto* rect = std::get_if<RectItem>(&item)) {
            const QRectF& r = rect->rectMm;
            for (const QLineF& edge : {QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                                       QLineF(r.bottomLeft(), r.bottomRight()), QLineF(r.topLeft(), r.bottomLeft())})
                add(edge, rect->pen);
        }
    }
    return rules;
}

} // namespace

TextPlacement PlaceText(const TextItem& item, double roomMm)
{
    TextPlacement p;
    const QRectF& box = item.boxMm;
    const bool column = item.flow == TextFlow::Column;
    const bool vertical = column || item.font.isVertical();
    p.shaped = ShapeText(item.text, item.font, vertical ? TextDirection::Vertical : TextDirection::Horizontal);
    double scale = 1;
    if (roomMm > 0 && p.shaped.advanceMm > roomMm) {
        const double share = p.shaped.pitchFor(roomMm);
        p.shaped.setPitch(qMax(share, PitchFloor));
        if (share < PitchFloor)
            scale = roomMm / p.shaped.advanceMm;
    }
    const double cell = p.shaped.cellMm * scale;
    const double advance = p.shaped.advanceMm * scale;
    const double inset = (p.shaped.cellMm - cell) / 2;   // a smaller size keeps the centre line
    if (column) {
        const QPointF anchor(box.right() - inset, box.top() + alignShift(item.align, box.height(), advance));
        p.toPage = QTransform::fromTranslate(anchor.x(), anchor.y());
        p.boundsMm = QRectF(anchor.x() - cell, anchor.y(), cell, advance);
    } else {
        const QPointF anchor(box.left() + alignShift(item.align, box.width(), advance), box.top() + inset);
        p.toPage = QTransform::fromTranslate(anchor.x(), anchor.y());
        if (item.font.isVertical())
            p.toPage.rotate(-90);   // the column's top-right corner on the box's top-left
        p.boundsMm = QRectF(anchor.x(), anchor.y(), advance, cell);
    }
    p.toPage.scale(scale, scale);
    return p;
}

QList<TextPlacement> PlaceTexts(const ReportPage& page)
{
    QList<const TextItem*> texts;
    for (const ReportItem& item : page.items())
        if (const auto* text = std::get_if<TextItem>(&item))
            texts << text;

    // Texts aligned in a box keep to it; the others start where they stand, so the places of
    // all are known before any room is measured.
    QList<TextPlacement> placed;
    QList<bool> blanks;   // once per text: the pairs below would trim each text again and again
    for (const TextItem* text : texts) {
        const bool inBox = text->align != Align::Left && boxExtent(*text) > 0;
        placed << PlaceText(*text, inBox ? boxExtent(*text) : 0);
        blanks << blank(*text);
    }

    const QList<QRectF> rules = rulesOf(page);
    const QRectF sheet(QPointF(), page.sizeMm());
    const QRectF printable = page.printableMm();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const TextItem& text = *texts[i];
        if (blanks[i] || (text.align != Align::Left && boxExtent(text) > 0))
            continue;
        const Axis axis = axisOf(text);
        const QRectF& bounds = placed[i].boundsMm;
        const double start = axis.start(bounds);
        double end = axis.end(printable) - start >= 1 ? axis.end(printable) : axis.end(sheet);
        const auto ahead = [&](const QRectF& r) {
            if (axis.crosses(bounds, r) && axis.start(r) > start + touchMm)
                end = qMin(end, axis.start(r));
        };
        for (qsizetype j = 0; j < texts.size(); ++j)
            if (j != i && !blanks[j])
                ahead(placed[j].boundsMm);
        for (const QRectF& rule : rules)
            if (axis.down ? rule.height() < rule.width() : rule.width() < rule.height())   // across the run
                ahead(rule);
        if (axis.end(bounds) > end + touchMm)
            placed[i] = PlaceText(text, qMax(end - start, touchMm));
    }
    return placed;
}
