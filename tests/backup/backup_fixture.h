/*
 * Gives each backup test a freshly installed store. SetUp runs the installer, databases() reads
 * the embedded databases through the alias registry, and motorFile() takes the first of them as
 * the MOTOR database. Each static helper opens its own Connection on the file it is given for one
 * statement, so a test can read or write either the live file or a backup copy.
 */
#pragma once
// An installation with embedded databases in a temporary store, and the few reads and
// writes of MOTOR the backup tests need, each on a connection of its own.
#include <QDate>
#include <gtest/gtest.h>

#include "backup/backupfolder.h"
#include "backup/embeddeddatabases.h"
#include "data/installer.h"
#include "engine/connection.h"
#include "platform/aliasregistry.h"
#include "temp_stores.h"

class InstalledStore : public ::testing::Test
{
protected:
    void SetUp() override { data::Installer({}).run(); }

    QList<backup::EmbeddedDatabase> databases() const { return backup::embeddedDatabases(platform::AliasRegistry()); }
    QString motorFile() const { return databases().at(0).file; }
    // A copy's path is its day's folder plus the copy's name, which is QALMOTOR.db unless another
    // name is given.
    QString copyOf(const QDate &day, const QString &copyName = QStringLiteral("QALMOTOR.db")) const
    {
        return m_backups.folderOf(day) + QLatin1Char('/') + copyName;
    }

    static void addPolicy(const QString &file, const QString &polno)
    {
        engine::Connection c(QStringLiteral("QalMotor"));
        c.openSqlite(file);
        // The new row's PRBPOLNO is set to the policy number as well.
        c.exec(QStringLiteral("insert into MOTOR (POLNO, PRBPOLNO) values (?, ?)"), {polno, polno});
    }
    static void deletePolicy(const QString &file, const QString &polno)
    {
        engine::Connection c(QStringLiteral("QalMotor"));
        c.openSqlite(file);
        c.exec(QStringLiteral("delete from MOTOR where POLNO = ?"), {polno});
    }
    static bool hasPolicy(const QString &file, const QString &polno)
    {
        engine::Connection c(QStringLiteral("QalMotor"));
        c.openSqlite(file);
        // Returns true only when exactly one row has that policy number.
        return c.scalar(QStringLiteral("select count(*) from MOTOR where POLNO = ?"), {polno}).toInt() == 1;
    }

    // Members are built in declaration order, so m_stores exists before m_backups is constructed.
    TempStores m_stores;
    backup::BackupFolder m_backups;
    const QDate m_today{2026, 12, 12};
};
