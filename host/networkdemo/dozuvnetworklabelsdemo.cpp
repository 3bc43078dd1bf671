// Network labels of the five kinds as an outside command module places
// them: a well's number, a span's pipe, the network type at a point, a
// casing's size, and two crossings with other networks checked against
// their standard clearances (one kept, one violated); each label listed
// with its texts and the drawing drawn in plan.
#include <memory>
#include <string>
#include <vector>

#include "dozuvnetworkdemo.h"
#include "host/demokit/dozuvdemotext.h"
#include "internal/dozuvnetworkdemobuild.h"
#include "headless/recordingworlddraw.h"
#include "tqnetworkobjects/tqdbcase.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbnetworklabel.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqntstylemanager.h"
#include "zrx/db.h"
#include "zrx/ed/zedhostservices.h"

namespace {

using NetLabel = TqDbNetworkLabel;

// A network of pipes of the type and diameter with its bottom at the
// elevations of each span's ends.
std::unique_ptr<TqDbNet> labelsDemoNet(const wchar_t* name, const wchar_t* type,
                                       std::initializer_list<ZcGePoint2d> points, int firstId,
                                       const wchar_t* pipe, double diameter, double start,
                                       double fall, int colour) {
    auto net = std::make_unique<TqDbNet>();
    if (!networkDemoAddVertices(*net, points, firstId)) return nullptr;
    net->setUniqueName(name);
    net->setTypeNet(type);
    net->setIsPipe(1);
    net->setColorIndex(static_cast<std::uint16_t>(colour));
    for (int span = 0; span < net->numSegments(); ++span) {
        TqDbSegmentInfo* run = net->segmentInfo(span);
        run->setTypePipe(pipe);
        run->setPipeDiam(diameter);
        run->setWallWidth(0.01);
        run->setZInStartOfSegment(start - fall * span);
        run->setZInEndOfSegment(start - fall * (span + 1));
    }
    return net;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvNetworkLabelsDemo) {
    ZcDbDatabase* db = run.db;
    // A sewer with wells, a water main crossing it well above, and a gas
    // pipe crossing it too close.
    std::unique_ptr<TqDbNet> sewer =
        labelsDemoNet(L"К1", L"Канализация", {{0, 0}, {80, 0}, {160, 40}, {240, 40}}, 701, L"ПП",
                      0.4, 97.6, 0.2, 3);
    std::unique_ptr<TqDbNet> water =
        labelsDemoNet(L"В1", L"Водопровод", {{40, -40}, {40, 40}}, 801, L"ПЭ", 0.2, 98.4, 0.0, 5);
    std::unique_ptr<TqDbNet> gas = labelsDemoNet(L"Г1", L"Газопровод", {{200, 0}, {200, 80}}, 901,
                                                 L"Сталь", 0.1, 97.7, 0.0, 2);
    if (!sewer || !water || !gas) {
        run.error = L"the networks' vertices could not be placed";
        return -1;
    }
    for (int i = 1; i + 1 < sewer->numVerts(); ++i) sewer->addShaft(i, TqDbVertex::kShaft);
    for (int i = 0; i < sewer->numVerts(); ++i) sewer->vertex(i)->setVertexNumber(i + 1);
    auto* casing = new TqDbCase(sewer->segmentInfo(1));
    casing->setId(1);
    casing->setStartDist(25);
    casing->setEndDist(60);
    casing->setDiameterOuter(0.8);
    casing->setTypePipe(L"Сталь");
    sewer->segmentInfo(1)->addCase(casing);
    const ZcDbObjectId sewerId = dozuv::demoAddToModelSpace(db, sewer.release());
    const ZcDbObjectId waterId = dozuv::demoAddToModelSpace(db, water.release());
    const ZcDbObjectId gasId = dozuv::demoAddToModelSpace(db, gas.release());
    if (sewerId.isNull() || waterId.isNull() || gasId.isNull()) {
        run.error = L"a network could not be added to the drawing";
        return -1;
    }

    auto style = [&](TqNt::StyleType kind) { return TqNtStyleManager::styleStandard(kind, db); };
    struct Placed {
        NetLabel* label;
        ZcDbObjectId other;
        double standard;
    };
    // The crossing standards: 0.2 m under the water main, 0.5 m under the
    // gas pipe.
    const Placed placed[] = {
        {new NetLabel(style(TqNt::kStyleLabelVertex), 1, sewerId), {}, 0},
        {new NetLabel(style(TqNt::kStyleLabelVertex), 2, sewerId), {}, 0},
        {new NetLabel(NetLabel::kSegment, style(TqNt::kStyleLabelSegment), 0.75, sewerId), {}, 0},
        {new NetLabel(NetLabel::kPointOn, style(TqNt::kStyleLabelPointOn), 0.1, sewerId), {}, 0},
        {new NetLabel(style(TqNt::kStyleLabelCase), -1, 0.5, sewerId), {}, 0},
        {new NetLabel(style(TqNt::kStyleLabelIntersection), waterId, 0.3, 0.3, sewerId), waterId,
         0.2},
        {new NetLabel(style(TqNt::kStyleLabelIntersection), gasId, 2.4, 0.2, sewerId), gasId, 0.5},
    };
    int added = 0;
    for (const Placed& p : placed) {
        p.label->setDeltaStandard(p.standard);
        const ZcDbObjectId id = dozuv::demoAddToModelSpace(db, p.label);
        if (id.isNull()) {
            run.error = L"a label could not be added to the drawing";
            return -1;
        }
        ++added;
        {
            ZcDbObjectPointer<TqDbNet> net(sewerId, ZcDb::kForWrite);
            if (net.openStatus() == Zcad::eOk) net->labelSet().labelAppend(id);
        }
        if (!p.other.isNull()) {
            ZcDbObjectPointer<TqDbNet> net(p.other, ZcDb::kForWrite);
            if (net.openStatus() == Zcad::eOk) net->labelSet().referenceAppend(id);
        }
    }
    // Touching the sewer brings the crossing labels onto the crossings.
    {
        ZcDbObjectPointer<TqDbNet> net(sewerId, ZcDb::kForWrite);
        if (net.openStatus() == Zcad::eOk) net->recordGraphicsModified(true);
    }
    {
        ZcDbObjectPointer<TqDbNet> net(sewerId, ZcDb::kForRead);
        for (int i = 0; net.openStatus() == Zcad::eOk && i < net->labelSet().labelCount(); ++i) {
            ZcDbObjectPointer<NetLabel> label(net->labelSet().labelAt(i), ZcDb::kForRead);
            if (label.openStatus() != Zcad::eOk) continue;
            std::wstring line = dozuv::demoLine(L"  %ls", label->labelTypeString().GetString());
            if (label->type() == NetLabel::kIntersection) {
                const double d = label->deltaCurrent();
                line += dozuv::demoLine(L": clearance %.2f m against %.2f m, %ls", d,
                                        label->deltaStandard(),
                                        label->isDeltaError() ? L"НАРУШЕНИЕ!" : L"ОК");
            }
            run.report.push_back(line);
        }
    }
    // On a white page: the labels' masks take the page's colour, as they
    // take the screen's in the host.
    const std::vector<tqheadless::RecordedPrimitive> seen = tqheadless::recordModelSpace(db);
    if (!dozuv::demoAddPicture(run.pictures, seen, 1400, run.error)) return -1;
    return added;
}
