/*
 * Makes a fresh database for a test on SQLite or Firebird, and opens further connections on it.
 * `create` either makes an empty SQLite file in the object's own temporary folder and opens its
 * connection on it, or gets a new database from the Firebird test server and connects as SYSDBA.
 * It returns null when the Firebird server is absent or the database could not be made.
 * `connectAlso` picks the server from whether a SQLite file was recorded, so it must be called
 * only after `create` has set one of the two.
 */
#include <gtest/gtest.h>

#include "test_databases.h"

#include <QFile>

#include "firebird_server.h"

std::string serverName(const testing::TestParamInfo<Server> &info)
{
    return info.param == Server::Sqlite ? "Sqlite" : "Firebird";
}

std::unique_ptr<TestDatabase> TestDatabase::create(Server server, const QString &name)
{
    std::unique_ptr<TestDatabase> db(new TestDatabase(name));
    if (server == Server::Sqlite) {
        const QString file = db->m_dir.filePath(name + QStringLiteral(".db"));
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.close();
        db->m_file = file;
        db->m_connection.openSqlite(file);
        return db;
    }
    if (!firebird_server::available())
        return nullptr;
    const QString path = firebird_server::createDatabase(name.toLower());
    if (path.isEmpty())
        return nullptr;
    // Firebird connection string as host:path, which `connectAlso` then opens.
    db->m_serverName = firebird_server::host() + QLatin1Char(':') + path;
    db->connectAlso(db->m_connection);
    return db;
}

void TestDatabase::connectAlso(engine::Connection &other) const
{
    if (!m_file.isEmpty())
        other.openSqlite(m_file);
    else
        other.openFirebird(m_serverName, QStringLiteral("SYSDBA"), firebird_server::password());
}
