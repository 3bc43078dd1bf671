#pragma once
// What the two material quantity tables share: their settings with the
// filing of them, and the walk over the quantity values that the source
// objects carry, in the order of the drawing's registry.
#include <cstdint>
#include <functional>

#include "tqstyles/tqdbtabledata.h"
#include "tqtopoplanobjects/tqtpquantitysettings.h"

class TqRsQuantityDefinition;
class TqRsQuantityValue;
class TqDbQuantityDataRegistry;

namespace tqtp {

// One value of a source object that the table takes.
struct QuantityContribution {
    const TqRsQuantityDefinition* definition = nullptr;
    const TqDbQuantityDataRegistry* registry = nullptr;
    ZcDbObjectId object;
    const TqRsQuantityValue* value = nullptr;
    // The quantity, and the object's plan and 3D length and area (-1e20
    // where it has none).
    double quantity = 0.0;
    double length = -1e20;
    double length3d = -1e20;
    double area = -1e20;
};

// Walks the definitions of the working drawing's registry that the list
// names, in registry order, and for each the source objects (the gathered
// list) that carry it with a readable value of an allowed attach type:
// `contribute` per value, `definitionDone` after each listed definition.
// With `measure` false the quantity and measures are not worked out. False,
// and the failure reported as `source` and `line`, when the registry does
// not open.
bool quantityWalk(const QuantityTableSettings& settings, bool measure, const wchar_t* source,
                  int line, const std::function<void(const QuantityContribution&)>& contribute,
                  const std::function<void(const TqRsQuantityDefinition&)>& definitionDone = {});

}  // namespace tqtp
