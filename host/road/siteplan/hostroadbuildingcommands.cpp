/*
 * Turns a text description of one building into a TqDbBuilding entity in model space, with
 * pictures of it and a report. BuildingReader fills a BuildingInput line by line and stops at the
 * first error, makeBuilding sets up the entity from it, and addApertures then cuts the openings
 * into the finished axis. Order matters: the axis must be set before its direction can be
 * measured, and the report is taken before the entity goes to the database. The plain structs
 * carry source line numbers along, so that a refusal after reading can still point at the line
 * that caused it.
 */
#include <cmath>
#include <string>
#include <vector>

#include "../hostroadfile.h"
#include "host/demokit/dozuvdemodrawing.h"
#include "host/demokit/dozuvdemotext.h"
#include "host/demokit/dozuvdemoview.h"
#include "hostroadsiteplancommands.h"
#include "tqsiteplanobjects/tqdbbuilding.h"
#include "wincore/textcase.h"
#include "zrx/db.h"

namespace {

using dozuv::demoLine;
using dozuv::road::InputFile;
using dozuv::road::InputLine;
using dozuv::road::readInputNumbers;

// Vertices closer than this in plan (metres) stand in one place.
constexpr double kSamePlace = 0.001;
// The 3D picture looks from the south-east above, as the fence's does.
const ZcGeVector3d kBuildingViewDir(1.0, -1.0, 1.0);
// The error text for FLOORS spells this limit out as 1000, so the two have to change together.
constexpr int kMaxFloors = 1000;

// Where the blind area lies: outside or inside a closed building, left or
// right of the direction of its vertices.
enum class BlindSide { kOutside, kInside, kLeft, kRight };

// One point of the wall axis. The bulge shapes the segment that leaves this vertex: it is the
// tangent of a quarter of the arc's angle, so 0 is straight, 1 a half circle, and a positive value
// turns counter-clockwise.
struct BuildingVertex {
    int line = 0;
    double x = 0, y = 0, bulge = 0;
};

// One opening with its optional parts. riskLine, porchLine and faceLine do two jobs: they hold the
// line for messages, and being non-zero is what switches the part on in addApertures.
struct BuildingAperture {
    int line = 0;
    double x = 0, y = 0, width = 0;
    TqDbBuilding::JustAperture just = TqDbBuilding::kApertureCenter;
    int riskLine = 0;  // the line of its RISK, 0 without risk marks
    double riskLen = 0, riskWidth = 0, riskHeight = 0;
    int porchLine = 0;
    double porchLen = 0, porchWidth = 0, porchLineWidth = 0, porchHeight = 0;
    int faceLine = 0;
};

// The initial values are the defaults for directives the file leaves out. Counts and colours are
// doubles because they are read by the same number reader as the lengths; wholeIn checks them
// before they are cast to integers.
struct BuildingInput {
    std::vector<BuildingVertex> vertices;
    std::vector<BuildingAperture> apertures;
    bool closed = false;
    double wall = 0.7;
    double elevation = 0.0;
    double floors = 2;
    double floorHeight = 3.0;
    bool blind = false;
    double blindWidth = 1.0;
    BlindSide blindSide = BlindSide::kOutside;
    bool roof = true;
    double wallColour = 7, roofColour = 8, blindColour = 8;
};

// A whole number in [low, high].
bool wholeIn(double value, double low, double high) {
    // The range is tested first, and NaN fails it, so a later cast to int is exact. For example
    // 2.5 is in range for floors but truncates to 2 and is refused.
    return value >= low && value <= high && value == std::trunc(value);
}

// Holds references to the input, the output and the error text, so all three must outlive it.
// After a failed read the output may be partly filled and must not be used.
class BuildingReader {
public:
    BuildingReader(const InputFile& in, BuildingInput& out, std::wstring& error)
        : in_(in), out_(out), error_(error) {}

