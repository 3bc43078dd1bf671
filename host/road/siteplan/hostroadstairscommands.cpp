/*
 * Turns a text file of keyword lines into one stairs entity in model space and draws it. The lines
 * of the file go through StairsReader into a plain StairsInput, makeStairs copies that into a new
 * TqDbStairs, and the entry point reports on the entity, adds it and has it drawn. The entity is
 * created only after the whole file has been accepted, so a bad line leaves the drawing as it was.
 * Flights and landings are kept in walking order, which is the one place where the order of the
 * file's lines matters to the shape.
 */
#include <cmath>
#include <string>
#include <vector>

#include "../hostroadfile.h"
#include "host/demokit/dozuvdemotext.h"
#include "host/demokit/dozuvdemoview.h"
#include "hostroadsiteplancommands.h"
#include "tqsiteplanobjects/tqdbstairs.h"
#include "wincore/textcase.h"
#include "zrx/db.h"

namespace {

using dozuv::demoLine;
using dozuv::road::InputFile;
using dozuv::road::InputLine;
using dozuv::road::readInputNumbers;

// More steps than this in all are taken for a mistake: the stairs would
// draw and store millions of points.
constexpr double kMaxSteps = 10000;

// The values set here stand when the file has no line for them. landings and landingLines stay one
// entry longer than steps: LANDING 1, FLIGHT 10, FLIGHT 8, LANDING 2 gives steps {10, 8} and
// landings {1, 0, 2}.
struct StairsInput {
    int startLine = 0;
    double x = 0, y = 0, z = 0;
    double direction = 0;  // degrees from the east, counter-clockwise
    double width = 1.5, tread = 0.3, riser = 0.2;
    bool down = true;
    bool substrate = true;
    std::vector<int> steps;
    // The landing before each flight (index i) and after the last (index
    // steps.size()); 0 where the file gives none.
    std::vector<double> landings{0.0};
    // The line that gave each landing, 0 for none. It is kept apart from the length because
    // LANDING 0 is allowed and still counts as given.
    std::vector<int> landingLines{0};
    int totalSteps = 0;
};

// Fills a StairsInput that must start out with its defaults, since flights are appended to what it
// holds. It keeps references only, so the file, the input and the error text must outlive it.
class StairsReader {
public:
    StairsReader(const InputFile& in, StairsInput& out, std::wstring& error)
        : in_(in), out_(out), error_(error) {}

    // Stops at the first bad line, with error_ set. START and FLIGHT can be missed only once all
    // lines are read, because START may stand anywhere in the file.
    bool read() {
        for (const InputLine& line : in_.lines)
            if (!readLine(line)) return false;
        if (!out_.startLine) {
            error_ = in_.shown + L": the stairs need their START x y [z]";
            return false;
        }
        // Without a flight the first and the last landing would be the same entry of landings.
        if (out_.steps.empty()) {
            error_ = in_.shown + L": the stairs need at least one FLIGHT of steps";
            return false;
        }
        return true;
    }

private:
    bool fail(int line, const std::wstring& why) {
        error_ = in_.lineError(line, why);
        return false;
    }
    // One number on its line after the keyword, within [low, high].
    bool one(const InputLine& line, double& value, const wchar_t* usage, const wchar_t* what,
             double low, const wchar_t* range) {
        if (line.words.size() != 2) return fail(line.number, std::wstring(L"expected ") + usage);
        if (!readInputNumbers(in_, line, 1, {{&value, what}}, error_)) return false;
        if (value < low) return fail(line.number, std::wstring(what) + range);
        return true;
    }

