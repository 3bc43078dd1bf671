#pragma once
// The leader of a label: an arrowhead at one location of the labelled
// object, a straight line from there to a second location (the dragged
// point) and a shelf along the label's reference direction on which the
// texts sit, as long as a fixed length or as the widest text hanging on it,
// running to the side the leader points to. Texts hang on the shelf's start,
// middle and end, and swap ends when the leader points backwards.
#include <cstdint>

#include "tqstyles/tqrslabelentity.h"
#include "wincore/cstring.h"

class TqRsLabelEntityLeader : public TqRsLabelEntity {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsLabelEntityLeader(ZcDbObject* owner = nullptr);
    TqRsLabelEntityLeader(const TqRsLabelEntityLeader& other);
    TqRsLabelEntityLeader& operator=(const TqRsLabelEntityLeader& other);
    ~TqRsLabelEntityLeader() override;

    TqSt::LabelEntityType type() const override { return TqSt::kLabelEntityLeader; }
    TqRsLabelEntity* clone() const override;

    TqStPropertyEnum& insertionPointAnchorPoint();
    TqStPropertyEnum& draggedPointAnchorPoint();
    TqStPropertyEnum& arrowType();
    TqStPropertyDouble& arrowSize();
    TqStPropertyBoolean& flipReferenceText();
    TqStPropertyBoolean& useTextWidth();
    TqStPropertyDouble& lengthShelf();
    TqStPropertyDouble& angle();
    TqStPropertyColor& color();
    TqStPropertyLinetype& linetype();
    TqStPropertyEnum& lineweight();

    // The leader hangs on no component: nothing can close a cycle through it.
    int isAnchor(const CString& name) const override;
    void removeAnchor(const CString& name) override;
    int checkAnchor(const CString& name) const override;

    // The shelf's points; undefined when either location cannot be placed.
    ZcGePoint2d acadStartPointLocation() const;
    ZcGePoint2d acadMiddlePointLocation() const;
    ZcGePoint2d acadEndPointLocation() const;
    // 0, 1, 2 the shelf's start, middle and end; other codes undefined.
    ZcGePoint2d acadPointLocation(unsigned char code) const override;
    // Along the shelf; the X axis when the shelf has no length.
    ZcGeVector2d acadDirection() const override;
    void calculateShelf(const ZcGePoint2d& insertion, const ZcGePoint2d& dragged,
                        const ZcGeVector2d& reference, ZcGePoint2d& start, ZcGePoint2d& end) const;
    // 1 when the texts hanging on the leader are to swap shelf ends.
    int needFlipText() const;
    // The shelf as a host line (owned by the caller), or null.
    ZcDbEntity* acadEntity() const override;
    void drawEntity(ZcGiWorldDraw* draw, ZcDbEntity* drawn, ZcDbEntity* labelled,
                    bool withoutBorder) override;
    // How the layer record of the last drawing opened: not eOk when the
    // layout's layer could not be read and the drawn entity's was used.
    Zcad::ErrorStatus lastLayerStatus() const { return m_lastLayerStatus; }

protected:
    void setOwnerDbObject(ZcDbObject* owner) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

private:
    TqStProperty* propertyAt(int index);
    // A (the arrow point) and B (the dragged point); false when either is missing.
    bool leaderPoints(ZcGePoint2d& insertion, ZcGePoint2d& dragged) const;
    bool shelf(ZcGePoint2d& start, ZcGePoint2d& end) const;
    ZcGeVector2d referenceDirection() const;

    TqStPropertyEnum m_insertionPointAnchorPoint{0u};
    TqStPropertyEnum m_draggedPointAnchorPoint{0u};
    TqStPropertyEnum m_arrowType{0u};
    TqStPropertyDouble m_arrowSize{3.0};
    TqStPropertyBoolean m_flipReferenceText{true};
    TqStPropertyBoolean m_useTextWidth{true};
    TqStPropertyDouble m_lengthShelf{10.0};
    TqStPropertyDouble m_angle{0.0};
    TqStPropertyColor m_color;
    TqStPropertyLinetype m_linetype;
    TqStPropertyEnum m_lineweight;
    Zcad::ErrorStatus m_lastLayerStatus = Zcad::eOk;
};
