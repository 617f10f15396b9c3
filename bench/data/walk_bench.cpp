// Walks that must grow with their rows and no faster, each against a baseline taken in
// the same run on the same installation:
// - MotorQ with every derived field against a plain select of the same policies (the
//   policies of the MotorQ benchmark, two payments each);
// - every one of 60,000 payments through PayT, forward and backward, against one select
//   of PAY;
// - copying policies into the transfer table at 10,000 and at 60,000 rows, per row.
// Runs on SQLite, and on the Firebird server as well when QALMOTOR_FB_HOST and
// QALMOTOR_FB_DIR name one (the databases are made fresh in that folder).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <cstdio>

#include "data/dm.h"
#include "data/installer.h"
#include "edition/edition.h"
#include "engine/batchmove.h"
#include "engine/connection.h"
#include "engine/memorytable.h"
#include "engine/querydataset.h"
#include "platform/aliasregistry.h"
#include "platform/paths.h"
#include "policyfill.h"

namespace {

constexpr int kPayments = 60000;

enum class Way { Forward, Backward };

// Milliseconds to read every row and every value of the dataset, opened afresh: from
// the first row on, or from the last row back to the first. In one pass, as the report
// writer reads a report.
double walk(engine::Dataset &d, int *rows, Way way = Way::Forward)
{
    const engine::ReadPass pass;
    QElapsedTimer timer;
    timer.start();
    d.close();
    d.open();
    double sum = 0;
    *rows = 0;
    const bool forward = way == Way::Forward;
    for (forward ? d.first() : d.last(); !(forward ? d.eof() : d.bof()); forward ? d.next() : d.prior()) {
        ++*rows;
        for (const auto &f : d.fields())
            sum += f->value().toString().size();
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (sum < 0)
        std::printf("?\n");
    return ms;
}

// The best of `rounds` walks of each dataset, taken in turns, so that the server's
// caches and its clean-up of the rows just written weigh on neither side.
std::pair<double, double> bestOfBoth(engine::Dataset &baseline, engine::Dataset &measured, int rounds, int *baselineRows,
                                     int *measuredRows)
{
    double best[2] = {1e300, 1e300};
    for (int round = 0; round < rounds; ++round) {
        best[0] = std::min(best[0], walk(baseline, baselineRows));
        best[1] = std::min(best[1], walk(measured, measuredRows));
    }
    return {best[0], best[1]};
}

// Tops PAY up to kPayments rows (fill() wrote two per policy).
void morePayments(engine::Connection &motor)
{
    engine::Transaction t(motor);
    for (int i = 2 * kPolicies; i < kPayments; ++i)
        motor.exec(QStringLiteral("insert into PAY (PTYPE, FEE, AMOUNT, PDATE, POLNO, SEQ, DOCNO, PAYDETAIL, AMOUNT2) "
                                  "values (?,0,?,?,?,?,?,?,?)"),
                   {QStringLiteral("โอน"), 300.0, QDate(2009, 3, 1), QStringLiteral("%1").arg(10000000 + i % kPolicies),
                    3 + i / kPolicies, QStringLiteral("E%1").arg(i), QStringLiteral("งวดเพิ่ม"), 100.0});
    t.commit();
}

void run(const char *server, const data::InstallOptions &options, bool transfer)
{
    data::Installer(options).run();
    TDm dm{platform::AliasRegistry()};
    std::printf("[%s] filling %d policies and %d payments ...\n", server, kPolicies, kPayments);
    std::fflush(stdout);
    fill(dm);

    int rows = 0, plainRows = 0;
    const QStringList motorText{QStringLiteral("select * from motor"), QStringLiteral("order by polno")};
    engine::QueryDataset plain(&dm.Database2, QStringLiteral("PlainQ"));
    plain.setSql(motorText);
    dm.MotorQ->setSql(motorText);
    const auto statements = [&dm] { return dm.Database1.statementCount() + dm.Database2.statementCount(); };
    const quint64 statementsBefore = statements();
    walk(*dm.MotorQ, &rows);
    const double statementsPerRow = double(statements() - statementsBefore) / qMax(1, rows);
    // Nine rounds, as in the MotorQ benchmark: a walk of 10,000 policies takes a fraction
    // of a second, and a busy moment of the shared machine should not decide the figure.
    const auto [plainMs, derivedMs] = bestOfBoth(plain, *dm.MotorQ, 9, &plainRows, &rows);
    std::printf("[%s] MotorQ derived %.0f ms / plain %.0f ms (%d policies, two payments each; best of 9) = %.2f  "
                "(aim: within 3); %.3f statements a row\n",
                server, derivedMs, plainMs, rows, derivedMs / plainMs, statementsPerRow);
    std::fflush(stdout);

    morePayments(dm.Database2);
    engine::QueryDataset payQ(&dm.Database2, QStringLiteral("PaySelectQ"));
    payQ.setSql({QStringLiteral("select * from pay order by polno, pdate, seq, docno, ptype, amount2")});
    dm.PayT->setFiltered(false); // the whole table, in PayT's own order
    const auto [selectMs, payMs] = bestOfBoth(payQ, *dm.PayT, 3, &plainRows, &rows);
    std::printf("[%s] PayT walk %.0f ms (%d rows) / one select %.0f ms (%d rows; best of 3) = %.2f  (aim: within 3)\n", server,
                payMs, rows, selectMs, plainRows, payMs / selectMs);
    double backMs = 1e300;
    for (int round = 0; round < 3; ++round)
        backMs = std::min(backMs, walk(*dm.PayT, &rows, Way::Backward));
    std::printf("[%s] PayT walk backward %.0f ms (%d rows) / one select = %.2f  (aim: within 3)\n", server, backMs, rows,
                backMs / selectMs);
    std::fflush(stdout);

    if (!transfer)
        return;
    // The copy alone: the policies are read once into memory, six times over for the
    // larger copy, then copied into the transfer table.
    engine::QueryDataset source(&dm.Database2, QStringLiteral("SourceQ"));
    source.setSql({QStringLiteral("select m.* from motor m cross join (select 1 as k union all select 2 union all "
                                  "select 3 union all select 4 union all select 5 union all select 6) six"),
                   QStringLiteral("where six.k <= :times order by m.polno")});
    double perRow[2] = {};
    const int times[2] = {1, 6};
    for (int i = 0; i < 2; ++i) {
        source.close();
        source.setParam(QStringLiteral("times"), times[i]);
        source.open();
        double ms = 1e300;
        int copied = 0;
        for (int round = 0; round < 3; ++round) { // the best of three: the machine is shared
            dm.TransferT->close();
            dm.TransferT->open();
            QElapsedTimer timer;
            timer.start();
            copied = engine::batchCopy(source, *dm.TransferT);
            ms = std::min(ms, double(timer.nsecsElapsed()) / 1e6);
        }
        perRow[i] = ms / copied;
        std::printf("[%s] copy into the transfer table: %d rows in %.0f ms\n", server, copied, ms);
    }
    std::printf("[%s] per-row copy time at 60,000 / at 10,000 = %.2f  (linear: about 1)\n", server, perRow[1] / perRow[0]);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    edition::set(edition::Edition::Full);
    {
        QTemporaryDir dir;
        platform::Paths::setStoreRoot(dir.path() + QStringLiteral("/store"));
        platform::Paths::setProgramFolder(dir.path());
        run("SQLite", {}, true);
    }
    const QString host = qEnvironmentVariable("QALMOTOR_FB_HOST");
    const QString folder = qEnvironmentVariable("QALMOTOR_FB_DIR");
    if (host.isEmpty() || folder.isEmpty()) {
        std::printf("[Firebird] skipped: QALMOTOR_FB_HOST and QALMOTOR_FB_DIR are not set\n");
        return 0;
    }
    QTemporaryDir dir;
    platform::Paths::setStoreRoot(dir.path() + QStringLiteral("/store"));
    platform::Paths::setProgramFolder(dir.path());
    const QString tag = QUuid::createUuid().toString(QUuid::Id128).left(10);
    data::InstallOptions options;
    options.firebirdHost = host;
    options.prbPath = folder + QStringLiteral("/benchprb_%1.fdb").arg(tag);
    options.motorPath = folder + QStringLiteral("/benchmotor_%1.fdb").arg(tag);
    run("Firebird", options, false);
    QFile::remove(options.prbPath); // the databases were made for this run
    QFile::remove(options.motorPath);
    return 0;
}
