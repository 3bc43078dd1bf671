/*
 * Ties together a geology site, a list of boreholes, a section and the sample object the section
 * runs along, which is an alignment, a sample line or a geology sample line. Stations, offsets,
 * names and the ground profile are not stored but worked out on each call by opening the sample
 * object for read and choosing by its kind. The site and the sample object hold links back to this
 * data: updateReferences makes them, and subErase keeps them in step and takes the section along.
 */
#include "tqgeologyobjects/tqdbgeologyextendeddata.h"

#include <cstdint>

#include "../internal/tqgofiling.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqgeologyobjects/tqdbgeologyborehole.h"
#include "tqgeologyobjects/tqdbgeologysampleline.h"
#include "tqgeologyobjects/tqdbgeologysection.h"
#include "tqgeologyobjects/tqdbgeologysite.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqgeologyobjects/tqgoobjectsapp.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologyExtendedData, L"TqDbStyleEntity", 0, L"TQDBGEOLOGYEXTENDEDDATA",
                     {TqGo::kModuleName, L"Геологические данные", TqGo::kFillerTabsBlank})

namespace {

// Fills x and y of a point that could not be worked out because the borehole or the sample object
// is not at hand. In boreholePosition the z of such a point is 0, so boreholeElevation gives 0 for
// it.
constexpr double kNoValue = -1e20;
constexpr const wchar_t* kNoName = L"?????";

// isA() is the object's own class, so an object of a derived class does not match here although
// cast() would accept it.
bool edIsExactly(const ZcRxObject* object, const ZcRxClass* cls) {
    return object && cls && object->isA() == cls;
}

TqDbGeologyExtendedData::SampleObjectType edKindOf(const ZcDbEntity* object) {
    if (edIsExactly(object, TqDbGeologySampleLine::desc()))
        return TqDbGeologyExtendedData::kSampleObjectGeologySampleLine;
    if (edIsExactly(object, TqDbAlignment::desc()))
        return TqDbGeologyExtendedData::kSampleObjectAlignment;
    if (edIsExactly(object, TqDbSampleLine::desc()))
        return TqDbGeologyExtendedData::kSampleObjectSampleLine;
    return TqDbGeologyExtendedData::kSampleObjectNone;
}

// The sample object open for read, closed however the caller's work ends.
struct EdSampleObject {
    // A null id or a failed open leaves object null, which users test before anything else and the
    // destructor passes over.
    explicit EdSampleObject(const ZcDbObjectId& id) {
        if (id.isNull() || zcdbOpenObject(object, id, ZcDb::kForRead) != Zcad::eOk)
            object = nullptr;
    }
    ~EdSampleObject() {
        if (object) object->close();
    }
    // A copy would close the same object a second time.
    EdSampleObject(const EdSampleObject&) = delete;
    EdSampleObject& operator=(const EdSampleObject&) = delete;
    ZcDbEntity* object = nullptr;
};

}  // namespace

TqDbGeologyExtendedData::TqDbGeologyExtendedData() = default;

TqDbGeologyExtendedData::TqDbGeologyExtendedData(const ZcDbObjectId& siteId,
                                                 const ZcDbObjectId& sampleObjectId)
    : m_siteId(siteId), m_sampleObjectId(sampleObjectId) {
    // The object is open only while its kind is read; if it does not open, the kind keeps its
    // initial value. No link back is made here, that is left to updateReferences.
    const EdSampleObject sample(sampleObjectId);
    if (sample.object) m_sampleObjectType = edKindOf(sample.object);
}

// The class's own fields are copied by the assignment, so a new field has to be added there and
// not here.
TqDbGeologyExtendedData::TqDbGeologyExtendedData(const TqDbGeologyExtendedData& other)
    : TqDbStyleEntity(other) {
    *this = other;
}

// Copies ids, not the objects behind them: both data then name the same section and sample object,
// and neither the site nor the sample object is told about the second one.
TqDbGeologyExtendedData& TqDbGeologyExtendedData::operator=(const TqDbGeologyExtendedData& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqDbStyleEntity::operator=(other);
    m_sampleObjectType = other.m_sampleObjectType;
    m_siteId = other.m_siteId;
    m_boreholes = other.m_boreholes;
    m_sectionId = other.m_sectionId;
    m_sampleObjectId = other.m_sampleObjectId;
    m_surfaceName = other.m_surfaceName;
    m_alignmentProfileId = other.m_alignmentProfileId;
    m_needRecalculate = other.m_needRecalculate;
    return *this;
}

