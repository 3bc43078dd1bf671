/*
 * Holds the data of one alignment label and moves it to and from a DWG filer. A label is one of
 * several kinds, chosen by m_type: bound to a PI index, a free point, an entity with a parameter,
 * or a station with an alignment and two profiles. All kinds share one set of members, so each
 * constructor or set call fills the ones its kind uses and leaves the rest alone. Style handling
 * and the first part of the record belong to the base class. Writing and reading must go through
 * the fields in the same order, and a version number tells the reader how many follow.
 */
#include "tqalignmentobjects/tqrsalignmentlabel.h"

#include <cmath>

#include "../internal/tqagfiling.h"
#include "../internal/tqagobjectids.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqbase/tqbsfiling.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbopen.h"

namespace {
// Version 1 numbered the kinds of labels before the break label existed.
TqAg::StyleType alignmentLabelTypeOfVersion1(TqAg::StyleType type) {
    switch (type) {
        case 36:
            return TqAg::kStyleLabelSO;
        case 37:
            return TqAg::kStyleLabelTangent;
        case 38:
            return TqAg::kStyleLabelCurve;
        case 39:
            return TqAg::kStyleLabelSpiral;
        default:
            return type;
    }
}
}  // namespace

// Hands the owner to the base class, whereas the other constructors, copying included, start with
// a null owner.
TqRsAlignmentLabel::TqRsAlignmentLabel(ZcDbObject* owner) : TqRsLabel(owner) {}

TqRsAlignmentLabel::TqRsAlignmentLabel(const ZcDbObjectId& style, int indexPI,
                                       const ZcDbObjectId& alignment)
    : TqRsLabel(nullptr),
      m_type(TqAg::kStyleLabelPI),
      m_draggedPosition(0.0, 0.0),
      m_alignment(alignment),
      m_indexPI(indexPI) {
    setStyleId(style);
}

// The dragged position starts at the label point itself, while the other kinds start it at (0, 0).
TqRsAlignmentLabel::TqRsAlignmentLabel(const ZcDbObjectId& style, const ZcGePoint2d& point,
                                       bool fixedXY)
    : TqRsLabel(nullptr),
      m_type(TqAg::kStyleLabelSO),
      m_position(point),
      m_fixedXY(fixedXY),
      m_draggedPosition(point) {
    setStyleId(style);
}

// The caller picks the type here, and it is stored without a check that it denotes an entity
// label.
TqRsAlignmentLabel::TqRsAlignmentLabel(TqAg::StyleType type, const ZcDbObjectId& style,
                                       int entityNumber, double entityParam)
    : TqRsLabel(nullptr),
      m_type(type),
      m_entityNumber(entityNumber),
      m_entityParam(entityParam),
      m_draggedPosition(0.0, 0.0) {
    setStyleId(style);
}

// The three trailing ids share one type, so the compiler can't notice a swapped alignment and
// profile.
TqRsAlignmentLabel::TqRsAlignmentLabel(const ZcDbObjectId& style, double station,
                                       const ZcDbObjectId& alignment, const ZcDbObjectId& profile1,
                                       const ZcDbObjectId& profile2)
    : TqRsLabel(nullptr),
      m_type(TqAg::kStyleLabelPointOn),
      m_draggedPosition(0.0, 0.0),
      m_station(station),
      m_alignment(alignment),
      m_profile1(profile1),
      m_profile2(profile2) {
    setStyleId(style);
}

// Builds the base with a null owner and leaves all copying to operator=, so a new member needs
// adding only there.
TqRsAlignmentLabel::TqRsAlignmentLabel(const TqRsAlignmentLabel& other) : TqRsLabel(nullptr) {
    *this = other;
}

TqRsAlignmentLabel& TqRsAlignmentLabel::operator=(const TqRsAlignmentLabel& other) {
    if (this == &other) return *this;
    // The base part is copied first by its own operator; the lines below must list every member of
    // this class, or a copy silently loses it.
    TqRsLabel::operator=(other);
    m_number = other.m_number;
    m_type = other.m_type;
    m_position = other.m_position;
    m_fixedXY = other.m_fixedXY;
    m_entityNumber = other.m_entityNumber;
    m_entityParam = other.m_entityParam;
    m_name = other.m_name;
    m_description = other.m_description;
    m_draggedPosition = other.m_draggedPosition;
    m_rotation = other.m_rotation;
    m_station = other.m_station;
    m_alignment = other.m_alignment;
    m_profile1 = other.m_profile1;
    m_profile2 = other.m_profile2;
    m_indexPI = other.m_indexPI;
    return *this;
}

