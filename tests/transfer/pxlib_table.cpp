/*
 * Wraps pxlib for the tests. PxlibTable opens a data file with UTF-8 as its target encoding and
 * reports header values, the field list, and records as name-to-value maps or raw bytes. After
 * attachIndex it also lists the entries of a primary index file. Every pxlib error goes through
 * onError into a QStringList. writeWithPxlib creates a table with code page 874 from rows of
 * QVariants and, when an index file is named, a primary index on the first field. Memory that
 * pxlib hands back is freed through the owning document's free.
 */
#include "pxlib_table.h"

#include <QDate>
#include "pxlib_c.h"
#include <cstdlib>
#include <cstring>

// data is the QStringList given to PX_new3; each message is appended in order.
void PxlibTable::onError(px_doc *, int, const char *msg, void *data)
{
    static_cast<QStringList *>(data)->append(QString::fromUtf8(msg));
}

PxlibTable::PxlibTable(const QString &dataFile)
{
    m_doc = PX_new3(&PxlibTable::onError, nullptr, nullptr, nullptr, &m_errors);
    // On failure m_doc is left null and the reason is in m_errors.
    if (PX_open_file(m_doc, dataFile.toLocal8Bit().constData()) < 0) {
        PX_delete(m_doc);
        m_doc = nullptr;
        return;
    }
    // Alpha values then come out as UTF-8, which record() decodes.
    PX_set_targetencoding(m_doc, "UTF-8");
}

PxlibTable::~PxlibTable()
{
    // PX_delete closes the file first. It leaves an attached index to be deleted apart,
    // and the key of each index entry to be freed by the caller.
    if (m_doc)
        PX_delete(m_doc);
    // Each entry's key is freed with the index document's own free before the document itself.
    if (m_index) {
        auto *entries = static_cast<pxpindex_t *>(m_index->px_data);
        for (int i = 0; i < m_index->px_datalen; ++i)
            m_index->free(m_index, entries[i].data);
        PX_delete(m_index);
    }
}

int PxlibTable::codePage() const { return m_doc->px_head->px_doscodepage; }
int PxlibTable::fileType() const { return m_doc->px_head->px_filetype; }
int PxlibTable::primaryKeyFields() const { return m_doc->px_head->px_primarykeyfields; }
int PxlibTable::recordCount() const { return PX_get_num_records(m_doc); }

QList<PxlibField> PxlibTable::fields() const
{
    QList<PxlibField> out;
    pxfield_t *f = PX_get_fields(m_doc);
    for (int i = 0; i < PX_get_num_fields(m_doc); ++i)
        out.append({QString::fromLatin1(f[i].px_fname), int(f[i].px_ftype), f[i].px_flen});
    return out;
}

bool PxlibTable::attachIndex(const QString &indexFile)
{
    px_doc *index = PX_new3(&PxlibTable::onError, nullptr, nullptr, nullptr, &m_errors);
    // Kept before PX_add_primary_index replaces it, so the replaced block can be freed below.
    void *const builtIndex = m_doc->px_indexdata; // made by PX_open_file from the data blocks
    if (PX_open_file(index, indexFile.toLocal8Bit().constData()) < 0 || PX_read_primary_index(index) < 0
        || PX_add_primary_index(m_doc, index) < 0) {
        PX_delete(index);
        return false;
    }
    // PX_add_primary_index puts the read index in its place without freeing it.
    if (builtIndex != m_doc->px_indexdata)
        m_doc->free(m_doc, builtIndex);
    m_index = index;
    return true;
}

QList<PxlibIndexEntry> PxlibTable::indexEntries() const
{
    QList<PxlibIndexEntry> out;
    if (!m_index)
        return out;
    const auto *data = static_cast<const pxpindex_t *>(m_index->px_data);
    // Each index record is its key plus 6 bytes: a 16-byte record gives a 10-byte key.
    const int keySize = m_index->px_head->px_recordsize - 6;
    for (int i = 0; i < m_index->px_head->px_numrecords; ++i)
        out.append({QByteArray(data[i].data, keySize), data[i].blocknumber, data[i].numrecords, data[i].level});
    return out;
}

QVariantMap PxlibTable::record(int recno)
{
    QVariantMap out;
    pxval_t **values = PX_retrieve_record(m_doc, recno);
    if (!values)
        return out;
    pxfield_t *f = PX_get_fields(m_doc);
    for (int i = 0; i < PX_get_num_fields(m_doc); ++i) {
        const QString name = QString::fromLatin1(f[i].px_fname);
        pxval_t *v = values[i];
        // A null field becomes an invalid QVariant.
        if (v->isnull) {
            out.insert(name, QVariant());
        } else {
            switch (f[i].px_ftype) {
            case pxfAlpha: out.insert(name, QString::fromUtf8(v->value.str.val, v->value.str.len)); break;
            case pxfShort:
            case pxfLong: out.insert(name, int(v->value.lval)); break;
            case pxfNumber:
            case pxfCurrency: out.insert(name, v->value.dval); break;
            // Dates stay the raw day number; compare them with pxlibDayNumber.
            case pxfDate: out.insert(name, qlonglong(v->value.lval)); break;
            // Any other type shows as "?".
            default: out.insert(name, QStringLiteral("?")); break;
            }
        }
        // Every value, its alpha text and finally the array are freed, nulls included.
        if (f[i].px_ftype == pxfAlpha && v->value.str.val)
            m_doc->free(m_doc, v->value.str.val);
        m_doc->free(m_doc, v);
    }
    m_doc->free(m_doc, values);
    return out;
}

