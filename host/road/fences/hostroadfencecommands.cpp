/*
 * Draws one fence from a text file. fenceRead turns the file into vertices, gates, a height and a
 * closed flag; the entry builds a TqDb3dFence from them, adds it to model space, and reports its
 * length and gates with a plan and a 3D picture. Nothing is built until the whole file is read, so
 * a gate or the height may stand before the vertices, while the vertices' own order is the fence's
 * course. The entry returns the number of gates, or -1 after a failure.
 */
#include "hostroadfencecommands.h"

#include <cmath>
#include <string>
#include <vector>

#include "../hostroadfile.h"
#include "host/demokit/dozuvdemodrawing.h"
#include "host/demokit/dozuvdemotext.h"
#include "host/demokit/dozuvdemoview.h"
#include "headless/svg.h"
#include "tqsiteplanobjects/tqdb3dfence.h"
#include "wincore/textcase.h"
#include "zrx/db.h"

namespace {

using dozuv::demoLine;

// Vertices closer than this in plan (metres) stand in one place.
constexpr double kSamePlace = 0.001;
// The 3D picture looks from the south-east above, as the networks' do.
const ZcGeVector3d kFenceViewDir(1.0, -1.0, 1.0);

// The line number is kept so that a later error can point into the file.
struct FenceVertex {
    int line = 0;
    double x = 0, y = 0, z = 0, bulge = 0;
};

struct FenceGate {
    int line = 0;
    double x = 0, y = 0, width = 0;
};

// A file without a HEIGHT line gets the 2.0 here; with several, the last one counts.
struct FenceInput {
    std::vector<FenceVertex> vertices;
    std::vector<FenceGate> gates;
    double height = 2.0;
    bool closed = false;
};

bool fenceRead(const std::filesystem::path& file, const std::wstring& shown, FenceInput& out,
               std::wstring& error) {
    dozuv::road::InputFile in;
    if (!dozuv::road::readInputFile(file, shown, L"the fence file", in, error)) return false;
    for (const dozuv::road::InputLine& line : in.lines) {
        // Keywords match in any letter case. A first word that is none of them, a misspelt keyword
        // included, is taken for the start of a vertex.
        const std::wstring first = wc::toUpper(dozuv::road::inputText(line.words[0]));
        const std::size_t n = line.words.size();
        if (first == L"CLOSED") {
            if (n != 1) {
                error = in.lineError(line.number, L"CLOSED stands alone on its line");
                return false;
            }
            out.closed = true;
        } else if (first == L"HEIGHT") {
            if (n != 2) {
                error = in.lineError(line.number, L"expected HEIGHT h");
                return false;
            }
            if (!dozuv::road::readInputNumbers(in, line, 1, {{&out.height, L"the height"}}, error))
                return false;
            if (!(out.height > 0.0)) {
                error = in.lineError(line.number, L"the height must be above 0");
                return false;
            }
        } else if (first == L"GATE") {
            FenceGate gate;
            gate.line = line.number;
            if (n != 4) {
                error = in.lineError(line.number, L"expected GATE x y width");
                return false;
            }
            if (!dozuv::road::readInputNumbers(
                    in, line, 1, {{&gate.x, L"x"}, {&gate.y, L"y"}, {&gate.width, L"the width"}},
                    error))
                return false;
            if (!(gate.width > 0.0)) {
                error = in.lineError(line.number, L"the gate's width must be above 0");
                return false;
            }
            out.gates.push_back(gate);
        } else {
            FenceVertex vertex;
            vertex.line = line.number;
            if (n < 2 || n > 4) {
                error = in.lineError(line.number,
                                     L"expected x y [z [bulge]], GATE x y width, "
                                     L"HEIGHT h or CLOSED");
                return false;
            }
            // Numbers start at word 0 here and at word 1 after a keyword. A vertex given without z
            // or bulge keeps the struct's zeros.
            if (!dozuv::road::readInputNumbers(in, line, 0,
                                               {{&vertex.x, L"x"},
                                                {&vertex.y, L"y"},
                                                {&vertex.z, L"z"},
                                                {&vertex.bulge, L"the bulge"}},
                                               error))
                return false;
            if (std::fabs(vertex.bulge) > 1000.0) {
                error = in.lineError(line.number, L"the bulge is beyond 1000 in size");
                return false;
            }
            // Compared in plan only, so a different z does not help: (10, 5) followed by (10.0005,
            // 5) is 0.0005 apart and refused. The check looks at the previous vertex alone; a
            // fence may return to an earlier place.
            if (!out.vertices.empty() &&
                std::hypot(vertex.x - out.vertices.back().x, vertex.y - out.vertices.back().y) <
                    kSamePlace) {
                error = in.lineError(line.number,
                                     L"the vertex stands where the one before it does (line " +
                                         std::to_wstring(out.vertices.back().line) + L")");
                return false;
            }
            out.vertices.push_back(vertex);
        }
    }
    // Can only be judged once all lines are read, so this message names the file without a line.
    if (out.vertices.size() < 2) {
        error = shown + L": a fence needs at least two vertices, the file has " +
                std::to_wstring(out.vertices.size());
        return false;
    }
    return true;
}

// The fence in plan, then from the south-east above, and the panels it
// shows there; the view direction is straight down again afterwards. The
// fence alone: in a drawing of a whole site it would be a speck, and the
// panels of other entities are not its own.
bool fencePictures(ZcDbDatabase* db, const ZcDbObjectId& fence, std::vector<std::string>& pictures,
                   std::size_t& panels, std::wstring& error) {
    const std::vector<ZcDbObjectId> only{fence};
    auto add = [&](const std::vector<tqheadless::RecordedPrimitive>& seen) {
        return dozuv::demoAddPicture(pictures, seen, 1200, error);
    };
    if (!dozuv::demoSetViewDir(ZcGeVector3d::kZAxis)) {
        error = L"the view direction cannot be set";
        return false;
    }
    // Leaving here needs no reset, since the view direction is already straight down.
    if (!add(dozuv::demoRecordEntities(db, &only))) return false;
    dozuv::demoSetViewDir(kFenceViewDir);
    const std::vector<tqheadless::RecordedPrimitive> solid = dozuv::demoRecordEntities(db, &only);
    // Set back before anything below can fail, so that a picture error does not leave the drawing
    // in the 3D direction.
    dozuv::demoSetViewDir(ZcGeVector3d::kZAxis);
    panels = 0;
    // Each shell among the recorded primitives counts as one panel; lines and other kinds do not.
    for (const tqheadless::RecordedPrimitive& p : solid)
        if (p.kind == tqheadless::RecordedPrimitive::Kind::kShell) ++panels;
    return add(dozuv::demoSeenFrom(solid, kFenceViewDir));
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvRoadFence) {
    ZcDbDatabase* db = run.db;
    FenceInput input;
    if (!fenceRead(run.files.at(0), run.args.at(0), input, run.error)) return -1;

    // The fence of the file's vertices with its first `gateCount` gates; the
    // gate it refused, or -1. With `checkEach`, the whole layout is checked
    // after every gate, so that the refused gate is the first that spoils it.
    auto makeFence = [&](std::size_t gateCount, bool checkEach, int& refused) {
        // The fence is a bare pointer outside the drawing until demoAddToModelSpace; whoever drops
        // it before then must delete it.
        auto* made = new TqDb3dFence();
        made->setDatabaseDefaults(db);
        for (std::size_t i = 0; i < input.vertices.size(); ++i) {
            const FenceVertex& v = input.vertices[i];
            made->addVertexAt(static_cast<int>(i), ZcGePoint3d(v.x, v.y, v.z), v.bulge);
        }
        // All vertices and the closing come before the first gate, so each gate is tried against
        // the finished line.
        made->setClosed(input.closed);
        made->setHeight3d(input.height);
        refused = -1;
        for (std::size_t g = 0; g < gateCount; ++g) {
            const FenceGate& gate = input.gates[g];
            int accepted = 0;
            if (!made->addGate(ZcGePoint3d(gate.x, gate.y, 0.0), gate.width, accepted) ||
                (checkEach && !made->TestFromMoveGRP())) {
                // An index into input.gates, through which the error finds the file line. The
                // fence returned then lacks the later gates and is fit only for deletion.
                refused = static_cast<int>(g);
                break;
            }
        }
        return made;
    };
    int refused = -1;
    auto* fence = makeFence(input.gates.size(), false, refused);
    // The layout is checked once for all the gates: checking it after each
    // gate made a fence of n gates take time in n². Only a refused layout is
    // built again gate by gate, to name the gate that spoils it.
    if (refused < 0 && !fence->TestFromMoveGRP()) {
        // The first fence goes before its pointer is overwritten; the second call sets refused
        // afresh.
        delete fence;
        fence = makeFence(input.gates.size(), true, refused);
    }
    if (refused >= 0) {
        delete fence;
        run.error = run.args.at(0) + L":" +
                    std::to_wstring(input.gates[static_cast<std::size_t>(refused)].line) +
                    L": the fence refused the gate: too close to a vertex or to another "
                    L"gate, or no room on its segment";
        return -1;
    }
    double length = 0.0, endParam = 0.0;
    // The length is the distance along the fence at its end parameter, so arcs count with their
    // true length.
    fence->getEndParam(endParam);
    fence->getDistAtParam(endParam, length);
    std::vector<std::wstring> report;
    report.push_back(demoLine(L"  fence of %d vertices%ls, length %.3f, height %.3f",
                              static_cast<int>(input.vertices.size()),
                              input.closed ? L" (closed)" : L"", length, input.height));
    for (int i = 0; i < fence->countGates(); ++i) {
        const ZcGePoint3d at = fence->coordinate(i);
        double station = 0.0;
        // A gate is stored by its curve parameter, which is turned into metres from the start
        // here.
        fence->getDistAtParam(fence->gateParams()[i], station);
        report.push_back(demoLine(L"  gate %d: width %.3f at %.3f,%.3f, %.3f along the fence",
                                  i + 1, fence->gateWidthByIndex(i), at.x, at.y, station));
    }
    // Read while the pointer is still in hand; after the fence is added, only its id is used.
    const int gates = fence->countGates();
    const ZcDbObjectId fenceId = dozuv::demoAddToModelSpace(db, fence);
    if (fenceId.isNull()) {
        run.error = L"model space refused the fence";
        return -1;
    }
    std::size_t panels = 0;
    if (!fencePictures(db, fenceId, run.pictures, panels, run.error)) return -1;
    report.push_back(demoLine(L"  in the 3D view: %d panel(s)", static_cast<int>(panels)));
    // The lines are gathered apart and handed over last, so a run that fails on the way adds
    // nothing to run.report.
    run.report.insert(run.report.end(), report.begin(), report.end());
    return gates;
}
