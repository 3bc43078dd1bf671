/*
 * Keeps a tag and a set of flag bits on top of a database text and files both after the text's own
 * fields. An attribute is normally filled by setAttributeFromBlock, which copies a definition
 * still in block coordinates and then moves the result into the world in one transform. From then
 * on it holds its own world geometry, so a block reference draws it without the block transform.
 * Writing and reading must keep the same field order.
 */
#include "zrx/db/zdbattribute.h"

#include "zrx/db/zdbattributedefinition.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ge/zcgematrix3d.h"

ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbAttribute, L"AcDbAttribute", L"AcDbText", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbAttribute()); }, L"ATTRIB", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbAttribute);

namespace {
// The bits combine in m_flags: invisible and preset together are 1 | 8 = 9.
enum : std::int16_t { kInvisible = 1, kConstant = 2, kVerify = 4, kPreset = 8 };
}

ZcDbAttribute::ZcDbAttribute() = default;
// A null tag becomes an empty one here, while setTag refuses both null and empty.
ZcDbAttribute::ZcDbAttribute(const ZcGePoint3d& position, const ZCHAR* text, const ZCHAR* tag,
                             ZcDbObjectId style)
    : ZcDbText(position, text, style), m_tag(tag ? tag : L"") {}
ZcDbAttribute::~ZcDbAttribute() = default;

const ZCHAR* ZcDbAttribute::tagConst() const {
    assertReadEnabled();
    return m_tag.c_str();
}
Zcad::ErrorStatus ZcDbAttribute::setTag(const ZCHAR* tag) {
    if (!tag || !*tag) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_tag = tag;
    return Zcad::eOk;
}
bool ZcDbAttribute::isInvisible() const {
    assertReadEnabled();
    return (m_flags & kInvisible) != 0;
}
Zcad::ErrorStatus ZcDbAttribute::setInvisible(bool value) {
    assertWriteEnabled();
    // Touches bit 1 alone: 9 becomes 8 when cleared. The cast is needed because the bit operators
    // promote to int.
    m_flags = static_cast<std::int16_t>(value ? m_flags | kInvisible : m_flags & ~kInvisible);
    return Zcad::eOk;
}
bool ZcDbAttribute::isConstant() const {
    assertReadEnabled();
    return (m_flags & kConstant) != 0;
}
bool ZcDbAttribute::isVerifiable() const {
    assertReadEnabled();
    return (m_flags & kVerify) != 0;
}
bool ZcDbAttribute::isPreset() const {
    assertReadEnabled();
    return (m_flags & kPreset) != 0;
}

// The transform must come last: position, alignment point, normal, height and rotation are first
// copied in block coordinates, and transformBy then carries them all to the world together. Its
// status is the one returned.
Zcad::ErrorStatus ZcDbAttribute::setAttributeFromBlock(const ZcDbAttributeDefinition* definition,
                                                       const ZcGeMatrix3d& blockTransform) {
    if (!definition) return Zcad::eNullObjectPointer;
    assertWriteEnabled();
    setPropertiesFrom(definition);
    setPosition(definition->position());
    setAlignmentPoint(definition->alignmentPoint());
    setNormal(definition->normal());
    setThickness(definition->thickness());
    setOblique(definition->oblique());
    setRotation(definition->rotation());
    setHeight(definition->height());
    setWidthFactor(definition->widthFactor());
    setTextString(definition->textString());
    setTextStyle(definition->textStyle());
    setHorizontalMode(definition->horizontalMode());
    setVerticalMode(definition->verticalMode());
    m_tag = definition->tagConst();
    // Rebuilt from the definition's getters, so flags the attribute had before are dropped and the
    // two classes' bit values need not agree.
    m_flags = static_cast<std::int16_t>(
        (definition->isInvisible() ? kInvisible : 0) | (definition->isConstant() ? kConstant : 0) |
        (definition->isVerifiable() ? kVerify : 0) | (definition->isPreset() ? kPreset : 0));
    return transformBy(blockTransform);
}

bool ZcDbAttribute::subWorldDraw(ZcGiWorldDraw* mode) {
    if (isInvisible()) return true;
    return ZcDbText::subWorldDraw(mode);
}

Zcad::ErrorStatus ZcDbAttribute::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbText::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeString(m_tag.c_str());
    filer->writeInt16(m_flags);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbAttribute::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbText::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    // Read into locals first, so a failed read leaves the old tag and flags in place; the text
    // fields have already been read by then.
    std::wstring tag;
    std::int16_t flags = 0;
    filer->readString(tag);
    filer->readInt16(&flags);
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_tag = std::move(tag);
    m_flags = flags;
    return Zcad::eOk;
}
