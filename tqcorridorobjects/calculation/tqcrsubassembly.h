#pragma once
// The base of the subassembly calculators outside modules register by class
// name: from the parameters, the base point and the targets of one station
// a calculator computes the points, links and shapes of one subassembly. The
// registry owns every instance and deletes it through the virtual
// destructor; one instance serves every subassembly of its class in every
// drawing, so everything a call needs arrives in its arguments.
#include "tqcorridorobjects/tqcrcalculatedstate.h"
#include "tqcorridorobjects/tqcrglobals.h"
#include "tqcorridorobjects/tqcrparam.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ed/zdbdimdata.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgepoint3d.h"
#include "zrx/ge/zcgevector3d.h"
#include "zrx/rx/zcarray.h"
#include "zrx/rx/zrxerrorstatus.h"

class TqRsAppliedSubassembly;
class TqRsTarget;
class ZcDbDimension;
class ZcGiWorldDraw;

class TqCrSubassembly {
public:
    // One grip of a calculator: its own number and the position (offset,
    // elevation) in section coordinates, before any view scaling.
    struct GripData {
        int number = 0;
        ZcGePoint2d point;
    };
    using Mode = TqCrCalculatedState::CalculateMode;

    // The operations in the order outside calculators were built against;
    // the bodies are the defaults a calculator overrides where it can.
    virtual TqCr::SubassemblyType type() const;
    virtual void GetTargets(ZcArray<TqRsTarget*>& targets, const TqCrCalculatedState& state) const;
    virtual void GetInputParameters(ZcArray<TqCrParam>& params, bool flag) const;
    virtual void GetOutputParameters(const TqRsAppliedSubassembly* applied,
                                     ZcArray<TqCrParam>& params) const;
    virtual void GetGripPontsParameters(ZcArray<TqCrParam>& params) const;
    virtual bool hasDistanceToSurface() const;
    // 1e20: no distance.
    virtual double distanceToSurface(const TqCrCalculatedState& state) const;
    virtual bool calculate(TqCrCalculatedState& state) = 0;
    virtual bool canBeCalculatedWithoutBaseSubassembly(const TqCrCalculatedState& state) const;
    // The registry's key.
    virtual CString className() const = 0;
    // Status 1 (not implemented) and the array untouched unless overridden.
    virtual Zcad::ErrorStatus getGripPoints(const TqRsAppliedSubassembly* applied,
                                            ZcArray<GripData>& grips, double viewUnitSize,
                                            int gripSize, const ZcGeVector3d& viewDirection,
                                            int bitFlags, Mode mode) const;
    virtual Zcad::ErrorStatus moveGripPointAt(TqRsAppliedSubassembly* applied, const GripData& grip,
                                              const ZcGeVector3d& offset, int bitFlags,
                                              Mode mode) const;
    virtual bool grip_worldDraw(const TqRsAppliedSubassembly* applied, const GripData& grip,
                                ZcGiWorldDraw* draw, const ZcDbObjectId& entityId,
                                ZcDbGripOperations::DrawType drawType, ZcGePoint3d* imageGripPoint,
                                double gripSize, Mode mode) const;
    virtual ZcDbDimension* dim_gripDimensionFunc(TqRsAppliedSubassembly* applied,
                                                 const GripData& grip, const ZcDbObjectId& entityId,
                                                 ZcDbDimDataPtrArray& dimData,
                                                 DimDataSetValueFuncPtr setValue, double dimScale,
                                                 void* appData, Mode mode);
    // The unit X vector unless overridden.
    virtual ZcGeVector3d dim_setDimValueFunc(TqRsAppliedSubassembly* applied, const GripData& grip,
                                             double newValue, const ZcGeVector3d& offset,
                                             Mode mode);
    virtual void dim_changeText(const TqRsAppliedSubassembly* applied, const GripData& grip,
                                ZcDbDimension* dimension, Mode mode);
    virtual ~TqCrSubassembly();

    CString name() const { return m_name; }
    void setName(const CString& name) { m_name = name; }

protected:
    TqCrSubassembly();
    // A copy starts without a display name, and assignment keeps the
    // target's: the name belongs to the registered instance.
    TqCrSubassembly(const TqCrSubassembly& other);
    TqCrSubassembly& operator=(const TqCrSubassembly& other);

    // Appends the comma-separated codes of the text, each trimmed; a blank
    // text appends nothing, two commas in a row an empty code, a comma at
    // the end nothing. The codes already in the array stay.
    static void getCodesFromString(const CString& text, ZcArray<CString>& codes);

private:
    CString m_name;
};
