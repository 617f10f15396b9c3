#pragma once
// The look the record grids share: whole lines selected one at a time, nothing
// edited in place, a line as high as the font and a narrow row marker column.
class QTableView;

namespace widgets {

void giveRecordGridLook(QTableView *grid);

} // namespace widgets
