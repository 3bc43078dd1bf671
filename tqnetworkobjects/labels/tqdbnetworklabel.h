#pragma once
// The label entity of a network: a vertex, a span, a point on the network, a
// casing or a crossing with another network, where it checks the vertical
// clearance between the two pipes against a standard distance. It draws
// through its label style like every label; this class gives the style's
// feature data per kind (the values, the anchor points and the callbacks
// that compute them), follows the crossing as the networks change, leaves
// its networks' label lists when erased, and files its kind, the other
// network, the parameter there and the standard distance.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqnetworkobjects/tqntglobals.h"
#include "tqstyles/tqdblabel.h"
#include "wincore/cstring.h"
#include "wincore/wintypes.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector2d.h"

class COleVariant;
class TqDbNet;
class TqDbVertex;
class TqRsLabelEntity;
class TqStFeatureData;
class TqStValue;

class TqDbNetworkLabel : public TqDbLabel {
public:
    TQBS_DECLARE_RX_CLASS(TqDbNetworkLabel, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;

    enum LabelNetworkType : std::uint8_t {
        kVertex = 0,
        kSegment = 1,
        kPointOn = 2,
        kCase = 3,
        kIntersection = 4,
        kNoType = 255,
    };

    // What the label features evaluate: set by whoever draws or converts a
    // label's texts just before, cleared (all null, parameters 0) right
    // after. One record for the module; evaluations do not nest. `vertex`,
    // when set, is the node whose own texts are converted: it wins over the
    // label.
    struct LayoutData {
        TqDbNetworkLabel* label = nullptr;
        TqDbNet* net = nullptr;
        TqDbVertex* vertex = nullptr;
        TqDbNet* upperNet = nullptr;
        TqDbNet* lowerNet = nullptr;
        double upperParam = 0.0;
        double lowerParam = 0.0;
        ZcDbObject* otherNetObject = nullptr;
    };
    static LayoutData layout_data;

    // No kind and no placement.
    TqDbNetworkLabel();
    // A span or point label at a network parameter.
    TqDbNetworkLabel(LabelNetworkType type, const ZcDbObjectId& labelStyle, double param,
                     const ZcDbObjectId& net);
    // A vertex label at a vertex index.
    TqDbNetworkLabel(const ZcDbObjectId& labelStyle, int vertexIndex, const ZcDbObjectId& net);
    // A casing label: the casing's number (negative for its side-1 chord)
    // and the parameter along the chord.
    TqDbNetworkLabel(const ZcDbObjectId& labelStyle, int caseNumber, double caseParam,
                     const ZcDbObjectId& net);
    // A crossing label at the parameter on the labelled network, with the
    // other network and the parameter of the crossing on it; standard 0.
    TqDbNetworkLabel(const ZcDbObjectId& labelStyle, const ZcDbObjectId& otherNet, double param,
                     double otherParam, const ZcDbObjectId& net);
    // The base label and the kind; the other network of the copy is null.
    TqDbNetworkLabel(const TqDbNetworkLabel& other);
    TqDbNetworkLabel& operator=(const TqDbNetworkLabel& other);
    ~TqDbNetworkLabel() override;

    LabelNetworkType type() const;
    // The label style kind of the label's kind (31 to 35), 0 for none.
    TqNt::StyleType styleType() const;
    ZcDbObjectId otherNetId() const;
    void setOtherNetId(const ZcDbObjectId& id);
    // The crossing's parameter on the other network; -1e20 once lost.
    double otherNetParam() const;
    void setOtherNetParam(const double& param);
    // The clearance the crossing must keep.
    double deltaStandard() const;
    void setDeltaStandard(const double& distance);

    // The vertical clearance at the crossing: the upper pipe's bottom less
    // the lower pipe's top, casings counted; -1e20 when unknown (no
    // crossing, no elevations, the labelled network gone).
    double deltaCurrent() const;
    // True for an unknown clearance, one below the standard or a negative
    // one.
    bool isDeltaError() const;

    // A crossing label after its labelled (other) network changed: it
    // follows the crossing nearest its place, or marks it lost (other
    // parameter -1e20, the placement kept). Nothing for other kinds.
    void updateLabelByObject(TqDbNet* net);
    void updateLabelByReference(TqDbNet* otherNet);

    // The crossing of the two networks nearest the point of `net` at
    // `param` (the first of equally near ones), with both networks'
    // parameters there; false without one. `otherParam` is not used.
    static bool findIntesectionPoint(TqDbNet* net, TqDbNet* other, double param, double otherParam,
                                     ZcGePoint2d& point, double& netParam, double& otherNetParam);

    // ---- Features
    static void connectToLabelDataGeneral(TqStFeatureData& data);
    // The vertex features; they read `layout_data.vertex` when it is set
    // (a node's own inscription and tooltip), else the vertex at the label's
    // placement index.
    static void connectToLabelStyleDataVertex(TqStFeatureData& data);
    static void connectToLabelStyleDataSegment(TqStFeatureData& data);
    static void connectToLabelStyleDataPointOn(TqStFeatureData& data);
    static void connectToLabelStyleDataCase(TqStFeatureData& data);
    static void connectToLabelStyleDataIntersection(TqStFeatureData& data);

    static int layout_FeatureGetValue(const CString& caption, COleVariant& value,
                                      const TqStValue* format);
    static int layout_FeatureGetLocation(unsigned int number, ZcGePoint2d& point,
                                         const TqRsLabelEntity* component);
    static int layout_FeatureGetDirection(ZcGeVector2d& direction);
    static int layout_FeatureGetDataObjectInfo(ZcDbObjectId& id);
    static int layout_FeatureGetValueVertex(const CString& caption, COleVariant& value,
                                            const TqStValue* format);
    static int layout_FeatureGetValueSegment(const CString& caption, COleVariant& value,
                                             const TqStValue* format);
    static int layout_FeatureGetValuePointOn(const CString& caption, COleVariant& value,
                                             const TqStValue* format);
    static int layout_FeatureGetValueCase(const CString& caption, COleVariant& value,
                                          const TqStValue* format);
    static int layout_FeatureGetValueIntersection(const CString& caption, COleVariant& value,
                                                  const TqStValue* format);

    // The evaluation record around a drawing of the label: this label, the
    // labelled network (the entity, when it is one) and, for a crossing,
    // the upper and lower networks with the other one opened; then all
    // cleared, the other network closed.
    void initLabelDraw(TqDbLabelStyle* style, ZcDbEntity* labelled) override;
    void endLabelDraw(TqDbLabelStyle* style, ZcDbEntity* labelled) override;

    CString labelTypeString() const override;
    CString labeledObjectString() const override;
    bool gripInsertionVisibility() const override;

    Zcad::ErrorStatus subGetClassID(CLSID* classId) const;
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

protected:
    // Refused with 87 when the labelled network lies on a locked layer.
    // Unless the network erases its own labels, the label leaves the label
    // list of its network and the reference list of the other network.
    Zcad::ErrorStatus subErase(bool erasing) override;
    void connectToLabelStyle(TqDbLabelStyle* style) override;

    // The clearance of the crossing the record holds; -1e20 unknown.
    static double clearanceOf(const LayoutData& data);

private:
    // Fills the crossing members of `layout_data` for the labelled network.
    void initIntersectionLayoutData(TqDbNet* net) const;
    // Both updates: the crossing of the two open networks.
    void followIntersection(TqDbNet* net, TqDbNet* other);

    LabelNetworkType m_type = kNoType;
    ZcDbObjectId m_otherNetId;
    double m_otherNetParam = -1e20;
    double m_deltaStandard = 0.0;
};
