#pragma once
// TqDbSectionViewLabel: a label inside a section view, an entity of its own
// that the view lists in its label set: an offset-elevation label (type 81)
// at one (offset, elevation) point of the view, or a grade label (type 82)
// on the segment between two such points. It draws through its label style
// like any label; while it is drawn it answers the style's features (its
// offsets and elevations, the grade, lengths and differences between its
// points, two cross sections' names and elevations at its offset, the
// geological element at its point) and the drawing points of its locations
// through the view. Nothing is kept between drawings: every value is looked
// up anew from the view's sample line and its cross sections.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqsectionobjects/tqscglobals.h"
#include "tqstyles/tqdblabel.h"
#include "wincore/cstring.h"
#include "wincore/wintypes.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector2d.h"

class COleVariant;
class TqDbSectionView;
class TqRsLabelEntity;
class TqStFeatureData;
class TqStValue;

class TqDbSectionViewLabel : public TqDbLabel {
public:
    TQBS_DECLARE_RX_CLASS(TqDbSectionViewLabel, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    static constexpr std::uint8_t kTypeOffsetElevation = 81;
    static constexpr std::uint8_t kTypeGrade = 82;

    // Before reading a filing: type 0, which no style kind draws.
    TqDbSectionViewLabel();
    // An offset-elevation label at the point (x offset, y elevation) of the
    // view, with a marker of the marker style.
    TqDbSectionViewLabel(const ZcDbObjectId& style, const ZcDbObjectId& markerStyle,
                         const ZcGePoint2d& point, const ZcDbObjectId& view);
    // A grade label from point1 to point2, anchored half-way; no marker.
    TqDbSectionViewLabel(const ZcDbObjectId& style, const ZcGePoint2d& point1,
                         const ZcGePoint2d& point2, const ZcDbObjectId& view);
    TqDbSectionViewLabel(const TqDbSectionViewLabel& other);
    TqDbSectionViewLabel& operator=(const TqDbSectionViewLabel& other);
    ~TqDbSectionViewLabel() override;

    // 81, 82, or 0 for a label read from a filing without its fields.
    std::uint8_t type() const;
    // The names of the two cross sections of the view's sample line the
    // label reads; any text is taken, and looked up at each drawing.
    CString sectionName1() const;
    void setSectionName1(const CString& name);
    CString sectionName2() const;
    void setSectionName2(const CString& name);
    // Point 1, point 2 and the middle of a grade label (offset, elevation).
    ZcGePoint2d startOE() const;
    ZcGePoint2d endOE() const;
    ZcGePoint2d middleOE() const;
    // Exchanges point 1 and point 2.
    void swap();

    CString labelTypeString() const override;
    CString labeledObjectString() const override;
    // An offset-elevation label's point in the view being drawn; the base's
    // for the other kinds.
    ZcGePoint3d markerPosition() const override;

    // The class's identifier {EE19DAD2-15A6-4EF1-9047-3E716319BAA0}.
    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;
    // The label, then version 1: type, two section names. A newer version
    // answers eMakeMeProxy; version 0 keeps the defaults.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    // ---- Features of the two kinds' label styles
    static void connectToLabelStyleDataOffsetElevation(TqStFeatureData& data);
    static void connectToLabelStyleDataGrade(TqStFeatureData& data);
    // 1 with the value, 0 without (no label being drawn, a name the kind
    // does not know, a section that does not resolve or has no elevation
    // there, a grade between points at one offset).
    static int layout_FeatureGetValue(const CString& name, COleVariant& value,
                                      const TqStValue* format);
    // 1 with the drawing point, 0 without (no label being drawn, a number
    // the label does not know, a point the view cannot place).
    static int layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                         const TqRsLabelEntity* component);
    static int layout_FeatureGetDirection(ZcGeVector2d& direction);

    // The view and label being drawn; both null outside a drawing and for a
    // label whose points the view's window does not hold.
    struct LayoutData {
        TqDbSectionView* view = nullptr;
        TqDbSectionViewLabel* label = nullptr;
    };
    static const LayoutData& layoutData() { return layout_data; }

protected:
    // Refused (eOnLockedLayer, nothing changed) while the view lies on a
    // locked layer. Unless the view erases its labels itself, an erased
    // label leaves the view's label set and an unerased one comes back to
    // it, with the module's view reactor off meanwhile.
    Zcad::ErrorStatus subErase(bool erasing) override;
    void connectToLabelStyle(TqDbLabelStyle* style) override;
    void initLabelDraw(TqDbLabelStyle* style, ZcDbEntity* labelled) override;
    void endLabelDraw(TqDbLabelStyle* style, ZcDbEntity* labelled) override;

    static LayoutData layout_data;

private:
    std::uint8_t m_type = 0;
    CString m_sectionName1;
    CString m_sectionName2;
};
