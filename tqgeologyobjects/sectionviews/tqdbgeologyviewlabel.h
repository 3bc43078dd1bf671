#pragma once
// A label entity inside a geological section view, placed by a station and
// an elevation of the view (placement kind 11) and drawn by its label style;
// its label type is the style kind of such labels (73). While it is drawn it
// answers the style's features: its station and elevation, and the
// engineering-geological element the view's section has at its point.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdblabel.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector2d.h"

class COleVariant;
class TqDbGeologySectionView;
class TqRsLabelEntity;
class TqStValue;

class TqDbGeologyViewLabel : public TqDbLabel {
public:
    TQBS_DECLARE_RX_CLASS(TqDbGeologyViewLabel, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    // Type 73 at station 0, elevation 0.
    TqDbGeologyViewLabel();
    // Type 73; the placement is left unset (see the constructor with a point).
    TqDbGeologyViewLabel(const ZcDbObjectId& style, const ZcDbObjectId& markerStyle,
                         const ZcDbObjectId& labelled);
    // Type 73 at the point (x station, y elevation) of the view.
    TqDbGeologyViewLabel(const ZcDbObjectId& style, const ZcDbObjectId& markerStyle,
                         const ZcGePoint2d& point, const ZcDbObjectId& view);
    TqDbGeologyViewLabel(const TqDbGeologyViewLabel& other);
    TqDbGeologyViewLabel& operator=(const TqDbGeologyViewLabel& other);
    ~TqDbGeologyViewLabel() override;

    std::uint8_t type() const;
    // Only 73 is taken; any other value leaves the type as it is.
    void setType(std::uint8_t type);

    CString labelTypeString() const override;
    CString labeledObjectString() const override;
    // The label's point in the view being drawn, z 0.
    ZcGePoint3d markerPosition() const override;

    // {8E625070-1BDE-4CFD-A032-3420059A646B}.
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;

    // Empties the style's features and installs this class's callbacks,
    // values and location.
    static void connectToLabelStylePoint(TqDbLabelStyle* style);
    // Every callback answers 0 while no label is being drawn.
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);
    static int layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                         const TqRsLabelEntity* component);
    static int layout_FeatureGetDirection(ZcGeVector2d& direction);

    // The view and the label being drawn; both null outside a drawing and
    // for a label a clipping view does not hold.
    struct LayoutData {
        TqDbGeologySectionView* view = nullptr;
        TqDbGeologyViewLabel* label = nullptr;
    };
    static LayoutData layout_data;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    // 87 while the view lies on a locked layer. Unless the view erases its
    // labels itself, an erased label leaves the view's label set and an
    // unerased one comes back to it.
    Zcad::ErrorStatus subErase(bool erasing) override;
    void connectToLabelStyle(TqDbLabelStyle* style) override;
    void initLabelDraw(TqDbLabelStyle* style, ZcDbEntity* labelled) override;
    void endLabelDraw(TqDbLabelStyle* style, ZcDbEntity* labelled) override;

private:
    std::uint8_t m_type;
};
