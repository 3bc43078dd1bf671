/*
 * Keeps three choices of colour source for elements: for the hatches, for the background and for
 * the 3D display. The setters take a source as it comes; only dwgInFields brings a filed number
 * back into the accepted set before it becomes an enum value. A changed style reaches the drawing
 * through referenceUpdate, which the setters do not call.
 */
#include "tqgeologyobjects/tqdbgeologyelementstyle.h"

#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqgeologyobjects/tqgoobjectmanager.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyElementStyle, L"TqDbObjectStyle", 0, L"TQDBGEOLOGYELEMENTSTYLE",
                     {TqGo::kModuleName, L"Стиль ИГЭ", TqGo::kFillerTabsBlank})

namespace {

// The host's status for an object of an unrelated class.
constexpr auto kElementStyleNotThatKindOfClass = static_cast<Zcad::ErrorStatus>(46);

using ElementColorSource = TqDbGeologyElementStyle::ColorSourceType;

// A filed source outside its accepted set becomes the set's replacement.
ElementColorSource elementHatchSource(std::int32_t value) {
    // The hatches accept 1, 2, 5 and 6 only. A filed 3, a single soil class's colour, falls to the
    // default and becomes kColorGround, 5.
    switch (value) {
        case 1:
        case 2:
        case 5:
        case 6:
            return static_cast<ElementColorSource>(value);
        default:
            return TqDbGeologyElementStyle::kColorGround;
    }
}

// Accepts the whole enum range from 1 to 7, and the caller says what stands in for the rest: a
// background filed as 0 becomes kColorBackground, while a 3D source filed as 9 becomes
// kColorElement.
ElementColorSource elementRangeSource(std::int32_t value, ElementColorSource replacement) {
    return value >= 1 && value <= 7 ? static_cast<ElementColorSource>(value) : replacement;
}

}  // namespace

TqDbGeologyElementStyle::TqDbGeologyElementStyle() = default;

TqDbGeologyElementStyle::TqDbGeologyElementStyle(const TqDbGeologyElementStyle& other)
    : TqDbObjectStyle() {
    *this = other;
}

// Copies the base style and the three sources; clone and copyFrom both come down to this, so a new
// field belongs here.
TqDbGeologyElementStyle& TqDbGeologyElementStyle::operator=(const TqDbGeologyElementStyle& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbObjectStyle::operator=(other);
    m_color2dHatch = other.m_color2dHatch;
    m_color2dBackground = other.m_color2dBackground;
    m_color3d = other.m_color3d;
    return *this;
}

TqDbGeologyElementStyle::~TqDbGeologyElementStyle() = default;

TqDbGeologyElementStyle::ColorSourceType TqDbGeologyElementStyle::color2dHatch() {
    assertReadEnabled();
    return m_color2dHatch;
}

void TqDbGeologyElementStyle::setColor2dHatch(const ColorSourceType& source) {
    assertWriteEnabled();
    m_color2dHatch = source;
}

TqDbGeologyElementStyle::ColorSourceType TqDbGeologyElementStyle::color2dBackground() {
    assertReadEnabled();
    return m_color2dBackground;
}

void TqDbGeologyElementStyle::setColor2dBackground(const ColorSourceType& source) {
    assertWriteEnabled();
    m_color2dBackground = source;
}

TqDbGeologyElementStyle::ColorSourceType TqDbGeologyElementStyle::color3d() {
    assertReadEnabled();
    return m_color3d;
}

void TqDbGeologyElementStyle::setColor3d(const ColorSourceType& source) {
    assertWriteEnabled();
    m_color3d = source;
}

// The caller receives a new object made by the copy constructor.
ZcRxObject* TqDbGeologyElementStyle::clone() const {
    assertReadEnabled();
    return new TqDbGeologyElementStyle(*this);
}

Zcad::ErrorStatus TqDbGeologyElementStyle::copyFrom(const ZcRxObject* other) {
    assertWriteEnabled();
    if (!other) return Zcad::eNullObjectPointer;
    if (other == this) return Zcad::eOk;
    // The cast gives null for an object that is not an element style, and the style is then left
    // untouched.
    const TqDbGeologyElementStyle* style = TqDbGeologyElementStyle::cast(other);
    if (!style) return kElementStyleNotThatKindOfClass;
    *this = *style;
    return Zcad::eOk;
}

// An unreferenced style redraws nothing.
void TqDbGeologyElementStyle::referenceUpdate() const {
    if (referenceCount() <= 0) return;
    tqgoUpdateObjects({TqGo::kObjectElement, TqGo::kObjectSection, TqGo::kObjectBoreholeView},
                      database());
}

Zcad::ErrorStatus TqDbGeologyElementStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeItem(kCurrentVersionNumber);
    // Each source is filed as its 32-bit number, so the enum's values are part of the file format
    // and must not be renumbered.
    filer->writeInt32(m_color2dHatch);
    filer->writeInt32(m_color2dBackground);
    filer->writeInt32(m_color3d);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeologyElementStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    if (version == 1) {
        // Read into plain integers first, so that a number outside the enum is replaced before it
        // is stored. The members change only once the third read has succeeded.
        std::int32_t hatch = 0, background = 0, body = 0;
        filer->readInt32(&hatch);
        filer->readInt32(&background);
        if ((es = filer->readInt32(&body)) != Zcad::eOk) return es;
        m_color2dHatch = elementHatchSource(hatch);
        m_color2dBackground = elementRangeSource(background, kColorBackground);
        m_color3d = elementRangeSource(body, kColorElement);
    }
    return filer->filerStatus();
}
