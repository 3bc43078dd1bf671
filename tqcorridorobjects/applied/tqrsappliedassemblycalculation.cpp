// The applied assembly computed at its station: every subassembly's
// calculator run in passes, so that a subassembly may hang on a point of a
// subassembly later in the assembly's order.
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqrssuperelevation.h"
#include "tqalignmentobjects/tqrssuperelevationcriticalstation.h"
#include "tqalignmentobjects/tqrssuperelevationcurve.h"
#include "tqcorridorobjects/tqcrcalculatedstate.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrmarkerpoint.h"
#include "tqcorridorobjects/tqcrsubassembly.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsappliedassembly.h"
#include "tqcorridorobjects/tqrsassemblygroup.h"
#include "tqcorridorobjects/tqrsassemblyoffset.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Compared with a calculator's class name in calculate; the position of such a subassembly is
// passed on to the subassemblies calculated after it.
const wchar_t kMarkerPointClass[] = L"MarkerPoint";

}  // namespace

// With create set to 1, calculate skips the values redefined on the applied records, so the
// parameters of the subassembly entities count alone.
bool TqRsAppliedAssembly::create(const ZcArray<TqRsTarget*>& targets) {
    assertWriteEnabled();
    return calculate(targets, 1, 0, ZcDbObjectId::kNull, nullptr);
}

// With create set to 0, a value redefined on a record wins over the entity's value of the same
// key.
bool TqRsAppliedAssembly::update(const ZcArray<TqRsTarget*>& targets) {
    assertWriteEnabled();
    return calculate(targets, 0, 0, ZcDbObjectId::kNull, nullptr);
}

// The sentinel is set first because calculate writes m_distanceToSurface only when a stopping run
// reaches its subassembly. Such a run also empties the records and refills them just up to the
// stop, so a full update is needed to get the whole section back.
double TqRsAppliedAssembly::distanceToSurface(const ZcArray<TqRsTarget*>& targets,
                                              const ZcDbObjectId& subassemblyId) {
    assertWriteEnabled();
    m_distanceToSurface = kNoDistance;
    calculate(targets, 0, 1, subassemblyId, nullptr);
    return m_distanceToSurface;
}

// A record that exists keeps its identity, its redefined parameters and its codes and loses only
// its results. A missing record is made if the entity carries an applied subassembly of its own.
// Entities are looked up among the opened ones, so the subassemblies must be open before this is
// called.
void TqRsAppliedAssembly::resetRecords(const ZcArray<ZcDbObjectId>& ids) {
    for (const ZcDbObjectId& id : ids) {
        TqRsAppliedSubassembly* record = appliedSubassembly(id);
        if (record) {
            record->setUpdated(false);
            record->removePoints();
            record->removeLinks();
            record->removeShapes();
            continue;
        }
        const TqDbSubassembly* entity = findOpenedDbSubassembly(id);
        if (!entity || !entity->appliedSubassembly()) continue;
        record = new TqRsAppliedSubassembly();
        record->setCodesChangedFromAppliedSubassembly(entity->appliedSubassembly());
        record->setBaseSubassemblyId(id);
        record->setParamsOutput(TqCrParamValueMap());
        addAppliedSubassembly(record, 1);
        record->setUpdated(false);
    }
}

bool TqRsAppliedAssembly::containsSuperElevationElements() {
    // Closes only what it opened itself: calculate calls this with the subassemblies open and
    // still needs them afterwards.
    const bool wasOpened = m_opened;
    if (!wasOpened) openSubassemblies();
    ZcArray<ZcDbObjectId> ids;
    assemblyIds(ids);
    bool found = false;
    for (const ZcDbObjectId& id : ids) {
        const TqDbSubassembly* entity = findOpenedDbSubassembly(id);
        if (!entity) continue;
        const TqCrSubassembly* calculator =
            tqcrSubassemblyBaseClass(entity->subassemblyBaseClassName());
        if (!calculator) continue;
        const int type = static_cast<int>(calculator->type());
        if (type >= 2 && type <= 5) {
            found = true;
            break;
        }
    }
    if (!wasOpened) closeSubassemblies();
    return found;
}

