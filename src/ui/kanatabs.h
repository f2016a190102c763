#pragma once
#include <QStringList>
#include <QTabBar>

// The eleven kana rows "ア" … "その他" that group household and counterparty lists by the
// first half-width kana of their reading.
namespace KanaRows {

const QStringList& captions();   // "ア", "カ", … "ワ", "その他"

// The filter text of row tab (0-10) over the reading field.
QString filter(int tab, const QString& field = "ﾌﾘｶﾞﾅ");

} // namespace KanaRows

// A tab bar of the kana rows; tell a list to apply KanaRows::filter(index) case-insensitively.
class KanaTabBar : public QTabBar {
    Q_OBJECT
public:
    explicit KanaTabBar(QWidget* parent = nullptr);
    QString currentFilter(const QString& field = "ﾌﾘｶﾞﾅ") const { return KanaRows::filter(currentIndex(), field); }
};
