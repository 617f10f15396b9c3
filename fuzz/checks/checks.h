#pragma once
// The properties the fuzz targets check. Each takes one input as the program meets it
// from outside (a file's bytes, a server's reply, a typed text) and returns what went
// wrong, or an empty text when the property holds. A refusal with a message is a good
// answer; a crash, a refusal without a message or a value that does not read back as
// itself is not.
//
// The libFuzzer targets (fuzz/fuzztarget.cpp) and the ordinary test run, which
// replays the seed corpora and every input a fuzzer found, call the same functions.
#include <QByteArray>
#include <QString>

namespace fuzzcheck {

// A table the reader accepts gives every row; written again by the project's writer it
// reads back equal, row by row.
QString paradoxTable(const QByteArray &input);
// A settings file read, printed and read again gives the same sections and entries,
// and the printed file has no line the reader would ignore.
QString iniFile(const QByteArray &input);
// A filter text read, printed and read again gives the same terms; any text, as the
// value of a term, reads back as itself.
QString filterText(const QByteArray &input);
// The texts of the date, month and year boxes: a text that reads as a date, a month
// or a year, printed and read again, gives the same; so does a date made from the
// input's bytes.
QString dateTexts(const QByteArray &input);
// A typed bill number that reads, printed as the billing document prints it and read
// again, gives the same key date and agent.
QString billNumber(const QByteArray &input);
// A server's reply stream cut into replies: each reply printed and read again gives
// the same code and lines; a stream that is no reply is refused with a message.
QString ftpReply(const QByteArray &input);

} // namespace fuzzcheck
