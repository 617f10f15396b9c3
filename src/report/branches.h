#pragma once
// The statements of the branch list: each returns one column of BRANCH.
#include <QString>

#include "engine/statement.h"

namespace report {

// Every branch's name, in name order.
engine::Statement branchNames();
// The codes of the branches of that name.
engine::Statement branchCodesNamed(const QString &name);
// The name of the branch of that code.
engine::Statement branchNameOfCode(const QString &code);

} // namespace report
