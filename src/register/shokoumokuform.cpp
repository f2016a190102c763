/*
 * Builds the dialog that leads to each category list editor. A table of caption and opener pairs
 * becomes a two-column grid of buttons, each wired through Screens::onClick to open its screen. A
 * back button after them closes the dialog with accept. The dialog keeps no state of its own; it
 * only clears the session's current household number when it is built.
 */
#include "shokoumokuform.h"

#include "categorylisteditor.h"
#include "gaijiform.h"
#include "gengoform.h"
#include "screens.h"
#include "session.h"
#include "terms.h"
#include "widgets.h"

#include <QLabel>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

TShokoumokuForm::TShokoumokuForm(QWidget* parent) : QDialog(parent)
{
    // Set to zero while the dialog is built, before any button can open an editor.
    session().CurrentHouseholdNo = 0;
    setWindowTitle(Ui::caption("諸項目設定"));

    // The 檀信徒 caption is read from the terms when the dialog is built, so it shows the wording set
    // at that moment.
    const std::pair<QString, std::function<void()>> entries[] {
        {"負担金区分", [] { Screens::open<TFutankubunForm>(); }},
        {"役 区 分", [] { Screens::open<TYakuForm>(); }},
        {"元号区分", [] { Screens::open<TGengoForm>(); }},
        {"続柄区分", [] { Screens::open<TTsuzukiForm>(); }},
        {Terms::read().S檀信徒 + "区分", [] { Screens::open<TDanshintoForm>(); }},
        {"地域区分", [] { Screens::open<TChiikiForm>(); }},
        {"法要区分", [] { Screens::open<TNenkiForm>(); }},
        {"墓地区分", [] { Screens::open<TBochiForm>(); }},
        {"お参り区分", [] { Screens::open<TMairikubunForm>(); }},
        {"担当者区分", [] { Screens::open<TTantoshaForm>(); }},
        {"案内状区分", [] { Screens::open<TAnnaighokubunForm>(); }},
        {"外字一覧", [] { Screens::open<TGaijiForm>(); }},
    };
    auto* buttons = new QGridLayout;
    int i = 0;
    for (const auto& [caption, open] : entries) {
        auto* b = new QPushButton(caption, this);
        b->setMinimumHeight(36);
        Screens::onClick(b, open);
        // Row i / 2, column i % 2: the fifth entry (i = 4) lands in row 2, column 0.
        buttons->addWidget(b, i / 2, i % 2);
        ++i;
    }
    auto* back = new QPushButton("戻　　る", this);
    back->setMinimumHeight(36);
    Screens::onClick(back, [this] { accept(); });
    // Takes the cell after the last entry: with twelve entries i is 12, so the back button sits in
    // row 6, column 0.
    buttons->addWidget(back, i / 2, i % 2);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Ui::heading("諸項目設定", this));
    layout->addLayout(buttons);
    resize(420, 380);
}
