// The subassembly's own calculation: placed on its base point and computed
// by its calculator in mode 0; the queries on the computed points, the codes
// it uses and their copying between subassemblies of one calculator class.
#include "tqcorridorobjects/tqcrcalculatedstate.h"
#include "tqcorridorobjects/tqcrmarkerpoint.h"
#include "tqcorridorobjects/tqcrsubassembly.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsappliedsubassembly.h"
#include "tqcorridorobjects/tqrstarget.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// The first five characters of a code parameter's key.
constexpr const wchar_t* kCodesKeyPrefix = L"codes";

// Compares with what the list already holds as well as with codes added in this call. "Top"
// followed by "top" leaves only "Top", the spelling met first.
void appendCodesOnce(ZcArray<CString>& list, const ZcArray<CString>& codes) {
    for (const CString& code : codes) {
        bool held = false;
        for (const CString& other : list)
            if (other.CompareNoCase(code) == 0) {
                held = true;
                break;
            }
        if (!held) list.append(code);
    }
}

}  // namespace

void TqDbSubassembly::calculate() {
    assertWriteEnabled();
    if (!subassemblyBaseClass()) return;
    if (m_assemblyId.isNull()) {
        calculateInAssembly(nullptr);
        return;
    }
    // A failed open, for instance because the assembly is already open for write, still
    // calculates, but with no assembly to take the offset position or marker points from.
    ZcDbObjectPointer<TqDbAssembly> assembly(m_assemblyId, ZcDb::kForRead);
    calculateInAssembly(assembly.openStatus() == Zcad::eOk ? assembly.object() : nullptr);
}

// Sets the insertion point first, then runs the calculator from it.
void TqDbSubassembly::calculateInAssembly(const TqDbAssembly* assembly) {
    assertWriteEnabled();
    if (!subassemblyBaseClass()) return;
    // No base subassembly: the shift counts from the origin without an assembly, or from the
    // numbered offset with one. With an offset at (10, 0) and a shift of (2, -0.5) the position is
    // (12, -0.5). If there is an assembly id but the assembly was not opened, the previous
    // position is kept.
    if (m_link.baseSubassemblyId.isNull()) {
        if (m_assemblyId.isNull())
            m_position = ZcGePoint2d(m_link.shift.x, m_link.shift.y);
        else if (assembly)
            m_position =
                assembly->assemblyOffsetPosition(m_link.assemblyOffsetNumber) + m_link.shift;
    } else {
        // The point is taken from the base's last result, so the base has to be calculated before
        // what hangs on it. A base that cannot be opened does not stop the calculation, which then
        // runs from the previous position.
        ZcDbObjectPointer<TqDbSubassembly> base(m_link.baseSubassemblyId, ZcDb::kForRead);
        if (base.openStatus() == Zcad::eOk) {
            const TqRsCorridorPoint* point = base->pointByNumber(m_link.pointNumber);
            // Without the linked point the last result stays.
            if (!point) return;
            m_position = point->asPoint2d() + m_link.shift;
        }
    }
    TqCrCalculatedState state(objectId(), TqCrCalculatedState::kCalculateSubassembly);
    calculateCalcState(state, assembly);
    // Has to come after calculateCalcState, which assigns a fresh state and so drops whatever was
    // set on it before.
    state.setAppliedSubassembly(m_applied);
    m_applied->setBaseSubassemblyId(objectId());
}

void TqDbSubassembly::calculateCalcState(TqCrCalculatedState& state) const {
    assertReadEnabled();
    ZcDbObjectPointer<TqDbAssembly> assembly(m_assemblyId, ZcDb::kForRead);
    calculateCalcState(state, assembly.openStatus() == Zcad::eOk ? assembly.object() : nullptr);
}

// Fills the state from the stored values and the current m_position, then runs the calculator. It
// does not work out the position from the link; calculateInAssembly has done that by the time it
// calls this.
void TqDbSubassembly::calculateCalcState(TqCrCalculatedState& state,
                                         const TqDbAssembly* assembly) const {
    TqCrSubassembly* calculator = subassemblyBaseClass();
    if (!calculator) return;
    state = TqCrCalculatedState(objectId(), TqCrCalculatedState::kCalculateSubassembly);
    state.setSubassemblyId(objectId());
    TqCrParamValueMap values;
    m_applied->getParamsChanged(values, 1, 0);
    state.setInputParameters(values);
    state.setSubassemblyBasePoint(m_position);
    // Without an assembly the calculator runs with no marker points set.
    if (assembly) {
        ZcArray<TqCrMarkerPoint> markers;
        assembly->getMarkerPoints(markers);
        state.setMarkerPoints(markers);
    }
    calculator->calculate(state);
}

TqRsCorridorPoint* TqDbSubassembly::pointByNumber(int number) const {
    assertReadEnabled();
    return m_applied->pointByNumber(number);
}

// Has no fallback to point 10000 as pointByNumber does: with points 1, 2 and 10000, asking for 7
// gives the position.
ZcGePoint2d TqDbSubassembly::point2dByNumber(int number) const {
    assertReadEnabled();
    for (const TqRsCorridorPoint* point : m_applied->points())
        if (point->number() == number) return point->asPoint2d();
    return m_position;
}

