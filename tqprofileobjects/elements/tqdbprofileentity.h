#pragma once
// TqDbProfileEntity: one tangent or vertical curve of a profile as a curve
// entity, in (station, elevation). A profile builds its elements as
// temporary entities on the heap, not in a drawing, and deletes them or
// hands them to the caller. The owner view is the profile view through
// which an element maps its stations and elevations to drawing points.
//
// This is the element family as the profile itself needs it: its kinds,
// ends, grades, station extent, links and the area under it.
#include <algorithm>
#include <cstdint>
#include <string>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstylecurve.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ge.h"

class TqDbAlignment;
class TqDbProfileView;
class TqStValueDouble;
class ZcDbAlignedDimension;
class ZcDbDimData;
class ZcDbDimension;
class TqDbProfileEntityCurveAsymmetric;
class TqDbProfileEntityCurveCircular;
class TqDbProfileEntityCurveParabolic;

class TqDbProfileEntity : public TqDbStyleCurve {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileEntity);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    enum ProfileEntityType : int {
        kTangent = 0,
        kCurveCircular = 1,
        kCurveParabolic = 2,
        kCurveAsymmetric = 3,
    };

    ~TqDbProfileEntity() override;

    virtual int profileEntityType() const = 0;
    virtual ZcGePoint2d startStationElevation() const = 0;
    virtual ZcGePoint2d endStationElevation() const = 0;
    virtual void setStartStationElevation(const ZcGePoint2d& point) = 0;
    virtual void setEndStationElevation(const ZcGePoint2d& point) = 0;
    virtual double startGrade() const = 0;
    virtual double endGrade() const = 0;
    // The area between the element raised by the shift and elevation 0 over
    // [a, b] clipped to the element's stations; 0 outside.
    virtual double areaAt(double a, double b, double shift) const = 0;

    // The element's point at a station of its extent.
    virtual ZcGePoint2d pointAtStation(double station) const = 0;

    // The element in its owner view's drawing coordinates: points along it
    // (a straight element its two ends, a curve 64 pieces by station); false
    // when the view does not open.
    virtual bool drawingPoints(ZcGePoint3dArray& points) const;
    // The host's curve protocol, answered in the owner view's drawing
    // coordinates along those points.
    Zcad::ErrorStatus getClosestPointTo(const ZcGePoint3d& givenPoint, ZcGePoint3d& pointOnCurve,
                                        bool extend = false) const override;

    // The lowest and highest elevation along the element (its ends and 256
    // pieces between them; a kind with a closed form answers exactly).
    virtual double minElevation() const;
    virtual double maxElevation() const;
    // Whether two element objects stand for the same part of one profile:
    // the same object, or built from the same profile, PVI and position.
    virtual bool isSamePartProfileEntity(const TqDbProfileEntity* other) const;

    double startStation() const;
    double endStation() const;
    double startElevation() const;
    double endElevation() const;
    double minStation() const;
    double maxStation() const;

    ZcDbObjectId ownerView() const;
    void setOwnerView(const ZcDbObjectId& id);
    bool isArrowVisible() const;
    void setArrowVisible(bool visible);
    // The next four are plain: the profile fills them on elements that are
    // not in a drawing, and none of them is filed. The indexes keep their
    // low 16 bits.
    int indexPVI() const;
    void setIndexPVI(int index);
    int indexSegment() const;
    void setIndexSegment(int index);
    ZcDbObjectId idProfile() const;
    void setIdProfile(const ZcDbObjectId& id);
    // The owner view's alignment opened for read (the caller closes it);
    // null when the view or its alignment does not open.
    TqDbAlignment* alignment() const;
    // The element as that kind, untested: the caller tests the kind first.
    TqDbProfileEntityCurveCircular* asCurveCircular();
    TqDbProfileEntityCurveParabolic* asCurveParabolic();
    TqDbProfileEntityCurveAsymmetric* asCurveAsymmetric();

    // The record every grip of an element carries. The element owns its
    // records, and each record the dimension data made for its grip: they
    // are freed when the host is done with the dimensions or deletes the
    // grips, at the latest with the element.
    struct GripRecord {
        GripRecord() = default;
        GripRecord(const GripRecord&) = delete;
        GripRecord& operator=(const GripRecord&) = delete;
        ~GripRecord();
        void freeDimensions();

        // The dimensions shown for the grip last.
        ZcArray<ZcDbDimData*> dimensions;
        // The drawing direction the grip stands off the curve in, for the
        // kinds that do; zero for the others.
        ZcGeVector2d direction;
        int kind = 0;
        CString tooltip;
        ZcArray<ZcDbDimData*> made;
    };

    int gripRecordCount() const { return m_gripRecords.length(); }
    static const ZCHAR* grip_toolTipFunc(ZcDbGripData* grip);

    // An aligned dimension of the working drawing's defaults in the XY
    // plane, shown while a grip is edited (the caller owns it).
    static ZcDbAlignedDimension* dim_createAlignDimension(const ZcGePoint3d& xLine1Point,
                                                          const ZcGePoint3d& xLine2Point,
                                                          const ZcGePoint3d& dimLinePoint,
                                                          const CString& text);
    static void dim_updateAlignDimension(ZcDbAlignedDimension* dimension,
                                         const ZcGePoint3d& xLine1Point,
                                         const ZcGePoint3d& xLine2Point,
                                         const ZcGePoint3d& dimLinePoint, const CString& text);
    // A distance as the drawing's distance value shows it; without drawing
    // settings to the drawing's linear precision.
    static CString distanceText(double value, const ZcDbDatabase* db);
    // A grade as the drawing's grade value shows it; the grade value's
    // defaults in a drawing without settings.
    static CString gradeText(double grade, const ZcDbDatabase* db);

    // The style curve's fields, then the element's own block.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    // The element's own block: version, owner view, arrow flag.
    Zcad::ErrorStatus dwgOutFieldsWithoutBaseClass(ZcDbDwgFiler* filer) const;
    Zcad::ErrorStatus dwgInFieldsWithoutBaseClass(ZcDbDwgFiler* filer);

