/*
 * Adds a tag, a prompt and four independent flags to a database text that lives in a block. The
 * flag accessors are generated from one macro over a shared bit field, and the tag, prompt and
 * flags are filed after the text's fields in a fixed order. ZcDbAttribute::setAttributeFromBlock
 * reads the definition through its public getters, so a property added here reaches attributes
 * only when it is copied there too.
 */
#include "zrx/db/zdbattributedefinition.h"

#include "zrx/db/zdbdwgfiler.h"

// ZcDbBlockReference compares isA()->name() with the literal AcDbAttributeDefinition to leave
// definitions out of drawing and extents, so the name must change in both places or in neither.
ZCRX_DEFINE_MEMBERS_WITH(
    ZcDbAttributeDefinition, L"AcDbAttributeDefinition", L"AcDbText", 0, 0, 0,
    [] { return static_cast<ZcRxObject*>(new ZcDbAttributeDefinition()); }, L"ATTDEF", nullptr)
ZCRX_REGISTER_HOST_CLASS(ZcDbAttributeDefinition);

namespace {
enum : std::int16_t { kDefInvisible = 1, kDefConstant = 2, kDefVerify = 4, kDefPreset = 8 };
}

ZcDbAttributeDefinition::ZcDbAttributeDefinition() = default;
ZcDbAttributeDefinition::ZcDbAttributeDefinition(const ZcGePoint3d& position, const ZCHAR* text,
                                                 const ZCHAR* tag, const ZCHAR* prompt,
                                                 ZcDbObjectId style)
    : ZcDbText(position, text, style), m_tag(tag ? tag : L""), m_prompt(prompt ? prompt : L"") {}
ZcDbAttributeDefinition::~ZcDbAttributeDefinition() = default;

const ZCHAR* ZcDbAttributeDefinition::tagConst() const {
    assertReadEnabled();
    return m_tag.c_str();
}
// An empty tag is refused before the write check, and the old tag stays.
Zcad::ErrorStatus ZcDbAttributeDefinition::setTag(const ZCHAR* tag) {
    if (!tag || !*tag) return Zcad::eInvalidInput;
    assertWriteEnabled();
    m_tag = tag;
    return Zcad::eOk;
}
const ZCHAR* ZcDbAttributeDefinition::promptConst() const {
    assertReadEnabled();
    return m_prompt.c_str();
}
// Unlike the tag, the prompt may be empty: null clears it and still returns eOk.
Zcad::ErrorStatus ZcDbAttributeDefinition::setPrompt(const ZCHAR* prompt) {
    assertWriteEnabled();
    m_prompt = prompt ? prompt : L"";
    return Zcad::eOk;
}

// Generates a getter and setter pair for one bit. The setter leaves the other bits alone: clearing
// verify (4) in flags of 6 gives 6 & ~4 = 2, so constant stays set.
#define TQ_ATTDEF_FLAG(getter, setter, bit)                                          \
    bool ZcDbAttributeDefinition::getter() const {                                   \
        assertReadEnabled();                                                         \
        return (m_flags & bit) != 0;                                                 \
    }                                                                                \
    Zcad::ErrorStatus ZcDbAttributeDefinition::setter(bool value) {                  \
        assertWriteEnabled();                                                        \
        m_flags = static_cast<std::int16_t>(value ? m_flags | bit : m_flags & ~bit); \
        return Zcad::eOk;                                                            \
    }
TQ_ATTDEF_FLAG(isInvisible, setInvisible, kDefInvisible)
TQ_ATTDEF_FLAG(isConstant, setConstant, kDefConstant)
TQ_ATTDEF_FLAG(isVerifiable, setVerifiable, kDefVerify)
TQ_ATTDEF_FLAG(isPreset, setPreset, kDefPreset)
#undef TQ_ATTDEF_FLAG

Zcad::ErrorStatus ZcDbAttributeDefinition::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbText::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // Tag, prompt, flags: dwgInFields reads in this order, so a change here needs the same change
    // there.
    filer->writeString(m_tag.c_str());
    filer->writeString(m_prompt.c_str());
    filer->writeInt16(m_flags);
    return filer->filerStatus();
}

Zcad::ErrorStatus ZcDbAttributeDefinition::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbText::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::wstring tag, prompt;
    std::int16_t flags = 0;
    filer->readString(tag);
    filer->readString(prompt);
    filer->readInt16(&flags);
    // One status check covers the three reads above; the members are assigned after it, so a
    // failure changes none of them.
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_tag = std::move(tag);
    m_prompt = std::move(prompt);
    m_flags = flags;
    return Zcad::eOk;
}
