/*
 * Keeps the build and display settings of a corridor surface in one Fields value, m_f, and moves
 * it between callers, copies and DWG records. Accessors assert read or write access, directly or
 * through layer and setLayer, and then touch a single value. The copy constructor, clone and
 * copyFrom all end in the assignment operator, so copying is defined in one place. dwgOutFields
 * and dwgInFields walk the values in one fixed sequence; that sequence, the version number and the
 * order of the layer array together form the record format.
 */
#include "tqcorridorobjects/tqdbcorridorsurfacedescstyle.h"

#include <numbers>
#include <string>

#include "tqbase/tqbsfiling.h"
#include "tqcorridorobjects/tqcrglobals.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// The host's status for an object of an unrelated class, as the styles answer it.
constexpr auto kSurfaceDescStyleNotThatKindOfClass = static_cast<Zcad::ErrorStatus>(46);
// The position is the meaning: 0 is the prefix, 1 the view, 2 boundaries, 3 breaklines, 4 borders,
// 5 the red prefix, 6 to 8 the red contours. The named accessors use the same numbers and the DWG
// record keeps the same order, so a name moved here becomes the default of another layer.
constexpr const wchar_t* kSurfaceDescStyleLayers[] = {
    L"R_*_", L"SRF-VIEW", L"SRF-BND",     L"SRF-BRK",     L"SRF-BRD",
    L"V_*_", L"OPOR-CNT", L"RED-CNT-MIN", L"RED-CNT-MAJ",
};
// Must match both the list above and the bound of Fields::layers, because the constructor indexes
// the two arrays with it.
constexpr int kSurfaceDescStyleLayerCount = 9;

// Fields holds bare colour indices, so the colour getters build a colour object from one here. A
// colour handed to a setter therefore comes back as its index alone.
ZcCmColor surfaceDescColor(std::uint16_t index) {
    ZcCmColor color;
    color.setColorIndex(index);
    return color;
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbCorridorSurfaceDescStyle, L"TqDbObjectStyle", 0,
                     L"TQDBCORRIDORSURFACEDESCSTYLE",
                     {TqCr::kModuleName, L"Стиль описания поверхности коридора ",
                      TqCr::kFillerTabsBlank})

TqDbCorridorSurfaceDescStyle::TqDbCorridorSurfaceDescStyle() {
    // The initializers in Fields leave the layer names empty, so they are filled here.
    for (int i = 0; i < kSurfaceDescStyleLayerCount; ++i)
        m_f.layers[i] = kSurfaceDescStyleLayers[i];
    // Replaces the 0.0 of the field's initializer: 180 / 60 gives 3 degrees, kept as about 0.0524
    // radians.
    m_f.countourPolyDesegmentationAngle = std::numbers::pi / 60.0;
}

// The base is default-constructed and the assignment then copies both the base part and m_f, which
// leaves no second list of members to maintain.
TqDbCorridorSurfaceDescStyle::TqDbCorridorSurfaceDescStyle(
    const TqDbCorridorSurfaceDescStyle& other)
    : TqDbObjectStyle() {
    *this = other;
}

// Copies the base part first and then this class's values as one struct.
TqDbCorridorSurfaceDescStyle& TqDbCorridorSurfaceDescStyle::operator=(
    const TqDbCorridorSurfaceDescStyle& other) {
    // Self-assignment leaves before the write assertion, so it asks for no write access.
    if (this == &other) return *this;
    assertWriteEnabled();
    // Without this call the part held by TqDbObjectStyle would keep its old content.
    TqDbObjectStyle::operator=(other);
    // The struct is copied whole, so a member added to Fields is covered without a change here.
    // The DWG methods do not get it for free.
    m_f = other.m_f;
    return *this;
}

TqDbCorridorSurfaceDescStyle::~TqDbCorridorSurfaceDescStyle() = default;

// Goes through the copy constructor and returns a new heap object, which the caller has to own.
ZcRxObject* TqDbCorridorSurfaceDescStyle::clone() const {
    assertReadEnabled();
    return new TqDbCorridorSurfaceDescStyle(*this);
}

// The checks run in a fixed order: write access, null, same object, class. The style's content is
// untouched unless they all pass.
Zcad::ErrorStatus TqDbCorridorSurfaceDescStyle::copyFrom(const ZcRxObject* other) {
    assertWriteEnabled();
    if (!other) return Zcad::eNullObjectPointer;
    if (other == this) return Zcad::eOk;
    // The cast also accepts a class derived from this one; what is then copied is the part this
    // class and its base know.
    const TqDbCorridorSurfaceDescStyle* style = TqDbCorridorSurfaceDescStyle::cast(other);
    if (!style) return kSurfaceDescStyleNotThatKindOfClass;
    *this = *style;
    return Zcad::eOk;
}

