/*
 * Places the mark of an alignment in a section view and keeps the texts and numbers shown with it.
 * updateAlignment does the main work: it turns a sample line's crossing with the alignment into an
 * offset, the offset into a station and the station into elevations from one or two profiles. The
 * number -1e20 stands for a missing value throughout, and isValid tests for it. The mark reaches
 * its view through its owner, which copying and reading therefore handle apart from the other
 * fields.
 */
#include "tqsectionobjects/tqrssectionviewalignment.h"

#include <cmath>
#include <string>

#include "../internal/tqscfieldaccessors.h"
#include "../internal/tqscfiling.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqrssectionviewintertrackset.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Compared exactly, never with a tolerance, so it has to be stored and passed on unrounded. The
// literal -1e20 in isValid and elevationDifference is the same value and must change along with
// it.
constexpr double kMarkNoValue = -1e20;

// Empty text and text that differs just in letter case count as no change: with "Axis" stored,
// both "" and "AXIS" give false, while "Axis 2" gives true. The name setters therefore cannot
// clear a name or alter its case.
bool alignmentMarkTextChanges(const CString& current, const CString& text) {
    return !text.IsEmpty() && current.CompareNoCase(text) != 0;
}

// The crossing the mark takes, -1 for none. A second crossing of another
// alignment would make the mark's place ambiguous: it stays. The line's own
// alignment runs through the line's middle point (offset 0), but near a
// curve a long line may meet it again further out: the crossing at the
// line's own station is the one nearest that point.
int alignmentMarkCrossing(const TqDbSampleLine* line, const ZcDbObjectId& alignmentId,
                          const ZcGePoint2dArray& crossings) {
    // A single crossing is taken whichever alignment it belongs to, unless it has no value. The
    // sections object is opened just for the case of several.
    if (crossings.length() == 1) return crossings[0].x == kMarkNoValue ? -1 : 0;
    if (crossings.isEmpty()) return -1;
    ZcDbObjectPointer<TqDbSections> sections(line->sectionsId(), ZcDb::kForRead);
    // The line's own alignment is the one its sections object names. For another alignment, or
    // when the sections do not open, several crossings give -1.
    if (sections.openStatus() != Zcad::eOk || sections->alignmentId() != alignmentId) return -1;
    int nearest = -1;
    // For the line's own alignment, offsets -35, 0.2 and 60 give index 1, as 0.2 is nearest to 0.
    // Of two equally near crossings the earlier one stays, and if none has a value the result is
    // -1.
    for (int i = 0; i < crossings.length(); ++i) {
        if (crossings[i].x == kMarkNoValue) continue;
        if (nearest < 0 || std::fabs(crossings[i].x) < std::fabs(crossings[nearest].x)) nearest = i;
    }
    return nearest;
}

}  // namespace

TqRsSectionViewAlignment::TqRsSectionViewAlignment(double offset, double elevation,
                                                   ZcDbObject* owner)
    : TqRsObject(owner), m_offset(offset), m_elevation(elevation) {}

TqRsSectionViewAlignment::TqRsSectionViewAlignment(const TqRsSectionViewAlignment& other)
    : TqRsObject(nullptr), m_offset(other.m_offset), m_elevation(other.m_elevation) {
    *this = other;
    // Comes after the assignment, so the copy ends without an owner whatever the base class
    // assignment carried over. Whoever takes the copy must set its owner before ownerSectionView
    // or intertrack can find a view.
    setOwnerDbObject(nullptr);
}

