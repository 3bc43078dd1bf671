/*
 * Host commands that make, open, save, list and undo drawings, together with the number parser
 * that other commands share. Each handler checks its words, takes the current document and then
 * works on its database, returning true on success and false when the command failed. The drawing
 * itself holds the state between commands: the current document, its current layer and its undo
 * history. Objects are opened through ZcDbObjectPointer, which closes them at the end of its
 * scope, and a new object is deleted here only while no table has accepted it.
 */
#include "host/hostdrawingcommands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "host/demokit/dozuvvisibletext.h"
#include "host/hostsession.h"
#include "wincore/textcase.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/ed.h"

namespace dozuv {

// The largest coordinate or length a script may give: well inside what the
// geometry and the pictures compute with.
constexpr double kLargestNumber = 1e12;

// A whole-text number in the "C" form, finite and within kLargestNumber.
bool parseNumber(const std::wstring& text, double& value) {
    // Characters beyond ASCII are refused before narrowing, since the cast keeps only the low
    // byte: U+0131 would turn into 0x31, the digit 1.
    std::string narrow;
    for (wchar_t c : text) {
        if (c > 0x7F) return false;
        narrow.push_back(static_cast<char>(c));
    }
    double v = 0.0;
    auto [end, ec] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), v);
    // The whole text must be used up, so "12abc" is refused, as is a leading plus sign or blank,
    // which from_chars does not skip. "1e3" is read as 1000. The finite test is needed because
    // from_chars also accepts "inf" and "nan". The caller's value is set only on success.
    if (ec != std::errc() || end != narrow.data() + narrow.size() || narrow.empty() ||
        !std::isfinite(v) || std::fabs(v) > kLargestNumber)
        return false;
    value = v;
    return true;
}

// Gives a hint for a number typed with a decimal comma, or an empty text when that is not the
// mistake. "2,5" is no number but "2.5" is, so the hint is given; "1,2,3" has two commas and "a,b"
// is no number with a point either, so both give nothing. Callers can append the result without a
// test.
std::wstring decimalPointHint(const std::wstring& text) {
    double ignored = 0.0;
    if (std::count(text.begin(), text.end(), L',') != 1 || parseNumber(text, ignored)) return {};
    std::wstring pointed = text;
    std::replace(pointed.begin(), pointed.end(), L',', L'.');
    if (!parseNumber(pointed, ignored)) return {};
    return L" (\"" + text + L"\" is not a number: the decimal separator is the point, \"" +
           pointed + L"\")";
}

