/*
 * Implements the use locks as one OS file lock per "<database>.inuse" file. Windows uses
 * LockFileEx on a handle; other systems use flock on a descriptor. Both kinds are kept as an
 * intptr_t. tryTake opens and locks the files in the order given and stores each handle before
 * locking it. The UseLock destructor closes every stored handle, and closing a handle is what ends
 * its lock.
 */
#include "uselock.h"

#include <QFile>
#include <cstdint>

#include "platform/error.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace backup {

namespace {

// HeldElsewhere covers every failed lock attempt, not only a conflicting holder.
enum class Taken { Yes, HeldElsewhere };

#ifdef Q_OS_WIN

intptr_t openLockFile(const QString &file)
{
    // OPEN_ALWAYS creates a missing lock file. The share flags let every process open the same
    // file at once, so only the byte lock decides who holds it.
    const HANDLE h = CreateFileW(reinterpret_cast<const wchar_t *>(file.utf16()), GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        throw platform::Error(QStringLiteral("The lock file %1 cannot be made (error %2).").arg(file).arg(GetLastError()));
    return reinterpret_cast<intptr_t>(h);
}

Taken lock(intptr_t handle, UseLock::Mode mode)
{
    OVERLAPPED at{};
    const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (mode == UseLock::Mode::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
    // Locks the first byte of the file and fails at once instead of waiting when the lock
    // conflicts.
    return LockFileEx(reinterpret_cast<HANDLE>(handle), flags, 0, 1, 0, &at) ? Taken::Yes : Taken::HeldElsewhere;
}

void release(intptr_t handle)
{
    CloseHandle(reinterpret_cast<HANDLE>(handle));   // ends its lock
}

#else

intptr_t openLockFile(const QString &file)
{
    // O_CREAT makes a missing lock file. O_CLOEXEC keeps child processes from inheriting the
    // descriptor, and with it the lock.
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        throw platform::Error(QStringLiteral("The lock file %1 cannot be made: %2")
                                  .arg(file, QString::fromLocal8Bit(std::strerror(errno))));
    return fd;
}

Taken lock(intptr_t handle, UseLock::Mode mode)
{
    const int operation = (mode == UseLock::Mode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    int rc;
    // A signal that interrupts flock is retried. Any other failure, including EWOULDBLOCK from
    // LOCK_NB, counts as held elsewhere.
    while ((rc = ::flock(int(handle), operation)) != 0 && errno == EINTR) {
    }
    return rc == 0 ? Taken::Yes : Taken::HeldElsewhere;
}

void release(intptr_t handle)
{
    ::close(int(handle));   // ends its lock
}

#endif

} // namespace

UseLock::~UseLock()
{
    for (const intptr_t handle : m_handles)
        release(handle);
}

QString UseLock::lockFileOf(const QString &databaseFile)
{
    return databaseFile + QStringLiteral(".inuse");
}

std::unique_ptr<UseLock> UseLock::tryTake(const QStringList &databaseFiles, Mode mode)
{
    std::unique_ptr<UseLock> taken(new UseLock);
    for (const QString &file : databaseFiles) {
        const intptr_t handle = openLockFile(lockFileOf(file));
        // The handle is stored before the lock is tried. A refused lock, or an exception from
        // opening the next file, then still releases every handle through `taken`'s destructor.
        taken->m_handles.push_back(handle);
        if (lock(handle, mode) != Taken::Yes)
            return nullptr;   // the locks taken so far end with `taken`
    }
    return taken;
}

} // namespace backup
