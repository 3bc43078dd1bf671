/*
 * Keeps a grade marker as a drawing entity: a position, an angle and a type, the grade and
 * distance values with their texts, and four points derived from them for the arrowhead and the
 * two texts. re_count() is the centre of it: it fills in default arrow parameters when they are
 * pending and then places the head and the texts. The full constructor and the setters for
 * position, angle and text height run it themselves, while the setters for the type and the arrow
 * parameters only store, so a caller has to run re_count() after those. The DWG record stores the
 * derived points too, and copying takes them over as they are.
 */
#include "tqsurfaceobjects/tqdbgrademarker.h"

#include <cmath>
#include <string>

#include "tqbase/tqbsfiling.h"
#include "tqsurfaceobjects/tqsfglobals.h"
#include "tqobjects/tqobobjectsapp.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"

TQBS_DEFINE_RX_CLASS(TqDbGradeMarker, L"TqDbEntity", 3071, L"TQDBGRADEMARKER",
                     {TqSf::kModuleName, L"Object of TqDbGradeMarker", TqSf::kFiller})

namespace {

// The status of a DXF item out of its place.
constexpr auto kMarkerDxfOrder = static_cast<Zcad::ErrorStatus>(50);

// The text is replaced only after a successful read; otherwise it keeps its former value.
void readMarkerText(ZcDbDwgFiler* filer, CString& text) {
    std::wstring value;
    if (filer->readString(value) == Zcad::eOk) text = value.c_str();
}

// The precision older records leave to the working drawing's setting.
std::uint8_t markerSettingsPrecision() {
    const TqObSettingsDrawing* settings = tqobSettingsDrawing(nullptr);
    // Without settings the precision is 0; otherwise the setting is narrowed to the one byte that
    // the member holds.
    return static_cast<std::uint8_t>(settings ? settings->m_nGradePrecision : 0);
}

}  // namespace

// Runs no recount, so the derived points are not worked out here. dwgInFields() uses such an
// object merely as a holder for a backup.
TqDbGradeMarker::TqDbGradeMarker() : m_textStyleName(L"Standard") {}

// Null names are stored as empty strings. The pending flag is set so that the recount in the body
// loads the default arrow parameters, which are not among the arguments.
TqDbGradeMarker::TqDbGradeMarker(const ZcGePoint3d& position, double angle, std::uint8_t type,
                                 double grade, double distance, const wchar_t* textStyleName,
                                 double textHeight, std::int32_t leftPointNumber,
                                 std::int32_t rightPointNumber, const wchar_t* leftPointSurface,
                                 const wchar_t* rightPointSurface, int precision)
    : m_position(position),
      m_angle(angle),
      m_type(type),
      m_grade(grade),
      m_distance(distance),
      m_textStyleName(textStyleName ? textStyleName : L""),
      m_textHeight(textHeight),
      m_leftPointNumber(leftPointNumber),
      m_rightPointNumber(rightPointNumber),
      m_leftPointSurface(leftPointSurface ? leftPointSurface : L""),
      m_rightPointSurface(rightPointSurface ? rightPointSurface : L""),
      m_arrowDefaultsPending(true),
      m_precision(static_cast<std::uint8_t>(precision)) {
    re_count();
}

TqDbGradeMarker::~TqDbGradeMarker() = default;

// Copies the class's own members, not those of the base class. Both clone() and the rollback in
// dwgInFields() depend on this list: a member left out would be lost in a clone and would not be
// restored after a failed read.
void TqDbGradeMarker::copyMembersFrom(const TqDbGradeMarker& other) {
    m_position = other.m_position;
    m_angle = other.m_angle;
    m_type = other.m_type;
    m_grade = other.m_grade;
    m_distance = other.m_distance;
    m_textStyleName = other.m_textStyleName;
    m_textHeight = other.m_textHeight;
    m_leftPointNumber = other.m_leftPointNumber;
    m_rightPointNumber = other.m_rightPointNumber;
    m_leftPointSurface = other.m_leftPointSurface;
    m_rightPointSurface = other.m_rightPointSurface;
    m_sizeArrow = other.m_sizeArrow;
    m_angleArrow = other.m_angleArrow;
    m_shift = other.m_shift;
    m_verticIndentUp = other.m_verticIndentUp;
    m_verticIndentBelow = other.m_verticIndentBelow;
    m_endArrow = other.m_endArrow;
    m_widthArrow = other.m_widthArrow;
    m_textUp = other.m_textUp;
    m_textLower = other.m_textLower;
    m_arrowDefaultsPending = other.m_arrowDefaultsPending;
    m_precision = other.m_precision;
    m_gradeText = other.m_gradeText;
    m_distanceText = other.m_distanceText;
}

