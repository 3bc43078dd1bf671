/*
 * Keeps the marker settings of a corridor point, draws the marker from them and files them with
 * the drawing. The settings live in the single member m_marker, which the getters read after
 * assertReadEnabled and the setters change after assertWriteEnabled. Drawing runs from drawPoint
 * into drawMarker, which turns the rotation into a world rotation and then picks a host point, a
 * symbol or a block by the marker's form. No traits are set on that path, so the caller applies a
 * display component first. dwgOutFields and dwgInFields have to keep one order: base style,
 * version, marker.
 */
#include "tqcorridorobjects/tqdbcorridorpointstyle.h"

#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// The host's status for an object of an unrelated class, as the styles answer it.
constexpr auto kPointStyleNotThatKindOfClass = static_cast<Zcad::ErrorStatus>(46);
// Given to the component of both lists when a style is made; the display methods find the
// component by index 0, not by this name.
constexpr const wchar_t* kPointStyleComponent = L"Точка";

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbCorridorPointStyle, L"TqDbObjectStyle", 0, L"TQDBCORRIDORPOINTSTYLE",
                     {TqCr::kModuleName, L"Стиль точки", TqCr::kFillerTabsBlank})

TqDbCorridorPointStyle::TqDbCorridorPointStyle() {
    // One component goes into the plan list and one into the other, so index 0 exists in both for
    // a new style. m_marker starts from its own type's defaults.
    m_arrDisplayStyles2d.append(new TqRsDisplayStyle(kPointStyleComponent, this, true, false));
    m_arrDisplayStyles3d.append(new TqRsDisplayStyle(kPointStyleComponent, this, true, false));
}

// Builds on a bare base style instead of the default constructor, so no component is appended
// here; the display lists hold just what the base assignment gives them.
TqDbCorridorPointStyle::TqDbCorridorPointStyle(const TqDbCorridorPointStyle& other)
    : TqDbObjectStyle() {
    *this = other;
}

TqDbCorridorPointStyle& TqDbCorridorPointStyle::operator=(const TqDbCorridorPointStyle& other) {
    // Assigning a style to itself returns before assertWriteEnabled, so it does not need the
    // object open for write.
    if (this == &other) return *this;
    assertWriteEnabled();
    // The display lists belong to the base part, and m_marker is the one member this class adds. A
    // new member must be copied here too, because the copy constructor, clone and copyFrom all end
    // in this operator.
    TqDbObjectStyle::operator=(other);
    m_marker = other.m_marker;
    return *this;
}

TqDbCorridorPointStyle::~TqDbCorridorPointStyle() = default;

ZcRxObject* TqDbCorridorPointStyle::clone() const {
    assertReadEnabled();
    return new TqDbCorridorPointStyle(*this);
}

Zcad::ErrorStatus TqDbCorridorPointStyle::copyFrom(const ZcRxObject* other) {
    // Asked before the argument is looked at, so even a null or a self copy needs the object open
    // for write, unlike operator=.
    assertWriteEnabled();
    if (!other) return Zcad::eNullObjectPointer;
    if (other == this) return Zcad::eOk;
    // cast answers null unless the object is of this class or derived from it; from a derived
    // style just the part known here is copied.
    const TqDbCorridorPointStyle* style = TqDbCorridorPointStyle::cast(other);
    if (!style) return kPointStyleNotThatKindOfClass;
    *this = *style;
    return Zcad::eOk;
}

TqCr::MarkerType TqDbCorridorPointStyle::markerType() const {
    assertReadEnabled();
    return m_marker.type;
}
void TqDbCorridorPointStyle::setMarkerType(TqCr::MarkerType type) {
    assertWriteEnabled();
    m_marker.type = type;
}
unsigned char TqDbCorridorPointStyle::additionalMarkerType() const {
    assertReadEnabled();
    return m_marker.additional;
}
void TqDbCorridorPointStyle::setAdditionalMarkerType(unsigned char bits) {
    assertWriteEnabled();
    m_marker.additional = bits;
}
TqCr::MarkerRotationType TqDbCorridorPointStyle::markerRotationType() const {
    assertReadEnabled();
    return m_marker.rotationType;
}
// Takes whatever type it is given, so the answer is true in every case and, unlike that of
// setMarkerSize or setMarkerBlock, tells the caller nothing.
bool TqDbCorridorPointStyle::setMarkerRotationType(TqCr::MarkerRotationType type) {
    assertWriteEnabled();
    m_marker.rotationType = type;
    return true;
}
double TqDbCorridorPointStyle::markerRotation() const {
    assertReadEnabled();
    return m_marker.rotation;
}
void TqDbCorridorPointStyle::setMarkerRotation(double rotation) {
    assertWriteEnabled();
    m_marker.rotation = rotation;
}
bool TqDbCorridorPointStyle::useIndividualMarkerRotation() const {
    assertReadEnabled();
    return m_marker.useIndividualRotation;
}
void TqDbCorridorPointStyle::setUseIndividualMarkerRotation(bool use) {
    assertWriteEnabled();
    m_marker.useIndividualRotation = use;
}
TqCr::MarkerSizeType TqDbCorridorPointStyle::markerSizeType() const {
    assertReadEnabled();
    return m_marker.sizeType;
}
void TqDbCorridorPointStyle::setMarkerSizeType(TqCr::MarkerSizeType type) {
    assertWriteEnabled();
    m_marker.sizeType = type;
}
double TqDbCorridorPointStyle::markerSize() const {
    assertReadEnabled();
    return m_marker.size;
}
bool TqDbCorridorPointStyle::setMarkerSize(double size) {
    // Tested before assertWriteEnabled, so a refused size does not touch the object: -0.5 answers
    // false and keeps the old size, while 0.0 and 0.02 are stored.
    if (size < 0.0) return false;
    assertWriteEnabled();
    m_marker.size = size;
    return true;
}
ZcGeScale3d TqDbCorridorPointStyle::markerScale() const {
    assertReadEnabled();
    return m_marker.scale;
}
void TqDbCorridorPointStyle::setMarkerScale(double x, double y, double z) {
    assertWriteEnabled();
    m_marker.scale = ZcGeScale3d(x, y, z);
}
TqCr::MarkerFormType TqDbCorridorPointStyle::markerForm() const {
    assertReadEnabled();
    return m_marker.form;
}
void TqDbCorridorPointStyle::setMarkerForm(TqCr::MarkerFormType form) {
    assertWriteEnabled();
    m_marker.form = form;
}
ZcDbObjectId TqDbCorridorPointStyle::markerBlock() const {
    assertReadEnabled();
    return m_marker.block;
}
bool TqDbCorridorPointStyle::setMarkerBlock(const ZcDbObjectId& id) {
    // The id is tested first here as well; a refused block leaves the old one in place and never
    // asks for write access.
    if (!TqCrMarker::isBlockKnown(id)) return false;
    assertWriteEnabled();
    m_marker.block = id;
    return true;
}