    bool readLine(const InputLine& line) {
        // Keywords match in either case. The first word is taken unchecked, so each line must hold
        // at least one.
        const std::wstring first = wc::toUpper(dozuv::road::inputText(line.words[0]));
        const std::size_t n = line.words.size();
        if (first == L"START") {
            // A second START is refused, while a second DIRECTION, WIDTH, STEP, UP, DOWN or FILL
            // replaces the earlier one.
            if (out_.startLine)
                return fail(line.number, L"the stairs have their START already (line " +
                                             std::to_wstring(out_.startLine) + L")");
            if (n < 3 || n > 4) return fail(line.number, L"expected START x y [z]");
            if (!readInputNumbers(in_, line, 1, {{&out_.x, L"x"}, {&out_.y, L"y"}, {&out_.z, L"z"}},
                                  error_))
                return false;
            out_.startLine = line.number;
        } else if (first == L"DIRECTION") {
            // Negative angles and those beyond a full turn are passed on as given; nothing is
            // wrapped here.
            return one(line, out_.direction, L"DIRECTION degrees", L"the direction", -1e8, L"");
        } else if (first == L"WIDTH") {
            return one(line, out_.width, L"WIDTH w", L"the width", TqDbStairs::kMinLength,
                       L" must be 0.01 or more");
        } else if (first == L"STEP") {
            if (n != 3) return fail(line.number, L"expected STEP tread riser");
            if (!readInputNumbers(in_, line, 1,
                                  {{&out_.tread, L"the tread"}, {&out_.riser, L"the riser"}},
                                  error_))
                return false;
            if (out_.tread < TqDbStairs::kMinLength || out_.riser < TqDbStairs::kMinLength)
                return fail(line.number, L"the tread and the riser must be 0.01 or more");
        } else if (first == L"UP" || first == L"DOWN") {
            if (n != 1) return fail(line.number, first + L" stands alone on its line");
            out_.down = first == L"DOWN";
        } else if (first == L"FILL") {
            // The word count is tested first, so upper() is not asked for a second word that is
            // not there.
            if (n != 2 || (upper(line, 1) != L"ON" && upper(line, 1) != L"OFF"))
                return fail(line.number, L"expected FILL ON or FILL OFF");
            out_.substrate = upper(line, 1) == L"ON";
        } else if (first == L"LANDING") {
            return readLanding(line);
        } else if (first == L"FLIGHT") {
            return readFlight(line);
        } else {
            return fail(line.number,
                        L"expected START, DIRECTION, WIDTH, STEP, UP, DOWN, FILL, "
                        L"LANDING or FLIGHT");
        }
        return true;
    }

    std::wstring upper(const InputLine& line, std::size_t i) const {
        return wc::toUpper(dozuv::road::inputText(line.words[i]));
    }

    // Writes into the last entry of landings, the one opened by the latest flight, or the initial
    // one when no flight has come yet.
    bool readLanding(const InputLine& line) {
        double length = 0;
        if (!one(line, length, L"LANDING length", L"the landing's length", 0.0,
                 L" must be 0 or more"))
            return false;
        // Tests the line number, not the length: LANDING 0 followed directly by LANDING 2 is
        // refused too.
        if (out_.landingLines.back())
            return fail(line.number, L"a landing follows a FLIGHT or starts the stairs: line " +
                                         std::to_wstring(out_.landingLines.back()) +
                                         L" gives this one");
        out_.landings.back() = length;
        out_.landingLines.back() = line.number;
        return true;
    }

    // The count is read as a double so that 2.5 can be refused instead of being cut to 2.
    bool readFlight(const InputLine& line) {
        double steps = 0;
        if (!one(line, steps, L"FLIGHT steps", L"the count of steps", 1.0, L" must be 1 or more"))
            return false;
        if (steps != std::trunc(steps))
            return fail(line.number, L"the count of steps must be a whole number");
        // Compared as doubles before the casts below, so a huge count is refused before it could
        // overflow an int. With 9990 steps so far, FLIGHT 10 passes and FLIGHT 11 does not.
        if (out_.totalSteps + steps > kMaxSteps)
            return fail(line.number, L"the stairs would have more than 10000 steps");
        out_.totalSteps += static_cast<int>(steps);
        out_.steps.push_back(static_cast<int>(steps));
        // Opens the entry for the landing after this flight; it stays 0 unless a LANDING line
        // follows.
        out_.landings.push_back(0.0);
        out_.landingLines.push_back(0);
        return true;
    }

