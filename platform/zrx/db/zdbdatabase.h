#pragma once
// The drawing database: a table of object slots (64-bit handle, the object,
// its open state and erased flag), the symbol tables and dictionaries, the
// header variables, reactors, undo and the drawing file.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbenums.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/rx/zrxobject.h"

class ZcDbObject;
class ZcDbDatabaseReactor;
class ZcDbIdMapping;
class ZcDbBlockTable;
class ZcDbLayerTable;
class ZcDbLinetypeTable;
class ZcDbTextStyleTable;
class ZcDbDimStyleTable;
class ZcDbDimStyleTableRecord;
class ZcDbViewportTable;
class ZcDbUCSTable;
class ZcDbRegAppTable;
class ZcDbDictionary;
class ZcDbDwgFiler;
namespace zdbi {
class DrawingSource;
struct DrawingParts;
}  // namespace zdbi

// A header variable's value, for the generic access used by the editor's
// system variables and by the drawing file.
struct ZcDbHeaderValue {
    enum class Kind { kInt16, kInt32, kBool, kDouble, kString, kId, kColor } kind = Kind::kInt16;
    std::int32_t integer = 0;
    double real = 0.0;
    std::wstring text;
    ZcDbObjectId id;
    ZcCmColor color;
};

class ZcDbDatabase : public ZcRxObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbDatabase);
    // With `buildDefaultDrawing` the database holds the tables and records of
    // an empty drawing; without, it is empty until a drawing is read into it.
    explicit ZcDbDatabase(bool buildDefaultDrawing = true, bool noDocument = false);
    ~ZcDbDatabase() override;
    ZcDbDatabase(const ZcDbDatabase&) = delete;
    ZcDbDatabase& operator=(const ZcDbDatabase&) = delete;

    // Objects. An added object gets a slot and a handle and stays open for
    // write until its caller closes it.
    Zcad::ErrorStatus addZcDbObject(ZcDbObject* obj);
    Zcad::ErrorStatus addZcDbObject(ZcDbObjectId& id, ZcDbObject* obj);
    Zcad::ErrorStatus getZcDbObjectId(ZcDbObjectId& id, bool createIfNotFound,
                                      const ZcDbHandle& handle, std::uint32_t xRefId = 0);
    ZcDbHandle handseed() const;
    // Ids of every object in slot order, erased ones included when asked.
    std::vector<ZcDbObjectId> objectIds(bool includeErased = false) const;
    std::size_t numObjects() const;
    // The classes of the objects held (erased ones included), each once, in
    // no particular order.
    std::vector<ZcRxClass*> objectClasses() const;
    // Room for `count` more objects (a batch about to be appended), at least
    // doubled when it grows, so that batch after batch costs no more than one
    // by one.
    void reserveObjects(std::size_t count);

    // The drawing's extents: the geometric extents of model space's
    // entities, worked out when asked; an empty drawing answers the host's
    // empty extents (1e20 as the least corner, -1e20 as the greatest).
    ZcGePoint3d extmin() const;
    ZcGePoint3d extmax() const;

    // Tables and dictionaries.
    ZcDbObjectId blockTableId() const;
    ZcDbObjectId layerTableId() const;
    ZcDbObjectId linetypeTableId() const;
    ZcDbObjectId textStyleTableId() const;
    ZcDbObjectId dimStyleTableId() const;
    ZcDbObjectId viewportTableId() const;
    ZcDbObjectId UCSTableId() const;
    ZcDbObjectId regAppTableId() const;
    ZcDbObjectId namedObjectsDictionaryId() const;
    ZcDbObjectId layoutDictionaryId() const;
    Zcad::ErrorStatus getBlockTable(ZcDbBlockTable*& table, ZcDb::OpenMode mode = ZcDb::kForRead);
    Zcad::ErrorStatus getLayerTable(ZcDbLayerTable*& table, ZcDb::OpenMode mode = ZcDb::kForRead);
    Zcad::ErrorStatus getLinetypeTable(ZcDbLinetypeTable*& table,
                                       ZcDb::OpenMode mode = ZcDb::kForRead);
    Zcad::ErrorStatus getTextStyleTable(ZcDbTextStyleTable*& table,
                                        ZcDb::OpenMode mode = ZcDb::kForRead);
    Zcad::ErrorStatus getDimStyleTable(ZcDbDimStyleTable*& table,
                                       ZcDb::OpenMode mode = ZcDb::kForRead);
    Zcad::ErrorStatus getViewportTable(ZcDbViewportTable*& table,
                                       ZcDb::OpenMode mode = ZcDb::kForRead);
    Zcad::ErrorStatus getUCSTable(ZcDbUCSTable*& table, ZcDb::OpenMode mode = ZcDb::kForRead);
    Zcad::ErrorStatus getRegAppTable(ZcDbRegAppTable*& table, ZcDb::OpenMode mode = ZcDb::kForRead);
    Zcad::ErrorStatus getNamedObjectsDictionary(ZcDbDictionary*& dict,
                                                ZcDb::OpenMode mode = ZcDb::kForRead);
    Zcad::ErrorStatus getLayoutDictionary(ZcDbDictionary*& dict,
                                          ZcDb::OpenMode mode = ZcDb::kForRead);
    // The host table styles ("ACAD_TABLESTYLE" of the named objects);
    // eKeyNotFound when the drawing has none.
    Zcad::ErrorStatus getTableStyleDictionary(ZcDbDictionary*& dict,
                                              ZcDb::OpenMode mode = ZcDb::kForRead);
    ZcDbObjectId modelSpaceId() const;
    ZcDbObjectId paperSpaceId() const;
    // Model space while TILEMODE is 1, else paper space.
    ZcDbObjectId currentSpaceId() const;
    ZcDbObjectId layerZero() const;
    ZcDbObjectId byLayerLinetype() const;
    ZcDbObjectId byBlockLinetype() const;
    ZcDbObjectId continuousLinetype() const;
    bool isRegAppRegistered(const ZCHAR* appName) const;
    // Loads a linetype ("*" for all of them) from a .lin file (code page 1251
    // unless the file has a byte-order mark), found as a path or in the
    // support folders. A linetype already present answers 95, one the file
    // lacks 22, a file that cannot be read eFilerError.
    Zcad::ErrorStatus loadLineTypeFile(const ZCHAR* ltName, const ZCHAR* fileName);

    // Header variables.
    ZcCmColor cecolor() const;
    Zcad::ErrorStatus setCecolor(const ZcCmColor& color);
    ZcDbObjectId clayer() const;
    Zcad::ErrorStatus setClayer(ZcDbObjectId layerId);
    ZcDbObjectId celtype() const;
    Zcad::ErrorStatus setCeltype(ZcDbObjectId linetypeId);
    ZcDb::LineWeight celweight() const;
    Zcad::ErrorStatus setCelweight(ZcDb::LineWeight weight);
    double celtscale() const;
    Zcad::ErrorStatus setCeltscale(double scale);
    double ltscale() const;
    Zcad::ErrorStatus setLtscale(double scale);
    double thickness() const;
    Zcad::ErrorStatus setThickness(double thickness);
    double elevation() const;
    Zcad::ErrorStatus setElevation(double elevation);
    std::int16_t luprec() const;
    Zcad::ErrorStatus setLuprec(std::int16_t precision);
    std::int16_t lunits() const;
    Zcad::ErrorStatus setLunits(std::int16_t units);
    std::int16_t auprec() const;
    Zcad::ErrorStatus setAuprec(std::int16_t precision);
    std::int16_t aunits() const;
    Zcad::ErrorStatus setAunits(std::int16_t units);
    bool tilemode() const;
    Zcad::ErrorStatus setTilemode(bool tilemode);
    ZcDbObjectId textstyle() const;
    Zcad::ErrorStatus setTextstyle(ZcDbObjectId styleId);
    // The current host table style (CTABLESTYLE); "Standard" while a drawing
    // names none that still exists.
    ZcDbObjectId tablestyle() const;
    Zcad::ErrorStatus setTablestyle(ZcDbObjectId styleId);
    double textsize() const;
    Zcad::ErrorStatus setTextsize(double size);
    ZcDbObjectId dimstyle() const;
    Zcad::ErrorStatus setDimstyle(ZcDbObjectId styleId);
    // Copies a dimension style's values into the drawing's current dimension
    // variables, which new dimensions take; eNullObjectPointer without a
    // record. The variables start as the defaults of a new style.
    Zcad::ErrorStatus setDimstyleData(const ZcDbDimStyleTableRecord* record);
    // The same for a style of this drawing opened by id (its open status).
    Zcad::ErrorStatus setDimstyleData(ZcDbObjectId styleId);
    double dimscale() const;
    double dimasz() const;
    double dimtxt() const;
    double dimgap() const;
    std::int16_t dimdec() const;
    ZcDbObjectId dimtxsty() const;
    std::int16_t pdmode() const;
    Zcad::ErrorStatus setPdmode(std::int16_t mode);
    double pdsize() const;
    Zcad::ErrorStatus setPdsize(double size);
    std::int16_t insunits() const;
    Zcad::ErrorStatus setInsunits(std::int16_t units);
    // Generic access by the variable's name (upper case, as the editor names it).
    Zcad::ErrorStatus getHeaderVar(const ZCHAR* name, ZcDbHeaderValue& value) const;
    Zcad::ErrorStatus setHeaderVar(const ZCHAR* name, const ZcDbHeaderValue& value);
    std::vector<std::wstring> headerVarNames() const;

    // A count that every change of the drawing's objects moves and nothing
    // else does: an object changed (at its first change in an open and as
    // it closes), appended, erased or brought back, an undo, a drawing read
    // in. Reading moves it never, so a cache of what the objects make (a
    // surface of triangles, say) stays good exactly while it stays the same.
    std::uint64_t changeStamp() const;

    // Reactors.
    void addReactor(ZcDbDatabaseReactor* reactor) const;
    void removeReactor(ZcDbDatabaseReactor* reactor) const;

    // Undo. Changes are recorded in groups; undoing a group puts back the
    // pre-images of changed objects, toggles erasures back and erases what
    // the group appended. Groups make steps: each group is a step of its
    // own, but the groups made between beginUndoStep and endUndoStep (UNDO
    // _BE and _E) are one, and a group may join the step before it (what a
    // save records). undoLastGroup takes back the last step, numUndoGroups
    // counts steps.
    void disableUndoRecording(bool disable);
    bool undoRecording() const;
    bool isUndoing() const;
    void startUndoGroup(const ZCHAR* name = nullptr);
    void endUndoGroup();
    // Forgets the last group when it records no change, so that a command
    // which changed nothing leaves no step to undo. False when it records
    // one, or a group is still open.
    bool dropEmptyUndoGroup();
    Zcad::ErrorStatus undoLastGroup();
    std::size_t numUndoGroups() const;
    void clearUndoHistory();
    // Steps of several groups. endUndoStep is false when no step was begun.
    void beginUndoStep();
    bool endUndoStep();
    bool undoStepOpen() const;
    // The last group joins the step before it; when there is none it is
    // forgotten, its changes kept but no longer to be undone.
    void joinLastUndoGroupToStep();
    // Takes back the last group alone, though it be part of a step (a
    // command that failed).
    Zcad::ErrorStatus rollBackLastUndoGroup();
    // Why the last undo failed, naming the object: one still open, or whose
    // state before the step cannot be had back (the step stays in the
    // history, nothing put back), or whose reader refused it (the rest of
    // the step was undone). Empty after one that did not fail.
    const std::wstring& lastUndoError() const;
    // The groups, a step of several counting each.
    std::size_t undoGroupCount() const;
    // How deep startUndoGroup calls are open: 0 when none is.
    int undoGroupDepth() const;
    // What the history holds, in bytes. Past its limit the oldest steps go
    // as a group ends; undoStepsDropped counts them since the history was
    // last cleared.
    std::size_t undoHistorySize() const;
    std::size_t undoHistoryLimit() const;
    void setUndoHistoryLimit(std::size_t bytes);
    std::size_t undoStepsDropped() const;
    // A step of the history as a user reads it: the names of its commands'
    // groups, the last first (changes made outside any command have an
    // empty name), and the bytes it holds in the history.
    struct UndoStepDescription {
        std::vector<std::wstring> names;
        std::size_t bytes = 0;
    };
    // The last n steps (all when the history holds fewer), the last first.
    std::vector<UndoStepDescription> describeUndoSteps(std::size_t n) const;
    // The limit drawings made from now on start with.
    static void setDefaultUndoHistoryLimit(std::size_t bytes);
    static std::size_t defaultUndoHistoryLimit();

    // Cloning.
    Zcad::ErrorStatus deepCloneObjects(const ZcDbObjectIdArray& ids, ZcDbObjectId owner,
                                       ZcDbIdMapping& idMap, bool deferXlation = false);
    Zcad::ErrorStatus wblockCloneObjects(const ZcDbObjectIdArray& ids, ZcDbObjectId owner,
                                         ZcDbIdMapping& idMap, ZcDb::DuplicateRecordCloning drc,
                                         bool deferXlation = false);
    // Makes a block `name` of this drawing from the source drawing's model
    // space (its entities cloned, with the layers and styles they use), with
    // the origin at the world origin. The source is only read
    // (`preserveSourceDatabase` is kept for the host's signature). A name that
    // is empty or already a block answers eInvalidInput or
    // eDuplicateRecordName and changes nothing.
    Zcad::ErrorStatus insert(ZcDbObjectId& blockId, const ZCHAR* name, ZcDbDatabase* source,
                             bool preserveSourceDatabase = true);
    // How many hard references (hard pointers and hard ownership) the other
    // objects of the database hold to each id.
    Zcad::ErrorStatus countHardReferences(const ZcDbObjectIdArray& ids, std::uint32_t* counts);

    // The drawing file.
    Zcad::ErrorStatus saveAs(const ZCHAR* fileName);
    // Reads a drawing into this database, which must be empty (built without
    // the default drawing). A file that is truncated or corrupt is refused
    // and leaves the database empty; the reason is in lastFileError().
    Zcad::ErrorStatus readDwgFile(const ZCHAR* fileName);
    Zcad::ErrorStatus writeDrawing(std::vector<std::uint8_t>& bytes);
    Zcad::ErrorStatus readDrawing(const std::vector<std::uint8_t>& bytes);
    const std::wstring& lastFileError() const;
    const ZCHAR* filename() const;
    void setFilename(const std::wstring& fileName);

    // Host-internal: the slot table behind the ids.
    static ZcDbDatabase* bySerial(std::uint32_t serial);
    std::uint32_t serial() const;
    std::uint32_t slotCount() const;
    bool slotExists(std::uint32_t slot) const;
    ZcDbObject* slotObject(std::uint32_t slot) const;
    ZcDbHandle slotHandle(std::uint32_t slot) const;
    Zcad::ErrorStatus openObject(ZcDbObject*& obj, ZcDbObjectId id, ZcDb::OpenMode mode,
                                 bool openErased);
    // What the first write of an open recorded: the group's pre-image of the
    // object, or, when the group held it already (or appended the object),
    // the object's state kept apart for a cancel of the open, or for a large
    // object nothing more (a command that opens it thousands of times would
    // file it as often), which leaves such an open uncancellable; nothing
    // when nothing is recorded.
    enum class Preimage { kNone, kOwn, kKeptForCancel, kNotKept };
    Preimage recordPreimage(ZcDbObject* obj);
    void recordEraseToggle(ZcDbObjectId id, bool wasErased);
    // False, with nothing recorded, for an object new in the group.
    bool recordPartialUndo(ZcDbObject* obj, ZcRxClass* cls, std::vector<std::uint8_t> items);
    // Whether the group taking changes now appended the object.
    bool newInUndoGroup(ZcDbObjectId id) const;
    // Puts back the state the object had when its open first wrote, and
    // takes the open's records out of the history; `own`: the open recorded
    // the group's pre-image. eNotApplicable, with nothing put back or taken
    // out, for an open whose state was not kept; what the object's class
    // answered when it refused what it was given back (the open's records
    // not yet taken back then stay, so that undo still takes back its group
    // whole).
    Zcad::ErrorStatus cancelWrites(ZcDbObject* obj, bool own);
    // The open ends: what was kept for its cancel goes.
    void forgetOpenRecords(ZcDbObject* obj);
    // The undo check (zdbundocheck.h), while it is on: an object's write
    // open begins; it ends (`cancelled`: by a cancel, which has put back what
    // the open's records hold); the object's first pre-image of the open is
    // being taken, as `bytes`; a partial record of it is made; an object
    // owned by a block open for write is appended.
    void beginUndoCheck(ZcDbObject* obj);
    void endUndoCheck(ZcDbObject* obj, bool cancelled = false);
    void checkPreimage(ZcDbObject* obj, const std::vector<std::uint8_t>& bytes);
    void notePartialForUndoCheck(const ZcDbObject* obj, ZcRxClass* cls,
                                 const std::vector<std::uint8_t>& items);
    void noteAppendForUndoCheck(const ZcDbObject* obj);
    // Moves the change stamp: an object has changed, or is about to.
    void noteChange();
    // Moves as a name changes under the symbol tables (a record read in, put
    // back by undo, renamed outside its table's index, an object of a table
    // swapped): each table's index of names made before is made again.
    std::uint64_t symbolNamesStamp() const;
    void noteSymbolNameChange();
    void fireOpenedForModify(const ZcDbObject* obj);
    void fireModified(const ZcDbObject* obj);
    void fireErased(const ZcDbObject* obj, bool erasing);
    void fireHeaderWillChange(const ZCHAR* name);
    void fireHeaderChanged(const ZCHAR* name, bool success);
    Zcad::ErrorStatus handOver(ZcDbObject* oldObject, ZcDbObject* newObject);
    Zcad::ErrorStatus swapIds(ZcDbObject* obj, ZcDbObjectId otherId, bool swapXdata,
                              bool swapExtDict);
    // Adds an object under a given handle (the drawing file's reader).
    Zcad::ErrorStatus addWithHandle(ZcDbObject* obj, ZcDbHandle handle, ZcDbObjectId& id);
    struct Impl;
    Impl& impl() const { return *m; }

private:
    void buildDefaultDrawing();
    // Takes back the last groups, the last first.
    Zcad::ErrorStatus takeBack(std::size_t groups);
    // Whether each partial record the last groups' undo gives back would be
    // taken back, asked of its object before anything is put back; what
    // the first refusal answered, its object named in lastUndoError.
    Zcad::ErrorStatus checkPartialRecords(std::size_t groups);
    // The drawing file as its parts, checked so that it reads back.
    Zcad::ErrorStatus writeDrawingParts(zdbi::DrawingParts& parts);
    Zcad::ErrorStatus readDrawingFrom(const zdbi::DrawingSource& source);
    std::unique_ptr<Impl> m;
};
