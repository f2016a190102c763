/*
 * Dialog with one button per CSV export; a button asks for a file name and writes that export
 * through writeCsv in the encoding the check box picks.
 */
#include "tdatatocsvform.h"

#include "recordview.h"
#include "filedialogs.h"
#include "messages.h"
#include "screens.h"
#include "table.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDataToCsvForm::TDataToCsvForm(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle("vuriv かすみわ - CSVファイルへ変換");

    // The first record of YOUGO.dbf supplies the words for the first two captions.
    Table terms("YOUGO.dbf");
    terms.first();
    const QList<std::pair<CsvExport, QString>> exports {
        {CsvExport::Households, terms.field("S檀信徒").asString() + "データ      ->  CSV ﾌｧｲﾙ"},
        {CsvExport::Deceased, terms.field("S過去帳").asString() + "データ      ->  CSV ﾌｧｲﾙ"},
        {CsvExport::Living, "現在帳データ　　  ->  CSV ﾌｧｲﾙ"},
        {CsvExport::Memorials, "法要記録データ  　->  CSV ﾌｧｲﾙ"},
        {CsvExport::Visits, "お参り台帳データ  ->  CSV ﾌｧｲﾙ"},
        {CsvExport::Contributions, "負担金台帳データ  ->  CSV ﾌｧｲﾙ"},
        {CsvExport::Counterparties, "一般相手先データ  ->  CSV ﾌｧｲﾙ"},
    };

    auto* layout = new QVBoxLayout(this);
    for (const auto& [which, caption] : exports) {
        auto* button = new QPushButton(caption);
        button->setStyleSheet("text-align: left; padding: 6px 16px;");
        layout->addWidget(button);
        // which is copied into the lambda under its own name, because a structured binding cannot
        // be captured directly before C++20.
        Screens::onClick(button, [this, which = which] { exportTo(which); });
    }
    layout->addSpacing(8);
    layout->addWidget(new QLabel("登録済みデータをＣＳＶ形式のファイルに変換します。"));
    utf8_ = new QCheckBox("UTF-8 で保存する（外字を実際の文字で書き出します）");
    layout->addWidget(utf8_);
    auto* back = new QPushButton("戻　        　る");
    layout->addWidget(back, 0, Qt::AlignRight);
    Screens::onClick(back, [this] { accept(); });
}

void TDataToCsvForm::exportTo(CsvExport which)
{
    const QString path = FileDialogs::saveFileName(this, "CSV ファイル (*.csv)", "csv");
    // An empty path means the file dialog was cancelled, so nothing is opened or written.
    if (path.isEmpty())
        return;
    // This throws DbError when a table is missing, before writeCsv creates any file.
    std::unique_ptr<RecordView> rows = openCsvRows(which);
    const CsvEncoding encoding = utf8_->isChecked() ? CsvEncoding::Utf8 : CsvEncoding::CodePage932;
    if (const QString why = writeCsv(*rows, csvColumns(which), path, encoding); !why.isEmpty()) {
        Messages::error(why);
        return;
    }
    Messages::plain("   データ変換が完了しました。  ");
}
