#pragma once
// An attribute: a text with a tag, owned by a block reference and made from
// one of its block's attribute definitions.
#include <string>

#include "zrx/db/zdbtext.h"

class ZcDbAttributeDefinition;
class ZcGeMatrix3d;

class ZcDbAttribute : public ZcDbText {
public:
    ZCRX_DECLARE_MEMBERS(ZcDbAttribute);
    ZcDbAttribute();
    ZcDbAttribute(const ZcGePoint3d& position, const ZCHAR* text, const ZCHAR* tag,
                  ZcDbObjectId style = ZcDbObjectId::kNull);
    ~ZcDbAttribute() override;

    // The pointer stays valid while the attribute lives and is not changed.
    const ZCHAR* tagConst() const;
    Zcad::ErrorStatus setTag(const ZCHAR* tag);
    bool isInvisible() const;
    Zcad::ErrorStatus setInvisible(bool value);
    bool isConstant() const;
    bool isVerifiable() const;
    bool isPreset() const;

    // Takes the definition's text, tag, flags and text properties, placed by
    // the reference's block transform.
    Zcad::ErrorStatus setAttributeFromBlock(const ZcDbAttributeDefinition* definition,
                                            const ZcGeMatrix3d& blockTransform);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    bool subWorldDraw(ZcGiWorldDraw* mode) override;

private:
    std::wstring m_tag;
    std::int16_t m_flags = 0;
};
