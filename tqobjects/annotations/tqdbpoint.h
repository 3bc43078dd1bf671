#pragma once
// The survey point of the topographic plan: a marker symbol at the point's
// plan position and, at a separate text position, a description block of up
// to four lines (number, elevation, description text, name), optionally
// joined to the marker by a leader with an arrowhead. It also carries three
// free codes. The point draws itself entirely and files itself in DWG and
// in DXF.
#include "tqbase/tqbsrxclass.h"
#include <cstddef>
#include <cstdint>

#include "tqobjects/tqdbentity.h"
#include "wincore/sharedtext.h"
#include "zrx/cm/zcmcolor.h"

class ZcDbDxfFiler;

class TqDbPoint : public TqDbEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbPoint, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 4;
    // The unset elevation.
    static constexpr double kUnsetElevation = -1e20;

    TqDbPoint();
    TqDbPoint(const TqDbPoint&) = delete;
    TqDbPoint& operator=(const TqDbPoint&) = delete;
    ~TqDbPoint() override;
    // Points come from blocks of many: a survey holds a million of them.
    static void* operator new(std::size_t size);
    static void operator delete(void* point, std::size_t size) noexcept;

    ZcGePoint3d GetMarkerPosition() const;
    // While the point is being placed the first time, the description block
    // goes with the marker.
    void SetMarkerPosition(const ZcGePoint3d& point);
    double GetMarkerSize() const;
    void SetMarkerSize(double size);
    // Symbol kinds 0..5: dot, none, upright cross, diagonal cross, tick,
    // survey mark.
    int GetMarkerType() const;
    void SetMarkerType(int kind);
    int GetMarkerCircle() const;
    void SetMarkerCircle(int on);
    int GetMarkerSquare() const;
    void SetMarkerSquare(int on);
    int GetMarkerFill() const;
    void SetMarkerFill(int on);
    int GetMarkerSizeFlag() const;
    void SetMarkerSizeFlag(int on);
    int GetMarkerViewFlag() const;
    void SetMarkerViewFlag(int on);
    int GetMarkerAngleByDesc() const;
    void SetMarkerAngleByDesc(int on);
    std::uint32_t markerStyleBits() const;
    std::uint32_t markerOptions() const;
    std::uint32_t descFlags() const;

    int GetDescVisibleNumber() const;
    void SetDescVisibleNumber(int on);
    int GetDescVisibleElevation() const;
    void SetDescVisibleElevation(int on);
    int GetDescVisibleText() const;
    void SetDescVisibleText(int on);
    int GetDescVisibleName() const;
    void SetDescVisibleName(int on);
    int GetLeaderVisible() const;
    void SetLeaderVisible(int on);

    ZcGePoint3d GetDescPosition() const;
    void SetDescPosition(const ZcGePoint3d& point);
    double GetDescTextRotate() const;
    void SetDescTextRotate(double angle);
    int GetDescNumber() const;
    void SetDescNumber(int number);
    double GetDescElevation() const;
    void SetDescElevation(double elevation);
    CString GetDescText() const;
    // Keeps the first 255 characters.
    void SetDescText(const CString& text);
    CString GetName() const;
    void SetName(const CString& name);
    CString GetCode1() const;
    CString GetCode2() const;
    CString GetCode3() const;
    void SetCode1(const CString& code);
    void SetCode2(const CString& code);
    void SetCode3(const CString& code);
    ZcCmColor GetDescColorNumber() const;
    ZcCmColor GetDescColorElevation() const;
    ZcCmColor GetDescColorText() const;
    ZcCmColor GetDescColorName() const;
    void SetDescColorNumber(const ZcCmColor& color);
    void SetDescColorElevation(const ZcCmColor& color);
    void SetDescColorText(const ZcCmColor& color);
    void SetDescColorName(const ZcCmColor& color);
    CString GetDescStyle() const;
    // Only a style the working drawing holds is taken.
    void SetDescStyle(const CString& name);
    double GetDescHeight() const;
    void SetDescHeight(double height);
    ZcGeVector3d GetNormal() const;
    void SetNormal(const ZcGeVector3d& normal);
    signed char localPrecison() const;
    void setLocalPrecison(signed char precision);
    // Set while the next marker placement also places the description block.
    bool isFirstPlacement() const;

    // The point's presentation as one tab-separated text.
    CString GetDrawingData() const;
    void SetDrawingData(const CString& text);

    void move(const ZcGeVector3d& offset);
    void move(const ZcGePoint3d& marker);
    void scale(const ZcGePoint3d& base, const ZcGeScale3d& factors);
    void rotateBy(double& angle, const ZcGePoint3d& base, const ZcGeVector3d& axis);

    CString typeString() const override;
    TqSt::EntityType entityType() const override;
    ZcGePoint3d tableDataFieldPosition() const override;
    bool model2d(ZcDbVoidPtrArray& entities) const override;
    bool model3d(ZcDbVoidPtrArray& entities) const override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

    // The elevation line as drawn: "." when unset.
    CString elevationText() const;

protected:
    bool subWorldDraw(ZcGiWorldDraw* wd) override;
    void subList() const override;
    Zcad::ErrorStatus subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker gsSelectionMark,
                                        const ZcGePoint3d& pickPoint, const ZcGePoint3d& lastPoint,
                                        const ZcGeMatrix3d& viewXform, ZcGePoint3dArray& snapPoints,
                                        ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entities) const override;
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    Zcad::ErrorStatus subMoveGripPointsAt(const ZcDbIntArray& indices,
                                          const ZcGeVector3d& offset) override;
    using TqDbEntity::subGetGripPoints;
    using TqDbEntity::subMoveGripPointsAt;

private:
    double effectiveMarkerSize() const;
    int elevationPrecision() const;
    void drawMarker(ZcGiWorldDraw* wd) const;
    void drawDescription(ZcGiWorldDraw* wd) const;

    ZcGePoint3d m_marker;
    std::uint32_t m_markerStyle = 16;
    double m_markerSize = 5.0;
    std::uint32_t m_markerOptions = 7;
    ZcGePoint3d m_descPosition;
    std::uint32_t m_descFlags = 0x1000F;
    double m_textRotation = 0.0;
    std::int32_t m_number = 0;
    ZcCmColor m_numberColor;
    double m_elevation = kUnsetElevation;
    ZcCmColor m_elevationColor;
    // The texts are shared: a million points read with one description or
    // the default style hold one copy of it.
    wc::SharedText m_descText;  // "." until set
    ZcCmColor m_textColor;
    wc::SharedText m_name;
    ZcCmColor m_nameColor;
    wc::SharedText m_style;  // "Standard" until set
    double m_height = 2.0;
    ZcGeVector3d m_normal = ZcGeVector3d::kZAxis;
    wc::SharedText m_code1, m_code2, m_code3;
    int m_firstPlacement = 1;
    signed char m_localPrecision = -1;
    CString m_separator = L"\t";
};
