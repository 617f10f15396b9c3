/*
 * Assembles FTP replies from raw bytes. next() splits the buffer at LF and drops a trailing CR; a
 * line with a code and "-" opens a multi-line reply, and any other coded first line is a whole
 * reply. The buffer and the reply in progress persist between calls, so bytes may arrive in any
 * pieces; clear() resets both. replyBytes writes a reply's lines back out, each ending in CRLF.
 */
#include "ftp/ftpreply.h"

#include "platform/error.h"

namespace ftp {

namespace {

// A reply code is three digits, the first from 1 to 5.
bool startsWithCode(const QString &line)
{
    const auto digit = [&](int i, char16_t low) { return line[i].unicode() >= low && line[i].unicode() <= u'9'; };
    // The size test comes first in the && chain, so lines shorter than three characters are never
    // indexed.
    return line.size() >= 3 && digit(0, u'1') && line[0].unicode() <= u'5' && digit(1, u'0') && digit(2, u'0');
}

platform::Error tooLong(const QByteArray &start)
{
    return platform::Error(QStringLiteral("The FTP server sent a line longer than %1 bytes: %2...")
                               .arg(ReplyReader::maxLineBytes)
                               .arg(QString::fromUtf8(start.left(40))));
}

} // namespace

void ReplyReader::clear()
{
    m_buffer.clear();
    m_reading = {};
}

std::optional<Reply> ReplyReader::next()
{
    for (;;) {
        const qsizetype end = m_buffer.indexOf('\n');
        if (end < 0) {
            // With no line end yet, a buffer past the limit throws instead of growing without
            // bound.
            if (m_buffer.size() > maxLineBytes)
                throw tooLong(m_buffer);
            return std::nullopt;
        }
        if (end > maxLineBytes)
            throw tooLong(m_buffer);
        QByteArray raw = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        if (raw.endsWith('\r'))
            raw.chop(1);
        const QString line = QString::fromUtf8(raw);
        const bool hasCode = startsWithCode(line);
        // A code of 0 means no reply is in progress, so this line must open one.
        if (m_reading.code == 0) {
            if (!hasCode)
                throw platform::Error(QStringLiteral("The FTP server sent an unreadable reply: %1").arg(line));
            m_reading.code = line.left(3).toInt();
            m_reading.lines.append(line);
            // "220-Welcome" opens a multi-line reply; "220 Ready" or a bare "220" is complete.
            if (line.size() > 3 && line[3] == u'-')
                continue;
        } else {
            if (m_reading.lines.size() >= maxLines)
                throw platform::Error(QStringLiteral("The FTP server sent a reply of more than %1 lines: %2")
                                          .arg(maxLines).arg(m_reading.lines.first()));
            m_reading.lines.append(line);
            // Inside a 220 reply, "230 x" and "220-x" are content lines; only "220 x" or a bare
            // "220" ends it.
            if (!(hasCode && line.left(3).toInt() == m_reading.code && (line.size() == 3 || line[3] == u' ')))
                continue;
        }
        Reply reply = std::move(m_reading);
        m_reading = {};
        return reply;
    }
}

QByteArray replyBytes(const Reply &reply)
{
    QByteArray out;
    for (const QString &line : reply.lines)
        out += line.toUtf8() + "\r\n";
    return out;
}

} // namespace ftp