// The index is used as given and must lie in 0 to 8. The named getters below pass constants, which
// keeps that rule.
CString TqDbCorridorSurfaceDescStyle::layer(int index) const {
    assertReadEnabled();
    return m_f.layers[index];
}

// Holds the write assertion for the named layer setters below, which add none of their own. The
// index must lie in 0 to 8 here too.
void TqDbCorridorSurfaceDescStyle::setLayer(int index, const CString& name) {
    assertWriteEnabled();
    m_f.layers[index] = name;
}

int TqDbCorridorSurfaceDescStyle::zoomAfterBuild() const {
    assertReadEnabled();
    return m_f.zoomAfterBuild ? 1 : 0;
}
// Storing a bool normalizes the switch: 5 or -1 goes in and 1 comes out. The other switches of
// this class work the same way.
void TqDbCorridorSurfaceDescStyle::setZoomAfterBuid(int on) {
    assertWriteEnabled();
    m_f.zoomAfterBuild = on != 0;
}
int TqDbCorridorSurfaceDescStyle::drawAfterBuild() const {
    assertReadEnabled();
    return m_f.drawAfterBuild ? 1 : 0;
}
void TqDbCorridorSurfaceDescStyle::setDrawAfterBuid(int on) {
    assertWriteEnabled();
    m_f.drawAfterBuild = on != 0;
}
int TqDbCorridorSurfaceDescStyle::saveAfterBuild() const {
    assertReadEnabled();
    return m_f.saveAfterBuild ? 1 : 0;
}
void TqDbCorridorSurfaceDescStyle::setSaveAfterBuid(int on) {
    assertWriteEnabled();
    m_f.saveAfterBuild = on != 0;
}
int TqDbCorridorSurfaceDescStyle::buildSurface() const {
    assertReadEnabled();
    return m_f.buildSurface ? 1 : 0;
}
void TqDbCorridorSurfaceDescStyle::setBuildSurface(int on) {
    assertWriteEnabled();
    m_f.buildSurface = on != 0;
}
int TqDbCorridorSurfaceDescStyle::drawType() const {
    assertReadEnabled();
    return m_f.drawType;
}
// The number is kept and filed as a 32-bit integer with no range imposed, so whoever reads it has
// to cope with a value it does not know.
void TqDbCorridorSurfaceDescStyle::setDrawType(int value) {
    assertWriteEnabled();
    m_f.drawType = value;
}
ZcCmColor TqDbCorridorSurfaceDescStyle::surfaceColor() const {
    assertReadEnabled();
    return surfaceDescColor(m_f.surfaceColor);
}
// Takes the index and drops whatever else the colour object carries.
void TqDbCorridorSurfaceDescStyle::setSurfaceColor(const ZcCmColor& color) {
    assertWriteEnabled();
    m_f.surfaceColor = color.colorIndex();
}
// Narrowed to 16 bits: 256 fits and is kept, while 65537 would wrap to 1.
void TqDbCorridorSurfaceDescStyle::setSurfaceColorIndex(int index) {
    assertWriteEnabled();
    m_f.surfaceColor = static_cast<std::uint16_t>(index);
}
CString TqDbCorridorSurfaceDescStyle::layerPrefix() const {
    return layer(0);
}
void TqDbCorridorSurfaceDescStyle::setLayerPrefix(const CString& name) {
    setLayer(0, name);
}
CString TqDbCorridorSurfaceDescStyle::layerView() const {
    return layer(1);
}
void TqDbCorridorSurfaceDescStyle::setLayerView(const CString& name) {
    setLayer(1, name);
}
CString TqDbCorridorSurfaceDescStyle::layerBoundaries() const {
    return layer(2);
}
void TqDbCorridorSurfaceDescStyle::setLayerBoundaries(const CString& name) {
    setLayer(2, name);
}
CString TqDbCorridorSurfaceDescStyle::layerBreaklines() const {
    return layer(3);
}
void TqDbCorridorSurfaceDescStyle::setLayerBreaklines(const CString& name) {
    setLayer(3, name);
}
CString TqDbCorridorSurfaceDescStyle::layerBorders() const {
    return layer(4);
}
void TqDbCorridorSurfaceDescStyle::setLayerBorders(const CString& name) {
    setLayer(4, name);
}
CString TqDbCorridorSurfaceDescStyle::layerRedPrefix() const {
    return layer(5);
}
void TqDbCorridorSurfaceDescStyle::setLayerRedPrefix(const CString& name) {
    setLayer(5, name);
}
CString TqDbCorridorSurfaceDescStyle::layerRedContours() const {
    return layer(6);
}
void TqDbCorridorSurfaceDescStyle::setLayerRedContours(const CString& name) {
    setLayer(6, name);
}
CString TqDbCorridorSurfaceDescStyle::layerRedContoursMinor() const {
    return layer(7);
}
void TqDbCorridorSurfaceDescStyle::setLayerRedContoursMinor(const CString& name) {
    setLayer(7, name);
}
CString TqDbCorridorSurfaceDescStyle::layerRedContoursMajor() const {
    return layer(8);
}
void TqDbCorridorSurfaceDescStyle::setLayerRedContoursMajor(const CString& name) {
    setLayer(8, name);
}
int TqDbCorridorSurfaceDescStyle::drawContours() const {
    assertReadEnabled();
    return m_f.drawContours ? 1 : 0;
}
void TqDbCorridorSurfaceDescStyle::setDrawContours(int on) {
    assertWriteEnabled();
    m_f.drawContours = on != 0;
}
double TqDbCorridorSurfaceDescStyle::countourStepMin() const {
    assertReadEnabled();
    return m_f.countourStepMin;
}
// The defaults 0.5 and 2.0 put a major step on every fourth minor one. Nothing here ties the two
// steps together or keeps them above 0.
void TqDbCorridorSurfaceDescStyle::setCountourStepMin(double value) {
    assertWriteEnabled();
    m_f.countourStepMin = value;
}
double TqDbCorridorSurfaceDescStyle::countourStepMaj() const {
    assertReadEnabled();
    return m_f.countourStepMaj;
}
void TqDbCorridorSurfaceDescStyle::setCountourStepMaj(double value) {
    assertWriteEnabled();
    m_f.countourStepMaj = value;
}
ZcCmColor TqDbCorridorSurfaceDescStyle::countourColorMin() const {
    assertReadEnabled();
    return surfaceDescColor(m_f.countourColorMin);
}
void TqDbCorridorSurfaceDescStyle::setCountourColorMin(const ZcCmColor& color) {
    assertWriteEnabled();
    m_f.countourColorMin = color.colorIndex();
}
// The same 16-bit narrowing as for the surface colour: -1 would be kept as 65535.
void TqDbCorridorSurfaceDescStyle::setCountourColorMinIndex(int index) {
    assertWriteEnabled();
    m_f.countourColorMin = static_cast<std::uint16_t>(index);
}
ZcCmColor TqDbCorridorSurfaceDescStyle::countourColorMaj() const {
    assertReadEnabled();
    return surfaceDescColor(m_f.countourColorMaj);
}
void TqDbCorridorSurfaceDescStyle::setCountourColorMaj(const ZcCmColor& color) {
    assertWriteEnabled();
    m_f.countourColorMaj = color.colorIndex();
}
void TqDbCorridorSurfaceDescStyle::setCountourColorMajIndex(int index) {
    assertWriteEnabled();
    m_f.countourColorMaj = static_cast<std::uint16_t>(index);
}
int TqDbCorridorSurfaceDescStyle::countourType() const {
    assertReadEnabled();
    return static_cast<int>(m_f.countourType);
}
// Narrowed to 8 bits, so 2 survives but 256 becomes 0 and 257 becomes 1. Numbers above 1 need a
// version 3 record, as the older ones file a Boolean.
void TqDbCorridorSurfaceDescStyle::setCountourType(int value) {
    assertWriteEnabled();
    m_f.countourType = static_cast<std::uint8_t>(value);
}
int TqDbCorridorSurfaceDescStyle::countourPolySmoothingType() const {
    assertReadEnabled();
    return m_f.countourPolySmoothingType;
}
void TqDbCorridorSurfaceDescStyle::setCountourPolySmoothingType(int value) {
    assertWriteEnabled();
    m_f.countourPolySmoothingType = value;
}
int TqDbCorridorSurfaceDescStyle::countourPolyDesegmentation() const {
    assertReadEnabled();
    return m_f.countourPolyDesegmentation ? 1 : 0;
}
void TqDbCorridorSurfaceDescStyle::setCountourPolyDesegmentation(int on) {
    assertWriteEnabled();
    m_f.countourPolyDesegmentation = on != 0;
}
double TqDbCorridorSurfaceDescStyle::countourPolyDesegmentationAngle() const {
    assertReadEnabled();
    return m_f.countourPolyDesegmentationAngle;
}
// Kept as given. The constructor's pi / 60 shows that the angle is in radians, not degrees.
void TqDbCorridorSurfaceDescStyle::setCountourPolyDesegmentationAngle(double value) {
    assertWriteEnabled();
    m_f.countourPolyDesegmentationAngle = value;
}
int TqDbCorridorSurfaceDescStyle::countourPolyFix() const {
    assertReadEnabled();
    return m_f.countourPolyFix ? 1 : 0;
}
void TqDbCorridorSurfaceDescStyle::setCountourPolyFix(int on) {
    assertWriteEnabled();
    m_f.countourPolyFix = on != 0;
}
int TqDbCorridorSurfaceDescStyle::countourPolyGeneralization() const {
    assertReadEnabled();
    return m_f.countourPolyGeneralization ? 1 : 0;
}
void TqDbCorridorSurfaceDescStyle::setCountourPolyGeneralization(int on) {
    assertWriteEnabled();
    m_f.countourPolyGeneralization = on != 0;
}
double TqDbCorridorSurfaceDescStyle::countourPolySmoothSegLen() const {
    assertReadEnabled();
    return m_f.countourPolySmoothSegLen;
}
void TqDbCorridorSurfaceDescStyle::setCountourPolySmoothSegLen(double value) {
    assertWriteEnabled();
    m_f.countourPolySmoothSegLen = value;
}
double TqDbCorridorSurfaceDescStyle::countourPolyGeneralizationDiam() const {
    assertReadEnabled();
    return m_f.countourPolyGeneralizationDiam;
}
void TqDbCorridorSurfaceDescStyle::setCountourPolyGeneralizationDiam(double value) {
    assertWriteEnabled();
    m_f.countourPolyGeneralizationDiam = value;
}
int TqDbCorridorSurfaceDescStyle::countourPolySplineFactor() const {
    assertReadEnabled();
    return m_f.countourPolySplineFactor;
}
void TqDbCorridorSurfaceDescStyle::setCountourPolySplineFactor(int value) {
    assertWriteEnabled();
    m_f.countourPolySplineFactor = value;
}
double TqDbCorridorSurfaceDescStyle::countourPolyWidthMin() const {
    assertReadEnabled();
    return m_f.countourPolyWidthMin;
}
void TqDbCorridorSurfaceDescStyle::setCountourPolyWidthMin(double value) {
    assertWriteEnabled();
    m_f.countourPolyWidthMin = value;
}
double TqDbCorridorSurfaceDescStyle::countourPolyWidthMaj() const {
    assertReadEnabled();
    return m_f.countourPolyWidthMaj;
}
void TqDbCorridorSurfaceDescStyle::setCountourPolyWidthMaj(double value) {
    assertWriteEnabled();
    m_f.countourPolyWidthMaj = value;
}
int TqDbCorridorSurfaceDescStyle::clearBreaklinesLayer() const {
    assertReadEnabled();
    return m_f.clearBreaklinesLayer ? 1 : 0;
}
void TqDbCorridorSurfaceDescStyle::setClearBreaklinesLayer(int on) {
    assertWriteEnabled();
    m_f.clearBreaklinesLayer = on != 0;
}
unsigned int TqDbCorridorSurfaceDescStyle::breaklinesColor() const {
    assertReadEnabled();
    return m_f.breaklinesColor;
}
// Unlike the surface and contour colours this is a plain 32-bit number, passed through without a
// colour object or narrowing.
void TqDbCorridorSurfaceDescStyle::setBreaklinesColor(unsigned int value) {
    assertWriteEnabled();
    m_f.breaklinesColor = value;
}
ZcDb::LineWeight TqDbCorridorSurfaceDescStyle::breaklinesWidth() const {
    assertReadEnabled();
    return static_cast<ZcDb::LineWeight>(m_f.breaklinesWidth);
}
// Kept signed, because line weights have negative special values such as by layer.
void TqDbCorridorSurfaceDescStyle::setBreaklinesWidth(ZcDb::LineWeight value) {
    assertWriteEnabled();
    m_f.breaklinesWidth = static_cast<std::int32_t>(value);
}

