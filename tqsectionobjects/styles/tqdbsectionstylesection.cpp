/*
 * Holds the components, hatches and text settings that draw a cross section, and brings styles
 * from older drawings up to the present layout. Components are found by position in the plan list
 * alone, which the constructor, the filing and the conversion from a surface style therefore keep
 * in table order. Reading first lets the base load its lists, then completes a short plan list and
 * empties the list for other views, and only then reads the version and the text settings. Copying
 * in its several forms ends in the assignment operator.
 */
#include "tqsectionobjects/tqdbsectionstylesection.h"

#include <string>

#include "../internal/tqscfiling.h"
#include "../internal/tqscstyleentries.h"
#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqdbsectionstylesurface.h"
#include "tqsectionobjects/tqscglobals.h"
#include "zrx/db/zdbdwgfiler.h"

TQBS_DEFINE_RX_CLASS(TqDbSectionStyleSection, L"TqDbObjectStyle", 0, L"TQDBSECTIONSTYLESECTION",
                     {TqSc::kModuleName, L"Стиль сечения", TqSc::kFillerTabsBlank})

namespace {

// Row order is the Component order, and drawings store components by position, so new rows belong
// at the end. Rows 3 to 9 are hidden and have a null third value, the same as the entries
// dwgInFields adds to an old style.
constexpr tqsc::StyleEntryRow kSectionStyleEntries[TqDbSectionStyleSection::kComponentCount] = {
    {L"Точка сечения", true, L"6"},
    {L"Линия сечения", true, L"153"},
    {L"Линия к низу окна", false, L"6"},
    {L"Проектирование - Отметки насыпи", false, nullptr},
    {L"Проектирование - Отметки выемки", false, nullptr},
    {L"Проектирование - Линия между сечениями", false, nullptr},
    {L"Проектирование - Площадь насыпи", false, nullptr},
    {L"Проектирование - Площадь выемки", false, nullptr},
    {L"Проектирование - Подпись площади насыпи", false, nullptr},
    {L"Проектирование - Подпись площади выемки", false, nullptr},
};
// Fill is at 0 and cut at 1, the positions the two hatch getters use.
constexpr const wchar_t* kSectionStyleHatches[TqDbSectionStyleSection::kHatchCount] = {
    L"Площадь насыпи", L"Площадь выемки"};

// Older drawings stored the first three components only.
constexpr int kSectionStyleOldCount = 3;

}  // namespace

// The result points into the static table, so the caller must not free it. Both ends are checked:
// -1 and 10 give null, 9 gives the last name.
const wchar_t* TqDbSectionStyleSection::componentName(int index) {
    return index >= 0 && index < kComponentCount ? kSectionStyleEntries[index].name : nullptr;
}

// The area labels start with the text style already found for the work marks. This relies on
// m_workTextStyle being declared before m_volumeTextStyle, since members are initialized in
// declaration order, not in the order of this list.
TqDbSectionStyleSection::TqDbSectionStyleSection()
    : m_workTextStyle(tqsc::standardTextStyle()),
      m_workTextFormat(tqsc::settingsFormat(tqsc::kElevationValueKind)),
      m_volumeTextStyle(m_workTextStyle),
      m_volumeTextFormat(tqsc::settingsFormat(tqsc::kAreaValueKind)) {
    // The null last argument means that no copy is made for other views, unlike in the sample line
    // and point styles.
    for (const tqsc::StyleEntryRow& row : kSectionStyleEntries)
        tqsc::appendStyleEntry(this, row, m_arrDisplayStyles2d, nullptr);
    for (const wchar_t* name : kSectionStyleHatches)
        tqsc::appendHatchEntry(this, name, m_arrDisplayHatchStyles2d, nullptr);
}

TqDbSectionStyleSection::TqDbSectionStyleSection(const TqDbSectionStyleSection& other)
    : TqDbObjectStyle() {
    *this = other;
}

TqDbSectionStyleSection& TqDbSectionStyleSection::operator=(const TqDbSectionStyleSection& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    // The base handles the component and hatch lists; the nine text settings follow. A setting
    // left out here would keep its default in each clone.
    TqDbObjectStyle::operator=(other);
    m_workTextStyle = other.m_workTextStyle;
    m_workTextHeight = other.m_workTextHeight;
    m_workTextOffset = other.m_workTextOffset;
    m_workTextFormat = other.m_workTextFormat;
    m_useCurrentSurfacePoints = other.m_useCurrentSurfacePoints;
    m_useOtherSurfacePoints = other.m_useOtherSurfacePoints;
    m_volumeTextStyle = other.m_volumeTextStyle;
    m_volumeTextHeight = other.m_volumeTextHeight;
    m_volumeTextFormat = other.m_volumeTextFormat;
    return *this;
}

