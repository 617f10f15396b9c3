// Every seed of the fuzz targets and every input a fuzzer found goes through the
// target's check in the ordinary test run, with no fuzzer and no clang.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "checks/targets.h"

namespace {

QString fuzzFolder()
{
    return qEnvironmentVariable("QALMOTOR_SOURCE_DIR") + QStringLiteral("/fuzz");
}

class FuzzInputs : public ::testing::TestWithParam<fuzzcheck::Target>
{
};

void replay(const fuzzcheck::Target &target, const QString &kind, int *count)
{
    const QDir folder(fuzzFolder() + QLatin1Char('/') + kind + QLatin1Char('/') + target.name);
    for (const QString &name : folder.entryList(QDir::Files)) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString failure = target.check(file.readAll());
        EXPECT_TRUE(failure.isEmpty()) << kind.toStdString() << '/' << name.toStdString() << ": "
                                       << failure.toStdString();
        ++*count;
    }
}

TEST_P(FuzzInputs, SeedsAndFoundInputsKeepTheProperty)
{
    int seeds = 0, found = 0;
    replay(GetParam(), QStringLiteral("corpus"), &seeds);
    replay(GetParam(), QStringLiteral("regressions"), &found);
    EXPECT_GT(seeds, 0) << "every target starts from seeds kept in the tree";
}

INSTANTIATE_TEST_SUITE_P(, FuzzInputs, ::testing::ValuesIn(fuzzcheck::targets()),
                         [](const auto &info) { return info.param.name.toStdString(); });

} // namespace
