#pragma once
// A break point of a railway plan: a vertex where the track turns without a
// curve. It keeps the point, the start and end directions (their difference
// is the turn) and the radius of the filled dot that shows it.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>

#include "tqobjects/tqdbentity.h"
#include "zrx/db/zdbcurve.h"

class TqDbBreak : public TqDbEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbBreak, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbBreak();
    // The values as given: no reduction of the angles, no normalising.
    TqDbBreak(const ZcGePoint3d& position, double startAngle, double endAngle, double displayRadius,
              const ZcGeVector3d& normal);
    TqDbBreak(const TqDbBreak&) = delete;
    TqDbBreak& operator=(const TqDbBreak&) = delete;
    ~TqDbBreak() override;

    // The angles reduced by 2π (keeping their sign), the normal normalised,
    // the radius made positive.
    void set(const ZcGePoint3d& position, double startAngle, double endAngle, double displayRadius,
             const ZcGeVector3d& normal);
    ZcGePoint3d position() const;
    void setPosition(const ZcGePoint3d& position);
    ZcGeVector3d normal() const;
    void setNormal(const ZcGeVector3d& normal);
    double startAngle() const;
    void setStartAngle(double angle);
    double endAngle() const;
    void setEndAngle(double angle);
    void setAngles(double start, double end);
    // Start minus end, reduced by π: strictly between −π and π with the
    // difference's sign.
    double turnAngle() const;
    void setTurnAngle(double turn);
    double displayRadius() const;
    void setDisplayRadius(double radius);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;
    Zcad::ErrorStatus getPlane(ZcGePlane& plane, ZcDb::Planarity& planarity) const override;
    bool model2d(ZcDbVoidPtrArray& entities) const override;
    bool model3d(ZcDbVoidPtrArray& entities) const override;

protected:
    bool subWorldDraw(ZcGiWorldDraw* wd) override;
    void subList() const override;
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subGetTransformedCopy(const ZcGeMatrix3d& xform,
                                            ZcDbEntity*& ent) const override;
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entities) const override;
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbIntArray& indices,
                                          const ZcGeVector3d& offset) override;
    using TqDbEntity::subGetGripPoints;
    using TqDbEntity::subMoveGripPointsAt;

private:
    ZcGePoint3d m_position;
    ZcGeVector3d m_normal = ZcGeVector3d::kZAxis;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
    double m_displayRadius = 0.2;
};
