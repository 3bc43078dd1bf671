/*
 * Keeps one stretch of a corridor between two stations, with its assembly, the targets that
 * assembly asks for and the sampling settings, and works out the stations at which to cut
 * sections. The interval owns its targets, and it reaches the alignment and profile through the
 * corridor data that owns it; without that owner the station methods add nothing. Three of them,
 * for plan, profile and targets, append to an array of the caller's, which may then hold unsorted
 * and repeated stations. Choosing an assembly rebuilds the targets, while a later update keeps
 * those that still match.
 */
#include "tqcorridorobjects/tqrscorridorinterval.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbcorridordata.h"
#include "tqcorridorobjects/tqrstarget.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqprofileobjects/tqrsprofilepvi.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "tqstyles/tqrsplanentity.h"
#include "tqutilities/tqutnumbers.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgecontext.h"

namespace {

// The least a stream item takes: its tag and a 32-bit payload.
constexpr std::size_t kIntervalItemBytes = 5;
// A target files at least its version, three texts, two integers, an id
// and three counts.
constexpr std::size_t kIntervalTargetBytes = 10 * kIntervalItemBytes;
// More stations than this from one element or curve means a step too small
// to be meant; the stepping stops there.
constexpr long kMaxStepsPerElement = 1000000;

// from, from + step, from + 2 step ... while below `to`; nothing for a step
// that is not a positive number.
void addSteps(double from, double to, double step, ZcArray<double>& stations) {
    // Written as a negated comparison so that NaN is refused too, as it fails every comparison.
    if (!(step > 0.0) || !std::isfinite(step)) return;
    for (long k = 0; k < kMaxStepsPerElement; ++k) {
        // Worked out from the start each time, so that rounding errors do not add up over many
        // steps.
        const double station = from + static_cast<double>(k) * step;
        // The end itself is left out: 100 to 125 by 10 gives 100, 110 and 120, and 100 to 120
        // gives only 100 and 110. A range whose end is not above its start gives nothing.
        if (!(station < to)) return;
        stations.append(station);
    }
}

}  // namespace

// The sampling settings are given this interval as their parent, so they depend on its address.
// That is why copying needs code of its own and cannot be left to the compiler.
TqRsCorridorInterval::TqRsCorridorInterval(double stationStart, double stationEnd,
                                           ZcDbObject* owner)
    : TqRsObject(owner),
      m_stationStart(stationStart),
      m_stationEnd(stationEnd),
      m_sampleData(this, owner) {}

// Leaves the work to the assignment. The target list is still empty then, so the deletion in there
// finds nothing to free.
TqRsCorridorInterval::TqRsCorridorInterval(const TqRsCorridorInterval& other)
    : TqRsObject(other), m_sampleData(this, other.ownerDbObject()) {
    *this = other;
}

TqRsCorridorInterval& TqRsCorridorInterval::operator=(const TqRsCorridorInterval& other) {
    // Needed for more than speed: the deletion below would otherwise destroy the very targets that
    // are to be copied.
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_number = other.m_number;
    m_name = other.m_name;
    m_stationStart = other.m_stationStart;
    m_stationEnd = other.m_stationEnd;
    m_isTransition = other.m_isTransition;
    m_assemblyId = other.m_assemblyId;
    m_sampleData = other.m_sampleData;
    // Set again after the assignment, so that the settings belong to this interval whatever owner
    // and parent the assignment brought along.
    m_sampleData.setOwnerDbObject(ownerDbObject());
    m_sampleData.setParentInterval(this);
    deleteTargets();
    // Deep copies, because each interval deletes its own targets; shared pointers would be deleted
    // twice.
    for (const TqRsTarget* target : other.m_targets) {
        auto* copy = new TqRsTarget(*target);
        copy->setOwnerDbObject(ownerDbObject());
        m_targets.append(copy);
    }
    return *this;
}

TqRsCorridorInterval::~TqRsCorridorInterval() {
    deleteTargets();
}