// Finds how far superelevation moves the pivot point. The assembly is run twice up to the pivot
// subassembly, once with the default slopes and once with the interpolated ones, and the
// difference goes into the state as the shift vector. A point at (3.6, 0.0) in the first run and
// (3.6, 0.12) in the second gives (0, 0.12). Without an alignment, a curve or a pivot it returns
// before any trial run.
void TqRsAppliedAssembly::calculateSuperElevationParams(TqCrCalculatedState& state) {
    ZcDbObjectId pivotId;
    int pivotNumber = 0;
    TqRsSuperElevationCriticalStation normal;
    TqRsSuperElevationCriticalStation raised;
    {
        // The pointer's scope ends before the trial runs, so the alignment is not held open while
        // the calculators work.
        ZcDbObjectPointer<TqDbAlignment> alignment(m_alignmentId, ZcDb::kForRead);
        if (alignment.openStatus() != Zcad::eOk) return;
        normal = alignment->superElevation().criticalDefaultAt(m_station);
        raised = alignment->superElevation().criticalInterpolatedAt(m_station);
        // Both stations are used after the alignment is closed, so they are detached from it here.
        normal.setOwnerDbObject(nullptr);
        raised.setOwnerDbObject(nullptr);
        if (raised.direction() == 0) {
            raised.setDirection(1);
            normal.setDirection(1);
        }
        const TqRsSuperElevationCurve* curve = raised.superElevationCurve();
        if (!curve) return;
        ZcArray<TqRsAppliedSubassembly*> records;
        const TqRsAppliedSubassembly* pivot = nullptr;
        switch (curve->rotationPoint()) {
            case TqRsSuperElevationCurve::kRotationCenter:
                appliedSubassemblies(2, records);
                pivot = selectAppliedSubassemblyByDirection(records, raised.direction());
                pivotNumber = 0;
                break;
            // Inside rotation tries a second kind of subassembly when the first yields no pivot,
            // and takes point 100 of it instead of point 0.
            case TqRsSuperElevationCurve::kRotationInside:
                appliedSubassemblies(2, records);
                pivot = selectAppliedSubassemblyByDirection(records, raised.direction());
                if (!pivot) {
                    appliedSubassemblies(4, records);
                    pivot = selectAppliedSubassemblyByDirection(records, raised.direction());
                }
                pivotNumber = 100;
                break;
            default:
                break;
        }
        if (!pivot) return;
        pivotId = pivot->idBaseSubassembly();
    }
    // Off during the trial runs: calculate enters this method only while the flag is 1, so without
    // this the two would call each other endlessly.
    m_superElevationShiftEnabled = 0;
    const ZcArray<TqRsTarget*> targets = state.targets();
    state.setFromCriticalStation(normal);
    calculate(targets, 0, 1, pivotId, &state);
    const TqRsAppliedSubassembly* pivot = appliedSubassembly(pivotId);
    const TqRsCorridorPoint* before = pivot ? pivot->pointByNumber(pivotNumber) : nullptr;
    if (before) {
        // Copied by value, since the second run empties the records and deletes the point that
        // before refers to.
        const ZcGePoint2d from = before->asPoint2d();
        state.setFromCriticalStation(raised);
        calculate(targets, 0, 1, pivotId, &state);
        pivot = appliedSubassembly(pivotId);
        if (const TqRsCorridorPoint* after = pivot ? pivot->pointByNumber(pivotNumber) : nullptr)
            state.setSuperElevationShiftVector(after->asPoint2d() - from);
    }
    m_superElevationShiftEnabled = 1;
}

