/*
 * Looks up alignments and profiles of a drawing's model space by name, and appends or erases
 * entities there. Name lookups go through one index shared by the whole process and kept per
 * drawing: findAlignment and findProfile ask for it, readRoadNames fills it by a full walk, and
 * alignmentAdded and profilesAdded enter new objects into it. The list queries, profilesOf and
 * entitiesOnLayer, walk model space on every call instead. A command that adds an object takes the
 * change stamp first, appends and closes the object, then reports its id with that stamp.
 */
#include "hostroaddrawing.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

#include "hostroadkept.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "wincore/codepage.h"
#include "wincore/textcase.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace dozuv::road {

namespace {

// Calls `visit` with every entity of model space open for read.
template <class Visit>
void forEachInModelSpace(ZcDbDatabase* db, Visit visit) {
    // The smart pointer closes the record on every return. The iterator is declared after it and
    // so is destroyed first, while the record is still open.
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForRead);
    if (ms.openStatus() != Zcad::eOk) return;
    ZcDbBlockTableRecordIterator* raw = nullptr;
    if (ms->newIterator(raw) != Zcad::eOk || !raw) return;
    std::unique_ptr<ZcDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step()) {
        ZcDbEntity* entity = nullptr;
        // An entity that does not open is passed over silently, so a list built by this walk can
        // lack it.
        if (it->getEntity(entity, ZcDb::kForRead) != Zcad::eOk) continue;
        visit(entity);
        // The walk closes the entity itself: a visitor keeps the object id, not the pointer.
        entity->close();
    }
}

}  // namespace

bool sameName(const std::wstring& a, const std::wstring& b) {
    return CString(a.c_str()).CompareNoCase(b.c_str()) == 0;
}

bool wordIs(const std::wstring& word, std::initializer_list<const wchar_t*> names) {
    // Only the word is converted: "Close" matches a listed L"CLOSE", but a listed L"Close" would
    // match nothing.
    const std::wstring upper = wc::toUpper(word);
    for (const wchar_t* name : names)
        if (upper == name) return true;
    return false;
}

namespace {

// A name as sameName compares it: two names are the same exactly when these are.
std::wstring foldedName(const std::wstring& name) {
    return wc::foldCase(name);
}

// The alignments of model space by name, the first of each name in model
// space's order, and the profiles by their alignment and name alike; a
// drawing of thousands is asked once for each command that adds one.
struct RoadNames {
    std::unordered_map<std::wstring, ZcDbObjectId> alignments;
    // The alignment is part of the key because two alignments may each have a profile of the same
    // name.
    std::map<std::pair<ZcDbObjectId, std::wstring>, ZcDbObjectId> profiles;
};

KeptByDrawing<RoadNames>& keptNames() {
    static KeptByDrawing<RoadNames> kept;
    return kept;
}

// False when an entity did not open (open for write elsewhere).
bool readRoadNames(ZcDbDatabase* db, RoadNames& names) {
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForRead);
    if (ms.openStatus() != Zcad::eOk) return false;
    ZcDbBlockTableRecordIterator* raw = nullptr;
    if (ms->newIterator(raw) != Zcad::eOk || !raw) return false;
    std::unique_ptr<ZcDbBlockTableRecordIterator> it(raw);
    // The walk goes on past an entity that does not open, but the result then says the index is
    // incomplete. forEachInModelSpace could not tell that, hence the separate loop.
    bool whole = true;
    for (; !it->done(); it->step()) {
        ZcDbEntity* entity = nullptr;
        if (it->getEntity(entity, ZcDb::kForRead) != Zcad::eOk) {
            whole = false;
            continue;
        }
        // emplace leaves an existing key alone, which is what makes the first of several equal
        // names win.
        if (const TqDbAlignment* a = TqDbAlignment::cast(entity))
            names.alignments.emplace(foldedName(a->name().GetString()), entity->objectId());
        else if (const TqDbProfile* p = TqDbProfile::cast(entity))
            names.profiles.emplace(std::pair(p->alignmentId(), foldedName(p->name().GetString())),
                                   entity->objectId());
        entity->close();
    }
    return whole;
}

}  // namespace

