/*
 * Plain storage for a name and a flag: nothing here checks either, and the flag takes effect when
 * a surface target calculates its section and chooses where to look up the name.
 */
#include "tqcorridorobjects/tqtargetsurface.h"

TqTargetSurface::TqTargetSurface() = default;

TqTargetSurface::TqTargetSurface(const CString& name, std::int32_t flag)
    : m_name(name), m_flag(flag) {}

CString TqTargetSurface::name() const {
    return m_name;
}

void TqTargetSurface::setName(const CString& name) {
    m_name = name;
}

std::int32_t TqTargetSurface::flag() const {
    return m_flag;
}

void TqTargetSurface::setFlag(std::int32_t flag) {
    m_flag = flag;
}

bool TqTargetSurface::operator==(const TqTargetSurface& other) const {
    return m_name.Compare(other.m_name) == 0 && m_flag == other.m_flag;
}
