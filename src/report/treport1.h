#pragma once
// The management and number-stock reports: batches of numbers received in a year
// (QuickRep1), the daily list (QuickRep2), the summary by package code (QuickRep3),
// the renewal-notice list that also serves as the transfer report (QuickRep4),
// numbers not yet sold (QuickRep5), the stock by status (QuickRep6) and withdrawn
// numbers (QuickRep7). The same seven in both editions.
#include "reportform.h"

namespace report {

class TReport1 : public ReportForm
{
public:
    TReport1();
};

reportwriter::Layout numberBatches();
reportwriter::Layout dailyList();
reportwriter::Layout packageSummary();
reportwriter::Layout renewalNotices();
reportwriter::Layout unsoldNumbers();
reportwriter::Layout stockByStatus();
reportwriter::Layout withdrawnNumbers();

} // namespace report
