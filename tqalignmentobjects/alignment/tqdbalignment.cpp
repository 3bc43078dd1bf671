/*
 * Holds the state of an alignment: its plan and stationing, the ids of related objects, the texts
 * and coordinates of its intersection points, and its projection source sets. Plans, labels and
 * superelevation are embedded members that point back to the alignment, so bindParts runs on
 * construction and again after copying. Related drawing objects are held by id and shared between
 * copies, while projection source sets are held by pointer, owned here and duplicated. The field
 * accessors written out here check the open mode first; those of the embedded parts return plain
 * references.
 */
#include "tqalignmentobjects/tqdbalignment.h"

#include <cmath>

#include "../internal/tqagfieldaccessors.h"
#include "../internal/tqagnames.h"
#include "../internal/tqagobjectids.h"
#include "tqalignmentobjects/tqagglobals.h"
#include "tqstyles/tqdbstyleentity.h"
#include "tqstyles/tqrsprojectionsourceset.h"
#include "zrx/db/zdbopen.h"

TQBS_DEFINE_RX_CLASS(TqDbAlignment, L"TqDbStyleCurve", 0, L"TQDBALIGNMENT",
                     {TqAg::kModuleName, L"Трасса", TqAg::kFillerTabs})

TqDbAlignment::TqDbAlignment() {
    // The embedded parts need their owner before anyone can reach them through the accessors.
    bindParts();
}

// The base is built empty and filled by the assignment, so operator= is the one place that lists
// what a copy takes over. The parts are bound beforehand so that they have an owner while they are
// being assigned.
TqDbAlignment::TqDbAlignment(const TqDbAlignment& other) : TqDbStyleCurve() {
    bindParts();
    *this = other;
}

// The owner pointers are addresses of this very object, so they must never be carried over from
// another alignment. The superelevation keeps a second pointer, to the alignment as such, which
// has to be set along with the owner. Calling this repeatedly is harmless, as it sets the same
// pointers again.
void TqDbAlignment::bindParts() {
    m_plan.setOwnerDbObject(this);
    m_stationAlignmentPlan.setOwnerDbObject(this);
    m_labelSet.setOwnerDbObject(this);
    m_superElevation.setOwnerDbObject(this);
    m_superElevation.setAlignment(this);
}

