/*
 * Runs one BackupFolder::backUp on a thread made by QThread::create and hands its outcome to
 * finished. start() clears the results and replaces the thread. The thread's lambda fills m_made
 * or m_error. report() emits them when QThread::finished arrives; because this object lives on the
 * thread that called start(), Qt queues that signal back to it.
 */
#include "dailybackup.h"

#include <QThread>

#include "platform/error.h"

namespace backup {

DailyBackup::DailyBackup(QObject *parent)
    : QObject(parent)
{
}

DailyBackup::~DailyBackup()
{
    // The thread's lambda writes m_made and m_error through `this`, so it must have ended before
    // those members are destroyed.
    wait();
}

void DailyBackup::start(const QList<EmbeddedDatabase> &databases, const BackupFolder &folder, const QDate &today)
{
    if (isRunning())
        return;
    // The earlier thread has finished by now; joining it first lets reset() destroy its QThread
    // without tearing down a running thread.
    wait();
    m_made = false;
    m_error.clear();
    // The results are written by the thread and read only after it has finished.
    m_thread.reset(QThread::create([this, databases, folder, today] {
        try {
            // The copy of `folder` is built inside the thread, so the caller's object is not
            // touched while the backup runs.
            m_made = BackupFolder(folder).backUp(databases, today);
        } catch (const platform::Error &e) {
            m_error = e.message();
        } catch (const std::exception &e) {
            m_error = QString::fromLocal8Bit(e.what());
        }
    }));
    connect(m_thread.get(), &QThread::finished, this, &DailyBackup::report);
    m_thread->start(QThread::LowPriority);
}

bool DailyBackup::isRunning() const
{
    return m_thread && m_thread->isRunning();
}

void DailyBackup::wait()
{
    if (m_thread)
        m_thread->wait();
}

void DailyBackup::report()
{
    emit finished(m_made, m_error);
}

} // namespace backup
