/*
 * Wraps one ADO recordset, opened either over an existing connection or directly on a database
 * file, for moving, searching and editing records. An open must succeed before the other methods
 * are used, because a failed one leaves the recordset pointer null. Opening, closing, positioning
 * by number, deleting, searching, filtering and sorting catch COM errors, while the remaining
 * calls let them reach the caller. An edit runs from addNew or a move, through the field setters,
 * to update.
 */
#include "tqbase/tqbsadorecordset.h"

#include "tqbase/tqbsadoconnection.h"
#include "wincore/codepage.h"

TqBsADORecordset::TqBsADORecordset() : m_bOpen(0) {}

TqBsADORecordset::~TqBsADORecordset() {
    close();
}

int TqBsADORecordset::open(const CString& source, TqBsADOConnection* connection,
                           CursorTypeEnum cursorType, LockTypeEnumAdo lockType, long options) {
    try {
        // Cleared before anything can fail, so that after a failed open close() has nothing to do.
        m_bOpen = 0;
        m_pRecordset.CreateInstance(CLSID_Recordset);
        // Raised inside the try, so a missing connection ends like other failures: pointer dropped
        // and 0 returned.
        if (!connection) _com_issue_error(E_POINTER);
        // The true asks for an extra reference. The variant releases one when destroyed, and
        // without it the connection object would lose a reference it still counts on.
        _variant_t active(static_cast<IDispatch*>(connection->connection().GetInterfacePtr()),
                          true);
        m_pRecordset->Open(_variant_t(source.GetString()), active, cursorType, lockType, options);
        m_bOpen = 1;
        return 1;
    } catch (...) {
        m_pRecordset = nullptr;
        return 0;
    }
}

int TqBsADORecordset::open(const wchar_t* source, const wchar_t* fileName,
                           CursorLocationEnum cursorLocation, CursorTypeEnum cursorType,
                           LockTypeEnumAdo lockType, long options) {
    try {
        m_bOpen = 0;
        m_pRecordset.CreateInstance(CLSID_Recordset);
        // A null source or file name reuses the text of the last call, which is stored even when
        // that open failed.
        if (source) m_strSource = source;
        if (fileName) m_strFileName = fileName;
        // The file goes over as a value, never inside the connection string.
        m_pRecordset->PutDataSource(_bstr_t(m_strFileName.GetString()));
        m_pRecordset->PutCursorLocation(cursorLocation);
        m_pRecordset->Open(_variant_t(m_strSource.GetString()),
                           _variant_t(L"Provider=Microsoft.ACE.OLEDB.12.0;"), cursorType, lockType,
                           options);
        m_bOpen = 1;
        return 1;
    } catch (...) {
        m_pRecordset = nullptr;
        return 0;
    }
}

void TqBsADORecordset::close() {
    if (!m_bOpen) return;
    try {
        // If Close fails, the two lines after it are skipped: the object still counts as open and
        // a later call tries again.
        m_pRecordset->Close();
        m_bOpen = 0;
        m_pRecordset = nullptr;
    } catch (...) {
    }
}

FieldsPtr TqBsADORecordset::fields() {
    return m_pRecordset->GetFields();
}

long TqBsADORecordset::recordCount() const {
    // ADO gives -1 when the cursor can't tell the number of records, so this is not always a
    // usable loop bound.
    return m_pRecordset->GetRecordCount();
}

long TqBsADORecordset::fieldCount() {
    return m_pRecordset->GetFields()->GetCount();
}

void TqBsADORecordset::moveFirst() {
    m_pRecordset->MoveFirst();
}
void TqBsADORecordset::moveLast() {
    m_pRecordset->MoveLast();
}
void TqBsADORecordset::moveNext() {
    m_pRecordset->MoveNext();
}
void TqBsADORecordset::movePrevious() {
    m_pRecordset->MovePrevious();
}
void TqBsADORecordset::move(long numRecords) {
    m_pRecordset->Move(numRecords);
}

int TqBsADORecordset::isEOF() {
    // COM's true is -1; callers get a plain 1.
    return m_pRecordset->GetEndOfFile() ? 1 : 0;
}

void TqBsADORecordset::setAbsolutePosition(long position) {
    // A position that can't be reached is ignored without a sign to the caller;
    // getAbsolutePosition tells where the cursor is. ADO counts positions from 1.
    try {
        m_pRecordset->PutAbsolutePosition(position);
    } catch (...) {
    }
}

long TqBsADORecordset::getAbsolutePosition() {
    return m_pRecordset->GetAbsolutePosition();
}

void TqBsADORecordset::addNew() {
    m_pRecordset->AddNew();
}
void TqBsADORecordset::update() {
    m_pRecordset->Update();
}
void TqBsADORecordset::updateAll() {
    // Sends the changes held back by a batch-mode recordset in one go, for all affected records
    // and not just the current one.
    m_pRecordset->UpdateBatch(adAffectAll);
}

int TqBsADORecordset::deleteRecord(AffectEnum affectRecords) {
    try {
        m_pRecordset->Delete(affectRecords);
        return 1;
    } catch (...) {
        return 0;
    }
}

int TqBsADORecordset::setCurrentIndex(const wchar_t* indexName) {
    try {
        // An index is of use here only together with Seek, so the provider must support both;
        // otherwise 0 is returned before the index is touched.
        if (!m_pRecordset->Supports(static_cast<CursorOptionEnum>(adIndex)) ||
            !m_pRecordset->Supports(static_cast<CursorOptionEnum>(adSeek)))
            return 0;
        m_pRecordset->PutIndex(_bstr_t(indexName));
        return 1;
    } catch (...) {
        return 0;
    }
}

