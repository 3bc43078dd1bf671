#include "zrx/db/zdbundocheck.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "wincore/codepage.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdatabaseimpl.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobject.h"

namespace zdbi {
namespace {

// Read once: an open for write costs one test of it while the check is off.
UndoCheck& mode() {
    static UndoCheck m = [] {
        const char* value = std::getenv("DOZUV_UNDO_CHECK");
        if (!value || !*value || std::strcmp(value, "0") == 0) return UndoCheck::kOff;
        return std::strcmp(value, "report") == 0 ? UndoCheck::kReport : UndoCheck::kAbort;
    }();
    return m;
}

std::function<void(const std::wstring&)>& sink() {
    static std::function<void(const std::wstring&)> s;
    return s;
}

std::size_t& findings() {
    static std::size_t n = 0;
    return n;
}

}  // namespace

UndoCheck undoCheck() {
    return mode();
}

void setUndoCheck(UndoCheck m) {
    mode() = m;
}

void setUndoCheckSink(std::function<void(const std::wstring&)> s) {
    sink() = std::move(s);
}

void reportUndoCheckFinding(const std::wstring& finding) {
    ++findings();
    if (sink()) {
        sink()(finding);
        return;
    }
    std::fprintf(stderr, "undo check: %s\n", wc::toUtf8(finding).c_str());
    std::fflush(stderr);
    // A test run with the check on fails at the first change undo would miss.
    if (mode() == UndoCheck::kAbort) std::abort();
}

std::size_t undoCheckFindings() {
    return findings();
}

}  // namespace zdbi

namespace {

// The group taking the changes now: null when the next change would begin one.
const ZcDbUndoHistory::Group* checkedGroup(const ZcDbUndoHistory& history, int depth) {
    if (history.empty()) return nullptr;
    const ZcDbUndoHistory::Group& last = history.last();
    if (depth > 0 || (last.implicit && !last.sealed)) return &last;
    return nullptr;
}

std::wstring checkedFinding(const ZcDbUndoHistory& history, int depth, const ZcDbObject* obj,
                            const std::wstring& what) {
    const ZcDbUndoHistory::Group* group = checkedGroup(history, depth);
    std::wstring command = L"changes outside any command";
    if (group && !group->implicit)
        command = group->name && !group->name->empty() ? L"command " + *group->name
                                                       : L"an undo group without a name";
    return L"an object of class " + std::wstring(obj->isA() ? obj->isA()->name() : L"?") +
           L" (handle " + obj->objectId().handle().text() + L"), " + command + L": " + what;
}

// The object as the undo filer files it; `expected`, about its size (the
// stream then grows no more than once).
std::vector<std::uint8_t> filed(ZcDbDatabase* db, const ZcDbObject* obj, std::size_t expected = 0) {
    ZcDbDwgFiler filer(ZcDb::kUndoFiler, db);
    filer.reserve(expected + expected / 8);
    obj->dwgOutFields(&filer);
    return filer.takeBytes();
}

}  // namespace

ZcDbObject* ZcDbObjectAccess::standIn(const ZcDbObject* obj) {
    ZcRxObject* made = obj->isA() ? obj->isA()->create() : nullptr;
    ZcDbObject* fresh = ZcDbObject::cast(made);
    if (!fresh) {
        delete made;
        return nullptr;
    }
    fresh->m_db = obj->m_db;
    fresh->m_id = obj->m_id;
    fresh->m_ownerId = obj->m_ownerId;
    fresh->m_newObject = true;
    return fresh;
}

void ZcDbObjectAccess::releaseStandIn(ZcDbObject* standIn) {
    // Deleted as an object of no drawing: it leaves nothing of the drawing's.
    standIn->m_db = nullptr;
    standIn->m_id.setNull();
    delete standIn;
}

ZcDbDatabase::Impl::CheckedState ZcDbObjectAccess::checkedState(ZcDbDatabase* db, ZcDbObject* obj,
                                                                std::size_t expected) {
    ZcDbDatabase::Impl::CheckedState state;
    auto* block = ZcDbBlockTableRecord::cast(obj);
    if (!block) {
        state.bytes = filed(db, obj, expected);
        return state;
    }
    // The block keeps its own vector (and its room to grow) as it was.
    state.entries.swap(block->m_entities);
    state.bytes = filed(db, block, expected);
    block->m_entities.swap(state.entries);
    state.entries = block->m_entities;
    return state;
}

