/*
 * A line edit bound to one field through a FieldLink. showValue pulls the field into the box
 * whenever the link reports a change or the focus moves; writeText pushes each edit back through
 * the link. The isWriting check keeps the link's echo of the box's own write from resetting the
 * text while the person types.
 */
#include "dbedit.h"

#include <QRegularExpressionValidator>

#include "guarded.h"

namespace widgets {

DBEdit::DBEdit(QWidget *parent)
    : QLineEdit(parent)
{
    connect(&m_link, &FieldLink::changed, this, &DBEdit::showValue);
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) { writeText(text); });
    showValue();
}

DBEdit::DBEdit(engine::DataSource *source, const QString &fieldName, QWidget *parent)
    : DBEdit(parent)
{
    m_link.setFieldName(fieldName);
    m_link.setDataSource(source);
}

void DBEdit::showValue()
{
    // Changes the link raises while it writes this box's text are ignored, so the typed text and
    // the cursor stay as they are.
    if (m_link.isWriting())
        return;
    engine::Field *f = m_link.isLinked() ? m_link.field() : nullptr;
    // Read-only when the box is display-only, has no field, or the link allows no edits.
    setReadOnly(m_displayOnly || !f || !m_link.canEdit());
    if (!f) {
        setValidator(nullptr);
        clear();
        return;
    }
    const engine::FieldType t = f->type();
    const bool whole = t == engine::FieldType::Integer || t == engine::FieldType::SmallInt;
    const bool number = whole || t == engine::FieldType::Float;
    // A digits-only validator, with an optional leading minus and, for Float, one point, is
    // installed only when the box has none yet.
    if (number && !validator()) {
        static const QRegularExpression wholePattern(QStringLiteral("-?[0-9]*"));
        static const QRegularExpression floatPattern(QStringLiteral("-?[0-9]*[.]?[0-9]*"));
        setValidator(new QRegularExpressionValidator(whole ? wholePattern : floatPattern, this));
    }
    // 32767 is QLineEdit's default maximum length, so a string field's size only ever lowers the
    // limit.
    if (f->size() > 0 && (t == engine::FieldType::String || t == engine::FieldType::FixedString)
        && (maxLength() == 32767 || maxLength() > f->size()))
        setMaxLength(f->size());
    // A focused box shows the raw value for editing, an unfocused one the display text. The text
    // is set only when it differs, which keeps the cursor where it is.
    const QString shown = hasFocus() ? f->asString() : f->displayText();
    if (shown != text())
        setText(shown);
}

void DBEdit::setDisplayOnly(bool displayOnly)
{
    m_displayOnly = displayOnly;
    showValue();
}

void DBEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    showValue();
}

void DBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    showValue();
}

void DBEdit::writeText(const QString &typed)
{
    QString text = typed;
    if (m_upperCase && text != text.toUpper()) {
        text = text.toUpper();
        // Uppercasing replaces the text, so the cursor is put back where it was.
        const int cursor = cursorPosition();
        setText(text);
        setCursorPosition(cursor);
    }
    // A sign or a point alone is a number still being typed.
    if (text == QLatin1String("-") || text == QLatin1String(".") || text == QLatin1String("-."))
        return;
    guarded([&] {
        // Empty text writes a null value. A write the link refuses puts the field's current value
        // back in the box.
        if (!m_link.write(text.isEmpty() ? QVariant() : QVariant(text)))
            showValue();
    });
}

} // namespace widgets
