#pragma once
// What styled entities and styled curves share: the filing of their common
// fields, the marker list, the style list upkeep, the draw block, listing,
// exploding and the walks over links, references and children. Written once
// for both classes; each class's own source says only what differs.
#include <set>

#include "tqbase/tqbsfiling.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqstyles/tqdbstylecurve.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqstyles/tqdbstyleobject.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db/zdbblocktable.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/ge/zcgedwgio.h"

namespace tqstyles {

// The host's unset integer; a curve's marker list holds it alone.
inline constexpr int kUnsetMarker = static_cast<int>(0x80000000u);
// The last child kind the derived classes know.
inline constexpr int kLastChildKind = 12;

// Calls `f` with the object as a styled entity or a styled curve; false when it is neither.
template <class F>
bool withStyled(ZcDbObject* object, F&& f) {
    if (TqDbStyleEntity* e = TqDbStyleEntity::cast(object)) {
        f(*e);
        return true;
    }
    if (TqDbStyleCurve* c = TqDbStyleCurve::cast(object)) {
        f(*c);
        return true;
    }
    return false;
}

// The login name of the session ("LOGINNAME").
CString loginName();
CString dateText(const ZcDbDate& date);
// Opens the style for write and enters or removes the entity; false when it does not open.
bool changeStyleList(const ZcDbObjectId& style, const ZcDbObjectId& entity, bool append);
// Records the entity's graphics into a new anonymous block of its database
// and, only when that succeeded, erases the old block. False (nothing
// changed) when the block table, the add or an append fails.
bool makeDrawBlock(ZcDbEntity* entity, ZcDbObjectId& drawBlock);
// The graphics of a clone of the entity, drawn with the entity's traits.
void explodeIntoGraphics(const ZcDbEntity* entity, ZcDbVoidPtrArray& entitySet);
// One reference to the draw block at the origin in model space.
void insertDrawBlock(const ZcDbEntity* entity, const ZcDbObjectId& drawBlock);
// Whether the project of the entity is not the active one.
bool isForeignProject(const GUID& project);
void listStyled(std::int32_t number, const CString& name, const CString& description,
                const ZcDbObjectId& style, bool erasedFromProject);
void updateReferences(const ZcDbObjectIdArray& references);
void detachFromLinks(const ZcDbObjectId& self, const ZcDbObjectIdArray& references,
                     const ZcDbObjectIdArray& links);
// The cross-link walk. Filed data may hold a link cycle: an object that
// comes round again on the path being walked counts as a link, and an
// object already walked to the end is not walked twice.
bool crossLinked(const ZcDbObjectIdArray& links, const ZcDbObjectId& id,
                 std::set<ZcDbObjectId>& path, std::set<ZcDbObjectId>& done);
bool anyChildErased(const ZcDbObjectIdArray& children);

}  // namespace tqstyles

// Friend of both classes: the shared algorithms over their fields.
struct TqStStyledAccess {
    template <class T>
    static void copyFields(T& to, const T& from) {
        to.m_nObjectClass = from.m_nObjectClass;
        to.setName(from.name());
        to.m_strDescription = from.m_strDescription;
        to.m_strCreatedName = from.m_strCreatedName;
        to.m_dateCreated = from.m_dateCreated;
        to.m_strModifiedName = from.m_strModifiedName;
        to.m_dateModified = from.m_dateModified;
        to.setStyleId(from.m_idStyle);
        to.m_bHasProject = from.m_bHasProject;
        to.m_guidProject = from.m_guidProject;
        to.m_nNumber = from.m_nNumber;
        to.m_bAutoUpdate = from.m_bAutoUpdate;
        to.m_bErasedFromProject = from.m_bErasedFromProject;
        to.m_arrGsMarkers = from.m_arrGsMarkers;
        to.m_arrMarkerData = from.m_arrMarkerData;
    }

    template <class T>
    static Zcad::ErrorStatus fileOut(const T& e, ZcDbDwgFiler* filer) {
        filer->writeUInt32(T::kCurrentVersionNumber);
        filer->writeUInt32(e.m_nObjectClass);
        filer->writeString(static_cast<const wchar_t*>(e.m_strName));
        filer->writeString(static_cast<const wchar_t*>(e.m_strDescription));
        filer->writeString(static_cast<const wchar_t*>(e.m_strCreatedName));
        e.m_dateCreated.dwgOut(filer);
        filer->writeString(static_cast<const wchar_t*>(e.m_strModifiedName));
        e.m_dateModified.dwgOut(filer);
        filer->writeHardPointerId(e.m_idStyle);
        filer->writeHardPointerId(e.m_idDrawBlock);
        filer->writeBool(e.m_bHasProject);
        filer->writeUInt32(e.m_guidProject.Data1);
        filer->writeUInt16(e.m_guidProject.Data2);
        filer->writeUInt16(e.m_guidProject.Data3);
        filer->writeBytes(e.m_guidProject.Data4, sizeof e.m_guidProject.Data4);
        filer->writeInt32(e.m_nNumber);
        filer->writeBool(e.m_bAutoUpdate);
        filer->writeBool(e.m_bErasedFromProject);
        ZcGeDwgIO::outFields(filer, e.m_arrGsMarkers);
        ZcGeDwgIO::outFields(filer, e.m_arrMarkerData);
        return filer->filerStatus();
    }

