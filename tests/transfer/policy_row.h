#pragma once
// A stored policy row with a value in every column the transfer table sends, shared
// by the table format tests and the send and receive tests.
#include <QDate>
#include <QString>
#include <QVariantMap>

namespace transfertest {

// A policy as the sale stores it, with a value in every column the table sends.
inline QVariantMap policy(const QString &polno, const QDate &keyDate)
{
    return {
        {u"POLNO"_qs, polno},
        {u"PRBPOLNO"_qs, u"P"_qs + polno.right(7)},
        {u"MOTORTYPE"_qs, u"1"_qs},
        {u"PREFIX"_qs, 3},
        {u"FNAME"_qs, u"สมชาย"_qs},
        {u"LNAME"_qs, u"ใจดี "_qs + polno},
        {u"ADDR1"_qs, u"99/1 ถ.พหลโยธิน"_qs},
        {u"ADDR2"_qs, u"แขวงสามเสนใน"_qs},
        {u"PROVINCE"_qs, 10},
        {u"POSTCODE"_qs, u"10400"_qs},
        {u"KEYDATE"_qs, keyDate},
        {u"POLDATE"_qs, keyDate},
        {u"RECDATE"_qs, keyDate.addDays(1)},
        {u"EFFDATE"_qs, keyDate},
        {u"ENDDATE"_qs, keyDate.addYears(1)},
        {u"CODE"_qs, u"110"_qs},
        {u"POLTYP"_qs, u"3"_qs},
        {u"CAR_SIZE"_qs, u"16:00"_qs},
        {u"CYEAR"_qs, u"2005"_qs},
        {u"BRAND"_qs, u"โตโยต้า"_qs},
        {u"MODEL"_qs, u"VIOS"_qs},
        {u"REGNO"_qs, u"กข 1234"_qs},
        {u"SEAT"_qs, 7},
        {u"CSIZE"_qs, 1500.0},
        {u"WEIGHT"_qs, 1.5},
        {u"CHASSI"_qs, u"NCP93-0012345"_qs},
        {u"MOTORNO"_qs, u"1NZ-9876543"_qs},
        {u"PREM"_qs, 1800.5},
        {u"STAMP"_qs, 8.0},
        {u"TAX"_qs, 126.6},
        {u"NETPREM"_qs, 1935.1},
        {u"PREM1"_qs, 100.0},
        {u"PREM2"_qs, 200.0},
        {u"DISCOUNT"_qs, 180.05},
        {u"COMMISS"_qs, 90.0},
        {u"CASH"_qs, u"1"_qs},
        {u"A"_qs, u"Y"_qs},
        {u"B"_qs, u"N"_qs},
        {u"C"_qs, u"ดีเลิศ"_qs},
        {u"D"_qs, u"ด"_qs},
        {u"AGENT"_qs, u"0001"_qs},
        {u"PAID"_qs, 1755.05},
        {u"MOTCOM"_qs, 0.01},
        {u"PRBCOM"_qs, 12.5},
        {u"OUTSTANDING"_qs, 180.05},
        {u"FEE"_qs, 20.0},
        {u"STATUS"_qs, u"C"_qs},
        {u"PROVINCE2"_qs, 42},
        {u"BRANCH"_qs, u"0002"_qs},
    };
}

} // namespace transfertest
