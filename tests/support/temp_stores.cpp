/*
 * Redirects the platform layer's store root, program folder and user configuration folder into a
 * temporary directory, and resets those paths on destruction.
 */
#include "temp_stores.h"

#include <QDir>

#include "platform/paths.h"

TempStores::TempStores()
{
    // Only bin is created here.
    QDir(m_dir.path()).mkpath(QStringLiteral("bin"));
    platform::Paths::setStoreRoot(m_dir.path() + QStringLiteral("/store"));
    platform::Paths::setProgramFolder(programFolder());
    platform::Paths::setUserConfigFolder(m_dir.path() + QStringLiteral("/config"));
}

TempStores::~TempStores()
{
    platform::Paths::reset();
}

QString TempStores::programFolder() const
{
    return m_dir.path() + QStringLiteral("/bin");
}

QString TempStores::path(const QString &relative) const
{
    return m_dir.path() + QLatin1Char('/') + relative;
}
