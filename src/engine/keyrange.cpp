/*
 * KeyRange tracks the lowest and highest key values as numbers, taken from integer fields or from
 * text fields made only of digits, and gives a value's offset from the lowest. place turns a value
 * into its number; add widens the range, and offset answers only for values inside it.
 */
#include "keyrange.h"

namespace engine {

namespace {
constexpr int kLongestDigits = 18; // every such number fits a qint64
} // namespace

bool KeyRange::add(const QVariant &value)
{
    const std::optional<qint64> at = place(value);
    if (!at)
        return false;
    if (isEmpty()) {
        // The first text value fixes the width that every later text must have, so "007" and "7"
        // are never both in one range.
        if (m_type == FieldType::String || m_type == FieldType::FixedString)
            m_width = int(value.toString().size());
        m_low = m_high = *at;
        m_lowValue = m_highValue = value;
        return true;
    }
    if (*at < m_low) {
        m_low = *at;
        m_lowValue = value;
    } else if (*at > m_high) {
        m_high = *at;
        m_highValue = value;
    }
    return true;
}

std::optional<qint64> KeyRange::offset(const QVariant &value) const
{
    const std::optional<qint64> at = isEmpty() ? std::nullopt : place(value);
    if (!at || *at < m_low || *at > m_high)
        return std::nullopt;
    // For a range from 100 to 120, the value 105 gives 5.
    return *at - m_low;
}

std::optional<qint64> KeyRange::place(const QVariant &value) const
{
    if (value.isNull())
        return std::nullopt;
    switch (m_type) {
    case FieldType::SmallInt:
    case FieldType::Integer: {
        bool ok = false;
        const qint64 n = value.toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    case FieldType::String:
    case FieldType::FixedString: {
        if (value.typeId() != QMetaType::QString)
            return std::nullopt;
        const QString text = value.toString();
        if (text.isEmpty() || text.size() > kLongestDigits || (!isEmpty() && text.size() != m_width))
            return std::nullopt;
        qint64 n = 0;
        for (const QChar c : text) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
            n = n * 10 + (c.unicode() - u'0');
        }
        return n;
    }
    default:
        return std::nullopt;
    }
}

} // namespace engine
