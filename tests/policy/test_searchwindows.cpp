// The policy search window, the enquiry window and the payment history, driven as a
// person does over a demo installation with a few stored policies.
#include <QAccessible>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "policy/windows/tenquiry.h"
#include "policy/windows/tfmotoredit.h"
#include "policy/windows/tpay.h"
#include "data/dm.h"
#include "policy_rows.h"
#include "widgets/dbgrid.h"
#include "window_test.h"

using namespace windowtest;
using namespace Qt::StringLiterals;

namespace {

// Builds the list from the grid's dataset model rather than the view, one display string per row
// of the given column. A closed or empty result gives an empty list, which is how the tests check
// that nothing was found.
QStringList column(const widgets::DBGrid *grid, int col)
{
    QStringList out;
    const auto *model = grid->datasetModel();
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, col).data().toString();
    return out;
}

// Reads the headings from the model, so they are returned even when the heading row is hidden.
// headingsHeard below is the check that they are actually on screen.
QStringList headings(const widgets::DBGrid *grid)
{
    QStringList out;
    const auto *model = grid->datasetModel();
    for (int c = 0; c < model->columnCount(); ++c)
        out << model->headerData(c, Qt::Horizontal).toString();
    return out;
}

// The column headings as a screen reader meets them: the column header cells of the
// table, each with its name; none when the grid shows no heading row.
QStringList headingsHeard(widgets::DBGrid *grid)
{
    QStringList out;
    // A hidden heading row yields an empty list even though the model still names every column, so
    // this comparison fails when the grid hides its headings.
    if (!grid->horizontalHeader()->isVisible())
        return out;
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);
    // A missing accessible interface leaves the loop unrun and the list empty.
    for (int i = 0; table && i < table->childCount(); ++i) {
        QAccessibleInterface *cell = table->child(i);
        // Only column header cells with a non-empty on-screen rectangle count, so a header that is
        // not laid out is left out of the list.
        if (cell && cell->role() == QAccessible::ColumnHeader && !cell->rect().isEmpty())
            out << cell->text(QAccessible::Name);
    }
    return out;
}

// Compared as a whole list, so the order of the columns matters as much as their names.
const QStringList searchHeadings = {u"เลขกรมธรรม์"_s, u"ผู้เอาประกันภัย"_s, u"ทะเบียน"_s, u"วันเริ่มคุ้มครอง"_s,
                                    u"วันสิ้นสุด"_s};
// Positions used below: 2 is the address, 4 the start date, 6 the premium and 9 the total with
// stamp and tax. For example, 1,000.00 plus 4 stamp plus 70.28 tax gives 1,074.28.
const QStringList enquiryHeadings = {u"เลขกรมธรรม์"_s, u"ผู้เอาประกันภัย"_s, u"ที่อยู่"_s,         u"ทะเบียน"_s,
                                     u"วันเริ่มคุ้มครอง"_s, u"วันสิ้นสุด"_s,    u"เบี้ยประกันภัย"_s, u"อากร"_s,
                                     u"ภาษี"_s,           u"เบี้ยรวมภาษีอากร"_s};

