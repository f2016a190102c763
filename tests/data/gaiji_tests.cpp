// 外字: characters code page 932 cannot hold, stored as codes of its user-defined area.
#include "cp932.h"
#include "dberror.h"
#include "gaiji.h"
#include "query.h"
#include "tablefolder.h"
#include "table.h"

#include <QDir>

namespace {

// Two supplementary-plane ideographs used as test gaiji; neither is encodable in the code page, so
// storing them needs a registered user-area code.
const QString yoshi = QStringLiteral("𠮷");                              // U+20BB7
const QString tsuchi = QStringLiteral("𡈽");                             // U+2123D
// A base ideograph followed by a variation selector is two code points, but it is registered and
// counted as a single gaiji, so each copy takes one two-byte code.
const QString kuzuVariant = QStringLiteral("葛") + QString::fromUcs4(U"\U000E0100");

// Each test starts with empty DANSETAI and KAKOCHO tables. GAIJI.dbf is not created here; it first
// appears when a character is registered.
class GaijiFolder : public TableFolder {
protected:
    void SetUp() override
    {
        TableFolder::SetUp();
        create("DANSETAI.dbf");
        create("KAKOCHO.dbf");
    }

    // A household as a table holds it; text with U+E000-U+E757 is stored as those codes, as
    // an old data folder's 外字 are.
    static void addHousehold(int no, const QString& name, const QString& address = {})
    {
        Table t("DANSETAI.dbf");
        t.append();
        t.field("檀家番号").setValue(no);
        t.field("戸主氏名").setAsString(name);
        t.field("住所1").setAsString(address);
        t.post();
    }

    // Reads the raw, space-trimmed bytes of record recno's 戸主氏名 straight from the file, bypassing
    // any decoding, so tests can see exactly which codes were stored.
    static QByteArray storedName(int recno)
    {
        auto file = DbfFile::inspect(TablePath::resolve("DANSETAI.dbf"));
        const FieldDef& f = file->layout().fields[file->layout().indexOf("戸主氏名")];
        return QByteArray(file->record(recno) + f.offset, f.length).trimmed();
    }
};

// Moves the view's cursor from first to eof, so the caller's position is lost; a filtered view
// yields only the rows it passes.
QStringList names(RecordView& rows, const QString& field)
{
    QStringList all;
    for (rows.first(); !rows.eof(); rows.next())
        all << rows.field(field).asString();
    return all;
}

} // namespace

// The user area is lead bytes F0-F9 with the usual trail bytes 40-7E and 80-FC, so 10 × 188 = 1880
// codes. Index 0 is F040 and U+E000, and the last index, 1879, is F9FC and U+E757.
TEST(CodePage, UserAreaCodesReadAsPrivateUseCharactersInTheConvertersOrder)
{
    for (int index = 0; index < Cp932::UserAreaSize; ++index) {
        const quint16 code = Cp932::userAreaCode(index);
        const char bytes[2] {char(code >> 8), char(code & 0xFF)};
        ASSERT_EQ(Cp932::decode(bytes, 2), QString(QChar(0xE000 + index))) << std::hex << code;
        ASSERT_EQ(Cp932::userAreaIndex(code), index);
    }
    EXPECT_EQ(Cp932::userAreaCode(Cp932::UserAreaSize - 1), 0xF9FC);
    // These cover a code just below the area, a trail byte below 40, the 7F gap, a trail byte
    // above FC, a lead byte past F9, and an ordinary code; each must map to -1.
    for (quint16 outside : {0xEFFC, 0xF03F, 0xF07F, 0xF0FD, 0xFA40, 0x8140})
        EXPECT_EQ(Cp932::userAreaIndex(outside), -1) << std::hex << outside;
}

