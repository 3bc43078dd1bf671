// ASSEMBLY: an assembly of the host's lanes and side slopes from the user's
// file, each side running outward from the axis in the file's order.
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/demokit/dozuvdemotext.h"
#include "../hostroaddrawing.h"
#include "../hostroadfile.h"
#include "../hostroadkept.h"
#include "internal/hostroadcalculators.h"
#include "hostroadcorridorcommands.h"
#include "internal/hostroadcorridorstyles.h"
#include "tqcorridorobjects/tqcrfunctions.h"
#include "tqcorridorobjects/tqcrobjectmanager.h"
#include "tqcorridorobjects/tqcrstylemanager.h"
#include "tqcorridorobjects/tqdbassembly.h"
#include "tqcorridorobjects/tqdbsubassembly.h"
#include "tqcorridorobjects/tqrsparamvalue.h"
#include "tqstyles/tqdbtreenode.h"
#include "wincore/textcase.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

using dozuv::demoLine;
using dozuv::road::fixed;

// Beyond these a value is taken for a mistake.
constexpr double kMaxLaneWidth = 50.0;
// Checked against the absolute value, so -50 to 50 passes. The file's per cent becomes a fraction
// when it is handed to the subassembly.
constexpr double kMaxCrossfall = 50.0;  // per cent
constexpr double kMaxDepth = 5.0;
constexpr double kMaxSlopeM = 100.0;

// Every failure of the command ends in this pair: the message in run.error and -1 as the result. A
// success returns the number of pieces, which is at least 1, so the two cannot be confused.
int assemblyFail(dozuv::DemoRun& run, const std::wstring& error) {
    run.error = error;
    return -1;
}

// One line of the file.
struct AssemblyPiece {
    // Also used as an index into two-element arrays: false is 0 for the left, true is 1 for the
    // right.
    bool right = false;
    bool lane = true;
    // Only the fields of the piece's own kind are filled and checked; the others keep their zeros
    // and are not passed on.
    double width = 0, crossfall = 0, depth = 0;  // a lane
    double cut = 0, fill = 0;                    // a side slope
    // Stands when a side slope's line has four words; a fifth word replaces it.
    std::wstring surface = dozuv::road::kSurfaceLayer;
};

// Turns each line into a piece in the file's order and stops at the first line that breaks a rule,
// with that line's number in the error. Left and right lines may be mixed, since order matters
// only within a side. On false the pieces read so far are still in the vector, so the caller must
// not use them.
bool readAssemblyFile(const dozuv::DemoRun& run, std::vector<AssemblyPiece>& pieces,
                      std::wstring& error) {
    dozuv::road::InputFile in;
    if (!dozuv::road::readInputFile(run.files.at(0), run.args.at(1), L"the assembly file", in,
                                    error))
        return false;
    bool closed[2] = {false, false};  // a side slope ends its side
    for (const dozuv::road::InputLine& line : in.lines) {
        // Two words are enough to learn the side and the kind. The full count is checked later,
        // when the message can show the form for that kind alone.
        if (line.words.size() < 2) {
            error = in.lineError(line.number,
                                 L"a line is \"side LANE width crossfall-% [depth]\" "
                                 L"or \"side DAYLIGHT cut-m fill-m [surface layer]\"");
            return false;
        }
        AssemblyPiece piece;
        const std::wstring side = dozuv::road::inputText(line.words[0]);
        const std::wstring kind = dozuv::road::inputText(line.words[1]);
        if (dozuv::road::wordIs(side, {L"RIGHT", L"СПРАВА"})) {
            piece.right = true;
        } else if (!dozuv::road::wordIs(side, {L"LEFT", L"СЛЕВА"})) {
            error =
                in.lineError(line.number, L"the side \"" + side + L"\" is neither LEFT nor RIGHT");
            return false;
        }
        if (dozuv::road::wordIs(kind, {L"LANE", L"ПОЛОСА"})) {
            piece.lane = true;
        } else if (dozuv::road::wordIs(kind, {L"DAYLIGHT", L"ОТКОС"})) {
            piece.lane = false;
        } else {
            error = in.lineError(line.number, L"\"" + kind + L"\" is neither LANE nor DAYLIGHT");
            return false;
        }
        // Tested before the word count and the numbers, so a misplaced line is refused for its
        // place first. After LEFT DAYLIGHT a second LEFT line of either kind fails, while RIGHT
        // lines are still taken.
        if (closed[piece.right]) {
            error =
                in.lineError(line.number, std::wstring(L"nothing follows the side slope on the ") +
                                              (piece.right ? L"right" : L"left"));
            return false;
        }
        // Side, kind and two numbers are required; the one optional word is a lane's depth or a
        // side slope's surface layer.
        if (line.words.size() < 4 || line.words.size() > 5) {
            error = in.lineError(line.number,
                                 piece.lane ? L"a lane is \"side LANE width crossfall-% [depth]\""
                                            : L"a side slope is \"side DAYLIGHT cut-m fill-m "
                                              L"[surface layer]\"");
            return false;
        }
        if (piece.lane) {
            // Numbers start at word 2, after the side and the kind. A lane of four words has none
            // for the depth, which starts at 0 and is then left out of the report.
            if (!dozuv::road::readInputNumbers(in, line, 2,
                                               {{&piece.width, L"the width"},
                                                {&piece.crossfall, L"the crossfall"},
                                                {&piece.depth, L"the depth"}},
                                               error))
                return false;
            // Written as a negated comparison so that a value that is not a number fails too:
            // every comparison with it is false.
            if (!(piece.width > 0) || piece.width > kMaxLaneWidth) {
                error = in.lineError(line.number, L"the width " + fixed(piece.width, 3) +
                                                      L" is not above 0 and at most 50");
                return false;
            }
            if (std::abs(piece.crossfall) > kMaxCrossfall) {
                error = in.lineError(line.number, L"the crossfall " + fixed(piece.crossfall, 3) +
                                                      L"% is beyond 50% either way");
                return false;
            }
            if (piece.depth < 0 || piece.depth > kMaxDepth) {
                error = in.lineError(
                    line.number, L"the depth " + fixed(piece.depth, 3) + L" is not from 0 to 5");
                return false;
            }
        } else {
            if (!dozuv::road::readInputNumbers(
                    in, line, 2,
                    {{&piece.cut, L"the cut slope's m"}, {&piece.fill, L"the fill slope's m"}},
                    error))
                return false;
            if (line.words.size() == 5) piece.surface = dozuv::road::inputText(line.words[4]);
            // Both slopes keep the same range with 0 and 100 included, and the first one outside
            // it is the one named in the error.
            for (const double m : {piece.cut, piece.fill})
                if (m < 0 || m > kMaxSlopeM) {
                    error = in.lineError(
                        line.number, L"a slope's m of " + fixed(m, 3) + L" is not from 0 to 100");
                    return false;
                }
            // Set only once the slope's line has passed its checks; from here on the side takes
            // nothing more.
            closed[piece.right] = true;
        }
        pieces.push_back(piece);
    }
    // Without this a file with no lines to read would go on to make an assembly with nothing in
    // it.
    if (pieces.empty()) {
        error = in.shown + L": the assembly file names no subassembly";
        return false;
    }
    return true;
}

