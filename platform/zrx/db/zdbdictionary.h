#pragma once
// A dictionary: objects owned under text keys (compared without case),
// iterated in key order.
#include <map>
#include <string>
#include <vector>

#include "zrx/db/zdbobject.h"
#include "zrx/db/zdbopen.h"

class ZcDbDictionaryIterator;

class ZcDbDictionary : public ZcDbObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbDictionary);
    ZcDbDictionary() = default;

    // A missing key answers eKeyNotFound (22).
    Zcad::ErrorStatus getAt(const ZCHAR* key, ZcDbObject*& obj,
                            ZcDb::OpenMode mode = ZcDb::kForRead) const;
    Zcad::ErrorStatus getAt(const ZCHAR* key, ZcDbObjectId& id) const;
    // An entry of another class answers eWrongObjectType (33), closed again.
    template <class T>
    Zcad::ErrorStatus getAt(const ZCHAR* key, T*& obj, ZcDb::OpenMode mode = ZcDb::kForRead) const {
        obj = nullptr;
        ZcDbObject* p = nullptr;
        Zcad::ErrorStatus es = getAt(key, p, mode);
        if (es != Zcad::eOk) return es;
        obj = T::cast(p);
        if (!obj) {
            p->close();
            return Zcad::eWrongObjectType;
        }
        return Zcad::eOk;
    }
    Zcad::ErrorStatus nameAt(ZcDbObjectId id, std::wstring& name) const;
    bool has(const ZCHAR* key) const;
    bool has(ZcDbObjectId id) const;
    std::uint32_t numEntries() const;
    // Adds `newValue` under `key` (a new object joins the database, open for
    // write; the caller closes it). An entry already under the key is erased
    // and replaced. A new key is kept for undo by itself, not with the whole
    // dictionary: one that every command adds to would otherwise be copied
    // whole by each.
    Zcad::ErrorStatus setAt(const ZCHAR* key, ZcDbObject* newValue, ZcDbObjectId& newId);
    // Takes the entry out; the object stays in the database without owner.
    Zcad::ErrorStatus remove(const ZCHAR* key);
    Zcad::ErrorStatus remove(const ZCHAR* key, ZcDbObjectId& returnId);
    Zcad::ErrorStatus remove(ZcDbObjectId id);
    bool setName(const ZCHAR* oldName, const ZCHAR* newName);
    ZcDbDictionaryIterator* newIterator() const;
    // Entries are hard-owned (deep-cloned and erased with the dictionary).
    bool isTreatElementsAsHard() const { return m_hard; }
    void setTreatElementsAsHard(bool doIt);
    // Keys and ids in iteration order.
    std::vector<std::pair<std::wstring, ZcDbObjectId>> entries() const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
    // Takes back a key added; refused when the key holds another object.
    Zcad::ErrorStatus applyPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj) override;
    Zcad::ErrorStatus checkPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj,
                                       ZcDbPartialUndoTrial& trial) const override;

protected:
    Zcad::ErrorStatus subErase(bool erasing) override;

private:
    struct Entry {
        std::wstring key;
        ZcDbObjectId id;
    };
    std::map<std::wstring, Entry> m_entries;  // by upper-case key
    bool m_hard = true;
};

class ZcDbDictionaryIterator {
public:
    bool done() const { return m_pos >= m_entries.size(); }
    bool next() {
        if (!done()) ++m_pos;
        return !done();
    }
    const ZCHAR* name() const { return done() ? nullptr : m_entries[m_pos].first.c_str(); }
    ZcDbObjectId objectId() const { return done() ? ZcDbObjectId() : m_entries[m_pos].second; }
    Zcad::ErrorStatus getObject(ZcDbObject*& obj, ZcDb::OpenMode mode = ZcDb::kForRead) const {
        obj = nullptr;
        if (done()) return Zcad::eInvalidIndex;
        return zcdbOpenObject(obj, m_entries[m_pos].second, mode);
    }
    bool setPosition(ZcDbObjectId id) {
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            if (m_entries[i].second == id) {
                m_pos = i;
                return true;
            }
        return false;
    }

    explicit ZcDbDictionaryIterator(std::vector<std::pair<std::wstring, ZcDbObjectId>> entries)
        : m_entries(std::move(entries)) {}

private:
    std::vector<std::pair<std::wstring, ZcDbObjectId>> m_entries;
    std::size_t m_pos = 0;
};
