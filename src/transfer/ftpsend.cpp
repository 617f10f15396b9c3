#include "ftpsend.h"

#include <QFileInfo>

#include "edition/edition.h"
#include "engine/dberror.h"
#include "feedback.h"
#include "ftp/ftpclient.h"
#include "platform/dateformat.h"
#include "platform/error.h"
#include "platform/log.h"
#include "send.h"
#include "transfertable.h"

namespace transfer {

namespace {
const QString uploadFailed = QStringLiteral("ไม่สามารถ upload MOTOR.DB หรือ MOTOR.DB");

struct UploadFile
{
    QString local, remote;
    qint64 size = 0;
};
} // namespace

// The FTP session on the send's thread: it owns the client (made there, so its
// sockets belong to that thread) and answers each call with values.
class FtpSession
{
public:
    struct DayResult
    {
        FtpSend::DayOutcome outcome;
        QString failure; // the message for the person
        bool connected;
    };

    FtpSession(int timeoutMs, std::shared_ptr<std::atomic<bool>> cancelled)
        : m_timeoutMs(timeoutMs), m_cancelled(std::move(cancelled))
    {
    }

    // Connects and logs in; the client's message when that fails.
    QString open(const HeadOffice &server)
    {
        m_client = std::make_unique<ftp::FtpClient>(m_timeoutMs);
        try {
            m_client->connect(server.host, server.port);
            m_client->login(HeadOffice::user, HeadOffice::password);
            m_client->binary();
            m_client->syst();
            return {};
        } catch (const platform::Error &e) {
            platform::writeLog(QStringLiteral("FTP connection to %1:%2").arg(server.host).arg(server.port), e.message());
            close();
            return e.message();
        }
    }

    // Uploads the files into the day's folder. Without the base folder, or without the
    // day's folder, the files would land in whatever folder the session is in and
    // could replace another day's table: that day is not uploaded.
    DayResult uploadDay(const QString &folder, const QList<UploadFile> &files,
                        const std::function<void(qint64 sent, qint64 total)> &progress)
    {
        ftp::FtpClient &c = *m_client;
        const auto failed = [&](const QString &failure, const platform::Error &e) {
            platform::writeLog(QStringLiteral("FTP upload of %1").arg(folder), e.message());
            return DayResult{FtpSend::DayOutcome::Failed, failure, c.isConnected()};
        };
        try {
            c.cwd(HeadOffice::baseFolder);
        } catch (const platform::Error &e) {
            return failed(QStringLiteral("ไม่สามารถเข้า ") + HeadOffice::baseFolder, e);
        }
        try {
            c.mkd(folder);
        } catch (const platform::Error &) {
            // The folder exists already when the day is sent again.
        }
        try {
            c.cwd(folder);
        } catch (const platform::Error &e) {
            return failed(QStringLiteral("ไม่สามารถเข้า ") + folder, e);
        }
        qint64 total = 0;
        for (const UploadFile &f : files)
            total += f.size;
        qint64 before = 0;
        for (const UploadFile &f : files) {
            if (m_cancelled->load())
                return {FtpSend::DayOutcome::Cancelled, {}, c.isConnected()};
            try {
                c.stor(f.local, f.remote, [&](qint64 sent) { progress(before + sent, total); });
            } catch (const platform::Error &e) {
                return failed(uploadFailed, e);
            }
            before += f.size;
        }
        return {FtpSend::DayOutcome::Stored, {}, true};
    }

