#pragma once
// A symbol of a label: one host block definition placed at a point of the
// label, hung on the labelled object or on another component, turned with
// its anchor's direction, sized to a wanted height or by explicit scales
// (which station data and a profile view's scale may multiply), and drawn
// once or as a row of copies. Texts and lines hang on the points of its box.
#include <cstdint>

#include "tqstyles/tqrslabelentity.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"

class ZcDbBlockReference;

class TqRsLabelEntityBlock : public TqRsLabelEntity {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 3;

    // The placed block's box turned with the block: the corner at the
    // block's own lower left and the sides along its width and its height.
    struct Box {
        ZcGePoint2d base;
        ZcGeVector2d width;
        ZcGeVector2d height;
    };

    explicit TqRsLabelEntityBlock(ZcDbObject* owner = nullptr);
    TqRsLabelEntityBlock(const TqRsLabelEntityBlock& other);
    TqRsLabelEntityBlock& operator=(const TqRsLabelEntityBlock& other);
    ~TqRsLabelEntityBlock() override;

    TqSt::LabelEntityType type() const override { return TqSt::kLabelEntityBlock; }
    TqRsLabelEntity* clone() const override;

    TqStPropertyString& anchorEntity();
    TqStPropertyEnum& anchorPoint();
    TqStPropertyBlock& block();
    TqStPropertyDouble& height();
    TqStPropertyDouble& angle();
    TqStPropertyEnum& attachment();
    TqStPropertyDouble& offsetX();
    TqStPropertyDouble& offsetY();
    TqStPropertyBoolean& useScale();
    TqStPropertyDouble& scaleHorizontal();
    TqStPropertyDouble& scaleVertical();
    TqStPropertyInteger& count();
    TqStPropertyDouble& step();
    TqStPropertyColor& color();
    TqStPropertyLinetype& linetype();
    TqStPropertyEnum& lineweight();
    TqStPropertyString& scaleHorizontalSD();
    TqStPropertyString& scaleVerticalSD();
    TqStPropertyString& countSD();
    TqStPropertyBoolean& useScaleViewSD();

    // 1 when set, 0 when refused (a cycle, or a name no component bears).
    int setAnchorEntity(const CString& name);
    int isAnchor(const CString& name) const override;
    void removeAnchor(const CString& name) override;
    int checkAnchor(const CString& name) const override;

    // The point on which the attachment point of the placed block lies.
    ZcGePoint2d acadPointLocation() const;
    // Unit length unless zero.
    ZcGeVector2d acadDirection() const override;
    // A definition without height, sized from the wanted height, keeps scale 1.
    double acadBlockScaleHorizontal() const;
    double acadBlockScaleVertical() const;
    Box acadBound(const ZcGePoint2d& insertion) const;
    ZcGePoint2d acadPointInsertion() const;
    // Box points for codes 3-11; any other code the insertion point.
    ZcGePoint2d acadPointLocation(unsigned char code) const override;
    // A host block reference (owned by the caller), or null.
    ZcDbEntity* acadEntity() const override;
    void drawEntity(ZcGiWorldDraw* draw, ZcDbEntity* drawn, ZcDbEntity* labelled,
                    bool withoutBorder) override;
    // How the layer record of the last drawing opened: not eOk when the
    // component's layer could not be read and the drawn entity's was used.
    Zcad::ErrorStatus lastLayerStatus() const { return m_lastLayerStatus; }

protected:
    void setOwnerDbObject(ZcDbObject* owner) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

private:
    TqStProperty* propertyAt(int index);
    bool rotationApplies() const;
    double blockScale(double explicitScale, const CString& stationData, double viewScale) const;
    // A reference of the block at the point, unturned, with the scales; null without a block.
    ZcDbBlockReference* makeReference(const ZcGePoint2d& at, double scaleX, double scaleY) const;
    // The attachment after a reversed graph has mirrored it.
    unsigned int effectiveAttachment() const;

    TqStPropertyString m_anchorEntity;
    TqStPropertyEnum m_anchorPoint{0u};
    TqStPropertyBlock m_block;
    TqStPropertyDouble m_height{3.0};
    TqStPropertyDouble m_angle{0.0};
    TqStPropertyEnum m_attachment{9u};
    TqStPropertyDouble m_offsetX{0.0};
    TqStPropertyDouble m_offsetY{0.0};
    TqStPropertyBoolean m_useScale{false};
    TqStPropertyDouble m_scaleHorizontal{1.0};
    TqStPropertyDouble m_scaleVertical{1.0};
    TqStPropertyInteger m_count{1};
    TqStPropertyDouble m_step{5.0};
    TqStPropertyColor m_color;
    TqStPropertyLinetype m_linetype;
    TqStPropertyEnum m_lineweight;
    TqStPropertyString m_scaleHorizontalSD;
    TqStPropertyString m_scaleVerticalSD;
    TqStPropertyString m_countSD;
    TqStPropertyBoolean m_useScaleViewSD{false};
    Zcad::ErrorStatus m_lastLayerStatus = Zcad::eOk;
};