TqDbGeologyExtendedData::~TqDbGeologyExtendedData() = default;

ZcRxObject* TqDbGeologyExtendedData::clone() const {
    return new TqDbGeologyExtendedData(*this);
}

// Another class is refused before any field changes.
Zcad::ErrorStatus TqDbGeologyExtendedData::copyFrom(const ZcRxObject* other) {
    const auto* data = TqDbGeologyExtendedData::cast(other);
    if (!data) return Zcad::eWrongObjectType;
    *this = *data;
    return Zcad::eOk;
}

// ---- Plain fields

ZcDbObjectId TqDbGeologyExtendedData::geologySiteId() const {
    assertReadEnabled();
    return m_siteId;
}

ZcDbObjectId TqDbGeologyExtendedData::sectionId() const {
    assertReadEnabled();
    return m_sectionId;
}

void TqDbGeologyExtendedData::setSecionId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_sectionId = id;
}

TqDbGeologyExtendedData::SampleObjectType TqDbGeologyExtendedData::sampleObjectType() const {
    assertReadEnabled();
    return m_sampleObjectType;
}

ZcDbObjectId TqDbGeologyExtendedData::sampleObjectId() const {
    assertReadEnabled();
    return m_sampleObjectId;
}

// The object is returned open for read and the caller has to close it. Until then it cannot be
// opened for write, which updateReferences and subErase need in order to change its link.
ZcDbEntity* TqDbGeologyExtendedData::sampleObject() const {
    assertReadEnabled();
    ZcDbEntity* object = nullptr;
    if (zcdbOpenObject(object, m_sampleObjectId, ZcDb::kForRead) != Zcad::eOk) return nullptr;
    return object;
}

CString TqDbGeologyExtendedData::surfaceName() const {
    assertReadEnabled();
    return m_surfaceName;
}

// What the name selects in getSectionProfile depends on the sample object: for a geology sample
// line the surface the application samples, for a sample line the cross section of that name. An
// alignment does not use it and takes alignmentProfileId instead.
void TqDbGeologyExtendedData::setSurfaceName(const CString& name) {
    assertWriteEnabled();
    m_surfaceName = name;
}

ZcDbObjectId TqDbGeologyExtendedData::alignmentProfileId() const {
    assertReadEnabled();
    return m_alignmentProfileId;
}

void TqDbGeologyExtendedData::setAlignmentProfileId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_alignmentProfileId = id;
}

bool TqDbGeologyExtendedData::isNeedRecalculateSection() const {
    assertReadEnabled();
    return m_needRecalculate;
}

void TqDbGeologyExtendedData::setIsNeedRecalculateSection(bool need) {
    assertWriteEnabled();
    m_needRecalculate = need;
}

double TqDbGeologyExtendedData::elevationAt(double) const {
    return 0.0;
}

// ---- Boreholes

int TqDbGeologyExtendedData::boreholeCount() const {
    assertReadEnabled();
    return m_boreholes.length();
}

// The id is added as given, without a look for repeats; boreholeContains answers that beforehand.
void TqDbGeologyExtendedData::boreholeAppend(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_boreholes.append(id);
}

void TqDbGeologyExtendedData::boreholeAppend(const ZcDbObjectIdArray& ids) {
    assertWriteEnabled();
    m_boreholes.append(ids);
}

// The index must lie between 0 and boreholeCount() - 1, as for boreholeId; only boreholeRemoveAt
// and boreholePosition test it themselves.
void TqDbGeologyExtendedData::boreholeSetAt(int index, const ZcDbObjectId& id) {
    // A change of the list like any other, so that undo restores it.
    assertWriteEnabled();
    m_boreholes[index] = id;
}

int TqDbGeologyExtendedData::boreholeFind(const ZcDbObjectId& id) const {
    assertReadEnabled();
    return m_boreholes.find(id);
}

bool TqDbGeologyExtendedData::boreholeContains(const ZcDbObjectId& id) const {
    return boreholeFind(id) != -1;
}

