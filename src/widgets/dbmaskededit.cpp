/*
 * Binds a MaskedEdit to one field through FieldLink. showValue copies the field into the box
 * whenever the link changes, and commit writes the typed text back when the focus leaves. Dates
 * pass through platform::DateFormat in both directions, and a commit that fails marks the entry
 * refused and brings the focus back to the box.
 */
#include "dbmaskededit.h"

#include <QFocusEvent>
#include <QTimer>

#include "engine/field.h"
#include "guarded.h"
#include "platform/dateformat.h"
#include "platform/error.h"

namespace widgets {

DBMaskedEdit::DBMaskedEdit(engine::DataSource *source, const QString &fieldName, const QString &mask, QWidget *parent)
    : MaskedEdit(mask, parent)
{
    // Connected before the field name and source are set, so a change reported while the link is
    // set up already reaches showValue.
    connect(&m_link, &FieldLink::changed, this, &DBMaskedEdit::showValue);
    m_link.setFieldName(fieldName);
    m_link.setDataSource(source);
}

void DBMaskedEdit::showValue()
{
    if (m_link.isWriting())
        return;
    engine::Field *f = m_link.isLinked() ? m_link.field() : nullptr;
    setReadOnly(!f || !m_link.canEdit());
    m_refused = false;
    if (!f || f->isNull()) {
        clearEntry();
    } else if (f->type() == engine::FieldType::Date || f->type() == engine::FieldType::DateTime) {
        setMaskedText(platform::DateFormat::toText(f->asDate()));
    } else {
        setMaskedText(f->asString());
    }
    // Clearing the modified flag means commit writes only text typed after this showing.
    setModified(false);
}

void DBMaskedEdit::commit()
{
    if (!isModified() || !m_link.canEdit())
        return;
    engine::Field *f = m_link.field();
    QVariant value;
    // A blank box writes a null value, which empties the field.
    if (!isBlank()) {
        if (f->type() == engine::FieldType::Date || f->type() == engine::FieldType::DateTime) {
            // The error is raised before the write and before the modified flag is cleared, so the
            // field keeps its value and the typed text stays pending.
            if (!hasAcceptableInput())
                throw platform::Error(platform::DateFormat::invalidDateMessage(maskedText()));
            value = platform::DateFormat::fromText(maskedText());
        } else {
            value = maskedText();
        }
    }
    m_link.write(value);
    setModified(false);
}

void DBMaskedEdit::focusOutEvent(QFocusEvent *event)
{
    MaskedEdit::focusOutEvent(event);
    // A message box or a drop-down taking the focus for a moment is no leave.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    m_refused = !guarded([this] { commit(); });
    // A refused entry takes the focus back on the next turn of the event loop, after this focus
    // change ends; an accepted one is shown again in the field's own format.
    if (m_refused)
        QTimer::singleShot(0, this, [this] { setFocus(Qt::OtherFocusReason); });
    else
        showValue();
}

} // namespace widgets
