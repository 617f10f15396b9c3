// A branch under load: N counters (processes of this program, each with its own
// connection) share one database for a bounded time, each selling (a stock number
// claimed and the policy stored in one transaction), paying a policy's outstanding
// amount, and amending a policy, on a few policies at once so that they meet. At the
// end the database is checked:
//   - every stock number is used at most once and every sold policy's number is
//     marked used (and no number is marked used without its policy);
//   - the PAY rows of each policy add up to its paid amount;
//   - no outstanding amount is below zero, and paid plus outstanding is the premium;
//   - no row is lost: the sales, PAY rows and history rows the counters stored are
//     all there.
// It prints the throughput, the worst save time under load as a ratio of the mean
// save time of one counter alone (measured first in the same run), and last the line
// "invariants: held" or the invariant that broke.
//
//   bench_branch_load [--counters N] [--seconds S] [--server sqlite|firebird]
//
// Firebird needs QALMOTOR_FB_HOST and QALMOTOR_FB_DIR (as the tests); without them the
// run ends with exit code 77 (skipped).
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <cstdio>
#include <random>

#include "data/datasetfields.h"
#include "data/schema.h"
#include "engine/connection.h"
#include "engine/dberror.h"
#include "engine/tabledataset.h"
#include "payment/paymentreceipt.h"
#include "policy/history.h"
#include "policy/stocknumber.h"

