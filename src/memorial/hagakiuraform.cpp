/*
 * Two postcard back screens built on CardPrintForm. Through NoticeCardForm they share wording
 * boxes bound to a table and a show/hide choice, and any change to either redraws the card.
 * THagakiUraAForm shows the rows of NenkaiHagakiTemp.csv as they stand. THagakiUraBForm first
 * queries the perpetual members, refills Eitaikyohagakitemp.dbf and writes EitaikyoHagakiTemp.csv,
 * then shows that file. Each card() gathers the screen's current choices into an options struct
 * and hands the row to AnniversaryCard or PerpetualCard.
 */
#include "hagakiuraform.h"

#include "addresscard.h"
#include "messages.h"
#include "noticecards.h"
#include "perpetualmembers.h"
#include "query.h"
#include "scratchfiles.h"
#include "screens.h"
#include "tablepath.h"
#include "widgets.h"

#include <QButtonGroup>
#include <QGroupBox>

namespace {

const QString hint = "連続印刷は最初の氏名をクリックし、最後の氏名を「Shift」キーを押しながらクリックします。";

QStringList anniversaryHeader(const Terms& terms)
{
    // The name and age captions follow the temple's terms through Terms::choose. The header's
    // column order is the order each row's fields are read in.
    const QString name = Terms::choose(terms.S戒名, "戒名", "戒名", "法名");
    const QString age = Terms::choose(terms.S享年, "享年", "享年", "行年");
    return {"戸主氏名", name, "俗名", "年回忌", "命日和暦", age, "続柄", "指定年命日", "命日西暦"};
}

QStringList perpetualHeader(const Terms& terms)
{
    const QString name = Terms::choose(terms.S戒名, "戒名", "戒名", "法名");
    QStringList header {"戸主氏名"};
    // One name column and one lay-name column per member slot, numbered from 1, follow the head's
    // name. With three slots the header is 戸主氏名, 戒名1, 俗名1 … 俗名3.
    for (int k = 1; k <= perpetualCardMembers; ++k)
        header << name + QString::number(k) << "俗名" + QString::number(k);
    return header;
}

} // namespace

NoticeCardForm::NoticeCardForm(const QString& name, const QStringList& header, const QString& wordingTable,
                               const QVector<WordingBoxes::Box>& boxes, const QString& showTitle, QWidget* parent)
    : CardPrintForm(name, header, LayoutOf(AddressStock::Postcard).previewRatio, hint, parent)
{
    wording_ = new WordingBoxes(wordingTable, boxes, this);
    connect(wording_, &WordingBoxes::wordingChanged, this, Screens::slot([this] { redraw(); }));
    addBelowRows(wording_);
    // Id 0 is 表示する and is checked at the start; showing() tests for that id.
    const Ui::RadioGroup show = Ui::radioGroup(showTitle, {"表示する", "表示しない"}, 0, this, [this](int) { redraw(); });
    show_ = show.buttons;
    addOptions(show.box);
}

QStringList NoticeCardForm::wording() const { return wording_->texts(); }

bool NoticeCardForm::showing() const { return show_->checkedId() == 0; }

THagakiUraAForm::THagakiUraAForm(int year, QWidget* parent) : THagakiUraAForm(year, Terms::read(), parent) {}

THagakiUraAForm::THagakiUraAForm(int year, const Terms& terms, QWidget* parent)
    : NoticeCardForm("年回忌案内はがき", anniversaryHeader(terms), "NenkaiReibun.dbf",
                     {{"表 題 文", "表題"},
                      {"前１行文", "文例1"},
                      {"前２行文", "文例2"},
                      {"前３行文", "文例3"},
                      {"後１行文", "文例4"},
                      {"後２行文", "文例5"}},
                     " 続柄の表示 ", parent),
      year_(year), terms_(terms)
{
    // This screen only reads the file; it does not write it.
    showRows(ReadHandOverFile(TablePath::resolve("NenkaiHagakiTemp.csv")));
}

ReportPage THagakiUraAForm::card(const QStringList& row, CardTarget target) const
{
    AnniversaryCardOptions options;
    options.faceChoice = faceChoice();
    // The show choice decides whether the relation is printed on this card.
    options.withRelation = showing();
    options.year = year_;
    options.nameTerm = terms_.S戒名;
    options.ageTerm = terms_.S享年;
    options.wording = wording();
    options.target = target;
    return AnniversaryCard(row, options);
}

THagakiUraBForm::THagakiUraBForm(QWidget* parent) : THagakiUraBForm(Terms::read(), parent) {}

THagakiUraBForm::THagakiUraBForm(const Terms& terms, QWidget* parent)
    : NoticeCardForm("永代経法要案内はがき", perpetualHeader(terms), "EitaikyoReibun.dbf",
                     {{"表 題 文", "表題"},
                      {"１ 行 文", "文例1"},
                      {"２ 行 文", "文例2"},
                      {"３ 行 文", "文例3"},
                      {"４ 行 文", "文例4"},
                      {"５ 行 文", "文例5"},
                      {"６ 行 文", "文例6"},
                      {"７ 行 文", "文例7"}},
                     " 敬称(様)の表示 ", parent)
{
    Query members(PerpetualMembersSql());
    members.open();
    // With no members, the message is shown and the temporary table and the file are left
    // untouched, so no rows are shown.
    if (members.isEmpty()) {
        Messages::plain(noMembersMessage());
        return;
    }
    ResetTempTable("Eitaikyohagakitemp.dbf");
    const QString handOver = TablePath::resolve("EitaikyoHagakiTemp.csv");
    {
        Table cards("Eitaikyohagakitemp.dbf");
        if (FillEitaikyoHagakiTemp(members, cards) > 0)
            WriteHandOverFile(cards, handOver);
    }
    showRows(ReadHandOverFile(handOver));
}

QString THagakiUraBForm::noMembersMessage()
{
    // The wording depends on S過去帳, and the opener can use the same message before the screen is
    // built.
    return Terms::choose(Terms::read().S過去帳, "過去帳", "   過去帳が登録されていません。  ",
                         "   法名帳が登録されていません。  ");
}

ReportPage THagakiUraBForm::card(const QStringList& row, CardTarget target) const
{
    PerpetualCardOptions options;
    options.faceChoice = faceChoice();
    // On this card the show choice governs the honorific.
    options.withHonorific = showing();
    options.wording = wording();
    options.target = target;
    return PerpetualCard(row, options);
}
