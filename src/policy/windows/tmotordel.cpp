#include "tmotordel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/dm.h"
#include "edition/edition.h"
#include "platform/workstation.h"
#include "policy/cancellation.h"
#include "policy/history.h"
#include "policyform.h"
#include "tfmotoredit.h"
#include "widgets/dbedit.h"
#include "widgets/entermovesfocus.h"
#include "widgets/changedmeanwhile.h"
#include "widgets/guarded.h"
#include "widgets/labels.h"
#include "widgets/messages.h"

TMotorDel::TMotorDel(QWidget *parent)
    : AskingCloseDialog(parent)
{
    setObjectName(QStringLiteral("MotorDel"));
    setWindowTitle(QStringLiteral("MotorDel"));

    // Header: what the window is about and the status of the policy shown.
    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("HeaderPanel"));
    auto *headerLayout = new QHBoxLayout(header);
    auto *caption = new QLabel(QStringLiteral("ประกันภัยรถยนต์ประเภท 3"), header);
    QFont big = caption->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    caption->setFont(big);
    statusField = new widgets::DBEdit(Dm->MotorTDs, QStringLiteral("Status2"), header);
    statusField->setObjectName(QStringLiteral("Status2"));
    statusField->setDisplayOnly(true);
    statusField->setFocusPolicy(Qt::NoFocus);
    statusField->setStyleSheet(QStringLiteral("QLineEdit { color: red; font-weight: bold; background: #ffffe0; }"));
    statusField->setMaximumWidth(220);
    widgets::nameField(statusField, QStringLiteral("สถานะกรมธรรม์"));
    headerLayout->addWidget(caption);
    headerLayout->addStretch();
    headerLayout->addWidget(statusField);

    m_form = new PolicyForm(PolicyForm::Mode::CancellationView, this);
    m_form->panel(PolicyForm::Panel::Vehicle)->setTitle(QStringLiteral("รายละเอียดเกี่ยวกับรถ"));
    // The units of the vehicle's sizes, beside their fields.
    auto *vehicle = static_cast<QGridLayout *>(m_form->panel(PolicyForm::Panel::Vehicle)->layout());
    for (const auto &[column, unit] : {std::pair{"CSIZE", u"ซีซี."}, std::pair{"WEIGHT", u"กก."}, std::pair{"SEAT", u"ที่นั่ง"}}) {
        int row = 0, col = 0, rowSpan = 0, colSpan = 0;
        vehicle->getItemPosition(vehicle->indexOf(m_form->field(QString::fromLatin1(column))), &row, &col, &rowSpan, &colSpan);
        vehicle->addWidget(new QLabel(QString::fromUtf16(unit)), row, col + colSpan);
    }

    cancelPolicyButton = commandButton("BitBtn1", QStringLiteral("ลบ"), &TMotorDel::cancelPolicyClick);
    findButton = commandButton("BitBtn2", QStringLiteral("ค้นหา"), &TMotorDel::findClick);
    closeButton = commandButton("BitBtn3", QStringLiteral("ออก"), &QWidget::close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(m_form, 1);
    addButtonRow(layout, nullptr, {cancelPolicyButton, findButton, closeButton});

    widgets::installEnterMovesFocus(this);
    resize(sizeHint().expandedTo(QSize(900, 640)));
    // The menu command detached the fields: they open blank.
    m_form->attach(false);
    setState(State::Idle);
}

void TMotorDel::setState(State state)
{
    m_state = state;
    const Buttons &b = kButtons[size_t(state)];
    cancelPolicyButton->setEnabled(b.cancelPolicy);
    findButton->setEnabled(b.find);
    closeButton->setEnabled(b.close);
}

TMotorDel::~TMotorDel()
{
    if (Dm && Dm->MotorTDs)
        Dm->MotorTDs->setEnabled(false);
}

void TMotorDel::keyPressEvent(QKeyEvent *event)
{
    // Escape presses "ลบ" while a policy is shown, and does nothing before.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (cancelPolicyButton->isEnabled())
            cancelPolicyButton->click();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TMotorDel::findClick()
{
    widgets::guarded([this] {
        TFMotorEdit search(this);
        search.exec();
        if (!search.chosen())
            return;
        m_form->attach(true);
        m_form->reloadModels();   // so that the policy's model shows in its list
        setState(State::Shown);
    });
}

void TMotorDel::cancelPolicyClick()
{
    const QString action = QStringLiteral("ยกเลิกกรมธรรม์ไม่ได้");
    widgets::guarded(action, [this, action] {
        if (!widgets::messages().questionYesNo(QStringLiteral("คุณต้องการยกเลิกกรมธรรม์นี้ ใช่หรือไม่?")))
            return;
        if (!cancelAsShown(action))
            return;
        // Read the row again, so that the window (and every later reader of MotorT)
        // sees the status the database now holds.
        Dm->MotorT->refresh();
        // The full edition clears the fields; the basic edition keeps showing the
        // policy, now with its cancelled status.
        if (edition::isFull())
            m_form->attach(false);
        setState(State::Idle);
        widgets::messages().information(QStringLiteral("Cancel complete"));
    });
}

// Cancels the policy as this window shows it, with its history: only STATUS changes.
// A policy another counter amended, cancelled or removed since it was found here is
// not cancelled: the person is told what changed and may read it again.
bool TMotorDel::cancelAsShown(const QString &action)
{
    const QString polno = Dm->MotorT->value(QStringLiteral("POLNO")).toString().trimmed();
    Dm->MotorT->edit();
    bool cancelled = false;
    try {
        Dm->MotorT->setValue(QStringLiteral("STATUS"), QString::fromUtf16(policy::kCancelledStatus));
        cancelled = widgets::storeUnlessChanged(
            action, [] { policy::postAmendment(Dm->Database2, *Dm->MotorT, platform::Workstation::current()); },
            [](const QString &column) { return PolicyForm::labelOf(column); },
            [this, polno] {
                Dm->MotorT->cancel();
                if (!Dm->MotorT->locate(QStringLiteral("POLNO"), polno)) {
                    m_form->attach(false);
                    setState(State::Idle);
                }
            });
    } catch (...) {
        if (Dm->MotorT->isEditing())
            Dm->MotorT->cancel();
        throw;
    }
    if (Dm->MotorT->isEditing())
        Dm->MotorT->cancel();
    return cancelled;
}
