// The design-section services of the corridor functions: parameters
// interpolated between neighbouring sections, likeness and differences of
// two sections, and the section computed at a station without a sample line
// together with its surface targets.
#include <algorithm>
#include <climits>
#include <cmath>

#include "tqalignmentobjects/tqdbalignment.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrparam.h"
#include "tqcorridorobjects/tqcrsubassembly.h"
#include "tqcorridorobjects/tqcrutilities.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbredsection.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsappliedassembly.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqcorridorobjects/tqrsparamvalue.h"
#include "tqcorridorobjects/tqrstarget.h"
#include "tqcorridorobjects/tqtargetsurface.h"
#include "tqprofileobjects/tqdbprofile.h"
#include "tqsectionobjects/tqdbcrosssectionsource.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsections.h"
#include "tqstyles/tqrsalignmentplan.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgepolyline3d.h"

namespace {

// What the profile answers where it has no design elevation.
constexpr double kServicesNoDesignElevation = 1e20;
// A quarter turn in radians. Turning the alignment's direction by it counter-clockwise gives the
// normal to the left.
constexpr double kQuarterTurn = 1.57079632679489661923;

// Null for a null id, for an object that does not open and for one of another class. The caller
// closes what it gets, since no guard holds the pointer.
template <class T>
T* openForSectionServices(const ZcDbObjectId& id) {
    if (id.isNull()) return nullptr;
    ZcDbObject* object = nullptr;
    if (zcdbOpenObject(object, id, ZcDb::kForRead) != Zcad::eOk) return nullptr;
    T* typed = T::cast(object);
    // The object is already open for read when the cast fails, and without this close it would
    // stay open with no pointer left to it.
    if (!typed) object->close();
    return typed;
}

// The three sections of an interpolation with what was opened for them:
// their assemblies (for read) and the subassemblies of their applied
// assemblies. Whatever was opened is closed when it goes.
class InterpolationOpenings {
public:
    InterpolationOpenings() = default;
    // Not copyable: two copies would each close the same assemblies and subassemblies.
    InterpolationOpenings(const InterpolationOpenings&) = delete;
    InterpolationOpenings& operator=(const InterpolationOpenings&) = delete;
    ~InterpolationOpenings() {
        for (TqDbRedSection* section : m_sections) section->appliedAssembly().closeSubassemblies();
        for (TqDbAssembly* assembly : m_assemblies) assembly->close();
    }
    // False when the section's assembly does not open.
    bool open(TqDbRedSection* section) {
        // A section with a null assembly id is no failure: there is just no assembly to open, and
        // its subassemblies are still opened below.
        if (!section->assemblyId().isNull()) {
            TqDbAssembly* assembly = openForSectionServices<TqDbAssembly>(section->assemblyId());
            if (!assembly) return false;
            // Noted before anything else is done, so that the destructor closes this assembly even
            // when a later section fails to open.
            m_assemblies.append(assembly);
        }
        // A section that already holds its subassemblies open keeps them.
        if (section->appliedAssembly().areSubassembliesOpened()) return true;
        section->appliedAssembly().openSubassemblies();
        // Only sections whose subassemblies were opened here are noted, so the destructor leaves
        // alone those that were open beforehand.
        m_sections.append(section);
        return true;
    }

private:
    // Sections sharing one assembly open it once each and it stands here as many times, so that
    // closes match opens.
    ZcArray<TqDbAssembly*> m_assemblies;
    // Borrowed from the caller; the sections must outlive this object, because its destructor
    // still calls them.
    ZcArray<TqDbRedSection*> m_sections;
};

// One neighbour's record of a subassembly: found by name among its opened
// subassemblies, with the same calculator class.
struct NeighbourSubassembly {
    // Both pointers are borrowed from the section's applied assembly and serve only while its
    // subassemblies are open, that is, within the life of the InterpolationOpenings.
    TqRsAppliedSubassembly* record = nullptr;
    TqDbSubassembly* subassembly = nullptr;
};
bool findNeighbourSubassembly(const TqDbRedSection* section, const CString& name,
                              const CString& className, NeighbourSubassembly& found) {
    CString theirClass;
    TqDbSubassembly* subassembly = nullptr;
    TqRsAppliedSubassembly* record =
        section->appliedAssembly().appliedSubassembly(name, theirClass, subassembly);
    // The class is compared as well as the name, since the same key under another calculator need
    // not be the same parameter. On false, found is left untouched.
    if (!record || !subassembly || theirClass != className) return false;
    found.record = record;
    found.subassembly = subassembly;
    return true;
}

// The value of a double parameter on one side: the record's own change,
// else the subassembly's value. False when the subassembly has no such
// parameter.
bool neighbourDoubleValue(const NeighbourSubassembly& side, const CString& key, double& value) {
    // The change wins over the subassembly: with 3.0 in the subassembly and 3.5 changed in the
    // record the answer is 3.5. When neither has the key, value stays as it was.
    if (const TqRsParamValue* changed = side.record->changedParamByKey(key)) {
        value = changed->valueDouble();
        return true;
    }
    TqCrParam param;
    if (!side.subassembly->getInputParamByKey(key, param)) return false;
    value = param.valueDouble();
    return true;
}

// A key the subassembly does not know counts as not double, so the caller skips it just as it
// skips parameters of other types.
bool isDoubleInputParameter(const TqDbSubassembly* subassembly, const CString& key) {
    TqCrParam param;
    return subassembly->getInputParamByKey(key, param) && param.type() == TqCr::kParamDouble;
}

// Writes into the target the changed double values of `from` whose value on
// the other side differs; fraction weights the second neighbour.
void blendChangedValues(TqRsAppliedSubassembly* target, const NeighbourSubassembly& from,
                        const NeighbourSubassembly& other, bool fromIsFirst, double fraction) {
    // Only keys changed in `from` are walked, so the caller runs this once from each neighbour. A
    // parameter changed by neither is not written, and the target keeps its own value.
    for (POSITION at = from.record->getStartСhangedParamPosition(); at;) {
        CString key;
        TqRsParamValue* value = nullptr;
        from.record->getNextСhangedParamAssoc(at, key, value);
        if (!value || !isDoubleInputParameter(from.subassembly, key)) continue;
        double otherValue = 0.0;
        if (!neighbourDoubleValue(other, key, otherValue)) continue;
        // u belongs to the first neighbour and v to the second, whichever side is walked. A key
        // changed on both sides is therefore written twice with the same number: 2.0 and 4.0 at
        // fraction 0.25 give 2.5 in both passes.
        const double u = fromIsFirst ? value->valueDouble() : otherValue;
        const double v = fromIsFirst ? otherValue : value->valueDouble();
        // An exact comparison: equal values write nothing, so the target does not gain a change
        // where the neighbours agree.
        if (u == v) continue;
        // A copy has no owner; the target keeps a copy of its own.
        TqRsParamValue blended(*value);
        blended.setValueDouble((1.0 - fraction) * u + fraction * v);
        target->addParamChanged(&blended, 1);
    }
}

// The redefined values of a record by key.
void redefinedParamValues(const TqRsAppliedSubassembly* record, TqCrParamValueMap& values) {
    record->getParamsChanged(values, 1, 1);
}

// Equal counts, and an equal partner for each key of the first, together make the two sets equal.
// Two records without redefined values are the same; {a=1, b=2} and {a=1, c=2} pass the count but
// differ at b.
bool sameRedefinedValues(const TqRsAppliedSubassembly* first,
                         const TqRsAppliedSubassembly* second) {
    TqCrParamValueMap ours, theirs;
    redefinedParamValues(first, ours);
    redefinedParamValues(second, theirs);
    // The loop below walks only the first record's keys, so without this test extra values in the
    // second would go unnoticed.
    if (ours.GetCount() != theirs.GetCount()) return false;
    for (POSITION at = ours.GetStartPosition(); at;) {
        CString key;
        TqRsParamValue* value = nullptr;
        ours.GetNextAssoc(at, key, value);
        TqRsParamValue* other = nullptr;
        if (!theirs.Lookup(key, other) || !other || !value || !(*value == *other)) return false;
    }
    return true;
}

// The first target of the list with the key (case-sensitive), or null.
const TqRsTarget* firstTargetWithKey(const ZcArray<TqRsTarget*>& targets, const CString& key) {
    for (const TqRsTarget* target : targets)
        if (target->key().Compare(key) == 0) return target;
    return nullptr;
}

// The surface name a surface entry stands for: its own name, or for a
// cross-section source the source's relief surface. Empty when there is
// none.
CString resolveSurfaceName(const TqTargetSurface& surface, const TqDbAlignment* alignment) {
    // With a flag other than 0 the name is the surface's own. With 0 it names a cross-section
    // source, which has to be looked up in the alignment's sections.
    if (surface.flag() != 0) return surface.name();
    CString relief;
    TqDbStyleEntity* container = alignment->sections(ZcDb::kForRead);
    if (!container) return relief;
    const TqDbSections* sections = TqDbSections::cast(container);
    TqDbStyleEntity* opened = sections ? sections->source(surface.name(), ZcDb::kForRead) : nullptr;
    // The container is needed only to reach the source, which has been opened separately, and is
    // closed before any return that follows.
    container->close();
    if (!opened) return relief;
    if (const TqDbCrossSectionSource* source = TqDbCrossSectionSource::cast(opened))
        relief = source->reliefSurfaceName();
    // Closed also when the object is not a cross-section source; the relief name has been taken by
    // then.
    opened->close();
    return relief;
}

}  // namespace

