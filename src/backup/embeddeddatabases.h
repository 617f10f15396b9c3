#pragma once
// The installation's databases that are embedded SQLite files (aliases QALMOTOR and
// QALPRB with the SQLITE driver), the ones the program backs up by itself. A database
// on a Firebird server is backed up with the server's own tool instead.
#include <QList>
#include <QString>

#include "data/schema.h"

namespace platform {
class AliasRegistry;
}

namespace backup {

struct EmbeddedDatabase {
    QString alias;           // "QALMOTOR", "QALPRB"
    QString file;            // the live database file
    data::DatabaseId id;
    // Name of its copy inside a backup folder: "QALMOTOR.db".
    QString copyName() const { return alias + QStringLiteral(".db"); }
};

// The embedded ones of the two databases, QALMOTOR first; empty when both are on a
// server.
QList<EmbeddedDatabase> embeddedDatabases(const platform::AliasRegistry &aliases);

} // namespace backup
