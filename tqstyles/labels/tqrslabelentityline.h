#pragma once
// A straight line of a label: a tick, an underline or a connector between
// two other components. Its start is always anchored (to the labelled object
// or to a component) and shifted along and across the anchor's direction;
// its end is anchored the same way or follows from the start by an angle and
// a length. Other components hang on its start, middle and end.
#include <cstdint>

#include "tqstyles/tqrslabelentity.h"
#include "wincore/cstring.h"

class TqRsLabelEntityLine : public TqRsLabelEntity {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsLabelEntityLine(ZcDbObject* owner = nullptr);
    TqRsLabelEntityLine(const TqRsLabelEntityLine& other);
    TqRsLabelEntityLine& operator=(const TqRsLabelEntityLine& other);
    ~TqRsLabelEntityLine() override;

    TqSt::LabelEntityType type() const override { return TqSt::kLabelEntityLine; }
    TqRsLabelEntity* clone() const override;

    TqStPropertyString& startPointAnchorEntity();
    TqStPropertyEnum& startPointAnchorPoint();
    TqStPropertyBoolean& useEndPointAnchor();
    TqStPropertyString& endPointAnchorEntity();
    TqStPropertyEnum& endPointAnchorPoint();
    TqStPropertyDouble& length();
    TqStPropertyDouble& angle();
    TqStPropertyDouble& startPointXOffset();
    TqStPropertyDouble& startPointYOffset();
    TqStPropertyDouble& endPointXOffset();
    TqStPropertyDouble& endPointYOffset();
    TqStPropertyColor& color();
    TqStPropertyLinetype& linetype();
    TqStPropertyEnum& lineweight();

    // 1 when set, 0 when refused (a cycle, or a name no component bears).
    int setStartPointAnchorEntity(const CString& name);
    int setEndPointAnchorEntity(const CString& name);

    ZcGePoint2d acadStartPointLocation() const;
    ZcGePoint2d acadMiddlePointLocation() const;
    ZcGePoint2d acadEndPointLocation() const;
    // 0 the start, 1 the middle, 2 the end; other codes the undefined point.
    ZcGePoint2d acadPointLocation(unsigned char code) const override;
    // From start to end turned by the label's rotation; not normalised.
    ZcGeVector2d acadDirection() const override;
    // A host line (owned by the caller), or null when an end cannot be placed.
    ZcDbEntity* acadEntity() const override;
    void drawEntity(ZcGiWorldDraw* draw, ZcDbEntity* drawn, ZcDbEntity* labelled,
                    bool withoutBorder) override;

    // Both anchors count, whether or not the end is anchored.
    int isAnchor(const CString& name) const override;
    void removeAnchor(const CString& name) override;
    int checkAnchor(const CString& name) const override;

protected:
    void setOwnerDbObject(ZcDbObject* owner) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

private:
    TqStProperty* propertyAt(int index);
    // Whether the label's rotation turns the line's directions.
    bool rotationApplies() const;
    // An anchored end: the anchor's point moved by the drag and the offsets.
    ZcGePoint2d anchoredPoint(const CString& anchorName, unsigned int anchorPoint, double xOffset,
                              double yOffset) const;

    TqStPropertyString m_startPointAnchorEntity;
    TqStPropertyEnum m_startPointAnchorPoint{0u};
    TqStPropertyBoolean m_useEndPointAnchor{false};
    TqStPropertyString m_endPointAnchorEntity;
    TqStPropertyEnum m_endPointAnchorPoint{0u};
    TqStPropertyDouble m_length{1.0};
    TqStPropertyDouble m_angle{0.0};
    TqStPropertyDouble m_startPointXOffset{0.0};
    TqStPropertyDouble m_startPointYOffset{0.0};
    TqStPropertyDouble m_endPointXOffset{0.0};
    TqStPropertyDouble m_endPointYOffset{0.0};
    TqStPropertyColor m_color;
    TqStPropertyLinetype m_linetype;
    TqStPropertyEnum m_lineweight;
};
