#pragma once
// The design cross section ("Проектное сечение"): the result of applying one
// assembly at the station of one sample line. It owns the applied assembly
// that holds the computed points, links and shapes, the targets its
// subassemblies' calculators use, and the references that feed the
// calculation (sample line, assembly, profile, code style set); it keeps the
// section plane of the last calculation and the bookkeeping of its
// selection markers and grips.
//
// Offsets and elevations of the points are relative to the origin point:
// offsets along the section (positive to the right of travel), elevations
// above the origin's z, the design elevation at the station.
#include <cstdint>

#include "afx/cmap.h"
#include "tqbase/tqbsrxclass.h"
#include "tqcorridorobjects/tqcrsubassembly.h"
#include "tqcorridorobjects/tqrsappliedassembly.h"
#include "tqcorridorobjects/tqtargetsurface.h"
#include "tqstyles/tqdbstyleentity.h"
#include "wincore/cstring.h"
#include "wincore/wintypes.h"
#include "zrx/db/zdbfullsubentpath.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/ge/zcgevector3d.h"
#include "zrx/rx/zcarray.h"

class TqDbAlignment;
class TqDbAssembly;
class TqDbCrossSection;
class TqDbCorridorCodeStyleSet;
class TqDbEntities;
class TqDbSectionView;
class TqRsTarget;
class ZcDbPolyline;
class ZcDbDimData;
class ZcGePlane;

