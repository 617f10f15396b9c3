// The send window driven as a person uses it: policies of chosen key dates go to a
// real FTP server (pyftpdlib on 127.0.0.1) one folder per day, or to the exchange
// folder; every table that arrives is read back with pxlib.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressBar>
#include <QTimer>
#include <algorithm>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <functional>
#include <gtest/gtest.h>

#include "edition/edition.h"
#include "ftp_server.h"
#include "platform/dateformat.h"
#include "platform/inifile.h"
#include "preview_catcher.h"
#include "transfer/exchangesettings.h"
#include "transfer/ftpsend.h"
#include "transfer/windows/tseldate2.h"
#include "transfer_fixture.h"
#include "widgets/maskededit.h"

using namespace windowtest;
using namespace transfertest;

namespace {

const QString base = u"/home/qalmotor/vry"_qs;
const QString done = u"การส่งเสร็จสิ้น"_qs;
const QString uploadFailed = u"ไม่สามารถ upload MOTOR.DB หรือ MOTOR.DB"_qs;
// A head office that reads uploads at 40,000 bytes a second.
const QStringList slowServer{u"--read-limit"_qs, u"40000"_qs};

class SendTest : public ::testing::Test
{
protected:
    // A demo installation of the edition with policies keyed on the days given, and
    // the send window for the code.
    void open(const QString &reportCode, bool full = true)
    {
        db = std::make_unique<DemoInstallation>(full);
        code = reportCode;
        window = std::make_unique<TSelDate2>(code);
        window->setFtpTimeout(5000);
        showWindow(window.get());
    }
    void sell(const QString &polno, const QDate &keyDate) { store(db->motor(), policy(polno, keyDate)); }
    // 200 policies on 30/01/2552 (10000001 on) and on 31/01/2552 (20000001 on):
    // some 120 KB a day, seconds at the slow server's pace.
    void sellTwoLargeDays()
    {
        sellMany(QDate(2552, 1, 30), 10000001, 200);
        sellMany(QDate(2552, 1, 31), 20000001, 200);
    }
    // count policies keyed on the day, numbered from first on.
    void sellMany(const QDate &keyDate, int first, int count)
    {
        db->motor().beginTransaction();
        for (int n = first; n < first + count; ++n)
            sell(QString::number(n), keyDate);
        db->motor().commit();
    }
    void useServer(const FtpServer &server) { transfer::HeadOffice{u"127.0.0.1"_qs, server.port()}.store(); }
    // Types the two dates (digits as typed: 300152 is 30/01/2552), presses send and
    // waits until the send is over (the window answers all the while).
    void send(const QString &from, const QString &to)
    {
        startSend(from, to);
        waitForTheEnd();
    }
    void startSend(const QString &from, const QString &to)
    {
        for (const auto &[label, digits] : {std::pair{u"วันที่ส่งข้อมูล"_qs, from}, std::pair{u"ถึงวันที่"_qs, to}}) {
            auto *box = field<widgets::DateEdit>(window.get(), label);
            ASSERT_NE(box, nullptr) << label.toStdString();
            box->clearEntry();
            typeInto(box, digits);
        }
        ended = std::make_unique<QSignalSpy>(window.get(), &TSelDate2::sendEnded);
        clickButton(window.get(), u"ส่งข้อมูล"_qs);
    }
    void waitForTheEnd()
    {
        if (ended->isEmpty()) {
            EXPECT_TRUE(ended->wait(60000)) << "the send did not end";
        }
        EXPECT_FALSE(window->isSending());
    }
    QString transferMark(const QString &polno)
    {
        return db->scalar(u"select TRANSFER from MOTOR where POLNO = ?"_qs, {polno}).toString();
    }
    static QStringList dayFolders(const FtpServer &server)
    {
        return QDir(server.root() + base).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }

    std::unique_ptr<DemoInstallation> db;
    QString code;
    std::unique_ptr<TSelDate2> window;
    std::unique_ptr<QSignalSpy> ended;
};

} // namespace