ZcDbObjectId TqDbGeologyExtendedData::boreholeId(int index) const {
    assertReadEnabled();
    return m_boreholes[index];
}

void TqDbGeologyExtendedData::boreholeRemoveAt(int index) {
    assertWriteEnabled();
    if (index >= 0 && index < m_boreholes.length()) m_boreholes.removeAt(index);
}

void TqDbGeologyExtendedData::boreholeRemoveAll() {
    assertWriteEnabled();
    m_boreholes.setLogicalLength(0);
}

// With a flag other than 0 the borehole's own position is returned. With 0 its x and y stay and z
// is taken from the ground line where there is one: for a profile through (0, 100) and (50, 110)
// and a borehole at station 25 the vertical crosses at (25, 105), so z becomes 105 whatever the
// borehole itself holds.
ZcGePoint3d TqDbGeologyExtendedData::boreholePosition(int index, int flag) const {
    assertReadEnabled();
    const ZcGePoint3d none(kNoValue, kNoValue, 0.0);
    if (index < 0 || index >= m_boreholes.length()) return none;
    ZcGePoint3d position;
    {
        // The inner block closes the borehole before boreholeStation below opens the same one
        // again.
        ZcDbObjectPointer<TqDbGeologyBorehole> borehole(m_boreholes[index], ZcDb::kForRead);
        if (borehole.openStatus() != Zcad::eOk) return none;
        position = borehole->position();
    }
    // This return also ends the recursion: boreholeStation calls back with flag 1, and without
    // leaving here the two methods would call each other endlessly.
    if (flag != 0) return position;
    ZcArray<ZcGePoint2d> profile;
    // A true result with no points is a usual case, for instance when no surface is named, so
    // emptiness is tested apart and the borehole's own elevation stands.
    if (!getSectionProfile(profile) || profile.isEmpty()) return position;
    // The ground line's elevation where a vertical through the borehole's
    // station first meets it.
    const double station = boreholeStation(index);
    // The profile is redrawn as a polyline that never enters a database, with stations along x and
    // elevations along y.
    ZcDbPolyline line;
    for (int i = 0; i < profile.length(); ++i) line.addVertexAt(i, profile[i]);
    ZcDbXline vertical;
    // An xline runs endlessly both ways, so the base point's y of 0 does not limit the elevations
    // it can meet.
    vertical.setBasePoint(ZcGePoint3d(station, 0.0, 0.0));
    vertical.setUnitDir(ZcGeVector3d::kYAxis);
    ZcGePoint3dArray crossings;
    // Neither operand is extended, so a station beyond the ends of the profile, say 60 on one from
    // 0 to 50, has no crossing and keeps the borehole's elevation.
    if (line.intersectWith(&vertical, ZcDb::kOnBothOperands, crossings) == Zcad::eOk &&
        !crossings.isEmpty())
        position.z = crossings[0].y;
    return position;
}

double TqDbGeologyExtendedData::boreholeElevation(int index, int flag) const {
    return boreholePosition(index, flag).z;
}

double TqDbGeologyExtendedData::boreholeStation(int index) const {
    const ZcGePoint3d at = boreholePosition(index, 1);
    return stationOffset(ZcGePoint2d(at.x, at.y)).x;
}

// ---- Along the sample object

ZcGePoint2d TqDbGeologyExtendedData::stationOffset(const ZcGePoint2d& point) const {
    // The result holds the station in x and the offset in y. There are two empty answers: both
    // values at kNoValue when the sample object does not open, and (0, 0) when it opens but its
    // kind is none or its class does not fit the recorded kind.
    assertReadEnabled();
    const EdSampleObject sample(m_sampleObjectId);
    if (!sample.object) return ZcGePoint2d(kNoValue, kNoValue);
    switch (m_sampleObjectType) {
        case kSampleObjectAlignment:
            if (const auto* alignment = TqDbAlignment::cast(sample.object))
                return alignment->plan().stationOffset(point);
            break;
        case kSampleObjectSampleLine:
            if (const auto* line = TqDbSampleLine::cast(sample.object)) {
                // Station and offset come from separate calls here. The offset is the plain
                // distance to the closest point, so it is never negative and does not tell the
                // side: for the point (13, 4) and a closest point (10, 0) it is 5. It stays 0 when
                // the closest point is not found.
                const double station = line->pointOffset(point);
                ZcGePoint3d closest;
                double offset = 0.0;
                if (line->getClosestPointTo(ZcGePoint3d(point.x, point.y, 0.0), closest, false) ==
                    Zcad::eOk)
                    offset = point.distanceTo(ZcGePoint2d(closest.x, closest.y));
                return ZcGePoint2d(station, offset);
            }
            break;
        case kSampleObjectGeologySampleLine:
            if (const auto* line = TqDbGeologySampleLine::cast(sample.object))
                return line->stationOffset(point);
            break;
        default:
            break;
    }
    return ZcGePoint2d(0.0, 0.0);
}