// ---- Interpolation of parameters

void TqCrUtilities::interpolateRedSectionParasms(TqDbRedSection* target, TqDbRedSection* first,
                                                 TqDbRedSection* second, double fraction) {
    // A fraction that is NaN or infinite would spoil the values it weights, so it is refused
    // before anything is opened.
    if (!target || !first || !second || !std::isfinite(fraction)) return;
    // Declared ahead of the opening calls so that its destructor closes whatever was opened, even
    // when the second or third section fails.
    InterpolationOpenings opened;
    if (!opened.open(first) || !opened.open(second) || !opened.open(target)) return;
    TqRsAppliedAssembly& applied = target->appliedAssembly();
    for (POSITION at = applied.getStartAppliedSubassemblyPosition(); at;) {
        ZcDbObjectId id;
        TqRsAppliedSubassembly* record = nullptr;
        applied.getNextAppliedSubassemblyAssoc(at, id, record);
        // Looks only among opened subassemblies, which is why the target goes through open() as
        // well as its neighbours.
        const TqDbSubassembly* subassembly = applied.findOpenedDbSubassembly(id);
        if (!record || !subassembly) continue;
        const TqCrSubassembly* calculator =
            tqcrSubassemblyBaseClass(subassembly->subassemblyBaseClassName());
        if (!calculator) continue;
        const CString name = subassembly->name();
        const CString className = calculator->className();
        NeighbourSubassembly one, two;
        // Both neighbours must have the subassembly; with only one of them there is nothing to
        // blend with and the target's record stays as it is.
        if (!findNeighbourSubassembly(first, name, className, one) ||
            !findNeighbourSubassembly(second, name, className, two))
            continue;
        blendChangedValues(record, one, two, true, fraction);
        // The second pass catches values changed only in the second neighbour. If the first has
        // 2.0 from its subassembly and the second a change to 3.0, then at fraction 0.5 the first
        // pass finds nothing and this one writes 2.5.
        blendChangedValues(record, two, one, false, fraction);
    }
}