namespace {

// The payments and amendments pick among the latest twelve numbers sold, so counters meet on the
// same rows; with the highest number 00000340, hotPolicy picks one of 00000329 to 00000340.
constexpr int kHotPolicies = 12; // the latest policies, which every counter pays and amends
const char *const kPassword = "zovuroruv";

// Passed to each counter process as --server and --target, so every process opens the same
// database.
struct Target
{
    bool firebird = false;
    QString where; // the SQLite file, or host:path
};

// SQLite is opened by its file path; Firebird by host:path, as SYSDBA with the password above.
void open(engine::Connection &c, const Target &target)
{
    if (target.firebird)
        c.openFirebird(target.where, QStringLiteral("SYSDBA"), QString::fromLatin1(kPassword));
    else
        c.openSqlite(target.where);
}

// What one counter did and stored.
struct Tally
{
    // Counts summed over all counters by add(); sales, payRows and amendments are compared with
    // the stored rows at the end, the refusals and conflicts are only printed.
    qint64 sales = 0, payRows = 0, payments = 0, payRefused = 0, amendments = 0, amendRefused = 0;
    qint64 conflicts = 0, errors = 0, noStock = 0;
    // worstMs is the longest single save and totalMs the sum of all save times, both in
    // milliseconds and both only over saves that were stored.
    double worstMs = 0, totalMs = 0;
    // Refused, conflicting and failed attempts are not saves, so throughput and mean save time
    // count only stored work.
    qint64 saves() const { return sales + payments + amendments; }
    // Counts and totals add up; worstMs takes the larger, so the sum's worst is the worst save of
    // any counter.
    void add(const Tally &o)
    {
        sales += o.sales, payRows += o.payRows, payments += o.payments, payRefused += o.payRefused;
        amendments += o.amendments, amendRefused += o.amendRefused, conflicts += o.conflicts, errors += o.errors;
        noStock += o.noStock, totalMs += o.totalMs, worstMs = std::max(worstMs, o.worstMs);
    }
    // A counter prints this as its last line on stdout: the word "tally" and eleven values, the
    // two times with three decimals, in the order parse() reads them back.
    QString line() const
    {
        return QStringLiteral("tally %1 %2 %3 %4 %5 %6 %7 %8 %9 %10 %11")
            .arg(sales).arg(payRows).arg(payments).arg(payRefused).arg(amendments).arg(amendRefused)
            .arg(conflicts).arg(errors).arg(noStock).arg(worstMs, 0, 'f', 3).arg(totalMs, 0, 'f', 3);
    }
    // Reads the line that line() wrote; field 0 is the word "tally" and is skipped.
    static Tally parse(const QString &line)
    {
        const QStringList f = line.split(QLatin1Char(' '));
        Tally t;
        // A line that does not split into exactly twelve fields gives an all-zero tally, so it
        // adds nothing to the sum.
        if (f.size() != 12)
            return t;
        t.sales = f[1].toLongLong(), t.payRows = f[2].toLongLong(), t.payments = f[3].toLongLong();
        t.payRefused = f[4].toLongLong(), t.amendments = f[5].toLongLong(), t.amendRefused = f[6].toLongLong();
        t.conflicts = f[7].toLongLong(), t.errors = f[8].toLongLong(), t.noStock = f[9].toLongLong();
        t.worstMs = f[10].toDouble(), t.totalMs = f[11].toDouble();
        return t;
    }
};

// Numbers are zero-padded to eight digits (42 becomes "00000042"), the same text for the stock
// rows and for the hot policies, so the POLNO comparisons match.
QString numberText(int n)
{
    return QStringLiteral("%1").arg(n, 8, 10, QLatin1Char('0'));
}

// One counter: sells, pays and amends until the time is up.
Tally runCounter(const Target &target, int counter, double seconds)
{
    // Each counter runs in its own process with its own connection, so the database, not one
    // shared connection, arbitrates between them.
    engine::Connection c(QStringLiteral("QalMotor"));
    open(c, target);
    // Only the amendments use this dataset over all MOTOR columns; they locate a row in it and
    // edit it.
    engine::TableDataset motorT(&c, QStringLiteral("MOTOR"), QStringLiteral("MotorT"));
    data::addTableColumns(motorT, QStringLiteral("MOTOR"));
    motorT.open();
    const platform::Workstation who{QStringLiteral("counter%1").arg(counter), QStringLiteral("bench")};
    // A different fixed seed for each counter (counter 3 seeds 20070530), so the counters do not
    // draw the same operations.
    std::mt19937 random(20070527u + unsigned(counter));
    Tally tally;
    QElapsedTimer clock;
    clock.start();
    // Numbers this counter's amendments, so each one writes a name not yet stored.
    int amendment = 0;
    auto hotPolicy = [&]() -> QString {
        // Reads the current highest number on every call, so it follows the sales of all counters;
        // an empty result, before any sale, makes the payment and the amendment skip.
        const QString last = c.scalar(QStringLiteral("select max(POLNO) from MOTOR")).toString();
        if (last.isEmpty())
            return {};
        // The offset is subtracted from the number's integer value and the result is kept at 1 or
        // above, then padded again.
        return numberText(std::max(1, last.toInt() - int(random() % kHotPolicies)));
    };
    while (clock.elapsed() < qint64(seconds * 1000)) {
        // 0 to 3 sells (40 %), 4 to 6 pays (30 %), 7 to 9 amends (30 %).
        const unsigned op = random() % 10;
        QElapsedTimer save;
        save.start();
        // Set only once a save is stored; only those saves enter the time figures.
        bool saved = false;
        try {
            if (op < 4) {
                // As the sale does: the number is claimed first (one statement that
                // takes it for exactly one counter), the policy stored after; a
                // store that fails gives the number back.
                const auto number = policy::claimNextStockNumber(c);
                // No number left in stock: counted and nothing is saved.
                if (!number) {
                    ++tally.noStock;
                } else {
                    // From 1000.00 up to 9999.99: 1000, plus 0 to 8999, plus 0.00 to 0.99.
                    const double premium = 1000 + int(random() % 9000) + (random() % 100) / 100.0;
                    try {
                        // PAID starts at 0 and OUTSTANDING at the premium, so paid plus
                        // outstanding equals the premium from the first row on.
                        c.exec(QStringLiteral("insert into MOTOR (POLNO, PRBPOLNO, FNAME, PREM, PAID, OUTSTANDING, "
                                              "STATUS, KEYDATE) values (?, ?, ?, ?, 0, ?, '1', ?)"),
                               {number->polno, number->polno, QStringLiteral("ผู้เอาประกัน %1").arg(number->polno),
                                premium, premium, QDate(2550, 5, 27)});
                    } catch (const engine::DbError &) {
                        // The claimed number goes back to stock before the error is rethrown;
                        // without this, a policy-less number marked used would break the check at
                        // the end.
                        policy::returnToStock(c, number->polno, false);
                        throw;
                    }
                    // Counted only once the insert has run; the final check compares this with the
                    // rows in MOTOR.
                    ++tally.sales;
                    saved = true;
                }
            } else if (op < 7) {
                const QString polno = hotPolicy();
                // With no policy the value is null, which converts to 0, so no payment is made.
                const QVariant listed =
                    polno.isEmpty() ? QVariant()
                                    : c.scalar(QStringLiteral("select OUTSTANDING from MOTOR where POLNO = ?"), {polno});
                // Amounts are handled in satang, as whole numbers, so the comparisons below are
                // exact.
                const payment::Satang outstanding = payment::toSatang(listed.toDouble());
                if (outstanding > 0) {
                    payment::PaymentLine line;
                    line.seq = 1;
                    line.type = QStringLiteral("เงินสด");
                    // One time in three the whole outstanding amount, otherwise 1 + (0 to
                    // outstanding - 1); with 50000 satang outstanding that is 1 to 50000, never
                    // zero and never more than is owed.
                    line.amount = random() % 3 == 0 ? outstanding : 1 + payment::Satang(random() % outstanding);
                    try {
                        // The outstanding amount as read goes along with the policy; a
                        // ChangedMeanwhile error is counted as a refusal, not as a failure.
                        payment::spreadPayment(c, {polno}, {line}, QDate(2007, 5, 27), {{polno, outstanding}});
                        ++tally.payments;
                        // One payment line is passed, so the count goes up by one PAY row for each
                        // payment stored.
                        ++tally.payRows;
                        saved = true;
                    } catch (const engine::DbError &e) {
                        if (e.kind() != engine::DbErrorKind::ChangedMeanwhile)
                            throw;
                        ++tally.payRefused;
                    }
                }
            } else {
                const QString polno = hotPolicy();
                // Nothing is amended when no policy is sold yet or the number is not found in the
                // dataset.
                if (!polno.isEmpty() && motorT.locate(QStringLiteral("POLNO"), polno)) {
                    motorT.edit();
                    motorT.setValue(QStringLiteral("FNAME"), QStringLiteral("แก้ไขโดยเครื่อง %1 ครั้งที่ %2").arg(counter).arg(++amendment));
                    try {
                        policy::postAmendment(c, motorT, who);
                        ++tally.amendments;
                        saved = true;
                    } catch (const engine::DbError &e) {
                        // The edit is cancelled so the dataset is out of edit state before the
                        // next locate; errors of any other kind go on to the outer handler.
                        motorT.cancel();
                        if (e.kind() != engine::DbErrorKind::ChangedMeanwhile)
                            throw;
                        ++tally.amendRefused;
                    }
                }
            }
        } catch (const engine::DbError &e) {
            // Errors from edit() or setValue() reach here with the dataset still editing;
            // cancelling keeps the next round from starting mid-edit.
            if (motorT.isEditing())
                motorT.cancel();
            // Lock conflicts and a busy file are counted as conflicts, the clerk's "try again";
            // any other error is printed and counted, and any error at all fails the run at the
            // end.
            if (e.kind() == engine::DbErrorKind::LockConflict || e.kind() == engine::DbErrorKind::FileBusy)
                ++tally.conflicts;
            else {
                ++tally.errors;
                std::fprintf(stderr, "counter %d: %s\n", counter, qPrintable(e.message()));
            }
        }
        if (saved) {
            // nsecsElapsed gives the time below one millisecond; 1500000 ns becomes 1.5 ms.
            const double ms = save.nsecsElapsed() / 1e6;
            tally.worstMs = std::max(tally.worstMs, ms);
            tally.totalMs += ms;
        }
    }
    return tally;
}

// Creates the Firebird database by writing a CREATE DATABASE statement to isql-fb on stdin; false
// if the tool does not start within 10 s, does not finish within 60 s or exits with a nonzero
// code.
bool createFirebirdDatabase(const QString &serverName)
{
    QProcess isql;
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q")});
    if (!isql.waitForStarted(10000))
        return false;
    isql.write(QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA' PASSWORD '%2' DEFAULT CHARACTER SET UTF8;\nQUIT;\n")
                   .arg(serverName, QString::fromLatin1(kPassword))
                   .toUtf8());
    // Closing stdin ends isql's input, so it runs the statements and quits.
    isql.closeWriteChannel();
    return isql.waitForFinished(60000) && isql.exitCode() == 0;
}

// A fresh branch database: the tables and a stock of numbers more than the counters
// can sell in the time.
void prepare(const Target &target, int stockNumbers)
{
    // Creates any missing tables, then fills POLMOTOR with the numbers 1 to stockNumbers, all with
    // STATUS '0'.
    engine::Connection c(QStringLiteral("QalMotor"));
    open(c, target);
    data::Schema::createMissingTables(c, data::DatabaseId::QalMotor);
    QList<QVariantList> rows;
    for (int n = 1; n <= stockNumbers; ++n)
        rows << QVariantList{numberText(n), QDate(2550, 5, 1)};
    // The whole stock is stored in one transaction and one commit.
    engine::Transaction t(c);
    c.execEach(QStringLiteral("insert into POLMOTOR (POLNO, RECDATE, STATUS) values (?, ?, '0')"), rows);
    t.commit();
}

// Runs `counters` processes of this program against the target; their tallies added.
Tally runCounters(const Target &target, int counters, double seconds)
{
    // Every counter starts before any is waited for, so they all run at the same time.
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int i = 0; i < counters; ++i) {
        auto p = std::make_unique<QProcess>();
        // The counters' stderr goes straight to this process's stderr; stdout is kept for the
        // tally.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The same program, started with the hidden --counter and --target options, runs as one
        // counter.
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--counter"), QString::number(i + 1), QStringLiteral("--seconds"), QString::number(seconds),
                  QStringLiteral("--target"), target.where, QStringLiteral("--server"),
                  target.firebird ? QStringLiteral("firebird") : QStringLiteral("sqlite")});
        processes.push_back(std::move(p));
    }
    Tally total;
    for (auto &p : processes) {
        // Waits up to the load time plus two minutes; the waits overlap because all processes
        // started together.
        p->waitForFinished(int(seconds * 1000) + 120000);
        const QStringList lines = QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Only the last non-empty line is parsed; a process that printed nothing (it failed or was
        // killed) adds one error, which fails the run.
        if (!lines.isEmpty())
            total.add(Tally::parse(lines.last()));
        else
            ++total.errors;
    }
    return total;
}