// A failed post leaves the record in the table's buffer, so the same post() can be retried once
// the character has a code. Registering an already known character returns its existing code
// rather than taking a new one.
TEST_F(GaijiFolder, RegisteredCharacterIsStoredAsItsCodeAndTypedAgainTakesTheSameCode)
{
    Table t("DANSETAI.dbf");
    t.append();
    t.field("檀家番号").setValue(1);
    t.field("戸主氏名").setAsString(yoshi + "田");
    try {
        t.post();
        FAIL() << "stored a character without a code";
    } catch (const UnencodableText& e) {
        EXPECT_EQ(e.character(), yoshi);
        EXPECT_TRUE(e.message().contains("戸主氏名"));
    }
    EXPECT_EQ(Gaiji::registerCharacter(yoshi), 0xF040);
    t.post();   // the same record, stored once registered
    EXPECT_EQ(storedName(1), QByteArray("\xF0\x40\x93\x63"));
    EXPECT_EQ(Gaiji::registerCharacter(yoshi), 0xF040);

    // A character with an ideographic variation selector is one 外字; four of them in eight bytes.
    EXPECT_EQ(Gaiji::registerCharacter(kuzuVariant), 0xF041);
    addHousehold(2, kuzuVariant.repeated(4));
    EXPECT_EQ(storedName(2), QByteArray("\xF0\x41").repeated(4));
    Table reread("DANSETAI.dbf");
    EXPECT_EQ(names(reread, "戸主氏名"), QStringList({yoshi + "田", kuzuVariant.repeated(4)}));

    // Each registration adds a GAIJI.dbf row. It holds the code as four hex digits, the character
    // as space-separated U+ code points, and today's date.
    Table gaiji("GAIJI.dbf");
    ASSERT_EQ(gaiji.recordCount(), 2);
    gaiji.first();
    EXPECT_EQ(gaiji.field("外字コード").asString(), "F040");
    EXPECT_EQ(gaiji.field("文字").asString(), "U+20BB7");
    EXPECT_EQ(gaiji.field("登録日").asDate(), QDate::currentDate());
    gaiji.next();
    EXPECT_EQ(gaiji.field("文字").asString(), "U+845B U+E0100");

    // Another data folder knows none of them; this one's come back from its table.
    TablePath::setDataFolder(dir.path());
    EXPECT_EQ(Table("DANSETAI.dbf").field("戸主氏名").asString(), QString(QChar(0xE000)) + "田");
    EXPECT_EQ(Gaiji::load(), QString());
    EXPECT_EQ(Table("DANSETAI.dbf").field("戸主氏名").asString(), yoshi + "田");
}

// A code of an old data folder whose character is unknown stays the same code, however the
// record is read and saved, and no new 外字 takes it; given its character, nothing stored changes.
TEST_F(GaijiFolder, UnregisteredCodeKeepsItsBytesAndIsNotGivenAwayUntilItsCharacterIsSet)
{
    // Index 1 in the user area is code F041 and U+E001, and F040 is likewise U+E000. Neither code
    // is registered here, but both are already present in stored records.
    const QString oldCode(QChar(0xE001));   // F041
    addHousehold(1, "山" + oldCode + "田");
    {
        Table t("KAKOCHO.dbf");
        t.append();
        t.field("個人番号").setValue(1);
        t.field("戒名").setAsString(QString(QChar(0xE000)) + "道");   // F040
        t.post();
    }
    Table t("DANSETAI.dbf");
    EXPECT_EQ(t.field("戸主氏名").asString(), "山" + oldCode + "田");
    t.edit();
    t.field("戸主氏名").setAsString(t.field("戸主氏名").asString());
    t.field("住所1").setAsString("東京都");
    t.post();
    // Re-saving the record after an unrelated field changed must keep F041 byte for byte between
    // 山's and 田's bytes.
    EXPECT_EQ(storedName(1), QByteArray("\x8E\x52\xF0\x41\x93\x63"));

    EXPECT_EQ(Gaiji::registerCharacter(yoshi), 0xF042);   // F040 and F041 are in use
    const QByteArray before = readFile("DANSETAI.dbf");
    // Assigning a character changes only how the code reads; DANSETAI.dbf stays identical, and the
    // open table shows the new character after refresh().
    Gaiji::assign(0xF041, tsuchi);
    EXPECT_EQ(readFile("DANSETAI.dbf"), before);
    t.refresh();
    EXPECT_EQ(t.field("戸主氏名").asString(), "山" + tsuchi + "田");
    // A character stands for one code only.
    EXPECT_THROW(Gaiji::assign(0xF040, tsuchi), DbError);
}

