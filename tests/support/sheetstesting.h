#pragma once
// What the tests of the host's sheets share (profile sheets, their plan
// band, section and geology sheets): the roads of tests/data/host and of the
// sample, sessions whose drawings are read back as they draw (the texts and
// their boxes as the drawing records them, and as the pictures write them),
// and the checks every sheet passes: readable, no text over another or over
// a line.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "headless/recordingworlddraw.h"
#include "headless/svg.h"
#include "zrx/ap.h"
#include "zrx/db.h"

namespace dozuvtest {

using SheetsPrim = tqheadless::RecordedPrimitive;

// ---- The roads

// A file of the long road (tests/data/host/longroad: a road stationed from
// 10+00 through six points, its four corners rounded by curves between
// clothoids, 768 m long, a design with crest and sag curves over a hilly
// site).
std::string sheetsData(const char* name);
// The long road with its design and ground profiles, the profiles module
// (and what it needs) loaded first and the modules of `more` after it.
std::string sheetsRoad(const std::string& more = "");

// The user's long road (tests/data/host/userroad): 2.45 km from 5+00
// through seven corners (right and left, a reverse pair, clothoids of 40 m
// in and 80 m out at the third), eight PVIs (parabolic crests and sags, a
// circular sag; the sag of 22+10 runs from 21+20 to 23+00 across the second
// sheet's end at 21+35.12), the design ending 0.08 m before the alignment,
// over a hilly site of 3,600 survey points.
std::string userData(const char* name);
std::string userRoad(const std::string& more = "");
// A mountain road with two hairpins (tests/data/host/hairpin): 1.14 km
// from 3+17.25, a hairpin of R30 with clothoids of 25 and 35 m whose curve
// the break between its two sheets cuts 10 m after its start, a second of
// R38, a crest across the break; with its design and ground profiles.
std::string hairpinRoad();
// The road's three sheets of equal stretches: their first and last
// stations.
inline constexpr double kUserStart = 500.0, kUserLength = 2452.68;
inline constexpr int kUserSheets = 3;
inline double userSheetEdge(int k) {
    return kUserStart + kUserLength * k / kUserSheets;
}

// The sample's road (host/samples): its files, read from the checkout.
std::string sampleData(const char* name);

// ---- What a sheet draws

// The box of what a primitive draws.
PlanBox sheetsBox(const std::vector<SheetsPrim>& drawn);
// A recorded piece's box, a text's by its glyphs.
PlanBox userBox(const SheetsPrim& p);
// A text with something to read.
bool sheetsShows(const SheetsPrim& p);

// What each sheet draws, the top one first: its view, and the pieces of the
// profiles (which draw themselves in every view of theirs) in its height.
std::vector<std::vector<SheetsPrim>> userSheets(
    const std::map<std::wstring, std::vector<std::vector<SheetsPrim>>>& drawn);

// A profile sheet's band under its grid as its view draws it: the
// rectangle between two of the horizontal lines as wide as the grid (the
// bands' and the grid's borders), found by its title, the text left of the
// grid at its middle.
struct SheetsBand {
    PlanBox box;
    double titleHeight = 0.0;
};
// The horizontal lines as wide as the view's grid, by height, and the
// grid's left and right side; false when the view draws none.
bool sheetsBandLines(const std::vector<SheetsPrim>& view, std::vector<double>& heights,
                     double& left, double& right);
// The band titled `title`; an empty box when the view has none.
SheetsBand sheetsBand(const std::vector<SheetsPrim>& view, const std::wstring& title);
// The texts drawn across the band's height and near its stretch, outside
// it too.
std::vector<const SheetsPrim*> sheetsBandTexts(const std::vector<SheetsPrim>& view,
                                               const SheetsBand& band);

// A station in the sheet's form, "12+05.30".
std::wstring sheetsStationText(double station);
// The same as UTF-8, "21+35.12".
std::string userStation(double station);

// ---- Pictures

// A picture as its two files show it: the SVG's texts with their boxes (in
// the drawing units the SVG writes, from the drawing's corner), each with
// the box of the clip it is drawn through, if any, and the PNG's pixels
// per drawing unit.
struct SheetsPictureText {
    PlanBox box, clip;
    bool clipped = false;
    double size = 0.0;
    std::string text;  // its glyphs, without blanks
};
struct SheetsPicture {
    std::vector<SheetsPictureText> texts;
    double pixels = 0.0;
    int pngWidth = 0, pngHeight = 0;
};
SheetsPicture sheetsPicture(const std::string& svg, const std::string& png);

// Every text of the picture at least 8 pixels high in its PNG, and none
// over another.
void sheetsExpectReadable(const SheetsPicture& picture, const char* name);

// No text of the drawing stands over a line of it: each text's box (a
// twentieth of its height in from each side, so that a line that only
// touches it, its own underline, does not count) against every segment of
// every line and outline drawn.
void sheetsExpectClearOfLines(const std::vector<SheetsPrim>& drawn);

// ---- Sessions read back

struct HostSheetsTest : HostSessionTest {
    // Runs the script (expecting it to succeed) and answers what model
    // space of the drawing it leaves current draws, recorded before the
    // session closes it, and its transcript.
    std::vector<SheetsPrim> drawn(const std::string& script, std::wstring& transcript);
    // What each entity of model space whose class is one of `classes`
    // draws, by class, recorded after the script ran.
    std::map<std::wstring, std::vector<std::vector<SheetsPrim>>> drawnBy(
        const std::string& script, const std::vector<std::wstring>& classes,
        std::wstring& transcript);
    // What the entities of model space that `wanted` picks draw, recorded
    // after the script ran.
    template <class Wanted>
    std::vector<SheetsPrim> drawnWhere(const std::string& script, Wanted wanted,
                                       std::wstring& transcript) {
        std::vector<SheetsPrim> found;
        eachDrawn(
            script, wanted,
            [&found](const ZcDbEntity&, const std::vector<SheetsPrim>& prims) {
                found.insert(found.end(), prims.begin(), prims.end());
            },
            transcript);
        return found;
    }
    // Runs the script, then hands each entity of model space that `wanted`
    // picks to `take` with what it draws.
    template <class Wanted, class Take>
    void eachDrawn(const std::string& script, Wanted wanted, Take take, std::wstring& transcript) {
        dozuv::HostSession session(out);
        std::istringstream in(script);
        EXPECT_EQ(session.runScript(in), 0) << dozuv::toUtf8(session.transcript());
        transcript = session.transcript();
        ZcApDocument* doc = zcDocManager->curDocument();
        if (!doc) return;
        ZcDbBlockTableRecord* space = nullptr;
        if (zcdbOpenObject(space, doc->database()->modelSpaceId(), ZcDb::kForRead) != Zcad::eOk)
            return;
        const std::vector<ZcDbObjectId> ids = space->entityIds();
        space->close();
        for (const ZcDbObjectId& id : ids) {
            ZcDbEntity* entity = nullptr;
            if (zcdbOpenObject(entity, id, ZcDb::kForRead) != Zcad::eOk) continue;
            if (wanted(*entity)) {
                tqheadless::RecordingWorldDraw draw;
                draw.recordingContext().setDatabase(doc->database());
                draw.drawEntity(entity);
                take(*entity, tqheadless::finitePrimitives(draw.primitives()));
            }
            entity->close();
        }
    }
    SheetsPicture picture(const char* svg, const char* png) const;
};

}  // namespace dozuvtest
