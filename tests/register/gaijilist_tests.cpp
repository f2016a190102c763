#include "registerfixture.h"

#include "facetable.h"
#include "gaiji.h"
#include "gaijiform.h"

#include <QFile>
#include <QTableWidget>
#include <QTextLayout>

namespace {

class GaijiList : public RegisterTest {
protected:
    static QStringList row(QWidget& form, int r)
    {
        auto* list = form.findChild<QTableWidget*>();
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->item(r, c)->text();
        return cells;
    }
    static QString familyDrawing(const QTableWidgetItem& item)
    {
        QTextLayout layout(item.text(), item.font());
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        return layout.glyphRuns().value(0).rawFont().familyName();
    }
    QByteArray bytesOf(const QString& file) const
    {
        QFile f(dir.filePath(file));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

// A code of an old data folder with no character shows as 〓 beside the registered ones, with
// its records and where they are; given its character here, it reads as that character, and
// the register's tables keep every byte.
TEST_F(GaijiList, AFoundCodeShowsAsThePlaceholderUntilItIsGivenItsCharacter)
{
    const QString f041(QChar(0xE001));
    const qint64 household = addHousehold("山" + f041, "ﾔﾏ");
    addMember(household, "山" + f041 + "太郎", "令和 05年01月01日");
    ASSERT_EQ(Gaiji::registerCharacter("𠮷"), 0xF040);
    const QByteArray households = bytesOf("DANSETAI.dbf"), members = bytesOf("KAKOCHO.dbf");
    const QString today = QDate::currentDate().toString("yyyy/MM/dd");

    TGaijiForm form;
    EXPECT_EQ(form.windowTitle(), "vuriv かすみわ - 外字一覧");
    EXPECT_EQ(form.findChild<QTableWidget*>()->rowCount(), 2);
    EXPECT_EQ(row(form, 0), QStringList({"F040", "𠮷", "U+20BB7", "0", "", today}));
    EXPECT_EQ(row(form, 1), QStringList({"F041", f041, "（未登録）", "2",
                                         "DANSETAI.dbf の 戸主氏名（1 件）、KAKOCHO.dbf の 俗名（1 件）", ""}));
    EXPECT_EQ(familyDrawing(*form.findChild<QTableWidget*>()->item(1, 1)), FaceTable::placeholderFamily());

    // A character the code page holds is refused and the dialog stays; named by code points it is set.
    form.findChild<QTableWidget*>()->selectRow(1);
    then<TGaijiWariateForm>([this](TGaijiWariateForm& d) {
        EXPECT_EQ(d.windowTitle(), "vuriv かすみわ - 外字の割り当て");
        type(d, "文字(&M)", "田");
        EXPECT_EQ(textOf(d, "コードポイント(&P)"), "U+7530");
        press(d, "登　録");
        EXPECT_EQ(texts(), QStringList {"　「田」はそのまま保存できる文字です。外字にする必要はありません。　"});
        EXPECT_NE(d.result(), QDialog::Accepted);
        type(d, "コードポイント(&P)", "U+2123D");
        EXPECT_EQ(textOf(d, "文字(&M)"), "𡈽");
        press(d, "登　録");
    });
    press(form, "文字の割り当て");
    EXPECT_EQ(row(form, 1), QStringList({"F041", "𡈽", "U+2123D", "2",
                                         "DANSETAI.dbf の 戸主氏名（1 件）、KAKOCHO.dbf の 俗名（1 件）", today}));
    EXPECT_EQ(value("DANSETAI.dbf", {}, "戸主氏名").toString(), "山𡈽");
    EXPECT_EQ(bytesOf("DANSETAI.dbf"), households);
    EXPECT_EQ(bytesOf("KAKOCHO.dbf"), members);

    // Another character for a registered code is asked about first; No keeps the one it has.
    messages.clear();
    answer = false;
    form.findChild<QTableWidget*>()->selectRow(0);
    then<TGaijiWariateForm>([this](TGaijiWariateForm& d) {
        type(d, "文字(&M)", "𠮟");
        press(d, "登　録");
    });
    press(form, "文字の割り当て");
    EXPECT_EQ(texts(), QStringList {"　外字 F040 の文字を「𠮷」から「𠮟」に変えます。この外字を使っている記録の表示と印刷が変わります。"
                                    "よろしいですか？　"});
    EXPECT_EQ(row(form, 0)[1], "𠮷");
}