// Clicks the centre of the line's first cell before double-clicking it, so the line is current
// when the double-click arrives. The rectangle comes from the view's own model, and the line must
// be visible on screen.
void doubleClickLine(widgets::DBGrid *grid, int line)
{
    const QRect r = grid->visualRect(grid->model()->index(line, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, r.center());
}

// Stores three policies before any window opens. Prefix "5000" matches all three, "5000000"
// matches 50000001 and 50000002 but not 50000010, and "9" matches none. The registrations starting
// 2กข and 3ก each pick out one policy.
class StoredPolicies
{
protected:
    StoredPolicies()
    {
        // Stored with the default values, whose first name, สมศักดิ์, is what the discard test
        // reads back.
        policyrows::storePolicy(db.motor(), u"50000001"_s);
        policyrows::storePolicy(db.motor(), u"50000002"_s,
                                {{u"FNAME"_s, u"วิไลวรรณ"_s}, {u"LNAME"_s, u"สุขใจ"_s}, {u"REGNO"_s, u"2กข 1345"_s}});
        policyrows::storePolicy(db.motor(), u"50000010"_s,
                                {{u"FNAME"_s, u"O'Neil"_s}, {u"LNAME"_s, u"Smith"_s}, {u"REGNO"_s, u"3กค 99"_s}});
    }
    // As a member, it is built before the constructor body runs, so the demo database exists when
    // the rows are stored.
    DemoInstallation db;
};

class SearchWindow : public ::testing::Test, protected StoredPolicies
{
protected:
    void SetUp() override
    {
        window = std::make_unique<TFMotorEdit>();
        showWindow(window.get());
        // The order of the labels fixes the box indices the tests use: 0 is the policy number, 1
        // the registration, 2 the first name and 3 the surname.
        for (const QString &label : {u"เลขกรมธรรม์"_s, u"เลขทะเบียน"_s, u"ชื่อผู้เอาประกัน"_s, u"นามสกุล"_s}) {
            boxes << field<QLineEdit>(window.get(), label);
            // A label that finds no box stops the test here, before any index into the boxes is
            // used.
            ASSERT_NE(boxes.last(), nullptr) << label.toStdString();
        }
    }
    // The first column holds the policy numbers, so this is the list of policies found.
    QStringList listed() { return column(window->DBGrid1, 0); }
    std::unique_ptr<TFMotorEdit> window;
    QList<QLineEdit *> boxes;
};

} // namespace

TEST_F(SearchWindow, OpensBlankWithTheQueryClosedAndTheFocusInTheNumberBox)
{
    // Leaves a query open as a previous search would, so the new window has one to close.
    Dm->MotorQ->setSql({u"select * from motor"_s});
    Dm->MotorQ->open();
    TFMotorEdit again;
    // Text put in before the window is shown must be gone after showWindow, so showing clears the
    // boxes.
    again.Edit2->setText(u"left over"_s);
    showWindow(&again);
    EXPECT_EQ(again.windowTitle(), u"FMotorEdit"_s);
    EXPECT_TRUE(again.Edit2->text().isEmpty());
    EXPECT_FALSE(Dm->MotorQ->isActive());
    EXPECT_TRUE(again.Edit1->hasFocus());
}

// Both windows open on an empty grid over MotorQ. The last search's result, still
// open, is closed before the grid is bound, so not one of its lines (each with its
// derived fields, read from both databases) is read only to be dropped.
TEST_F(SearchWindow, BothSearchWindowsOpenWithoutReadingTheLastSearchsLines)
{
    // The same checks run on both windows through these factories.
    const std::function<std::unique_ptr<QDialog>()> windows[] = {[] { return std::make_unique<TFMotorEdit>(); },
                                                                 [] { return std::make_unique<TEnquiry>(); }};
    for (const auto &make : windows) {
        Dm->MotorQ->setSql({u"select * from motor"_s, u"order by polno"_s});
        Dm->MotorQ->open();
        ASSERT_FALSE(Dm->MotorQ->isEmpty());
        // Taken before the window is built, so any statement run by its constructor or by showing
        // it is counted.
        const quint64 before = Dm->Database1.statementCount() + Dm->Database2.statementCount();
        const std::unique_ptr<QDialog> opened = make();
        showWindow(opened.get());
        EXPECT_EQ(Dm->Database1.statementCount() + Dm->Database2.statementCount(), before) << opened->windowTitle().toStdString();
        EXPECT_FALSE(Dm->MotorQ->isActive());
        EXPECT_EQ(opened->findChild<widgets::DBGrid *>()->datasetModel()->rowCount(), 0);
    }
}

TEST_F(SearchWindow, TheGridShowsItsHeadingsOnShowAndOverAnEmptyResult)
{
    EXPECT_FALSE(Dm->MotorQ->isActive());
    EXPECT_EQ(headingsHeard(window->DBGrid1), searchHeadings);
    screenshot(window.get(), u"TFMotorEdit-on-show"_s);
    typeInto(boxes[0], u"5000"_s);
    clickButton(window.get(), u"ค้นหา"_s);
    EXPECT_EQ(listed().size(), 3);
    EXPECT_EQ(headingsHeard(window->DBGrid1), searchHeadings);
    // This search finds nothing, yet the query stays active. The headings must survive an open but
    // empty result as well as a closed query.
    typeInto(boxes[0], u"9"_s);
    clickButton(window.get(), u"ค้นหา"_s);
    EXPECT_TRUE(Dm->MotorQ->isActive());
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(headingsHeard(window->DBGrid1), searchHeadings);
}

