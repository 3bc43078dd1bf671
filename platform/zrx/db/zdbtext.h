#pragma once
// The host's single-line text: a string on a base line through its
// position, turned by the rotation about the normal, with height, width
// factor and obliquing angle, in a text style. Texts aligned other than at
// the left of the base line stand on their alignment point. Sizes come from
// the platform's one font as ZcGiTextStyle measures it.
#include <string>

#include "zrx/db/zdbentity.h"

class ZcGiTextStyle;

class ZcDbText : public ZcDbEntity {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbText);
    ZcDbText();
    ZcDbText(const ZcGePoint3d& position, const ZCHAR* text,
             ZcDbObjectId style = ZcDbObjectId::kNull, double height = 0.0, double rotation = 0.0);
    ~ZcDbText() override;

    ZcGePoint3d position() const;
    Zcad::ErrorStatus setPosition(const ZcGePoint3d& position);
    ZcGePoint3d alignmentPoint() const;
    Zcad::ErrorStatus setAlignmentPoint(const ZcGePoint3d& point);
    // Left on the base line: the position is where the text stands.
    bool isDefaultAlignment() const;
    ZcGeVector3d normal() const;
    Zcad::ErrorStatus setNormal(const ZcGeVector3d& normal);
    double thickness() const;
    Zcad::ErrorStatus setThickness(double thickness);
    double oblique() const;
    Zcad::ErrorStatus setOblique(double angle);
    double rotation() const;
    Zcad::ErrorStatus setRotation(double angle);
    double height() const;
    // A height that is not positive and finite is refused.
    Zcad::ErrorStatus setHeight(double height);
    double widthFactor() const;
    Zcad::ErrorStatus setWidthFactor(double factor);
    // The pointer stays valid while the text lives and is not changed.
    const ZCHAR* textString() const;
    Zcad::ErrorStatus setTextString(const ZCHAR* text);
    ZcDbObjectId textStyle() const;
    Zcad::ErrorStatus setTextStyle(ZcDbObjectId style);
    ZcDb::TextHorzMode horizontalMode() const;
    Zcad::ErrorStatus setHorizontalMode(ZcDb::TextHorzMode mode);
    ZcDb::TextVertMode verticalMode() const;
    Zcad::ErrorStatus setVerticalMode(ZcDb::TextVertMode mode);

    // Width and height of the string in the platform's font (height × width
    // factor × the font's advances of its characters).
    ZcGePoint2d textExtents() const;
    // Moves the position to where the alignment point and the measured size
    // put the text's base, as drawing it does; a text of the default
    // alignment keeps its position. The database is not needed here.
    Zcad::ErrorStatus adjustAlignment(const ZcDbDatabase* database = nullptr);
    // Where the left end of the base line lies, after the alignment.
    ZcGePoint3d basePoint() const;
    // The unit direction of the base line.
    ZcGeVector3d direction() const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    bool subWorldDraw(ZcGiWorldDraw* mode) override;
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    // A text is the simplest entity: it does not explode.
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entitySet) const override;
    Zcad::ErrorStatus subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray& osnapModes,
                                       ZcDbIntArray& geomIds) const override;
    using ZcDbEntity::subGetGripPoints;

private:
    ZcGiTextStyle measuringStyle() const;
    // The base line's X and Y directions in the world.
    void axes(ZcGeVector3d& x, ZcGeVector3d& y) const;

    ZcGePoint3d m_position, m_alignment;
    ZcGeVector3d m_normal = ZcGeVector3d::kZAxis;
    double m_thickness = 0.0, m_oblique = 0.0, m_rotation = 0.0, m_height = 1.0,
           m_widthFactor = 1.0;
    std::wstring m_text;
    ZcDbObjectId m_style;
    ZcDb::TextHorzMode m_horz = ZcDb::kTextLeft;
    ZcDb::TextVertMode m_vert = ZcDb::kTextBase;
};