int TqBsADORecordset::seek(const _variant_t& keyValues, SeekEnum seekOption) {
    try {
        // Seek looks the keys up in the current index, so setCurrentIndex has to succeed first. A
        // miss leaves the cursor at the end, which is read as 0.
        m_pRecordset->Seek(keyValues, seekOption);
        return m_pRecordset->GetEndOfFile() ? 0 : 1;
    } catch (...) {
        return 0;
    }
}

int TqBsADORecordset::find(const CString& criteria, long skipRecords,
                           SearchDirectionEnum searchDirection) {
    try {
        // The search starts at the current record, moved by skipRecords. After a hit, passing 1
        // goes on to the next match, while 0 would find the same record again.
        m_pRecordset->Find(_bstr_t(criteria.GetString()), skipRecords, searchDirection);
        // A backward search that misses stops before the first record, not
        // after the last: both ends mean "not found".
        return m_pRecordset->GetEndOfFile() || m_pRecordset->GetBOF() ? 0 : 1;
    } catch (...) {
        return 0;
    }
}

int TqBsADORecordset::applyFilter(const wchar_t* filter) {
    try {
        // Null applies the remembered filter again. The new text is stored before the provider
        // sees it, so a rejected filter is remembered too.
        if (filter) m_strFilter = filter;
        m_pRecordset->PutFilter(_variant_t(m_strFilter.GetString()));
        return 1;
    } catch (...) {
        return 0;
    }
}

int TqBsADORecordset::applySort(const wchar_t* sort) {
    try {
        // The sort text follows the same rule as the filter: null repeats the last one, even if
        // that one was rejected.
        if (sort) m_strSort = sort;
        m_pRecordset->PutSort(_bstr_t(m_strSort.GetString()));
        return 1;
    } catch (...) {
        return 0;
    }
}

FieldPtr TqBsADORecordset::fieldAt(long position) {
    // Two lookups: the position, counted from 0, gives a name, and the name gives the field
    // returned. Position 2 therefore yields whichever field the third one's name resolves to.
    FieldsPtr all = m_pRecordset->GetFields();
    const _bstr_t name = all->GetItem(_variant_t(position))->GetName();
    return all->GetItem(_variant_t(name));
}

FieldPtr TqBsADORecordset::fieldNamed(const wchar_t* name) {
    return m_pRecordset->GetFields()->GetItem(_variant_t(name));
}

_variant_t TqBsADORecordset::fieldValue(const wchar_t* name) {
    return fieldNamed(name)->GetValue();
}

_variant_t TqBsADORecordset::fieldValue(long position) {
    return fieldAt(position)->GetValue();
}

CString TqBsADORecordset::fieldName(long position) {
    const _bstr_t name = fieldAt(position)->GetName();
    // An empty _bstr_t converts to a null pointer, hence the substitute text in the conversion
    // below.
    const wchar_t* text = name;
    // The name passes through the ANSI code page, as the system's text does.
    return CString(wc::fromCp1251(wc::toCp1251(text ? text : L"")).c_str());
}

void TqBsADORecordset::getFieldValue(long position, _variant_t& value) {
    const _variant_t read = fieldAt(position)->GetValue();
    // VariantCopy frees what the target held before, so value must be an initialised variant.
    _com_util_check(VariantCopy(&value, &read));
}

void TqBsADORecordset::getFieldValue(long position, COleVariant& value) {
    value = fieldAt(position)->GetValue();
}

void TqBsADORecordset::setFieldValue(const wchar_t* name, const _variant_t& value) {
    // Changes only the current record's pending values; update() sends them to the database.
    fieldNamed(name)->PutValue(value);
}

void TqBsADORecordset::setFieldValue(int position, const _variant_t& value) {
    fieldAt(position)->PutValue(value);
}

void TqBsADORecordset::setFieldValue(const wchar_t* name, const COleVariant& value) {
    // PutValue is given a _variant_t, so the value is first copied into one through its plain
    // VARIANT base.
    const _variant_t local(static_cast<const VARIANT&>(value));
    fieldNamed(name)->PutValue(local);
}

void TqBsADORecordset::setFieldValue(int position, const COleVariant& value) {
    const _variant_t local(static_cast<const VARIANT&>(value));
    fieldAt(position)->PutValue(local);
}

void TqBsADORecordset::setFieldBLOB(const wchar_t* name, const COleVariant& chunk) {
    // The first chunk for a field replaces its old content and the following ones are appended, so
    // long data can be passed in pieces.
    fieldNamed(name)->AppendChunk(_variant_t(static_cast<const VARIANT&>(chunk)));
}

void TqBsADORecordset::setFieldBLOB(int position, const COleVariant& chunk) {
    fieldAt(position)->AppendChunk(_variant_t(static_cast<const VARIANT&>(chunk)));
}

int TqBsADORecordset::getFieldBLOB(const wchar_t* name, COleVariant& value) {
    FieldPtr field = fieldNamed(name);
    const long size = field->GetActualSize();
    // A size below 1 covers an empty field and one whose length ADO can't tell. The caller's value
    // is then left as it was.
    if (size < 1) return 0;
    value = field->GetChunk(size);
    return 1;
}

int TqBsADORecordset::getFieldBLOB(int position, COleVariant& value) {
    FieldPtr field = fieldAt(position);
    const long size = field->GetActualSize();
    if (size < 1) return 0;
    // Asks for the full size at once, so a single call fetches the whole content, as in the
    // overload by name.
    value = field->GetChunk(size);
    return 1;
}
