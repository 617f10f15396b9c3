#pragma once
// Copies of SQLite database files made through SQLite's online backup interface: the
// copy is the state of the last committed transaction, also while another connection
// (in this process or another) has a write transaction open, and the destination is
// written in one transaction of its own, so a live database that is overwritten is
// never left half replaced.
#include <QString>

#include "data/schema.h"

namespace backup {

// Copies the database `from` (which must exist) into `to`, replacing what `to` holds
// and creating it when missing. Raises platform::Error naming the file and SQLite's
// reason (disk full, folder not writable, database locked) when it fails.
void copyDatabase(const QString &from, const QString &to);

// Opens a copy read-only and checks it: SQLite's quick check of the file and every
// table of `database` with all its columns. Raises platform::Error saying what is
// wrong.
void checkDatabase(const QString &file, data::DatabaseId database);

} // namespace backup