// Files the base part, the version and then the values. Failure of the first two is answered at
// once; later writes go unchecked one by one and are judged by the filer's status at the end.
Zcad::ErrorStatus TqDbCorridorSurfaceDescStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer); es != Zcad::eOk) return es;
    // The version has to precede the values, since the reader picks the layout by it.
    if (Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Zcad::eOk)
        return es;
    // From here on the order must equal that of dwgInFields, as values carry no keys. A new value
    // needs a higher version number and a matching test in the reader.
    filer->writeBool(m_f.zoomAfterBuild);
    filer->writeBool(m_f.drawAfterBuild);
    filer->writeBool(m_f.saveAfterBuild);
    filer->writeInt32(m_f.drawType);
    filer->writeUInt16(m_f.surfaceColor);
    // Nine strings with no count before them. The reader takes as many as its own array holds, so
    // another array size would shift everything filed after it.
    for (const CString& name : m_f.layers) filer->writeString(static_cast<const wchar_t*>(name));
    filer->writeBool(m_f.drawContours);
    filer->writeDouble(m_f.countourStepMin);
    filer->writeDouble(m_f.countourStepMaj);
    filer->writeUInt16(m_f.countourColorMin);
    filer->writeUInt16(m_f.countourColorMaj);
    filer->writeUInt8(m_f.countourType);
    filer->writeInt32(m_f.countourPolySmoothingType);
    filer->writeBool(m_f.countourPolyDesegmentation);
    filer->writeDouble(m_f.countourPolyDesegmentationAngle);
    filer->writeBool(m_f.countourPolyFix);
    filer->writeBool(m_f.countourPolyGeneralization);
    filer->writeDouble(m_f.countourPolySmoothSegLen);
    filer->writeDouble(m_f.countourPolyGeneralizationDiam);
    filer->writeInt32(m_f.countourPolySplineFactor);
    filer->writeDouble(m_f.countourPolyWidthMin);
    filer->writeDouble(m_f.countourPolyWidthMaj);
    // These four values close the record because version 1 ends before them, which lets the reader
    // skip them as one block.
    filer->writeBool(m_f.buildSurface);
    filer->writeBool(m_f.clearBreaklinesLayer);
    filer->writeUInt32(m_f.breaklinesColor);
    // Filed as unsigned: a weight of -1 goes out as 4294967295, and the reader's cast turns it
    // back into -1.
    filer->writeUInt32(static_cast<std::uint32_t>(m_f.breaklinesWidth));
    return filer->filerStatus();
}

