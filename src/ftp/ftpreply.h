#pragma once
// The replies of an FTP server's control connection, read from its bytes as they
// arrive. A reply is one line "ddd text", or lines from "ddd-text" up to a line
// "ddd text" with the same code; the lines between may say anything. A code is three
// digits, the first from 1 to 5.
//
//   ReplyReader replies;
//   replies.append(socket.readAll());
//   while (auto reply = replies.next()) ...   // throws platform::Error on bytes that are no reply
//
// The server is outside the counter: a first line without a three-digit code, a line
// longer than maxLineBytes or a reply of more than maxLines lines is refused with a
// message quoting its start, instead of being read on without end.
#include <QByteArray>
#include <QStringList>
#include <optional>

namespace ftp {

struct Reply
{
    int code = 0;
    QStringList lines; // as sent, without line ends

    QString text() const { return lines.join(QLatin1Char('\n')); }
    bool operator==(const Reply &) const = default;
};

class ReplyReader
{
public:
    static constexpr qsizetype maxLineBytes = 8 * 1024;
    static constexpr qsizetype maxLines = 1000;

    void append(const QByteArray &bytes) { m_buffer.append(bytes); }
    // The next whole reply, or nothing until more bytes arrive.
    std::optional<Reply> next();
    // Forgets what was read (a new connection).
    void clear();

private:
    QByteArray m_buffer;
    Reply m_reading; // the lines of a multi-line reply read so far
};

// A reply as a server sends it: "ddd text\r\n", or "ddd-first\r\n...ddd last\r\n".
QByteArray replyBytes(const Reply &reply);

} // namespace ftp
