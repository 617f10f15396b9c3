// The day's backup of a 50 MB QALMOTOR database against a plain copy of the same file
// in the same run: the copy through SQLite's backup interface, the whole backup of
// the day (both databases, made in a hidden folder and renamed), how long start()
// holds the window thread, and the longest pause of the window thread's event loop
// while the backup runs beside it (and when idle, for comparison). Prints the times and their ratios to the file copy.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "backup/backupfolder.h"
#include "backup/dailybackup.h"
#include "backup/sqlitecopy.h"
#include "data/installer.h"
#include "engine/connection.h"
#include "platform/aliasregistry.h"
#include "platform/paths.h"

namespace {

constexpr qint64 kTargetBytes = 50LL * 1024 * 1024;
constexpr int kRounds = 5;

void fillTo(const QString &file, qint64 bytes)
{
    engine::Connection motor(QStringLiteral("QalMotor"));
    motor.openSqlite(file);
    for (int batch = 0; QFileInfo(file).size() < bytes; ++batch) {
        engine::Transaction t(motor);
        for (int i = batch * 5000; i < (batch + 1) * 5000; ++i) {
            motor.exec(QStringLiteral("insert into MOTOR (POLNO, PRBPOLNO, FNAME, LNAME, ADDR1, ADDR2, REGNO, BRAND, MODEL, KEYDATE, PREM) "
                                      "values (?,?,?,?,?,?,?,?,?,?,?)"),
                       {QStringLiteral("%1").arg(10000000 + i), QStringLiteral("%1").arg(20000000 + i),
                        QStringLiteral("ชื่อผู้เอาประกัน%1").arg(i), QStringLiteral("นามสกุลผู้เอาประกันภัย%1").arg(i),
                        QStringLiteral("%1 หมู่ที่ 4 ถนนสุขุมวิท ซอยสุขุมวิท 22").arg(i), QStringLiteral("แขวงคลองเตย เขตคลองเตย"),
                        QStringLiteral("กข %1 กรุงเทพมหานคร").arg(i), QStringLiteral("TOYOTA"), QStringLiteral("VIOS 1.5 J"),
                        QDate(2550, 1 + i % 12, 1 + i % 28), 1000.0 + i % 500});
        }
        t.commit();
    }
}

template <typename F>
double bestMs(F &&work)
{
    double best = 1e18;
    for (int r = 0; r < kRounds; ++r) {
        QElapsedTimer timer;
        timer.start();
        work(r);
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

// Runs `loop` with a timer every 5 ms on it; returns the longest wait between ticks.
double longestPause(QEventLoop &loop)
{
    double longest = 0;
    QElapsedTimer sinceTick;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        longest = std::max(longest, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });
    sinceTick.start();
    tick.start();
    loop.exec();
    return longest;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    platform::Paths::setStoreRoot(dir.path() + QStringLiteral("/store"));
    platform::Paths::setProgramFolder(dir.path());
    data::Installer({}).run();
    const auto databases = backup::embeddedDatabases(platform::AliasRegistry());
    const QString motor = databases.at(0).file;
    fillTo(motor, kTargetBytes);
    const double megabytes = QFileInfo(motor).size() / (1024.0 * 1024.0);

    const double fileCopy = bestMs([&](int r) {
        const QString to = dir.filePath(QStringLiteral("plain%1.db").arg(r));
        QFile::copy(motor, to);
    });
    const double backupCopy = bestMs([&](int r) { backup::copyDatabase(motor, dir.filePath(QStringLiteral("copy%1.db").arg(r))); });
    const backup::BackupFolder folder;
    const double dayBackup = bestMs([&](int r) { folder.backUp(databases, QDate(2026, 1, 1 + r)); });

    // The same timer on an idle event loop for as long, to tell the backup's effect
    // from that of other programs sharing the machine.
    double idleGapMs = 0;
    for (int r = 0; r < kRounds; ++r) {
        QEventLoop loop;
        QTimer::singleShot(int(dayBackup), &loop, &QEventLoop::quit);
        idleGapMs = std::max(idleGapMs, longestPause(loop));
    }

    // The start-up's way: start() on the window thread, the copies on their own thread.
    double startMs = 1e18, totalMs = 1e18, longestGapMs = 0;
    for (int r = 0; r < kRounds; ++r) {
        backup::DailyBackup daily;
        QEventLoop loop;
        QObject::connect(&daily, &backup::DailyBackup::finished, &loop, &QEventLoop::quit);
        QElapsedTimer timer;
        timer.start();
        daily.start(databases, folder, QDate(2026, 2, 1 + r));
        startMs = std::min(startMs, timer.nsecsElapsed() / 1e6);
        longestGapMs = std::max(longestGapMs, longestPause(loop));
        totalMs = std::min(totalMs, timer.nsecsElapsed() / 1e6);
    }

    std::printf("QALMOTOR database: %.1f MB, best of %d rounds\n", megabytes, kRounds);
    std::printf("plain file copy (baseline)           %8.1f ms  1.00\n", fileCopy);
    std::printf("copy through the backup interface    %8.1f ms  %.2f\n", backupCopy, backupCopy / fileCopy);
    std::printf("day's backup, both databases         %8.1f ms  %.2f\n", dayBackup, dayBackup / fileCopy);
    std::printf("start-up: window thread held         %8.3f ms  %.4f\n", startMs, startMs / fileCopy);
    std::printf("start-up: backup done beside it      %8.1f ms  %.2f\n", totalMs, totalMs / fileCopy);
    std::printf("longest event-loop pause meanwhile   %8.1f ms  %.2f (timer every 5 ms)\n", longestGapMs, longestGapMs / fileCopy);
    std::printf("longest event-loop pause when idle   %8.1f ms  %.2f\n", idleGapMs, idleGapMs / fileCopy);
    return 0;
}
