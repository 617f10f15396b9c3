/*
 * Shows plain text rows in a DBGrid by copying them into an in-memory table. The table has one
 * 200-character string field per column and is watched through a data source that the grid owns.
 */
#include "textrowsgrid.h"

#include "engine/datasource.h"
#include "engine/field.h"
#include "engine/memorytable.h"

namespace widgets {

TextRowsGrid::TextRowsGrid(const QList<GridColumn> &columns, QWidget *parent)
    : DBGrid(parent), m_columns(columns)
{
    m_rows = new engine::MemoryTable(QStringLiteral("Rows"), this);
    for (const GridColumn &c : columns)
        m_rows->addField(engine::FieldDef(c.field, engine::FieldType::String, 200).label(c.heading).width(c.width));
    m_rows->open();
    m_source = new engine::DataSource(m_rows, QStringLiteral("RowsDs"), this);
    setDataSource(m_source);
    setColumns(columns);
}

TextRowsGrid::~TextRowsGrid()
{
    // Detaches the grid while the source still exists. The table and the source are children of
    // the grid, so QObject deletes them only after this.
    setDataSource(nullptr);
}

void TextRowsGrid::setRows(const QList<QStringList> &rows)
{
    m_rows->emptyTable();
    for (const QStringList &row : rows) {
        m_rows->append();
        // Texts beyond the last column are ignored, and a short row leaves its remaining fields
        // unset.
        for (int i = 0; i < m_columns.size() && i < row.size(); ++i)
            m_rows->setValue(m_columns.at(i).field, row.at(i));
        m_rows->post();
    }
    // The table is moved to its first row and the model is reloaded, so the grid shows the new
    // rows.
    m_rows->first();
    datasetModel()->reload();
}

int TextRowsGrid::currentLine() const
{
    return lineCount() == 0 ? -1 : datasetModel()->currentLine();
}

QString TextRowsGrid::text(int line, int column) const
{
    return datasetModel()->data(datasetModel()->index(line, column)).toString();
}

int TextRowsGrid::lineCount() const
{
    return datasetModel()->rowCount();
}

} // namespace widgets
