#pragma once
// A borehole column view ("Колонка"): one borehole drawn as a row of
// columns side by side to the right of the view's position, each showing
// one kind of the borehole's data down its depth, with a title above. The
// view keeps its placement, its vertical scale, its borehole and its set of
// columns; the view style draws the title and the column styles the
// columns. It converts between the borehole's elevations and the drawing,
// records the selectable segments its columns draw, and answers the host's
// snaps, intersections, grip and transformation from that record.
#include <cstdint>
#include <memory>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbbaseview.h"
#include "tqstyles/tqdbstyleentity.h"
#include "zrx/ge/zcgearrays.h"
#include "zrx/ge/zcgepoint3d.h"

class TqDbGeologyBoreholeViewColumnSet;

class TqDbGeologyBoreholeView : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyBoreholeView, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbGeologyBoreholeView();
    TqDbGeologyBoreholeView(const TqDbGeologyBoreholeView& other);
    // Properties, style part, position, borehole, scale and columns; not the
    // recorded segments.
    TqDbGeologyBoreholeView& operator=(const TqDbGeologyBoreholeView& other);
    ~TqDbGeologyBoreholeView() override;

    ZcRxObject* clone() const override;
    CString objectTypeName() const override;
    // A new name that differs only in letter case leaves the old one.
    void setName(const CString& name) override;

    ZcGePoint3d position() const;
    // A place or scale that is not finite, or beyond 1e150 (where the
    // columns' lengths overflow), is refused (eInvalidInput) and the view
    // keeps its own: its reader would refuse it.
    [[nodiscard]] Zcad::ErrorStatus setPosition(const ZcGePoint3d& position);
    // Does not touch the borehole's list of views (`updateReferences` does).
    ZcDbObjectId boreholeId() const;
    void setBoreholeId(const ZcDbObjectId& id);
    // Changes of the columns need the view open for write.
    TqDbGeologyBoreholeViewColumnSet& columnSet() const;
    double scaleVertical() const;
    [[nodiscard]] Zcad::ErrorStatus setScaleVertical(double scale);

    // The drawing y of an elevation of the borehole, and back; -1e20 outside
    // the borehole (above the mouth or below the bottom), without a borehole
    // or with a vertical scale of 0.
    double transElevationToAcad(double elevation);
    double transAcadToElevation(double y);
    // The borehole's depth; -1e20 without it.
    double boreholeDepth() const;
    // A point of the view's extents by the anchor; (0, 0) for other values.
    ZcGePoint2d acadLocationPoint(TqSt::AnchorLocationType type);
    // Enters the view into its borehole's list of views once.
    void updateReferences();

    // What the last regeneration recorded: segment k is marker k + 1.
    const ZcGePoint2dArray& segmentStarts() const { return m_starts; }
    const ZcGePoint2dArray& segmentEnds() const { return m_ends; }

    // {F79F5FC1-B517-4443-BB26-9609B2435C6D}.
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;
    bool isPlanar() const override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    // While dragged, the frame of its extents; else the title, then every
    // column. False only when the view style does not open.
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    // Leaves its borehole's list (unless the borehole erases it) and enters
    // it again on an unerase.
    Zcad::ErrorStatus subErase(bool erasing) override;
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode osnapMode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    // The position only: scale and widths stay.
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    // One grip, at the position; moving it moves the position.
    Zcad::ErrorStatus subGetGripPoints(ZcDbGripDataPtrArray& grips, double curViewUnitSize,
                                       int gripSize, const ZcGeVector3d& curViewDir,
                                       int bitflags) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                          const ZcGeVector3d& offset, int bitflags) override;
    // The position and every column's box with its title.
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect intType,
                                       const ZcGePlane& projPlane, ZcGePoint3dArray& points,
                                       ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect intType,
                                       ZcGePoint3dArray& points, ZcGsMarker thisGsMarker,
                                       ZcGsMarker otherGsMarker) const override;

private:
    Zcad::ErrorStatus intersect(const ZcDbEntity* entity, ZcDb::Intersect intType,
                                const ZcGePlane* plane, ZcGePoint3dArray& points,
                                ZcGsMarker thisGsMarker, ZcGsMarker otherGsMarker) const;

    ZcGePoint2dArray m_starts;
    ZcGePoint2dArray m_ends;
    ZcGePoint3d m_position;
    ZcDbObjectId m_boreholeId;
    double m_scaleVertical = 5.0;
    std::unique_ptr<TqDbGeologyBoreholeViewColumnSet> m_columnSet;
};