    // Checks that depend on the whole file wait until the loop is done, because CLOSED and
    // BLINDAREA may stand before or after the vertices.
    bool read() {
        for (const InputLine& line : in_.lines)
            if (!readLine(line)) return false;
        const std::size_t need = out_.closed ? 3 : 2;
        if (out_.vertices.size() < need) {
            error_ = in_.shown + L": " +
                     (out_.closed ? L"a closed building needs at least three vertices"
                                  : L"a building needs at least two vertices") +
                     L", the file has " + std::to_wstring(out_.vertices.size());
            return false;
        }
        // The count check above guarantees that front and back exist and are different vertices.
        const BuildingVertex& first = out_.vertices.front();
        const BuildingVertex& last = out_.vertices.back();
        if (out_.closed && std::hypot(last.x - first.x, last.y - first.y) < kSamePlace)
            return fail(last.line,
                        L"the last vertex stands where the first does: CLOSED joins "
                        L"them without it");
        // BLINDAREA without a side means OUTSIDE, so an open building with a blind area has to
        // name LEFT or RIGHT explicitly.
        if (!out_.closed && out_.blind &&
            (out_.blindSide == BlindSide::kOutside || out_.blindSide == BlindSide::kInside))
            return fail(blindLine_, L"an open building has no outside: say LEFT or RIGHT");
        return true;
    }

private:
    // Returns false in every case, so a caller can set the message and leave in one statement.
    bool fail(int line, const std::wstring& why) {
        error_ = in_.lineError(line, why);
        return false;
    }
    // The limits count the keyword too: a directive with one required and one optional value
    // passes 2 and 3.
    bool words(const InputLine& line, std::size_t low, std::size_t high, const wchar_t* usage) {
        if (line.words.size() >= low && line.words.size() <= high) return true;
        return fail(line.number, std::wstring(L"expected ") + usage);
    }
    // Upper-casing makes keywords match in either case. The word at i must exist; callers check
    // the count first, except for word 0, which readLine takes from each line it is given.
    std::wstring word(const InputLine& line, std::size_t i) const {
        return wc::toUpper(dozuv::road::inputText(line.words[i]));
    }
    // The aperture a RISK (part 0), PORCH (1) or FACELINE (2) line finishes:
    // the last one, which must not have that part yet.
    BuildingAperture* lastAperture(const InputLine& line, const wchar_t* what, int part) {
        if (out_.apertures.empty()) {
            fail(line.number, std::wstring(what) + L" follows the APERTURE it belongs to");
            return nullptr;
        }
        BuildingAperture& a = out_.apertures.back();
        // The order here must follow the part numbers the callers pass: 0 risk, 1 porch, 2 face
        // line. Pointers are used so the same slot can be tested and then filled.
        int* parts[] = {&a.riskLine, &a.porchLine, &a.faceLine};
        if (*parts[part]) {
            fail(line.number, L"the aperture of line " + std::to_wstring(a.line) + L" has its " +
                                  what + L" already (line " + std::to_wstring(*parts[part]) + L")");
            return nullptr;
        }
        *parts[part] = line.number;
        // Points into the vector, so it holds only until the next APERTURE is pushed; callers use
        // it at once. The part is already marked as present here, before its numbers are read,
        // which does no harm because a bad number ends the whole read.
        return &a;
    }