namespace {

// Sets doc to the current document, which is null when this returns false, and prints the error
// itself so that callers need only return.
bool needDocument(HostSession& s, ZcApDocument*& doc) {
    doc = zcDocManager->curDocument();
    if (!doc) s.print(L"Error: no drawing is open\n");
    return doc != nullptr;
}

std::wstring statusText(Zcad::ErrorStatus es) {
    return std::to_wstring(int(es)) + L" (" + zcadErrorStatusText(es) + L")";
}

std::wstring num(double v) {
    char buf[40];
    // Values that would round to zero are printed as plain zero; otherwise -0.0003 would appear as
    // "-0.000".
    std::snprintf(buf, sizeof buf, "%.3f", std::abs(v) < 5e-4 ? 0.0 : v);
    return fromUtf8(buf);
}

std::wstring pointText(const ZcGePoint3d& p) {
    return L"(" + num(p.x) + L", " + num(p.y) + L", " + num(p.z) + L")";
}

// The length of a curve along its whole parameter range; negative when unknown.
double curveLength(const ZcDbCurve* curve) {
    double start = 0.0, end = 0.0, from = 0.0, to = 0.0;
    // One failed query is enough to make the length unknown. The -1.0 cannot be taken for a
    // length, because the caller prints only values of zero or more.
    if (curve->getStartParam(start) != Zcad::eOk || curve->getEndParam(end) != Zcad::eOk ||
        curve->getDistAtParam(start, from) != Zcad::eOk ||
        curve->getDistAtParam(end, to) != Zcad::eOk)
        return -1.0;
    return to - from;
}

// The geometry that identifies an entity: end points, centre and radius,
// vertex count and length.
std::wstring keyGeometry(const ZcDbEntity* ent) {
    std::wstring text;
    // The particular classes are tried before the general curve, which would otherwise take them
    // with less detail. An entity that is no curve gives an empty text, and the listing then
    // leaves the geometry out.
    if (auto* line = ZcDbLine::cast(ent)) {
        text = L"from " + pointText(line->startPoint()) + L" to " + pointText(line->endPoint());
    } else if (auto* arc = ZcDbArc::cast(ent)) {
        // Angles are held in radians and shown in degrees: pi / 2 becomes 90.000.
        text = L"centre " + pointText(arc->center()) + L" radius " + num(arc->radius()) +
               L" angles " + num(arc->startAngle() * 180.0 / M_PI) + L" to " +
               num(arc->endAngle() * 180.0 / M_PI) + L" degrees";
    } else if (auto* circle = ZcDbCircle::cast(ent)) {
        // Returns at once, so a circle is listed without the length that the other curves get at
        // the end.
        return L"centre " + pointText(circle->center()) + L" radius " + num(circle->radius());
    } else if (auto* pline = ZcDbPolyline::cast(ent)) {
        text = std::to_wstring(pline->numVerts()) + L" vertices, " +
               (pline->isClosed() ? L"closed" : L"open");
    } else if (auto* pline3d = ZcDb3dPolyline::cast(ent)) {
        ZcGePoint3dArray pts;
        pline3d->getShapePoints(pts);
        text = std::to_wstring(pts.length()) + L" vertices, " +
               (pline3d->isClosed() ? L"closed" : L"open");
    } else if (auto* curve = ZcDbCurve::cast(ent)) {
        ZcGePoint3d a, b;
        if (curve->getStartPoint(a) == Zcad::eOk && curve->getEndPoint(b) == Zcad::eOk)
            text = L"from " + pointText(a) + L" to " + pointText(b);
    }
    // Runs after the branches above, so lines, arcs and polylines get their length added to what
    // they already say. A curve whose end points are unknown may still show its length alone.
    if (auto* curve = ZcDbCurve::cast(ent)) {
        double length = curveLength(curve);
        if (length >= 0.0)
            text += (text.empty() ? L"" : L", ") + std::wstring(L"length ") + num(length);
    }
    return text;
}

// One line per entity of model space: class, handle, layer and key geometry.
void listModelSpace(HostSession& s, ZcDbDatabase* db) {
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForRead);
    if (ms.openStatus() != Zcad::eOk) {
        s.print(L"Error: model space cannot be opened: " + statusText(ms.openStatus()) + L"\n");
        return;
    }
    std::vector<ZcDbObjectId> ids = ms->entityIds();
    s.print(L"Model space: " + std::to_wstring(ids.size()) + L" object(s)\n");
    for (const ZcDbObjectId& id : ids) {
        ZcDbObjectPointer<ZcDbEntity> ent(id, ZcDb::kForRead);
        if (ent.openStatus() != Zcad::eOk) {
            s.print(L"  " + id.handle().text() + L" cannot be opened: " +
                    statusText(ent.openStatus()) + L"\n");
            // An object that does not open is reported by its handle and the listing goes on with
            // the next one.
            continue;
        }
        std::wstring cls = ent->isA()->name();
        // The class of a proxy says only that it is a proxy, so the name of the class it stands
        // for is shown instead.
        if (auto* proxy = ZcDbProxyEntity::cast(ent.object()))
            cls = std::wstring(L"proxy of ") + proxy->originalClassName();
        std::wstring geometry = keyGeometry(ent.object());
        s.print(L"  " + cls + L" handle " + id.handle().text() + L" layer \"" +
                visibleText(ent->layer()) + L"\"" + (geometry.empty() ? L"" : L": " + geometry) +
                L"\n");
    }
}

// More undo steps than any history holds is a mistake in the script.
constexpr long long kLargestUndoCount = 1000000;
// The steps UNDO and HISTORY name at most: a user reads the last ones.
constexpr std::size_t kStepsNamed = 20;

