#pragma once
// TqDbProfileEntityCurveCircular: a circular vertical curve of a profile, an
// arc in (station, elevation) from a start to an end point about a centre,
// clockwise or not. The radius is measured from the centre to the start;
// every operation that sets the geometry sets the three points together.
// Grades are measured along the direction of travel from start to end.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqdbprofileentity.h"
#include "wincore/wintypes.h"

class ZcDbArc;
class ZcDbPolyline;

class TqDbProfileEntityCurveCircular : public TqDbProfileEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileEntityCurveCircular, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    // The segment count of new curves, and of those made by angles.
    static constexpr std::int32_t kDefaultSegmentCount = 100;
    static constexpr std::int32_t kPolarSegmentCount = 10;

    // The six edit locks, in their filed order.
    enum BlockType : int {
        kBlockLengthProj = 0,
        kBlockRadius = 1,
        kBlockStartPoint = 2,
        kBlockEndPoint = 3,
        kBlockStartGrade = 4,
        kBlockEndGrade = 5,
    };
    static constexpr int kBlockCount = 6;

    TqDbProfileEntityCurveCircular();
    // The host arc's start, end, centre and direction.
    explicit TqDbProfileEntityCurveCircular(const ZcGeCircArc2d& arc);
    // From the centre, the radius and the angles of start and end from the
    // station axis.
    TqDbProfileEntityCurveCircular(const ZcGePoint2d& center, double radius, double startAngle,
                                   double endAngle, bool clockwise);
    TqDbProfileEntityCurveCircular(const TqDbProfileEntityCurveCircular& other);
    TqDbProfileEntityCurveCircular& operator=(const TqDbProfileEntityCurveCircular& other);
    ~TqDbProfileEntityCurveCircular() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

    // ---- The stored geometry
    ZcGePoint2d centerStationElevation() const;
    // Moves the whole arc so that its centre lands on the point.
    void setCenterStationElevation(double station, double elevation);
    void setCenterStationElevation(const ZcGePoint2d& point);
    bool isClockWise() const;
    // The same arc run the other way: start and end swap when the flag
    // changes.
    void setClockWise(bool clockwise);
    // The complementary arc of the circle: the ends stay, the direction turns.
    void negative();
    std::int32_t segmentCount() const;
    void setSegmentCount(std::int32_t count);
    bool blockByType(BlockType type) const;
    void setBlockByType(BlockType type, bool on);

    // ---- Derived quantities
    double radius() const;
    // The angles of the ends about the centre in [0, 2pi): below the
    // centre's elevation measured the long way round.
    double startAngle() const;
    double endAngle() const;
    // The sweep: 2pi for equal angles.
    double totalAngle() const;
    double lengthProj() const;
    double lengthFull() const;
    ZcGePoint2d middlePoint() const;
    bool isCrest() const;
    // At most a half circle, within one half of the circle.
    bool isCurveEnable() const;
    // The top (crest) or bottom point of the circle, always written; whether
    // it lies on the arc.
    bool extremum(ZcGePoint2d& point) const;
    // Unit tangents: backwards from the start, forwards beyond the end.
    ZcGeVector2d startTangent() const;
    ZcGeVector2d endTangent() const;
    double horda() const;
    double domer() const;
    double tangent() const;
    double bisector() const;
    // The same arc drawn about the same centre with the new radius, the
    // ends keeping their angles: 0, or eInvalidInput (nothing changed) for a
    // radius that is not a positive number or an element without a circle.
    int setRadius(double radius);
    // Turns the arc about one end (the start when atStart) until its grade
    // there is the given one. The other end then goes back to its station on
    // the turned circle (keepOtherStation), keeps its radius vector
    // (keepOtherRadius), or else stays where the turn took it, brought onto
    // the horizontal diameter when the arc would leave its half circle;
    // shiftBack then moves the whole arc so that the other end is where it
    // was. False, with nothing changed, when the new grade cannot be reached
    // that way.
    bool rotateByGrade(double grade, bool atStart, bool keepOtherStation, bool shiftBack,
                       bool keepOtherRadius);
    // The grade at one end turned to the given one with the other end, the
    // radius and this end's station kept; false (nothing changed) when no
    // such arc exists.
    bool setStartGrade(double grade);
    bool setEndGrade(double grade);
    // Moves the arc so that its extremum lands on the point.
    void setExtremum(const ZcGePoint2d& point);
    void setExtremum(double station, double elevation);

    // The host arc through start, middle point and end (the whole circle
    // when start and end are equal).
    ZcGeCircArc2d curve() const;
    // The first point of the arc at the station: eOk, or eInvalidInput (3)
    // with the point untouched.
    Zcad::ErrorStatus pointByStation(double station, ZcGePoint2d& point) const;
    // The point where the curve has the grade (along its travel): eOk or 3.
    Zcad::ErrorStatus pointByGrade(double grade, ZcGePoint2d& point) const;
    // The rise per unit of increasing station at the station; false off the
    // arc or where the tangent is vertical.
    bool gradeByStation(double station, double& grade) const;
    bool elevationByStation(double station, double& elevation) const;
    // The arc as a host arc in the station-elevation plane (always counter-
    // clockwise); 1.
    int getDbArc(ZcDbArc& arc) const;

    // The arc in the owner view's drawing: the segment count's points (kept
    // within 1 to 100,000) appended to the new polyline, closed for a whole
    // circle; 0 when the view does not open, else 1.
    int getDbPolyline(ZcDbPolyline& polyline) const;
    // The three points in, or from, the owner view's drawing; the open
    // status when the view does not open.
    Zcad::ErrorStatus getAcadPoints(ZcGePoint3d& start, ZcGePoint3d& end,
                                    ZcGePoint3d& center) const;
    Zcad::ErrorStatus setAcadPoints(const ZcGePoint3d& start, const ZcGePoint3d& end,
                                    const ZcGePoint3d& center);

    // ---- Setting the whole geometry
    // The arc through three points; false (nothing changed) when they make
    // none.
    bool set(const ZcGePoint2d& start, const ZcGePoint2d& middle, const ZcGePoint2d& end);
    // The four values as given.
    void set(const ZcGePoint2d& start, const ZcGePoint2d& center, const ZcGePoint2d& end,
             bool clockwise);
    // As the constructor by angles; the segment count stays.
    void set(const ZcGePoint2d& center, double radius, double startAngle, double endAngle,
             bool clockwise);
    // The circle through both points with the grade at the start (atStart)
    // or at the end; false (nothing changed) when there is none.
    bool set(const ZcGePoint2d& start, const ZcGePoint2d& end, double grade, bool atStart);
    // A circle of the radius through both points, the centre on the side the
    // direction (turned by a negative radius) picks; false when the points
    // are too far apart.
    bool set(const ZcGePoint2d& start, const ZcGePoint2d& end, bool clockwise, double radius);

    // ---- The element's operations
    int profileEntityType() const override { return kCurveCircular; }
    ZcGePoint2d startStationElevation() const override;
    ZcGePoint2d endStationElevation() const override;
    // A new end re-fits the arc through it, the old arc's point at the new
    // chord's middle station, and the other end.
    void setStartStationElevation(const ZcGePoint2d& point) override;
    void setEndStationElevation(const ZcGePoint2d& point) override;
    // The same, 1 when done and 0 (nothing changed) when the point is the
    // other end or the old arc has no point at the chosen station.
    int setStartStationElevation(double station, double elevation);
    int setEndStationElevation(double station, double elevation);
    int setStartStation(double station);
    int setStartElevation(double elevation);
    int setEndStation(double station);
    int setEndElevation(double elevation);
    double startGrade() const override;
    double endGrade() const override;
    double minElevation() const override;
    double maxElevation() const override;
    // The same arc run the other way.
    void flip();
    // On the arc, or with `extended` on its half circle, within the host's
    // equal-point tolerance.
    int isOn(const ZcGePoint2d& point, int extended) const;
    // The area between the curve raised by the shift and elevation 0 over
    // the stations, clipped to the curve's extent in either direction.
    double areaAt(double station1, double station2, double shift) const override;
    ZcGePoint2d pointAtStation(double station) const override;

    bool isClosed() const override;

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

    // The sampled arc as a lightweight or a 3D polyline with the element's
    // properties and a continuous linetype; false (nothing made) when the
    // owner view does not open.
    bool model2d(ZcDbVoidPtrArray& entities) const override;
    bool model3d(ZcDbVoidPtrArray& entities) const override;
    bool isPeriodic() const override;
    Zcad::ErrorStatus getStartPoint(ZcGePoint3d& point) const override;
    Zcad::ErrorStatus getEndPoint(ZcGePoint3d& point) const override;

