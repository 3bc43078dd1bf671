/*
 * Keeps the settings that decide how finely a profile's curves and tangents are divided, each
 * behind a getter with a read check and a setter with a write check. The count and the step for
 * curves are stored side by side, so switching the fixing type loses neither.
 */
#include "tqprofileobjects/tqdbprofilestyle.h"

#include "tqprofileobjects/tqpfglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbProfileStyle, L"TqDbObjectStyle", 0, L"TQDBPROFILESTYLE",
                     {TqPf::kModuleName, L"Стиль профиля", L"\t\t\t\t\t\t "})

TqDbProfileStyle::TqDbProfileStyle() = default;

TqDbProfileStyle::~TqDbProfileStyle() = default;

TqDbProfileStyle::FixingType TqDbProfileStyle::curveFixingType() const {
    assertReadEnabled();
    return m_curveFixingType;
}

void TqDbProfileStyle::setCurveFixingType(FixingType type) {
    assertWriteEnabled();
    // The & promotes the enum to int, hence the cast back; a one-byte value passes the mask
    // unchanged, so 2 would be stored as 2.
    m_curveFixingType = static_cast<FixingType>(type & 0xFF);
}

std::uint32_t TqDbProfileStyle::curveSegmentCount() const {
    assertReadEnabled();
    return m_curveSegmentCount;
}

void TqDbProfileStyle::setCurveSegmentCount(std::uint32_t count) {
    assertWriteEnabled();
    m_curveSegmentCount = count;
}

double TqDbProfileStyle::curveSegmentStep() const {
    assertReadEnabled();
    return m_curveSegmentStep;
}

void TqDbProfileStyle::setCurveSegmentStep(double step) {
    assertWriteEnabled();
    m_curveSegmentStep = step;
}

std::uint32_t TqDbProfileStyle::tangentSegmentCount() const {
    assertReadEnabled();
    return m_tangentSegmentCount;
}

void TqDbProfileStyle::setTangentSegmentCount(std::uint32_t count) {
    assertWriteEnabled();
    m_tangentSegmentCount = count;
}