// Finds the two sections and the fraction, then hands over to the other overload. The pointers
// declared here keep lines and sections open until that call has returned.
void TqCrUtilities::interpolateRedSectionParasms(TqDbRedSection* target,
                                                 const ZcDbObjectId& firstSampleLineId,
                                                 const ZcDbObjectId& secondSampleLineId,
                                                 double station) {
    if (!target || firstSampleLineId.isNull() || secondSampleLineId.isNull()) return;
    ZcDbObjectPointer<TqDbSampleLine> line1(firstSampleLineId, ZcDb::kForRead);
    ZcDbObjectPointer<TqDbSampleLine> line2(secondSampleLineId, ZcDb::kForRead);
    if (line1.openStatus() != Zcad::eOk || line2.openStatus() != Zcad::eOk) return;
    ZcDbObjectPointer<TqDbRedSection> section1(line1->redSectionId(), ZcDb::kForRead);
    ZcDbObjectPointer<TqDbRedSection> section2(line2->redSectionId(), ZcDb::kForRead);
    if (section1.openStatus() != Zcad::eOk || section2.openStatus() != Zcad::eOk) return;
    const double station1 = line1->station();
    const double station2 = line2->station();
    // Guards the division below against two lines at the same station.
    if (station1 == station2) return;
    // The lines may come in either order: for station 105 between 100 and 120 the fraction is
    // 0.25, and with the lines swapped it is 0.75, so each section keeps its proper weight.
    const double fraction = (station - station1) / (station2 - station1);
    // Written as a negation so that a NaN station is turned away too, since its comparisons are
    // false.
    if (!(fraction > 0.0 && fraction < 1.0)) return;
    interpolateRedSectionParasms(target, section1.object(), section2.object(), fraction);
}

