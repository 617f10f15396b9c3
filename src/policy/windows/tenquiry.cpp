#include "tenquiry.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/dm.h"
#include "edition/edition.h"
#include "policy/policysearch.h"
#include "policy/windows/policygrids.h"
#include "widgets/dbgrid.h"
#include "widgets/entermovesfocus.h"
#include "widgets/focus.h"
#include "widgets/guarded.h"
#include "widgets/labels.h"
#include "widgets/windowparts.h"

TEnquiry::TEnquiry(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Enquiry"));
    setWindowTitle(QStringLiteral("สืบค้นข้อมูล"));

    DBGrid1 = new widgets::DBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    widgets::nameField(DBGrid1, QStringLiteral("กรมธรรม์ที่พบ"));
    DBGrid1->setDataSource(Dm->MotorQDs);
    DBGrid1->setColumns(policywindows::enquiryColumns());
    const auto box = [this](const char *name, int maxLength) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setMaxLength(maxLength);
        edit->installEventFilter(this);
        return edit;
    };
    Edit1 = box("Edit1", 8);
    BitBtn1 = widgets::namedButton(this, "BitBtn1", QStringLiteral("ค้นหา"));
    BitBtn1->setAutoDefault(true); // Enter on the button presses it
    Edit2 = box("Edit2", 10);
    Edit3 = box("Edit3", 50);
    Edit4 = box("Edit4", 50);

    auto *layout = new QGridLayout(this);
    layout->addWidget(DBGrid1, 0, 0, 1, 5);
    layout->addWidget(widgets::labelFor(Edit1, QStringLiteral("เลขกรมธรรม์"), QStringLiteral("Label1")), 1, 0);
    layout->addWidget(Edit1, 1, 1);
    layout->addWidget(BitBtn1, 1, 4);
    layout->addWidget(widgets::labelFor(Edit2, QStringLiteral("เลขทะเบียน"), QStringLiteral("Label2")), 1, 2);
    layout->addWidget(Edit2, 1, 3);
    layout->addWidget(widgets::labelFor(Edit3, QStringLiteral("ชื่อผู้เอาประกัน"), QStringLiteral("Label3")), 2, 0);
    layout->addWidget(Edit3, 2, 1);
    layout->addWidget(widgets::labelFor(Edit4, QStringLiteral("นามสกุล"), QStringLiteral("Label4")), 2, 2);
    layout->addWidget(Edit4, 2, 3);
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(3, 1);
    setTabOrder(DBGrid1, Edit1);
    setTabOrder(Edit1, BitBtn1);
    setTabOrder(BitBtn1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, Edit4);
    resize(1180, 480);

    // Enter in a box moves on; on the button it presses the button.
    widgets::installEnterMovesFocus(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TEnquiry::BitBtn1Click);
}

QList<QLineEdit *> TEnquiry::boxes() const
{
    return {Edit1, Edit2, Edit3, Edit4};
}

void TEnquiry::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TEnquiry::FormShow()
{
    Dm->MotorQ->close();
    widgets::focusOnShow(Edit1);
}

bool TEnquiry::eventFilter(QObject *watched, QEvent *event)
{
    // A typed character clears the other three boxes; keys that type nothing
    // (Enter, Tab, arrows) leave them.
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (event->type() == QEvent::KeyPress && box && boxes().contains(box)
        && !static_cast<QKeyEvent *>(event)->text().isEmpty()
        && static_cast<QKeyEvent *>(event)->text().at(0).isPrint()) {
        for (QLineEdit *other : boxes())
            if (other != box)
                other->clear();
    }
    return QDialog::eventFilter(watched, event);
}

void TEnquiry::BitBtn1Click()
{
    widgets::guarded([this] {
        const auto statement = policy::policySearch({Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text()},
                                                    policy::SearchRule::FirstBoxDecides, edition::current());
        if (statement) {
            policy::openSearch(*Dm->MotorQ, *statement);
        } else {
            Dm->MotorQ->close();
            Dm->MotorQ->clearSql();
        }
    });
}
