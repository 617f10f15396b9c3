#pragma once
// The columns of the grids that list policies and payments.
#include <QList>

#include "widgets/dbgrid.h"

namespace policywindows {

// The policy search window's result grid.
QList<widgets::GridColumn> searchColumns();
// The enquiry window's result grid.
QList<widgets::GridColumn> enquiryColumns();

} // namespace policywindows