// A field added to the class must be added here too: the copy constructor and dwgInFields both go
// through this operator, and would otherwise lose it.
TqRsSectionViewAlignment& TqRsSectionViewAlignment::operator=(
    const TqRsSectionViewAlignment& other) {
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_number = other.m_number;
    m_name = other.m_name;
    m_description = other.m_description;
    m_profileName = other.m_profileName;
    m_profileOtherName = other.m_profileOtherName;
    m_offset = other.m_offset;
    m_elevation = other.m_elevation;
    m_profileOtherElevation = other.m_profileOtherElevation;
    m_visibility = other.m_visibility;
    m_labelStyleId = other.m_labelStyleId;
    m_alignmentType = other.m_alignmentType;
    m_alignmentEntityId = other.m_alignmentEntityId;
    m_profileEntityId = other.m_profileEntityId;
    m_profileOtherEntityId = other.m_profileOtherEntityId;
    m_useIntertrack = other.m_useIntertrack;
    m_intertrackNumber = other.m_intertrackNumber;
    return *this;
}

TqRsSectionViewAlignment::~TqRsSectionViewAlignment() = default;

// These five get no plain setter here. The three names pass through a change test and
// setUseIntertrack also resets the intertrack number, so each of those has its own setter below.
TQSC_FIELD_GETTER(TqRsSectionViewAlignment, int, number, m_number)
TQSC_FIELD_GETTER(TqRsSectionViewAlignment, CString, name, m_name)
TQSC_FIELD_GETTER(TqRsSectionViewAlignment, CString, profileName, m_profileName)
TQSC_FIELD_GETTER(TqRsSectionViewAlignment, CString, profileOtherName, m_profileOtherName)
TQSC_FIELD_GETTER(TqRsSectionViewAlignment, bool, useIntertrack, m_useIntertrack)
TQSC_FIELD_ACCESSORS(TqRsSectionViewAlignment, CString, const CString&, description, setDescription,
                     m_description)
TQSC_FIELD_ACCESSORS(TqRsSectionViewAlignment, double, double, offset, setOffset, m_offset)
TQSC_FIELD_ACCESSORS(TqRsSectionViewAlignment, double, double, elevation, setElevation, m_elevation)
TQSC_FIELD_ACCESSORS(TqRsSectionViewAlignment, double, double, profileOtherElevation,
                     setProfileOtherElevation, m_profileOtherElevation)
TQSC_FIELD_ACCESSORS(TqRsSectionViewAlignment, bool, bool, visibility, setVisibility, m_visibility)
TQSC_FIELD_ACCESSORS(TqRsSectionViewAlignment, ZcDbObjectId, const ZcDbObjectId&, labelStyleId,
                     setLabelStyleId, m_labelStyleId)
TQSC_FIELD_ACCESSORS(TqRsSectionViewAlignment, TqSc::AlignmentType, TqSc::AlignmentType,
                     alignmentType, setAlignmentType, m_alignmentType)
TQSC_FIELD_ACCESSORS(TqRsSectionViewAlignment, ZcDbObjectId, const ZcDbObjectId&, alignmentEntityId,
                     setAlignmentEntityId, m_alignmentEntityId)
TQSC_FIELD_ACCESSORS(TqRsSectionViewAlignment, ZcDbObjectId, const ZcDbObjectId&, profileEntityId,
                     setProfileEntityId, m_profileEntityId)
TQSC_FIELD_ACCESSORS(TqRsSectionViewAlignment, ZcDbObjectId, const ZcDbObjectId&,
                     profileOtherEntityId, setProfileOtherEntityId, m_profileOtherEntityId)
TQSC_FIELD_ACCESSORS(TqRsSectionViewAlignment, int, int, intertrackNumber, setIntertrackNumber,
                     m_intertrackNumber)

bool TqRsSectionViewAlignment::setName(const CString& name) {
    // The test runs before assertWriteEnabled, so a call that changes nothing asks for no write
    // access. The result tells the caller whether the name was replaced.
    if (!alignmentMarkTextChanges(this->name(), name)) return false;
    assertWriteEnabled();
    m_name = name;
    return true;
}

bool TqRsSectionViewAlignment::setProfileName(const CString& name) {
    if (!alignmentMarkTextChanges(profileName(), name)) return false;
    assertWriteEnabled();
    m_profileName = name;
    return true;
}

