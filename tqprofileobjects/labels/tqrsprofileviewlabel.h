#pragma once
// TqRsProfileViewLabel: a view label as older drawings kept it, a record
// inside the view's label set rather than an entity of its own: a
// station-elevation label at one point or a grade label between two, with
// up to two profiles. The module turns these records into label entities
// when such a drawing is loaded.
#include <cstdint>

#include "tqprofileobjects/tqpfglobals.h"
#include "tqstyles/tqrslabel.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"

class TqRsProfileViewLabel : public TqRsLabel {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    explicit TqRsProfileViewLabel(ZcDbObject* owner = nullptr);
    TqRsProfileViewLabel(const TqRsProfileViewLabel& other);
    TqRsProfileViewLabel& operator=(const TqRsProfileViewLabel& other);
    ~TqRsProfileViewLabel() override;

    TqPf::StyleType type() const;
    // Only the two view label kinds (81, 82) are taken; others are ignored.
    void setType(TqPf::StyleType type);
    // Points are (station, elevation).
    ZcGePoint2d positionSE() const;
    void setPositionSE(const ZcGePoint2d& point);
    ZcGePoint2d startSE() const;
    void setStartSE(const ZcGePoint2d& point);
    ZcGePoint2d endSE() const;
    void setEndSE(const ZcGePoint2d& point);
    ZcGePoint2d middleSE() const;
    // Exchanges the start and end points.
    void swap();
    // The stored id when null or when it opens as a profile; null otherwise.
    ZcDbObjectId profile1() const;
    void setProfile1(const ZcDbObjectId& id);
    ZcDbObjectId profile2() const;
    void setProfile2(const ZcDbObjectId& id);

    void drawLabel(ZcGiWorldDraw* draw, TqDbLabelStyle* style, ZcDbEntity* entity) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    // A version past 1 is refused (eMakeMeProxy).
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

private:
    std::uint8_t m_type = TqPf::kStyleViewLabelStationElevation;
    ZcGePoint2d m_positionSE;
    ZcGePoint2d m_startSE;
    ZcGePoint2d m_endSE;
    ZcDbObjectId m_profile1;
    ZcDbObjectId m_profile2;
};
