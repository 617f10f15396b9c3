// The date, year and month dialogs driven as the counter uses them: the rows each
// report code selects, the title items, the branch list and code box, refused
// periods, and OK running the report again while the dialog stays open.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/aliasregistry.h"
#include "preview_catcher.h"
#include "report/windows/branchpicker.h"
#include "report/windows/tseldate.h"
#include "report/windows/tselmonth.h"
#include "report/windows/tselyear.h"
#include "report_fixture.h"
#include "shell/startup.h"
#include "shell/tmain.h"
#include "widgets/maskededit.h"
#include "window_test.h"

namespace {

using namespace Qt::StringLiterals;
using namespace windowtest;
using reportwindows::TSelDate;

// The texts of the items of that name on every page of the last preview.
QStringList lastTexts(const PreviewCatcher &previews, const QString &name)
{
    // Empty until a preview has been caught; otherwise gathers the text of every item with that
    // name across all pages of the latest preview, in page order.
    QStringList out;
    if (previews.count() == 0)
        return out;
    for (const auto &page : previews.last().pages)
        for (const auto &item : page.items)
            if (item.name == name)
                out << item.text;
    return out;
}

// Empties a masked box and types the digits, as a person does after selecting it.
void retype(QLineEdit *box, const QString &digits)
{
    // ASSERT_NE in a void helper returns from it on a missing box and fails the test. Select,
    // Delete and Home empty the mask and put the cursor at its first place, so the digits fill it
    // from the start.
    ASSERT_NE(box, nullptr);
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_Home);
    typeText(box, digits);
}

class ReportDialogs : public ReportFixture
{
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        // Only the two branches below remain, so the branch list has exactly two names.
        dm->Database2.exec(u"delete from BRANCH"_s); // the branches of this test only
        branch(u"0001"_s, u"สาขาหนึ่ง"_s);
        // The quote in this name is used to check that branch names are handled as plain text.
        branch(u"0002"_s, u"สาขา O'Neil"_s);
    }
    // Opens the date-range dialog of a code with its menu title, dates typed in.
    std::unique_ptr<TSelDate> selDate(const QString &code, const QString &from = u"270550"_s, const QString &to = u"280550"_s)
    {
        // The default typed dates 270550 and 280550 fill the masks as 27/05/2550 and 28/05/2550.
        auto dialog = std::make_unique<TSelDate>(code);
        dialog->setWindowTitle(u"รายงาน"_s);
        showWindow(dialog.get());
        retype(field<QLineEdit>(dialog.get(), u"วันที่"_s), from);
        retype(field<QLineEdit>(dialog.get(), u"ถึง"_s), to);
        return dialog;
    }
    RecordingMessages messages;
    bool maximised = false;
    QString previewShot; // the name of the next preview's picture
    // Runs for each caught preview: records whether it was maximised and, when previewShot is set,
    // renders the preview and takes its picture; std::exchange empties previewShot so only that
    // one preview is pictured.
    PreviewCatcher previews{[this](reportwriter::PreviewDialog &p) {
        maximised = p.windowState() & Qt::WindowMaximized;
        if (!previewShot.isEmpty()) {
            p.previewWidget()->updatePreview();
            QApplication::processEvents();
            screenshot(&p, std::exchange(previewShot, QString()));
        }
    }};
};

