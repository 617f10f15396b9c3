#pragma once
// The working list of the payment receipt: the policies found, each with a tick box
// that a single click (or the space bar) turns over. The grid shows the rows as they
// were when it was last reloaded; the window reloads it after every change of the
// list, so that walking the rows for the totals never disturbs it.
#include <QAbstractTableModel>
#include <QTableView>

namespace engine {
class Dataset;
}

namespace payment {

class WorkingListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit WorkingListModel(engine::Dataset *list, QObject *parent = nullptr);

    void reload();
    // Turns the tick of a line over, in the list and on the screen.
    void toggle(int line);
    // Makes the row of a line the list's current row.
    void moveTo(int line);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void ticksChanged();

private:
    struct Line
    {
        bool ticked;
        QStringList texts; // status, policy number, registration, outstanding, name
    };
    engine::Dataset *m_list;
    QVector<Line> m_lines;
};

class WorkingListGrid : public QTableView
{
    Q_OBJECT
public:
    explicit WorkingListGrid(engine::Dataset *list, QWidget *parent = nullptr);
    WorkingListModel *listModel() const { return m_model; }
    void reload();

signals:
    void ticksChanged();
    void focusLeft();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    WorkingListModel *m_model;
};

} // namespace payment
