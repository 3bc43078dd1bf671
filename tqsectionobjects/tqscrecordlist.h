#pragma once
// The owned records of the module's record sets (the marks, intertracks and
// projections of a section view): a list that deletes what it holds, gives
// every record the set's owner, copies record by record, and reads a stored
// count of records one by one up to the first record that fails or the
// filer's first error, so that a damaged count sizes nothing.
#include <cstdint>

#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/rx/zcarray.h"

class ZcDbObject;

namespace tqsc {

template <class Record>
class RecordList {
public:
    RecordList() = default;
    RecordList(const RecordList&) = delete;
    RecordList& operator=(const RecordList&) = delete;
    ~RecordList() { clear(); }

    int count() const { return m_records.length(); }
    // Null outside the list.
    Record* at(int index) const {
        return index >= 0 && index < m_records.length() ? m_records[index] : nullptr;
    }
    void append(Record* record) { m_records.append(record); }
    // Deletes the record at the index; false outside the list.
    bool removeAt(int index) {
        if (index < 0 || index >= m_records.length()) return false;
        delete m_records[index];
        m_records.removeAt(index);
        return true;
    }
    void clear() {
        for (int i = 0; i < m_records.length(); ++i) delete m_records[i];
        m_records.setLogicalLength(0);
    }
    void setOwner(ZcDbObject* owner) {
        for (int i = 0; i < m_records.length(); ++i) m_records[i]->setOwnerDbObject(owner);
    }
    // Copies of the other list's records, each given `owner`, in order.
    void copyFrom(const RecordList& other, ZcDbObject* owner) {
        if (this == &other) return;
        clear();
        for (int i = 0; i < other.m_records.length(); ++i) {
            auto* copy = new Record(*other.m_records[i]);
            copy->setOwnerDbObject(owner);
            m_records.append(copy);
        }
    }
    void write(ZcDbDwgFiler* filer) const {
        tqbsWriteList(filer, m_records.length(), [&](int i) { m_records[i]->dwgOutFields(filer); });
    }
    // A count, then records made by `make()` and read by themselves; each
    // record read is handed to `add` (which takes it over). Stops at the
    // first record that fails, deleting it, and answers its status.
    template <class Make, class Add>
    static Zcad::ErrorStatus read(ZcDbDwgFiler* filer, Make&& make, Add&& add) {
        return tqbsReadList(filer, [&] {
            Record* record = make();
            const Zcad::ErrorStatus es = record->dwgInFields(filer);
            if (es == Zcad::eOk)
                add(record);
            else
                delete record;
            return es;
        });
    }

private:
    ZcArray<Record*> m_records;
};

}  // namespace tqsc
