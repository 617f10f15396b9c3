// The replies of a control connection read from its bytes: whole replies however the
// bytes arrive, and bytes that are no reply refused with a message.
#include <gtest/gtest.h>

#include "ftp/ftpreply.h"
#include "platform/error.h"

namespace {

using ftp::Reply;
using ftp::ReplyReader;

QList<Reply> read(const QByteArray &stream, qsizetype piece)
{
    ReplyReader reader;
    QList<Reply> out;
    for (qsizetype at = 0; at < stream.size(); at += piece) {
        reader.append(stream.mid(at, piece));
        while (auto reply = reader.next())
            out << *reply;
    }
    return out;
}

TEST(FtpReply, RepliesAreWholeHoweverTheBytesArrive)
{
    const QByteArray stream = "220 ready\r\n"
                              "211-Features:\r\n EPRT\r\n212 another code's line\r\n211 End\r\n"
                              "227 Entering Passive Mode (127,0,0,1,4,1).\n"
                              "530 Login incorrect.\r\n";
    const QList<Reply> expected{
        {220, {u"220 ready"_qs}},
        {211, {u"211-Features:"_qs, u" EPRT"_qs, u"212 another code's line"_qs, u"211 End"_qs}},
        {227, {u"227 Entering Passive Mode (127,0,0,1,4,1)."_qs}},
        {530, {u"530 Login incorrect."_qs}},
    };
    for (const qsizetype piece : {qsizetype(1), qsizetype(7), stream.size()})
        EXPECT_EQ(read(stream, piece), expected) << "pieces of " << piece;
    for (const Reply &reply : expected)
        EXPECT_EQ(read(ftp::replyBytes(reply), 1000), QList<Reply>{reply});
}

// A code whose first digit is not 1 to 5 was read as a reply of code 74 or 0 before
// (found by the FTP reply fuzz target).
TEST(FtpReply, BytesThatAreNoReplyAreRefused)
{
    const QByteArray cases[] = {"hello\r\n", "074 zero first\r\n", "000-x\r\n", "620 six\r\n", "22 short\r\n",
                                QByteArray(ReplyReader::maxLineBytes + 1, 'x'),
                                "150-many\r\n" + QByteArray("line\r\n").repeated(ReplyReader::maxLines + 1)};
    for (const QByteArray &bytes : cases) {
        ReplyReader reader;
        reader.append(bytes);
        EXPECT_THROW(while (reader.next()) {}, platform::Error) << bytes.left(20).constData();
    }
}

} // namespace
