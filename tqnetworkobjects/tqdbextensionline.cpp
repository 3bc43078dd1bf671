/*
 * Holds the points, texts and layout settings of an extension line and draws its leader. The
 * constructor takes all the data, and only the text height can be changed afterwards through a
 * setter. Drawing uses just the two points, so the texts and their settings are available through
 * the getters but do not affect the picture.
 */
#include "tqnetworkobjects/tqdbextensionline.h"

#include "zrx/gi/zgiworlddraw.h"

TqDbExtensionLine::TqDbExtensionLine(const ZcGePoint3d& basePoint, const ZcGePoint3d& crossPoint,
                                     const CString& firstText, const CString& secondText,
                                     bool vertical, const wchar_t* textStyle, bool autoInclination,
                                     double textHeight, double spaceHeight)
    : m_basePoint(basePoint),
      m_crossPoint(crossPoint),
      m_firstText(firstText),
      m_secondText(secondText),
      m_vertical(vertical),
      m_textStyle(textStyle && *textStyle ? textStyle : L"Standard"),
      m_autoInclination(autoInclination),
      m_textHeight(textHeight),
      m_spaceHeight(spaceHeight) {}

ZcGePoint3d TqDbExtensionLine::GetBasePoint() const {
    return m_basePoint;
}

ZcGePoint3d TqDbExtensionLine::GetCrossPoint() const {
    return m_crossPoint;
}

CString TqDbExtensionLine::GetFirstText() const {
    return m_firstText;
}

CString TqDbExtensionLine::GetSecondText() const {
    return m_secondText;
}

bool TqDbExtensionLine::GetVertical() const {
    return m_vertical;
}

CString TqDbExtensionLine::GetTextStyle() const {
    return m_textStyle;
}

bool TqDbExtensionLine::GetAutoInclination() const {
    return m_autoInclination;
}

double TqDbExtensionLine::GetTextHeight() const {
    return m_textHeight;
}

double TqDbExtensionLine::GetSpaceHeight() const {
    return m_spaceHeight;
}

// The object must be open for write, or be one not yet in a database.
void TqDbExtensionLine::SetTextHeight(double height) {
    assertWriteEnabled();
    m_textHeight = height;
}

bool TqDbExtensionLine::subWorldDraw(ZcGiWorldDraw* draw) {
    const ZcGePoint3d leader[2] = {m_basePoint, m_crossPoint};
    draw->geometry().polyline(2, leader);
    // True tells the graphics system that the drawing is complete, so no separate pass per
    // viewport is requested.
    return true;
}