// Same rule as setName. The placeholder text that updateAlignment stores for a missing second
// profile can be replaced here, but not emptied.
bool TqRsSectionViewAlignment::setProfileOtherName(const CString& name) {
    if (!alignmentMarkTextChanges(profileOtherName(), name)) return false;
    assertWriteEnabled();
    m_profileOtherName = name;
    return true;
}

// Both numbers must be present. The second profile's elevation plays no part, as a mark may do
// without that profile.
bool TqRsSectionViewAlignment::isValid() const {
    assertReadEnabled();
    return m_offset != -1e20 && m_elevation != -1e20;
}

ZcGePoint2d TqRsSectionViewAlignment::position() const {
    assertReadEnabled();
    return ZcGePoint2d(m_offset, m_elevation);
}

// Stores both numbers unchecked, so passing -1e20 for either makes isValid false.
void TqRsSectionViewAlignment::setPosition(const ZcGePoint2d& position) {
    assertWriteEnabled();
    m_offset = position.x;
    m_elevation = position.y;
}

// Positive when the mark's elevation is above the second profile: 152.5 against 150.0 gives 2.5. A
// missing elevation is passed on as -1e20 and not used in the subtraction.
double TqRsSectionViewAlignment::elevationDifference() const {
    assertReadEnabled();
    return m_elevation == -1e20 ? -1e20 : m_elevation - m_profileOtherElevation;
}

// The number is reset even when the flag keeps its value, so call this before setIntertrackNumber;
// the other way round the number is lost.
void TqRsSectionViewAlignment::setUseIntertrack(bool use) {
    assertWriteEnabled();
    m_useIntertrack = use;
    m_intertrackNumber = -1;
}

// Null when the mark has no owner or its owner is not a section view. The caller does not own the
// returned view.
TqDbSectionView* TqRsSectionViewAlignment::ownerSectionView() const {
    return TqDbSectionView::cast(ownerDbObject());
}

// Looks the number up in the owning view's set at every call, so the mark stores no pointer that
// could go stale. The m_useIntertrack flag is not consulted; a caller that cares must test it.
TqRsSectionViewIntertrack* TqRsSectionViewAlignment::intertrack() const {
    assertReadEnabled();
    TqDbSectionView* view = ownerSectionView();
    return view ? view->intertrackSet().atNumber(m_intertrackNumber) : nullptr;
}

// A crossing at offset 4.5 becomes the plan point 4.5 along the line; the alignment gives that
// point's station, say 120, and the profiles are read at 120. The true result means that offset,
// station and first profile elevation were all found.
bool TqRsSectionViewAlignment::updateAlignment(const TqDbSampleLine* line) {
    if (!line) return false;
    assertWriteEnabled();
    double station = kMarkNoValue;
    {
        // The block closes the alignment before the profiles are opened, so the station is
        // declared outside it.
        ZcDbObjectPointer<TqDbAlignment> alignment(m_alignmentEntityId, ZcDb::kForRead);
        if (alignment.openStatus() != Zcad::eOk) return false;
        ZcGePoint2dArray crossings;
        line->getProjection(alignment.object(), crossings);
        const int taken = alignmentMarkCrossing(line, m_alignmentEntityId, crossings);
        if (taken < 0) return false;
        m_offset = crossings[taken].x;
        m_name = alignment->name();
        m_description = alignment->description();
        const ZcGePoint2d plan = line->pointLocation(m_offset);
        // The station is measured on the marked alignment, not taken from the sample line, because
        // the line may belong to another alignment with its own stationing.
        station = alignment->plan().stationOffset(plan).x;
    }
    // The offset, name and description are already stored here, so false means that the update is
    // incomplete, not that the mark is unchanged.
    if (station == kMarkNoValue) return false;
    double elevation = kMarkNoValue;
    {
        ZcDbObjectPointer<TqDbProfile> profile(m_profileEntityId, ZcDb::kForRead);
        if (profile.openStatus() != Zcad::eOk) return false;
        elevation = profile->elevationAt(station);
        m_profileName = profile->name();
    }
    if (elevation == kMarkNoValue) return false;
    m_elevation = elevation;
    // The second profile is optional: if it does not open, the update still succeeds.
    ZcDbObjectPointer<TqDbProfile> other(m_profileOtherEntityId, ZcDb::kForRead);
    if (other.openStatus() == Zcad::eOk) {
        m_profileOtherElevation = other->elevationAt(station);
        m_profileOtherName = other->name();
    } else {
        // With 0.0 stored here, elevationDifference returns the mark's plain elevation.
        m_profileOtherElevation = 0.0;
        m_profileOtherName = L"<НЕТ ЗНАЧЕНИЯ>";
    }
    return true;
}