    // Ends the session whatever happened; a server that no longer answers QUIT
    // changes nothing for the person at the counter.
    void close()
    {
        if (!m_client)
            return;
        try {
            m_client->quit();
        } catch (const platform::Error &) {
        }
        m_client.reset();
    }

private:
    int m_timeoutMs;
    std::shared_ptr<std::atomic<bool>> m_cancelled;
    std::unique_ptr<ftp::FtpClient> m_client;
};

FtpSend::FtpSend(engine::Connection &motor, const HeadOffice &server, const QDate &from, const QDate &to,
                 Feedback &feedback, int timeoutMs, QObject *parent)
    : QObject(parent), m_motor(motor), m_server(server), m_from(from), m_to(to), m_feedback(feedback),
      m_timeoutMs(timeoutMs), m_cancelled(std::make_shared<std::atomic<bool>>(false)),
      m_session(std::make_shared<FtpSession>(timeoutMs, m_cancelled))
{
    m_thread.setObjectName(QStringLiteral("FTP send"));
    m_sessionContext = new QObject;
    m_sessionContext->moveToThread(&m_thread);
}

FtpSend::~FtpSend()
{
    if (m_thread.isRunning()) {
        m_cancelled->store(true);
        QMetaObject::invokeMethod(m_sessionContext, [session = m_session] { session->close(); },
                                  Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    delete m_sessionContext;
}

int FtpSend::dayCount() const
{
    return m_from <= m_to ? int(m_from.daysTo(m_to)) + 1 : 0;
}

void FtpSend::start()
{
    m_running = true;
    m_thread.start();
    QMetaObject::invokeMethod(
        m_sessionContext,
        [this, session = m_session, server = m_server] {
            const QString failure = session->open(server);
            QMetaObject::invokeMethod(this, [this, failure] { opened(failure); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void FtpSend::cancel()
{
    m_cancelled->store(true);
}

void FtpSend::opened(const QString &failure)
{
    if (!failure.isEmpty()) {
        // A failed connection or login stops the send with the client's message.
        m_feedback.error(failure);
        closeSession();
        return;
    }
    m_opened = true;
    m_connected = true;
    m_day = m_from.addDays(-1);
    nextDay();
}

// Builds the next day's table and hands it to the session; days whose table cannot
// be built are reported and passed over.
void FtpSend::nextDay()
{
    const int count = dayCount();
    for (;;) {
        m_day = m_day.addDays(1);
        if (m_day > m_to) {
            closeSession();
            return;
        }
        if (isCancelled()) {
            for (QDate d = m_day; d <= m_to; d = d.addDays(1))
                m_notSent << platform::DateFormat::toText(d);
            closeSession();
            return;
        }
        ++m_number;
        m_feedback.dayStarted(m_day, m_number, count);
        emit progress((m_number - 1) * unitsPerDay, count * unitsPerDay);
        try {
            m_policies = writeTransferTable(m_motor, m_day, m_day);
        } catch (const engine::DbError &e) {
            // The day's table could not be built: nothing of it goes, the next day does.
            m_feedback.refuse(engine::refusalOf(
                e, QStringLiteral("อ่านข้อมูลวันที่ %1 ไม่ได้ จึงไม่ได้ส่งข้อมูลวันนี้").arg(platform::DateFormat::toText(m_day))));
            continue;
        } catch (const platform::Error &e) {
            m_feedback.error(e.message());
            continue;
        }
        if (!m_connected) {
            m_notSent << platform::DateFormat::toText(m_day);
            continue;
        }
        break;
    }
    QList<UploadFile> files;
    for (const auto &[local, remote] : {std::pair{localDataFile(), dataFileName}, std::pair{localIndexFile(), indexFileName}})
        files << UploadFile{local, remote, QFileInfo(local).size()};
    QMetaObject::invokeMethod(
        m_sessionContext,
        [this, session = m_session, folder = dayFolder(m_day), files] {
            const auto progress = [this](qint64 sent, qint64 total) {
                QMetaObject::invokeMethod(this, [this, sent, total] { fileProgress(sent, total); }, Qt::QueuedConnection);
            };
            const FtpSession::DayResult r = session->uploadDay(folder, files, progress);
            QMetaObject::invokeMethod(
                this, [this, r] { dayUploaded(r.outcome, r.failure, r.connected); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void FtpSend::fileProgress(qint64 sent, qint64 total)
{
    const int inDay = total > 0 ? int(sent * unitsPerDay / total) : unitsPerDay;
    emit progress((m_number - 1) * unitsPerDay + qMin(inDay, unitsPerDay), dayCount() * unitsPerDay);
}

void FtpSend::dayUploaded(DayOutcome outcome, const QString &failure, bool connected)
{
    m_connected = connected;
    switch (outcome) {
    case DayOutcome::Stored:
        if (edition::isBasic()) {
            try {
                markSent(m_motor, m_policies);
            } catch (const platform::Error &e) {
                platform::writeLog(QStringLiteral("Marking the policies of %1 as sent").arg(dayFolder(m_day)), e.message());
                m_feedback.error(uploadFailed);
            }
        }
        break;
    case DayOutcome::Failed:
        m_feedback.error(failure);
        break;
    case DayOutcome::Cancelled:
        // The day stopped between its files: it is no day sent, and neither is any after it.
        m_day = m_day.addDays(-1);
        break;
    }
    nextDay();
}

void FtpSend::closeSession()
{
    QMetaObject::invokeMethod(
        m_sessionContext,
        [this, session = m_session] {
            session->close();
            QMetaObject::invokeMethod(this, [this] { closed(); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

void FtpSend::closed()
{
    m_thread.quit();
    m_thread.wait();
    m_running = false;
    if (m_opened) {
        const bool stopped = isCancelled() && !m_notSent.isEmpty();
        if (!stopped) {
            const int total = qMax(1, dayCount()) * unitsPerDay;
            emit progress(total, total);
        }
        const QString days = m_notSent.join(QStringLiteral(", "));
        if (stopped)
            m_feedback.information(QStringLiteral("ยกเลิกการส่งแล้ว ไม่ได้ส่งข้อมูลวันที่ %1").arg(days));
        else if (!m_notSent.isEmpty())
            m_feedback.error(QStringLiteral("การติดต่อกับ บ.ควาลฯ ขาดหาย ไม่ได้ส่งข้อมูลวันที่ %1").arg(days));
        if (!stopped)
            m_feedback.information(QStringLiteral("การส่งเสร็จสิ้น"));
    }
    emit finished();
}

} // namespace transfer
