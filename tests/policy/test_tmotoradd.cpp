// The sale window driven the way the counter uses it, on a demo installation in
// SQLite with the clock on 27 May 2007 (27/05/2550): create, the compulsory fill,
// the back-dating check, the checks and duplicate checks through the buttons, the
// states and the closing rule, cancel, the basic edition's stamps, and the days a
// sale cannot start. Demo data: stock numbers 50000001 to 50000020 free; compulsory
// policies P5000001 (TOYOTA, 7 seats, chassis CH880001) to P5000006; agents 0001,
// 1001 (100 baht and 50 baht), 1002 (10 % and 12 %), 1003.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "engine/dberror.h"
#include "platform/aliasregistry.h"
#include "platform/clock.h"
#include "preview_catcher.h"
#include "refdata/windows/tfagent.h"
#include "widgets/dbgrid.h"
#include "policy/windows/policyform.h"
#include "policy/windows/tmotoradd.h"
#include "shell/startup.h"
#include "shell/tmain.h"
#include "widgets/dbradiogroup.h"
#include "window_test.h"

using namespace windowtest;

namespace {

// The captions of the window's buttons, found by text through click().
const QString create = QStringLiteral("สร้าง");
const QString save = QStringLiteral("บันทึก");
const QString cancel = QStringLiteral("ยกเลิก");
const QString printSchedule = QStringLiteral("พิมพ์ตารางกรมธรรม์");
// Compared character for character, including the double space, with the message the window shows.
const QString duplicateMessage = QStringLiteral("กรมธรรม์นี้เคยป้อนข้อมูลแล้ว  กรุณาClick ปุ่มยกเลิก");
const QString closeRefused = QStringLiteral("กรุณาบันทึกข้อมูล หรือ ยกเลิก ก่อน");

class SaleWindow : public ::testing::Test
{
protected:
    // The flag is passed straight to the demo installation; BasicSaleWindow passes false.
    explicit SaleWindow(bool full = true) : db(full) {}

    void SetUp() override { open(); }
    void open()
    {
        Dm->MotorTDs->setEnabled(false); // as the menu command does
        // Opened with false; the old-premium schedule test opens the window with true.
        window = std::make_unique<TMotorAdd>(false);
        showWindow(window.get());
    }
    void TearDown() override
    {
        // Any policy left open is cancelled with Yes answered. The cancel button is enabled first
        // because the printed state turns it off.
        if (window && window->state() != TMotorAdd::State::Idle) {
            db.messages.answerNext({true});
            window->cancelButton->setEnabled(true);
            window->cancelButton->click();
        }
        window.reset();
    }

    QWidget *at(const QString &label)
    {
        // A missing label is recorded as a failure and gives nullptr, which callers then use as it
        // is.
        QWidget *w = widgets::fieldByLabel(window.get(), label);
        EXPECT_NE(w, nullptr) << label.toStdString();
        return w;
    }
    // Trimmed, so padded field values compare equal to the plain expected text.
    QString shown(const QString &label) { return qobject_cast<QLineEdit *>(at(label))->text().trimmed(); }
    // Types into a field and leaves it with Enter, as the counter does.
    void key(const QString &label, const QString &text)
    {
        retypeAndLeave(at(label), text);
        QApplication::processEvents();
    }
    // Opens a drop-down list, moves to the entry that starts with `text` and
    // closes the list with Enter.
    void choose(const QString &label, const QString &text)
    {
        auto *box = qobject_cast<QComboBox *>(at(label));
        ASSERT_NE(box, nullptr) << label.toStdString();
        box->setFocus(Qt::MouseFocusReason);
        // The first entry that starts with the text is taken, so "110" chooses the first package
        // whose name begins with it.
        int index = -1;
        for (int i = 0; i < box->count() && index < 0; ++i)
            if (box->itemText(i).startsWith(text))
                index = i;
        ASSERT_GE(index, 0) << text.toStdString();
        box->showPopup();
        QAbstractItemView *view = box->view();
        // The popup must be on screen before keys reach its view, or the Enter would go to the
        // closed box.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
        view->setCurrentIndex(view->model()->index(index, box->modelColumn()));
        // Closing the list with Enter commits the choice the way a person does, so whatever the
        // choice sets off runs.
        QTest::keyClick(view, Qt::Key_Return);
        QApplication::processEvents();
    }
    void click(const QString &caption)
    {
        clickButton(window.get(), caption);
        QApplication::processEvents();
    }
    QVariant stored(const char *column, const QString &polno)
    {
        // The column name is put into the statement text while the policy number is bound. The
        // tests read an invalid value as "no such row".
        return db.scalar(QStringLiteral("select %1 from motor where polno=?").arg(QLatin1String(column)), {polno});
    }
    QString stockStatus(const QString &polno)
    {
        // The tests read "0" as a free stock number and "1" as one taken by create. "2" is treated
        // as not free, since create finds no number once every row holds it.
        return db.scalar(QStringLiteral("select status from polmotor where polno=?"), {polno}).toString().trimmed();
    }
    // Reads MotorT's current record, so unsaved values being keyed are visible.
    QVariant policyValue(const char *column) { return Dm->MotorT->value(QString::fromLatin1(column)); }
    // The cases below compare this with a field's label, so each field's accessible name equals
    // its label.
    QString focusedName() { return QApplication::focusWidget() ? QApplication::focusWidget()->accessibleName() : QString(); }

    // A complete policy on compulsory form P5000002 (HONDA, 5 seats, 1800 cc),
    // package 110, a model, car year and an agent.
    void keyCompletePolicy(const QString &compulsory = QStringLiteral("P5000002"))
    {
        click(create);
        key(QStringLiteral("กรมธรรม์พรบ."), compulsory);
        choose(QStringLiteral("รหัส"), QStringLiteral("110"));
        // The model list holds only the brand's models, so HONDA, filled from P5000002, needs CITY
        // and any other brand gets VIOS.
        choose(QStringLiteral("รุ่นรถ"), policyValue("BRAND").toString() == QLatin1String("HONDA") ? QStringLiteral("CITY")
                                                                                                   : QStringLiteral("VIOS"));
        key(QStringLiteral("ปีรถ (คศ.)"), QStringLiteral("2006"));
        // Typed as ddMMyy in the Thai year: 270551 is 27/05/2551, one year after the start date.
        key(QStringLiteral("วันที่สิ้นสุด"), QStringLiteral("270551"));
        choose(QStringLiteral("ตัวแทน"), QStringLiteral("1002"));
    }
    QStringList errors()
    {
        QStringList out;
        // Only messages of the error kind are kept, so "Save complete" and the questions do not
        // show up here.
        for (const RecordedMessage &m : db.messages.shown())
            if (m.kind == widgets::MessageKind::Error)
                out << m.text;
        return out;
    }