TqDbAlignment& TqDbAlignment::operator=(const TqDbAlignment& other) {
    // Without this test, assigning an alignment to itself would delete its projection source sets
    // below and then find none to copy.
    if (this == &other) return *this;
    // Must precede the first change, so that the object is open for write before any field is
    // touched.
    assertWriteEnabled();
    TqDbStyleCurve::operator=(other);
    m_isCompound = other.m_isCompound;
    m_startNumberPI = other.m_startNumberPI;
    m_startInternalStation = other.m_startInternalStation;
    m_stationOrder = other.m_stationOrder;
    m_useEquations = other.m_useEquations;
    m_useStationIndex = other.m_useStationIndex;
    m_stationIndex = other.m_stationIndex;
    m_useStationAlignment = other.m_useStationAlignment;
    m_stationAlignmentPlan = other.m_stationAlignmentPlan;
    m_stationAlignmentEquations = other.m_stationAlignmentEquations;
    m_stationAlignmentUseStationIndex = other.m_stationAlignmentUseStationIndex;
    m_stationAlignmentStationIndex = other.m_stationAlignmentStationIndex;
    m_plan = other.m_plan;
    m_equations = other.m_equations;
    // Only ids are copied here and for the views, sections and data objects: both alignments then
    // name the same drawing objects, and no profile or view is duplicated.
    m_profileIds = other.m_profileIds;
    m_viewIds = other.m_viewIds;
    m_sectionsId = other.m_sectionsId;
    m_labelSet = other.m_labelSet;
    m_showTooltip = other.m_showTooltip;
    // The sets are owned pointers, so copying the array itself would make both alignments delete
    // the same sets. The old ones go first and each of the other's is cloned: with two here and
    // three there, two are deleted and three new ones made, in the same order.
    projectionSourceSetRemoveAll();
    for (int i = 0; i < other.m_projectionSourceSets.length(); ++i) {
        auto* set = new TqRsProjectionSourceSet(*other.m_projectionSourceSets[i]);
        // The clone must answer to this alignment, not to the one it was copied from.
        set->setOwnerDbObject(this);
        m_projectionSourceSets.append(set);
    }
    m_descriptionPI = other.m_descriptionPI;
    m_coordinatesPI = other.m_coordinatesPI;
    m_descriptionPIStart = other.m_descriptionPIStart;
    m_descriptionPIEnd = other.m_descriptionPIEnd;
    m_descriptionPIFormatString = other.m_descriptionPIFormatString;
    m_skipPIRedefinedDescIndexing = other.m_skipPIRedefinedDescIndexing;
    m_showTooltipProfile1 = other.m_showTooltipProfile1;
    m_tooltipProfile1 = other.m_tooltipProfile1;
    m_showTooltipProfile2 = other.m_showTooltipProfile2;
    m_tooltipProfile2 = other.m_tooltipProfile2;
    m_showTooltipProfileDifference = other.m_showTooltipProfileDifference;
    m_errorGsMarkers = other.m_errorGsMarkers;
    m_errorStrings = other.m_errorStrings;
    m_errorBorder = other.m_errorBorder;
    m_checkError = other.m_checkError;
    m_errorStyleId = other.m_errorStyleId;
    m_errorProfileId = other.m_errorProfileId;
    m_surveyObjectId = other.m_surveyObjectId;
    m_geologyExtendedDataId = other.m_geologyExtendedDataId;
    m_idCorridorSurfaceDescTree = other.m_idCorridorSurfaceDescTree;
    m_negativeSymbol = other.m_negativeSymbol;
    m_currentProfile = other.m_currentProfile;
    m_superElevation = other.m_superElevation;
    m_materialDataId = other.m_materialDataId;
    m_corridorDataId = other.m_corridorDataId;
    // The copies of the parts answer to this alignment.
    bindParts();
    return *this;
}

TqDbAlignment::~TqDbAlignment() {
    // In a destructor the call resolves to this class's version at the latest, so an override in a
    // derived class is not reached.
    subGripStatus(ZcDb::kGripsToBeDeleted);
    // The array holds plain pointers and would not delete the sets by itself.
    projectionSourceSetRemoveAll();
}

// ---- Plain fields

#define TQAG_ALIGNMENT_FIELD(TYPE, NAME, SETTER, MEMBER) \
    TQAG_FIELD_ACCESSORS(TqDbAlignment, TYPE, TYPE, NAME, SETTER, MEMBER)
// These lines generate the getters and setters, small types by value here and ids and strings by
// const reference in the second list. A field added to either list also needs its line in
// operator=, or copies lose its value.
TQAG_ALIGNMENT_FIELD(bool, isCompound, setIsCompound, m_isCompound)
TQAG_ALIGNMENT_FIELD(int, startNumberPI, setStartNumberPI, m_startNumberPI)
TQAG_ALIGNMENT_FIELD(double, startInternalStation, setStartInternalStation, m_startInternalStation)
TQAG_ALIGNMENT_FIELD(TqSt::StationOrderType, stationOrder, setStationOrder, m_stationOrder)
TQAG_ALIGNMENT_FIELD(bool, useEquations, setUseEquations, m_useEquations)
TQAG_ALIGNMENT_FIELD(bool, useStationIndex, setUseStationIndex, m_useStationIndex)
TQAG_ALIGNMENT_FIELD(double, stationIndex, setStationIndex, m_stationIndex)
TQAG_ALIGNMENT_FIELD(bool, useStationAlignment, setUseStationAlignment, m_useStationAlignment)
TQAG_ALIGNMENT_FIELD(bool, stationAlignmentUseStationIndex, setStationAlignmentUseStationIndex,
                     m_stationAlignmentUseStationIndex)
