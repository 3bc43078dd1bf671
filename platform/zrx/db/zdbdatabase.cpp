#include "zrx/db/zdbdatabase.h"

#include <dlfcn.h>

#include <algorithm>
#include <memory>
#include <unordered_set>

#include "wincore/textcase.h"
#include "zrx/db/zdbappendedentry.h"
#include "zrx/db/zdbblocktable.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdatabaseimpl.h"
#include "zrx/db/zdbdatabasereactor.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbdimstyletable.h"
#include "zrx/db/zdbdimstyletablerecord.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbidmapping.h"
#include "zrx/db/zdblayertable.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdblayout.h"
#include "zrx/db/zdblinetypetable.h"
#include "zrx/db/zdblinetypetablerecord.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbrefusedwrites.h"
#include "zrx/db/zdbregapptable.h"
#include "zrx/db/zdbregapptablerecord.h"
#include "zrx/db/zdbtablestyle.h"
#include "zrx/db/zdbtextstyletable.h"
#include "zrx/db/zdbtextstyletablerecord.h"
#include "zrx/db/zdbundocheck.h"
#include "zrx/db/zdbucstable.h"
#include "zrx/db/zdbviewporttable.h"
#include "zrx/db/zdbviewporttablerecord.h"
#include "zrx/rx/zrxdynamiclinker.h"

ZCRX_DEFINE_MEMBERS_WITH(ZcDbDatabase, L"AcDbDatabase", L"AcRxObject", 0, 0, 0, nullptr, nullptr,
                         nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbDatabase);

namespace {

// Databases by serial number; a destroyed database leaves a null entry, so
// ids that outlive it name nothing.
std::vector<ZcDbDatabase*>& registry() {
    static std::vector<ZcDbDatabase*>* r = new std::vector<ZcDbDatabase*>();
    return *r;
}

// An object's code lies where its virtual table does; erased objects count
// too, since undo can bring them back and the drawing deletes them at last.
std::wstring liveClassOfImage(const void* imageBase) {
    for (const ZcDbDatabase* db : registry()) {
        if (!db) continue;
        for (std::uint32_t slot = 0; slot < db->slotCount(); ++slot) {
            const ZcDbObject* object = db->slotObject(slot);
            if (!object) continue;
            Dl_info info{};
            const void* table = *reinterpret_cast<const void* const*>(object);
            if (dladdr(table, &info) && info.dli_fbase == imageBase) {
                const ZcRxClass* cls = object->isA();
                return cls ? cls->name() : L"an unregistered class";
            }
        }
    }
    return {};
}

const bool kLiveObjectCheckInstalled = (zrx::setLiveObjectCheck(&liveClassOfImage), true);

using HV = ZcDbHeaderValue;

// The header variables: name, kind and default value, one description used
// by the accessors, the editor's variables and the drawing file. THUMBNAIL is
// the drawing's preview picture, made by the host's block application.
struct HeaderDescription {
    const wchar_t* name;
    HV::Kind kind;
    double defaultValue;
};
const HeaderDescription kHeader[] = {
    {L"ANGBASE", HV::Kind::kDouble, 0.0},   {L"ANGDIR", HV::Kind::kInt16, 0},
    {L"AUNITS", HV::Kind::kInt16, 0},       {L"AUPREC", HV::Kind::kInt16, 0},
    {L"CECOLOR", HV::Kind::kColor, 256},    {L"CELTSCALE", HV::Kind::kDouble, 1.0},
    {L"CELTYPE", HV::Kind::kId, 0},         {L"CELWEIGHT", HV::Kind::kInt16, -1},
    {L"CLAYER", HV::Kind::kId, 0},          {L"CTABLESTYLE", HV::Kind::kId, 0},
    {L"DIMSTYLE", HV::Kind::kId, 0},        {L"ELEVATION", HV::Kind::kDouble, 0.0},
    {L"INSUNITS", HV::Kind::kInt16, 6},     {L"LTSCALE", HV::Kind::kDouble, 1.0},
    {L"LUNITS", HV::Kind::kInt16, 2},       {L"LUPREC", HV::Kind::kInt16, 4},
    {L"PDMODE", HV::Kind::kInt16, 0},       {L"PDSIZE", HV::Kind::kDouble, 0.0},
    {L"TEXTSIZE", HV::Kind::kDouble, 2.5},  {L"TEXTSTYLE", HV::Kind::kId, 0},
    {L"THICKNESS", HV::Kind::kDouble, 0.0}, {L"TILEMODE", HV::Kind::kBool, 1},
    {L"THUMBNAIL", HV::Kind::kString, 0},
};

}  // namespace

ZcDbUndoHistory::Group& ZcDbDatabase::Impl::undoTarget() {
    if (undoDepth > 0 && !history.empty()) return history.last();
    // Changes outside any group gather in one implicit group until the next
    // group begins.
    if (history.empty() || !history.last().implicit || history.last().sealed)
        return history.add(L"", true);
    return history.last();
}

void ZcDbDatabase::Impl::clearUndo() {
    history.clear();
    openRecords.clear();
    filedSizes.clear();
    sizesGroup = 0;
}

void ZcDbDatabase::Impl::countClass(ZcRxClass* cls, bool added) {
    // Objects come in runs of one class (a drawing read, a batch drawn).
    if (cls != lastCountedClass || !lastCountedSlots) {
        lastCountedSlots = &classSlots[cls];
        lastCountedClass = cls;
    }
    if (added)
        ++*lastCountedSlots;
    else if (*lastCountedSlots > 0)
        --*lastCountedSlots;
}

void ZcDbDatabase::Impl::reset() {
    ++changeStamp;
    std::vector<Slot> old;
    old.swap(slots);
    old.clear();  // objects are deleted here; their ids now name nothing
    byHandle.clear();
    classSlots.clear();
    lastCountedClass = nullptr;
    lastCountedSlots = nullptr;
    handseed = 1;
    blockTable = layerTable = linetypeTable = textStyleTable = dimStyleTable = viewportTable =
        ucsTable = regAppTable = namedObjects = layoutDictionary = ZcDbObjectId();
    modelSpace = paperSpace = layerZero = ltByLayer = ltByBlock = ltContinuous = ZcDbObjectId();
    clearUndo();
    refused.clear();
    checkedOpens.clear();
    undoDepth = 0;
    currentDim = CurrentDim{};
}

ZcDbDatabase::ZcDbDatabase(bool buildDefault, bool) : m(std::make_unique<Impl>()) {
    registry().push_back(this);
    m->serial = static_cast<std::uint32_t>(registry().size());
    m->history.setLimit(defaultUndoHistoryLimit());
    for (const HeaderDescription& d : kHeader) {
        HV v;
        v.kind = d.kind;
        if (d.kind == HV::Kind::kDouble)
            v.real = d.defaultValue;
        else if (d.kind == HV::Kind::kColor)
            v.color.setColorIndex(static_cast<std::int16_t>(d.defaultValue));
        else
            v.integer = static_cast<std::int32_t>(d.defaultValue);
        m->header[d.name] = v;
    }
    if (buildDefault) {
        bool was = m->undoDisabled;
        m->undoDisabled = true;  // the empty drawing is not an undoable change
        buildDefaultDrawing();
        m->undoDisabled = was;
    }
}

