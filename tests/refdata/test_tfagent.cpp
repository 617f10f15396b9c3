// The agent search window over the demo agents 0001, 1001 สมชาย ใจดี,
// 1002 สมหญิง รักษ์ดี and 1003 ประยุทธ ศรีสุข.
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "refdata/windows/tfagent.h"
#include "widgets/dbgrid.h"
#include "window_test.h"

using namespace windowtest;

namespace {

// The demo database member is built before SetUp runs and, being declared before window, is
// destroyed after it. SetUp calls TFAgent::prepareList before the window is constructed and shown.
class FAgentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TFAgent::prepareList();
        window = std::make_unique<TFAgent>();
        showWindow(window.get());
        code = field<QLineEdit>(window.get(), QStringLiteral("เลขที่ Agent"));
        name = field<QLineEdit>(window.get(), QStringLiteral("ชื่อ-นามสกุล"));
        // A fatal failure in SetUp keeps the test body from running, so the tests use code and
        // name without checking them.
        ASSERT_TRUE(code && name);
    }
    // The codes the list shows, top to bottom.
    QStringList listed()
    {
        QStringList out;
        // Reads column 0, the code column, of every row the grid's model holds, so the result
        // reflects the latest search.
        const auto *model = window->DBGrid1->datasetModel();
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, 0).data().toString();
        return out;
    }
    DemoInstallation db;
    std::unique_ptr<TFAgent> window;
    QLineEdit *code = nullptr;
    QLineEdit *name = nullptr;
};

} // namespace

TEST_F(FAgentTest, ShowsEveryAgentWithCodeAndNameColumnsAndFocusesTheCodeBox)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ค้นหา Agent"));
    EXPECT_TRUE(code->hasFocus());
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("0001"), QStringLiteral("1001"), QStringLiteral("1002"),
                                     QStringLiteral("1003")}));
    const auto *model = window->DBGrid1->datasetModel();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("รหัส"));
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("ชื่อ-นามสกุล"));
    // Row 2 is the third agent, 1002, and column 1 holds the full name.
    EXPECT_EQ(model->index(2, 1).data().toString(), QStringLiteral("สมหญิง รักษ์ดี"));
    screenshot(window.get(), QStringLiteral("TFAgent"));
}

TEST_F(FAgentTest, CodeSearchListsThatAgentOnly)
{
    typeInto(code, QStringLiteral("1002"));
    clickButton(window.get(), QStringLiteral("ค้นหา"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("1002")});
}

TEST_F(FAgentTest, NameSearchListsEveryAgentWhoseNameContainsTheText)
{
    typeInto(name, QStringLiteral("รักษ์"));
    clickButton(window.get(), QStringLiteral("ค้นหา"));
    // รักษ์ matches only 1002's surname; the second search, สม, matches the names of 1001 and 1002
    // and not 1003's.
    EXPECT_EQ(listed(), QStringList{QStringLiteral("1002")});
    // Cleared so the next search uses only the new text.
    name->clear();
    typeInto(name, QStringLiteral("สม"));
    clickButton(window.get(), QStringLiteral("ค้นหา"));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("1001"), QStringLiteral("1002")}));
}

TEST_F(FAgentTest, TypedQuotesAreJustCharacters)
{
    // The quotes are matched as text: no agent's name contains this string, so the list is empty
    // and no message appears.
    typeInto(name, QStringLiteral("' or ''='"));
    clickButton(window.get(), QStringLiteral("ค้นหา"));
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_TRUE(db.messages.shown().isEmpty());
}

TEST_F(FAgentTest, AKeyInOneBoxClearsTheOther)
{
    typeInto(code, QStringLiteral("1001"));
    typeInto(name, QStringLiteral("ส"));
    EXPECT_TRUE(code->text().isEmpty());
    // Typing in the code box clears the name box the same way, and the typed key still lands, so
    // the code box then reads 1.
    typeInto(code, QStringLiteral("1"));
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(code->text(), QStringLiteral("1"));
}

TEST_F(FAgentTest, BothBoxesEmptyKeepsTheList)
{
    typeInto(code, QStringLiteral("1003"));
    clickButton(window.get(), QStringLiteral("ค้นหา"));
    // With both boxes empty, the second search leaves the 1003 filter in place rather than listing
    // every agent.
    code->clear();
    clickButton(window.get(), QStringLiteral("ค้นหา"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("1003")});
}

TEST_F(FAgentTest, DoubleClickChoosesTheRowAndCancelChoosesNone)
{
    // The cell at row 2, column 1 is clicked to make it current and then double-clicked; row 2
    // holds agent 1002.
    const QRect third = window->DBGrid1->visualRect(window->DBGrid1->model()->index(2, 1));
    QTest::mouseClick(window->DBGrid1->viewport(), Qt::LeftButton, {}, third.center());
    QTest::mouseDClick(window->DBGrid1->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_TRUE(window->chosen());
    EXPECT_EQ(window->chosenAgent(), QStringLiteral("1002"));
    EXPECT_EQ(window->result(), QDialog::Accepted);

    // A second window, shown and then cancelled, reports no choice and an empty code.
    TFAgent again;
    showWindow(&again);
    clickButton(&again, QStringLiteral("ยกเลิก"));
    EXPECT_FALSE(again.chosen());
    EXPECT_TRUE(again.chosenAgent().isEmpty());
}

// The pick dialog's keyboard: Enter in a box moves on, Tab and Enter type nothing
// and so clear nothing, Enter on a line chooses it.
TEST_F(FAgentTest, FromTheKeyboardEnterChoosesTheLineAndMovingOnClearsNothing)
{
    typeInto(name, QStringLiteral("สมหญิง"));
    // Tab from the code box and Enter in the name box must leave the typed name in place; the
    // search then narrows the list to 1002 before Enter on the grid picks it.
    code->setFocus();
    QTest::keyClick(code, Qt::Key_Tab);
    pressEnter(name);
    EXPECT_EQ(name->text(), QStringLiteral("สมหญิง")) << "moving on types nothing into the code box";
    EXPECT_FALSE(name->hasFocus()) << "Enter in a box moves on";
    clickButton(window.get(), QStringLiteral("ค้นหา"));
    ASSERT_EQ(listed(), QStringList{QStringLiteral("1002")});
    window->DBGrid1->setFocus();
    pressEnter(window->DBGrid1);
    EXPECT_TRUE(window->chosen());
    EXPECT_EQ(window->chosenAgent(), QStringLiteral("1002"));
}