TEST_F(ReportDialogs, DateRangeSelectsKeyDatesInclusiveAndFiltersByBranchForTheDailyListOnly)
{
    // Key dates run from 26 to 29 May 2550; the range 27 to 28 keeps 00000002, 00000003 and
    // 00000005, showing that both ends are included.
    sale(u"00000001"_s, u"1001"_s, QDate(2550, 5, 26), {{u"BRANCH"_s, u"0001"_s}});
    sale(u"00000002"_s, u"1001"_s, QDate(2550, 5, 27), {{u"BRANCH"_s, u"0001"_s}});
    sale(u"00000003"_s, u"1001"_s, QDate(2550, 5, 28), {{u"BRANCH"_s, u"0002"_s}});
    sale(u"00000004"_s, u"1001"_s, QDate(2550, 5, 29), {{u"BRANCH"_s, u"0001"_s}});
    sale(u"00000005"_s, u"1001"_s, QDate(2550, 5, 28), {{u"BRANCH"_s, u"0001"_s}});

    auto dialog = selDate(u"1"_s);
    screenshot(dialog.get(), u"TSelDate"_s);
    EXPECT_EQ(field<QComboBox>(dialog.get(), u"สาขา"_s)->count(), 2);
    previewShot = u"preview-dailylist"_s;
    clickButton(dialog.get(), u"ตกลง"_s);
    ASSERT_EQ(previews.count(), 1);
    EXPECT_TRUE(maximised);
    EXPECT_EQ(lastTexts(previews, u"POLNO"_s), QStringList({u"00000002"_s, u"00000003"_s, u"00000005"_s}));
    EXPECT_EQ(lastTexts(previews, u"QRLabel30"_s).value(0), u"27/05/2550"_s);
    EXPECT_EQ(lastTexts(previews, u"QRLabel32"_s).value(0), u"28/05/2550"_s);

    // A branch picked from the list: its code goes into the box, its name into the title.
    auto *list = field<QComboBox>(dialog.get(), u"สาขา"_s);
    auto *code = field<QLineEdit>(dialog.get(), u"รหัสสาขา"_s);
    list->setFocus();
    // The Down key moves to the second name, and activated is then emitted with the new index; the
    // checks below show that it fills the code box with 0002.
    QTest::keyClick(list, Qt::Key_Down);
    list->activated(list->currentIndex());
    EXPECT_EQ(list->currentText(), u"สาขา O'Neil"_s) << "names in order; a quote is just a character";
    EXPECT_EQ(code->text(), u"0002"_s);
    clickButton(dialog.get(), u"ตกลง"_s);
    // Branch 0002 has one sale in the range.
    EXPECT_EQ(lastTexts(previews, u"POLNO"_s), QStringList{u"00000003"_s});
    EXPECT_EQ(lastTexts(previews, u"QRLabel32"_s).value(0), u"28/05/2550 สาขา O'Neil"_s);

    // A code typed by hand prints the name of the branch that has it, or the code.
    retype(code, u"0001"_s);
    clickButton(dialog.get(), u"ตกลง"_s);
    // Typing 0001 keeps that branch's two sales in the range.
    EXPECT_EQ(lastTexts(previews, u"POLNO"_s), QStringList({u"00000002"_s, u"00000005"_s}));
    EXPECT_EQ(lastTexts(previews, u"QRLabel32"_s).value(0), u"28/05/2550 สาขาหนึ่ง"_s);
    // 0009 matches no branch: no rows, a count of 0, and the code itself in the title.
    retype(code, u"0009"_s);
    clickButton(dialog.get(), u"ตกลง"_s);
    EXPECT_EQ(lastTexts(previews, u"POLNO"_s), QStringList());
    EXPECT_EQ(lastTexts(previews, u"QRLabel32"_s).value(0), u"28/05/2550 0009"_s);
    EXPECT_EQ(lastTexts(previews, u"RowCount"_s), QStringList{u"0"_s});
    EXPECT_EQ(previews.count(), 4) << "OK never closes the dialog";
    EXPECT_TRUE(dialog->isVisible());

    // The summary filters by branch too; the sales report by agent ignores it.
    auto summary = selDate(u"2"_s);
    retype(field<QLineEdit>(summary.get(), u"รหัสสาขา"_s), u"0001"_s);
    clickButton(summary.get(), u"ตกลง"_s);
    EXPECT_EQ(lastTexts(previews, u"COUNT"_s), QStringList{u"2"_s});
    EXPECT_EQ(lastTexts(previews, u"QRLabel17"_s).value(0), u"28/05/2550 สาขาหนึ่ง"_s);
    // Code 4 still lists all three sales in the range, and its title has no branch name.
    auto byAgent = selDate(u"4"_s);
    retype(field<QLineEdit>(byAgent.get(), u"รหัสสาขา"_s), u"0001"_s);
    clickButton(byAgent.get(), u"ตกลง"_s);
    EXPECT_EQ(lastTexts(previews, u"POLNO"_s), QStringList({u"00000002"_s, u"00000003"_s, u"00000005"_s}));
    EXPECT_EQ(lastTexts(previews, u"QRLabel32"_s).value(0), u"28/05/2550"_s);
    // The joined message texts are printed if the check fails.
    EXPECT_TRUE(messages.shown().isEmpty()) << messages.texts().join(u'|').toStdString();
}

