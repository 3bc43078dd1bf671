/*
 * Keeps the state of a grading design point and guards access to it: the getters assert read
 * access and the setters write access before they touch a field. The marker has a position and the
 * board of texts has another, and the four texts are stored as offsets from the board, so moving
 * the board carries them along. Setters that affect how wide or where the texts are end in
 * resetOffsets, which discards offsets placed by hand, so set style, height, visibility and board
 * location first and single text positions last. Elevations go through storeElevation instead, and
 * the work elevation is derived from red and black.
 */
#include "tqsurfaceobjects/tqdbredpoint.h"

#include "tqsurfaceobjects/tqsfglobals.h"
#include "tqsurfaceobjects/tqsfobjectsapp.h"
#include "tqutilities/tqutentities.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbtextstyletable.h"
#include "zrx/ed/zeducs.h"
#include "zrx/ge.h"

namespace {

// The refusal of a text style the working drawing does not have.
constexpr auto kRedPointNoTextStyle = static_cast<Zcad::ErrorStatus>(163);

// Bitwise operators promote to int, hence the casts back to a byte. With mask 5 and bit 4, off
// gives 5 & ~4 = 1, while on leaves 5 because the bit is already set.
void redPointSetBit(unsigned char& mask, unsigned char bit, bool on) {
    mask = on ? static_cast<unsigned char>(mask | bit) : static_cast<unsigned char>(mask & ~bit);
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbRedPoint, L"TqDbEntity", 3071, L"TQDBREDPOINT",
                     {TqSf::kModuleName, L"Object of TqDbRedPoint", TqSf::kFiller})

TqDbRedPoint::TqDbRedPoint() {
    // A new point takes its text frame from the current UCS: x cross y gives the normal and x
    // gives the axis angle. The other fields already hold their in-class defaults here, so
    // resetOffsets comes last and works from a complete object.
    ZcGeMatrix3d ucs;
    zcedGetCurrentUCS(ucs);
    ZcGePoint3d origin;
    ZcGeVector3d x, y, z;
    ucs.getCoordSystem(origin, x, y, z);
    // The axes of a coordinate system are unit vectors: its normal is never
    // the zero vector the setter refuses.
    static_cast<void>(setNormal(x.crossProduct(y), x));
    resetOffsets();
}

TqDbRedPoint::~TqDbRedPoint() = default;

int TqDbRedPoint::number() const {
    assertReadEnabled();
    return m_number;
}

Zcad::ErrorStatus TqDbRedPoint::setNumber(int number) {
    // The write assertion has to come before the assignment in this and the other setters, because
    // it also records the state that undo returns to.
    assertWriteEnabled();
    m_number = number;
    return Zcad::eOk;
}

double TqDbRedPoint::redElevation() const {
    assertReadEnabled();
    return m_redElevation;
}

Zcad::ErrorStatus TqDbRedPoint::setRedElevation(double elevation) {
    assertWriteEnabled();
    storeElevation(ElevationText::kRed, elevation);
    return Zcad::eOk;
}

double TqDbRedPoint::blackElevation() const {
    assertReadEnabled();
    return m_blackElevation;
}

Zcad::ErrorStatus TqDbRedPoint::setBlackElevation(double elevation) {
    assertWriteEnabled();
    storeElevation(ElevationText::kBlack, elevation);
    return Zcad::eOk;
}

double TqDbRedPoint::workElevation() const {
    assertReadEnabled();
    // Red 101.5 over black 100.0 gives 1.5; the result is negative where the existing ground is
    // above the design level.
    return m_redElevation - m_blackElevation;
}

Zcad::ErrorStatus TqDbRedPoint::setWorkElevation(double elevation) {
    assertWriteEnabled();
    storeElevation(ElevationText::kWork, elevation);
    return Zcad::eOk;
}

CString TqDbRedPoint::description() const {
    assertReadEnabled();
    return m_description;
}

ZcGePoint3d TqDbRedPoint::position() const {
    assertReadEnabled();
    return m_position;
}

// Only the board's height follows the marker. Its x and y stay, so the texts keep their place in
// plan and the leader stretches to the new position.
Zcad::ErrorStatus TqDbRedPoint::setPosition(const ZcGePoint3d& point) {
    assertWriteEnabled();
    m_position = point;
    m_textPosition.z = point.z;
    return Zcad::eOk;
}

ZcGePoint3d TqDbRedPoint::textPosition() const {
    assertReadEnabled();
    return m_textPosition;
}

ZcGePoint2d TqDbRedPoint::textPosition2d() const {
    assertReadEnabled();
    return ZcGePoint2d(m_textPosition.x, m_textPosition.y);
}

Zcad::ErrorStatus TqDbRedPoint::setTextPosition(const ZcGePoint2d& point) {
    assertWriteEnabled();
    // The height comes from the marker, not from the caller, which matches what setPosition does
    // from the other side.
    m_textPosition = ZcGePoint3d(point.x, point.y, m_position.z);
    return Zcad::eOk;
}

unsigned char TqDbRedPoint::pointType() const {
    assertReadEnabled();
    return m_pointType;
}

Zcad::ErrorStatus TqDbRedPoint::setPointType(unsigned char kind) {
    assertWriteEnabled();
    m_pointType = kind;
    return Zcad::eOk;
}

unsigned char TqDbRedPoint::type() const {
    assertReadEnabled();
    return m_type;
}

// Any value is accepted and stored. Drawing knows markers 1 to 5; for another value it leaves the
// marker out but still draws the leader and the texts.
Zcad::ErrorStatus TqDbRedPoint::setType(unsigned char markerType) {
    assertWriteEnabled();
    m_type = markerType;
    return Zcad::eOk;
}

bool TqDbRedPoint::markerTurn() const {
    assertReadEnabled();
    return m_markerTurn;
}

// When on, the marker is drawn at the text direction angle and its own angle is kept but not used;
// when off, its own angle applies again.
Zcad::ErrorStatus TqDbRedPoint::setMarkerTurn(bool on) {
    assertWriteEnabled();
    m_markerTurn = on;
    return Zcad::eOk;
}

double TqDbRedPoint::markerDirAngle() const {
    assertReadEnabled();
    return m_markerDirAngle;
}

// Stored as given, without reduction to one turn. Drawing converts it from world to UCS and then
// from degrees to radians, so it is in degrees, unlike the text axis angle, which setNormal stores
// in radians.
Zcad::ErrorStatus TqDbRedPoint::setMarkerDirAngle(double angle) {
    assertWriteEnabled();
    m_markerDirAngle = angle;
    return Zcad::eOk;
}

CString TqDbRedPoint::textStyleName() const {
    assertReadEnabled();
    return m_textStyleName;
}

Zcad::ErrorStatus TqDbRedPoint::setTextStyleName(const wchar_t* name) {
    assertWriteEnabled();
    // The style is looked up in the working drawing, not in the database the point itself may
    // belong to.
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    if (!db || !name) return kRedPointNoTextStyle;
    ZcDbTextStyleTable* table = nullptr;
    if (db->getTextStyleTable(table, ZcDb::kForRead) != Zcad::eOk || !table)
        return kRedPointNoTextStyle;
    const bool found = table->has(name);
    // The table is closed before the result is tested, so the refusal below can't leave it open.
    table->close();
    if (!found) return kRedPointNoTextStyle;
    // Reached only for a style that exists. A new style can change the measured widths, so the
    // offsets are laid out again after the name is stored.
    m_textStyleName = name;
    resetOffsets();
    return Zcad::eOk;
}

double TqDbRedPoint::textHeight() const {
    assertReadEnabled();
    return m_textHeight;
}

// The height is not range checked. It also scales the marker, so a new height resizes both the
// texts and the symbol.
Zcad::ErrorStatus TqDbRedPoint::setTextHeight(double height) {
    assertWriteEnabled();
    m_textHeight = height;
    resetOffsets();
    return Zcad::eOk;
}

double TqDbRedPoint::textDirAngle() const {
    assertReadEnabled();
    return m_textDirAngle;
}

Zcad::ErrorStatus TqDbRedPoint::setTextDirAngle(double angle) {
    assertWriteEnabled();
    m_textDirAngle = angle;
    // Because of this reset, a caller that wants both a direction and an axis angle must call
    // setNormal after this setter, not before it.
    m_textAxisAngle = 0.0;
    return Zcad::eOk;
}

bool TqDbRedPoint::textTurn() const {
    assertReadEnabled();
    return m_textTurn;
}

Zcad::ErrorStatus TqDbRedPoint::setTextTurn(bool on) {
    assertWriteEnabled();
    m_textTurn = on;
    return Zcad::eOk;
}

ZcCmColor TqDbRedPoint::descriptionColor() const {
    assertReadEnabled();
    return m_descriptionColor;
}

Zcad::ErrorStatus TqDbRedPoint::setDescriptionColor(const ZcCmColor& color) {
    assertWriteEnabled();
    m_descriptionColor = color;
    return Zcad::eOk;
}

ZcCmColor TqDbRedPoint::redElevationColor() const {
    assertReadEnabled();
    return m_redElevationColor;
}

Zcad::ErrorStatus TqDbRedPoint::setRedElevationColor(const ZcCmColor& color) {
    assertWriteEnabled();
    m_redElevationColor = color;
    return Zcad::eOk;
}

ZcCmColor TqDbRedPoint::blackElevationColor() const {
    assertReadEnabled();
    return m_blackElevationColor;
}

Zcad::ErrorStatus TqDbRedPoint::setBlackElevationColor(const ZcCmColor& color) {
    assertWriteEnabled();
    m_blackElevationColor = color;
    return Zcad::eOk;
}

ZcCmColor TqDbRedPoint::workElevationColor() const {
    assertReadEnabled();
    return m_workElevationColor;
}

Zcad::ErrorStatus TqDbRedPoint::setWorkElevationColor(const ZcCmColor& color) {
    assertWriteEnabled();
    m_workElevationColor = color;
    return Zcad::eOk;
}

unsigned char TqDbRedPoint::visibilityMask() const {
    assertReadEnabled();
    return m_visibilityMask;
}

Zcad::ErrorStatus TqDbRedPoint::setVisibilityMask(unsigned char mask) {
    assertWriteEnabled();
    m_visibilityMask = mask;
    return Zcad::eOk;
}

// The leader carries no text, so the offsets stay and texts placed by hand keep their places.
Zcad::ErrorStatus TqDbRedPoint::setLeaderVisibility(bool on) {
    assertWriteEnabled();
    redPointSetBit(m_visibilityMask, kShowLeader, on);
    return Zcad::eOk;
}

// The bit changes first and the offsets second, so that they are laid out for the mask as it now
// stands. The red, black and work setters below follow the same order.
Zcad::ErrorStatus TqDbRedPoint::setDescriptionVisibility(bool on) {
    assertWriteEnabled();
    redPointSetBit(m_visibilityMask, kShowDescription, on);
    resetOffsets();
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbRedPoint::setRedElevationVisibility(bool on) {
    assertWriteEnabled();
    redPointSetBit(m_visibilityMask, kShowRed, on);
    resetOffsets();
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbRedPoint::setBlackElevationVisibility(bool on) {
    assertWriteEnabled();
    redPointSetBit(m_visibilityMask, kShowBlack, on);
    resetOffsets();
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbRedPoint::setWorkElevationVisibility(bool on) {
    assertWriteEnabled();
    redPointSetBit(m_visibilityMask, kShowWork, on);
    resetOffsets();
    return Zcad::eOk;
}

CString TqDbRedPoint::surfaceName() const {
    assertReadEnabled();
    return m_surfaceName;
}

Zcad::ErrorStatus TqDbRedPoint::setSurfaceName(const wchar_t* name) {
    assertWriteEnabled();
    // Null is stored as an empty name and still reports success.
    m_surfaceName = name ? name : L"";
    return Zcad::eOk;
}

bool TqDbRedPoint::ColumnIndicator() const {
    assertReadEnabled();
    return m_columnIndicator;
}

// When on, this suppresses the vertical line in the drawing even if setVerticalLine has turned it
// on.
Zcad::ErrorStatus TqDbRedPoint::setColumnIndicator(bool on) {
    assertWriteEnabled();
    m_columnIndicator = on;
    return Zcad::eOk;
}

// With the board at (10, 20, 0) and an offset of (1, 2, 0) the result is (11, 22, 0). This is the
// stored place; the drawn insertion points come from calcData and can differ once the text frame
// is turned.
ZcGePoint3d TqDbRedPoint::RedPosition() const {
    assertReadEnabled();
    return m_textPosition + m_redTextOffset;
}

ZcGePoint3d TqDbRedPoint::BlackPosition() const {
    assertReadEnabled();
    return m_textPosition + m_blackTextOffset;
}

ZcGePoint3d TqDbRedPoint::WorkPosition() const {
    assertReadEnabled();
    return m_textPosition + m_workTextOffset;
}

ZcGePoint3d TqDbRedPoint::DescriptPosition() const {
    assertReadEnabled();
    return m_textPosition + m_descriptionTextOffset;
}

// The inverse of RedPosition: reading back gives the same point until the board moves, which
// shifts it, or resetOffsets runs, which replaces it. The three setters below work alike.
Zcad::ErrorStatus TqDbRedPoint::setRedPosition(const ZcGePoint3d& point) {
    assertWriteEnabled();
    m_redTextOffset = point - m_textPosition;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbRedPoint::setBlackPosition(const ZcGePoint3d& point) {
    assertWriteEnabled();
    m_blackTextOffset = point - m_textPosition;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbRedPoint::setWorkPosition(const ZcGePoint3d& point) {
    assertWriteEnabled();
    m_workTextOffset = point - m_textPosition;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbRedPoint::setDescriptPosition(const ZcGePoint3d& point) {
    assertWriteEnabled();
    m_descriptionTextOffset = point - m_textPosition;
    return Zcad::eOk;
}

bool TqDbRedPoint::isTextOrientByAxisX() const {
    assertReadEnabled();
    return m_textOrientByAxisX;
}

void TqDbRedPoint::setTextOrientByAxisX(bool on) {
    assertWriteEnabled();
    m_textOrientByAxisX = on;
    // Turning the flag on leaves the stored normal and axis angle untouched. Turning it off reads
    // the current UCS every time, even if the flag was off already, so a repeated call can change
    // the frame.
    if (on) return;
    ZcGeMatrix3d ucs;
    zcedGetCurrentUCS(ucs);
    ZcGePoint3d origin;
    ZcGeVector3d x, y, z;
    ucs.getCoordSystem(origin, x, y, z);
    // A coordinate system's z axis is never the zero vector the setter
    // refuses.
    static_cast<void>(setNormal(z, x));
}

ZcGeVector3d TqDbRedPoint::normal() const {
    assertReadEnabled();
    return m_normal;
}

Zcad::ErrorStatus TqDbRedPoint::setNormal(const ZcGeVector3d& normal, const ZcGeVector3d& xAxis) {
    assertWriteEnabled();
    // Tested before anything is written, so a refused normal leaves both the old normal and the
    // old axis angle in place.
    if (normal.isZeroLength()) return Zcad::eInvalidInput;
    m_textAxisAngle = 0.0;
    // Stored at unit length: (0, 0, 5) becomes (0, 0, 1). The method called here is the vector's
    // own, on the parameter that hides this class's method of the same name.
    m_normal = normal.normal();
    if (xAxis.isZeroLength()) return Zcad::eOk;
    // The angle, in radians, of the x axis projected onto the plane through the origin with the
    // new normal, measured from that plane's own first axis. The normal must therefore be stored
    // first.
    m_textAxisAngle = xAxis.angleOnPlane(ZcGePlane(ZcGePoint3d::kOrigin, m_normal));
    return Zcad::eOk;
}

double TqDbRedPoint::textAxisAngle() const {
    assertReadEnabled();
    return m_textAxisAngle;
}

double TqDbRedPoint::koefMarkerText() const {
    assertReadEnabled();
    return m_koefMarkerText;
}

// Scales the marker against the text height without moving a text. At height 2.6 a triangle marker
// has a side of 2.0 with factor 1 and 4.0 with factor 2.
Zcad::ErrorStatus TqDbRedPoint::setKoefMarkerText(double factor) {
    assertWriteEnabled();
    m_koefMarkerText = factor;
    return Zcad::eOk;
}

bool TqDbRedPoint::isEndLeader() const {
    assertReadEnabled();
    return m_endLeader;
}

Zcad::ErrorStatus TqDbRedPoint::setEndLeader(bool on) {
    assertWriteEnabled();
    m_endLeader = on;
    return Zcad::eOk;
}

bool TqDbRedPoint::isVerticalLine() const {
    assertReadEnabled();
    return m_verticalLine;
}

Zcad::ErrorStatus TqDbRedPoint::setVerticalLine(bool on) {
    assertWriteEnabled();
    m_verticalLine = on;
    return Zcad::eOk;
}

TqDbRedPoint::BoardLocation TqDbRedPoint::boardLocation() const {
    assertReadEnabled();
    return static_cast<BoardLocation>(m_boardLocation);
}

Zcad::ErrorStatus TqDbRedPoint::setBoardLocation(BoardLocation location) {
    assertWriteEnabled();
    // The enum is a byte underneath, so a cast can bring in values up to 255; being unsigned, it
    // needs no lower bound test.
    if (location > kBoardAboveTexts) return Zcad::eInvalidInput;
    // Without this early return, setting the same location again would throw away texts placed by
    // hand.
    if (location == m_boardLocation) return Zcad::eOk;
    m_boardLocation = location;
    resetOffsets();
    return Zcad::eOk;
}

bool TqDbRedPoint::pointTypeText(unsigned char kind, CString& text) {
    static const wchar_t* const kTexts[] = {L"1 - Планировки", L"2 - На осях дорог",
                                            L"3 - В углах отмостки", L"4 - Картограммы"};
    // The bound matches the last index of the table, so a new text needs a new bound as well. The
    // printed number is one above the stored kind: kind 1 gives the text that starts with 2.
    // setPointType takes any byte, so larger kinds can reach this test.
    if (kind > 3) return false;
    text = kTexts[kind];
    return true;
}

CString TqDbRedPoint::typeString() const {
    return L"Опорная точка";
}

TqSt::EntityType TqDbRedPoint::entityType() const {
    return TqSt::kEntityTypeTqRedPoint;
}

Zcad::ErrorStatus TqDbRedPoint::subGetClassID(CLSID* classId) const {
    if (!classId) return Zcad::eInvalidInput;
    // {C5D1EDDA-3479-4047-9CA3-F38D7B7530DE}
    *classId = CLSID{0xC5D1EDDA, 0x3479, 0x4047, {0x9C, 0xA3, 0xF3, 0x8D, 0x7B, 0x75, 0x30, 0xDE}};
    return Zcad::eOk;
}