TqRsAlignmentLabel::~TqRsAlignmentLabel() = default;

// Turns an existing label into a PI label. Members of its former kind, such as the station or
// entity number, keep their old values, so m_type decides which ones count.
void TqRsAlignmentLabel::setAlignmentPI(const ZcDbObjectId& style, int indexPI,
                                        const ZcDbObjectId& alignment) {
    // Must come before the first change, because this call checks the open mode and lets the
    // database record the old state for undo.
    assertWriteEnabled();
    m_type = TqAg::kStyleLabelPI;
    setStyleId(style);
    m_indexPI = indexPI;
    m_alignment = alignment;
}

// Unlike the matching constructor, this leaves the dragged position as it was.
void TqRsAlignmentLabel::setPointSO(const ZcDbObjectId& style, const ZcGePoint2d& point,
                                    bool fixedXY) {
    assertWriteEnabled();
    m_type = TqAg::kStyleLabelSO;
    setStyleId(style);
    m_position = point;
    m_fixedXY = fixedXY;
}

void TqRsAlignmentLabel::setEntity(TqAg::StyleType type, const ZcDbObjectId& style,
                                   int entityNumber, double entityParam) {
    assertWriteEnabled();
    m_type = type;
    setStyleId(style);
    m_entityNumber = entityNumber;
    m_entityParam = entityParam;
}

void TqRsAlignmentLabel::setPointOn(const ZcDbObjectId& style, double station,
                                    const ZcDbObjectId& alignment, const ZcDbObjectId& profile1,
                                    const ZcDbObjectId& profile2) {
    assertWriteEnabled();
    m_type = TqAg::kStyleLabelPointOn;
    setStyleId(style);
    m_station = station;
    m_alignment = alignment;
    m_profile1 = profile1;
    m_profile2 = profile2;
}

void TqRsAlignmentLabel::setName(const CString& name) {
    // Read access is enough for the comparison; write access is asserted only when the name
    // differs, so setting the same name doesn't mark the object as modified.
    assertReadEnabled();
    if (m_name == name) return;
    assertWriteEnabled();
    m_name = name;
}

CString TqRsAlignmentLabel::name() const {
    assertReadEnabled();
    return m_name;
}

CString TqRsAlignmentLabel::description() const {
    assertReadEnabled();
    return m_description;
}

void TqRsAlignmentLabel::setDescription(const CString& description) {
    assertWriteEnabled();
    m_description = description;
}

// The number is carried along by assignment and filing; the constructors and set calls above don't
// assign it.
int TqRsAlignmentLabel::number() const {
    assertReadEnabled();
    return m_number;
}

TqAg::StyleType TqRsAlignmentLabel::type() const {
    assertReadEnabled();
    return m_type;
}

ZcGePoint2d TqRsAlignmentLabel::position() const {
    assertReadEnabled();
    return m_position;
}

void TqRsAlignmentLabel::setPosition(const ZcGePoint2d& position) {
    assertWriteEnabled();
    m_position = position;
}

ZcGePoint2d TqRsAlignmentLabel::draggedPosition() const {
    assertReadEnabled();
    return m_draggedPosition;
}

void TqRsAlignmentLabel::setDraggedPosition(const ZcGePoint2d& position) {
    assertWriteEnabled();
    m_draggedPosition = position;
}

bool TqRsAlignmentLabel::isFixedXY() const {
    assertReadEnabled();
    return m_fixedXY;
}

void TqRsAlignmentLabel::setFixedXY(bool fixedXY) {
    assertWriteEnabled();
    m_fixedXY = fixedXY;
}

double TqRsAlignmentLabel::rotation() const {
    assertReadEnabled();
    return m_rotation;
}

void TqRsAlignmentLabel::setRotation(double rotation) {
    assertWriteEnabled();
    m_rotation = rotation;
}

// Derives a unit vector from the rotation in radians: 0 gives (1, 0), and half of pi gives (0, 1)
// up to rounding. The read check happens inside rotation().
ZcGeVector2d TqRsAlignmentLabel::direction() const {
    const double angle = rotation();
    return ZcGeVector2d(std::cos(angle), std::sin(angle));
}

int TqRsAlignmentLabel::entityNumber() const {
    assertReadEnabled();
    return m_entityNumber;
}

void TqRsAlignmentLabel::setEntityNumber(int number) {
    assertWriteEnabled();
    m_entityNumber = number;
}

double TqRsAlignmentLabel::entityParam() const {
    assertReadEnabled();
    return m_entityParam;
}

void TqRsAlignmentLabel::setEntityParam(double param) {
    assertWriteEnabled();
    m_entityParam = param;
}