// The base class makes the new object and the marker's members are then copied into it. Derived
// points are taken over instead of recounted, so points set by hand survive.
ZcRxObject* TqDbGradeMarker::clone() const {
    assertReadEnabled();
    auto* copy = TqDbGradeMarker::cast(TqDbEntity::clone());
    if (!copy) return nullptr;
    copy->copyMembersFrom(*this);
    return copy;
}

Zcad::ErrorStatus TqDbGradeMarker::copyFrom(const ZcRxObject* other) {
    assertWriteEnabled();
    return TqDbEntity::copyFrom(other);
}

// The recount.
ZcGePoint3d TqDbGradeMarker::turned(double x, double y) const {
    // Takes a point laid out as if the marker were not rotated and turns it about the position by
    // the marker's angle, in radians; z comes from the position. With the position at (10, 5) and
    // an angle of a quarter turn, (12, 5) becomes (10, 7).
    ZcGePoint2d p(x, y);
    p.rotateBy(m_angle, ZcGePoint2d(m_position.x, m_position.y));
    return ZcGePoint3d(p.x, p.y, m_position.z);
}

// Works out the two arrowhead points along an unrotated marker and turns them at the end.
// m_sizeArrow is a fraction of the arrow length: with a length of 10 and a size of 0.2, h is 4 and
// corner is 2 times the tangent of the arrow angle, so a tangent of 0.5 lifts the wing by 1.
void TqDbGradeMarker::placeHead() {
    const double L = arrowLength();
    const double h = (1.0 - m_sizeArrow) * L / 2.0;
    const double x = m_position.x, y = m_position.y;
    const double corner = m_sizeArrow * std::tan(m_angleArrow) * L;
    ZcGePoint2d base, wing;
    // Type 1 puts the head h to the left of the position and type 2 puts it h to the right. The
    // shift is added to x in both cases, so a positive one moves either head the same way, not
    // towards its own end.
    if (m_type == 1) {
        base.set(x - h + m_shift, y);
        wing.set(base.x, y + corner);
    } else if (m_type == 2) {
        base.set(x + h + m_shift, y);
        wing.set(base.x, y + corner);
    }
    // Rotation comes last because the offsets above are measured along the unrotated axes.
    m_endArrow = turned(base.x, base.y);
    m_widthArrow = turned(wing.x, wing.y);
}

// Indents are multiples of the text height: an indent of 0.5 with a height of 2.5 puts the upper
// text 1.25 above the position. Since the turn follows, above and below are meant across the
// marker's own direction, not the drawing's.
void TqDbGradeMarker::placeTexts() {
    m_textUp = turned(m_position.x, m_position.y + m_verticIndentUp * m_textHeight);
    m_textLower = turned(m_position.x, m_position.y - m_verticIndentBelow * m_textHeight);
}

// Derives all four points anew from the current members and overwrites whatever they held,
// including values given through the point setters.
Zcad::ErrorStatus TqDbGradeMarker::re_count() {
    assertWriteEnabled();
    // Defaults are loaded once and the flag is then cleared, so parameters set afterwards survive
    // later recounts. This has to precede the placement, which uses these values.
    if (m_arrowDefaultsPending) {
        m_shift = 0.0;
        m_angleArrow = kDefaultAngleArrow;
        m_verticIndentUp = kDefaultIndent;
        m_verticIndentBelow = kDefaultIndent;
        m_sizeArrow = kDefaultSizeArrow;
        m_arrowDefaultsPending = false;
    }
    placeHead();
    placeTexts();
    return Zcad::eOk;
}

// Accessors.
double TqDbGradeMarker::SizeArrow() const {
    assertReadEnabled();
    return m_sizeArrow;
}

// Only stores the value; the head keeps its old points until the next re_count(). The same goes
// for the arrow angle, both indents and the shift.
Zcad::ErrorStatus TqDbGradeMarker::setSizeArrow(double value) {
    assertWriteEnabled();
    m_sizeArrow = value;
    return Zcad::eOk;
}

double TqDbGradeMarker::AngleArrow() const {
    assertReadEnabled();
    return m_angleArrow;
}