TQAG_ALIGNMENT_FIELD(double, stationAlignmentStationIndex, setStationAlignmentStationIndex,
                     m_stationAlignmentStationIndex)
TQAG_ALIGNMENT_FIELD(bool, showTooltip, setShowTooltip, m_showTooltip)
TQAG_ALIGNMENT_FIELD(bool, showTooltipProfile1, setShowTooltipProfile1, m_showTooltipProfile1)
TQAG_ALIGNMENT_FIELD(bool, showTooltipProfile2, setShowTooltipProfile2, m_showTooltipProfile2)
TQAG_ALIGNMENT_FIELD(bool, showTooltipProfileDifference, setShowTooltipProfileDifference,
                     m_showTooltipProfileDifference)
TQAG_ALIGNMENT_FIELD(bool, checkError, setCheckError, m_checkError)
TQAG_ALIGNMENT_FIELD(bool, skipPIRedefinedDescIndexing, setSkipPIRedefinedDescIndexing,
                     m_skipPIRedefinedDescIndexing)
#undef TQAG_ALIGNMENT_FIELD

#define TQAG_ALIGNMENT_REF_FIELD(TYPE, NAME, SETTER, MEMBER) \
    TQAG_FIELD_ACCESSORS(TqDbAlignment, TYPE, const TYPE&, NAME, SETTER, MEMBER)
TQAG_ALIGNMENT_REF_FIELD(ZcDbObjectId, errorStyleId, setErrorStyleId, m_errorStyleId)
TQAG_ALIGNMENT_REF_FIELD(ZcDbObjectId, errorProfileId, setErrorProfileId, m_errorProfileId)
TQAG_ALIGNMENT_REF_FIELD(CString, negativeSymbol, setNegativeSymbol, m_negativeSymbol)
TQAG_ALIGNMENT_REF_FIELD(ZcDbObjectId, sectionsId, setSectionsId, m_sectionsId)
TQAG_ALIGNMENT_REF_FIELD(ZcDbObjectId, corridorDataId, setCorridorDataId, m_corridorDataId)
TQAG_ALIGNMENT_REF_FIELD(ZcDbObjectId, geologyExtendedDataId, setGeologyExtendedDataId,
                         m_geologyExtendedDataId)
TQAG_ALIGNMENT_REF_FIELD(ZcDbObjectId, materialDataId, setMaterialDataId, m_materialDataId)
TQAG_ALIGNMENT_REF_FIELD(ZcDbObjectId, currentProfile, setCurrentProfile, m_currentProfile)
TQAG_ALIGNMENT_REF_FIELD(CString, descriptionPIStart, setDescriptionPIStart, m_descriptionPIStart)
TQAG_ALIGNMENT_REF_FIELD(CString, descriptionPIEnd, setDescriptionPIEnd, m_descriptionPIEnd)
TQAG_ALIGNMENT_REF_FIELD(CString, descriptionPIFormatString, setDescriptionPIFormatString,
                         m_descriptionPIFormatString)
#undef TQAG_ALIGNMENT_REF_FIELD

ZcDbObjectId TqDbAlignment::tooltipProfile1() const {
    assertReadEnabled();
    // The stored id goes through styledEntityOrNull on its way out, so the result can differ from
    // what setTooltipProfile1 was given. The member itself stays as it was, and operator= copies
    // it unfiltered.
    return tqag::styledEntityOrNull(m_tooltipProfile1);
}

void TqDbAlignment::setTooltipProfile1(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_tooltipProfile1 = id;
}

ZcDbObjectId TqDbAlignment::tooltipProfile2() const {
    assertReadEnabled();
    // Filtered on reading in the same way as the first tooltip profile.
    return tqag::styledEntityOrNull(m_tooltipProfile2);
}

void TqDbAlignment::setTooltipProfile2(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_tooltipProfile2 = id;
}

