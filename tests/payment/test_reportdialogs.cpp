// The outstanding and paid lists by agent and the billing document, previewed from
// their dialogs: the rows chosen and the texts set into the layouts, read from what
// the preview showed.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "payment/windows/tselagent.h"
#include "payment/windows/tseldate3.h"
#include "payment_fixture.h"
#include "preview_catcher.h"
#include "widgets/maskededit.h"
#include "window_test.h"

using namespace windowtest;

namespace {

// Every text laid out under an item name, over all pages.
QStringList texts(const reportwriter::DisplayList &list, const QString &name)
{
    QStringList out;
    // Items are gathered page by page in layout order, so a row set that spans pages still comes
    // back in order.
    for (const auto &page : list.pages)
        for (const auto &item : page.items)
            if (item.name == name)
                out << item.text;
    return out;
}

// Clicks a radio button on its indicator (its middle may lie beyond its caption).
void clickRadio(QRadioButton *radio)
{
    // x = 6 lands on the round indicator at the left edge, at half the button's height.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
}

// Each test starts from the demo installation with the standard policies, plus a paid 10000007 and
// a cancelled 10000008 for agent 1001.
class ReportDialogs : public testing::Test
{
protected:
    void SetUp() override
    {
        paymentdata::addPolicies(db.motor(), paymentdata::standardPolicies());
        paymentdata::addPolicies(db.motor(),
                                 {{"10000007", "1001", 0, 300, nullptr, paymentdata::day(27), paymentdata::day(31), "7กข"},
                                  {"10000008", "1001", 0, 300, "C", paymentdata::day(27), paymentdata::day(28), "8กข"}});
    }
    // Presses "ตกลง"; with a picture name, the dialog and its preview are kept as pictures.
    void ok(QWidget *window, QPushButton *button, const QString &picture = {})
    {
        // The picture name is stored before the click so that the preview callback can read it; an
        // empty name takes no pictures.
        m_picture = picture;
        if (!picture.isEmpty())
            screenshot(window, picture);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    DemoInstallation db;
    QString m_picture;
    // Checks that every preview opens maximised and, when a picture name was set, saves it with a
    // "-preview" suffix.
    PreviewCatcher previews{[this](reportwriter::PreviewDialog &p) {
        EXPECT_TRUE(p.isMaximized());
        if (!m_picture.isEmpty())
            screenshot(&p, m_picture + QStringLiteral("-preview"));
    }};
};

TEST_F(ReportDialogs, PaidListOfAllAgentsWithTheDateRangeLabel)
{
    // Code "2" opens the paid list, the same code the N36 menu entry sets.
    TSelAgent window(QStringLiteral("2"));
    showWindow(&window);
    // Both date boxes open on the demo's today.
    EXPECT_EQ(window.MaskEdit1->text(), QStringLiteral("27/05/2550")) << "today in both boxes";
    EXPECT_EQ(window.MaskEdit2->text(), QStringLiteral("27/05/2550"));
    window.MaskEdit2->setMaskedText(QStringLiteral("31/05/2550"));

    ok(&window, window.BitBtn1);
    ASSERT_EQ(previews.count(), 1);
    // The paid layout's range label echoes both typed dates.
    EXPECT_EQ(texts(previews.last(), QStringLiteral("QRLabel136")),
              QStringList{QStringLiteral("วันที่คุ้มครอง   27/05/2550   ถึงวันที่  31/05/2550")});
    EXPECT_EQ(texts(previews.last(), QStringLiteral("POLNO")),
              (QStringList{QStringLiteral("10000005"), QStringLiteral("10000007")}))
        << "outstanding exactly 0, not cancelled, the to-date included";
}

TEST_F(ReportDialogs, OutstandingListOfOneAgentAndItsChecks)
{
    // Code "1" opens the outstanding list.
    TSelAgent window(QStringLiteral("1"));
    showWindow(&window);
    window.MaskEdit2->setMaskedText(QStringLiteral("31/05/2550"));
    clickRadio(window.RadioButton2);
    // The radio button just clicked demands a single agent, so pressing OK with none chosen gives
    // a message, puts focus on the combo and shows no preview.
    ok(&window, window.BitBtn1);
    EXPECT_EQ(db.messages.last(), QStringLiteral("กรุณาเลือกตัวแทน"));
    EXPECT_TRUE(window.DBLookupComboBox1->hasFocus());
    EXPECT_EQ(previews.count(), 0);

    // The agent is chosen by its code, held as the item data; the shown text joins the code and
    // the name.
    window.DBLookupComboBox1->setCurrentIndex(window.DBLookupComboBox1->findData(QStringLiteral("1002")));
    EXPECT_EQ(window.DBLookupComboBox1->currentText(), QStringLiteral("1002  สมหญิง รักษ์ดี"));
    ok(&window, window.BitBtn1, QStringLiteral("TSelAgent"));
    ASSERT_EQ(previews.count(), 1);
    EXPECT_EQ(texts(previews.last(), QStringLiteral("QRLabel110")),
              QStringList{QStringLiteral("วันที่คุ้มครอง   27/05/2550   ถึงวันที่  31/05/2550")});
    EXPECT_EQ(texts(previews.last(), QStringLiteral("POLNO")), QStringList{QStringLiteral("20000001")});

    // A from-date of 31 February is refused with its message before any preview.
    window.MaskEdit1->setMaskedText(QStringLiteral("31/02/2550"));
    ok(&window, window.BitBtn1);
    EXPECT_EQ(db.messages.last(), QStringLiteral("'31/02/2550' is not a valid date"));
    EXPECT_EQ(previews.count(), 1) << "no preview follows a date that is no date";
}

TEST_F(ReportDialogs, BillingDocumentByBillNumberOrKeyDateWithRemarksAndTheDayItWasOpened)
{
    TSelDate3 window;
    showWindow(&window);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ใบวางบิลกรมธรรม์/รับเงิน"));
    EXPECT_EQ(window.MaskEdit1->text(), QStringLiteral("27/05/2550"));
    EXPECT_TRUE(window.MaskEdit1->hasFocus());

    // Typing a bill number selects the bill criterion and blanks the key-date box.
    typeInto(field<QLineEdit>(&window, QStringLiteral("เลขที่ใบวางบิล")), QStringLiteral("5005271001"));
    EXPECT_TRUE(window.RadioButton2->isChecked()) << "typing a bill number chooses its criterion";
    EXPECT_TRUE(window.MaskEdit1->isBlank());
    typeInto(window.Edit2, QStringLiteral("ชำระภายในสิ้นเดือน"));
    typeInto(window.Edit3, QStringLiteral("โอนเข้าบัญชี"));
    ok(&window, window.BitBtn1, QStringLiteral("TSelDate3"));
    ASSERT_EQ(previews.count(), 1);
    const reportwriter::DisplayList &bill = previews.last();
    EXPECT_EQ(texts(bill, QStringLiteral("POLNO")),
              (QStringList{QStringLiteral("10000001"), QStringLiteral("10000002"), QStringLiteral("10000003")}));
    EXPECT_EQ(texts(bill, QStringLiteral("Invno")), QStringList{QStringLiteral("5005271001")});
    EXPECT_EQ(texts(bill, QStringLiteral("Comment1")), QStringList{QStringLiteral("ชำระภายในสิ้นเดือน")});
    EXPECT_EQ(texts(bill, QStringLiteral("Comment2")), QStringList{QStringLiteral("โอนเข้าบัญชี")});
    // QRLabel90 carries the day the window opened.
    EXPECT_EQ(texts(bill, QStringLiteral("QRLabel90")), QStringList{QStringLiteral("27/05/2550")});

    // A key date: every agent's outstanding policies of that day, the document still
    // dated the day the window opened.
    clickRadio(window.RadioButton1);
    EXPECT_TRUE(window.Edit1->text().isEmpty());
    // The six digits fill the masked box as 26/05/2550; that key date finds only 10000004, and the
    // document date stays the opening day.
    typeText(window.MaskEdit1, QStringLiteral("260550"));
    ok(&window, window.BitBtn1);
    ASSERT_EQ(previews.count(), 2);
    EXPECT_EQ(texts(previews.last(), QStringLiteral("POLNO")), QStringList{QStringLiteral("10000004")});
    EXPECT_EQ(texts(previews.last(), QStringLiteral("QRLabel90")), QStringList{QStringLiteral("27/05/2550")});

    // A bill number that is no date: its message, no preview.
    clickRadio(window.RadioButton2);
    // Month 13 makes the bill number no date: its message is shown, and the preview count stays at
    // 2.
    typeText(window.Edit1, QStringLiteral("5013011001"));
    ok(&window, window.BitBtn1);
    EXPECT_EQ(db.messages.last(), QStringLiteral("'01/13/2550' is not a valid date"));
    EXPECT_EQ(previews.count(), 2);

    // An empty result still previews the document, without policy rows.
    window.Edit1->clear();
    // A bill number that matches no rows still gives a preview, with no POLNO items.
    typeText(window.Edit1, QStringLiteral("5005271003"));
    ok(&window, window.BitBtn1);
    ASSERT_EQ(previews.count(), 3);
    EXPECT_TRUE(texts(previews.last(), QStringLiteral("POLNO")).isEmpty());
}

} // namespace
