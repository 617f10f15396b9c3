/*
 * The receive window builds a branch picker on Dm's Query1 and Database2 and an OK button. A press
 * of OK runs importFromDisk with the exchange path, the chosen branch code and today's date, and
 * shows its messages in the program's message boxes.
 */
#include "timport.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>

#include "data/dm.h"
#include "messagefeedback.h"
#include "platform/clock.h"
#include "report/windows/branchpicker.h"
#include "transfer/exchangesettings.h"
#include "transfer/import.h"
#include "widgets/focus.h"
#include "widgets/guarded.h"

TImport::TImport(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Import"));
    setWindowTitle(QStringLiteral("Import"));

    Branch = new reportwindows::BranchPicker(*Dm->Query1, Dm->Database2, this);
    BitBtn1 = new QPushButton(QStringLiteral("ตกลง"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);

    auto *layout = new QGridLayout(this);
    layout->addWidget(Branch, 0, 0);
    layout->addWidget(BitBtn1, 1, 0, Qt::AlignRight);
    setMinimumWidth(360);

    connect(BitBtn1, &QPushButton::clicked, this, &TImport::BitBtn1Click);
    // The branch list is filled once, when the window is built, inside widgets::guarded.
    widgets::guarded([this] { Branch->load(); });
}

void TImport::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to the branch list when the window appears.
    widgets::focusOnShow(Branch->ComboBox1);
}

void TImport::BitBtn1Click()
{
    // The import runs on the window thread, and the button stays disabled until the guarded call
    // returns, so it cannot be pressed again during a run.
    BitBtn1->setEnabled(false);
    widgets::guarded(QStringLiteral("รับข้อมูลไม่ได้"), [this] {
        transferwindows::MessageFeedback feedback;
        // A new MessageFeedback is made for each press and lives only as long as the call.
        transfer::importFromDisk(Dm->Database2, transfer::exchangePath(), Branch->code(), platform::Clock::today(),
                                 feedback);
    });
    BitBtn1->setEnabled(true);
}
