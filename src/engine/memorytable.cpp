/*
 * Holds rows only in memory, so opening, closing and emptying each start from no rows; emptying
 * first cancels an edit.
 */
#include "memorytable.h"

namespace engine {

MemoryTable::MemoryTable(const QString &name, QObject *parent)
    : RowsDataset(name, parent)
{
}

void MemoryTable::doOpen()
{
    clearRows();
}

void MemoryTable::doClose()
{
    clearRows();
}

void MemoryTable::emptyTable()
{
    checkActive();
    if (isEditing())
        cancel();
    clearRows();
    first();
}

} // namespace engine
