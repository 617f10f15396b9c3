// What a clerk feels: the time from a key or a click to the answer, for each action at
// the counter, on three years of a busy branch (`qalmotor-setup --demo --years 3`).
// The real windows run in this one process, offscreen, driven as the window tests
// drive them. Each action is also timed on a branch with a twentieth of the sales
// (same generator, same days) as the baseline of the same run, so the ratio shows what
// the years of data cost. Runs on SQLite and, when QALMOTOR_FB_HOST and
// QALMOTOR_FB_DIR name a server, on Firebird; ends with the slowest single-row action
// and the slowest first page of each database.
//
// A single-row action should answer within 0.1 s, the first page of a report or a
// search result within 1 s.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "data/dm.h"
#include "data/installer.h"
#include "edition/edition.h"
#include "firebird_server.h"
#include "payment/windows/trecall.h"
#include "payment/windows/workinglistgrid.h"
#include "platform/aliasregistry.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "policy/windows/tenquiry.h"
#include "policy/windows/tfmotoredit.h"
#include "policy/windows/tmotoradd.h"
#include "recording_messages.h"
#include "report/windows/tseldate.h"
#include "report/windows/tselmonth.h"
#include "reportwriter/preview.h"
#include "temp_stores.h"
#include "transfer/windows/timport.h"
#include "transfer/windows/tseldate2.h"
#include "widgets/dbgrid.h"
#include "widgets/maskededit.h"
#include "window_test.h"

using namespace windowtest;

namespace {

// SingleRow is held to 0.1 s and FirstPage to 1 s in the line printed last; Whole is only shown in
// the table.
enum class Kind { SingleRow, FirstPage, Whole };

// The baseline branch has a twentieth of the sales.
constexpr double kBaselineScale = 0.05;

// One row of the table; the rows of the busy and baseline branches are paired by position, so both
// runs must record in the same order.
struct Timing {
    QString name;
    Kind kind;
    double ms;
};

// Times one action from the key or click to the moment the event loop has nothing
// left to do for it (what was queued by the action has run, the window is painted).
class Stopwatch
{
public:
    // The action runs, then the event loop once, so work the action queued is inside the measured
    // time; BENCH_TRACE prints each name first, so a run that hangs shows where.
    void time(const QString &name, Kind kind, const std::function<void()> &action)
    {
        if (qEnvironmentVariableIsSet("BENCH_TRACE"))
            std::printf("  > %s\n", qPrintable(name));
        QElapsedTimer clock;
        clock.start();
        action();
        QApplication::processEvents();
        record(name, kind, clock.nsecsElapsed() / 1e6);
    }
    // For times measured elsewhere, such as a preview's pages or the ticks in the working list.
    void record(const QString &name, Kind kind, double ms) { m_timings.append({name, kind, ms}); }
    const QList<Timing> &timings() const { return m_timings; }

private:
    QList<Timing> m_timings;
};

// Times a report from the click that asks for it to its first page on screen in the
// preview, then to its last page, and closes the preview as a person does.
class PreviewTimer
{
public:
    // Polls every millisecond; the timer can only fire while ask() runs an event loop of its own,
    // such as that of a modal preview.
    PreviewTimer(Stopwatch &watch, const QString &name) : m_watch(watch), m_name(name)
    {
        m_poll.setInterval(1);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { look(); });
    }
    void run(const std::function<void()> &ask)
    {
        m_clock.start();
        m_poll.start();
        ask();
        m_poll.stop();
        // No visible preview was found while ask() ran, so nothing was recorded for it.
        if (!m_seen)
            std::printf("  (%s showed no preview)\n", qPrintable(m_name));
    }

private:
    // The first page shows while the rest of a long report is laid out; the last page
    // once the preview holds every page.
    void look()
    {
        // The visible preview is looked for among the top-level windows.
        reportwriter::PreviewDialog *preview = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<reportwriter::PreviewDialog *>(w); p && p->isVisible())
                preview = p;
        // m_looking keeps a poll that fires during the processEvents calls below from starting a
        // second look.
        if (!preview || m_looking)
            return;
        m_looking = true;
        QPrintPreviewWidget *view = preview->previewWidget();
        if (!m_seen) {
            m_seen = true;
            // The page is painted before the time is taken, so the first page counts as shown.
            view->repaint();
            m_watch.record(m_name + QStringLiteral(": first page"), Kind::FirstPage, m_clock.nsecsElapsed() / 1e6);
        }
        // Still laying out: the first page is recorded once, and the poll comes back later for the
        // last page.
        if (preview->layingOut()) {
            m_looking = false;
            return;
        }
        QApplication::processEvents();
        // The view moves to the last page and paints it before the time is taken, and the page
        // count goes into the name.
        view->setCurrentPage(view->pageCount());
        view->repaint();
        QApplication::processEvents();
        m_watch.record(m_name + QStringLiteral(": last page (%1 pages)").arg(view->pageCount()), Kind::Whole,
                       m_clock.nsecsElapsed() / 1e6);
        // Closing the preview ends its event loop, so ask() returns.
        preview->reject();
        m_poll.stop();
        m_looking = false;
    }

    Stopwatch &m_watch;
    QString m_name;
    QTimer m_poll;
    QElapsedTimer m_clock;
    bool m_seen = false;
    bool m_looking = false;
};

