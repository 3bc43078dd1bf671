/*
 * Holds the settings for the hatch strokes of a corridor slope, hands out their display components
 * and files both with the drawing. The settings sit together in m_f, so assignment copies them as
 * a whole and reading can fill a separate set before replacing it. Stroke lengths have a type, a
 * length and a percentage, kept separately for long and short strokes. The components are found by
 * position, and the display methods look in the plan list alone. The read and write methods must
 * list the fields in the same order, after the base style and the version.
 */
#include "tqcorridorobjects/tqdbcorridorslopestyle.h"

#include <string>

#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// The host's status for an object of an unrelated class, as the styles answer it.
constexpr auto kSlopeStyleNotThatKindOfClass = static_cast<Zcad::ErrorStatus>(46);
// The order is the components' index in the display lists: 0 short strokes, 1 long strokes, 2
// boundaries. Moving an entry would make the display methods return the wrong component.
constexpr const wchar_t* kSlopeStyleComponents[] = {L"Короткие штрихи", L"Длинные штрихи",
                                                    L"Границы откоса"};
// Named because it is used twice: by displayBoundaries and when an old record is completed in
// dwgInFields.
constexpr int kSlopeStyleBoundaries = 2;

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbCorridorSlopeStyle, L"TqDbObjectStyle", 0, L"TQDBCORRIDORSLOPESTYLE",
                     {TqCr::kModuleName, L"Стиль откоса коридора ", TqCr::kFillerTabsBlank})

TqDbCorridorSlopeStyle::TqDbCorridorSlopeStyle() {
    // Adds the three names to both lists in step, so an index means the same component in either.
    for (const wchar_t* name : kSlopeStyleComponents) {
        m_arrDisplayStyles2d.append(new TqRsDisplayStyle(name, this, true, false));
        m_arrDisplayStyles3d.append(new TqRsDisplayStyle(name, this, true, false));
    }
}

// Appends no components of its own; the base assignment supplies the lists, which keeps a copy
// from getting a second set.
TqDbCorridorSlopeStyle::TqDbCorridorSlopeStyle(const TqDbCorridorSlopeStyle& other)
    : TqDbObjectStyle() {
    *this = other;
}

TqDbCorridorSlopeStyle& TqDbCorridorSlopeStyle::operator=(const TqDbCorridorSlopeStyle& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    TqDbObjectStyle::operator=(other);
    // The settings are copied in one go, so a field added to m_f is covered here, but not in the
    // filing methods, which name the fields one by one.
    m_f = other.m_f;
    return *this;
}

TqDbCorridorSlopeStyle::~TqDbCorridorSlopeStyle() = default;

ZcRxObject* TqDbCorridorSlopeStyle::clone() const {
    assertReadEnabled();
    return new TqDbCorridorSlopeStyle(*this);
}

Zcad::ErrorStatus TqDbCorridorSlopeStyle::copyFrom(const ZcRxObject* other) {
    // Write access is required even when the call then ends on a null or identical object.
    assertWriteEnabled();
    if (!other) return Zcad::eNullObjectPointer;
    if (other == this) return Zcad::eOk;
    // Null when the object is neither this class nor derived from it.
    const TqDbCorridorSlopeStyle* style = TqDbCorridorSlopeStyle::cast(other);
    if (!style) return kSlopeStyleNotThatKindOfClass;
    *this = *style;
    return Zcad::eOk;
}

