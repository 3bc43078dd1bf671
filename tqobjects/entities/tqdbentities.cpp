/*
 * Keeps a list of entities that it owns and lets them act as one entity, drawn, measured and filed
 * in list order. What is appended belongs to the collection until clear deletes it, which the
 * destructor and dwgInFields also call. A record holds a version, a count, and for each member a
 * kind byte followed by its own fields. kindOf chooses that byte and newCollectionMember turns it
 * back into an empty object, so both must know the same kinds. Null entries are passed over in
 * drawing, measuring and filing.
 */
#include "tqobjects/tqdbentities.h"

#include <memory>

#include "tqbase/tqbsfiling.h"
#include "tqobjects/tqdbarc.h"
#include "tqobjects/tqdbbreak.h"
#include "tqobjects/tqdbline.h"
#include "tqobjects/tqdbspiral.h"
#include "tqobjects/tqdbswitch.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/db/zdbpoint.h"
#include "zrx/db/zdbspline.h"
#include "zrx/db/zdbtext.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

// A new empty member of the kind, ready to read its fields; null for a kind
// the collection cannot create.
ZcDbEntity* newCollectionMember(int kind) {
    switch (kind) {
        case TqDbEntities::kPoint:
            return new ZcDbPoint();
        case TqDbEntities::kLine:
            return new TqDbLine();
        case TqDbEntities::kArc:
            return new TqDbArc();
        case TqDbEntities::kCircle:
            return new ZcDbCircle();
        case TqDbEntities::kSpiral:
            // The arguments only satisfy the constructor; dwgInFields has the new member read its
            // own fields straight afterwards.
            return new TqDbSpiral(ZcGePoint2d(0, 0), ZcGeVector2d::kXAxis, 1e20, 1, 1, 0, 10);
        case TqDbEntities::kBreak:
            return new TqDbBreak();
        case TqDbEntities::kSwitch:
            return new TqDbSwitch(ZcGePoint3d::kOrigin, true);
        case TqDbEntities::kSpline:
            return new ZcDbSpline();
        case TqDbEntities::kText:
            return new ZcDbText();
        case TqDbEntities::kMText:
            return new ZcDbMText();
        default:
            return nullptr;
    }
}

// About what a point, a circle or a text files.
constexpr std::size_t kCollectionMemberBytes = 160;

// A member of a kind no reader can create again, or a member that failed.
constexpr auto kCollectionBadMember = Zcad::eInvalidInput;

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbEntities, L"AcDbEntity", 3071, L"TQDBENTITIES",
                     {L"TqObjects", L"Object of TqDbEntities", L"\t\t\t\t\t\t"})

TqDbEntities::TqDbEntities() {
    m_entities.setGrowLength(8);
}

TqDbEntities::~TqDbEntities() {
    clear();
}

// The collection takes the entity over and will delete it, so it must come from new and have no
// other owner.
void TqDbEntities::append(ZcDbEntity* entity) {
    assertWriteEnabled();
    m_entities.append(entity);
}

// Only the pointers are copied: the caller's array still lists the entities but must no longer
// delete them. Each pointer must have been stored as a ZcDbEntity pointer, because it is cast
// straight back to one.
void TqDbEntities::append(const ZcArray<void*>& entities) {
    assertWriteEnabled();
    for (void* p : entities) m_entities.append(p);
}

int TqDbEntities::count() const {
    return m_entities.length();
}

// The index must lie between 0 and count() - 1. The entity returned still belongs to the
// collection.
ZcDbEntity* TqDbEntities::at(int index) const {
    assertReadEnabled();
    return static_cast<ZcDbEntity*>(m_entities[index]);
}

TqDbEntities::EntityType TqDbEntities::type(int index) const {
    assertReadEnabled();
    return kindOf(static_cast<ZcDbEntity*>(m_entities[index]));
}

void TqDbEntities::clear() {
    for (void* p : m_entities) delete static_cast<ZcDbEntity*>(p);
    m_entities.removeAll();
}

// Hands out the live array, not a copy. A pointer added through it will be deleted by clear, and
// one taken out becomes the caller's to delete.
ZcArray<void*>* TqDbEntities::asArray() {
    return &m_entities;
}

