#pragma once
// TqRsProfilePVI: one point of vertical intersection of a profile: a station,
// an elevation and the vertical curve that smooths the grade break there. The
// profile owns its PVIs in station order, numbers them and links each to its
// neighbours; the curve is defined by a kind, a condition and its values, and
// its geometry is refitted between the neighbouring grade lines whenever the
// profile recalculates. Grades are fractions (0.02 for two per cent); points
// of the profile plane have x the station and y the elevation. -1e20 is the
// no-value number and (-1e20, -1e20) the no-value point.
#include <cstddef>
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "tqprofileobjects/tqgeparabola.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbenums.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge.h"

class COleVariant;
class TqDbProfile;
class TqDbProfileStyle;
class TqRsDisplayStyle;
class TqStFeatureData;
class TqStValue;
class ZcDbEntity;
class ZcGiWorldDraw;
class TqDbProfileView;
class TqRsPlanEntityCurve;

class TqRsProfilePVI : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 6;

    enum CurveType : std::uint8_t {
        kCurveNone = 0,
        kCurveCircular = 1,
        kCurveParabolic = 2,
        kCurveAsymmetric = 3,
    };
    enum CurveCondition : std::uint8_t {
        kConditionLengthProjection = 0,
        kConditionRadius = 1,
        kConditionThroughPoint = 2,
    };
    enum CurveSide : int {
        kSideNone = 0,
        kSideCrest = 1,
        kSideSag = 2,
    };

    // Filled only while a PVI's name is formatted.
    struct LayoutData {
        int nextCounter = -1;
        TqRsProfilePVI* currentPVI = nullptr;
    };
    static LayoutData layout_data;

    TqRsProfilePVI(double station, double elevation);
    // Every field but the links: a copy has none, an assigned record keeps
    // its own.
    TqRsProfilePVI(const TqRsProfilePVI& other);
    TqRsProfilePVI& operator=(const TqRsProfilePVI& other);
    ~TqRsProfilePVI() override;

    // PVIs live in blocks kept for PVIs: a profile of many PVIs built and
    // dropped again, as a superimposed one is, does not ask the heap for
    // each of them.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    // Every change of the record passes here or through dropOwnerIndex:
    // the owner profile then forgets where its PVIs answer stations.
    void assertWriteEnabled(bool autoUndo = true, bool recordModified = true) override;
    void setOwnerDbObject(ZcDbObject* owner) override;

    // ---- Plain accessors (no recalculation)
    std::uint32_t number() const;
    // Given by the profile when it takes the record.
    void setNumber(std::uint32_t number);
    double station() const;
    double elevation() const;
    ZcGePoint2d position() const;
    bool visibility() const;
    void setVisibility(bool visible);
    bool useInReport() const;
    void setUseInReport(bool use);
    ZcGePoint2d coordinatePlan() const;
    void setCoordinatePlan(const ZcGePoint2d& point);
    CurveType curveType() const;
    CurveCondition curveCondition() const;
    // Neither refits nor checks the condition.
    void setCurveCondition(CurveCondition condition);
    CString descriptionFormatString() const;
    void setDescriptionFormatString(const CString& format);
    TqDbProfile* ownerProfile() const;
    void setOwnerProfile(TqDbProfile* profile);
    TqRsProfilePVI* prevPVI() const;
    TqRsProfilePVI* nextPVI() const;
    // Set only by the owning profile.
    void setPrevPVI(TqRsProfilePVI* pvi);
    void setNextPVI(TqRsProfilePVI* pvi);
    // PVIs before this one along the links.
    int index() const;

    // Every defining field at once; setData recalculates nothing. A number
    // that is not finite, or a curve that would file one, is refused (false)
    // and the record stays as it was: its reader would refuse it.
    void getData(int& visibility, int& useInReport, double& station, double& elevation,
                 int& curveType, int& curveCondition, double& lengthProjection,
                 double& asymmetricLength1, double& asymmetricLength2, double& radius,
                 ZcGePoint2d& throughPoint, double& midShift, ZcGePoint2d& coordinatePlan,
                 ZcGeCircArc2d& circular, TqGeParabola& parabolic, TqGeParabola& asymmetric1,
                 TqGeParabola& asymmetric2) const;
    [[nodiscard]] bool setData(int visibility, int useInReport, double station, double elevation,
                               int curveType, int curveCondition, double lengthProjection,
                               double asymmetricLength1, double asymmetricLength2, double radius,
                               const ZcGePoint2d& throughPoint, double midShift,
                               const ZcGePoint2d& coordinatePlan, const ZcGeCircArc2d& circular,
                               const TqGeParabola& parabolic, const TqGeParabola& asymmetric1,
                               const TqGeParabola& asymmetric2);

    // ---- Setters that recalculate the owner profile; on failure the record
    // and the profile return to what they were and false is answered.
    // Strictly between the neighbours' stations.
    bool setStation(double station, bool recalculate = true);
    bool setElevation(double elevation, bool recalculate = true);
    // No ordering test.
    bool setPosition(const ZcGePoint2d& position, bool recalculate = true);
    // Need the previous (next) PVI.
    bool setGradeIn(double grade, bool recalculate = true);
    bool setGradeOut(double grade, bool recalculate = true);

    // ---- Grades and tangents. rounded != 0 takes the elevations as the
    // drawing rounds them for grades.
    double gradeIn(int rounded = 0) const;
    double gradeOut(int rounded = 0) const;
    double gradeChange(int rounded = 0) const;
    // atPVIs false: the straight part between the curves; true: the whole
    // grade line between the PVIs. Zero length at this PVI without the
    // neighbour.
    ZcGeLineSeg2d tangentBefore(bool atPVIs) const;
    ZcGeLineSeg2d tangentAfter(bool atPVIs) const;
    // That tangent levelled at its higher end; the default segment without
    // the neighbour.
    ZcGeLineSeg2d tangentBeforeDimension(bool atPVIs) const;
    ZcGeLineSeg2d tangentAfterDimension(bool atPVIs) const;
    // The chord from the curve start to the curve end.
    ZcGeLineSeg2d tangent() const;
    bool isGradeInBreak() const;
    bool isGradeOutBreak() const;

    // ---- Profile services
    // Elevation, grade and radius (-1e20 on a tangent) at a station of this
    // PVI's reach, its curve start to the end of its following tangent.
    bool getDataAt(double station, double& elevation, double& grade, double* radius) const;
    // Refits the curve (checkNext: also against the next curve) and tests
    // the stations' order.
    bool isValid(int checkNext) const;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

    // ---- Vertical curves: definitions. Each fits at once; a failed fit
    // leaves the record as it was and answers false.
    bool setCurve(CurveType type, CurveCondition condition, double value1, double value2,
                  double value3);
    bool setCurve(const TqRsProfilePVI* other);
    bool setCurveCircular(CurveCondition condition, double value1, double value2);
    bool setCurveParabolic(CurveCondition condition, double value1, double value2);
    bool setCurveAsymmetric(CurveCondition condition, double length1, double length2,
                            double midShift);
    bool setCurveConditionalRadius(double radius);
    bool setCurveConditionalThroughPoint(const ZcGePoint2d& point);
    bool setCurveConditionalLengthProjection(double length);
    bool setCurveConditionalAsymmetricLengthProjection1(double length);
    bool setCurveConditionalAsymmetricLengthProjection2(double length);
    bool setCurveConditionalAsymmetricMidShift(double shift);
    double curveConditionalRadius() const;
    ZcGePoint2d curveConditionalThroughPoint() const;
    double curveConditionalLengthProjection() const;
    double curveConditionalAsymmetricLengthProjection1() const;
    double curveConditionalAsymmetricLengthProjection2() const;
    double curveConditionalAsymmetricMidShift() const;

    // ---- Fitting; the owner profile's recalculated flag is set on success.
    // The geometry is fitted between the previous curve's end and the next
    // PVI's curve start.
    bool calculate();
    bool calculateCurveCircular();
    bool calculateCurveParabolic();
    bool calculateCurveAsymmetric();
    // Empties the geometry; keeps the kind and the defining values.
    void resetCurve();

    // ---- Refitting from a dragged point: only the defining value changes;
    // the caller recalculates.
    bool setCurveStartPoint(const ZcGePoint2d& point);
    bool setCurveEndPoint(const ZcGePoint2d& point);
    bool setCurveMidPoint(const ZcGePoint2d& point);

    // ---- Points (the PVI's position for no curve or a reset one)
    ZcGePoint2d curveStartPoint() const;
    ZcGePoint2d curveEndPoint() const;
    ZcGePoint2d curveMidPoint() const;
    double curveStartStation() const;
    double curveStartElevation() const;
    double curveEndStation() const;
    double curveEndElevation() const;
    double curveMidStation() const;
    double curveMidElevation() const;
    CurveSide curveSide() const;
    ZcGePoint2d curveExtremumPoint() const;
    bool curveIsExtremumPointExist() const;
    ZcGePoint2d curveHighPoint() const;
    ZcGePoint2d curveLowPoint() const;

    // ---- Measures (0 without a curve unless said)
    double curveRadius() const;
    // (-1e20, -1e20) without a curve.
    ZcGePoint2d curveCenter() const;
    double lengthFull() const;
    double lengthProjection() const;
    double lengthProjectionAsymmetric1() const;
    double lengthProjectionAsymmetric2() const;
    double midShiftAsymmetric() const;
    double curveDomer() const;
    double curveChord() const;
    double curveTangent() const;
    double curveBisector() const;
    ZcGeLineSeg2d curveDimension() const;
    // The largest radius of that kind (kCurveNone: this PVI's kind) that
    // fits between the neighbours; 0 when none does.
    double curveMaxRadius(CurveType type) const;

    // Copies of the stored geometry, whatever the kind.
    ZcGeCircArc2d curveCircular() const;
    TqGeParabola curveParabolic() const;
    TqGeParabola curveAsymmetric1() const;
    TqGeParabola curveAsymmetric2() const;
    // For a circular curve only.
    bool getCurveCircular(ZcGeCircArc2d& arc) const;
    bool getCurveCircular(TqRsPlanEntityCurve& curve) const;

    // Area under the curve and the following tangent within [a, b], every
    // elevation raised by the shift, down to elevation 0; -1e20 for a == b.
    double areaAt(double a, double b, double shift) const;
    // The curve sampled by the style and the following tangent's end.
    void getPolyline(const TqDbProfileStyle* style, ZcGePoint2dArray& points) const;
    // That polyline in the view's drawing coordinates, clipped to its
    // bound, appended to points; true when they then hold two or more.
    bool getPointsForClip(ZcGePoint3dArray& points, TqDbProfileView* view,
                          TqDbProfileStyle* style) const;

    // ---- Drawing in one view with one style: the cross at the PVI, the
    // grade line from the previous curve's end with its arrow, and the
    // curve with its construction lines, each clipped to the view's bound.
    void worldDraw(ZcGiWorldDraw* draw, TqDbProfileView* view, TqDbProfileStyle* style) const;
    // Nothing for a curve of another kind.
    void drawCurveCircular(ZcGiWorldDraw* draw, TqDbProfileView* view,
                           TqDbProfileStyle* style) const;
    void drawCurveParabolic(ZcGiWorldDraw* draw, TqDbProfileView* view,
                            TqDbProfileStyle* style) const;
    void drawCurveAsymmetric(ZcGiWorldDraw* draw, TqDbProfileView* view,
                             TqDbProfileStyle* style) const;

    // ---- The curve and the following tangent as geometry: the nearest
    // point (a curve point only when strictly nearer than the tangent's),
    // the snaps of the nearest part and the crossings, through temporary
    // element entities in the view's drawing.
    double distanceTo(const ZcGePoint2d& point, ZcGePoint2d& closest) const;
    double distanceTo(const ZcGePoint2d& point) const;
    ZcGePoint2d closestPointTo(const ZcGePoint2d& point) const;
    Zcad::ErrorStatus getOsnapPoints(ZcDb::OsnapMode mode, int marker, const ZcGePoint3d& pickPoint,
                                     const ZcGePoint3d& lastPoint, const ZcGeMatrix3d& viewXform,
                                     const ZcDbObjectId& viewId, ZcGePoint3dArray& snapPoints,
                                     ZcDbIntArray& geomIds) const;
    // Each point found once; always eOk.
    Zcad::ErrorStatus intersectWith(const ZcDbEntity* entity, ZcDb::Intersect type,
                                    ZcGePoint3dArray& points, int thisMarker, int otherMarker,
                                    const ZcDbObjectId& viewId) const;

    // ---- Names. The stored text is the user's, or "%def%" (any case) for
    // the profile's default naming: its start, middle or end format with
    // the middle PVIs counted from 1. "ВУ" without an owner.
    CString description() const;
    void setDescription(const CString& text);
    void setNullDescription();
    bool isUserDescription() const;
    // The counter (unless withoutCounter), station and elevation fields of
    // a PVI's name, answered by layout_FeatureGetValue.
    static void connectToPVINameData(TqStFeatureData& data, int withoutCounter);
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);

