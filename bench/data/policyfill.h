/*
 * Fills an installed TDm with the benchmark rows in two transactions: agents, policies and
 * payments on the motor connection (Database2) first, then compulsory policies and stickers on the
 * PRB connection (Database1). Policy i is numbered 10000000+i and carries PRBPOLNO 20000000+i, the
 * POLNO of its PRB and STICKER rows, which is how each policy finds its compulsory policy. Being
 * in an anonymous namespace in a header, each including benchmark gets its own copy.
 */
#pragma once
// The benchmarks' installation data: 10,000 policies of 50 agents over the twelve
// months of 2550, two payments each, and their 10,000 compulsory policies, half of
// them on forms the insurer holds.
#include <QDate>

#include "data/dm.h"

namespace {

// readAll in the MotorQ benchmark checks every walk against this count.
constexpr int kPolicies = 10000;

void fill(TDm &dm)
{
    engine::Connection &motor = dm.Database2;
    engine::Connection &prb = dm.Database1;
    {
        engine::Transaction t(motor);
        // Agents 1001 to 1050. Policy i takes agent 1001 + i % 50, so every policy's agent exists.
        for (int a = 0; a < 50; ++a)
            motor.exec(QStringLiteral("insert into AGENT (AGENT, FNAME, MOTCOM1, MOTCOM2, PRBCOM1, PRBCOM2) values (?,?,0,10,0,5)"),
                       {QStringLiteral("%1").arg(1001 + a), QStringLiteral("ตัวแทน %1 จำกัด").arg(a)});
        // Cycled by i % 4, so each code covers 2,500 policies.
        const QString codes[] = {QStringLiteral("110"), QStringLiteral("120"), QStringLiteral("210"), QStringLiteral("320")};
        for (int i = 0; i < kPolicies; ++i) {
            const QString polno = QStringLiteral("%1").arg(10000000 + i);
            const QString prbpolno = QStringLiteral("%1").arg(20000000 + i);
            // The values are derived from i. For i = 13: PREFIX and month 1 + 13 % 12 = 2, day 1 +
            // 13 % 28 = 14, PROVINCE 1 + 13 % 77 = 14, CASH "1", AGENT 1014. Days stop at 28, so
            // every month gives a valid date. ENDDATE falls on the same day a year later.
            motor.exec(QStringLiteral("insert into MOTOR (POLNO, PRBPOLNO, MOTORTYPE, PREFIX, FNAME, LNAME, ADDR1, ADDR2, PROVINCE, "
                                      "POSTCODE, KEYDATE, POLDATE, EFFDATE, ENDDATE, CODE, CSIZE, WEIGHT, SEAT, BRAND, MODEL, "
                                      "REGNO, PREM, STAMP, TAX, NETPREM, COMMISS, CASH, AGENT, PAID, MOTCOM, PRBCOM, OUTSTANDING, FEE, STATUS) "
                                      "values (?,?,'1',?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'')"),
                       {polno, prbpolno, 1 + i % 12, QStringLiteral("ชื่อ%1").arg(i), QStringLiteral("สกุล%1").arg(i),
                        QStringLiteral("%1 ถนนสุขุมวิท").arg(i), QStringLiteral("แขวงคลองเตย"), 1 + i % 77, QStringLiteral("10110"),
                        QDate(2550, 1 + i % 12, 1 + i % 28), QDate(2550, 1 + i % 12, 1 + i % 28), QDate(2550, 1 + i % 12, 1 + i % 28),
                        QDate(2551, 1 + i % 12, 1 + i % 28), codes[i % 4], 1500.0 + i % 7, 3500.0, 7, QStringLiteral("TOYOTA"),
                        QStringLiteral("VIOS"), QStringLiteral("กข %1").arg(i), 1000.0, 4.0, 70.28, 1074.28, 180.0,
                        QString::number(i % 3), QStringLiteral("%1").arg(1001 + i % 50), 500.0, 100.0, 30.0, 444.28, 0.0});
            // SEQ 1 and 2 with AMOUNT2 250 and 500 make two payments per policy, 20,000 in all.
            for (int p = 1; p <= 2; ++p)
                motor.exec(QStringLiteral("insert into PAY (PTYPE, FEE, AMOUNT, PDATE, POLNO, SEQ, DOCNO, PAYDETAIL, AMOUNT2) "
                                          "values (?,0,?,?,?,?,?,?,?)"),
                           {QStringLiteral("เงินสด"), 1000.0, QDate(2009, 2, p), polno, p, QStringLiteral("D%1-%2").arg(i).arg(p),
                            QStringLiteral("รับชำระงวด %1").arg(p), 250.0 * p});
        }
        // One commit covers all the motor rows, so a failure leaves none of them behind.
        t.commit();
    }
    // Opened only after the motor transaction has committed. A failure here leaves the motor rows
    // in place.
    engine::Transaction t(prb);
    for (int i = 0; i < kPolicies; ++i) {
        const QString prbpolno = QStringLiteral("%1").arg(20000000 + i);
        prb.exec(QStringLiteral("insert into PRB (POLNO, STICKNO, CODE, PREM, STAMP, TAX, NETPREM, EFFDATE) values (?,?,'1.10',600,3,42.21,645.21,?)"),
                 {prbpolno, QStringLiteral("S%1").arg(i), QDate(2550, 1 + i % 12, 1 + i % 28)});
        // The sticker's agent alternates: odd i (e.g. 13) gets "0001", even i gets "1002".
        prb.exec(QStringLiteral("insert into STICKER (POLNO, STICKNO, AGENT) values (?,?,?)"),
                 {prbpolno, QStringLiteral("S%1").arg(i), i % 2 ? QStringLiteral("0001") : QStringLiteral("1002")});
    }
    t.commit();
}

} // namespace
