/*
 * Gives a record grid its shared settings: one whole row selected at a time, no in-place editing,
 * rows the font's height plus 6 pixels, and a 14-pixel row header.
 */
#include "gridlook.h"

#include <QHeaderView>
#include <QTableView>

namespace widgets {

void giveRecordGridLook(QTableView *grid)
{
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->verticalHeader()->setFixedWidth(14);
}

} // namespace widgets