private:
    void dropOwnerIndex() const;
    void drawCurveCommon(ZcGiWorldDraw* draw, TqDbProfileView* view, TqDbProfileStyle* style,
                         TqRsDisplayStyle* line) const;
    bool applyRecalculating(const TqRsProfilePVI& saved);
    bool refitOrRestore(const TqRsProfilePVI& saved);
    void markRecalculated() const;
    bool fitSegments(ZcGeLineSeg2d& before, ZcGeLineSeg2d& after) const;
    bool hasCurveGeometry() const;
    bool curveEnds(ZcGePoint2d& start, ZcGePoint2d& end) const;
    void sampleCurve(const TqDbProfileStyle* style, ZcGePoint2dArray& points) const;
    Zcad::ErrorStatus readOldFields(ZcDbDwgFiler* filer, std::uint32_t version);
    Zcad::ErrorStatus readFields(ZcDbDwgFiler* filer, std::uint32_t version);
    // Every number the record files is finite, the samples its parabolas
    // file included.
    bool fieldsFinite() const;

    std::uint32_t m_number = 0xFFFFFFFFu;
    double m_station = 0.0;
    double m_elevation = 0.0;
    CurveType m_curveType = kCurveNone;
    CurveCondition m_curveCondition = kConditionLengthProjection;
    bool m_visibility = true;
    ZcGePoint2d m_coordinatePlan{-1e20, -1e20};
    bool m_useInReport = true;
    double m_lengthProjection = 0.0;
    double m_asymmetricLength1 = 0.0;
    double m_asymmetricLength2 = 0.0;
    TqRsProfilePVI* m_prevPVI = nullptr;
    TqRsProfilePVI* m_nextPVI = nullptr;
    double m_asymmetricMidShift = 0.0;
    double m_radius = 0.0;
    ZcGePoint2d m_throughPoint = ZcGePoint2d::kOrigin;
    ZcGeCircArc2d m_curveCircular;
    TqGeParabola m_curveParabolic;
    TqGeParabola m_curveAsymmetric1;
    TqGeParabola m_curveAsymmetric2;
    CString m_description = L"%def%";
    // The samples each parabola (parabolic, asymmetric 1 and 2) was last read
    // through, with the parabola they made (the default one for samples that
    // make none): written back as read while the parabola is still that one.
    // The parabola through rounded samples samples a last digit apart, so
    // that writing its own samples would file other bytes each time a
    // drawing is opened and saved.
    struct FiledParabola {
        TqGeParabola made;
        ZcGePoint2dArray samples;
    };
    FiledParabola m_filedParabolas[3];
};
