/*
 * Builds the main window: a painted background, the temple name label, two rows of six buttons and
 * a menu bar. Buttons and menu items share the same member-function actions through button and
 * item. The constructor keeps JIIN.dbf, DANSETAI.DBF and the perpetual-members query open, and the
 * print and notice actions check them before they open their screens. Actions that change the
 * temple profile or the terms relabel the window after their screen returns.
 */
#include "kasumiwamenuform.h"

#include "atenaform.h"
#include "dansetaiform.h"
#include "facetable.h"
#include "futankinzentoform.h"
#include "gaijiform.h"
#include "hagakiuraform.h"
#include "help.h"
#include "jiinform.h"
#include "kibiregiform.h"
#include "messages.h"
#include "nenkairegiform.h"
#include "omairizentoform.h"
#include "periodcommands.h"
#include "perpetualmembers.h"
#include "screens.h"
#include "shokoumokuform.h"
#include "suitomenuform.h"
#include "session.h"
#include "tbackupform.h"
#include "tdatatocsvform.h"
#include "terms.h"
#include "versionform.h"
#include "widgets.h"
#include "yougoform.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>

namespace {

// A quiet background of our own: evening sky and moon over a temple roof line.
class Background : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Every shape is placed in fractions of the current width and height, so the scene scales with
    // the window.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 0, height());
        sky.setColorAt(0, QColor(246, 241, 228));
        sky.setColorAt(0.7, QColor(226, 232, 238));
        sky.setColorAt(1, QColor(200, 210, 222));
        p.fillRect(rect(), sky);
        const qreal w = width();
        const qreal h = height();
        QPainterPath roof;
        roof.moveTo(w * 0.45, h * 0.62);
        roof.quadTo(w * 0.62, h * 0.58, w * 0.72, h * 0.40);
        roof.quadTo(w * 0.82, h * 0.58, w * 0.99, h * 0.62);
        roof.lineTo(w * 0.93, h * 0.62);
        roof.lineTo(w * 0.93, h * 0.72);
        roof.lineTo(w * 0.51, h * 0.72);
        roof.lineTo(w * 0.51, h * 0.62);
        roof.closeSubpath();
        p.fillPath(roof, QColor(120, 130, 150, 40));
        QRadialGradient moon(QPointF(w * 0.8, h * 0.2), h * 0.08);
        moon.setColorAt(0, QColor(255, 250, 235, 200));
        moon.setColorAt(1, QColor(255, 250, 235, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(moon);
        p.drawEllipse(QPointF(w * 0.8, h * 0.2), h * 0.08, h * 0.08);
    }
};

} // namespace