void TqRsCorridorInterval::deleteTargets() {
    for (TqRsTarget* target : m_targets) delete target;
    // Empties the list so that no deleted pointer stays in it. Pointers taken from targets()
    // earlier are no longer valid after this.
    m_targets.setLogicalLength(0);
}

// Passes the owner on to the settings and every target, so that all parts name the same one.
// Calling only the base version would leave them with the old owner.
void TqRsCorridorInterval::setOwnerDbObject(ZcDbObject* owner) {
    TqRsObject::setOwnerDbObject(owner);
    m_sampleData.setOwnerDbObject(owner);
    m_sampleData.setParentInterval(this);
    for (TqRsTarget* target : m_targets) target->setOwnerDbObject(owner);
}

TqDbCorridorData* TqRsCorridorInterval::corridorData() const {
    // Null when the owner is not corridor data, so each caller tests the result.
    return TqDbCorridorData::cast(ownerDbObject());
}

// ---- Data

std::uint32_t TqRsCorridorInterval::number() const {
    assertReadEnabled();
    return m_number;
}

void TqRsCorridorInterval::setNumber(std::uint32_t number) {
    assertWriteEnabled();
    m_number = number;
}

CString TqRsCorridorInterval::name() const {
    assertReadEnabled();
    return m_name;
}

// Makes the name unique among the owner's intervals; without corridor data as owner it is taken as
// given. If \"Region\" and \"Region (1)\" are in use, the first pass turns \"Region\" into
// \"Region (1)\", the second finds that taken and makes \"Region (2)\", and the third finds no
// clash.
void TqRsCorridorInterval::setName(const CString& name) {
    assertWriteEnabled();
    m_name = name;
    const TqDbCorridorData* owner = corridorData();
    if (!owner) return;
    int counter = 1;
    for (bool clash = true; clash;) {
        clash = false;
        for (int i = 0; i < owner->intervalCount(); ++i) {
            const TqRsCorridorInterval& other = owner->intervalAt(i);
            // An interval with the same number counts as this one, for instance when this is a
            // copy of one in the list. The number should therefore be set before the name.
            if (&other == this || other.m_number == m_number || other.m_name != m_name) continue;
            // The counter always goes on the name given: never two suffixes.
            m_name = name + L" (" + tqutIntToStr(counter++, 0) + L")";
            clash = true;
            // Starts over from the first interval, since the new name may clash with one already
            // passed. It ends because every try is a new name and the list is finite.
            break;
        }
    }
}

double TqRsCorridorInterval::stationStart() const {
    assertReadEnabled();
    return m_stationStart;
}

// The two stations are set one at a time and not compared, so the range may be reversed for a
// moment while a caller moves both.
void TqRsCorridorInterval::setStationStart(double station) {
    assertWriteEnabled();
    m_stationStart = station;
}

double TqRsCorridorInterval::stationEnd() const {
    assertReadEnabled();
    return m_stationEnd;
}

void TqRsCorridorInterval::setStationEnd(double station) {
    assertWriteEnabled();
    m_stationEnd = station;
}

ZcDbObjectId TqRsCorridorInterval::assemblyId() const {
    assertReadEnabled();
    return m_assemblyId;
}

void TqRsCorridorInterval::setAssemblyId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    // Done even if the id is the one already held, so whatever was set on the targets is lost. Use
    // updateTargetData to keep it.
    deleteTargets();
    m_assemblyId = id;
    ZcDbObjectPointer<TqDbAssembly> assembly(id, ZcDb::kForRead);
    // The new id stays even if the assembly cannot be opened; the interval then has no targets.
    if (assembly.openStatus() != Zcad::eOk) return;
    assembly->getAllTargets(m_targets, ownerDbObject());
    for (TqRsTarget* target : m_targets) target->setOwnerDbObject(ownerDbObject());
}

// Gives access to the list itself. A pointer put in is deleted by the interval, and one taken out
// must be deleted by whoever takes it.
ZcArray<TqRsTarget*>& TqRsCorridorInterval::targets() {
    return m_targets;
}

const ZcArray<TqRsTarget*>& TqRsCorridorInterval::targets() const {
    return m_targets;
}