// Compares the exact class, so an object of a class derived from one of these is unknown. That
// matters for filing, since the kind byte can only recreate the listed class itself.
TqDbEntities::EntityType TqDbEntities::kindOf(const ZcDbEntity* entity) {
    if (!entity) return kUnknown;
    const ZcRxClass* cls = entity->isA();
    if (!cls) return kUnknown;
    if (cls == ZcDbPoint::desc()) return kPoint;
    if (cls == TqDbLine::desc()) return kLine;
    if (cls == TqDbArc::desc()) return kArc;
    if (cls == ZcDbCircle::desc()) return kCircle;
    if (cls == TqDbSpiral::desc()) return kSpiral;
    if (cls == TqDbBreak::desc()) return kBreak;
    if (cls == TqDbSwitch::desc()) return kSwitch;
    if (cls == ZcDbSpline::desc()) return kSpline;
    if (cls == ZcDbText::desc()) return kText;
    if (cls == ZcDbMText::desc()) return kMText;
    return kUnknown;
}

bool TqDbEntities::subWorldDraw(ZcGiWorldDraw* wd) {
    assertReadEnabled();
    ZcGiSubEntityTraits& traits = wd->subEntityTraits();
    for (void* p : m_entities) {
        auto* member = static_cast<ZcDbEntity*>(p);
        if (!member) continue;
        // All three traits are set for each member, so none is drawn with the colour or linetype
        // of the one before it.
        traits.setColor(member->colorIndex());
        traits.setLineType(member->linetypeId());
        traits.setLineTypeScale(member->linetypeScale());
        wd->geometry().draw(member);
    }
    return true;
}

// Joins the members' boxes into one. The first member that cannot give its extents ends the work
// with its error, and an empty collection returns success with the extents as constructed.
Zcad::ErrorStatus TqDbEntities::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    extents = ZcDbExtents();
    for (void* p : m_entities) {
        auto* member = static_cast<ZcDbEntity*>(p);
        if (!member) continue;
        ZcDbExtents one;
        const Zcad::ErrorStatus es = member->getGeomExtents(one);
        if (es != Zcad::eOk) return es;
        extents.addExt(one);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbEntities::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // Members no reader could create again are left out, and the count says
    // what is really there.
    std::int32_t filed = 0;
    // The count stands ahead of the members in the record, so a first pass finds it. Both passes
    // use the same kindOf test, which keeps the count equal to the members written.
    for (void* p : m_entities) {
        auto* member = static_cast<ZcDbEntity*>(p);
        if (kindOf(member) != kUnknown) {
            ++filed;
        } else if (member && filer->filerType() == ZcDb::kFileFiler) {
            // Only a save to file prints this; other filers, such as those for copying or undo,
            // leave the member out silently.
            zcutPrintf(L"\nTqDbEntities: a member of class %s is not saved.",
                       member->isA() ? member->isA()->name() : L"?");
        }
    }
    // Room for the members at once: a large collection otherwise spends its
    // time moving the stream as it grows.
    filer->reserve(filer->bytes().size() +
                   static_cast<std::size_t>(filed) * kCollectionMemberBytes);
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeInt32(filed);
    for (void* p : m_entities) {
        auto* member = static_cast<ZcDbEntity*>(p);
        const EntityType kind = kindOf(member);
        if (kind == kUnknown) continue;
        // The kind values are part of the file format: renumbering them would make existing
        // drawings load wrong classes. They must also fit in one byte.
        filer->writeUInt8(static_cast<std::uint8_t>(kind));
        if ((es = member->dwgOutFields(filer)) != Zcad::eOk) return es;
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbEntities::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    if (version != 1) return filer->filerStatus();
    // The old members go only once the version is known to be readable; until then the collection
    // is untouched.
    clear();
    std::int32_t n = 0;
    if ((es = filer->readInt32(&n)) != Zcad::eOk) return es;
    // A zero or negative count reads nothing and leaves the collection empty.
    for (std::int32_t i = 0; i < n; ++i) {
        std::uint8_t kind = 0;
        if ((es = filer->readUInt8(&kind)) != Zcad::eOk) return es;
        // The pointer owns the member until it has been read in full, so an early return deletes a
        // half-read one. Members completed before the error stay in the collection.
        std::unique_ptr<ZcDbEntity> member(newCollectionMember(kind));
        // The rest of the stream cannot be read past a member of unknown
        // layout: stop with what was read.
        if (!member) return kCollectionBadMember;
        if ((es = member->dwgInFields(filer)) != Zcad::eOk) return es;
        // A member may report success although the filer has failed, so the filer is asked as well
        // before the member is accepted.
        if ((es = filer->filerStatus()) != Zcad::eOk) return es;
        m_entities.append(member.release());
    }
    return filer->filerStatus();
}