// The type is kept as a plain integer, the form in which it is filed, and turned into the
// enumeration only on the way out.
TqCr::SlopeLinesLengthType TqDbCorridorSlopeStyle::longLinesLengthType() const {
    assertReadEnabled();
    return static_cast<TqCr::SlopeLinesLengthType>(m_f.longLinesLengthType);
}
void TqDbCorridorSlopeStyle::setLongLinesLengthType(TqCr::SlopeLinesLengthType type) {
    assertWriteEnabled();
    m_f.longLinesLengthType = type;
}
double TqDbCorridorSlopeStyle::longLinesLength() const {
    assertReadEnabled();
    return m_f.longLinesLength;
}
// Stores the length alone; the length type and the percentage are not adjusted, so a caller
// changing the way of measuring sets the type as well.
void TqDbCorridorSlopeStyle::setLongLinesLength(double length) {
    assertWriteEnabled();
    m_f.longLinesLength = length;
}
double TqDbCorridorSlopeStyle::longLinesPercent() const {
    assertReadEnabled();
    return m_f.longLinesPercent;
}
void TqDbCorridorSlopeStyle::setLongLinesPercent(double percent) {
    assertWriteEnabled();
    m_f.longLinesPercent = percent;
}
TqCr::SlopeLinesLengthType TqDbCorridorSlopeStyle::shortLinesLengthType() const {
    assertReadEnabled();
    return static_cast<TqCr::SlopeLinesLengthType>(m_f.shortLinesLengthType);
}
void TqDbCorridorSlopeStyle::setShortLinesLengthType(TqCr::SlopeLinesLengthType type) {
    assertWriteEnabled();
    m_f.shortLinesLengthType = type;
}
double TqDbCorridorSlopeStyle::shortLinesLength() const {
    assertReadEnabled();
    return m_f.shortLinesLength;
}
void TqDbCorridorSlopeStyle::setShortLinesLength(double length) {
    assertWriteEnabled();
    m_f.shortLinesLength = length;
}
double TqDbCorridorSlopeStyle::shortLinesPercent() const {
    assertReadEnabled();
    return m_f.shortLinesPercent;
}
// Independent of the long strokes' percentage; neither setter looks at the other's value.
void TqDbCorridorSlopeStyle::setShortLinesPercent(double percent) {
    assertWriteEnabled();
    m_f.shortLinesPercent = percent;
}
TqCr::SlopeDirectionType TqDbCorridorSlopeStyle::slopeDirectionType() const {
    assertReadEnabled();
    return static_cast<TqCr::SlopeDirectionType>(m_f.slopeDirectionType);
}
void TqDbCorridorSlopeStyle::setSlopeDirectionType(TqCr::SlopeDirectionType type) {
    assertWriteEnabled();
    m_f.slopeDirectionType = type;
}
// A flag passed as an integer: the setter takes any non-zero value as set, so setting 5 reads back
// as 1.
int TqDbCorridorSlopeStyle::clearLayer() const {
    assertReadEnabled();
    return m_f.clearLayer ? 1 : 0;
}
void TqDbCorridorSlopeStyle::setClearLayer(int clear) {
    assertWriteEnabled();
    m_f.clearLayer = clear != 0;
}
int TqDbCorridorSlopeStyle::createIn2DMode() const {
    assertReadEnabled();
    return m_f.createIn2DMode ? 1 : 0;
}
// Reduced to a flag in the same way as the clear layer setting: 0 is off, anything else is on.
void TqDbCorridorSlopeStyle::setCreateIn2DMode(int in2d) {
    assertWriteEnabled();
    m_f.createIn2DMode = in2d != 0;
}
CString TqDbCorridorSlopeStyle::layerNamePrefix() const {
    assertReadEnabled();
    return m_f.layerNamePrefix;
}
void TqDbCorridorSlopeStyle::setLayerNamePrefix(const CString& prefix) {
    assertWriteEnabled();
    m_f.layerNamePrefix = prefix;
}

// Looks in the plan list whatever the view, and answers null past its end: with two entries,
// indices 0 and 1 are found and 2 is null. Callers have to test the result.
TqRsDisplayStyle* TqDbCorridorSlopeStyle::component(int index) const {
    return index < displayStyle2dCount() ? displayStyle2dAt(index) : nullptr;
}
TqRsDisplayStyle* TqDbCorridorSlopeStyle::displayShortLines() const {
    return component(0);
}
TqRsDisplayStyle* TqDbCorridorSlopeStyle::displayLongLines() const {
    return component(1);
}
TqRsDisplayStyle* TqDbCorridorSlopeStyle::displayBoundaries() const {
    return component(kSlopeStyleBoundaries);
}

Zcad::ErrorStatus TqDbCorridorSlopeStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer); es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    // Long strokes are filed before short ones, the reverse of the component order. The sequence
    // is the record's layout: a field moved or added here needs the same change in dwgInFields and
    // a way to tell old records apart.
    filer->writeInt32(m_f.longLinesLengthType);
    filer->writeDouble(m_f.longLinesLength);
    filer->writeDouble(m_f.longLinesPercent);
    filer->writeInt32(m_f.shortLinesLengthType);
    filer->writeDouble(m_f.shortLinesLength);
    filer->writeDouble(m_f.shortLinesPercent);
    filer->writeInt32(m_f.slopeDirectionType);
    filer->writeBool(m_f.clearLayer);
    // The prefix stands between the two flags, and the reader expects it there.
    filer->writeString(static_cast<const wchar_t*>(m_f.layerNamePrefix));
    filer->writeBool(m_f.createIn2DMode);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbCorridorSlopeStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer); es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    // Fills in the version that the end of this method uses to complete old records; one that is
    // not accepted stops the reading before any setting is touched.
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    // Read aside: a record cut short leaves the style as it was.
    Fields read;
    // The filer reads into a standard string, so the prefix takes this detour and joins the other
    // fields once the reading has succeeded.
    std::wstring prefix;
    filer->readInt32(&read.longLinesLengthType);
    filer->readDouble(&read.longLinesLength);
    filer->readDouble(&read.longLinesPercent);
    filer->readInt32(&read.shortLinesLengthType);
    filer->readDouble(&read.shortLinesLength);
    filer->readDouble(&read.shortLinesPercent);
    filer->readInt32(&read.slopeDirectionType);
    filer->readBool(&read.clearLayer);
    filer->readString(prefix);
    filer->readBool(&read.createIn2DMode);
    // One check serves all the reads above. It has to come before m_f is replaced and before a
    // component is appended, so a failed read does neither.
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    read.layerNamePrefix = prefix.c_str();
    m_f = read;
    if (version == 0) {
        // Version 0 styles had no boundaries' component; it is appended to
        // whatever the lists hold.
        const wchar_t* name = kSlopeStyleComponents[kSlopeStyleBoundaries];
        // Where the base style has read two components, the new one lands at index 2, the place
        // displayBoundaries looks in. Both lists are extended so that they stay in step.
        m_arrDisplayStyles2d.append(new TqRsDisplayStyle(name, this, true, false));
        m_arrDisplayStyles3d.append(new TqRsDisplayStyle(name, this, true, false));
    }
    return filer->filerStatus();
}