// Appends to what the array already holds. The caller owns the copies, which are independent of
// the interval's own targets.
void TqRsCorridorInterval::getTargetClones(ZcArray<TqRsTarget*>& targets, ZcDbObject* owner) const {
    assertReadEnabled();
    for (const TqRsTarget* target : m_targets) {
        auto* copy = new TqRsTarget(*target);
        copy->setOwnerDbObject(owner);
        targets.append(copy);
    }
}

TqRsCorridorIntervalSampleData& TqRsCorridorInterval::intervalSampleData() {
    return m_sampleData;
}

const TqRsCorridorIntervalSampleData& TqRsCorridorInterval::intervalSampleData() const {
    return m_sampleData;
}

bool TqRsCorridorInterval::isTransition() const {
    assertReadEnabled();
    return m_isTransition;
}

void TqRsCorridorInterval::setIsTransition(bool transition) {
    assertWriteEnabled();
    m_isTransition = transition;
}

// Brings the targets in line with the assembly without losing those already set up. If the
// interval holds A, B, C and the assembly now asks for B, D, the result is the old B object
// followed by the new D.
void TqRsCorridorInterval::updateTargetData() {
    assertWriteEnabled();
    ZcArray<TqRsTarget*> fresh;
    {
        ZcDbObjectPointer<TqDbAssembly> assembly(m_assemblyId, ZcDb::kForRead);
        // An assembly that cannot be opened changes nothing here, whereas setAssemblyId would
        // leave the list empty.
        if (assembly.openStatus() != Zcad::eOk) return;
        assembly->getAllTargets(fresh, ownerDbObject());
    }
    // One mark for each target held at the start. New ones wait in a separate list, so that
    // indices and marks stay in step.
    std::vector<bool> kept(static_cast<std::size_t>(m_targets.length()), false);
    ZcArray<TqRsTarget*> added;
    for (TqRsTarget* target : fresh) {
        bool matched = false;
        for (int i = 0; i < m_targets.length(); ++i) {
            const TqRsTarget* held = m_targets[i];
            // Subassembly and key together identify a target; other differences do not stop a
            // match.
            if (held->subassemblyId() != target->subassemblyId() || held->key() != target->key())
                continue;
            kept[static_cast<std::size_t>(i)] = true;
            matched = true;
            break;
        }
        // The held target wins, as it may carry settings that the fresh one lacks, so the fresh
        // object is freed.
        if (matched)
            delete target;
        else
            added.append(target);
    }
    // Runs backwards because removing an entry shifts those behind it, which would put the marks
    // out of step with entries still to be visited.
    for (int i = m_targets.length() - 1; i >= 0; --i) {
        if (kept[static_cast<std::size_t>(i)]) continue;
        delete m_targets[i];
        m_targets.removeAt(i);
    }
    for (TqRsTarget* target : added) {
        target->setOwnerDbObject(ownerDbObject());
        m_targets.append(target);
    }
}

// ---- Stations

void TqRsCorridorInterval::getStationsForImaginaryRedSectionsByAligPlan(
    ZcArray<double>& stations) const {
    // For an interval from 100 to 200, a tangent from 0 to 150 with step 20 gives 100, 120 and
    // 140, plus its end at 150 if geometry points are wanted. A curve from 150 to 300 then adds
    // 150 again, so repeats between neighbours are to be expected.
    const TqDbCorridorData* owner = corridorData();
    if (!owner) return;
    ZcDbObjectPointer<TqDbAlignment> alignment(owner->alignmentId(), ZcDb::kForRead);
    if (alignment.openStatus() != Zcad::eOk) return;
    const double tolerance = ZcGeContext::gTol.equalPoint();
    const TqRsAlignmentPlan& plan = alignment->plan();
    for (int i = 0; i < plan.count(); ++i) {
        const TqRsPlanEntity* element = plan.at(i);
        const double start = element->startStation(0);
        const double end = element->endStation(0);
        // Leaving the loop here relies on the elements being in order of rising station.
        if (start > m_stationEnd + tolerance) break;
        if (end < m_stationStart) continue;
        // Steps count from the clipped start, so they begin at the interval's start when the
        // element begins before it.
        const double from = std::max(m_stationStart, start);
        const double to = std::min(m_stationEnd, end);
        switch (element->type()) {
            case TqSt::kPlanEntityTangent:
                addSteps(from, to, m_sampleData.tangentStep(), stations);
                break;
            case TqSt::kPlanEntityCurve:
                addSteps(from, to, m_sampleData.curveStep(), stations);
                break;
            case TqSt::kPlanEntitySpiral:
                addSteps(from, to, m_sampleData.spiralStep(), stations);
                break;
            default:
                break;
        }
        if (m_sampleData.usePlanGeomPoints()) {
            // One bound each is enough: the tests at the top of the loop have already limited the
            // start from above, within the tolerance, and the end from below.
            if (start >= m_stationStart) stations.append(start);
            if (end <= m_stationEnd) stations.append(end);
        }
    }
}

