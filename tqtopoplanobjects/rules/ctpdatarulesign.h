#pragma once
// One element of a rule line's repeating pattern: a dash (drawn when its
// length is positive, a gap when negative), a point sign placed along the
// line, or a stretch slot that takes an equal share of what a segment of the
// drawn line leaves over.
#include <cstdint>

#include "tqtopoplanobjects/ctpdatabase.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"

class CTpDataRuleLine;

class CTpDataRuleSign : public CTpDataBase {
public:
    enum Type : std::int32_t { kUnset = 0, kDash = 1, kPointSign = 2, kStretch = 3 };

    // A stretch slot when `type` is 3, otherwise a dash, of that length.
    CTpDataRuleSign(const double& length, const int& type);
    // A point sign of that name, placed with its scale, angle (radians) and
    // shift, offering a grip when `grip` is not 0.
    CTpDataRuleSign(const CString& name, const double& scale, const double& angle,
                    const double& shiftX, const double& shiftY, const int& grip);
    CTpDataRuleSign(const CTpDataRuleSign& other) = default;
    CTpDataRuleSign& operator=(const CTpDataRuleSign& other) = default;
    ~CTpDataRuleSign() override;

    int GetType() const { return m_type; }
    CString GetName() const { return m_name; }
    double GetLength() const { return m_length; }
    double GetScale() const { return m_scale; }
    double GetAngle() const { return m_angle; }
    double GetShiftX() const { return m_shiftX; }
    double GetShiftY() const { return m_shiftY; }
    int IsGrip() const { return m_grip; }
    ZcDbObjectId GetID() const { return m_id; }
    void SetID(const ZcDbObjectId& id) { m_id = id; }

    // 1 when the type is set and a point sign has a name and a scale above 0.
    int IsValidData() const;

    void Dump() const override;
    // Type (Int16), then a dash's or slot's length, or a point sign's name,
    // scale, angle, shift, grip (Bool) and sign object (hard pointer).
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    // 70 type; 40 length; or 1 name, 40 scale, angle, shift x, shift y, 70
    // grip and 340 sign object. The reader takes types 1 to 3 only.
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
    Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;

protected:
    // An unset element, for the readers.
    CTpDataRuleSign();
    friend class CTpDataRuleLine;

private:
    std::int32_t m_type = kUnset;
    CString m_name;
    double m_length = 0.0;
    double m_scale = 1.0;
    double m_angle = 0.0;
    double m_shiftX = 0.0;
    double m_shiftY = 0.0;
    std::int32_t m_grip = 0;
    ZcDbObjectId m_id;
};
