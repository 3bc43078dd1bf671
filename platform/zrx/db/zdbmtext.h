#pragma once
// The host's multiline text: contents with inline format codes, insertion
// point, text height, reference width, direction, attachment, text style and
// a background fill with its scale. Colour and layer are the entity's.
//
// The text lies in the plane of its normal (the Z axis unless set); the
// direction, taken into that plane, turns it there. Its lines are measured with the platform's text
// font (ZcGiTextStyle): the format codes are applied ("\P" a new paragraph, "\~" a space that does
// not break, "\S" stacks shown as a fraction, "\U+XXXX" a character, "%%c", "%%d" and "%%p" their
// signs; the colour "\C" and
// "\c", height "\H", width factor "\W", obliquing "\Q", tracking "\T"
// and the font's bold and italic faces "\f...|b1|i1" change the characters after them up
// to the end of their braces; the toggles "\L", "\O", "\K" are dropped),
// paragraphs are wrapped at spaces within the reference width, and each
// line's base line is the line spacing factor × 5/3 of its tallest height
// under the one before (the first line's top is the text's top). Each run of characters in one
// format draws and explodes as one single-line text; the background fill is drawn behind them.
#include <string>
#include <vector>

#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbfields.h"
#include "zrx/db/zdbobjectid.h"

class ZcDbMText : public ZcDbEntity {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbMText);
    ZcDbMText();
    ~ZcDbMText() override;

    enum AttachmentPoint {
        kTopLeft = 1,
        kTopCenter,
        kTopRight,
        kMiddleLeft,
        kMiddleCenter,
        kMiddleRight,
        kBottomLeft,
        kBottomCenter,
        kBottomRight
    };

    // The contents with their format codes; the pointer stays valid until
    // the contents change.
    const ZCHAR* contents() const;
    Zcad::ErrorStatus setContents(const ZCHAR* text);
    ZcGePoint3d location() const;
    Zcad::ErrorStatus setLocation(const ZcGePoint3d& point);
    // A height must be above zero.
    double textHeight() const;
    Zcad::ErrorStatus setTextHeight(double height);
    // The reference width; 0 does not wrap. A negative width is refused.
    double width() const;
    Zcad::ErrorStatus setWidth(double width);
    // The direction of the text's lines; a zero vector is refused.
    ZcGeVector3d direction() const;
    Zcad::ErrorStatus setDirection(const ZcGeVector3d& direction);
    AttachmentPoint attachment() const;
    Zcad::ErrorStatus setAttachment(AttachmentPoint attachment);
    ZcDbObjectId textStyle() const;
    Zcad::ErrorStatus setTextStyle(ZcDbObjectId styleId);

    bool backgroundFillOn() const;
    Zcad::ErrorStatus setBackgroundFill(bool enable);
    Zcad::ErrorStatus getBackgroundFillColor(ZcCmColor& color) const;
    Zcad::ErrorStatus setBackgroundFillColor(const ZcCmColor& color);
    // The fill's margin as a factor of the text height, 1 to 5.
    Zcad::ErrorStatus getBackgroundScaleFactor(double& factor) const;
    Zcad::ErrorStatus setBackgroundScaleFactor(double factor);

    // How far apart the lines stand, as a factor of the usual 5/3 of a
    // line's height: 0.25 to 4, 1 by default. A factor outside is refused.
    double lineSpacingFactor() const;
    Zcad::ErrorStatus setLineSpacingFactor(double factor);

    // The corners of the text's frame in the plane of its lines: lower-left,
    // upper-left, upper-right, lower-right along the direction. The frame is
    // the reference width wide (the longest line when 0) and as high as the
    // laid-out lines (one line at least), placed by the attachment.
    void getBoundingPoints(ZcGePoint3dArray& points) const;

    // The plane of the text. Setting it keeps the direction, taken into the
    // new plane (an axis of the plane when the direction stands along the
    // normal); a zero vector is refused.
    ZcGeVector3d normal() const;
    Zcad::ErrorStatus setNormal(const ZcGeVector3d& normal);
    // The lines the contents make, in order, after the format codes and the
    // wrapping; an empty paragraph is an empty line.
    std::vector<std::wstring> textLines() const;
    // Width of the longest line and height from the top of the first line
    // to the base line of the last (0 without lines).
    double actualWidth() const;
    double actualHeight() const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;
    bool subWorldDraw(ZcGiWorldDraw* mode) override;
    // The boxes of the non-empty lines; eInvalidExtents when there is none.
    Zcad::ErrorStatus subGetGeomExtents(ZcDbExtents& extents) const override;
    // One ZcDbText per non-empty line, with the multiline text's properties,
    // style, height and the style's width factor and obliquing angle.
    Zcad::ErrorStatus subExplode(ZcDbVoidPtrArray& entitySet) const override;

private:
    struct PlacedLine {
        std::wstring text;
        ZcGePoint3d base;  // left end of the base line
        double width;
    };
    struct Layout {
        std::vector<PlacedLine> lines;
        ZcGeVector3d x, y, normal;
        double widthFactor = 1.0, oblique = 0.0;
    };
    Layout layout() const;

    struct Data {
        std::wstring contents{};
        ZcGePoint3d location{};
        double textHeight = 2.5;
        double width = 0.0;
        ZcGeVector3d direction{1, 0, 0};
        std::int32_t attachment = kTopLeft;
        ZcDbObjectId textStyle{};
        bool backgroundFill = false;
        ZcCmColor backgroundColor{};
        double backgroundScale = 1.5;
        template <class V>
        void visit(V& v) {
            v(contents);
            v(location);
            v(textHeight);
            v(width);
            v(direction);
            v(attachment);
            v(zdbi::HardRef{textStyle});
            v(backgroundFill);
            v(backgroundColor);
            v(backgroundScale);
        }
    };
    Data m_d;
    // Filed after the fields above only when they are not the usual ones
    // (spacing 1, normal Z), so that such texts keep the bytes they always
    // had and older files read.
    double m_lineSpacing = 1.0;
    ZcGeVector3d m_normal = ZcGeVector3d::kZAxis;
};