void TqDbGeologyExtendedData::stationOffset(const ZcGePoint2d& point, double& station,
                                            double& offset) const {
    const ZcGePoint2d found = stationOffset(point);
    station = found.x;
    offset = found.y;
}

// The way back from stationOffset, with the same choice by recorded kind and the same two empty
// answers.
ZcGePoint2d TqDbGeologyExtendedData::pointLocation(double station, double offset) const {
    assertReadEnabled();
    const EdSampleObject sample(m_sampleObjectId);
    if (!sample.object) return ZcGePoint2d(kNoValue, kNoValue);
    switch (m_sampleObjectType) {
        case kSampleObjectAlignment:
            if (const auto* alignment = TqDbAlignment::cast(sample.object))
                return alignment->plan().pointLocation(station, offset);
            break;
        case kSampleObjectSampleLine:
            if (const auto* line = TqDbSampleLine::cast(sample.object)) {
                // The sample line's polyline is put into a temporary alignment plan so that the
                // plan can do the placing; it is built anew on each call.
                TqRsAlignmentPlan plan;
                plan.append(line->polyline());
                return plan.pointLocation(station, offset);
            }
            break;
        case kSampleObjectGeologySampleLine:
            if (const auto* line = TqDbGeologySampleLine::cast(sample.object))
                return line->pointLocation(station, offset);
            break;
        default:
            break;
    }
    return ZcGePoint2d(0.0, 0.0);
}

ZcGePoint2d TqDbGeologyExtendedData::pointLocation(const ZcGePoint2d& stationOffset) const {
    return pointLocation(stationOffset.x, stationOffset.y);
}

// Fills in points of station and elevation. True does not promise any points, only that nothing
// failed on the way to them, so callers test the list too. The alignment branch appends without
// clearing, so pass an empty list. The choice here goes by the object's actual class, not by the
// recorded kind.
bool TqDbGeologyExtendedData::getSectionProfile(ZcArray<ZcGePoint2d>& profile) const {
    assertReadEnabled();
    const EdSampleObject sample(m_sampleObjectId);
    if (!sample.object) return false;
    if (edIsExactly(sample.object, TqDbGeologySampleLine::desc())) {
        if (m_surfaceName.IsEmpty()) return true;
        // Sampling a surface is left to the application object, which is handed this data to take
        // the line and the surface name from; without an application the answer is false.
        const TqGoObjectsApp* app = tqgoGetApplication();
        return app && app->getSampleLineProfileBySurface(this, profile) != 0;
    }
    if (edIsExactly(sample.object, TqDbAlignment::desc())) {
        // The points are the PVI positions alone, so the ground line is a chain of straight pieces
        // between them. A profile that does not open leaves the list as it was and still gives
        // true.
        ZcDbObjectPointer<TqDbProfile> alignmentProfile(m_alignmentProfileId, ZcDb::kForRead);
        if (alignmentProfile.openStatus() == Zcad::eOk)
            for (int i = 0; i < alignmentProfile->pviCount(); ++i)
                profile.append(alignmentProfile->pviAt(i)->position());
        return true;
    }
    if (edIsExactly(sample.object, TqDbSampleLine::desc()) && !m_surfaceName.IsEmpty()) {
        // The exact class test just above is what makes the static_cast valid. A name without a
        // section that opens adds no points.
        const ZcDbObjectId sectionId =
            static_cast<const TqDbSampleLine*>(sample.object)->sectionAtName(m_surfaceName);
        ZcDbObjectPointer<TqDbCrossSection> section(sectionId, ZcDb::kForRead);
        if (section.openStatus() == Zcad::eOk) section->polyline(profile, false);
    }
    return true;
}