TEST_F(SearchWindow, AKeyInOneBoxClearsTheOthersSoTheLastTypedBoxDecides)
{
    typeInto(boxes[0], u"5000"_s);
    // Typing into the first-name box empties the number box. Only วิไลวรรณ starts with วิ, so the
    // search finds 50000002 alone.
    typeInto(boxes[2], u"วิ"_s);
    EXPECT_TRUE(boxes[0]->text().isEmpty());
    clickButton(window.get(), u"ค้นหา"_s);
    EXPECT_EQ(listed(), QStringList{u"50000002"_s});
    EXPECT_EQ(headings(window->DBGrid1), searchHeadings);
    // Checked with endsWith, so the name column may carry text before the first and last names.
    EXPECT_TRUE(column(window->DBGrid1, 1).value(0).endsWith(u"วิไลวรรณ สุขใจ"_s)) << column(window->DBGrid1, 1).value(0).toStdString();

    typeInto(boxes[0], u"5000000"_s);
    EXPECT_TRUE(boxes[2]->text().isEmpty());
    clickButton(window.get(), u"ค้นหา"_s);
    // Both matches are listed in number order; 50000010 does not start with 5000000.
    EXPECT_EQ(listed(), (QStringList{u"50000001"_s, u"50000002"_s}));
    screenshot(window.get(), u"TFMotorEdit"_s);
}

TEST_F(SearchWindow, AQuoteIsSearchedAsACharacter)
{
    typeInto(boxes[2], u"O'"_s);
    clickButton(window.get(), u"ค้นหา"_s);
    EXPECT_EQ(listed(), QStringList{u"50000010"_s});
    boxes[3]->setFocus();
    // Typed as keys, so the other boxes are cleared. Every quote reaches the search as text:
    // nothing matches and no error message appears.
    typeText(boxes[3], u"' or ''='"_s);
    clickButton(window.get(), u"ค้นหา"_s);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(db.messages.shown().isEmpty()) << db.messages.last().toStdString();
}

TEST_F(SearchWindow, DoubleClickChoosesThePolicyAndPositionsMotorT)
{
    typeInto(boxes[0], u"5000"_s);
    clickButton(window.get(), u"ค้นหา"_s);
    doubleClickLine(window->DBGrid1, 1);
    EXPECT_TRUE(window->chosen());
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(Dm->MotorT->value(u"POLNO"_s).toString(), u"50000002"_s);
    EXPECT_EQ(Dm->MotorT->state(), engine::Dataset::State::Browse);
}

TEST_F(SearchWindow, EnterOnTheGridChoosesItsLine)
{
    typeInto(boxes[1], u"3ก"_s);
    // The search is not run by Enter, so the button must be clicked next.
    pressEnter(boxes[1]);   // Enter in a box moves on
    EXPECT_FALSE(boxes[1]->hasFocus());
    clickButton(window.get(), u"ค้นหา"_s);
    window->DBGrid1->setFocus();
    // The only match for 3ก is 50000010, which is the current line Enter chooses.
    pressEnter(window->DBGrid1);
    EXPECT_TRUE(window->chosen());
    EXPECT_EQ(Dm->MotorT->value(u"POLNO"_s).toString(), u"50000010"_s);
}

TEST_F(SearchWindow, AnEmptyResultChoosesNothing)
{
    // MotorT is put on a known policy first, so the final check shows the failed choice did not
    // move it.
    Dm->MotorT->locate(u"POLNO"_s, u"50000001"_s);
    typeInto(boxes[0], u"9"_s);
    clickButton(window.get(), u"ค้นหา"_s);
    ASSERT_TRUE(listed().isEmpty());
    // Points into an empty viewport, where no line exists to choose.
    QTest::mouseDClick(window->DBGrid1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    pressEnter(window->DBGrid1);
    EXPECT_FALSE(window->chosen());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Dm->MotorT->value(u"POLNO"_s).toString(), u"50000001"_s);
}