void ZcDbObjectAccess::giveEntries(ZcDbObject* block, const std::vector<ZcDbObjectId>& entries) {
    if (auto* b = ZcDbBlockTableRecord::cast(block)) b->m_entities = entries;
}

namespace {

// A stand-in of the object, given a state as undo puts one back.
struct StandIn {
    ZcDbObject* obj;
    explicit StandIn(const ZcDbObject* of) : obj(ZcDbObjectAccess::standIn(of)) {}
    ~StandIn() {
        if (obj) ZcDbObjectAccess::releaseStandIn(obj);
    }
    StandIn(const StandIn&) = delete;
    StandIn& operator=(const StandIn&) = delete;
    Zcad::ErrorStatus put(ZcDbDatabase* db, const std::vector<std::uint8_t>& bytes) {
        ZcDbDwgFiler filer(ZcDb::kUndoFiler, db);
        filer.setBytes(bytes);
        return obj->dwgInFields(&filer);
    }
};

// The database undoes while it lives: what the stand-in's class does as it
// is given a state is recorded nowhere and told to no reactor.
struct CheckUndoing {
    bool& flag;
    const bool was;
    explicit CheckUndoing(bool& f) : flag(f), was(f) { flag = true; }
    ~CheckUndoing() { flag = was; }
    CheckUndoing(const CheckUndoing&) = delete;
    CheckUndoing& operator=(const CheckUndoing&) = delete;
};

ZcDbDatabase::Impl::CheckedState checked(ZcDbDatabase* db, ZcDbObject* obj, std::size_t expected) {
    return ZcDbObjectAccess::checkedState(db, obj, expected);
}

// The entries of the entities appended to a block go with their append
// records (a command appends an entity or two an open, or a batch).
void dropAppended(std::vector<ZcDbObjectId>& entries, const std::vector<ZcDbObjectId>& appended) {
    if (appended.empty()) return;
    if (appended.size() <= 8) {
        std::erase_if(entries, [&](const ZcDbObjectId& id) {
            return std::find(appended.begin(), appended.end(), id) != appended.end();
        });
        return;
    }
    const std::unordered_set<ZcDbObjectId> dropped(appended.begin(), appended.end());
    std::erase_if(entries, [&](const ZcDbObjectId& id) { return dropped.count(id) != 0; });
}

}  // namespace

void ZcDbDatabase::beginUndoCheck(ZcDbObject* obj) {
    // Nothing is recorded while recording is off or undo runs: nothing to check.
    if (!undoRecording()) {
        m->checkedOpens.erase(obj);
        return;
    }
    Impl::CheckedOpen& open = m->checkedOpens[obj];
    open = {};
    open.id = obj->objectId();
    open.cls = obj->isA();
    open.start = checked(this, obj, 0);
}

