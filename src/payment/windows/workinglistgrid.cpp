/*
 * A table model copies each row of the list dataset into m_lines, as the CK tick plus five display
 * texts, whenever the dataset is opened or closed or reload() is called, and the view shows only
 * those copies. Moving the grid's current row makes the dataset stand on the line's policy number.
 * A click on the tick column, or the space bar, turns the tick over in the dataset through
 * toggleTick and then refreshes that one line. The grid passes the model's ticksChanged on and
 * emits focusLeft whenever it loses focus.
 */
#include "workinglistgrid.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "engine/dataset.h"
#include "payment/workinglist.h"
#include "widgets/gridlook.h"
#include "widgets/guarded.h"

namespace payment {

namespace {

// Column 0 is the tick box, so kHeadings and kWidths hold one more entry than kFields. Column c >
// 0 shows texts[c-1], which makes column 4 show OUTSTANDING.
const char *const kFields[] = {"STATUS", "POLNO", "REGNO", "OUTSTANDING", "NAME"};
const char16_t *const kHeadings[] = {u"เลือก", u"สถานะ", u"เลขกรมธรรม์", u"ทะเบียน", u"ค้างชำระ", u"ชื่อผู้เอาประกัน"};
const int kWidths[] = {5, 5, 10, 12, 12, 36}; // characters
constexpr int kOutstandingColumn = 4;

} // namespace

WorkingListModel::WorkingListModel(engine::Dataset *list, QObject *parent)
    : QAbstractTableModel(parent), m_list(list)
{
    // The copy is rebuilt each time the dataset opens or closes, so an open dataset is read
    // without an explicit reload.
    connect(list, &engine::Dataset::activeChanged, this, &WorkingListModel::reload);
}

void WorkingListModel::reload()
{
    beginResetModel();
    m_lines.clear();
    if (m_list->isActive()) {
        widgets::guarded([&] {
            // The walk moves the dataset's current row, so it is put back on the first row once
            // every line has been read.
            for (m_list->first(); !m_list->eof(); m_list->next()) {
                Line line{m_list->fieldByName(QStringLiteral("CK"))->asBoolean(), {}};
                for (const char *name : kFields)
                    line.texts << m_list->fieldByName(QString::fromLatin1(name))->displayText();
                m_lines << line;
            }
            m_list->first();
        });
    }
    endResetModel();
}

void WorkingListModel::moveTo(int line)
{
    if (line < 0 || line >= m_lines.size())
        return;
    // texts[1] is the POLNO text, because kFields lists STATUS before POLNO.
    widgets::guarded([&] { m_list->locate(QStringLiteral("POLNO"), m_lines.at(line).texts.at(1)); });
}

void WorkingListModel::toggle(int line)
{
    if (line < 0 || line >= m_lines.size())
        return;
    const bool done = widgets::guarded([&] {
        if (m_list->locate(QStringLiteral("POLNO"), m_lines.at(line).texts.at(1)))
            toggleTick(*m_list);
    });
    if (!done)
        return;
    // The tick shown is read back from CK after the toggle rather than flipped here, so the line
    // matches the dataset. Only column 0 of that line is reported as changed.
    m_lines[line].ticked = m_list->fieldByName(QStringLiteral("CK"))->asBoolean();
    emit dataChanged(index(line, 0), index(line, 0));
    emit ticksChanged();
}

int WorkingListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_lines.size());
}

int WorkingListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(std::size(kHeadings));
}

QVariant WorkingListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const Line &line = m_lines.at(index.row());
    if (index.column() == 0)
        return role == Qt::CheckStateRole ? QVariant(line.ticked ? Qt::Checked : Qt::Unchecked) : QVariant();
    if (role == Qt::DisplayRole)
        return line.texts.at(index.column() - 1);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue((index.column() == kOutstandingColumn ? Qt::AlignRight : Qt::AlignLeft)
                                   | Qt::AlignVCenter);
    return {};
}

QVariant WorkingListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return QString::fromUtf16(kHeadings[section]);
}

WorkingListGrid::WorkingListGrid(engine::Dataset *list, QWidget *parent)
    : QTableView(parent), m_model(new WorkingListModel(list, this))
{
    setModel(m_model);
    widgets::giveRecordGridLook(this);
    // Widths are counted in average characters plus 12 pixels of padding. At 7 pixels a character,
    // the 36-character name column is 264 pixels wide.
    const int character = fontMetrics().averageCharWidth();
    for (int c = 0; c < int(std::size(kWidths)); ++c)
        setColumnWidth(c, kWidths[c] * character + 12);
    connect(m_model, &WorkingListModel::ticksChanged, this, &WorkingListGrid::ticksChanged);
    // Only a click in the tick column toggles; a click on any other column just changes the
    // current row.
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.column() == 0)
            m_model->toggle(index.row());
    });
    // Every change of the current row moves the dataset along with it, so dataset calls such as
    // toggleTick act on the row the user sees.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { m_model->moveTo(current.row()); });
}

void WorkingListGrid::reload()
{
    m_model->reload();
    // Just after the model reset there is no current row, so selecting row 0 sets one and, through
    // the currentRowChanged connection, moves the dataset to that policy.
    if (m_model->rowCount() > 0)
        selectRow(0);
}

void WorkingListGrid::keyPressEvent(QKeyEvent *event)
{
    // The space bar is used up here and is not passed to the base view.
    if (event->key() == Qt::Key_Space && currentIndex().isValid()) {
        m_model->toggle(currentIndex().row());
        return;
    }
    QTableView::keyPressEvent(event);
}

void WorkingListGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    // The base class handles the focus change first, then focusLeft is emitted.
    emit focusLeft();
}

} // namespace payment