// ---- Likeness

int TqCrUtilities::areRedSectionsSimilar(const TqDbRedSection* first,
                                         const TqDbRedSection* second) {
    const TqRsAppliedAssembly& ours = first->appliedAssembly();
    const TqRsAppliedAssembly& theirs = second->appliedAssembly();
    // Stands before the comparison of assemblies, so a section without applied subassemblies
    // counts as similar even when its assembly is another one.
    if (ours.appliedSubassembliesCount() == 0 || theirs.appliedSubassembliesCount() == 0) return 1;
    // The records are paired below by subassembly id, which needs both sections to be built on the
    // same assembly.
    if (first->assemblyId() != second->assemblyId()) return 0;
    ZcArray<ZcDbObjectId> ids;
    ours.appliedSubassemblies(ids);
    for (const ZcDbObjectId& id : ids) {
        const TqRsAppliedSubassembly* mine = ours.appliedSubassembly(id);
        const TqRsAppliedSubassembly* other = theirs.appliedSubassembly(id);
        if (!mine || !other) return 0;
        if (!sameRedefinedValues(mine, other)) return 0;
        ZcArray<TqRsTarget*> myTargets, otherTargets;
        first->getTargets(myTargets, mine->idBaseSubassembly());
        // The base subassembly id of the first record serves for both sections, so the two lists
        // hold the targets of the same subassembly.
        second->getTargets(otherTargets, mine->idBaseSubassembly());
        for (const TqRsTarget* target : myTargets) {
            const TqRsTarget* match = firstTargetWithKey(otherTargets, target->key());
            // A target the second section lacks makes the two unlike here, whereas
            // compareRedSections passes over it.
            if (!match || !target->isEqualTo(*match)) return 0;
        }
    }
    return 1;
}

void TqCrUtilities::compareRedSections(const TqDbRedSection* first, const TqDbRedSection* second,
                                       CMapStringToString& parameters,
                                       CMapStringToString& targets) {
    parameters.RemoveAll();
    targets.RemoveAll();
    const TqRsAppliedAssembly& ours = first->appliedAssembly();
    const TqRsAppliedAssembly& theirs = second->appliedAssembly();
    // The maps are already empty at this point, so sections of different assemblies report no
    // differences. Empty maps alone do not prove that two sections are alike;
    // areRedSectionsSimilar tells these cases apart by answering 0 for different assemblies if
    // both are calculated.
    if (first->assemblyId() != second->assemblyId()) return;
    if (ours.appliedSubassembliesCount() == 0 || theirs.appliedSubassembliesCount() == 0) return;
    ZcArray<ZcDbObjectId> ids;
    ours.appliedSubassemblies(ids);
    for (const ZcDbObjectId& id : ids) {
        const TqRsAppliedSubassembly* mine = ours.appliedSubassembly(id);
        if (!mine) continue;
        const TqRsAppliedSubassembly* other = theirs.appliedSubassembly(id);
        // The maps are keyed by name, so subassemblies of the same name share one entry.
        const CString name = mine->name();
        // A subassembly the second lacks holds none of the first's values.
        const TqRsAppliedSubassembly none;
        if (!sameRedefinedValues(mine, other ? other : &none)) parameters.SetAt(name, L"");
        ZcArray<TqRsTarget*> myTargets, otherTargets;
        first->getTargets(myTargets, mine->idBaseSubassembly());
        second->getTargets(otherTargets, mine->idBaseSubassembly());
        for (const TqRsTarget* target : myTargets) {
            const TqRsTarget* match = firstTargetWithKey(otherTargets, target->key());
            // SetAt replaces an earlier entry of the same name, which is why only the last
            // differing target key remains.
            if (match && !target->isEqualTo(*match)) targets.SetAt(name, target->key());
        }
    }
}