// A step's commands, the last first; a run of one name said once with its
// count; the commands of a step of several in parentheses. A SAVE that
// joined the step changed nothing of the user's: the step is named by the
// commands that did.
std::wstring stepText(const ZcDbDatabase::UndoStepDescription& step) {
    std::vector<std::wstring> names;
    for (const std::wstring& name : step.names)
        if (!joinsStepBefore(name)) names.push_back(name);
    // A step made up only of joining names keeps them all, so that it still has a text.
    if (names.empty()) names = step.names;
    std::wstring text;
    // Each pass takes one run of equal names, from i up to but not including j. LINE, LINE, CIRCLE
    // gives "LINE" with a count of 2, then "CIRCLE". Equal names that are not neighbours stay
    // separate, which keeps the order of the commands visible.
    for (std::size_t i = 0; i < names.size();) {
        std::size_t j = i;
        while (j < names.size() && names[j] == names[i]) ++j;
        if (!text.empty()) text += L", ";
        text += names[i].empty() ? L"changes outside any command" : names[i];
        if (j - i > 1) text += L" \u00d7" + std::to_wstring(j - i);
        i = j;
    }
    // The parentheses depend on the number of commands and not of different names, so a step of
    // two LINE commands has them too.
    return names.size() > 1 ? L"(" + text + L")" : text;
}

// A size in bytes, in megabytes when it is a whole number of them.
std::wstring bytesText(std::size_t bytes) {
    constexpr std::size_t kMegabyte = std::size_t(1) << 20;
    // 20971520 is 20 times 1048576 and reads "20 MB"; 1500000 is no whole multiple and stays in
    // bytes. Zero fails the first test and reads "0 bytes".
    if (bytes >= kMegabyte && bytes % kMegabyte == 0)
        return std::to_wstring(bytes / kMegabyte) + L" MB";
    return std::to_wstring(bytes) + L" bytes";
}

std::wstring droppedText(const ZcDbDatabase* db, std::size_t dropped) {
    return L"The " + std::to_wstring(dropped) +
           L" older step(s) were dropped by the undo history's limit of " +
           bytesText(db->undoHistoryLimit()) + L": what they changed stays\n";
}

// A count of at most `largest` in plain decimal digits.
bool parseCount(const std::wstring& text, long long largest, long long& value) {
    // Eighteen digits stay below 10^18, which a long long holds, so the sum in the loop cannot
    // overflow before it is compared with the largest allowed count.
    if (text.empty() || text.size() > 18) return false;
    long long n = 0;
    for (wchar_t c : text) {
        // Signs and blanks are no digits, so "-5" and "+5" are refused, while "007" is read as 7.
        if (c < L'0' || c > L'9') return false;
        n = n * 10 + (c - L'0');
    }
    if (n > largest) return false;
    value = n;
    return true;
}

// "x,y" or "x,y,z".
bool parsePoint(const std::wstring& text, ZcGePoint3d& pt) {
    // A point with one comma keeps the z of 0 set here: "3,4" becomes (3, 4, 0).
    double v[3] = {0.0, 0.0, 0.0};
    std::size_t commas = std::count(text.begin(), text.end(), L',');
    if (commas < 1 || commas > 2) return false;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= commas; ++i) {
        std::size_t comma = text.find(L',', start);
        std::wstring part =
            text.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start);
        if (!parseNumber(part, v[i])) return false;
        // After the last part comma is npos and the sum wraps to 0, but the loop ends there, so
        // the value is not used.
        start = comma + 1;
    }
    // The point is changed only after every part has been read; a refused text leaves it alone.
    pt.set(v[0], v[1], v[2]);
    return true;
}

// Adds a new entity to the current drawing's model space, with its defaults.
bool addToModelSpace(HostSession& s, ZcDbEntity* ent) {
    // Takes over the entity from the caller in every case. It is deleted here if there is no
    // drawing or the append fails; once appended it belongs to the database and is closed instead,
    // so callers must not delete it.
    ZcApDocument* doc = nullptr;
    if (!needDocument(s, doc)) {
        delete ent;
        return false;
    }
    ZcDbDatabase* db = doc->database();
    // Done before the append, so that the entity enters model space with the drawing's current
    // settings, such as its layer.
    ent->setDatabaseDefaults(db);
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    ZcDbObjectId id;
    // If model space did not open, its open status stands in for the append's result, and one
    // branch below handles both failures.
    Zcad::ErrorStatus es =
        ms.openStatus() == Zcad::eOk ? ms->appendZcDbEntity(id, ent) : ms.openStatus();
    if (es != Zcad::eOk) {
        delete ent;
        s.print(L"Error: cannot add to model space: " + statusText(es) + L"\n");
        return false;
    }
    ent->close();
    s.print(std::wstring(L"Added ") + ent->isA()->name() + L" handle " + id.handle().text() +
            L"\n");
    return true;
}