    // Declared before the window, so the installation is built first and destroyed after the
    // window.
    DemoInstallation db;
    std::unique_ptr<TMotorAdd> window;
};

TEST_F(SaleWindow, OpensIdleWithEveryFieldLabelledAndCreateFocused)
{
    EXPECT_EQ(window->windowTitle(), QStringLiteral("ซื้อกรมธรรม์ประเภท3"));
    EXPECT_TRUE(window->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window->state(), TMotorAdd::State::Idle);
    EXPECT_EQ(QApplication::focusWidget(), window->createButton);
    for (const char16_t *label :
         {u"กรมธรรม์", u"กรมธรรม์พรบ.", u"เลขเครื่องหมาย", u"ประเภทผู้เอาประกัน", u"ผู้เอาประกัน", u"ชื่อผู้เอาประกัน", u"สกุล",
          u"ที่อยู่", u"ที่อยู่ บรรทัดที่ 2", u"จังหวัด", u"รหัสไปรษณีย์", u"วันทำกรมธรรม์", u"วันเริ่มคุ้มครอง",
          u"วันที่สิ้นสุด", u"เวลาขอเอาประกัน", u"รหัส", u"ยี่ห้อรถ", u"รุ่นรถ", u"ปีรถ (คศ.)", u"ทะเบียน", u"จำนวนที่นั่ง",
          u"ขนาดเครื่อง(cc)", u"น้ำหนักรถ(Kg)", u"เลขตัวถัง", u"เลขเครื่องยนต์", u"ตัวแทน", u"ค้นหาตัวแทน", u"ใบกำกับภาษี",
          u"การจ่ายเงิน", u"ค่าธรรมเนียม", u"ชำระเงิน", u"ประเภท.3 เบี้ยสุทธิ", u"ประเภท.3 เบี้ยรวม", u"ประเภท.3 ส่วนลด",
          u"เงินที่ต้องชำระ", u"พรบ. เบี้ยสุทธิ", u"พรบ. เบี้ยรวม", u"พรบ. ส่วนลด", u"ค้างชำระ", u"วันที่เบิก :",
          u"วันที่คีย์  :"})
        EXPECT_NE(widgets::fieldByLabel(window.get(), QString::fromUtf16(label)), nullptr)
            << QString::fromUtf16(label).toStdString();
    // The transfer-status field exists only in the basic edition; BasicSaleWindow expects to find
    // it.
    EXPECT_EQ(widgets::fieldByLabel(window.get(), QStringLiteral("สถานะการส่งข้อมูล :")), nullptr) << "full edition";
    for (const char16_t *caption : {u"สร้าง", u"บันทึก", u"ยกเลิก", u"พิมพ์ตารางกรมธรรม์", u"พิมพ์ Sticker"})
        EXPECT_NE(widgets::buttonByCaption(window.get(), QString::fromUtf16(caption)), nullptr);
}

TEST_F(SaleWindow, CreateStartsThePolicyOnTheSmallestFreeNumber)
{
    click(create);
    EXPECT_EQ(window->state(), TMotorAdd::State::Entering);
    EXPECT_EQ(shown(QStringLiteral("กรมธรรม์")), QStringLiteral("50000001"));
    // Create marks the number it takes as "1" at once, while the next number stays free.
    EXPECT_EQ(stockStatus(QStringLiteral("50000001")), QStringLiteral("1"));
    EXPECT_EQ(stockStatus(QStringLiteral("50000002")), QStringLiteral("0"));
    // The clock's date is shown in the Thai year: 2007 plus 543 gives 2550.
    EXPECT_EQ(shown(QStringLiteral("วันทำกรมธรรม์")), QStringLiteral("27/05/2550"));
    EXPECT_EQ(shown(QStringLiteral("วันเริ่มคุ้มครอง")), QStringLiteral("27/05/2550"));
    EXPECT_EQ(shown(QStringLiteral("วันที่คีย์  :")), QStringLiteral("27/05/2550"));
    EXPECT_EQ(shown(QStringLiteral("วันที่เบิก :")), QStringLiteral("20/05/2550")) << "the stock row's receive date";
    EXPECT_EQ(shown(QStringLiteral("เวลาขอเอาประกัน")), QStringLiteral("10:00"));
    EXPECT_EQ(policyValue("MOTORTYPE").toString(), QStringLiteral("1"));
    EXPECT_EQ(policyValue("PROVINCE").toInt(), 1);
    EXPECT_EQ(policyValue("POLTYP").toString(), QStringLiteral("0"));
    EXPECT_EQ(policyValue("CASH").toString(), QStringLiteral("0"));
    EXPECT_EQ(QApplication::focusWidget(), at(QStringLiteral("กรมธรรม์พรบ.")));
    EXPECT_EQ(errors(), QStringList());
}

TEST_F(SaleWindow, CompulsoryNumberFillsInsuredAndCarOrNothingWhenUnknown)
{
    click(create);
    // An unknown compulsory number fills nothing and leaves the registration empty.
    key(QStringLiteral("กรมธรรม์พรบ."), QStringLiteral("P9999999"));
    EXPECT_EQ(shown(QStringLiteral("ชื่อผู้เอาประกัน")), QString());
    EXPECT_TRUE(policyValue("REGNO").isNull() || policyValue("REGNO").toString().isEmpty());

    key(QStringLiteral("กรมธรรม์พรบ."), QStringLiteral("P5000001"));
    EXPECT_EQ(shown(QStringLiteral("ชื่อผู้เอาประกัน")), QStringLiteral("สมศักดิ์"));
    EXPECT_EQ(shown(QStringLiteral("สกุล")), QStringLiteral("มั่นคง"));
    EXPECT_EQ(shown(QStringLiteral("ที่อยู่")), QStringLiteral("10 ถนนสุขุมวิท"));
    EXPECT_EQ(shown(QStringLiteral("รหัสไปรษณีย์")), QStringLiteral("10110"));
    EXPECT_EQ(shown(QStringLiteral("ทะเบียน")), QStringLiteral("1กข 1234"));
    EXPECT_EQ(shown(QStringLiteral("จำนวนที่นั่ง")), QStringLiteral("7"));
    EXPECT_EQ(shown(QStringLiteral("ขนาดเครื่อง(cc)")), QStringLiteral("1500"));
    EXPECT_EQ(shown(QStringLiteral("เลขตัวถัง")), QStringLiteral("CH880001"));
    EXPECT_EQ(shown(QStringLiteral("เลขเครื่องยนต์")), QStringLiteral("EN770001"));
    EXPECT_EQ(shown(QStringLiteral("เลขเครื่องหมาย")), QStringLiteral("S0005000001"));
    EXPECT_EQ(qobject_cast<QComboBox *>(at(QStringLiteral("ยี่ห้อรถ")))->currentText(), QStringLiteral("TOYOTA"));
    // Index 0 of the province list is taken after the fill, while MotorT's PROVINCE holds 1, as
    // checked after create.
    EXPECT_EQ(qobject_cast<QComboBox *>(at(QStringLiteral("จังหวัด")))->currentIndex(), 0);
    EXPECT_EQ(policyValue("MOTORTYPE").toString(), QStringLiteral("1"));
    // The model list now holds the brand's models; nothing else was copied.
    auto *models = qobject_cast<QComboBox *>(at(QStringLiteral("รุ่นรถ")));
    EXPECT_GT(models->findText(QStringLiteral("VIOS")), -1);
    // After P5000001 fills TOYOTA, the model list holds TOYOTA's models: VIOS is there and HONDA's
    // CITY is not.
    EXPECT_EQ(models->findText(QStringLiteral("CITY")), -1);
    EXPECT_TRUE(policyValue("ENDDATE").isNull());
    EXPECT_TRUE(policyValue("MODEL").isNull() || policyValue("MODEL").toString().isEmpty());
}

TEST_F(SaleWindow, BackDatingIsRefusedOneDayBeforeTodayAndAcceptedToday)
{
    click(create);
    // 260550 is 26/05/2550, one day before the clock's 27/05/2550, so it is the nearest date
    // refused.
    key(QStringLiteral("วันเริ่มคุ้มครอง"), QStringLiteral("260550"));
    EXPECT_EQ(errors(), QStringList{QStringLiteral("ป้อนวันที่เริ่มคุ้มครองย้อนหลังไม่ได้")});
    QTRY_COMPARE(QApplication::focusWidget(), at(QStringLiteral("วันเริ่มคุ้มครอง")));
    EXPECT_EQ(policyValue("EFFDATE").toDate(), QDate(2550, 5, 26)) << "the field keeps the typed date";

    db.messages.clear();
    // Today itself is accepted, and leaving the field moves on to the end date.
    key(QStringLiteral("วันเริ่มคุ้มครอง"), QStringLiteral("270550"));
    EXPECT_EQ(errors(), QStringList());
    EXPECT_EQ(QApplication::focusWidget(), at(QStringLiteral("วันที่สิ้นสุด")));
    key(QStringLiteral("วันเริ่มคุ้มครอง"), QStringLiteral("010651"));
    EXPECT_EQ(errors(), QStringList());
    EXPECT_EQ(policyValue("EFFDATE").toDate(), QDate(2551, 6, 1));
}

TEST_F(SaleWindow, InvalidDateIsRefusedByTheField)
{
    click(create);
    // 310651 names 31 June 2551, a day that does not exist. The message quotes the date back as
    // typed.
    key(QStringLiteral("วันที่สิ้นสุด"), QStringLiteral("310651"));
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().contains(QStringLiteral("31/06/2551"))) << errors().first().toStdString();
    QTRY_COMPARE(QApplication::focusWidget(), at(QStringLiteral("วันที่สิ้นสุด")));
    EXPECT_TRUE(policyValue("ENDDATE").isNull());
}