    // Reads into a copy of the fields and keeps them only when the whole
    // record read, so a damaged record changes nothing. `fullFromVersion` is
    // the first version that holds the draw block and the erased flag.
    template <class T>
    static Zcad::ErrorStatus fileIn(T& e, ZcDbDwgFiler* filer, std::uint32_t fullFromVersion) {
        std::uint32_t version = 0;
        const Zcad::ErrorStatus es = tqbsReadVersion(filer, version, T::kCurrentVersionNumber);
        if (es != Zcad::eOk) return es;
        // Version 1 is a layout this code does not read: the record stays a proxy.
        if (version == 1) return Zcad::eMakeMeProxy;
        if (version == 0) return Zcad::eOk;
        std::uint32_t objectClass = 0;
        std::wstring name, description, createdName, modifiedName;
        ZcDbDate created, modified;
        ZcDbHardPointerId style, drawBlock;
        bool hasProject = false, autoUpdate = true, erasedFromProject = false;
        GUID guid{};
        std::int32_t number = -1;
        ZcGeIntArray markers, markerData;
        filer->readUInt32(&objectClass);
        filer->readString(name);
        filer->readString(description);
        filer->readString(createdName);
        created.dwgIn(filer);
        filer->readString(modifiedName);
        modified.dwgIn(filer);
        filer->readHardPointerId(&style);
        const bool full = version >= fullFromVersion;
        if (full) filer->readHardPointerId(&drawBlock);
        filer->readBool(&hasProject);
        filer->readUInt32(&guid.Data1);
        filer->readUInt16(&guid.Data2);
        filer->readUInt16(&guid.Data3);
        filer->readBytes(guid.Data4, sizeof guid.Data4);
        filer->readInt32(&number);
        filer->readBool(&autoUpdate);
        if (full) filer->readBool(&erasedFromProject);
        ZcGeDwgIO::inFields(filer, markers);
        ZcGeDwgIO::inFields(filer, markerData);
        if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
        // The texts are filed as C strings: one with a null inside was never
        // written here, and cut at the null it would not be what was read.
        for (const std::wstring* text : {&name, &description, &createdName, &modifiedName})
            if (text->find(L'\0') != std::wstring::npos) {
                filer->setFilerStatus(Zcad::eInvalidInput);
                return Zcad::eInvalidInput;
            }
        e.m_nObjectClass = objectClass;
        e.m_strName = name.c_str();
        e.m_strDescription = description.c_str();
        e.m_strCreatedName = createdName.c_str();
        e.m_dateCreated = created;
        e.m_strModifiedName = modifiedName.c_str();
        e.m_dateModified = modified;
        e.m_idStyle = style;
        if (full) e.m_idDrawBlock = drawBlock;
        e.m_bHasProject = hasProject;
        e.m_guidProject = guid;
        e.m_nNumber = number;
        e.m_bAutoUpdate = autoUpdate;
        if (full) e.m_bErasedFromProject = erasedFromProject;
        e.m_arrGsMarkers = markers;
        e.m_arrMarkerData = markerData;
        return Zcad::eOk;
    }

    // A positive marker replaces the list, negative ones gather, and a
    // positive one after negative ones replaces them. `unsetReplaces` makes
    // the host's unset integer replace the list too (curves).
    template <class T>
    static bool markerAppend(T& e, int marker, bool unsetReplaces) {
        ZcGeIntArray& list = e.m_arrGsMarkers;
        if (!list.isEmpty() && (list[0] > 0 || (list[0] < 0 && marker > 0) ||
                                (unsetReplaces && marker == tqstyles::kUnsetMarker))) {
            list.removeAll();
            e.m_arrMarkerData.removeAll();
        }
        if (!list.contains(marker)) list.append(marker);
        return true;
    }

    template <class T>
    static void markerPaths(const T& e, ZcArray<ZcDbFullSubentPath>& paths) {
        const ZcGeIntArray& list = e.m_arrGsMarkers;
        if (!list.isEmpty() && list[0] < 0) {
            for (int marker : list)
                paths.append(ZcDbFullSubentPath(e.objectId(), ZcDb::kEdgeSubentType, marker));
        } else {
            paths.append(ZcDbFullSubentPath(e.objectId(), ZcDb::kEdgeSubentType, 0));
        }
    }

