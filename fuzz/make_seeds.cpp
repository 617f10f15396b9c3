// Writes the seed corpora of the fuzz targets into <folder>/corpus/<target>/ with the
// project's own writers: transfer tables by the Paradox writer, settings files by the
// settings writer, filter texts, dates and bill numbers by their printers, server
// replies as a server sends them.
//
//   fuzz_make_seeds fuzz
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "data/invoicenumber.h"
#include "engine/filtertext.h"
#include "ftp/ftpreply.h"
#include "platform/dateformat.h"
#include "platform/inifile.h"
#include "transfer/motorlayout.h"
#include "transfer/paradoxwriter.h"

namespace {

// The fuzz folder from the command line; main sets it before any seed is written.
QString root;

// Writes one seed as <root>/corpus/<target>/<name>, making folders as needed and replacing any
// file of that name. A file that cannot be opened or fully written is only reported on stderr; the
// run goes on and main still returns 0.
void seed(const QString &target, const QString &name, const QByteArray &bytes)
{
    const QString folder = root + QStringLiteral("/corpus/") + target;
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
}

// Reads a file the writers left; one that cannot be opened gives empty bytes, which seed writes as
// an empty seed without a report.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One motor row by column name. n sets the two policy numbers, padded to four digits: n = 3 gives
// 30000003 and P0000003, so rows differ in POLNO and PRBPOLNO while sharing every other value.
QVariantMap policy(int n)
{
    const QDate day(2550, 5, 27);
    return {{QStringLiteral("POLNO"), QStringLiteral("3000%1").arg(n, 4, 10, QLatin1Char('0'))},
            {QStringLiteral("PRBPOLNO"), QStringLiteral("P000%1").arg(n, 4, 10, QLatin1Char('0'))},
            {QStringLiteral("FNAME"), QStringLiteral("สมชาย")},
            {QStringLiteral("LNAME"), QStringLiteral("ใจดี")},
            {QStringLiteral("PREFIX"), 3},
            {QStringLiteral("KEYDATE"), day},
            {QStringLiteral("ENDDATE"), day.addYears(1)},
            {QStringLiteral("PREM"), 1800.5},
            {QStringLiteral("DISCOUNT"), -180.05},
            {QStringLiteral("AGENT"), QStringLiteral("1001")}};
}

void paradoxSeeds()
{
    // One temporary folder holds every table; it is removed when the function returns, after each
    // table's bytes are copied into a seed.
    QTemporaryDir dir;
    // Tables of 0, 1 and 3 rows, each its own seed named by its row count, such as
    // motor-3-rows.db.
    for (const int rows : {0, 1, 3}) {
        transfer::ParadoxWriter writer(dir.path(), transfer::motorTableName, transfer::motorColumns());
        for (int n = 1; n <= rows; ++n)
            writer.append(policy(n));
        // Closed before its bytes are read, so the seed is the file as the writer finishes it; the
        // next writer uses the same folder and table name.
        writer.close();
        seed(QStringLiteral("paradox_table"), QStringLiteral("motor-%1-rows.db").arg(rows), fileBytes(writer.dataFilePath()));
    }
    // A small table of every column type, as another program's table might be.
    transfer::ParadoxWriter small(dir.path(), QStringLiteral("SMALL"),
                                  {transfer::Column::alpha(QStringLiteral("CODE"), 4),
                                   transfer::Column::shortInt(QStringLiteral("N")),
                                   transfer::Column::number(QStringLiteral("X")),
                                   transfer::Column::date(QStringLiteral("D"))});
    small.append(QVariantList{QStringLiteral("A1"), 7, 1.25, QDate(2552, 2, 29)});
    // Only the key is given; the three other columns are blank, as null values.
    small.append(QVariantList{QStringLiteral("ข"), QVariant(), QVariant(), QVariant()});
    small.close();
    seed(QStringLiteral("paradox_table"), QStringLiteral("small.db"), fileBytes(small.dataFilePath()));
}

void iniSeeds()
{
    QTemporaryDir dir;
    // Each settings seed is one section written by IniFile::writeSection into the temporary
    // folder, then copied to the corpus under the same file name.
    const auto write = [&](const QString &name, const QString &section, const QList<QPair<QString, QString>> &values) {
        platform::IniFile ini(dir.filePath(name));
        ini.writeSection(section, values);
        seed(QStringLiteral("ini_file"), name, fileBytes(ini.path()));
    };
    // Keys with spaces, values with backslashes and colons.
    write(QStringLiteral("myinifile.ini"), QStringLiteral("Settings"),
          {{QStringLiteral("Drive"), QStringLiteral("A")},
           {QStringLiteral("Path"), QStringLiteral("A:\\")},
           {QStringLiteral("Server Name"), QStringLiteral("localhost")},
           {QStringLiteral("DbPath1"), QStringLiteral(":C:\\Qalmotor\\QALPRB")},
           {QStringLiteral("DbPath2"), QStringLiteral(":C:\\Qalmotor\\QALMOTOR")},
           {QStringLiteral("Head Office"), QStringLiteral("ftp.example.test")}});
    write(QStringLiteral("aliases.ini"), QStringLiteral("QALMOTOR"),
          {{QStringLiteral("DRIVER"), QStringLiteral("INTRBASE")},
           {QStringLiteral("SERVER NAME"), QStringLiteral("localhost:C:\\Qalmotor\\QALMOTOR")},
           {QStringLiteral("USER NAME"), QStringLiteral("SYSDBA")}});
    write(QStringLiteral("drives.ini"), QStringLiteral("Drives"), {{QStringLiteral("A"), QStringLiteral("/media/usb0")}});
    // A section name with a backslash, and numbers stored as text, one of them negative.
    write(QStringLiteral("margins.ini"), QStringLiteral("SOFTWARE\\Zorv"),
          {{QStringLiteral("Top"), QStringLiteral("0.25")}, {QStringLiteral("Left"), QStringLiteral("-0.1")}});
}

void textSeeds()
{
    const QString filter = QStringLiteral("filter_text");
    seed(filter, QStringLiteral("polno"), "Polno=12345678");
    seed(filter, QStringLiteral("quoted"), "AGENT = \"1001\" and STATUS='C'");
    // A printed seed: one value holds an apostrophe and the word and, beside two hand-typed texts
    // with both kinds of quotes.
    seed(filter, QStringLiteral("printed"),
         engine::filterText({{QStringLiteral("STATUS"), QStringLiteral("0")}, {QStringLiteral("FNAME"), QStringLiteral("O'Neil and Co")}})
             .toUtf8());

    const QString dates = QStringLiteral("date_texts");
    seed(dates, QStringLiteral("date"), platform::DateFormat::toText(QDate(2550, 5, 27)).toUtf8());
    seed(dates, QStringLiteral("leap-day"), platform::DateFormat::toText(QDate(2552, 2, 29)).toUtf8());
    // A date box with the day and month left blank.
    seed(dates, QStringLiteral("empty-box"), "  /  /25  ");
    // Month and year texts in the forms dateTexts prints them: MM/YYYY and four digits.
    seed(dates, QStringLiteral("month"), "02/2552");
    seed(dates, QStringLiteral("year"), "2552");

    const QString bills = QStringLiteral("bill_number");
    seed(bills, QStringLiteral("agent-1001"), data::invoiceNumber(QDate(2550, 5, 27), QStringLiteral("1001")).toUtf8());
    seed(bills, QStringLiteral("leap-day"), data::invoiceNumber(QDate(2552, 2, 29), QStringLiteral("0001")).toUtf8());

    const QString ftp = QStringLiteral("ftp_reply");
    // Replies made by ftp::replyBytes from a code and its lines, as ftpReply prints them for its
    // read-back.
    const auto reply = [](int code, const QStringList &lines) { return ftp::replyBytes({code, lines}); };
    seed(ftp, QStringLiteral("greeting"), reply(220, {QStringLiteral("220 Head office ready.")}));
    seed(ftp, QStringLiteral("multi-line"),
         reply(211, {QStringLiteral("211-Features:"), QStringLiteral(" EPRT"), QStringLiteral(" UTF8"), QStringLiteral("211 End")}));
    seed(ftp, QStringLiteral("passive"), reply(227, {QStringLiteral("227 Entering Passive Mode (127,0,0,1,4,1).")}));
    seed(ftp, QStringLiteral("extended-passive"), reply(229, {QStringLiteral("229 Entering Extended Passive Mode (|||6446|)")}));
    // Two replies in one stream, to be cut apart by the reader.
    seed(ftp, QStringLiteral("login-refused"),
         reply(331, {QStringLiteral("331 Password required.")}) + reply(530, {QStringLiteral("530 Login incorrect.")}));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Exactly one argument, the fuzz folder; any other count prints the usage and returns 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_make_seeds <fuzz folder>\n");
        return 2;
    }
    root = QString::fromLocal8Bit(argv[1]);
    paradoxSeeds();
    iniSeeds();
    textSeeds();
    return 0;
}
