#pragma once
// The transition element of an alignment plan: a piece of a clothoid kept by
// its defining values. Every point, length, direction and radius comes from
// the numeric library's spiral value built from them for each query. In
// full-length geometry a spiral between a tangent and a curve hands its
// length over to them and counts zero itself.
#include "tqmathematics/tqgespiral.h"
#include "tqstyles/tqrsplanentity.h"

class TqDbSpiral;

class TqRsPlanEntitySpiral : public TqRsPlanEntity {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 2;
    static constexpr int kDefaultDrawSegmentCount = 10;

    explicit TqRsPlanEntitySpiral(ZcDbObject* pOwner = nullptr);
    TqRsPlanEntitySpiral(const TqRsPlanEntitySpiral& that);
    TqRsPlanEntitySpiral(const ZcGePoint2d& basePoint, double startRadius, double startAngle,
                         double endRadius, double baseLength, double offset);
    explicit TqRsPlanEntitySpiral(const TqGeSpiral& spiral);
    explicit TqRsPlanEntitySpiral(const TqDbSpiral* spiral);
    ~TqRsPlanEntitySpiral() override;
    TqRsPlanEntitySpiral& operator=(const TqRsPlanEntitySpiral& that);

    void set(const TqGeSpiral& spiral);
    void set(const ZcGePoint2d& basePoint, double startRadius, double startAngle, double endRadius,
             double baseLength, double offset);

    ZcGePoint2d basePoint() const { return m_basePoint; }
    void setBasePoint(const ZcGePoint2d& point) {
        m_basePoint = point;
        planGeometryChanged();
    }
    double baseLength() const { return m_baseLength; }
    void setBaseLength(double length) {
        m_baseLength = length;
        planGeometryChanged();
    }
    double startAngle() const { return m_startAngle; }
    void setStartAngle(double angle) {
        m_startAngle = angle;
        planGeometryChanged();
    }
    // Signed: positive for a clockwise spiral; ±1e20 is a straight start.
    double startRadius() const { return m_startRadius; }
    void setStartRadius(double radius) {
        m_startRadius = radius;
        planGeometryChanged();
    }
    double endRadius() const { return m_endRadius; }
    void setEndRadius(double radius) {
        m_endRadius = radius;
        planGeometryChanged();
    }
    double offset() const;
    void setOffset(double offset);

    int isClockWise() const;
    // The angle, in [0, π], between the start and end directions.
    double angle() const;
    // The spiral value of the stored data.
    TqGeSpiral spiral() const;
    // Where the tangents at the two ends meet; unset when they do not.
    ZcGePoint2d intersection() const;
    void setDrawSegmentCount(int count);
    int drawSegmentCount() const { return m_drawSegmentCount; }
    bool blockLength() const;
    void setBlockLength(int on);
    bool addToPrevPI() const;
    void setAddToPrevPI(bool on);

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
    // The polyline of draw() at the elevations the spiral value gives.
    virtual void draw(ZcGiWorldDraw* worldDraw, int) const;

protected:
    // The spiral collapses to its middle point (full length).
    bool useFullLength() const;
    // The spiral is handed over whole to its curve (full length).
    bool useFullLengthInclude() const;

private:
    ZcGePoint2d pointAtFraction(double fraction) const;
    double directionAtFraction(double fraction) const;
    void drawPolyline(ZcGiWorldDraw* worldDraw, bool flat) const;

    ZcGePoint2d m_basePoint{0, 0};
    double m_startAngle = 0;
    double m_startRadius = 0;
    double m_endRadius = 0;
    double m_baseLength = 0;
    double m_offset = 0;
    bool m_blockLength = true;
    int m_drawSegmentCount = kDefaultDrawSegmentCount;
    bool m_addToPrevPI = true;
};
