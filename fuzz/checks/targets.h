#pragma once
// Every fuzz target by the name of its corpus folders, with its check.
#include <QList>
#include <QString>

#include "checks/checks.h"

namespace fuzzcheck {

struct Target
{
    QString name; // fuzz/corpus/<name>, fuzz/regressions/<name>, the program fuzz_<name>
    QString (*check)(const QByteArray &input);
};

const QList<Target> &targets();

} // namespace fuzzcheck