// The invariants over what is stored; empty when they all hold, else the first broken.
QString brokenInvariant(const Target &target, const Tally &stored)
{
    // Checks run in the order the messages are listed and stop at the first that fails.
    engine::Connection c(QStringLiteral("QalMotor"));
    open(c, target);
    auto count = [&](const char *sql) { return c.scalar(QString::fromLatin1(sql)).toLongLong(); };
    // Greater than zero as soon as any POLNO appears twice in MOTOR.
    if (count("select count(*) - count(distinct POLNO) from MOTOR") != 0)
        return QStringLiteral("a stock number is used by two policies");
    // Every policy must find its number in POLMOTOR with STATUS '1'.
    if (count("select count(*) from MOTOR m where not exists (select 1 from POLMOTOR p where p.POLNO = m.POLNO "
              "and p.STATUS = '1')") != 0)
        return QStringLiteral("a sold policy's number is not marked used");
    // Each number is stored once in POLMOTOR; with the check above, equal counts mean no number is
    // marked used without a policy.
    if (count("select count(*) from POLMOTOR where STATUS = '1'") != count("select count(*) from MOTOR"))
        return QStringLiteral("a number is marked used without its policy");
    // PAY amounts are summed per policy in satang; the numbers are trimmed on both sides so padded
    // values still match.
    QHash<QString, payment::Satang> payRows;
    for (engine::Rows rows = c.select(QStringLiteral("select POLNO, AMOUNT2 from PAY")); rows.next();)
        payRows[rows.value(0).toString().trimmed()] += payment::toSatang(rows.value(1).toDouble());
    for (engine::Rows rows = c.select(QStringLiteral("select POLNO, PREM, PAID, OUTSTANDING from MOTOR")); rows.next();) {
        const QString polno = rows.value(0).toString().trimmed();
        const payment::Satang premium = payment::toSatang(rows.value(1).toDouble());
        const payment::Satang paid = payment::toSatang(rows.value(2).toDouble());
        const payment::Satang outstanding = payment::toSatang(rows.value(3).toDouble());
        // A policy with no PAY rows gets 0 here, which matches a paid amount of 0.
        if (payRows.value(polno) != paid)
            return QStringLiteral("the PAY rows of policy %1 do not add up to its paid amount").arg(polno);
        if (outstanding < 0)
            return QStringLiteral("policy %1 has an outstanding amount below zero").arg(polno);
        // In satang, so a premium of 1234.56 is 123456 and the sum is checked exactly.
        if (paid + outstanding != premium)
            return QStringLiteral("policy %1: paid and outstanding are not its premium").arg(polno);
    }
    // Compared with what the counters reported stored, so more rows than reported fail as well as
    // fewer.
    if (count("select count(*) from MOTOR") != stored.sales)
        return QStringLiteral("a sold policy is lost (%1 stored, %2 sold)").arg(count("select count(*) from MOTOR")).arg(stored.sales);
    if (count("select count(*) from PAY") != stored.payRows)
        return QStringLiteral("a PAY row is lost or extra");
    if (count("select count(*) from POLICY_HISTORY") != stored.amendments)
        return QStringLiteral("an amendment's history is lost or extra");
    // Checked after the data, so a broken data invariant is reported ahead of the error count.
    if (stored.errors != 0)
        return QStringLiteral("%1 saves failed with an unexpected error").arg(stored.errors);
    return {};
}

} // namespace