// A missing label is printed and null is returned to the caller.
QWidget *at(QWidget *window, const QString &label)
{
    QWidget *w = widgets::fieldByLabel(window, label);
    if (!w)
        std::printf("  no field labelled %s\n", qPrintable(label));
    return w;
}

void key(QWidget *window, const QString &label, const QString &text)
{
    // Typing and then leaving the field puts the field's leave handling inside the timed step.
    retypeAndLeave(at(window, label), text);
}

// Opens a drop-down list, moves to the entry that starts with `text` and closes it
// with Enter.
void choose(QWidget *window, const QString &label, const QString &text)
{
    // If no entry starts with the text, the first entry is chosen.
    auto *box = qobject_cast<QComboBox *>(at(window, label));
    box->setFocus(Qt::MouseFocusReason);
    int index = 0;
    for (int i = 0; i < box->count(); ++i)
        if (box->itemText(i).startsWith(text)) {
            index = i;
            break;
        }
    box->showPopup();
    QAbstractItemView *view = box->view();
    // Waits until the popup is shown, so the Enter reaches its list.
    QTest::qWaitForWindowExposed(view->window());
    view->setCurrentIndex(view->model()->index(index, box->modelColumn()));
    QTest::keyClick(view, Qt::Key_Return);
}

// Selects and deletes the old text, then types from the start of the field.
void retype(QLineEdit *box, const QString &digits)
{
    box->setFocus(Qt::MouseFocusReason);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClick(box, Qt::Key_Home);
    typeText(box, digits);
}

// A DBGrid is counted through its dataset model, any other view through its model, and a view
// without a model counts 0.
int rowsOf(const QAbstractItemView *grid)
{
    if (const auto *dbgrid = qobject_cast<const widgets::DBGrid *>(grid))
        return dbgrid->datasetModel()->rowCount();
    return grid->model() ? grid->model()->rowCount() : 0;
}

