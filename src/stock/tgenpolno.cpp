/*
 * A number-issue dialog that checks the typed first number, count and receive date itself. It then
 * inserts the range into POLMOTOR and one batch row into STICKER2 in a single transaction. Showing
 * the window resets it to today's date with empty boxes. The button runs issue through
 * widgets::guarded, and each refused input shows an error and puts the focus back into the box to
 * correct.
 */
#include "tgenpolno.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/dm.h"
#include "edition/edition.h"
#include "engine/dberror.h"
#include "numberrange.h"
#include "platform/clock.h"
#include "platform/numbertext.h"
#include "widgets/entermovesfocus.h"
#include "widgets/focus.h"
#include "widgets/guarded.h"
#include "widgets/labels.h"
#include "widgets/maskededit.h"
#include "widgets/messages.h"
#include "widgets/windowparts.h"

TGenPolno::TGenPolno(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("GenPolno"));
    setWindowTitle(QStringLiteral("สร้างเลขกรมธรรม์"));

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // The box takes at most kPolnoLength characters, so only a shorter number can fail the length
    // check in issue.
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

    // Enter moves the focus between fields only in the full edition.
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
    MaskEdit1->setDate(platform::Clock::today());
    Edit1->clear();
    Edit2->clear();
    widgets::focusOnShow(Edit1);
}

void TGenPolno::BitBtn1Click()
{
    widgets::guarded([this] { issue(); });
}

void TGenPolno::issue()
{
    const QString first = Edit1->text();
    if (first.isEmpty()) {
        widgets::messages().error(QStringLiteral("กรุณาป้อนเลขกรมธรรม์"));
        Edit1->setFocus();
        return;
    }
    // The exact length is required because numberRange pads the range to the width typed.
    if (first.size() != stock::kPolnoLength) {
        widgets::messages().error(QStringLiteral("เลขกรมธรรม์ต้องมี 8 ตัว"));
        Edit1->setFocus();
        return;
    }
    const int count = platform::toInteger(Edit2->text());
    QStringList numbers;
    try {
        numbers = stock::numberRange(first, count);
    } catch (const platform::Error &e) {
        widgets::messages().error(e.message());
        (count < 1 ? Edit2 : Edit1)->setFocus();
        return;
    }
    const QDate received = MaskEdit1->date();

    // The numbers and the batch row are stored together or not at all.
    engine::Connection &db = Dm->Database2;
    engine::Transaction transaction(db);
    for (const QString &polno : numbers) {
        try {
            db.exec(QStringLiteral("insert into polmotor (polno, recdate, status) values (?, ?, '0')"),
                    {polno, received});
        } catch (const engine::DbError &e) {
            if (e.kind() != engine::DbErrorKind::KeyViolation)
                throw;
            // An existing number is reported as a platform::Error thrown out of issue, and the
            // transaction is left uncommitted.
            throw platform::Error(
                QStringLiteral("เลขกรมธรรม์ %1 มีอยู่ในสต็อกแล้ว ไม่ได้สร้างเลขกรมธรรม์ชุดนี้").arg(polno));
        }
    }
    db.exec(QStringLiteral("insert into sticker2 (poltyp, polno, polno2, recdate, stickcount) values ('2', ?, ?, ?, ?)"),
            {first, numbers.last(), received, int(numbers.size())});
    transaction.commit();
    // This is shown only after the commit, so it means every row is stored.
    widgets::messages().information(QStringLiteral("Process Complete"));
}
