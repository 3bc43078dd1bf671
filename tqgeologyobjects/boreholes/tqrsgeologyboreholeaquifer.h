#pragma once
// One observation of an aquifer in a borehole: the depth of the water level
// below the ground and the date the water was found.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbdate.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectid.h"

class TqDbGeologyBorehole;

class TqRsGeologyBoreholeAquifer : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 2;

    // Found today: the date is the clock's at construction.
    explicit TqRsGeologyBoreholeAquifer(ZcDbObject* owner = nullptr);
    TqRsGeologyBoreholeAquifer(const TqRsGeologyBoreholeAquifer& other);
    TqRsGeologyBoreholeAquifer& operator=(const TqRsGeologyBoreholeAquifer& other);
    ~TqRsGeologyBoreholeAquifer() override;

    ZcDbObjectId aquiferId() const;
    void setAquiferId(const ZcDbObjectId& id);
    double depth() const;
    // A depth that is not a finite number is refused (eInvalidInput) and the
    // record keeps its own: its reader would refuse it.
    [[nodiscard]] Zcad::ErrorStatus setDepth(double depth);
    ZcDbDate detectionDate() const;
    void setDetectionDate(ZcDbDate date);
    // "dd.mm.y" (the year unpadded).
    CString detectionDateString() const;

    TqDbGeologyBorehole* ownerBorehole() const;

    double elevationRelative() const;
    double elevationAbsolute() const;

    // Version 1 had no date: a record read from it keeps its own.
    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

private:
    ZcDbObjectId m_aquiferId;
    double m_depth = 0.0;
    ZcDbDate m_detectionDate;
};
