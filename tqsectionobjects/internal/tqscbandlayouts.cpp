/*
 * Helpers that assemble default label layouts for band items. Each append function builds one
 * component, ties it to the item's box by point numbers, sets its colour and gives it to the
 * layout, which may refuse it. Text contents can come from bandValueField, which turns a default
 * value into its field string.
 */
#include "tqscbandlayouts.h"

#include "tqstyles/tqrslabelentityline.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvalue.h"
#include "tqutilities/tqutcolors.h"
#include "tqutilities/tqutcoordinatetransformation.h"

namespace tqsc {

namespace {

constexpr const wchar_t* kBandAnchorObject = L"<ОБЪЕКТ>";
constexpr const wchar_t* kBandColour = L"7";

// Takes over the component: after the call it belongs to the layout or is deleted, so callers must
// not use it again.
void appendComponent(TqRsLabelLayout& layout, TqRsLabelEntity* component) {
    // A name the layout already holds is refused; the component is not leaked.
    if (!layout.append(component)) delete component;
}

}  // namespace

// The value is owned here and deleted once its string is taken, so adjust must not keep the
// pointer. An unknown value gives an empty string.
CString bandValueField(int kind, const wchar_t* name, void (*adjust)(TqStValue*)) {
    TqStValue* value = tqstDefaultValue(kind, name);
    if (!value) return CString();
    if (adjust) adjust(value);
    const CString field = value->formatString();
    delete value;
    return field;
}

void appendBandText(TqRsLabelLayout& layout, const BandText& text) {
    auto* component = new TqRsLabelEntityText(nullptr);
    component->setName(text.name);
    component->contents() = text.contents;
    component->anchorEntity() = CString(kBandAnchorObject);
    component->anchorPoint() = text.anchor;
    // Zero counts as a given angle and is set; 90 becomes about 1.571 radians.
    if (text.angleDegrees >= 0.0) component->angle() = tqutDegToRad(text.angleDegrees);
    component->height() = text.height;
    component->offsetX() = text.offsetX;
    component->offsetY() = text.offsetY;
    component->attachment() = text.attachment;
    component->color() = tqedStringToColor(kBandColour);
    appendComponent(layout, component);
}

// Both ends are tied to box points, so from 50 to 52 runs along the top edge whatever the box's
// size.
void appendBandLine(TqRsLabelLayout& layout, const wchar_t* name, unsigned int from,
                    unsigned int to) {
    auto* line = new TqRsLabelEntityLine(nullptr);
    line->setName(name);
    line->startPointAnchorEntity() = CString(kBandAnchorObject);
    line->startPointAnchorPoint() = from;
    line->useEndPointAnchor() = true;
    line->endPointAnchorEntity() = CString(kBandAnchorObject);
    line->endPointAnchorPoint() = to;
    line->color() = tqedStringToColor(kBandColour);
    appendComponent(layout, line);
}

}  // namespace tqsc