TqDbSectionStyleSection::~TqDbSectionStyleSection() = default;

ZcRxObject* TqDbSectionStyleSection::clone() const {
    assertReadEnabled();
    return new TqDbSectionStyleSection(*this);
}

Zcad::ErrorStatus TqDbSectionStyleSection::copyFrom(const ZcRxObject* other) {
    const TqDbSectionStyleSection* style = TqDbSectionStyleSection::cast(other);
    if (!style) return Zcad::eWrongObjectType;
    *this = *style;
    return Zcad::eOk;
}

// The display getters for the ten components end here, so the read check and the null for a
// position the list lacks are in one place.
TqRsDisplayStyle* TqDbSectionStyleSection::componentAt(int index) const {
    assertReadEnabled();
    return tqsc::styleEntryAt(m_arrDisplayStyles2d, index);
}

// NAME is pasted onto "display", so the use with Point defines displayPoint. The draw context
// stays unnamed because the view does not affect the choice.
#define TQSC_SECTION_STYLE_ROLE(NAME, INDEX)                                         \
    TqRsDisplayStyle* TqDbSectionStyleSection::display##NAME(ZcGiWorldDraw*) const { \
        return componentAt(INDEX);                                                   \
    }
TQSC_SECTION_STYLE_ROLE(Point, kPoint)
TQSC_SECTION_STYLE_ROLE(Segment, kSegment)
TQSC_SECTION_STYLE_ROLE(LineDown, kLineDown)
TQSC_SECTION_STYLE_ROLE(ElevationFillLabel, kElevationFillLabel)
TQSC_SECTION_STYLE_ROLE(ElevationCutLabel, kElevationCutLabel)
TQSC_SECTION_STYLE_ROLE(ElevationLine, kElevationLine)
TQSC_SECTION_STYLE_ROLE(VolumeFillArea, kVolumeFillArea)
TQSC_SECTION_STYLE_ROLE(VolumeCutArea, kVolumeCutArea)
TQSC_SECTION_STYLE_ROLE(VolumeFillLabel, kVolumeFillLabel)
TQSC_SECTION_STYLE_ROLE(VolumeCutLabel, kVolumeCutLabel)
#undef TQSC_SECTION_STYLE_ROLE

TqRsDisplayHatchStyle* TqDbSectionStyleSection::displayHatchAreaFill(ZcGiWorldDraw*) const {
    assertReadEnabled();
    return tqsc::styleEntryAt(m_arrDisplayHatchStyles2d, 0);
}

TqRsDisplayHatchStyle* TqDbSectionStyleSection::displayHatchAreaCut(ZcGiWorldDraw*) const {
    assertReadEnabled();
    return tqsc::styleEntryAt(m_arrDisplayHatchStyles2d, 1);
}

// TYPE and ARG are separate because ids and strings are returned by value but taken by const
// reference. Setters store what they are given, with no range check on heights or offsets.
#define TQSC_SECTION_STYLE_FIELD(TYPE, ARG, GETTER, SETTER, MEMBER) \
    TYPE TqDbSectionStyleSection::GETTER() const {                  \
        assertReadEnabled();                                        \
        return MEMBER;                                              \
    }                                                               \
    void TqDbSectionStyleSection::SETTER(ARG value) {               \
        assertWriteEnabled();                                       \
        MEMBER = value;                                             \
    }
TQSC_SECTION_STYLE_FIELD(ZcDbObjectId, const ZcDbObjectId&, workTextStyle, setWorkTextStyle,
                         m_workTextStyle)
TQSC_SECTION_STYLE_FIELD(double, double, workTextHeight, setWorkTextHeight, m_workTextHeight)
TQSC_SECTION_STYLE_FIELD(double, double, workTextOffset, setWorkTextOffset, m_workTextOffset)
TQSC_SECTION_STYLE_FIELD(CString, const CString&, workTextFormat, setWorkTextFormat,
                         m_workTextFormat)
TQSC_SECTION_STYLE_FIELD(bool, bool, useCurrentSurfacePoints, setUseCurrentSurfacePoints,
                         m_useCurrentSurfacePoints)
TQSC_SECTION_STYLE_FIELD(bool, bool, useOtherSurfacePoints, setUseOtherSurfacePoints,
                         m_useOtherSurfacePoints)
TQSC_SECTION_STYLE_FIELD(ZcDbObjectId, const ZcDbObjectId&, volumeTextStyle, setVolumeTextStyle,
                         m_volumeTextStyle)
