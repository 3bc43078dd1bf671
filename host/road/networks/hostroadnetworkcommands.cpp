#include "hostroadnetworkcommands.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "host/demokit/dozuvdemotext.h"
#include "host/demokit/dozuvdemoview.h"
#include "../hostroadfile.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqnetworkobjects/tqdbvertex.h"
#include "wincore/textcase.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using dozuv::demoLine;

// The kinds of network a user names: the keyword, the type name the
// network carries, and whether it flows by gravity.
struct RoadNetworkKind {
    const wchar_t* keyword;
    const wchar_t* typeName;
    bool gravity;
};
constexpr RoadNetworkKind kRoadNetworkKinds[] = {
    {L"SEWER", L"Бытовая канализация", true}, {L"STORM", L"Дождевая канализация", true},
    {L"WATER", L"Водопровод", false},         {L"HEAT", L"Теплосеть", false},
    {L"GAS", L"Газопровод", false},
};

// Wells closer than this in plan (metres) stand in one place.
constexpr double kSamePlace = 0.001;

const RoadNetworkKind* roadNetworkKind(const std::wstring& text) {
    const std::wstring upper = wc::toUpper(text);
    for (const RoadNetworkKind& kind : kRoadNetworkKinds)
        if (upper == kind.keyword || upper == wc::toUpper(kind.typeName)) return &kind;
    return nullptr;
}

struct RoadWell {
    int line = 0;
    double x = 0, y = 0, ground = 0, invert = 0;
    std::wstring name;
};

// The wells of the file; false with the error naming the file and line.
bool roadReadWells(const std::filesystem::path& file, const std::wstring& shown,
                   std::vector<RoadWell>& wells, std::wstring& error) {
    dozuv::road::InputFile in;
    if (!dozuv::road::readInputFile(file, shown, L"the wells file", in, error)) return false;
    for (const dozuv::road::InputLine& line : in.lines) {
        RoadWell well;
        well.line = line.number;
        double* values[] = {&well.x, &well.y, &well.ground, &well.invert};
        // Separated fields give the name as one; blanks, the rest of the line.
        if (line.words.size() < 4 ||
            (line.form != dozuv::road::InputForm::kBlanks && line.words.size() > 5)) {
            error = in.lineError(line.number,
                                 L"expected x y ground-elevation invert-elevation [well name]" +
                                     dozuv::road::inputBlankSeparatedField(line));
            return false;
        }
        static const wchar_t* const kWhat[] = {L"x", L"y", L"the ground elevation",
                                               L"the invert elevation"};
        for (int i = 0; i < 4; ++i)
            if (!dozuv::road::readInputNumber(line.words[i], line.form, *values[i])) {
                error = dozuv::road::inputNumberError(in, line, kWhat[i], line.words[i]);
                return false;
            }
        for (std::size_t i = 4; i < line.words.size(); ++i)
            well.name += (i > 4 ? L" " : L"") + dozuv::road::inputText(line.words[i]);
        if (well.invert > well.ground) {
            error = in.lineError(
                line.number,
                demoLine(L"the invert %.3f lies above the ground %.3f", well.invert, well.ground));
            return false;
        }
        if (!wells.empty() &&
            std::hypot(well.x - wells.back().x, well.y - wells.back().y) < kSamePlace) {
            error =
                in.lineError(line.number, L"the well stands where the one before it does (line " +
                                              std::to_wstring(wells.back().line) + L")");
            return false;
        }
        wells.push_back(std::move(well));
    }
    if (wells.size() < 2) {
        error = shown + L": a network needs at least two wells, the file has " +
                std::to_wstring(wells.size());
        return false;
    }
    return true;
}

// Whether a network of model space bears the name (any letter case).
bool roadNetworkNameTaken(ZcDbDatabase* db, const std::wstring& name) {
    ZcDbBlockTableRecord* space = nullptr;
    if (zcdbOpenObject(space, db->modelSpaceId(), ZcDb::kForRead) != Zcad::eOk) return false;
    const std::vector<ZcDbObjectId> ids = space->entityIds();
    space->close();
    const std::wstring upper = wc::toUpper(name);
    for (const ZcDbObjectId& id : ids) {
        ZcDbObjectPointer<TqDbNet> net(id, ZcDb::kForRead);
        if (net.openStatus() == Zcad::eOk && wc::toUpper(net->uniqueName().GetString()) == upper)
            return true;
    }
    return false;
}

