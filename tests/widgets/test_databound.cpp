// The data-bound controls over the data module's datasets on a demo installation.
#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "widgets/dbedit.h"
#include "widgets/dbgrid.h"
#include "widgets/dblookupcombobox.h"
#include "widgets/dbradiogroup.h"
#include "window_test.h"

using namespace windowtest;

TEST(DBEdit, ShowsTheCurrentRowWritesWhatIsTypedAndDetachesWithItsDataSource)
{
    DemoInstallation db;
    // Every later check in this test reads agent 1001, so the test stops here if the demo data
    // lacks that row.
    ASSERT_TRUE(Dm->AgentT->locate(QStringLiteral("AGENT"), QStringLiteral("1001")));
    widgets::DBEdit name(Dm->AgentTDs, QStringLiteral("FNAME"));
    showWindow(&name);
    EXPECT_EQ(name.text(), QStringLiteral("สมชาย ใจดี"));
    EXPECT_FALSE(name.isReadOnly());
    // The test sets no length itself, so the limit of 70 must be taken over from the FNAME field.
    EXPECT_EQ(name.maxLength(), 70);

    // Selecting all first makes the typed name replace the old one instead of being inserted into
    // it.
    name.selectAll();
    typeText(&name, QStringLiteral("สมชาย ใจเย็น"));
    // Typing alone must put the dataset into Edit. Nothing reaches the database until post(),
    // which is why post() comes before the read-back.
    EXPECT_EQ(Dm->AgentT->state(), engine::Dataset::State::Edit);
    Dm->AgentT->post();
    EXPECT_EQ(db.scalar(QStringLiteral("select fname from agent where agent = '1001'")).toString(),
              QStringLiteral("สมชาย ใจเย็น"));

    // Disabling the source must blank the edit and make it read-only. Re-enabling it and moving to
    // 1002 then checks that the edit attaches again and follows the cursor.
    Dm->AgentTDs->setEnabled(false);
    EXPECT_TRUE(name.text().isEmpty());
    EXPECT_TRUE(name.isReadOnly());
    Dm->AgentTDs->setEnabled(true);
    Dm->AgentT->locate(QStringLiteral("AGENT"), QStringLiteral("1002"));
    EXPECT_EQ(name.text(), QStringLiteral("สมหญิง รักษ์ดี"));
}

TEST(DBEdit, ANumberFieldTakesDigitsOnlyAndEmptyMeansNoValue)
{
    DemoInstallation db;
    Dm->AgentT->locate(QStringLiteral("AGENT"), QStringLiteral("1001"));
    widgets::DBEdit baht(Dm->AgentTDs, QStringLiteral("MOTCOM1"));
    showWindow(&baht);
    baht.selectAll();
    typeText(&baht, QStringLiteral("x7y5"));
    // The letters are refused as they are typed, so "x7y5" gives 75 both in the box and in the
    // dataset.
    EXPECT_EQ(baht.text(), QStringLiteral("75"));
    EXPECT_EQ(Dm->AgentT->value(QStringLiteral("MOTCOM1")).toInt(), 75);
    baht.selectAll();
    QTest::keyClick(&baht, Qt::Key_Backspace);
    // An emptied number box must store null rather than 0, and it must do so without showing a
    // message.
    EXPECT_TRUE(Dm->AgentT->value(QStringLiteral("MOTCOM1")).isNull());
    EXPECT_TRUE(db.messages.shown().isEmpty());
    // The edit was never posted, so cancel drops it and leaves the dataset out of Edit.
    Dm->AgentT->cancel();
}

TEST(DBRadioGroup, ChecksTheValueOfTheRowAndWritesTheChosenOne)
{
    DemoInstallation db;
    ASSERT_TRUE(Dm->PolMotorT->locate(QStringLiteral("POLNO"), QStringLiteral("50000001")));
    // Each pair is a caption and the value it stands for. itemIndex is the position of the pair
    // whose value matches STATUS, so "0" gives 0, and clicking button 2 writes "2".
    widgets::DBRadioGroup status(QStringLiteral("สถานะ"), {{QStringLiteral("ยังไม่ใช้"), QStringLiteral("0")},
                                                          {QStringLiteral("ใช้แล้ว"), QStringLiteral("1")},
                                                          {QStringLiteral("ยกเลิก"), QStringLiteral("2")}});
    status.setDataField(QStringLiteral("STATUS"));
    status.setDataSource(Dm->PolMotorTDs);
    showWindow(&status);
    EXPECT_EQ(status.itemIndex(), 0);
    QTest::mouseClick(status.button(2), Qt::LeftButton);
    Dm->PolMotorT->post();
    EXPECT_EQ(db.scalar(QStringLiteral("select status from polmotor where polno = '50000001'")).toString(),
              QStringLiteral("2"));
    Dm->PolMotorT->next();
    // After next() the group shows the new row's STATUS, which must also be the first pair's
    // value.
    EXPECT_EQ(status.itemIndex(), 0);
}

