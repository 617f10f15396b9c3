#pragma once
// Tells whether a program has the embedded databases open. A program holds a shared
// lock on "<database>.inuse" beside each database file for as long as it runs; a
// restore needs the exclusive lock on all of them. The locks are the operating
// system's file locks (flock, LockFileEx), so they end with the process that held
// them, also when it crashed: a lock file left behind locks nothing.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace backup {

class UseLock
{
public:
    enum class Mode { Shared, Exclusive };
    ~UseLock();
    UseLock(const UseLock &) = delete;
    UseLock &operator=(const UseLock &) = delete;

    // Takes the lock of every database file in `databaseFiles`, or none of them: nullptr
    // when another process (or another lock in this one) holds a lock that conflicts.
    // Raises platform::Error when a lock file cannot be made.
    static std::unique_ptr<UseLock> tryTake(const QStringList &databaseFiles, Mode mode);
    static QString lockFileOf(const QString &databaseFile);

private:
    UseLock() = default;
    std::vector<intptr_t> m_handles;
};

} // namespace backup
