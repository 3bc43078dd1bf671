#pragma once
// One ADO recordset: a table or the result of one SQL statement, over a
// TqBsADOConnection or straight over a database file. Which operations catch
// ADO's errors and which pass them on is part of the interface (see each).
#include "com/ado.h"
#include "com/colevariant.h"
#include "wincore/cstring.h"

class TqBsADOConnection;

// ADO's lock-type enumeration under the name the system's interface uses.
using LockTypeEnumAdo = LockTypeEnum;

class TqBsADORecordset {
public:
    TqBsADORecordset();
    TqBsADORecordset(const TqBsADORecordset& that) = default;
    TqBsADORecordset& operator=(const TqBsADORecordset& that) = default;
    virtual ~TqBsADORecordset();

    // Both opens answer 1 or 0 and never raise.
    int open(const CString& source, TqBsADOConnection* connection, CursorTypeEnum cursorType,
             LockTypeEnumAdo lockType, long options);
    // Null arguments reuse the source and file of the last call.
    int open(const wchar_t* source, const wchar_t* fileName, CursorLocationEnum cursorLocation,
             CursorTypeEnum cursorType, LockTypeEnumAdo lockType, long options);
    void close();
    int isOpen() const { return m_bOpen; }
    _RecordsetPtr& recordset() { return m_pRecordset; }

    // These raise _com_error to the caller.
    FieldsPtr fields();
    long recordCount() const;
    long fieldCount();
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(long numRecords);
    int isEOF();
    long getAbsolutePosition();
    void addNew();
    void update();
    void updateAll();
    _variant_t fieldValue(const wchar_t* name);
    _variant_t fieldValue(long position);
    CString fieldName(long position);
    void getFieldValue(long position, _variant_t& value);
    void getFieldValue(long position, COleVariant& value);
    void setFieldValue(const wchar_t* name, const _variant_t& value);
    void setFieldValue(int position, const _variant_t& value);
    void setFieldValue(const wchar_t* name, const COleVariant& value);
    void setFieldValue(int position, const COleVariant& value);
    void setFieldBLOB(const wchar_t* name, const COleVariant& chunk);
    void setFieldBLOB(int position, const COleVariant& chunk);
    // 1 and the bytes, or 0 with `value` untouched when the field is empty.
    int getFieldBLOB(const wchar_t* name, COleVariant& value);
    int getFieldBLOB(int position, COleVariant& value);

    // Errors swallowed.
    void setAbsolutePosition(long position);

    // These answer 0 on any error.
    int deleteRecord(AffectEnum affectRecords);
    int setCurrentIndex(const wchar_t* indexName);
    int seek(const _variant_t& keyValues, SeekEnum seekOption);
    // 1 when the search stopped on a record.
    int find(const CString& criteria, long skipRecords, SearchDirectionEnum searchDirection);
    // A null text applies the stored one again.
    int applyFilter(const wchar_t* filter);
    int applySort(const wchar_t* sort);

private:
    // The field at a position is found again by its name, as the system does.
    FieldPtr fieldAt(long position);
    FieldPtr fieldNamed(const wchar_t* name);

    CString m_strSource;
    CString m_strFileName;
    int m_bOpen;
    CString m_strSort;
    CString m_strFilter;
    _RecordsetPtr m_pRecordset;
};
