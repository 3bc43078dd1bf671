#pragma once
// TqDbSectionView ("Окно сечения"): the window in which the cross sections
// of one sample line are shown: offsets across the line from left to right
// and elevations from the datum up, each range fixed by the user or taken
// from the data before every drawing, placed at its position and scaled by
// its two scales. It owns its section style set, its data bands, the ids of
// its labels, the marks of crossing alignments, its intertrack dimensions
// and its projection marks; the cross sections and the other modules'
// sections draw themselves into it through its transforms.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbbaseview.h"
#include "wincore/cstring.h"
#include "wincore/wintypes.h"
#include "zrx/db/zdbfullsubentpath.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/rx/zcarray.h"

class COleVariant;
class TqDbSampleLine;
class TqDbSectionStyleSet;
class TqDbSectionViewBandSet;
class TqDbSectionViewGroup;
class TqRsSectionViewAlignmentSet;
class TqRsSectionViewIntertrackSet;
class TqRsSectionViewLabelSet;
class TqRsSectionViewProjectionSet;
class TqStFeatureData;
class TqStValue;

// The record a grip of a section view carries: its kind, the label or
// intertrack it belongs to (-1 for the window's grips), the grip point of an
// intertrack grip and the sub-entity path it was made for.
struct TqSectionViewGripData {
    std::int32_t kind = 0;
    std::int32_t index = -1;
    double x = 0.0, y = 0.0, z = 0.0;
    ZcDbFullSubentPath path;
};

class TqDbSectionView : public TqDbBaseView {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSectionView, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 3;

    // A window -30..30 by 0..20 at the origin, scales 10, offsets dynamic,
    // elevations fixed, its tooltip on, and its six owned objects.
    TqDbSectionView();
    // Fresh owned objects, then the assignment.
    TqDbSectionView(const TqDbSectionView& other);
    // Every persistent field and owned object; the label entities are
    // shared (their ids copied), the drawn segments are not copied, and
    // the view owns its objects again.
    TqDbSectionView& operator=(const TqDbSectionView& other);
    ~TqDbSectionView() override;
    ZcRxObject* clone() const override;

    CString objectTypeName() const override;
    // The class's identifier {D958AD41-D504-4AC5-B39A-19E37F9E7EA0}.
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;
    // A change of letter case alone keeps the name.
    void setName(const CString& name) override;

    // ---- The base view's questions.
    TqSt::ViewType type() override;
    ZcDbObjectId planEntityId() override;
    double scaleHorizontal() const override;
    double scaleVertical() const override;
    double scaleGround() const override;
    ZcGePoint3d position() override;
    bool useFaults() const override;
    int getFaultViews(ZcDbVoidPtrArray& views) const override;
    bool showTooltip() const override;
    // (offset, elevation) to the drawing; the flag is not used.
    ZcGePoint3d transToAcad(double offset, double elevation, bool clip) override;
    ZcGePoint3d transToAcad(const ZcGePoint2d& point, bool clip) override;
    ZcGePoint2d transToView(const ZcGePoint3d& point) override;
    ZcGeBoundBlock2d bound() override;
    ZcGeBoundBlock2d acadBound() override;
    // The window stretched down to the bottom of the last bottom band and
    // up to the top of the last top band.
    ZcGeBoundBlock2d acadBoundFull() override;
    ZcGeLineSeg2d acadLeftAxe() override;
    ZcGeLineSeg2d acadRightAxe() override;
    ZcGeLineSeg2d acadTopAxe() override;
    ZcGeLineSeg2d acadBottomAxe() override;
    ZcGeLineSeg2d acadDiagonal() override;
    ZcGePoint2d acadLocationPoint(TqSt::AnchorLocationType anchor) override;
    bool showGeology() const override;
    bool overloadStyle() const override;
    ZcDbObjectId sectionStyleId() override;
    ZcGePoint3d transToAcadForGeology(double offset, double elevation) override;
    ZcGePoint3d transToAcadForGeology(const ZcGePoint2d& point) override;
    ZcGePoint2d transToViewForGeology(const ZcGePoint3d& point) override;
    // The drawing point back to (offset, elevation); (-1e20, -1e20) when a
    // scale is 0.
    virtual ZcGePoint2d transToOfEl(const ZcGePoint3d& point);

    // ---- Scales and position; stored without checks.
    void setScale(double horizontal, double vertical);
    void setScaleHorizontal(double scale);
    void setScaleVertical(double scale);
    void setPosition(const ZcGePoint3d& position);

    // ---- The window. The setters refuse (false, nothing changed) a left
    // offset above 0, a right one below 0, a datum above the maximum, a
    // maximum below the datum; setOffsetElevation checks nothing.
    double leftOffset() const;
    double rightOffset() const;
    double datumElevation() const;
    double maximumElevation() const;
    double width() const;
    bool setLeftOffset(double offset);
    bool setRightOffset(double offset);
    bool setDatumElevation(double elevation);
    bool setMaximumElevation(double elevation);
    bool setElevationRange(double datum, double maximum);
    bool setOffsetElevation(double left, double right, double datum, double maximum);
    // Inside the ranges within 1e-10.
    bool isOffsetValid(double offset) const;
    bool isElevationValid(double elevation) const;

