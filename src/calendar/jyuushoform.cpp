/*
 * Fills the postal code and the first two address lines of a record form. PostalToAddress looks up
 * the typed code in Yuubin_code.dbf. PickAddress opens TJyuushoForm, writes what it leaves in
 * session() and looks up the postal code for that address. TJyuushoForm chains three lists:
 * choosing a prefecture filters cities, and choosing a city filters towns. It refuses to confirm a
 * city left over from another prefecture. Every write puts the record into editing first and sets
 * both the box and its field.
 */
#include "jyuushoform.h"

#include "datagrid.h"
#include "entryboxes.h"
#include "fieldbinder.h"
#include "filtertext.h"
#include "messages.h"
#include "screens.h"
#include "session.h"
#include "widgets.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The town text of a postal code that covers the rest of its city; never written into an address.
const QString RestOfCity = "以下に掲載がない場合";

// The special town text becomes an empty second line; any other town is kept.
QString townLine(const QString& town) { return town == RestOfCity ? QString() : town; }

// A picked value goes into its box (and field) through the clipboard.
void put(Table& record, QLineEdit* box, const QString& field, const QString& text)
{
    // Empty text skips the clipboard, so clearing a box writes an empty value.
    const QString value = text.isEmpty() ? text : Ui::throughClipboard(text);
    box->setText(value);
    record.field(field).setValue(value);
}

void putPostalCode(const AddressForm& form, const QString& code)
{
    form.postalCode->setValue(code);
    form.record.field(form.postalField).setValue(code);
}

// "(field='value') ", with the blank the picker's lists have always been filtered with.
QString listFilter(const QString& field, const QString& value) { return FilterText::equals(field, value).bracketed() + ' '; }

// A filter that matches nothing, for a list with nothing chosen yet.
QString nothing(const QString& field) { return listFilter(field, "99999"); }

} // namespace

void PostalToAddress(const AddressForm& form)
{
    if (form.postalCode->isBlank()) {
        Messages::confirm("　郵便番号が入力されていません。　");
        return;
    }
    // Drops the character at index 3: "123-4567" becomes "1234567", the form the table is searched
    // with.
    const QString digits = form.postalCode->value().remove(3, 1);
    Table codes("Yuubin_code.dbf");
    codes.setFilter(FilterText::allOf({FilterText::equals("郵便番号", digits)}));
    if (codes.isEmpty()) {
        Messages::plain("   郵便番号が正しく入力されていません。  ");
        return;
    }
    // Only the first matching row is used.
    codes.first();
    beginEdit(form.record);
    put(form.record, form.line1, form.line1Field, codes.field("都道府県名").asString() + codes.field("住所1").asString());
    put(form.record, form.line2, form.line2Field, townLine(codes.field("住所2").asString()));
}

void PickAddress(const AddressForm& form)
{
    PickerExit exit = PickerExit::Closed;
    // A picker that could not be opened, or was closed by its close box, leaves the form
    // untouched.
    if (!Screens::open<TJyuushoForm>(exit) || exit == PickerExit::Closed)
        return;
    beginEdit(form.record);
    const Session& s = session();
    // Cancel clears PickedTown, and that empties the postal code and both lines.
    if (s.PickedTown.isEmpty()) {
        putPostalCode(form, {});
        put(form.record, form.line1, form.line1Field, {});
        put(form.record, form.line2, form.line2Field, {});
        return;
    }
    put(form.record, form.line1, form.line1Field, s.PickedAddress);
    put(form.record, form.line2, form.line2Field, townLine(s.PickedTown));
    Table codes("Yuubin_code.dbf");
    codes.setFilter(FilterText::allOf({FilterText::equals("都道府県名", s.PickedPrefecture),
                                       FilterText::equals("住所1", s.PickedCity), FilterText::equals("住所2", s.PickedTown)}));
    const QString code = codes.isEmpty() ? QString() : codes.field("郵便番号").asString();
    // Only a seven-character code is written: "1234567" becomes "123-4567"; anything else leaves
    // an empty code.
    putPostalCode(form, code.size() == 7 ? code.left(3) + "-" + code.mid(3) : QString());
}

