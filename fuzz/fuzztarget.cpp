// One libFuzzer target: QALMOTOR_FUZZ_CHECK names the check of fuzz/checks/checks.h
// that each input goes through. A property that does not hold stops the run with its
// text, and libFuzzer keeps the input that broke it.
#include <QByteArray>
#include <QCoreApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "checks/checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString failure = QALMOTOR_FUZZ_CHECK(input);
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "property broken: %s\n", failure.toUtf8().constData());
        std::abort();
    }
    return 0;
}
