/*
 * Builds the formatted text of a geological index from three groups, each a base text with an
 * upper and a lower index, and stores them with a color. The setters change the stored parts and
 * redraw nothing; referenceUpdate is the separate step that refreshes the drawing objects.
 * indexFormat puts the text together anew on each call, so it follows the latest parts.
 */
#include "tqgeologyobjects/tqdbgeologyclassgeoindex.h"

#include "../internal/tqgofiling.h"
#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqgeologyobjects/tqgoobjectmanager.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyClassGeoindex, L"TqDbStyleObject", 0, L"TQDBGEOLOGYCLASSGEOINDEX",
                     {TqGo::kModuleName, L"Геоиндекс", TqGo::kFillerTabsBlank})

namespace {
constexpr std::int16_t kGeoindexDefaultColorIndex = 7;
// The codes before the groups, and around each group's stacked indexes.
constexpr const wchar_t* kGeoindexHead = L"\\Q0;\\A1;";
// MTEXT codes: the braces limit the height change to the indexes, 0.6x scales them to 0.6 of the
// base text height, and \S starts a stack.
constexpr const wchar_t* kGeoindexStackOpen = L"{\\H0.6x;\\S";
constexpr const wchar_t* kGeoindexStackClose = L";}";

// The ^ parts the upper text from the lower one and stacks them without a fraction line. Base Q,
// upper 2 and lower 1 give Q{\H0.6x;\S2^1;}.
CString geoindexGroup(const CString& base, const CString& upper, const CString& lower) {
    return base + kGeoindexStackOpen + upper + L"^" + lower + kGeoindexStackClose;
}
}  // namespace

TqDbGeologyClassGeoindex::TqDbGeologyClassGeoindex() {
    m_color.setColorIndex(kGeoindexDefaultColorIndex);
}

TqDbGeologyClassGeoindex::TqDbGeologyClassGeoindex(const TqDbGeologyClassGeoindex& other)
    : TqDbStyleObject() {
    *this = other;
}

// A new part has to be added here and, in the same place, to the lists in dwgOutFields and
// dwgInFields.
TqDbGeologyClassGeoindex& TqDbGeologyClassGeoindex::operator=(
    const TqDbGeologyClassGeoindex& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbStyleObject::operator=(other);
    m_n1 = other.m_n1;
    m_h1 = other.m_h1;
    m_l1 = other.m_l1;
    m_n2 = other.m_n2;
    m_h2 = other.m_h2;
    m_l2 = other.m_l2;
    m_n3 = other.m_n3;
    m_h3 = other.m_h3;
    m_l3 = other.m_l3;
    m_color = other.m_color;
    return *this;
}

TqDbGeologyClassGeoindex::~TqDbGeologyClassGeoindex() = default;

// Defines a getter with a read check and a setter with a write check for one text part. The field
// is named explicitly, so each use below must pair the functions with their own field.
#define TQGO_GEOINDEX_PART(GETTER, SETTER, FIELD)                \
    CString TqDbGeologyClassGeoindex::GETTER() const {           \
        assertReadEnabled();                                     \
        return FIELD;                                            \
    }                                                            \
    void TqDbGeologyClassGeoindex::SETTER(const CString& text) { \
        assertWriteEnabled();                                    \
        FIELD = text;                                            \
    }

TQGO_GEOINDEX_PART(n1, setN1, m_n1)
TQGO_GEOINDEX_PART(h1, setH1, m_h1)
TQGO_GEOINDEX_PART(l1, setL1, m_l1)
TQGO_GEOINDEX_PART(n2, setN2, m_n2)
TQGO_GEOINDEX_PART(h2, setH2, m_h2)
TQGO_GEOINDEX_PART(l2, setL2, m_l2)
TQGO_GEOINDEX_PART(n3, setN3, m_n3)
TQGO_GEOINDEX_PART(h3, setH3, m_h3)
TQGO_GEOINDEX_PART(l3, setL3, m_l3)

#undef TQGO_GEOINDEX_PART

ZcCmColor TqDbGeologyClassGeoindex::color() const {
    assertReadEnabled();
    return m_color;
}

void TqDbGeologyClassGeoindex::setColor(const ZcCmColor& color) {
    assertWriteEnabled();
    m_color = color;
}

// The head appears once and applies to the whole text. A group with empty parts still adds its
// stack codes, so the result is not an empty string even when no part is set.
CString TqDbGeologyClassGeoindex::indexFormat() {
    return CString(kGeoindexHead) + geoindexGroup(m_n1, m_h1, m_l1) +
           geoindexGroup(m_n2, m_h2, m_l2) + geoindexGroup(m_n3, m_h3, m_l3);
}

// Does nothing while no object refers to the geoindex. Otherwise borehole views and sections of
// this drawing are updated by kind, not just those that use this geoindex.
void TqDbGeologyClassGeoindex::referenceUpdate() const {
    if (referenceCount() <= 0) return;
    tqgoUpdateObjects({TqGo::kObjectBoreholeView, TqGo::kObjectSection}, database());
}

Zcad::ErrorStatus TqDbGeologyClassGeoindex::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeItem(kCurrentVersionNumber);
    // Each group as base text, lower index, upper index.
    for (const CString* part : {&m_n1, &m_l1, &m_h1, &m_n2, &m_l2, &m_h2, &m_n3, &m_l3, &m_h3})
        tqgo::writeText(filer, *part);
    m_color.dwgOut(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeologyClassGeoindex::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleObject::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    if (version == 1) {
        // Must list the parts in the order dwgOutFields writes them, with the color after the
        // ninth text. Pointers are used so that the loop fills the members themselves.
        for (CString* part : {&m_n1, &m_l1, &m_h1, &m_n2, &m_l2, &m_h2, &m_n3, &m_l3, &m_h3})
            tqgo::readText(filer, *part);
        m_color.dwgIn(filer);
    }
    return filer->filerStatus();
}