class TqDbRedSection : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbRedSection, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 4;
    // Origin z and distances while nothing has been found.
    static constexpr double kNoElevation = 1e20;

    // What one selection marker of the last drawing stands for.
    struct GsMarkerData {
        std::int32_t marker = 0;
        // A point, link or shape (TqCr::SubassemblyElementType).
        std::int32_t elementKind = 0;
        // The base subassembly of the applied subassembly that owns it.
        ZcDbObjectId subassemblyId;
        // Null when drawn in the model.
        ZcDbObjectId sectionViewId;
        std::int32_t elementNumber = 0;
    };
    // The application data of one grip handed to the host.
    struct GripRecord {
        enum Kind : std::int32_t { kBasePoint = 0, kCorridorPoint = 1, kCalculatorGrip = 2 };
        explicit GripRecord(Kind kind) : kind(kind) {}
        std::int32_t kind = kBasePoint;
        ZcDbObjectId subassemblyId;
        ZcDbObjectId sectionViewId;
        std::int32_t pointNumber = 0;
        TqCrSubassembly::GripData gripData{};
        // The base subassembly id under which the applied subassembly is
        // found.
        ZcDbObjectId appliedSubassemblyId;
        // Made by the calculator's dimension function; not owned.
        ZcDbDimData* dimension = nullptr;
    };

    TqDbRedSection();
    // Everything but the normal, the markers and the grip records.
    TqDbRedSection(const TqDbRedSection& other);
    TqDbRedSection& operator=(const TqDbRedSection& other);
    ~TqDbRedSection() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

    // ---- Filing. The reader answers eMakeMeProxy for a newer version and
    // the first failing read's status otherwise; a stored target count the
    // stream cannot hold is eInvalidInput. The section's own fields change
    // only when the whole record has been read.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    // ---- Plain data
    ZcGePoint2d insertionPoint() const;
    ZcGePoint3d originPoint() const;
    ZcGeVector3d normal() const;
    double horizontalScale() const;
    double verticalScale() const;
    ZcDbObjectId sampleLineId() const;
    void setSampleLineId(const ZcDbObjectId& id);
    ZcDbObjectId assemblyId() const;
    ZcDbObjectId profileId() const;
    void setProfileId(const ZcDbObjectId& id);
    ZcDbObjectId corridorStyleSet() const;
    void setCorridorStyleSet(const ZcDbObjectId& id);
    TqRsAppliedAssembly& appliedAssembly();
    const TqRsAppliedAssembly& appliedAssembly() const;
    int isModeCalculated() const;
    void setModeCalculated(int calculated);
    // 1 and the record when the marker is known; 0 otherwise.
    int getMarkerData(std::int32_t marker, GsMarkerData& data) const;
    // Null for an unknown marker.
    ZcDbObjectId idSubassemblyByMarkerIndex(std::int32_t marker) const;

    // ---- Targets. The section owns the targets it holds.
    // Without copy the section takes the given targets over.
    void setTargets(const ZcArray<TqRsTarget*>& targets, bool copy);
    void addTargets(const ZcArray<TqRsTarget*>& targets, bool copy);
    // Replaces the held target of the same name (case-sensitive) in place,
    // else appends.
    void addTarget(TqRsTarget* target, bool copy);
    // The held pointers (still owned by the section).
    void getTargets(ZcArray<TqRsTarget*>& targets) const;
    // New copies without owner; the caller owns them and the array.
    ZcArray<TqRsTarget*>* getTargets() const;
    // New copies of the subassembly's targets, described as the
    // subassembly's own applied subassembly describes them.
    ZcArray<TqRsTarget*>* getTargets(const ZcDbObjectId& subassemblyId) const;
    // Appends the held pointers of the subassembly's targets.
    void getTargets(ZcArray<TqRsTarget*>& targets, const ZcDbObjectId& subassemblyId) const;
    // A fresh list from the assembly, each target that matches a held one
    // (subassembly and case-sensitive key) taking the held one's settings.
    void reloadTargets();
    // The assembly's targets and offset positions (and, with takeStyleSet,
    // its code style set).
    void setAssemblyId(const ZcDbObjectId& id, bool takeStyleSet);
    void removeSubassembly(const ZcDbObjectId& subassemblyId);
    // The offset's shift entry and its two targets ("O"/"E" + number, any
    // letter case, bound to no subassembly).
    void removeAssemblyOffset(int number);
    // The surfaces of every surface target, each name and flag once (names
    // compared without regard to letter case).
    void getSurfaceTargetNames(ZcArray<TqTargetSurface>& names) const;
    // Appends the codes of the points, links and shapes not yet listed
    // (letter case ignored).
    void getCodes(ZcArray<CString>& pointCodes, ZcArray<CString>& linkCodes,
                  ZcArray<CString>& shapeCodes) const;

    // ---- Name: in a drawing, a name another design section has is
    // refused and the name stays.
    void setName(const CString& name) override;

    // ---- Calculation at the sample line's station. Nothing happens unless
    // the applied assembly is in the calculated mode. A station without a
    // design elevation (no profile, or one without an elevation there) or
    // that the alignment refuses clears the elements and is reported
    // through the module's rise-event hook.
    void calculate();
    // The calculator's distance from the subassembly to its target surface;
    // 1e20 when nothing could be computed. Keeps the last elevation when
    // the profile gives none.
    double distanceToSurface(const ZcDbObjectId& subassemblyId);
    // At a station of the alignment given, without the sample line and
    // without surface targets.
    void calculateAsImaginaryRS(const ZcDbObjectId& alignmentId, double station);
    double distanceToSurface(const ZcDbObjectId& subassemblyId, const ZcDbObjectId& alignmentId,
                             double station);

    // ---- Geometry queries
    // From section (offset, elevation, 0) to the model at the stored
    // origin; false when the sample line or its alignment does not open.
    bool getTransformMatrix(ZcGeMatrix3d& matrix) const;
    // Least offset with greatest absolute elevation, and the opposite;
    // untouched without points.
    void getBoundaries(ZcGePoint2d& upperLeft, ZcGePoint2d& lowerRight) const;
    // Absolute elevations; both 0 without points.
    void getMinMaxElevations(double& minimum, double& maximum) const;
    // Relative (offset, elevation); 0, untouched, without points.
    int getMinMax2DPoints(ZcGePoint2d& minimum, ZcGePoint2d& maximum) const;
    // The title anchor of the type 0..11 in relative coordinates; (0, 0)
    // for other types and without points.
    ZcGePoint2d acadLocationPoint(int anchorType) const;

    // ---- Envelope by codes, on copies (the section does not change). Side
    // 0 is the lowest line, any other the highest. The caller owns and
    // destroys the link copies and the point copies handed back; the link
    // list is expected empty.
    void getSortedPointsByLinkCode2(const ZcArray<CString>& codes,
                                    ZcArray<TqRsCorridorLink*>& links,
                                    ZcArray<TqRsCorridorPoint*>& points, int side) const;
    // The envelope of the link codes, and the points of the point codes it
    // does not cover, sorted by offset; half 1 keeps the left part, 2 the
    // right, others all.
    void getSortedPointsByPointAndLinkCodes(const ZcArray<CString>& pointCodes,
                                            const ZcArray<CString>& linkCodes,
                                            ZcArray<TqRsCorridorPoint*>& sortedPoints,
                                            ZcArray<TqRsCorridorLink*>& links,
                                            ZcArray<TqRsCorridorPoint*>& ownedPoints, int side,
                                            int half) const;

    // ---- Points by code and transfer. Left lists run in ascending offset,
    // right lists in descending, both from the edge towards the axis; an
    // equal point is not added twice. The arrays are not emptied first.
    void getSortedPointsByPointCode(const CString& code, ZcArray<TqRsCorridorPoint*>& left,
                                    ZcArray<TqRsCorridorPoint*>& right) const;
    void getSortedPointsByPointCodes(const ZcArray<CString>& codes,
                                     ZcArray<TqRsCorridorPoint*>& left,
                                     ZcArray<TqRsCorridorPoint*>& right) const;
    // The links' ends in the order met, each place (within 1e-7) once.
    void getSortedPointsByLinkCode(const CString& code, ZcArray<TqRsCorridorPoint*>& left,
                                   ZcArray<TqRsCorridorPoint*>& right) const;
    // The model points of the links' line, the first point at an offset
    // winning; the array is left alone when the sample line or its
    // alignment does not open.
    void getPoints3DByLinkCodes(const ZcArray<CString>& codes, ZcGePoint3dArray& points) const;
    // The links' line into the cross section's points (open for write):
    // mode 0 their ends by offset, 2 the lowest line, others the highest;
    // elevations absolute. True.
    bool transformToSurfaceByLinkCodes(TqDbCrossSection* crossSection,
                                       const ZcArray<CString>& codes, int mode, bool removeAll);
    // Previews in the sample line's first section view: circles at the
    // points, a polyline along the links' line. False only when the sample
    // line does not open or has no section view.
    bool drawTransformationToSurfaceByPointCodes(const ZcArray<CString>& codes,
                                                 TqDbEntities* entities);
    bool drawTransformationToSurfaceByLinkCodes(const ZcArray<CString>& codes,
                                                ZcDbPolyline* polyline, int mode);

    // ---- Graphics: in every section view of the sample line (plan views
    // only) and in the model across the alignment, one selection marker per
    // element, one number skipped between the views and the model.
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    void subViewportDraw(ZcGiViewportDraw* draw) override;
    // 5 around the link ends in the first section view; nothing without one.
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    // The links' snaps in every section view and in the model.
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    // Calculated: the base grip and the calculators' grips (when the
    // settings show them); edit mode: one grip per corridor point per view.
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
    static void dim_gripDimensionFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                      double gripSize, ZcDbDimDataPtrArray& dimensions);
    static ZcGeVector3d dim_setDimValueFunc(ZcDbDimData* dimension, ZcDbEntity* entity,
                                            double value, const ZcGeVector3d& offset);

    // The element nearest to a plan point over the section views (the
    // first of equally near); the outputs stay when nothing is found. The
    // viewport is not used.
    void getInformationOfClosestElementTo(ZcGiViewportDraw* viewportDraw, const ZcGePoint3d& point,
                                          TqCr::SubassemblyElementType& elementType, CString& codes,
                                          CString& subassemblyName, CString& libraryItemName,
                                          CString& calculatorName);

    // ---- Sub-entities: one class sub-entity (type 5) per marker.
    // Highlights every marker drawn for the subassembly.
    void highlightSubassembly(const ZcDbObjectId& subassemblyId) const;
    Zcad::ErrorStatus subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& subPath,
                                                  ZcArray<ZcGsMarker>& gsMarkers) const override;
    // The paths of every marker of the marker's subassembly; the caller
    // frees the array.
    Zcad::ErrorStatus subGetSubentPathsAtGsMarker(ZcDb::SubentType type, ZcGsMarker gsMark,
                                                  const ZcGePoint3d& pickPoint,
                                                  const ZcGeMatrix3d& viewXform, int& numPaths,
                                                  ZcDbFullSubentPath*& subentPaths, int numInserts,
                                                  ZcDbObjectId* entAndInsertStack) const override;

