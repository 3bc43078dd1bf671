#pragma once
// One sample taken from a borehole: its depth below the ground, its kind and
// its number within the borehole (-1 while it has none).
#include <cstdint>

#include "tqgeologyobjects/tqgoglobals.h"
#include "tqobjects/tqrsobject.h"
#include "zrx/db/zdbdwgfiler.h"

class TqDbGeologyBorehole;

class TqRsGeologyBoreholeProbe : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr std::int32_t kNoNumber = -1;

    explicit TqRsGeologyBoreholeProbe(ZcDbObject* owner = nullptr);
    TqRsGeologyBoreholeProbe(const TqRsGeologyBoreholeProbe& other);
    TqRsGeologyBoreholeProbe& operator=(const TqRsGeologyBoreholeProbe& other);
    ~TqRsGeologyBoreholeProbe() override;

    double depth() const;
    // A depth that is not a finite number is refused (eInvalidInput) and the
    // record keeps its own: its reader would refuse it.
    [[nodiscard]] Zcad::ErrorStatus setDepth(double depth);
    TqGo::ProbeType probeType() const;
    void setProbeType(TqGo::ProbeType type);
    std::int32_t number() const;
    void setNumber(std::int32_t number);

    TqDbGeologyBorehole* ownerBorehole() const;

    double elevationRelative() const;
    double elevationAbsolute() const;

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    double m_depth = 0.0;
    TqGo::ProbeType m_probeType = TqGo::kProbeUndisturbed;
    std::int32_t m_number = kNoNumber;
};