// The angle is in radians, as it goes straight into std::tan. It affects the wing's height alone,
// which grows without bound as the angle nears a right angle.
Zcad::ErrorStatus TqDbGradeMarker::setAngelArrow(double value) {
    assertWriteEnabled();
    m_angleArrow = value;
    return Zcad::eOk;
}

double TqDbGradeMarker::VerticIndentUp() const {
    assertReadEnabled();
    return m_verticIndentUp;
}

Zcad::ErrorStatus TqDbGradeMarker::setVerticIndentUp(double value) {
    assertWriteEnabled();
    m_verticIndentUp = value;
    return Zcad::eOk;
}

double TqDbGradeMarker::VerticIndentBelow() const {
    assertReadEnabled();
    return m_verticIndentBelow;
}

// A positive value moves the lower text down, as placeTexts() subtracts it.
Zcad::ErrorStatus TqDbGradeMarker::setVerticIndentBelow(double value) {
    assertWriteEnabled();
    m_verticIndentBelow = value;
    return Zcad::eOk;
}

double TqDbGradeMarker::Shift() const {
    assertReadEnabled();
    return m_shift;
}

// The shift acts on the arrowhead points alone; the texts stay centred on the position.
Zcad::ErrorStatus TqDbGradeMarker::setShift(double value) {
    assertWriteEnabled();
    m_shift = value;
    return Zcad::eOk;
}

ZcGePoint3d TqDbGradeMarker::EndArrow() const {
    assertReadEnabled();
    return m_endArrow;
}

// Replaces a derived point directly. The value lasts only until the next recount, so changing the
// position, angle or text height discards it; this holds for the other three point setters too.
Zcad::ErrorStatus TqDbGradeMarker::setEndArrow(const ZcGePoint3d& value) {
    assertWriteEnabled();
    m_endArrow = value;
    return Zcad::eOk;
}

ZcGePoint3d TqDbGradeMarker::WidthArrow() const {
    assertReadEnabled();
    return m_widthArrow;
}

Zcad::ErrorStatus TqDbGradeMarker::setWidthArrow(const ZcGePoint3d& value) {
    assertWriteEnabled();
    m_widthArrow = value;
    return Zcad::eOk;
}

ZcGePoint3d TqDbGradeMarker::TextUp() const {
    assertReadEnabled();
    return m_textUp;
}

Zcad::ErrorStatus TqDbGradeMarker::setTextUp(const ZcGePoint3d& value) {
    assertWriteEnabled();
    m_textUp = value;
    return Zcad::eOk;
}

ZcGePoint3d TqDbGradeMarker::TextLower() const {
    assertReadEnabled();
    return m_textLower;
}

Zcad::ErrorStatus TqDbGradeMarker::setTextLower(const ZcGePoint3d& value) {
    assertWriteEnabled();
    m_textLower = value;
    return Zcad::eOk;
}

ZcGePoint3d TqDbGradeMarker::position() const {
    assertReadEnabled();
    return m_position;
}

double TqDbGradeMarker::angle() const {
    assertReadEnabled();
    return m_angle;
}

std::uint8_t TqDbGradeMarker::type() const {
    assertReadEnabled();
    return m_type;
}

// The type decides on which side the head sits, but nothing is placed here: the head stays on its
// old side until re_count() runs.
Zcad::ErrorStatus TqDbGradeMarker::setType(std::uint8_t value) {
    assertWriteEnabled();
    m_type = value;
    return Zcad::eOk;
}

double TqDbGradeMarker::grade() const {
    assertReadEnabled();
    return m_grade;
}

// The number and its text are separate members, so m_gradeText keeps its old content until
// setGradeText() is called. Distance works the same way.
Zcad::ErrorStatus TqDbGradeMarker::setGrade(double value) {
    assertWriteEnabled();
    m_grade = value;
    return Zcad::eOk;
}

double TqDbGradeMarker::distance() const {
    assertReadEnabled();
    return m_distance;
}

Zcad::ErrorStatus TqDbGradeMarker::setDistance(double value) {
    assertWriteEnabled();
    m_distance = value;
    return Zcad::eOk;
}

CString TqDbGradeMarker::textStyleName() const {
    assertReadEnabled();
    return m_textStyleName;
}

double TqDbGradeMarker::textHeight() const {
    assertReadEnabled();
    return m_textHeight;
}