TEST_F(SearchWindow, EscapeAndCancelChooseNothing)
{
    typeInto(boxes[0], u"5000"_s);
    clickButton(window.get(), u"ค้นหา"_s);
    // Escape in a search box rejects the whole dialog, not just the box.
    QTest::keyClick(boxes[0], Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->chosen());
    EXPECT_EQ(window->result(), QDialog::Rejected);

    TFMotorEdit again;
    showWindow(&again);
    clickButton(&again, u"ยกเลิก"_s);
    EXPECT_FALSE(again.chosen());
}

// Choosing moves MotorT: a row it was editing is given up, never stored unchecked.
TEST_F(SearchWindow, ChoosingDiscardsTheChangesOfTheRowBeingEdited)
{
    ASSERT_TRUE(Dm->MotorT->locate(u"POLNO"_s, u"50000001"_s));
    // Puts MotorT into editing with an unchecked name. The query after the choice shows the stored
    // row still holds its earlier name.
    Dm->MotorT->edit();
    Dm->MotorT->setValue(u"FNAME"_s, u"ไม่ได้ตรวจ"_s);
    typeInto(boxes[0], u"50000002"_s);
    clickButton(window.get(), u"ค้นหา"_s);
    doubleClickLine(window->DBGrid1, 0);
    ASSERT_TRUE(window->chosen());
    EXPECT_EQ(db.scalar(u"select FNAME from MOTOR where POLNO = ?"_s, {u"50000001"_s}).toString(), u"สมศักดิ์"_s);
}

namespace {

class EnquiryWindow : public ::testing::Test, protected StoredPolicies
{
protected:
    void SetUp() override
    {
        window = std::make_unique<TEnquiry>();
        showWindow(window.get());
        for (const QString &label : {u"เลขกรมธรรม์"_s, u"เลขทะเบียน"_s, u"ชื่อผู้เอาประกัน"_s, u"นามสกุล"_s}) {
            boxes << field<QLineEdit>(window.get(), label);
            ASSERT_NE(boxes.last(), nullptr) << label.toStdString();
        }
    }
    QStringList listed() { return column(window->DBGrid1, 0); }
    std::unique_ptr<TEnquiry> window;
    QList<QLineEdit *> boxes;
};

} // namespace

TEST_F(EnquiryWindow, ListsThePoliciesWithTheirColumnsInNumberOrder)
{
    EXPECT_EQ(window->windowTitle(), u"สืบค้นข้อมูล"_s);
    EXPECT_TRUE(boxes[0]->hasFocus());
    EXPECT_FALSE(Dm->MotorQ->isActive());
    typeInto(boxes[1], u"2กข"_s);
    clickButton(window.get(), u"ค้นหา"_s);
    EXPECT_EQ(listed(), QStringList{u"50000002"_s});
    EXPECT_EQ(headings(window->DBGrid1), enquiryHeadings);
    const auto *model = window->DBGrid1->datasetModel();
    EXPECT_EQ(model->index(0, 4).data().toString(), u"27/05/2550"_s);
    EXPECT_EQ(model->index(0, 6).data().toString(), u"1,000.00"_s);
    EXPECT_EQ(model->index(0, 9).data().toString(), u"1,074.28"_s);
    EXPECT_TRUE(model->index(0, 2).data().toString().startsWith(u"10 ถนนสุขุมวิท"_s));
    screenshot(window.get(), u"TEnquiry"_s);
}

TEST_F(EnquiryWindow, TheGridShowsItsHeadingsOnShowAndAfterASearchWithEveryBoxEmpty)
{
    EXPECT_FALSE(Dm->MotorQ->isActive());
    EXPECT_EQ(headingsHeard(window->DBGrid1), enquiryHeadings);
    typeInto(boxes[1], u"2กข"_s);
    clickButton(window.get(), u"ค้นหา"_s);
    EXPECT_EQ(listed(), QStringList{u"50000002"_s});
    boxes[1]->clear();
    clickButton(window.get(), u"ค้นหา"_s);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(headingsHeard(window->DBGrid1), enquiryHeadings);
}

