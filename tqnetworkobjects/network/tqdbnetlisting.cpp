// What a network gives the host and outside modules besides its geometry:
// the LIST text, the tooltips at a point and at a crossing with another
// network (through the network labels' features), the references between
// the network and its style, and the erase that takes its labels along.
#include <memory>

#include "../internal/tqntworkingpolyline.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbnetworklabel.h"
#include "tqnetworkobjects/tqdbnetworkstyle.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqstyles/tqdbstyleobject.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstcontent.h"
#include "zrx/db.h"
#include "zrx/ed/zedprompts.h"

namespace {

// The network style's class as registered now: a module loaded again makes
// its classes anew, so none is kept from an earlier registration.
ZcRxClass* networkStyleClass() {
    return TqDbNetworkStyle::desc();
}

}  // namespace

void TqDbNet::subList() const {
    assertReadEnabled();
    TqDbCurve::subList();
    double length = 0;
    {
        const TqNtWorkingLease w(*this);
        double end = 0;
        if (w->polyline.getEndParam(end) == Zcad::eOk) w->polyline.getDistAtParam(end, length);
    }
    double chamberA = 0, chamberB = 0;
    getChamberSizeDefault(chamberA, chamberB);
    zcutPrintf(L"\n\t\t\t\t\t\t\t\t\t\tИнженерная сеть");
    // The user's texts go in as arguments: a "%" in them prints as it is.
    zcutPrintf(L"\n Имя сети:\t\t\t\t\t\t%s", typeNet().GetString());
    zcutPrintf(L"\n Код сети:\t\t\t\t\t\t%s", uniqueName().GetString());
    zcutPrintf(L"\n Направление сети:\t\t\t\t%s", direction() ? L"Вперед" : L"Назад");
    zcutPrintf(L"\n Описание сети:\t\t\t\t\t%s", description().GetString());
    zcutPrintf(L"\n Толщина сети линий сети:\t\t\t%.2f", pipeLineWidth());
    zcutPrintf(L"\n Толщина колодцев:\t\t\t\t%.2f", shaftLineWidth());
    zcutPrintf(L"\n Длина сети:\t\t\t\t\t\t%.2f", length);
    zcutPrintf(L"\n Диаметр трубы по умолчанию:\t\t%.2f", pipeDiamDefault());
    zcutPrintf(L"\n Диаметр колодца по умолчанию:\t%.2f", shaftDiamDefault());
    zcutPrintf(L"\n Размер камеры колодца по умолчанию:\tA = %.2f, B = %.2f", chamberA, chamberB);
    zcutPrintf(L"\n\n Информация о вершинах сети:");
    const int n = numVerts();
    bool anyWell = false;
    for (int i = 0; i < n; ++i) {
        ZcGePoint2d at;
        m_plan.getPointAt(static_cast<unsigned>(i), at);
        zcutPrintf(L"\n\t\tВершина %d:", i);
        zcutPrintf(L"\n координаты вершины:  X = %.2f, Y = %.2f", at.x, at.y);
        const TqDbVertex* v = vertex(i);
        if (v && v->isKindOf(TqDbVertex::kShaft)) {
            zcutPrintf(L" в вершине расположен колодец");
            anyWell = true;
        }
    }
    zcutPrintf(L"\n\n Информация об участках сети:");
    for (int i = 0; i + 1 < n; ++i) {
        const TqDbSegmentInfo* s = segmentInfo(i);
        if (!s) continue;
        zcutPrintf(L"\n\t\tУчасток %d", i);
        zcutPrintf(L"\n начальная отметка: %.2f, конечная отметка: %.2f", s->zInStartOfSegment(),
                   s->zInEndOfSegment());
        zcutPrintf(L"\n уклон: %.2f", s->bias());
        zcutPrintf(L"\n диаметр трубы %.2f", s->pipeDiam());
    }
    if (anyWell) {
        zcutPrintf(L"\n\n Информация о колодцах сети:");
        int well = 0;
        for (int i = 0; i < n; ++i) {
            const TqDbVertex* v = vertex(i);
            if (!v || !v->isKindOf(TqDbVertex::kShaft)) continue;
            const auto* shaft = dynamic_cast<const TqDbShaft*>(v);
            zcutPrintf(L"\n\t\tКолодец %d", well++);
            zcutPrintf(L"\n диаметр колодца %.2f", shaft ? shaft->shaftDiameter() : -1e20);
        }
    }
    zcutPrintf(L"\n");
}

