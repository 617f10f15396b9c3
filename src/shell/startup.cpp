#include "startup.h"

#include <QApplication>
#include <QThread>
#include <cstdio>

#include "backup/dailybackup.h"
#include "backup/uselock.h"
#include "data/dm.h"
#include "platform/aliasregistry.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/log.h"
#include "configfile.h"
#include "platform/settingsfile.h"
#include "tmain.h"
#include "transfer/sendledger.h"
#include "transfer/windows/tseldate2.h"
#include "widgets/guarded.h"
#include "widgets/messages.h"

namespace shell {

Startup::Startup() = default;

Startup::~Startup()
{
    // The windows go before the data module whose datasets they show.
    m_main.reset();
    m_dm.reset();
}

bool Startup::start()
{
    prepareSettings();
    m_aliases = std::make_unique<platform::AliasRegistry>();
    m_main = std::make_unique<TMain>(*m_aliases);
    if (const QString ignored = config::ignoredLinesMessage(); !ignored.isEmpty())
        widgets::messages().warning(ignored);
    if (!markDatabasesInUse()) {
        m_main->close();
        return false;
    }
    const bool connected = widgets::guarded([this] { m_dm = std::make_unique<TDm>(*m_aliases); });
    if (!connected) {
        m_main->close();
        return false;
    }
    // The full edition makes its send window once, hidden; "ส่ง" shows it again with
    // the dates typed last.
    if (edition::isFull())
        m_main->setSendWindow(new TSelDate2(m_main->ReportCode, m_main.get()));
    registerCommands(*m_main);
    if (!m_main->isVisible())
        m_main->showMaximized();
    startDailyBackup();
    remindDaysNeverSent();
    return true;
}

void Startup::prepareSettings()
{
    // An installed program's first start: the user's own myinifile.ini from the
    // packaged defaults. Without it the program still runs on the built-in defaults.
    try {
        platform::settings::createFromDefaults();
    } catch (const platform::Error &e) {
        qWarning("%s", qPrintable(e.message()));
        widgets::messages().error(QStringLiteral("ไม่สามารถสร้างไฟล์ค่าตั้งโปรแกรม %1 ได้").arg(platform::settings::file()));
    }
}

void Startup::remindDaysNeverSent()
{
    QString reminder;
    try {
        reminder = transfer::neverSentReminder(
            transfer::daysNeverSent(m_dm->Database2, edition::current(), platform::Clock::today()));
    } catch (const platform::Error &e) {
        // An installation without its ledger yet (qalmotor-setup adds it) starts
        // without the reminder rather than with a database message.
        platform::writeLog(QStringLiteral("The days never sent could not be read"), e.message());
        return;
    }
    if (!reminder.isEmpty())
        widgets::messages().information(reminder);
}

bool Startup::markDatabasesInUse()
{
    // While this lock is held a restore refuses to replace the databases; a restore
    // that is running holds it exclusively for the few seconds it takes.
    QStringList files;
    for (const backup::EmbeddedDatabase &database : backup::embeddedDatabases(*m_aliases))
        files << database.file;
    if (files.isEmpty())
        return true;
    bool waited = false;
    bool lockable = true;
    for (int tries = 0; tries < 100 && !m_inUse; ++tries) {
        try {
            m_inUse = backup::UseLock::tryTake(files, backup::UseLock::Mode::Shared);
        } catch (const platform::Error &) {
            lockable = false;   // no lock file beside the databases: opening them will tell why
            break;
        }
        if (!m_inUse) {
            if (!waited)
                QApplication::setOverrideCursor(Qt::WaitCursor);   // waiting for a restore to end
            waited = true;
            QThread::msleep(100);
        }
    }
    if (waited)
        QApplication::restoreOverrideCursor();
    if (m_inUse || !lockable)
        return true;
    widgets::messages().error(QStringLiteral("ฐานข้อมูลกำลังถูกกู้คืนจากข้อมูลสำรอง กรุณาเปิดโปรแกรมใหม่เมื่อการกู้คืนเสร็จสิ้น"));
    return false;
}

void Startup::startDailyBackup()
{
    const QList<backup::EmbeddedDatabase> databases = backup::embeddedDatabases(*m_aliases);
    if (databases.isEmpty())
        return;   // a server's databases are backed up with the server's own tool
    m_backup = std::make_unique<backup::DailyBackup>();
    QObject::connect(m_backup.get(), &backup::DailyBackup::finished, m_main.get(), [](bool, const QString &error) {
        if (!error.isEmpty())
            widgets::messages().error(QStringLiteral("สำรองข้อมูลประจำวันไม่สำเร็จ\n%1\n"
                                                     "โปรแกรมทำงานต่อได้ตามปกติ แต่ข้อมูลของวันนี้ยังไม่มีสำรอง")
                                          .arg(error));
    });
    m_backup->start(databases, backup::BackupFolder(), platform::Clock::gregorianToday());
}

namespace {

bool haveDisplay()
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return true;
#else
    return qEnvironmentVariableIsSet("DISPLAY") || qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
        || qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
#endif
}

} // namespace

void nameApplication(edition::Edition which)
{
    // Only the program name: a display name would be added to every window title
    // ("ข้อมูล Agent — ..."), and each window's title must read exactly as given.
    QApplication::setApplicationName(which == edition::Edition::Full ? QStringLiteral("qalmotor")
                                                                      : QStringLiteral("qalmotor-basic"));
}

int runProgram(int argc, char **argv, edition::Edition which)
{
    edition::set(which);
    if (!haveDisplay()) {
        std::fprintf(stderr, "%s: no display to show the window on (DISPLAY is not set); start it from a desktop session.\n",
                     argc > 0 ? argv[0] : "qalmotor");
        return 1;
    }
    QApplication app(argc, argv);
    nameApplication(which);
    Startup startup;
    if (!startup.start())
        return 1;
    return app.exec();
}

} // namespace shell