TJyuushoForm::TJyuushoForm(PickerExit& exit, QWidget* parent)
    : QDialog(parent), exit_(exit), prefectures_("Ken_code.dbf"), cities_("ShiCho_code.DBF"), towns_("Choiki_code.DBF")
{
    setWindowTitle(Ui::caption("住所選択"));
    // Both dependent lists start empty until a prefecture and a city are chosen.
    cities_.setFilter(nothing("住所1"));
    towns_.setFilter(nothing("住所2"));
    prefectures_.first();
    prefectureList_ = new DataGrid(prefectures_, {{"都道府県名", {}, {}, true, 110}}, this);
    cityList_ = new DataGrid(cities_, {{"住所1", {}, {}, true, 200}}, this);
    townList_ = new DataGrid(towns_, {{"住所2", {}, {}, true, 260}}, this);
    for (DataGrid* list : {prefectureList_, cityList_, townList_}) {
        list->setEditTriggers(QAbstractItemView::NoEditTriggers);
        list->horizontalHeader()->setStretchLastSection(true);
    }

    // The prefecture chosen last in this run is chosen again; a city must be chosen anew.
    const QString last = session().LastPrefecture;
    // locate() makes the remembered prefecture the current row; the city list is filled before the
    // grid is reloaded to show it.
    if (!last.isEmpty() && prefectures_.locate("都道府県名", last))
        choosePrefecture();
    prefectureList_->reload();

    connect(prefectureList_, &QTableView::clicked, this, Screens::slot([this] { choosePrefecture(); }));
    connect(cityList_, &QTableView::clicked, this, Screens::slot([this] { chooseCity(); }));
    connect(townList_, &QTableView::doubleClicked, this, Screens::slot([this] { confirm(); }));

    auto* ok = new QPushButton("確　　定", this);
    auto* cancel = new QPushButton("取　　消", this);
    Screens::onClick(ok, [this] { confirm(); });
    Screens::onClick(cancel, [this] {
        session().PickedTown.clear();
        exit_ = PickerExit::Cancelled;
        reject();
    });

    auto* lists = new QHBoxLayout;
    lists->addWidget(prefectureList_, 2);
    lists->addWidget(cityList_, 3);
    lists->addWidget(townList_, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Ui::heading("住所選択", this));
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
    resize(760, 480);
}

void TJyuushoForm::choosePrefecture()
{
    // A click on an empty list changes nothing.
    if (prefectures_.isEmpty())
        return;
    prefecture_ = prefectures_.field("都道府県名").asString();
    // Set when a city from the previous prefecture is still held: the city list now shows the new
    // prefecture, but city_ is the old name.
    prefectureAfterCity_ = !city_.isEmpty();
    cities_.setFilter(listFilter("都道府県名", prefecture_));
    cityList_->reload();
}

void TJyuushoForm::chooseCity()
{
    if (cities_.isEmpty())
        return;
    city_ = cities_.field("住所1").asString();
    // A freshly chosen city belongs to the current prefecture, so the mismatch is cleared.
    prefectureAfterCity_ = false;
    // Towns are filtered on 住所1 alone.
    towns_.setFilter(listFilter("住所1", city_));
    townList_->reload();
}

void TJyuushoForm::confirm()
{
    // The same checks for a double click in the town list: a city left from another
    // prefecture would give an address that does not exist.
    if (prefecture_.isEmpty() || city_.isEmpty() || towns_.isEmpty()) {
        Messages::confirm("　住所2 まで選択してください。　");
        return;
    }
    if (prefectureAfterCity_) {
        Messages::confirm("　住所1 を再度選択してください。　");
        return;
    }
    Session& s = session();
    s.PickedPrefecture = prefecture_;
    s.PickedCity = city_;
    // The town is the current row of the town list, whichever row was clicked or double-clicked
    // last.
    s.PickedTown = towns_.field("住所2").asString();
    s.PickedAddress = prefecture_ + city_;
    s.LastPrefecture = prefecture_;
    exit_ = PickerExit::Confirmed;
    accept();
}
