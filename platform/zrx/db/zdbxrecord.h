#pragma once
// An xrecord: a chain of result buffers kept in a dictionary.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "zrx/db/zdbobject.h"

class ZcDbXrecord : public ZcDbObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbXrecord);
    ZcDbXrecord();
    ~ZcDbXrecord() override;

    // A copy of the data; the caller releases it with zcutRelRb.
    Zcad::ErrorStatus rbChain(resbuf** ppRb, ZcDbDatabase* db = nullptr) const;
    resbuf* rbChain() const;
    // Replaces the data by a copy of the chain (null empties it).
    Zcad::ErrorStatus setFromRbChain(const resbuf* pRb, ZcDbDatabase* db = nullptr);
    bool isXlateReferences() const { return m_xlate; }
    void setXlateReferences(bool translate);

    // Host-internal, for a record that grows by small writes (a settings
    // key of hundreds of values): its items read where they stand, and a
    // few of them written, each such change kept for undo by itself rather
    // than with the whole record.
    // The number of items, and item i (null past the last), not copied:
    // valid until the record next changes.
    std::size_t itemCount() const;
    const resbuf* itemAt(std::size_t i) const;
    // Appends copies of the chain's items.
    Zcad::ErrorStatus appendItems(const resbuf* items);
    // Item i takes a copy of the value's code and value (its rbnext is not followed).
    Zcad::ErrorStatus setItemAt(std::size_t i, const resbuf* value);
    // Moves with every change of the items, to a value no state of any
    // record has had before: what was worked out from the items holds
    // while it stays.
    std::uint64_t itemsStamp() const { return m_stamp; }

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
    // Takes back the items appended, or puts back the item set, last.
    Zcad::ErrorStatus applyPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj) override;
    Zcad::ErrorStatus checkPartialUndo(ZcDbDwgFiler* undoFiler, ZcRxClass* classObj,
                                       ZcDbPartialUndoTrial& trial) const override;

private:
    // The data is replaced whole: its places are made again when asked.
    void replaceData(resbuf* data);
    // The places of the items, made on first asking.
    const std::vector<resbuf*>& places() const;
    // Item i's place taken by the single item `item`, the old one released.
    void putItem(std::size_t i, resbuf* item);
    // An items change as its partial record holds it: its kind, its count
    // (an append) or place (a set), and how many items it left.
    static Zcad::ErrorStatus readItemsChange(ZcDbDwgFiler* undoFiler, std::int16_t& kind,
                                             std::uint32_t& n, std::uint32_t& length);
    static bool itemsChangeFits(std::int16_t kind, std::uint32_t n, std::uint32_t length,
                                std::size_t count);

    resbuf* m_data = nullptr;
    // Each item's place; empty while not made (or the data is empty).
    mutable std::vector<resbuf*> m_places;
    mutable bool m_placesMade = false;
    std::uint64_t m_stamp = 0;
    bool m_xlate = true;
};
