/*
 * Supplies default values for a slope settings block, checks single values before they are stored,
 * and files the block to and from a drawing. The style defaults build on the slope defaults, which
 * take both linetypes from the working drawing at the moment of the call. Setters that return a
 * status leave the field as it was when they refuse a value. Writing and reading must follow one
 * field order, since the record holds bare values with nothing to identify them.
 */
#include "tqtopoplanobjects/tqdbslope2dsettings.h"

#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdblineweight.h"

ZcDbObjectId tqtpWorkingContinuousLinetype() {
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* db = services ? services->workingDatabase() : nullptr;
    return db ? db->continuousLinetype() : ZcDbObjectId();
}

TqDbSlope2dSettings TqDbSlope2dSettings::slopeDefaults() {
    TqDbSlope2dSettings settings;
    settings.linetypeUp = settings.linetypeDown = tqtpWorkingContinuousLinetype();
    return settings;
}

TqDbSlope2dSettings TqDbSlope2dSettings::styleDefaults() {
    TqDbSlope2dSettings settings = slopeDefaults();
    settings.lengthLong = 100.0;
    settings.lengthShort = 4.0;
    settings.backgroundFill = 1;
    return settings;
}

// Only the low byte is compared and stored: with `largest` 2, a value of 257 is taken as 1, while
// -1 becomes 255 and is refused.
Zcad::ErrorStatus TqDbSlope2dSettings::setEnumeration(std::uint8_t& field, int value, int largest) {
    const int low = value & 0xFF;
    if (low > largest) return Zcad::eInvalidInput;
    field = static_cast<std::uint8_t>(low);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbSlope2dSettings::setStepShading(double step) {
    // Written as a negated comparison so that NaN is refused along with zero and negative steps.
    if (!(step > 0.0)) return Zcad::eInvalidInput;
    stepShading = step;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbSlope2dSettings::setLineWeight(ZcDb::LineWeight& field,
                                                     ZcDb::LineWeight weight) {
    if (!zcdbIsValidLineWeight(weight)) return Zcad::eInvalidInput;
    field = weight;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbSlope2dSettings::setLinetype(ZcDbObjectId& field, const wchar_t* name) {
    // The lookup fills a local id, so a failed one cannot disturb the field.
    ZcDbObjectId id;
    const Zcad::ErrorStatus es = tqdbGetLinetypeIdFromString(name, id);
    if (es == Zcad::eOk) field = id;
    return es;
}

void TqDbSlope2dSettings::setWeedAngle(double angle) {
    // NaN fails both comparisons and is ignored too; the caller gets no sign that the old angle
    // stayed.
    if (angle >= 0.0 && angle <= kMaxWeedAngle) weedAngle = angle;
}

// The order here is the record format and differs from the member order: both lengths go before
// the step. A new field belongs at the end, with a matching `Extent` for records that lack it.
void TqDbSlope2dSettings::dwgOutFields(ZcDbDwgFiler* filer) const {
    filer->writeInt8(static_cast<std::int8_t>(slopeType));
    filer->writeInt8(static_cast<std::int8_t>(buildMethod));
    filer->writeInt8(static_cast<std::int8_t>(shadeDirection));
    filer->writeInt8(static_cast<std::int8_t>(shadeDeadMethod));
    filer->writeInt8(static_cast<std::int8_t>(percentMethodLong));
    filer->writeInt8(static_cast<std::int8_t>(percentMethodShort));
    filer->writeDouble(lengthLong);
    filer->writeDouble(lengthShort);
    filer->writeDouble(stepShading);
    filer->writeInt32(lineWeightUp);
    filer->writeInt32(lineWeightDown);
    filer->writeInt32(lineWeightLong);
    filer->writeInt32(lineWeightShort);
    filer->writeHardPointerId(linetypeUp);
    filer->writeHardPointerId(linetypeDown);
    filer->writeInt32(backgroundFill);
    filer->writeDouble(weedAngle);
}

Zcad::ErrorStatus TqDbSlope2dSettings::dwgInFields(ZcDbDwgFiler* filer, Extent extent) {
    std::uint8_t* const enumerations[] = {&slopeType,         &buildMethod,
                                          &shadeDirection,    &shadeDeadMethod,
                                          &percentMethodLong, &percentMethodShort};
    for (std::uint8_t* field : enumerations) filer->readUInt8(field);
    filer->readDouble(&lengthLong);
    filer->readDouble(&lengthShort);
    filer->readDouble(&stepShading);
    for (ZcDb::LineWeight* field :
         {&lineWeightUp, &lineWeightDown, &lineWeightLong, &lineWeightShort}) {
        std::int32_t weight = 0;
        filer->readInt32(&weight);
        *field = static_cast<ZcDb::LineWeight>(weight);
    }
    ZcDbHardPointerId up, down;
    filer->readHardPointerId(&up);
    filer->readHardPointerId(&down);
    linetypeUp = up;
    linetypeDown = down;
    // Fields beyond the extent are not read and keep their present values: `kToBackgroundFill`
    // reads the fill but leaves `weedAngle` alone. Asking for more than the record holds would
    // take in data that follows the block.
    if (extent != Extent::kToToeLinetype) filer->readInt32(&backgroundFill);
    if (extent == Extent::kWhole) filer->readDouble(&weedAngle);
    // Single reads are not checked, so a failure shows only here, when fields may already have
    // been overwritten.
    return filer->filerStatus();
}
