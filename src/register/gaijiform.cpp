/*
 * Lists every user-defined-area code and lets the user assign each one a character. fill merges
 * the registered entries with the survey of the data folder's tables, one row per code. It keeps
 * codes_ in step with the rows, so a selected row maps back to its code. assignCharacter opens
 * TGaijiWariateForm on that code and asks before replacing a character that is already there. It
 * stores the new one through Gaiji::assign and refills the list. In the assign dialog, the typed
 * box and the code-point box mirror each other through follow, and following_ stops a change from
 * echoing back.
 */
#include "gaijiform.h"

#include "cp932.h"
#include "facetable.h"
#include "gaiji.h"
#include "messages.h"
#include "screens.h"
#include "tablepath.h"
#include "widgets.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// One list row, keyed by code from both sources, so either half may be left at its default.
struct Row {
    Gaiji::Entry entry;      // code 0 and no character while unregistered
    Gaiji::Found found;      // no records when unused
};

// Joins each use as file, field and record count, separated by 、. For example, two uses give two
// "… の …（n 件）" phrases. A code with no uses gives an empty cell.
QString places(const Gaiji::Found& found)
{
    QStringList all;
    for (const Gaiji::Use& use : found.uses)
        all << QString("%1 の %2（%3 件）").arg(use.file, use.field).arg(use.records);
    return all.join("、");
}

// A character drawn large, with the faces behind the screens' font.
QFont characterFont(int pointSize)
{
    QFont font = FaceTable::screenFont();
    font.setPointSize(pointSize);
    return font;
}

} // namespace

