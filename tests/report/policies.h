/*
 * Inserts sold motor policies into a connection for the printing tests. add starts from a map that
 * holds a value for every printed column, keeps any column the caller already set in values, and
 * stores the result with one parameterised insert into motor; addTwo stores the pair of policies
 * most tests use.
 */
#pragma once
// Sold policies for the printing tests: every column that the schedule and the
// sticker print holds a value, so each item of the forms can be found on paper.
#include <QDate>
#include <QStringList>
#include <QVariantMap>

#include "engine/connection.h"

namespace policies {

inline void add(engine::Connection &db, const QString &polno, int seat, QVariantMap values = {})
{
    // PRBPOLNO is P plus the last seven characters of polno, so 50000001 gives P0000001. The
    // amounts agree: NETPREM 1074.28 is PREM 1000 plus STAMP 4 plus TAX 70.28, and PREM1 650 plus
    // PREM2 350 make PREM.
    const QVariantMap defaults{
        {QStringLiteral("POLNO"), polno},
        {QStringLiteral("PRBPOLNO"), QStringLiteral("P") + polno.right(7)},
        {QStringLiteral("PREFIX"), 1},
        {QStringLiteral("FNAME"), QStringLiteral("สมชาย")},
        {QStringLiteral("LNAME"), QStringLiteral("ใจดี")},
        {QStringLiteral("ADDR1"), QStringLiteral("12/3 ถนนสุขุมวิท")},
        {QStringLiteral("ADDR2"), QStringLiteral("แขวงคลองเตย")},
        {QStringLiteral("PROVINCE"), 1},
        {QStringLiteral("POSTCODE"), QStringLiteral("10110")},
        {QStringLiteral("KEYDATE"), QDate(2550, 5, 27)},
        {QStringLiteral("POLDATE"), QDate(2550, 5, 27)},
        {QStringLiteral("EFFDATE"), QDate(2550, 5, 28)},
        {QStringLiteral("ENDDATE"), QDate(2551, 5, 28)},
        {QStringLiteral("CODE"), QStringLiteral("110")},
        {QStringLiteral("CYEAR"), QStringLiteral("2005")},
        {QStringLiteral("BRAND"), QStringLiteral("TOYOTA")},
        {QStringLiteral("MODEL"), QStringLiteral("VIOS")},
        {QStringLiteral("REGNO"), QStringLiteral("กข1234")},
        {QStringLiteral("SEAT"), seat},
        {QStringLiteral("CSIZE"), 1500.0},
        {QStringLiteral("CHASSI"), QStringLiteral("MR053REH105")},
        {QStringLiteral("PREM"), 1000.0},
        {QStringLiteral("STAMP"), 4.0},
        {QStringLiteral("TAX"), 70.28},
        {QStringLiteral("NETPREM"), 1074.28},
        {QStringLiteral("PREM1"), 650.0},
        {QStringLiteral("PREM2"), 350.0},
        {QStringLiteral("DISCOUNT"), 120.0},
    };
    // Only absent keys are filled, so a caller's value for a column always wins over the default.
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        if (!values.contains(it.key()))
            values.insert(it.key(), it.value());
    // One ? per column; keys() and values() of the same QVariantMap come in the same key order, so
    // each column name lines up with its bound value.
    QStringList marks(values.size(), QStringLiteral("?"));
    db.exec(QStringLiteral("insert into motor (%1) values (%2)")
                .arg(values.keys().join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
            values.values());
}

// The two policies of most tests: 4 and 7 seats.
inline void addTwo(engine::Connection &db)
{
    add(db, QStringLiteral("50000001"), 4);
    add(db, QStringLiteral("50000002"), 7, {{QStringLiteral("FNAME"), QStringLiteral("สมหญิง")},
                                            {QStringLiteral("PREFIX"), 2},
                                            {QStringLiteral("REGNO"), QStringLiteral("1กค5678")},
                                            {QStringLiteral("EFFDATE"), QDate(2550, 6, 1)},
                                            {QStringLiteral("ENDDATE"), QDate(2551, 6, 1)}});
}

} // namespace policies
