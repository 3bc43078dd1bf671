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
    // One command's changes can be a million records: they are kept small
    // and plain, back to back for all groups with the bytes they carry (a
    // pre-image, a partial record's items) in one array beside them, so that
    // recording one costs no block of its own and growing the arrays copies
    // flat memory. A bulk edit's appends take one record for each run of
    // consecutive slots; a header change, which is rare, holds its value
    // apart.
    struct UndoRecord {
        enum class Kind : std::uint8_t {
            kPreimage,
            kErase,
            kAppend,
            kHeader,
            kPartial,
            kDropped  // a cancelled open's pre-image: passed over
        } kind;
        bool wasErased = false;
        std::uint32_t count = 1;  // kAppend: the slots from id's on
        ZcDbObjectId id;
        std::size_t at = 0;    // kPreimage, kPartial: the bytes' start; kHeader: the change's index
        std::size_t size = 0;  // kPreimage, kPartial: the number of bytes
        ZcRxClass* partialClass = nullptr;  // kPartial: the class that wrote the items
    };
    struct UndoGroup {
        // The group's name in undoNames: a run of commands of one name, a
        // command for each label drawn, say, shares one.
        std::uint32_t name = 0;
        bool implicit = false;
        // Where the group's records, bytes and header changes begin in the
        // shared arrays; they run to the next group's or the arrays' end.
        std::size_t firstRecord = 0, firstByte = 0, firstHeader = 0;
        // The objects whose pre-image the group holds: one is enough, since
        // undo puts back the state from before the group's first change.
        // Made with the first: most commands record none.
        std::unique_ptr<std::unordered_set<ZcDbObjectId>> preimaged;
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
    std::uint64_t changeStamp = 0;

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
    // While the database says goodbye: the reactors added since the
    // reactors in hand were told, to be told in their turn.
    bool sayingGoodbye = false;
    mutable std::vector<ZcDbDatabaseReactor*> addedInGoodbye;

    std::vector<UndoGroup> undo;
    std::vector<UndoRecord> undoRecords;
    std::vector<std::uint8_t> undoBytes;
    std::vector<HeaderChange> undoHeaders;
    std::vector<std::wstring> undoNames;
    int undoDepth = 0;
    bool undoDisabled = false;
    bool undoing = false;

    // The filed state of each object from before its first refused write
    // in an open, until it is put back.
    struct RefusedImage {
        ZcRxClass* cls = nullptr;
        std::vector<std::uint8_t> bytes;
    };
    std::unordered_map<ZcDbObjectId, RefusedImage> refused;
    bool keepingRefused = false;  // a state being kept: a write it makes is not kept again

    std::wstring fileName;
    std::size_t lastRecordsSize = 0;  // of the last save, to size the next
    std::wstring lastFileError;

    UndoGroup& undoTarget();
    // A record for the group taking changes now (made first if there is
    // none): made before the bytes it carries are kept.
    UndoRecord& newUndoRecord(UndoRecord::Kind kind, ZcDbObjectId id);
    // Appends the bytes for undo, giving their start.
    std::size_t keepUndoBytes(const std::uint8_t* data, std::size_t size);
    // A new group, of the name given, taking the records from now on.
    UndoGroup& newUndoGroup(const wchar_t* name);
    // Forgets the last group with its records, bytes and header changes,
    // and the names no group left uses.
    void popLastUndoGroup();
    // Forgets every group and record (the depth of open groups stays).
    void clearUndo();
    // Deletes every object and clears the tables (a failed read leaves this).
    void reset();
};

// The database's reach into its objects beyond its own members: what a write
// refused to an object not open for write changed is put back from the
// object's filed state, kept before the write (see zdbrefusedwrites.h).
struct ZcDbObjectAccess {
    // Keeps the object's filed state at its first refused write since it
    // was last put back. False when nothing was kept now.
    static bool keepRefusedImage(ZcDbDatabase* db, ZcDbObject* obj);
    // The kept state goes unused: the write was not made (a test's abort threw).
    static void forgetRefusedImage(ZcDbDatabase* db, ZcDbObject* obj);
    // Puts the kept state back, the object's open as it was. False when
    // nothing was kept of it.
    static bool giveBackRefusedWrite(ZcDbDatabase* db, ZcDbObject* obj);
    // Puts a state the undo filer wrote into the object as undo puts back a
    // pre-image: recorded nowhere, told to no reactor, its open as it was.
    static void putState(ZcDbDatabase* db, ZcDbObject* obj, std::vector<std::uint8_t> bytes);

    // An object still open after a refused write is filed as it was kept,
    // while its open goes on with what it holds: lendKeptState puts the
    // kept state in for the filing (false when nothing is kept of it), and
    // endLoan puts back what the open held and keeps the kept state again.
    struct KeptLoan {
        std::vector<std::uint8_t> held;
        ZcDbDatabase::Impl::RefusedImage kept;
    };
    static bool lendKeptState(ZcDbDatabase* db, ZcDbObject* obj, KeptLoan& loan);
    static void endLoan(ZcDbDatabase* db, ZcDbObject* obj, KeptLoan&& loan);
};
