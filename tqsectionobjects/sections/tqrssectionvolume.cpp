/*
 * Carries four texts, a flag and a colour between memory and a drawing without interpreting them.
 * The texts are reached by index, while the flag and the colour have no setter and change only
 * through assignment or reading. The two filing methods must keep the same order.
 */
#include "tqsectionobjects/tqrssectionvolume.h"

#include "../internal/tqscreadtext.h"
#include "tqbase/tqbsfiling.h"
#include "tqutilities/tqutcolors.h"

TqRsSectionVolume::TqRsSectionVolume(ZcDbObject* owner)
    : TqRsObject(owner), m_color(tqedStringToColor(CString(L"BYLAYER"))) {}

TqRsSectionVolume::TqRsSectionVolume(const TqRsSectionVolume& other) : TqRsObject(other) {
    *this = other;
}

TqRsSectionVolume& TqRsSectionVolume::operator=(const TqRsSectionVolume& other) {
    if (this == &other) return *this;
    for (int i = 0; i < kTextCount; ++i) m_texts[i] = other.m_texts[i];
    m_flag = other.m_flag;
    m_color = other.m_color;
    return *this;
}

TqRsSectionVolume::~TqRsSectionVolume() = default;

// Valid indices are 0 to 3; another one, such as 4 or -1, gives an empty text.
CString TqRsSectionVolume::text(int index) const {
    assertReadEnabled();
    return index >= 0 && index < kTextCount ? m_texts[index] : CString();
}

void TqRsSectionVolume::setText(int index, const CString& text) {
    assertWriteEnabled();
    // An index out of range is ignored without notice, though write access has been asserted by
    // then.
    if (index >= 0 && index < kTextCount) m_texts[index] = text;
}

bool TqRsSectionVolume::flag() const {
    assertReadEnabled();
    return m_flag;
}

Zcad::ErrorStatus TqRsSectionVolume::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    for (const CString& text : m_texts) filer->writeString(text.GetString());
    filer->writeBool(m_flag);
    m_color.dwgOut(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsSectionVolume::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    if (version < 1) return filer->filerStatus();
    // The count of texts is not filed, so changing kTextCount would shift what follows them in
    // existing drawings.
    for (CString& text : m_texts)
        if ((es = tqsc::readText(filer, text)) != Zcad::eOk) return es;
    // After a version 1 record a new object keeps its flag true and its colour BYLAYER.
    if (version >= 2) {
        if ((es = filer->readBool(&m_flag)) != Zcad::eOk) return es;
        if ((es = m_color.dwgIn(filer)) != Zcad::eOk) return es;
    }
    return filer->filerStatus();
}
