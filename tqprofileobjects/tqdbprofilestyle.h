#pragma once
// TqDbProfileStyle: how a profile is drawn. For now the settings of curve
// sampling and tangent division that the profile's geometry reads.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"

class TqDbProfileStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileStyle, TqBsAppNameChange);

    // 0 samples curves by count, any other value by step.
    enum FixingType : std::uint8_t {
        kFixingCount = 0,
        kFixingStep = 1,
    };

    TqDbProfileStyle();
    ~TqDbProfileStyle() override;

    FixingType curveFixingType() const;
    void setCurveFixingType(FixingType type);
    std::uint32_t curveSegmentCount() const;
    void setCurveSegmentCount(std::uint32_t count);
    double curveSegmentStep() const;
    void setCurveSegmentStep(double step);
    std::uint32_t tangentSegmentCount() const;
    void setTangentSegmentCount(std::uint32_t count);

private:
    FixingType m_curveFixingType = kFixingCount;
    std::uint32_t m_curveSegmentCount = 20;
    double m_curveSegmentStep = 1.0;
    std::uint32_t m_tangentSegmentCount = 10;
};