// Gives a value that has its key but no content yet; the caller sets it with the setter of the
// right type before handing it to the subassembly.
TqRsParamValue assemblyValue(const wchar_t* key) {
    TqRsParamValue value;
    value.setKey(key);
    return value;
}

// The key has to be the one the calculator looks up: a value under another key is not found there,
// and the calculator's fallback is used instead.
void assemblyDouble(TqDbSubassembly& sub, const wchar_t* key, double v) {
    TqRsParamValue value = assemblyValue(key);
    value.setValueDouble(v);
    sub.setInputParamValue(value);
}

void assemblyText(TqDbSubassembly& sub, const wchar_t* key, const std::wstring& text) {
    TqRsParamValue value = assemblyValue(key);
    value.setValueString(text.c_str());
    sub.setInputParamValue(value);
}

// The drawing's assemblies by name, as the object manager's getAssembly
// finds them (the first of the register's entries whose own name is the
// same, letter case ignored), kept between commands: a drawing of
// thousands is not walked again for each assembly added.
using AssemblyNames = std::unordered_map<std::wstring, ZcDbObjectId>;

// Both the stored names and the name asked for must pass through here, or "Main" and "MAIN" would
// count as two assemblies.
std::wstring assemblyKey(const CString& name) {
    return wc::foldCase(name.GetString());
}

// The static is built on the first call and shared by every run of the command in the process,
// with the names held apart for each drawing.
dozuv::road::KeptByDrawing<AssemblyNames>& keptAssemblies() {
    static dozuv::road::KeptByDrawing<AssemblyNames> kept;
    return kept;
}

// False when an assembly did not open (open for write elsewhere).
bool readAssemblyNames(ZcDbDatabase* db, AssemblyNames& names) {
    // Walks the ids in the manager's order. emplace does not overwrite, so of two entries with the
    // same folded name the first stays, as the lookup by name needs.
    ZcArray<ZcDbObjectId> ids;
    tqcrObjectManager()->getObjectArray(TqCr::kObjectAssembly, ids, db);
    bool whole = true;
    for (const ZcDbObjectId& id : ids) {
        ZcDbObjectPointer<TqDbStyleEntity> assembly(id, ZcDb::kForRead);
        if (assembly.openStatus() == Zcad::eOk)
            names.emplace(assemblyKey(assembly->name()), id);
        else
            whole = false;
    }
    // False says the map may lack a name, so its caller can tell a full list from a partial one.
    return whole;
}