// The network and the plan around it as drawn on a white sheet, cut to a
// window around the network as a layout's viewport shows it: the network's
// box grown by a quarter of its larger side (10 units at least) and made at
// least half as high as wide (or as wide as high), so that a sewer along a
// road shows the road too. What lies outside (the rest of a long road, the
// sheets a drawing holds beside its plan) stays out: with it in the picture
// the texts would be a pixel high.
std::vector<tqtesting::RecordedPrimitive> roadNetworkPlan(ZcDbDatabase* db,
                                                          const ZcDbObjectId& netId) {
    const std::vector<ZcDbObjectId> only{netId};
    ZcGePoint2d low, high;
    if (!dozuv::demoDrawnBox(dozuv::demoRecordEntities(db, &only), low, high)) return {};
    ZcGeVector2d size = high - low;
    const double margin = std::max(10.0, 0.25 * std::max(size.x, size.y));
    low -= ZcGeVector2d(margin, margin);
    high += ZcGeVector2d(margin, margin);
    size = high - low;
    const ZcGeVector2d grow(std::max(0.0, size.y / 2.0 - size.x) / 2.0,
                            std::max(0.0, size.x / 2.0 - size.y) / 2.0);
    low -= grow;
    high += grow;
    std::vector<tqtesting::RecordedPrimitive> plan =
        dozuv::demoCutToWindow(dozuv::demoRecordOnWhiteSheet(db), low, high);
    // A frame, grey, round what the window shows: where the plan was cut,
    // and no empty band where the window reaches past the drawing.
    if (!dozuv::demoDrawnBox(plan, low, high)) return plan;
    tqtesting::RecordedPrimitive frame;
    frame.traits.colorIndex = 8;
    frame.points = {ZcGePoint3d(low.x, low.y, 0.0), ZcGePoint3d(high.x, low.y, 0.0),
                    ZcGePoint3d(high.x, high.y, 0.0), ZcGePoint3d(low.x, high.y, 0.0),
                    ZcGePoint3d(low.x, low.y, 0.0)};
    plan.push_back(std::move(frame));
    return plan;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvRoadNetworkPoints) {
    ZcDbDatabase* db = run.db;
    const RoadNetworkKind* kind = roadNetworkKind(run.args.at(0));
    if (!kind) {
        run.error =
            L"no network kind \"" + run.args.at(0) + L"\": SEWER, STORM, WATER, HEAT or GAS";
        return -1;
    }
    const std::wstring& name = run.args.at(1);
    if (roadNetworkNameTaken(db, name)) {
        run.error = L"the drawing has a network \"" + name + L"\" already";
        return -1;
    }
    if (run.args.size() == 4) {
        run.error = L"the plan takes two pictures (.svg .png), not one";
        return -1;
    }
    std::vector<RoadWell> wells;
    if (!roadReadWells(run.files.at(0), run.args.at(2), wells, run.error)) return -1;

    auto* net = new TqDbNet();
    net->setDatabaseDefaults(db);
    net->setUniqueName(name.c_str());
    net->setTypeNet(kind->typeName);
    net->setIsPipe(1);
    net->setIsSelfFlowing(kind->gravity);
    const int count = static_cast<int>(wells.size());
    for (int i = 0; i < count; ++i) {
        const int id = TqDbNet::m_nVertexIdCounter + 1;
        if (!net->addVertexAt(i, ZcGePoint2d(wells[i].x, wells[i].y), TqDbVertex::kVertex, id)) {
            delete net;
            run.error = run.args.at(2) + L":" + std::to_wstring(wells[i].line) +
                        L": the network refused the well";
            return -1;
        }
    }
    for (int i = 0; i < count; ++i) {
        TqDbShaft* well = net->addShaft(i, TqDbVertex::kShaft);
        TqDbVertex* node = well ? static_cast<TqDbVertex*>(well) : net->vertex(i);
        node->setZBlackTop(wells[i].ground);
        node->setZRedTop(wells[i].ground);
        node->setVertexNumber(i + 1);
        if (!wells[i].name.empty()) node->setVertexNumberString(wells[i].name.c_str());
    }
    for (int i = 0; i + 1 < count; ++i) {
        TqDbSegmentInfo* span = net->segmentInfo(i);
        span->setZInStartOfSegment(wells[i].invert);
        span->setZInEndOfSegment(wells[i + 1].invert);
        const double length = span->length2d();
        span->setBias(length > 0 ? (wells[i].invert - wells[i + 1].invert) / length : 0.0);
    }

    // Measured by the network before it goes into the drawing.
    std::vector<std::wstring> report;
    report.push_back(demoLine(L"  %ls \"%ls\" (%ls): %d wells, %d spans, length %.3f",
                              kind->keyword, name.c_str(), kind->typeName, count, count - 1,
                              net->length2d()));
    auto wellName = [&](int i) {
        return wells[i].name.empty() ? std::to_wstring(i + 1) : wells[i].name;
    };
    for (int i = 0; i + 1 < count; ++i) {
        const TqDbSegmentInfo* span = net->segmentInfo(i);
        const double length = span->length2d();
        const double slope = span->bias();
        report.push_back(
            demoLine(L"  span %d %ls - %ls: length %.3f, slope %.5f (%.1f‰), depths %.3f and %.3f",
                     i + 1, wellName(i).c_str(), wellName(i + 1).c_str(), length, slope,
                     slope * 1000.0, wells[i].ground - span->zInStartOfSegment(),
                     wells[i + 1].ground - span->zInEndOfSegment()));
    }
    const ZcDbObjectId netId = dozuv::demoAddToModelSpace(db, net);
    if (netId.isNull()) {
        run.error = L"model space refused the network";
        return -1;
    }
    // The network in its plan, as wide as the smallest text needs to read.
    if (run.args.size() == 5) {
        const std::vector<tqtesting::RecordedPrimitive> seen =
            dozuv::demoWidened(roadNetworkPlan(db, netId));
        if (!dozuv::demoAddPicture(run.pictures, seen, dozuv::demoReadableWidth(seen, 1200),
                                   run.error)) {
            ZcDbObjectPointer<TqDbNet> added(netId, ZcDb::kForWrite);
            if (added.openStatus() == Zcad::eOk) added->erase();
            return -1;
        }
    }
    run.report.insert(run.report.end(), report.begin(), report.end());
    return count;
}
