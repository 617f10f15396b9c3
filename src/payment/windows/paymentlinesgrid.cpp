/*
 * Shows and edits the payment-line dataset as a table. PaymentLinesModel maps rows to records and
 * columns to the fields of kFields, moving the dataset's cursor to the record before each read or
 * write. PaymentTypeDelegate edits the type column with a combo box of PAYTYPE names, and
 * PaymentLinesGrid wires both together and adds or removes lines from the keyboard. The row count
 * is cached in m_rows and refreshed only by reload.
 */
#include "paymentlinesgrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>

#include "engine/dataset.h"
#include "widgets/guarded.h"

namespace payment {

namespace {

// This order is the column order; kTypeColumn and kDocColumn index into it, with PTYPE at 2 and
// DOCNO at 1.
const char *const kFields[] = {"SEQ", "DOCNO", "PTYPE", "FEE", "AMOUNT", "PAYDETAIL"};
constexpr int kTypeColumn = 2;
constexpr int kDocColumn = 1;

bool isNumber(const engine::Field *f)
{
    return f->type() == engine::FieldType::Float || f->type() == engine::FieldType::SmallInt
           || f->type() == engine::FieldType::Integer;
}

} // namespace

PaymentLinesModel::PaymentLinesModel(engine::Dataset *lines, QObject *parent)
    : QAbstractTableModel(parent), m_lines(lines)
{
    for (const char *name : kFields)
        m_fields << lines->fieldByName(QString::fromLatin1(name));
    connect(lines, &engine::Dataset::activeChanged, this, &PaymentLinesModel::reload);
}

engine::Field *PaymentLinesModel::fieldOf(int column) const
{
    return m_fields.at(column);
}

void PaymentLinesModel::reload()
{
    beginResetModel();
    // m_rows is zeroed first, so a failure reading the count leaves an empty table rather than a
    // stale count.
    m_rows = 0;
    widgets::guarded([&] {
        if (m_lines->isActive())
            m_rows = m_lines->recordCount();
    });
    endResetModel();
}

bool PaymentLinesModel::moveTo(int line)
{
    if (!m_lines->isActive() || line < 0 || line >= m_rows)
        return false;
    // The walk starts at the first record, so reaching line n takes n steps on every call.
    m_lines->first();
    for (int i = 0; i < line && !m_lines->eof(); ++i)
        m_lines->next();
    return !m_lines->eof() || line == m_rows - 1;
}

int PaymentLinesModel::appendLine()
{
    widgets::guarded([&] {
        if (!m_lines->isActive())
            m_lines->open();
        // The new record is posted empty at once, so it exists before any cell is edited.
        m_lines->append();
        m_lines->post();
    });
    reload();
    emit linesChanged();
    // This yields -1 when the table still has no rows, which startLine treats as nothing added.
    return m_rows - 1;
}

void PaymentLinesModel::removeLine(int line)
{
    widgets::guarded([&] {
        if (moveTo(line))
            m_lines->remove();
    });
    reload();
    emit linesChanged();
}

int PaymentLinesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int PaymentLinesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant PaymentLinesModel::data(const QModelIndex &index, int role) const
{
    // Reading moves the dataset's cursor, hence the const_cast; every cell read walks to its
    // record.
    if (!index.isValid() || !const_cast<PaymentLinesModel *>(this)->moveTo(index.row()))
        return {};
    engine::Field *f = m_fields.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return f->displayText();
    case Qt::EditRole:
        // Editors get the field's own kind: a double for Float, an integer for the other number
        // types, and text otherwise.
        if (f->type() == engine::FieldType::Float)
            return f->asFloat();
        if (isNumber(f))
            return f->asInteger();
        return f->asString();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue((isNumber(f) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    default:
        return {};
    }
}

bool PaymentLinesModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const bool stored = widgets::guarded([&] {
        if (!moveTo(index.row()))
            return;
        m_lines->edit();
        // When setting the value or posting fails, the edit is cancelled so the record does not
        // stay in edit state, and the error is rethrown to widgets::guarded.
        try {
            m_fields.at(index.column())->setValue(value);
            m_lines->post();
        } catch (...) {
            m_lines->cancel();
            throw;
        }
    });
    // The whole row is announced as changed, and linesChanged fires even when nothing was stored.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    emit linesChanged();
    return stored;
}

Qt::ItemFlags PaymentLinesModel::flags(const QModelIndex &index) const
{
    return QAbstractTableModel::flags(index) | Qt::ItemIsEditable;
}

QVariant PaymentLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    return m_fields.at(section)->displayLabel();
}

PaymentTypeDelegate::PaymentTypeDelegate(engine::Dataset *types, QObject *parent)
    : QStyledItemDelegate(parent), m_types(types)
{
}

QWidget *PaymentTypeDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *box = new QComboBox(parent);
    box->setAccessibleName(QStringLiteral("ชนิดการรับชำระ"));
    widgets::guarded([&] {
        if (!m_types->isActive())
            m_types->open();
        // A new list is built for each editor, and the names are trimmed to match the trimmed
        // comparison in setEditorData.
        for (m_types->first(); !m_types->eof(); m_types->next())
            box->addItem(m_types->value(QStringLiteral("NAME")).toString().trimmed());
    });
    return box;
}

void PaymentTypeDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = static_cast<QComboBox *>(editor);
    box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString().trimmed()));
}

void PaymentTypeDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *box = static_cast<QComboBox *>(editor);
    // A stored type missing from the list leaves no item chosen, and then the stored value is left
    // unchanged.
    if (box->currentIndex() >= 0)
        model->setData(index, box->currentText());
}

PaymentLinesGrid::PaymentLinesGrid(engine::Dataset *lines, engine::Dataset *types, QWidget *parent)
    : QTableView(parent), m_model(new PaymentLinesModel(lines, this))
{
    setModel(m_model);
    setItemDelegateForColumn(kTypeColumn, new PaymentTypeDelegate(types, this));
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    verticalHeader()->setFixedWidth(14);
    const int character = fontMetrics().averageCharWidth();
    // The width is the field's display width, at least 4 characters, times the average character
    // width plus 16 px: 10 characters at 7 px give 86 px.
    for (int c = 0; c < m_model->columnCount(); ++c)
        setColumnWidth(c, qMax(4, m_model->fieldOf(c)->displayWidth()) * character + 16);
    connect(m_model, &PaymentLinesModel::linesChanged, this, &PaymentLinesGrid::linesChanged);
}

void PaymentLinesGrid::startLine()
{
    const int line = m_model->appendLine();
    if (line < 0)
        return;
    // Moving to the cell opens its editor (every edit trigger is on).
    const QModelIndex cell = m_model->index(line, kDocColumn);
    setCurrentIndex(cell);
    if (state() != QAbstractItemView::EditingState)
        edit(cell);
}

void PaymentLinesGrid::keyPressEvent(QKeyEvent *event)
{
    const QModelIndex current = currentIndex();
    // With no current cell, the down arrow also counts as being on the last line.
    const bool lastLine = !current.isValid() || current.row() == m_model->rowCount() - 1;
    if (event->key() == Qt::Key_Insert || (event->key() == Qt::Key_Down && lastLine)) {
        startLine();
        return;
    }
    if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier) && current.isValid()) {
        m_model->removeLine(current.row());
        return;
    }
    QTableView::keyPressEvent(event);
}

void PaymentLinesGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    emit focusLeft();
}

} // namespace payment