// The branch's installation for one run: the clock on Thursday 12 February 2009
// (12/02/2552), the busy branch up to that day at the share given, and compulsory
// policies of the company's own forms not yet sold, for the sales of the run.
class Branch
{
public:
    // The clock is fixed so both scales build their data up to the same day, and the dated
    // searches below find the same days.
    Branch(double scale, const std::optional<firebird_server::InstallationPaths> &server)
    {
        edition::set(edition::Edition::Full);
        platform::Clock::setFixed(QDateTime(QDate(2009, 2, 12), QTime(10, 0)));
        data::InstallOptions options;
        options.demo = true;
        options.demoYears = 3;
        options.demoScale = scale;
        // Without a server the installation uses its own default database.
        if (server) {
            options.firebirdHost = server->host;
            options.prbPath = server->prbPath;
            options.motorPath = server->motorPath;
        }
        QElapsedTimer clock;
        clock.start();
        // The installation, demo data included, is timed and reported as setup.
        data::Installer(options).run();
        m_setupSeconds = clock.elapsed() / 1000.0;
        // Database1 takes the compulsory policies below; MOTOR is read from Database2.
        m_dm = std::make_unique<TDm>(platform::AliasRegistry());
        engine::Transaction t(m_dm->Database1);
        // Three compulsory policies, P9000001 to P9000003, each with a sticker of status '1'; the
        // sale's two rounds use the first two.
        for (int i = 1; i <= 3; ++i) {
            const QString polno = QStringLiteral("P900000%1").arg(i);
            m_dm->Database1.exec(QStringLiteral("insert into PRB (POLNO, STICKNO, PRBTYPE, PREFIX, FNAME, LNAME, ADDR1, PROVINCE, "
                                                "POSTCODE, CODE, BRAND, REGNO, SEAT, CSIZE, WEIGHT, CHASSI, MOTORNO, PREM, STAMP, "
                                                "TAX, NETPREM) values (?,?,'1',1,?,?,?,1,'10110','1.10','TOYOTA',?,5,1500,1200,?,?,"
                                                "600,3,42.21,645.21)"),
                                 {polno, QStringLiteral("S90000000%1").arg(i), QStringLiteral("ทดสอบ"), QStringLiteral("ขายหน้าร้าน"),
                                  QStringLiteral("%1 ถนนสุขุมวิท").arg(i), QStringLiteral("9ฮฮ %1").arg(9000 + i),
                                  QStringLiteral("BENCH%1").arg(i), QStringLiteral("BENCHEN%1").arg(i)});
            m_dm->Database1.exec(QStringLiteral("insert into STICKER (POLNO, STICKNO, STATUS, AGENT) values (?,?,'1','0001')"),
                                 {polno, QStringLiteral("S90000000%1").arg(i)});
        }
        t.commit();
    }
    // The data module is released before the clock is reset; m_stores goes after the destructor
    // body.
    ~Branch()
    {
        m_dm.reset();
        platform::Clock::reset();
    }
    double setupSeconds() const { return m_setupSeconds; }
    int policies() { return m_dm->Database2.scalar(QStringLiteral("select count(*) from MOTOR")).toInt(); }
    engine::Connection &motor() { return m_dm->Database2; }
    RecordingMessages messages;

private:
    TempStores m_stores;
    std::unique_ptr<TDm> m_dm;
    double m_setupSeconds = 0;
};

// Only error messages are printed, but every message is cleared, so each group of actions reports
// its own.
void reportUnexpected(RecordingMessages &messages, const char *where)
{
    for (const RecordedMessage &m : messages.shown())
        if (m.kind == widgets::MessageKind::Error)
            std::printf("  message during %s: %s\n", where, qPrintable(m.text));
    messages.clear();
}

// Two rounds on one window: the first times each step and the save, the second fills the form
// untimed and times the printed schedule before saving.
void sale(Stopwatch &watch, Branch &branch)
{
    std::unique_ptr<TMotorAdd> window;
    watch.time(QStringLiteral("open the sale window"), Kind::SingleRow, [&] {
        Dm->MotorTDs->setEnabled(false); // as the menu command does
        window = std::make_unique<TMotorAdd>(false);
        showWindow(window.get());
    });
    for (int round = 1; round <= 2; ++round) {
        const bool timed = round == 1;
        const auto step = [&](const QString &name, const std::function<void()> &action) {
            if (timed)
                watch.time(name, Kind::SingleRow, action);
            else
                action();
        };
        // Steps follow the form: create, compulsory number, package, model, car year, end date
        // 12/02/2553, agent, paid amount.
        step(QStringLiteral("สร้าง"), [&] { clickButton(window.get(), QStringLiteral("สร้าง")); });
        step(QStringLiteral("leave the compulsory number"),
             [&] { key(window.get(), QStringLiteral("กรมธรรม์พรบ."), QStringLiteral("P900000%1").arg(round)); });
        step(QStringLiteral("choose the package"), [&] { choose(window.get(), QStringLiteral("รหัส"), QStringLiteral("110")); });
        step(QStringLiteral("choose the model"), [&] { choose(window.get(), QStringLiteral("รุ่นรถ"), QStringLiteral("VIOS")); });
        step(QStringLiteral("leave the car year"), [&] { key(window.get(), QStringLiteral("ปีรถ (คศ.)"), QStringLiteral("2006")); });
        step(QStringLiteral("leave the end date (rating)"),
             [&] { key(window.get(), QStringLiteral("วันที่สิ้นสุด"), QStringLiteral("120253")); });
        step(QStringLiteral("choose the agent"), [&] { choose(window.get(), QStringLiteral("ตัวแทน"), QStringLiteral("1002")); });
        step(QStringLiteral("leave the paid amount"), [&] { key(window.get(), QStringLiteral("ชำระเงิน"), QStringLiteral("500")); });
        if (round == 1) {
            watch.time(QStringLiteral("บันทึก (checks, duplicate check, save)"), Kind::SingleRow,
                       [&] { clickButton(window.get(), QStringLiteral("บันทึก")); });
        } else {
            PreviewTimer preview(watch, QStringLiteral("print the schedule"));
            preview.run([&] { clickButton(window.get(), QStringLiteral("พิมพ์ตารางกรมธรรม์")); });
            clickButton(window.get(), QStringLiteral("บันทึก"));
        }
        reportUnexpected(branch.messages, "the sale");
    }
    // After the two saves the window should be back to idle.
    if (window->state() != TMotorAdd::State::Idle)
        std::printf("  the sale window did not end idle\n");
}