TEST_F(SendTest, TheWindowShowsEmptyDatesWithTheFocusInTheFromDate)
{
    open(u"8"_qs);
    EXPECT_EQ(window->windowTitle(), u"ส่งข้อมูล->บ.ควาลฯ."_qs);
    for (const QString &label : {u"วันที่ส่งข้อมูล"_qs, u"ถึงวันที่"_qs}) {
        auto *box = field<widgets::DateEdit>(window.get(), label);
        ASSERT_NE(box, nullptr) << label.toStdString();
        EXPECT_EQ(box->maskedText(), u"  /  /25  "_qs);
    }
    EXPECT_TRUE(window->MaskEdit1->hasFocus());
    for (const QString &caption : {u"ส่งข้อมูล"_qs, u"รายงาน"_qs})
        EXPECT_NE(widgets::buttonByCaption(window.get(), caption), nullptr) << caption.toStdString();
    screenshot(window.get(), u"TSelDate2"_qs);
}

TEST_F(SendTest, EachDayOfTheRangeGoesIntoItsOwnFolderWithThatDaysPoliciesOnly)
{
    FtpServer server;
    open(u"8"_qs);
    useServer(server);
    sell(u"10000001"_qs, QDate(2552, 1, 29));
    sell(u"10000003"_qs, QDate(2552, 1, 30));
    sell(u"10000002"_qs, QDate(2552, 1, 30));
    sell(u"10000004"_qs, QDate(2552, 2, 1));
    sell(u"10000005"_qs, QDate(2552, 2, 2));
    QSignalSpy days(window.get(), &TSelDate2::dayStarted);
    bool inputHeldOff = true;
    QObject::connect(window.get(), &TSelDate2::dayStarted, [&](const QDate &, int number, int) {
        inputHeldOff = inputHeldOff && !window->BitBtn1->isEnabled() && !window->MaskEdit1->isEnabled()
            && window->ProgressLabel->isVisible();
        if (number == 2)
            screenshot(window.get(), u"TSelDate2-sending"_qs);
    });

    send(u"300152"_qs, u"010252"_qs);

    EXPECT_EQ(db->messages.texts(), QStringList{done});
    EXPECT_EQ(dayFolders(server), (QStringList{u"2552-01-30"_qs, u"2552-01-31"_qs, u"2552-02-01"_qs}));
    EXPECT_EQ(policiesIn(server.root() + base + u"/2552-01-30/MOTOR.DB"_qs),
              (QStringList{u"10000002"_qs, u"10000003"_qs}));
    EXPECT_EQ(policiesIn(server.root() + base + u"/2552-01-31/MOTOR.DB"_qs), QStringList{}); // an empty table
    EXPECT_EQ(policiesIn(server.root() + base + u"/2552-02-01/MOTOR.DB"_qs), QStringList{u"10000004"_qs});
    for (const QString &day : {u"2552-01-30"_qs, u"2552-01-31"_qs, u"2552-02-01"_qs}) {
        PxlibTable table(server.root() + base + u"/"_qs + day + u"/MOTOR.DB"_qs);
        EXPECT_TRUE(table.attachIndex(server.root() + base + u"/"_qs + day + u"/MOTOR.PX"_qs))
            << day.toStdString() << ": " << table.errors().join(u"; "_qs).toStdString();
    }

    // Progress: day, n of m.
    ASSERT_EQ(days.size(), 3);
    EXPECT_EQ(days.at(0), (QVariantList{QDate(2552, 1, 30), 1, 3}));
    EXPECT_EQ(days.at(2), (QVariantList{QDate(2552, 2, 1), 3, 3}));
    EXPECT_TRUE(inputHeldOff) << "the window takes no input while it sends";
    EXPECT_TRUE(window->BitBtn1->isEnabled());

    // The commands of one day, in their order, after the session's opening.
    QStringList commands = server.commands();
    EXPECT_EQ(commands.mid(0, 4), (QStringList{u"USER vry"_qs, u"PASS kqz"_qs, u"TYPE I"_qs, u"SYST"_qs}));
    EXPECT_EQ(commands.mid(4, 7), (QStringList{u"CWD /home/qalmotor/vry"_qs, u"MKD 2552-01-30"_qs, u"CWD 2552-01-30"_qs,
                                              u"PORT"_qs, u"STOR MOTOR.DB"_qs, u"PORT"_qs, u"STOR MOTOR.PX"_qs}));
    EXPECT_EQ(commands.last(), u"QUIT"_qs);
}

