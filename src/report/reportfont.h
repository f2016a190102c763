#pragma once
#include <QString>

// A face as the documents name it ("ＭＳ 明朝", "@ＭＳ 明朝", "HG正楷書体-PRO", or an installed
// family), mapped to an installed face by the face table when drawn. A leading "@" asks for
// the vertical forms of the face.
struct ReportFont {
    QString face;
    double pointSize = 10;
    bool bold = false;

    bool isVertical() const { return face.startsWith(u'@'); }
    double emMm() const { return pointSize * 25.4 / 72.0; }

    bool operator==(const ReportFont&) const = default;
};