    bool isOffsetDynamic() const;
    void setOffsetDynamic(bool dynamic);
    bool isElevationDynamic() const;
    void setElevationDynamic(bool dynamic);
    // The ranges from the data: the offsets of the sample line; the
    // elevations of its cross sections' points, widened by the design
    // section's and the geology's bounds of the outside modules' functions,
    // in steps of 5. Both run inside drawing: they write without undo and
    // change nothing while the sample line does not open.
    void updateOffsetDynamic();
    void updateElevationDynamic();
    // The steps of 5 of the dynamic elevations: the datum one or two steps
    // below the lowest elevation, the maximum one or two above the highest;
    // 0 and 20 while either is -1e20.
    static void elevationRangeInSteps(double& datum, double& maximum);

    // ---- What it shows and how.
    ZcDbObjectId sampleLineId() const;
    // Stored without the write check and without undo.
    void setSampleLineId(const ZcDbObjectId& id);
    ZcDbObjectId clipSection() const;
    void setClipSection(const ZcDbObjectId& id);
    CString clipSurface() const;
    bool overrideStyleSet() const;
    void setShowTooltip(bool show);
    void setShowGeology(bool show);
    void setOverloadStyle(bool overload);
    void setSectionStyleId(const ZcDbObjectId& id);
    double groundOffset() const;
    void setGroundOffset(double offset);
    ZcDbObjectId sectionViewGroupId() const;
    void setSectionViewGroupId(const ZcDbObjectId& id);
    bool isGroupView() const;
    // The sample line's design section; null when the line does not open.
    ZcDbObjectId redSectionId() const;

    TqDbSectionStyleSet& sectionStyleSet();
    TqDbSectionViewBandSet& bandSet();
    TqRsSectionViewLabelSet& labelSet();
    TqRsSectionViewAlignmentSet& alignmentSet();
    TqRsSectionViewIntertrackSet& intertrackSet();
    TqRsSectionViewProjectionSet& projectionSet();
    // The marked segments of the last drawing, by selection marker - 1.
    const ZcArray<ZcGePoint2d>& segmentStarts() const { return m_segmentStarts; }
    const ZcArray<ZcGePoint2d>& segmentEnds() const { return m_segmentEnds; }

    // Entry points of the conversion of older drawings' sets: they open the
    // view for write and change nothing else.
    void convertAlignmentSet(TqRsSectionViewAlignmentSet& set);
    void convertIntertrackSet(TqRsSectionViewIntertrackSet& set);
    void convertViewProjectionSet(TqRsSectionViewProjectionSet& set);

    // ---- Values of view names: the alignment's and the line's names and
    // the line's station, for the line set in the module-wide data.
    static void fillLayoutData(TqDbSampleLine* line);
    static void clearLayoutData();
    static void connectToViewNameData(TqStFeatureData& featureData);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);

    // Version 3: the window, scales, dynamic flags, the older clip name and
    // style flag, the style set, clip section, tooltip, group, sample line,
    // the drawn segments, the band, label, alignment, intertrack and
    // projection sets, geology flags, style and ground offset. Versions 1
    // and 2 lack what came later; a newer version answers eMakeMeProxy. The
    // read stops at the first owned object that fails.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    // ---- The host's questions (tqdbsectionviewdraw.cpp,
    // tqdbsectionviewgrips.cpp, tqdbsectionviewerase.cpp).
    bool isPlanar() const override { return true; }
    // The labels, marks and bands as plain entities; with `hide` set they
    // stop showing themselves.
    bool modelLabels(ZcDbVoidPtrArray& entities, int hide) override;
    // Enters the view in its sample line's list of views and in its group,
    // and gives every cross section of the line its override for the view;
    // false when the line must be opened here and does not open.
    bool updateReferences(TqDbSampleLine* line, TqDbSectionViewGroup* group);
    // Grip status 1 frees the records of the sub-entity grips of the path
    // (all of them for a null path).
    void subentGripStatusImpl(ZcDb::GripStat status, const ZcDbFullSubentPath* path);
    int gripDataCount() const { return m_gripDataList.length(); }
    int subentGripDataCount() const { return m_subentGripDataList.length(); }

    // The grip callbacks: the glyph of the grip's kind; the rest do nothing.
    static bool grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                               const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType type,
                               ZcGePoint3d* imageGripPoint, double gripSize);
    static ZcDbGripOperations::ReturnValue grip_hotGripFunc(ZcDbGripData* grip,
                                                            const ZcDbObjectId& entityId,
                                                            int contextFlags);
    static ZcDbGripOperations::ReturnValue grip_hoverFunc(ZcDbGripData* grip,
                                                          const ZcDbObjectId& entityId,
                                                          int contextFlags);
    static ZcDbGripOperations::ReturnValue grip_rtClk(ZcDbGripData* grip,
                                                      const ZcDbObjectId& entityId,
                                                      int contextFlags);
    static void grip_gripOpStatFunc(ZcDbGripData* grip, const ZcDbObjectId& entityId,
                                    ZcDbGripOperations::GripStatus status);
    static void grip_viewportDraw(ZcDbGripData* grip, ZcGiViewportDraw* draw,
                                  const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType type,
                                  ZcGePoint3d* imageGripPoint, int gripSize);
    static const ZCHAR* grip_toolTipFunc(ZcDbGripData* grip);
    static void grip_contextMenuItemIndexFunc(unsigned int index);