TEST_F(SendTest, EveryColumnArrivesAsThePolicyHoldsIt)
{
    FtpServer server;
    open(u"8"_qs);
    useServer(server);
    const QVariantMap sold = policy(u"20000001"_qs, QDate(2552, 1, 30));
    store(db->motor(), sold);

    send(u"300152"_qs, u"300152"_qs);

    PxlibTable table(server.root() + base + u"/2552-01-30/MOTOR.DB"_qs);
    ASSERT_TRUE(table.isOpen()) << table.errors().join(u"; "_qs).toStdString();
    ASSERT_EQ(table.recordCount(), 1);
    ASSERT_EQ(table.fields().size(), 48);
    const QVariantMap row = table.record(0);
    for (const PxlibField &f : table.fields()) {
        QVariant expected = sold.value(f.name);
        if (expected.typeId() == QMetaType::QDate) {
            const QDate d = expected.toDate();
            expected = pxlibDayNumber(d.year(), d.month(), d.day());
        }
        EXPECT_EQ(row.value(f.name).toString(), expected.toString()) << f.name.toStdString();
    }
}

TEST_F(SendTest, AToDateBeforeTheFromDateConnectsSendsNoDayAndEnds)
{
    FtpServer server;
    open(u"8"_qs);
    useServer(server);
    sell(u"10000001"_qs, QDate(2552, 1, 30));

    send(u"010252"_qs, u"300152"_qs);

    EXPECT_EQ(db->messages.texts(), QStringList{done});
    EXPECT_EQ(server.commands(), (QStringList{u"USER vry"_qs, u"PASS kqz"_qs, u"TYPE I"_qs, u"SYST"_qs, u"QUIT"_qs}));
    EXPECT_TRUE(dayFolders(server).isEmpty());
}

TEST_F(SendTest, SendingADayAgainReplacesItsFiles)
{
    FtpServer server;
    open(u"8"_qs);
    useServer(server);
    sell(u"10000001"_qs, QDate(2552, 1, 30));
    send(u"300152"_qs, u"300152"_qs);
    sell(u"10000002"_qs, QDate(2552, 1, 30));

    send(u"300152"_qs, u"300152"_qs);

    EXPECT_EQ(db->messages.texts(), (QStringList{done, done}));
    EXPECT_EQ(policiesIn(server.root() + base + u"/2552-01-30/MOTOR.DB"_qs),
              (QStringList{u"10000001"_qs, u"10000002"_qs}));
    EXPECT_EQ(server.commands().filter(u"MKD"_qs).size(), 2);
}

TEST_F(SendTest, ALoginFailureStopsTheSendWithTheClientsMessage)
{
    FtpServer server({u"--deny-login"_qs});
    open(u"8"_qs);
    useServer(server);
    sell(u"10000001"_qs, QDate(2552, 1, 30));

    send(u"300152"_qs, u"300152"_qs);

    ASSERT_EQ(db->messages.texts().size(), 1);
    EXPECT_TRUE(db->messages.last().startsWith(u"530"_qs)) << db->messages.last().toStdString();
    EXPECT_TRUE(server.commands().filter(u"CWD"_qs).isEmpty());
    EXPECT_TRUE(window->isVisible());
}

// A day that cannot go is reported for that day; the next day still goes, and
// nothing of the failed day lands in another folder. In the basic edition only
// the policies that arrived are marked as sent.
TEST_F(SendTest, AFailedDayIsReportedAndTheNextDayStillGoes)
{
    const struct {
        const char *name;
        QStringList options;
        QString message;
    } cases[] = {
        {"refused upload", {u"--read-only"_qs, u"2552-01-30"_qs}, uploadFailed},
        // The base folder takes no new folder; the second day's folder exists already.
        {"no day folder", {u"--deny-make"_qs}, u"ไม่สามารถเข้า 2552-01-30"_qs},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FtpServer server(c.options);
        QDir().mkpath(server.root() + base + u"/2552-01-31"_qs);
        open(u"8"_qs, false);
        useServer(server);
        sell(u"10000001"_qs, QDate(2552, 1, 30));
        sell(u"10000002"_qs, QDate(2552, 1, 31));

        send(u"300152"_qs, u"310152"_qs);

        EXPECT_EQ(db->messages.texts(), (QStringList{c.message, done}));
        EXPECT_EQ(policiesIn(server.root() + base + u"/2552-01-31/MOTOR.DB"_qs), QStringList{u"10000002"_qs});
        EXPECT_FALSE(QFile::exists(server.root() + base + u"/MOTOR.DB"_qs));
        EXPECT_FALSE(QFile::exists(server.root() + base + u"/2552-01-30/MOTOR.DB"_qs));
        EXPECT_EQ(transferMark(u"10000001"_qs), QString());
        EXPECT_EQ(transferMark(u"10000002"_qs), u"Y"_qs);
        window.reset();
        db.reset();
    }
}

