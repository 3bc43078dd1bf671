#pragma once
// An extension line: a leader from a base point out to a cross point that
// carries one or two texts (a station, a corner turn). Networks make them in
// memory for their station marks, draw them and delete them. This form keeps
// the line's data and draws the leader itself; the texts' layout along it is
// still to come.
#include "wincore/cstring.h"
#include "zrx/db/zdbentity.h"
#include "zrx/ge/zcgepoint3d.h"

class TqDbExtensionLine : public ZcDbEntity {
public:
    // A null or empty style name is "Standard"; the rest is kept as given.
    TqDbExtensionLine(const ZcGePoint3d& basePoint, const ZcGePoint3d& crossPoint,
                      const CString& firstText, const CString& secondText, bool vertical,
                      const wchar_t* textStyle, bool autoInclination, double textHeight,
                      double spaceHeight);

    ZcGePoint3d GetBasePoint() const;
    ZcGePoint3d GetCrossPoint() const;
    CString GetFirstText() const;
    CString GetSecondText() const;
    bool GetVertical() const;
    CString GetTextStyle() const;
    bool GetAutoInclination() const;
    double GetTextHeight() const;
    double GetSpaceHeight() const;
    void SetTextHeight(double height);

protected:
    // The leader from the base point to the cross point.
    bool subWorldDraw(ZcGiWorldDraw* draw) override;

private:
    ZcGePoint3d m_basePoint;
    ZcGePoint3d m_crossPoint;
    CString m_firstText;
    CString m_secondText;
    bool m_vertical;
    CString m_textStyle;
    bool m_autoInclination;
    double m_textHeight;
    double m_spaceHeight;
};
