#pragma once
// Key values placed on a number line, where every server orders them as their numbers:
// values of a whole-number field, or texts made only of digits that all have one
// length ("00123" < "00124" under any collation, while "999" > "1000" as texts). A
// table dataset reads the rows of such values by one range of the key instead of a
// list of values when they lie close together on the line.
#include <QVariant>
#include <optional>

#include "field.h"

namespace engine {

class KeyRange
{
public:
    // An empty range of the values of a field of type `type`.
    explicit KeyRange(FieldType type) : m_type(type) {}

    // Widens the range to take in `value` (as the field holds it). False, leaving the
    // range as it was, when the value has no place on the line or not the shape of the
    // values taken before (a text of another length).
    bool add(const QVariant &value);

    bool isEmpty() const { return m_lowValue.isNull(); }
    // The lowest and highest values taken, as given.
    const QVariant &low() const { return m_lowValue; }
    const QVariant &high() const { return m_highValue; }
    // How many places the range spans, both ends included; 0 when empty.
    qint64 span() const { return isEmpty() ? 0 : m_high - m_low + 1; }
    // Where a value lies in the range, counted from its low end; nullopt when it lies
    // outside or has no place on the line (or not the shape of the values taken).
    std::optional<qint64> offset(const QVariant &value) const;
    // A value's number on the line; nullopt when it has none (or, once the range holds
    // a value, not the shape of the values taken).
    std::optional<qint64> place(const QVariant &value) const;

private:

    FieldType m_type;
    int m_width = 0; // the length of every text, set by the first
    qint64 m_low = 0;
    qint64 m_high = 0;
    QVariant m_lowValue;
    QVariant m_highValue;
};

} // namespace engine
