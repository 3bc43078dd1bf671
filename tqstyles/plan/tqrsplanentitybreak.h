#pragma once
// The angle point of an alignment plan: the direction of travel changes
// there without a curve. It has no length; it keeps its position, the
// direction arriving (start angle) and leaving (end angle) and a lock flag
// for its angle that the alignment's recomputation carries over.
#include <cstddef>

#include "tqstyles/tqrsplanentity.h"

class TqDbBreak;

class TqRsPlanEntityBreak : public TqRsPlanEntity {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsPlanEntityBreak(ZcDbObject* pOwner = nullptr);
    // A plain null is no owner, not a missing host entity.
    explicit TqRsPlanEntityBreak(std::nullptr_t)
        : TqRsPlanEntityBreak(static_cast<ZcDbObject*>(nullptr)) {}
    TqRsPlanEntityBreak(const TqRsPlanEntityBreak& that);
    // The position (x, y) and the two angles of the host break entity.
    explicit TqRsPlanEntityBreak(const TqDbBreak* entity);
    TqRsPlanEntityBreak(const ZcGePoint2d& position, double startAngle, double endAngle);
    ~TqRsPlanEntityBreak() override;
    TqRsPlanEntityBreak& operator=(const TqRsPlanEntityBreak& that);

    ZcGePoint2d position() const;
    void setPosition(const ZcGePoint2d& position);
    double startAngle() const;
    void setStartAngle(double angle);
    double endAngle() const;
    void setEndAngle(double angle);
    // The turning angle in [0, π] for angles given in [0, 2π).
    double angle() const;
    // A positive angle turns to the right.
    void setAngle(double angle);
    bool isClockWise() const;
    bool blockAngle() const;
    void setBlockAngle(int on);

    using TqRsPlanEntity::endAzimuth;
    using TqRsPlanEntity::startAzimuth;
    double startAzimuth() const;
    double endAzimuth() const;

    // Takes position and angles from a host break entity; any other entity
    // changes nothing.
    void set(ZcDbEntity* entity) override;
    TqSt::PlanEntityType type() const override;
    ZcGePoint2d startPoint(int full = 0) const override;
    double startEasting(int full = 0) const override;
    double startNorthing(int full = 0) const override;
    ZcGePoint2d endPoint(int full = 0) const override;
    double endEasting(int full = 0) const override;
    double endNorthing(int full = 0) const override;
    double startStation(int full = 0) const override;
    double endStation(int full = 0) const override;
    double startDirection(int full = 0) const override;
    double endDirection(int full = 0) const override;
    double startAzimuth(int full) const override;
    double endAzimuth(int full) const override;
    void move(const ZcGeVector2d& offset) override;
    void rotateBy(double angle, const ZcGePoint2d& base) override;
    void flip() override;
    TqRsPlanEntity* clone() const override;
    ZcDbEntity* acadEntity() const override;
    ZcGePoint2d pointAtParam(double param) const override;
    ZcGeVector2d directionAtParam(double param) const override;
    double paramAtPoint(const ZcGePoint2d& point) const override;
    int getObjectSplitCurve(const ZcGePoint2d& from, const ZcGePoint2d& to,
                            TqRsPlanEntity*& piece) const override;
    int getObjectSplitCurves(const ZcGePoint2d& at, TqRsPlanEntity*& before,
                             TqRsPlanEntity*& after) const override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    bool isFinite() const override;
    void draw(ZcGiWorldDraw* worldDraw) const override;

private:
    ZcGePoint2d m_position{0, 0};
    double m_startAngle = 0;
    double m_endAngle = 0;
    bool m_blockAngle = true;
};