protected:
    // The sampled arc and its arrow clipped to the owner view's bound;
    // nothing in a view that does not open or uses faults.
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    // A move of the drawing moves the stations and elevations; a matrix
    // that turns is left alone.
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& matrix) override;
    Zcad::ErrorStatus subGetTransformedCopy(const ZcGeMatrix3d& matrix,
                                            ZcDbEntity*& copy) const override;
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entitySet) const override;
    // Its points in the profile and the drawing, length, radius and the
    // grades at both ends.
    void subList() const override;
    // Copied within its drawing like any host object.
    Zcad::ErrorStatus subDeepClone(ZcDbObject* owner, ZcDbObject*& clone, ZcDbIdMapping& idMap,
                                   bool isPrimary) const override;

private:
    // The points sampled evenly along the arc, `count` pieces (kept within
    // 1 to 100,000).
    void samplePoints(std::int32_t count, ZcGePoint2dArray& points) const;
    int refit(bool atStart, const ZcGePoint2d& point);
    // The arc's angle of a point about the centre.
    double angleOf(const ZcGePoint2d& point) const;
    ZcGeVector2d endTangentAt(const ZcGePoint2d& point) const;

    ZcGePoint2d m_start;
    ZcGePoint2d m_end;
    ZcGePoint2d m_center;
    bool m_clockwise = false;
    std::int32_t m_segmentCount = kDefaultSegmentCount;
    bool m_locks[kBlockCount] = {};
};
