// 外字 as the temple sees them, to look at: a household whose head is 𠮷田, a deceased member
// whose 戒名 holds a registered 外字 and one whose 戒名 holds a code of an old data folder
// with no character, on the household screen, the 外字 list, the notice page, the seven-day
// sheet and the address postcard, as PNG and PDF:
//   kasumiwa-gaiji-sample OUTDIR [DPI]
#include "addresscard.h"
#include "anniversaries.h"
#include "dansetaiform.h"
#include "datagrid.h"
#include "era.h"
#include "filtertext.h"
#include "facetable.h"
#include "gaiji.h"
#include "gaijiform.h"
#include "kanatabs.h"
#include "kibisheet.h"
#include "noticepage.h"
#include "registerqueries.h"
#include "renderer.h"
#include "sampleregister.h"
#include "scratchfiles.h"
#include "screens.h"
#include "table.h"
#include "tablepath.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QTextStream>

namespace {

const QString head = QStringLiteral("𠮷田　一郎");

// The sample register, its first household headed by 𠮷田 and its first two deceased members
// named with a registered 外字 and with a code this folder has no character for.
void addRegister(const QString& folder)
{
    BuildSampleRegister(folder, {3, 4, 0});
    Gaiji::registerCharacter("𠮷");
    Gaiji::registerCharacter("𡈽");
    Table households("DANSETAI.dbf");
    households.setFilter(FilterText::allOf({FilterText::equals("檀家番号", 1)}));
    households.edit();
    households.field("戸主氏名").setAsString(head);
    households.field("ﾌﾘｶﾞﾅ").setAsString("ﾖｼﾀﾞ ｲﾁﾛｳ");
    households.post();
    Table members("KAKOCHO.dbf");
    members.setFilter(HouseholdMembersFilter(1));
    // U+E005 is stored as F045.
    // Died so that 2023 holds their first and third anniversaries.
    const struct { QString name, layName; QDate died; } named[] {
        {"釋𡈽道居士", "𠮷田　太郎", QDate(2022, 3, 7)}, {"釋尼妙" + QString(QChar(0xE005)) + "大姉", "𠮷田　ハナ", QDate(2021, 4, 28)}};
    for (const auto& m : named) {
        members.edit();
        members.field("戒名").setAsString(m.name);
        members.field("俗名").setAsString(m.layName);
        members.field("命日西暦").setValue(m.died);
        members.field("命日和暦").setAsString(FormatEraDate(m.died));
        members.post();
        members.next();
    }
}

// The household chooser with the 外字 household chosen.
void chooseHousehold(QDialog& chooser)
{
    auto* tabs = chooser.findChild<KanaTabBar*>();
    auto* grid = chooser.findChild<DataGrid*>();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (grid->model()->index(row, 0).data().toString() == head) {
                grid->selectRow(row);
                Screens::button(chooser, "確　　定")->click();
                return;
            }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setFont(FaceTable::screenFont());
    QTextStream err(stderr);
    if (argc < 2) {
        err << "usage: kasumiwa-gaiji-sample OUTDIR [DPI]\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const double dpi = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 200;
    out.mkpath("data");
    addRegister(out.filePath("data"));

    const auto shoot = [&](QWidget& screen, const QString& name) {
        screen.show();
        app.processEvents();
        screen.grab().save(out.filePath(name + ".png"));
    };
    {
        Screens::setDriver(chooseHousehold);
        TDansetaiForm household;
        Screens::button(household, "編集処理")->click();
        Screens::setDriver({});
        shoot(household, "screen-household");
        TGaijiForm list;
        shoot(list, "screen-gaiji");
    }

    NoticeInputs in;
    in.year = 2023;
    in.wording = NoticeWording::read();
    in.temple = TempleProfile::read();
    in.terms = Terms::read();
    ResetTempTable("NenkaiTemp.DBF");
    {
        Table members("KAKOCHO.dbf");
        members.setIndex("命日西暦");
        members.setFilter(HouseholdMembersFilter(1));
        Table rows("NenkaiTemp.DBF");
        CollectAnniversaries(members, in.year, Relation::Person, QVector<bool>(anniversaryKinds().size(), true), rows);
        rows.setIndex("指定年命日");
        in.rows = ReadNoticeRows(rows);
    }
    Table member("KAKOCHO.dbf");
    member.setFilter(HouseholdMembersFilter(1));
    const KibiSheetInputs kibi {member.field("命日西暦").asDate(), member.field("享年").asString(),
                                member.field("俗名").asString(), member.field("戒名").asString(), {}, KibiTitle::Kibi,
                                KibiMethod::Day};
    Table household("DANSETAI.dbf");
    AddressCardOptions card;
    card.sender = {in.temple.name, {}, in.temple.address1, {}};
    card.offset = [](const QString&) { return 0.0; };
    const QStringList recipient {household.field("戸主氏名").asString(), "1050011", household.field("住所1").asString(), {}, {}};
    const std::pair<const char*, ReportPage> pages[] {
        {"notice-a4", FillNoticePage(PaperSize::A4, in)},
        {"kibi-a4", FillKibiSheet(PaperSize::A4, kibi, in.temple, in.terms)},
        {"postcard", AddressCard(LayoutOf(AddressStock::Postcard), recipient, card)},
    };
    for (const auto& [name, page] : pages) {
        const QString base = out.filePath(QString::fromUtf8(name));
        if (!SavePng(page, base + ".png", dpi) || !SavePdf({QString::fromUtf8(name), {page}}, base + ".pdf")) {
            err << "cannot write " << base << "\n";
            return 1;
        }
    }
    return 0;
}