void amendmentSearch(Stopwatch &watch, Branch &branch)
{
    std::unique_ptr<TFMotorEdit> window;
    watch.time(QStringLiteral("open the amendment search"), Kind::SingleRow, [&] {
        window = std::make_unique<TFMotorEdit>();
        showWindow(window.get());
    });
    const struct {
        const char16_t *label, *typed, *name;
    } searches[] = {{u"เลขทะเบียน", u"1กข", u"amendment search: registration 1กข"},
                    {u"ชื่อผู้เอาประกัน", u"สม", u"amendment search: name สม"}};
    for (const auto &s : searches) {
        // Only the search click is timed, not the typing.
        typeInto(at(window.get(), QString::fromUtf16(s.label)), QString::fromUtf16(s.typed));
        watch.time(QString::fromUtf16(s.name), Kind::FirstPage, [&] { clickButton(window.get(), QStringLiteral("ค้นหา")); });
        std::printf("  %s: %d rows\n", qPrintable(QString::fromUtf16(s.name)), rowsOf(window->DBGrid1));
    }
    reportUnexpected(branch.messages, "the amendment search");
}

void enquiry(Stopwatch &watch, Branch &branch)
{
    std::unique_ptr<TEnquiry> window;
    watch.time(QStringLiteral("open the enquiry"), Kind::SingleRow, [&] {
        window = std::make_unique<TEnquiry>();
        showWindow(window.get());
    });
    typeInto(at(window.get(), QStringLiteral("นามสกุล")), QStringLiteral("ใจ"));
    watch.time(QStringLiteral("enquiry: family name ใจ"), Kind::FirstPage, [&] { clickButton(window.get(), QStringLiteral("ค้นหา")); });
    std::printf("  enquiry: %d rows\n", rowsOf(window->DBGrid1));
    reportUnexpected(branch.messages, "the enquiry");
}