TEST_F(ReportDialogs, SalesCodesSelectCashCreditAndCompulsorySales)
{
    // Three sales on one day, differing in OUTSTANDING, A and PRBPOLNO; each case names the field
    // whose texts are the rows and the title item of its layout.
    const QDate day(2550, 5, 27);
    sale(u"00000001"_s, u"1001"_s, day, {{u"OUTSTANDING"_s, 0.0}, {u"A"_s, u"1"_s}});
    sale(u"00000002"_s, u"1001"_s, day, {{u"OUTSTANDING"_s, 250.0}, {u"A"_s, u"0"_s}});
    sale(u"00000003"_s, u"1001"_s, day, {{u"OUTSTANDING"_s, -1.0}, {u"A"_s, u"1"_s}, {u"PRBPOLNO"_s, u"0"_s}});
    struct Case {
        const char *code;
        QStringList rows;       // POLNO, or PRBPOLNO for the compulsory sales
        const char *rowField;
        QString titleItem, title;
    };
    // Code 7 lists only P0000001, not the P0000002 of the second sale nor the third sale's
    // PRBPOLNO of 0, and it prints the date in its title.
    const Case cases[] = {
        {"5", {u"00000001"_s, u"00000003"_s}, "POLNO", u"QRLabel36"_s, u"รายงานยอดขายเงินสด"_s},
        {"6", {u"00000002"_s}, "POLNO", u"QRLabel36"_s, u"รายงานยอดขายเครดิต"_s},
        {"7", {u"P0000001"_s}, "PRBPOLNO", u"QRLabel62"_s, u"27/05/2550"_s},
    };
    for (const Case &c : cases) {
        // The same date in both boxes limits each report to that one day.
        auto dialog = selDate(QLatin1String(c.code), u"270550"_s, u"270550"_s);
        clickButton(dialog.get(), u"ตกลง"_s);
        EXPECT_EQ(lastTexts(previews, QLatin1String(c.rowField)), c.rows) << c.code;
        EXPECT_EQ(lastTexts(previews, c.titleItem).value(0), c.title) << c.code;
    }
}

TEST_F(ReportDialogs, WithdrawnNumbersHaveNoBranchControls)
{
    // Status 2 on the 27th, status 1 on the 27th, and status 2 on the 29th, which is outside the
    // range; only 00000001 is expected.
    stockNumber(u"00000001"_s, QDate(2550, 5, 27), u"2"_s);
    stockNumber(u"00000002"_s, QDate(2550, 5, 27), u"1"_s);
    stockNumber(u"00000003"_s, QDate(2550, 5, 29), u"2"_s);
    auto dialog = selDate(u"3"_s);
    screenshot(dialog.get(), u"TSelDate-code3"_s);
    // For code 3 the branch list, the code box and their labels are disabled.
    for (const char *name : {"ComboBox1", "Edit1", "Label3", "Label4"})
        EXPECT_FALSE(dialog->findChild<QWidget *>(QLatin1String(name))->isEnabled()) << name;
    clickButton(dialog.get(), u"ตกลง"_s);
    EXPECT_EQ(lastTexts(previews, u"POLNO"_s), QStringList{u"00000001"_s});
    // QRLabel88 prints the end of the range once.
    EXPECT_EQ(lastTexts(previews, u"QRLabel88"_s), QStringList{u"28/05/2550"_s});
}

