// Prepares a fresh installation: configuration file, aliases, databases, code tables
// and, with --demo, demo data. Run again, it changes nothing and says so.
// --list-backups and --restore DATE work on the daily backups of embedded databases.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <optional>

#include "backup/restore.h"
#include "data/installer.h"
#include "platform/aliasregistry.h"
#include "platform/dateformat.h"
#include "platform/error.h"
#include "platform/settingsfile.h"
#include "transfer/exchangesettings.h"

// Returns 0 on success. Returns 1 when a platform::Error is caught in the backup or installation
// work. Returns 2 when the options do not fit together, before anything is made.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qalmotor-setup"));
    platform::DateFormat::activate();

    QCommandLineParser parser;
    // The backup folder and the settings file path are computed when the program runs, so --help
    // shows the real locations on this machine.
    parser.setApplicationDescription(
        QStringLiteral("Prepares a qalmotor installation. Without --firebird it makes embedded databases.\n\n"
                       "Backups. On embedded databases the program copies both databases when it starts and\n"
                       "the day has no copy yet, into\n  %1\n"
                       "and keeps the last 30 days and the latest copy of each of the 12 months before.\n"
                       "--list-backups shows them; --restore DATE puts one back after checking it, with every\n"
                       "program closed, and keeps the current databases aside in that folder first.\n\n"
                       "Settings (myinifile.ini): %2\n"
                       "A settings file beside the programs is used where it exists; an installed program keeps\n"
                       "each user's own in their configuration folder, made from the packaged defaults.\n\n")
            .arg(backup::BackupFolder().root(), platform::settings::file())
        + backup::serverBackupAdvice());
    parser.addHelpOption();
    const QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("Also add demo agents, compulsory policies and stock numbers."));
    const QCommandLineOption host(QStringLiteral("firebird"),
                                  QStringLiteral("Firebird server host. Its databases are backed up with gbak (below)."),
                                  QStringLiteral("host"));
    const QCommandLineOption prb(QStringLiteral("prb-path"), QStringLiteral("Path of the QalPrb database on the server."), QStringLiteral("path"));
    const QCommandLineOption motor(QStringLiteral("motor-path"), QStringLiteral("Path of the QalMotor database on the server."), QStringLiteral("path"));
    const QCommandLineOption list(QStringLiteral("list-backups"), QStringLiteral("List the backups of the embedded databases."));
    const QCommandLineOption restore(QStringLiteral("restore"),
                                     QStringLiteral("Restore the embedded databases from the backup of DATE (2026-12-31 or "
                                                    "31/12/2569), or from a folder that --list-backups shows."),
                                     QStringLiteral("DATE"));
    const QCommandLineOption headOffice(QStringLiteral("head-office"),
                                        QStringLiteral("Head office FTP server the send uploads to, written to the settings file."),
                                        QStringLiteral("host[:port]"));
    const QCommandLineOption years(QStringLiteral("years"),
                                   QStringLiteral("With --demo: fill N years of a busy branch (about 10,000 policies a year with "
                                                  "their compulsory policies, payments and number stock) up to today."),
                                   QStringLiteral("N"));
    // All options must be added before process(), which handles --help and reads the command line.
    parser.addOptions({demo, host, prb, motor, list, restore, headOffice, years});
    parser.process(app);

    QTextStream out(stdout), err(stderr);
    // This branch returns before any installation option is read, so --demo or --firebird given
    // with it are ignored.
    if (parser.isSet(list) || parser.isSet(restore)) {
        try {
            const platform::AliasRegistry aliases;
            const backup::BackupFolder backups;
            // When both are given, listing wins and nothing is restored.
            if (parser.isSet(list)) {
                const QStringList lines = backup::listBackups(aliases, backups);
                if (lines.isEmpty())
                    out << "qalmotor-setup: there are no backups in " << backups.root() << '\n';
                for (const QString &line : lines)
                    out << line << '\n';
            } else {
                for (const QString &line : backup::restoreBackup(parser.value(restore), aliases, backups))
                    out << "qalmotor-setup: " << line << '\n';
            }
        } catch (const platform::Error &e) {
            err << "qalmotor-setup: " << e.message() << '\n';
            return 1;
        }
        return 0;
    }
    data::InstallOptions options;
    options.demo = parser.isSet(demo);
    options.firebirdHost = parser.value(host);
    options.prbPath = parser.value(prb);
    options.motorPath = parser.value(motor);
    // Range is checked before the pairing with --demo. "--years 0", "--years abc" and "--years 51"
    // all fail the range test with exit code 2, even without --demo.
    if (parser.isSet(years)) {
        bool ok = false;
        options.demoYears = parser.value(years).toInt(&ok);
        if (!ok || options.demoYears < 1 || options.demoYears > 50) {
            err << "qalmotor-setup: --years needs a whole number of years from 1 to 50\n";
            return 2;
        }
        if (!options.demo) {
            err << "qalmotor-setup: --years goes with --demo\n";
            return 2;
        }
    }
    // Both server paths are required because the installation then makes no embedded databases.
    if (!options.firebirdHost.isEmpty() && (options.prbPath.isEmpty() || options.motorPath.isEmpty())) {
        err << "qalmotor-setup: --firebird needs --prb-path and --motor-path\n";
        return 2;
    }
    try {
        // Checked before anything is made, so a typing error changes nothing.
        std::optional<transfer::HeadOffice> server;
        // Without --head-office, server stays empty and the settings file's head office entry is
        // left as it is.
        if (parser.isSet(headOffice))
            server = transfer::HeadOffice::parse(parser.value(headOffice));
        // Only Installer::run is timed. Storing the head office is not.
        QElapsedTimer clock;
        clock.start();
        // Each line of done reports one change. An empty list means the installation changed
        // nothing, which the check below relies on.
        QStringList done = data::Installer(options).run();
        const double seconds = clock.elapsed() / 1000.0;
        if (server) {
            // Read before store(). Giving the same host and port again then adds no line, and
            // "nothing was changed" stays true on a rerun.
            const transfer::HeadOffice before = transfer::HeadOffice::configured();
            server->store();
            if (before.host != server->host || before.port != server->port)
                done << QStringLiteral("set the head office server to %1 port %2 in %3")
                            .arg(server->host)
                            .arg(server->port)
                            .arg(platform::settings::file());
        }
        if (done.isEmpty())
            out << "qalmotor-setup: the installation is complete already; nothing was changed (settings in "
                << platform::settings::file() << ").\n";
        for (const QString &line : done)
            out << "qalmotor-setup: " << line << '\n';
        // Printed even when nothing changed, to one decimal: 1234 ms gives 1.234, shown as "1.2
        // s".
        out << "qalmotor-setup: took " << QString::number(seconds, 'f', 1) << " s\n";
    } catch (const platform::Error &e) {
        err << "qalmotor-setup: " << e.message() << '\n';
        return 1;
    }
    return 0;
}