TQSC_SECTION_STYLE_FIELD(double, double, volumeTextHeight, setVolumeTextHeight, m_volumeTextHeight)
TQSC_SECTION_STYLE_FIELD(CString, const CString&, volumeTextFormat, setVolumeTextFormat,
                         m_volumeTextFormat)
#undef TQSC_SECTION_STYLE_FIELD

void TqDbSectionStyleSection::converFromOldStyle(const TqDbSectionStyleSurface* surfaceStyle) {
    assertWriteEnabled();
    // With no source the style is left as it is, names included.
    if (!surfaceStyle) return;
    const int count = surfaceStyle->displayStyle2dCount();
    // The shorter list sets the limit: a source with 6 components and the usual 10 here replaces
    // positions 0 to 5 and leaves 6 to 9 alone. Hatches are not touched.
    for (int i = 0; i < count && i < m_arrDisplayStyles2d.length(); ++i) {
        *m_arrDisplayStyles2d[i] = *surfaceStyle->displayStyle2dAt(i);
        // The entry stays in this style's list, so its owner is set again after the assignment,
        // whatever that copied from the source.
        m_arrDisplayStyles2d[i]->setOwnerDbObject(this);
    }
    // Renaming has to follow the copying, which would otherwise overwrite the names. It goes over
    // the four positions even where the source was too short to reach them, and skips those this
    // list lacks.
    for (int index : {kSegment, kElevationFillLabel, kElevationCutLabel, kElevationLine})
        if (TqRsDisplayStyle* entry = tqsc::styleEntryAt(m_arrDisplayStyles2d, index))
            entry->setName(kSectionStyleEntries[index].name);
}

Zcad::ErrorStatus TqDbSectionStyleSection::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer); es != Zcad::eOk) return es;
    if (Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Zcad::eOk)
        return es;
    // The values are matched by position, and the two switches at the end are both bool, so
    // swapping them would compile without complaint.
    const tqsc::WorkTextSettings work{m_workTextStyle,           m_workTextHeight,
                                      m_workTextOffset,          m_workTextFormat,
                                      m_useCurrentSurfacePoints, m_useOtherSurfacePoints};
    work.write(filer);
    // A hard pointer makes the style's use of the text style known to the database, which protects
    // that text style from being purged.
    filer->writeHardPointerId(ZcDbHardPointerId(m_volumeTextStyle));
    filer->writeDouble(m_volumeTextHeight);
    filer->writeString(m_volumeTextFormat.GetString());
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSectionStyleSection::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer); es != Zcad::eOk) return es;
    // Only a list of exactly three is completed, with positions 3 to 9 and both hatches. A list of
    // 10 passes unchanged; a list of any other length is also kept, and the getters answer null
    // for what it lacks.
    if (m_arrDisplayStyles2d.length() == kSectionStyleOldCount) {
        for (int i = kSectionStyleOldCount; i < kComponentCount; ++i)
            tqsc::appendStyleEntry(this, {kSectionStyleEntries[i].name, false, nullptr},
                                   m_arrDisplayStyles2d, nullptr);
        for (const wchar_t* name : kSectionStyleHatches)
            tqsc::appendHatchEntry(this, name, m_arrDisplayHatchStyles2d, nullptr);
    }
    // A section style is drawn only inside section views: it keeps no
    // components of other views.
    for (int i = 0; i < m_arrDisplayStyles3d.length(); ++i) delete m_arrDisplayStyles3d[i];
    // The list held plain pointers to the entries just deleted, so it must be emptied before
    // anything walks it again.
    m_arrDisplayStyles3d.setLogicalLength(0);

    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    // Older versions end here in the stream. Reading on would take data that is not this style's;
    // the text settings keep the values they had before the call.
    if (version < 2) return filer->filerStatus();
    // The nine settings go into locals and are assigned only once the filer reports success, so a
    // stream that breaks off does not leave a mixture of old and new settings. The component lists
    // have already changed by then.
    tqsc::WorkTextSettings work;
    work.read(filer);
    ZcDbObjectId volumeStyle;
    double volumeHeight = 0;
    std::wstring volumeFormat;
    tqsc::readHardId(filer, volumeStyle);
    filer->readDouble(&volumeHeight);
    filer->readString(volumeFormat);
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    m_workTextStyle = work.style;
    m_workTextHeight = work.height;
    m_workTextOffset = work.offset;
    m_workTextFormat = work.format;
    m_useCurrentSurfacePoints = work.currentPoints;
    m_useOtherSurfacePoints = work.otherPoints;
    m_volumeTextStyle = volumeStyle;
    m_volumeTextHeight = volumeHeight;
    m_volumeTextFormat = volumeFormat.c_str();
    return Zcad::eOk;
}
