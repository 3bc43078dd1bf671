#pragma once
// One layer of a borehole's log: the engineering-geological element crossed
// and the layer's thickness (its power). Layers carry no depth of their own:
// a layer starts where the one before it in the borehole's list ends, the
// first at the ground, so the elevations are derived from the owner.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectid.h"

class TqDbGeologyBorehole;

class TqRsGeologyBoreholeElement : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsGeologyBoreholeElement(ZcDbObject* owner = nullptr);
    TqRsGeologyBoreholeElement(const TqRsGeologyBoreholeElement& other);
    TqRsGeologyBoreholeElement& operator=(const TqRsGeologyBoreholeElement& other);
    ~TqRsGeologyBoreholeElement() override;

    ZcDbObjectId elementId() const;
    void setElementId(const ZcDbObjectId& id);
    double power() const;
    // A power that is not a finite number is refused (eInvalidInput) and the
    // layer keeps its own: the borehole's reader would refuse it.
    [[nodiscard]] Zcad::ErrorStatus setPower(double power);

    TqDbGeologyBorehole* ownerBorehole() const;

    // The owner's ground elevation less the powers of the layers before this
    // one (this very record, not its element) in the owner's list. A record
    // without owner, or outside its owner's list, answers -1e20.
    double elevationUpperAbsolute() const;
    double elevationBottomAbsolute() const;
    double elevationUpperRelative() const;
    double elevationBottomRelative() const;

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    ZcDbObjectId m_elementId;
    double m_power = 0.0;
};