// Goes through all PVIs with no early exit. For an interval from 0 to 100 and a curve from 80 to
// 130 with step 15 it adds 80 and 95, then with geometry points 80 once more, but not 130.
void TqRsCorridorInterval::getStationsForImaginaryRedSectionsByAligProfile(
    ZcArray<double>& stations) const {
    const TqDbCorridorData* owner = corridorData();
    if (!owner) return;
    ZcDbObjectPointer<TqDbProfile> profile(owner->profileId(), ZcDb::kForRead);
    if (profile.openStatus() != Zcad::eOk) return;
    auto inside = [this](double station) {
        return station >= m_stationStart && station <= m_stationEnd;
    };
    for (int i = 0; i < profile->pviCount(); ++i) {
        const TqRsProfilePVI* pvi = profile->pviAt(i);
        if (!pvi) continue;
        // The value -1 marks a PVI without a curve, and the stepping below is skipped for it.
        double curveStart = -1.0, curveEnd = -1.0;
        if (pvi->curveType() != TqRsProfilePVI::kCurveNone) {
            curveStart = pvi->curveStartStation();
            curveEnd = pvi->curveEndStation();
        }
        if (curveStart != -1.0) {
            ZcArray<double> steps;
            // A curve wholly outside the interval gives a start above the end here, and addSteps
            // then adds nothing.
            addSteps(std::max(m_stationStart, curveStart), std::min(m_stationEnd, curveEnd),
                     m_sampleData.vericalCurveStep(), steps);
            for (double station : steps)
                if (inside(station)) stations.append(station);
        }
        if (m_sampleData.useProfileGeomPoints()) {
            if (inside(curveStart)) stations.append(curveStart);
            if (inside(curveEnd)) stations.append(curveEnd);
        }
        if (m_sampleData.usePVIPoints() && inside(pvi->station())) stations.append(pvi->station());
    }
}

void TqRsCorridorInterval::getStationsForImaginaryRedSectionsByTarget(
    ZcArray<double>& stations) const {
    const bool horizontal = m_sampleData.useHorisontalTargetGeomPoints();
    const bool vertical = m_sampleData.useVerticalTargetGeomPoints();
    // Returns before the alignment is opened, as no target could contribute.
    if (!horizontal && !vertical) return;
    const TqDbCorridorData* owner = corridorData();
    if (!owner) return;
    ZcDbObjectPointer<TqDbAlignment> alignment(owner->alignmentId(), ZcDb::kForRead);
    if (alignment.openStatus() != Zcad::eOk) return;
    ZcArray<double> collected;
    for (const TqRsTarget* target : m_targets) {
        const int type = target->type();
        // Shifted targets are looked up as their plain kind. Every path that does not set this
        // variable leaves through the continue.
        TqRsTarget::TargetType kind;
        if ((type == TqRsTarget::kTargetOffset || type == TqRsTarget::kTargetShiftedOffset) &&
            horizontal)
            kind = TqRsTarget::kTargetOffset;
        else if ((type == TqRsTarget::kTargetElevation ||
                  type == TqRsTarget::kTargetShiftedElevation) &&
                 vertical)
            kind = TqRsTarget::kTargetElevation;
        else
            continue;
        for (int i = 0; i < target->objectIdCount(); ++i)
            TqRsTarget::getTargetGeometryPoints(kind, alignment->plan(), target->objectIdAt(i),
                                                collected);
    }
    // Sorting across all targets puts equal stations side by side, which the comparison with the
    // last one needs. For an interval from 100 to 200, the values 150, 90, 120, 150 come out as
    // 120, 150.
    std::sort(collected.begin(), collected.end());
    bool any = false;
    double last = 0.0;
    for (double station : collected) {
        if (station < m_stationStart || station > m_stationEnd) continue;
        // The flag is needed because last starts at 0.0, and a true first station of 0 would
        // otherwise be dropped as a repeat. Only exactly equal stations count as repeats, and
        // those already in the caller's array are not looked at.
        if (any && station == last) continue;
        stations.append(station);
        last = station;
        any = true;
    }
}

