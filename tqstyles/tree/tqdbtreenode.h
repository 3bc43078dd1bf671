#pragma once
// A keyed node of the per-drawing object tree. Entries are kept in the order
// they were entered; keys match without regard to case and every search takes
// the first match in that order. A node owns the objects it entered as owned
// (it erases them with itself) and only refers to the others.
#include "tqbase/tqbsrxclass.h"
#include <string>
#include <unordered_map>

#include "wincore/cstring.h"
#include "zrx/db/zdbobject.h"
#include "zrx/rx/zcarray.h"

class TqDbTreeNode : public ZcDbObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbTreeNode, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 43;

    explicit TqDbTreeNode(const wchar_t* caption = L"TqDbTreeNode", int data = 0);
    ~TqDbTreeNode() override;

    CString key() const;
    void setKey(const CString& key);
    CString caption() const;
    void setCaption(const CString& caption);
    int data() const;
    void setData(int data);
    bool needSort() const;
    void setNeedSort(bool needSort);

    int count() const;
    ZcDbObjectId at(const CString& key) const;
    bool at(const CString& key, ZcDbObjectId& id) const;
    // The null id for an index outside 0..count-1.
    ZcDbObjectId at(int index) const;
    // Key and id untouched for an index outside 0..count-1; false then.
    bool at(int index, CString& key, ZcDbObjectId& id) const;
    bool isKeyExist(const CString& key) const;
    int index(const CString& key) const;
    bool isObjectExist(const ZcDbObjectId& id) const;
    bool getObjectReferenceType(const ZcDbObjectId& id, bool& owned) const;

    // The index of the entry; with setOwner the object (opened for write)
    // becomes this node's, and a node takes the key as its own. -1 and no
    // change when the object cannot be opened for write. An entry appended
    // (a new key, or a child node made at the end) is kept for undo by
    // itself, not with the whole node: a node that every command adds to
    // would otherwise be copied whole by each.
    int setAt(const CString& key, const ZcDbObjectId& id, bool setOwner);
    int setAtReference(const CString& key, const ZcDbObjectId& id);
    // The child node under the key, made when absent. An index other than -1
    // outside 0..count makes nothing and answers the null id.
    ZcDbObjectId create(const CString& key, const wchar_t* caption, int data, bool needSort,
                        int index = -1);
    // False (nothing changed) for an index outside 0..count-1.
    bool setAtKey(int index, const CString& key);
    void renameKey(const CString& oldKey, const CString& newKey);
    // False (nothing changed) when the key is absent or the index outside 0..count-1.
    bool moveKey(const CString& key, int newIndex);
    void remove(const CString& key);
    void remove(const ZcDbObjectId& id);
    // False (nothing changed) for an index outside 0..count-1.
    bool removeAt(int index);
    void removeAll();

    void getKeyArray(ZcArray<CString>& keys, bool sort) const;
    void getObjectArray(ZcArray<ZcDbObjectId>& ids, bool sort) const;
    void getAllObjects(ZcArray<ZcDbObjectId>& ids, bool flag) const;

    ZcDbObjectId expressionStorageId() const;
    void setExpressionStorageId(const ZcDbObjectId& id);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // Takes back the last entry appended; refused when the node's last entry
    // is not the one recorded.
    Zcad::ErrorStatus applyPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj) override;
    Zcad::ErrorStatus checkPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj,
                                       ZcDbPartialUndoTrial& trial) const override;

    // Set only while the parent node erases this one.
    bool m_bErasingWithNode = false;

protected:
    Zcad::ErrorStatus subErase(bool erasing) override;

private:
    bool validIndex(int index) const { return index >= 0 && index < m_ids.length(); }
    // Entries change shape: the case-folded index is built again on the next lookup.
    void invalidateIndex() { m_indexValid = false; }
    void clearEntries();
    // Appends the entry and records it for undo.
    int appendEntry(const CString& key, const ZcDbObjectId& id, bool owned);

    CString m_key;
    CString m_caption;
    int m_data = 0;
    bool m_needSort = false;
    ZcArray<CString> m_keys;
    ZcArray<ZcDbObjectId> m_ids;
    ZcArray<bool> m_owned;
    ZcDbObjectId m_expressionStorageId;

    // Case-folded key to the first entry holding it, beside the entry arrays,
    // so that a lookup does not walk the whole node.
    mutable std::unordered_map<std::wstring, int> m_index;
    mutable bool m_indexValid = false;
    static std::wstring folded(const CString& key);
};
