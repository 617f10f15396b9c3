/*
 * Fills a combo box from the rows of a list dataset: each entry shows the text of the list fields
 * and carries the key field's value as its item data. Through FieldLink the entry shown follows a
 * bound field, and a pick writes its key back at once. m_filling keeps showValue and picked quiet
 * while the list is rebuilt. m_popupOpen and m_stepped separate a pick from the opened list, which
 * settles at once, from a step by keys, which settles only on Enter or when the box is left. Each
 * settle emits chosen.
 */
#include "dblookupcombobox.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QTimer>

#include "guarded.h"

namespace widgets {

DBLookupComboBox::DBLookupComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(false);
    connect(&m_link, &FieldLink::changed, this, &DBLookupComboBox::showValue);
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::picked);
}

void DBLookupComboBox::setListSource(engine::DataSource *listSource, const QString &keyField, const QString &listField)
{
    // Only the old list dataset's connections to this box are dropped, so the box stops reloading
    // for the old list.
    if (m_listSource)
        disconnect(m_listSource->dataset(), nullptr, this, nullptr);
    m_listSource = listSource;
    m_keyField = keyField;
    // With no list field given, the key itself is shown.
    m_listField = listField.isEmpty() ? keyField : listField;
    if (listSource && listSource->dataset())
        connect(listSource->dataset(), &engine::Dataset::activeChanged, this, &DBLookupComboBox::reloadList);
    reloadList();
}

void DBLookupComboBox::reloadList()
{
    // The earlier choice is kept so that an unbound box can get it back after clear() drops it.
    const QVariant chosen = keyValue();
    // m_filling stops clear() and addItem() from reaching showValue or picked while the entries
    // change.
    m_filling = true;
    clear();
    engine::Dataset *list = m_listSource ? m_listSource->dataset() : nullptr;
    if (list && list->isActive()) {
        engine::Field *key = list->fieldByName(m_keyField);
        QList<engine::Field *> shown;
        // Example: "CODE;DESCRIB" shows each row as its CODE text and its DESCRIB text, each
        // trimmed, joined by two spaces.
        for (const QString &name : m_listField.split(QLatin1Char(';')))
            shown << list->fieldByName(name.trimmed());
        for (list->first(); !list->eof(); list->next()) {
            QStringList texts;
            for (engine::Field *f : shown)
                texts << f->displayText().trimmed();
            addItem(texts.join(QStringLiteral("  ")), key->value());
        }
        // The list dataset's cursor is put back on its first row after the walk.
        list->first();
    }
    setCurrentIndex(-1);
    m_filling = false;
    // A bound box takes its entry from the field; an unbound one gets its earlier key back, or no
    // entry if that key is no longer listed.
    if (m_link.dataSource())
        showValue();
    else
        setKeyValue(chosen);
}

QVariant DBLookupComboBox::keyValue() const
{
    return currentIndex() < 0 ? QVariant() : currentData();
}

void DBLookupComboBox::setKeyValue(const QVariant &key)
{
    int found = -1;
    // Keys are compared as strings, so an integer 5 matches an item holding "5"; a null key
    // selects nothing, and with duplicate keys the last entry wins.
    if (!key.isNull())
        for (int i = 0; i < count(); ++i)
            if (itemData(i).toString() == key.toString())
                found = i;
    setCurrentIndex(found);
}

void DBLookupComboBox::clearChoice()
{
    setCurrentIndex(-1);
}

void DBLookupComboBox::showValue()
{
    if (m_link.isWriting() || m_filling || !m_link.dataSource())
        return;
    engine::Field *f = m_link.isLinked() ? m_link.field() : nullptr;
    // A box without a linked field stays enabled; a linked one is enabled only while its field can
    // be edited.
    setEnabled(!f || m_link.canEdit());
    setKeyValue(f ? f->value() : QVariant());
}

void DBLookupComboBox::picked(int index)
{
    if (m_filling)
        return;
    // An unbound box counts every pick as stored. A bound one writes the key, shows the field's
    // value again when the write is refused, and stops here when guarded reports failure.
    const bool stored = !m_link.dataSource() || guarded([&] {
        if (!m_link.write(itemData(index)))
            showValue();
    });
    if (!stored)
        return;
    // The toolkit closes the opened list before it reports the pick.
    if (m_popupOpen) {
        m_popupOpen = false;
        settle();
    } else {
        // A pick made with the list closed came from letters or arrows, so settling waits for
        // Enter or for the box to be left.
        m_stepped = true;
    }
}

void DBLookupComboBox::settle()
{
    m_stepped = false;
    emit chosen();
}

void DBLookupComboBox::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter settles only a closed box that was stepped to an entry; the key still reaches the base
    // class afterwards.
    if (enter && !m_popupOpen && m_stepped && currentIndex() >= 0)
        settle();
    QComboBox::keyPressEvent(event);
}

void DBLookupComboBox::focusInEvent(QFocusEvent *event)
{
    // The focus coming back from the opened list or a message box is no new visit. A
    // new visit starts a new type-ahead search, however soon it follows the last one.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
        m_stepped = false;
        view()->keyboardSearch(QString());
    }
    QComboBox::focusInEvent(event);
}

void DBLookupComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    if (m_stepped && currentIndex() >= 0)
        settle();
}

void DBLookupComboBox::showPopup()
{
    // Set before the list opens, so a pick reported while it shows settles at once.
    m_popupOpen = true;
    QComboBox::showPopup();
}

void DBLookupComboBox::hidePopup()
{
    // The flag is cleared on the next turn of the event loop, not here, so picked, which runs
    // after the list closes, still sees it set.
    QComboBox::hidePopup();
    // A pick is reported right after the list closes; a list closed without one
    // (Escape, a click outside) leaves nothing to settle.
    QTimer::singleShot(0, this, [this] { m_popupOpen = false; });
}

} // namespace widgets
