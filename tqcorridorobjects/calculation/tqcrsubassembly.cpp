/*
 * Gives the fallback answers a calculator inherits: empty target and parameter lists, no surface
 * distance, no grips and no dimensions. A derived calculator has to supply calculate() and
 * className() itself and overrides the rest only where it has something to offer. The bodies read
 * neither their arguments nor the instance, so the defaults are the same for every station and
 * drawing. The one real algorithm is getCodesFromString(), a helper for derived classes that
 * splits a typed list of codes.
 */
#include "tqcorridorobjects/tqcrsubassembly.h"

TqCrSubassembly::TqCrSubassembly() = default;

TqCrSubassembly::TqCrSubassembly(const TqCrSubassembly& /*other*/) {}

TqCrSubassembly& TqCrSubassembly::operator=(const TqCrSubassembly& /*other*/) {
    return *this;
}

TqCrSubassembly::~TqCrSubassembly() = default;

TqCr::SubassemblyType TqCrSubassembly::type() const {
    return TqCr::kSubassemblyGeneral;
}

void TqCrSubassembly::GetTargets(ZcArray<TqRsTarget*>& targets,
                                 const TqCrCalculatedState& /*state*/) const {
    // The array may arrive filled from an earlier call, so it is emptied rather than left alone.
    // Only the pointers are dropped: the targets they point to are not deleted here, so someone
    // else must still hold them.
    targets.setLogicalLength(0);
    targets.setPhysicalLength(0);
}

void TqCrSubassembly::GetInputParameters(ZcArray<TqCrParam>& params, bool /*flag*/) const {
    params.setLogicalLength(0);
}

void TqCrSubassembly::GetOutputParameters(const TqRsAppliedSubassembly* /*applied*/,
                                          ZcArray<TqCrParam>& params) const {
    params.setLogicalLength(0);
}

void TqCrSubassembly::GetGripPontsParameters(ZcArray<TqCrParam>& params) const {
    params.setLogicalLength(0);
}

bool TqCrSubassembly::hasDistanceToSurface() const {
    return false;
}

double TqCrSubassembly::distanceToSurface(const TqCrCalculatedState& /*state*/) const {
    // Goes with hasDistanceToSurface() answering false. It is an ordinary finite number, so a
    // caller has to ask that method first or compare against this value.
    return 1e20;
}

bool TqCrSubassembly::canBeCalculatedWithoutBaseSubassembly(
    const TqCrCalculatedState& /*state*/) const {
    return false;
}

Zcad::ErrorStatus TqCrSubassembly::getGripPoints(const TqRsAppliedSubassembly* /*applied*/,
                                                 ZcArray<GripData>& /*grips*/,
                                                 double /*viewUnitSize*/, int /*gripSize*/,
                                                 const ZcGeVector3d& /*viewDirection*/,
                                                 int /*bitFlags*/, Mode /*mode*/) const {
    return Zcad::eNotImplementedYet;
}

Zcad::ErrorStatus TqCrSubassembly::moveGripPointAt(TqRsAppliedSubassembly* /*applied*/,
                                                   const GripData& /*grip*/,
                                                   const ZcGeVector3d& /*offset*/, int /*bitFlags*/,
                                                   Mode /*mode*/) const {
    return Zcad::eNotImplementedYet;
}

bool TqCrSubassembly::grip_worldDraw(const TqRsAppliedSubassembly* /*applied*/,
                                     const GripData& /*grip*/, ZcGiWorldDraw* /*draw*/,
                                     const ZcDbObjectId& /*entityId*/,
                                     ZcDbGripOperations::DrawType /*drawType*/,
                                     ZcGePoint3d* /*imageGripPoint*/, double /*gripSize*/,
                                     Mode /*mode*/) const {
    return false;
}

ZcDbDimension* TqCrSubassembly::dim_gripDimensionFunc(
    TqRsAppliedSubassembly* /*applied*/, const GripData& /*grip*/, const ZcDbObjectId& /*entityId*/,
    ZcDbDimDataPtrArray& /*dimData*/, DimDataSetValueFuncPtr /*setValue*/, double /*dimScale*/,
    void* /*appData*/, Mode /*mode*/) {
    return nullptr;
}

ZcGeVector3d TqCrSubassembly::dim_setDimValueFunc(TqRsAppliedSubassembly* /*applied*/,
                                                  const GripData& /*grip*/, double /*newValue*/,
                                                  const ZcGeVector3d& /*offset*/, Mode /*mode*/) {
    return ZcGeVector3d(1, 0, 0);
}

void TqCrSubassembly::dim_changeText(const TqRsAppliedSubassembly* /*applied*/,
                                     const GripData& /*grip*/, ZcDbDimension* /*dimension*/,
                                     Mode /*mode*/) {}

// Each pass cuts the text at its first comma, so the loop ends because the rest shrinks by at
// least that comma. For " A, B,,C" the passes append "A", "B", an empty code and then "C".
void TqCrSubassembly::getCodesFromString(const CString& text, ZcArray<CString>& codes) {
    CString rest = text;
    rest.Trim();
    while (!rest.IsEmpty()) {
        const int comma = rest.Find(L',');
        if (comma < 0) {
            codes.append(rest);
            break;
        }
        CString code = rest.Left(comma);
        code.Trim();
        codes.append(code);
        rest = rest.Mid(comma + 1);
        // Trimming before the loop test is what makes a closing comma add nothing: after "A" is
        // taken from "A, " the rest is a blank, becomes empty here and ends the loop.
        rest.Trim();
    }
}