std::int32_t TqDbGradeMarker::leftPointNumber() const {
    assertReadEnabled();
    return m_leftPointNumber;
}

Zcad::ErrorStatus TqDbGradeMarker::setLeftPointNumber(std::int32_t value) {
    assertWriteEnabled();
    m_leftPointNumber = value;
    return Zcad::eOk;
}

std::int32_t TqDbGradeMarker::rightPointNumber() const {
    assertReadEnabled();
    return m_rightPointNumber;
}

Zcad::ErrorStatus TqDbGradeMarker::setRightPointNumber(std::int32_t value) {
    assertWriteEnabled();
    m_rightPointNumber = value;
    return Zcad::eOk;
}

CString TqDbGradeMarker::leftPointSurface() const {
    assertReadEnabled();
    return m_leftPointSurface;
}

CString TqDbGradeMarker::rightPointSurface() const {
    assertReadEnabled();
    return m_rightPointSurface;
}

// The derived points are stored as absolute coordinates, so they have to be recounted or they
// would stay behind at the old position.
Zcad::ErrorStatus TqDbGradeMarker::setPosition(const ZcGePoint3d& position) {
    assertWriteEnabled();
    m_position = position;
    return re_count();
}

// The angle is in radians and turns all four derived points about the position.
Zcad::ErrorStatus TqDbGradeMarker::setAngle(double angle) {
    assertWriteEnabled();
    m_angle = angle;
    return re_count();
}

// Text indents are multiples of this height, so both text points move with it.
Zcad::ErrorStatus TqDbGradeMarker::setTextHeight(double height) {
    assertWriteEnabled();
    m_textHeight = height;
    return re_count();
}

