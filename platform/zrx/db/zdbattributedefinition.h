#pragma once
// An attribute definition: a text in a block with a tag, a prompt and the
// attribute flags; each reference to the block gets an attribute made from it.
#include <string>

#include "zrx/db/zdbtext.h"

class ZcDbAttributeDefinition : public ZcDbText {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbAttributeDefinition);
    ZcDbAttributeDefinition();
    ZcDbAttributeDefinition(const ZcGePoint3d& position, const ZCHAR* text, const ZCHAR* tag,
                            const ZCHAR* prompt, ZcDbObjectId style = ZcDbObjectId::kNull);
    ~ZcDbAttributeDefinition() override;

    // The pointers stay valid while the definition lives and is not changed.
    const ZCHAR* tagConst() const;
    Zcad::ErrorStatus setTag(const ZCHAR* tag);
    const ZCHAR* promptConst() const;
    Zcad::ErrorStatus setPrompt(const ZCHAR* prompt);
    bool isInvisible() const;
    Zcad::ErrorStatus setInvisible(bool value);
    bool isConstant() const;
    Zcad::ErrorStatus setConstant(bool value);
    bool isVerifiable() const;
    Zcad::ErrorStatus setVerifiable(bool value);
    bool isPreset() const;
    Zcad::ErrorStatus setPreset(bool value);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    std::wstring m_tag, m_prompt;
    // Bits 1 invisible, 2 constant, 4 verify, 8 preset.
    std::int16_t m_flags = 0;
};
