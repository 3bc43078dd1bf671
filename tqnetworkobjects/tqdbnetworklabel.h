#pragma once
// The label entity of a network: a vertex, a span, a point on the network, a
// casing or a crossing with another network. So far it is what the network's
// tooltips build on: its kinds, its constructor for span and point labels,
// the other network of a crossing and the module-wide record through which
// the label features find what they evaluate. Its features, drawing,
// clearance check, updates and filing come with the network labels.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdblabel.h"

class TqDbNet;
class TqDbVertex;
class TqStFeatureData;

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
    // after. One record for the module; evaluations do not nest.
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

    TqDbNetworkLabel();
    // A span or point label at a network parameter.
    TqDbNetworkLabel(LabelNetworkType type, const ZcDbObjectId& labelStyle, double param,
                     const ZcDbObjectId& net);
    ~TqDbNetworkLabel() override;

    LabelNetworkType type() const;
    ZcDbObjectId otherNetId() const;
    void setOtherNetId(const ZcDbObjectId& id);

    // The segment features of a span label; the features themselves come
    // with the network labels, until then the data is left as it is.
    static void connectToLabelStyleDataSegment(TqStFeatureData& data);
    // The vertex features of a node's inscription and tooltip; they read the
    // module's current node, layout_data.vertex, which a node sets to itself
    // around its conversion. Likewise left as it is until the features come.
    static void connectToLabelStyleDataVertex(TqStFeatureData& data);
    // The casing features of a casing label (lengths, sides); left as it is
    // until the features come.
    static void connectToLabelStyleDataCase(TqStFeatureData& data);

private:
    LabelNetworkType m_type = kNoType;
    ZcDbObjectId m_otherNetId;
};
