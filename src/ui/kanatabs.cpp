#include "kanatabs.h"

#include "filtertext.h"

namespace {
// Initials of each row, in the order the filters list them.
const QStringList& rowInitials()
{
    static const QStringList rows {"ｱｲｳｴｵ", "ｶｷｸｹｺ", "ｻｼｽｾｿ", "ﾀﾁﾂﾃﾄ", "ﾅﾆﾇﾈﾉ", "ﾊﾋﾌﾍﾎ", "ﾏﾐﾑﾒﾓ", "ﾔﾕﾖ", "ﾗﾘﾙﾚﾛ", "ﾜ"};
    return rows;
}
} // namespace

namespace KanaRows {

const QStringList& captions()
{
    static const QStringList tabs {"ア", "カ", "サ", "タ", "ナ", "ハ", "マ", "ヤ", "ラ", "ワ", "その他"};
    return tabs;
}

QString filter(int tab, const QString& field)
{
    QList<FilterText::Condition> conditions;
    if (tab >= 0 && tab < rowInitials().size()) {
        for (QChar initial : rowInitials()[tab])
            conditions << FilterText::prefix(field, initial);
        return FilterText::anyOf(conditions);
    }
    for (QChar initial : rowInitials().join(QString()))
        conditions << FilterText::notPrefix(field, initial);
    return FilterText::allOf(conditions);
}

} // namespace KanaRows

KanaTabBar::KanaTabBar(QWidget* parent) : QTabBar(parent)
{
    for (const QString& caption : KanaRows::captions())
        addTab(caption);
}