void payment(Stopwatch &watch, Branch &branch)
{
    std::unique_ptr<TRecAll> window;
    // Timed as a first page, since opening includes prepare() as well as building the window.
    watch.time(QStringLiteral("open the payment window"), Kind::FirstPage, [&] {
        TRecAll::prepare();
        window = std::make_unique<TRecAll>();
        showWindow(window.get());
    });
    // The search covers 01/11/2551 to 12/02/2552.
    retype(window->fromDateBox, QStringLiteral("011151"));
    retype(window->toDateBox, QStringLiteral("120252"));
    watch.time(QStringLiteral("payment search: cover from 01/11/2551"), Kind::FirstPage,
               [&] { QTest::mouseClick(window->policySearchButton, Qt::LeftButton); });
    QTableView *grid = window->workingList;
    const int rows = rowsOf(grid);
    std::printf("  payment search: %d rows\n", rows);
    double slowest = 0, total = 0;
    // Ticks at most the first 50 rows, timing each click together with the events it queues.
    for (int line = 0; line < std::min(rows, 50); ++line) {
        const QModelIndex cell = grid->model()->index(line, 0);
        // Scrolled first, so the row's rectangle lies within the viewport when it is clicked.
        grid->scrollTo(cell);
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        QApplication::processEvents();
        const double ms = clock.nsecsElapsed() / 1e6;
        slowest = std::max(slowest, ms);
        total += ms;
    }
    // The slowest tick counts as a single-row action, the sum of the ticks as a whole.
    watch.record(QStringLiteral("tick one policy (slowest of 50)"), Kind::SingleRow, slowest);
    watch.record(QStringLiteral("tick 50 policies"), Kind::Whole, total);
    watch.time(QStringLiteral("leave the working list (totals of the ticks)"), Kind::SingleRow,
               [&] { window->paymentTotalBox->setFocus(Qt::MouseFocusReason); });
    reportUnexpected(branch.messages, "the payment window");
}

void reports(Stopwatch &watch, Branch &branch)
{
    {
        reportwindows::TSelDate daily(QStringLiteral("1"));
        showWindow(&daily);
        retype(field<QLineEdit>(&daily, QStringLiteral("วันที่")), QStringLiteral("110252"));
        retype(field<QLineEdit>(&daily, QStringLiteral("ถึง")), QStringLiteral("110252"));
        PreviewTimer(watch, QStringLiteral("daily list of 11/02/2552")).run([&] { clickButton(&daily, QStringLiteral("ตกลง")); });
        retype(field<QLineEdit>(&daily, QStringLiteral("วันที่")), QStringLiteral("010151"));
        retype(field<QLineEdit>(&daily, QStringLiteral("ถึง")), QStringLiteral("311251"));
        PreviewTimer(watch, QStringLiteral("yearly: daily list of 2551")).run([&] { clickButton(&daily, QStringLiteral("ตกลง")); });
    }
    {
        reportwindows::TSelMonth monthly;
        showWindow(&monthly);
        retype(field<QLineEdit>(&monthly, QStringLiteral("ประจำเดือน")), QStringLiteral("0352"));
        PreviewTimer(watch, QStringLiteral("monthly: renewal notices 03/2552")).run([&] { clickButton(&monthly, QStringLiteral("ตกลง")); });
    }
    reportUnexpected(branch.messages, "the reports");
}

void sendAndReceive(Stopwatch &watch, Branch &branch)
{
    QDir().mkpath(platform::Paths::driveFolder(QLatin1Char('A')));
    {
        // Kept in a variable that outlives the window, because the window holds a reference to it.
        const QString toDisk = QStringLiteral("9"); // the window keeps a reference to the main window's code
        TSelDate2 send(toDisk);
        showWindow(&send);
        for (const QString &label : {QStringLiteral("วันที่ส่งข้อมูล"), QStringLiteral("ถึงวันที่")}) {
            auto *box = field<widgets::DateEdit>(&send, label);
            box->clearEntry();
            typeInto(box, QStringLiteral("110252"));
        }
        watch.time(QStringLiteral("send: the table of 11/02/2552 to disk"), Kind::Whole,
                   [&] { clickButton(&send, QStringLiteral("ส่งข้อมูล")); });
    }
    reportUnexpected(branch.messages, "the send");
    // The day's policies come back through the receive, as another branch's would.
    const auto policies = [&] { return branch.motor().scalar(QStringLiteral("select count(*) from MOTOR")).toInt(); };
    const int before = policies();
    // Deletes the day's rows after they were sent; the number deleted names the receive and is
    // compared afterwards.
    const int day = branch.motor().exec(QStringLiteral("delete from MOTOR where KEYDATE = ?"), {QDate(2552, 2, 11)});
    TImport receive;
    showWindow(&receive);
    watch.time(QStringLiteral("receive: the table of one day (%1 policies)").arg(day), Kind::Whole,
               [&] { clickButton(&receive, QStringLiteral("ตกลง")); });
    if (policies() != before)
        std::printf("  the receive brought back %d of %d policies\n", policies() - before + day, day);
    reportUnexpected(branch.messages, "the receive");
}