protected:
    // Takes the element out of its owner view's list, on an erase and on an
    // un-erase taking it back in; nothing while undoing, nor when the view
    // erases its elements itself.
    Zcad::ErrorStatus subErase(bool erasing) override;
    // Crossings in the owner view's drawing coordinates, with host entities
    // and with other elements (each in its own view).
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect type,
                                       ZcGePoint3dArray& points, ZcGsMarker thisMarker,
                                       ZcGsMarker otherMarker) const override;
    Zcad::ErrorStatus subIntersectWith(const ZcDbEntity* entity, ZcDb::Intersect type,
                                       const ZcGePlane& plane, ZcGePoint3dArray& points,
                                       ZcGsMarker thisMarker,
                                       ZcGsMarker otherMarker) const override;

    // The (station, elevation) shift a drawing transform stands for: its
    // move when it does not turn (a and b its first row's entries, the move
    // taken through them); false for a turning one, which elements ignore.
    bool moveShiftOf(const ZcGeMatrix3d& matrix, ZcGeVector2d& shift) const;
    // One side from `from` to `to` clipped to the bound and drawn where a
    // part of it remains, with sub-entity marker -1.
    static void drawClippedSide(ZcGiWorldDraw* draw, const ZcGeBoundBlock2d& bound,
                                ZcGePoint3d from, ZcGePoint3d to);
    // A direction arrow's head clipped to the bound: the tip and the base
    // side, `across` to either side of the base.
    static void drawClippedArrowHead(ZcGiWorldDraw* draw, const ZcGeBoundBlock2d& bound,
                                     const ZcGePoint3d& tip, const ZcGePoint3d& base,
                                     const ZcGeVector3d& across);
    // A curve's arrow from base to tip in (station, elevation), its base
    // side `width` drawing units to either side, through the open owner view.
    void drawCurveArrow(ZcGiWorldDraw* draw, TqDbProfileView& view, const ZcGeBoundBlock2d& bound,
                        const ZcGePoint2d& tip, const ZcGePoint2d& base, double width) const;
    // The grip records: freed with the grips, their dimension data when the
    // host is done with the dimensions.
    void subGripStatus(ZcDb::GripStat status) override;
    // Whether the record is one of this element's (a record the host hands
    // back after the grips were deleted is not).
    GripRecord* ownGripRecord(void* record) const;
    void freeGripRecords();
    // A new grip at the point carrying the record (kept in the element's
    // list), drawn and dimensioned by the kind's callbacks.
    ZcDbGripData* makeGrip(const ZcGePoint3d& point, GripRecord* record, GripWorldDrawPtr draw,
                           GripDimensionPtr dimension) const;
    // Several grips dragged at once: one dimension could not show them
    // all, so their dimensions are hidden.
    void hideDragDimensions(const ZcDbVoidPtrArray& records) const;
    // Dimension data, editable and focal, for the dimension of the grip's
    // record, handed to the host's list and kept in the record; a typed
    // value goes to the set function.
    static void appendGripDimension(const ZcDbObjectId& entityId, ZcDbDimension* dimension,
                                    DimDataSetValueFuncPtr setValue, GripRecord* record,
                                    ZcArray<ZcDbDimData*>& dimensionData);
    // The drawing's value of the type (distance 3, grade 10), or null.
    static const TqStValueDouble* valueFormat(int type, const ZcDbDatabase* db);
    // A typed value as the user typed it, read back by the drawing's value
    // of the type in stored units (as it is without drawing settings);
    // false when it does not read or is not finite.
    static bool readTypedValue(double value, int type, const ZcDbDatabase* db, double& result);
    // The step the off-curve grips stand at: VIEWSIZE / 100 (1 when the
    // variable does not read).
    static double gripViewStep();
    // The drawing vector's direction in the XY plane; zero for none.
    static ZcGeVector2d gripUnit(const ZcGeVector3d& vector);
    static ZcGeVector3d gripFlat(const ZcGeVector2d& vector) {
        return ZcGeVector3d(vector.x, vector.y, 0.0);
    }

    // The snaps of a host curve standing for the element in (station,
    // elevation): the pick, last and already found points are taken there
    // through the fault sub-views, the found ones back; the open status
    // when the owner view does not open.
    Zcad::ErrorStatus snapsThroughView(const ZcDbCurve& curve, ZcDb::OsnapMode osnapMode,
                                       ZcGsMarker gsSelectionMark, const ZcGePoint3d& pickPoint,
                                       const ZcGePoint3d& lastPoint, const ZcGeMatrix3d& viewXform,
                                       ZcGePoint3dArray& snapPoints, ZcDbIntArray& geomIds) const;
    // The drawing points as a lightweight polyline at elevation 0, or a
    // simple open 3D polyline, with the element's properties and the
    // continuous linetype, alone in the list.
    void modelFromPoints(const ZcGePoint3dArray& points, bool threeD,
                         ZcDbVoidPtrArray& entities) const;
    // A piece of another kind takes the element's properties, owner view,
    // arrow flag, indexes and profile.
    void copyProfileEntityFieldsTo(TqDbProfileEntity& piece) const;
    // What a copy of the element draws, as host entities with its
    // properties (the caller owns them).
    Zcad::ErrorStatus explodeByDrawing(ZcDbVoidPtrArray& entitySet) const;
    // The listing's number format, "%.Nf" with the working drawing's
    // linear precision.
    static std::wstring listNumberFormat();
    // The listing's two coordinate blocks for the labelled points (each
    // label holds two "%s"): stations and elevations as texts over the
    // owner view's alignment, then, when the view opens, the drawing X and
    // Y in the number format.
    void listCoordinates(const wchar_t* const labels[], const ZcGePoint2d points[],
                         int count) const;

    TqDbProfileEntity();
    TqDbProfileEntity(const TqDbProfileEntity& other);
    TqDbProfileEntity& operator=(const TqDbProfileEntity& other);

    // The area under y(x) + shift down to 0 over [a, b] clipped to the
    // element, taken as a positive amount on either side of 0.
    template <class Height>
    double areaUnder(double a, double b, double shift, Height&& height) const;

private:
    mutable ZcArray<GripRecord*> m_gripRecords;
    ZcDbObjectId m_ownerView;
    bool m_arrowVisible = true;
    std::uint16_t m_indexPVI = 0;
    std::uint16_t m_indexSegment = 0;
    ZcDbObjectId m_idProfile;
};

// Composite Simpson over fine pieces of |y + shift|: exact for a parabola
// that does not cross 0, and within rounding for the flat arcs of profiles.
template <class Height>
double TqDbProfileEntity::areaUnder(double a, double b, double shift, Height&& height) const {
    if (a > b) std::swap(a, b);
    const double from = std::max(a, minStation());
    const double to = std::min(b, maxStation());
    if (!(to > from)) return 0.0;
    constexpr int kPieces = 256;
    const double h = (to - from) / kPieces;
    auto f = [&](double x) {
        const double y = height(x) + shift;
        return y < 0.0 ? -y : y;
    };
    double sum = f(from) + f(to);
    for (int i = 1; i < kPieces; ++i) sum += f(from + i * h) * (i % 2 ? 4.0 : 2.0);
    return sum * h / 3.0;
}