protected:
    // The frame by the view style, then the bands; only the axis lines
    // while the host drags. Nothing outside a plan view.
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    Zcad::ErrorStatus subErase(bool erasing) override;
    void subList() const override;
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    // The position and the four corners of the window.
    Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double curViewUnitSize,
                                       int gripSize, const ZcGeVector3d& curViewDir,
                                       int bitflags) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                          const ZcGeVector3d& offset, int bitflags) override;
    void subGripStatus(ZcDb::GripStat status) override;
    Zcad::ErrorStatus subGetSubentPathsAtGsMarker(ZcDb::SubentType type, ZcGsMarker gsMark,
                                                  const ZcGePoint3d& pickPoint,
                                                  const ZcGeMatrix3d& viewXform, int& numPaths,
                                                  ZcDbFullSubentPath*& subentPaths, int numInserts,
                                                  ZcDbObjectId* entAndInsertStack) const override;
    Zcad::ErrorStatus subGetGsMarkersAtSubentPath(const ZcDbFullSubentPath& subPath,
                                                  ZcArray<ZcGsMarker>& gsMarkers) const override;
    Zcad::ErrorStatus subDeleteSubentPaths(const ZcDbFullSubentPathArray& paths) override;
    Zcad::ErrorStatus subGetGripPointsAtSubentPath(const ZcDbFullSubentPath& path,
                                                   ZcDbGripDataPtrArray& grips,
                                                   double curViewUnitSize, int gripSize,
                                                   const ZcGeVector3d& curViewDir,
                                                   int bitflags) const override;
    Zcad::ErrorStatus subMoveGripPointsAtSubentPaths(const ZcDbFullSubentPathArray& paths,
                                                     const ZcDbVoidPtrArray& gripAppData,
                                                     const ZcGeVector3d& offset,
                                                     int bitflags) override;
    void subSubentGripStatus(ZcDb::GripStat status, const ZcDbFullSubentPath& path) override;
    // A marked segment of the view with another entity (20 for none, 1 for
    // a marker the last drawing did not give).
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect intType,
                                       ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect intType,
                                       const ZcGePlane& projPlane, ZcGePoint3dArray& points,
                                       ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    // The position alone moves; scales and ranges stay.
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;

    // A host grip at the point, the record as its data, the view's callbacks
    // (no context menu).
    ZcDbGripData* grip_create(const ZcGePoint3d& point, void* appData) const;

private:
    Zcad::ErrorStatus intersectSegment(const ZcDbEntity* entity, ZcDb::Intersect intType,
                                       const ZcGePlane* plane, ZcGePoint3dArray& points,
                                       ZcGsMarker thisMarker, ZcGsMarker otherMarker) const;
    void freeGripData();

    bool scalesUsable() const;
    void ownObjects();

    ZcGePoint3d m_position;
    double m_leftOffset = -30.0;
    double m_rightOffset = 30.0;
    double m_datumElevation = 0.0;
    double m_maximumElevation = 20.0;
    bool m_offsetDynamic = true;
    bool m_elevationDynamic = false;
    double m_scaleHorizontal = 10.0;
    double m_scaleVertical = 10.0;
    ZcDbObjectId m_clipSection;
    bool m_showTooltip = true;
    ZcDbObjectId m_sampleLineId;
    ZcDbObjectId m_sectionViewGroupId;
    TqDbSectionViewBandSet* m_bandSet;
    TqRsSectionViewLabelSet* m_labelSet;
    TqRsSectionViewAlignmentSet* m_alignmentSet;
    TqRsSectionViewIntertrackSet* m_intertrackSet;
    TqRsSectionViewProjectionSet* m_projectionSet;
    bool m_showGeology = false;
    bool m_overloadStyle = false;
    ZcDbObjectId m_sectionStyleId;
    double m_groundOffset = 0.0;
    CString m_clipSurface;
    bool m_overrideStyleSet = false;
    TqDbSectionStyleSet* m_sectionStyleSet;
    ZcArray<ZcGePoint2d> m_segmentStarts;
    ZcArray<ZcGePoint2d> m_segmentEnds;
    // The records of the grips handed to the host; not filed, not copied.
    mutable ZcArray<TqSectionViewGripData*> m_gripDataList;
    mutable ZcArray<TqSectionViewGripData*> m_subentGripDataList;
};