// A new branch for each scale; the order of the actions fixes the order of the timings that run()
// pairs.
QList<Timing> measure(double scale, const std::optional<firebird_server::InstallationPaths> &server, int *policies,
                      double *setupSeconds)
{
    Branch branch(scale, server);
    *policies = branch.policies();
    *setupSeconds = branch.setupSeconds();
    Stopwatch watch;
    sale(watch, branch);
    amendmentSearch(watch, branch);
    enquiry(watch, branch);
    payment(watch, branch);
    reports(watch, branch);
    sendAndReceive(watch, branch);
    return watch.timings();
}

// Prints the database's table of actions; returns its line of the slowest actions,
// which the run prints last, one line per database.
QString run(const char *database, const std::optional<firebird_server::InstallationPaths> &full,
            const std::optional<firebird_server::InstallationPaths> &small)
{
    int policies = 0, basePolicies = 0;
    double setup = 0, baseSetup = 0;
    // BENCH_NO_BASELINE=1 leaves the baseline out while a change is being tried.
    const QList<Timing> base = qEnvironmentVariableIsSet("BENCH_NO_BASELINE")
        ? QList<Timing>()
        : measure(kBaselineScale, small, &basePolicies, &baseSetup);
    const QList<Timing> busy = measure(1.0, full, &policies, &setup);
    std::printf("\n%s: %d policies (setup %.1f s); baseline %d policies\n", database, policies, setup, basePolicies);
    std::printf("%s %10s %10s %7s\n", qPrintable(QStringLiteral("action").leftJustified(56)), "ms", "baseline", "ratio");
    const Timing *slowRow = nullptr, *slowPage = nullptr;
    for (int i = 0; i < busy.size(); ++i) {
        const Timing &t = busy[i];
        // The busy and baseline timings are paired by position; a missing baseline gives 0 and a
        // ratio of 0.
        const double b = i < base.size() ? base[i].ms : 0;
        std::printf("%s %10.1f %10.1f %7.2f\n", qPrintable(t.name.leftJustified(56)), t.ms, b, b > 0 ? t.ms / b : 0.0);
        // Only single-row actions and first pages can be the slowest; whole-report times are left
        // out.
        if (t.kind == Kind::SingleRow && (!slowRow || t.ms > slowRow->ms))
            slowRow = &t;
        if (t.kind == Kind::FirstPage && (!slowPage || t.ms > slowPage->ms))
            slowPage = &t;
    }
    // "-" and 0 ms when no timing of that kind was recorded.
    return QStringLiteral("%1: slowest single-row action: %2 %3 ms; slowest first page: %4 %5 ms")
        .arg(QLatin1String(database), slowRow ? slowRow->name : QStringLiteral("-"),
             QString::number(slowRow ? slowRow->ms : 0.0, 'f', 0), slowPage ? slowPage->name : QStringLiteral("-"),
             QString::number(slowPage ? slowPage->ms : 0.0, 'f', 0));
}

} // namespace

int main(int argc, char **argv)
{
    // Set before the QApplication exists, so the windows open offscreen; stdout is unbuffered so
    // progress lines show at once.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QApplication app(argc, argv);
    // BENCH_FIREBIRD_ONLY=1 leaves SQLite out while a Firebird change is being tried.
    QStringList slowest;
    if (!qEnvironmentVariableIsSet("BENCH_FIREBIRD_ONLY"))
        slowest << run("SQLite", std::nullopt, std::nullopt);
    // Firebird gets two new installations, one busy and one small, for the full run and its
    // baseline.
    if (firebird_server::available())
        slowest << run("Firebird", firebird_server::newInstallation(QStringLiteral("benchbusy")),
                       firebird_server::newInstallation(QStringLiteral("benchsmall")));
    else
        std::printf("\nFirebird: skipped (QALMOTOR_FB_HOST and QALMOTOR_FB_DIR are not set)\n");
    std::printf("\n");
    for (const QString &line : slowest)
        std::printf("%s\n", qPrintable(line));
    return 0;
}
