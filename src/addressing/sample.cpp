// Address printing for a sample register, as PNG files to look at: the recipient selection in
// both modes, each layout screen, the first recipient's postcard and envelopes (preview and
// printer pictures), every postcard as a PDF, the question before the labels and the first label
// sheets:
// kasumiwa-addressing-sample OUTDIR [DPI]
#include "addresscard.h"
#include "atenaform.h"
#include "atenalabels.h"
#include "messages.h"
#include "renderer.h"
#include "sampleregister.h"
#include "scratchfiles.h"
#include "screens.h"
#include "table.h"
#include "tablepath.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc < 2) {
        err << "usage: kasumiwa-addressing-sample OUTDIR [DPI]\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const double dpi = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 300;
    out.mkpath("data");
    // The sample register is built in OUTDIR/data before any table below is opened.
    BuildSampleRegister(out.filePath("data"), {});
    {
        // The first household in reading order gets an address with digits, Latin letters and
        // half-width kana, as the conversions meet them.
        Table households("DANSETAI.dbf");
        // The ﾌﾘｶﾞﾅ index makes first() land on the household that comes first in reading order,
        // and that household is also flagged for printing.
        households.setIndex("ﾌﾘｶﾞﾅ");
        households.first();
        households.edit();
        households.field("住所2").setAsString("2-15-3 ABCﾋﾞﾙ");
        households.field("印刷区分").setValue(true);
        households.post();
    }
    // Every message goes to stderr, and returning true answers each question, so no message box
    // waits for a click.
    Messages::setHandler([&](Messages::Kind, const QString& text) {
        err << text << "\n";
        return true;
    });

    const auto shoot = [&](QWidget& screen, const QString& name) {
        screen.show();
        app.processEvents();
        screen.grab().save(out.filePath(name + ".png"));
    };
    // Each screen that opens while the driver is set is grabbed as "screen-" plus its object name,
    // or its class name when it has none.
    Screens::setDriver([&](QDialog& screen) {
        shoot(screen, "screen-" + (screen.objectName().isEmpty() ? screen.metaObject()->className() : screen.objectName()));
    });
    {
        TAtenaForm atena;
        shoot(atena, "screen-atena");
        // Each click opens that layout's screen, and the driver above captures it.
        for (const char* button : {"はがき印刷", "封筒長３印刷", "封筒長４印刷", "ラベル印刷"})
            Screens::button(atena, QString::fromUtf8(button))->click();
        // Ticking 案内状区分で印刷 switches the form to notice-category mode before the second capture.
        for (QCheckBox* tick : atena.findChildren<QCheckBox*>())
            if (tick->text() == "案内状区分で印刷")
                tick->click();
        shoot(atena, "screen-atena-notice");
        Screens::button(atena, "はがき印刷")->click();
    }
    // With the driver cleared, later screens are no longer grabbed.
    Screens::setDriver({});

    const QVector<QStringList> rows = ReadHandOverFile(TablePath::resolve("Hagakisakusei.csv"));
    Table jiin("JIIN.dbf");
    jiin.first();
    AddressCardOptions options;
    options.sender = {jiin.field("寺院名").asString(), jiin.field("郵便番号").asString(), jiin.field("住所1").asString(),
                      jiin.field("住所2").asString()};
    // A zero offset for every key leaves the printed positions unshifted.
    options.offset = [](const QString&) { return 0.0; };
    const std::pair<const char*, AddressStock> stocks[] {
        {"postcard", AddressStock::Postcard}, {"naga3", AddressStock::Naga3}, {"naga4", AddressStock::Naga4}};
    for (const auto& [name, stock] : stocks) {
        const AddressLayout* layout = &LayoutOf(stock);
        for (CardTarget target : {CardTarget::Preview, CardTarget::Printer}) {
            options.target = target;
            const QString file = out.filePath(QString("%1-%2.png").arg(name, target == CardTarget::Preview ? "preview" : "printer"));
            // rows.value(0) yields an empty row when the hand-over file has no rows, so a blank
            // card is still drawn.
            if (!SavePng(AddressCard(*layout, rows.value(0), options), file, dpi))
                err << "cannot write " << file << "\n";
        }
    }
    // The PDF holds one printer-target postcard page for each row of the hand-over file.
    options.target = CardTarget::Printer;
    ReportDocument cards {"はがき印刷", {}};
    for (const QStringList& row : rows)
        cards.pages << AddressCard(LayoutOf(AddressStock::Postcard), row, options);
    if (!SavePdf(cards, out.filePath("postcards.pdf")))
        err << "cannot write postcards.pdf\n";
    options.target = CardTarget::Preview;
    options.faceChoice = 2;
    SavePng(AddressCard(LayoutOf(AddressStock::Postcard), rows.value(0), options), out.filePath("postcard-brush.png"), dpi);

    const ReportDocument labels = TRepAtena1Form(RecipientFilter(true, OfficeChoice::All, {}, {})).document();
    // At most the first two label sheets are saved, even when there are fewer.
    for (int p = 0; p < qMin(2, int(labels.pages.size())); ++p)
        SavePng(labels.pages[p], out.filePath(QString("labels-p%1.png").arg(p + 1)), dpi);
    err << rows.size() << " recipients, " << labels.pages.size() << " label sheets\n";
    return 0;
}
