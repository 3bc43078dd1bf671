/*
 * Declares the settings of a dragged label as typed property members with their start values,
 * reachable by name through accessors or by index through propertyAt(). The index lets copying,
 * owner binding and filing treat all settings alike, so a new setting needs a member, an accessor,
 * a place in that list and a higher kPropertyCount. A pointer to the owner style is kept beside
 * them and is not part of what assignment copies.
 */
#pragma once
// How a label of the style looks when the user pulls it away from its
// default place: whether it may be dragged at all, its leader (arrowhead,
// line, shelf), its texts, a border around them and a background mask.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "tqstyles/tqstproperty.h"
#include "zrx/ge/zcgevector2d.h"

class ZcDbDwgFiler;
class ZcDbEntity;
class ZcGiWorldDraw;

class TqRsLabelDraggedState : public TqRsObject {
public:
    // Written ahead of the properties. Changing their number or order changes the file layout and
    // so needs a new version, which dwgInFields() must then tell apart.
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr int kPropertyCount = 27;

    explicit TqRsLabelDraggedState(ZcDbObject* ownerStyle = nullptr);
    TqRsLabelDraggedState(const TqRsLabelDraggedState& other);
    TqRsLabelDraggedState& operator=(const TqRsLabelDraggedState& other);
    ~TqRsLabelDraggedState() override;

    TqStPropertyBoolean& canBeDragged();
    TqStPropertyEnum& leaderArrowType();
    TqStPropertyDouble& leaderArrowSize();
    TqStPropertyDouble& leaderIndentSize();
    TqStPropertyBoolean& leaderVisibility();
    TqStPropertyBoolean& leaderShelfVisibility();
    TqStPropertyEnum& leaderAttachment();
    TqStPropertyColor& leaderColor();
    TqStPropertyLinetype& leaderLinetype();
    TqStPropertyEnum& leaderLineweight();
    TqStPropertyBoolean& textDrawAsComposed();
    TqStPropertyDouble& textHeight();
    TqStPropertyEnum& textJustification();
    TqStPropertyEnum& textAutoJustification();
    TqStPropertyBoolean& textUseAutoFlip();
    TqStPropertyBoolean& textColorAsComposed();
    TqStPropertyColor& textColor();
    TqStPropertyEnum& textLineweight();
    TqStPropertyBoolean& borderVisibility();
    TqStPropertyEnum& borderType();
    TqStPropertyDouble& borderGap();
    TqStPropertyColor& borderColor();
    TqStPropertyLinetype& borderLinetype();
    TqStPropertyEnum& borderLineweight();
    TqStPropertyBoolean& maskVisibility();
    TqStPropertyBoolean& maskWipeout();
    TqStPropertyColor& maskColor();

    // The properties in filing order (index 0-26).
    TqStProperty* propertyAt(int index);

    ZcDbObject* ownerStyle() const { return m_pOwnerStyle; }
    // Moves the state to another style: it records the pointer and binds the base and the
    // properties, whereas setOwnerDbObject() does only the binding.
    void setOwnerStyle(ZcDbObject* style);
    void setOwnerDbObject(ZcDbObject* owner) override;

    // Dragged labels follow the current user coordinate system's X axis.
    ZcGeVector2d referenceDirection() const;
    void drawDragged(ZcGiWorldDraw* draw, ZcDbEntity* entity);

    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    TqStPropertyBoolean m_canBeDragged{false};
    TqStPropertyEnum m_leaderArrowType{1u};
    TqStPropertyDouble m_leaderArrowSize{3.0};
    TqStPropertyDouble m_leaderIndentSize{2.0};
    TqStPropertyBoolean m_leaderVisibility{true};
    TqStPropertyBoolean m_leaderShelfVisibility{true};
    TqStPropertyEnum m_leaderAttachment{2u};
    // Colours, linetypes and lineweights without a value here get theirs in the constructor, the
    // linetypes only when there is a working database.
    TqStPropertyColor m_leaderColor;
    TqStPropertyLinetype m_leaderLinetype;
    TqStPropertyEnum m_leaderLineweight;
    TqStPropertyBoolean m_textDrawAsComposed{false};
    TqStPropertyDouble m_textHeight{2.6};
    TqStPropertyEnum m_textJustification{2u};
    TqStPropertyEnum m_textAutoJustification{0u};
    TqStPropertyBoolean m_textUseAutoFlip{true};
    TqStPropertyBoolean m_textColorAsComposed{true};
    TqStPropertyColor m_textColor;
    TqStPropertyEnum m_textLineweight;
    TqStPropertyBoolean m_borderVisibility{false};
    TqStPropertyEnum m_borderType{0u};
    TqStPropertyDouble m_borderGap{0.1};
    TqStPropertyColor m_borderColor;
    TqStPropertyLinetype m_borderLinetype;
    TqStPropertyEnum m_borderLineweight;
    TqStPropertyBoolean m_maskVisibility{false};
    TqStPropertyBoolean m_maskWipeout{true};
    TqStPropertyColor m_maskColor;
    // This class neither deletes nor dereferences it. It is null in a copy until setOwnerStyle()
    // is called.
    ZcDbObject* m_pOwnerStyle = nullptr;
};
