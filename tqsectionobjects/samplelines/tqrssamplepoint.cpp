/*
 * Holds one point of a sample line: its names, codes, plan coordinate, offset and elevation. The
 * type decides whether the coordinate or the offset leads: setting the leading one makes the
 * owning line rebuild through updateLine, while storeComputed writes both without a rebuild. A new
 * name is checked against the line's points that share the station name, and the point's codes are
 * compared without regard to letter case. Filing writes a version and then the fields in a fixed
 * order, which reading follows.
 */
#include "tqsectionobjects/tqrssamplepoint.h"

#include <string>

#include "tqbase/tqbsfiling.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "zrx/gi.h"

namespace {

// The filer fills a std::wstring, so the text goes through one; the target changes only if the
// read succeeded.
Zcad::ErrorStatus samplePointReadText(ZcDbDwgFiler* filer, CString& text) {
    std::wstring read;
    const Zcad::ErrorStatus es = filer->readString(read);
    if (es == Zcad::eOk) text = CString(read.c_str());
    return es;
}

}  // namespace

TqRsSamplePoint::TqRsSamplePoint(ZcDbObject* owner) : TqRsObject(owner) {
    // The list grows by eight codes at a time instead of being reallocated for each one.
    m_additionalCodes.setGrowLength(8);
}

TqRsSamplePoint::TqRsSamplePoint(const TqRsSamplePoint& other) : TqRsObject(other) {
    m_additionalCodes.setGrowLength(8);
    *this = other;
}

TqRsSamplePoint& TqRsSamplePoint::operator=(const TqRsSamplePoint& other) {
    if (this == &other) return *this;
    // Only this class's fields are assigned, not the base, so the point keeps its own owner. The
    // fields are written directly, so no rebuild of the line starts.
    m_number = other.m_number;
    m_valid = other.m_valid;
    m_type = other.m_type;
    m_name = other.m_name;
    m_stationName = other.m_stationName;
    m_description = other.m_description;
    m_reserved = other.m_reserved;
    m_code = other.m_code;
    m_additionalCodes = other.m_additionalCodes;
    m_coordinate = other.m_coordinate;
    m_offset = other.m_offset;
    m_elevation = other.m_elevation;
    return *this;
}

TqRsSamplePoint::~TqRsSamplePoint() = default;

std::int32_t TqRsSamplePoint::number() const {
    assertReadEnabled();
    return m_number;
}

void TqRsSamplePoint::setNumber(std::int32_t number) {
    assertWriteEnabled();
    m_number = number;
}

bool TqRsSamplePoint::isValid() const {
    assertReadEnabled();
    return m_valid;
}

void TqRsSamplePoint::setIsValid(bool valid) {
    assertWriteEnabled();
    m_valid = valid;
}

TqSc::SamplePointType TqRsSamplePoint::type() const {
    assertReadEnabled();
    return m_type;
}

void TqRsSamplePoint::setType(TqSc::SamplePointType type) {
    assertWriteEnabled();
    // Changes only which value leads from now on. Coordinate and offset stay as they are, and no
    // rebuild starts until the leading one is set.
    m_type = type;
}

CString TqRsSamplePoint::name() const {
    assertReadEnabled();
    return m_name;
}

bool TqRsSamplePoint::setName(const CString& name) {
    assertReadEnabled();
    if (const TqDbSampleLine* line = ownerSampleLine()) {
        // A name has to be unique only among points with the same station name: with "A" at
        // station "K1", a second point there cannot become "a", but one at "K2" can. The loop does
        // not leave this point out, so its own current name is refused as well.
        for (int i = 0; i < line->countSamplePoint(); ++i) {
            const TqRsSamplePoint* other = line->samplePointAt(i);
            if (other->m_stationName.CompareNoCase(m_stationName) == 0 &&
                other->m_name.CompareNoCase(name) == 0)
                return false;
        }
    } else if (m_name.CompareNoCase(name) == 0) {
        // Without a line there is only the point's own name to compare with, and setting it again
        // answers false as above.
        return false;
    }
    // Asked for only after the checks, so a refused name needs read access alone.
    assertWriteEnabled();
    m_name = name;
    return true;
}

CString TqRsSamplePoint::stationName() const {
    assertReadEnabled();
    return m_stationName;
}

bool TqRsSamplePoint::setStationName(const CString& name) {
    assertWriteEnabled();
    m_stationName = name;
    return true;
}

CString TqRsSamplePoint::description() const {
    assertReadEnabled();
    return m_description;
}

void TqRsSamplePoint::setDescription(const CString& description) {
    assertWriteEnabled();
    m_description = description;
}

CString TqRsSamplePoint::code() const {
    assertReadEnabled();
    return m_code;
}

bool TqRsSamplePoint::setCode(const CString& code) {
    assertReadEnabled();
    // Unlike setName, the same code again counts as success. The stored spelling stays: "p1" over
    // "P1" answers true and leaves "P1".
    if (m_code.CompareNoCase(code) == 0) return true;
    // The main code was compared above, so a hit here is an additional code; this keeps one code
    // from being set as both.
    if (isCodeExist(code)) return false;
    assertWriteEnabled();
    m_code = code;
    return true;
}

bool TqRsSamplePoint::isCodeExist(const CString& code) const {
    assertReadEnabled();
    if (m_code.CompareNoCase(code) == 0) return true;
    for (int i = 0; i < m_additionalCodes.length(); ++i)
        if (m_additionalCodes[i].CompareNoCase(code) == 0) return true;
    return false;
}

void TqRsSamplePoint::getAdditionalCodes(ZcArray<CString>& codes) const {
    assertReadEnabled();
    // Hands out a copy that replaces what the caller's array held; later changes to the point do
    // not reach it.
    codes = m_additionalCodes;
}

