#pragma once
// TqDbProfileViewLabel: a label inside a profile view, an entity of its own
// that the view lists in its label set: a station-elevation label at one
// (station, elevation) point, or a grade label on the segment between two
// such points. It draws through its label style like any label; while it is
// drawn it answers the style's features (its stations and elevations, the
// grade, lengths and differences between its points, up to two profiles'
// names and elevations at its station, the geological element at its point)
// and the drawing points of its locations through the view.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "tqstyles/tqdblabel.h"
#include "wincore/cstring.h"
#include "wincore/wintypes.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"

class COleVariant;
class TqDbProfileView;
class TqRsLabelEntity;
class TqStFeatureData;
class TqStValue;

class TqDbProfileViewLabel : public TqDbLabel {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileViewLabel, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // Before reading a filing: type 0, which no style kind draws.
    TqDbProfileViewLabel();
    // A station-elevation label (type 81) at the point (x station, y
    // elevation) with a marker of the marker style.
    TqDbProfileViewLabel(const ZcDbObjectId& style, const ZcDbObjectId& markerStyle,
                         const ZcGePoint2d& point, const ZcDbObjectId& view);
    // A grade label (type 82) between the points, anchored half-way; no marker.
    TqDbProfileViewLabel(const ZcDbObjectId& style, const ZcGePoint2d& start,
                         const ZcGePoint2d& end, const ZcDbObjectId& view);
    TqDbProfileViewLabel(const TqDbProfileViewLabel& other);
    TqDbProfileViewLabel& operator=(const TqDbProfileViewLabel& other);
    ~TqDbProfileViewLabel() override;

    TqPf::StyleType type() const;
    CString name() const;
    // Stores the name only when it differs.
    void setName(const CString& name) override;
    CString description() const;
    void setDescription(const CString& description);
    // The stored id while it is null or opens as a styled entity.
    ZcDbObjectId profile1() const;
    void setProfile1(const ZcDbObjectId& id);
    ZcDbObjectId profile2() const;
    void setProfile2(const ZcDbObjectId& id);
    // Exchanges the start and end points of a grade label.
    void swap();

    CString labelTypeString() const override;
    CString labeledObjectString() const override;
    ZcGePoint3d markerPosition() const override;

    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    // ---- Features
    static void connectToLabelStyleDataStationElevation(TqStFeatureData& data);
    static void connectToLabelDataStyleDepth(TqStFeatureData& data);
    // 1 with a value, 0 without (no label being drawn, an unknown name, a
    // profile that does not open or has no elevation there, a grade
    // between points at one station).
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);
    // 0 without a label being drawn; a number it does not know leaves the
    // point and answers 1.
    static int layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                         const TqRsLabelEntity* component);
    static int layout_FeatureGetDirection(ZcGeVector2d& direction);

    // The view and label being drawn; both null outside a drawing pass and
    // for a label that lies outside a view that clips its labels.
    struct LayoutData {
        TqDbProfileView* view = nullptr;
        TqDbProfileViewLabel* label = nullptr;
    };
    static const LayoutData& layoutData() { return layout_data; }

protected:
    // A view on a locked layer keeps its label (eOnLockedLayer, nothing
    // changed). Unless the view erases its labels itself, an erased label
    // leaves the view's label set and an unerased one comes back to it.
    Zcad::ErrorStatus subErase(bool erasing) override;
    void connectToLabelStyle(TqDbLabelStyle* style) override;
    void initLabelDraw(TqDbLabelStyle* style, ZcDbEntity* labelled) override;
    void endLabelDraw(TqDbLabelStyle* style, ZcDbEntity* labelled) override;

    static LayoutData layout_data;

private:
    std::uint8_t m_type = 0;
    CString m_name;
    CString m_description;
    ZcDbObjectId m_profile1;
    ZcDbObjectId m_profile2;
};
