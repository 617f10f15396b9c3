#include "checks.h"

#include "ftp/ftpreply.h"
#include "platform/error.h"

namespace fuzzcheck {

namespace {

// The replies of a stream, fed in pieces of `piece` bytes; refused is set to the
// reader's message when the stream is no reply.
QList<ftp::Reply> repliesOf(const QByteArray &stream, qsizetype piece, QString *refused)
{
    ftp::ReplyReader reader;
    QList<ftp::Reply> replies;
    try {
        for (qsizetype at = 0; at < stream.size(); at += piece) {
            reader.append(stream.mid(at, piece));
            while (auto reply = reader.next())
                replies << *reply;
        }
    } catch (const platform::Error &e) {
        *refused = e.message().isEmpty() ? QStringLiteral("refused without a message") : e.message();
    }
    return replies;
}

} // namespace

QString ftpReply(const QByteArray &input)
{
    QString refused;
    const QList<ftp::Reply> replies = repliesOf(input, input.size() + 1, &refused);
    if (refused == QStringLiteral("refused without a message"))
        return refused;

    // Bytes that come a few at a time give the same replies.
    QString refusedInPieces;
    if (repliesOf(input, 3, &refusedInPieces) != replies || refusedInPieces.isEmpty() != refused.isEmpty())
        return QStringLiteral("the stream read in pieces gives other replies");

    for (const ftp::Reply &reply : replies) {
        if (reply.code < 100 || reply.code > 999 || reply.lines.isEmpty())
            return QStringLiteral("a reply with the code %1 and %2 lines").arg(reply.code).arg(reply.lines.size());
        QString again;
        const QList<ftp::Reply> back = repliesOf(ftp::replyBytes(reply), 1 << 20, &again);
        if (!again.isEmpty() || back.size() != 1 || back.first() != reply)
            return QStringLiteral("the reply [%1] printed and read again differs").arg(reply.text().left(80));
    }
    return {};
}

} // namespace fuzzcheck