    const InputFile& in_;
    StairsInput& out_;
    std::wstring& error_;
};

// Expects input that StairsReader has accepted. The entity returned is not in model space yet; the
// caller passes it to demoAddToModelSpace.
TqDbStairs* makeStairs(ZcDbDatabase* db, const StairsInput& input) {
    auto* s = new TqDbStairs();
    s->setDatabaseDefaults(db);
    s->setPosition(ZcGePoint3d(input.x, input.y, input.z));
    s->setDirectionDeg(input.direction);
    s->setStairsWidth(input.width);
    s->setStepLength(input.tread);
    s->setStepHeight(input.riser);
    s->setIsDownStairs(input.down);
    s->setDrawSubstrate(input.substrate);
    s->setLandingFirstLength(input.landings.front());
    s->setLandingLastLength(input.landings.back());
    // Replaces the default flights: the arrays are emptied, then filled.
    s->removeSteps();
    s->removeMiddleLands();
    ZcArray<int> steps;
    for (int n : input.steps) steps.append(n);
    ZcArray<double> middle;
    // Leaves out the first and the last entry, which were set above: landings {1, 0, 2} gives {0},
    // and a single flight gives no middle landing.
    for (std::size_t i = 1; i + 1 < input.landings.size(); ++i) middle.append(input.landings[i]);
    s->setSteps(steps);
    s->setMiddleLands(middle);
    return s;
}

// Joins the counts as "12, 10 and 8". The first is tested before the last, so a single flight gets
// no " and ".
std::wstring flightsText(const TqDbStairs& s) {
    std::wstring text;
    const ZcArray<int> steps = s.stepsNumber();
    for (int i = 0; i < steps.length(); ++i)
        text += (i == 0                    ? L""
                 : i + 1 == steps.length() ? L" and "
                                           : L", ") +
                std::to_wstring(steps[i]);
    return text;
}

}  // namespace

// Returns the total of steps, at least 1 on success, or -1 with run.error telling why.
DOZUV_DEMO_ENTRY(dozuvRoadStairs) {
    ZcDbDatabase* db = run.db;
    InputFile in;
    StairsInput input;
    if (!dozuv::road::readInputFile(run.files.at(0), run.args.at(0), L"the stairs file", in,
                                    run.error) ||
        !StairsReader(in, input, run.error).read())
        return -1;
    TqDbStairs* stairs = makeStairs(db, input);
    std::vector<std::wstring> report;
    // The figures are read back from the entity rather than from the input, so the report tells
    // what the stairs hold. This is done before they are added, and the pointer is not used after
    // that.
    report.push_back(
        demoLine(L"  stairs of %d flight(s) of %ls step(s), width %.3f, tread "
                 L"%.3f, riser %.3f, going %ls at %.3f degrees",
                 stairs->flightNumber(), flightsText(*stairs).c_str(), stairs->stairsWidth(),
                 stairs->stepLength(), stairs->stepHeight(),
                 stairs->isDownStairs() ? L"down" : L"up", stairs->directionDeg()));
    std::wstring landings = demoLine(L"  landings: first %.3f", stairs->landingFirstLength());
    // i counts from 0, so middle landing 0 is reported as the one after flight 1.
    for (int i = 0; i < stairs->landingMiddleNumber(); ++i) {
        double length = 0;
        stairs->getLandingMiddleLength(i, length);
        landings += demoLine(L", after flight %d %.3f", i + 1, length);
    }
    report.push_back(landings + demoLine(L", last %.3f", stairs->landingLastLength()));
    report.push_back(
        demoLine(L"  length %.3f, height %.3f, from elevation %.3f to end "
                 L"elevation %.3f",
                 stairs->stairsLength(), stairs->stairsHeight(), stairs->position().z,
                 stairs->endElevation()));
    const std::vector<ZcDbObjectId> made{dozuv::demoAddToModelSpace(db, stairs)};
    if (made.front().isNull()) {
        run.error = L"model space refused the stairs";
        return -1;
    }
    // The stairs alone, not the whole drawing they stand in.
    if (!dozuv::demoPlanAndView(db, nullptr, run.pictures, run.error, &made)) return -1;
    // Reached only once the drawing step has succeeded, so a failed run adds none of these lines.
    run.report.insert(run.report.end(), report.begin(), report.end());
    return input.totalSteps;
}