// Whether the register of assemblies holds the assembly.
bool assemblyEntered(ZcDbDatabase* db, const ZcDbObjectId& id) {
    ZcDbObjectPointer<TqDbTreeNode> node(tqcrObjectManager()->root(TqCr::kObjectAssembly, db),
                                         ZcDb::kForRead);
    return node.openStatus() == Zcad::eOk && node->isObjectExist(id);
}

}  // namespace

// Everything that can be refused without touching the drawing comes first: the register, the name,
// then the whole file. Only then are the styles, the assembly and its subassemblies made, and from
// there a failure erases what was added. Returns the number of subassemblies made.
DOZUV_DEMO_ENTRY(dozuvRoadAssembly) {
    ZcDbDatabase* db = run.db;
    const std::wstring& name = run.args.at(0);
    // A point needs both numbers; with fewer than two the assembly goes to the origin.
    const ZcGePoint2d at =
        run.numbers.size() >= 2 ? ZcGePoint2d(run.numbers[0], run.numbers[1]) : ZcGePoint2d(0, 0);
    TqCrObjectManager* objects = tqcrObjectManager();
    TqCrStyleManager* styles = tqcrStyleManager();
    if (!objects || !styles || objects->root(TqCr::kObjectAssembly, db).isNull())
        return assemblyFail(run,
                            L"the drawing has no register of assemblies: open it with the "
                            L"corridors module loaded");
    // What the command changes from here on (the code styles it may make,
    // the assembly and its subassemblies, what adding them sets off)
    // renames no other assembly: the names kept as it starts take its own.
    const std::uint64_t stampBefore = db->changeStamp();
    if (keptAssemblies().get(db, readAssemblyNames).count(assemblyKey(name.c_str())))
        return assemblyFail(run, L"the drawing has an assembly named \"" + name + L"\"");
    std::vector<AssemblyPiece> pieces;
    // The reader has already put its message in run.error, and nothing has been added yet, so
    // there is nothing to erase.
    if (!readAssemblyFile(run, pieces, run.error)) return -1;
    // The subassemblies below name their calculators by class name, so these have to be registered
    // before the first of them is made.
    dozuv::road::registerCorridorCalculators();

    // Each object goes in here as soon as model space takes it, so that a later failure can erase
    // them all. The code style set is not listed and stays in the drawing after a failure.
    std::vector<ZcDbObjectId> made;
    auto fail = [&](const std::wstring& why) {
        dozuv::road::eraseAll(made);
        return assemblyFail(run, why);
    };
    const ZcDbObjectId codeSet = dozuv::road::roadCodeStyleSet(db);
    if (codeSet.isNull()) return fail(L"the road's code style set was not made");
    auto* assembly = new TqDbAssembly();
    assembly->setDatabaseDefaults(db);
    assembly->setName(name.c_str());
    assembly->setPosition(at);
    assembly->setCorridorStyleSet(codeSet);
    assembly->setStyleId(styles->styleStandard(TqCr::kStyleAssembly, db));
    const ZcDbObjectId assemblyId = dozuv::demoAddToModelSpace(db, assembly);
    if (assemblyId.isNull()) return fail(L"model space refused the assembly");
    made.push_back(assemblyId);
    // The corridors module's reactor enters an assembly appended; the
    // name was free, so this one is the only of its name.
    if (!assemblyEntered(db, assemblyId) &&
        !objects->addObject(TqCr::kObjectAssembly, name.c_str(), assemblyId, db))
        return fail(L"the assembly was not entered in the drawing's assemblies");

    // Each side from the axis outward: the first on the assembly's base,
    // each next on the outer point (2) of the one before it.
    ZcDbObjectId last[2];
    // Report texts by side. They are gathered during the loop and printed after it, so a file that
    // mixes the sides still reports each one whole.
    std::vector<std::wstring> described[2];
    for (const AssemblyPiece& piece : pieces) {
        auto* sub = new TqDbSubassembly();
        sub->setDatabaseDefaults(db);
        sub->setSubassemblyBaseClassName(piece.lane ? dozuv::road::kLaneClass
                                                    : dozuv::road::kDaylightClass);
        sub->setIdAssembly(assemblyId);
        // For LEFT lines of lane A, lane B and a slope, A gets a null base and point 0, B gets A
        // and point 2, and the slope gets B and point 2. A RIGHT line between them changes
        // nothing, as each side keeps its own last id.
        TqDbSubassembly::BasePointLink link;
        link.baseSubassemblyId = last[piece.right];
        link.pointNumber = last[piece.right].isNull() ? 0 : 2;
        link.assemblyOffsetNumber = 0;
        sub->setBasePointLink(link);
        // True means right. The calculators turn it into a sign, +1 for the right and -1 for the
        // left, so widths and slopes are given without one.
        TqRsParamValue side = assemblyValue(dozuv::road::kSideKey);
        side.setValueBoolean(piece.right);
        sub->setInputParamValue(side);
        if (piece.lane) {
            assemblyDouble(*sub, dozuv::road::kWidthKey, piece.width);
            // The file's 2.5 per cent is stored as 0.025, while the report still shows the figure
            // as written.
            assemblyDouble(*sub, dozuv::road::kCrossfallKey, piece.crossfall / 100.0);
            assemblyDouble(*sub, dozuv::road::kDepthKey, piece.depth);
            // A lane beyond another starts at that one's edge.
            if (!last[piece.right].isNull())
                assemblyText(*sub, dozuv::road::kCodesInnerKey, dozuv::road::kCodeEdge);
        } else {
            assemblyDouble(*sub, dozuv::road::kCutKey, piece.cut);
            assemblyDouble(*sub, dozuv::road::kFillKey, piece.fill);
            assemblyText(*sub, dozuv::road::kSurfaceKey, piece.surface);
        }
        const ZcDbObjectId subId = dozuv::demoAddToModelSpace(db, sub);
        if (subId.isNull()) return fail(L"model space refused a subassembly");
        made.push_back(subId);
        // Two lanes on one side ask for the same title, so the name is read back further down and
        // the report shows the one the drawing holds.
        const std::wstring title = std::wstring(piece.lane ? L"Полоса " : L"Откос ") +
                                   (piece.right ? L"справа" : L"слева");
        {
            // Each open sits in its own block so that the object is closed before it, or the
            // assembly, is opened again in another mode.
            ZcDbObjectPointer<TqDbSubassembly> open(subId, ZcDb::kForWrite);
            if (open.openStatus() != Zcad::eOk) return fail(L"a subassembly does not open");
            open->setName(title.c_str());
        }
        {
            ZcDbObjectPointer<TqDbAssembly> open(assemblyId, ZcDb::kForWrite);
            // The order of these calls is the assembly's own order. The corridor command takes the
            // last lane of a side as its outermost, which holds because the pieces come from the
            // axis outward.
            if (open.openStatus() != Zcad::eOk || !open->addSubassemblyId(subId))
                return fail(L"the assembly refused a subassembly");
        }
        std::wstring shownName = title;
        {
            ZcDbObjectPointer<TqDbSubassembly> open(subId, ZcDb::kForRead);
            if (open.openStatus() == Zcad::eOk) shownName = open->name().GetString();
        }
        // The pavement text is added only for a depth above 0. Its temporary string lives until
        // the end of this whole expression, so the pointer is still valid while demoLine reads it.
        described[piece.right].push_back(
            piece.lane ? demoLine(L"lane \"%ls\" %ls wide, crossfall %ls%%%ls", shownName.c_str(),
                                  fixed(piece.width, 3).c_str(), fixed(piece.crossfall, 3).c_str(),
                                  piece.depth > 0
                                      ? (L", pavement " + fixed(piece.depth, 3) + L" deep").c_str()
                                      : L"")
                       : demoLine(L"side slope \"%ls\" 1:%ls in cut, 1:%ls in fill to the surface "
                                  L"\"%ls\"",
                                  shownName.c_str(), fixed(piece.cut, 3).c_str(),
                                  fixed(piece.fill, 3).c_str(), piece.surface.c_str()));
        // Moved on only after the piece is in the assembly, so the next piece of this side hangs
        // on one that exists.
        last[piece.right] = subId;
    }
    {
        ZcDbObjectPointer<TqDbAssembly> open(assemblyId, ZcDb::kForRead);
        // Done once after the loop, when every subassembly and link is in place, instead of after
        // each addition.
        if (open.openStatus() == Zcad::eOk) open->recalcAllSubassemblies(0);
    }
    keptAssemblies().changed(db, stampBefore, [&](ZcDbDatabase*, AssemblyNames& names) {
        // Entered in the register above, or the command failed there.
        names.emplace(assemblyKey(name.c_str()), assemblyId);
        return true;
    });
    run.report.push_back(demoLine(
        L"  Assembly \"%ls\" at %ls,%ls, drawn by the code style set "
        L"\"%ls\"",
        name.c_str(), fixed(at.x, 3).c_str(), fixed(at.y, 3).c_str(), dozuv::road::kRoadCodeSet));
    // Index 0 is the left, so the left side is reported first whatever the file's order; a side
    // with no pieces gets no line.
    for (int right = 0; right < 2; ++right) {
        if (described[right].empty()) continue;
        std::wstring line = right ? L"    right: " : L"    left: ";
        for (std::size_t i = 0; i < described[right].size(); ++i)
            line += (i ? L"; then " : L"") + described[right][i];
        run.report.push_back(line);
    }
    return static_cast<int>(pieces.size());
}