    template <class T>
    static Zcad::ErrorStatus pathsAtMarker(const T& e, ZcDb::SubentType type, ZcGsMarker marker,
                                           int& numPaths, ZcDbFullSubentPath*& paths) {
        numPaths = 0;
        paths = nullptr;
        if (type != ZcDb::kEdgeSubentType || marker == 0) return Zcad::eInvalidInput;
        paths = new ZcDbFullSubentPath[1];
        paths[0] = ZcDbFullSubentPath(e.objectId(), ZcDb::kEdgeSubentType, marker);
        numPaths = 1;
        return Zcad::eOk;
    }

    template <class T>
    static Zcad::ErrorStatus markersAtPath(const ZcDbFullSubentPath& path,
                                           ZcArray<ZcGsMarker>& markers) {
        if (path.subentId().type() != ZcDb::kEdgeSubentType) return Zcad::eInvalidSubentPath;
        markers.append(path.subentId().index());
        return Zcad::eOk;
    }

    template <class T>
    static void setStyleId(T& e, const ZcDbObjectId& id) {
        e.assertWriteEnabled();
        if (id == e.m_idStyle) return;
        e.removeStyleReferences();
        e.m_idStyle = id;
        e.appendStyleReferences();
    }

    template <class T>
    static bool styleList(const T& e, bool append) {
        e.assertReadEnabled();
        if (e.m_idStyle.isNull()) return true;
        return tqstyles::changeStyleList(e.m_idStyle, e.objectId(), append);
    }

    template <class T>
    // After the host's erase or unerase: an unerased entity goes back on its
    // style's list, so that a later change of the style still reaches it.
    static Zcad::ErrorStatus erase(T& e, bool erasing, Zcad::ErrorStatus hostStatus) {
        if (hostStatus != Zcad::eOk) return hostStatus;
        const bool done = erasing ? e.removeStyleReferences() : e.appendStyleReferences();
        return done ? Zcad::eOk : Zcad::eNotApplicable;
    }

    template <class T>
    static bool createDrawBlock(T& e) {
        e.assertWriteEnabled();
        if (!e.database() || !e.m_bHasProject) return false;
        return tqstyles::makeDrawBlock(&e, e.m_idDrawBlock);
    }

    template <class T>
    static Zcad::ErrorStatus explode(const T& e, ZcDbVoidPtrArray& entitySet,
                                     bool graphicsWithoutBlock) {
        e.assertReadEnabled();
        if (e.m_bHasProject && tqstyles::isForeignProject(e.m_guidProject)) {
            if (!e.m_idDrawBlock.isNull()) {
                tqstyles::insertDrawBlock(&e, e.m_idDrawBlock);
                return Zcad::eOk;
            }
            if (!graphicsWithoutBlock) return Zcad::eOk;
        }
        tqstyles::explodeIntoGraphics(&e, entitySet);
        return Zcad::eOk;
    }

    template <class T>
    static void list(const T& e) {
        tqstyles::listStyled(e.m_nNumber, e.m_strName, e.m_strDescription, e.m_idStyle,
                             e.m_bErasedFromProject);
    }

    template <class T>
    static void referenceRemoveThis(const T& e) {
        ZcDbObjectIdArray links;
        if (!e.getLinkArray(links)) links.removeAll();
        tqstyles::detachFromLinks(e.objectId(), e.m_arrReferences, links);
    }

    template <class T>
    static bool hasCrossLink(const T& e, const ZcDbObjectId& id) {
        ZcDbObjectIdArray links;
        if (!e.getLinkArray(links)) return false;
        std::set<ZcDbObjectId> path{e.objectId()}, done;
        return tqstyles::crossLinked(links, id, path, done);
    }

    template <class T>
    static bool anyChildErased(T& e) {
        if (e.m_bErasedFromProject) return true;
        for (int kind = 0; kind <= tqstyles::kLastChildKind; ++kind) {
            ZcDbObjectIdArray children;
            if (e.getChildObjects(kind, children) && tqstyles::anyChildErased(children))
                return true;
        }
        return false;
    }

    template <class T>
    static void referenceAppend(T& e, const ZcDbObjectId& id) {
        if (id.isNull() || e.m_arrReferences.contains(id)) return;
        e.m_arrReferences.append(id);
    }

    template <class T>
    static void referenceRemove(T& e, const ZcDbObjectId& id) {
        e.m_arrReferences.remove(id);
    }

    template <class T>
    static const ZcDbObjectIdArray& references(const T& e) {
        return e.m_arrReferences;
    }
};