ZcDbObjectId TqDbAlignment::idCorridorSurfaceDescTree() const {
    assertReadEnabled();
    return m_idCorridorSurfaceDescTree;
}

void TqDbAlignment::corridorSurfaceDescRemoveId() {
    assertWriteEnabled();
    // Only the reference is dropped, by storing a null id; the object it named is not opened or
    // erased.
    m_idCorridorSurfaceDescTree = ZcDbObjectId();
}

ZcDbObjectId TqDbAlignment::surveyObejctId() const {
    assertReadEnabled();
    return m_surveyObjectId;
}

void TqDbAlignment::setSurveyObjectId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_surveyObjectId = id;
}

bool TqDbAlignment::isSurveyAlignment() const {
    // Decided by the id alone: the survey object is not opened, so an id whose object has been
    // erased still counts.
    return !surveyObejctId().isNull();
}

// ---- Embedded parts

TqRsAlignmentPlan& TqDbAlignment::plan() {
    // Unlike the field accessors, these part accessors do not assert the open mode, so a caller
    // about to change a part has to have the alignment open for write. The reference points into
    // this object and must not outlive it.
    return m_plan;
}

const TqRsAlignmentPlan& TqDbAlignment::plan() const {
    return m_plan;
}

TqRsAlignmentPlan& TqDbAlignment::stationAlignmentPlan() {
    return m_stationAlignmentPlan;
}

const TqRsAlignmentPlan& TqDbAlignment::stationAlignmentPlan() const {
    return m_stationAlignmentPlan;
}

TqStStationEquations& TqDbAlignment::stationAlignmentEquations() {
    // The equations are the one embedded part in this group that bindParts gives no owner.
    return m_stationAlignmentEquations;
}

const TqStStationEquations& TqDbAlignment::stationAlignmentEquations() const {
    return m_stationAlignmentEquations;
}

TqDbAlignmentLabelSet& TqDbAlignment::labelSet() {
    return m_labelSet;
}

const TqDbAlignmentLabelSet& TqDbAlignment::labelSet() const {
    return m_labelSet;
}

TqRsSuperElevation& TqDbAlignment::superElevation() {
    return m_superElevation;
}

const TqRsSuperElevation& TqDbAlignment::superElevation() const {
    return m_superElevation;
}

// ---- Descriptions of the points of intersection

const ZcArray<CString>& TqDbAlignment::descriptionPI() const {
    assertReadEnabled();
    // A reference to the stored list, not a copy: a later setDescriptionPI changes what the caller
    // sees.
    return m_descriptionPI;
}

void TqDbAlignment::setDescriptionPI(const ZcArray<CString>& descriptions) {
    assertWriteEnabled();
    // The getter returns the member itself, so a caller can hand the same list back; it is then
    // left alone.
    if (&descriptions != &m_descriptionPI) m_descriptionPI = descriptions;
}

const ZcGePoint2dArray& TqDbAlignment::coordinatesPI() const {
    assertReadEnabled();
    return m_coordinatesPI;
}

void TqDbAlignment::setCoordiantesPI(const ZcGePoint2dArray& coordinates) {
    assertWriteEnabled();
    // The coordinates find a PI's description again: a point that is not
    // finite finds none, and the list given is refused whole.
    for (const ZcGePoint2d& point : coordinates)
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
    // An empty list passes the check above and clears the coordinates. The address test covers the
    // list from coordinatesPI being handed back.
    if (&coordinates != &m_coordinatesPI) m_coordinatesPI = coordinates;
}

// ---- Children

ZcDbObjectIdArray TqDbAlignment::sectionChildren(int kind) const {
    ZcDbObjectIdArray ids;
    TqDbStyleEntity* sections = nullptr;
    // The container is opened through its base class, whose getChildObjects is all that is needed.
    // If the id is null or cannot be opened, the result is simply empty.
    if (zcdbOpenObject(sections, m_sectionsId, ZcDb::kForRead) != Zcad::eOk) return ids;
    sections->getChildObjects(kind, ids);
    // An object opened this way stays open until it is closed, and would block a later open for
    // write.
    sections->close();
    return ids;
}

