#pragma once
#include "cardprintform.h"
#include "terms.h"
#include "wordingboxes.h"

class QButtonGroup;

// What the two notice postcard screens add to the card screen: the card's wording in boxes
// bound to its table, and one choice of whether something is shown ("表示する"/"表示しない").
class NoticeCardForm : public CardPrintForm {
    Q_OBJECT
protected:
    NoticeCardForm(const QString& name, const QStringList& header, const QString& wordingTable,
                   const QVector<WordingBoxes::Box>& boxes, const QString& showTitle, QWidget* parent);

    QStringList wording() const;
    bool showing() const;

private:
    WordingBoxes* wording_;
    QButtonGroup* show_;
};

// 年回忌案内はがき: a card for each anniversary of NenkaiHagakiTemp.csv, which the anniversary
// screen has written for one household, headed with the era year of the chosen year.
class THagakiUraAForm : public NoticeCardForm {
    Q_OBJECT
public:
    explicit THagakiUraAForm(int year, QWidget* parent = nullptr);

protected:
    ReportPage card(const QStringList& row, CardTarget target) const override;

private:
    THagakiUraAForm(int year, const Terms& terms, QWidget* parent);

    int year_;
    Terms terms_;
};

// 永代経法要案内はがき: a card for each household with up to six of its members, most recent
// death first, gathered into Eitaikyohagakitemp.dbf and EitaikyoHagakiTemp.csv on opening.
class THagakiUraBForm : public NoticeCardForm {
    Q_OBJECT
public:
    explicit THagakiUraBForm(QWidget* parent = nullptr);

    // What the screen and its opener say when no member is registered, by S過去帳.
    static QString noMembersMessage();

protected:
    ReportPage card(const QStringList& row, CardTarget target) const override;

private:
    THagakiUraBForm(const Terms& terms, QWidget* parent);
};
