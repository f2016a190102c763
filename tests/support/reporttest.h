#pragma once
#include "placement.h"
#include "reportpage.h"

#include <QStringList>
#include <gtest/gtest.h>

// The texts of a page in the order they were placed.
inline QStringList Texts(const ReportPage& page)
{
    QStringList texts;
    for (const ReportItem& item : page.items())
        if (const auto* text = std::get_if<TextItem>(&item))
            texts << text->text;
    return texts;
}

// The first text item with that text, or null.
inline const TextItem* FindText(const ReportPage& page, const QString& text)
{
    for (const ReportItem& item : page.items())
        if (const auto* t = std::get_if<TextItem>(&item); t && t->text == text)
            return t;
    return nullptr;
}

// Every text of the page lies on the sheet, ends within the printable area along its line or
// column, and overlaps no other text and no rule.
inline void ExpectNothingLostOrOverlapping(const ReportPage& page, const QString& name)
{
    const QList<TextPlacement> placed = PlaceTexts(page);
    QList<QRectF> texts;
    QStringList names;
    QList<QRectF> rules;
    const QRectF sheet = QRectF(QPointF(), page.sizeMm()).adjusted(-0.05, -0.05, 0.05, 0.05);
    const QRectF printable = page.printableMm().adjusted(-0.05, -0.05, 0.05, 0.05);
    qsizetype next = 0;
    for (const ReportItem& item : page.items()) {
        if (const auto* text = std::get_if<TextItem>(&item)) {
            const QRectF bounds = placed[next++].boundsMm;
            if (!text->text.trimmed().isEmpty()) {
                texts << bounds;
                names << text->text;
                EXPECT_LE(text->flow == TextFlow::Column ? bounds.bottom() : bounds.right(),
                          text->flow == TextFlow::Column ? printable.bottom() : printable.right())
                    << qPrintable(name + ": " + text->text);
            }
        } else if (const auto* line = std::get_if<LineItem>(&item)) {
            rules << QRectF(line->lineMm.p1(), line->lineMm.p2()).normalized();
        } else if (const auto* rect = std::get_if<RectItem>(&item); rect && rect->pen.style != Qt::NoPen) {
            const QRectF& r = rect->rectMm;
            rules << QRectF(r.topLeft(), r.topRight()) << QRectF(r.bottomLeft(), r.bottomRight())
                  << QRectF(r.topLeft(), r.bottomLeft()) << QRectF(r.topRight(), r.bottomRight());
        }
    }
    for (qsizetype i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(sheet.contains(texts[i])) << qPrintable(name + ": " + names[i]);
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            const QRectF both = texts[i].intersected(texts[j]);
            EXPECT_LT(both.width() * both.height(), 0.5) << qPrintable(name + ": " + names[i] + " / " + names[j]);
        }
        // A rule is a line without area: it crosses a text when it reaches into it by more than a touch.
        for (const QRectF& rule : rules) {
            const QRectF inner = texts[i].adjusted(0.1, 0.1, -0.1, -0.1);
            const bool crosses = rule.left() <= inner.right() && rule.right() >= inner.left()
                                 && rule.top() <= inner.bottom() && rule.bottom() >= inner.top();
            EXPECT_FALSE(crosses) << qPrintable(name + ": " + names[i]) << " crosses a rule at " << rule.x() << ", "
                                  << rule.y();
        }
    }
}
