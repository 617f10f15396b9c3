/*
 * Builds one radio button per item, with the item's index as its button-group id, so the checked
 * id is also the index into m_items. Field changes reach showValue through FieldLink and check the
 * matching button; clicks reach choose, which writes the item's value back.
 */
#include "dbradiogroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

#include "guarded.h"

namespace widgets {

DBRadioGroup::DBRadioGroup(const QString &title, const QList<Item> &items, QWidget *parent,
                           Qt::Orientation orientation)
    : QGroupBox(title, parent), m_items(items), m_group(new QButtonGroup(this))
{
    setAccessibleName(title);
    QBoxLayout *layout = orientation == Qt::Vertical ? static_cast<QBoxLayout *>(new QVBoxLayout(this))
                                                     : new QHBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i).caption, this);
        // The id equals the item's index in m_items, which itemIndex, value and choose rely on.
        m_group->addButton(b, i);
        layout->addWidget(b);
    }
    connect(m_group, &QButtonGroup::idClicked, this, &DBRadioGroup::choose);
    connect(&m_link, &FieldLink::changed, this, &DBRadioGroup::showValue);
}

QRadioButton *DBRadioGroup::button(int index) const
{
    return qobject_cast<QRadioButton *>(m_group->button(index));
}

int DBRadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

QVariant DBRadioGroup::value() const
{
    const int i = itemIndex();
    // A checked id of -1 means no button is checked and gives a null value.
    return i < 0 ? QVariant() : m_items.at(i).value;
}

void DBRadioGroup::setItemIndex(int index)
{
    // Any index out of range, -1 included, unchecks every button.
    if (index < 0 || index >= m_items.size()) {
        // A button group that is exclusive cannot be emptied directly.
        m_group->setExclusive(false);
        for (QAbstractButton *b : m_group->buttons())
            b->setChecked(false);
        m_group->setExclusive(true);
        return;
    }
    button(index)->setChecked(true);
}

void DBRadioGroup::showValue()
{
    if (m_link.isWriting() || !m_link.dataSource())
        return;
    engine::Field *f = m_link.isLinked() ? m_link.field() : nullptr;
    int found = -1;
    // Values are compared as strings; a null or unlinked field checks no button, and with
    // duplicate values the last item wins.
    if (f && !f->isNull())
        for (int i = 0; i < m_items.size(); ++i)
            if (m_items.at(i).value.toString() == f->asString())
                found = i;
    setItemIndex(found);
    // Buttons stay enabled when no field is linked, and otherwise only while the field can be
    // edited.
    for (QAbstractButton *b : m_group->buttons())
        b->setEnabled(!f || m_link.canEdit());
}

void DBRadioGroup::choose(int index)
{
    if (m_link.dataSource())
        guarded([&] {
            // When the write is refused, the button of the field's own value is checked again.
            if (!m_link.write(m_items.at(index).value))
                showValue();
        });
    // itemChosen is sent for every click, bound or not, after any write was tried.
    emit itemChosen(index);
}

} // namespace widgets
