#pragma once
#include <QMainWindow>

#include "query.h"
#include "table.h"

class QAction;
class QLabel;
class QPushButton;

// The main screen: the temple's name, the twelve buttons and the menu bar that open every
// function as a modal screen. Its tables stay open for the whole run; one that cannot be
// opened throws DbError (naming the file) from the constructor.
class TKasumiwaMenuForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TKasumiwaMenuForm(QWidget* parent = nullptr);

private:
    using Action = void (TKasumiwaMenuForm::*)();
    QPushButton* button(const QString& caption, Action action);
    QAction* item(QMenu* menu, const QString& caption, Action action);
    void buildMenus();

    void openRegister();
    void openCashBook();
    void openSevenDayTable();
    void openAnniversaries();
    void printAddresses();
    void openPerpetualNotices();
    void openVisits();
    void openContributions();
    void openTempleProfile();
    void openTerms();
    void openCategoryLists();
    void openGaijiList();
    void openBackup();
    void openCsvExport();
    void openHelp();
    void openVersion();
    void quit();

    void labelRegister();

    Table jiin_;
    Table dansetai_;
    Query members_;
    QLabel* templeName_;
    QPushButton* registerButton_ = nullptr;
    QAction* registerItem_ = nullptr;
};
