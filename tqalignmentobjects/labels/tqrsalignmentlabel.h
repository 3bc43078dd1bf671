#pragma once
// One individually placed label of an alignment as older drawings kept it in
// the alignment's label set: at a station and offset, at a station on the
// alignment, at a point of intersection or on one plan element. The label set
// still reads such records; the module turns them into label entities.
#include <cstdint>

#include "tqalignmentobjects/tqagglobals.h"
#include "tqstyles/tqrslabel.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector2d.h"

class TqDbAlignmentLabelSet;

class TqRsAlignmentLabel : public TqRsLabel {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 2;

    explicit TqRsAlignmentLabel(ZcDbObject* owner = nullptr);
    // At a point of intersection (type 34).
    TqRsAlignmentLabel(const ZcDbObjectId& style, int indexPI, const ZcDbObjectId& alignment);
    // At a station and offset, or at a drawing point when fixedXY (type 38).
    TqRsAlignmentLabel(const ZcDbObjectId& style, const ZcGePoint2d& point, bool fixedXY);
    // On a plan element (types 40 to 43).
    TqRsAlignmentLabel(TqAg::StyleType type, const ZcDbObjectId& style, int entityNumber,
                       double entityParam);
    // At a station on the alignment (type 39).
    TqRsAlignmentLabel(const ZcDbObjectId& style, double station, const ZcDbObjectId& alignment,
                       const ZcDbObjectId& profile1, const ZcDbObjectId& profile2);
    TqRsAlignmentLabel(const TqRsAlignmentLabel& other);
    // Every field but the owning label set.
    TqRsAlignmentLabel& operator=(const TqRsAlignmentLabel& other);
    ~TqRsAlignmentLabel() override;

    void setAlignmentPI(const ZcDbObjectId& style, int indexPI, const ZcDbObjectId& alignment);
    void setPointSO(const ZcDbObjectId& style, const ZcGePoint2d& point, bool fixedXY);
    void setEntity(TqAg::StyleType type, const ZcDbObjectId& style, int entityNumber,
                   double entityParam);
    void setPointOn(const ZcDbObjectId& style, double station, const ZcDbObjectId& alignment,
                    const ZcDbObjectId& profile1, const ZcDbObjectId& profile2);

    // Stores the name only when it differs.
    virtual void setName(const CString& name);
    CString name() const;
    CString description() const;
    void setDescription(const CString& description);
    int number() const;
    TqAg::StyleType type() const;
    ZcGePoint2d position() const;
    void setPosition(const ZcGePoint2d& position);
    // The no point (-1e20, -1e20) when the label was not dragged.
    ZcGePoint2d draggedPosition() const;
    void setDraggedPosition(const ZcGePoint2d& position);
    bool isFixedXY() const;
    void setFixedXY(bool fixedXY);
    double rotation() const;
    void setRotation(double rotation);
    // The X axis turned by the rotation.
    ZcGeVector2d direction() const;
    int entityNumber() const;
    void setEntityNumber(int number);
    double entityParam() const;
    void setEntityParam(double param);
    double station() const;
    void setStation(double station);
    int indexPI() const;
    void setIndexPI(int index);
    // The stored id while it is null, names an alignment, or names an object
    // that is open for write or notify (it cannot be looked at now); else
    // the null id.
    ZcDbObjectId alignment() const;
    void setAlignment(const ZcDbObjectId& id);
    // The stored id while it is null or opens as a styled entity; else null.
    ZcDbObjectId profile1() const;
    void setProfile1(const ZcDbObjectId& id);
    ZcDbObjectId profile2() const;
    void setProfile2(const ZcDbObjectId& id);

    TqDbAlignmentLabelSet* ownerLabelSet() const { return m_ownerLabelSet; }
    void setOwnerLabelSet(TqDbAlignmentLabelSet* set) { m_ownerLabelSet = set; }

    void drawLabel(ZcGiWorldDraw* draw, TqDbLabelStyle* style, ZcDbEntity* entity) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;

private:
    std::int32_t m_number = -1;
    TqAg::StyleType m_type = TqAg::kStyleLabelSO;
    ZcGePoint2d m_position{0.0, 0.0};
    bool m_fixedXY = false;
    std::int32_t m_entityNumber = -1;
    double m_entityParam = 0.0;
    CString m_name;
    CString m_description;
    ZcGePoint2d m_draggedPosition{-1e20, -1e20};
    double m_rotation = 0.0;
    double m_station = 0.0;
    ZcDbObjectId m_alignment;
    ZcDbObjectId m_profile1;
    ZcDbObjectId m_profile2;
    std::int32_t m_indexPI = -1;
    TqDbAlignmentLabelSet* m_ownerLabelSet = nullptr;
};