const ZcArray<CString>& TqRsSamplePoint::additionalCodes() const {
    assertReadEnabled();
    // Gives the live list, not a copy: it follows later changes and must not be used after the
    // point is gone.
    return m_additionalCodes;
}

void TqRsSamplePoint::setAdditionalCodes(const ZcArray<CString>& codes) {
    assertWriteEnabled();
    // Replaces the whole list as given; the codes are not compared with the main one or with each
    // other.
    m_additionalCodes = codes;
}

ZcGePoint2d TqRsSamplePoint::coordinate() const {
    assertReadEnabled();
    return m_coordinate;
}

void TqRsSamplePoint::setCoordinate(const ZcGePoint2d& point) {
    assertWriteEnabled();
    m_coordinate = point;
    // The field is stored before this call, so the rebuild finds the new value. With another type
    // the coordinate does not lead, and setting it leaves the line alone.
    if (m_type == TqSc::kSamplePointCoordinate) rebuildOwner();
}

double TqRsSamplePoint::offset() const {
    assertReadEnabled();
    return m_offset;
}

void TqRsSamplePoint::setOffset(double offset) {
    assertWriteEnabled();
    m_offset = offset;
    // The counterpart of setCoordinate: the same call rebuilds the line for an offset-led point
    // and merely stores the value for a coordinate-led one.
    if (m_type == TqSc::kSamplePointOffset) rebuildOwner();
}

double TqRsSamplePoint::elevation() const {
    assertReadEnabled();
    return m_elevation;
}

void TqRsSamplePoint::setElevation(double elevation) {
    assertWriteEnabled();
    // No rebuild follows for either type; position picks up the new elevation at its next call.
    m_elevation = elevation;
}

// Writes the pair past the setters, so a line can store results during its rebuild without
// starting another one; setCoordinate or setOffset would call updateLine again for the type they
// lead. It makes no access check, which leaves write access to the caller.
void TqRsSamplePoint::storeComputed(const ZcGePoint2d& point, double offset) {
    m_coordinate = point;
    m_offset = offset;
}

ZcGePoint3d TqRsSamplePoint::position() const {
    assertReadEnabled();
    return ZcGePoint3d(m_coordinate.x, m_coordinate.y, m_elevation);
}

TqDbSampleLine* TqRsSamplePoint::ownerSampleLine() const {
    return TqDbSampleLine::cast(ownerDbObject());
}

void TqRsSamplePoint::draw(ZcGiWorldDraw* draw) const {
    if (!draw) return;
    // Set before the circle, as traits apply to the geometry drawn after them. The circle has a
    // fixed radius of 1.0 drawing unit and lies flat at the point's elevation.
    draw->subEntityTraits().setFillType(kZcGiFillNever);
    draw->geometry().circle(position(), 1.0, ZcGeVector3d::kZAxis);
}

void TqRsSamplePoint::rebuildOwner() {
    // A point whose owner is not a sample line, or that has none, just keeps its value.
    if (TqDbSampleLine* line = TqDbSampleLine::cast(ownerDbObject())) line->updateLine();
}

Zcad::ErrorStatus TqRsSamplePoint::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    // The sequence and widths below are the file format: a change here needs the same change in
    // dwgInFields and a new version number.
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeInt32(m_number);
    filer->writeBool(m_valid);
    tqbsWriteEnum<std::uint8_t>(filer, m_type);
    filer->writeString(m_name.GetString());
    filer->writeString(m_stationName.GetString());
    filer->writeString(m_description.GetString());
    filer->writeBool(m_reserved);
    filer->writeString(m_code.GetString());
    tqbsWriteList(filer, m_additionalCodes.length(),
                  [&](int i) { filer->writeString(m_additionalCodes[i].GetString()); });
    filer->writePoint2d(m_coordinate);
    filer->writeDouble(m_offset);
    filer->writeDouble(m_elevation);
    return filer->filerStatus();
}

// Reads straight into the fields, so after a failure those read before it already hold the new
// values.
Zcad::ErrorStatus TqRsSamplePoint::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    // Another version that tqbsReadVersion let pass ends here with its status and the fields
    // unchanged.
    if (es != Zcad::eOk || version != kCurrentVersionNumber) return es;
    if ((es = filer->readInt32(&m_number)) != Zcad::eOk) return es;
    if ((es = filer->readBool(&m_valid)) != Zcad::eOk) return es;
    if ((es = tqbsReadEnum<std::uint8_t>(filer, m_type)) != Zcad::eOk) return es;
    if ((es = samplePointReadText(filer, m_name)) != Zcad::eOk) return es;
    if ((es = samplePointReadText(filer, m_stationName)) != Zcad::eOk) return es;
    if ((es = samplePointReadText(filer, m_description)) != Zcad::eOk) return es;
    if ((es = filer->readBool(&m_reserved)) != Zcad::eOk) return es;
    if ((es = samplePointReadText(filer, m_code)) != Zcad::eOk) return es;
    // The list reader below appends, so codes held before would otherwise stay in front of those
    // read.
    m_additionalCodes.setLogicalLength(0);
    es = tqbsReadList(filer, [&] {
        CString code;
        const Zcad::ErrorStatus read = samplePointReadText(filer, code);
        if (read == Zcad::eOk) m_additionalCodes.append(code);
        return read;
    });
    if (es != Zcad::eOk) return es;
    // Filled directly and not through setCoordinate, so reading a point does not make its line
    // rebuild halfway.
    if ((es = filer->readPoint2d(&m_coordinate)) != Zcad::eOk) return es;
    if ((es = filer->readDouble(&m_offset)) != Zcad::eOk) return es;
    if ((es = filer->readDouble(&m_elevation)) != Zcad::eOk) return es;
    return filer->filerStatus();
}
