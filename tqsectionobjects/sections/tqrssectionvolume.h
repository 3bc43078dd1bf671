#pragma once
// A volume record of the old section object: four texts, a flag and a
// colour, kept and copied so older drawings load.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbdwgfiler.h"

class TqRsSectionVolume : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 2;
    static constexpr int kTextCount = 4;

    explicit TqRsSectionVolume(ZcDbObject* owner = nullptr);
    TqRsSectionVolume(const TqRsSectionVolume& other);
    TqRsSectionVolume& operator=(const TqRsSectionVolume& other);
    ~TqRsSectionVolume() override;

    CString text(int index) const;
    void setText(int index, const CString& text);
    bool flag() const;

    // Version 2: the four texts, the flag and the colour; version 1 has the
    // texts only. Newer: 301.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    CString m_texts[kTextCount];
    bool m_flag = true;
    ZcCmColor m_color;
};
