/*
 * Sets up, copies, binds and files the look of a dragged label as one ordered list of properties.
 * propertyAt() defines the order, and assignment, owner binding, writing and reading all loop over
 * it, so a member missing there would be neither copied nor bound nor saved. The typed accessors
 * reach the same members by name. The owner style stands apart from the values: assignment takes
 * the other object's settings but keeps this object's owner.
 */
#include "tqstyles/tqrslabeldraggedstate.h"

#include "tqbase/tqbsfiling.h"
#include "tqutilities/tqutcolors.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/ed/zeducs.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgevector3d.h"

namespace {

// The host's ByLayer lineweight as the enumeration keeps it.
constexpr std::uint32_t kDraggedLineweightByLayer = static_cast<std::uint32_t>(-1);

// Gives null when there is no services object; the constructor then skips the linetypes.
ZcDbDatabase* draggedStateWorkingDatabase() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return services ? services->workingDatabase() : nullptr;
}

}  // namespace

// The body sets exactly the properties that have no initializer in the class: colours, linetypes
// and lineweights.
TqRsLabelDraggedState::TqRsLabelDraggedState(ZcDbObject* ownerStyle)
    : TqRsObject(nullptr), m_pOwnerStyle(ownerStyle) {
    const ZcCmColor byLayer = tqedStringToColor(L"BYLAYER");
    m_leaderColor = byLayer;
    m_textColor = byLayer;
    m_borderColor = byLayer;
    m_maskColor = tqedStringToColor(L"1");
    m_leaderLineweight = kDraggedLineweightByLayer;
    m_textLineweight = kDraggedLineweightByLayer;
    m_borderLineweight = kDraggedLineweightByLayer;
    // The ByBlock linetype is taken from a database, so without a working one both linetype
    // properties stay as constructed.
    if (ZcDbDatabase* db = draggedStateWorkingDatabase()) {
        m_leaderLinetype = db->byBlockLinetype();
        m_borderLinetype = db->byBlockLinetype();
    }
    setOwnerDbObject(ownerStyle);
}

// Delegates with a null owner style and then copies the values: the copy belongs to no style until
// setOwnerStyle() is called.
TqRsLabelDraggedState::TqRsLabelDraggedState(const TqRsLabelDraggedState& other)
    : TqRsLabelDraggedState(static_cast<ZcDbObject*>(nullptr)) {
    *this = other;
}

TqRsLabelDraggedState& TqRsLabelDraggedState::operator=(const TqRsLabelDraggedState& other) {
    if (this == &other) return *this;
    for (int i = 0; i < kPropertyCount; ++i) {
        TqStProperty* target = propertyAt(i);
        // propertyAt() is not const, hence the cast; the source is only read. The branches below
        // cover the five kinds in the list, and a property of a new kind would be skipped until it
        // gets its own branch.
        const TqStProperty* source = const_cast<TqRsLabelDraggedState&>(other).propertyAt(i);
        // Same kinds at the same places: copy through the filing-free kinds.
        if (auto* b = dynamic_cast<TqStPropertyBoolean*>(target))
            *b = *static_cast<const TqStPropertyBoolean*>(source);
        else if (auto* e = dynamic_cast<TqStPropertyEnum*>(target))
            *e = *static_cast<const TqStPropertyEnum*>(source);
        else if (auto* d = dynamic_cast<TqStPropertyDouble*>(target))
            *d = *static_cast<const TqStPropertyDouble*>(source);
        else if (auto* c = dynamic_cast<TqStPropertyColor*>(target))
            *c = *static_cast<const TqStPropertyColor*>(source);
        else if (auto* l = dynamic_cast<TqStPropertyLinetype*>(target))
            *l = *static_cast<const TqStPropertyLinetype*>(source);
    }
    // Binds the base and the properties to the owner style this object already had, not to the
    // source's.
    setOwnerDbObject(m_pOwnerStyle);
    return *this;
}

TqRsLabelDraggedState::~TqRsLabelDraggedState() = default;

// Index 0 gives m_canBeDragged, 26 gives m_maskColor, -1 and 27 give null. This is also the file
// order, so moving an entry would load values of existing drawings into the wrong properties. A
// list shorter than kPropertyCount would still compile, but its tail would be null pointers, which
// the loops dereference.
TqStProperty* TqRsLabelDraggedState::propertyAt(int index) {
    TqStProperty* const all[kPropertyCount] = {&m_canBeDragged,       &m_leaderArrowType,
                                               &m_leaderArrowSize,    &m_leaderIndentSize,
                                               &m_leaderVisibility,   &m_leaderShelfVisibility,
                                               &m_leaderAttachment,   &m_leaderColor,
                                               &m_leaderLinetype,     &m_leaderLineweight,
                                               &m_textDrawAsComposed, &m_textHeight,
                                               &m_textJustification,  &m_textAutoJustification,
                                               &m_textUseAutoFlip,    &m_textColorAsComposed,
                                               &m_textColor,          &m_textLineweight,
                                               &m_borderVisibility,   &m_borderType,
                                               &m_borderGap,          &m_borderColor,
                                               &m_borderLinetype,     &m_borderLineweight,
                                               &m_maskVisibility,     &m_maskWipeout,
                                               &m_maskColor};
    return index >= 0 && index < kPropertyCount ? all[index] : nullptr;
}

