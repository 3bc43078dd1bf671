#pragma once
// The soil class: the main hatch and the hatch of inclusions (pattern name,
// angle in radians, scale and colour) by which the soils of an
// engineering-geological element are shown. Elements name one as their main
// soil and one as the soil of their inclusions; no value is validated.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstyleobject.h"
#include "zrx/cm/zcmcolor.h"

class TqDbGeologyClassGround : public TqDbStyleObject {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyClassGround, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    TqDbGeologyClassGround();
    TqDbGeologyClassGround(const TqDbGeologyClassGround& other);
    TqDbGeologyClassGround& operator=(const TqDbGeologyClassGround& other);
    ~TqDbGeologyClassGround() override;

    CString hatchMainName() const;
    void setHatchMainName(const CString& name);
    double hatchMainAngle() const;
    void setHatchMainAngle(double angle);
    double hatchMainScale() const;
    void setHatchMainScale(double scale);
    ZcCmColor colorMain() const;
    void setColorMain(const ZcCmColor& color);
    CString hatchIncludeName() const;
    void setHatchIncludeName(const CString& name);
    double hatchIncludeAngle() const;
    void setHatchIncludeAngle(double angle);
    double hatchIncludeScale() const;
    void setHatchIncludeScale(double scale);
    ZcCmColor colorInclude() const;
    void setColorInclude(const ZcCmColor& color);

    // With entities referencing the class, redraws the borehole column views
    // and then the geological sections that may show it.
    void referenceUpdate() const override;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    CString m_hatchMainName;
    double m_hatchMainAngle = 0.0;
    double m_hatchMainScale = 1.0;
    ZcCmColor m_colorMain;
    CString m_hatchIncludeName;
    double m_hatchIncludeAngle = 0.0;
    double m_hatchIncludeScale = 1.0;
    ZcCmColor m_colorInclude;
};