void ZcDbDatabase::endUndoCheck(ZcDbObject* obj, bool cancelled) {
    const auto found = m->checkedOpens.find(obj);
    if (found == m->checkedOpens.end()) return;
    const Impl::CheckedOpen open = std::move(found->second);
    m->checkedOpens.erase(found);
    // An object that changed places (handed over, ids swapped) is another's.
    if (obj->objectId() != open.id || obj->isA() != open.cls || !undoRecording()) return;
    // Undo erases an object new in the group.
    const ZcDbUndoHistory::Group* group = checkedGroup(m->history, m->undoDepth);
    if (group && m->history.appendedIn(*group, open.id)) return;
    auto finding = [&](const std::wstring& what) {
        zdbi::reportUndoCheckFinding(checkedFinding(m->history, m->undoDepth, obj, what));
    };
    // A cancel takes the open's records out with what they put back: what
    // differs then stays unrecorded.
    const std::size_t size = open.start.bytes.size();
    if (cancelled) {
        if (checked(this, obj, size) != open.start)
            finding(L"a cancelled write open left a change that no record takes back");
        return;
    }
    if (open.imaged && !open.imageDeferred) return;  // checked as it was taken
    // The group's pre-image from an earlier open puts back the object whole,
    // and undo passes over the partial records after it.
    if (!open.imaged &&
        (obj->m_preimageTaken || (group && m->history.holdsImageIn(*group, open.id))))
        return;
    if (!open.imaged && open.partials.empty() && open.appended.empty()) {
        if (checked(this, obj, size) != open.start)
            finding(
                L"changed in a write open that recorded nothing to take the change back (no "
                L"pre-image, no partial record)");
        return;
    }
    // A block that had entities appended and nothing else recorded: its
    // entries of them go with their append records.
    if (!open.imaged && open.partials.empty()) {
        Impl::CheckedState now = checked(this, obj, size);
        dropAppended(now.entries, open.appended);
        if (now != open.start)
            finding(
                L"changed in a write open more than the entries of the entities appended to "
                L"it take back");
        return;
    }
    // Undo from here, on a stand-in of the object: the open's pre-image, or
    // its end with every partial record of the open given back, the last
    // first; the entries of entities appended to a block go with their
    // append records. The object itself stays as the open left it.
    const CheckUndoing undoing(m->undoing);
    StandIn undone(obj);
    if (!undone.obj) return;
    if (const Zcad::ErrorStatus es =
            undone.put(this, open.imaged ? open.image : filed(this, obj, size));
        es != Zcad::eOk) {
        finding(std::wstring(L"a fresh object of its class refused its state ") +
                (open.imaged ? L"in its pre-image: " : L"as its write open ended: ") +
                zcadErrorStatusText(es));
        return;
    }
    const std::size_t partials = open.imaged ? open.partialsBeforeImage : open.partials.size();
    for (std::size_t i = partials; i-- > 0;) {
        ZcDbDwgFiler filer(ZcDb::kUndoFiler, this);
        filer.setBytes(open.partials[i].items);
        if (const Zcad::ErrorStatus es = undone.obj->applyPartialUndo(&filer, open.partials[i].cls);
            es != Zcad::eOk) {
            finding(std::wstring(L"a partial record of the write open, given back to the object "
                                 L"as the open left it, was refused: ") +
                    zcadErrorStatusText(es));
            return;
        }
    }
    Impl::CheckedState taken = checked(this, undone.obj, size);
    dropAppended(taken.entries, open.appended);
    if (taken == open.start) return;
    // A class may leave out, as it reads a state, what it filed (entries
    // that no longer hold): the state the open found, read so, is the one
    // to come back.
    StandIn began(obj);
    if (began.put(this, open.start.bytes) == Zcad::eOk) {
        ZcDbObjectAccess::giveEntries(began.obj, open.start.entries);
        if (checked(this, began.obj, size) == taken) return;
    }
    const wchar_t* records = open.appended.empty() ? L"its partial records take back"
                             : open.partials.empty()
                                 ? L"the entries of the entities appended to it take back"
                                 : L"its partial records and the entries of the entities "
                                   L"appended to it take back";
    finding(open.imaged
                ? std::wstring(L"changed before it asserted write: its pre-image holds the change")
                : L"changed in a write open more than " + std::wstring(records));
}

void ZcDbDatabase::notePartialForUndoCheck(const ZcDbObject* obj, ZcRxClass* cls,
                                           const std::vector<std::uint8_t>& items) {
    if (auto checked = m->checkedOpens.find(obj); checked != m->checkedOpens.end())
        checked->second.partials.push_back({cls, items});
}

void ZcDbDatabase::noteAppendForUndoCheck(const ZcDbObject* obj) {
    // A block records no pre-image as an entity is appended to it: the
    // entity's append record takes the entry back (erased, and an erased
    // entry is never filed).
    const ZcDbObjectId owner = obj->ownerId();
    if (owner.isNull() || owner.dbSerial() != m->serial) return;
    const ZcDbObject* block = slotObject(owner.slotIndex());
    if (!ZcDbBlockTableRecord::cast(block)) return;
    if (auto checked = m->checkedOpens.find(block); checked != m->checkedOpens.end())
        checked->second.appended.push_back(obj->objectId());
}

void ZcDbDatabase::checkPreimage(ZcDbObject* obj, const std::vector<std::uint8_t>& bytes) {
    const auto found = m->checkedOpens.find(obj);
    if (found == m->checkedOpens.end() || found->second.id != obj->objectId()) return;
    Impl::CheckedOpen& open = found->second;
    open.imaged = true;
    if (open.partials.empty() && open.appended.empty()) {
        // A block is compared as the check files it: its entries apart.
        if (ZcDbBlockTableRecord::cast(obj) ? checked(this, obj, bytes.size()) != open.start
                                            : bytes != open.start.bytes)
            zdbi::reportUndoCheckFinding(checkedFinding(
                m->history, m->undoDepth, obj,
                L"changed before it asserted write: its pre-image holds the change"));
        return;
    }
    open.imageDeferred = true;
    open.image = bytes;
    open.partialsBeforeImage = open.partials.size();
}
