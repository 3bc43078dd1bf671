#pragma once
// The text of a label: a template whose fields ("<[name(format)]>") are
// filled from the labelled object's feature values, its semantic and object
// data and expressions, drawn as a host multiline text at its anchor, shifted
// along and across the anchor's direction, turned, kept readable in plan and
// framed by an optional border and mask, straight or along the labelled curve.
#include <cstdint>

#include "afx/cstringarray.h"
#include "tqstyles/tqrslabelentity.h"
#include "tqstyles/tqstdrawcurvedtext.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbmtext.h"

class ZcDbCurve;
class TqStValue;

namespace TqSt {
// Which point of the text's box lies at the insertion point.
enum TextAttachmentType : std::int32_t {
    kTextAttachmentTopLeft = 0,
    kTextAttachmentTopCenter = 1,
    kTextAttachmentTopRight = 2,
    kTextAttachmentMiddleLeft = 3,
    kTextAttachmentMiddleCenter = 4,
    kTextAttachmentMiddleRight = 5,
    kTextAttachmentBottomLeft = 6,
    kTextAttachmentBottomCenter = 7,
    kTextAttachmentBottomRight = 8,
};
}  // namespace TqSt

class TqRsLabelEntityText : public TqRsLabelEntity {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 5;
    // Whether a component (a leader) turns the texts anchored to it; the
    // leader kind enters its answer when its module part initialises.
    using FlipTextQuery = bool (*)(const TqRsLabelEntity* anchor);

    explicit TqRsLabelEntityText(ZcDbObject* owner = nullptr);
    TqRsLabelEntityText(const TqRsLabelEntityText& other);
    TqRsLabelEntityText& operator=(const TqRsLabelEntityText& other);
    ~TqRsLabelEntityText() override;

    static FlipTextQuery setFlipTextQuery(FlipTextQuery query);

    TqSt::LabelEntityType type() const override { return TqSt::kLabelEntityText; }
    TqRsLabelEntity* clone() const override;

    TqStPropertyString& anchorEntity();
    TqStPropertyEnum& anchorPoint();
    TqStPropertyString& contents();
    TqStPropertyDouble& height();
    TqStPropertyDouble& angle();
    TqStPropertyEnum& attachment();
    TqStPropertyEnum& justification();
    TqStPropertyDouble& offsetX();
    TqStPropertyDouble& offsetY();
    TqStPropertyColor& color();
    TqStPropertyEnum& lineweight();
    TqStPropertyEnum& emptyValueMode();
    TqStPropertyBoolean& allowCurvedText();
    TqStPropertyEnum& draggedShelfMode();
    TqStPropertyBoolean& maskVisibility();
    TqStPropertyColor& maskColor();
    TqStPropertyDouble& maskGap();
    TqStPropertyBoolean& maskWipeout();
    TqStPropertyBoolean& borderVisibility();
    TqStPropertyEnum& borderType();
    TqStPropertyDouble& borderGap();
    TqStPropertyColor& borderColor();
    TqStPropertyLinetype& borderLinetype();
    TqStPropertyEnum& borderLineweight();

    // Set by the labelling entity on every text before each drawing of a
    // label (true for the first text of the layout). Setting it also opens
    // a new drawing for the flip decision below.
    int firstText() const { return m_nFirstText; }
    void setFirstText(int first);
    // Lets the next host text of the first text decide the label's flip again.
    void resetFlipDecision() { m_bFlipDecided = false; }

    int setAnchorEntity(const CString& name);
    int isAnchor(const CString& name) const override;
    void removeAnchor(const CString& name) override;
    int checkAnchor(const CString& name) const override;

    CString acadTextContents() const;
    void getValueList(CStringArray& names, CStringArray& fields) const;
    ZcGePoint2d acadTextPointLocation() const;
    ZcGeVector2d acadDirection() const override;
    ZcDbEntity* acadEntity() const override;
    ZcDbMText* acadEntityLocal() const;
    // 0 when the contents expand to nothing.
    double acadTextWidth() const;
    ZcGePoint2d acadPointLocation(unsigned char code) const override;
    bool isCurvedText() const;
    void drawEntity(ZcGiWorldDraw* draw, ZcDbEntity* drawn, ZcDbEntity* labelled,
                    bool withoutBorder) override;

    static ZcDbMText::AttachmentPoint convertAttachmentPointFromTqToAc(
        const TqSt::TextAttachmentType& attachment);
    static ZcDbMText::AttachmentPoint convertAttachmentPointForReadable(
        const ZcDbMText::AttachmentPoint& attachment);
    // Whether a direction in the drawing reads upside down in the current
    // user coordinate system for the bias (radians).
    static bool isUnreadable(const ZcGeVector2d& direction, double bias);

protected:
    void convertTextForReverse(ZcDbMText* text) const;
    void setOwnerDbObject(ZcDbObject* owner) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

private:
    TqStProperty* propertyAt(int index);
    // The anchor component when it is a leader that turns its texts.
    bool anchorFlipsText() const;
    // The host text's attachment before readability (steps of the label's
    // flip and the leader's mirror applied).
    int hostAttachment() const;
    void applyTextTraits(ZcDbMText* text) const;
    // Along the labelled curve: what the curved drawing reads of this text.
    TqStCurvedTextFrame curvedFrame() const;
    void drawCurved(ZcGiWorldDraw* draw, ZcDbMText* text, ZcDbCurve* curve) const;
    void drawCurvedBorder(ZcGiWorldDraw* draw, ZcDbMText* text, ZcDbCurve* curve, int type,
                          const ZcCmColor& borderColor, const ZcDbObjectId& borderLinetype,
                          int borderLineweight, const ZcCmColor& fill) const;
    // The value that fills a field of the name, or null (the caller deletes it).
    TqStValue* fieldValue(const CString& name, const CString& field) const;

    TqStPropertyString m_anchorEntity;
    TqStPropertyEnum m_anchorPoint{0u};
    TqStPropertyString m_contents;
    TqStPropertyDouble m_height{2.6};
    TqStPropertyDouble m_angle{0.0};
    TqStPropertyEnum m_attachment{4u};
    TqStPropertyEnum m_justification{0u};
    TqStPropertyDouble m_offsetX{0.0};
    TqStPropertyDouble m_offsetY{0.0};
    TqStPropertyColor m_color;
    TqStPropertyEnum m_lineweight;
    TqStPropertyEnum m_emptyValueMode{0u};
    TqStPropertyBoolean m_allowCurvedText{false};
    TqStPropertyEnum m_draggedShelfMode{0u};
    TqStPropertyBoolean m_maskVisibility{false};
    TqStPropertyColor m_maskColor;
    TqStPropertyDouble m_maskGap{0.25};
    TqStPropertyBoolean m_maskWipeout{true};
    TqStPropertyBoolean m_borderVisibility{false};
    TqStPropertyEnum m_borderType{0u};
    TqStPropertyDouble m_borderGap{0.1};
    TqStPropertyColor m_borderColor;
    TqStPropertyLinetype m_borderLinetype;
    TqStPropertyEnum m_borderLineweight;
    int m_nFirstText = 0;
    mutable bool m_bFlipDecided = false;
};