ZcDbDatabase::~ZcDbDatabase() {
    // Each reactor watching the drawing as it goes is told goodbye, and one
    // that starts watching meanwhile (added by another's goodbye) is told in
    // its turn, so that nothing keeps the drawing past its end; one removed
    // before its turn is not told. A reactor is told again only when it
    // let the drawing go after it heard goodbye and another's goodbye then
    // brought it back (the base module's data manager: a reactor asks it
    // for the drawing's data, and its watch, gone, is added again and must
    // let go again), and only when
    // - it was brought back after it was told (one added again before its
    //   turn, or that adds itself again as it hears, has heard it),
    // - the goodbye that brought it back was its bringer's first hearing
    //   (reactors told again bring no one back to be told), and
    // - it did not bring back its bringer itself, directly or through those
    //   it brought: reactors that bring each other back are a ring, each has
    //   heard goodbye, and telling them again would go round for ever.
    m->sayingGoodbye = true;
    std::vector<Impl::AddedInGoodbye> toTell;
    for (ZcDbDatabaseReactor* r : m->reactors) toTell.push_back({r, nullptr, true, 0});
    std::map<const ZcDbDatabaseReactor*, std::uint64_t> toldAt;
    // Whether `from` brought `to` back, directly or through those it brought.
    const auto brought = [this](const ZcDbDatabaseReactor* from, const ZcDbDatabaseReactor* to) {
        std::set<const ZcDbDatabaseReactor*> seen{from};
        std::vector<const ZcDbDatabaseReactor*> next{from};
        while (!next.empty()) {
            const auto it = m->broughtBy.find(next.back());
            next.pop_back();
            if (it == m->broughtBy.end()) continue;
            for (const ZcDbDatabaseReactor* r : it->second) {
                if (r == to) return true;
                if (seen.insert(r).second) next.push_back(r);
            }
        }
        return false;
    };
    while (!toTell.empty()) {
        m->addedInGoodbye.clear();
        for (const Impl::AddedInGoodbye& added : toTell) {
            ZcDbDatabaseReactor* r = added.reactor;
            if (std::find(m->reactors.begin(), m->reactors.end(), r) == m->reactors.end()) continue;
            const auto told = toldAt.find(r);
            const bool first = told == toldAt.end();
            if (!first && (told->second > added.at || !added.byFirstHearing ||
                           (added.bringer && brought(r, added.bringer))))
                continue;
            toldAt[r] = ++m->goodbyesTold;
            m->hearingGoodbye = r;
            m->hearingFirst = first;
            r->goodbye(this);
            m->hearingGoodbye = nullptr;
        }
        toTell.swap(m->addedInGoodbye);
    }
    m->broughtBy.clear();
    registry()[m->serial - 1] = nullptr;
    // The working database never points at a destroyed database.
    if (zcdbHostApplicationServices()->workingDatabase() == this)
        zcdbHostApplicationServices()->setWorkingDatabase(nullptr);
    m->reset();
}

ZcDbDatabase* ZcDbDatabase::bySerial(std::uint32_t serial) {
    auto& r = registry();
    return serial >= 1 && serial <= r.size() ? r[serial - 1] : nullptr;
}

std::uint32_t ZcDbDatabase::serial() const {
    return m->serial;
}

std::uint32_t ZcDbDatabase::slotCount() const {
    return static_cast<std::uint32_t>(m->slots.size());
}

bool ZcDbDatabase::slotExists(std::uint32_t slot) const {
    return slot < m->slots.size() && m->slots[slot].object;
}

ZcDbObject* ZcDbDatabase::slotObject(std::uint32_t slot) const {
    return slot < m->slots.size() ? m->slots[slot].object.get() : nullptr;
}

ZcDbHandle ZcDbDatabase::slotHandle(std::uint32_t slot) const {
    return slot < m->slots.size() ? m->slots[slot].handle : ZcDbHandle();
}