// Prints a dictionary's entries, nested dictionaries indented below their
// key and xrecords with their text groups.
void listDictionary(HostSession& s, ZcDbObjectId id, const std::wstring& indent, int depth) {
    ZcDbObjectPointer<ZcDbDictionary> dict(id, ZcDb::kForRead);
    // A dictionary that does not open prints nothing, and entries that do not open are passed over
    // in the same way.
    if (dict.openStatus() != Zcad::eOk) return;
    for (const auto& [key, entryId] : dict->entries()) {
        ZcDbObjectPointer<ZcDbObject> entry(entryId, ZcDb::kForRead);
        if (entry.openStatus() != Zcad::eOk) continue;
        if (ZcDbXrecord* record = ZcDbXrecord::cast(entry.object())) {
            std::wstring data;
            resbuf* chain = record->rbChain();
            // Only string groups with a value are shown. A record that holds just numbers
            // therefore reads as empty.
            for (const resbuf* rb = chain; rb; rb = rb->rbnext)
                if (zdbi::groupKind(rb->restype) == zdbi::GroupKind::kString && rb->resval.rstring)
                    data += L" " + std::to_wstring(rb->restype) + L":\"" +
                            visibleText(rb->resval.rstring) + L"\"";
            // The chain was handed over by rbChain and has to be released here, after its strings
            // have been copied into the text.
            zcutRelRb(chain);
            s.print(indent + visibleText(key) + L" (xrecord)" + (data.empty() ? L" empty" : data) +
                    L"\n");
        } else if (ZcDbDictionary::cast(entry.object())) {
            s.print(indent + visibleText(key) + L" (dictionary)\n");
            // Deep enough for any drawing the host makes; a cycle cannot loop.
            if (depth < 8) {
                // Closed before going deeper, since the call opens the same object again by its
                // id.
                entry.close();
                listDictionary(s, entryId, indent + L"  ", depth + 1);
            }
        } else {
            s.print(indent + visibleText(key) + L"\n");
        }
    }
}

// A group begun by UNDO _BE and not ended is ended before the history is
// taken back or cleared, as a CAD host does: what it holds is one step.
void endOpenUndoGroup(HostSession& s, ZcDbDatabase* db, const wchar_t* why) {
    // endUndoStep tells whether a group was open, so the message appears only when there was one
    // to end.
    if (db->endUndoStep())
        s.print(std::wstring(L"The group begun by UNDO _BE is ended ") + why + L"\n");
}

// Takes back n steps and says what it could: the steps taken back, the last
// first; an empty history ends the count (and why it holds no more: steps
// dropped by its bound, recording off), a step that cannot be taken back
// (an object it changed still open, or its state lost) fails the command.
bool takeBackSteps(HostSession& s, ZcDbDatabase* db, long long n) {
    endOpenUndoGroup(s, db, L"to be undone");
    // The steps are described before they are undone, because afterwards the history no longer
    // holds them. At most kStepsNamed are fetched, however large n is.
    const std::vector<ZcDbDatabase::UndoStepDescription> named =
        db->describeUndoSteps(std::min<std::size_t>(n, kStepsNamed));
    long long undone = 0;
    // The loop after this stops at the first step that does not succeed, and es keeps the reason.
    // Asked for 5 with 3 in the history, it leaves undone at 3 and es at eNotApplicable, which
    // means that nothing is left and is not treated as an error below.
    Zcad::ErrorStatus es = Zcad::eOk;
    while (undone < n && (es = db->undoLastGroup()) == Zcad::eOk) ++undone;
    if (undone > 0) {
        std::wstring text = L"Undone:";
        // With 25 steps undone, 20 are named and the line ends with "and 5 step(s) more".
        const std::size_t shown = std::min<std::size_t>(std::size_t(undone), named.size());
        for (std::size_t i = 0; i < shown; ++i) text += (i ? L", " : L" ") + stepText(named[i]);
        if (std::size_t(undone) > shown)
            text += L" and " + std::to_wstring(undone - shown) + L" step(s) more";
        s.print(text + L"\n");
    }
    // The steps counted so far stay undone. The message gives the number of the step that failed,
    // which is undone + 1.
    if (es != Zcad::eOk && es != Zcad::eNotApplicable) {
        s.print(L"Error: UNDO: step " + std::to_wstring(undone + 1) + L" of the " +
                std::to_wstring(n) + L" asked for cannot be undone: " + statusText(es) +
                (db->lastUndoError().empty() ? L"" : L": " + db->lastUndoError()) + L"\n");
        return false;
    }
    // From here on the history ran out before n was reached. The command still succeeds and only
    // explains why there was no more.
    if (undone == n) return true;
    // Steps the bound dropped are not all that was: their changes stay.
    const std::size_t dropped = db->undoStepsDropped();
    if (undone == 0)
        s.print(L"Nothing to undo\n");
    else if (dropped > 0)
        s.print(L"Undone all " + std::to_wstring(undone) + L" step(s) the history holds of the " +
                std::to_wstring(n) + L" asked for; it holds no older ones\n");
    else
        s.print(L"Everything has been undone: " + std::to_wstring(undone) + L" step(s) of the " +
                std::to_wstring(n) + L" asked for\n");
    if (dropped > 0) s.print(droppedText(db, dropped));
    // Said in addition to the lines above, since a history that does not record is a likely reason
    // for finding it empty.
    if (!db->undoRecording())
        s.print(L"Undo recording is off: no command is recorded to be undone; UNDO _A starts it\n");
    return true;
}

