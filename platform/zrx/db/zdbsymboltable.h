#pragma once
// A symbol table: records owned by the table, found by name without regard
// to case, kept in the order they were added.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "zrx/db/zdbsymboltablerecord.h"

class ZcDbSymbolTableIterator;

class ZcDbSymbolTable : public ZcDbObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbSymbolTable);
    ZcDbSymbolTable();
    ~ZcDbSymbolTable() override;

    Zcad::ErrorStatus getAt(const ZCHAR* name, ZcDbSymbolTableRecord*& record,
                            ZcDb::OpenMode mode = ZcDb::kForRead,
                            bool openErasedRecord = false) const;
    Zcad::ErrorStatus getAt(const ZCHAR* name, ZcDbObjectId& id,
                            bool getErasedRecord = false) const;
    bool has(const ZCHAR* name) const;
    bool has(ZcDbObjectId id) const;
    // Adds a new record (not yet in a database): it joins the table's
    // database, open for write. A taken name answers 95. The record added is
    // kept for undo by itself, not with the whole table: a table that every
    // command adds to would otherwise be copied whole by each.
    Zcad::ErrorStatus add(ZcDbSymbolTableRecord* record);
    Zcad::ErrorStatus add(ZcDbObjectId& id, ZcDbSymbolTableRecord* record);
    Zcad::ErrorStatus newIterator(ZcDbSymbolTableIterator*& iterator, bool atBeginning = true,
                                  bool skipDeleted = true) const;
    // Record ids in table order.
    const std::vector<ZcDbObjectId>& recordIds() const { return m_records; }

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // Takes back the last record added; refused when the table ends with another.
    Zcad::ErrorStatus applyPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj) override;
    Zcad::ErrorStatus checkPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj,
                                       ZcDbPartialUndoTrial& trial) const override;

    // Host-internal: finds a record by name without opening it: the first
    // live record of that name in table order, else (includeErased) the
    // last erased one.
    bool lookUp(const ZCHAR* name, ZcDbObjectId& id, bool includeErased) const;
    // Host-internal: the record `id`, named `oldName` until now, bears a new
    // name. False when the table's index did not hold it (the caller then
    // tells the database, whose other tables may list it).
    bool recordRenamed(ZcDbObjectId id, const std::wstring& oldName,
                       const std::wstring& newName) const;

protected:
    // Whether a record belongs in this kind of table.
    virtual bool acceptsRecord(const ZcDbSymbolTableRecord* record) const;
    // The name of the next anonymous record for a "*X" prefix, or empty.
    std::wstring nextAnonymousName(const std::wstring& prefix) const;

private:
    struct NameIndex;
    // The index as it stands now, made again when the database's names moved
    // since; null when the table cannot be indexed (a record it lists is
    // another's, or listed twice) and is walked.
    const NameIndex* currentIndex() const;
    // The last record leaves the list: it leaves the index first.
    void dropLastFromIndex();

    std::vector<ZcDbObjectId> m_records;
    // The records by name, made on the first look-up and kept with every
    // change of the list and of a record's name.
    mutable std::unique_ptr<NameIndex> m_index;
};

class ZcDbSymbolTableIterator {
public:
    virtual ~ZcDbSymbolTableIterator() = default;
    void start(bool atBeginning = true, bool skipDeleted = true);
    bool done() const;
    void step(bool forward = true, bool skipDeleted = true);
    Zcad::ErrorStatus getRecordId(ZcDbObjectId& id) const;
    Zcad::ErrorStatus getRecord(ZcDbSymbolTableRecord*& record,
                                ZcDb::OpenMode mode = ZcDb::kForRead,
                                bool openErasedRecord = false) const;
    Zcad::ErrorStatus seek(ZcDbObjectId id);

    // Host-internal.
    ZcDbSymbolTableIterator(std::vector<ZcDbObjectId> ids, bool atBeginning, bool skipDeleted);

protected:
    void skip(bool forward, bool skipDeleted);
    std::vector<ZcDbObjectId> m_ids;
    std::ptrdiff_t m_pos = 0;
};

