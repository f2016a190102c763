/*
 * Starts the program. It installs Qt's Japanese translation when one is found, then sets the
 * screen font and icon. It takes the current folder as the data folder and locks it. It loads the
 * 外字 and connects message and repair hooks, then shows the main menu. A second copy of the program
 * on the same folder, or a table that cannot be opened, ends it with status 1.
 */
#include "dberror.h"
#include "facetable.h"
#include "gaiji.h"
#include "gaijiquestion.h"
#include "kasumiwamenuform.h"
#include "mdx.h"
#include "messages.h"
#include "privatefiles.h"
#include "screens.h"
#include "session.h"
#include "tablepath.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QPainter>
#include <QTranslator>

namespace {

// The window icon: 霞 in white on indigo.
QIcon programIcon()
{
    QPixmap picture(64, 64);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(52, 66, 110));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(picture.rect(), 12, 12);
    QFont face("IPAexMincho");
    face.setPixelSize(46);
    p.setFont(face);
    p.setPen(Qt::white);
    p.drawText(picture.rect(), Qt::AlignCenter, "霞");
    return QIcon(picture);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTranslator qtJapanese;
    // When no Japanese translation file is found, Qt's own texts stay untranslated and start-up
    // goes on.
    if (qtJapanese.load(QLocale(QLocale::Japanese, QLocale::Japan), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtJapanese);
    app.setFont(FaceTable::screenFont());
    app.setWindowIcon(programIcon());

    // The data folder is the folder the program was started in.
    session().DataFolder = QDir::currentPath();
    // TablePath needs the folder before any table is opened, including those the menu's
    // constructor opens.
    TablePath::setDataFolder(session().DataFolder);
    if (!TablePath::lockDataFolder()) {
        Messages::plain("   このデータフォルダーは、ほかに起動している「vuriv かすみわ」が使っています。"
                        "そちらを終了してから起動してください。  ");
        return 1;
    }
    PrivateFiles::restrictNewFiles();
    // A failed load only warns, and the program continues with 〓 shown for 外字.
    if (const QString why = Gaiji::load(); !why.isEmpty())
        Messages::plain("   " + why + "外字は〓で表示されます。  ");
    Screens::setMender(RegisterAsGaiji);
    setSlowIndexRepairNotice([](const QString& text) { Messages::plain(text); });

    // The constructor opens tables, so it is built inside try and a DbError ends the program after
    // its message.
    std::unique_ptr<TKasumiwaMenuForm> menu;
    try {
        menu = std::make_unique<TKasumiwaMenuForm>();
    } catch (const DbError& e) {
        Messages::error(e.message());
        return 1;
    }
    menu->showMaximized();
    return app.exec();
}