#define TQST_DRAGGED_ACCESSOR(Kind, name, member) \
    Kind& TqRsLabelDraggedState::name() {         \
        assertReadEnabled();                      \
        return member;                            \
    }
TQST_DRAGGED_ACCESSOR(TqStPropertyBoolean, canBeDragged, m_canBeDragged)
TQST_DRAGGED_ACCESSOR(TqStPropertyEnum, leaderArrowType, m_leaderArrowType)
TQST_DRAGGED_ACCESSOR(TqStPropertyDouble, leaderArrowSize, m_leaderArrowSize)
TQST_DRAGGED_ACCESSOR(TqStPropertyDouble, leaderIndentSize, m_leaderIndentSize)
TQST_DRAGGED_ACCESSOR(TqStPropertyBoolean, leaderVisibility, m_leaderVisibility)
TQST_DRAGGED_ACCESSOR(TqStPropertyBoolean, leaderShelfVisibility, m_leaderShelfVisibility)
TQST_DRAGGED_ACCESSOR(TqStPropertyEnum, leaderAttachment, m_leaderAttachment)
TQST_DRAGGED_ACCESSOR(TqStPropertyColor, leaderColor, m_leaderColor)
TQST_DRAGGED_ACCESSOR(TqStPropertyLinetype, leaderLinetype, m_leaderLinetype)
TQST_DRAGGED_ACCESSOR(TqStPropertyEnum, leaderLineweight, m_leaderLineweight)
TQST_DRAGGED_ACCESSOR(TqStPropertyBoolean, textDrawAsComposed, m_textDrawAsComposed)
TQST_DRAGGED_ACCESSOR(TqStPropertyDouble, textHeight, m_textHeight)
TQST_DRAGGED_ACCESSOR(TqStPropertyEnum, textJustification, m_textJustification)
TQST_DRAGGED_ACCESSOR(TqStPropertyEnum, textAutoJustification, m_textAutoJustification)
TQST_DRAGGED_ACCESSOR(TqStPropertyBoolean, textUseAutoFlip, m_textUseAutoFlip)
TQST_DRAGGED_ACCESSOR(TqStPropertyBoolean, textColorAsComposed, m_textColorAsComposed)
TQST_DRAGGED_ACCESSOR(TqStPropertyColor, textColor, m_textColor)
TQST_DRAGGED_ACCESSOR(TqStPropertyEnum, textLineweight, m_textLineweight)
TQST_DRAGGED_ACCESSOR(TqStPropertyBoolean, borderVisibility, m_borderVisibility)
TQST_DRAGGED_ACCESSOR(TqStPropertyEnum, borderType, m_borderType)
TQST_DRAGGED_ACCESSOR(TqStPropertyDouble, borderGap, m_borderGap)
TQST_DRAGGED_ACCESSOR(TqStPropertyColor, borderColor, m_borderColor)
TQST_DRAGGED_ACCESSOR(TqStPropertyLinetype, borderLinetype, m_borderLinetype)
TQST_DRAGGED_ACCESSOR(TqStPropertyEnum, borderLineweight, m_borderLineweight)
TQST_DRAGGED_ACCESSOR(TqStPropertyBoolean, maskVisibility, m_maskVisibility)
TQST_DRAGGED_ACCESSOR(TqStPropertyBoolean, maskWipeout, m_maskWipeout)
TQST_DRAGGED_ACCESSOR(TqStPropertyColor, maskColor, m_maskColor)
#undef TQST_DRAGGED_ACCESSOR

void TqRsLabelDraggedState::setOwnerStyle(ZcDbObject* style) {
    // Assignment binds to m_pOwnerStyle again, so it has to change together with the binding;
    // setOwnerDbObject() alone leaves it as it was.
    m_pOwnerStyle = style;
    setOwnerDbObject(style);
}

void TqRsLabelDraggedState::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    for (int i = 0; i < kPropertyCount; ++i) propertyAt(i)->setOwnerDbObject(owner);
}

// Takes the X axis of the UCS into world coordinates and drops z: a UCS turned 30 degrees about Z
// gives about (0.866, 0.5). The result is not normalized; an X axis tilted out of the world XY
// plane gives a vector shorter than 1.
ZcGeVector2d TqRsLabelDraggedState::referenceDirection() const {
    ZcGeMatrix3d ucs;
    zcdbUcsMatrix(ucs, draggedStateWorkingDatabase());
    ZcGeVector3d x = ZcGeVector3d::kXAxis;
    x.transformBy(ucs);
    return ZcGeVector2d(x.x, x.y);
}

void TqRsLabelDraggedState::drawDragged(ZcGiWorldDraw*, ZcDbEntity*) {}

Zcad::ErrorStatus TqRsLabelDraggedState::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // The cast is needed only because propertyAt() is not const. The property writes are not
    // checked one by one; the filer status returned at the end stands for them.
    auto* self = const_cast<TqRsLabelDraggedState*>(this);
    for (int i = 0; i < kPropertyCount; ++i) self->propertyAt(i)->dwgOutFields(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsLabelDraggedState::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // Another accepted version reads nothing and keeps the present values. The loop stops at the
    // first filer error, so properties after that point keep their old values while earlier ones
    // are already replaced.
    if (version == 1)
        for (int i = 0; i < kPropertyCount && filer->filerStatus() == Zcad::eOk; ++i)
            propertyAt(i)->dwgInFields(filer);
    return filer->filerStatus();
}
