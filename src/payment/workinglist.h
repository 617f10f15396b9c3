#pragma once
// The working list of the payment receipt (the data module's RecAllT): the
// outstanding policies found, each with a tick, and the totals over the ticked ones.
#include <QHash>
#include <QStringList>

#include "satang.h"

namespace engine {
class Dataset;
class MemoryTable;
} // namespace engine

namespace payment {

struct Selection
{
    int count = 0;
    Satang outstanding = 0;
};

// Replaces the list by one unticked row per row of `result` (a policy query with the
// insured's name derived), in result order, and stands on the first row.
void loadWorkingList(engine::MemoryTable &list, engine::Dataset &result);
// The number of ticked rows and the sum of their outstanding amounts.
Selection selection(engine::Dataset &list);
// Ticks or unticks every row; the list stands on its first row afterwards.
void tickAll(engine::Dataset &list, bool ticked);
// Turns the tick of the current row over.
void toggleTick(engine::Dataset &list);
// The policy numbers of the ticked rows, in list order.
QStringList tickedPolicies(engine::Dataset &list);
// The outstanding amount each ticked row shows, by policy number.
QHash<QString, Satang> tickedOutstanding(engine::Dataset &list);

// The payment total of the payment lines (RecAll2T): the sum of amount less fee.
Satang paymentTotal(engine::Dataset &lines);

} // namespace payment
