#pragma once
// The base of the graph windows in which stations and elevations (or
// offsets and elevations) are drawn at a scale: the profile, section and
// geological section views. It fixes the interface through which labels,
// bands and geology ask any view for its kind, scales, bounds, axes and
// transforms, and keeps the top line of the geological section shown in it.
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleentity.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ge/zcgeboundblock2d.h"
#include "zrx/ge/zcgelineseg2d.h"

namespace TqSt {

enum ViewType : int { kViewProfile = 0, kViewSection = 1, kViewGeologicalSection = 2 };

// The anchor points of a view, as its acadLocationPoint places them.
enum AnchorLocationType : std::uint8_t {
    kAnchorStart = 0,
    kAnchorDiagonalMiddle = 1,
    kAnchorEnd = 2,
    kAnchorTopLeft = 3,
    kAnchorTopCenter = 4,
    kAnchorTopRight = 5,
    kAnchorMiddleLeft = 6,
    kAnchorCenter = 7,
    kAnchorMiddleRight = 8,
    kAnchorBottomLeft = 9,
    kAnchorBottomCenter = 10,
    kAnchorBottomRight = 11,
};

}  // namespace TqSt

class TqDbBaseView : public TqDbStyleEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbBaseView, TqBsAppNameCallback);

    ~TqDbBaseView() override;

    virtual TqSt::ViewType type() = 0;
    virtual ZcDbObjectId planEntityId() = 0;
    virtual double scaleHorizontal() const = 0;
    virtual double scaleVertical() const = 0;
    virtual double scaleGround() const = 0;
    virtual ZcGePoint3d position() = 0;
    virtual bool useFaults() const = 0;
    virtual int getFaultViews(ZcDbVoidPtrArray& views) const = 0;
    virtual bool showTooltip() const = 0;
    virtual ZcGePoint3d transToAcad(double x, double y, bool clip) = 0;
    virtual ZcGePoint3d transToAcad(const ZcGePoint2d& point, bool clip) = 0;
    virtual ZcGePoint2d transToView(const ZcGePoint3d& point) = 0;
    virtual ZcGeBoundBlock2d bound() = 0;
    virtual ZcGeBoundBlock2d acadBound() = 0;
    virtual ZcGeBoundBlock2d acadBoundFull() = 0;
    virtual ZcGeLineSeg2d acadLeftAxe() = 0;
    virtual ZcGeLineSeg2d acadRightAxe() = 0;
    virtual ZcGeLineSeg2d acadTopAxe() = 0;
    virtual ZcGeLineSeg2d acadBottomAxe() = 0;
    virtual ZcGeLineSeg2d acadDiagonal() = 0;
    virtual ZcGePoint2d acadLocationPoint(TqSt::AnchorLocationType anchor) = 0;
    virtual bool showGeology() const = 0;
    virtual bool overloadStyle() const = 0;
    virtual ZcDbObjectId sectionStyleId() = 0;
    virtual ZcGePoint3d transToAcadForGeology(double x, double y) = 0;
    virtual ZcGePoint3d transToAcadForGeology(const ZcGePoint2d& point) = 0;
    virtual ZcGePoint2d transToViewForGeology(const ZcGePoint3d& point) = 0;

    // Transient state the geological section sets while it draws or edits
    // itself in the view: no write assertion.
    void setGeologyTopProfile(const ZcArray<ZcGePoint2d>& points);
    void clearGeologyTopProfile();
    // The top elevation at the view position x, the line's first or last
    // segment prolonged beyond its ends; -1e20 without a line.
    double geologyTopProfileElevationAt(double x) const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    TqDbBaseView();
    // The styled part only: the top line is not copied.
    TqDbBaseView(const TqDbBaseView& other);
    TqDbBaseView& operator=(const TqDbBaseView& other);

private:
    ZcDbPolyline m_geologyTopProfile;
};

// The answer for a view without a geology top line.
inline constexpr double kTqDbNoGeologyTop = -1e20;
