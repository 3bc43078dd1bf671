#pragma once
// One point of one surface's section in the old section object that older
// drawings hold: offset, elevation, code, description, visibility, the
// surface it belongs to and a colour. Kept so such drawings load; the
// module's conversion turns the points into cross-section points.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbdwgfiler.h"

class TqRsSectionPoint : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 2;

    TqRsSectionPoint(double offset, double elevation, ZcDbObject* owner = nullptr);
    TqRsSectionPoint(const TqRsSectionPoint& other);
    TqRsSectionPoint& operator=(const TqRsSectionPoint& other);
    ~TqRsSectionPoint() override;

    double offset() const;
    void setOffset(double offset);
    double elevation() const;
    void setElevation(double elevation);
    CString code() const;
    void setCode(const CString& code);
    CString description() const;
    void setDescription(const CString& description);
    bool visibility() const;
    void setVisibility(bool visible);
    CString surfaceName() const;
    void setSurfaceName(const CString& name);
    ZcCmColor color() const;

    // Version 2: code, description, offset, elevation, surface name,
    // visibility and colour; version 1 lacks the last two. Newer: 301.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    double m_offset = 0.0;
    double m_elevation = 0.0;
    CString m_code;
    CString m_description;
    bool m_visibility = true;
    CString m_surfaceName;
    ZcCmColor m_color;
};
