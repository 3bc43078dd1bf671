#pragma once
// The private state of ZcDbDatabase, shared by its source files (the
// database, the drawing file and cloning). Not part of the host interface.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbobject.h"
#include "zrx/db/zdbundohistory.h"

class ZcDbBlockTableRecord;
class ZcDbDatabaseReactor;

struct ZcDbDatabase::Impl {
    struct Slot {
        std::unique_ptr<ZcDbObject> object;
        ZcDbHandle handle;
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
    std::uint64_t symbolNames = 0;  // symbolNamesStamp()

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
    // reactors in hand were told, to be told in their turn, each with the
    // reactor whose goodbye added it, whether that was its first hearing,
    // and the number of goodbyes told before it was added; the reactor
    // being told now (one that adds itself again as it hears it has heard
    // it) and whether it hears it for the first time; and which reactors
    // each reactor's goodbye added (or asked to add, though they were
    // there), to find rings.
    struct AddedInGoodbye {
        ZcDbDatabaseReactor* reactor = nullptr;
        const ZcDbDatabaseReactor* bringer = nullptr;
        bool byFirstHearing = true;
        std::uint64_t at = 0;
    };
    bool sayingGoodbye = false;
    mutable std::vector<AddedInGoodbye> addedInGoodbye;
    std::uint64_t goodbyesTold = 0;
    const ZcDbDatabaseReactor* hearingGoodbye = nullptr;
    bool hearingFirst = true;
    mutable std::map<const ZcDbDatabaseReactor*, std::set<const ZcDbDatabaseReactor*>> broughtBy;

    ZcDbUndoHistory history;
    int undoDepth = 0;
    bool undoDisabled = false;
    bool undoing = false;
    std::wstring lastUndoError;  // why the last undo failed, naming the object
    // What an object open for write recorded beyond the pre-image its group
    // holds, so that a cancel puts back its state at the open's first write:
    // that state, when the group held the object's pre-image already, and
    // where the open's first partial record lies. Only for opens that have
    // them (the object's m_openRecorded says so).
    struct OpenRecords {
        std::vector<std::uint8_t> image;
        ZcDbUndoHistory::Place imageAt;  // the records before it came before the image
        ZcDbUndoHistory::Place first;    // the open's first partial record
        bool captured = false;
        bool uncancellable = false;  // written with no state kept: a cancel cannot put it back
    };
    std::unordered_map<ZcDbObjectId, OpenRecords> openRecords;
    // The size of each object as last filed in the group `sizesGroup`, so
    // that a later open of a large one is not filed again.
    std::uint64_t sizesGroup = 0;
    std::unordered_map<ZcDbObjectId, std::size_t> filedSizes;

    // The filed state of each object from before its first refused write
    // in an open, until it is put back.
    struct RefusedImage {
        ZcRxClass* cls = nullptr;
        std::vector<std::uint8_t> bytes;
    };
    std::unordered_map<ZcDbObjectId, RefusedImage> refused;
    bool keepingRefused = false;  // a state being kept: a write it makes is not kept again

    // The undo check (zdbundocheck.h): each object open for write with its
    // filed state as the write open began, and what of the open's records
    // undo would take back from its end to find that state again.
    // What the check compares of an object: the object filed for undo; a
    // block filed without its entries, which are kept as ids (a command
    // appends entity after entity to a block of thousands: filed twice an
    // open, they made the check cost what the drawing holds).
    struct CheckedState {
        std::vector<std::uint8_t> bytes;
        std::vector<ZcDbObjectId> entries;
        bool operator==(const CheckedState&) const = default;
    };
    struct CheckedOpen {
        ZcDbObjectId id;
        ZcRxClass* cls = nullptr;
        CheckedState start;
        // The open's partial records, in the order they were made.
        struct Partial {
            ZcRxClass* cls = nullptr;
            std::vector<std::uint8_t> items;
        };
        std::vector<Partial> partials;
        // The entities appended to a block in the open: their append records
        // take their entries back.
        std::vector<ZcDbObjectId> appended;
        // The open's own pre-image was taken. When records of the open came
        // before it, it is checked as the open ends (the object is in the
        // middle of a change as it is taken): its bytes, and how many
        // partial records came first.
        bool imaged = false;
        bool imageDeferred = false;
        std::vector<std::uint8_t> image;
        std::size_t partialsBeforeImage = 0;
    };
    std::unordered_map<const ZcDbObject*, CheckedOpen> checkedOpens;

    std::wstring fileName;
    std::size_t lastRecordsSize = 0;  // of the last save, to size the next
    std::wstring lastFileError;

    // The group taking changes now, made first if there is none.
    ZcDbUndoHistory::Group& undoTarget();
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
    // What the object's class answered.
    static Zcad::ErrorStatus putState(ZcDbDatabase* db, ZcDbObject* obj,
                                      std::vector<std::uint8_t> bytes);
    // Gives a partial record's items back to the object as undo does, as
    // putState puts a state.
    static Zcad::ErrorStatus putPartial(ZcDbDatabase* db, ZcDbObject* obj, ZcRxClass* cls,
                                        std::vector<std::uint8_t> items);
    static Zcad::ErrorStatus putUndoBytes(ZcDbDatabase* db, ZcDbObject* obj,
                                          ZcRxClass* partialClass, std::vector<std::uint8_t> bytes);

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

    // The undo check takes an open's records back on a stand-in for the
    // object: a fresh object of its class with its id, owner and drawing,
    // held in no slot of the drawing (null when the class makes none);
    // released by releaseStandIn. checkedState files an object as the
    // check compares it; giveEntries gives a block (a stand-in) its entries.
    static ZcDbObject* standIn(const ZcDbObject* obj);
    static void releaseStandIn(ZcDbObject* standIn);
    static ZcDbDatabase::Impl::CheckedState checkedState(ZcDbDatabase* db, ZcDbObject* obj,
                                                         std::size_t expected);
    static void giveEntries(ZcDbObject* block, const std::vector<ZcDbObjectId>& entries);
};
