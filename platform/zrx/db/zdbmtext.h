#pragma once
// The host's multiline text: contents with inline format codes, insertion
// point, text height, reference width, direction, attachment, text style and
// a background fill with its scale. Colour and layer are the entity's.
#include <string>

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

    // The corners of the text's frame in the plane of its lines: lower-left,
    // upper-left, upper-right, lower-right along the direction. Lines are
    // split at "\\P"; the frame is the reference width wide (the longest
    // line when 0) and one height plus a line spacing per further line high,
    // placed by the attachment.
    void getBoundingPoints(ZcGePoint3dArray& points) const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    Zcad::ErrorStatus subTransformBy(const ZcGeMatrix3d& xform) override;

private:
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
};
