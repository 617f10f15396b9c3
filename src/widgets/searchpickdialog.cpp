/*
 * Builds search-and-pick windows by filtering the key presses of their search boxes and their
 * result grid. Enter on the grid and the grid's lineActivated signal both go through pickLine,
 * which calls linePicked only when the grid's model has rows. choose and chooseNothing set the
 * chosen flag before closing the window.
 */
#include "searchpickdialog.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "dbgrid.h"
#include "typing.h"

namespace widgets {

SearchPickDialog::SearchPickDialog(QWidget *parent)
    : QDialog(parent)
{
}

void SearchPickDialog::setSearchBoxes(const QList<QLineEdit *> &boxes)
{
    m_boxes = boxes;
    for (QLineEdit *box : boxes)
        box->installEventFilter(this);
}

void SearchPickDialog::setResultGrid(DBGrid *grid)
{
    m_grid = grid;
    grid->installEventFilter(this);
    connect(grid, &DBGrid::lineActivated, this, &SearchPickDialog::pickLine);
}

void SearchPickDialog::choose()
{
    m_chosen = true;
    accept();
}

void SearchPickDialog::chooseNothing()
{
    m_chosen = false;
    reject();
}

void SearchPickDialog::pickLine()
{
    if (m_grid && m_grid->model() && m_grid->model()->rowCount() > 0)
        linePicked();
}

bool SearchPickDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses are handled here; every other event takes the dialog's usual path.
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == m_grid && enter) {
        pickLine();
        return true;
    }
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box || !m_boxes.contains(box))
        return QDialog::eventFilter(watched, event);
    // The key is not consumed, so the box still receives it after the other boxes are emptied.
    if (typesText(key))
        for (QLineEdit *other : m_boxes)
            if (other != box)
                other->clear();
    if (enter) {
        // Enter is consumed, so neither the box nor the dialog acts on it after the focus moves.
        focusNextChild();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace widgets