    // Picks the handler by the first word. Whatever is not a keyword is taken for a vertex, which
    // is why a misspelt directive can end in readVertex's message listing all the forms.
    bool readLine(const InputLine& line) {
        const std::wstring first = word(line, 0);
        const std::size_t n = line.words.size();
        const int at = line.number;
        if (first == L"CLOSED") {
            if (n != 1) return fail(at, L"CLOSED stands alone on its line");
            out_.closed = true;
        } else if (first == L"WALL") {
            if (!words(line, 2, 2, L"WALL thickness") ||
                !readInputNumbers(in_, line, 1, {{&out_.wall, L"the thickness"}}, error_))
                return false;
            // Written as a negated comparison so that NaN is refused along with zero and negative
            // values; the other "above 0" checks do the same.
            if (!(out_.wall > 0.0)) return fail(at, L"the wall thickness must be above 0");
        } else if (first == L"ELEVATION") {
            return words(line, 2, 2, L"ELEVATION z") &&
                   readInputNumbers(in_, line, 1, {{&out_.elevation, L"the elevation"}}, error_);
        } else if (first == L"FLOORS") {
            if (!words(line, 2, 3, L"FLOORS count [height]") ||
                !readInputNumbers(
                    in_, line, 1,
                    {{&out_.floors, L"the count"}, {&out_.floorHeight, L"the height"}}, error_))
                return false;
            if (!wholeIn(out_.floors, 1, kMaxFloors))
                return fail(at, L"the count of floors must be a whole number from 1 to 1000");
            if (!(out_.floorHeight > 0.0)) return fail(at, L"the floor height must be above 0");
        } else if (first == L"BLINDAREA") {
            return readBlindArea(line);
        } else if (first == L"ROOF") {
            // The word count is tested first, so word 1 is looked at only when it exists.
            if (n != 2 || (word(line, 1) != L"ON" && word(line, 1) != L"OFF"))
                return fail(at, L"expected ROOF ON or ROOF OFF");
            out_.roof = word(line, 1) == L"ON";
        } else if (first == L"COLOUR") {
            if (!words(line, 2, 4, L"COLOUR walls [roof [blind area]]") ||
                !readInputNumbers(in_, line, 1,
                                  {{&out_.wallColour, L"the walls' colour"},
                                   {&out_.roofColour, L"the roof's colour"},
                                   {&out_.blindColour, L"the blind area's colour"}},
                                  error_))
                return false;
            // All three colours are checked even when the line gives fewer; the defaults 7, 8 and
            // 8 pass.
            for (double c : {out_.wallColour, out_.roofColour, out_.blindColour})
                if (!wholeIn(c, 1, 255))
                    return fail(at, L"a colour is a palette number from 1 to 255");
        } else if (first == L"APERTURE") {
            return readAperture(line);
        } else if (first == L"RISK") {
            return readRisk(line);
        } else if (first == L"PORCH") {
            return readPorch(line);
        } else if (first == L"FACELINE") {
            if (n != 1) return fail(at, L"FACELINE stands alone on its line");
            // There are no values to read: lastAperture finds the opening, refuses a second
            // FACELINE and records the line, which is the whole effect.
            return lastAperture(line, L"FACELINE", 2) != nullptr;
        } else {
            return readVertex(line);
        }
        return true;
    }

    bool readBlindArea(const InputLine& line) {
        if (!words(line, 2, 3, L"BLINDAREA width [OUTSIDE|INSIDE|LEFT|RIGHT]") ||
            !readInputNumbers(in_, line, 1, {{&out_.blindWidth, L"the width"}}, error_))
            return false;
        if (!(out_.blindWidth > 0.0))
            return fail(line.number, L"the blind area's width must be above 0");
        // Resets the side first, so a repeated BLINDAREA without one means OUTSIDE again instead
        // of keeping the side of the earlier line.
        out_.blindSide = BlindSide::kOutside;
        if (line.words.size() == 3) {
            const std::wstring side = word(line, 2);
            if (side == L"INSIDE")
                out_.blindSide = BlindSide::kInside;
            else if (side == L"LEFT")
                out_.blindSide = BlindSide::kLeft;
            else if (side == L"RIGHT")
                out_.blindSide = BlindSide::kRight;
            else if (side != L"OUTSIDE")
                return fail(line.number, L"the blind area lies OUTSIDE, INSIDE, LEFT or RIGHT");
        }
        out_.blind = true;
        // Kept because whether the side suits the building is known only at the end of read, when
        // this line is no longer at hand.
        blindLine_ = line.number;
        return true;
    }

