/*
 * Builds the column lists for two policy result grids: the search grid and the enquiry grid. Each
 * entry pairs a dataset field with its Thai heading and a third GridColumn value. The enquiry list
 * repeats the search columns in the same order, with the address added after the name and the
 * premium, stamp, tax and total added at the end.
 */
#include "policygrids.h"

namespace policywindows {

QList<widgets::GridColumn> searchColumns()
{
    return {{QStringLiteral("POLNO"), QStringLiteral("เลขกรมธรรม์"), 12},
            {QStringLiteral("name"), QStringLiteral("ผู้เอาประกันภัย"), 30},
            {QStringLiteral("REGNO"), QStringLiteral("ทะเบียน"), 12},
            {QStringLiteral("EFFDATE"), QStringLiteral("วันเริ่มคุ้มครอง"), 14},
            {QStringLiteral("ENDDATE"), QStringLiteral("วันสิ้นสุด"), 14}};
}

// Any change to a shared column here should be matched in searchColumns() to keep the two grids
// alike.
QList<widgets::GridColumn> enquiryColumns()
{
    return {{QStringLiteral("POLNO"), QStringLiteral("เลขกรมธรรม์"), 12},
            {QStringLiteral("name"), QStringLiteral("ผู้เอาประกันภัย"), 30},
            {QStringLiteral("addr"), QStringLiteral("ที่อยู่"), 40},
            {QStringLiteral("REGNO"), QStringLiteral("ทะเบียน"), 12},
            {QStringLiteral("EFFDATE"), QStringLiteral("วันเริ่มคุ้มครอง"), 14},
            {QStringLiteral("ENDDATE"), QStringLiteral("วันสิ้นสุด"), 14},
            {QStringLiteral("PREM"), QStringLiteral("เบี้ยประกันภัย"), 12},
            {QStringLiteral("STAMP"), QStringLiteral("อากร"), 10},
            {QStringLiteral("TAX"), QStringLiteral("ภาษี"), 10},
            {QStringLiteral("NETPREM"), QStringLiteral("เบี้ยรวมภาษีอากร"), 14}};
}

} // namespace policywindows
