#include "serverorder.h"

#include <QDateTime>

namespace engine {

namespace {

int sign(auto a, auto b)
{
    return a < b ? -1 : b < a ? 1 : 0;
}

bool isNumber(int type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// A UTF-16 unit mapped so that units compare in the order of the code points they
// belong to: the surrogates (D800-DFFF, code points from 10000 on) after E000-FFFF.
char32_t codePointRank(char16_t unit)
{
    if (unit >= 0xE000)
        return unit - 0x800;
    if (unit >= 0xD800)
        return unit + 0x2000;
    return unit;
}

// The server compares texts blank-padded to one length: after the shorter one ends, the
// longer one's characters are compared with a blank.
int compareTexts(const QString &a, const QString &b)
{
    const qsizetype n = qMax(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char32_t x = i < a.size() ? codePointRank(a.at(i).unicode()) : U' ';
        const char32_t y = i < b.size() ? codePointRank(b.at(i).unicode()) : U' ';
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace

int compareAsServer(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull() ? 0 : a.isNull() ? -1 : 1;
    const int ta = a.typeId(), tb = b.typeId();
    if (isNumber(ta) && isNumber(tb)) {
        if (ta != QMetaType::Double && ta != QMetaType::Float && tb != QMetaType::Double && tb != QMetaType::Float)
            return sign(a.toLongLong(), b.toLongLong());
        return sign(a.toDouble(), b.toDouble());
    }
    if (ta == QMetaType::QString && tb == QMetaType::QString)
        return compareTexts(a.toString(), b.toString());
    if (ta == QMetaType::QDate && tb == QMetaType::QDate)
        return sign(a.toDate(), b.toDate());
    if (ta == QMetaType::QDateTime && tb == QMetaType::QDateTime)
        return sign(a.toDateTime(), b.toDateTime());
    if (ta == QMetaType::QTime && tb == QMetaType::QTime)
        return sign(a.toTime(), b.toTime());
    const QPartialOrdering order = QVariant::compare(a, b);
    return order == QPartialOrdering::Less ? -1 : order == QPartialOrdering::Greater ? 1 : 0;
}

bool precedesAsServer(const Record &a, const Record &b, const QVector<int> &order)
{
    for (int f : order)
        if (const int c = compareAsServer(a.at(f), b.at(f)))
            return c < 0;
    return false;
}

} // namespace engine