    // Builds the opening in a local and appends it only once it is valid. File order is kept, and
    // the newest entry is the one that following RISK, PORCH and FACELINE lines attach to.
    bool readAperture(const InputLine& line) {
        BuildingAperture a;
        a.line = line.number;
        if (!words(line, 4, 5, L"APERTURE x y width [START|CENTER|END]") ||
            !readInputNumbers(in_, line, 1, {{&a.x, L"x"}, {&a.y, L"y"}, {&a.width, L"the width"}},
                              error_))
            return false;
        if (!(a.width > 0.0)) return fail(line.number, L"the aperture's width must be above 0");
        if (line.words.size() == 5) {
            const std::wstring just = word(line, 4);
            if (just == L"START")
                a.just = TqDbBuilding::kApertureStart;
            else if (just == L"END")
                a.just = TqDbBuilding::kApertureEnd;
            else if (just != L"CENTER")
                return fail(line.number, L"the point is the aperture's START, CENTER or END");
        }
        out_.apertures.push_back(a);
        return true;
    }

    bool readRisk(const InputLine& line) {
        if (!words(line, 2, 4, L"RISK length [width [height]]")) return false;
        BuildingAperture* a = lastAperture(line, L"RISK", 0);
        // The null test must come first: the list of targets takes addresses inside the aperture,
        // and is evaluated only when there is one.
        if (!a || !readInputNumbers(in_, line, 1,
                                    {{&a->riskLen, L"the length"},
                                     {&a->riskWidth, L"the width"},
                                     {&a->riskHeight, L"the height"}},
                                    error_))
            return false;
        if (!(a->riskLen > 0.0) || a->riskWidth < 0.0 || a->riskHeight < 0.0)
            return fail(line.number,
                        L"the risk marks' length must be above 0, their width and "
                        L"height 0 or more");
        return true;
    }

    // Works as readRisk does, but both the depth and the width are required and must be above 0;
    // only the line width and height may be 0.
    bool readPorch(const InputLine& line) {
        if (!words(line, 3, 5, L"PORCH depth width [line width [height]]")) return false;
        BuildingAperture* a = lastAperture(line, L"PORCH", 1);
        if (!a || !readInputNumbers(in_, line, 1,
                                    {{&a->porchLen, L"the depth"},
                                     {&a->porchWidth, L"the width"},
                                     {&a->porchLineWidth, L"the line width"},
                                     {&a->porchHeight, L"the height"}},
                                    error_))
            return false;
        if (!(a->porchLen > 0.0) || !(a->porchWidth > 0.0) || a->porchLineWidth < 0.0 ||
            a->porchHeight < 0.0)
            return fail(line.number,
                        L"the porch's depth and width must be above 0, its line "
                        L"width and height 0 or more");
        return true;
    }

    bool readVertex(const InputLine& line) {
        BuildingVertex v;
        v.line = line.number;
        if (line.words.size() < 2 || line.words.size() > 3)
            return fail(line.number,
                        L"expected x y [bulge], CLOSED, WALL, ELEVATION, FLOORS, BLINDAREA, ROOF, "
                        L"COLOUR, APERTURE, RISK, PORCH or FACELINE");
        // Starts at word 0, since a vertex line has no keyword in front of its numbers.
        if (!readInputNumbers(in_, line, 0, {{&v.x, L"x"}, {&v.y, L"y"}, {&v.bulge, L"the bulge"}},
                              error_))
            return false;
        // A bulge of 1000 is already an arc of 4·atan(1000), about 359.8 degrees, so practically a
        // full circle.
        if (std::fabs(v.bulge) > 1000.0)
            return fail(line.number, L"the bulge is beyond 1000 in size");
        // Compares with the previous vertex only. The pair formed by the last and first vertices
        // is checked in read, and an axis that returns to an earlier, non-neighbouring point is
        // accepted.
        if (!out_.vertices.empty() &&
            std::hypot(v.x - out_.vertices.back().x, v.y - out_.vertices.back().y) < kSamePlace)
            return fail(line.number, L"the vertex stands where the one before it does (line " +
                                         std::to_wstring(out_.vertices.back().line) + L")");
        out_.vertices.push_back(v);
        return true;
    }

