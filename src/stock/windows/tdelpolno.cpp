/*
 * A dialog that deletes one receive date's stock numbers and batch rows. Each showing clears the
 * date box and focuses it. The button asks for confirmation using the typed text, then
 * stock::removeReceivedBatch deletes the rows of both tables in one transaction. The work runs
 * inside widgets::guarded with the window's own error caption.
 */
#include "tdelpolno.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "data/dm.h"
#include "edition/edition.h"
#include "stock/stockoperations.h"
#include "widgets/entermovesfocus.h"
#include "widgets/focus.h"
#include "widgets/guarded.h"
#include "widgets/labels.h"
#include "widgets/maskededit.h"
#include "widgets/messages.h"
#include "widgets/windowparts.h"

TDelPolno::TDelPolno(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DelPolno"));
    setWindowTitle(QStringLiteral("ลบเลขกรมธรรม์"));

    MaskEdit1 = new widgets::DateEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    BitBtn1 = new QPushButton(QStringLiteral("ลบ"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);

    auto *layout = new QGridLayout(this);
    widgets::addFieldRow(layout, 0, QStringLiteral("วันที่เบิก"), MaskEdit1, "Label1");
    layout->addWidget(BitBtn1, 1, 1, Qt::AlignRight);
    layout->setColumnStretch(1, 1);
    setMinimumWidth(280);

    if (edition::isFull())
        widgets::installEnterMovesFocus(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TDelPolno::BitBtn1Click);
}

void TDelPolno::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TDelPolno::FormShow()
{
    // Clearing on every showing means the date of an earlier deletion is not offered again.
    MaskEdit1->clearEntry();
    widgets::focusOnShow(MaskEdit1);
}

void TDelPolno::BitBtn1Click()
{
    widgets::guarded(QStringLiteral("ลบเลขกรมธรรม์ไม่ได้"), [this] { removeDate(); });
}

void TDelPolno::removeDate()
{
    // The masked text is what the question quotes, exactly as typed.
    const QString text = MaskEdit1->maskedText();
    // A text that is no date is refused before anything is asked or deleted.
    const QDate received = MaskEdit1->date();
    // Answering no returns before any deletion, leaving the stock untouched.
    if (!widgets::messages().questionYesNo(QStringLiteral("คุณต้องการยกเลิกกรมธรรม์วันที่") + text
                                           + QStringLiteral("  ใช่หรือไม่?")))
        return;
    stock::removeReceivedBatch(Dm->Database2, received);
    widgets::messages().information(QStringLiteral("Process Complete"));
}
