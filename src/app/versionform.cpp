/*
 * Shows a fixed product and version text together with the temple name read from the first
 * JIIN.dbf record, and has one button that closes the dialog.
 */
#include "versionform.h"

#include "screens.h"
#include "table.h"
#include "widgets.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

TVersionForm::TVersionForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Ui::caption("バージョン情報"));
    Table jiin("JIIN.dbf");
    jiin.first();
    // An empty table leaves the temple name blank instead of reading a field.
    const QString temple = jiin.isEmpty() ? QString() : jiin.field("寺院名").asString();

    auto* product = Ui::heading("vuriv　かすみわ", this);
    auto* ok = new QPushButton("確　　認", this);
    Screens::onClick(ok, [this] { accept(); });
    ok->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(product);
    layout->addWidget(new QLabel("Version 12", this));
    layout->addWidget(new QLabel("for Windows 11/10/8/7", this));
    layout->addSpacing(12);
    layout->addWidget(new QLabel("寺  院  名 ：" + temple, this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    setMinimumWidth(420);
}