    const InputFile& in_;
    BuildingInput& out_;
    std::wstring& error_;
    // Stays 0 until a BLINDAREA line is accepted, and is used only when the blind flag is set.
    int blindLine_ = 0;
};

// The signed area of the axis from points along it: above 0 when it runs
// counter-clockwise.
double signedArea(const TqDbBuilding& b) {
    // Without an end parameter the result is 0, which callers testing for "above 0" treat as
    // clockwise.
    double end = 0.0;
    if (b.getEndParam(end) != Zcad::eOk) return 0.0;
    // Sixteen samples per unit of parameter, and never fewer than 16, so that arcs count with
    // their curvature: an end parameter of 4 gives 64 steps.
    const int steps = std::max(16, static_cast<int>(std::ceil(end)) * 16);
    double area = 0.0;
    ZcGePoint3d a, c;
    b.getPointAtParam(0.0, a);
    for (int i = 1; i <= steps; ++i) {
        // A point that can't be had is skipped, and the next good one is joined to the last good
        // one by a chord.
        if (b.getPointAtParam(end * i / steps, c) != Zcad::eOk) continue;
        // The shoelace sum. For the square (0,0), (1,0), (1,1), (0,1) the edges add 0, 1, 1 and 0,
        // and half of 2 is the area 1. A closed axis ends where it began, so no closing term is
        // needed; for an open one the sum says nothing useful, and callers rely on it only for
        // closed buildings.
        area += a.x * c.y - c.x * a.y;
        a = c;
    }
    return area / 2.0;
}

// 1 when the host offsets a polyline to the left of its direction for a
// positive distance, else 0: the blind-area type that puts it on the left.
int leftBlindAreaType() {
    // The probe runs from (0,0) to (1,0), so its left is +y. Offset by 1, its start lands at y = 1
    // if positive means left and at y = -1 if it means right. Should the offset fail, the answer
    // is the same as for right.
    ZcDbPolyline probe;
    probe.addVertexAt(0, ZcGePoint2d(0, 0));
    probe.addVertexAt(1, ZcGePoint2d(1, 0));
    ZcDbVoidPtrArray curves;
    bool left = false;
    if (probe.getOffsetCurves(1.0, curves) == Zcad::eOk && !curves.isEmpty()) {
        ZcGePoint3d start;
        if (static_cast<ZcDbCurve*>(curves[0])->getStartPoint(start) == Zcad::eOk)
            left = start.y > 0.0;
    }
    // The offset curves are new objects that belong to the caller and are in no database, so they
    // are deleted here whichever way the test went.
    for (void* c : curves) delete static_cast<ZcDbEntity*>(c);
    return left ? TqDbBuilding::kOtmostkaPositive : TqDbBuilding::kOtmostkaNegative;
}

// The blind-area type for the side asked; `ccw` tells how a closed axis runs.
int blindAreaType(BlindSide side, bool ccw) {
    const int left = leftBlindAreaType();
    // Relies on the two type constants being 0 and 1, so that one minus either gives the other.
    const int right = 1 - left;
    switch (side) {
        case BlindSide::kLeft:
            return left;
        case BlindSide::kRight:
            return right;
        case BlindSide::kOutside:
            // A counter-clockwise axis has its interior on the left. On the square (0,0), (10,0),
            // (10,10), (0,10) the first wall heads east with the inside to the north, so outside
            // is right; a clockwise axis swaps the two.
            return ccw ? right : left;
        case BlindSide::kInside:
            return ccw ? left : right;
    }
    // Reached only for a value that is none of the four enumerators.
    return right;
}

// The words finish the report's "blind area ... wide" phrase, so they must read on from it.
const wchar_t* blindSideName(BlindSide side) {
    switch (side) {
        case BlindSide::kOutside:
            return L"outside";
        case BlindSide::kInside:
            return L"inside";
        case BlindSide::kLeft:
            return L"left of the axis";
        case BlindSide::kRight:
            return L"right of the axis";
    }
    return L"";
}

// Returns a new entity that is not yet in the database, although it takes its default properties
// from db. The caller owns it and must either delete it or hand it to model space. The input must
// have passed BuildingReader, whose range checks make the integer casts here exact.
TqDbBuilding* makeBuilding(ZcDbDatabase* db, const BuildingInput& input) {
    auto* b = new TqDbBuilding();
    b->setDatabaseDefaults(db);
    ZcDbPolyline axis;
    for (std::size_t i = 0; i < input.vertices.size(); ++i) {
        const BuildingVertex& v = input.vertices[i];
        axis.addVertexAt(static_cast<unsigned>(i), ZcGePoint2d(v.x, v.y), v.bulge);
    }
    // Closing is done by this flag and not by repeating the first vertex, which is why read
    // refuses a last vertex that stands on the first.
    axis.setClosed(input.closed);
    b->setPolyline(axis);
    // The file gives the wall axis itself.
    b->setJustLine(TqDbBuilding::kJustLineAxis);
    b->setHouseType(TqDbBuilding::kTypeOrdinary);
    b->setHouseWidth(input.wall);
    b->setHouseElevation(input.elevation);
    b->setFloorNum(static_cast<int>(input.floors));
    b->setFloorHeight(input.floorHeight);
    b->setHouseColor(dozuv::demoColour(static_cast<std::int16_t>(input.wallColour)));
    b->setRoofColor(dozuv::demoColour(static_cast<std::int16_t>(input.roofColour)));
    b->setDrawRoof(input.roof);
    b->set3dVis(true);
    b->setShowOtmostka(input.blind);
    b->setOtmostkaWidth(input.blindWidth);
    b->setOtmostkaColor(dozuv::demoColour(static_cast<std::int16_t>(input.blindColour)));
    // Has to come after setPolyline, since signedArea samples the building's own axis. The
    // direction matters only for OUTSIDE and INSIDE; with a visible blind area the reader allows
    // those for closed buildings only.
    b->setOtmostkaType(blindAreaType(input.blindSide, signedArea(*b) > 0.0));
    return b;
}

// Adds the file's apertures in order; false with the line of the first one
// the building refuses.
bool addApertures(TqDbBuilding& b, const BuildingInput& input, const std::wstring& shown,
                  std::wstring& error) {
    const ZcCmColor colour = dozuv::demoColour(static_cast<std::int16_t>(input.wallColour));
    // Stops at the first refusal and leaves the earlier openings in place, so the caller has to
    // discard the whole building.
    for (const BuildingAperture& a : input.apertures) {
        const ZcGePoint3d given(a.x, a.y, 0.0);
        // The file gives one point per opening, so it serves for both point arguments. The
        // recorded line numbers become the 0 or 1 switches for risk marks, porch and face line.
        if (!b.addAperture(given, given, a.width, a.just, a.riskLen, a.riskWidth, a.riskHeight,
                           colour, colour, a.porchLen, a.porchWidth, a.porchLineWidth,
                           a.porchHeight, a.riskLine ? 1 : 0, a.porchLine ? 1 : 0,
                           a.faceLine ? 1 : 0)) {
            error = shown + L":" + std::to_wstring(a.line) +
                    L": the building refused the aperture: it runs past the end of the wall, "
                    L"over a corner where the wall turns, or into another aperture";
            return false;
        }
    }
    return true;
}

// Mixes two sources: the sizes come from the input, while axis length, area and openings are read
// back from the entity, so they show what the building made of the file.
std::vector<std::wstring> buildingReport(const TqDbBuilding& b, const BuildingInput& input) {
    std::vector<std::wstring> report;
    // The height is floors times floor height: the defaults 2 and 3.0 give 6.000.
    report.push_back(
        demoLine(L"  building of %d vertices%ls, wall %.3f, %d floor(s) of %.3f "
                 L"(height %.3f) at elevation %.3f",
                 static_cast<int>(input.vertices.size()), input.closed ? L" (closed)" : L"",
                 input.wall, static_cast<int>(input.floors), input.floorHeight,
                 input.floors * input.floorHeight, input.elevation));
    double end = 0.0, length = 0.0, area = 0.0;
    b.getEndParam(end);
    b.getDistAtParam(end, length);
    std::wstring line =
        demoLine(L"  wall axis: %ls %.3f", input.closed ? L"perimeter" : L"length", length);
    // The area is added only for a closed axis, and left out if the building can't give it.
    if (input.closed && b.getArea(area) == Zcad::eOk) line += demoLine(L", area %.3f", area);
    report.push_back(line);
    if (input.blind)
        report.push_back(demoLine(L"  blind area %.3f wide %ls", input.blindWidth,
                                  blindSideName(input.blindSide)));
    // Used only for closed buildings below, where it turns left and right into inside and outside.
    const bool ccw = signedArea(b) > 0.0;
    for (int i = 0; i < b.apertureCount(); ++i) {
        const TqDbBuilding::Aperture* a = b.aperture(i);
        double along = 0.0;
        b.getDistAtParam(a->param, along);
        // Side 1 is left of the wall's direction.
        const bool left = a->side != 0;
        // Inside is left of a counter-clockwise axis and right of a clockwise one, so it is inside
        // exactly when both flags agree. An opening facing right (false) on a clockwise axis
        // (false) is inside; facing left on it is outside.
        const wchar_t* side = !input.closed   ? (left ? L"left" : L"right")
                              : (left == ccw) ? L"inside"
                                              : L"outside";
        std::wstring text = demoLine(
            L"  aperture %d: width %.3f at %.3f,%.3f, %.3f along the "
            L"wall, facing %ls",
            i + 1, a->width, a->point.x, a->point.y, along, side);
        if (a->riskShow) text += demoLine(L"; risk marks %.3f long", a->riskLen);
        if (a->porchShow)
            text += demoLine(L"; porch %.3f deep, %.3f wide", a->porchLen, a->porchWidth);
        if (a->line) text += L"; face line";
        report.push_back(text);
    }
    return report;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvRoadBuilding) {
    ZcDbDatabase* db = run.db;
    // With the building file as the first argument, four arguments would leave the 3D view with a
    // single picture. Five bring both, and that count is what selects the 3D view further down.
    if (run.args.size() == 4) {
        run.error = L"the 3D view takes two pictures (.svg .png), not one";
        return -1;
    }
    InputFile in;
    BuildingInput input;
    // The reader runs only if the file could be read; either step leaves its own message in
    // run.error. Nothing has been created yet, so returning is enough.
    if (!dozuv::road::readInputFile(run.files.at(0), run.args.at(0), L"the building file", in,
                                    run.error) ||
        !BuildingReader(in, input, run.error).read())
        return -1;
    TqDbBuilding* building = makeBuilding(db, input);
    if (!addApertures(*building, input, run.args.at(0), run.error)) {
        // The building is still owned here and not in the drawing, so deleting it leaves the
        // drawing as it was.
        delete building;
        return -1;
    }
    // The report and the aperture count are taken while the entity is still in hand; after it is
    // passed to model space the pointer is not used again, only its id.
    std::vector<std::wstring> report = buildingReport(*building, input);
    const int apertures = building->apertureCount();
    const std::vector<ZcDbObjectId> made{dozuv::demoAddToModelSpace(db, building)};
    if (made.front().isNull()) {
        run.error = L"model space refused the building";
        return -1;
    }
    // The building alone, not the whole drawing it stands in.
    if (!dozuv::demoPlanAndView(db, run.args.size() == 5 ? &kBuildingViewDir : nullptr,
                                run.pictures, run.error, &made))
        return -1;
    // Added last, so a run whose pictures fail does not report a building.
    run.report.insert(run.report.end(), report.begin(), report.end());
    // A building without openings gives 0, which is success; only -1 means failure.
    return apertures;
}
