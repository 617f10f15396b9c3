#pragma once
// A grid over a dataset: one column per visible field (or per column given), with
// the field's heading and width in characters, one line per row; the headings show
// while the dataset is closed or empty too. The grid reads
// the rows when the dataset opens or a new row is stored (an edited row only
// rewrites its own line), so it suits query results and
// memory tables; clicking a line makes that row the dataset's current row.
// It reads the first lines at once and the next ones as it is scrolled towards its
// end, so a search that finds thousands of policies shows its first page at once.
#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>

#include "engine/datasource.h"

namespace widgets {

struct GridColumn {
    QString field;
    QString heading; // the field's heading when empty
    int width = 0;   // characters; the field's width when 0
};

class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DatasetModel(QObject *parent = nullptr);

    void setDataSource(engine::DataSource *source);
    engine::DataSource *dataSource() const { return m_source; }
    // Columns to show; all visible fields of the dataset when none are given.
    void setColumns(const QList<GridColumn> &columns);
    // Reads the rows again from the dataset and makes the first one current.
    void reload();
    // Makes the row at `line` the dataset's current row.
    void moveTo(int line);
    int currentLine() const { return m_current; }
    int widthOf(int column) const;

    // Lines read at once, and each time the grid is scrolled to the last line read.
    static constexpr int kLinesPerRead = 100;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void currentLineChanged(int line);

private:
    struct Column {
        QString field;
        QString heading;
        int width;
        Qt::Alignment alignment;
    };
    // A column of `field` (null when the closed dataset has no such field yet); an
    // empty heading or a zero width is taken from the field.
    static Column columnOf(const QString &name, const engine::Field *field, const QString &heading, int width);
    QStringList lineOf(const engine::Dataset &d) const;
    engine::Dataset *linkedDataset() const;
    // Reads up to kLinesPerRead lines from the dataset's current row on, which is the
    // line `*row`; the cursor and `*row` are left on the row after them (the last row
    // when the dataset ends).
    QVector<QStringList> readLines(engine::Dataset &d, int *row);
    void refreshLine(int line);
    QList<GridColumn> m_requested;
    QList<Column> m_columns;
    QVector<QStringList> m_lines;
    QStringList m_editedLine; // the current row's line as it was when its edit began
    QPointer<engine::DataSource> m_source;
    QList<QMetaObject::Connection> m_connections;
    int m_current = -1;
    bool m_moving = false;
    bool m_readAll = true; // every row of the dataset has its line
    engine::Dataset::State m_lastState = engine::Dataset::State::Inactive;
};

class DBGrid : public QTableView
{
    Q_OBJECT
public:
    explicit DBGrid(QWidget *parent = nullptr);
    void setDataSource(engine::DataSource *source);
    void setColumns(const QList<GridColumn> &columns);
    DatasetModel *datasetModel() const { return m_model; }

signals:
    // A line was double-clicked (its row is the current row by then).
    void lineActivated(int line);

private:
    void applyWidths();
    DatasetModel *m_model;
};

} // namespace widgets
