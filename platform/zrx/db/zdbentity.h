#pragma once
// The entity: a database object with graphics, properties (layer, colour,
// linetype, linetype scale, lineweight, visibility) and the editing protocol
// (transform, grips, stretch, snaps, intersections, explode, list). Each
// public operation calls its protected `sub` virtual, which derived
// entities override.
#include <memory>
#include <string>

#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbfullsubentpath.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/db/zdbobject.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgeplane.h"

class ZcGiWorldDraw;
class ZcGiViewportDraw;

class ZcDbEntity : public ZcDbObject {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbEntity);
    ZcDbEntity();
    ~ZcDbEntity() override;

    // The block table record that owns the entity.
    ZcDbObjectId blockId() const { return ownerId(); }

    // Properties.
    ZcCmColor color() const;
    Zcad::ErrorStatus setColor(const ZcCmColor& color, bool doSubents = true);
    std::uint16_t colorIndex() const;
    Zcad::ErrorStatus setColorIndex(std::uint16_t colorIndex, bool doSubents = true);
    // The layer's name; the pointer stays valid while the entity lives.
    const ZCHAR* layer() const;
    ZcDbObjectId layerId() const;
    // A name not in the layer table answers eKeyNotFound.
    Zcad::ErrorStatus setLayer(const ZCHAR* newLayerName, bool doSubents = true,
                               bool allowHiddenLayer = false);
    Zcad::ErrorStatus setLayer(ZcDbObjectId newLayerId, bool doSubents = true,
                               bool allowHiddenLayer = false);
    const ZCHAR* linetype() const;
    ZcDbObjectId linetypeId() const;
    // Virtual, as entities drawn by a rule tied to their line type rebind it.
    virtual Zcad::ErrorStatus setLinetype(const ZCHAR* newLinetypeName, bool doSubents = true);
    virtual Zcad::ErrorStatus setLinetype(ZcDbObjectId newLinetypeId, bool doSubents = true);
    double linetypeScale() const;
    // Virtual, as entities whose geometry depends on the scale recompute it.
    virtual Zcad::ErrorStatus setLinetypeScale(double newLinetypeScale, bool doSubents = true);
    ZcDb::LineWeight lineWeight() const;
    Zcad::ErrorStatus setLineWeight(ZcDb::LineWeight newLineWeight, bool doSubents = true);
    ZcDb::Visibility visibility() const;
    Zcad::ErrorStatus setVisibility(ZcDb::Visibility newVal, bool doSubents = true);
    // The current layer, colour, linetype, scale and lineweight of a database
    // (the working one when null).
    void setDatabaseDefaults(ZcDbDatabase* db = nullptr);
    // Layer, colour, linetype, scale, lineweight and visibility of another entity.
    Zcad::ErrorStatus setPropertiesFrom(const ZcDbEntity* entity, bool doSubents = true);
    // Entities lying in one plane answer true.
    virtual bool isPlanar() const { return false; }
    // The plane the entity lies in; an entity without one answers
    // eNotApplicable.
    virtual Zcad::ErrorStatus getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const;
    // The entity's own coordinate system in world terms; the identity for an
    // entity that keeps its geometry in world coordinates.
    Zcad::ErrorStatus getEcs(ZcGeMatrix3d& retVal) const { return subGetEcs(retVal); }

    // Graphics.
    // Asks for the entity to be drawn again when it closes; with setModified
    // the entity also counts as modified, so reactors and undo hear of it.
    void recordGraphicsModified(bool setModified = true);
    bool worldDraw(ZcGiWorldDraw* mode);
    void viewportDraw(ZcGiViewportDraw* mode);
    Zcad::ErrorStatus highlight(const ZcDbFullSubentPath& subId = kNullSubent,
                                bool highlightAll = false) const;
    Zcad::ErrorStatus unhighlight(const ZcDbFullSubentPath& subId = kNullSubent,
                                  bool highlightAll = false) const;
    bool isHighlighted() const { return m_highlighted; }
    void list() const;

    // Geometry and editing.
    Zcad::ErrorStatus transformBy(const ZcGeMatrix3d& xform);
    Zcad::ErrorStatus getTransformedCopy(const ZcGeMatrix3d& xform, ZcDbEntity*& ent) const;
    Zcad::ErrorStatus getGeomExtents(ZcDbExtents& extents) const;
    Zcad::ErrorStatus explode(ZcDbVoidPtrArray& entitySet) const;
    Zcad::ErrorStatus getGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray& osnapModes,
                                    ZcDbIntArray& geomIds) const;
    Zcad::ErrorStatus getGripPoints(ZcDbGripDataPtrArray& grips, double curViewUnitSize,
                                    int gripSize, const ZcGeVector3d& curViewDir,
                                    int bitflags) const;
    Zcad::ErrorStatus moveGripPointsAt(const ZcDbIntArray& indices, const ZcGeVector3d& offset);
    Zcad::ErrorStatus moveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                       const ZcGeVector3d& offset, int bitflags);
    Zcad::ErrorStatus getStretchPoints(ZcGePoint3dArray& stretchPoints) const;
    Zcad::ErrorStatus moveStretchPointsAt(const ZcDbIntArray& indices, const ZcGeVector3d& offset);
    Zcad::ErrorStatus getOsnapPoints(ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark,
                                     const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                     const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                     ZcDbIntArray& geomIds) const;
    Zcad::ErrorStatus intersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                    ZcGePoint3dArray& points, ZcGsMarker thisGsMarker = 0,
                                    ZcGsMarker otherGsMarker = 0) const;
    Zcad::ErrorStatus intersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                    const ZcGePlane& projPlane, ZcGePoint3dArray& points,
                                    ZcGsMarker thisGsMarker = 0,
                                    ZcGsMarker otherGsMarker = 0) const;
    Zcad::ErrorStatus getSubentPathsAtGsMarker(ZcDb::SubentType type, ZcGsMarker gsMark,
                                               const ZcGePoint3d& pickPoint,
                                               const ZcGeMatrix3d& viewXform, int& numPaths,
                                               ZcDbFullSubentPath*& subentPaths, int numInserts = 0,
                                               ZcDbObjectId* entAndInsertStack = nullptr) const;
    Zcad::ErrorStatus getGsMarkersAtSubentPath(const ZcDbFullSubentPath& subPath,
                                               ZcArray<ZcGsMarker>& gsMarkers) const;
    // A new entity (owned by the caller) of the sub-entity the path names;
    // null for an entity without sub-entities.
    ZcDbEntity* subentPtr(const ZcDbFullSubentPath& id) const { return subSubentPtr(id); }
    // Where the outlines in plan of the two entities' extents cross; the
    // projected form puts the crossings onto the plane along its normal.
    Zcad::ErrorStatus boundingBoxIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                               ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                                               ZcGsMarker otherGsMarker) const {
        return subBoundingBoxIntersectWith(ent, intType, points, thisGsMarker, otherGsMarker);
    }
    Zcad::ErrorStatus boundingBoxIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                               const ZcGePlane& projPlane, ZcGePoint3dArray& points,
                                               ZcGsMarker thisGsMarker,
                                               ZcGsMarker otherGsMarker) const {
        return subBoundingBoxIntersectWith(ent, intType, projPlane, points, thisGsMarker,
                                           otherGsMarker);
    }
    // Removes the sub-entities the paths name; an entity without removable
    // sub-entities answers eNotApplicable.
    Zcad::ErrorStatus deleteSubentPaths(const ZcDbFullSubentPathArray& paths);
    // Grips of one sub-entity, named by its path: an entity without
    // sub-entity grips answers eNotApplicable and moves nothing.
    Zcad::ErrorStatus getGripPointsAtSubentPath(const ZcDbFullSubentPath& path,
                                                ZcDbGripDataPtrArray& grips, double curViewUnitSize,
                                                int gripSize, const ZcGeVector3d& curViewDir,
                                                int bitflags) const {
        return subGetGripPointsAtSubentPath(path, grips, curViewUnitSize, gripSize, curViewDir,
                                            bitflags);
    }
    Zcad::ErrorStatus moveGripPointsAtSubentPaths(const ZcDbFullSubentPathArray& paths,
                                                  const ZcDbVoidPtrArray& gripAppData,
                                                  const ZcGeVector3d& offset, int bitflags) {
        return subMoveGripPointsAtSubentPaths(paths, gripAppData, offset, bitflags);
    }
    void gripStatus(ZcDb::GripStat status) { subGripStatus(status); }
    void subentGripStatus(ZcDb::GripStat status, const ZcDbFullSubentPath& path) {
        subSubentGripStatus(status, path);
    }
    void dragStatus(ZcDb::DragStat status) { subDragStatus(status); }

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;