// Goes over offsets, groups and subassemblies in passes until a whole pass calculates nothing new.
// If A hangs on a point of C and C comes later, pass one calculates C, pass two A, and pass three
// finds nothing and ends the loop. A given state is copied, so the caller's own state is not
// changed by the run.
bool TqRsAppliedAssembly::calculate(const ZcArray<TqRsTarget*>& targets, int create,
                                    int stopAtSubassembly, const ZcDbObjectId& subassemblyId,
                                    const TqCrCalculatedState* state) {
    assertWriteEnabled();
    assertReadEnabled();
    // In edit mode the section is frozen, so there is nothing to calculate and that counts as
    // success.
    if (!m_modeCalculated) return true;
    if (!m_assembly) return false;
    // A nested trial run finds the subassemblies already open and leaves them so; the outermost
    // call closes them.
    const bool wasOpened = m_opened;
    if (!wasOpened) openSubassemblies();

    ZcArray<ZcDbObjectId> ids;
    assemblyIds(ids);
    resetRecords(ids);
    // Keys are gathered first and removed afterwards, so that the map is not changed while a
    // POSITION walks it.
    ZcArray<ZcDbObjectId> stale;
    for (POSITION at = m_applied.GetStartPosition(); at;) {
        ZcDbObjectId id;
        TqRsAppliedSubassembly* record = nullptr;
        m_applied.GetNextAssoc(at, id, record);
        if (!ids.contains(id)) stale.append(id);
    }
    for (const ZcDbObjectId& id : stale) {
        delete appliedSubassembly(id);
        m_applied.RemoveKey(id);
    }

    TqCrCalculatedState run(ZcDbObjectId::kNull, TqCrCalculatedState::kCalculateApplied);
    if (state) {
        run = *state;
        // The copies of the results the given state lists are this run's to
        // drop, and its outputs belong to records already.
        run.deletePointsShapesLinks();
        forgetOutputs(run, false);
    }
    run.setTargets(targets);
    // The trial runs leave results and updated flags in the records. Without the second reset the
    // passes would skip those subassemblies and keep their trial geometry.
    if (m_superElevationShiftEnabled == 1 && containsSuperElevationElements()) {
        calculateSuperElevationParams(run);
        resetRecords(ids);
    }

    // Every result handed to a record is forgotten by the run at once, so
    // that a later calculator that fails cannot delete what a record owns.
    auto handOver = [&run](TqRsAppliedSubassembly* record) {
        // With no record to take them, the results are deleted, not just forgotten.
        if (record)
            run.setAppliedSubassembly(record);
        else
            run.deletePointsShapesLinks();
        run.clearPointsShapesLinks();
        forgetOutputs(run, false);
    };

    ZcArray<TqCrMarkerPoint> markers;
    // Base point of the first offset, to which the later offsets are relative. It lives outside
    // the passes because its subassembly is skipped once calculated, while others may still need
    // the value.
    ZcGePoint2d firstOffsetBase(0, 0);
    for (bool computed = true; computed;) {
        computed = false;
        for (int i = 0; i < m_assembly->offsetsCount(); ++i) {
            const TqRsAssemblyOffset* offset = m_assembly->offsetAt(i);
            for (int g = 0; g < offset->numGroups(); ++g) {
                const TqRsAssemblyGroup* group = offset->groupAt(g);
                for (int s = 0; s < group->numSubassemblies(); ++s) {
                    const ZcDbObjectId id = group->subassemblyIdAt(s);
                    TqRsAppliedSubassembly* record = appliedSubassembly(id);
                    // A record marked in an earlier pass is done; this is also what makes the
                    // passes come to an end.
                    if (record && record->isUpdated()) continue;
                    TqDbSubassembly* entity = findOpenedDbSubassembly(id);
                    if (!entity || !entity->appliedSubassembly()) continue;
                    TqRsAppliedSubassembly* own = entity->appliedSubassembly();

                    run.setSubassemblyId(id);
                    run.setTargets(targets);
                    if (!markers.isEmpty()) run.setMarkerPoints(markers);
                    TqCrParamValueMap params;
                    own->getParamsChanged(params, 1, 0);
                    // Redefined values overwrite by key: a width of 3.5 on the entity and 4.0 on
                    // the record gives 4.0 on update and 3.5 on create.
                    if (!create && record) {
                        TqCrParamValueMap redefined;
                        record->getParamsChanged(redefined, 1, 1);
                        for (POSITION at = redefined.GetStartPosition(); at;) {
                            CString key;
                            TqRsParamValue* value = nullptr;
                            redefined.GetNextAssoc(at, key, value);
                            params.SetAt(key, value);
                        }
                    }
                    run.setInputParameters(params);
                    TqCrSubassembly* calculator =
                        tqcrSubassemblyBaseClass(entity->subassemblyBaseClassName());

                    const TqDbSubassembly::BasePointLink link = entity->basePointLink();
                    bool done = false;
                    if (link.baseSubassemblyId.isNull()) {
                        // Shift entries and offset targets both name the
                        // offset by its number, which survives removing an
                        // offset before it.
                        const int number = offset->assemblyOffsetNumber();
                        // The order matters. An entry in m_shifts replaces the offset's own
                        // position, the first offset's base is added, a target then replaces the
                        // sum, and the link's shift comes last. For (10, 0) with a first base of
                        // (0.5, 0.2), a target offset of 12 and a shift of (0, -0.1), the result
                        // runs (10.5, 0.2), (12, 0.2), (12, 0.1).
                        ZcGePoint2d base = offset->offsetElevation();
                        ZcGePoint2d replaced;
                        if (m_shifts.Lookup(number, replaced)) base = replaced;
                        if (i > 0) base += firstOffsetBase.asVector();
                        double value = 0.0;
                        if (run.getShiftedAssemblyTargetOffset(number, value)) base.x = value;
                        if (run.getShiftedAssemblyTargetElevation(number, value)) base.y = value;
                        base += link.shift;
                        if (i == 0) firstOffsetBase = base;
                        run.setSubassemblyBasePoint(base);
                        done = calculator && calculator->calculate(run);
                    } else {
                        const TqRsAppliedSubassembly* baseRecord =
                            appliedSubassembly(link.baseSubassemblyId);
                        // A record not yet updated in this run was emptied by resetRecords, so its
                        // points cannot serve as a base.
                        const bool baseReady = baseRecord && baseRecord->isUpdated();
                        const TqRsCorridorPoint* basePoint =
                            baseReady ? baseRecord->pointByNumber(link.pointNumber) : nullptr;
                        if (basePoint) {
                            run.setSubassemblyBasePoint(basePoint->asPoint2d() + link.shift);
                            done = calculator && calculator->calculate(run);
                        } else if (calculator &&
                                   calculator->canBeCalculatedWithoutBaseSubassembly(run)) {
                            // Run where the state's base point stands; a
                            // failure waits like any other.
                            done = calculator->calculate(run);
                        } else {
                            // Waits for a later pass, in which the base may have been calculated.
                            continue;
                        }
                    }
                    // No record took these results, so the values are deleted as well. The flag
                    // computed stays as it was, so a subassembly that keeps failing cannot keep
                    // the loop alive.
                    if (!done) {
                        run.deletePointsShapesLinks();
                        forgetOutputs(run, true);
                        continue;
                    }
                    computed = true;
                    if (stopAtSubassembly && id == subassemblyId) {
                        // Asked before handOver, while the run still holds the results.
                        m_distanceToSurface = calculator->distanceToSurface(run);
                        handOver(record);
                        if (!wasOpened) closeSubassemblies();
                        return true;
                    }
                    if (!record) {
                        record = new TqRsAppliedSubassembly();
                        record->setBaseSubassemblyId(id);
                        addAppliedSubassembly(record, 1);
                    }
                    // Must precede handOver: a record's add methods replace an element's codes
                    // with those kept under its number.
                    record->setCodesChangedFromAppliedSubassembly(own);
                    if (calculator->className() == kMarkerPointClass) {
                        // Read before handOver clears the run's points; a marker without points
                        // stands at its base point.
                        const ZcGePoint2d at = run.pointsCont() > 0 ? run.pointAt(0)->asPoint2d()
                                                                    : run.subassemblyBasePoint();
                        markers.append(TqCrMarkerPoint(entity->name(), at));
                    }
                    handOver(record);
                    // From here on other subassemblies may hang on this record's points.
                    record->setUpdated(true);
                }
            }
        }
    }
    if (!wasOpened) closeSubassemblies();
    // True says that the run took place; subassemblies whose base never came or whose calculator
    // failed are simply left without results.
    return true;
}

// Deletes the output values when a failed calculation leaves them without an owner; otherwise
// drops the pointers alone, because a record holds the values.
void TqRsAppliedAssembly::forgetOutputs(TqCrCalculatedState& run, bool deleteThem) {
    if (deleteThem) {
        for (POSITION at = run.m_outputParams.GetStartPosition(); at;) {
            CString key;
            TqRsParamValue* value = nullptr;
            run.m_outputParams.GetNextAssoc(at, key, value);
            delete value;
        }
    }
    run.m_outputParams.RemoveAll();
}
