/*
 * Builds the billing document dialog. Its rows are chosen either by a date or by a bill number,
 * picked by radio button, and two free-text remarks are printed on the document. Typing in either
 * criterion box, or clicking its radio button, selects that criterion and empties the other box.
 * On ตกลง, prepareDocument opens MotorQ with the chosen rows and prepares this dialog's registered
 * report with the remarks and the date captured when the window was shown. BitBtn1Click then
 * previews it under the window title.
 */
#include "tseldate3.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "data/dm.h"
#include "payment/paymentqueries.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "report/windows/reportpreview.h"
#include "widgets/typing.h"
#include "widgets/entermovesfocus.h"
#include "widgets/focus.h"
#include "widgets/guarded.h"
#include "widgets/labels.h"
#include "widgets/maskededit.h"
#include "widgets/messages.h"
#include "widgets/refusal.h"
#include "widgets/windowparts.h"

TSelDate3::TSelDate3(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SelDate3"));
    setWindowTitle(QStringLiteral("ใบวางบิลกรมธรรม์/รับเงิน"));

    RadioButton1 = new QRadioButton(QStringLiteral("วันที่"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    // The date criterion is the default.
    RadioButton1->setChecked(true);
    MaskEdit1 = new widgets::DateEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    widgets::nameField(MaskEdit1, QStringLiteral("วันที่"));
    RadioButton2 = new QRadioButton(QStringLiteral("เลขที่ใบวางบิล"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(10);
    widgets::nameField(Edit1, QStringLiteral("เลขที่ใบวางบิล"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // Both remarks take up to 50 characters and are passed to the report as comment1 and comment2.
    Edit2->setMaxLength(50);
    Edit3 = new QLineEdit(this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setMaxLength(50);
    BitBtn1 = widgets::namedButton(this, "BitBtn1", QStringLiteral("ตกลง"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(RadioButton1, 0, 0);
    layout->addWidget(MaskEdit1, 0, 1);
    layout->addWidget(RadioButton2, 1, 0);
    layout->addWidget(Edit1, 1, 1);
    layout->addWidget(widgets::labelFor(Edit2, QStringLiteral("หมายเหตุ"), QStringLiteral("Label1")), 2, 0);
    layout->addWidget(Edit2, 2, 1, 1, 2);
    layout->addWidget(widgets::labelFor(Edit3, QStringLiteral("หมายเหตุ"), QStringLiteral("Label2")), 3, 0);
    layout->addWidget(Edit3, 3, 1, 1, 2);
    layout->addWidget(BitBtn1, 4, 2);
    Edit2->setMinimumWidth(360);

    // Enter moves focus between the boxes; the two criterion boxes are also filtered so that
    // typing in them switches the criterion.
    widgets::installEnterMovesFocus(this);
    MaskEdit1->installEventFilter(this);
    Edit1->installEventFilter(this);
    connect(RadioButton1, &QRadioButton::clicked, this, &TSelDate3::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &TSelDate3::RadioButton2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TSelDate3::BitBtn1Click);
}

void TSelDate3::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TSelDate3::FormShow()
{
    MaskEdit1->setDate(platform::Clock::today());
    // The date text is captured here, at show time, and is what the report receives as date, even
    // if the box is edited or cleared later.
    m_documentDate = MaskEdit1->text();
    widgets::focusOnShow(MaskEdit1);
}

bool TSelDate3::eventFilter(QObject *watched, QEvent *event)
{
    // Typing in a box chooses its criterion and clears the other box.
    if (event->type() == QEvent::KeyPress && widgets::typesText(static_cast<QKeyEvent *>(event))) {
        // The test is widgets::typesText, so only keys it counts as typing switch the criterion.
        if (watched == Edit1) {
            RadioButton2->setChecked(true);
            MaskEdit1->clearEntry();
        } else if (watched == MaskEdit1) {
            RadioButton1->setChecked(true);
            Edit1->clear();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TSelDate3::RadioButton1Click()
{
    // Clicking a radio button does the same as typing in its box: the other criterion is emptied
    // and focus goes to the chosen box.
    Edit1->clear();
    MaskEdit1->setFocus();
}

void TSelDate3::RadioButton2Click()
{
    MaskEdit1->clearEntry();
    Edit1->setFocus();
}

report::PreparedReport TSelDate3::prepareDocument()
{
    // This dialog has one report, looked up with an empty code; if none is registered, an empty
    // report is returned and nothing is shown.
    const report::ReportDef *def = report::findReport(report::Dialog::SelDate3, QString());
    if (!def)
        return {};
    engine::Statement rows;
    try {
        // The date, or the bill number through parseBillNumber, is read inside the try, so either
        // failure is refused at the chosen criterion's box without MotorQ being opened.
        rows = RadioButton1->isChecked() ? payment::billingByKeyDate(MaskEdit1->date())
                                         : payment::outstandingByBill(payment::parseBillNumber(Edit1->text()));
    } catch (const platform::Error &e) {
        widgets::refuse({e.message()}, RadioButton1->isChecked() ? static_cast<QWidget *>(MaskEdit1) : Edit1);
        return {};
    }
    // MotorQ is opened only once the statement has been built without error.
    Dm->MotorQ->open(rows);
    return report::prepareReport(*Dm, *def, {},
                                 {{QStringLiteral("comment1"), Edit2->text()},
                                  {QStringLiteral("comment2"), Edit3->text()},
                                  {QStringLiteral("date"), m_documentDate}});
}

void TSelDate3::BitBtn1Click()
{
    widgets::guarded([this] {
        report::PreparedReport prepared = prepareDocument();
        // An empty report, left by a refusal or a missing definition, opens no preview; otherwise
        // the preview is titled with the window title.
        if (prepared.form)
            reportwindows::preview(std::move(prepared), windowTitle(), this);
    });
}
