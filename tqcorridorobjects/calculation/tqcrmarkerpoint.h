#pragma once
// A named point of a cross section that later subassemblies of the same run
// can find by name: the name and its position (offset, elevation). It
// copies by value.
#include "wincore/cstring.h"
#include "zrx/ge/zcgepoint2d.h"

class TqCrMarkerPoint {
public:
    TqCrMarkerPoint();
    TqCrMarkerPoint(const CString& name, const ZcGePoint2d& point);

    CString name() const;
    void setName(const CString& name);
    ZcGePoint2d point() const;
    void setPoint(const ZcGePoint2d& point);

private:
    CString m_name;
    ZcGePoint2d m_point;
};