// UNDO [n] | _BE | _E | _C _N | _A: "_C _N": control, none: history cleared,
// recording off; "_A": all, on again; "_BE"/"_E": a group of commands
// begun, ended.
bool undoCommand(HostSession& s, const std::vector<std::wstring>& a) {
    // Options are worked through from left to right, each taking effect at once. If a later one is
    // refused, the earlier ones are not taken back.
    ZcApDocument* doc = nullptr;
    if (!needDocument(s, doc)) return false;
    ZcDbDatabase* db = doc->database();
    for (std::size_t i = 1; i < a.size(); ++i) {
        const std::wstring opt = wc::toUpper(a[i]);
        // "_C" counts only together with "_N" after it. Alone it falls through to the count and is
        // refused there.
        if (opt == L"_C" && i + 1 < a.size() && wc::toUpper(a[i + 1]) == L"_N") {
            // The open group is ended before the history is cleared, so that no group is left half
            // recorded when recording stops.
            endOpenUndoGroup(s, db, L"with the history");
            db->clearUndoHistory();
            db->disableUndoRecording(true);
            // Steps over the "_N" that was read together with "_C".
            ++i;
        } else if (opt == L"_A") {
            db->disableUndoRecording(false);
        } else if (opt == L"_BE" || opt == L"BE" || opt == L"_BEGIN" || opt == L"BEGIN") {
            // A group still open is ended first, so groups follow one another and do not nest.
            endOpenUndoGroup(s, db, L"and a new one begun");
            db->beginUndoStep();
        } else if (opt == L"_E" || opt == L"E" || opt == L"_END" || opt == L"END") {
            // Ending without a group gets a message but does not fail the command.
            if (!db->endUndoStep()) s.print(L"No group begun by UNDO _BE to end\n");
        } else if (opt != L"_UNDO") {
            // A repeated "_UNDO" is passed over; anything else must be a count from 1 to
            // kLargestUndoCount. Zero parses as a number and is refused by the second test.
            long long n = 0;
            if (!parseCount(opt, kLargestUndoCount, n) || n <= 0) {
                s.print(L"Error: UNDO: unknown option or count out of range 1.." +
                        std::to_wstring(kLargestUndoCount) + L": " + a[i] + L"\n");
                return false;
            }
            if (!takeBackSteps(s, db, n)) return false;
        }
    }
    // UNDO without arguments takes back one step. With arguments the loop has already done the
    // work.
    return a.size() != 1 || takeBackSteps(s, db, 1);
}

}  // namespace