TEST_F(EnquiryWindow, TheFirstFilledBoxDecidesAndEmptyBoxesEmptyTheGrid)
{
    typeInto(boxes[0], u"5000000"_s);
    // setText sends no key, so box 1 keeps 5000000. The first filled box decides, and Smith's
    // 50000010 stays out of the list.
    boxes[3]->setText(u"Smith"_s);   // pasted: no key cleared box 1
    clickButton(window.get(), u"ค้นหา"_s);
    EXPECT_EQ(listed(), (QStringList{u"50000001"_s, u"50000002"_s}));

    typeInto(boxes[3], u"S"_s);   // typed: box 1 is cleared
    EXPECT_TRUE(boxes[0]->text().isEmpty());
    // With every box empty, the search closes the query instead of listing every policy.
    boxes[3]->clear();
    clickButton(window.get(), u"ค้นหา"_s);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(Dm->MotorQ->isActive());
}

TEST_F(EnquiryWindow, EnterMovesAlongTheTabOrderAndPressesTheButton)
{
    typeInto(boxes[2], u"O'N"_s);
    pressEnter(boxes[2]);
    EXPECT_TRUE(boxes[3]->hasFocus());
    window->BitBtn1->setFocus();
    // Enter on the button presses it, and O'N with its quote finds 50000010 without a message.
    pressEnter(window->BitBtn1);
    EXPECT_EQ(listed(), QStringList{u"50000010"_s});
    EXPECT_TRUE(db.messages.shown().isEmpty());
}

namespace {

class PaymentHistory : public ::testing::Test, protected StoredPolicies
{
protected:
    std::unique_ptr<TPay> shown(const QString &polno)
    {
        // An expectation rather than an assertion, so the window is still shown and checked when
        // preparation fails.
        EXPECT_TRUE(TPay::preparePayments(polno));
        auto window = std::make_unique<TPay>();
        showWindow(window.get());
        return window;
    }
};

} // namespace

TEST_F(PaymentHistory, ListsThePaymentsOfThePolicyWithTheirColumns)
{
    policyrows::storePayment(db.motor(), u"50000002"_s, 1, u"R0001"_s, 500);
    policyrows::storePayment(db.motor(), u"50000002"_s, 2, u"R0002"_s, 1027.28);
    // This payment belongs to another policy and must not appear in the list for 50000002.
    policyrows::storePayment(db.motor(), u"50000001"_s, 1, u"R0003"_s, 10);

    auto window = shown(u"50000002"_s);
    EXPECT_EQ(window->windowTitle(), u"Pay"_s);
    EXPECT_EQ(headings(window->DBGrid1),
              (QStringList{u"ลำดับ"_s, u"เลขที่เอกสาร"_s, u"วันที่รับชำระ"_s, u"ชนิกการรับชำระ"_s, u"ค่าธรรมเนียม"_s,
                           u"จำนวนเงิน"_s, u"ตัดจ่าย"_s, u"รายละเอียดการรับชำระ"_s}));
    EXPECT_EQ(column(window->DBGrid1, 1), (QStringList{u"R0001"_s, u"R0002"_s}));
    // Amounts are shown with a thousands separator and two decimals: 500 becomes 500.00, and
    // 1027.28 becomes 1,027.28.
    EXPECT_EQ(column(window->DBGrid1, 5), (QStringList{u"500.00"_s, u"1,027.28"_s}));
    EXPECT_TRUE(window->DBGrid1->editTriggers() == QAbstractItemView::NoEditTriggers);
    screenshot(window.get(), u"TPay"_s);

    QTest::keyClick(window->DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(PaymentHistory, APolicyWithoutPaymentsShowsAnEmptyGrid)
{
    policyrows::storePayment(db.motor(), u"50000002"_s, 1, u"R0001"_s, 500);
    // The only payment stored belongs to 50000002, so the grid for 50000001 is empty.
    auto window = shown(u"50000001"_s);
    EXPECT_EQ(window->DBGrid1->datasetModel()->rowCount(), 0);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(PaymentHistoryBasic, TheBasicEditionHasNone)
{
    // Built with false, so this installation is the basic edition the test name speaks of.
    DemoInstallation db(false);
    EXPECT_FALSE(TPay::preparePayments(u"50000001"_s));
    TPay::showPayments(nullptr, u"50000001"_s);   // returns at once: nothing to show
}