TKasumiwaMenuForm::TKasumiwaMenuForm(QWidget* parent)
    : QMainWindow(parent), jiin_("JIIN.dbf"), dansetai_("DANSETAI.DBF"), members_(PerpetualMembersSql())
{
    // The title names the product only; the temple name is shown in templeName_ instead.
    setWindowTitle("vuriv かすみわ Ver.12-DL");
    setMinimumSize(1016, 732);
    // The query is opened here, and a failure throws from the constructor, which main catches.
    members_.open();

    auto* background = new Background(this);
    setCentralWidget(background);
    templeName_ = new QLabel("寺院名表示欄", background);
    QFont mincho(FaceTable::familyFor("ＭＳ 明朝"));
    mincho.setPixelSize(47);
    templeName_->setFont(mincho);

    auto* buttons = new QGridLayout;
    buttons->setHorizontalSpacing(8);
    buttons->setVerticalSpacing(8);
    // Each pair links a caption to the action that both its button and its menu item call.
    const std::pair<const char*, Action> upper[] {
        {"管理名簿", &TKasumiwaMenuForm::openRegister},           {"現預金出納帳", &TKasumiwaMenuForm::openCashBook},
        {"忌日表作成", &TKasumiwaMenuForm::openSevenDayTable},    {"年回忌表作成", &TKasumiwaMenuForm::openAnniversaries},
        {"あて名印刷", &TKasumiwaMenuForm::printAddresses},       {"永代経法要案内", &TKasumiwaMenuForm::openPerpetualNotices}};
    const std::pair<const char*, Action> lower[] {
        {"お参り台帳", &TKasumiwaMenuForm::openVisits},           {"負担金台帳", &TKasumiwaMenuForm::openContributions},
        {"寺 院 設 定", &TKasumiwaMenuForm::openTempleProfile},   {"基本用語設定", &TKasumiwaMenuForm::openTerms},
        {"諸項目設定", &TKasumiwaMenuForm::openCategoryLists},    {"終　　了", &TKasumiwaMenuForm::quit}};
    // upper fills grid row 0 and lower fills row 1, six columns each.
    for (int i = 0; i < 6; ++i) {
        buttons->addWidget(button(QString::fromUtf8(upper[i].first), upper[i].second), 0, i);
        buttons->addWidget(button(QString::fromUtf8(lower[i].first), lower[i].second), 1, i);
    }
    // The register button is the top-left cell, and labelRegister rewrites its text.
    registerButton_ = qobject_cast<QPushButton*>(buttons->itemAtPosition(0, 0)->widget());

    auto* layout = new QVBoxLayout(background);
    layout->setContentsMargins(40, 28, 40, 36);
    layout->addWidget(templeName_, 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(buttons);
    bottom->addStretch();
    layout->addLayout(bottom);

    // buildMenus sets registerItem_, so it must run before labelRegister below uses it.
    buildMenus();

    // Start-up: the register's name from the terms once they have been chosen, the temple's
    // name once the profile has been saved, and no prefecture remembered by the address picker.
    if (Terms::read().初期設定済)
        labelRegister();
    jiin_.first();
    // An empty table or a profile not yet saved leaves the name blank.
    const bool templeSettled = !jiin_.isEmpty() && jiin_.field("初期設定済").asBoolean();
    templeName_->setText(templeSettled ? jiin_.field("寺院名").asString() : QString());
    // The window takes the whole available area of its screen.
    setGeometry(screen()->availableGeometry());
    session().LastPrefecture.clear();
}

QPushButton* TKasumiwaMenuForm::button(const QString& caption, Action action)
{
    auto* b = new QPushButton(caption, centralWidget());
    b->setMinimumSize(138, 46);
    // The action is called through the member pointer, so one helper serves every button.
    Screens::onClick(b, [this, action] { (this->*action)(); });
    return b;
}

QAction* TKasumiwaMenuForm::item(QMenu* menu, const QString& caption, Action action)
{
    // A null menu puts the action straight on the menu bar, as for 現預金出納帳 and 終了.
    QAction* a = menu ? menu->addAction(caption) : menuBar()->addAction(caption);
    connect(a, &QAction::triggered, this, Screens::slot([this, action] { (this->*action)(); }));
    return a;
}

void TKasumiwaMenuForm::buildMenus()
{
    QMenu* registerMenu = menuBar()->addMenu("名簿管理(&M)");
    registerItem_ = item(registerMenu, "管理名簿(&T)", &TKasumiwaMenuForm::openRegister);
    item(registerMenu, "忌日表作成(&K)", &TKasumiwaMenuForm::openSevenDayTable);
    item(registerMenu, "年回忌表作成(&N)", &TKasumiwaMenuForm::openAnniversaries);
    item(registerMenu, "あて名印刷(&A)", &TKasumiwaMenuForm::printAddresses);
    item(registerMenu, "永代経法要案内(&E)", &TKasumiwaMenuForm::openPerpetualNotices);
    item(nullptr, "現預金出納帳(&G)", &TKasumiwaMenuForm::openCashBook);
    item(nullptr, "お参り台帳(&O)", &TKasumiwaMenuForm::openVisits);
    item(nullptr, "負担金台帳(&F)", &TKasumiwaMenuForm::openContributions);
    QMenu* tools = menuBar()->addMenu("ツール(&T)");
    item(tools, "基本用語設定(&K)", &TKasumiwaMenuForm::openTerms);
    item(tools, "寺 院 設 定(&J)", &TKasumiwaMenuForm::openTempleProfile);
    item(tools, "諸項目設定(&S)", &TKasumiwaMenuForm::openCategoryLists);
    item(tools, "外字一覧(&G)", &TKasumiwaMenuForm::openGaijiList);
    item(tools, "バックアップ(&B)", &TKasumiwaMenuForm::openBackup);
    item(tools, "CSVﾌｧｲﾙへ変換", &TKasumiwaMenuForm::openCsvExport);
    QMenu* help = menuBar()->addMenu("ヘルプ(&H)");
    item(help, "目次と検索(&S)", &TKasumiwaMenuForm::openHelp);
    item(help, "ﾊﾞｰｼﾞｮﾝ情報(&V)", &TKasumiwaMenuForm::openVersion);
    item(nullptr, "終了(&X)", &TKasumiwaMenuForm::quit);
}

void TKasumiwaMenuForm::labelRegister()
{
    // The caption follows the register word in the terms, e.g. S檀信徒 plus "名簿".
    const QString caption = Terms::read().S檀信徒 + "名簿";
    registerButton_->setText(caption);
    registerItem_->setText(caption);
}

void TKasumiwaMenuForm::openRegister() { Screens::open<TDansetaiForm>(); }

void TKasumiwaMenuForm::openCashBook()
{
    // The cash book opens only when EnterCashBook returns true.
    if (EnterCashBook())
        Screens::open<TSuitoMenuForm>(this);
}

void TKasumiwaMenuForm::openSevenDayTable() { Screens::open<TKibiRegiForm>(this); }

void TKasumiwaMenuForm::openAnniversaries() { Screens::open<TNenkaiRegiForm>(this); }

void TKasumiwaMenuForm::printAddresses()
{
    // Refreshing first makes households added since start-up count toward the emptiness check.
    dansetai_.refresh();
    if (dansetai_.isEmpty()) {
        Messages::confirm("　名簿にデータが１件もありません。　");
        return;
    }
    Screens::open<TAtenaForm>(this);
}

void TKasumiwaMenuForm::openPerpetualNotices()
{
    // The query is reopened, so members added since the last open are counted.
    members_.open();
    if (members_.isEmpty()) {
        Messages::plain(THagakiUraBForm::noMembersMessage());
        return;
    }
    Screens::open<THagakiUraBForm>(this);
}

void TKasumiwaMenuForm::openVisits()
{
    Screens::open<TOmairiZentoForm>(Ui::caption("お参り台帳 (全" + Terms::read().S檀家 + ")"), this);
}

void TKasumiwaMenuForm::openContributions()
{
    Screens::open<TFutankinZentoForm>(Ui::caption("負担金台帳 (全" + Terms::read().S檀家 + ")"), this);
}

void TKasumiwaMenuForm::openTempleProfile()
{
    Screens::open<TJiinForm>(this);
    // After the profile screen closes, the record is read again; unlike at start-up, the 寺院名表示
    // switch decides whether the name is shown.
    jiin_.refresh();
    jiin_.first();
    templeName_->setText(!jiin_.isEmpty() && jiin_.field("寺院名表示").asBoolean() ? jiin_.field("寺院名").asString()
                                                                                  : QString());
}

void TKasumiwaMenuForm::openTerms()
{
    Screens::open<TYougoForm>(this);
    // The register captions are read again in case the terms were changed.
    labelRegister();
}

void TKasumiwaMenuForm::openCategoryLists() { Screens::open<TShokoumokuForm>(); }

void TKasumiwaMenuForm::openGaijiList() { Screens::open<TGaijiForm>(this); }

void TKasumiwaMenuForm::openBackup() { Screens::open<TBackupForm>(this); }

void TKasumiwaMenuForm::openCsvExport() { Screens::open<TDataToCsvForm>(this); }

void TKasumiwaMenuForm::openHelp() { OpenHelp(); }

void TKasumiwaMenuForm::openVersion() { Screens::open<TVersionForm>(this); }

void TKasumiwaMenuForm::quit() { close(); }
