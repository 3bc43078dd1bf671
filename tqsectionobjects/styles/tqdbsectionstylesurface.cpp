/*
 * Holds the display components and work-mark text settings of a surface section. One table of rows
 * builds the components in the constructor and also supplies the later ones when a shorter, older
 * style is read. The text settings travel through a WorkTextSettings value for their defaults,
 * writing and reading, while the members are their lasting store. Copying leaves the components to
 * the base class and copies the settings here.
 */
#include "tqsectionobjects/tqdbsectionstylesurface.h"

#include "../internal/tqscstyleentries.h"
#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqscglobals.h"
#include "zrx/db/zdbdwgfiler.h"

TQBS_DEFINE_RX_CLASS(TqDbSectionStyleSurface, L"TqDbObjectStyle", 0, L"TQDBSECTIONSTYLESURFACE",
                     {TqSc::kModuleName, L"Стиль поверхностей сечения", TqSc::kFillerTab})

namespace {

// The row number is the component's index. Rows 0 to 2 are those of the older layout and must stay
// in front, because dwgInFields appends rows 3 to 5 behind them.
constexpr tqsc::StyleEntryRow kSurfaceStyleEntries[TqDbSectionStyleSurface::kComponentCount] = {
    {L"Точка сечения", true, L"6"},      {L"Поверхность сечения", true, L"153"},
    {L"Линия к низу окна", false, L"6"}, {L"Отметки насыпи", false, nullptr},
    {L"Отметки выемки", false, nullptr}, {L"Линия между поверхностями", false, nullptr},
};

// Older drawings stored the first three components only.
constexpr int kSurfaceStyleOldCount = 3;

}  // namespace

TqDbSectionStyleSurface::TqDbSectionStyleSurface() {
    // Only the style and the format are taken from here; the height, offset and both switches keep
    // the values given in the class.
    const tqsc::WorkTextSettings work = tqsc::WorkTextSettings::defaults();
    m_workTextStyle = work.style;
    m_workTextFormat = work.format;
    for (const tqsc::StyleEntryRow& row : kSurfaceStyleEntries)
        tqsc::appendStyleEntry(this, row, m_arrDisplayStyles2d, &m_arrDisplayStyles3d);
}

// Does not run this class's default constructor, so no table rows are appended; the component
// lists are left to the base assignment.
TqDbSectionStyleSurface::TqDbSectionStyleSurface(const TqDbSectionStyleSurface& other)
    : TqDbObjectStyle() {
    *this = other;
}

TqDbSectionStyleSurface& TqDbSectionStyleSurface::operator=(const TqDbSectionStyleSurface& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbObjectStyle::operator=(other);
    m_workTextStyle = other.m_workTextStyle;
    m_workTextHeight = other.m_workTextHeight;
    m_workTextOffset = other.m_workTextOffset;
    m_workTextFormat = other.m_workTextFormat;
    m_useCurrentSurfacePoints = other.m_useCurrentSurfacePoints;
    m_useOtherSurfacePoints = other.m_useOtherSurfacePoints;
    return *this;
}

TqDbSectionStyleSurface::~TqDbSectionStyleSurface() = default;

ZcRxObject* TqDbSectionStyleSurface::clone() const {
    assertReadEnabled();
    return new TqDbSectionStyleSurface(*this);
}

Zcad::ErrorStatus TqDbSectionStyleSurface::copyFrom(const ZcRxObject* other) {
    const TqDbSectionStyleSurface* style = TqDbSectionStyleSurface::cast(other);
    if (!style) return Zcad::eWrongObjectType;
    *this = *style;
    return Zcad::eOk;
}

// Makes a getter that checks read access before it returns a copy of the member.
#define TQSC_SURFACE_STYLE_FIELD(TYPE, GETTER, MEMBER) \
    TYPE TqDbSectionStyleSurface::GETTER() const {     \
        assertReadEnabled();                           \
        return MEMBER;                                 \
    }
TQSC_SURFACE_STYLE_FIELD(ZcDbObjectId, workTextStyle, m_workTextStyle)
TQSC_SURFACE_STYLE_FIELD(double, workTextHeight, m_workTextHeight)
TQSC_SURFACE_STYLE_FIELD(double, workTextOffset, m_workTextOffset)
TQSC_SURFACE_STYLE_FIELD(CString, workTextFormat, m_workTextFormat)
TQSC_SURFACE_STYLE_FIELD(bool, useCurrentSurfacePoints, m_useCurrentSurfacePoints)
TQSC_SURFACE_STYLE_FIELD(bool, useOtherSurfacePoints, m_useOtherSurfacePoints)
#undef TQSC_SURFACE_STYLE_FIELD

Zcad::ErrorStatus TqDbSectionStyleSurface::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer); es != Zcad::eOk) return es;
    if (Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Zcad::eOk)
        return es;
    // Filled by position, so the order here must match the fields of WorkTextSettings. The two
    // doubles, or the two switches, could be swapped without a compile error.
    const tqsc::WorkTextSettings work{m_workTextStyle,           m_workTextHeight,
                                      m_workTextOffset,          m_workTextFormat,
                                      m_useCurrentSurfacePoints, m_useOtherSurfacePoints};
    work.write(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSectionStyleSurface::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer); es != Zcad::eOk) return es;
    // The base has just read the components, so their count shows the layout. A count of 3 gets
    // rows 3, 4 and 5 and becomes 6; any other count is left alone. This does not depend on the
    // version, which comes later in the stream.
    if (m_arrDisplayStyles2d.length() == kSurfaceStyleOldCount)
        for (int i = kSurfaceStyleOldCount; i < kComponentCount; ++i)
            tqsc::appendStyleEntry(this, kSurfaceStyleEntries[i], m_arrDisplayStyles2d,
                                   &m_arrDisplayStyles3d);
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    // Ends the read with the text settings unchanged, since older data has none to read.
    if (version < 2) return filer->filerStatus();
    // A temporary takes the values, so the members change together, and only after the filer
    // reports success.
    tqsc::WorkTextSettings work;
    work.read(filer);
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    m_workTextStyle = work.style;
    m_workTextHeight = work.height;
    m_workTextOffset = work.offset;
    m_workTextFormat = work.format;
    m_useCurrentSurfacePoints = work.currentPoints;
    m_useOtherSurfacePoints = work.otherPoints;
    return Zcad::eOk;
}
