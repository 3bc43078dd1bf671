#pragma once
// Dimensions as dynamic dimensions show them: the measured geometry, the
// text (where "<>" stands for the measurement) and its position. They draw
// through the drawing primitives: extension lines, the dimension line or
// arc and the measurement text. They file every field, so that a copy (the
// one a copied dimension data holds) is the same dimension.
#include <string>

#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbentity.h"

class ZcDbDimension : public ZcDbEntity {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbDimension);

    const ZCHAR* dimensionText() const { return m_text.c_str(); }
    Zcad::ErrorStatus setDimensionText(const ZCHAR* text);
    ZcGePoint3d textPosition() const { return m_textPosition; }
    Zcad::ErrorStatus setTextPosition(const ZcGePoint3d& p);
    bool isUsingDefaultTextPosition() const { return m_defaultTextPosition; }
    ZcDbObjectId dimensionStyle() const { return m_style; }
    Zcad::ErrorStatus setDimensionStyle(ZcDbObjectId style);
    ZcGeVector3d normal() const { return m_normal; }
    Zcad::ErrorStatus setNormal(const ZcGeVector3d& n);
    // The text height of the drawn measurement (the metric default 2.5).
    double dimtxt() const { return m_textHeight; }
    Zcad::ErrorStatus setDimtxt(double height);
    // Decimals of the measurement text (the metric default 2).
    int dimdec() const { return m_decimals; }
    Zcad::ErrorStatus setDimdec(int decimals);
    // The height of the dimension's plane along its normal.
    double elevation() const { return m_elevation; }
    Zcad::ErrorStatus setElevation(double elevation);
    // The angle of the text from the dimension's horizontal direction; 0
    // keeps the text along the measured direction.
    double textRotation() const { return m_textRotation; }
    Zcad::ErrorStatus setTextRotation(double angle);
    // Orients the dimension's horizontal direction: the plane's X axis
    // turned clockwise by this angle, so that a turned text runs at its
    // text rotation less this angle from the X axis. A finite angle only.
    double horizontalRotation() const { return m_horizontalRotation; }
    Zcad::ErrorStatus setHorizontalRotation(double angle);
    // A dimension shown while grips are edited, never placed in a drawing.
    bool isDynamicDimension() const { return m_dynamic; }
    Zcad::ErrorStatus setDynamicDimension(bool on);
    // Colour overrides of the dimension line (or arc), the extension lines
    // and the text; by-block (the default) draws in the dimension's colour.
    ZcCmColor dimclrd() const { return m_lineColor; }
    Zcad::ErrorStatus setDimclrd(const ZcCmColor& color);
    ZcCmColor dimclre() const { return m_extensionColor; }
    Zcad::ErrorStatus setDimclre(const ZcCmColor& color);
    ZcCmColor dimclrt() const { return m_textColor; }
    Zcad::ErrorStatus setDimclrt(const ZcCmColor& color);
    virtual Zcad::ErrorStatus measurement(double& value) const = 0;
    // The text as drawn: "<>" (or an empty text) replaced by the measurement.
    std::wstring formattedMeasurement() const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    ZcDbDimension() = default;
    // Draws the text at its position (or the given default) along `direction`.
    void drawText(ZcGiWorldDraw* wd, const ZcGePoint3d& defaultPosition,
                  const ZcGeVector3d& direction) const;
    virtual std::wstring measurementPrefix() const { return L""; }
    // The point in the dimension's plane (normal through the elevation), as
    // the dimension measures and draws it.
    ZcGePoint3d onPlane(const ZcGePoint3d& p) const;
    // Sets the drawing colour of the next part: its override, or the
    // dimension's own colour.
    void useColor(ZcGiWorldDraw* wd, const ZcCmColor& override) const;
    const ZcCmColor& lineColor() const { return m_lineColor; }
    const ZcCmColor& extensionColor() const { return m_extensionColor; }

private:
    std::wstring m_text;
    ZcGePoint3d m_textPosition;
    bool m_defaultTextPosition = true;
    ZcDbObjectId m_style;
    ZcGeVector3d m_normal = ZcGeVector3d::kZAxis;
    double m_textHeight = 2.5;
    int m_decimals = 2;
    double m_elevation = 0.0;
    double m_textRotation = 0.0;
    double m_horizontalRotation = 0.0;
    bool m_dynamic = false;
    ZcCmColor m_lineColor = byBlock();
    ZcCmColor m_extensionColor = byBlock();
    ZcCmColor m_textColor = byBlock();
    static ZcCmColor byBlock() {
        ZcCmColor c;
        c.setByBlock();
        return c;
    }
};

