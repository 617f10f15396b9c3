/*
 * Agent window that creates agents and edits one found through the search window, working on the
 * shared AgentT row through AgentTDs. The boxes are enabled only while a row is being created or
 * edited, and setWorking switches the buttons to match. Checks and storing are left to
 * refdata::startNewAgent and saveAgent, and the window maps their refusals onto its boxes. Closing
 * or destroying the window cancels any row still being edited.
 */
#include "tagent.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "data/dm.h"
#include "refdata/agents.h"
#include "tfagent.h"
#include "widgets/dbedit.h"
#include "widgets/guarded.h"
#include "widgets/labels.h"
#include "widgets/changedmeanwhile.h"
#include "widgets/messages.h"
#include "widgets/refusal.h"
#include "widgets/windowparts.h"

TAgent::TAgent(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Agent"));
    setWindowTitle(QStringLiteral("ข้อมูล Agent"));

    // Each box binds one AgentT field through AgentTDs with a length cap; the code box takes four
    // characters.
    auto edit = [this](const char *name, const char *field, int maxLength) {
        auto *e = new widgets::DBEdit(Dm->AgentTDs, QString::fromLatin1(field), this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(maxLength);
        return e;
    };
    DBEdit1 = edit("DBEdit1", "AGENT", 4);
    DBEdit2 = edit("DBEdit2", "FNAME", 70);
    DBEdit3 = edit("DBEdit3", "MOTCOM1", 9);
    DBEdit4 = edit("DBEdit4", "MOTCOM2", 2);
    DBEdit5 = edit("DBEdit5", "PRBCOM1", 9);
    DBEdit6 = edit("DBEdit6", "PRBCOM2", 2);
    BitBtn1 = widgets::namedButton(this, "BitBtn1", QStringLiteral("สร้าง"));
    BitBtn2 = widgets::namedButton(this, "BitBtn2", QStringLiteral("บันทึก"));
    BitBtn3 = widgets::namedButton(this, "BitBtn3", QStringLiteral("ยกเลิก"));
    BitBtn4 = widgets::namedButton(this, "BitBtn4", QStringLiteral("ค้นหา"));

    auto *layout = new QGridLayout(this);
    widgets::addFieldRow(layout, 0, QStringLiteral("รหัส"), DBEdit1, "Label1");
    widgets::addFieldRow(layout, 1, QStringLiteral("ชื่อ-นามสกุล"), DBEdit2, "Label2", 4);
    widgets::addFieldRow(layout, 2, QStringLiteral("ส่วนลดปภ.3"), DBEdit3, "Label3");
    layout->addWidget(new QLabel(QStringLiteral("บาท"), this), 2, 2);
    layout->addWidget(DBEdit4, 2, 3);
    layout->addWidget(new QLabel(QStringLiteral("%"), this), 2, 4);
    widgets::addFieldRow(layout, 3, QStringLiteral("ส่วนลดพรบ."), DBEdit5, "Label4");
    layout->addWidget(new QLabel(QStringLiteral("บาท"), this), 3, 2);
    layout->addWidget(DBEdit6, 3, 3);
    layout->addWidget(new QLabel(QStringLiteral("%"), this), 3, 4);
    // The percentage boxes share their row's label; their own names tell them apart.
    widgets::nameField(DBEdit3, QStringLiteral("ส่วนลดปภ.3 บาท"));
    widgets::nameField(DBEdit4, QStringLiteral("ส่วนลดปภ.3 %"));
    widgets::nameField(DBEdit5, QStringLiteral("ส่วนลดพรบ. บาท"));
    widgets::nameField(DBEdit6, QStringLiteral("ส่วนลดพรบ. %"));
    DBEdit1->setMaximumWidth(80);
    for (widgets::DBEdit *e : {DBEdit3, DBEdit4, DBEdit5, DBEdit6})
        e->setMaximumWidth(e == DBEdit4 || e == DBEdit6 ? 50 : 100);
    layout->setColumnStretch(5, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        buttons->addWidget(b);
    layout->addLayout(buttons, 4, 0, 1, 6);
    resize(460, 200);

    // Only the four discount boxes are watched, so eventFilter can zero the partner of whichever
    // one receives a key.
    for (widgets::DBEdit *e : {DBEdit3, DBEdit4, DBEdit5, DBEdit6})
        e->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TAgent::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TAgent::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TAgent::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TAgent::BitBtn4Click);

    // The menu command detaches the boxes before it opens the window; the window
    // starts idle either way.
    Dm->AgentTDs->setEnabled(false);
    // setWorking(false) enables only create and search, matching the detached boxes.
    setWorking(false);
}

TAgent::~TAgent()
{
    discardPending();
}

void TAgent::setWorking(bool working)
{
    BitBtn1->setEnabled(!working);
    BitBtn2->setEnabled(working);
    BitBtn3->setEnabled(working);
    BitBtn4->setEnabled(!working);
}

bool TAgent::searchAgent(QWidget *parent)
{
    // The search window is modal; its chosen flag, read after exec returns, tells whether AgentQ2
    // is positioned on a picked agent.
    TFAgent search(parent);
    search.exec();
    return search.chosen();
}

void TAgent::BitBtn1Click()
{
    widgets::guarded([this] {
        // The new row is opened before the boxes are enabled. The window enters the working state
        // even when no code could be proposed; focus then goes to the code box, otherwise to the
        // name.
        const refdata::Failure noCode = refdata::startNewAgent(*Dm->AgentT);
        Dm->AgentTDs->setEnabled(true);
        setWorking(true);
        if (noCode)
            widgets::refuse(*noCode, {{"AGENT", DBEdit1}});
        else
            DBEdit2->setFocus();
    });
}

void TAgent::BitBtn4Click()
{
    widgets::guarded([this] {
        // The list is loaded before the search window opens. Cancelling the search, or a code that
        // AgentT cannot locate, leaves the window idle.
        TFAgent::prepareList();
        if (!searchAgent(this))
            return;
        const QString code = Dm->AgentQ2->value(QStringLiteral("AGENT")).toString();
        if (!Dm->AgentT->locate(QStringLiteral("AGENT"), code))
            return;
        // The found row is put into edit state before the boxes are enabled, so typing goes into
        // the located agent.
        Dm->AgentT->edit();
        Dm->AgentTDs->setEnabled(true);
        setWorking(true);
        DBEdit2->setFocus();
    });
}

void TAgent::BitBtn2Click()
{
    const QString action = QStringLiteral("บันทึกข้อมูล Agent ไม่ได้");
    widgets::guarded(action, [this, action] {
        // A refused or failed store keeps the row being created or edited so it can
        // be put right. An agent another counter changed meanwhile is not
        // overwritten: it can be read again.
        refdata::Failure failure;
        // The code is captured before the store so that the re-read below can find the same agent
        // after cancel has discarded the row's edits.
        const QString code = Dm->AgentT->value(QStringLiteral("AGENT")).toString();
        const bool stored = widgets::storeUnlessChanged(
            action, [&] { failure = refdata::saveAgent(*Dm->AgentT); }, widgets::boxLabels(this),
            [this, code] {
                // The re-read cancels AgentT, locates the captured code again and edits it if it
                // is still there; when it is gone, the boxes are detached and the window goes
                // idle.
                Dm->AgentT->cancel();
                const bool found = Dm->AgentT->locate(QStringLiteral("AGENT"), code);
                if (found)
                    Dm->AgentT->edit();
                Dm->AgentTDs->setEnabled(found);
                setWorking(found);
            });
        if (!stored)
            return;
        // A refusal from saveAgent leaves the row being edited; refuse shows it and focuses the
        // box mapped from the failing column, so a negative MOTCOM2 focuses DBEdit4.
        if (failure) {
            widgets::refuse(*failure, {{"AGENT", DBEdit1}, {"MOTCOM1", DBEdit3}, {"MOTCOM2", DBEdit4},
                                       {"PRBCOM1", DBEdit5}, {"PRBCOM2", DBEdit6}});
            return;
        }
        // Only a successful store detaches the boxes and returns the buttons to create and search.
        Dm->AgentTDs->setEnabled(false);
        setWorking(false);
        widgets::messages().information(QStringLiteral("Save Complete"), widgets::MessageIcon::Confirmation);
    });
}

void TAgent::BitBtn3Click()
{
    widgets::guarded([this] {
        if (!widgets::messages().questionYesNo(QStringLiteral("คุณต้องการยกเลิกการแก้ไข ใช่หรือไม่?"),
                                               widgets::MessageIcon::Error))
            return;
        Dm->AgentT->cancel();
        Dm->AgentTDs->setEnabled(false);
        setWorking(false);
        widgets::messages().information(QStringLiteral("Cancel Complete"), widgets::MessageIcon::Confirmation);
    });
}

bool TAgent::eventFilter(QObject *watched, QEvent *event)
{
    // Of each discount pair only one is meant to be non-zero: any key in one box
    // sets the other to 0, even a key that changes nothing.
    if (event->type() == QEvent::KeyPress && Dm->AgentT->isEditing() && Dm->AgentTDs->isEnabled()) {
        // DBEdit3 and DBEdit4 pair MOTCOM1 with MOTCOM2, and DBEdit5 and DBEdit6 pair PRBCOM1 with
        // PRBCOM2; a key in DBEdit4, for example, sets MOTCOM1 to 0.
        const char *other = watched == DBEdit3   ? "MOTCOM2"
                            : watched == DBEdit4 ? "MOTCOM1"
                            : watched == DBEdit5 ? "PRBCOM2"
                            : watched == DBEdit6 ? "PRBCOM1"
                                                 : nullptr;
        if (other)
            widgets::guarded([&] { Dm->AgentT->setValue(QString::fromLatin1(other), 0); });
    }
    // The event is not consumed here, so the key still reaches its box after the partner has been
    // zeroed.
    return QDialog::eventFilter(watched, event);
}

void TAgent::closeEvent(QCloseEvent *event)
{
    discardPending();
    QDialog::closeEvent(event);
}

void TAgent::discardPending()
{
    // Closing the window while a row is being created or edited stores nothing: the
    // row is dropped rather than left half made in the shared dataset.
    if (Dm && Dm->AgentT && Dm->AgentT->isEditing())
        widgets::guarded([] { Dm->AgentT->cancel(); });
}