TEST_F(GaijiFolder, FiltersAndQueriesFindTheCharacterAndOrderFollowsTheStoredBytes)
{
    Gaiji::registerCharacter(yoshi);
    // Record 2 stores F040, which sorts after 山's 8E lead byte and before FBFC. This lets the
    // range filter with an upper bound of 髙 select only the 外字 name.
    addHousehold(1, "髙田");   // FBFC: after the user area
    addHousehold(2, yoshi + "田");
    addHousehold(3, "山田");
    Table t("DANSETAI.dbf");
    for (const QString filter : {"(戸主氏名='𠮷田')", "(戸主氏名='𠮷*')", "(戸主氏名>='𠮷') and (戸主氏名<'髙')"}) {
        for (bool caseInsensitive : {false, true}) {
            t.setFilterCaseInsensitive(caseInsensitive);
            t.setFilter(filter);
            EXPECT_EQ(names(t, "戸主氏名"), QStringList {yoshi + "田"}) << filter.toStdString();
        }
    }
    // The SQL names the table in another case, yet it reads the rows written through DANSETAI.dbf.
    // ORDER BY compares stored bytes: 8E.. < F040.. < FBFC.
    Query q("SELECT D.\"戸主氏名\" FROM \"Dansetai.dbf\" D ORDER BY D.\"戸主氏名\"");
    q.open();
    EXPECT_EQ(names(q, "戸主氏名"), QStringList({"山田", yoshi + "田", "髙田"}));
    Query one("SELECT D.\"檀家番号\" FROM \"Dansetai.dbf\" D WHERE D.\"戸主氏名\" = '𠮷田'");
    one.open();
    EXPECT_EQ(names(one, "檀家番号"), QStringList {"2"});
}

// Household 1 has F041 in two fields but counts once in the code's record total (2), while each
// field's use counts its own records. Codes come out in ascending order.
TEST_F(GaijiFolder, SurveyCountsTheRecordsOfEachCodeAndNamesWhereTheyAre)
{
    const QString f040(QChar(0xE000)), f041(QChar(0xE001));
    addHousehold(1, "山" + f041, "東京都" + f041);
    addHousehold(2, f041 + "田");
    addHousehold(3, "山田");
    {
        Table t("KAKOCHO.dbf");
        t.append();
        t.field("戒名").setAsString(f040);
        t.post();
    }
    // NenkaiTemp.DBF also holds F040, yet the survey must still report just one KAKOCHO record for
    // it.
    create("NenkaiTemp.DBF");   // a scratch table's copies are not uses
    {
        Table t("NenkaiTemp.DBF");
        t.append();
        t.field("戒名").setAsString(f040);
        t.post();
    }
    const Gaiji::Survey survey = Gaiji::survey(dir.path());
    ASSERT_EQ(survey.codes.size(), 2);
    EXPECT_EQ(survey.codes[0].code, 0xF040);
    EXPECT_EQ(survey.codes[0].records, 1);
    ASSERT_EQ(survey.codes[0].uses.size(), 1);
    EXPECT_EQ(survey.codes[0].uses[0].file, "KAKOCHO.dbf");
    EXPECT_EQ(survey.codes[0].uses[0].field, "戒名");
    EXPECT_EQ(survey.codes[1].code, 0xF041);
    EXPECT_EQ(survey.codes[1].records, 2);
    ASSERT_EQ(survey.codes[1].uses.size(), 2);
    EXPECT_EQ(survey.codes[1].uses[0].field, "戸主氏名");
    EXPECT_EQ(survey.codes[1].uses[0].records, 2);
    EXPECT_EQ(survey.codes[1].uses[1].field, "住所1");
    EXPECT_EQ(survey.codes[1].uses[1].records, 1);
    EXPECT_TRUE(survey.unreadable.isEmpty());
}

