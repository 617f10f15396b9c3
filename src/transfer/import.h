#pragma once
// Receiving a transfer table: the policies of MOTOR.DB that are not yet in MOTOR are
// added under the branch chosen, with today's key date. One import is stored whole
// or not at all.
#include <QDate>
#include <QString>
#include <optional>

namespace engine {
class Connection;
}

namespace transfer {

class Feedback;

struct ImportResult
{
    int added = 0;
    int skipped = 0; // policy numbers that exist already
};

// Reads the transfer table's data file (whatever index lies beside it) and adds its
// new policies in one transaction: columns by the transfer table's names, KEYDATE
// = keyDate, BRANCH = branch. A row the policy table cannot take (a blank policy
// number or compulsory number, a text wider than its column, a value the database
// refuses) raises platform::Error naming the policy and the column, and nothing of
// the import is stored. A damaged table, or one larger than any day's, raises
// platform::Error before the first row is stored, naming the file as shownName
// (its logical name, "C:\Qalmotor\Transfer\MOTOR.DB"; the real path when empty).
ImportResult importTransferTable(engine::Connection &motor, const QString &dataFile, const QString &branch,
                                 const QDate &keyDate, const QString &shownName = {});

// The receive window's OK: copies Path + "MOTOR.DB" into the local transfer folder
// (asking for the disk while that fails), imports it and shows
// "Save file form " + Path + " complete". Returns nothing when the person cancelled.
std::optional<ImportResult> importFromDisk(engine::Connection &motor, const QString &path, const QString &branch,
                                           const QDate &keyDate, Feedback &feedback);

} // namespace transfer
