// The register's documents and its look-up and list screens for a sample register, as PNG
// files to look at: kasumiwa-register-sample OUTDIR [HOUSEHOLDS] [monto|longest]
#include "categorylisteditor.h"
#include "dankaichiranform.h"
#include "dansetaisrchform.h"
#include "registerreports.h"
#include "renderer.h"
#include "sampleregister.h"
#include "shokoumokuform.h"

#include <QApplication>
#include <QDir>
#include <QSet>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTextStream err(stderr);
    // Without OUTDIR the program prints its usage and exits with status 2.
    if (argc < 2) {
        err << "usage: kasumiwa-register-sample OUTDIR [HOUSEHOLDS] [monto|longest]\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    SampleRegister sample;
    // toInt gives 0 for text that is not a number, which leaves a register with no households.
    if (argc > 2)
        sample.households = QString::fromLocal8Bit(argv[2]).toInt();
    // Only the third argument is read, so 'monto' and 'longest' cannot both be set in one run.
    sample.montoWording = argc > 3 && QString::fromLocal8Bit(argv[3]) == "monto";
    sample.longest = argc > 3 && QString::fromLocal8Bit(argv[3]) == "longest";
    out.mkpath("data");
    BuildSampleRegister(out.filePath("data"), sample);

    // Terms are read after the register is built, so they follow the YOUGO wording the sample has
    // just written.
    const Terms terms = Terms::read();
    // The conditions are district 本町, joined from 1960/01/01 with no end date, and contributions
    // Yes; the same values build the filter and fill the printed box.
    const SearchConditions conditions {"", "本町", "", "1960/01/01", EmptyDateBox, SearchConditions::Contributions::Yes};
    const std::pair<const char*, std::shared_ptr<RegisterReport>> reports[] {
        {"setai1", std::make_shared<TRepSetai1Form>(terms, OfficeFilter::All, 2)},
        {"setai1-officers", std::make_shared<TRepSetai1Form>(terms, OfficeFilter::OfficersOnly, 1)},
        {"setai2", std::make_shared<TRepSetai2Form>(terms, 1)},
        {"setai3", std::make_shared<TRepSetai3Form>(terms, SearchFilter(conditions), conditions)},
        {"denwacho", std::make_shared<TRepDenwachoForm>(terms, OfficeFilter::NonOfficers, 2)},
        {"kako1", std::make_shared<TRepKako1Form>(terms, 1)},
        {"kako2", std::make_shared<TRepKako2Form>(terms)},
        {"kako3", std::make_shared<TRepKako3Form>(terms)},
        {"houyou1", std::make_shared<TRepHouyou1Form>(terms, 1)},
    };
    for (const auto& [name, report] : reports) {
        const ReportDocument document = report->document();
        const int pages = int(document.pages.size());
        // The set removes repeated page indices. One page gives just page 1, two pages give pages
        // 1 and 2, and five pages give pages 1, 2 and 5.
        for (int p : QSet<int> {0, qMin(1, pages - 1), pages - 1}) {
            const QString file = out.filePath(QString("%1-p%2.png").arg(name).arg(p + 1));
            // A failed save is reported, and the remaining pages and reports are still written.
            if (!SavePng(document.pages[p], file, 110))
                err << "cannot write " << file << "\n";
        }
        err << name << ": " << pages << " pages\n";
    }

    // The screens as they open.
    const auto shoot = [&](QWidget& screen, const QString& name) {
        // Events are processed after show() so the screen is laid out and painted before grab()
        // copies it.
        screen.show();
        app.processEvents();
        screen.grab().save(out.filePath(name + ".png"));
        screen.close();
    };
    TDansetaiSrchForm lookUp("vuriv かすみわ - " + terms.S檀信徒 + "名簿 個別／条件検索");
    shoot(lookUp, "screen-lookup");
    TDansetaiSrch2Form single("vuriv かすみわ - " + terms.S檀信徒 + "名簿 個別検索");
    shoot(single, "screen-lookup2");
    TDankaIchiranForm list("vuriv かすみわ - " + terms.S檀信徒 + "一覧表");
    shoot(list, "screen-list");
    TShokoumokuForm menu;
    shoot(menu, "screen-menu");
    TYakuForm offices;
    shoot(offices, "screen-yaku");
    TFutankubunForm fees;
    shoot(fees, "screen-futankubun");
    return 0;
}
