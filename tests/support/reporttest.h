#pragma once
#include "reportpage.h"

#include <QStringList>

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
