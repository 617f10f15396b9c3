/*
 * A policy-number range dialog that either prints policy forms or previews the policy register,
 * chosen by the report code. Codes 1 and 2 print the schedule or the sticker and show three margin
 * boxes, a test-print button and a live alignment preview; any other code runs the register
 * through the report registry. The margin boxes are filled from the margin store on each show and
 * redrawn into the preview on each edit. Both the test print and OK store the margins only after
 * they pass the margin check. The old-premium flag is written through a reference the caller owns.
 */
#include "tselpolno.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "alignmentpreview.h"
#include "data/dm.h"
#include "edition/edition.h"
#include "platform/marginstore.h"
#include "report/alignmentprint.h"
#include "report/margins.h"
#include "report/printpolicy.h"
#include "report/registry.h"
#include "reportpreview.h"
#include "reportwriter/preview.h"
#include "widgets/entermovesfocus.h"
#include "widgets/focus.h"
#include "widgets/guarded.h"
#include "widgets/labels.h"
#include "widgets/messages.h"
#include "widgets/refusal.h"

namespace reportwindows {

namespace {
constexpr int kPolnoLength = 8;

report::PolicyPrint formOf(const QString &code)
{
    // Code 1 is the schedule and every other code maps to the sticker, so the result matters only
    // where printsForm holds.
    return code == QLatin1String("1") ? report::PolicyPrint::Schedule : report::PolicyPrint::Sticker;
}

// The alignment print of the form with these margins; nothing while they are refused.
std::optional<reportwriter::DisplayList> alignmentPage(report::PolicyPrint form, const report::MarginTexts &texts)
{
    // A refusal yields no page, and the preview then shows its note.
    if (report::refuseMargins(texts))
        return std::nullopt;
    // The typed margins are set on a local form set built for the current edition, not written to
    // the store.
    report::TReport2 forms(edition::current());
    forms.setMargins(form, report::toMargins(texts));
    return report::alignmentPrint(forms, form);
}
} // namespace

TSelPolno::TSelPolno(const QString &reportCode, bool &oldPremium, QWidget *parent)
    : QDialog(parent), m_code(reportCode), m_oldPremium(oldPremium)
{
    setObjectName(QStringLiteral("SelPolno"));
    setWindowTitle(m_code == QLatin1String("3") ? QStringLiteral("รายงานทะเบียนกรมธรรม์") : QStringLiteral("พิมพ์"));

    auto lineEdit = [this](const char *name, int maxLength = 0) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        if (maxLength)
            e->setMaxLength(maxLength);
        return e;
    };
    Edit1 = lineEdit("Edit1", kPolnoLength);
    Edit2 = lineEdit("Edit2", kPolnoLength);
    // The check box exists only in the full edition; every later use checks for null first.
    CheckBox1 = nullptr;
    if (edition::isFull()) {
        CheckBox1 = new QCheckBox(QStringLiteral("เบี้ยเก่า"), this);
        CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    }
    Edit3 = lineEdit("Edit3");
    Edit4 = lineEdit("Edit4");
    Edit5 = lineEdit("Edit5");
    BitBtn1 = new QPushButton(QStringLiteral("ตกลง"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Neither button becomes the dialog's default, so Enter in a box does not press one;
    // installEnterMovesFocus moves the focus instead.
    BitBtn1->setAutoDefault(false);
    TestPrintButton = new QPushButton(QStringLiteral("พิมพ์ทดสอบ"), this);
    TestPrintButton->setObjectName(QStringLiteral("TestPrintButton"));
    TestPrintButton->setAutoDefault(false);
    Preview = new AlignmentPreview(this);
    widgets::nameField(Preview, QStringLiteral("ตัวอย่างพิมพ์ทดสอบ"));

    auto *layout = new QGridLayout(this);
    auto *numbers = new QLabel(QStringLiteral("เลขกรมธรรม์"), this);
    numbers->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(numbers, 0, 0);
    layout->addWidget(widgets::labelFor(Edit1, QStringLiteral("จาก"), QStringLiteral("Label2")), 0, 1);
    layout->addWidget(Edit1, 0, 2);
    layout->addWidget(widgets::labelFor(Edit2, QStringLiteral("ถึง"), QStringLiteral("Label3")), 0, 3);
    layout->addWidget(Edit2, 0, 4);
    // Rows after the number row shift by one when the check box is shown. With it, the margins
    // take rows 2 to 4 and the buttons row 5; without it, rows 1 to 3 and row 4.
    int row = 1;
    if (CheckBox1)
        layout->addWidget(CheckBox1, row++, 2, 1, 3);
    QLineEdit *marginFields[] = {Edit3, Edit4, Edit5};
    for (int i = 0; i < 3; ++i, ++row) {
        QLineEdit *field = marginFields[i];
        layout->addWidget(widgets::labelFor(field, report::kMarginLabels[size_t(i)],
                                            QStringLiteral("Label%1").arg(4 + i)),
                          row, 0, 1, 2);
        layout->addWidget(field, row, 2);
        auto *unit = new QLabel(QStringLiteral("inc"), this);
        unit->setObjectName(QStringLiteral("Unit%1").arg(i + 1));
        layout->addWidget(unit, row, 3);
    }
    layout->addWidget(TestPrintButton, row, 2, Qt::AlignLeft);
    layout->addWidget(BitBtn1, row, 4, Qt::AlignRight);
    // The preview spans every row, row + 1 from the top, in a column of its own.
    layout->addWidget(Preview, 0, 5, row + 1, 1);
    layout->setColumnStretch(2, 1);
    layout->setColumnStretch(4, 1);
    setMinimumWidth(460);
    // The test print and the preview apply only to the form-printing codes, 1 and 2.
    TestPrintButton->setVisible(printsForm());
    Preview->setVisible(printsForm());
    // The tab order runs from the last margin box to the test print and then to OK, whatever order
    // the grid would give.
    setTabOrder(Edit5, TestPrintButton);
    setTabOrder(TestPrintButton, BitBtn1);

    widgets::installEnterMovesFocus(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TSelPolno::BitBtn1Click);
    if (CheckBox1)
        connect(CheckBox1, &QCheckBox::clicked, this, &TSelPolno::CheckBox1Click);
    connect(TestPrintButton, &QPushButton::clicked, this, &TSelPolno::TestPrintButtonClick);
    // textChanged also fires on setText, so filling the margins in FormShow redraws the preview as
    // well as typing does.
    for (QLineEdit *margin : {Edit3, Edit4, Edit5})
        connect(margin, &QLineEdit::textChanged, this, &TSelPolno::marginsEdited);
}

bool TSelPolno::printsForm() const
{
    return m_code == QLatin1String("1") || m_code == QLatin1String("2");
}

void TSelPolno::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TSelPolno::FormShow()
{
    Edit1->clear();
    Edit2->clear();
    widgets::focusOnShow(Edit1);
    if (CheckBox1)
        CheckBox1->setChecked(false);
    widgets::guarded([this] {
        report::MarginTexts texts;
        // For the register the texts stay default-constructed, so the margin boxes are set empty.
        if (printsForm()) {
            platform::MarginStore store;
            const auto form = m_code == QLatin1String("1") ? report::PolicyPrint::Schedule
                                                           : report::PolicyPrint::Sticker;
            texts = report::marginsOnShow(form, store, edition::current());
        }
        Edit3->setText(texts.top);
        Edit4->setText(texts.left);
        Edit5->setText(texts.length);
    });
}

void TSelPolno::CheckBox1Click()
{
    // Writes the caller's flag directly on each click of the box.
    m_oldPremium = CheckBox1->isChecked();
}

void TSelPolno::BitBtn1Click()
{
    // Guarded, so a failure inside print is shown as a message instead of escaping the slot.
    widgets::guarded([this] { print(); });
}

void TSelPolno::marginsEdited()
{
    if (printsForm())
        Preview->setPage(alignmentPage(formOf(m_code), {Edit3->text(), Edit4->text(), Edit5->text()}));
}

bool TSelPolno::storeTypedMargins()
{
    const report::MarginTexts texts{Edit3->text(), Edit4->text(), Edit5->text()};
    // What is typed is checked before it is stored: a margin that is no number
    // would otherwise stay in the store and spoil every later print.
    if (const auto refusal = report::refuseMargins(texts)) {
        // Each margin field key maps to its box, so the refusal puts the focus where the bad value
        // was typed.
        widgets::refuse(*refusal, {{report::kMarginFields[0], Edit3}, {report::kMarginFields[1], Edit4},
                                   {report::kMarginFields[2], Edit5}});
        return false;
    }
    platform::MarginStore store;
    report::storeMargins(formOf(m_code), texts, store);
    return true;
}

void TSelPolno::TestPrintButtonClick()
{
    widgets::guarded([this] {
        // A refused margin shows its message and stops here, so alignmentPage only receives
        // margins that refuseMargins has accepted and returns a page.
        if (!printsForm() || !storeTypedMargins())
            return;
        const auto page = alignmentPage(formOf(m_code), {Edit3->text(), Edit4->text(), Edit5->text()});
        // exec runs the test print's preview modally and returns when it is closed.
        reportwriter::PreviewDialog preview(*page, this, QStringLiteral("พิมพ์ทดสอบ"));
        preview.exec();
    });
}

void TSelPolno::print()
{
    const report::MarginTexts texts{Edit3->text(), Edit4->text(), Edit5->text()};
    const auto form = formOf(m_code);
    // The margins are checked and stored before the numbers, so typed margins are kept even when a
    // policy number is then refused.
    if (printsForm() && !storeTypedMargins())
        return;
    for (QLineEdit *number : {Edit1, Edit2}) {
        // Both numbers must be exactly 8 characters long. For example, 1234567 is refused and the
        // focus goes to its box; Edit1 is checked before Edit2, and the first bad one stops the
        // print.
        if (number->text().size() != kPolnoLength) {
            widgets::refuse({QStringLiteral("เลขกรมธรรม์ต้องมี 8 ตัว")}, number);
            return;
        }
    }
    const QString first = Edit1->text(), last = Edit2->text();
    if (printsForm()) {
        // The old premium counts only in the full edition, the one that shows its box; the result
        // of printRange is kept in m_lastPrinted.
        m_lastPrinted = report::printRange(this, form, first, last, report::toMargins(texts),
                                           m_oldPremium && edition::isFull());
        return;
    }
    // The policy register; its margins are the layout's own.
    const report::ReportDef *def = report::findReport(report::Dialog::SelPolno, m_code);
    if (!def)
        return;
    // The range goes to the register both as bound values and as heading texts, under first and
    // last.
    const QVariantMap values{{QStringLiteral("first"), first}, {QStringLiteral("last"), last}};
    const QHash<QString, QString> titles{{QStringLiteral("first"), first}, {QStringLiteral("last"), last}};
    preview(report::prepareReport(*Dm, *def, values, titles), windowTitle(), this);
}

} // namespace reportwindows