TEST(DBLookupComboBox, ListsAnotherDatasetAndWritesTheKeyOfThePickedEntry)
{
    DemoInstallation db;
    // The dataset is closed before its SQL changes and is then reopened. Ordering by agent makes
    // the list positions predictable.
    Dm->AgentQ2->close();
    Dm->AgentQ2->setSql({QStringLiteral("select * from agent order by agent")});
    Dm->AgentQ2->open();
    Dm->PolMotorT->locate(QStringLiteral("POLNO"), QStringLiteral("50000003"));
    widgets::DBLookupComboBox agent;
    agent.setDataField(QStringLiteral("AGENT"));
    agent.setDataSource(Dm->PolMotorTDs);
    agent.setListSource(Dm->AgentQ2Ds, QStringLiteral("AGENT"), QStringLiteral("FNAME"));
    showWindow(&agent);
    // One entry per agent in the demo data. Entry 1 shows FNAME but stands for the key of agent
    // 1001.
    ASSERT_EQ(agent.count(), 4);
    EXPECT_EQ(agent.itemText(1), QStringLiteral("สมชาย ใจดี"));
    EXPECT_EQ(agent.currentIndex(), -1); // the number has no agent yet
    agent.setFocus();
    // From no selection, the first Down moves to entry 0 and the second to entry 1. The key of
    // entry 1 (AGENT 1001), not its shown name, is what goes into the policy.
    QTest::keyClick(&agent, Qt::Key_Down);
    QTest::keyClick(&agent, Qt::Key_Down);
    Dm->PolMotorT->post();
    EXPECT_EQ(db.scalar(QStringLiteral("select agent from polmotor where polno = '50000003'")).toString(),
              QStringLiteral("1001"));
    EXPECT_EQ(agent.keyValue().toString(), QStringLiteral("1001"));
}

TEST(DBGrid, ShowsFieldHeadingsAndFollowsTheDatasetWhenClicked)
{
    DemoInstallation db;
    Dm->AgentQ2->close();
    Dm->AgentQ2->setSql({QStringLiteral("select * from agent order by agent")});
    Dm->AgentQ2->open();
    widgets::DBGrid grid;
    grid.setDataSource(Dm->AgentQ2Ds);
    grid.resize(600, 300);
    showWindow(&grid);
    // Without columns given: every visible field with its heading.
    ASSERT_EQ(grid.model()->columnCount(), 6);
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("FNAME"));
    EXPECT_EQ(grid.model()->rowCount(), 4);
    // The click lands in the centre of the third row's first cell. With agents in order that row
    // is 1002, and clicking it must move the dataset there.
    const QRect third = grid.visualRect(grid.model()->index(2, 0));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(Dm->AgentQ2->value(QStringLiteral("AGENT")).toString(), QStringLiteral("1002"));
    // A wider field gets a wider column.
    EXPECT_GT(grid.columnWidth(1), grid.columnWidth(0));

    Dm->AgentQ2->close();
    // Closing the dataset must empty the model instead of leaving its old rows on screen.
    EXPECT_EQ(grid.model()->rowCount(), 0);
}

