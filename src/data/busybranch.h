#pragma once
// Years of a busy branch as demo data: agents, received ranges of policy numbers
// (used, free, withdrawn and a few locked by abandoned sales), the policies sold from
// them with their compulsory policies and forms, and the payments received. The rows
// are a function of the options alone: the same seed, years and last day give the
// same rows on every machine and every database.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace data::busybranch {

struct Options {
    int years = 3;
    QDate lastDay;                 // the last business day, Buddhist-era year (today)
    quint64 seed = 20070527;
    // Share of a busy branch's daily sales (about 35 a weekday, 18 on a Saturday);
    // tests take a small share to keep their run short.
    double scale = 1.0;
};

// The rows of one table, all with the same columns in the same order.
struct Rows {
    QString table;
    QStringList columns;
    QList<QVariantList> rows;
};

// AGENT, POLMOTOR, STICKER2, MOTOR, PAY (QalMotor) and PRB, STICKER (QalPrb). The
// code tables (packages, car models, provinces, titles, payment types) are the
// installation's own (installdata::codeTables()), which the rows refer to.
QList<Rows> generate(const Options &options);

} // namespace data::busybranch