protected:
    virtual bool subWorldDraw(ZcGiWorldDraw* mode);
    virtual void subViewportDraw(ZcGiViewportDraw* mode);
    virtual Zcad::ErrorStatus subHighlight(const ZcDbFullSubentPath& subId,
                                           bool highlightAll) const;
    virtual Zcad::ErrorStatus subUnhighlight(const ZcDbFullSubentPath& subId,
                                             bool highlightAll) const;
    virtual void subList() const;
    virtual Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform);
    virtual Zcad::ErrorStatus subGetTransformedCopy(const ZcGeMatrix3d& xform,
                                                    ZcDbEntity*& ent) const;
    virtual Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const;
    virtual Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entitySet) const;
    virtual Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& gripPoints,
                                               ZcDbIntArray& osnapModes,
                                               ZcDbIntArray& geomIds) const;
    virtual Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double curViewUnitSize,
                                               int gripSize, const ZcGeVector3d& curViewDir,
                                               int bitflags) const;
    virtual Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbIntArray& indices,
                                                  const ZcGeVector3d& offset);
    virtual Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                                  const ZcGeVector3d& offset, int bitflags);
    virtual Zcad::ErrorStatus subGetStretchPoints(ZcGePoint3dArray& stretchPoints) const;
    virtual Zcad::ErrorStatus subMoveStretchPointsAt(const ZcDbIntArray& indices,
                                                     const ZcGeVector3d& offset);
    virtual Zcad::ErrorStatus subGetOsnapPoints(
        ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark, const ZcGePoint3d& pickPoint,
        const ZcGePoint3d& lastPoint, const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
        ZcDbIntArray& geomIds) const;
    virtual Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                               ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                                               ZcGsMarker otherGsMarker) const;
    virtual Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* ent, ZcDb::Intersect intType,
                                               const ZcGePlane& projPlane, ZcGePoint3dArray& points,
                                               ZcGsMarker thisGsMarker,
                                               ZcGsMarker otherGsMarker) const;
    virtual Zcad::ErrorStatus subGetSubentPathsAtGsMarker(
        ZcDb::SubentType type, ZcGsMarker gsMark, const ZcGePoint3d& pickPoint,
        const ZcGeMatrix3d& viewXform, int& numPaths, ZcDbFullSubentPath*& subentPaths,
        int numInserts, ZcDbObjectId* entAndInsertStack) const;
    virtual Zcad::ErrorStatus subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& subPath,
                                                          ZcArray<ZcGsMarker>& gsMarkers) const;
    virtual Zcad::ErrorStatus subDeleteSubentPaths(const ZcDbFullSubentPathArray& paths);
    virtual Zcad::ErrorStatus subGetEcs(ZcGeMatrix3d& retVal) const;
    virtual ZcDbEntity* subSubentPtr(const ZcDbFullSubentPath& id) const;
    virtual Zcad::ErrorStatus subBoundingBoxIntersectWith(const ZcDbEntity* ent,
                                                          ZcDb::Intersect intType,
                                                          ZcGePoint3dArray& points,
                                                          ZcGsMarker thisGsMarker,
                                                          ZcGsMarker otherGsMarker) const;
    virtual Zcad::ErrorStatus subBoundingBoxIntersectWith(
        const ZcDbEntity* ent, ZcDb::Intersect intType, const ZcGePlane& projPlane,
        ZcGePoint3dArray& points, ZcGsMarker thisGsMarker, ZcGsMarker otherGsMarker) const;
    virtual Zcad::ErrorStatus subGetGripPointsAtSubentPath(const ZcDbFullSubentPath&,
                                                           ZcDbGripDataPtrArray&, double, int,
                                                           const ZcGeVector3d&, int) const {
        return Zcad::eNotApplicable;
    }
    virtual Zcad::ErrorStatus subMoveGripPointsAtSubentPaths(const ZcDbFullSubentPathArray&,
                                                             const ZcDbVoidPtrArray&,
                                                             const ZcGeVector3d&, int) {
        return Zcad::eNotApplicable;
    }
    virtual void subGripStatus(ZcDb::GripStat status) {}
    virtual void subSubentGripStatus(ZcDb::GripStat, const ZcDbFullSubentPath&) {}
    virtual void subDragStatus(ZcDb::DragStat status) {}
    virtual void subSetDatabaseDefaults(ZcDbDatabase* db) {}

private:
    // `name` (or an empty text) kept in the cache; its characters.
    const ZCHAR* cachedName(const std::wstring* name) const;

    ZcCmColor m_color;
    ZcDbObjectId m_layer;
    ZcDbObjectId m_linetype;
    double m_linetypeScale = 1.0;
    ZcDb::LineWeight m_lineWeight = ZcDb::kLnWtByLayer;
    ZcDb::Visibility m_visibility = ZcDb::kVisible;
    mutable bool m_highlighted = false;
    // The text layer() and linetype() last answered, made on first use: most
    // entities are never asked.
    mutable std::unique_ptr<std::wstring> m_nameCache;
};
