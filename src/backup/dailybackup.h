#pragma once
// The day's backup made at start-up without holding up the program: the copies are
// made on a thread of their own, with their own database handles, while the window
// thread goes on; the outcome is told back on the window thread.
#include <QDate>
#include <QObject>
#include <QString>
#include <memory>

#include "backupfolder.h"

class QThread;

namespace backup {

class DailyBackup : public QObject
{
    Q_OBJECT
public:
    explicit DailyBackup(QObject *parent = nullptr);
    ~DailyBackup() override;   // waits for a backup that is being made

    // Starts the backup of `today` unless one is running; returns at once.
    void start(const QList<EmbeddedDatabase> &databases, const BackupFolder &folder, const QDate &today);
    bool isRunning() const;
    void wait();

signals:
    // Delivered on the thread that called start() once the work is over: `made` is
    // false when today's backup existed already or the backup failed (then `error`
    // says why).
    void finished(bool made, const QString &error);

private:
    void report();
    std::unique_ptr<QThread> m_thread;
    bool m_made = false;
    QString m_error;
};

} // namespace backup
