#pragma once
// Sending the policies of a range of key dates to head office by FTP (report code
// "8") without blocking the window.
//
// The FTP session runs on a thread of its own, which owns the client and its sockets
// and is told what to do by queued calls carrying values. This object stays in the
// window's thread, where the database is: for each day it builds the day's table
// (one table per day, uploaded into the day's folder YYYY-MM-DD of the Buddhist-era
// date below the base folder, in the order CWD base, MKD day, CWD day, STOR MOTOR.DB,
// STOR MOTOR.PX), hands its files to the session, and in the basic edition marks the
// day's policies TRANSFER = "Y" once both files have arrived whole.
//
// A failure of one day is reported and the next day still goes; a failed connection
// or login ends the send with the client's message; days left after a lost connection
// are named in one message before "การส่งเสร็จสิ้น". cancel() stops after the file
// being uploaded: the day it belongs to is neither complete nor marked, and every day
// not sent is named in one message.
#include <QDate>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <memory>

#include "exchangesettings.h"

namespace engine {
class Connection;
}

namespace transfer {

class Feedback;
class FtpSession;

class FtpSend : public QObject
{
    Q_OBJECT
public:
    // What became of a day handed to the session.
    enum class DayOutcome { Stored, Failed, Cancelled };
    // Each day counts this much of the progress, shared by its files' bytes.
    static constexpr int unitsPerDay = 1000;

    FtpSend(engine::Connection &motor, const HeadOffice &server, const QDate &from, const QDate &to,
            Feedback &feedback, int timeoutMs = 30000, QObject *parent = nullptr);
    // Waits for the session's thread (at most one wait of the client's time-out).
    ~FtpSend() override;

    // Connects and sends day after day; finished() follows, also after a failure.
    void start();
    // Stops after the file being uploaded (or before the next day).
    void cancel();
    bool isCancelled() const { return m_cancelled->load(); }
    bool isRunning() const { return m_running; }

signals:
    // done of total units; the send ends at done == total.
    void progress(int done, int total);
    // The send is over, its session closed and every message given.
    void finished();

private:
    void opened(const QString &failure);
    void nextDay();
    void dayUploaded(DayOutcome outcome, const QString &failure, bool connected);
    void fileProgress(qint64 sent, qint64 total);
    void closeSession();
    void closed();
    int dayCount() const;

    engine::Connection &m_motor;
    HeadOffice m_server;
    QDate m_from, m_to;
    Feedback &m_feedback;
    int m_timeoutMs;

    std::shared_ptr<std::atomic<bool>> m_cancelled;
    QThread m_thread;
    QObject *m_sessionContext = nullptr; // lives in m_thread; queued calls run there
    std::shared_ptr<FtpSession> m_session; // used only in m_thread

    bool m_running = false;
    bool m_opened = false;
    bool m_connected = false;
    QDate m_day;        // the day being sent
    int m_number = 0;   // its place, counted from 1
    QStringList m_policies; // the policies in the day's table
    QStringList m_notSent;  // days left after a lost connection or a cancel
};

} // namespace transfer
