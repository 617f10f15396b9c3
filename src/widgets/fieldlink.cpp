/*
 * Ties a control to one field of a data source's dataset, looked up by name. setDataSource drops
 * the connections to the previous source and connects the new source's data, enabled, state, field
 * and destruction signals to changed(). Each setter also emits changed(), so the control reads its
 * state again. field() looks the field up on every call, so an unlinked source or a missing name
 * gives null. isLinked, isEditing, canEdit and write all start from it.
 */
#include "fieldlink.h"

namespace widgets {

FieldLink::FieldLink(QObject *parent)
    : QObject(parent)
{
}

void FieldLink::setDataSource(engine::DataSource *source)
{
    // Old connections are cut first, so a replaced source can no longer make this link emit
    // changed().
    for (const auto &c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_source = source;
    if (source) {
        m_connections << connect(source, &engine::DataSource::dataChanged, this, &FieldLink::changed);
        m_connections << connect(source, &engine::DataSource::enabledChanged, this, &FieldLink::changed);
        m_connections << connect(source, &engine::DataSource::stateChanged, this, &FieldLink::changed);
        m_connections << connect(source, &engine::DataSource::fieldChanged, this, [this](engine::Field *f) {
            // Only a change to the watched field counts, and the names are compared without regard
            // to case.
            if (f && f->name().compare(m_fieldName, Qt::CaseInsensitive) == 0)
                emit changed();
        });
        m_connections << connect(source, &QObject::destroyed, this, &FieldLink::changed);
    }
    emit changed();
}

void FieldLink::setFieldName(const QString &name)
{
    m_fieldName = name;
    emit changed();
}

engine::Field *FieldLink::field() const
{
    if (!m_source || !m_source->isLinked())
        return nullptr;
    return m_source->dataset()->findField(m_fieldName);
}

bool FieldLink::isLinked() const
{
    return field() && m_source->dataset()->hasCurrentRow();
}

bool FieldLink::isEditing() const
{
    if (!field())
        return false;
    return m_source->dataset()->isEditing();
}

bool FieldLink::canEdit() const
{
    engine::Field *f = field();
    if (!f || f->kind() != engine::FieldKind::Data)
        return false;
    if (isEditing())
        return true;
    // Outside edit state, editing is possible only when the source enters edit on its own
    // (autoEdit), the dataset is writable and it stands on a row.
    return m_source->autoEdit() && !m_source->dataset()->isReadOnly() && m_source->dataset()->hasCurrentRow();
}

bool FieldLink::write(const QVariant &value)
{
    engine::Field *f = field();
    if (!f)
        return false;
    // The control keeps what was typed while the dataset goes into edit state and
    // takes the value: it must not show the old value in between.
    m_writing = true;
    // The destructor clears m_writing on every way out below, including a refused prepareEdit or a
    // throw, so the flag is true only while write runs.
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_writing};
    // A source that cannot enter edit state leaves the value unwritten, and the call returns
    // false.
    if (!m_source->prepareEdit())
        return false;
    f->setValue(value);
    return true;
}

} // namespace widgets
