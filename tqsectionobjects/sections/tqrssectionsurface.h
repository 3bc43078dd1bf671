#pragma once
// One surface of the old section object, that is one kind of section of
// older drawings: the codes and name by which points belong to it, and the
// settings that the conversion gives the cross-section source made from it.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zcarray.h"

class TqRsSectionSurface : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 6;

    explicit TqRsSectionSurface(ZcDbObject* owner = nullptr);
    TqRsSectionSurface(const TqRsSectionSurface& other);
    TqRsSectionSurface& operator=(const TqRsSectionSurface& other);
    ~TqRsSectionSurface() override;

    CString name() const;
    void setName(const CString& name);
    const ZcArray<CString>& codes() const;
    void setCodes(const ZcArray<CString>& codes);
    bool automaticUpdate() const;
    bool updateOnlyInterpolation() const;
    CString reliefSurfaceName() const;
    std::int32_t createdObjectType() const;
    void setCreatedObjectType(std::int32_t type);
    const ZcArray<CString>& linkCodes() const;
    std::int32_t number() const;
    bool isAddThisAlignPoint() const;
    bool isMarkPointType() const;
    std::int8_t outBorderMode() const;
    double outBorderElevation() const;
    bool isRoundElevation() const;
    std::int8_t precitionElevation() const;

    // Appends, in point order, the indices of the owning old section's
    // points that belong here: by code (one of the surface's codes), else by
    // surface name, letter case aside in both.
    void getPointIndexArray(ZcArray<int>& indices) const;
    // One of the surface's codes, letter case aside.
    bool contains(const CString& code) const;

    // Version 6; each older version reads a prefix (see the source). Newer:
    // 301.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    CString m_name;
    CString m_text;
    ZcArray<CString> m_codes;
    bool m_flag = true;
    ZcCmColor m_color;
    bool m_automaticUpdate = false;
    bool m_updateOnlyInterpolation = true;
    CString m_reliefSurfaceName;
    ZcDbObjectId m_objectId;
    std::int32_t m_createdObjectType = 0;
    ZcArray<CString> m_linkCodes;
    std::int32_t m_number = 0;
    bool m_addThisAlignPoint = true;
    bool m_markPointType = true;
    std::int8_t m_outBorderMode = 0;
    double m_outBorderElevation = 0.0;
    bool m_roundElevation = false;
    std::int8_t m_precision = 2;
};