// A head office that reads uploads slowly: the window keeps answering (a timer of
// its event loop fires all along), the bar moves inside each upload and ends full.
TEST_F(SendTest, ASlowUploadKeepsTheWindowAnsweringAndTheBarMoving)
{
    FtpServer server(slowServer);
    open(u"8"_qs, false);
    useServer(server);
    sellTwoLargeDays();
    QList<int> shown; // the bar's values while the send runs
    QObject::connect(window->ProgressBar, &QProgressBar::valueChanged, [&](int v) { shown << v; });
    int ticks = 0;
    bool pictured = false;
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&] {
        ++ticks;
        const int v = window->ProgressBar->value();
        if (!pictured && v > 1000 && v < 1900) { // in the middle of the second day's table
            pictured = true;
            screenshot(window.get(), u"TSelDate2-slow-upload"_qs);
        }
    });
    clock.start(50);
    QElapsedTimer elapsed;
    elapsed.start();

    startSend(u"300152"_qs, u"310152"_qs);
    EXPECT_TRUE(window->isSending()) << "the press returns while the send goes on";
    waitForTheEnd();

    const qint64 ms = elapsed.elapsed();
    EXPECT_GT(ms, 4000) << "the server reads slowly";
    EXPECT_GT(ticks, ms / 50 / 2) << "the event loop ran all through the send";
    EXPECT_TRUE(std::any_of(shown.cbegin(), shown.cend(), [](int v) { return v > 100 && v < 900; }))
        << "the bar moves inside the first day";
    EXPECT_TRUE(std::any_of(shown.cbegin(), shown.cend(), [](int v) { return v > 1100 && v < 1900; }))
        << "and inside the second";
    EXPECT_TRUE(std::is_sorted(shown.cbegin(), shown.cend()));
    EXPECT_EQ(window->ProgressBar->value(), window->ProgressBar->maximum());
    EXPECT_EQ(window->ProgressBar->maximum(), 2 * transfer::FtpSend::unitsPerDay);
    EXPECT_EQ(db->messages.texts(), QStringList{done});
    EXPECT_EQ(transferMark(u"10000200"_qs), u"Y"_qs);
    EXPECT_EQ(transferMark(u"20000200"_qs), u"Y"_qs);
}

// "ยกเลิก" in the middle of the second day's first file: that file still arrives
// whole, nothing more goes, and only the first day's policies are marked as sent.
TEST_F(SendTest, ACancelInTheMiddleStopsAfterTheFileAndMarksOnlyWhatArrived)
{
    FtpServer server(slowServer);
    open(u"8"_qs, false);
    useServer(server);
    sellTwoLargeDays();
    sellMany(QDate(2552, 2, 1), 30000001, 10);
    QTimer clock;
    QObject::connect(&clock, &QTimer::timeout, [&] {
        const int v = window->ProgressBar->value();
        if (window->CancelButton->isEnabled() && v > 1000 && v < 1900) {
            EXPECT_TRUE(window->CancelButton->isVisible());
            clickButton(window.get(), u"ยกเลิก"_qs);
        }
    });
    clock.start(20);

    send(u"300152"_qs, u"010252"_qs);

    EXPECT_FALSE(window->CancelButton->isVisible());
    EXPECT_EQ(db->messages.texts(), QStringList{u"ยกเลิกการส่งแล้ว ไม่ได้ส่งข้อมูลวันที่ 31/01/2552, 01/02/2552"_qs});
    EXPECT_EQ(dayFolders(server), (QStringList{u"2552-01-30"_qs, u"2552-01-31"_qs}));
    EXPECT_EQ(policiesIn(server.root() + base + u"/2552-01-31/MOTOR.DB"_qs).size(), 200) << "the file under way arrived whole";
    EXPECT_FALSE(QFile::exists(server.root() + base + u"/2552-01-31/MOTOR.PX"_qs));
    EXPECT_EQ(server.commands().filter(u"STOR"_qs).size(), 3);
    EXPECT_EQ(server.commands().last(), u"QUIT"_qs);
    EXPECT_EQ(transferMark(u"10000200"_qs), u"Y"_qs);
    EXPECT_EQ(transferMark(u"20000001"_qs), QString());
    EXPECT_EQ(transferMark(u"30000001"_qs), QString());
    EXPECT_TRUE(window->BitBtn1->isEnabled());
}