// Reads the base part, then the version, then the values into a copy of m_f, and replaces m_f once
// the filer reports success.
Zcad::ErrorStatus TqDbCorridorSurfaceDescStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer); es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    // Version 0 carries no values of this class, so the current ones stay and nothing more is
    // taken from the filer.
    if (version < 1) return filer->filerStatus();
    // Read aside: a record cut short leaves the style as it was.
    Fields read = m_f;
    // Single reads are not checked; the filer's status after the last one decides for the whole
    // record.
    filer->readBool(&read.zoomAfterBuild);
    filer->readBool(&read.drawAfterBuild);
    filer->readBool(&read.saveAfterBuild);
    filer->readInt32(&read.drawType);
    filer->readUInt16(&read.surfaceColor);
    // The filer fills a std::wstring, so each name passes through a temporary before it becomes a
    // CString.
    for (CString& name : read.layers) {
        std::wstring text;
        filer->readString(text);
        name = text.c_str();
    }
    filer->readBool(&read.drawContours);
    filer->readDouble(&read.countourStepMin);
    filer->readDouble(&read.countourStepMaj);
    filer->readUInt16(&read.countourColorMin);
    filer->readUInt16(&read.countourColorMaj);
    // Versions 1 and 2 filed a Boolean here, so false becomes 0 and true becomes 1. Calling
    // readUInt8 for them would not match what was written.
    if (version < 3) {
        bool type = false;
        filer->readBool(&type);
        read.countourType = type ? 1 : 0;
    } else {
        filer->readUInt8(&read.countourType);
    }
    filer->readInt32(&read.countourPolySmoothingType);
    filer->readBool(&read.countourPolyDesegmentation);
    filer->readDouble(&read.countourPolyDesegmentationAngle);
    filer->readBool(&read.countourPolyFix);
    filer->readBool(&read.countourPolyGeneralization);
    filer->readDouble(&read.countourPolySmoothSegLen);
    filer->readDouble(&read.countourPolyGeneralizationDiam);
    filer->readInt32(&read.countourPolySplineFactor);
    filer->readDouble(&read.countourPolyWidthMin);
    filer->readDouble(&read.countourPolyWidthMaj);
    // For version 1 the block is skipped and the copy keeps what m_f held, for a new style
    // buildSurface true and breakline colour 0.
    if (version >= 2) {
        std::uint32_t width = 0;
        filer->readBool(&read.buildSurface);
        filer->readBool(&read.clearBreaklinesLayer);
        filer->readUInt32(&read.breaklinesColor);
        filer->readUInt32(&width);
        read.breaklinesWidth = static_cast<std::int32_t>(width);
    }
    // Has to come before the assignment below, otherwise half-read values would reach m_f.
    if (filer->filerStatus() != Zcad::eOk) return filer->filerStatus();
    m_f = read;
    return filer->filerStatus();
}