// Any change to this sequence or to a type needs a new version number and a matching branch in
// dwgInFields.
Zcad::ErrorStatus TqRsSectionViewAlignment::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeInt32(m_number);
    filer->writeString(m_name.GetString());
    filer->writeString(m_description.GetString());
    filer->writeString(m_profileName.GetString());
    filer->writeString(m_profileOtherName.GetString());
    filer->writeDouble(m_offset);
    filer->writeDouble(m_elevation);
    filer->writeDouble(m_profileOtherElevation);
    filer->writeBool(m_visibility);
    filer->writeHardPointerId(ZcDbHardPointerId(m_labelStyleId));
    filer->writeInt32(m_alignmentType);
    // The alignment and profiles are filed as soft pointers, which do not keep their targets from
    // being purged; the label style above is a hard pointer, which does.
    filer->writeSoftPointerId(ZcDbSoftPointerId(m_alignmentEntityId));
    filer->writeSoftPointerId(ZcDbSoftPointerId(m_profileEntityId));
    filer->writeSoftPointerId(ZcDbSoftPointerId(m_profileOtherEntityId));
    filer->writeBool(m_useIntertrack);
    filer->writeInt32(m_intertrackNumber);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsSectionViewAlignment::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    if (Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
        es != Zcad::eOk)
        return es;
    if (version != 1) return filer->filerStatus();
    // Everything is read into a copy, so a failed read leaves this mark as it was.
    TqRsSectionViewAlignment read(*this);
    std::wstring name, description, profile, other;
    ZcDbSoftPointerId alignment, profileId, otherId;
    filer->readInt32(&read.m_number);
    filer->readString(name);
    filer->readString(description);
    filer->readString(profile);
    filer->readString(other);
    filer->readDouble(&read.m_offset);
    filer->readDouble(&read.m_elevation);
    filer->readDouble(&read.m_profileOtherElevation);
    filer->readBool(&read.m_visibility);
    tqsc::readHardId(filer, read.m_labelStyleId);
    tqbsReadEnum<std::int32_t>(filer, read.m_alignmentType);
    filer->readSoftPointerId(&alignment);
    filer->readSoftPointerId(&profileId);
    filer->readSoftPointerId(&otherId);
    filer->readBool(&read.m_useIntertrack);
    filer->readInt32(&read.m_intertrackNumber);
    // One check covers all the reads above. It has to stay ahead of the assignment, or half-read
    // values would reach the mark.
    if (Zcad::ErrorStatus es = filer->filerStatus(); es != Zcad::eOk) return es;
    read.m_name = name.c_str();
    read.m_description = description.c_str();
    read.m_profileName = profile.c_str();
    read.m_profileOtherName = other.c_str();
    read.m_alignmentEntityId = alignment;
    read.m_profileEntityId = profileId;
    read.m_profileOtherEntityId = otherId;
    // The copy has no owner, so the mark's own is saved before the assignment and put back after
    // it; otherwise the mark could lose its section view.
    ZcDbObject* owner = ownerDbObject();
    *this = read;
    setOwnerDbObject(owner);
    return Zcad::eOk;
}