namespace {

// Substitutes the content with the features the connector gives, for a
// label made in memory; the record is cleared and the label deleted after.
CString networkTooltip(const CString& content, TqDbNetworkLabel* label, TqDbNet* net,
                       void (*connect)(TqStFeatureData&)) {
    TqStFeatureData data;
    TqDbNetworkLabel::layout_data.label = label;
    TqDbNetworkLabel::layout_data.net = net;
    connect(data);
    const CString text = tqstContentToDisplay(content, &data);
    TqDbNetworkLabel::layout_data = TqDbNetworkLabel::LayoutData();
    delete label;
    return text;
}

}  // namespace

CString TqDbNet::tooltip(const CString& content, double param) const {
    TqDbNet* self = const_cast<TqDbNet*>(this);
    auto* label =
        new TqDbNetworkLabel(TqDbNetworkLabel::kPointOn, ZcDbObjectId(), param, objectId());
    return networkTooltip(content, label, self, &TqDbNetworkLabel::connectToLabelStyleDataPointOn);
}

CString TqDbNet::tooltip(const CString& content, double param, TqDbNet* other, double otherParam) {
    auto* label = new TqDbNetworkLabel(ZcDbObjectId(), other ? other->objectId() : ZcDbObjectId(),
                                       param, otherParam, objectId());
    TqDbNetworkLabel::LayoutData& c = TqDbNetworkLabel::layout_data;
    c = TqDbNetworkLabel::LayoutData();
    // Held for the evaluation only: the record is cleared, not closed.
    c.otherNetObject = other;
    if (other) {
        // A pipe in a casing is measured from the casing's bottom.
        const double mine = elevationBottom(param, true);
        const double theirs = other->elevationBottom(otherParam, true);
        const bool otherAbove = theirs > mine;
        c.upperNet = otherAbove ? other : this;
        c.upperParam = otherAbove ? otherParam : param;
        c.lowerNet = otherAbove ? this : other;
        c.lowerParam = otherAbove ? param : otherParam;
    }
    // networkTooltip sets the label and the network and keeps the rest.
    return networkTooltip(content, label, this,
                          &TqDbNetworkLabel::connectToLabelStyleDataIntersection);
}

// ---- Style references

void TqDbNet::setStyleId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    removeStyleReferences();
    m_styleId = id;
    appendStyleReferences();
}

TqDbNetworkStyle* TqDbNet::style() const {
    assertReadEnabled();
    ZcDbObject* object = nullptr;
    if (m_styleId.isNull() || zcdbOpenObject(object, m_styleId, ZcDb::kForRead) != Zcad::eOk)
        return nullptr;
    ZcRxClass* cls = networkStyleClass();
    if (!cls || !object->isKindOf(cls)) {
        object->close();
        return nullptr;
    }
    return static_cast<TqDbNetworkStyle*>(object);
}

namespace {

bool networkStyleReference(const ZcDbObjectId& styleId, const ZcDbObjectId& netId, bool append) {
    // A network not yet in a drawing has no id to list: the drawing's
    // reactor enters it when it is appended.
    if (styleId.isNull() || netId.isNull()) return true;
    TqDbStyleObject* style = nullptr;
    if (zcdbOpenObject(style, styleId, ZcDb::kForWrite) != Zcad::eOk) return false;
    if (append)
        style->referenceEntityAppend(netId);
    else
        style->referenceEntityRemove(netId);
    style->close();
    return true;
}

}  // namespace

bool TqDbNet::appendStyleReferences() const {
    assertReadEnabled();
    return networkStyleReference(m_styleId, objectId(), true);
}

bool TqDbNet::removeStyleReferences() const {
    assertReadEnabled();
    return networkStyleReference(m_styleId, objectId(), false);
}

// ---- Erase

Zcad::ErrorStatus TqDbNet::subErase(bool erasing) {
    if (isUndoing()) return Zcad::eOk;
    const Zcad::ErrorStatus es = TqDbCurve::subErase(erasing);
    if (es != Zcad::eOk) return es;
    for (int i = 0; i < m_labelSet.labelCount(); ++i) {
        TqDbLabel* label = nullptr;
        if (zcdbOpenObject(label, m_labelSet.labelAt(i), ZcDb::kForWrite, true) != Zcad::eOk)
            continue;
        // The label leaves the network's list to the network.
        label->setEraseByOwner(true);
        label->erase(erasing);
        label->setEraseByOwner(false);
        label->close();
    }
    // An unerased network comes back into its style's list.
    const bool done = erasing ? removeStyleReferences() : appendStyleReferences();
    return done ? Zcad::eOk : Zcad::eNotApplicable;
}
