/*
 * Builds the visit record screen: four category lists and a note box bound to OMAIRI fields, two
 * buttons that add categories, and the rows under the base's fixed ones, all then handed to
 * start().
 */
#include "omairiform.h"

#include "categorylisteditor.h"
#include "fieldbinder.h"
#include "ledgerchoices.h"
#include "messages.h"
#include "screens.h"
#include "session.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TOmairiForm::TOmairiForm(QWidget* parent) : LedgerRecordForm(session().VisitMode, "OMAIRI.dbf", "お参り台帳", parent)
{
    // The month and day lists show 13 and 12 rows; all four lists also take typed text besides the
    // stored choices.
    auto* month = choiceBox("SANGETSU.dbf", "参月", true, 13);
    auto* day = choiceBox("SANBI.dbf", "参日", true, 12);
    auto* kind = choiceBox("MAIRIKUBUN.dbf", "お参り名", true);
    auto* priest = choiceBox("TANTOSHA.dbf", "担当者", true);
    auto* note = new QLineEdit;
    binder_->bind(month, "参月");
    binder_->bind(day, "参日");
    binder_->bind(kind, "お参り名");
    binder_->bind(priest, "担当者");
    binder_->bind(note, "備考");

    auto* addPriest = categoryButton("担当者区分 追加", [] { Screens::open<TTantoshaForm>(); },
                                     priest, "TANTOSHA.dbf", "担当者");
    auto* addKind = categoryButton("お参り区分 追加", [] { Screens::open<TMairikubunForm>(); },
                                   kind, "MAIRIKUBUN.dbf", "お参り名");

    addRow("参り月", month);
    addRow("参り日", day);
    addRow("お参り名", kind, addKind);
    addRow("担当者", priest, addPriest);
    addRow("備  考", note);
    resize(620, 380);
    // All five boxes lock when deleting, but only month, day and visit name are required; the two
    // add buttons are hidden in delete mode.
    start({month, day, kind, priest, note}, {month, day, kind}, "　参り月、参り日、お参り名は必須です。　",
          {addPriest, addKind});
}