// In each handler a[0] is the command's name and the arguments start at a[1], so the size tested
// is one more than the number of arguments. That test comes before any a[i] is read.
void registerDrawingCommands(HostSession& session) {
    session.addHostCommand(
        L"LINE", L"LINE x1,y1[,z1] x2,y2[,z2] - add a line to model space",
        [](HostSession& s, const auto& a) {
            ZcGePoint3d from, to;
            if (a.size() != 3 || !parsePoint(a[1], from) || !parsePoint(a[2], to)) {
                s.print(L"Error: LINE takes two points x,y[,z]\n");
                return false;
            }
            // The new line is handed over for good: addToModelSpace deletes it if it cannot be
            // added.
            return addToModelSpace(s, new ZcDbLine(from, to));
        });
    session.addHostCommand(
        L"CIRCLE", L"CIRCLE x,y[,z] radius - add a circle to model space",
        [](HostSession& s, const auto& a) {
            ZcGePoint3d centre;
            double radius = 0.0;
            if (a.size() != 3 || !parsePoint(a[1], centre) || !parseNumber(a[2], radius) ||
                !(radius > 0.0)) {
                // The hint applies to the radius alone, and only when there is one: "CIRCLE 0,0
                // 2,5" is told to write "2.5".
                s.print(L"Error: CIRCLE takes a centre x,y[,z] and a positive radius" +
                        (a.size() == 3 ? decimalPointHint(a[2]) : std::wstring()) + L"\n");
                return false;
            }
            return addToModelSpace(s, new ZcDbCircle(centre, ZcGeVector3d(0, 0, 1), radius));
        });
    session.addHostCommand(L"NEW", L"NEW - create a drawing and make it current",
                           [](HostSession& s, const auto& a) {
                               if (a.size() != 1) {
                                   s.print(L"Error: NEW takes no arguments\n");
                                   return false;
                               }
                               ZcApDocument* doc = nullptr;
                               zcDocManager->newDocument(doc);
                               s.print(std::wstring(L"New drawing ") + doc->docTitle() + L"\n");
                               return true;
                           });
    session.addHostCommand(
        L"OPEN", L"OPEN <file> - open a drawing file of the output folder",
        [](HostSession& s, const auto& a) {
            std::filesystem::path path;
            if (a.size() != 2) {
                s.print(L"Error: OPEN takes one drawing file name\n");
                return false;
            }
            // Drawings are opened from the output folder, the same place SAVE writes to, so a
            // script can reopen what it saved.
            if (!s.outputPath(a[1], path)) return false;
            ZcApDocument* doc = nullptr;
            Zcad::ErrorStatus es =
                zcDocManager->openDocument(HostSession::nativeName(path).c_str(), doc);
            if (es != Zcad::eOk) {
                s.print(L"Error: cannot open " + a[1] + L": " + zcDocManager->lastError() + L"\n");
                return false;
            }
            s.print(L"Opened " + a[1] + L"\n");
            return true;
        });
    session.addHostCommand(
        L"SAVE", L"SAVE <file.tqdwg> - save the current drawing into the output folder",
        [](HostSession& s, const auto& a) {
            std::filesystem::path path;
            ZcApDocument* doc = nullptr;
            if (a.size() != 2) {
                s.print(L"Error: SAVE takes one drawing file name\n");
                return false;
            }
            // The drawing file is the host's own format, not a DWG.
            if (!s.outputPath(a[1], path, L".tqdwg") || !needDocument(s, doc)) return false;
            // Announced only after the name and the document have been accepted, so a refused SAVE
            // reports no progress.
            s.progress(L"saving");
            Zcad::ErrorStatus es =
                zcDocManager->saveDocument(doc, HostSession::nativeName(path).c_str());
            if (es != Zcad::eOk) {
                s.print(L"Error: cannot save " + a[1] + L": " + zcDocManager->lastError() + L"\n");
                return false;
            }
            s.print(L"Saved " + a[1] + L"\n");
            return true;
        });
    session.addHostCommand(L"CLOSE", L"CLOSE - close the current drawing",
                           [](HostSession& s, const auto&) {
                               ZcApDocument* doc = nullptr;
                               if (!needDocument(s, doc)) return false;
                               // The title is copied first, as doc is not to be used once the
                               // document has been closed.
                               std::wstring title = doc->docTitle();
                               zcDocManager->closeDocument(doc);
                               s.print(L"Closed " + title + L"\n");
                               return true;
                           });
    session.addHostCommand(
        L"LIST", L"LIST - list the objects of model space with their layer and key geometry",
        [](HostSession& s, const auto&) {
            ZcApDocument* doc = nullptr;
            if (!needDocument(s, doc)) return false;
            listModelSpace(s, doc->database());
            return true;
        });
    session.addHostCommand(
        L"LAYER", L"LAYER <name> - add a layer and make it current",
        [](HostSession& s, const auto& a) {
            ZcApDocument* doc = nullptr;
            if (a.size() != 2) {
                s.print(L"Error: LAYER takes one layer name\n");
                return false;
            }
            // An empty answer means that the name is acceptable. This comes before the document
            // check, so a bad name is reported even when no drawing is open.
            if (const std::wstring why = blankNameRefusal(L"<name>", a[1]); !why.empty()) {
                s.print(L"Error: LAYER: " + why + L"\n");
                return false;
            }
            if (!needDocument(s, doc)) return false;
            ZcDbDatabase* db = doc->database();
            ZcDbObjectPointer<ZcDbLayerTable> layers(db->layerTableId(), ZcDb::kForWrite);
            if (layers.openStatus() != Zcad::eOk) {
                s.print(L"Error: the layer table cannot be opened: " +
                        statusText(layers.openStatus()) + L"\n");
                return false;
            }
            ZcDbObjectId id;
            // If the layer exists, getAt supplies its id and nothing is added, so repeating the
            // command only makes that layer current again.
            if (layers->getAt(a[1].c_str(), id) != Zcad::eOk) {
                auto* rec = new ZcDbLayerTableRecord();
                Zcad::ErrorStatus es = rec->setName(a[1].c_str());
                if (es == Zcad::eOk) es = layers->add(id, rec);
                if (es != Zcad::eOk) {
                    // The record is deleted here because the table did not take it. After a
                    // successful add the table owns it, and it is closed instead.
                    delete rec;
                    s.print(L"Error: cannot add layer \"" + a[1] + L"\": " + statusText(es) +
                            L"\n");
                    return false;
                }
                rec->close();
            }
            // Closed early, so that the table is not held open for writing while the current layer
            // is changed.
            layers.close();
            db->setClayer(id);
            s.print(L"Current layer \"" + a[1] + L"\"\n");
            return true;
        });
    session.addHostCommand(L"LAYERS", L"LAYERS - list the layers", [](HostSession& s, const auto&) {
        ZcApDocument* doc = nullptr;
        if (!needDocument(s, doc)) return false;
        ZcDbObjectPointer<ZcDbLayerTable> layers(doc->database()->layerTableId(), ZcDb::kForRead);
        if (layers.openStatus() != Zcad::eOk) {
            s.print(L"Error: the layer table cannot be opened: " + statusText(layers.openStatus()) +
                    L"\n");
            return false;
        }
        for (const ZcDbObjectId& id : layers->recordIds()) {
            ZcDbObjectPointer<ZcDbLayerTableRecord> rec(
                id, ZcDb::kForRead);  // erased layers do not open
            if (rec.openStatus() == Zcad::eOk) s.print(L"  " + visibleText(rec->name()) + L"\n");
        }
        return true;
    });
    session.addHostCommand(
        L"UNDO",
        L"UNDO [n] | _BE | _E | _C _N | _A - undo the last commands, saying which; make the "
        L"commands between _BE and _E one step; control recording",
        undoCommand);
    session.addHostCommand(
        L"NAMED", L"NAMED - list the drawing's named-objects dictionary with its xrecords",
        [](HostSession& s, const auto&) {
            ZcApDocument* doc = nullptr;
            if (!needDocument(s, doc)) return false;
            // Depth 0 is the named-objects dictionary itself; the indent grows by two blanks with
            // each level below it.
            listDictionary(s, doc->database()->namedObjectsDictionaryId(), L"  ", 0);
            return true;
        });
    session.addHostCommand(
        L"HISTORY",
        L"HISTORY - the drawing's undo history: how many steps, whether it records, its size "
        L"and limit, and its last steps with the bytes each holds",
        [](HostSession& s, const auto&) {
            ZcApDocument* doc = nullptr;
            if (!needDocument(s, doc)) return false;
            ZcDbDatabase* db = doc->database();
            // All steps are counted here, but at most kStepsNamed are described below. With 25
            // steps the list shows 20 and ends with "and 5 step(s) more".
            const std::size_t steps = db->numUndoGroups();
            s.print(L"Undo groups: " + std::to_wstring(steps) + L", recording " +
                    (db->undoRecording() ? L"on" : L"off") + L"\n");
            s.print(L"Held: " + std::to_wstring(db->undoHistorySize()) +
                    L" bytes of its limit of " + bytesText(db->undoHistoryLimit()) +
                    L"; older steps dropped by the limit: " +
                    std::to_wstring(db->undoStepsDropped()) + L"\n");
            const auto last = db->describeUndoSteps(kStepsNamed);
            if (!last.empty()) s.print(L"Last steps, the last first:\n");
            for (const ZcDbDatabase::UndoStepDescription& step : last)
                s.print(L"  " + stepText(step) + L": " + std::to_wstring(step.bytes) + L" bytes\n");
            if (steps > last.size())
                s.print(L"  and " + std::to_wstring(steps - last.size()) + L" step(s) more\n");
            return true;
        });
}

}  // namespace dozuv