TEST_F(GaijiFolder, WhatCannotBeAGaijiIsRefused)
{
    // Accepted: one character outside the code page, with or without a variation selector.
    // Refused: empty text, two characters, characters the code page holds or maps to a look-alike,
    // private-use code points, a control character and a space.
    const struct { QString character; bool refused; } cases[] {
        {yoshi, false}, {kuzuVariant, false}, {QStringLiteral("㐂"), false},
        {QString(), true}, {yoshi + "田", true}, {QStringLiteral("田"), true}, {QStringLiteral("〜"), true},
        {QString(QChar(0xE000)), true}, {QString::fromUcs4(U"\U000F0000"), true}, {QStringLiteral("\a"), true},
        {QStringLiteral("\u3000"), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(!Gaiji::refusal(c.character).isEmpty(), c.refused) << Gaiji::codePoints(c.character).toStdString();
        if (c.refused) {
            EXPECT_THROW(Gaiji::registerCharacter(c.character), DbError);
        }
    }
    // Refused registrations must leave no trace, not even an empty GAIJI.dbf.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("GAIJI.dbf")));
    EXPECT_EQ(Gaiji::fromCodePoints("u+845b U+E0100"), kuzuVariant);
    // Parsing accepts a lower-case u+ prefix. Empty text, a surrogate, a value past U+10FFFF and
    // non-hex text all give an empty string.
    for (const char* bad : {"", "U+D800", "U+110000", "845B X"})
        EXPECT_EQ(Gaiji::fromCodePoints(bad), QString()) << bad;
}

TEST_F(GaijiFolder, AUsedUpAreaOrADamagedTableRefusesToRegisterAndChangesNothing)
{
    const TableDef* def = Catalogue::find("GAIJI.dbf");
    std::vector<QVariantList> rows;
    rows.reserve(Cp932::UserAreaSize);
    // Fills GAIJI.dbf with every user-area code, each tied to a distinct character from U+20000
    // upward (lower-case hex from arg base 16).
    for (int i = 0; i < Cp932::UserAreaSize; ++i)
        rows.push_back({Gaiji::codeText(Cp932::userAreaCode(i)), QString("U+%1").arg(0x20000 + i, 0, 16), QDate(2020, 1, 1)});
    DbfFile::create(dir.filePath("GAIJI.dbf"), def->fields, {}, rows);
    ASSERT_EQ(Gaiji::load(), QString());
    EXPECT_EQ(Gaiji::entries().size(), Cp932::UserAreaSize);
    const QByteArray full = readFile("GAIJI.dbf");
    try {
        Gaiji::registerCharacter(yoshi);
        FAIL() << "registered beyond the area";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("1,880")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(yoshi));
    }
    // A refused registration in a full area must not touch the table's bytes.
    EXPECT_EQ(readFile("GAIJI.dbf"), full);

    // Cutting the file to 40 bytes makes load() report an error naming GAIJI.dbf and keep no
    // entries. Registering is then refused and writes nothing.
    writeFile("GAIJI.dbf", full.left(40));
    EXPECT_TRUE(Gaiji::load().contains("GAIJI.dbf"));
    EXPECT_TRUE(Gaiji::entries().isEmpty());
    EXPECT_THROW(Gaiji::registerCharacter(yoshi), DbError);
    EXPECT_EQ(readFile("GAIJI.dbf"), full.left(40));
}
