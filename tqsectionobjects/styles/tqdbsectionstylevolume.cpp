/*
 * Sets up the components and hatches by which a volume is shown and files them through the base
 * class. All its data lies in the base lists, so the class itself decides which entries exist, in
 * what order, and how an older, shorter style is completed. The constructor and dwgInFields draw
 * on the same two tables.
 */
#include "tqsectionobjects/tqdbsectionstylevolume.h"

#include "../internal/tqscstyleentries.h"
#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqscglobals.h"
#include "zrx/db/zdbdwgfiler.h"

TQBS_DEFINE_RX_CLASS(TqDbSectionStyleVolume, L"TqDbObjectStyle", 0, L"TQDBSECTIONSTYLEVOLUME",
                     {TqSc::kModuleName, L"Стиль обемов сечения", TqSc::kFillerTab})

namespace {

// The row number is the component's index: 0 and 1 are the whole volume, 2 to 5 its fill and cut
// parts.
constexpr tqsc::StyleEntryRow kVolumeStyleEntries[TqDbSectionStyleVolume::kComponentCount] = {
    {L"Граница объема", false, L"53"}, {L"Площадь объема", true, L"252"},
    {L"Граница насыпи", false, L"53"}, {L"Граница выемки", false, L"53"},
    {L"Площадь насыпи", false, L"5"},  {L"Площадь выемки", false, L"1"},
};
// Each name repeats that of an area component: hatch 0 goes with component 1, hatch 1 with
// component 4 and hatch 2 with component 5.
constexpr const wchar_t* kVolumeStyleHatches[TqDbSectionStyleVolume::kHatchCount] = {
    L"Площадь объема", L"Площадь насыпи", L"Площадь выемки"};

// Older drawings stored the whole volume's border and area only.
constexpr int kVolumeStyleOldCount = 2;

}  // namespace

TqDbSectionStyleVolume::TqDbSectionStyleVolume() {
    // The order of creation is the order of the lists in a drawing: the
    // whole volume first, then its fill and cut parts.
    auto entry = [this](int index) {
        tqsc::appendStyleEntry(this, kVolumeStyleEntries[index], m_arrDisplayStyles2d,
                               &m_arrDisplayStyles3d);
    };
    auto hatch = [this](int index) {
        tqsc::appendHatchEntry(this, kVolumeStyleHatches[index], m_arrDisplayHatchStyles2d,
                               &m_arrDisplayHatchStyles3d);
    };
    entry(0);
    entry(1);
    hatch(0);
    // Adds components 2 to 5 after the first hatch, the same steps in the same order that
    // dwgInFields takes to complete an older style.
    for (int i = kVolumeStyleOldCount; i < kComponentCount; ++i) entry(i);
    hatch(1);
    hatch(2);
}

TqDbSectionStyleVolume::TqDbSectionStyleVolume(const TqDbSectionStyleVolume& other)
    : TqDbObjectStyle() {
    *this = other;
}

TqDbSectionStyleVolume& TqDbSectionStyleVolume::operator=(const TqDbSectionStyleVolume& other) {
    assertWriteEnabled();
    // There are no fields to copy here; a member added to this class would have to be assigned
    // after the base.
    if (this != &other) TqDbObjectStyle::operator=(other);
    return *this;
}

TqDbSectionStyleVolume::~TqDbSectionStyleVolume() = default;

ZcRxObject* TqDbSectionStyleVolume::clone() const {
    assertReadEnabled();
    return new TqDbSectionStyleVolume(*this);
}

Zcad::ErrorStatus TqDbSectionStyleVolume::copyFrom(const ZcRxObject* other) {
    const TqDbSectionStyleVolume* style = TqDbSectionStyleVolume::cast(other);
    if (!style) return Zcad::eWrongObjectType;
    *this = *style;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbSectionStyleVolume::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer); es != Zcad::eOk) return es;
    // Nothing follows the number, yet it must be written, because dwgInFields reads it every time.
    filer->writeUInt32(kCurrentVersionNumber);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSectionStyleVolume::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer); es != Zcad::eOk) return es;
    // The component count decides for the hatches too. From 2 components, rows 2 to 5 make 6;
    // hatches 1 and 2 are added, while hatch 0 belongs to the older layout and is not made again.
    if (m_arrDisplayStyles2d.length() == kVolumeStyleOldCount) {
        for (int i = kVolumeStyleOldCount; i < kComponentCount; ++i)
            tqsc::appendStyleEntry(this, kVolumeStyleEntries[i], m_arrDisplayStyles2d,
                                   &m_arrDisplayStyles3d);
        for (int i = 1; i < kHatchCount; ++i)
            tqsc::appendHatchEntry(this, kVolumeStyleHatches[i], m_arrDisplayHatchStyles2d,
                                   &m_arrDisplayHatchStyles3d);
    }
    std::uint32_t version = 0;
    // Read last, after any completion of the lists, and used for the version check alone.
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    return filer->filerStatus();
}