// ---- The section at a station without a sample line

int TqCrUtilities::calculateImaginaryRedSection(TqDbRedSection* section,
                                                const ZcDbObjectId& profileId,
                                                const ZcDbObjectId& firstSampleLineId,
                                                const ZcDbObjectId& secondSampleLineId,
                                                double station) {
    // A station that is not a number has no place on the alignment.
    if (!section || !std::isfinite(station)) return 0;
    double leftWidth = 0.0, rightWidth = 0.0;
    // Kept outside the block below, at whose end the sample lines close; the alignment is opened
    // only after that.
    ZcDbObjectId alignmentId;
    {
        ZcDbObjectPointer<TqDbSampleLine> line1(firstSampleLineId, ZcDb::kForRead);
        if (line1.openStatus() != Zcad::eOk) return 0;
        // The first line's widths stand unchanged when there is no second line, when it does not
        // open or when it does not lie farther along.
        leftWidth = line1->leftWidth();
        rightWidth = line1->rightWidth();
        const double station1 = line1->station();
        if (!secondSampleLineId.isNull()) {
            ZcDbObjectPointer<TqDbSampleLine> line2(secondSampleLineId, ZcDb::kForRead);
            // The strict comparison keeps the divisor below positive.
            if (line2.openStatus() == Zcad::eOk && station1 < line2->station()) {
                // Not clamped: beyond the second line the widths go on.
                const double t = (station - station1) / (line2->station() - station1);
                // With lines at 100 and 120 and left widths 10 and 12, station 110 gives t = 0.5
                // and width 11; station 130 gives t = 1.5 and width 13.
                leftWidth = (1.0 - t) * leftWidth + t * line2->leftWidth();
                rightWidth = (1.0 - t) * rightWidth + t * line2->rightWidth();
            }
        }
        alignmentId = line1->alignmentId();
    }
    TqDbAlignment* alignment = openForSectionServices<TqDbAlignment>(alignmentId);
    if (!alignment) return 0;
    TqDbProfile* profile = openForSectionServices<TqDbProfile>(profileId);
    if (!profile) {
        // These are plain pointers without a guard, so the alignment has to be closed by hand on
        // this way out.
        alignment->close();
        return 0;
    }
    // The targets get their surface polylines before the calculation runs on the section.
    calculateRedSectionTargets(section, alignment, profile, station, leftWidth, rightWidth);
    // The calculation below takes the alignment by id, so both objects can be closed first.
    alignment->close();
    profile->close();
    section->calculateAsImaginaryRS(alignmentId, station);
    // Tells that everything needed was opened and the calculation was called; targets left without
    // a surface do not change the answer.
    return 1;
}

