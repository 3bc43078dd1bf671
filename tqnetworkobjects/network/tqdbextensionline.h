#pragma once
// An extension line: a leader from a base point to a cross point, continued
// from the cross point by a shelf as long as the longer of its two texts
// (one above the shelf, one below) plus two character gaps. The shelf runs
// along a UCS axis (auto inclination) or along a direction of its own that
// the user turns by dragging the shelf's end. In the texts "$" draws a
// diameter sign and "@" a degree sign. Networks make them for their station
// marks.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqobjects/tqdbentity.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector3d.h"

class ZcGiTextStyle;

class TqDbExtensionLine : public TqDbEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbExtensionLine, TqBsAppNameCallback);

    static constexpr std::int16_t kCurrentVersionNumber = 2;

    TqDbExtensionLine();
    // The shelf directions start as the UCS axes; a null or empty style
    // name is "Standard".
    TqDbExtensionLine(const ZcGePoint3d& basePoint, const ZcGePoint3d& crossPoint,
                      const CString& firstText, const CString& secondText, bool vertical,
                      const wchar_t* textStyle, bool autoInclination, double textHeight,
                      double spaceHeight);

    // Moves the cross point with the base point.
    void SetBasePoint(const ZcGePoint3d& point);
    void SetCrossPoint(const ZcGePoint3d& point);
    ZcGePoint3d GetBasePoint() const;
    ZcGePoint3d GetCrossPoint() const;
    void SetFirstText(const wchar_t* text);
    void SetSecondText(const wchar_t* text);
    CString GetFirstText() const;
    CString GetSecondText() const;
    void SetTextStyle(const wchar_t* name);
    CString GetTextStyle() const;
    void SetTextHeight(double height);
    // 0 stored answers the text style's own size.
    double GetTextHeight() const;
    void SetSpaceHeight(double height);
    double GetSpaceHeight() const;
    // Switching it off lets the next drawing fix the shelf direction anew.
    void SetAutoInclination(bool on);
    bool GetAutoInclination() const;
    void SetVertical(bool vertical);
    bool GetVertical() const;
    void setTemplate(const CString& text);
    CString getTemplate() const;
    bool directionsValid() const { return m_directionsValid; }
    ZcGeVector3d xDirection() const { return m_xDirection; }
    ZcGeVector3d yDirection() const { return m_yDirection; }
    bool isDragging() const { return m_dragging; }

    // The shelf's end (1), or 0 with the point untouched.
    int getSecondPoint(ZcGePoint3d& point) const;

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // Version 1 has no template; a newer version than 2 answers eMakeMeProxy.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
    // Each item must carry its group code; a wrong one is eBadDxfSequence
    // and leaves the line as it was.
    Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;
    // {F65ADBF6-927C-47BE-A1E9-5A343A746715}
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

protected:
    bool subWorldDraw(ZcGiWorldDraw* draw) override;
    // The host's drag state; dragging while it is the drag start.
    void subDragStatus(ZcDb::DragStat status) override;
    // Only the end-point mode, at the base point.
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker marker,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    // The points move; the shelf directions stay.
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entities) const override;
    // Base point, cross point and, without auto inclination, the shelf end.
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbIntArray& indices,
                                          const ZcGeVector3d& offset) override;
    using ZcDbEntity::subGetGripPoints;
    using ZcDbEntity::subMoveGripPointsAt;

private:
    // The width of a text as drawn: marks height + gap, pieces measured
    // with their end blanks as "x".
    virtual double GetTextWidth(const CString& text, double height, double gap,
                                const ZcGiTextStyle& style, ZcGiWorldDraw* draw) const;
    virtual void DrawTextW(const CString& text, double height, double gap,
                           const ZcGeVector3d& direction, const ZcGeVector3d& normal,
                           ZcGePoint3d position, const ZcGiTextStyle& style,
                           ZcGiWorldDraw* draw) const;

    ZcGePoint3d m_basePoint;
    ZcGePoint3d m_crossPoint;
    bool m_autoInclination = false;
    bool m_directionsValid = false;
    ZcGeVector3d m_xDirection = ZcGeVector3d::kXAxis;
    ZcGeVector3d m_yDirection = ZcGeVector3d::kYAxis;
    CString m_textStyle = L"Standard";
    double m_textHeight = 2.0;
    double m_spaceHeight = 1.0;
    CString m_firstText;
    CString m_secondText;
    bool m_vertical = false;
    std::int32_t m_dragState = 1;
    bool m_dragging = false;
    CString m_template;
};
