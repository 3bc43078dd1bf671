#pragma once
// The drawer of one point sign at one place of a rule-drawn line: the sign's
// commands run in order as a small drawing program, in the sign's own
// coordinates placed by a model transform (shifted, scaled, turned, then
// set at the position in the plane of the normal).
#include "tqtopoplanobjects/ctpdatatrait.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/ge/zcgevector3d.h"

class ZcDbEntity;
class ZcGiWorldDraw;

class TqTpGiTrait {
public:
    explicit TqTpGiTrait(const CTpDataTrait& sign);
    TqTpGiTrait(const TqTpGiTrait& other);
    TqTpGiTrait& operator=(const TqTpGiTrait& other);
    virtual ~TqTpGiTrait();

    // Direction of the drawn line at the sign, and the element's own angle
    // (radians, about the normal).
    void setDirectionAngle(double angle) { m_directionAngle = angle; }
    void setSignAngle(double angle) { m_signAngle = angle; }
    // The element's scale times the line type scale.
    void setScale(double scale) { m_scale = scale; }
    // The line type scale of the drawn line; line widths follow it only.
    void setOutputScale(double scale) { m_outputScale = scale; }
    void setNormal(const ZcGeVector3d& normal) { m_normal = normal; }
    void setPosition(const ZcGePoint3d& position) { m_position = position; }
    // In the sign's own units, before its scale and rotation.
    void setShift(const ZcGeVector2d& shift) { m_shift = shift; }
    // The entity being drawn: its drawing gives the continuous line type and
    // the standard text style.
    void setOwner(const ZcDbEntity* owner) { m_owner = owner; }

    double directionAngle() const { return m_directionAngle; }
    double signAngle() const { return m_signAngle; }
    const CTpDataTrait& sign() const { return m_sign; }
    double scale() const { return m_scale; }
    double outputScale() const { return m_outputScale; }
    ZcGeVector3d normal() const { return m_normal; }
    ZcGePoint3d position() const { return m_position; }
    ZcGeVector2d shift() const { return m_shift; }
    const ZcDbEntity* owner() const { return m_owner; }

    // Draws the sign and answers true; false (nothing drawn) without an
    // owner in a drawing to take the line type and text style from.
    bool worldDraw(ZcGiWorldDraw* context) const;

private:
    double m_directionAngle = 0.0;
    double m_signAngle = 0.0;
    CTpDataTrait m_sign;
    double m_scale = 1.0;
    double m_outputScale = 1.0;
    ZcGeVector3d m_normal = ZcGeVector3d::kZAxis;
    ZcGePoint3d m_position;
    ZcGeVector2d m_shift;
    const ZcDbEntity* m_owner = nullptr;
};
