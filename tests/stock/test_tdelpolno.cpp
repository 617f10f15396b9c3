// The deletion window: every number and batch of one receive date go together.
#include <QAbstractButton>
#include <QTest>
#include <gtest/gtest.h>

#include "stock/windows/tdelpolno.h"
#include "widgets/maskededit.h"
#include "window_test.h"

using namespace windowtest;

namespace {

class DelPolnoTest : public ::testing::Test
{
protected:
    // Creates the installation for the chosen edition. It then adds a second batch received
    // 21/05/2550 (one stock row, one sticker2 row), marks 50000001 sold, shows the window and
    // finds the date box by its label.
    void open(bool full = true)
    {
        db = std::make_unique<DemoInstallation>(full);
        // A second batch, received on another day, that must survive.
        db->motor().exec(QStringLiteral("insert into polmotor (polno, recdate, status) values ('60000001', ?, '1')"),
                         {QDate(2550, 5, 21)});
        // sticker2 holds one row per batch, with its first number, last number and count.
        db->motor().exec(QStringLiteral("insert into sticker2 (poltyp, polno, polno2, recdate, stickcount) "
                                        "values ('2', '60000001', '60000001', ?, 1)"),
                         {QDate(2550, 5, 21)});
        // A sold number of the demo batch is deleted like the others.
        db->motor().exec(QStringLiteral("update polmotor set status = '1' where polno = '50000001'"));
        window = std::make_unique<TDelPolno>();
        showWindow(window.get());
        date = field<widgets::DateEdit>(window.get(), QStringLiteral("วันที่เบิก"));
        ASSERT_NE(date, nullptr);
    }
    int count(const char *table, const QDate &day)
    {
        // The table name is put into the text; the date is bound as a parameter.
        return db->scalar(QStringLiteral("select count(*) from %1 where recdate = ?").arg(QLatin1String(table)), {day})
            .toInt();
    }

    std::unique_ptr<DemoInstallation> db;
    std::unique_ptr<TDelPolno> window;
    widgets::DateEdit *date = nullptr;
};

// The dates use Buddhist-era years, as they are stored.
const QDate demoBatch(2550, 5, 20);
const QDate otherBatch(2550, 5, 21);

} // namespace

TEST_F(DelPolnoTest, OnShowTheDateBoxIsEmptyAndFocused)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ลบเลขกรมธรรม์"));
    // The empty mask already holds the century "25", so only day, month and two year digits are
    // typed.
    EXPECT_EQ(date->maskedText(), QStringLiteral("  /  /25  "));
    EXPECT_TRUE(date->hasFocus());
    screenshot(window.get(), QStringLiteral("TDelPolno"));
}

TEST_F(DelPolnoTest, DeletesTheNumbersAndBatchOfTheDateOnYes)
{
    open();
    // "200550" fills the mask as 20/05/2550, the demo batch's date.
    typeText(date, QStringLiteral("200550"));
    clickButton(window.get(), QStringLiteral("ลบ"));
    ASSERT_EQ(db->messages.shown().size(), 2);
    EXPECT_EQ(db->messages.shown().at(0).kind, widgets::MessageKind::QuestionYesNo);
    // The question joins "วันที่" and the date with no space between them.
    EXPECT_EQ(db->messages.shown().at(0).text, QStringLiteral("คุณต้องการยกเลิกกรมธรรม์วันที่20/05/2550  ใช่หรือไม่?"));
    EXPECT_EQ(db->messages.last(), QStringLiteral("Process Complete"));
    // All 20 demo numbers go, sold 50000001 included, along with their batch row. The other day's
    // batch stays.
    EXPECT_EQ(count("polmotor", demoBatch), 0);
    EXPECT_EQ(count("sticker2", demoBatch), 0);
    EXPECT_EQ(count("polmotor", otherBatch), 1);
    EXPECT_EQ(count("sticker2", otherBatch), 1);
}

TEST_F(DelPolnoTest, NoKeepsEverything)
{
    open();
    db->messages.answerNext({false});
    typeText(date, QStringLiteral("200550"));
    clickButton(window.get(), QStringLiteral("ลบ"));
    EXPECT_EQ(db->messages.shown().size(), 1);
    // Answering No keeps all 20 numbers and the one batch row.
    EXPECT_EQ(count("polmotor", demoBatch), 20);
    EXPECT_EQ(count("sticker2", demoBatch), 1);
}

TEST_F(DelPolnoTest, ADateWithNothingReceivedStillCompletes)
{
    open();
    // Nothing was received on 01/01/2550, yet the run still completes. The 21 rows are the 20 demo
    // numbers plus the second batch.
    typeText(date, QStringLiteral("010150"));
    clickButton(window.get(), QStringLiteral("ลบ"));
    EXPECT_EQ(db->messages.last(), QStringLiteral("Process Complete"));
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from polmotor")).toInt(), 21);
}

TEST_F(DelPolnoTest, AnIncompleteDateIsRefusedAndNothingIsDeleted)
{
    open();
    typeText(date, QStringLiteral("2005"));
    clickButton(window.get(), QStringLiteral("ลบ"));
    // "2005" fills only the day, the month and the century. The message quotes the masked text,
    // blanks included.
    EXPECT_EQ(db->messages.texts(), QStringList{QStringLiteral("'20/05/25  ' is not a valid date")});
    EXPECT_EQ(db->scalar(QStringLiteral("select count(*) from polmotor")).toInt(), 21);
}

TEST_F(DelPolnoTest, EnterMovesToTheButtonInTheFullEdition)
{
    open(true);
    typeText(date, QStringLiteral("200550"));
    pressEnter(date);
    // In the full edition, Enter only moves the focus to "ลบ" and shows no question.
    EXPECT_TRUE(widgets::buttonByCaption(window.get(), QStringLiteral("ลบ"))->hasFocus());
    EXPECT_TRUE(db->messages.shown().isEmpty());
}

TEST_F(DelPolnoTest, EnterPressesTheDefaultButtonInTheBasicEdition)
{
    open(false);
    // In the basic edition, Enter presses the default button. The answer No then leaves the focus
    // in the date box.
    db->messages.answerNext({false});
    typeText(date, QStringLiteral("200550"));
    pressEnter(date);
    ASSERT_EQ(db->messages.shown().size(), 1);
    EXPECT_EQ(db->messages.shown().first().kind, widgets::MessageKind::QuestionYesNo);
    EXPECT_TRUE(date->hasFocus());
}
