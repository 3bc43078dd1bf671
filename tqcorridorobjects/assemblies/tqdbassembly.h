#pragma once
// The template of a corridor cross section, placed in the plan: its
// position, the code style set its subassemblies draw through, and the tree
// that orders them: assembly offsets (the base offset 0 at the position,
// more at distances from it), groups on each offset, and subassembly ids in
// each group, in the order of calculation. The subassemblies are entities
// of their own that name the assembly.
#include <cstdint>

#include "afx/cmap.h"
#include "tqbase/tqbsrxclass.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsassemblyoffset.h"
#include "tqstyles/tqdbbaseview.h"
#include "tqstyles/tqdbstyleentity.h"
#include "zrx/db/zdbgripdata.h"
#include "wincore/wintypes.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/rx/zcarray.h"

class CArchive;
class TqCrMarkerPoint;
class TqDbRedSection;
class TqRsTarget;

class TqDbAssembly : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbAssembly, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 2;
    static constexpr std::int32_t kArchiveVersion = 2;

    // With the base offset 0: no name, at the position, no groups.
    TqDbAssembly();
    // Offsets copied deeply (same subassemblies); the copy needs no
    // recalculation.
    TqDbAssembly(const TqDbAssembly& other);
    TqDbAssembly& operator=(const TqDbAssembly& other);
    ~TqDbAssembly() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;
    bool isPlanar() const override { return true; }

    // ---- Filing
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // A version above 2 answers eMakeMeProxy and reads nothing more; a
    // file without offsets gets the base offset back.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    // The exported archive form (texts, dates with the day before the
    // month, users, position, offsets). 1; 0 for a newer version or an
    // offset that refuses its data.
    int serialize(CArchive& ar);

    // ---- Name
    // In a drawing, made unique among the working drawing's assemblies and
    // kept in the corridor tree; in any case copied to the base offset.
    void setName(const CString& name) override;
    void setNameWithoutCheck(const CString& name);

    // ---- Position and style set
    ZcGePoint2d position() const;
    void setPosition(const ZcGePoint2d& position);
    ZcDbObjectId corridorStyleSet() const;
    void setCorridorStyleSet(const ZcDbObjectId& id);
    bool needsRecalculation() const { return m_needsRecalculation; }
    void setNeedsRecalculation(bool needs) { m_needsRecalculation = needs; }

    // ---- Offsets
    // The position plus the offset's distance; the position for a number
    // no offset has.
    ZcGePoint2d assemblyOffsetPosition(int number) const;
    // The offset nearest to the point (the earlier of equally near ones);
    // 0 when none is nearer than 1e20.
    int numberOfClosestAssemblyOffsetTo(const ZcGePoint2d& point) const;
    int offsetsCount() const;
    // The index must lie below offsetsCount.
    TqRsAssemblyOffset* offsetAt(int index) const;
    TqRsAssemblyOffset* offsetAtNumber(int number) const;

    // ---- Subassemblies in tree order (the list and the map are emptied
    // first; the map holds each id's value under itself).
    void getAllSubassemblies(ZcArray<ZcDbObjectId>& ids) const;
    void getAllSubassemblies(
        CMap<std::int64_t, std::int64_t, std::int64_t, std::int64_t>& map) const;

    // ---- Targets: for each offset its offset (type 3, "O" + number) and
    // elevation (type 4, "E" + number) targets, then every subassembly's
    // in tree order, all new, owned by the caller and given the owner. The
    // array is emptied first (not its targets).
    void getAllTargets(ZcArray<TqRsTarget*>& targets, ZcDbObject* owner) const;

    // ---- Tree edits (open for write). Design sections of the assembly
    // follow: new targets are given to them, removed ones taken out.
    // Hangs the subassembly by its link: on an offset in a new group
    // "Группа n" (the smallest free n), or after the last id of the group
    // holding its base. False, nothing changed, when the subassembly does
    // not open, the offset does not exist or no group holds the base.
    bool addSubassemblyId(const ZcDbObjectId& subassemblyId);
    // Direct dependents take over the removed one's link (their shift
    // stays); a group left empty is deleted. False when not in the tree.
    bool removeSubassembly(TqDbSubassembly* subassembly);
    // Moves the subassembly with its dependents of the same group to the
    // new base: after the base subassembly, or in a new group of the
    // offset. Refused (false, tree and link unchanged) when the id is not in
    // the tree, the offset does not exist, the base is not in the tree, or
    // the base is the moved one or one of its dependents.
    bool cahngeSubassemblyBasePointLink(const ZcDbObjectId& subassemblyId,
                                        const TqDbSubassembly::BasePointLink& link);
    // Every id out of every group; the groups and the entities stay.
    void removeAllSubassemblies();
    // Each subassembly in tree order; a second pass when a marker point
    // subassembly is met. With update each is redisplayed.
    void recalcAllSubassemblies(int update) const;
    // Number: the last offset's plus 1; named left or right by the sign.
    void appendAssemblyOffset(const ZcGePoint2d& offsetElevation);
    // Erases the offset's subassemblies; false for 0 or an unknown number.
    bool removeAssemblyOffset(int number);
    // The first point of every marker point subassembly, by its name.
    void getMarkerPoints(ZcArray<TqCrMarkerPoint>& points) const;
    // Every code once (letter case ignored), in the order of first use.
    void getCodes(ZcArray<CString>& pointCodes, ZcArray<CString>& linkCodes,
                  ZcArray<CString>& shapeCodes) const;
    Zcad::ErrorStatus subErase(bool erasing) override;

    // ---- Graphics: plan views only; a pending recalculation runs at the
    // next drawing that is not a drag.
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    void subViewportDraw(ZcGiViewportDraw*) override {}
    // Every offset's point, whatever the mode.
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    // The position (kind 0) and each offset from index 1 (kind 1).
    struct GripRecord {
        std::int32_t kind = 0;
        std::int32_t index = 0;
    };
    using ZcDbEntity::subGetGripPoints;
    using ZcDbEntity::subMoveGripPointsAt;
    Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double curViewUnitSize,
                                       int gripSize, const ZcGeVector3d& curViewDir,
                                       int bitflags) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                          const ZcGeVector3d& offset, int bitflags) override;
    void subGripStatus(ZcDb::GripStat status) override;
    int gripRecordCount() const { return m_gripRecords.length(); }
    static bool grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                               const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType type,
                               ZcGePoint3d* imageGripPoint, double gripSize);
    static void grip_viewportDraw(ZcDbGripData*, ZcGiViewportDraw*, const ZcDbObjectId&,
                                  ZcDbGripOperations::DrawType, ZcGePoint3d*, int) {}
    // The position moves; the offsets, being relative, do not.
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    // 10 by 10 about the position.
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    // The anchor of the title on the box of the position and the
    // subassemblies' extents; (0, 0) for an unknown anchor.
    ZcGePoint2d acadLocationPoint(TqSt::AnchorLocationType type) const;

private:
    // Each design section of the working drawing that applies this
    // assembly, opened for write (for read when `write` is false).
    template <typename Fn>
    void forEachRedSection(Fn&& fn, bool write = true) const;

    void deleteOffsets();
    // The base offset 0 named like the assembly, when the list is empty.
    void ensureBaseOffset();

    ZcDbObjectId m_corridorStyleSet;
    ZcGePoint2d m_position;
    ZcArray<TqRsAssemblyOffset*> m_offsets;
    mutable ZcArray<GripRecord*> m_gripRecords;
    bool m_needsRecalculation = false;
};