// The checks through the save button: the message, the focus, and nothing stored.
TEST_F(SaleWindow, SaveRefusesWhatTheChecksRefuse)
{
    struct Case
    {
        const char *name;
        // The values typed into the package, seats, weight, engine size and car year fields for
        // one case.
        const char16_t *code, *seats, *weight, *engine, *year;
        const char16_t *message; // nullptr: saved
        // The accessible name of the field expected to hold the focus after a refusal.
        const char16_t *focus;
    };
    // Package 320 allows at most 3 seats and 4000 kg. The first case sits exactly on both limits
    // and saves, the next two go one seat over and 0.5 kg over, and "07" is refused for its two
    // digits.
    const Case cases[] = {
        {"320: 3 seats, 4000 kg, no engine size", u"320", u"3", u"4000", u"", u"2006", nullptr, nullptr},
        {"320: 4 seats", u"320", u"4", u"4000", u"", u"2006", u"รหัสรถ 320 จำนวนที่นั่งต้องไม่เกิน 3 ที่นั่ง",
         u"จำนวนที่นั่ง"},
        {"320: 4000.5 kg", u"320", u"3", u"4000.5", u"", u"2006", u"รหัสรถ 320 น้ำหนักรถต้องไม่เกิน 4000 กก.",
         u"น้ำหนักรถ(Kg)"},
        {"two-digit car year", u"110", u"5", u"1200", u"1800", u"07", u"ปีรถต้องมี 4 หลัก", u"ปีรถ (คศ.)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case creates its own policy. The saved case leaves the window idle, and the refused
        // ones are cancelled with Yes, so the next create starts fresh.
        keyCompletePolicy();
        choose(QStringLiteral("รหัส"), QString::fromUtf16(c.code));
        key(QStringLiteral("จำนวนที่นั่ง"), QString::fromUtf16(c.seats));
        key(QStringLiteral("น้ำหนักรถ(Kg)"), QString::fromUtf16(c.weight));
        key(QStringLiteral("ขนาดเครื่อง(cc)"), QString::fromUtf16(c.engine));
        key(QStringLiteral("ปีรถ (คศ.)"), QString::fromUtf16(c.year));
        // Read before the save, so the checks after it can look for this policy in the table.
        const QString polno = policyValue("POLNO").toString();
        db.messages.clear();
        click(save);
        if (!c.message) {
            EXPECT_EQ(errors(), QStringList());
            EXPECT_EQ(db.messages.last(), QStringLiteral("Save complete"));
            EXPECT_EQ(window->state(), TMotorAdd::State::Idle);
            EXPECT_EQ(stored("CODE", polno).toString(), QString::fromUtf16(c.code));
            continue;
        }
        EXPECT_EQ(errors(), QStringList{QString::fromUtf16(c.message)});
        EXPECT_EQ(focusedName(), QString::fromUtf16(c.focus));
        EXPECT_EQ(window->state(), TMotorAdd::State::Entering);
        EXPECT_FALSE(stored("POLNO", polno).isValid()) << "nothing stored";
        db.messages.answerNext({true});
        click(cancel);
    }
}

TEST_F(SaleWindow, DuplicatesWithinSixtyDaysAreRefused)
{
    // Earlier sales for the cars of P5000002 (HONDA, 2กข 1345, chassis CH880002)
    // 61 days before today and of P5000003 (TOYOTA, 3กข 1456, CH880003) 60 days before.
    const QString insert = QStringLiteral("insert into motor (polno, prbpolno, effdate, regno, province, chassi) "
                                          "values (?, ?, ?, ?, 1, ?)");
    // From 27/03/2550 to 27/05/2550 is 4 days of March, 30 of April and 27 of May, so 61 days. The
    // row on 28/03 is 60 days back.
    db.motor().exec(insert, {QStringLiteral("40000001"), QStringLiteral("P4000001"), QDate(2550, 3, 27),
                             QStringLiteral("2กข 1345"), QStringLiteral("CH880002")});
    db.motor().exec(insert, {QStringLiteral("40000002"), QStringLiteral("P4000002"), QDate(2550, 3, 28),
                             QStringLiteral("3กข 1456"), QStringLiteral("CH880003")});

    keyCompletePolicy(QStringLiteral("P5000002"));
    db.messages.clear();
    click(save);
    EXPECT_EQ(errors(), QStringList()) << "61 days after: accepted";
    EXPECT_EQ(window->state(), TMotorAdd::State::Idle);

    keyCompletePolicy(QStringLiteral("P5000003"));
    const QString polno = policyValue("POLNO").toString();
    db.messages.clear();
    click(save);
    EXPECT_EQ(errors(), QStringList{duplicateMessage}) << "60 days after: refused";
    EXPECT_EQ(QApplication::focusWidget(), window->cancelButton);
    EXPECT_EQ(window->state(), TMotorAdd::State::Entering);
    // The refused policy is not written; it stays open for the counter to cancel.
    EXPECT_FALSE(stored("POLNO", polno).isValid());

    // The same chassis registered in another province is the same car.
    db.motor().exec(QStringLiteral("update motor set regno='9zz 9', province=5 where polno='40000002'"));
    db.messages.clear();
    click(save);
    EXPECT_EQ(errors(), QStringList{duplicateMessage});

    // A quote typed into the registration is a character, not a broken statement.
    db.motor().exec(QStringLiteral("update motor set chassi='OTHER' where polno='40000002'"));
    // With the chassis changed and the registration retyped, nothing matches the earlier sale, so
    // the save goes through and the stored registration keeps its quote.
    key(QStringLiteral("ทะเบียน"), QStringLiteral("1'A"));
    db.messages.clear();
    click(save);
    EXPECT_EQ(errors(), QStringList());
    EXPECT_EQ(stored("REGNO", polno).toString(), QStringLiteral("1'A"));
}

TEST_F(SaleWindow, ClosingIsRefusedWhileAPolicyIsOpenAndAskedWhenIdle)
{
    // closingAllowed is judged from the buttons each state shows, so these three checks need no
    // window.
    EXPECT_TRUE(TMotorAdd::closingAllowed(TMotorAdd::buttonsOf(TMotorAdd::State::Idle)));
    EXPECT_FALSE(TMotorAdd::closingAllowed(TMotorAdd::buttonsOf(TMotorAdd::State::Entering)));
    EXPECT_FALSE(TMotorAdd::closingAllowed(TMotorAdd::buttonsOf(TMotorAdd::State::Printed)));

    click(create);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(db.messages.last(), closeRefused);
    EXPECT_EQ(db.messages.shown().last().icon, widgets::MessageIcon::Plain);
    // Escape does not close the window while the policy is open either.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_TRUE(window->isVisible());

    // The refusal as a person meets it: a plain box, no icon, one OK button.
    QString text;
    QMessageBox::Icon icon = QMessageBox::Critical;
    QMessageBox::StandardButtons buttons;
    // Runs inside the modal loop of the real message box. It records what the box shows and closes
    // it with OK.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        box->done(QMessageBox::Ok);
    });
    // With the recorder removed, the window's refusal opens a real message box for the timer above
    // to read.
    widgets::Messages::install(nullptr);
    EXPECT_FALSE(window->close());
    // The recorder is put back so the answers queued below reach the next questions.
    widgets::Messages::install(&db.messages);
    EXPECT_EQ(text, closeRefused);
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(buttons, QMessageBox::Ok);

    db.messages.answerNext({true});
    click(cancel);
    db.messages.clear();
    // No to the quit question keeps the window open; the Yes that follows closes it.
    db.messages.answerNext({false});
    EXPECT_FALSE(window->close());
    EXPECT_EQ(db.messages.texts(), QStringList{QStringLiteral("คุณต้องการออกจากโปรแกรม  ใช่หรือไม่?")});
    db.messages.answerNext({true});
    EXPECT_TRUE(window->close());
}