// ---- Views and names

int TqDbGeologyExtendedData::sampleObjectViewArray(ZcArray<ZcDbObjectId>& views) const {
    assertReadEnabled();
    const EdSampleObject sample(m_sampleObjectId);
    if (sample.object) {
        if (m_sampleObjectType == kSampleObjectAlignment) {
            if (const auto* alignment = TqDbAlignment::cast(sample.object))
                alignment->viewGetObjectIdArray(views);
        } else if (m_sampleObjectType == kSampleObjectSampleLine) {
            if (const auto* line = TqDbSampleLine::cast(sample.object)) {
                // The views are appended one at a time, so whatever the caller had in the list is
                // dropped first.
                views.setLogicalLength(0);
                for (int i = 0; i < line->viewCount(); ++i) views.append(line->viewAt(i));
            }
        } else if (m_sampleObjectType == kSampleObjectGeologySampleLine) {
            if (const auto* line = TqDbGeologySampleLine::cast(sample.object))
                line->viewGetObjectIdArray(views);
        }
    }
    // A yes or no, not a count: three views give 1 as well. When the sample object does not open,
    // the list is not touched and the answer follows what the caller passed in.
    return views.isEmpty() ? 0 : 1;
}

CString TqDbGeologyExtendedData::sampleObjectName() const {
    assertReadEnabled();
    const EdSampleObject sample(m_sampleObjectId);
    // The recorded kind must agree with the class of the object actually opened; otherwise the
    // name is the row of question marks rather than that of an object this data was not set up
    // for.
    if (!sample.object || m_sampleObjectType == kSampleObjectNone ||
        edKindOf(sample.object) != m_sampleObjectType)
        return CString(kNoName);
    if (const auto* alignment = TqDbAlignment::cast(sample.object)) return alignment->name();
    if (const auto* entity = TqDbStyleEntity::cast(sample.object)) return entity->name();
    return CString(kNoName);
}

CString TqDbGeologyExtendedData::sampleObjectDescription() const {
    assertReadEnabled();
    const EdSampleObject sample(m_sampleObjectId);
    if (!sample.object || m_sampleObjectType == kSampleObjectNone ||
        edKindOf(sample.object) != m_sampleObjectType)
        return CString(kNoName);
    if (const auto* alignment = TqDbAlignment::cast(sample.object)) return alignment->description();
    if (const auto* entity = TqDbStyleEntity::cast(sample.object)) return entity->description();
    return CString(kNoName);
}

// ---- Links and erasing

TqDbGeologyExtendedData::SampleObjectType TqDbGeologyExtendedData::linkSampleObject(
    ZcDbEntity* object, const ZcDbObjectId& id) {
    // The static_casts below rest on edKindOf matching classes exactly. The object must be open
    // for write; a null id takes the link away, and an object of another kind is left alone and
    // reported as none.
    const SampleObjectType kind = edKindOf(object);
    if (kind == kSampleObjectAlignment)
        static_cast<TqDbAlignment*>(object)->setGeologyExtendedDataId(id);
    else if (kind == kSampleObjectSampleLine)
        static_cast<TqDbSampleLine*>(object)->setGeologyExtendedDataId(id);
    else if (kind == kSampleObjectGeologySampleLine)
        static_cast<TqDbGeologySampleLine*>(object)->setGeologyExtendedDataId(id);
    return kind;
}

// Call it once the data is in a database, since its own id is what the site and the sample object
// are given, and while neither of them is open elsewhere. If the sample object does not open, the
// recorded kind stays as it was.
void TqDbGeologyExtendedData::updateReferences() {
    assertWriteEnabled();
    const ZcDbObjectId self = objectId();
    {
        // The block closes the site before the sample object is opened, so only one of them is
        // held for write at a time.
        ZcDbObjectPointer<TqDbGeologySite> site(m_siteId, ZcDb::kForWrite);
        // The site lists each of its data once.
        if (site.openStatus() == Zcad::eOk) site->extendedDataAppend(self);
    }
    ZcDbObjectPointer<ZcDbEntity> sample(m_sampleObjectId, ZcDb::kForWrite);
    if (sample.openStatus() != Zcad::eOk) return;
    m_sampleObjectType = linkSampleObject(sample.object(), self);
}

