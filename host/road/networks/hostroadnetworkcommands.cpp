#include "hostroadnetworkcommands.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/demokit/dozuvdemotext.h"
#include "../../demo/dozuvdemoshapes.h"
#include "host/demokit/dozuvdemoview.h"
#include "../hostroadfile.h"
#include "../hostroadgroundsurface.h"
#include "../hostroadsheetarrows.h"
#include "hostroadnetworknames.h"
#include "hostroadwellnames.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqnetworkobjects/tqdbvertex.h"
#include "tqobjects/tqobfunctions.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstvaluetypes.h"
#include "wincore/textcase.h"
#include "zrx/db.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbtextstyletable.h"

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

// A well's name is a label drawn beside it: one longer than this (in
// characters) is taken for a mistake, such as a file whose line ends were
// lost, and refused before it is made.
constexpr std::size_t kMaxWellName = 256;
// Wells closer than this in plan (metres) stand in one place.
constexpr double kSamePlace = 0.001;
// The value of a node that its inscription shows: the name the user gave
// it, or its number.
constexpr const wchar_t* kRoadWellNameField = L"Вершина.Пользовательский номер";
// The network in its plan: the pipe heavy among the surface's lines, the
// wells' rings firm.
constexpr ZcDb::LineWeight kRoadPipe = ZcDb::kLnWt100;
constexpr ZcDb::LineWeight kRoadWellRing = ZcDb::kLnWt050;
// How far toward white the surfaces' lines lie behind the network.
constexpr double kRoadSurfacePaleness = 0.55;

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
    // The line of each name given so far, by the name in capitals: a span
    // or a label named by it would not say which of two wells it means.
    std::unordered_map<std::wstring, int> named;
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
        // A name is measured before it is made: the rest of a line of
        // millions of words would make one name of them.
        std::size_t characters = line.words.size() > 5 ? line.words.size() - 5 : 0;
        for (std::size_t i = 4; i < line.words.size() && characters <= kMaxWellName; ++i)
            characters += dozuv::road::inputCharacters(line.words[i]);
        if (characters > kMaxWellName) {
            // Quoted as the name would be made, its words joined, as far as
            // the quote shows it.
            constexpr std::size_t kShownBytes = 4 * (dozuv::road::kQuotedLength + 1);
            std::string shown;
            for (std::size_t i = 4; i < line.words.size() && shown.size() < kShownBytes; ++i)
                (shown += i > 4 ? " " : "") += line.words[i].substr(0, kShownBytes);
            error =
                in.lineError(line.number, L"the well's name " + dozuv::road::inputQuoted(shown) +
                                              L" is longer than " + std::to_wstring(kMaxWellName) +
                                              L" characters");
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
        if (!well.name.empty()) {
            const auto [first, added] = named.emplace(wc::toUpper(well.name), line.number);
            if (!added) {
                error =
                    in.lineError(line.number, L"the well " + dozuv::road::inputQuoted(well.name) +
                                                  L" has the name of the well of line " +
                                                  std::to_wstring(first->second) +
                                                  L": each well of a network has a name of "
                                                  L"its own");
                return false;
            }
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

// The wells named as the networks module names its nodes: each well's
// inscription, its numbering kind's template showing the name the file
// gives it (its number where the file gives none), set beside the well
// clear of the pipe, the wells and the other names.
void roadNameWells(TqDbNet& net, const std::vector<RoadWell>& wells) {
    TqDbNet::PrefixMap templates;
    templates.SetAt(TqDbVertex::kNumberShaft,
                    tqstDefaultValueFormatString(TqSt::kValueString, kRoadWellNameField));
    net.setPrefixMap(templates);
    net.setNumberShaftVisible(1);
    ZcDbDatabase* db = zcdbHostApplicationServices()->workingDatabase();
    // The nodes draw their inscriptions at the working drawing's scale.
    const double scale = tqobGetOutputScale(db);
    const double height = net.vertexNumberTextHeight() * net.linetypeScale() * scale;
    ZcDbObjectId style;
    {
        ZcDbTextStyleTable* table = nullptr;
        if (db && db->getTextStyleTable(table, ZcDb::kForRead) == Zcad::eOk) {
            table->getAt(net.textStyle(), style);
            table->close();
        }
    }
    std::vector<ZcGePoint2d> places;
    std::vector<dozuv::road::WellNameSize> sizes;
    double radius = 0.0;
    for (int i = 0; i < net.numVerts(); ++i) {
        places.emplace_back(wells[i].x, wells[i].y);
        ZcDbMText text;
        if (!style.isNull()) text.setTextStyle(style);
        text.setTextHeight(height);
        text.setContents((wells[i].name.empty() ? std::to_wstring(i + 1) : wells[i].name).c_str());
        sizes.push_back({text.actualWidth(), std::max(height, text.actualHeight())});
        if (const auto* well = dynamic_cast<const TqDbShaft*>(net.vertex(i)))
            radius =
                std::max(radius, (well->drawShaftDiameter() + net.shaftLineWidth()) * scale / 2);
    }
    // The name keeps a quarter of its height from the rest, and a little
    // more than its mask's border.
    const dozuv::road::WellNameRoom room{radius, net.pipeLineWidth() * scale, height / 4};
    const std::vector<ZcGeVector2d> offsets = dozuv::road::wellNameOffsets(places, sizes, room);
    for (int i = 0; i < net.numVerts(); ++i)
        if (TqDbVertex* node = net.vertex(i))
            node->setVectorInscription(
                ZcGeVector3d(offsets[i].x / scale, offsets[i].y / scale, 0.0));
}

// Whether what stands on the layer is a surface's: SURFACE's triangles,
// structure lines and contours, or a corridor's surface.
bool roadSurfaceLayer(const ZcDbObjectId& layerId) {
    ZcDbObjectPointer<ZcDbLayerTableRecord> layer(layerId, ZcDb::kForRead);
    if (layer.openStatus() != Zcad::eOk) return false;
    const ZCHAR* name = nullptr;
    if (layer->getName(name) != Zcad::eOk || !name) return false;
    for (const wchar_t* surface : {dozuv::demo::kTriangles, dozuv::demo::kStructureLines,
                                   dozuv::demo::kContours, dozuv::demo::kMajorContours})
        if (wc::toUpper(name) == wc::toUpper(surface)) return true;
    return std::wstring(layer->description()) == dozuv::road::kCorridorSurfaceMark;
}

// The network and the plan around it as drawn on a white sheet, cut to a
// window around the network as a layout's viewport shows it: the network's
// box grown by a quarter of its larger side (10 units at least) and made at
// least half as high as wide (or as wide as high), so that a sewer along a
// road shows the road too. What lies outside (the rest of a long road, the
// sheets a drawing holds beside its plan) stays out: with it in the picture
// the texts would be a pixel high. The surfaces lie pale behind; the
// network is drawn over them, its pipe a heavy line and its wells' rings
// firm, their names on their masks.
std::vector<tqheadless::RecordedPrimitive> roadNetworkPlan(ZcDbDatabase* db,
                                                           const ZcDbObjectId& netId) {
    using Prim = tqheadless::RecordedPrimitive;
    const std::vector<ZcDbObjectId> only{netId};
    ZcGePoint2d low, high;
    std::vector<Prim> network = dozuv::demoRecordOnWhiteSheet(db, &only);
    if (!dozuv::demoDrawnBox(network, low, high)) return {};
    ZcGeVector2d size = high - low;
    const double margin = std::max(10.0, 0.25 * std::max(size.x, size.y));
    low -= ZcGeVector2d(margin, margin);
    high += ZcGeVector2d(margin, margin);
    size = high - low;
    const ZcGeVector2d grow(std::max(0.0, size.y / 2.0 - size.x) / 2.0,
                            std::max(0.0, size.x / 2.0 - size.y) / 2.0);
    low -= grow;
    high += grow;
    std::vector<ZcDbObjectId> others;
    {
        ZcDbObjectPointer<ZcDbBlockTableRecord> space(db->modelSpaceId(), ZcDb::kForRead);
        if (space.openStatus() == Zcad::eOk)
            for (const ZcDbObjectId& id : space->entityIds())
                if (id != netId) others.push_back(id);
    }
    // The road's arrows no longer than the smallest text the window shows.
    dozuv::road::SheetRecording recorded = dozuv::road::sheetRecord(db, others);
    std::vector<Prim> texts;
    for (const std::vector<Prim>* drawn : {&recorded.primitives, &network})
        for (const Prim& p : *drawn)
            if (p.kind == Prim::Kind::kText) texts.push_back(p);
    dozuv::road::sheetShrinkArrows(
        recorded, dozuv::road::sheetSmallestText(dozuv::demoCutToWindow(texts, low, high)));
    std::vector<Prim> around = std::move(recorded.primitives);
    std::vector<std::pair<ZcDbObjectId, bool>> surfaceLayers;
    for (Prim& p : around) {
        auto known = std::find_if(surfaceLayers.begin(), surfaceLayers.end(),
                                  [&](const auto& l) { return l.first == p.traits.layer; });
        if (known == surfaceLayers.end())
            known = surfaceLayers.insert(surfaceLayers.end(),
                                         {p.traits.layer, roadSurfaceLayer(p.traits.layer)});
        if (!known->second || p.kind == Prim::Kind::kText) continue;
        // Its colour as drawn, taken most of the way to the sheet's white.
        const unsigned rgb =
            static_cast<unsigned>(std::stoul(tqheadless::svgColor(p).substr(1), nullptr, 16));
        unsigned pale = 0;
        for (int shift : {16, 8, 0}) {
            const unsigned c = (rgb >> shift) & 0xFF;
            pale |= static_cast<unsigned>(c + (255 - c) * kRoadSurfacePaleness + 0.5) << shift;
        }
        p.traits.hasTrueColor = true;
        p.traits.trueColor = pale;
        p.traits.lineWeight = ZcDb::kLnWt000;
    }
    for (Prim& p : network) {
        if (p.kind != Prim::Kind::kPline) continue;
        // The pipe's pieces are open, the wells' rings closed.
        p.traits.lineWeight = p.closed ? kRoadWellRing : kRoadPipe;
    }
    std::vector<Prim> plan = dozuv::demoCutToWindow(dozuv::demoWidened(around), low, high);
    for (Prim& p : dozuv::demoCutToWindow(network, low, high)) plan.push_back(std::move(p));
    // A frame, grey, round what the window shows: where the plan was cut,
    // and no empty band where the window reaches past the drawing.
    if (!dozuv::demoDrawnBox(plan, low, high)) return plan;
    Prim frame;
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
    if (dozuv::road::networkNameTaken(db, name)) {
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
    roadNameWells(*net, wells);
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
    const std::uint64_t stampBefore = db->changeStamp();
    const ZcDbObjectId netId = dozuv::demoAddToModelSpace(db, net);
    if (netId.isNull()) {
        run.error = L"model space refused the network";
        return -1;
    }
    dozuv::road::networkNameAdded(db, stampBefore, netId);
    // The network in its plan, as wide as the smallest text needs to read.
    if (run.args.size() == 5) {
        const std::vector<tqheadless::RecordedPrimitive> seen = roadNetworkPlan(db, netId);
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
