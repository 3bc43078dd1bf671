#include "tqnetworkobjects/tqntdatabasereactor.h"

#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbnetworklabel.h"
#include "tqnetworkobjects/tqntfunctions.h"
#include "zrx/db.h"

namespace {

// Turns the label switch off for its life and on again after it, whatever
// the switch was before and however the scope ends.
class NtLabelReactorOff {
public:
    NtLabelReactorOff() { tqntSetNetworkLabelRactorActive(false); }
    NtLabelReactorOff(const NtLabelReactorOff&) = delete;
    NtLabelReactorOff& operator=(const NtLabelReactorOff&) = delete;
    ~NtLabelReactorOff() { tqntSetNetworkLabelRactorActive(true); }
};

}  // namespace

void TqNtDatabaseReactor::objectAppended(const ZcDbDatabase*, const ZcDbObject* obj) {
    if (const TqDbNet* net = TqDbNet::cast(obj)) net->appendStyleReferences();
}

void TqNtDatabaseReactor::objectModified(const ZcDbDatabase*, const ZcDbObject* obj) {
    if (!obj || !tqntIsNetworkRactorActive()) return;
    // Exact classes: a class derived from the network keeps its own labels.
    if (obj->isA() == TqDbNet::desc()) {
        updateNetworkLabels(static_cast<const TqDbNet*>(obj));
        return;
    }
    if (obj->isA() != TqDbNetworkLabel::desc() || !tqntIsNetworkLabelRactorActive()) return;
    auto* label = const_cast<TqDbNetworkLabel*>(static_cast<const TqDbNetworkLabel*>(obj));
    TqDbNet* net = nullptr;
    if (zcdbOpenObject(net, label->labeledObject(), ZcDb::kForRead) != Zcad::eOk) return;
    // The label is open for the notification: it is written in place.
    bool wasWritable = false;
    const bool fromNotify = label->upgradeFromNotify(wasWritable) == Zcad::eOk;
    if (!fromNotify && !label->isWriteEnabled()) label->upgradeOpen();
    if (label->isWriteEnabled()) label->updateLabelByObject(net);
    if (fromNotify) label->downgradeToNotify(wasWritable);
    net->close();
}

void TqNtDatabaseReactor::objectErased(const ZcDbDatabase*, const ZcDbObject*, bool) {}

void TqNtDatabaseReactor::updateNetworkLabels(const TqDbNet* net) {
    if (!net) return;
    const NtLabelReactorOff off;
    TqDbNet* open = const_cast<TqDbNet*>(net);
    // The counts are read again each pass: a list that shrinks ends early.
    for (int i = 0; i < net->labelSet().labelCount(); ++i) {
        TqDbNetworkLabel* label = nullptr;
        if (zcdbOpenObject(label, net->labelSet().labelAt(i), ZcDb::kForWrite) != Zcad::eOk)
            continue;
        label->updateLabelByObject(open);
        label->close();
    }
    for (int i = 0; i < net->labelSet().referenceCount(); ++i) {
        TqDbNetworkLabel* label = nullptr;
        if (zcdbOpenObject(label, net->labelSet().referenceAt(i), ZcDb::kForWrite) != Zcad::eOk)
            continue;
        label->updateLabelByReference(open);
        label->close();
    }
}