TEST_F(SendTest, ADateThatIsNoDateSendsNothing)
{
    FtpServer server;
    open(u"8"_qs);
    useServer(server);
    sell(u"10000001"_qs, QDate(2552, 1, 30));

    send(u"320152"_qs, u"300152"_qs);

    EXPECT_EQ(db->messages.texts(), QStringList{platform::DateFormat::invalidDateMessage(u"32/01/2552"_qs)});
    EXPECT_TRUE(window->MaskEdit1->hasFocus());
    EXPECT_TRUE(server.commands().isEmpty());
    EXPECT_EQ(policiesIn(real(u"C:\\Qalmotor\\Transfer\\MOTOR.DB"_qs)), QStringList{}); // the empty table
}

namespace {

// The person at the counter: answers the disk prompt, putting the disk in first
// when told to.
class Counter : public RecordingMessages
{
public:
    std::function<void()> beforeAnswer;
    bool questionOkCancel(const QString &text) override
    {
        if (beforeAnswer)
            beforeAnswer();
        return RecordingMessages::questionOkCancel(text);
    }
};

} // namespace

// The exchange folder "D:\Exchange" (written without a trailing separator) is missing
// at first: the prompt comes, and OK once the disk is in copies the table into that
// folder. The basic edition marks the range as sent only then.
TEST_F(SendTest, ToDiskTheCopyWaitsForTheDiskAndMarksOnlyWhatWasCopied)
{
    for (const bool putDiskIn : {true, false}) {
        SCOPED_TRACE(putDiskIn ? "OK once the disk is in" : "Cancel");
        open(u"9"_qs, false);
        Counter counter;
        platform::IniFile(platform::Paths::programFolder() + u"/myinifile.ini"_qs)
            .writeString(u"Settings"_qs, u"Path"_qs, u"D:\\Exchange"_qs);
        const QString folder = platform::Paths::driveFolder(QLatin1Char('D')) + u"/Exchange"_qs;
        QDir(folder).removeRecursively();
        sell(u"10000001"_qs, QDate(2552, 1, 29));
        sell(u"10000002"_qs, QDate(2552, 1, 30));
        sell(u"10000003"_qs, QDate(2552, 2, 1));
        if (putDiskIn) {
            counter.answerNext({true});
            counter.beforeAnswer = [&] { QDir().mkpath(folder); };
        } else {
            counter.answerNext({false});
        }

        send(u"300152"_qs, u"010252"_qs);

        const QString prompt = u"Please insert a disk into D:\\Exchange"_qs;
        const QStringList expectedMarks = putDiskIn ? QStringList{QString(), u"Y"_qs, u"Y"_qs}
                                                    : QStringList{QString(), QString(), QString()};
        if (putDiskIn) {
            EXPECT_EQ(counter.texts(), (QStringList{prompt, u"Save file to D:\\Exchange complete."_qs}));
            EXPECT_EQ(policiesIn(folder + u"/MOTOR.DB"_qs), (QStringList{u"10000002"_qs, u"10000003"_qs}));
        } else {
            EXPECT_EQ(counter.texts(), QStringList{prompt});
            EXPECT_FALSE(QFile::exists(folder + u"/MOTOR.DB"_qs));
        }
        EXPECT_FALSE(QFile::exists(folder + u"MOTOR.DB"_qs)); // never beside the folder
        EXPECT_FALSE(QFile::exists(folder + u"/MOTOR.PX"_qs)); // the data file alone
        EXPECT_EQ((QStringList{transferMark(u"10000001"_qs), transferMark(u"10000002"_qs), transferMark(u"10000003"_qs)}),
                  expectedMarks);
        // The local table holds the range either way.
        EXPECT_EQ(policiesIn(real(u"C:\\Qalmotor\\Transfer\\MOTOR.DB"_qs)), (QStringList{u"10000002"_qs, u"10000003"_qs}));
        window.reset();
        db.reset();
    }
}

