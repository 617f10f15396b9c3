// Which key values a table dataset may read by one range: only values that every
// server orders as their numbers.
#include <gtest/gtest.h>

#include "engine/keyrange.h"

using namespace engine;

namespace {

struct Values
{
    const char *what;
    FieldType type;
    QVector<QVariant> values;
    int taken; // how many values the range takes, in order, before the first refused
    QVariant low, high;
    qint64 span;
};

QVariant text(const char *s)
{
    return QString::fromUtf8(s);
}

} // namespace

TEST(KeyRange, TakesOnlyValuesOrderedAsTheirNumbers)
{
    const std::vector<Values> cases = {
        {"digit texts of one length, in any order", FieldType::FixedString,
         {text("10000105"), text("10000100"), text("10000103")}, 3, text("10000100"), text("10000105"), 6},
        {"leading zeros count as digits", FieldType::String, {text("00101"), text("00099")}, 2, text("00099"),
         text("00101"), 3},
        {"whole numbers", FieldType::Integer, {QVariant(12), QVariant(-3), QVariant(7)}, 3, QVariant(-3), QVariant(12), 16},
        // "999" sorts after "1000" as a text: the numbers would give the wrong range.
        {"a text of another length", FieldType::String, {text("999"), text("1000"), text("998")}, 1, text("999"),
         text("999"), 1},
        {"a letter in a text", FieldType::FixedString, {text("10000100"), text("1000010A")}, 1, text("10000100"),
         text("10000100"), 1},
        {"a blank in a text", FieldType::FixedString, {text("1000 100")}, 0, {}, {}, 0},
        {"a Thai digit is no digit here", FieldType::String, {text("๑๒๓")}, 0, {}, {}, 0},
        {"a text longer than a number holds", FieldType::String, {text("1234567890123456789")}, 0, {}, {}, 0},
        {"an empty text or a null", FieldType::String, {text(""), QVariant()}, 0, {}, {}, 0},
        {"dates are not placed", FieldType::Date, {QVariant(QDate(2008, 1, 2))}, 0, {}, {}, 0},
        {"amounts are not placed", FieldType::Float, {QVariant(1.5)}, 0, {}, {}, 0},
    };
    for (const Values &c : cases) {
        KeyRange range(c.type);
        int taken = 0;
        for (const QVariant &v : c.values) {
            if (!range.add(v))
                break;
            ++taken;
        }
        EXPECT_EQ(taken, c.taken) << c.what;
        EXPECT_EQ(range.isEmpty(), c.taken == 0) << c.what;
        EXPECT_EQ(range.low(), c.low) << c.what;
        EXPECT_EQ(range.high(), c.high) << c.what;
        EXPECT_EQ(range.span(), c.span) << c.what;
    }
}