// Typed tables: getAt, add and newIterator with the record type.
#define TQ_DECLARE_SYMBOL_TABLE(TABLE, RECORD, ITERATOR)                                   \
    class RECORD;                                                                          \
    class ITERATOR : public ZcDbSymbolTableIterator {                                      \
    public:                                                                                \
        using ZcDbSymbolTableIterator::ZcDbSymbolTableIterator;                            \
        using ZcDbSymbolTableIterator::getRecord;                                          \
        Zcad::ErrorStatus getRecord(RECORD*& record, ZcDb::OpenMode mode = ZcDb::kForRead, \
                                    bool openErasedRecord = false) const;                  \
    };                                                                                     \
    class TABLE : public ZcDbSymbolTable {                                                 \
    public:                                                                                \
        ZCRX_DECLARE_MEMBERS(TABLE);                                                       \
        using ZcDbSymbolTable::add;                                                        \
        using ZcDbSymbolTable::getAt;                                                      \
        using ZcDbSymbolTable::newIterator;                                                \
        Zcad::ErrorStatus getAt(const ZCHAR* name, RECORD*& record,                        \
                                ZcDb::OpenMode mode = ZcDb::kForRead,                      \
                                bool openErasedRecord = false) const;                      \
        Zcad::ErrorStatus add(RECORD* record);                                             \
        Zcad::ErrorStatus add(ZcDbObjectId& id, RECORD* record);                           \
        Zcad::ErrorStatus newIterator(ITERATOR*& iterator, bool atBeginning = true,        \
                                      bool skipDeleted = true) const;                      \
                                                                                           \
    protected:                                                                             \
        bool acceptsRecord(const ZcDbSymbolTableRecord* record) const override;            \
    };

#define TQ_DEFINE_SYMBOL_TABLE(TABLE, RECORD, ITERATOR, RX_NAME)                                  \
    ZCRX_DEFINE_MEMBERS_WITH(                                                                     \
        TABLE, RX_NAME, L"AcDbSymbolTable", 0, 0, 0,                                              \
        [] { return static_cast<ZcRxObject*>(new TABLE()); }, nullptr, nullptr)                   \
    ZCRX_REGISTER_HOST_CLASS(TABLE);                                                              \
    Zcad::ErrorStatus TABLE::getAt(const ZCHAR* name, RECORD*& record, ZcDb::OpenMode mode,       \
                                   bool openErased) const {                                       \
        record = nullptr;                                                                         \
        ZcDbSymbolTableRecord* r = nullptr;                                                       \
        Zcad::ErrorStatus es = ZcDbSymbolTable::getAt(name, r, mode, openErased);                 \
        if (es != Zcad::eOk) return es;                                                           \
        record = RECORD::cast(r);                                                                 \
        if (!record) {                                                                            \
            r->close();                                                                           \
            return Zcad::eWrongObjectType;                                                        \
        }                                                                                         \
        return Zcad::eOk;                                                                         \
    }                                                                                             \
    Zcad::ErrorStatus TABLE::add(RECORD* record) {                                                \
        return ZcDbSymbolTable::add(record);                                                      \
    }                                                                                             \
    Zcad::ErrorStatus TABLE::add(ZcDbObjectId& id, RECORD* record) {                              \
        return ZcDbSymbolTable::add(id, record);                                                  \
    }                                                                                             \
    Zcad::ErrorStatus TABLE::newIterator(ITERATOR*& iterator, bool atBeginning, bool skipDeleted) \
        const {                                                                                   \
        assertReadEnabled();                                                                      \
        iterator = new ITERATOR(recordIds(), atBeginning, skipDeleted);                           \
        return Zcad::eOk;                                                                         \
    }                                                                                             \
    bool TABLE::acceptsRecord(const ZcDbSymbolTableRecord* record) const {                        \
        return RECORD::cast(record);                                                              \
    }                                                                                             \
    Zcad::ErrorStatus ITERATOR::getRecord(RECORD*& record, ZcDb::OpenMode mode, bool openErased)  \
        const {                                                                                   \
        record = nullptr;                                                                         \
        ZcDbSymbolTableRecord* r = nullptr;                                                       \
        Zcad::ErrorStatus es = ZcDbSymbolTableIterator::getRecord(r, mode, openErased);           \
        if (es != Zcad::eOk) return es;                                                           \
        record = RECORD::cast(r);                                                                 \
        if (!record) {                                                                            \
            r->close();                                                                           \
            return Zcad::eWrongObjectType;                                                        \
        }                                                                                         \
        return Zcad::eOk;                                                                         \
    }
