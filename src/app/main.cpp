#include "dberror.h"
#include "kasumiwamenuform.h"
#include "messages.h"
#include "session.h"
#include "tablepath.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTranslator qtJapanese;
    if (qtJapanese.load(QLocale(QLocale::Japanese, QLocale::Japan), "qtbase", "_",
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtJapanese);
    app.setFont(QFont("IPAexGothic", 10));

    // The data folder is the folder the program was started in.
    session().DataFolder = QDir::currentPath();
    TablePath::setDataFolder(session().DataFolder);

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