QByteArray PxlibTable::rawRecord(int recno)
{
    QByteArray buffer(PX_get_recordsize(m_doc), '\0');
    // Empty when pxlib cannot read the record.
    if (!PX_get_record(m_doc, recno, buffer.data()))
        return {};
    return buffer;
}

qlonglong pxlibDayNumber(int year, int month, int day)
{
    // The day number pxlib stores for a date is PX_GregorianToSdn's value less a fixed offset;
    // writeWithPxlib writes it and record() returns it unchanged.
    return PX_GregorianToSdn(year, month, day) - 1721425;
}

QStringList writeWithPxlib(const QString &dataFile, const QString &indexFile, const QList<PxlibField> &fields,
                           const QList<QVariantList> &rows)
{
    QStringList errors;
    std::vector<QByteArray> names;
    for (const PxlibField &f : fields)
        names.push_back(f.name.toLatin1());
    // pxlib takes ownership of the field array and the names: allocate them with malloc.
    auto *pxf = static_cast<pxfield_t *>(std::malloc(sizeof(pxfield_t) * size_t(fields.size())));
    for (int i = 0; i < fields.size(); ++i) {
        pxf[i].px_fname = strdup(names[size_t(i)].constData());
        pxf[i].px_ftype = char(fields[i].type);
        pxf[i].px_flen = fields[i].size;
        pxf[i].px_fdc = 0;
    }
    px_doc *doc = PX_new3(&PxlibTable::onError, nullptr, nullptr, nullptr, &errors);
    // On failure the errors gathered so far are returned and no rows are written.
    if (PX_create_file(doc, pxf, int(fields.size()), dataFile.toLocal8Bit().constData(), pxfFileTypIndexDB) < 0) {
        PX_delete(doc);
        return errors;
    }
    // The code page and the encodings must be set before any record is added.
    PX_set_value(doc, "codepage", 874);
    PX_set_tablename(doc, "MOTOR");
    PX_set_inputencoding(doc, "UTF-8");
    // Text arrives as UTF-8 and is stored as CP874, matching code page 874.
    PX_set_targetencoding(doc, "CP874");
    const int recordSize = PX_get_recordsize(doc);
    for (const QVariantList &row : rows) {
        QByteArray record(recordSize, '\0');
        // Fields lie end to end: sizes 10, 2 and 8 give offsets 0, 10 and 12.
        int offset = 0;
        for (int i = 0; i < fields.size(); ++i) {
            char *at = record.data() + offset;
            // A short row yields an invalid value, so that field stays zero bytes.
            const QVariant &v = row.value(i);
            if (v.isValid()) {
                // Only alpha, short, number and date are written; a field of any other type stays
                // zero bytes.
                switch (fields[i].type) {
                case pxfAlpha: {
                    QByteArray text = v.toString().toUtf8();
                    PX_put_data_alpha(doc, at, fields[i].size, text.data());
                    break;
                }
                case pxfShort: PX_put_data_short(doc, at, 2, short(v.toInt())); break;
                case pxfNumber: PX_put_data_double(doc, at, 8, v.toDouble()); break;
                case pxfDate: {
                    const QDate d = v.toDate();
                    PX_put_data_long(doc, at, 4, int(pxlibDayNumber(d.year(), d.month(), d.day())));
                    break;
                }
                }
            }
            offset += fields[i].size;
        }
        PX_put_record(doc, record.data());
    }
    PX_close(doc);
    PX_delete(doc);

    // The index is built by reopening the closed data file; its single key field is the first
    // field, so fields must not be empty.
    if (!indexFile.isEmpty()) {
        px_doc *db = PX_new3(&PxlibTable::onError, nullptr, nullptr, nullptr, &errors);
        PX_open_file(db, dataFile.toLocal8Bit().constData());
        auto *keyField = static_cast<pxfield_t *>(std::malloc(sizeof(pxfield_t)));
        keyField->px_fname = strdup(names.front().constData());
        keyField->px_ftype = char(fields.front().type);
        keyField->px_flen = fields.front().size;
        keyField->px_fdc = 0;
        px_doc *index = PX_new3(&PxlibTable::onError, nullptr, nullptr, nullptr, &errors);
        PX_create_file(index, keyField, 1, indexFile.toLocal8Bit().constData(), pxfFileTypPrimIndex);
        PX_write_primary_index(db, index);
        PX_close(index);
        PX_delete(index);
        PX_close(db);
        PX_delete(db);
    }
    // An empty list means pxlib reported no error.
    return errors;
}