TqRsDisplayStyle* TqDbCorridorPointStyle::displayMarker(ZcGiWorldDraw* draw) const {
    return isView2D(draw) ? display2dMarker() : display3dMarker();
}
// The same choice as displayMarker: a list has a single component to offer, so both names answer
// alike.
TqRsDisplayStyle* TqDbCorridorPointStyle::displayView3d(ZcGiWorldDraw* draw) const {
    return displayMarker(draw);
}
TqRsDisplayStyle* TqDbCorridorPointStyle::display2dMarker() const {
    // A style read from a damaged drawing may lack its component.
    return displayStyle2dCount() > 0 ? displayStyle2dAt(0) : nullptr;
}
TqRsDisplayStyle* TqDbCorridorPointStyle::display2dView3d() const {
    return display2dMarker();
}
TqRsDisplayStyle* TqDbCorridorPointStyle::display3dMarker() const {
    return displayStyle3dCount() > 0 ? displayStyle3dAt(0) : nullptr;
}
TqRsDisplayStyle* TqDbCorridorPointStyle::display3dView3d() const {
    return display3dMarker();
}

// Hands over the stored rotation as it is. drawMarker makes the world rotation from it, so
// converting it here too would turn the marker twice.
void TqDbCorridorPointStyle::drawPoint(ZcGiWorldDraw* draw, const ZcGePoint3d& position) {
    drawMarker(position, markerRotation(), draw);
}

// The results come back through the references, height before width; the return value is the
// marker's own answer passed on.
bool TqDbCorridorPointStyle::getMarkerSize(double& halfHeight, double& halfWidth) const {
    return m_marker.halfSize(halfHeight, halfWidth);
}

bool TqDbCorridorPointStyle::drawMarker(const ZcGePoint3d& position, double rotation,
                                        ZcGiWorldDraw* draw) const {
    // Without a draw context nothing is drawn, and the answer is still true.
    if (!draw) return true;
    // Converted once, ahead of the switch, so that the three forms share the same world rotation.
    rotation = m_marker.worldRotation(rotation);
    switch (m_marker.form) {
        case TqCr::kMarkerFormPoint:
            TqCrMarker::drawPoint(position, rotation, draw);
            break;
        case TqCr::kMarkerFormSymbol:
            // The figure comes first, then its optional frame, at the same position and rotation.
            // Both steps are virtual, so a derived style can replace either one; what they return
            // is dropped.
            drawBaseMarker(position, rotation, draw);
            drawAdditionalMarker(position, rotation, draw);
            break;
        case TqCr::kMarkerFormBlock:
            m_marker.drawBlock(position, rotation, draw);
            break;
        // A form outside the three above draws nothing and is not reported to the caller.
        default:
            break;
    }
    return true;
}

bool TqDbCorridorPointStyle::drawBaseMarker(const ZcGePoint3d& position, double rotation,
                                            ZcGiWorldDraw* draw) const {
    return m_marker.drawBase(position, rotation, draw);
}

bool TqDbCorridorPointStyle::drawAdditionalMarker(const ZcGePoint3d& position, double rotation,
                                                  ZcGiWorldDraw* draw) const {
    return m_marker.drawFrame(position, rotation, draw);
}

Zcad::ErrorStatus TqDbCorridorPointStyle::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Zcad::ErrorStatus es = TqDbObjectStyle::dwgOutFields(filer); es != Zcad::eOk) return es;
    // The version stands between the base data and the marker, so that the reader can judge the
    // marker's layout before it reads any of it.
    filer->writeUInt32(kCurrentVersionNumber);
    m_marker.write(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbCorridorPointStyle::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    // The base data comes first in the record; if it fails, the version and the marker are not
    // read.
    if (Zcad::ErrorStatus es = TqDbObjectStyle::dwgInFields(filer); es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    // A version that is not accepted ends the reading here, with m_marker still as it was.
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    return m_marker.read(filer);
}
