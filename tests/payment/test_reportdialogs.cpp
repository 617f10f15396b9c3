// The outstanding and paid lists by agent and the billing document, from their
// dialogs: the rows chosen and the texts set into the layouts, laid out as the
// preview lays them out, and the preview itself shown from "ตกลง".
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "engine/querydataset.h"
#include "payment/windows/tselagent.h"
#include "payment/windows/tseldate3.h"
#include "payment_fixture.h"
#include "reportwriter/datasetsource.h"
#include "reportwriter/renderer.h"
#include "widgets/maskededit.h"
#include "window_test.h"

using namespace windowtest;

namespace {

// Every text laid out under an item name, over all pages.
QStringList texts(const reportwriter::DisplayList &list, const QString &name)
{
    QStringList out;
    for (const auto &page : list.pages)
        for (const auto &item : page.items)
            if (item.name == name)
                out << item.text;
    return out;
}

// Clicks a radio button on its indicator (its middle may lie beyond its caption).
void clickRadio(QRadioButton *radio)
{
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
}

reportwriter::DisplayList layOut(report::PreparedReport &r)
{
    EXPECT_TRUE(r.form && r.layout && r.query);
    reportwriter::DatasetSource source(*r.query);
    return reportwriter::render(*r.layout, source);
}

// Closes the preview that "ตกลง" opens (after a picture of it) and tells whether it came.
struct PreviewWatch
{
    QString picture;
    bool shown = false;
    bool maximised = false;
    int tries = 0;
    void arm()
    {
        QTimer::singleShot(50, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (!w || w->objectName().startsWith(QStringLiteral("Sel"))) {
                if (++tries < 100)
                    arm(); // still laying out
                return;
            }
            shown = true;
            maximised = w->isMaximized();
            screenshot(w, picture);
            w->close();
        });
    }
};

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
    DemoInstallation db;
};

TEST_F(ReportDialogs, PaidListOfAllAgentsWithTheDateRangeLabel)
{
    TSelAgent window(QStringLiteral("2"));
    showWindow(&window);
    EXPECT_EQ(window.MaskEdit1->text(), QStringLiteral("27/05/2550")) << "today in both boxes";
    EXPECT_EQ(window.MaskEdit2->text(), QStringLiteral("27/05/2550"));
    window.MaskEdit2->setMaskedText(QStringLiteral("31/05/2550"));

    report::PreparedReport r = window.prepareList();
    const reportwriter::DisplayList list = layOut(r);
    EXPECT_EQ(texts(list, QStringLiteral("QRLabel136")),
              QStringList{QStringLiteral("วันที่คุ้มครอง   27/05/2550   ถึงวันที่  31/05/2550")});
    EXPECT_EQ(texts(list, QStringLiteral("POLNO")), (QStringList{QStringLiteral("10000005"), QStringLiteral("10000007")}))
        << "outstanding exactly 0, not cancelled, the to-date included";
}

