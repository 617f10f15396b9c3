// Reading policies through MotorQ with all its derived fields (look-ups in PREFIX,
// PROVINCE, the packages, PRB, STICKER, AGENT and the payments of each policy)
// against a plain select of the same rows through the same engine, in one run on
// one SQLite installation: 10,000 policies, 20,000 payments, 10,000 compulsory
// policies. Prints both times and their ratio.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>

#include "data/dm.h"
#include "data/installer.h"
#include "edition/edition.h"
#include "platform/aliasregistry.h"
#include "platform/paths.h"
#include "policyfill.h"

namespace {

// Reads every row and every field value; returns milliseconds and a checksum that
// keeps the reads from being optimised away.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double readAll(engine::Dataset &d, double *checksum, double *cpu)
{
    QElapsedTimer timer;
    timer.start();
    const double cpuStart = cpuMs();
    d.close();
    d.open();
    int rows = 0;
    for (d.first(); !d.eof(); d.next()) {
        ++rows;
        for (const auto &f : d.fields())
            *checksum += f->value().toString().size();
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    *cpu = std::min(*cpu, cpuMs() - cpuStart);
    if (rows != kPolicies)
        std::fprintf(stderr, "%s read %d rows, expected %d\n", qPrintable(d.name()), rows, kPolicies);
    return ms;
}

// A checksum of every value of every row, read once more outside the timed rounds: the
// derived values must not change when the pass is made cheaper.
quint64 contentChecksum(engine::Dataset &d)
{
    d.close();
    d.open();
    quint64 sum = 0;
    for (d.first(); !d.eof(); d.next())
        for (const auto &f : d.fields())
            sum = sum * 1099511628211ull + qHash(f->name() + QLatin1Char('=') + f->value().toString(), 0);
    return sum;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    edition::set(edition::Edition::Full);
    QTemporaryDir dir;
    platform::Paths::setStoreRoot(dir.path() + QStringLiteral("/store"));
    platform::Paths::setProgramFolder(dir.path());
    data::Installer(data::InstallOptions{}).run();
    TDm dm{platform::AliasRegistry()};
    std::printf("filling %d policies, %d payments, %d compulsory policies ...\n", kPolicies, 2 * kPolicies, kPolicies);
    fill(dm);

    const QStringList text{QStringLiteral("select * from motor"), QStringLiteral("order by polno")};
    dm.MotorQ->setSql(text);
    engine::QueryDataset plain(&dm.Database2, QStringLiteral("PlainQ"));
    plain.setSql(text);

    double sum = 0;
    double best = 1e300, bestPlain = 1e300, cpu = 1e300, cpuPlain = 1e300;
    // The best of nine alternating rounds: the machines are shared, and a busy moment
    // should not decide the figures.
    for (int round = 0; round < 9; ++round) {
        bestPlain = std::min(bestPlain, readAll(plain, &sum, &cpuPlain));
        best = std::min(best, readAll(*dm.MotorQ, &sum, &cpu));
    }
    std::printf("plain select of %d policies:        %8.1f ms (processor %.1f ms)\n", kPolicies, bestPlain, cpuPlain);
    std::printf("MotorQ with every derived field:    %8.1f ms (processor %.1f ms)\n", best, cpu);
    std::printf("ratio derived / plain:              %8.2f   (aim: within 3; processor time %.2f)\n", best / bestPlain,
                cpu / cpuPlain);
    std::printf("(checksum %.0f; MotorQ values %016llx)\n", sum, (unsigned long long)contentChecksum(*dm.MotorQ));
    return 0;
}