class ZcDbAlignedDimension : public ZcDbDimension {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbAlignedDimension);
    ZcDbAlignedDimension() = default;
    ZcDbAlignedDimension(const ZcGePoint3d& xLine1Point, const ZcGePoint3d& xLine2Point,
                         const ZcGePoint3d& dimLinePoint, const ZCHAR* dimText = nullptr,
                         ZcDbObjectId dimStyle = ZcDbObjectId::kNull);
    ZcGePoint3d xLine1Point() const { return m_x1; }
    Zcad::ErrorStatus setXLine1Point(const ZcGePoint3d& p);
    ZcGePoint3d xLine2Point() const { return m_x2; }
    Zcad::ErrorStatus setXLine2Point(const ZcGePoint3d& p);
    ZcGePoint3d dimLinePoint() const { return m_dimLine; }
    Zcad::ErrorStatus setDimLinePoint(const ZcGePoint3d& p);
    double oblique() const { return m_oblique; }
    Zcad::ErrorStatus setOblique(double angle);
    Zcad::ErrorStatus measurement(double& value) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    bool subWorldDraw(ZcGiWorldDraw* wd) override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;

private:
    ZcGePoint3d m_x1, m_x2, m_dimLine;
    double m_oblique = 0.0;
};

class ZcDbRadialDimension : public ZcDbDimension {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbRadialDimension);
    ZcDbRadialDimension() = default;
    ZcDbRadialDimension(const ZcGePoint3d& center, const ZcGePoint3d& chordPoint,
                        double leaderLength, const ZCHAR* dimText = nullptr,
                        ZcDbObjectId dimStyle = ZcDbObjectId::kNull);
    ZcGePoint3d center() const { return m_center; }
    Zcad::ErrorStatus setCenter(const ZcGePoint3d& p);
    ZcGePoint3d chordPoint() const { return m_chord; }
    Zcad::ErrorStatus setChordPoint(const ZcGePoint3d& p);
    double leaderLength() const { return m_leader; }
    Zcad::ErrorStatus setLeaderLength(double length);
    Zcad::ErrorStatus measurement(double& value) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    bool subWorldDraw(ZcGiWorldDraw* wd) override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    std::wstring measurementPrefix() const override { return L"R"; }

private:
    ZcGePoint3d m_center, m_chord;
    double m_leader = 0.0;
};

class ZcDb3PointAngularDimension : public ZcDbDimension {
public:
    ZCRX_DECLARE_MEMBERS(ZcDb3PointAngularDimension);
    ZcDb3PointAngularDimension() = default;
    ZcDb3PointAngularDimension(const ZcGePoint3d& centerPoint, const ZcGePoint3d& xLine1Point,
                               const ZcGePoint3d& xLine2Point, const ZcGePoint3d& arcPoint,
                               const ZCHAR* dimText = nullptr,
                               ZcDbObjectId dimStyle = ZcDbObjectId::kNull);
    ZcGePoint3d centerPoint() const { return m_center; }
    Zcad::ErrorStatus setCenterPoint(const ZcGePoint3d& p);
    ZcGePoint3d xLine1Point() const { return m_x1; }
    Zcad::ErrorStatus setXLine1Point(const ZcGePoint3d& p);
    ZcGePoint3d xLine2Point() const { return m_x2; }
    Zcad::ErrorStatus setXLine2Point(const ZcGePoint3d& p);
    ZcGePoint3d arcPoint() const { return m_arc; }
    Zcad::ErrorStatus setArcPoint(const ZcGePoint3d& p);
    // The angle from the first to the second extension line, counterclockwise
    // about the normal, in [0, 2π).
    Zcad::ErrorStatus measurement(double& value) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    bool subWorldDraw(ZcGiWorldDraw* wd) override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    std::wstring measurementPrefix() const override { return L""; }

private:
    ZcGePoint3d m_center, m_x1, m_x2, m_arc;
};
