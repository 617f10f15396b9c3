/*
 * Builds the statements that look up branch names and codes in the BRANCH table; the two lookups
 * bind their single value to a named parameter, and branchNames takes none.
 */
#include "branches.h"

namespace report {

engine::Statement branchNames()
{
    return {{QStringLiteral("select SUBJECT from BRANCH"), QStringLiteral("order by SUBJECT")}, {}};
}

engine::Statement branchCodesNamed(const QString &name)
{
    return {{QStringLiteral("select BRANCH from BRANCH"), QStringLiteral("where SUBJECT = :subject")},
            {{QStringLiteral("subject"), name}}};
}

engine::Statement branchNameOfCode(const QString &code)
{
    return {{QStringLiteral("select SUBJECT from BRANCH"), QStringLiteral("where BRANCH = :code")},
            {{QStringLiteral("code"), code}}};
}

} // namespace report