// Letters typed one at a time into a closed list select the first entry that begins
// with the letters typed so far (HINO for "H", HONDA for "HO"); the arrow keys step.
// The focus stays in the list until Enter moves on.
TEST_F(SaleWindow, TypingABrandSelectsItAndTheFocusStaysUntilEnter)
{
    click(create);
    auto *brand = qobject_cast<QComboBox *>(at(QStringLiteral("ยี่ห้อรถ")));
    brand->setFocus(Qt::MouseFocusReason);
    // One selection per letter typed: H already lands on HINO, the first brand starting with H,
    // and HO through HONDA all stay on HONDA.
    const QStringList seen = {QStringLiteral("HINO"), QStringLiteral("HONDA"), QStringLiteral("HONDA"),
                              QStringLiteral("HONDA"), QStringLiteral("HONDA")};
    const QString typed = QStringLiteral("HONDA");
    for (int i = 0; i < typed.size(); ++i) {
        typeText(brand, typed.mid(i, 1));
        EXPECT_EQ(brand->currentText(), seen.at(i)) << "after " << typed.left(i + 1).toStdString();
        EXPECT_EQ(QApplication::focusWidget(), brand) << "after " << typed.left(i + 1).toStdString();
    }
    EXPECT_EQ(policyValue("BRAND").toString(), QStringLiteral("HONDA"));
    EXPECT_TRUE(policyValue("MODEL").toString().isEmpty()) << "nothing typed lands in the next list";

    QTest::keyClick(brand, Qt::Key_Down);
    // Down steps to the entry after HONDA in the list, and Up steps back, with the focus staying
    // in the list both times.
    EXPECT_EQ(brand->currentText(), brand->itemText(brand->findText(QStringLiteral("HONDA")) + 1));
    EXPECT_EQ(QApplication::focusWidget(), brand);
    QTest::keyClick(brand, Qt::Key_Up);
    EXPECT_EQ(brand->currentText(), QStringLiteral("HONDA"));
    EXPECT_EQ(QApplication::focusWidget(), brand);

    pressEnter(brand);
    auto *models = qobject_cast<QComboBox *>(at(QStringLiteral("รุ่นรถ")));
    EXPECT_EQ(QApplication::focusWidget(), models);
    EXPECT_EQ(policyValue("BRAND").toString(), QStringLiteral("HONDA"));
    // Enter stores the brand and refills the model list with HONDA's models before the focus
    // arrives there.
    EXPECT_GT(models->findText(QStringLiteral("CITY")), -1) << "the models of the brand chosen";
}

