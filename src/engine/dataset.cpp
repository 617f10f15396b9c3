/*
 * Implements the state rules shared by every cursor subclass: a field list with a name index that
 * ignores case, the states Inactive, Browse, Edit and Insert, navigation through the subclass's
 * do* primitives, and filters parsed into equality conditions. Every move ends in land(), which
 * sets m_record and recomputes the derived fields of the row in calculate(). Look-up fields read
 * other datasets there, optionally in batches read ahead. m_fieldGeneration counts changes to the
 * field list, and cached name lists, bound look-ups and read-ahead columns compare against it to
 * know when to rebuild. Fields are added while closed; navigation and filter changes first post or
 * cancel a pending edit.
 */
#include "dataset.h"

#include "tablesql.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "connection.h"
#include "filtertext.h"
#include "platform/error.h"

namespace engine {

// Shared by all datasets. calculate() raises it around its look-ups and onCalcFields, so a dataset
// read for another row's look-up runs at depth above zero and leaves the held reads alone.
int Dataset::s_calculationDepth = 0;

namespace {

// Every error in this file goes through here, so callers may put it last in a branch without a
// return.
[[noreturn]] void fail(const QString &text)
{
    throw platform::Error(text);
}

// "A;B" gives ["A","B"], and " A ; ;B" gives the same: blank parts are dropped and case is kept.
QStringList splitFieldList(const QString &fields)
{
    QStringList names;
    for (const QString &part : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

} // namespace

Dataset::Dataset(const QString &name, QObject *parent)
    : QObject(parent)
{
    setObjectName(name);
}

Dataset::~Dataset() = default;

// Only while closed. The duplicate test goes through findField, so "polno" after "POLNO" raises.
Field *Dataset::addField(const FieldDef &def)
{
    if (isActive())
        fail(QStringLiteral("%1: cannot add the field '%2' to an open dataset").arg(name(), def.name));
    if (findField(def.name))
        fail(QStringLiteral("%1: duplicate field name '%2'").arg(name(), def.name));
    // The index is fieldCount() before the push, which is the new field's position; both spellings
    // are stored so findField's first probe hits.
    m_fieldIndex.insert(def.name.toUpper(), fieldCount());
    m_fieldIndex.insert(def.name, fieldCount());
    m_fieldListCache.clear();
    // Invalidates the bound look-ups and read-ahead columns built for the old list.
    ++m_fieldGeneration;
    m_fields.push_back(std::make_unique<Field>(this, fieldCount(), def));
    return m_fields.back().get();
}

Field *Dataset::findField(const QString &name) const
{
    auto it = m_fieldIndex.constFind(name);
    if (it != m_fieldIndex.constEnd())
        return m_fields[size_t(*it)].get();
    it = m_fieldIndex.constFind(name.toUpper());
    if (it == m_fieldIndex.constEnd())
        return nullptr;
    // Code names fields in its own spelling ("Polno" for POLNO), often once per row:
    // that spelling is found at once from now on.
    const int index = *it;
    // The field index is mutable, so a const lookup may remember the spelling; a name with no
    // field remembers nothing.
    m_fieldIndex.insert(name, index);
    return m_fields[size_t(index)].get();
}

Field *Dataset::fieldByName(const QString &fieldName) const
{
    Field *f = findField(fieldName);
    if (!f)
        fail(QStringLiteral("%1: Field '%2' not found").arg(name(), fieldName));
    return f;
}

QList<Field *> Dataset::visibleFields() const
{
    QList<Field *> list;
    for (const auto &f : m_fields)
        if (f->isVisible())
            list << f.get();
    return list;
}

// Derived fields stay and are renumbered from 0: data A, look-up B, data C leaves B at index 0.
// Remembered spellings are dropped with the old index.
void Dataset::removeDataFields()
{
    std::erase_if(m_fields, [](const std::unique_ptr<Field> &f) { return f->isData(); });
    m_fieldIndex.clear();
    for (int i = 0; i < fieldCount(); ++i) {
        m_fields[size_t(i)]->m_index = i;
        m_fieldIndex.insert(m_fields[size_t(i)]->name().toUpper(), i);
        m_fieldIndex.insert(m_fields[size_t(i)]->name(), i);
    }
    m_fieldListCache.clear();
    ++m_fieldGeneration;
}

void Dataset::checkActive() const
{
    if (!isActive())
        fail(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(name()));
}

void Dataset::setState(State s)
{
    // stateChanged fires only on a real change.
    if (m_state == s)
        return;
    m_state = s;
    emit stateChanged(s);
}

void Dataset::open()
{
    if (isActive())
        return;
    // Looked-up datasets forget their kept results, so a reopened dataset does not show results
    // from before.
    for (const auto &f : m_fields)
        if (f->kind() == FieldKind::Lookup && f->lookup().dataset)
            f->lookup().dataset->clearLookupCache();
    doOpen();
    // Sized after doOpen, so the record matches the fields present once the cursor is open.
    m_record = emptyRecord();
    m_unread.clear();
    m_hasRow = false;
    m_modified = false;
    // A filter that does not parse closes the cursor again; m_state is still Inactive, so the
    // dataset stays closed and the error propagates.
    try {
        parseFilter();
        filterChanged();
    } catch (...) {
        doClose();
        throw;
    }
    // Set directly, not through setState, so activeChanged comes before stateChanged. first() then
    // computes the first row before afterOpen runs.
    m_state = State::Browse;
    emit activeChanged(true);
    emit stateChanged(m_state);
    first();
    if (afterOpen)
        afterOpen(*this);
}

bool Dataset::hasDerivedFields() const
{
    if (onCalcFields)
        return true;
    for (const auto &f : m_fields)
        if (!f->isData())
            return true;
    return false;
}

// A dataset with derived fields that reached its end or closed lets go of the read
// transactions its rows' look-ups held, unless it is itself read for another row.
void Dataset::finishedReading()
{
    // Depth zero: no dataset is computing derived fields, so this read is not one made for another
    // row.
    if (s_calculationDepth == 0 && hasDerivedFields())
        Connection::endHeldReads();
}

void Dataset::close()
{
    if (!isActive())
        return;
    finishedReading();
    doClose();
    m_state = State::Inactive;
    m_hasRow = false;
    m_modified = false;
    m_eof = m_bof = true;
    // The filter text stays; its conditions are parsed again at the next open.
    m_record = emptyRecord();
    m_unread.clear();
    m_filterConditions.clear();
    emit stateChanged(m_state);
    emit activeChanged(false);
    emit recordChanged();
}

void Dataset::checkBrowseMode()
{
    checkActive();
    // Any move resolves a pending edit: changes are posted, an unchanged edit is cancelled. An
    // exception from beforePost stops the move.
    if (isEditing()) {
        if (m_modified)
            post();
        else
            cancel();
    }
}

void Dataset::land(bool found, const Record &row)
{
    if (found) {
        m_record = row;
        m_hasRow = true;
        // The subclass reports which slots a batch read ahead left empty; reading any of them
        // fills the row.
        m_unread = unreadFields();
    } else {
        m_record = emptyRecord();
        m_hasRow = false;
        m_unread.clear();
    }
    // A row not found still runs calculate, which clears the derived slots; with no current row it
    // computes nothing.
    calculate();
    emit recordChanged();
    if (afterScroll)
        afterScroll(*this);
}

void Dataset::first()
{
    checkBrowseMode();
    Record row = emptyRecord();
    const bool found = doFirst(row);
    // bof is always true here; eof is true only for an empty dataset, so both are true then.
    m_bof = true;
    m_eof = !found;
    land(found, row);
}

void Dataset::last()
{
    checkBrowseMode();
    Record row = emptyRecord();
    const bool found = doLast(row);
    m_eof = true;
    m_bof = !found;
    land(found, row);
}

void Dataset::next()
{
    checkBrowseMode();
    // doNext is not asked past the end or with no row, and the current row stays as it is.
    if (m_eof || !m_hasRow) {
        m_eof = true;
        return;
    }
    Record row = emptyRecord();
    if (doNext(row)) {
        m_bof = false;
        land(true, row);
    } else {
        m_eof = true;
        // Reaching the end lets go of the reads held for this dataset's look-ups.
        finishedReading();
    }
}

void Dataset::prior()
{
    checkBrowseMode();
    if (m_bof || !m_hasRow) {
        m_bof = true;
        return;
    }
    Record row = emptyRecord();
    if (doPrior(row)) {
        m_eof = false;
        land(true, row);
    } else {
        // The current row stays; only bof records the attempt.
        m_bof = true;
    }
}

void Dataset::refresh()
{
    checkBrowseMode();
    // With no row, or when the row is gone from the store, the dataset goes to the first row.
    if (!m_hasRow) {
        first();
        return;
    }
    Record row = emptyRecord();
    if (doRefresh(row))
        land(true, row);
    else
        first();
}

const QVector<int> &Dataset::fieldList(const QString &fields) const
{
    // Keyed by exact text, so "A;B" and "a;b" are separate entries with the same indexes. An
    // unknown name raises before anything is cached.
    auto it = m_fieldListCache.constFind(fields);
    if (it == m_fieldListCache.constEnd()) {
        QVector<int> indexes;
        for (const QString &n : splitFieldList(fields))
            indexes << fieldByName(n)->index();
        it = m_fieldListCache.insert(fields, indexes);
    }
    return *it;
}

// Conditions on the fields at `indexes`, the i-th equal to valueAt(i) converted to the
// field's type.
template<typename ValueAt>
QList<Condition> Dataset::conditionsOn(const QVector<int> &indexes, qsizetype count, ValueAt valueAt) const
{
    // The key list and the values must be equally long and not empty: "A;B" with one value raises
    // "2 key fields and 1 values".
    if (indexes.size() != count || indexes.isEmpty())
        fail(QStringLiteral("%1: %2 key fields and %3 values").arg(name()).arg(indexes.size()).arg(count));
    QList<Condition> conditions;
    conditions.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const Field *f = field(indexes.at(i));
        if (!f->isData())
            fail(QStringLiteral("%1: '%2' is not a data field").arg(name(), f->name()));
        // Each value is converted to its key field's type with size 0.
        conditions << Condition{f->index(), Field::convert(valueAt(i), f->type(), 0, f->name())};
    }
    return conditions;
}

QList<Condition> Dataset::conditionsFor(const QString &fields, const QVariantList &values) const
{
    return conditionsOn(fieldList(fields), values.size(), [&](qsizetype i) { return values.at(i); });
}

// The result field of the first row meeting the conditions; null when a value sought is null.
QVariant Dataset::lookupBy(const QList<Condition> &conditions, const QString &resultField)
{
    for (const Condition &c : conditions)
        if (c.value.isNull())
            return {};
    // The result must be a data field; doLookup does the search.
    const Field *result = fieldByName(resultField);
    if (!result->isData())
        fail(QStringLiteral("%1: '%2' is not a data field").arg(name(), result->name()));
    return doLookup(conditions, result->index());
}

bool Dataset::locate(const QString &keyFields, const QVariantList &values)
{
    checkBrowseMode();
    // checkBrowseMode has already posted or cancelled an edit, even when no row matches.
    const QList<Condition> conditions = conditionsFor(keyFields, values);
    Record row = emptyRecord();
    if (!doLocate(conditions, row))
        return false;
    // A found row may lie anywhere, so neither end flag holds.
    m_eof = m_bof = false;
    land(true, row);
    return true;
}

QVariant Dataset::lookup(const QString &keyFields, const QVariantList &values, const QString &resultField)
{
    // Needs only an open dataset; a pending edit is neither posted nor moved.
    checkActive();
    return lookupBy(conditionsFor(keyFields, values), resultField);
}

void Dataset::edit()
{
    checkActive();
    if (isEditing())
        return;
    if (isReadOnly())
        fail(QStringLiteral("%1: Cannot modify a read-only dataset").arg(name()));
    // With no row, edit starts an insert.
    if (!m_hasRow) {
        insert();
        return;
    }
    // The row is read whole first, so m_oldRecord holds every field for cancel and doUpdate.
    readUnread();
    m_oldRecord = m_record;
    m_oldHasRow = m_hasRow;
    m_modified = false;
    setState(State::Edit);
}

void Dataset::startInsert(bool append)
{
    checkBrowseMode();
    if (isReadOnly())
        fail(QStringLiteral("%1: Cannot modify a read-only dataset").arg(name()));
    readUnread(); // cancel() brings this row back whole
    m_oldRecord = m_record;
    m_oldHasRow = m_hasRow;
    m_record = emptyRecord();
    m_modified = false;
    m_insertAppends = append;
    setState(State::Insert);
    // In Insert state hasCurrentRow is true, so the derived fields of the blank row are computed;
    // afterInsert may then fill defaults.
    calculate();
    emit recordChanged();
    if (afterInsert)
        afterInsert(*this);
}

void Dataset::insert()
{
    startInsert(false);
}

void Dataset::append()
{
    startInsert(true);
}

void Dataset::post()
{
    checkActive();
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    // An exception here leaves the state and the typed values as they were.
    if (beforePost)
        beforePost(*this);
    // doInsert and doUpdate may rewrite m_record with what the store made; the derived fields are
    // then computed from that.
    if (m_state == State::Insert)
        doInsert(m_record, m_insertAppends);
    else
        doUpdate(m_oldRecord, m_record);
    m_hasRow = true;
    m_eof = m_bof = false;
    m_modified = false;
    setState(State::Browse);
    calculate();
    emit recordChanged();
    if (afterPost)
        afterPost(*this);
}

void Dataset::cancel()
{
    checkActive();
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    // m_oldRecord was taken with its derived values, which are computed again for the restored
    // row.
    m_record = m_oldRecord;
    m_hasRow = m_oldHasRow;
    m_modified = false;
    setState(State::Browse);
    if (m_hasRow)
        calculate();
    emit recordChanged();
}

void Dataset::remove()
{
    checkActive();
    // Deleting a row being inserted only drops it.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (isReadOnly())
        fail(QStringLiteral("%1: Cannot modify a read-only dataset").arg(name()));
    // Unposted changes are dropped; the row is deleted as last read.
    if (m_state == State::Edit)
        cancel();
    if (!m_hasRow)
        fail(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(name()));
    // Read whole, so doDelete gets every field.
    readUnread();
    Record landed = emptyRecord();
    const bool left = doDelete(m_record, landed);
    // Deleting the only row leaves no row: both flags are true and the record is empty.
    m_eof = m_bof = !left;
    land(left, landed);
}

void Dataset::parseFilter()
{
    m_filterConditions.clear();
    if (!m_filtered || m_filter.trimmed().isEmpty())
        return;
    // Conditions are assigned only at the end, so a raise leaves none.
    const std::optional<QList<FilterTerm>> terms = parseFilterText(m_filter);
    if (!terms)
        fail(QStringLiteral("%1: invalid filter \"%2\"").arg(name(), m_filter));
    QList<Condition> conditions;
    for (const FilterTerm &term : *terms) {
        const Field *f = findField(term.field);
        // A filter may name only data fields.
        if (!f || !f->isData())
            fail(QStringLiteral("%1: Field '%2' not found").arg(name(), term.field));
        QVariant v = term.value;
        // Text fields keep the value as written. Others are converted, so "Polno=12345678" on an
        // integer field holds a number.
        if (f->type() != FieldType::String && f->type() != FieldType::FixedString)
            v = Field::convert(v, f->type(), 0, f->name());
        conditions << Condition{f->index(), v};
    }
    m_filterConditions = conditions;
}

void Dataset::setFilter(const QString &filter)
{
    if (filter == m_filter)
        return;
    // While closed only the text is stored; it is parsed at open.
    if (isActive())
        checkBrowseMode();
    const QString previous = m_filter;
    m_filter = filter;
    if (!isActive())
        return;
    try {
        parseFilter();
    } catch (...) {
        m_filter = previous;
        parseFilter();
        throw;
    }
    filterChanged();
    first();
}

void Dataset::setFiltered(bool filtered)
{
    if (filtered == m_filtered)
        return;
    if (isActive())
        checkBrowseMode();
    m_filtered = filtered;
    if (!isActive())
        return;
    try {
        parseFilter();
    } catch (...) {
        // The flag is restored the same way as setFilter restores the text.
        m_filtered = !filtered;
        parseFilter();
        throw;
    }
    filterChanged();
    first();
}

bool Dataset::sameValue(const QVariant &a, const QVariant &b)
{
    // A null never matches, not even a null, so a condition on null finds no row.
    if (a.isNull() || b.isNull())
        return false;
    const auto numeric = [](const QVariant &v) {
        const int t = v.typeId();
        return t == QMetaType::Int || t == QMetaType::Double || t == QMetaType::LongLong || t == QMetaType::Short
            || t == QMetaType::Bool;
    };
    // Int 1, Double 1.0 and Bool true are all equal here.
    if (numeric(a) && numeric(b))
        return a.toDouble() == b.toDouble();
    if (a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate)
        return a.toDate() == b.toDate();
    // Other pairs compare as text: Int 5 and QString "5" match.
    return a.toString() == b.toString();
}

bool Dataset::matches(const Record &row, const QList<Condition> &conditions) const
{
    // All conditions must hold; an empty list matches every row.
    for (const Condition &c : conditions)
        if (!sameValue(row.at(c.field), c.value))
            return false;
    return true;
}

QVariant Dataset::rawValue(int index) const
{
    // Closed or out of range gives null.
    if (m_state == State::Inactive || index < 0 || index >= m_record.size())
        return {};
    if (!m_unread.isEmpty() && m_unread.at(index))
        const_cast<Dataset *>(this)->readUnread(); // fills in the row as it stands: no visible change
    return m_record.at(index);
}

void Dataset::setRawValue(Field *field, const QVariant &value)
{
    checkActive();
    const QVariant converted = Field::convert(value, field->type(), field->size(), field->name());
    // Derived fields can be set whenever the dataset is open, including from onCalcFields. During
    // calculation no signal is sent, because recordChanged or the loop below reports them.
    if (!field->isData()) {
        m_record[field->index()] = converted;
        if (!m_calculating)
            emit fieldChanged(field);
        return;
    }
    // Changing a data field would compute the row again from inside its own computation.
    if (m_calculating)
        fail(QStringLiteral("%1: the field '%2' cannot be changed while derived fields are computed").arg(name(), field->name()));
    if (m_state != State::Edit && m_state != State::Insert)
        fail(QStringLiteral("%1: Dataset not in edit or insert mode").arg(name()));
    m_record[field->index()] = converted;
    m_modified = true;
    emit fieldChanged(field);
    // Taken after the change, so the loop signals only the derived fields whose values the
    // recomputation changed.
    const Record before = m_record;
    calculate();
    for (const auto &f : m_fields)
        if (!f->isData() && before.at(f->index()) != m_record.at(f->index()))
            emit fieldChanged(f.get());
}

void Dataset::calculate()
{
    bool any = false;
    for (const auto &f : m_fields)
        if (!f->isData()) {
            // Cleared first, so nothing from the previous row survives and a look-up that is
            // skipped stays null.
            m_record[f->index()] = QVariant();
            any = true;
        }
    if ((!any && !onCalcFields) || !hasCurrentRow())
        return;
    // The flag and the depth are restored on every exit, including exceptions.
    m_calculating = true;
    ++s_calculationDepth;
    try {
        // Batches are read before the look-ups, which can then be answered from them; onCalcFields
        // runs last and sees the look-ups filled.
        readAheadForRow();
        for (BoundLookup &b : boundLookups()) {
            const Field *f = b.field;
            const LookupDef &l = f->lookup();
            if (!l.dataset || !l.dataset->isActive())
                continue;
            m_record[f->index()] = Field::convert(lookupFor(b), f->type(), f->size(), f->name());
        }
        if (onCalcFields)
            onCalcFields(*this);
    } catch (...) {
        m_calculating = false;
        --s_calculationDepth;
        throw;
    }
    m_calculating = false;
    --s_calculationDepth;
}

QVector<Dataset::BoundLookup> &Dataset::boundLookups()
{
    // m_boundGeneration starts at 0 and the field generation at 1, so the first call builds the
    // list. A rebuild also drops every binding to the targets.
    if (m_boundGeneration != m_fieldGeneration) {
        m_boundLookups.clear();
        for (const auto &f : m_fields)
            if (f->kind() == FieldKind::Lookup)
                m_boundLookups << BoundLookup(f.get());
        m_boundGeneration = m_fieldGeneration;
    }
    return m_boundLookups;
}

// A look-up's key fields in this dataset; a name that is no field raises, as the
// look-up by name does.
const QVector<int> &Dataset::ownKeys(BoundLookup &b) const
{
    // Bound once for each BoundLookup; a rebuilt list starts unbound again.
    if (!b.ownBound) {
        b.ownKeys = fieldList(b.field->lookup().keyFields);
        b.ownBound = true;
    }
    return b.ownKeys;
}

// A look-up's key fields, result field and read-ahead key in the looked-up dataset, as
// its fields are now; a key name that is no field there raises.
void Dataset::bindTarget(BoundLookup &b) const
{
    const LookupDef &l = b.field->lookup();
    // Bindings are redone when the looked-up dataset's fields change.
    if (b.targetBound && b.targetFields == l.dataset->m_fieldGeneration)
        return;
    b.targetKeys = l.dataset->fieldList(l.lookupKeyFields);
    const Field *result = l.dataset->findField(l.resultField);
    b.result = result && result->isData() ? result->index() : -1;
    // Only a single key field is read ahead in; "A;B" gives -1.
    const Field *key = l.lookupKeyFields.contains(QLatin1Char(';')) ? nullptr : l.dataset->findField(l.lookupKeyFields);
    b.readAheadKey = key && key->isData() ? key->index() : -1;
    b.targetFields = l.dataset->m_fieldGeneration;
    b.targetBound = true;
}

// The value of a look-up field for the current row: Dataset::lookup with the values
// taken from the row's slots and the fields found once, since it runs for every
// look-up field of every row.
QVariant Dataset::lookupFor(BoundLookup &b) const
{
    const LookupDef &l = b.field->lookup();
    Dataset &target = *l.dataset;
    const QVector<int> &own = ownKeys(b);
    bindTarget(b);
    // Built on the target, so values are converted to the target's key types and errors name the
    // target.
    const QList<Condition> conditions = target.conditionsOn(b.targetKeys, own.size(),
                                                            [&](qsizetype i) { return m_record.at(own.at(i)); });
    // A null key yields null without asking the store.
    for (const Condition &c : conditions)
        if (c.value.isNull())
            return {};
    if (b.result < 0)
        return target.lookupBy(conditions, l.resultField); // raises: not a data field
    return target.doLookup(conditions, b.result);
}

void Dataset::addReadAhead(Dataset *target, const QString &targetField, const QString &ownField,
                           const QStringList &fieldsRead)
{
    m_readAheads << ReadAheadDef{target, targetField, ownField, fieldsRead, BoundReadAhead()};
    // Column sets are found again for every target.
    m_readAheadColumns.clear();
}

// Base dataset: reports a batch as present, so it is never asked to read ahead.
bool Dataset::hasReadAhead(int, const QVariant &, const QVector<int> &) const
{
    return true;
}

void Dataset::readAhead(int, const QVariantList &, const QVector<int> &) {}

// The fields of `target` that a batch read ahead for this dataset holds: the result
// fields of the look-ups into it and the fields the read-aheads into it name, in field
// order; empty (all fields) where a read-ahead names none or a name is no data field,
// and for a target that derives fields of its own from its rows.
const QVector<int> &Dataset::readAheadColumns(Dataset *target)
{
    // A new entry has generations 0, which never match, so its columns are computed on first use.
    ReadAheadColumns &c = m_readAheadColumns[target];
    if (c.ownFields == m_fieldGeneration && c.targetFields == target->m_fieldGeneration)
        return c.columns;
    QVector<int> columns;
    // A target with its own derived fields needs whole rows.
    bool all = bool(target->onCalcFields);
    for (const auto &f : target->m_fields)
        all = all || !f->isData();
    for (const ReadAheadDef &r : m_readAheads) {
        if (r.target != target)
            continue;
        all = all || r.fieldsRead.isEmpty();
        for (const QString &name : r.fieldsRead) {
            const Field *f = target->findField(name);
            all = all || !f || !f->isData();
            if (f)
                columns << f->index();
        }
    }
    for (BoundLookup &b : boundLookups()) {
        if (b.field->lookup().dataset != target)
            continue;
        bindTarget(b);
        // A look-up whose result is not a data field makes the batch read all columns.
        all = all || b.result < 0;
        columns << b.result;
    }
    // Example: a look-up result at index 2 and read-ahead fields at 5 and 2 give [2,5].
    std::sort(columns.begin(), columns.end());
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    c = {m_fieldGeneration, target->m_fieldGeneration, all ? QVector<int>() : columns};
    return c.columns;
}

// The current row took only some columns from a batch read ahead: the rest are read now,
// by the row's key, and the row stays where it is. A row no longer found keeps them empty.
void Dataset::readUnread()
{
    if (m_unread.isEmpty())
        return;
    // Emptied before reading, so reads during doReadUnread do not recurse and a failed read is not
    // tried again.
    const QVector<bool> unread = std::exchange(m_unread, {});
    Record whole = m_record;
    if (!doReadUnread(whole))
        return;
    // Only the unread slots are copied, so typed values and derived values in the others stay.
    for (int i = 0; i < unread.size(); ++i)
        if (unread.at(i))
            m_record[i] = whole.at(i);
}

// Base dataset: no coming values, so readFor has only the current value and reads no batch.
QVariantList Dataset::comingValues(int, int) const
{
    return {};
}

// Int 5 and Double 5.0 both give "5"; a fraction keeps 17 significant digits.
QString Dataset::keyText(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("\x01");
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
        return QString::number(v.toInt());
    case QMetaType::LongLong:
    case QMetaType::Double: {
        // A whole number reads the same whether it came as an integer or a real.
        const double d = v.toDouble();
        if (d == std::trunc(d) && std::fabs(d) < 9e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    case QMetaType::QDate:
        return v.toDate().toString(Qt::ISODate);
    default:
        return v.toString();
    }
}

// Before the look-ups of a row: every dataset this one reads ahead in that has no rows
// read for this row's value gets the values of the coming rows in one batch. Only
// while browsing: a row being edited is computed again for each value typed.
void Dataset::readAheadForRow()
{
    // Edit and Insert states skip batches.
    if (m_state != State::Browse)
        return;
    const auto canRead = [](const Dataset *target) {
        return target && target->isActive() && target->readsAhead();
    };
    const auto readFor = [this](Dataset *target, int key, int ownField) {
        const QVariant &value = m_record.at(ownField);
        if (value.isNull())
            return;
        const QVector<int> &columns = readAheadColumns(target);
        if (target->hasReadAhead(key, value, columns))
            return;
        // Example: current 7 and coming [8,9] give [7,8,9]; coming [7,8] stays as it is.
        QVariantList values = comingValues(ownField, target->readAheadValues());
        if (values.isEmpty() || values.first() != value)
            values.prepend(value);
        // A single value is no batch and is left to the normal read.
        if (values.size() > 1)
            target->readAhead(key, values, columns);
    };
    for (ReadAheadDef &r : m_readAheads) {
        if (!canRead(r.target))
            continue;
        BoundReadAhead &b = r.bound;
        // Rebinding happens when either dataset's fields change. The own field may be derived; the
        // target key must be a data field.
        if (b.ownFields != m_fieldGeneration || b.targetFields != r.target->m_fieldGeneration) {
            const Field *own = findField(r.ownField);
            const Field *key = r.target->findField(r.targetField);
            b.own = own ? own->index() : -1;
            b.target = key && key->isData() ? key->index() : -1;
            b.ownFields = m_fieldGeneration;
            b.targetFields = r.target->m_fieldGeneration;
        }
        if (b.own >= 0 && b.target >= 0)
            readFor(r.target, b.target, b.own);
    }
    for (BoundLookup &b : boundLookups()) {
        const QVector<int> &own = ownKeys(b);
        Dataset *target = b.field->lookup().dataset;
        // Only look-ups with exactly one key field read ahead without being declared.
        if (own.size() != 1 || !canRead(target))
            continue;
        bindTarget(b);
        if (b.readAheadKey >= 0)
            readFor(target, b.readAheadKey, own.first());
    }
}

QVector<QString> Dataset::columnNames() const
{
    // Indexed by field number; derived fields get empty names.
    QVector<QString> names(fieldCount());
    for (const auto &f : fields())
        if (f->isData())
            names[f->index()] = f->name();
    return names;
}

QString Dataset::insertStatement(const QString &table, const Record &row, QVariantList *values) const
{
    // The column names are passed by field number, so the row's slots line up with them.
    return TableSql::insertText(table, columnNames(), row, values);
}

QStringList Dataset::changedAssignments(const Record &oldRow, const Record &row, QVariantList *values) const
{
    return TableSql::assignments(columnNames(), oldRow, row, values);
}

} // namespace engine