TGaijiForm::TGaijiForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Ui::caption("外字一覧"));
    // Six columns: column 1 holds the character drawn large, column 3 the right-aligned count, and
    // column 4 the places, which stretches.
    list_ = new QTableWidget(0, 6, this);
    list_->setHorizontalHeaderLabels({"コード", "文字", "コードポイント", "件数", "使われている所", "登録日"});
    list_->setFont(FaceTable::screenFont());
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->verticalHeader()->hide();
    list_->verticalHeader()->setDefaultSectionSize(36);
    list_->horizontalHeader()->setStretchLastSection(false);
    list_->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    // Double-clicking a row does the same as the assign button.
    connect(list_, &QTableWidget::cellDoubleClicked, this, Screens::slot([this] { assignCharacter(); }));

    problems_ = new QLabel(this);
    problems_->setWordWrap(true);
    problems_->setStyleSheet("color: #b00000;");

    auto* assign = new QPushButton("文字の割り当て", this);
    Screens::onClick(assign, [this] { assignCharacter(); });
    auto* back = new QPushButton("戻　る", this);
    Screens::onClick(back, [this] { accept(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(assign);
    buttons->addStretch();
    buttons->addWidget(back);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Ui::heading("外字一覧", this));
    auto* note = new QLabel("データの中にある外字と、登録した外字の一覧です。文字が〓の外字は、まだ文字が割り当てられていません。"
                            "行を選んで「文字の割り当て」を押すと、その外字が表す文字を入力できます。",
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addWidget(list_, 1);
    layout->addWidget(problems_);
    layout->addLayout(buttons);
    resize(900, 520);
    // Filled once here; assignCharacter refills after each change.
    fill();
}

void TGaijiForm::fill()
{
    QStringList problems;
    // A load failure only adds a line to the problem label; the list is still built from whatever
    // entries and survey results exist.
    if (const QString why = Gaiji::load(); !why.isEmpty())
        problems << why;
    const Gaiji::Survey survey = Gaiji::survey(TablePath::dataFolder());
    for (const QString& why : survey.unreadable)
        problems << "読めない表があります: " + why;
    // Keyed by code, so a code that is both registered and found in the tables becomes one row.
    // QMap iterates its keys in ascending order, so rows come out sorted by code.
    QMap<quint16, Row> rows;
    for (const Gaiji::Entry& e : Gaiji::entries())
        rows[e.code].entry = e;
    for (const Gaiji::Found& f : survey.codes)
        rows[f.code].found = f;

    // Remembered so the same row position stays selected after a refill.
    const int current = list_->currentRow();
    list_->setRowCount(int(rows.size()));
    codes_.clear();
    int r = 0;
    for (auto it = rows.cbegin(); it != rows.cend(); ++it, ++r) {
        const quint16 code = it.key();
        const Row& row = it.value();
        // An entry counts as registered only when it has a character; one with an empty character
        // shows as （未登録）.
        const bool registered = !row.entry.character.isEmpty();
        codes_ << code;
        // An unregistered code shows as its private-use character, which the screens' font draws as 〓.
        const QString character = registered ? row.entry.character : QString(QChar(0xE000 + Cp932::userAreaIndex(code)));
        const QStringList cells {Gaiji::codeText(code), character,
                                 registered ? Gaiji::codePoints(character) : QStringLiteral("（未登録）"),
                                 QString::number(row.found.records), places(row.found),
                                 row.entry.registered.toString("yyyy/MM/dd")};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c == 1) {
                item->setFont(characterFont(18));
                item->setTextAlignment(Qt::AlignCenter);
            }
            if (c == 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            list_->setItem(r, c, item);
        }
    }
    list_->resizeColumnsToContents();
    // Set after the columns are sized to their contents, so that the places column takes the spare
    // width.
    list_->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    // currentRow is -1 when nothing was selected, so qBound picks row 0. If row 7 was selected and
    // only 5 rows remain, row 4 is selected.
    if (!codes_.isEmpty())
        list_->selectRow(qBound(0, current, int(codes_.size()) - 1));
    // The empty-list note is prepended, so it comes before any load or survey problems.
    if (codes_.isEmpty())
        problems.prepend("データの中に外字はありません。登録した外字もありません。");
    problems_->setText(problems.join("\n"));
}

void TGaijiForm::assignCharacter()
{
    const int row = list_->currentRow();
    // currentRow is -1 with no selection, and codes_ holds exactly one code per row, so this check
    // covers both cases.
    if (row < 0 || row >= codes_.size()) {
        Messages::confirm("　外字を選んでください。　");
        return;
    }
    const quint16 code = codes_[row];
    // The starting character comes from Cp932 for the code's user-area index, not from the row's
    // text.
    const QString before = Cp932::userCharacter(Cp932::userAreaIndex(code));
    TGaijiWariateForm form(code, before, this);
    // Nothing is stored on cancel, or when the entered character equals the one already there.
    if (Screens::exec(form) != QDialog::Accepted || form.character() == before)
        return;
    // A question is asked only when a character is being replaced; when before is empty, the
    // assignment goes straight through.
    if (!before.isEmpty()
        && !Messages::ask(QString("　外字 %1 の文字を「%2」から「%3」に変えます。この外字を使っている記録の表示と印刷が変わります。"
                                  "よろしいですか？　")
                              .arg(Gaiji::codeText(code), before, form.character())))
        return;
    Gaiji::assign(code, form.character());
    // Refilled so the row shows the assignment as Gaiji now holds it, with the selection kept on
    // the same row position.
    fill();
}

TGaijiWariateForm::TGaijiWariateForm(quint16 code, const QString& character, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(Ui::caption("外字の割り当て"));
    typed_ = new QLineEdit(this);
    typed_->setFont(characterFont(14));
    points_ = new QLineEdit(this);
    points_->setPlaceholderText("例: U+20BB7");
    preview_ = new QLabel(this);
    preview_->setFont(characterFont(48));
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setMinimumSize(96, 96);
    preview_->setFrameShape(QFrame::Box);

    // Each box passes itself as typedInto, so follow rewrites only the other box and the preview.
    connect(typed_, &QLineEdit::textChanged, this, [this](const QString& text) { follow(text, typed_); });
    connect(points_, &QLineEdit::textChanged, this,
            [this](const QString& text) { follow(Gaiji::fromCodePoints(text), points_); });

    auto* form = new QFormLayout;
    auto* codeLabel = new QLabel(Gaiji::codeText(code), this);
    form->addRow("外字コード", codeLabel);
    auto* typedLabel = new QLabel("文字(&M)", this);
    typedLabel->setBuddy(typed_);
    form->addRow(typedLabel, typed_);
    auto* pointsLabel = new QLabel("コードポイント(&P)", this);
    pointsLabel->setBuddy(points_);
    form->addRow(pointsLabel, points_);

    auto* ok = new QPushButton("登　録", this);
    Screens::onClick(ok, [this] { confirm(); });
    auto* cancel = new QPushButton("取　消", this);
    Screens::onClick(cancel, [this] { reject(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* top = new QHBoxLayout;
    top->addLayout(form, 1);
    top->addWidget(preview_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("この外字が表す文字を入力するか、コードポイントで指定してください。", this));
    layout->addLayout(top);
    layout->addLayout(buttons);

    // Called with no source box, so both boxes and the preview start from the given character.
    follow(character, nullptr);
}

// The typed box holds the result; a character entered as code points reaches it through follow.
QString TGaijiWariateForm::character() const { return typed_->text(); }

void TGaijiWariateForm::follow(const QString& character, QLineEdit* typedInto)
{
    // setText on a box fires that box's textChanged, which calls follow again. The flag ends that
    // nested call, so the box the user is typing in is never rewritten under them.
    if (following_)
        return;
    following_ = true;
    // For example, typing a character into typed_ leaves typed_ as it is and sets points_ to the
    // character's code points.
    if (typedInto != typed_)
        typed_->setText(character);
    if (typedInto != points_)
        points_->setText(Gaiji::codePoints(character));
    preview_->setText(character);
    following_ = false;
}

void TGaijiWariateForm::confirm()
{
    // Gaiji::refusal gives a reason to reject the character, or an empty string when it may be
    // stored. On a refusal the dialog stays open.
    if (const QString why = Gaiji::refusal(character()); !why.isEmpty()) {
        Messages::confirm("　" + why + "　");
        return;
    }
    accept();
}