// A result of many rows shows its first lines at once and reads the next as the
// grid is scrolled to its end; a line read later still makes its row current, and the
// dataset stays on the current line while the grid reads on.
TEST(DBGrid, ReadsItsLinesAsItIsScrolled)
{
    DemoInstallation db;
    // Two full reads plus 50 rows means the rows arrive in three reads, the last one partial.
    const int rows = widgets::DatasetModel::kLinesPerRead * 2 + 50;
    {
        // All the inserts go in under one transaction with one commit.
        engine::Transaction t(db.motor());
        for (int i = 0; i < rows; ++i)
            db.motor().exec(QStringLiteral("insert into AGENT (AGENT, FNAME) values (?, ?)"),
                            {QString::number(5000 + i), QStringLiteral("ตัวแทน %1").arg(i)});
        t.commit();
    }
    Dm->AgentQ2->close();
    Dm->AgentQ2->setSql({QStringLiteral("select * from agent where agent >= '5000' order by agent")});
    Dm->AgentQ2->open();
    widgets::DBGrid grid;
    grid.setDataSource(Dm->AgentQ2Ds);
    grid.resize(600, 300);
    showWindow(&grid);
    // At first the model holds just one read's worth of lines, however many rows the query
    // returns.
    EXPECT_EQ(grid.model()->rowCount(), widgets::DatasetModel::kLinesPerRead);
    grid.selectRow(3);
    EXPECT_EQ(Dm->AgentQ2->value(QStringLiteral("AGENT")).toString(), QStringLiteral("5003"));

    // The first load and two more reads hold all the rows. The extra presses find nothing left,
    // which canFetchMore confirms at the end.
    for (int i = 0; i < 4; ++i) { // each Ctrl+End reaches the last line read, which reads on
        QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
        QApplication::processEvents();
    }
    EXPECT_EQ(grid.model()->rowCount(), rows);
    EXPECT_EQ(grid.model()->index(rows - 1, 0).data().toString(), QString::number(5000 + rows - 1));
    // Reaching the last line also moves the dataset cursor to the last row.
    EXPECT_EQ(Dm->AgentQ2->value(QStringLiteral("AGENT")).toString(), QString::number(5000 + rows - 1));
    grid.selectRow(150);
    EXPECT_EQ(Dm->AgentQ2->value(QStringLiteral("AGENT")).toString(), QStringLiteral("5150"));
    EXPECT_FALSE(grid.model()->canFetchMore({}));
}

// Storing an edit rewrites the grid's one line from the values the dataset holds: no
// row is read again with its derived fields. A new row, or an edit of a row the grid's
// line does not show (the cursor moved outside the grid), reads the rows again.
TEST(DBGrid, StoringAnEditRewritesOnlyItsLine)
{
    DemoInstallation db;
    engine::Dataset &agents = *Dm->AgentT;
    int calculated = 0;
    // Each calculated-field call counts one row read. A count near the row total would mean the
    // grid read every row again.
    agents.onCalcFields = [&](engine::Dataset &) { ++calculated; };
    widgets::DBGrid grid;
    grid.setDataSource(Dm->AgentTDs);
    // With only AGENT and FNAME as columns, column 1 of lineText is the name.
    grid.setColumns({{QStringLiteral("AGENT")}, {QStringLiteral("FNAME")}});
    showWindow(&grid);
    const int rows = grid.model()->rowCount();
    ASSERT_GE(rows, 3);
    const auto lineText = [&](int line) { return grid.model()->index(line, 1).data().toString(); };

    grid.selectRow(1);
    const QString code = agents.value(QStringLiteral("AGENT")).toString();
    // The counter is reset here so only the calls caused by post() are counted.
    calculated = 0;
    agents.edit();
    agents.setValue(QStringLiteral("FNAME"), QStringLiteral("ชื่อใหม่"));
    agents.post();
    EXPECT_LE(calculated, 3) << "the grid read its " << rows << " rows again";
    EXPECT_EQ(lineText(1), QStringLiteral("ชื่อใหม่"));
    EXPECT_EQ(db.scalar(QStringLiteral("select fname from agent where agent = ?"), {code}).toString(),
              QStringLiteral("ชื่อใหม่"));

    // The cursor moved by a locate, not by the grid: the edited row's own line changes.
    agents.last();
    const QString lastCode = agents.value(QStringLiteral("AGENT")).toString();
    agents.edit();
    agents.setValue(QStringLiteral("FNAME"), QStringLiteral("คนสุดท้าย"));
    agents.post();
    EXPECT_EQ(lineText(1), QStringLiteral("ชื่อใหม่"));
    EXPECT_EQ(grid.model()->index(rows - 1, 0).data().toString(), lastCode);
    EXPECT_EQ(lineText(rows - 1), QStringLiteral("คนสุดท้าย"));

    agents.append();
    agents.setValue(QStringLiteral("FNAME"), QStringLiteral("ตัวแทนใหม่"));
    agents.post();
    // A new row has no line yet, so the grid reads the rows again and gains exactly one line.
    EXPECT_EQ(grid.model()->rowCount(), rows + 1);
    // The callback holds the local counter by reference, so it is cleared before the counter goes
    // out of scope.
    agents.onCalcFields = nullptr;
}