// Null is stored as an empty name, and no recount follows. The surface name setters treat null the
// same way.
Zcad::ErrorStatus TqDbGradeMarker::setTextStyleName(const wchar_t* name) {
    assertWriteEnabled();
    m_textStyleName = name ? name : L"";
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbGradeMarker::setLeftPointSurface(const wchar_t* name) {
    assertWriteEnabled();
    m_leftPointSurface = name ? name : L"";
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbGradeMarker::setRightPointSurface(const wchar_t* name) {
    assertWriteEnabled();
    m_rightPointSurface = name ? name : L"";
    return Zcad::eOk;
}

std::int32_t TqDbGradeMarker::precision() const {
    assertReadEnabled();
    return m_precision;
}

Zcad::ErrorStatus TqDbGradeMarker::setPrecision(std::int32_t precision) {
    assertWriteEnabled();
    // The value is cut to one byte, so 0 to 255 is kept as given and 300 would become 44.
    m_precision = static_cast<std::uint8_t>(precision);
    return Zcad::eOk;
}

CString TqDbGradeMarker::gradeText() const {
    assertReadEnabled();
    return m_gradeText;
}

// Null clears the text to an empty string.
void TqDbGradeMarker::setGradeText(const wchar_t* text) {
    assertWriteEnabled();
    m_gradeText = text ? text : L"";
}

CString TqDbGradeMarker::distanceText() const {
    assertReadEnabled();
    return m_distanceText;
}

void TqDbGradeMarker::setDistanceText(const wchar_t* text) {
    assertWriteEnabled();
    m_distanceText = text ? text : L"";
}

Zcad::ErrorStatus TqDbGradeMarker::subGetClassID(CLSID* classId) const {
    if (!classId) return Zcad::eInvalidInput;
    // {200BA941-5F72-48A1-966D-AB012CCA8A97}
    *classId = CLSID{0x200BA941, 0x5F72, 0x48A1, {0x96, 0x6D, 0xAB, 0x01, 0x2C, 0xCA, 0x8A, 0x97}};
    return Zcad::eOk;
}

// A marker is never copied with a drawing's objects or written out with a
// block.
Zcad::ErrorStatus TqDbGradeMarker::subDeepClone(ZcDbObject*, ZcDbObject*& clone, ZcDbIdMapping&,
                                                bool) const {
    // A null clone together with eOk means the object was passed over without an error, so a
    // caller has to look at the pointer and not only at the status.
    clone = nullptr;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbGradeMarker::subWblockClone(ZcRxObject*, ZcDbObject*& clone, ZcDbIdMapping&,
                                                  bool) const {
    clone = nullptr;
    return Zcad::eOk;
}

// Filing.
Zcad::ErrorStatus TqDbGradeMarker::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The version leads the marker's own data and governs how readFields() goes on. The fields
    // after it carry no tags, so their order must stay the same in both methods.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writePoint3d(m_position);
    filer->writeDouble(m_angle);
    filer->writeUInt8(m_type);
    filer->writeDouble(m_grade);
    filer->writeDouble(m_distance);
    filer->writeString(m_textStyleName.GetString());
    filer->writeDouble(m_textHeight);
    // Signed point numbers are filed as unsigned with the same bits, and the reader casts them
    // back: -1 is written as 4294967295 and returns as -1.
    filer->writeUInt32(static_cast<std::uint32_t>(m_leftPointNumber));
    filer->writeUInt32(static_cast<std::uint32_t>(m_rightPointNumber));
    filer->writeString(m_leftPointSurface.GetString());
    filer->writeString(m_rightPointSurface.GetString());
    filer->writeDouble(m_angleArrow);
    filer->writeDouble(m_verticIndentUp);
    filer->writeDouble(m_verticIndentBelow);
    filer->writeDouble(m_sizeArrow);
    filer->writeDouble(m_shift);
    filer->writeBool(m_arrowDefaultsPending);
    // The derived points are filed beside the parameters they come from, so a reloaded marker
    // shows them as saved without a recount.
    filer->writePoint3d(m_endArrow);
    filer->writePoint3d(m_widthArrow);
    filer->writePoint3d(m_textUp);
    filer->writePoint3d(m_textLower);
    filer->writeUInt8(m_precision);
    filer->writeString(m_gradeText.GetString());
    filer->writeString(m_distanceText.GetString());
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGradeMarker::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    // An unsuitable version returns before any of the marker's own members is touched.
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // A short or damaged record leaves the marker as it was.
    TqDbGradeMarker before;
    // The backup must be taken before readFields(), which writes straight into the members. It
    // covers the marker's own members; data already read by the base class is not taken back.
    before.copyMembersFrom(*this);
    es = readFields(filer, version);
    if (es != Zcad::eOk) copyMembersFrom(before);
    return es;
}

// Reads the record in the layout of its version. Version 1 ends after the surface names, version 2
// adds the arrow parameters and derived points, version 3 a precision flag and version 4 the two
// texts; later versions hold the precision as a byte.
Zcad::ErrorStatus TqDbGradeMarker::readFields(ZcDbDwgFiler* filer, std::uint32_t version) {
    // A version 0 record has no fields to read, so the marker keeps the values it had.
    if (version == 0) return filer->filerStatus();
    std::uint32_t left = 0, right = 0;
    filer->readPoint3d(&m_position);
    filer->readDouble(&m_angle);
    filer->readUInt8(&m_type);
    filer->readDouble(&m_grade);
    filer->readDouble(&m_distance);
    readMarkerText(filer, m_textStyleName);
    filer->readDouble(&m_textHeight);
    filer->readUInt32(&left);
    filer->readUInt32(&right);
    m_leftPointNumber = static_cast<std::int32_t>(left);
    m_rightPointNumber = static_cast<std::int32_t>(right);
    readMarkerText(filer, m_leftPointSurface);
    readMarkerText(filer, m_rightPointSurface);
    // The status is checked before the version 1 branch, so a recount never starts from fields
    // that failed to read.
    Zcad::ErrorStatus es = filer->filerStatus();
    if (es != Zcad::eOk) return es;
    if (version == 1) {
        // The first records had no arrow parameters: the defaults, and the
        // points counted from them.
        m_arrowDefaultsPending = true;
        m_precision = markerSettingsPrecision();
        // The record ends here for version 1. The recount loads the defaults, clears the pending
        // flag and sets the four points that later versions read from the record.
        return re_count();
    }
    filer->readDouble(&m_angleArrow);
    filer->readDouble(&m_verticIndentUp);
    filer->readDouble(&m_verticIndentBelow);
    filer->readDouble(&m_sizeArrow);
    filer->readDouble(&m_shift);
    filer->readBool(&m_arrowDefaultsPending);
    filer->readPoint3d(&m_endArrow);
    filer->readPoint3d(&m_widthArrow);
    filer->readPoint3d(&m_textUp);
    filer->readPoint3d(&m_textLower);
    // Version 2 has no precision in the record, so nothing is read for it; reading here would take
    // bytes that belong to whatever follows.
    if (version == 2) {
        m_precision = markerSettingsPrecision();
    } else if (version <= 4) {
        // Versions 3 and 4 kept the precision as a flag.
        bool flag = false;
        filer->readBool(&flag);
        m_precision = flag ? 1 : 0;
    } else {
        filer->readUInt8(&m_precision);
    }
    // Versions 2 and 3 have no texts, and both members keep what they held before the read.
    if (version >= 4) {
        readMarkerText(filer, m_gradeText);
        readMarkerText(filer, m_distanceText);
    }
    return filer->filerStatus();
}

// Writes the version and the basic fields only: arrow parameters, derived points, precision and
// the two texts are not part of the DXF data. The order matters, as dxfInFields() expects these
// group codes one after another.
Zcad::ErrorStatus TqDbGradeMarker::dxfOutFields(ZcDbDxfFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dxfOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeString(100, L"TqDbGradeMarker");
    filer->writeInt16(70, static_cast<std::int16_t>(kCurrentVersionNumber));
    filer->writePoint3d(10, m_position);
    filer->writeDouble(40, m_angle);
    filer->writeUInt8(280, m_type);
    filer->writeDouble(41, m_grade);
    filer->writeDouble(42, m_distance);
    filer->writeString(7, m_textStyleName.GetString());
    filer->writeDouble(43, m_textHeight);
    filer->writeInt32(90, m_leftPointNumber);
    filer->writeInt32(91, m_rightPointNumber);
    filer->writeString(1, m_leftPointSurface.GetString());
    filer->writeString(2, m_rightPointSurface.GetString());
    return filer->filerStatus();
}

// Reads strictly in the order of dxfOutFields(), and the first missing or unexpected group code
// ends the read with the filer's status. Fields assigned before that point keep their new values.
Zcad::ErrorStatus TqDbGradeMarker::dxfInFields(ZcDbDxfFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbEntity::dxfInFields(filer);
    // Without the marker's own subclass section there is nothing to read, and its fields stay
    // unchanged.
    if (es != Zcad::eOk || !filer->atSubclassData(L"TqDbGradeMarker")) return filer->filerStatus();
    ZcDbDxfFiler::Item item;
    if (filer->readItem(item) != Zcad::eOk) return filer->filerStatus();
    if (item.code != 70) {
        // The item is given back before the error is set, so it is not consumed by a reader that
        // had no use for it.
        filer->pushBackItem();
        filer->setError(kMarkerDxfOrder, L"\nError: expected object version group code %d", 70);
        return filer->filerStatus();
    }
    // A version below 0 or above the current one asks the host to keep the object as a proxy,
    // before any field is assigned.
    if (item.integer < 0 || static_cast<std::uint64_t>(item.integer) > kCurrentVersionNumber)
        return Zcad::eMakeMeProxy;
    // Fetches the next item into the shared variable and tells whether it has the wanted code. The
    // value is then taken from item, so each field has to be copied out before the next call
    // overwrites it.
    auto expect = [&](int code) {
        if (filer->readItem(item) != Zcad::eOk) return false;
        if (item.code == code) return true;
        filer->pushBackItem();
        filer->setError(kMarkerDxfOrder, L"\nError: expected group code %d", code);
        return false;
    };
    auto point = [&item] { return ZcGePoint3d(item.point[0], item.point[1], item.point[2]); };
    if (!expect(10)) return filer->filerStatus();
    m_position = point();
    if (!expect(40)) return filer->filerStatus();
    m_angle = item.real;
    if (!expect(280)) return filer->filerStatus();
    // Group values arrive as a general integer and are narrowed to the member's type, here a
    // single byte.
    m_type = static_cast<std::uint8_t>(item.integer);
    if (!expect(41)) return filer->filerStatus();
    m_grade = item.real;
    if (!expect(42)) return filer->filerStatus();
    m_distance = item.real;
    if (!expect(7)) return filer->filerStatus();
    m_textStyleName = item.text.c_str();
    if (!expect(43)) return filer->filerStatus();
    m_textHeight = item.real;
    if (!expect(90)) return filer->filerStatus();
    m_leftPointNumber = static_cast<std::int32_t>(item.integer);
    if (!expect(91)) return filer->filerStatus();
    m_rightPointNumber = static_cast<std::int32_t>(item.integer);
    if (!expect(1)) return filer->filerStatus();
    m_leftPointSurface = item.text.c_str();
    if (!expect(2)) return filer->filerStatus();
    m_rightPointSurface = item.text.c_str();
    return filer->filerStatus();
}
