/*
 * Builds, copies, files and hands out the display settings of a sample line. The constructor fills
 * two parallel component lists from one table; the display getters pick a list by the kind of view
 * and an entry by its position, so the table, the Component values and the stored lists have to
 * agree in order. Copy construction, clone and copyFrom go through the assignment operator. Filing
 * runs the object style's part first, then a version number and the four switches in a fixed
 * order.
 */
#include "tqsectionobjects/tqdbsamplelinestyle.h"

#include "../internal/tqscstyleentries.h"
#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqscglobals.h"
#include "zrx/db/zdbdwgfiler.h"

TQBS_DEFINE_RX_CLASS(TqDbSampleLineStyle, L"TqDbObjectStyle", 0, L"TQDBSAMPLELINESTYLE",
                     {TqSc::kModuleName, L"Стиль линии сечения", TqSc::kFillerTabsBlank})

namespace {

// Row order is the Component order: componentOf finds an entry by index alone, so kPosition (2)
// gets the third row. A row inserted in the middle would shift the later roles and no longer match
// lists stored in drawings.
constexpr tqsc::StyleEntryRow kSampleLineStyleEntries[TqDbSampleLineStyle::kComponentCount] = {
    {L"Линии", true, L"BYLAYER"},
    {L"Вершины", false, L"BYLAYER"},
    {L"Точка вставки", false, L"BYLAYER"},
    {L"Исходные точки", false, L"BYLAYER"},
};

}  // namespace

TqDbSampleLineStyle::TqDbSampleLineStyle() {
    // One pass appends each row to both lists, so an index means the same component in either.
    for (const tqsc::StyleEntryRow& row : kSampleLineStyleEntries)
        tqsc::appendStyleEntry(this, row, m_arrDisplayStyles2d, &m_arrDisplayStyles3d);
}

TqDbSampleLineStyle::TqDbSampleLineStyle(const TqDbSampleLineStyle& other) : TqDbObjectStyle() {
    *this = other;
}

TqDbSampleLineStyle& TqDbSampleLineStyle::operator=(const TqDbSampleLineStyle& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    // The component lists belong to the base, so its assignment deals with them. A new switch
    // needs its own line below, or a copy-constructed style or a clone would keep the default
    // value.
    TqDbObjectStyle::operator=(other);
    m_gripInsertion = other.m_gripInsertion;
    m_gripEndPoint = other.m_gripEndPoint;
    m_gripExtension = other.m_gripExtension;
    m_showDimExtension = other.m_showDimExtension;
    return *this;
}

TqDbSampleLineStyle::~TqDbSampleLineStyle() = default;

ZcRxObject* TqDbSampleLineStyle::clone() const {
    assertReadEnabled();
    return new TqDbSampleLineStyle(*this);
}

Zcad::ErrorStatus TqDbSampleLineStyle::copyFrom(const ZcRxObject* other) {
    const TqDbSampleLineStyle* style = TqDbSampleLineStyle::cast(other);
    if (!style) return Zcad::eWrongObjectType;
    *this = *style;
    return Zcad::eOk;
}

// Each use defines one getter and one setter. The setter stores the value without comparing it
// with the old one.
#define TQSC_SAMPLE_LINE_STYLE_SWITCH(GETTER, SETTER, MEMBER) \
    bool TqDbSampleLineStyle::GETTER() const {                \
        assertReadEnabled();                                  \
        return MEMBER;                                        \
    }                                                         \
    void TqDbSampleLineStyle::SETTER(bool on) {               \
        assertWriteEnabled();                                 \
        MEMBER = on;                                          \
    }
TQSC_SAMPLE_LINE_STYLE_SWITCH(gripInsertion, setGripInsertion, m_gripInsertion)
TQSC_SAMPLE_LINE_STYLE_SWITCH(gripEndPoint, setGripEndPoint, m_gripEndPoint)
TQSC_SAMPLE_LINE_STYLE_SWITCH(gripExtension, setGripExtension, m_gripExtension)
TQSC_SAMPLE_LINE_STYLE_SWITCH(showDimExtension, setShowDimExtension, m_showDimExtension)
#undef TQSC_SAMPLE_LINE_STYLE_SWITCH

TqRsDisplayStyle* TqDbSampleLineStyle::componentOf(ZcGiWorldDraw* draw, int index) const {
    assertReadEnabled();
    return tqsc::styleEntryAt(isView2D(draw) ? m_arrDisplayStyles2d : m_arrDisplayStyles3d, index);
}

TqRsDisplayStyle* TqDbSampleLineStyle::displayLine(ZcGiWorldDraw* draw) const {
    return componentOf(draw, kLine);
}

TqRsDisplayStyle* TqDbSampleLineStyle::displayVertex(ZcGiWorldDraw* draw) const {
    return componentOf(draw, kVertex);
}

TqRsDisplayStyle* TqDbSampleLineStyle::displayPosition(ZcGiWorldDraw* draw) const {
    return componentOf(draw, kPosition);
}

TqRsDisplayStyle* TqDbSampleLineStyle::displayPoint(ZcGiWorldDraw* draw) const {
    return componentOf(draw, kPoint);
}

Zcad::ErrorStatus TqDbSampleLineStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer); es != Zcad::eOk) return es;
    if (Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Zcad::eOk)
        return es;
    // The write results are not looked at one by one; the filer's status at the end answers for
    // them. The order is the file format and must stay the one dwgInFields reads.
    filer->writeBool(m_gripInsertion);
    filer->writeBool(m_gripEndPoint);
    filer->writeBool(m_gripExtension);
    filer->writeBool(m_showDimExtension);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbSampleLineStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer); es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    // Version 0 files the switches as version 1 does.
    bool switches[4] = {true, true, true, true};
    // Read into locals first: if the filer fails, even at the fourth value, the style keeps its
    // previous switches, although the base part has been read by then.
    for (bool& on : switches) filer->readBool(&on);
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    m_gripInsertion = switches[0];
    m_gripEndPoint = switches[1];
    m_gripExtension = switches[2];
    m_showDimExtension = switches[3];
    return Zcad::eOk;
}