// One program, two roles: with --counter it is a single counter, otherwise it prepares the
// databases, starts the counters and checks the result.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser options;
    options.addOption({QStringLiteral("counters"), QStringLiteral("counters at once"), QStringLiteral("n"), QStringLiteral("4")});
    options.addOption({QStringLiteral("seconds"), QStringLiteral("seconds of load"), QStringLiteral("s"), QStringLiteral("10")});
    options.addOption({QStringLiteral("server"), QStringLiteral("sqlite or firebird"), QStringLiteral("kind"), QStringLiteral("sqlite")});
    options.addOption({QStringLiteral("counter"), QStringLiteral("(inside) run as this counter"), QStringLiteral("n")});
    options.addOption({QStringLiteral("target"), QStringLiteral("(inside) the database"), QStringLiteral("where")});
    options.process(app);
    // At least half a second of load, whatever is given.
    const double seconds = std::max(0.5, options.value(QStringLiteral("seconds")).toDouble());
    Target target;
    target.firebird = options.value(QStringLiteral("server")) == QLatin1String("firebird");

    // Counter mode prints its tally as its only line on stdout; a platform::Error ends it with
    // code 1 and no tally, which the parent counts as an error.
    if (options.isSet(QStringLiteral("counter"))) {
        target.where = options.value(QStringLiteral("target"));
        try {
            const Tally t = runCounter(target, options.value(QStringLiteral("counter")).toInt(), seconds);
            std::printf("%s\n", qPrintable(t.line()));
        } catch (const platform::Error &e) {
            std::fprintf(stderr, "counter: %s\n", qPrintable(e.message()));
            return 1;
        }
        return 0;
    }

    // At least one counter.
    const int counters = std::max(1, options.value(QStringLiteral("counters")).toInt());
    // Holds the SQLite files; the directory is removed when the run ends.
    QTemporaryDir dir;
    // SQLite: an empty file in the temporary directory. Firebird: a database in QALMOTOR_FB_DIR,
    // named after the run and ten characters of a UUID so that runs do not collide.
    auto fresh = [&](const QString &name) -> bool {
        if (!target.firebird) {
            target.where = dir.filePath(name + QStringLiteral(".db"));
            QFile(target.where).open(QIODevice::WriteOnly);
            return true;
        }
        const QString path = qEnvironmentVariable("QALMOTOR_FB_DIR") + QStringLiteral("/branchload_%1_%2.fdb")
                                 .arg(name, QUuid::createUuid().toString(QUuid::Id128).left(10));
        target.where = qEnvironmentVariable("QALMOTOR_FB_HOST") + QLatin1Char(':') + path;
        return createFirebirdDatabase(target.where);
    };
    if (target.firebird && (qEnvironmentVariableIsEmpty("QALMOTOR_FB_HOST") || qEnvironmentVariableIsEmpty("QALMOTOR_FB_DIR"))) {
        std::printf("skipped: no Firebird server (QALMOTOR_FB_HOST and QALMOTOR_FB_DIR are not set)\n");
        return 77;
    }
    // 80 numbers per counter-second, at least 1000; 4 counters for 10 s get 3200.
    auto stockFor = [](int n, double s) { return std::max(1000, int(n * s * 80)); };
    // Removes the Firebird file by the part of target.where after the first colon, the path on the
    // server.
    auto dropFirebird = [&] {
        if (target.firebird)
            QFile::remove(target.where.section(QLatin1Char(':'), 1));
    };
    try {
        // The baseline: one counter alone, on a branch of its own.
        if (!fresh(QStringLiteral("alone"))) {
            std::printf("invariants: not checked (the database could not be made)\n");
            return 1;
        }
        // The baseline runs for a quarter of the load time, at most 5 s; for 10 s that is 2.5 s,
        // and the stock is 1000.
        prepare(target, stockFor(1, std::min(seconds / 4, 5.0)));
        const Tally alone = runCounters(target, 1, std::min(seconds / 4, 5.0));
        // The baseline database is removed before the branch database is made.
        dropFirebird();
        if (!fresh(QStringLiteral("branch"))) {
            std::printf("invariants: not checked (the database could not be made)\n");
            return 1;
        }
        prepare(target, stockFor(counters, seconds));
        const Tally load = runCounters(target, counters, seconds);
        // The invariants are checked before the database is removed.
        const QString broken = brokenInvariant(target, load);
        dropFirebird();

        // Mean milliseconds per save for the counter alone; 0 if it saved nothing.
        const double baseline = alone.saves() ? alone.totalMs / alone.saves() : 0;
        std::printf("server: %s, counters: %d, seconds: %.1f\n", target.firebird ? "firebird" : "sqlite", counters, seconds);
        std::printf("sales: %lld, payments: %lld (refused as paid meanwhile: %lld), amendments: %lld "
                    "(refused as changed meanwhile: %lld), conflicts shown: %lld, stock ran out: %lld\n",
                    load.sales, load.payments, load.payRefused, load.amendments, load.amendRefused, load.conflicts,
                    load.noStock);
        // The lone counter's throughput is divided by its own, shorter, run time.
        std::printf("throughput: %.1f saves/s (one counter alone: %.1f saves/s)\n", load.saves() / seconds,
                    alone.saves() / std::min(seconds / 4, 5.0));
        std::printf("save time: mean %.2f ms, worst %.2f ms under load; one counter alone: mean %.2f ms "
                    "(worst under load = %.1f x the mean alone)\n",
                    load.saves() ? load.totalMs / load.saves() : 0, load.worstMs, baseline,
                    baseline > 0 ? load.worstMs / baseline : 0);
        if (broken.isEmpty())
            std::printf("invariants: held\n");
        else
            std::printf("invariants: broken: %s\n", qPrintable(broken));
        // Exit code 0 only when every invariant held.
        return broken.isEmpty() ? 0 : 1;
    } catch (const platform::Error &e) {
        std::printf("invariants: not checked (%s)\n", qPrintable(e.message()));
        return 1;
    }
}
