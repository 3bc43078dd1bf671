#pragma once
// A leader: a polyline path from a marked point (arrow, dot or nothing) to
// an annotation at its last vertex, a circle with one text or two texts
// across a diameter, or a shelf with one text above it or two texts above
// and below. It also carries named tags for the commands that create it.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>
#include <vector>

#include "tqobjects/tqdbentity.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbpolyline.h"

class ZcDbDxfFiler;
class ZcGiTextStyle;

class TqDbLeader : public TqDbEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbLeader, TqBsAppNameChange);

    static constexpr std::uint16_t kCurrentVersionNumber = 2;

    enum Type : std::int32_t {
        kCircleTwoTxt = 0,
        kCircleOneTxt = 1,
        kLineTwoTxt = 2,
        kLineOneTxt = 3
    };
    enum Marker : std::int32_t { kIsNull = 0, kIsArrow = 1, kIsCircle = 2 };

    TqDbLeader();
    TqDbLeader(const TqDbLeader&) = delete;
    TqDbLeader& operator=(const TqDbLeader&) = delete;
    ~TqDbLeader() override;

    void setFlip(int flip);
    bool isFlip() const;
    void setNearToCircle(int near);
    bool isNearToCircle() const;
    void setTypeArrow(Marker marker);
    Marker typeArrow() const;
    // A negative width is ignored.
    void setWidthLine(double width);
    double widthLine() const;
    // A height that is not positive is ignored.
    void setTxtHeight(double height);
    double txtHeight() const;
    void setRotate(double angle);
    double rotate() const;
    void setElevation(double elevation);
    double elevation() const;
    void setType(Type type);
    Type type() const;
    void setUpString(const CString& text);
    CString upString() const;
    void setDownString(const CString& text);
    CString downString() const;
    void setTxtStyleName(const CString& name);
    CString txtStyleName() const;
    void setColorUpStr(const ZcCmColor& color);
    ZcCmColor colorUpStr() const;
    void setColorDownStr(const ZcCmColor& color);
    ZcCmColor colorDownStr() const;
    // The path: a copy of the given polyline.
    void setPolyLine(const ZcDbPolyline* polyline);
    const ZcDbPolyline& polyLine() const;
    // The centre of the circle drawn last (the origin before any drawing).
    ZcGePoint3d circleCenter() const;

    // Tags by exact name: 0 when the name is taken (add) or missing (the others).
    int addTag(const CString& name, const CString& value);
    int removeTag(const CString& name);
    int setValueTag(const CString& name, const CString& value);
    int valueTag(const CString& name, CString& value) const;
    int numTags() const;
    int tagAt(int index, CString& name, CString& value) const;

    bool model2d(ZcDbVoidPtrArray& entities) const override;
    bool model3d(ZcDbVoidPtrArray& entities) const override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dxfInFields(ZcDbDxfFiler* filer) override;
    Zcad::ErrorStatus dxfOutFields(ZcDbDxfFiler* filer) const override;
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

    static const wchar_t* typeName(int type);
    static const wchar_t* markerName(int marker);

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
    int findTag(const CString& name) const;
    void drawPathAndMarker(ZcGiWorldDraw* wd) const;
    void drawTwoTexts(ZcGiWorldDraw* wd, const ZcGePoint3d& at, ZcDbObjectId style) const;

    bool m_flip = false;
    bool m_nearToCircle = true;
    Marker m_marker = kIsNull;
    double m_widthLine = 0.0;
    double m_txtHeight = 2.0;
    double m_rotate = 0.0;
    double m_elevation = 0.0;
    Type m_type = kCircleOneTxt;
    CString m_upString, m_downString;
    CString m_styleName = L"Standard";
    ZcCmColor m_colorUp, m_colorDown;
    std::vector<CString> m_tagNames, m_tagValues;
    ZcDbPolyline m_drawCopy;
    ZcDbPolyline m_path;
    ZcGePoint3d m_circleCenter;
};
