/*
 * Builds network labels and guards access to their fields. A label made with a type hands its
 * style and network to TqDbLabel, then starts its placement at the given parameter. The accessors
 * assert the open mode before they touch a field.
 */
#include "tqnetworkobjects/tqdbnetworklabel.h"

#include "tqnetworkobjects/tqntglobals.h"

TQBS_DEFINE_RX_CLASS(TqDbNetworkLabel, L"TqDbLabel", 0, L"TQDBNETWORKLABEL",
                     (TqNt::kClassRegistrations[TqNt::kRegistrationNetworkLabel].text))

TqDbNetworkLabel::LayoutData TqDbNetworkLabel::layout_data;

// The type stays kNoType (255) on this path.
TqDbNetworkLabel::TqDbNetworkLabel() = default;

TqDbNetworkLabel::TqDbNetworkLabel(LabelNetworkType type, const ZcDbObjectId& labelStyle,
                                   double param, const ZcDbObjectId& net)
    : TqDbLabel(labelStyle, net), m_type(type) {
    placement().initParam(param);
}

TqDbNetworkLabel::~TqDbNetworkLabel() = default;

TqDbNetworkLabel::LabelNetworkType TqDbNetworkLabel::type() const {
    assertReadEnabled();
    return m_type;
}

ZcDbObjectId TqDbNetworkLabel::otherNetId() const {
    assertReadEnabled();
    return m_otherNetId;
}

void TqDbNetworkLabel::setOtherNetId(const ZcDbObjectId& id) {
    // Asserted before the write, so that the database can record the old state for undo.
    assertWriteEnabled();
    m_otherNetId = id;
}

void TqDbNetworkLabel::connectToLabelStyleDataSegment(TqStFeatureData&) {}

void TqDbNetworkLabel::connectToLabelStyleDataVertex(TqStFeatureData&) {}

void TqDbNetworkLabel::connectToLabelStyleDataCase(TqStFeatureData&) {}