TEST_F(SendTest, ToDiskWithTheDefaultPathTheTableLandsInTheDrivesRoot)
{
    open(u"9"_qs);
    sell(u"10000002"_qs, QDate(2552, 1, 30));
    QDir().mkpath(platform::Paths::driveFolder(QLatin1Char('A')));

    send(u"300152"_qs, u"300152"_qs);

    EXPECT_EQ(db->messages.texts(), QStringList{u"Save file to A:\\ complete."_qs});
    EXPECT_EQ(policiesIn(platform::Paths::driveFolder(QLatin1Char('A')) + u"/MOTOR.DB"_qs), QStringList{u"10000002"_qs});
    EXPECT_EQ(transferMark(u"10000002"_qs), QString()); // the full edition does not mark
}

// The report button prints the policies keyed in the range, whatever the code, and
// sends nothing.
TEST_F(SendTest, TheReportButtonPreviewsTheTransferReportOfTheRange)
{
    for (const QString &reportCode : {u"8"_qs, u"9"_qs}) {
        SCOPED_TRACE(reportCode.toStdString());
        open(reportCode);
        sell(u"10000001"_qs, QDate(2552, 1, 29));
        sell(u"10000003"_qs, QDate(2552, 2, 1));
        sell(u"10000002"_qs, QDate(2552, 1, 30));
        for (const auto &[label, digits] : {std::pair{u"วันที่ส่งข้อมูล"_qs, u"300152"_qs}, std::pair{u"ถึงวันที่"_qs, u"010252"_qs}})
            typeInto(field<widgets::DateEdit>(window.get(), label), digits);
        QString previewTitle;
        PreviewCatcher previews([&](reportwriter::PreviewDialog &p) {
            previewTitle = p.windowTitle();
            screenshot(&p, u"TSelDate2-report"_qs);
        });

        clickButton(window.get(), u"รายงาน"_qs);

        ASSERT_EQ(previews.count(), 1);
        const reportwriter::DisplayPage &page = previews.last().pages.at(0);
        QStringList rows, title;
        for (const auto &item : page.items) {
            if (item.name == u"POLNO"_qs)
                rows << item.text;
            if (item.name == u"QRLabel40"_qs || item.name == u"QRLabel43"_qs)
                title << item.text;
        }
        EXPECT_EQ(rows, (QStringList{u"10000002"_qs, u"10000003"_qs}));
        EXPECT_EQ(title, (QStringList{u"รายงานการส่งข้อมูลประจำวันที่"_qs, u"30/01/2552-01/02/2552"_qs}));
        EXPECT_TRUE(previewTitle.contains(window->windowTitle())) << previewTitle.toStdString();
        EXPECT_TRUE(db->messages.texts().isEmpty());
        EXPECT_FALSE(QFile::exists(real(u"C:\\Qalmotor\\Transfer\\MOTOR.DB"_qs))) << "the report sends nothing";
        window.reset();
        db.reset();
    }
}

// A reply the client cannot read ends that day's upload with its message; the
// connection is gone, so the days after it are named as not sent, and no policy is
// marked as sent (basic edition).
TEST_F(SendTest, AReplyTheClientCannotReadSendsAndMarksNothing)
{
    FtpServer server({u"--garble"_qs, u"2552-01-30"_qs});
    open(u"8"_qs, false);
    useServer(server);
    sell(u"10000001"_qs, QDate(2552, 1, 30));
    sell(u"10000002"_qs, QDate(2552, 1, 31));

    send(u"300152"_qs, u"310152"_qs);

    EXPECT_EQ(db->messages.texts(),
              (QStringList{u"ไม่สามารถเข้า 2552-01-30"_qs, u"การติดต่อกับ บ.ควาลฯ ขาดหาย ไม่ได้ส่งข้อมูลวันที่ 31/01/2552"_qs, done}));
    EXPECT_FALSE(server.commands().contains(u"STOR MOTOR.DB"_qs));
    EXPECT_EQ(transferMark(u"10000001"_qs), QString());
    EXPECT_EQ(transferMark(u"10000002"_qs), QString());
}