Zcad::ErrorStatus ZcDbDatabase::addWithHandle(ZcDbObject* obj, ZcDbHandle handle,
                                              ZcDbObjectId& id) {
    id.setNull();
    if (!obj) return Zcad::eNullObjectPointer;
    if (obj->m_db) return Zcad::eAlreadyInDb;
    if (handle.isNull()) return Zcad::eNullHandle;
    auto slot = static_cast<std::uint32_t>(m->slots.size());
    auto [named, added] = m->byHandle.try_emplace(handle.value(), slot);
    if (!added) return Zcad::eHandleInUse;
    try {
        m->slots.push_back({std::unique_ptr<ZcDbObject>(obj), handle});
    } catch (...) {
        m->byHandle.erase(named);
        throw;
    }
    m->countClass(obj->isA(), true);
    if (handle.value() >= m->handseed) m->handseed = handle.value() + 1;
    id = ZcDbObjectId::fromParts(m->serial, slot);
    ++m->changeStamp;
    obj->m_db = this;
    obj->m_id = id;
    obj->m_newObject = true;
    obj->m_open = {};
    obj->m_open.write = true;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDatabase::addZcDbObject(ZcDbObjectId& id, ZcDbObject* obj) {
    id.setNull();
    if (!obj) return Zcad::eNullObjectPointer;
    if (obj->m_db) return Zcad::eAlreadyInDb;
    Zcad::ErrorStatus es = addWithHandle(obj, ZcDbHandle(m->handseed), id);
    if (es != Zcad::eOk) return es;
    if (!m->undoDisabled && !m->undoing) {
        m->history.addAppend(m->undoTarget(), id);
        if (!m->checkedOpens.empty()) noteAppendForUndoCheck(obj);
    }
    for (ZcDbDatabaseReactor* r : std::vector<ZcDbDatabaseReactor*>(m->reactors))
        r->objectAppended(this, obj);
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDatabase::addZcDbObject(ZcDbObject* obj) {
    ZcDbObjectId id;
    return addZcDbObject(id, obj);
}

Zcad::ErrorStatus ZcDbDatabase::getZcDbObjectId(ZcDbObjectId& id, bool createIfNotFound,
                                                const ZcDbHandle& handle, std::uint32_t) {
    id.setNull();
    auto it = m->byHandle.find(handle.value());
    if (it != m->byHandle.end()) {
        id = ZcDbObjectId::fromParts(m->serial, it->second);
        return Zcad::eOk;
    }
    return createIfNotFound ? Zcad::eNotImplementedYet : Zcad::eUnknownHandle;
}

ZcDbHandle ZcDbDatabase::handseed() const {
    return ZcDbHandle(m->handseed);
}

std::vector<ZcDbObjectId> ZcDbDatabase::objectIds(bool includeErased) const {
    std::vector<ZcDbObjectId> ids;
    for (std::uint32_t i = 0; i < m->slots.size(); ++i) {
        const ZcDbObject* obj = m->slots[i].object.get();
        if (obj && (includeErased || !obj->isErased()))
            ids.push_back(ZcDbObjectId::fromParts(m->serial, i));
    }
    return ids;
}

std::size_t ZcDbDatabase::numObjects() const {
    std::size_t n = 0;
    for (const auto& s : m->slots)
        if (s.object) ++n;
    return n;
}

std::vector<ZcRxClass*> ZcDbDatabase::objectClasses() const {
    std::vector<ZcRxClass*> classes;
    for (const auto& [cls, count] : m->classSlots)
        if (count > 0) classes.push_back(cls);
    return classes;
}

void ZcDbDatabase::reserveObjects(std::size_t count) {
    const std::size_t want = m->slots.size() + count;
    if (want > m->slots.capacity()) m->slots.reserve(std::max(want, 2 * m->slots.capacity()));
    if (double(want) > double(m->byHandle.bucket_count()) * m->byHandle.max_load_factor())
        m->byHandle.reserve(std::max(want, 2 * m->byHandle.size()));
}

Zcad::ErrorStatus ZcDbDatabase::openObject(ZcDbObject*& obj, ZcDbObjectId id, ZcDb::OpenMode mode,
                                           bool openErased) {
    obj = nullptr;
    if (id.isNull()) return Zcad::eNullObjectId;
    if (id.dbSerial() != m->serial || !slotExists(id.slotIndex())) return Zcad::eUnknownHandle;
    ZcDbObject* p = m->slots[id.slotIndex()].object.get();
    if (p->m_erased && !openErased) return Zcad::eWasErased;
    ZcDbObject::OpenState& st = p->m_open;
    switch (mode) {
        case ZcDb::kForRead:
            // A reactor reads the object it is told about (and others do):
            // only writing waits until the notification is over.
            if (st.write) return Zcad::eWasOpenForWrite;
            if (st.readers >= 256) return Zcad::eAtMaxReaders;
            break;
        case ZcDb::kForWrite:
            if (st.write) return Zcad::eWasOpenForWrite;
            if (st.notify) return Zcad::eWasOpenForNotify;
            if (st.readers > 0) return Zcad::eWasOpenForRead;
            break;
        case ZcDb::kForNotify:
            if (st.notify) return Zcad::eWasOpenForNotify;
            break;
        default:
            return Zcad::eInvalidInput;
    }
    // Written while closed through a pointer kept: opened again as filed.
    if (!m->refused.empty() && !st.write && !st.notify && st.readers == 0)
        ZcDbObjectAccess::giveBackRefusedWrite(this, p);
    Zcad::ErrorStatus es = p->subOpen(mode);
    if (es != Zcad::eOk) return es;
    if (mode == ZcDb::kForRead)
        ++st.readers;
    else if (mode == ZcDb::kForWrite)
        st.write = true;
    else
        st.notify = true;
    if (mode == ZcDb::kForWrite && zdbi::undoChecking()) beginUndoCheck(p);
    obj = p;
    return Zcad::eOk;
}

// Tables and dictionaries.
ZcDbObjectId ZcDbDatabase::blockTableId() const {
    return m->blockTable;
}
ZcDbObjectId ZcDbDatabase::layerTableId() const {
    return m->layerTable;
}
ZcDbObjectId ZcDbDatabase::linetypeTableId() const {
    return m->linetypeTable;
}
ZcDbObjectId ZcDbDatabase::textStyleTableId() const {
    return m->textStyleTable;
}
ZcDbObjectId ZcDbDatabase::dimStyleTableId() const {
    return m->dimStyleTable;
}
ZcDbObjectId ZcDbDatabase::viewportTableId() const {
    return m->viewportTable;
}
ZcDbObjectId ZcDbDatabase::UCSTableId() const {
    return m->ucsTable;
}
ZcDbObjectId ZcDbDatabase::regAppTableId() const {
    return m->regAppTable;
}
ZcDbObjectId ZcDbDatabase::namedObjectsDictionaryId() const {
    return m->namedObjects;
}
ZcDbObjectId ZcDbDatabase::layoutDictionaryId() const {
    return m->layoutDictionary;
}
ZcDbObjectId ZcDbDatabase::modelSpaceId() const {
    return m->modelSpace;
}
ZcDbObjectId ZcDbDatabase::paperSpaceId() const {
    return m->paperSpace;
}
ZcDbObjectId ZcDbDatabase::currentSpaceId() const {
    return tilemode() ? m->modelSpace : m->paperSpace;
}
ZcDbObjectId ZcDbDatabase::layerZero() const {
    return m->layerZero;
}
ZcDbObjectId ZcDbDatabase::byLayerLinetype() const {
    return m->ltByLayer;
}
ZcDbObjectId ZcDbDatabase::byBlockLinetype() const {
    return m->ltByBlock;
}
ZcDbObjectId ZcDbDatabase::continuousLinetype() const {
    return m->ltContinuous;
}

#define TQ_GET_TABLE(FN, TYPE, MEMBER)                                      \
    Zcad::ErrorStatus ZcDbDatabase::FN(TYPE*& table, ZcDb::OpenMode mode) { \
        table = nullptr;                                                    \
        if (m->MEMBER.isNull()) return Zcad::eMissingSymbolTable;           \
        return zcdbOpenObject(table, m->MEMBER, mode);                      \
    }
TQ_GET_TABLE(getBlockTable, ZcDbBlockTable, blockTable)
TQ_GET_TABLE(getLayerTable, ZcDbLayerTable, layerTable)
TQ_GET_TABLE(getLinetypeTable, ZcDbLinetypeTable, linetypeTable)
TQ_GET_TABLE(getTextStyleTable, ZcDbTextStyleTable, textStyleTable)
TQ_GET_TABLE(getDimStyleTable, ZcDbDimStyleTable, dimStyleTable)
TQ_GET_TABLE(getViewportTable, ZcDbViewportTable, viewportTable)
TQ_GET_TABLE(getUCSTable, ZcDbUCSTable, ucsTable)
TQ_GET_TABLE(getRegAppTable, ZcDbRegAppTable, regAppTable)
TQ_GET_TABLE(getNamedObjectsDictionary, ZcDbDictionary, namedObjects)
TQ_GET_TABLE(getLayoutDictionary, ZcDbDictionary, layoutDictionary)
#undef TQ_GET_TABLE

bool ZcDbDatabase::isRegAppRegistered(const ZCHAR* appName) const {
    auto* table = ZcDbSymbolTable::cast(slotObject(m->regAppTable.slotIndex()));
    if (!table || m->regAppTable.isNull()) return false;
    ZcDbObjectId id;
    return table->lookUp(appName, id, false);
}

void ZcDbDatabase::buildDefaultDrawing() {
    // The tables and records every drawing has, each added and closed.
    auto addTable = [this](ZcDbObject* table, ZcDbObjectId& slot) {
        addZcDbObject(slot, table);
        table->close();
    };
    addTable(new ZcDbBlockTable(), m->blockTable);
    addTable(new ZcDbLayerTable(), m->layerTable);
    addTable(new ZcDbLinetypeTable(), m->linetypeTable);
    addTable(new ZcDbTextStyleTable(), m->textStyleTable);
    addTable(new ZcDbDimStyleTable(), m->dimStyleTable);
    addTable(new ZcDbViewportTable(), m->viewportTable);
    addTable(new ZcDbUCSTable(), m->ucsTable);
    addTable(new ZcDbRegAppTable(), m->regAppTable);
    addTable(new ZcDbDictionary(), m->namedObjects);

    auto addRecord = [](ZcDbObjectId tableId, ZcDbSymbolTableRecord* rec, const wchar_t* name,
                        ZcDbObjectId* out) {
        ZcDbSymbolTable* table = nullptr;
        zcdbOpenObject(table, tableId, ZcDb::kForWrite);
        rec->setName(name);
        ZcDbObjectId id;
        table->add(id, rec);
        rec->close();
        table->close();
        if (out) *out = id;
    };
    addRecord(m->linetypeTable, new ZcDbLinetypeTableRecord(), L"ByBlock", &m->ltByBlock);
    addRecord(m->linetypeTable, new ZcDbLinetypeTableRecord(), L"ByLayer", &m->ltByLayer);
    {
        auto* cont = new ZcDbLinetypeTableRecord();
        cont->setComments(L"Solid line");
        addRecord(m->linetypeTable, cont, L"Continuous", &m->ltContinuous);
    }
    {
        auto* zero = new ZcDbLayerTableRecord();
        zero->setLinetypeObjectId(m->ltContinuous);
        addRecord(m->layerTable, zero, L"0", &m->layerZero);
    }
    ZcDbObjectId standardText, standardDim;
    addRecord(m->textStyleTable, new ZcDbTextStyleTableRecord(), L"Standard", &standardText);
    addRecord(m->dimStyleTable, new ZcDbDimStyleTableRecord(), L"Standard", &standardDim);
    addRecord(m->viewportTable, new ZcDbViewportTableRecord(), L"*Active", nullptr);
    addRecord(m->regAppTable, new ZcDbRegAppTableRecord(), L"ACAD", nullptr);
    addRecord(m->blockTable, new ZcDbBlockTableRecord(), L"*Model_Space", &m->modelSpace);
    addRecord(m->blockTable, new ZcDbBlockTableRecord(), L"*Paper_Space", &m->paperSpace);

    // Layouts: "Model" for model space and "Layout1" for paper space.
    ZcDbDictionary* nod = nullptr;
    zcdbOpenObject(nod, m->namedObjects, ZcDb::kForWrite);
    auto* layouts = new ZcDbDictionary();
    nod->setAt(L"ACAD_LAYOUT", layouts, m->layoutDictionary);
    auto* groups = new ZcDbDictionary();
    ZcDbObjectId groupsId;
    nod->setAt(L"ACAD_GROUP", groups, groupsId);
    groups->close();
    // Tables take their cell styles from "Standard" unless told otherwise.
    {
        auto* tableStyles = new ZcDbDictionary();
        ZcDbObjectId tableStylesId;
        nod->setAt(L"ACAD_TABLESTYLE", tableStyles, tableStylesId);
        auto* standardTable = new ZcDbTableStyle();
        standardTable->setName(L"Standard");
        ZcDbObjectId standardTableId;
        tableStyles->setAt(L"Standard", standardTable, standardTableId);
        for (const wchar_t* cell : {L"_TITLE", L"_HEADER", L"_DATA"})
            standardTable->setTextStyle(standardText, cell);
        standardTable->close();
        tableStyles->close();
        m->header[L"CTABLESTYLE"].id = standardTableId;
    }
    nod->close();
    auto addLayout = [&](const wchar_t* name, ZcDbObjectId space, int tab) {
        auto* layout = new ZcDbLayout();
        layout->setLayoutName(name);
        layout->setTabOrder(tab);
        layout->setBlockTableRecordId(space);
        ZcDbObjectId layoutId;
        layouts->setAt(name, layout, layoutId);
        layout->close();
        ZcDbBlockTableRecord* btr = nullptr;
        if (zcdbOpenObject(btr, space, ZcDb::kForWrite) == Zcad::eOk) {
            btr->setLayoutId(layoutId);
            btr->close();
        }
    };
    addLayout(L"Model", m->modelSpace, 0);
    addLayout(L"Layout1", m->paperSpace, 1);
    layouts->close();

    m->header[L"CLAYER"].id = m->layerZero;
    m->header[L"CELTYPE"].id = m->ltByLayer;
    m->header[L"TEXTSTYLE"].id = standardText;
    m->header[L"DIMSTYLE"].id = standardDim;
}

// Header variables.
Zcad::ErrorStatus ZcDbDatabase::getHeaderVar(const ZCHAR* name, ZcDbHeaderValue& value) const {
    if (!name) return Zcad::eInvalidInput;
    auto it = m->header.find(wc::toUpper(name));
    if (it == m->header.end()) return Zcad::eKeyNotFound;
    value = it->second;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDatabase::setHeaderVar(const ZCHAR* name, const ZcDbHeaderValue& value) {
    if (!name) return Zcad::eInvalidInput;
    std::wstring key = wc::toUpper(name);
    auto it = m->header.find(key);
    if (it == m->header.end()) return Zcad::eKeyNotFound;
    if (value.kind != it->second.kind) return Zcad::eInvalidInput;
    if (value.kind == HV::Kind::kId && !value.id.isNull() && value.id.database() != this)
        return Zcad::eInvalidInput;
    fireHeaderWillChange(key.c_str());
    if (!m->undoDisabled && !m->undoing) {
        m->history.addHeader(m->undoTarget(), key, it->second);
    }
    it->second = value;
    fireHeaderChanged(key.c_str(), true);
    return Zcad::eOk;
}

std::vector<std::wstring> ZcDbDatabase::headerVarNames() const {
    std::vector<std::wstring> names;
    for (const auto& [k, v] : m->header) names.push_back(k);
    return names;
}

namespace {
HV makeValue(HV::Kind kind) {
    HV v;
    v.kind = kind;
    return v;
}
}  // namespace

// One header variable: the getter reads the stored field, the setter stores
// it under its kind through the checked, notifying path.
#define TQ_HEADER_VAR(GET, SET, NAME, TYPE, KIND, FIELD)     \
    TYPE ZcDbDatabase::GET() const {                         \
        return static_cast<TYPE>(m->header.at(NAME).FIELD);  \
    }                                                        \
    Zcad::ErrorStatus ZcDbDatabase::SET(TYPE v) {            \
        HV value = makeValue(HV::Kind::KIND);                \
        value.FIELD = static_cast<decltype(value.FIELD)>(v); \
        return setHeaderVar(NAME, value);                    \
    }

TQ_HEADER_VAR(luprec, setLuprec, L"LUPREC", std::int16_t, kInt16, integer)
TQ_HEADER_VAR(lunits, setLunits, L"LUNITS", std::int16_t, kInt16, integer)
TQ_HEADER_VAR(auprec, setAuprec, L"AUPREC", std::int16_t, kInt16, integer)
TQ_HEADER_VAR(aunits, setAunits, L"AUNITS", std::int16_t, kInt16, integer)
TQ_HEADER_VAR(pdmode, setPdmode, L"PDMODE", std::int16_t, kInt16, integer)
TQ_HEADER_VAR(insunits, setInsunits, L"INSUNITS", std::int16_t, kInt16, integer)
TQ_HEADER_VAR(celweight, setCelweight, L"CELWEIGHT", ZcDb::LineWeight, kInt16, integer)
TQ_HEADER_VAR(tilemode, setTilemode, L"TILEMODE", bool, kBool, integer)
TQ_HEADER_VAR(celtscale, setCeltscale, L"CELTSCALE", double, kDouble, real)
TQ_HEADER_VAR(ltscale, setLtscale, L"LTSCALE", double, kDouble, real)
TQ_HEADER_VAR(thickness, setThickness, L"THICKNESS", double, kDouble, real)
TQ_HEADER_VAR(elevation, setElevation, L"ELEVATION", double, kDouble, real)
TQ_HEADER_VAR(textsize, setTextsize, L"TEXTSIZE", double, kDouble, real)
TQ_HEADER_VAR(pdsize, setPdsize, L"PDSIZE", double, kDouble, real)
TQ_HEADER_VAR(clayer, setClayer, L"CLAYER", ZcDbObjectId, kId, id)
TQ_HEADER_VAR(celtype, setCeltype, L"CELTYPE", ZcDbObjectId, kId, id)
TQ_HEADER_VAR(textstyle, setTextstyle, L"TEXTSTYLE", ZcDbObjectId, kId, id)
TQ_HEADER_VAR(dimstyle, setDimstyle, L"DIMSTYLE", ZcDbObjectId, kId, id)

Zcad::ErrorStatus ZcDbDatabase::getTableStyleDictionary(ZcDbDictionary*& dict,
                                                        ZcDb::OpenMode mode) {
    dict = nullptr;
    ZcDbDictionary* named = nullptr;
    Zcad::ErrorStatus es = zcdbOpenObject(named, m->namedObjects, ZcDb::kForRead);
    if (es != Zcad::eOk) return es;
    ZcDbObjectId id;
    es = named->getAt(L"ACAD_TABLESTYLE", id);
    named->close();
    if (es != Zcad::eOk) return es;
    return zcdbOpenObject(dict, id, mode);
}

ZcDbObjectId ZcDbDatabase::tablestyle() const {
    const ZcDbObjectId id = m->header.at(L"CTABLESTYLE").id;
    // A drawing saved before it kept the variable, or whose style was
    // erased, draws its tables in "Standard".
    ZcDbObject* style = nullptr;
    if (!id.isNull() && zcdbOpenObject(style, id, ZcDb::kForRead) == Zcad::eOk) {
        style->close();
        return id;
    }
    ZcDbDictionary* styles = nullptr;
    if (const_cast<ZcDbDatabase*>(this)->getTableStyleDictionary(styles) != Zcad::eOk)
        return ZcDbObjectId();
    ZcDbObjectId standard;
    if (styles->getAt(L"Standard", standard) != Zcad::eOk) standard = ZcDbObjectId();
    styles->close();
    return standard;
}

Zcad::ErrorStatus ZcDbDatabase::setTablestyle(ZcDbObjectId styleId) {
    HV value = makeValue(HV::Kind::kId);
    value.id = styleId;
    return setHeaderVar(L"CTABLESTYLE", value);
}

Zcad::ErrorStatus ZcDbDatabase::setDimstyleData(const ZcDbDimStyleTableRecord* record) {
    if (!record) return Zcad::eNullObjectPointer;
    auto& d = m->currentDim;
    d.dimscale = record->dimscale();
    d.dimasz = record->dimasz();
    d.dimtxt = record->dimtxt();
    d.dimgap = record->dimgap();
    d.dimdec = record->dimdec();
    d.dimtxsty = record->dimtxsty();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDatabase::setDimstyleData(ZcDbObjectId styleId) {
    ZcDbDimStyleTableRecord* record = nullptr;
    Zcad::ErrorStatus es = zcdbOpenObject(record, styleId, ZcDb::kForRead);
    if (es != Zcad::eOk) return es;
    es = setDimstyleData(record);
    record->close();
    return es;
}

double ZcDbDatabase::dimscale() const {
    return m->currentDim.dimscale;
}
double ZcDbDatabase::dimasz() const {
    return m->currentDim.dimasz;
}
double ZcDbDatabase::dimtxt() const {
    return m->currentDim.dimtxt;
}
double ZcDbDatabase::dimgap() const {
    return m->currentDim.dimgap;
}
std::int16_t ZcDbDatabase::dimdec() const {
    return m->currentDim.dimdec;
}
ZcDbObjectId ZcDbDatabase::dimtxsty() const {
    return m->currentDim.dimtxsty;
}

ZcCmColor ZcDbDatabase::cecolor() const {
    return m->header.at(L"CECOLOR").color;
}
Zcad::ErrorStatus ZcDbDatabase::setCecolor(const ZcCmColor& color) {
    HV value = makeValue(HV::Kind::kColor);
    value.color = color;
    return setHeaderVar(L"CECOLOR", value);
}

// Reactors.
void ZcDbDatabase::addReactor(ZcDbDatabaseReactor* reactor) const {
    if (!reactor) return;
    const bool bringing = m->sayingGoodbye && reactor != m->hearingGoodbye;
    if (bringing && m->hearingGoodbye) m->broughtBy[m->hearingGoodbye].insert(reactor);
    if (std::find(m->reactors.begin(), m->reactors.end(), reactor) != m->reactors.end()) return;
    m->reactors.push_back(reactor);
    if (bringing)
        m->addedInGoodbye.push_back(
            {reactor, m->hearingGoodbye, !m->hearingGoodbye || m->hearingFirst, m->goodbyesTold});
}

void ZcDbDatabase::removeReactor(ZcDbDatabaseReactor* reactor) const {
    m->reactors.erase(std::remove(m->reactors.begin(), m->reactors.end(), reactor),
                      m->reactors.end());
}

#define TQ_FIRE(CALL)                                                              \
    for (ZcDbDatabaseReactor * r : std::vector<ZcDbDatabaseReactor*>(m->reactors)) \
        if (std::find(m->reactors.begin(), m->reactors.end(), r) != m->reactors.end()) r->CALL;

std::uint64_t ZcDbDatabase::changeStamp() const {
    return m->changeStamp;
}

void ZcDbDatabase::noteChange() {
    ++m->changeStamp;
}

std::uint64_t ZcDbDatabase::symbolNamesStamp() const {
    return m->symbolNames;
}

void ZcDbDatabase::noteSymbolNameChange() {
    ++m->symbolNames;
}

namespace {
std::uint64_t refusedWrites = 0;
}  // namespace

bool ZcDbObjectAccess::keepRefusedImage(ZcDbDatabase* db, ZcDbObject* obj) {
    ++refusedWrites;
    ZcDbDatabase::Impl& d = db->impl();
    if (d.keepingRefused || d.refused.count(obj->objectId())) return false;
    // An object written through a pointer kept after its close is read for it.
    const bool readable = obj->isReadEnabled();
    if (!readable) ++obj->m_open.readers;
    d.keepingRefused = true;
    ZcDbDwgFiler filer(ZcDb::kUndoFiler, db);
    obj->dwgOutFields(&filer);
    d.keepingRefused = false;
    if (!readable) --obj->m_open.readers;
    d.refused[obj->objectId()] = {obj->isA(), filer.takeBytes()};
    return true;
}

void ZcDbObjectAccess::forgetRefusedImage(ZcDbDatabase* db, ZcDbObject* obj) {
    db->impl().refused.erase(obj->objectId());
}

bool ZcDbObjectAccess::giveBackRefusedWrite(ZcDbDatabase* db, ZcDbObject* obj) {
    ZcDbDatabase::Impl& d = db->impl();
    auto it = d.refused.find(obj->objectId());
    if (it == d.refused.end()) return false;
    ZcDbDatabase::Impl::RefusedImage image = std::move(it->second);
    d.refused.erase(it);
    if (image.cls != obj->isA()) return false;
    putState(db, obj, std::move(image.bytes));
    return true;
}

Zcad::ErrorStatus ZcDbObjectAccess::putState(ZcDbDatabase* db, ZcDbObject* obj,
                                             std::vector<std::uint8_t> bytes) {
    return putUndoBytes(db, obj, nullptr, std::move(bytes));
}

Zcad::ErrorStatus ZcDbObjectAccess::putPartial(ZcDbDatabase* db, ZcDbObject* obj, ZcRxClass* cls,
                                               std::vector<std::uint8_t> items) {
    return putUndoBytes(db, obj, cls, std::move(items));
}

Zcad::ErrorStatus ZcDbObjectAccess::putUndoBytes(ZcDbDatabase* db, ZcDbObject* obj,
                                                 ZcRxClass* partialClass,
                                                 std::vector<std::uint8_t> bytes) {
    ZcDbDatabase::Impl& d = db->impl();
    const ZcDbObject::OpenState open = obj->m_open;
    const bool modified = obj->m_modified, preimageTaken = obj->m_preimageTaken,
               preimageOwn = obj->m_preimageOwn;
    const bool was = d.undoing;
    d.undoing = true;
    ++d.changeStamp;
    obj->m_open.write = true;
    ZcDbDwgFiler filer(ZcDb::kUndoFiler, db);
    filer.setBytes(std::move(bytes));
    const Zcad::ErrorStatus es =
        partialClass ? obj->applyPartialUndo(&filer, partialClass) : obj->dwgInFields(&filer);
    obj->m_open = open;
    obj->m_modified = modified;
    obj->m_preimageTaken = preimageTaken;
    obj->m_preimageOwn = preimageOwn;
    d.undoing = was;
    ++d.changeStamp;
    return es;
}

bool ZcDbObjectAccess::lendKeptState(ZcDbDatabase* db, ZcDbObject* obj, KeptLoan& loan) {
    ZcDbDatabase::Impl& d = db->impl();
    auto it = d.refused.find(obj->objectId());
    if (it == d.refused.end() || it->second.cls != obj->isA()) return false;
    loan.kept = it->second;
    ZcDbDwgFiler filer(ZcDb::kUndoFiler, db);
    obj->dwgOutFields(&filer);  // the object is open: it reads
    loan.held = filer.takeBytes();
    return giveBackRefusedWrite(db, obj);
}

void ZcDbObjectAccess::endLoan(ZcDbDatabase* db, ZcDbObject* obj, KeptLoan&& loan) {
    putState(db, obj, std::move(loan.held));
    db->impl().refused[obj->objectId()] = std::move(loan.kept);
}

std::uint64_t zcdbRefusedWriteCount() {
    return refusedWrites;
}

std::size_t zcdbGiveBackRefusedWrites(ZcDbDatabase* db) {
    if (!db) {
        std::size_t given = 0;
        for (ZcDbDatabase* each : std::vector<ZcDbDatabase*>(registry()))
            if (each) given += zcdbGiveBackRefusedWrites(each);
        return given;
    }
    ZcDbDatabase::Impl& d = db->impl();
    std::vector<ZcDbObjectId> ids;
    ids.reserve(d.refused.size());
    for (const auto& entry : d.refused) ids.push_back(entry.first);
    std::size_t given = 0;
    for (const ZcDbObjectId& id : ids) {
        ZcDbObject* obj = db->slotExists(id.slotIndex()) ? db->slotObject(id.slotIndex()) : nullptr;
        if (obj && ZcDbObjectAccess::giveBackRefusedWrite(db, obj))
            ++given;
        else
            d.refused.erase(id);
    }
    return given;
}

void ZcDbDatabase::fireOpenedForModify(const ZcDbObject* obj) {
    TQ_FIRE(objectOpenedForModify(this, obj))
}
void ZcDbDatabase::fireModified(const ZcDbObject* obj) {
    TQ_FIRE(objectModified(this, obj))
}
void ZcDbDatabase::fireErased(const ZcDbObject* obj, bool erasing) {
    TQ_FIRE(objectErased(this, obj, erasing))
}
void ZcDbDatabase::fireHeaderWillChange(const ZCHAR* name) {
    TQ_FIRE(headerSysVarWillChange(this, name))
}
void ZcDbDatabase::fireHeaderChanged(const ZCHAR* name, bool success) {
    TQ_FIRE(headerSysVarChanged(this, name, success))
}

// Undo.
namespace {

using UndoKind = ZcDbUndoHistory::Record::Kind;

// A partial record of the object's owner before it changed: no pre-image
// holds the owner.
bool ownerChange(const ZcDbUndoHistory::Record& rec) {
    return rec.partialClass == ZcDbObject::desc();
}

std::size_t& defaultHistoryLimit() {
    // Enough for thousands of commands on a large drawing; a drawing that
    // needs more loses its oldest steps rather than the machine's memory.
    static std::size_t limit = std::size_t(256) << 20;
    return limit;
}

}  // namespace

void ZcDbDatabase::disableUndoRecording(bool disable) {
    m->undoDisabled = disable;
}
bool ZcDbDatabase::undoRecording() const {
    return !m->undoDisabled && !m->undoing;
}
bool ZcDbDatabase::isUndoing() const {
    return m->undoing;
}

void ZcDbDatabase::startUndoGroup(const ZCHAR* name) {
    if (m->undoDepth++ == 0) m->history.add(name ? name : L"", false);
}

void ZcDbDatabase::endUndoGroup() {
    if (m->undoDepth == 0) return;
    if (--m->undoDepth == 0 && !m->history.empty()) m->history.seal(m->history.last());
}

bool ZcDbDatabase::dropEmptyUndoGroup() {
    if (m->undoDepth > 0 || m->history.empty()) return false;
    // A cancelled open's record changes nothing.
    for (const ZcDbUndoHistory::Record& rec : m->history.last().records)
        if (rec.kind != UndoKind::kDropped) return false;
    m->history.forgetLast();
    return true;
}

std::size_t ZcDbDatabase::numUndoGroups() const {
    return m->history.stepCount();
}

std::size_t ZcDbDatabase::undoGroupCount() const {
    return m->history.groupCount();
}

int ZcDbDatabase::undoGroupDepth() const {
    return m->undoDepth;
}

void ZcDbDatabase::clearUndoHistory() {
    m->clearUndo();
    m->undoDepth = 0;
}

void ZcDbDatabase::beginUndoStep() {
    m->history.beginStep();
}

bool ZcDbDatabase::endUndoStep() {
    return m->history.endStep();
}

bool ZcDbDatabase::undoStepOpen() const {
    return m->history.stepOpen();
}

void ZcDbDatabase::joinLastUndoGroupToStep() {
    if (!m->history.empty() && !m->history.joinLastToStep()) m->history.forgetLast();
}

std::size_t ZcDbDatabase::undoHistorySize() const {
    return m->history.size();
}

std::size_t ZcDbDatabase::undoHistoryLimit() const {
    return m->history.limit();
}

void ZcDbDatabase::setUndoHistoryLimit(std::size_t bytes) {
    m->history.setLimit(bytes);
}

std::size_t ZcDbDatabase::undoStepsDropped() const {
    return m->history.stepsDropped();
}

std::vector<ZcDbDatabase::UndoStepDescription> ZcDbDatabase::describeUndoSteps(
    std::size_t n) const {
    std::vector<UndoStepDescription> steps;
    // A step's groups after its first join it: from the last, a group that
    // joins none ends its step.
    bool stepGoesOn = false;
    for (std::size_t k = 0; k < m->history.groupCount(); ++k) {
        const ZcDbUndoHistory::Group& group = m->history.fromLast(k);
        if (!stepGoesOn) {
            if (steps.size() == n) break;
            steps.emplace_back();
        }
        steps.back().names.push_back(group.name ? *group.name : std::wstring());
        steps.back().bytes += group.counted;
        stepGoesOn = group.joinsStep;
    }
    return steps;
}

void ZcDbDatabase::setDefaultUndoHistoryLimit(std::size_t bytes) {
    defaultHistoryLimit() = bytes;
}

std::size_t ZcDbDatabase::defaultUndoHistoryLimit() {
    return defaultHistoryLimit();
}

namespace {

// A later open of an object in a group is filed for its cancel up to this
// size; a larger object's later opens are not filed (its group's image, or
// its being new in the group, covers them for undo).
constexpr std::size_t kLargestKeptForCancel = 4 * 1024;

}  // namespace

ZcDbDatabase::Preimage ZcDbDatabase::recordPreimage(ZcDbObject* obj) {
    if (m->undoDisabled || m->undoing) return Preimage::kNone;
    ZcDbUndoHistory::Group& group = m->undoTarget();
    const ZcDbObjectId id = obj->objectId();
    const bool held = m->history.holdsImageIn(group, id);
    // An object the group appended needs no pre-image: undo erases it.
    if (!held && !m->history.appendedIn(group, id)) {
        ZcDbDwgFiler filer(ZcDb::kUndoFiler, this);
        obj->dwgOutFields(&filer);
        if (zdbi::undoChecking()) checkPreimage(obj, filer.bytes());
        m->history.addImage(group, id, filer.takeBytes());
        return Preimage::kOwn;
    }
    // Undo puts back the state from before the group's first change of the
    // object; a cancel of this open, the state from before this open's,
    // kept when the object is small.
    if (m->sizesGroup != group.serial) {
        m->filedSizes.clear();
        m->sizesGroup = group.serial;
    }
    auto filed = m->filedSizes.find(id);
    const std::size_t size = filed != m->filedSizes.end() ? filed->second
                             : held ? m->history.record(m->history.newestImage(id))->wholeSize
                                    : 0;
    Impl::OpenRecords& open = m->openRecords[id];
    if (size > kLargestKeptForCancel) {
        open.uncancellable = true;
        return Preimage::kNotKept;
    }
    ZcDbDwgFiler filer(ZcDb::kUndoFiler, this);
    obj->dwgOutFields(&filer);
    open.image = filer.takeBytes();
    m->filedSizes[id] = open.image.size();
    open.imageAt = m->history.mark(group);
    open.captured = true;
    return Preimage::kKeptForCancel;
}

bool ZcDbDatabase::recordPartialUndo(ZcDbObject* obj, ZcRxClass* cls,
                                     std::vector<std::uint8_t> items) {
    if (m->undoDisabled || m->undoing) return false;
    ZcDbUndoHistory::Group& group = m->undoTarget();
    // Undo erases an object new in the group: nothing of it to take back
    // (and what a later change did to the entry could refuse it).
    if (m->history.appendedIn(group, obj->objectId())) return false;
    const ZcDbUndoHistory::Place place = m->history.addPartial(group, obj->objectId(), cls, items);
    if (!m->checkedOpens.empty()) notePartialForUndoCheck(obj, cls, items);
    if (obj->m_open.write) {
        Impl::OpenRecords& open = m->openRecords[obj->objectId()];
        if (!open.first) open.first = place;
        obj->m_openRecorded = true;
    }
    return true;
}

bool ZcDbDatabase::newInUndoGroup(ZcDbObjectId id) const {
    if (m->undoDisabled || m->undoing || m->history.empty()) return false;
    const ZcDbUndoHistory::Group& last = m->history.last();
    // Outside any group the next change begins an implicit one, unless one is open.
    if (m->undoDepth == 0 && (!last.implicit || last.sealed)) return false;
    return m->history.appendedIn(last, id);
}

void ZcDbDatabase::recordEraseToggle(ZcDbObjectId id, bool wasErased) {
    if (m->undoDisabled || m->undoing) return;
    m->history.addErase(m->undoTarget(), id, wasErased);
}

Zcad::ErrorStatus ZcDbDatabase::cancelWrites(ZcDbObject* obj, bool own) {
    const ZcDbObjectId id = obj->objectId();
    const auto open = m->openRecords.find(id);
    if (open != m->openRecords.end() && open->second.uncancellable) return Zcad::eNotApplicable;
    ZcDbUndoHistory::Place imageAt, first;
    std::vector<std::uint8_t> image;
    bool haveImage = false;
    if (own && (imageAt = m->history.newestImage(id))) {
        image = m->history.bytesOf(imageAt);
        // The open's own image not to be had whole: nothing to put back.
        if (image.empty()) return Zcad::eNotApplicable;
        haveImage = true;
    }
    if (open != m->openRecords.end()) {
        if (open->second.captured) {
            imageAt = open->second.imageAt;
            image = std::move(open->second.image);
            haveImage = true;
        }
        first = open->second.first;
    }
    auto forgetOpen = [&] { m->openRecords.erase(id); };
    if (!haveImage && !first) {
        forgetOpen();
        return Zcad::eOk;
    }
    // What a refused write kept of the object is older than the pre-image:
    // it goes first, or the next open would bring it back.
    if (!m->refused.empty()) ZcDbObjectAccess::giveBackRefusedWrite(this, obj);
    // A refusal on the way leaves the object as the cancel found it, every
    // record of the open kept: the open then ends as a close ends it, and
    // undo puts back its group whole.
    ZcDbDwgFiler found(ZcDb::kUndoFiler, this);
    obj->dwgOutFields(&found);
    auto refused = [&](Zcad::ErrorStatus es) {
        (void)ZcDbObjectAccess::putState(this, obj, found.takeBytes());
        return es;
    };
    if (haveImage)
        if (const Zcad::ErrorStatus es = ZcDbObjectAccess::putState(this, obj, std::move(image));
            es != Zcad::eOk)
            return refused(es);
    // The open's partial records: those before its image are taken back,
    // the last first; those after it the image has put back. They go from
    // the history with the open's own pre-image once all are taken back.
    std::vector<ZcDbUndoHistory::Place> partial;
    const ZcDbUndoHistory::Place from = first && (!haveImage || first < imageAt) ? first : imageAt;
    m->history.eachRecordFrom(
        from, [&](ZcDbUndoHistory::Place place, const ZcDbUndoHistory::Record& rec) {
            if (rec.id == id && rec.kind == UndoKind::kPartial) partial.push_back(place);
        });
    for (auto place = partial.rbegin(); place != partial.rend(); ++place) {
        if (haveImage && !(*place < imageAt) && !ownerChange(*m->history.record(*place))) continue;
        const Zcad::ErrorStatus es = ZcDbObjectAccess::putPartial(
            this, obj, m->history.record(*place)->partialClass, m->history.bytesOf(*place));
        if (es != Zcad::eOk) return refused(es);
    }
    for (const ZcDbUndoHistory::Place& place : partial) m->history.dropRecord(place);
    if (own && haveImage) m->history.dropImage(imageAt);
    forgetOpen();
    return Zcad::eOk;
}

void ZcDbDatabase::forgetOpenRecords(ZcDbObject* obj) {
    m->openRecords.erase(obj->objectId());
    obj->m_openRecorded = false;
}

Zcad::ErrorStatus ZcDbDatabase::undoLastGroup() {
    return takeBack(m->history.lastStepGroups());
}

Zcad::ErrorStatus ZcDbDatabase::rollBackLastUndoGroup() {
    return takeBack(1);
}

namespace {

// The object as an undo failure names it.
std::wstring undoObjectText(ZcDbObjectId id, const ZcDbObject* obj) {
    const std::wstring cls = obj && obj->isA() ? obj->isA()->name() : L"?";
    return L"object " + id.handle().text() + L" of class " + cls;
}

// A partial record after its group's pre-image of its object is passed
// over by undo: the pre-image puts back the object whole (the object may
// have changed since in ways the items cannot follow). `imageAt` holds the
// place of each object's first pre-image in the group.
bool passedOver(const ZcDbUndoHistory::Record& rec, std::size_t index,
                const std::unordered_map<ZcDbObjectId, std::size_t>& imageAt) {
    if (rec.kind != UndoKind::kPartial || imageAt.empty() || ownerChange(rec)) return false;
    const auto image = imageAt.find(rec.id);
    return image != imageAt.end() && image->second < index;
}

std::unordered_map<ZcDbObjectId, std::size_t> imagesOf(const ZcDbUndoHistory::Group& group) {
    std::unordered_map<ZcDbObjectId, std::size_t> imageAt;
    for (std::size_t i = 0; i < group.records.size(); ++i)
        if (group.records[i].kind == UndoKind::kPreimage) imageAt.emplace(group.records[i].id, i);
    return imageAt;
}

// The database is undoing while it lives, whatever leaves the scope.
struct Undoing {
    bool& flag;
    const bool was;
    explicit Undoing(bool& f) : flag(f), was(f) { flag = true; }
    ~Undoing() { flag = was; }
    Undoing(const Undoing&) = delete;
    Undoing& operator=(const Undoing&) = delete;
};

}  // namespace

const std::wstring& ZcDbDatabase::lastUndoError() const {
    return m->lastUndoError;
}

Zcad::ErrorStatus ZcDbDatabase::takeBack(std::size_t groups) {
    m->lastUndoError.clear();
    if (m->undoDepth > 0) return Zcad::eInvalidOpenState;
    if (m->history.empty() || groups == 0) return Zcad::eNotApplicable;
    // Nothing may be open while its state is put back.
    for (std::size_t g = 0; g < groups; ++g) {
        for (const ZcDbUndoHistory::Record& rec : m->history.fromLast(g).records) {
            if (rec.kind == UndoKind::kHeader || rec.kind == UndoKind::kDropped) continue;
            const std::uint32_t slots = rec.kind == UndoKind::kAppend ? rec.count : 1;
            for (std::uint32_t k = 0; k < slots; ++k) {
                ZcDbObject* obj = slotObject(rec.id.slotIndex() + k);
                if (obj && (obj->m_open.write || obj->m_open.readers || obj->m_open.notify)) {
                    m->lastUndoError = undoObjectText(obj->objectId(), obj) + L" is open";
                    return Zcad::eWasOpenForWrite;
                }
            }
        }
    }
    // Every state the step puts back is to be had whole before anything is
    // put back: one that is not leaves the step in the history, the drawing
    // as it is.
    if (const ZcDbUndoHistory::Place refused = m->history.readyToUndo(groups)) {
        const ZcDbObjectId id = m->history.record(refused)->id;
        m->lastUndoError =
            undoObjectText(id, id.dbSerial() == m->serial ? slotObject(id.slotIndex()) : nullptr) +
            L": its state before the step cannot be had back (what the history kept of it is "
            L"damaged)";
        return Zcad::eInvalidInput;
    }
    // So is every partial record, tried on its object, as a journal is
    // read through before it is played.
    if (const Zcad::ErrorStatus es = checkPartialRecords(groups); es != Zcad::eOk) return es;
    Zcad::ErrorStatus failed = Zcad::eOk;
    auto refusedBy = [&](ZcDbObject* obj, Zcad::ErrorStatus es) {
        if (es == Zcad::eOk || failed != Zcad::eOk) return;
        failed = es;
        m->lastUndoError = undoObjectText(obj->objectId(), obj) +
                           L" did not take back its state: " + zcadErrorStatusText(es) +
                           L"; the rest of the step was undone";
    };
    {
        const Undoing undoing(m->undoing);
        ++m->changeStamp;
        for (std::size_t g = 0; g < groups; ++g) {
            // The group leaves the history before its changes are put back.
            const ZcDbUndoHistory::Group group = m->history.takeLast();
            auto itemsOf = [&](const ZcDbUndoHistory::Record& r) {
                const auto from = group.bytes.begin() + static_cast<std::ptrdiff_t>(r.at);
                return std::vector<std::uint8_t>(from, from + static_cast<std::ptrdiff_t>(r.size));
            };
            const std::unordered_map<ZcDbObjectId, std::size_t> imageAt = imagesOf(group);
            for (auto r = group.records.rbegin(); r != group.records.rend(); ++r) {
                if (r->kind == UndoKind::kDropped) continue;
                if (passedOver(*r, std::size_t(group.records.rend() - r) - 1, imageAt)) continue;
                if (r->kind == UndoKind::kHeader) {
                    const ZcDbUndoHistory::HeaderChange& change = group.headers[r->at];
                    setHeaderVar(change.name.c_str(), change.value);
                    continue;
                }
                if (r->id.dbSerial() != m->serial) continue;
                if (r->kind == UndoKind::kAppend) {
                    // The run's objects leave in the reverse order of their appends.
                    for (std::uint32_t k = r->count; k-- > 0;) {
                        ZcDbObject* obj = slotObject(r->id.slotIndex() + k);
                        if (!obj || obj->m_erased) continue;
                        if (!m->refused.empty()) ZcDbObjectAccess::giveBackRefusedWrite(this, obj);
                        obj->m_open.write = true;
                        obj->m_erased = true;
                        TQ_FIRE(objectUnAppended(this, obj))
                        obj->close();
                    }
                    continue;
                }
                ZcDbObject* obj = slotObject(r->id.slotIndex());
                if (!obj) continue;
                // Undo opens the object as an open does: what a refused write
                // kept of it goes back first, so that the next open brings back
                // nothing older than what undo puts back.
                if (!m->refused.empty()) ZcDbObjectAccess::giveBackRefusedWrite(this, obj);
                obj->m_open.write = true;
                switch (r->kind) {
                    case UndoKind::kPreimage: {
                        ZcDbDwgFiler filer(ZcDb::kUndoFiler, this);
                        filer.setBytes(itemsOf(*r));
                        refusedBy(obj, obj->dwgInFields(&filer));
                        break;
                    }
                    case UndoKind::kPartial: {
                        ZcDbDwgFiler filer(ZcDb::kUndoFiler, this);
                        filer.setBytes(itemsOf(*r));
                        refusedBy(obj, obj->applyPartialUndo(&filer, r->partialClass));
                        break;
                    }
                    case UndoKind::kErase:
                        if (obj->m_erased != r->wasErased) refusedBy(obj, obj->erase(r->wasErased));
                        break;
                    case UndoKind::kAppend:
                    case UndoKind::kHeader:
                    case UndoKind::kDropped:
                        break;
                }
                obj->close();
            }
        }
    }
    // What a reactor made of the objects half put back is old again.
    ++m->changeStamp;
    return failed;
}

Zcad::ErrorStatus ZcDbDatabase::checkPartialRecords(std::size_t groups) {
    // Each object's partial records in the order undo gives them back, up
    // to its first pre-image in their group (those after it go to the state
    // that image puts back, which the history holds whole), tried on the
    // object as it is, less what the records tried before on it would take.
    // Those older than a pre-image undo puts back first are given back on
    // top of that image's state: they are tried on a stand-in given it,
    // made only for an object that has such records.
    struct StandInRelease {
        void operator()(ZcDbObject* obj) const { ZcDbObjectAccess::releaseStandIn(obj); }
    };
    struct Trial {
        ZcDbPartialUndoTrial taken;
        // Behind a pre-image: where its state is, until the first record
        // older than it has the stand-in made; a stand-in that cannot be
        // had leaves the records to undo, which answers for the image.
        bool imaged = false;
        const std::uint8_t* image = nullptr;
        std::size_t imageSize = 0;
        std::unique_ptr<ZcDbObject, StandInRelease> standIn;
    };
    std::unordered_map<ZcDbObjectId, Trial> trials;
    for (std::size_t g = 0; g < groups; ++g) {
        const ZcDbUndoHistory::Group& group = m->history.fromLast(g);
        const std::unordered_map<ZcDbObjectId, std::size_t> imageAt = imagesOf(group);
        for (std::size_t i = group.records.size(); i-- > 0;) {
            const ZcDbUndoHistory::Record& r = group.records[i];
            if (r.id.dbSerial() != m->serial) continue;
            if (r.kind == UndoKind::kPreimage) {
                Trial& trial = trials[r.id];
                trial = Trial{};
                trial.imaged = true;
                trial.image = group.bytes.data() + r.at;
                trial.imageSize = r.size;
                continue;
            }
            if (r.kind != UndoKind::kPartial || passedOver(r, i, imageAt)) continue;
            ZcDbObject* obj = slotObject(r.id.slotIndex());
            if (!obj) continue;
            Trial& trial = trials[r.id];
            if (trial.image) {
                // Given the image as undo gives it, recorded nowhere and
                // told to no reactor.
                const Undoing undoing(m->undoing);
                trial.standIn.reset(ZcDbObjectAccess::standIn(obj));
                ZcDbDwgFiler filer(ZcDb::kUndoFiler, this);
                filer.setBytes(
                    std::vector<std::uint8_t>(trial.image, trial.image + trial.imageSize));
                if (trial.standIn && trial.standIn->dwgInFields(&filer) != Zcad::eOk)
                    trial.standIn.reset();
                trial.image = nullptr;
            }
            if (trial.imaged && !trial.standIn) continue;
            ZcDbObject* asked = trial.imaged ? trial.standIn.get() : obj;
            ZcDbDwgFiler items(ZcDb::kUndoFiler, this);
            const std::uint8_t* const from = group.bytes.data() + r.at;
            items.setBytes(std::vector<std::uint8_t>(from, from + r.size));
            ++asked->m_open.readers;  // asked while closed, as undo finds it
            const Zcad::ErrorStatus es =
                asked->checkPartialUndo(&items, r.partialClass, trial.taken);
            --asked->m_open.readers;
            if (es != Zcad::eOk) {
                m->lastUndoError = undoObjectText(r.id, obj) +
                                   L" cannot take back its state before the step: " +
                                   zcadErrorStatusText(es) + L"; nothing of the step was undone";
                return es;
            }
        }
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDatabase::handOver(ZcDbObject* oldObject, ZcDbObject* newObject) {
    std::uint32_t slot = oldObject->m_id.slotIndex();
    if (!slotExists(slot) || m->slots[slot].object.get() != oldObject) return Zcad::eInvalidInput;
    ZcDbObjectAccess::forgetRefusedImage(this, oldObject);
    newObject->m_db = this;
    newObject->m_id = oldObject->m_id;
    newObject->m_open = oldObject->m_open;
    m->slots[slot].object.release();
    m->slots[slot].object.reset(newObject);
    ++m->changeStamp;
    ++m->symbolNames;
    m->countClass(oldObject->isA(), false);
    m->countClass(newObject->isA(), true);
    oldObject->m_db = nullptr;
    oldObject->m_id.setNull();
    oldObject->m_open = {};
    oldObject->m_open.write = true;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDatabase::swapIds(ZcDbObject* obj, ZcDbObjectId otherId, bool swapXdata,
                                        bool swapExtDict) {
    if (otherId.database() != this || otherId == obj->m_id) return Zcad::eInvalidInput;
    ZcDbObject* other = slotObject(otherId.slotIndex());
    if (!other || !other->m_open.write) return Zcad::eNotOpenForWrite;
    std::uint32_t a = obj->m_id.slotIndex(), b = otherId.slotIndex();
    std::swap(m->slots[a].object, m->slots[b].object);
    ++m->changeStamp;
    ++m->symbolNames;  // a table's record may stand at another's id now
    std::swap(obj->m_id, other->m_id);
    obj->swapExtrasWith(other, swapXdata, swapExtDict);  // the data moves with the id
    return Zcad::eOk;
}

// Cloning.
namespace {
// Clones each object under the owner (a wblock clone or a deep clone), then
// translates the references unless the caller defers it.
Zcad::ErrorStatus cloneUnder(const ZcDbObjectIdArray& ids, ZcDbObjectId ownerId,
                             ZcDbIdMapping& idMap, bool wblock, bool deferXlation) {
    ZcDbObject* owner = nullptr;
    Zcad::ErrorStatus es = zcdbOpenObject(owner, ownerId, ZcDb::kForWrite);
    if (es != Zcad::eOk) return es;
    for (const ZcDbObjectId& id : ids) {
        ZcDbObject* src = nullptr;
        if ((es = zcdbOpenObject(src, id, ZcDb::kForRead)) != Zcad::eOk) break;
        ZcDbObject* clone = nullptr;
        es = wblock ? src->wblockClone(owner, clone, idMap, true)
                    : src->deepClone(owner, clone, idMap, true);
        if (clone) clone->close();  // a null clone with eOk: the object declined to be cloned
        src->close();
        if (es != Zcad::eOk) break;
    }
    owner->close();
    if (es != Zcad::eOk) return es;
    return deferXlation ? Zcad::eOk : zdbi::translateClones(idMap, wblock);
}
}  // namespace

Zcad::ErrorStatus ZcDbDatabase::deepCloneObjects(const ZcDbObjectIdArray& ids, ZcDbObjectId ownerId,
                                                 ZcDbIdMapping& idMap, bool deferXlation) {
    idMap.setOrigDb(this);
    if (!idMap.destDb()) idMap.setDestDb(this);
    idMap.setDeepCloneContext(ZcDb::kDcCopy);
    return cloneUnder(ids, ownerId, idMap, false, deferXlation);
}

Zcad::ErrorStatus ZcDbDatabase::wblockCloneObjects(const ZcDbObjectIdArray& ids,
                                                   ZcDbObjectId ownerId, ZcDbIdMapping& idMap,
                                                   ZcDb::DuplicateRecordCloning drc,
                                                   bool deferXlation) {
    if (ids.isEmpty()) return Zcad::eOk;
    ZcDbDatabase* dest = ownerId.database();
    if (!dest) return Zcad::eNullObjectId;
    idMap.setOrigDb(this);
    idMap.setDestDb(dest);
    idMap.setDeepCloneContext(ZcDb::kDcWblkObjects);
    idMap.setDuplicateRecordCloning(drc);
    return cloneUnder(ids, ownerId, idMap, true, deferXlation);
}

namespace {
// Counts hard references as objects write them.
class HardReferenceCounter : public ZcDbDwgFiler {
public:
    HardReferenceCounter(const ZcDbObjectIdArray& ids, std::uint32_t* counts)
        : ZcDbDwgFiler(ZcDb::kIdFiler), m_ids(ids), m_counts(counts) {}

protected:
    std::uint64_t idToWire(const ZcDbObjectId& id, Tag kind) override {
        if (kind == Tag::kHardPointerId || kind == Tag::kHardOwnershipId)
            for (int i = 0; i < m_ids.length(); ++i)
                if (m_ids[i] == id) ++m_counts[i];
        return 0;
    }

private:
    const ZcDbObjectIdArray& m_ids;
    std::uint32_t* m_counts;
};
}  // namespace

Zcad::ErrorStatus ZcDbDatabase::countHardReferences(const ZcDbObjectIdArray& ids,
                                                    std::uint32_t* counts) {
    if (!counts) return Zcad::eInvalidInput;
    for (int i = 0; i < ids.length(); ++i) counts[i] = 0;
    for (auto& slot : m->slots) {
        ZcDbObject* obj = slot.object.get();
        if (!obj || obj->isErased()) continue;
        HardReferenceCounter filer(ids, counts);
        ++obj->m_open.readers;  // host-internal read of a possibly closed object
        obj->dwgOutFields(&filer);
        --obj->m_open.readers;
    }
    return Zcad::eOk;
}

const std::wstring& ZcDbDatabase::lastFileError() const {
    return m->lastFileError;
}
const ZCHAR* ZcDbDatabase::filename() const {
    return m->fileName.c_str();
}
void ZcDbDatabase::setFilename(const std::wstring& fileName) {
    m->fileName = fileName;
}
