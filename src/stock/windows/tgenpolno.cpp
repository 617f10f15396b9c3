/*
 * The number-issue dialog that leaves checking and storing to stock::issueNumbers and only maps
 * the outcome onto the window. A failure is shown through widgets::refuse, with each failure field
 * name tied to its box; success shows a completion message. Each showing puts today's date text
 * into the date box and empties both number boxes.
 */
#include "tgenpolno.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/dm.h"
#include "edition/edition.h"
#include "platform/clock.h"
#include "stock/numberrange.h"
#include "stock/stockoperations.h"
#include "widgets/entermovesfocus.h"
#include "widgets/focus.h"
#include "widgets/guarded.h"
#include "widgets/labels.h"
#include "widgets/maskededit.h"
#include "widgets/messages.h"
#include "widgets/refusal.h"
#include "widgets/windowparts.h"

TGenPolno::TGenPolno(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("GenPolno"));
    setWindowTitle(QStringLiteral("สร้างเลขกรมธรรม์"));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(stock::kPolnoLength);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    MaskEdit1 = new widgets::DateEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    BitBtn1 = widgets::namedButton(this, "BitBtn1", QStringLiteral("สร้าง"));

    auto *layout = new QGridLayout(this);
    widgets::addFieldRow(layout, 0, QStringLiteral("เลขกรมธรรม์"), Edit1, "Label1");
    widgets::addFieldRow(layout, 1, QStringLiteral("จำนวนกรมธรรม์"), Edit2, "Label2");
    widgets::addFieldRow(layout, 2, QStringLiteral("วันที่เบิก"), MaskEdit1, "Label3");
    layout->addWidget(BitBtn1, 3, 1, Qt::AlignRight);
    layout->setColumnStretch(1, 1);
    setMinimumWidth(320);

    if (edition::isFull())
        widgets::installEnterMovesFocus(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TGenPolno::BitBtn1Click);
}

void TGenPolno::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TGenPolno::FormShow()
{
    // Today's text, also on a 29 February that the stored calendar lacks: "สร้าง"
    // then refuses it with the standard invalid-date message.
    MaskEdit1->setMaskedText(platform::Clock::todayText());
    Edit1->clear();
    Edit2->clear();
    widgets::focusOnShow(Edit1);
}

void TGenPolno::BitBtn1Click()
{
    // Database errors that issueNumbers raises pass to widgets::guarded, which is given the
    // window's own caption.
    widgets::guarded(QStringLiteral("สร้างเลขกรมธรรม์ไม่ได้"), [this] { issue(); });
}

void TGenPolno::issue()
{
    // The date goes in as masked text rather than a QDate, so issueNumbers can refuse a partly
    // typed year or an impossible date on "RECDATE".
    if (const stock::Failure failure =
            stock::issueNumbers(Dm->Database2, Edit1->text(), Edit2->text(), MaskEdit1->maskedText())) {
        // The three names match the ones issueNumbers uses for the number, the count and the date.
        widgets::refuse(*failure, {{"POLNO", Edit1}, {"STICKCOUNT", Edit2}, {"RECDATE", MaskEdit1}});
        return;
    }
    widgets::messages().information(QStringLiteral("Process Complete"));
}