int TqDbSubassembly::numberOfClosestPointTo(const ZcGePoint2d& at) const {
    assertReadEnabled();
    int number = 0;
    double nearest = 0.0;
    bool any = false;
    for (const TqRsCorridorPoint* point : m_applied->points()) {
        const double distance = point->asPoint2d().distanceTo(at);
        // The first point is taken whatever its distance, and the strict comparison keeps the
        // earlier of two equal ones: distances 3, 1, 1 give the second point's number.
        if (!any || distance < nearest) {
            any = true;
            nearest = distance;
            number = point->number();
        }
    }
    return number;
}

void TqDbSubassembly::getInformationOfClosestElementTo(const ZcGePoint2d& point,
                                                       TqCr::SubassemblyElementType& type,
                                                       CString& name) const {
    assertReadEnabled();
    double distance = 1e20;
    m_applied->getInformationOfClosestElementTo(point, type, name, distance);
}

void TqDbSubassembly::getCodes(ZcArray<CString>& pointCodes, ZcArray<CString>& linkCodes,
                               ZcArray<CString>& shapeCodes, int clear) const {
    assertReadEnabled();
    // Done before the calculator check, so a caller passing clear gets empty arrays even without a
    // calculator. With clear 0, codes from several subassemblies can be gathered in the same
    // arrays.
    if (clear) {
        pointCodes.setLogicalLength(0);
        linkCodes.setLogicalLength(0);
        shapeCodes.setLogicalLength(0);
    }
    if (!subassemblyBaseClass()) return;
    for (const TqRsCorridorPoint* point : m_applied->points()) {
        ZcArray<CString> codes;
        // The element's own codes are used only when the applied subassembly has no override for
        // its number. Shapes below have no such lookup.
        if (!m_applied->getPointCodes(point->number(), codes)) point->getCodes(codes);
        appendCodesOnce(pointCodes, codes);
    }
    for (const TqRsCorridorLink* link : m_applied->links()) {
        ZcArray<CString> codes;
        if (!m_applied->getLinkCodes(link->number(), codes)) link->getCodes(codes);
        appendCodesOnce(linkCodes, codes);
    }
    for (const TqRsCorridorShape* shape : m_applied->shapes()) {
        ZcArray<CString> codes;
        for (int i = 0; i < shape->codesCount(); ++i) codes.append(shape->codeAt(i));
        appendCodesOnce(shapeCodes, codes);
    }
}

void TqDbSubassembly::copyCodes(TqDbSubassembly* source) {
    assertWriteEnabled();
    if (!source || source == this) return;
    const TqCrSubassembly* mine = subassemblyBaseClass();
    const TqCrSubassembly* theirs = source->subassemblyBaseClass();
    // Matched by the calculators' class names, because codes of another class would belong to a
    // different set of points and links.
    if (!mine || !theirs || mine->className() != theirs->className()) return;
    const TqRsAppliedSubassembly* from = source->appliedSubassembly();
    const int points = m_applied->points().length();
    for (int i = 0; i < points; ++i) {
        ZcArray<CString> codes;
        // Where the source has no override, an empty list is still passed on and the entry is not
        // skipped.
        if (!from->getPointCodes(i, codes)) codes.setLogicalLength(0);
        m_applied->setPointCodes(i, codes);
    }
    const int links = m_applied->links().length();
    for (int i = 0; i < links; ++i) {
        ZcArray<CString> codes;
        if (!from->getLinkCodes(i, codes)) codes.setLogicalLength(0);
        m_applied->setLinkCodes(i, codes);
    }
    TqCrParamValueMap values;
    from->getParamsChanged(values, 1, 0);
    // An empty map starts at a null position, so the loop does not run; GetNextAssoc advances the
    // position and makes it null after the last entry.
    for (POSITION at = values.GetStartPosition(); at;) {
        CString key;
        TqRsParamValue* value = nullptr;
        values.GetNextAssoc(at, key, value);
        // Letter case is ignored: "CodesTop" is copied, "Width" is not, and a key shorter than
        // five characters cannot match. The value is copied, so that the two subassemblies do not
        // share one record.
        if (value && key.Left(5).CompareNoCase(kCodesKeyPrefix) == 0)
            m_applied->addParamChanged(value, 1);
    }
}

// Asks the calculator first, which avoids building targets when it does not measure to a surface.
int TqDbSubassembly::hasDistanceToSurface() const {
    assertReadEnabled();
    const TqCrSubassembly* calculator = subassemblyBaseClass();
    if (!calculator || !calculator->hasDistanceToSurface()) return 0;
    ZcArray<TqRsTarget*> targets;
    getTargets(targets, nullptr);
    int answer = 0;
    // There is no early exit once a surface target is found, because the targets belong to this
    // method and each has to be deleted.
    for (TqRsTarget* target : targets) {
        if (target->type() == TqRsTarget::kTargetSurface) answer = 1;
        delete target;
    }
    return answer;
}