Zcad::ErrorStatus TqDbGeologyExtendedData::subErase(bool erasing) {
    const Zcad::ErrorStatus es = TqDbStyleEntity::subErase(erasing);
    // On undo the site, the sample object and the section are brought back by their own undo
    // records, so changing them here as well would interfere with that.
    if (es != Zcad::eOk || isUndoing()) return es;
    const ZcDbObjectId self = objectId();
    // The object whose own erase set this one off. It is already at work on itself, so the tests
    // below pass over it instead of opening it a second time.
    const ZcDbObjectId parent = idParenForErase();
    if (m_siteId != parent) {
        ZcDbObjectPointer<TqDbGeologySite> site(m_siteId, ZcDb::kForWrite);
        if (site.openStatus() == Zcad::eOk) {
            if (erasing)
                site->extendedDataRemove(self);
            else
                site->extendedDataAppend(self);
        }
    }
    // An alignment or sample line loses its link with the data and, on an
    // unerase, gets it back; the one erasing the data is left alone.
    if ((m_sampleObjectType == kSampleObjectAlignment ||
         m_sampleObjectType == kSampleObjectSampleLine) &&
        m_sampleObjectId != parent) {
        // The kind returned by linkSampleObject is not stored, so m_sampleObjectType survives the
        // erase and a later unerase passes the test above and restores the link.
        ZcDbObjectPointer<ZcDbEntity> sample(m_sampleObjectId, ZcDb::kForWrite);
        if (sample.openStatus() == Zcad::eOk)
            linkSampleObject(sample.object(), erasing ? ZcDbObjectId() : self);
    }
    // On an unerase the section is itself still erased, so it opens only with the last argument
    // true. The comparison then skips a section already in the wanted state: erasing goes on only
    // if it is not erased, unerasing only if it is.
    ZcDbObjectPointer<TqDbGeologySection> section(m_sectionId, ZcDb::kForWrite, !erasing);
    if (section.openStatus() == Zcad::eOk && section->isErased() != erasing) {
        // The section learns who is erasing it just for the length of this call; the reset keeps a
        // later erase of the section alone from seeming to come from here.
        section->setParentForErase(this);
        section->erase(erasing);
        section->resetParentForErase();
    }
    // A site, sample object or section that could not be opened does not make the erase fail.
    return Zcad::eOk;
}

// ---- Filing

Zcad::ErrorStatus TqDbGeologyExtendedData::dwgOutFields(ZcDbDwgFiler* filer) const {
    // dwgInFields reads in exactly this order, so a field added here must be added there too,
    // under a higher version number.
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeItem(kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Written as 32 bits because the reader takes the kind back through std::int32_t.
    filer->writeInt32(m_sampleObjectType);
    filer->writeHardPointerId(ZcDbHardPointerId(m_siteId));
    tqgo::writeHardIds(filer, m_boreholes);
    filer->writeHardPointerId(ZcDbHardPointerId(m_sectionId));
    filer->writeHardPointerId(ZcDbHardPointerId(m_sampleObjectId));
    tqgo::writeText(filer, m_surfaceName);
    // A soft pointer, unlike the others: it does not keep the profile from being purged, as the
    // hard pointers do for the objects they name.
    filer->writeSoftPointerId(ZcDbSoftPointerId(m_alignmentProfileId));
    filer->writeBool(m_needRecalculate);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeologyExtendedData::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    // An error here ends the read before a field of this class has changed, though the base class
    // has read its own by then.
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Versions 0 and 1 lay their fields out alike.
    tqbsReadEnum<std::int32_t>(filer, m_sampleObjectType);
    // The single results are not tested because the filer's status, returned at the end, reports a
    // failure. A text or id that fails to read keeps its old value, while the borehole list is
    // emptied first and holds what was read before the failure.
    tqgo::readHardId(filer, m_siteId);
    tqgo::readHardIds(filer, m_boreholes);
    tqgo::readHardId(filer, m_sectionId);
    tqgo::readHardId(filer, m_sampleObjectId);
    tqgo::readText(filer, m_surfaceName);
    ZcDbSoftPointerId profile;
    if (filer->readSoftPointerId(&profile) == Zcad::eOk) m_alignmentProfileId = profile;
    filer->readBool(&m_needRecalculate);
    return filer->filerStatus();
}