ZcDbObjectId findAlignment(ZcDbDatabase* db, const std::wstring& name) {
    const RoadNames& names = keptNames().get(db, readRoadNames);
    const auto found = names.alignments.find(foldedName(name));
    return found == names.alignments.end() ? ZcDbObjectId() : found->second;
}

void alignmentAdded(ZcDbDatabase* db, std::uint64_t stampBefore, const ZcDbObjectId& id) {
    // The object must be closed by now, since one still open for write does not open for read and
    // the update answers false. A name already present keeps its earlier id.
    keptNames().changed(db, stampBefore, [&](ZcDbDatabase*, RoadNames& names) {
        ZcDbObjectPointer<TqDbAlignment> a(id, ZcDb::kForRead);
        if (a.openStatus() != Zcad::eOk) return false;
        names.alignments.emplace(foldedName(a->name().GetString()), id);
        return true;
    });
}

void profilesAdded(ZcDbDatabase* db, std::uint64_t stampBefore,
                   const std::vector<ZcDbObjectId>& ids) {
    keptNames().changed(db, stampBefore, [&](ZcDbDatabase*, RoadNames& names) {
        for (const ZcDbObjectId& id : ids) {
            ZcDbObjectPointer<TqDbProfile> p(id, ZcDb::kForRead);
            // One profile that does not open fails the whole update, even if earlier ones were
            // already entered.
            if (p.openStatus() != Zcad::eOk) return false;
            names.profiles.emplace(std::pair(p->alignmentId(), foldedName(p->name().GetString())),
                                   id);
        }
        return true;
    });
}

std::vector<ZcDbObjectId> profilesOf(ZcDbDatabase* db, const ZcDbObjectId& alignment) {
    std::vector<ZcDbObjectId> found;
    // The index would not do here: it holds one id for each name, so profiles of equal name would
    // be missing.
    forEachInModelSpace(db, [&](ZcDbEntity* e) {
        const TqDbProfile* p = TqDbProfile::cast(e);
        if (p && p->alignmentId() == alignment) found.push_back(e->objectId());
    });
    return found;
}

ZcDbObjectId findProfile(ZcDbDatabase* db, const ZcDbObjectId& alignment,
                         const std::wstring& name) {
    const RoadNames& names = keptNames().get(db, readRoadNames);
    const auto found = names.profiles.find(std::pair(alignment, foldedName(name)));
    return found == names.profiles.end() ? ZcDbObjectId() : found->second;
}

std::vector<ZcDbObjectId> entitiesOnLayer(ZcDbDatabase* db, const std::wstring& layer) {
    std::vector<ZcDbObjectId> ids;
    forEachInModelSpace(db, [&](ZcDbEntity* e) {
        if (sameName(e->layer(), layer)) ids.push_back(e->objectId());
    });
    return ids;
}

ZcDbObjectId addToModelSpace(ZcDbDatabase* db, ZcDbEntity* entity) {
    entity->setDatabaseDefaults(db);
    ZcDbObjectId id;
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    // On success the database owns the entity, which is still open and has to be closed. On
    // failure it belongs to nobody, so it is deleted. Either way the caller's pointer is finished
    // with.
    if (ms.openStatus() != Zcad::eOk || ms->appendZcDbEntity(id, entity) != Zcad::eOk) {
        delete entity;
        return ZcDbObjectId::kNull;
    }
    entity->close();
    return id;
}

void eraseAll(const std::vector<ZcDbObjectId>& ids) {
    // Goes backwards so that what was added last, and may depend on earlier entities, goes first.
    // Ids that do not open are skipped.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        ZcDbObjectPointer<ZcDbEntity> e(*it, ZcDb::kForWrite);
        if (e.openStatus() == Zcad::eOk) e->erase();
    }
}

std::wstring fixed(double value, int decimals) {
    // The sign is judged on the rounded text, not the value: -0.0004 with 3 decimals prints
    // "-0.000" and becomes "0.000", while -0.0006 stays "-0.001".
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string s = text;
    // "-0.000" reads as a sign that is not there.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return wc::fromUtf8(s);
}

}  // namespace dozuv::road