// Lays a plan line across the alignment, cuts each surface named by the section's targets along
// it, shifts the cut to offsets from the axis and heights from the design elevation, and gives it
// to the targets that list the surface.
void TqCrUtilities::calculateRedSectionTargets(TqDbRedSection* section,
                                               const TqDbAlignment* alignment,
                                               const TqDbProfile* profile, double station,
                                               double leftWidth, double rightWidth) {
    if (!section || !alignment || !profile) return;
    // Only the size of the widths counts, so a negative one still puts its end on its own side of
    // the axis.
    const double left = std::fabs(leftWidth);
    const double right = std::fabs(rightWidth);
    const double elevation = profile->elevationAt(station);
    // Without a design elevation the sections would stand 1e20 off; the
    // targets keep what they held.
    if (!std::isfinite(elevation) || std::fabs(elevation) == kServicesNoDesignElevation) return;
    const TqRsAlignmentPlan& plan = alignment->plan();
    // For an alignment running along +x the turned vector is +y, its left side. It is brought to
    // length 1 so that the widths below are distances in the drawing.
    ZcGeVector2d normal = plan.direction(station);
    normal.rotateBy(kQuarterTurn);
    normal.normalize();
    const ZcGePoint2d base = plan.pointLocation(station, 0.0);
    ZcGePolyline2d planLine;
    // The left end goes first. The shift by left further down relies on this order: x in the cut
    // is taken as counted from the left end.
    planLine.appendFitPoint(base + normal * left);
    planLine.appendFitPoint(base - normal * right);

    ZcArray<TqRsTarget*> targets;
    section->getTargets(targets);
    // Runs parallel to targets: the place, in each target's own list, of the surface it holds so
    // far. INT_MAX means none yet, so any place in the list is an improvement.
    ZcArray<int> best;
    for (int i = 0; i < targets.length(); ++i) best.append(INT_MAX);
    ZcArray<TqTargetSurface> names;
    section->getSurfaceTargetNames(names);

    for (const TqTargetSurface& name : names) {
        const CString surface = resolveSurfaceName(name, alignment);
        if (surface.IsEmpty()) continue;
        ZcArray<void*> polylines3d, polylines2d;
        const int found = tqcrGetSurfaceSectionPtr(surface, &planLine, polylines3d, polylines2d);
        // Both forms of the cut are needed, the 2D one for the offset and the 3D one for the
        // height; only the first polyline of each is used.
        if (found && !polylines3d.isEmpty() && !polylines2d.isEmpty()) {
            const auto* line3d = static_cast<const ZcGePolyline3d*>(polylines3d[0]);
            const auto* line2d = static_cast<const ZcGePolyline2d*>(polylines2d[0]);
            // Two curves of one surface line hold the same points; a shorter
            // one limits the section.
            const int count = std::min(line3d->numFitPoints(), line2d->numFitPoints());
            // With left = 10, x values 0, 10 and 22 become offsets -10, 0 and 12. A height of
            // 152.5 over a design elevation of 150 becomes 2.5.
            ZcGePolyline2d sectionLine;
            for (int j = 0; j < count; ++j)
                sectionLine.appendFitPoint(ZcGePoint2d(line2d->fitPointAt(j).x - left,
                                                       line3d->fitPointAt(j).z - elevation));
            // One cut may serve several targets, so the search goes through all of them and does
            // not stop at the first match.
            for (int i = 0; i < targets.length(); ++i) {
                if (targets[i]->type() != TqRsTarget::kTargetSurface) continue;
                ZcArray<TqTargetSurface> wanted;
                targets[i]->getSurfaceNamesArray(wanted);
                // Names match as the section's list makes them unique: "surf"
                // beside "Surf" is one surface asked for once.
                for (int j = 0; j < wanted.length() && j < best[i]; ++j) {
                    // The flag must agree too: a surface and a cross-section source of the same
                    // name are different entries.
                    if (wanted[j].flag() != name.flag() ||
                        wanted[j].name().CompareNoCase(name.name()) != 0)
                        continue;
                    targets[i]->setSurfacePoly(sectionLine);
                    // For a target listing A then B, B found first sets 1 and A found later
                    // replaces it with 0. If A comes first, the loop condition keeps B from being
                    // tried, so the order of names does not matter.
                    best[i] = j;
                    break;
                }
            }
        }
        // The curves are ours whatever the answer.
        for (void* curve : polylines3d) delete static_cast<ZcGePolyline3d*>(curve);
        // Each array is cast back to its own curve type, because deleting through a void pointer
        // is undefined. The loops take the whole arrays, not just the first curves used above.
        for (void* curve : polylines2d) delete static_cast<ZcGePolyline2d*>(curve);
    }
}