TEST_F(ReportDialogs, EnterMovesTheFocusAndRunsNothing)
{
    auto dialog = selDate(u"1"_s);
    auto *from = field<QLineEdit>(dialog.get(), u"วันที่"_s);
    from->setFocus();
    // Enter moves from the first date box to the second and then to the branch list, with no
    // preview and the dialog still open.
    pressEnter(from);
    EXPECT_TRUE(field<QLineEdit>(dialog.get(), u"ถึง"_s)->hasFocus());
    pressEnter(field<QLineEdit>(dialog.get(), u"ถึง"_s));
    EXPECT_TRUE(field<QComboBox>(dialog.get(), u"สาขา"_s)->hasFocus());
    EXPECT_EQ(previews.count(), 0);
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(ReportDialogs, BadDatesAreRefusedWithoutAReport)
{
    // 310450 types 31/04/2550, a day April does not have; the message names it, the focus goes
    // back to that box, and both boxes keep what was typed.
    auto dialog = selDate(u"1"_s, u"270550"_s, u"310450"_s);
    auto *to = field<QLineEdit>(dialog.get(), u"ถึง"_s);
    clickButton(dialog.get(), u"ตกลง"_s);
    EXPECT_EQ(messages.texts(), QStringList{u"'31/04/2550' is not a valid date"_s});
    EXPECT_TRUE(to->hasFocus());
    EXPECT_EQ(previews.count(), 0);
    EXPECT_EQ(field<widgets::MaskedEdit>(dialog.get(), u"วันที่"_s)->maskedText(), u"27/05/2550"_s);
    EXPECT_EQ(field<widgets::MaskedEdit>(dialog.get(), u"ถึง"_s)->maskedText(), u"31/04/2550"_s);

    messages.clear();
    // Four digits leave the year's last two places blank, which the message quotes as spaces.
    retype(field<QLineEdit>(dialog.get(), u"วันที่"_s), u"2705"_s);
    clickButton(dialog.get(), u"ตกลง"_s);
    EXPECT_EQ(messages.texts(), QStringList{u"'27/05/25  ' is not a valid date"_s});
    EXPECT_TRUE(field<QLineEdit>(dialog.get(), u"วันที่"_s)->hasFocus());
    EXPECT_EQ(previews.count(), 0);
}

TEST_F(ReportDialogs, YearDialogCoversTheWholeYear)
{
    // Stock numbers on both sides of each year end, plus one of status 1 inside the year; only the
    // two of status 0 dated within 2550 are listed.
    stockNumber(u"00000001"_s, QDate(2549, 12, 31), u"0"_s);
    stockNumber(u"00000002"_s, QDate(2550, 1, 1), u"0"_s);
    stockNumber(u"00000003"_s, QDate(2550, 12, 31), u"0"_s);
    stockNumber(u"00000004"_s, QDate(2551, 1, 1), u"0"_s);
    stockNumber(u"00000005"_s, QDate(2550, 6, 1), u"1"_s);
    reportwindows::TSelYear dialog(u"2"_s);
    showWindow(&dialog);
    screenshot(&dialog, u"TSelYear"_s);
    auto *year = field<widgets::MaskedEdit>(&dialog, u"ประจำปี"_s);
    // The clock is fixed on 27 May 2007, which is 2550 in the Buddhist era (2007 plus 543).
    EXPECT_EQ(year->maskedText(), u"2550"_s) << "this year in the Buddhist era";
    EXPECT_TRUE(year->hasFocus());
    clickButton(&dialog, u"ตกลง"_s);
    EXPECT_EQ(lastTexts(previews, u"POLNO"_s), QStringList({u"00000002"_s, u"00000003"_s}));
    EXPECT_EQ(lastTexts(previews, u"QRLabel82"_s), QStringList{u"2550"_s});

    // An empty year keeps only the 25 the mask starts with and is refused before any report runs,
    // so the preview count stays at 1.
    retype(year, QString());
    clickButton(&dialog, u"ตกลง"_s);
    EXPECT_EQ(messages.texts(), QStringList{u"'25  ' is not a valid date"_s});
    EXPECT_EQ(previews.count(), 1);
    EXPECT_EQ(dialog.focusWidget(), year) << "the year box has the focus once the dialog is active again";
}

TEST_F(ReportDialogs, MonthDialogEndsOnTheMonthsRealLastDay)
{
    // Each sale is keyed a year before its end date, and the expected rows follow ENDDATE.
    const struct {
        QDate end;
        const char *polno;
    } policies[] = {{{2551, 3, 31}, "00000001"}, {{2551, 4, 1}, "00000002"}, {{2551, 4, 30}, "00000003"},
                    {{2551, 2, 28}, "00000004"}, {{2552, 2, 29}, "00000005"}, {{2552, 3, 1}, "00000006"}};
    for (const auto &p : policies)
        sale(QLatin1String(p.polno), u"1001"_s, p.end.addYears(-1), {{u"ENDDATE"_s, p.end}});
    reportwindows::TSelMonth dialog;
    showWindow(&dialog);
    screenshot(&dialog, u"TSelMonth"_s);
    EXPECT_EQ(dialog.windowTitle(), u"ใบเตือนต่ออายุ"_s);
    auto *month = field<widgets::MaskedEdit>(&dialog, u"ประจำเดือน"_s);
    EXPECT_EQ(month->maskedText(), u"  /25  "_s);
    // 0451 keeps the ends on 1 and 30 April 2551 but not 31 March; 0251 keeps 28 February 2551;
    // 0252 keeps 29 February 2552 and not 1 March.
    const struct {
        const char *typed;
        QStringList rows;
    } cases[] = {{"0451", {u"00000002"_s, u"00000003"_s}}, {"0251", {u"00000004"_s}}, {"0252", {u"00000005"_s}}};
    for (const auto &c : cases) {
        retype(month, QLatin1String(c.typed));
        clickButton(&dialog, u"ตกลง"_s);
        EXPECT_EQ(lastTexts(previews, u"POLNO"_s), c.rows) << c.typed;
        EXPECT_EQ(lastTexts(previews, u"QRLabel43"_s).value(0), month->maskedText()) << c.typed;
    }
    EXPECT_TRUE(messages.shown().isEmpty());
    // Month 13 is refused, and the count stays at the three previews of the cases.
    retype(month, u"1351"_s);
    clickButton(&dialog, u"ตกลง"_s);
    EXPECT_EQ(messages.texts(), QStringList{u"'13/2551' is not a valid date"_s});
    EXPECT_EQ(previews.count(), 3);
}

TEST_F(ReportDialogs, MenuCommandsOpenTheDialogsInBothEditions)
{
    // Each edition gets its own registry and main window; the full edition adds five more menu
    // entries to check.
    for (const edition::Edition e : {edition::Edition::Full, edition::Edition::Basic}) {
        edition::set(e);
        platform::AliasRegistry aliases;
        TMain main(aliases);
        shell::registerCommands(main);
        QStringList entries{u"N5"_s, u"N7"_s, u"N24"_s, u"N4"_s, u"N17"_s, u"Stock1"_s};
        if (e == edition::Edition::Full)
            entries << u"N26"_s << u"N27"_s << u"N28"_s << u"N29"_s << u"N8"_s;
        for (const QString &entry : entries) {
            ASSERT_TRUE(main.action(entry) && main.action(entry)->isEnabled()) << entry.toStdString();
            QString opened, title;
            // The single shot fires once the command's modal dialog is running, records its class
            // name and title, and closes it so that runCommand returns. An ASSERT inside the
            // lambda only leaves the lambda.
            QTimer::singleShot(0, [&] {
                QWidget *modal = QApplication::activeModalWidget();
                ASSERT_NE(modal, nullptr);
                opened = QString::fromLatin1(modal->metaObject()->className());
                title = modal->windowTitle();
                modal->close();
            });
            main.runCommand(entry);
            EXPECT_TRUE(opened.startsWith(u"reportwindows::TSel"_s)) << entry.toStdString();
            EXPECT_FALSE(title.isEmpty()) << entry.toStdString();
        }
        // The summary runs in the basic edition too, since its menu offers it.
        main.ReportCode = u"2"_s;
        EXPECT_NE(report::findReport(report::Dialog::SelDate, main.ReportCode), nullptr);
    }
    // The full edition is set back so that later tests start from it.
    edition::set(edition::Edition::Full);
}

} // namespace
