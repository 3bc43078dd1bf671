#pragma once
// The private state of ZcDbDatabase, shared by its source files (the
// database, the drawing file and cloning). Not part of the host interface.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbobject.h"

class ZcDbDatabaseReactor;

struct ZcDbDatabase::Impl {
    struct Slot {
        std::unique_ptr<ZcDbObject> object;
        ZcDbHandle handle;
    };
    // A header variable and its old value.
    struct HeaderChange {
        std::wstring name;
        ZcDbHeaderValue value;
    };
    // Kept small and cheap to move, and a bulk edit's appends take one
    // record for each run of consecutive slots; a header change, which is
    // rare, holds its value apart.
    struct UndoRecord {
        enum class Kind { kPreimage, kErase, kAppend, kHeader, kPartial } kind;
        bool wasErased = false;
        ZcDbObjectId id;
        std::uint32_t count = 1;  // kAppend: the slots from id's on
        std::vector<std::uint8_t> bytes;
        std::unique_ptr<HeaderChange> header;  // kHeader only
        ZcRxClass* partialClass = nullptr;     // kPartial: the class that wrote the items
    };
    struct UndoGroup {
        std::wstring name;
        bool implicit = false;
        std::vector<UndoRecord> records;
        // The objects whose pre-image the group holds: one is enough, since
        // undo puts back the state from before the group's first change.
        std::unordered_set<ZcDbObjectId> preimaged;
    };

    std::uint32_t serial = 0;
    std::vector<Slot> slots;
    std::unordered_map<std::uint64_t, std::uint32_t> byHandle;
    // The slots holding objects of each class (erased ones too), so that a
    // scan for objects of some kinds passes over a drawing that has none.
    std::unordered_map<ZcRxClass*, std::size_t> classSlots;
    ZcRxClass* lastCountedClass = nullptr;  // the class counted last, and its count
    std::size_t* lastCountedSlots = nullptr;
    void countClass(ZcRxClass* cls, bool added);
    std::uint64_t handseed = 1;

    ZcDbObjectId blockTable, layerTable, linetypeTable, textStyleTable, dimStyleTable,
        viewportTable, ucsTable, regAppTable, namedObjects, layoutDictionary;
    ZcDbObjectId modelSpace, paperSpace, layerZero, ltByLayer, ltByBlock, ltContinuous;

    std::map<std::wstring, ZcDbHeaderValue> header;
    // The current dimension variables that setDimstyleData fills.
    struct CurrentDim {
        double dimscale = 1.0, dimasz = 2.5, dimtxt = 2.5, dimgap = 0.625;
        std::int16_t dimdec = 2;
        ZcDbObjectId dimtxsty;
    } currentDim;

    mutable std::vector<ZcDbDatabaseReactor*> reactors;

    std::vector<UndoGroup> undo;
    int undoDepth = 0;
    bool undoDisabled = false;
    bool undoing = false;

    std::wstring fileName;
    std::size_t lastRecordsSize = 0;  // of the last save, to size the next
    std::wstring lastFileError;

    UndoGroup& undoTarget();
    // Deletes every object and clears the tables (a failed read leaves this).
    void reset();
};