// Every list of the form, in the order a person fills it: typed letters select and
// keep the focus, Enter stores the choice, runs what the choice sets off and moves on.
TEST_F(SaleWindow, EveryListSelectsByTypedLettersAndMovesOnWithEnter)
{
    struct Row {
        const char16_t *list;
        const char16_t *typed;
        const char16_t *selected; // the start of the entry shown
        const char16_t *next;     // the box Enter moves to; none: the agent search button
    };
    const Row rows[] = {
        {u"คำนำหน้าชื่อ", u"นางส", u"นางสาว", u"ชื่อผู้เอาประกัน"},
        {u"จังหวัด", u"ขอ", u"ขอนแก่น", u"รหัสไปรษณีย์"},
        {u"รหัส", u"12", u"120", u"ยี่ห้อรถ"},
        {u"ยี่ห้อรถ", u"TO", u"TOYOTA", u"รุ่นรถ"},
        {u"รุ่นรถ", u"YA", u"YARIS", u"ปีรถ (คศ.)"},
        {u"ตัวแทน", u"1002", u"1002", nullptr},
    };
    click(create);
    key(QStringLiteral("วันที่สิ้นสุด"), QStringLiteral("270551"));
    for (const Row &row : rows) {
        const QString label = QString::fromUtf16(row.list);
        SCOPED_TRACE(label.toStdString());
        auto *list = qobject_cast<QComboBox *>(at(label));
        ASSERT_NE(list, nullptr);
        list->setFocus(Qt::MouseFocusReason);
        for (QChar c : QString::fromUtf16(row.typed)) {
            typeText(list, QString(c));
            EXPECT_EQ(QApplication::focusWidget(), list);
        }
        EXPECT_TRUE(list->currentText().startsWith(QString::fromUtf16(row.selected))) << list->currentText().toStdString();
        pressEnter(list);
        QApplication::processEvents();
        // The agent row has no next box, so Enter goes on to the agent search button captioned
        // "...".
        QWidget *next = row.next ? at(QString::fromUtf16(row.next))
                                 : widgets::buttonByCaption(window.get(), QStringLiteral("..."));
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    EXPECT_EQ(policyValue("MODEL").toString(), QStringLiteral("YARIS"));
    EXPECT_EQ(policyValue("CODE").toString().trimmed(), QStringLiteral("120"));
    EXPECT_EQ(policyValue("AGENT").toString(), QStringLiteral("1002"));
    // 120.00 is 10 % of package 120's premium, which puts that premium at 1,200.00.
    EXPECT_EQ(shown(QStringLiteral("ประเภท.3 ส่วนลด")), QStringLiteral("120.00")) << "agent 1002's 10 % of package 120";
}

TEST_F(SaleWindow, CancelAfterCreateGivesTheNumberBack)
{
    click(create);
    key(QStringLiteral("กรมธรรม์พรบ."), QStringLiteral("P5000001"));
    // No to the cancel question leaves the policy being keyed and its number taken.
    db.messages.answerNext({false});
    click(cancel);
    EXPECT_EQ(window->state(), TMotorAdd::State::Entering) << "No leaves everything as it was";
    EXPECT_EQ(stockStatus(QStringLiteral("50000001")), QStringLiteral("1"));

    db.messages.answerNext({true});
    click(cancel);
    EXPECT_EQ(window->state(), TMotorAdd::State::Idle);
    EXPECT_EQ(stockStatus(QStringLiteral("50000001")), QStringLiteral("0"));
    // Cancelling before any print leaves no row in the policy table at all.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from motor")).toInt(), 0);
    EXPECT_EQ(shown(QStringLiteral("กรมธรรม์")), QString()) << "fields blank when idle";

    click(create);
    // The returned number is again the smallest free one, so the next create takes it.
    EXPECT_EQ(shown(QStringLiteral("กรมธรรม์")), QStringLiteral("50000001"));
}

// A store the database refuses says so in Thai and keeps the policy
// being keyed, so it can be put right or cancelled.
TEST_F(SaleWindow, RefusedStoreKeepsThePolicyAndTheState)
{
    keyCompletePolicy(QStringLiteral("P5000002"));
    const QString polno = policyValue("POLNO").toString();
    // A row with the same number stored behind the program's back.
    db.motor().exec(QStringLiteral("insert into motor (polno, prbpolno) values (?, 'P0000000')"), {polno});
    db.messages.clear();
    click(save);
    ASSERT_EQ(errors().size(), 1);
    // The shown text is the Thai prefix followed by the reason text for a key violation, not the
    // database driver's own message.
    EXPECT_EQ(errors().first(), QStringLiteral("บันทึกกรมธรรม์ไม่ได้\n") + engine::reasonText(engine::DbErrorKind::KeyViolation))
        << "in Thai, without the driver's text";
    EXPECT_EQ(window->state(), TMotorAdd::State::Entering);
    // MotorT stays in insert with every keyed value, so the policy can be corrected and saved
    // again.
    EXPECT_EQ(Dm->MotorT->state(), engine::Dataset::State::Insert);
    EXPECT_EQ(shown(QStringLiteral("ชื่อผู้เอาประกัน")), QStringLiteral("วิไลวรรณ"));

    db.messages.answerNext({true});
    click(cancel);
    // The cancel returns the stock number but leaves the row inserted directly above.
    EXPECT_EQ(stockStatus(polno), QStringLiteral("0"));
    EXPECT_EQ(stored("PRBPOLNO", polno).toString().trimmed(), QStringLiteral("P0000000")) << "not ours to delete";
}

TEST_F(SaleWindow, EmptyStockRefusesCreateAndChangesNothing)
{
    // Every stock number is marked "2", so none counts as free.
    db.motor().exec(QStringLiteral("update polmotor set status='2'"));
    click(create);
    EXPECT_EQ(errors(), QStringList{QStringLiteral("ไม่มีเลขกรมธรรม์ว่างในสต็อก กรุณารับเลขกรมธรรม์เข้าสต็อกก่อน")});
    EXPECT_EQ(window->state(), TMotorAdd::State::Idle);
    EXPECT_EQ(Dm->MotorT->state(), engine::Dataset::State::Browse);
    // No stock row changed from "2", so the refused create took no number.
    EXPECT_EQ(db.scalar(QStringLiteral("select count(*) from polmotor where status<>'2'")).toInt(), 0);
}

TEST_F(SaleWindow, DayWithoutAStorableKeyDateRefusesCreate)
{
    // 2008 plus 543 is 2551, which is not a leap year in the calendar QDate uses. So 29/02/2551
    // cannot be held as a key date, and create refuses that day.
    platform::Clock::setFixed(QDateTime(QDate(2008, 2, 29), QTime(9, 0)));
    click(create);
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().contains(QStringLiteral("29/02/2551"))) << errors().first().toStdString();
    EXPECT_EQ(window->state(), TMotorAdd::State::Idle);
    EXPECT_EQ(stockStatus(QStringLiteral("50000001")), QStringLiteral("0"));

    // The next day sells again.
    platform::Clock::setFixed(QDateTime(QDate(2008, 3, 1), QTime(9, 0)));
    db.messages.clear();
    click(create);
    EXPECT_EQ(errors(), QStringList());
    // A day that exists in 2551 stores normally, with the year kept as 2551.
    EXPECT_EQ(policyValue("KEYDATE").toDate(), QDate(2551, 3, 1));
}