TEST_F(ReportDialogs, OutstandingListOfOneAgentAndItsChecks)
{
    TSelAgent window(QStringLiteral("1"));
    showWindow(&window);
    window.MaskEdit2->setMaskedText(QStringLiteral("31/05/2550"));
    clickRadio(window.RadioButton2);
    QTest::mouseClick(window.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(db.messages.last(), QStringLiteral("กรุณาเลือกตัวแทน"));
    EXPECT_TRUE(window.DBLookupComboBox1->hasFocus());

    window.DBLookupComboBox1->setCurrentIndex(window.DBLookupComboBox1->findData(QStringLiteral("1002")));
    EXPECT_EQ(window.DBLookupComboBox1->currentText(), QStringLiteral("1002  สมหญิง รักษ์ดี"));
    report::PreparedReport r = window.prepareList();
    const reportwriter::DisplayList list = layOut(r);
    EXPECT_EQ(texts(list, QStringLiteral("QRLabel110")),
              QStringList{QStringLiteral("วันที่คุ้มครอง   27/05/2550   ถึงวันที่  31/05/2550")});
    EXPECT_EQ(texts(list, QStringLiteral("POLNO")), QStringList{QStringLiteral("20000001")});

    window.MaskEdit1->setMaskedText(QStringLiteral("31/02/2550"));
    const int shown = db.messages.shown().size();
    EXPECT_EQ(window.prepareList().form, nullptr) << "no preview follows a date that is no date";
    ASSERT_EQ(db.messages.shown().size(), shown + 1);
    EXPECT_EQ(db.messages.last(), QStringLiteral("'31/02/2550' is not a valid date"));

    // "ตกลง" previews the list.
    window.MaskEdit1->setMaskedText(QStringLiteral("27/05/2550"));
    screenshot(&window, QStringLiteral("TSelAgent"));
    PreviewWatch watch{QStringLiteral("OutstandingList")};
    watch.arm();
    QTest::mouseClick(window.BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(watch.shown);
    EXPECT_TRUE(watch.maximised);
}

TEST_F(ReportDialogs, BillingDocumentByBillNumberWithRemarksAndTheDayItWasOpened)
{
    TSelDate3 window;
    showWindow(&window);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("ใบวางบิลกรมธรรม์/รับเงิน"));
    EXPECT_EQ(window.MaskEdit1->text(), QStringLiteral("27/05/2550"));
    EXPECT_TRUE(window.MaskEdit1->hasFocus());

    typeInto(field<QLineEdit>(&window, QStringLiteral("เลขที่ใบวางบิล")), QStringLiteral("5005271001"));
    EXPECT_TRUE(window.RadioButton2->isChecked()) << "typing a bill number chooses its criterion";
    EXPECT_TRUE(window.MaskEdit1->isBlank());
    typeInto(window.Edit2, QStringLiteral("ชำระภายในสิ้นเดือน"));
    typeInto(window.Edit3, QStringLiteral("โอนเข้าบัญชี"));

    report::PreparedReport r = window.prepareDocument();
    const reportwriter::DisplayList list = layOut(r);
    EXPECT_EQ(texts(list, QStringLiteral("POLNO")),
              (QStringList{QStringLiteral("10000001"), QStringLiteral("10000002"), QStringLiteral("10000003")}));
    EXPECT_EQ(texts(list, QStringLiteral("Invno")), QStringList{QStringLiteral("5005271001")});
    EXPECT_EQ(texts(list, QStringLiteral("Comment1")), QStringList{QStringLiteral("ชำระภายในสิ้นเดือน")});
    EXPECT_EQ(texts(list, QStringLiteral("Comment2")), QStringList{QStringLiteral("โอนเข้าบัญชี")});
    EXPECT_EQ(texts(list, QStringLiteral("QRLabel90")), QStringList{QStringLiteral("27/05/2550")});

    // A key date: every agent's outstanding policies of that day, the document still
    // dated the day the window opened.
    clickRadio(window.RadioButton1);
    EXPECT_TRUE(window.Edit1->text().isEmpty());
    typeText(window.MaskEdit1, QStringLiteral("260550"));
    report::PreparedReport byDay = window.prepareDocument();
    const reportwriter::DisplayList dayList = layOut(byDay);
    EXPECT_EQ(texts(dayList, QStringLiteral("POLNO")), QStringList{QStringLiteral("10000004")});
    EXPECT_EQ(texts(dayList, QStringLiteral("QRLabel90")), QStringList{QStringLiteral("27/05/2550")});

    // A bill number that is no date: its message, no preview.
    clickRadio(window.RadioButton2);
    typeText(window.Edit1, QStringLiteral("5013011001"));
    QTest::mouseClick(window.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(db.messages.last(), QStringLiteral("'01/13/2550' is not a valid date"));

    // The document previewed; an empty result still previews it.
    window.Edit1->clear();
    typeText(window.Edit1, QStringLiteral("5005271001"));
    screenshot(&window, QStringLiteral("TSelDate3"));
    PreviewWatch billing{QStringLiteral("BillingDocument")};
    billing.arm();
    QTest::mouseClick(window.BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(billing.shown);
    window.Edit1->clear();
    typeText(window.Edit1, QStringLiteral("5005271003"));
    PreviewWatch watch;
    watch.arm();
    QTest::mouseClick(window.BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(watch.shown);
}

} // namespace