// ---- Filing

Zcad::ErrorStatus TqRsCorridorInterval::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeUInt32(m_number);
    filer->writeString(m_name.str());
    filer->writeDouble(m_stationStart);
    filer->writeDouble(m_stationEnd);
    filer->writeBool(m_isTransition);
    filer->writeHardPointerId(m_assemblyId);
    filer->writeUInt32(static_cast<std::uint32_t>(m_targets.length()));
    for (const TqRsTarget* target : m_targets) target->dwgOutFields(filer);
    m_sampleData.dwgOutFields(filer);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsCorridorInterval::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    Zcad::ErrorStatus es = filer->readUInt32(&version);
    if (es != Zcad::eOk) return es;
    if (version > kCurrentVersionNumber) return Zcad::eMakeMeProxy;
    // Everything is read into locals first, so a failure at any point leaves the interval as it
    // was.
    std::uint32_t number = 0;
    std::wstring name;
    double start = 0.0, end = 0.0;
    bool transition = false;
    ZcDbHardPointerId assembly;
    if ((es = filer->readUInt32(&number)) != Zcad::eOk) return es;
    if ((es = filer->readString(name)) != Zcad::eOk) return es;
    if ((es = filer->readDouble(&start)) != Zcad::eOk) return es;
    if ((es = filer->readDouble(&end)) != Zcad::eOk) return es;
    if ((es = filer->readBool(&transition)) != Zcad::eOk) return es;
    if ((es = filer->readHardPointerId(&assembly)) != Zcad::eOk) return es;
    std::uint32_t count = 0;
    if ((es = filer->readUInt32(&count)) != Zcad::eOk) return es;
    // A target takes at least 50 bytes, so with 120 bytes left a count of 3 is refused before
    // anything is allocated.
    if (count > filer->bytesLeft() / kIntervalTargetBytes) {
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }
    // Held by smart pointers so that an early return frees the targets read so far.
    std::vector<std::unique_ptr<TqRsTarget>> targets;
    for (std::uint32_t i = 0; i < count; ++i) {
        auto target = std::make_unique<TqRsTarget>();
        target->setOwnerDbObject(ownerDbObject());
        if ((es = target->dwgInFields(filer)) != Zcad::eOk) return es;
        targets.push_back(std::move(target));
    }
    TqRsCorridorIntervalSampleData sampleData(this, ownerDbObject());
    if ((es = sampleData.dwgInFields(filer)) != Zcad::eOk) return es;
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    m_number = number;
    // Assigned directly, not through setName, so a stored name comes back unchanged without a
    // search for clashes.
    m_name = CString(name);
    m_stationStart = start;
    m_stationEnd = end;
    m_isTransition = transition;
    m_assemblyId = assembly;
    deleteTargets();
    // Each release hands the target over to the interval, whose deleteTargets will free it.
    for (auto& target : targets) m_targets.append(target.release());
    // This record was built with this interval as parent and with its owner, so nothing is set
    // again as it is in operator=.
    m_sampleData = sampleData;
    return Zcad::eOk;
}
