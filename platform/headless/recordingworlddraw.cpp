/*
 * Draws entities into a list of primitives and offers that list for inspection. drawEntity() runs
 * an entity's drawing against this context, whose geometry sends back the primitives; the queries
 * then filter the list by kind or marker, and dump() writes it as text. The queries return copies,
 * so their results stay valid when more is drawn.
 */
#include "headless/recordingworlddraw.h"

#include <cmath>

#include "wincore/format.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/gi/zgibuiltindraw.h"

namespace tqheadless {

// The names stand in the order of the enum and are looked up by its value, so a new kind needs its
// name at the same position.
const wchar_t* kindName(RecordedPrimitive::Kind kind) {
    static const wchar_t* const kNames[] = {L"polyline", L"polygon", L"circle", L"arc", L"text",
                                            L"shell",    L"mesh",    L"xline",  L"ray", L"pline"};
    return kNames[static_cast<int>(kind)];
}

// The context's own database comes first, then the host's working database; null when there are no
// host services.
ZcDbDatabase* RecordingContext::database() const {
    if (m_db) return m_db;
    return zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase()
                                         : nullptr;
}

// The geometry gets a reference to this still unfinished object and only stores it.
RecordingWorldDraw::RecordingWorldDraw()
    : m_traits(std::make_unique<RecordingTraits>()),
      m_geometry(std::make_unique<RecordingGeometry>(*this)) {}

RecordingWorldDraw::~RecordingWorldDraw() = default;

// Resets the marker so that one left by the previous entity does not show up on this one's
// primitives.
bool RecordingWorldDraw::drawEntity(const ZcDbEntity* entity) {
    m_traits->setSelectionMarker(0);
    return zcgiDrawEntity(entity, this);
}

std::vector<RecordedPrimitive> RecordingWorldDraw::ofKind(RecordedPrimitive::Kind kind) const {
    std::vector<RecordedPrimitive> out;
    for (const auto& p : m_primitives)
        if (p.kind == kind) out.push_back(p);
    return out;
}

std::vector<RecordedPrimitive> RecordingWorldDraw::withMarker(std::int64_t marker) const {
    std::vector<RecordedPrimitive> out;
    for (const auto& p : m_primitives)
        if (p.marker == marker) out.push_back(p);
    return out;
}

std::vector<std::wstring> RecordingWorldDraw::texts() const {
    std::vector<std::wstring> out;
    for (const auto& p : m_primitives)
        if (p.kind == RecordedPrimitive::Kind::kText) out.push_back(p.text);
    return out;
}

namespace {

std::wstring num(double v) {
    // Six significant digits, and no negative zero, so that dumps compare
    // equal across tiny rounding differences.
    double r = std::abs(v) < 5e-7 ? 0.0 : v;
    // For example, 123.45678 prints as 123.457 and -3e-7 as 0.
    std::wstring s = wc::format(L"%.6g", r);
    return s == L"-0" ? L"0" : s;
}

std::wstring pt(const ZcGePoint3d& p) {
    return L"(" + num(p.x) + L"," + num(p.y) + L"," + num(p.z) + L")";
}

}  // namespace

// Filling, linetype scale, thickness, clip and depth are written only when they differ from the
// plain case, which keeps lines short. Dumps are meant to be compared, so changing the wording or
// order here changes every dump.
std::wstring dumpPrimitive(const RecordedPrimitive& p) {
    std::wstring s = kindName(p.kind);
    const RecordedTraits& t = p.traits;
    // A true colour is written as six hex digits, such as #FF8000, and an index as a plain number,
    // so the two cannot be confused.
    s += L" color=" +
         (t.hasTrueColor ? wc::format(L"#%06X", t.trueColor) : std::to_wstring(t.colorIndex));
    s += L" layer=" + std::to_wstring(t.layer.handle().value());
    s += L" lw=" + std::to_wstring(static_cast<int>(t.lineWeight));
    if (t.fillType == kZcGiFillAlways) s += L" filled";
    if (t.linetypeScale != 1.0) s += L" ltscale=" + num(t.linetypeScale);
    if (t.thickness != 0.0) s += L" thickness=" + num(t.thickness);
    s += L" marker=" + std::to_wstring(p.marker);
    switch (p.kind) {
        case RecordedPrimitive::Kind::kCircle:
            s += L" center=" + pt(p.center) + L" r=" + num(p.radius);
            break;
        // Reads points[0], so an arc must carry its start point, as recordArc() provides.
        case RecordedPrimitive::Kind::kArc:
            s += L" center=" + pt(p.center) + L" r=" + num(p.radius) + L" from=" + pt(p.points[0]) +
                 L" sweep=" + num(p.sweep);
            break;
        case RecordedPrimitive::Kind::kText:
            s += L" at=" + pt(p.center) + L" h=" + num(p.height) + L" w=" + num(p.width) +
                 L" text=\"" + p.text + L"\"";
            break;
        // Bulges are listed with their vertex number and only when not zero: b2=1 is a half circle
        // starting at vertex 2.
        default:
            s += L" pts=";
            for (const auto& q : p.points) s += pt(q);
            for (std::size_t i = 0; i < p.bulges.size(); ++i)
                if (p.bulges[i] != 0.0) s += L" b" + std::to_wstring(i) + L"=" + num(p.bulges[i]);
            if (p.closed) s += L" closed";
            break;
    }
    if (!p.clip.empty()) s += L" clipped";
    if (p.depth) s += L" depth=" + std::to_wstring(p.depth);
    return s;
}

// One line per primitive, so a difference between two dumps points to the primitive concerned.
std::wstring RecordingWorldDraw::dump() const {
    std::wstring s;
    for (const auto& p : m_primitives) s += dumpPrimitive(p) + L"\n";
    return s;
}

}  // namespace tqheadless
