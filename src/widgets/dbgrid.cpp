/*
 * Backs a table view with a model that copies the display text of a dataset's rows into lines of
 * strings, one string per column. The model reads lines in batches of kLinesPerRead by walking the
 * dataset's cursor with first, next and prior. It treats m_current as the row the cursor stands
 * on, so each later move or batch read counts rows from there. m_moving is set during every such
 * walk so that the model's own cursor moves neither reload it nor disturb its edit tracking.
 * DBGrid owns one model, sizes its columns after each reset and turns selection changes and
 * double-clicks into cursor moves.
 */
#include "dbgrid.h"

#include <QHeaderView>

#include "gridlook.h"
#include "guarded.h"

namespace widgets {

DatasetModel::DatasetModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void DatasetModel::setDataSource(engine::DataSource *source)
{
    // Connections to an earlier source are dropped first, so its signals no longer reload this
    // model.
    for (const auto &c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_source = source;
    if (source) {
        m_connections << connect(source, &engine::DataSource::enabledChanged, this, &DatasetModel::reload);
        if (engine::Dataset *d = source->dataset()) {
            m_connections << connect(d, &engine::Dataset::activeChanged, this, &DatasetModel::reload);
            // The state at connect time is the baseline that the first stateChanged compares
            // against.
            m_lastState = d->state();
            m_connections << connect(d, &engine::Dataset::stateChanged, this, [this](engine::Dataset::State s) {
                // The previous state is recorded even during the model's own cursor walks, so the
                // next change outside them compares against the true last state.
                const engine::Dataset::State was = m_lastState;
                m_lastState = s;
                if (m_moving)
                    return;
                // Entering Edit stores the current row's line as it was before any change, for the
                // comparison made when the row returns to Browse.
                if (s == engine::Dataset::State::Edit) {
                    engine::Dataset *d = m_source && m_source->isLinked() ? m_source->dataset() : nullptr;
                    m_editedLine = d ? lineOf(*d) : QStringList();
                    return;
                }
                if (s != engine::Dataset::State::Browse)
                    return;
                // An edited row is stored where it stood: when the grid's current line
                // is that row as it was, only that line is written again, from the values
                // the dataset already holds. A new row can land anywhere in the order,
                // and the cursor may have been moved outside the grid: then the grid
                // reads its rows again.
                if (was == engine::Dataset::State::Edit && m_current >= 0 && m_current < m_lines.size()
                    && m_lines.at(m_current) == m_editedLine)
                    refreshLine(m_current);
                else
                    reload();
            });
        }
    }
    // Reloads with a null source too, which leaves a model with no columns and no lines.
    reload();
}

void DatasetModel::setColumns(const QList<GridColumn> &columns)
{
    m_requested = columns;
    reload();
}

void DatasetModel::reload()
{
    // A reload asked for while the model walks the cursor is ignored, because the dataset's
    // signals would otherwise reset the lines being read.
    if (m_moving)
        return;
    beginResetModel();
    m_columns.clear();
    m_lines.clear();
    m_current = -1;
    // The columns stand whether or not the dataset is open: a grid over a closed or
    // empty dataset still shows its headings.
    engine::Dataset *d = m_source ? m_source->dataset() : nullptr;
    if (d) {
        // Without requested columns, each visible field gives its own heading and width; requested
        // columns keep their given heading and width, and their field may be null while the
        // dataset is closed.
        if (m_requested.isEmpty()) {
            for (engine::Field *f : d->visibleFields())
                m_columns << columnOf(f->name(), f, {}, 0);
        } else {
            for (const GridColumn &c : m_requested)
                m_columns << columnOf(c.field, d->findField(c.field), c.heading, c.width);
        }
    }
    // Rows are read only when the source is linked; otherwise the model keeps the headings and
    // shows no lines.
    if (d && m_source->isLinked()) {
        m_moving = true;
        guarded([&] {
            // Reading starts at the first row, and the cursor is put back there afterwards, so the
            // first line is the current row, matching m_current = 0.
            d->first();
            int row = 0;
            m_lines = readLines(*d, &row);
            d->first();
        });
        m_moving = false;
        if (!m_lines.isEmpty())
            m_current = 0;
    }
    endResetModel();
    emit currentLineChanged(m_current);
}

DatasetModel::Column DatasetModel::columnOf(const QString &name, const engine::Field *field, const QString &heading,
                                            int width)
{
    Column c{name, heading, width, Qt::AlignLeft | Qt::AlignVCenter};
    // Example: an unmatched column "AMOUNT" with no heading and width 0 gets the heading "AMOUNT"
    // and a width of 6, the heading's length.
    if (c.heading.isEmpty())
        c.heading = field ? field->displayLabel() : name;
    if (c.width <= 0)
        c.width = field ? field->displayWidth() : int(c.heading.size());
    if (field) {
        const engine::FieldType t = field->type();
        // Float, Integer and SmallInt fields are right aligned; every other type, and a column
        // without a field, stays left aligned.
        if (t == engine::FieldType::Float || t == engine::FieldType::Integer || t == engine::FieldType::SmallInt)
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    return c;
}

engine::Dataset *DatasetModel::linkedDataset() const
{
    return m_source && m_source->isLinked() ? m_source->dataset() : nullptr;
}

QVector<QStringList> DatasetModel::readLines(engine::Dataset &d, int *row)
{
    QVector<QStringList> lines;
    // m_readAll starts true, and only a batch that fills kLinesPerRead without reaching the end
    // clears it, so an empty dataset or a short last batch stops further fetching.
    m_readAll = true;
    if (d.eof() || !d.hasCurrentRow())
        return lines;
    while (lines.size() < kLinesPerRead) {
        lines << lineOf(d);
        d.next();
        if (d.eof())
            return lines;
        ++*row;
    }
    m_readAll = false;
    return lines;
}

bool DatasetModel::canFetchMore(const QModelIndex &parent) const
{
    // More lines are offered only for the top level, only while rows remain unread, outside a
    // cursor walk and with a linked dataset.
    return !parent.isValid() && !m_readAll && !m_moving && linkedDataset();
}

void DatasetModel::fetchMore(const QModelIndex &parent)
{
    engine::Dataset *d = linkedDataset();
    if (!canFetchMore(parent) || !d)
        return;
    m_moving = true;
    guarded([&] {
        // From the current line to the first row without a line, then back.
        int row = std::max(m_current, 0);
        if (m_current < 0)
            d->first();
        while (row < m_lines.size() && !d->eof()) {
            d->next();
            ++row;
        }
        if (row < m_lines.size()) { // the dataset holds fewer rows than lines now
            m_readAll = true;
            return;
        }
        const QVector<QStringList> more = readLines(*d, &row);
        if (!more.isEmpty()) {
            beginInsertRows({}, int(m_lines.size()), int(m_lines.size() + more.size()) - 1);
            m_lines += more;
            endInsertRows();
        }
        // Stepping back by the number of rows walked leaves the cursor on the line m_current
        // names, as moveTo and later fetches assume.
        for (const int current = std::max(m_current, 0); row > current; --row)
            d->prior();
    });
    m_moving = false;
}

QStringList DatasetModel::lineOf(const engine::Dataset &d) const
{
    QStringList line;
    for (const Column &c : m_columns)
        line << d.fieldByName(c.field)->displayText();
    return line;
}

void DatasetModel::refreshLine(int line)
{
    engine::Dataset *d = m_source && m_source->isLinked() ? m_source->dataset() : nullptr;
    // Nothing is written when there is no linked dataset or current row, or when the line is out
    // of range.
    if (!d || line < 0 || line >= m_lines.size() || !d->hasCurrentRow())
        return;
    m_lines[line] = lineOf(*d);
    // Only the display role of this one line is reported, so the view repaints that line without a
    // reset.
    emit dataChanged(index(line, 0), index(line, int(m_columns.size()) - 1), {Qt::DisplayRole});
}

void DatasetModel::moveTo(int line)
{
    engine::Dataset *d = m_source && m_source->isLinked() ? m_source->dataset() : nullptr;
    // Moving to the line that is already current does nothing and emits no signal.
    if (!d || line < 0 || line >= m_lines.size() || line == m_current)
        return;
    m_moving = true;
    guarded([&] {
        // The dataset's cursor is moved a row at a time from where the grid left it.
        if (line < m_current / 2 || m_current < 0) {
            d->first();
            m_current = 0;
        }
        while (m_current < line) {
            d->next();
            ++m_current;
        }
        while (m_current > line) {
            d->prior();
            --m_current;
        }
    });
    m_moving = false;
    emit currentLineChanged(m_current);
}

int DatasetModel::widthOf(int column) const
{
    return m_columns.at(column).width;
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Text comes from the stored lines, not from the dataset, so painting never moves the cursor.
    if (role == Qt::DisplayRole)
        return m_lines.at(index.row()).at(index.column());
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns.at(index.column()).alignment);
    return {};
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section < m_columns.size() ? m_columns.at(section).heading : QVariant();
    return {};
}

DBGrid::DBGrid(QWidget *parent)
    : QTableView(parent), m_model(new DatasetModel(this))
{
    setModel(m_model);
    giveRecordGridLook(this);
    // After each reset the widths are applied again, since the columns may have changed, and the
    // current line is selected; that selection reaches moveTo, which finds the line already
    // current.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyWidths();
        if (m_model->currentLine() >= 0)
            selectRow(m_model->currentLine());
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { m_model->moveTo(current.row()); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // The cursor is moved before lineActivated, so handlers find that row current.
        m_model->moveTo(index.row());
        emit lineActivated(index.row());
    });
}

void DBGrid::setDataSource(engine::DataSource *source)
{
    m_model->setDataSource(source);
}

void DBGrid::setColumns(const QList<GridColumn> &columns)
{
    m_model->setColumns(columns);
}

void DBGrid::applyWidths()
{
    // Example: a 10-character column at an average width of 7 pixels gets 10 * 7 + 12 = 82 pixels;
    // widths under 4 characters are raised to 4.
    const int character = fontMetrics().averageCharWidth();
    for (int c = 0; c < m_model->columnCount(); ++c)
        setColumnWidth(c, qMax(4, m_model->widthOf(c)) * character + 12);
}

} // namespace widgets