TEST_F(SaleWindow, KeyboardOnlyEnterMovesThroughTheFieldsAndPressesButtons)
{
    // Enter on the focused create button presses it, as a click would.
    QTest::keyClick(window->createButton, Qt::Key_Return);
    ASSERT_EQ(window->state(), TMotorAdd::State::Entering);
    QWidget *compulsory = at(QStringLiteral("กรมธรรม์พรบ."));
    ASSERT_EQ(QApplication::focusWidget(), compulsory);
    typeText(compulsory, QStringLiteral("P5000003"));
    pressEnter(compulsory);
    EXPECT_EQ(shown(QStringLiteral("ชื่อผู้เอาประกัน")), QStringLiteral("ธนากร"));
    // The sticker number is no tab stop: Enter goes on to the person type.
    EXPECT_TRUE(at(QStringLiteral("ประเภทผู้เอาประกัน"))->isAncestorOf(QApplication::focusWidget()));
    pressEnter(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget(), at(QStringLiteral("ผู้เอาประกัน"))) << "a choice passes Enter on";
    // From the last field Enter goes on to the buttons, where it presses "บันทึก".
    at(QStringLiteral("ชำระเงิน"))->setFocus(Qt::OtherFocusReason);
    pressEnter(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget(), window->saveButton) << "discounts are no tab stops for agent 1002";
}

