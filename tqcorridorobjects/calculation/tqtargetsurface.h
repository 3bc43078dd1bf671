#pragma once
// One surface of a surface target: a name and a flag. Flag 0 names a
// cross-section source of the sample line; any other flag names a surface
// whose section the module's surface-section hook computes.
#include <cstdint>

#include "wincore/cstring.h"

class TqTargetSurface {
public:
    TqTargetSurface();
    TqTargetSurface(const CString& name, std::int32_t flag);

    CString name() const;
    void setName(const CString& name);
    std::int32_t flag() const;
    void setFlag(std::int32_t flag);

    // Names compared case-sensitively, and the flags.
    bool operator==(const TqTargetSurface& other) const;
    bool operator!=(const TqTargetSurface& other) const { return !(*this == other); }

private:
    CString m_name;
    std::int32_t m_flag = 0;
};