bool TqDbAlignment::getChildObjects(int kind, ZcDbObjectIdArray& ids) {
    assertReadEnabled();
    // Whatever the caller had in the array is dropped first, so an unknown kind leaves it empty
    // and returns false. False also comes back for a known kind with no children.
    ids.removeAll();
    switch (kind) {
        case TqAg::kObjectProfile:
            ids = m_profileIds;
            break;
        case TqAg::kObjectProfileView:
            ids = m_viewIds;
            break;
        case TqAg::kObjectSampleLine:
        case TqAg::kObjectSampleGroup:
            // Sample lines and groups are not listed in the alignment; the sections container is
            // asked with the same kind.
            ids = sectionChildren(kind);
            break;
        default:
            break;
    }
    return !ids.isEmpty();
}

// ---- Projection source sets

int TqDbAlignment::projectionSourceSetCount() const {
    assertReadEnabled();
    return m_projectionSourceSets.length();
}

TqRsProjectionSourceSet* TqDbAlignment::projectionSourceSetAt(int index) const {
    assertReadEnabled();
    // The index is not checked here: it must be from 0 to the count less one. The set stays owned
    // by the alignment, and the pointer is dead once that set is removed or the alignment is
    // assigned to.
    return m_projectionSourceSets[index];
}

bool TqDbAlignment::projectionSourceSetIsNameExist(const CString& name) const {
    assertReadEnabled();
    for (int i = 0; i < m_projectionSourceSets.length(); ++i)
        if (m_projectionSourceSets[i]->name().CompareNoCase(name) == 0) return true;
    return false;
}

CString TqDbAlignment::projectionSourceSetNextName(const CString& name) const {
    // The search for a name is left to nextFreeName; this class only supplies the test whether a
    // candidate is taken.
    return tqag::nextFreeName(
        name, [this](const CString& n) { return projectionSourceSetIsNameExist(n); });
}

TqRsProjectionSourceSet* TqDbAlignment::projectionSourceSetAppend(const CString& name,
                                                                  const CString& description) {
    assertWriteEnabled();
    auto* set = new TqRsProjectionSourceSet(this);
    // The set may end up with another name than the one asked for, so callers should read it from
    // the returned set. The name is found before the set joins the array, otherwise the set would
    // be compared with itself.
    set->setName(projectionSourceSetNextName(name));
    set->setDescription(description);
    m_projectionSourceSets.append(set);
    return set;
}

void TqDbAlignment::projectionSourceSetRemove(const CString& name) {
    assertWriteEnabled();
    for (int i = 0; i < m_projectionSourceSets.length(); ++i) {
        if (m_projectionSourceSets[i]->name().CompareNoCase(name) != 0) continue;
        delete m_projectionSourceSets[i];
        m_projectionSourceSets.removeAt(i);
        // Returning at once removes at most one set and keeps the loop from running on over
        // shifted indexes. A name that matches nothing changes nothing.
        return;
    }
}

void TqDbAlignment::projectionSourceSetRemoveAt(int index) {
    assertWriteEnabled();
    // An index out of range is ignored. After a removal the later sets move down: with three sets,
    // removing index 1 turns the former index 2 into 1, so removing several by index should go
    // from the end.
    if (index < 0 || index >= m_projectionSourceSets.length()) return;
    delete m_projectionSourceSets[index];
    m_projectionSourceSets.removeAt(index);
}

void TqDbAlignment::projectionSourceSetRemoveAll() {
    // The sets are deleted before the array is emptied, since the array holds the only owning
    // pointers. No write check is made here: operator= has made its own, and the destructor calls
    // this too.
    for (int i = 0; i < m_projectionSourceSets.length(); ++i) delete m_projectionSourceSets[i];
    m_projectionSourceSets.removeAll();
}