// Everything on one policy: created, filled from its compulsory policy, priced from
// package, end date and agent, stored and then saved with the rated amounts.
TEST_F(SaleWindow, EndToEndSaleStoresTheRatedPolicy)
{
    click(create);
    const QString polno = policyValue("POLNO").toString();
    key(QStringLiteral("กรมธรรม์พรบ."), QStringLiteral("P5000002")); // HONDA, not held by 0001
    choose(QStringLiteral("รหัส"), QStringLiteral("110"));
    EXPECT_EQ(QApplication::focusWidget(), at(QStringLiteral("ยี่ห้อรถ"))) << "choosing a package moves on";
    pressEnter(QApplication::focusWidget());
    choose(QStringLiteral("รุ่นรถ"), QStringLiteral("CITY"));
    EXPECT_EQ(QApplication::focusWidget(), at(QStringLiteral("ปีรถ (คศ.)")));
    key(QStringLiteral("ปีรถ (คศ.)"), QStringLiteral("2006"));
    key(QStringLiteral("วันที่สิ้นสุด"), QStringLiteral("270551"));
    // 1,000.00 premium plus 4.00 stamp plus 70.28 tax. The tax is 7 % of 1,004.00, and together
    // they make 1,074.28.
    EXPECT_EQ(shown(QStringLiteral("ประเภท.3 เบี้ยรวม")), QStringLiteral("1,074.28"));
    choose(QStringLiteral("ตัวแทน"), QStringLiteral("1002")); // 10 %
    // Agent 1002's 10 % of the 1,000.00 premium.
    EXPECT_EQ(shown(QStringLiteral("ประเภท.3 ส่วนลด")), QStringLiteral("100.00"));
    key(QStringLiteral("ชำระเงิน"), QStringLiteral("500"));
    EXPECT_EQ(policyValue("CASH").toString(), QStringLiteral("1")) << "typing a payment makes it a cash sale";
    EXPECT_EQ(shown(QStringLiteral("ค้างชำระ")), QStringLiteral("474.00"));

    // The schedule previews the policy as the print stored it.
    PreviewCatcher previews;
    click(printSchedule);
    ASSERT_EQ(previews.count(), 1);
    EXPECT_EQ(window->state(), TMotorAdd::State::Printed);
    const QStringList printed = previews.last().pages.value(0).texts();
    for (const QString &value : {polno, QStringLiteral("วิไลวรรณ"), QStringLiteral("2กข 1345"), QStringLiteral("CH880002")})
        EXPECT_TRUE(printed.contains(value) || printed.join(QLatin1Char(' ')).contains(value)) << value.toStdString();
    EXPECT_EQ(stored("STATUS", polno).toString().trimmed(), QString());
    // The print stored the row, but the record is still being edited until save.
    EXPECT_EQ(Dm->MotorT->state(), engine::Dataset::State::Edit) << "still to be saved";

    db.messages.clear();
    click(save);
    // The print already stored this policy, and the duplicate check does not count that row
    // against it.
    ASSERT_EQ(db.messages.texts(), QStringList{QStringLiteral("Save complete")}) << "the policy itself is no duplicate";
    EXPECT_EQ(window->state(), TMotorAdd::State::Idle);
    EXPECT_EQ(stored("PRBPOLNO", polno).toString().trimmed(), QStringLiteral("P5000002"));
    EXPECT_EQ(stored("FNAME", polno).toString(), QStringLiteral("วิไลวรรณ"));
    EXPECT_EQ(stored("MODEL", polno).toString(), QStringLiteral("CITY"));
    EXPECT_EQ(stored("CODE", polno).toString(), QStringLiteral("110"));
    EXPECT_DOUBLE_EQ(stored("PREM", polno).toDouble(), 1000.0);
    EXPECT_DOUBLE_EQ(stored("STAMP", polno).toDouble(), 4.0);
    EXPECT_DOUBLE_EQ(stored("TAX", polno).toDouble(), 70.28);
    EXPECT_DOUBLE_EQ(stored("NETPREM", polno).toDouble(), 1074.28);
    EXPECT_DOUBLE_EQ(stored("MOTCOM", polno).toDouble(), 100.0);
    EXPECT_DOUBLE_EQ(stored("PRBCOM", polno).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(stored("OUTSTANDING", polno).toDouble(), 474.0);
    EXPECT_EQ(stored("AGENT", polno).toString(), QStringLiteral("1002"));
    EXPECT_EQ(stored("A", polno).toString().trimmed(), QStringLiteral("0"));
    EXPECT_EQ(stored("STATUS", polno).toString().trimmed(), QString());
    EXPECT_EQ(stored("EFFDATE", polno).toDate(), QDate(2550, 5, 27));
    EXPECT_EQ(stored("ENDDATE", polno).toDate(), QDate(2551, 5, 27));
    // CAR_SIZE holds the 10:00 that create put into the request-time field.
    EXPECT_EQ(stored("CAR_SIZE", polno).toString(), QStringLiteral("10:00"));
    // A saved policy keeps its stock number taken; only a cancel gives it back.
    EXPECT_EQ(stockStatus(polno), QStringLiteral("1")) << "a saved policy keeps its number";
}

// The direct sale types its discounts: the two discount boxes become editable tab
// stops and leaving one works out the amount owed; another agent makes them plain
// displays again. The agent search "..." chooses an agent like the list does.
TEST_F(SaleWindow, DirectSaleDiscountsAreTypedAndAgentSearchChooses)
{
    keyCompletePolicy(QStringLiteral("P5000002"));
    auto *motcom = qobject_cast<QLineEdit *>(at(QStringLiteral("ประเภท.3 ส่วนลด")));
    // Under agent 1002 the discount is worked out and shown read-only.
    EXPECT_TRUE(motcom->isReadOnly());
    choose(QStringLiteral("ตัวแทน"), QStringLiteral("0001"));
    // Agent 0001 opens the discount for typing, starting from 0.00.
    EXPECT_FALSE(motcom->isReadOnly());
    EXPECT_TRUE(motcom->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(shown(QStringLiteral("ประเภท.3 ส่วนลด")), QStringLiteral("0.00"));
    key(QStringLiteral("ประเภท.3 ส่วนลด"), QStringLiteral("74.28"));
    EXPECT_DOUBLE_EQ(policyValue("MOTCOM").toDouble(), 74.28);
    // No cash is paid here, so the amount owed is 1,074.28 less the 74.28 discount, which gives
    // 1,000.00.
    EXPECT_EQ(shown(QStringLiteral("ค้างชำระ")), QStringLiteral("1,000.00"));

    // "..." opens the agent search; choosing 1001 there rates with its 100 baht.
    QTimer::singleShot(0, [] {
        auto *search = qobject_cast<TFAgent *>(QApplication::activeModalWidget());
        ASSERT_NE(search, nullptr);
        typeInto(search->Edit1, QStringLiteral("1001"));
        clickButton(search, QStringLiteral("ค้นหา"));
        const QRect first = search->DBGrid1->visualRect(search->DBGrid1->model()->index(0, 0));
        QTest::mouseClick(search->DBGrid1->viewport(), Qt::LeftButton, {}, first.center());
        QTest::mouseDClick(search->DBGrid1->viewport(), Qt::LeftButton, {}, first.center());
        // Rejects the dialog if the double-click did not close it, so the click below returns in
        // either case.
        if (search->isVisible())
            search->reject();
    });
    click(QStringLiteral("..."));
    EXPECT_EQ(policyValue("AGENT").toString(), QStringLiteral("1001"));
    // Agent 1001's fixed 100 baht replaces the typed discount, and the box goes back to a
    // read-only display.
    EXPECT_DOUBLE_EQ(policyValue("MOTCOM").toDouble(), 100.0);
    EXPECT_TRUE(motcom->isReadOnly());
    EXPECT_FALSE(motcom->focusPolicy() & Qt::TabFocus);
}

// A print stores the policy and moves to the printed state: "ยกเลิก" goes off and the
// window cannot close until the policy is saved. The schedule's passenger and
// coverage labels follow the seats and the premium scale.
TEST_F(SaleWindow, PrintStoresThePolicyAndTheScheduleShowsSeatsAndCover)
{
    keyCompletePolicy(QStringLiteral("P5000001")); // 7 seats
    const QString polno = policyValue("POLNO").toString();
    PreviewCatcher previews;
    click(printSchedule);
    ASSERT_EQ(previews.count(), 1);
    const reportwriter::DisplayPage &page = previews.last().pages.at(0);
    // Seven seats print as 6 on the passenger label, one fewer than the seats.
    EXPECT_EQ(page.find(QStringLiteral("QRLabel37"))->text, QStringLiteral("6"));
    for (const char *label : {"QRLabel35", "QRLabel36", "QRLabel41"})
        EXPECT_EQ(page.find(QString::fromLatin1(label))->text, QStringLiteral("50,000")) << label;
    EXPECT_EQ(window->state(), TMotorAdd::State::Printed);
    // After a print the cancel button is off; it comes back only when a duplicate is found at
    // save.
    EXPECT_FALSE(window->cancelButton->isEnabled());
    EXPECT_TRUE(stored("POLNO", polno).isValid());
    db.messages.clear();
    EXPECT_FALSE(window->close());
    EXPECT_EQ(db.messages.last(), closeRefused);

    click(QStringLiteral("พิมพ์ Sticker"));
    // The sticker opens a second preview and leaves the window in the printed state.
    EXPECT_EQ(previews.count(), 2);
    EXPECT_EQ(window->state(), TMotorAdd::State::Printed);
    click(save);
    EXPECT_EQ(window->state(), TMotorAdd::State::Idle);
    EXPECT_EQ(stored("A", polno).toString().trimmed(), QStringLiteral("1")) << "P5000001's form is held by 0001";
}

TEST_F(SaleWindow, ScheduleUnderOldPremiumsShowsDashes)
{
    // The first window is dropped so only one sale window is attached to the shared datasets.
    window.reset();
    // Repeated from open(), because the new window is built here instead.
    Dm->MotorTDs->setEnabled(false);
    window = std::make_unique<TMotorAdd>(true);
    showWindow(window.get());
    keyCompletePolicy(QStringLiteral("P5000001"));
    PreviewCatcher previews;
    click(printSchedule);
    ASSERT_EQ(previews.count(), 1);
    // Under the old scale, the passenger label 37 shows a dash as well, not the seat count.
    for (const char *label : {"QRLabel35", "QRLabel36", "QRLabel37", "QRLabel41"})
        EXPECT_EQ(previews.last().pages.at(0).find(QString::fromLatin1(label))->text, QStringLiteral("-")) << label;
}

// A duplicate found after a print offers "ยกเลิก" again; cancelling then deletes the
// stored row and gives the number back, together.
TEST_F(SaleWindow, CancelAfterPrintDeletesTheStoredPolicyAndReturnsItsNumber)
{
    keyCompletePolicy(QStringLiteral("P5000002"));
    const QString polno = policyValue("POLNO").toString();
    PreviewCatcher previews;
    click(printSchedule);
    ASSERT_TRUE(stored("POLNO", polno).isValid());
    // Another counter sold the same car meanwhile.
    db.motor().exec(QStringLiteral("insert into motor (polno, prbpolno, effdate, regno, province, chassi) "
                                   "values ('40000009', 'P4000009', ?, '2กข 1345', 1, 'X')"),
                    {QDate(2550, 5, 27)});
    db.messages.clear();
    click(save);
    EXPECT_EQ(errors(), QStringList{duplicateMessage});
    // The duplicate brings the cancel button back while the window stays in the printed state.
    EXPECT_TRUE(window->cancelButton->isEnabled());
    EXPECT_EQ(window->state(), TMotorAdd::State::Printed);

    db.messages.answerNext({true});
    click(cancel);
    EXPECT_EQ(window->state(), TMotorAdd::State::Idle);
    EXPECT_FALSE(stored("POLNO", polno).isValid());
    EXPECT_EQ(stockStatus(polno), QStringLiteral("0"));
    // Only this window's own stored row is deleted; the other counter's row stays.
    EXPECT_TRUE(stored("POLNO", QStringLiteral("40000009")).isValid());
}

// The switches the amendment and the cancellation view will use: the compulsory
// number without tab stop or fill, the sticker as a plain display, panels disabled.
TEST_F(SaleWindow, FormModesSwitchWhatDiffersBetweenThePolicyWindows)
{
    // No sale window may be open here, since the form attaches to MotorT itself.
    window.reset();
    // A record for the form to show, dropped again by the cancel at the end.
    Dm->MotorT->append();
    Dm->MotorT->setValue(QStringLiteral("POLNO"), QStringLiteral("50000001"));
    for (const auto mode : {PolicyForm::Mode::Amendment, PolicyForm::Mode::CancellationView}) {
        SCOPED_TRACE(mode == PolicyForm::Mode::Amendment ? "amendment" : "cancellation view");
        QDialog host;
        // The host dialog is the parent and owns the form, so each pass frees its own.
        auto *form = new PolicyForm(mode, &host);
        form->attach(true);
        showWindow(&host);
        QWidget *compulsory = form->field(QStringLiteral("PRBPOLNO"));
        EXPECT_FALSE(compulsory->focusPolicy() & Qt::TabFocus);
        EXPECT_FALSE(form->switches().compulsoryFills);
        const bool cancellation = mode == PolicyForm::Mode::CancellationView;
        EXPECT_EQ(form->panel(PolicyForm::Panel::Vehicle)->isEnabled(), !cancellation);
        EXPECT_EQ(form->panel(PolicyForm::Panel::Insured)->isEnabled(), !cancellation);
        // The cancellation view disables its panels, so typing into them is tried only for the
        // amendment.
        if (!cancellation) {
            EXPECT_TRUE(form->field(QStringLiteral("stickno"))->isEnabled()) << "a plain display";
            // Leaving the compulsory number fills nothing here.
            compulsory->setFocus(Qt::MouseFocusReason);
            typeText(compulsory, QStringLiteral("P5000001"));
            pressEnter(compulsory);
            EXPECT_TRUE(Dm->MotorT->value(QStringLiteral("FNAME")).toString().isEmpty());
        }
        // Detached before the host is destroyed, so the next pass attaches a fresh form to the
        // same record.
        form->attach(false);
    }
    Dm->MotorT->cancel();
}

class BasicSaleWindow : public SaleWindow
{
protected:
    // Passes false through to the demo installation, so this fixture runs the basic edition.
    BasicSaleWindow() : SaleWindow(false) {}
};

TEST_F(BasicSaleWindow, NewPolicyIsNotSentAndStampedWithTheServersRealTime)
{
    ASSERT_NE(widgets::fieldByLabel(window.get(), QStringLiteral("สถานะการส่งข้อมูล :")), nullptr);
    // The window of 5 seconds either side allows for the time the test takes to run.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-5);
    keyCompletePolicy();
    const QString polno = policyValue("POLNO").toString();
    EXPECT_EQ(shown(QStringLiteral("สถานะการส่งข้อมูล :")), QStringLiteral("N"));
    EXPECT_FALSE(at(QStringLiteral("สถานะการส่งข้อมูล :"))->isEnabled());
    click(save);
    EXPECT_EQ(stored("TRANSFER", polno).toString().trimmed(), QStringLiteral("N"));
    const QDateTime inserted = stored("T_INSERT", polno).toDateTime();
    // The server's clock on the real calendar, while the key date carries 2550.
    EXPECT_GE(inserted, before);
    EXPECT_LE(inserted, QDateTime::currentDateTime().addSecs(5));
    // KEYDATE comes from the fixed clock, so its year is 2550, while the insert time follows the
    // real clock.
    EXPECT_EQ(stored("KEYDATE", polno).toDate().year(), 2550);
}

} // namespace

namespace {

// Pictures of the window, empty and filled, for a person to look at (written only
// when QALMOTOR_SCREENSHOTS names a folder).
TEST_F(SaleWindow, Screenshots)
{
    // Without a window manager nothing maximises the window: give it the screen.
    window->setGeometry(window->screen()->availableGeometry());
    screenshot(window.get(), QStringLiteral("sale-empty"));
    keyCompletePolicy(QStringLiteral("P5000001"));
    key(QStringLiteral("ชำระเงิน"), QStringLiteral("1000"));
    screenshot(window.get(), QStringLiteral("sale-filled"));
}

} // namespace

namespace {

// The two sale commands: the premium scale, OldPremium, the fields detached, and
// the sale window opened maximised; the old-premium command only in the full edition.
TEST(SaleMenu, CommandsPrepareThePremiumScaleAndOpenTheSale)
{
    DemoInstallation db;
    platform::AliasRegistry aliases;
    TMain main(aliases);
    shell::registerCommands(main);
    struct Seen
    {
        QString window;
        bool oldPremium = false;
        QStringList packetSql;
        bool fieldsAttached = true;
        bool maximised = false;
    };
    // The timer fires inside the modal loop that runCommand starts. It records what the open
    // window sees, answers Yes to the quit question and closes the window, so runCommand returns.
    const auto run = [&](const char *entry) {
        Seen seen;
        QTimer::singleShot(0, [&] {
            auto *modal = qobject_cast<TMotorAdd *>(QApplication::activeModalWidget());
            // If no sale window is open, the record stays empty, and the expectation on its window
            // name fails.
            if (!modal)
                return;
            seen = {QStringLiteral("TMotorAdd"), main.OldPremium, Dm->PacketQ->sql(), Dm->MotorTDs->isEnabled(),
                    bool(modal->windowState() & Qt::WindowMaximized)};
            db.messages.answerNext({true});
            modal->close();
        });
        main.runCommand(QString::fromLatin1(entry));
        return seen;
    };
    // Enabled first, so the recorded state shows the command itself disabled the fields.
    Dm->MotorTDs->setEnabled(true);
    const Seen old = run("N6");
    EXPECT_EQ(old.window, QStringLiteral("TMotorAdd"));
    EXPECT_TRUE(old.oldPremium);
    EXPECT_EQ(old.packetSql, QStringList{QStringLiteral("select * from packet_old")});
    EXPECT_FALSE(old.fieldsAttached);
    EXPECT_TRUE(old.maximised);
    const Seen current = run("N12");
    EXPECT_EQ(current.window, QStringLiteral("TMotorAdd"));
    EXPECT_FALSE(current.oldPremium);
    EXPECT_EQ(current.packetSql, QStringList{QStringLiteral("select * from packet")});
    // After the current-premium command, the packet query stays on the current table and
    // OldPremium is off again.
    EXPECT_EQ(Dm->PacketQ->sql(), QStringList{QStringLiteral("select * from packet")});
    EXPECT_FALSE(main.OldPremium);
}

TEST(SaleMenu, BasicEditionSellsOnlyOnCurrentPremiums)
{
    DemoInstallation db(false);
    platform::AliasRegistry aliases;
    TMain main(aliases);
    shell::registerCommands(main);
    QString opened;
    QTimer::singleShot(0, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // Reads the class name of whatever modal window opened, so a wrong window shows up by
            // its name.
            opened = QString::fromLatin1(modal->metaObject()->className());
            db.messages.answerNext({true});
            modal->close();
        }
    });
    main.runCommand(QStringLiteral("N12"));
    EXPECT_EQ(opened, QStringLiteral("TMotorAdd"));
    EXPECT_EQ(Dm->PacketQ->sql(), QStringList{QStringLiteral("select * from packet")});
}

} // namespace
