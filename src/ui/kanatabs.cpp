#include "kanatabs.h"

#include "filter.h"

namespace {
// Initials of each row, in the order the filters list them.
const QStringList& rowInitials()
{
    static const QStringList rows {"ｱｲｳｴｵ", "ｶｷｸｹｺ", "ｻｼｽｾｿ", "ﾀﾁﾂﾃﾄ", "ﾅﾆﾇﾈﾉ", "ﾊﾋﾌﾍﾎ", "ﾏﾐﾑﾒﾓ", "ﾔﾕﾖ", "ﾗﾘﾙﾚﾛ", "ﾜ"};
    return rows;
}

QString join(const QString& field, const QString& op, const QString& initials, const QString& connective)
{
    QStringList conditions;
    for (QChar c : initials)
        conditions << field + op + prefixPattern(QString(c));
    return "((" + conditions.join(") " + connective + " (") + "))";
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
    if (tab >= 0 && tab < rowInitials().size())
        return join(field, "=", rowInitials()[tab], "or");
    return join(field, "<>", rowInitials().join(QString()), "and");
}

} // namespace KanaRows

KanaTabBar::KanaTabBar(QWidget* parent) : QTabBar(parent)
{
    for (const QString& caption : KanaRows::captions())
        addTab(caption);
}
