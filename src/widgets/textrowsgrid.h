#pragma once
// A read-only grid of rows of text that no dataset of the data module holds (the
// history of a policy, the send ledger): the rows go into a memory table of its own,
// one text field per column, shown by a DBGrid with the columns' headings and widths.
#include <QList>
#include <QStringList>

#include "widgets/dbgrid.h"

namespace engine {
class MemoryTable;
class DataSource;
} // namespace engine

namespace widgets {

class TextRowsGrid : public DBGrid
{
    Q_OBJECT
public:
    // Each column's `field` names its text field; `width` is in characters.
    explicit TextRowsGrid(const QList<GridColumn> &columns, QWidget *parent = nullptr);
    ~TextRowsGrid() override;

    // Shows these rows (one text per column, in column order); the first is current.
    void setRows(const QList<QStringList> &rows);
    // The current line (counted from 0), or -1 when the grid is empty.
    int currentLine() const;
    QString text(int line, int column) const;
    int lineCount() const;

private:
    engine::MemoryTable *m_rows;
    engine::DataSource *m_source;
    QList<GridColumn> m_columns;
};

} // namespace widgets
