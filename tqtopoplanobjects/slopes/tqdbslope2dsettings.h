#pragma once
// The settings block that a 2D slope keeps of its own and that a slope style
// hands to the slopes naming it: the kind of symbol, how and how densely its
// strokes are laid, their lengths, the lineweights and linetypes of crest and
// toe, the background fill and the thinning angle. Both classes check and
// file the block alike through this record.
#include <cstdint>

#include "zrx/db/zdbenums.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/rx/zrxerrorstatus.h"

class ZcDbDwgFiler;

class TqDbSlope2dSettings {
public:
    // What a slope without a style starts with, and what a new style does
    // (longer strokes and the background filled). Linetypes are the
    // continuous linetype of the working drawing (null without one).
    static TqDbSlope2dSettings slopeDefaults();
    static TqDbSlope2dSettings styleDefaults();

    // The largest thinning angle a setter takes (pi / 6).
    static constexpr double kMaxWeedAngle = 0.5235987755982988;

    // Enumerations are stored in 8 bits; a value whose low 8 bits exceed
    // `largest` is refused with eInvalidInput (3) and the field kept.
    [[nodiscard]] static Zcad::ErrorStatus setEnumeration(std::uint8_t& field, int value,
                                                          int largest);
    // Above 0 only.
    [[nodiscard]] Zcad::ErrorStatus setStepShading(double step);
    // A lineweight the host calls valid only.
    [[nodiscard]] static Zcad::ErrorStatus setLineWeight(ZcDb::LineWeight& field,
                                                         ZcDb::LineWeight weight);
    // The record of that name in the working drawing's linetype table; the
    // lookup's status (15, eNullObjectPointer, without a working drawing).
    [[nodiscard]] static Zcad::ErrorStatus setLinetype(ZcDbObjectId& field, const wchar_t* name);
    // Any non-zero value stores 1.
    void setBackgroundFill(int fill) { backgroundFill = fill != 0 ? 1 : 0; }
    // Values outside 0 to pi/6 are ignored.
    void setWeedAngle(double angle);

    // How much of the block a record carries: older slopes ended it after
    // the toe linetype or after the background fill.
    enum class Extent { kToToeLinetype, kToBackgroundFill, kWhole };
    // In filing order: the six enumerations (Int8), long length, short
    // length, step, the four lineweights (Int32), the two linetypes (hard
    // pointers), the background fill (Int32), the weed angle.
    void dwgOutFields(ZcDbDwgFiler* filer) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer, Extent extent = Extent::kWhole);

    std::uint8_t slopeType = 1;
    std::uint8_t buildMethod = 0;
    std::uint8_t shadeDirection = 0;
    std::uint8_t shadeDeadMethod = 2;
    std::uint8_t percentMethodLong = 0;
    std::uint8_t percentMethodShort = 0;
    double stepShading = 2.0;
    double lengthLong = 1e10;
    double lengthShort = 1.5;
    ZcDb::LineWeight lineWeightUp = ZcDb::kLnWtByLayer;
    ZcDb::LineWeight lineWeightDown = ZcDb::kLnWtByLayer;
    ZcDb::LineWeight lineWeightLong = ZcDb::kLnWtByLayer;
    ZcDb::LineWeight lineWeightShort = ZcDb::kLnWtByLayer;
    ZcDbObjectId linetypeUp;
    ZcDbObjectId linetypeDown;
    std::int32_t backgroundFill = 0;
    double weedAngle = 0.0;
};

// The continuous linetype of the host's working drawing; null without one.
ZcDbObjectId tqtpWorkingContinuousLinetype();