double TqRsAlignmentLabel::station() const {
    assertReadEnabled();
    return m_station;
}

void TqRsAlignmentLabel::setStation(double station) {
    assertWriteEnabled();
    m_station = station;
}

int TqRsAlignmentLabel::indexPI() const {
    assertReadEnabled();
    return m_indexPI;
}

void TqRsAlignmentLabel::setIndexPI(int index) {
    assertWriteEnabled();
    m_indexPI = index;
}

// Returns what the helper makes of the stored id, not the raw member. Assignment and filing use
// the raw member, so they don't depend on this filter; the two profile getters work alike.
ZcDbObjectId TqRsAlignmentLabel::alignment() const {
    assertReadEnabled();
    return tqag::alignmentOrNull(m_alignment);
}

void TqRsAlignmentLabel::setAlignment(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_alignment = id;
}

ZcDbObjectId TqRsAlignmentLabel::profile1() const {
    assertReadEnabled();
    return tqag::styledEntityOrNull(m_profile1);
}

void TqRsAlignmentLabel::setProfile1(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_profile1 = id;
}

ZcDbObjectId TqRsAlignmentLabel::profile2() const {
    assertReadEnabled();
    return tqag::styledEntityOrNull(m_profile2);
}

void TqRsAlignmentLabel::setProfile2(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_profile2 = id;
}

void TqRsAlignmentLabel::drawLabel(ZcGiWorldDraw* draw, TqDbLabelStyle* style, ZcDbEntity* entity) {
    assertReadEnabled();
    TqRsLabel::drawLabel(draw, style, entity);
}

// Writes the base part, the version and then the fields in the order dwgInFields expects. A new
// field belongs at the end, together with a higher version number and a matching branch in the
// reader.
Zcad::ErrorStatus TqRsAlignmentLabel::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqRsLabel::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeUInt32(kCurrentVersionNumber)) != Zcad::eOk) return es;
    filer->writeInt32(m_number);
    // The type takes a single byte, so enumerator values must stay within 0 to 255.
    filer->writeUInt8(static_cast<std::uint8_t>(m_type));
    filer->writePoint2d(m_position);
    filer->writeBool(m_fixedXY);
    filer->writeInt32(m_entityNumber);
    filer->writeDouble(m_entityParam);
    filer->writeString(m_name.GetString());
    filer->writeString(m_description.GetString());
    filer->writePoint2d(m_draggedPosition);
    filer->writeDouble(m_rotation);
    filer->writeDouble(m_station);
    // Soft pointers record a reference without owning the target; the alignment and profiles live
    // independently of the label.
    filer->writeSoftPointerId(m_alignment);
    filer->writeSoftPointerId(m_profile1);
    filer->writeSoftPointerId(m_profile2);
    filer->writeInt32(m_indexPI);
    // Results of the single writes are not tested; the filer's status reports the outcome for all
    // of them.
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsAlignmentLabel::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqRsLabel::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Only layouts 1 and 2 are known here. Any other number leaves this class's members as they
    // were, so raising the current version also means extending this test.
    if (version != 1 && version != 2) return filer->filerStatus();
    filer->readInt32(&m_number);
    std::uint8_t type = 0;
    // The byte goes through a local because the filer can't fill the enum directly; if the read
    // fails, m_type keeps its value.
    if (filer->readUInt8(&type) == Zcad::eOk) m_type = static_cast<TqAg::StyleType>(type);
    filer->readPoint2d(&m_position);
    filer->readBool(&m_fixedXY);
    filer->readInt32(&m_entityNumber);
    filer->readDouble(&m_entityParam);
    if (version == 1) {
        // A version 1 record ends after the entity parameter. The name, description, dragged
        // position, rotation, station, ids and PI index are absent from it and keep their present
        // values; reading on would consume data that isn't this label's.
        m_type = alignmentLabelTypeOfVersion1(m_type);
        return filer->filerStatus();
    }
    m_name = tqag::readText(filer);
    m_description = tqag::readText(filer);
    filer->readPoint2d(&m_draggedPosition);
    filer->readDouble(&m_rotation);
    filer->readDouble(&m_station);
    // One local receives the three ids in turn, so each must be copied to its member before the
    // next read overwrites it.
    ZcDbSoftPointerId id;
    filer->readSoftPointerId(&id);
    m_alignment = id;
    filer->readSoftPointerId(&id);
    m_profile1 = id;
    filer->readSoftPointerId(&id);
    m_profile2 = id;
    filer->readInt32(&m_indexPI);
    return filer->filerStatus();
}
