#pragma once
// The circular-curve element of an alignment plan: an arc kept by its centre,
// its start and end points in the direction of travel and its turning sense.
// Besides the element queries it gives the measures road design works with
// (signed radius, central angle, tangent, chord, 2T - K, bisectrix, degree,
// bulge) and setters that rebuild the arc between its tangent lines or about
// its centre. Measures derived from the radius carry its sign: positive for a
// clockwise (right-hand) curve.
#include "tqstyles/tqrsplanentity.h"
#include "zrx/ge/zcgecircarc2d.h"
#include "zrx/ge/zcgecircarc3d.h"

class ZcDbArc;
class ZcDbCurve;
class TqDbArc;

class TqRsPlanEntityCurve : public TqRsPlanEntity {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 2;

    explicit TqRsPlanEntityCurve(ZcDbObject* pOwner = nullptr);
    TqRsPlanEntityCurve(const TqRsPlanEntityCurve& that);
    explicit TqRsPlanEntityCurve(const ZcDbArc* arc);
    explicit TqRsPlanEntityCurve(const TqDbArc* arc);
    explicit TqRsPlanEntityCurve(const ZcDbCurve* curve);
    explicit TqRsPlanEntityCurve(const ZcGeCircArc2d& arc);
    explicit TqRsPlanEntityCurve(const ZcGeCircArc3d& arc);
    TqRsPlanEntityCurve(const ZcGePoint2d& centre, double radius, double startAngle,
                        double endAngle, int clockwise);
    TqRsPlanEntityCurve(const ZcGePoint2d& start, const ZcGePoint2d& through,
                        const ZcGePoint2d& end);
    TqRsPlanEntityCurve(const ZcGePoint2d& start, const ZcGePoint2d& centre, const ZcGePoint2d& end,
                        int clockwise);
    ~TqRsPlanEntityCurve() override;
    TqRsPlanEntityCurve& operator=(const TqRsPlanEntityCurve& that);

    void set(const ZcGeCircArc2d& arc);
    void set(const ZcGeCircArc3d& arc);
    void set(const ZcGePoint2d& centre, double radius, double startAngle, double endAngle,
             int clockwise);
    void set(const ZcGePoint2d& start, const ZcGePoint2d& through, const ZcGePoint2d& end);
    void set(const ZcGePoint2d& start, const ZcGePoint2d& centre, const ZcGePoint2d& end,
             int clockwise);

    int isClockWise() const;
    ZcGePoint2d centerPoint() const;
    void setCenterPoint(const ZcGePoint2d& point);
    // Positive for a clockwise curve, negative for a counter-clockwise one.
    double radius() const;
    // keepCentre non-zero: the centre and angles stay; else the tangent lines
    // stay. flipAllowed non-zero: a radius of the other sign reverses the curve.
    void setRadius(double radius, int keepCentre, int flipAllowed);
    // Counter-clockwise angles of the start and end points about the centre.
    double startAngle() const;
    void setStartAngle(double angle);
    double endAngle() const;
    void setEndAngle(double angle);
    // Keep the tangent lines: the arc is refitted to start (end) at the
    // projection of the point onto its tangent line.
    void setStartPoint(const ZcGePoint2d& point);
    void setEndPoint(const ZcGePoint2d& point);
    // The central angle, unsigned.
    double angle() const;
    double tangent() const;
    double chord() const;
    // Twice the tangent less the arc length (2T - K).
    double middleOrdinate() const;
    double bisectrix() const;
    double degree() const;
    double bulge() const;
    // The measure setters keep the central angle and the tangent lines.
    void setLength(double length);
    // Mode 0 keeps the start, 2 the end, 1 the middle of the arc.
    void setLength(double length, int mode);
    void setDegree(double degree);
    void setTangent(double tangent);
    void setChord(double chord);
    void setMiddleOrdinate(double middleOrdinate);
    void setBisectrix(double bisectrix);
    // The point of intersection of the tangents at the two ends; (0, 0)
    // when they are parallel.
    ZcGePoint2d intersection(int full = 0) const;
    // The angle, in [0, π], between the start and end directions.
    double angleChange(int full = 0) const;
    // The host arc from the start to the end in the direction of travel.
    ZcGeCircArc2d curve() const;
    void split(TqRsPlanEntityCurve& first, TqRsPlanEntityCurve& second) const;
    bool addToPrevPI() const;
    void setAddToPrevPI(bool on);
    bool blockLength() const;
    void setBlockLength(int on);
    bool blockRadius() const;
    void setBlockRadius(int on);
    bool blockAngle() const;
    void setBlockAngle(int on);

    using TqRsPlanEntity::degree;
    using TqRsPlanEntity::direction;
    using TqRsPlanEntity::pointLocation;
    using TqRsPlanEntity::stationOffset;

    int intersectWith(const ZcGeLine2d& line, ZcGePoint2dArray& points) const override;
    int getSamplePoints(ZcGePoint2dArray& points, TqSt::FixingType mode, double step, int count,
                        int last) const override;
    void set(ZcDbEntity* entity) override;
    TqSt::PlanEntityType type() const override;
    ZcGePoint2d startPoint(int full = 0) const override;
    double startEasting(int full = 0) const override;
    double startNorthing(int full = 0) const override;
    ZcGePoint2d endPoint(int full = 0) const override;
    double endEasting(int full = 0) const override;
    double endNorthing(int full = 0) const override;
    double startStation(int full = 0) const override;
    double startOffset(int full = 0) const override;
    double endStation(int full = 0) const override;
    double endOffset(int full = 0) const override;
    double startDirection(int full = 0) const override;
    double endDirection(int full = 0) const override;
    double startAzimuth(int full = 0) const override;
    double endAzimuth(int full = 0) const override;
    double startDegree() const override;
    double endDegree() const override;
    double length(int full = 0) const override;
    void move(const ZcGeVector2d& offset) override;
    void rotateBy(double angle, const ZcGePoint2d& base) override;
    void flip() override;
    TqRsPlanEntity* clone() const override;
    ZcDbEntity* acadEntity() const override;
    ZcGePoint2d stationOffset(const ZcGePoint2d& point) const override;
    ZcGePoint2d pointLocation(double station, double offset) const override;
    ZcGeVector2d direction(double station) const override;
    double degree(double station) const override;
    int getObjectSplitCurve(const ZcGePoint2d& from, const ZcGePoint2d& to,
                            TqRsPlanEntity*& piece) const override;
    int getObjectSplitCurves(const ZcGePoint2d& at, TqRsPlanEntity*& before,
                             TqRsPlanEntity*& after) const override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    bool isFinite() const override;
    void draw(ZcGiWorldDraw* worldDraw) const override;
    virtual void set(const ZcDbEntity* entity);

protected:
    // Half of the neighbouring spiral belongs to the curve (full length).
    bool useFullLengthStart() const;
    bool useFullLengthEnd() const;
    // The whole neighbouring spiral belongs to the curve (full length).
    bool useFullLengthIncludeStart() const;
    bool useFullLengthIncludeEnd() const;

private:
    void takeArc(const ZcGeCircArc2d& arc);
    // The unit tangent in the direction of travel at a point of the circle.
    ZcGeVector2d travelTangentAt(const ZcGePoint2d& point) const;
    double ownStartDirection() const;
    double ownEndDirection() const;
    double ownLength() const;

    ZcGePoint2d m_center{0, 0};
    ZcGePoint2d m_start{0, 0};
    ZcGePoint2d m_end{0, 0};
    bool m_clockwise = false;
    bool m_addToPrevPI = true;
    bool m_blockLength = true;
    bool m_blockRadius = true;
    bool m_blockAngle = true;
};