protected:
    void drawAll(const TqDbCorridorCodeStyleSet* set, ZcGiWorldDraw* draw,
                 const TqDbSectionView* view, bool simple);
    void getSubassemblyGripPoints(ZcDbGripDataPtrArray& grips, double curViewUnitSize, int gripSize,
                                  const ZcGeVector3d& curViewDir, int bitflags) const;
    // The steps of the envelope, in their order.
    void changeLinkPointsByMinOffset(ZcArray<TqRsCorridorLink*>& links, int side) const;
    void sortLinksByMinOffset(ZcArray<TqRsCorridorLink*>& links, int side) const;
    void truncLinksByElevation(ZcArray<TqRsCorridorLink*>& links,
                               ZcArray<TqRsCorridorPoint*>& points, int side) const;
    void sortLinksByElevation(ZcArray<TqRsCorridorLink*>& links, int side) const;
    void removeVerticalPoints(ZcArray<TqRsCorridorLink*>& links, int side) const;
    // 0 when more than one link end in the list is the point, else 1.
    static int isPointUnique(const TqRsCorridorPoint* point,
                             const ZcArray<TqRsCorridorLink*>& links);

    Zcad::ErrorStatus subErase(bool erasing) override;
    void removeAllTargets();

private:
    // The first steps of a calculation: the plan point and direction at the
    // station; false when the alignment refuses the station.
    bool locate(const TqDbAlignment* alignment, double station, ZcGeVector2d& direction);
    // origin z from the profile when it is set and opens.
    void takeProfileElevation(double station);
    bool isElevationMissing() const;
    // The message of a section without a design elevation at the station.
    void reportMissingProfile(double station, TqDbAlignment* alignment) const;
    // The offset positions of every offset but the first into the applied
    // assembly.
    void takeOffsetShifts(const TqDbAssembly* assembly);
    // Evaluates the targets in the plane; surface targets are skipped
    // without the sample line.
    void calculateTargets(const ZcGePlane& plane, bool withSampleLine);
    TqDbAssembly* beginAt(TqDbAlignment* alignment, const ZcDbObjectId& alignmentId, double station,
                          const ZcGeVector2d& direction, bool shifts, bool withSampleLine);

    ZcArray<TqRsTarget*> m_targets{0, 8};
    ZcDbObjectId m_sampleLineId;
    ZcDbObjectId m_assemblyId;
    ZcDbObjectId m_profileId;
    TqRsAppliedAssembly m_applied;
    ZcDbObjectId m_corridorStyleSet;
    ZcGePoint3d m_origin;
    ZcGeVector3d m_normal;
    ZcGePoint2d m_insertionPoint;
    double m_horizontalScale = 0.0;
    double m_verticalScale = 0.0;
    CMap<std::int32_t, std::int32_t, GsMarkerData, const GsMarkerData&> m_markers{10};
    mutable ZcArray<GripRecord*> m_gripRecords{0, 8};
    std::int32_t m_lastMarker = 0;
};
