#pragma once
// A data-bound masked entry box (dates "!99/99/2500;1;_", times "!90:00;1;_"): it
// shows one field of the current row and writes what was typed into that field
// when the focus leaves it, because a half-typed date is no value yet. A date
// field takes the typed text through the program's one date conversion; a text
// that is no date is refused with the standard invalid-date message and the focus
// stays in the box. A box left blank empties the field.
#include "fieldlink.h"
#include "maskededit.h"

namespace widgets {

class DBMaskedEdit : public MaskedEdit
{
    Q_OBJECT
public:
    DBMaskedEdit(engine::DataSource *source, const QString &fieldName, const QString &mask, QWidget *parent = nullptr);

    const FieldLink &link() const { return m_link; }
    // Writes the typed value into the field when it was changed since it was shown.
    // Raises platform::Error (the standard invalid-date message) for a date field
    // whose text is no date; the field keeps its value then.
    void commit();
    // The last leave refused the typed text (the box still holds it).
    bool refusedLastEntry() const { return m_refused; }
    void showValue();

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    FieldLink m_link;
    bool m_refused = false;
};

} // namespace widgets
