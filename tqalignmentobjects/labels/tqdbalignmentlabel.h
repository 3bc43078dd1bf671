#pragma once
// One label placed on an alignment as an entity of its own: at a point of
// intersection, at a station and offset (or a fixed point), at a station
// with a second alignment, or on one plan element (tangent, curve, spiral,
// break). The placement decides where it sits, so the label follows its
// alignment; the alignment's label set lists it, and an erased label leaves
// that list.
#include <cstdint>

#include "tqalignmentobjects/tqagglobals.h"
#include "tqalignmentobjects/tqdbalignmentlabelset.h"
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdblabel.h"
#include "wincore/cstring.h"
#include "wincore/wintypes.h"
#include "zrx/db/zdbobjectid.h"
#include "zrx/ge/zcgepoint2d.h"

class COleVariant;
class TqDbAlignment;
class TqRsLabelEntity;
class TqRsPlanEntity;
class TqStFeatureData;
class TqStValue;

class TqDbAlignmentLabel : public TqDbLabel {
public:
    TQBS_DECLARE_RX_CLASS(TqDbAlignmentLabel, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 2;

    // The label entity reads what the label set's records read, from a
    // record of its own: the label being drawn.
    using LayoutData = TqDbAlignmentLabelSet::LayoutData;
    static LayoutData layout_data;

    // Before reading a filing.
    TqDbAlignmentLabel();
    // A label of the kind with its style on the alignment; marker off.
    TqDbAlignmentLabel(TqAg::StyleType type, const ZcDbObjectId& style,
                       const ZcDbObjectId& alignment);
    // A station-and-offset label (kind 38) with its marker on: a fixed
    // coordinate at the point, else the point's x as station and y as offset.
    TqDbAlignmentLabel(const ZcDbObjectId& style, const ZcDbObjectId& markerStyle,
                       const ZcGePoint2d& point, bool fixed, const ZcDbObjectId& alignment);
    // A PI label (kind 34) at a PI index.
    TqDbAlignmentLabel(const ZcDbObjectId& style, int indexPI, const ZcDbObjectId& alignment);
    // A label of a plan element, by the element's number and a parameter on it.
    TqDbAlignmentLabel(TqAg::StyleType type, const ZcDbObjectId& style, int elementNumber,
                       double elementParam, const ZcDbObjectId& alignment);
    TqDbAlignmentLabel(const TqDbAlignmentLabel& other);
    TqDbAlignmentLabel& operator=(const TqDbAlignmentLabel& other);
    ~TqDbAlignmentLabel() override;

    TqAg::StyleType type() const;
    CString name() const;
    // Stores the name only when it differs.
    void setName(const CString& name) override;
    CString description() const;
    void setDescription(const CString& description);

    // PI labels: the alignment whose PI is labelled; point-on labels: the
    // second alignment. The stored id while it opens as an alignment or is
    // open in another mode; null otherwise.
    ZcDbObjectId alignment() const;
    void setAlignment(const ZcDbObjectId& id);
    // The stored id while it is null or opens as a styled entity.
    ZcDbObjectId profile1() const;
    void setProfile1(const ZcDbObjectId& id);
    ZcDbObjectId profile2() const;
    void setProfile2(const ZcDbObjectId& id);

    // Whether the placement is a fixed coordinate.
    bool fixCoordinateXY() const;
    // A fixed coordinate where the label now lies, or back to a station and
    // offset of its point. A labelled alignment that does not open answers
    // its status and leaves the placement as it was.
    Zcad::ErrorStatus setFixCoordinateXY(bool fix);

    CString labelTypeString() const override;
    CString labeledObjectString() const override;
    bool gripInsertionVisibility() const override;
    ZcGePoint3d markerPosition() const override;

    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    // ---- Features (the table follows the style drawn, not the label's kind)
    static void connectToLabelStyleDataPI(TqStFeatureData& data);
    static void connectToLabelStyleDataSO(TqStFeatureData& data);
    static void connectToLabelStyleDataPointOn(TqStFeatureData& data);
    // With valuesOnly the data keeps its callbacks and gets no locations.
    static void connectToLabelStyleDataTangent(TqStFeatureData& data, bool valuesOnly);
    static void connectToLabelStyleDataCurve(TqStFeatureData& data, bool valuesOnly);
    static void connectToLabelStyleDataSpiral(TqStFeatureData& data, bool valuesOnly);
    static void connectToLabelStyleDataBreak(TqStFeatureData& data, bool valuesOnly);

    static int layout_FeatureGetValue(const CString& key, COleVariant& value,
                                      const TqStValue* format);
    static int layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                         const TqRsLabelEntity* component);
    static int layout_FeatureGetDirection(ZcGeVector2d& direction);
    static int layout_FeatureGetDataObjectInfo(ZcDbObjectId& id);
    // One element's keys on its alignment (numbers use the alignment's and
    // the element's); an element of another kind gives success and no value.
    static int layout_FeatureGetValueTangent(TqRsPlanEntity* element, TqDbAlignment* alignment,
                                             const CString& key, COleVariant& value,
                                             const TqStValue* format);
    // The PI keys come from the label drawn last.
    static int layout_FeatureGetValueCurve(TqRsPlanEntity* element, TqDbAlignment* alignment,
                                           const CString& key, COleVariant& value,
                                           const TqStValue* format);
    static int layout_FeatureGetValueSpiral(TqRsPlanEntity* element, TqDbAlignment* alignment,
                                            const CString& key, COleVariant& value,
                                            const TqStValue* format);
    static int layout_FeatureGetValueBreak(TqRsPlanEntity* element, TqDbAlignment* alignment,
                                           const CString& key, COleVariant& value,
                                           const TqStValue* format);

protected:
    // Locked layer of the alignment: 87. Unless the alignment erases its
    // own labels, the label leaves the alignment's label set.
    Zcad::ErrorStatus subErase(bool erasing) override;
    void connectToLabelStyle(TqDbLabelStyle* style) override;
    void initLabelDraw(TqDbLabelStyle* style, ZcDbEntity* labelled) override;
    void endLabelDraw(TqDbLabelStyle* style, ZcDbEntity* labelled) override;

private:
    std::uint8_t m_type = TqAg::kStyleLabelSO;
    CString m_name;
    CString m_description;
    ZcDbObjectId m_alignmentId;
    ZcDbObjectId m_profile1Id;
    ZcDbObjectId m_profile2Id;
};
