// The network's own texts: keeping name inscriptions clear of wells and of
// each other, the text style's parameters, the turn text of a corner
// vertex, and the number and ceiling helpers.
#include <cmath>
#include <cwchar>
#include <numbers>
#include <string>
#include <vector>

#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbsegmentinfo.h"
#include "tqnetworkobjects/tqdbshaft.h"
#include "tqobjects/tqobfunctions.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbtext.h"
#include "zrx/db/zdbtextstyletable.h"
#include "zrx/db/zdbtextstyletablerecord.h"
#include "zrx/ge/zcgeline2d.h"

namespace {

// Both the output scale and the text styles come from the host's working database, not from the
// network's own.
ZcDbDatabase* netTextsDatabase() {
    return zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase()
                                         : nullptr;
}

// A parameter the plan cannot evaluate gives the origin, so such positions are measured from there
// in testInscription.
ZcGePoint2d netTextsPlanPoint(const ZcDbPolyline& plan, double param) {
    ZcGePoint3d p;
    if (plan.getPointAtParam(param, p) != Zcad::eOk) return ZcGePoint2d(0.0, 0.0);
    return ZcGePoint2d(p.x, p.y);
}

}  // namespace

// The width of the network's name, measured on a text that never enters the drawing. It is not
// const because a missing style changes m_textStyle for good.
double TqDbNet::inscriptionTextLength() {
    ZcDbObjectId style;
    double oblique = 0.0, widthFactor = 1.0;
    if (getTextStyleParam(m_textStyle, style, oblique, widthFactor) != Zcad::eOk) {
        // The drawing has lost the style: the network falls back to its
        // default one.
        m_textStyle = L"Standard";
        style = ZcDbObjectId();
        oblique = 0.0;
        widthFactor = 1.0;
        // If "Standard" is missing too, the id stays null and the text is measured with its own
        // default style.
        if (getTextStyleParam(m_textStyle, style, oblique, widthFactor) != Zcad::eOk) {
            oblique = 0.0;
            widthFactor = 1.0;
        }
    }
    ZcDbText text;
    text.setTextString(m_typeNet);
    if (!style.isNull()) text.setTextStyle(style);
    const double height =
        tqobGetOutputScale(netTextsDatabase()) * linetypeScale() * m_nameTextHeight +
        m_pipeLineWidth;
    if (height > 0) text.setHeight(height);
    text.setOblique(oblique);
    if (widthFactor > 0) text.setWidthFactor(widthFactor);
    ZcDbExtents extents;
    // A width of 0 makes the spacing test between inscriptions pass for every pair.
    if (text.getGeomExtents(extents) != Zcad::eOk) return 0.0;
    return extents.maxPoint().x - extents.minPoint().x;
}

// With fix set, colliding positions are removed; without it the first collision returns 0. The
// work is done on a copy, so params is unchanged after a 0.
int TqDbNet::testInscription(ZcArray<double>& params, int fix) {
    const double length = inscriptionTextLength();
    const int n = numVerts();
    ZcArray<double> kept = params;

    // Clear of the wells at both ends of the span.
    for (int i = 0; i < kept.length();) {
        const double t = kept[i];
        bool collides = false;
        // Positions off the network skip the well test but still take part in the spacing test
        // below.
        if (t >= 0 && t <= n - 1) {
            const ZcGePoint2d p = netTextsPlanPoint(m_plan, t);
            const int k = static_cast<int>(t);
            for (int v = k; v <= k + 1 && v <= n - 1 && !collides; ++v) {
                const auto* well = dynamic_cast<const TqDbShaft*>(vertex(v));
                if (!well || !well->isKindOf(TqDbVertex::kShaft)) continue;
                ZcGePoint2d at;
                getPointAt(v, at);
                const double d = p.distanceTo(at);
                // Half the text must fit between its middle and the well's drawn edge. With length
                // 10, drawn diameter 2, line width 0.4 and d = 6, 5 is more than 6 - 1.2 = 4.8, so
                // it collides.
                collides = length / 2 > d - (well->drawShaftDiameter() + m_shaftLineWidth) / 2 ||
                           length / 2 > d;
            }
        }
        if (!collides) {
            ++i;
            continue;
        }
        if (!fix) return 0;
        // The next position moves into slot i, so i is not advanced.
        kept.removeAt(i);
    }
    // Clear of each other: a later one too close to an earlier one goes.
    std::vector<ZcGePoint2d> at;
    at.reserve(kept.length());
    for (int j = 0; j < kept.length(); ++j) at.push_back(netTextsPlanPoint(m_plan, kept[j]));
    for (int j = 0; j + 1 < kept.length(); ++j) {
        for (int k = j + 1; k < kept.length();) {
            // The earlier position wins: for length 10 and positions at 0, 8 and 16 along a
            // straight line, 8 goes and 16 stays. Both arrays lose the same slot so that their
            // indexes keep matching.
            if (length > at[j].distanceTo(at[k])) {
                if (!fix) return 0;
                kept.removeAt(k);
                at.erase(at.begin() + k);
            } else {
                ++k;
            }
        }
    }
    params = kept;
    return 1;
}

// The three results are written only on success, so defaults set by the caller survive a failure.
Zcad::ErrorStatus TqDbNet::getTextStyleParam(const CString& name, ZcDbObjectId& id, double& oblique,
                                             double& widthFactor) const {
    ZcDbDatabase* db = netTextsDatabase();
    if (!db) return Zcad::eNullObjectPointer;
    ZcDbTextStyleTable* table = nullptr;
    if (Zcad::ErrorStatus es = db->getTextStyleTable(table, ZcDb::kForRead); es != Zcad::eOk)
        return es;
    ZcDbTextStyleTableRecord* record = nullptr;
    Zcad::ErrorStatus es = table->getAt(name, record, ZcDb::kForRead);
    // The table is closed before the lookup's result is tested, so a missing name does not leave
    // it open.
    table->close();
    if (es != Zcad::eOk) return es;
    // A shape file record counts as not found, which sends inscriptionTextLength to its fallback
    // style.
    if (record->isShapeFile()) {
        record->close();
        return Zcad::eKeyNotFound;
    }
    id = record->objectId();
    oblique = record->obliquingAngle();
    widthFactor = record->xScale();
    record->close();
    return Zcad::eOk;
}

// Gives a text only for an inner vertex with segment data on both sides. The node is matched by
// id, not by address.
CString TqDbNet::getStringCornerVertex(const TqDbVertex* node, int forward) const {
    if (!node) return CString();
    const int n = numVerts();
    int i = -1;
    for (int k = 0; k < n; ++k)
        if (m_vertices[k] && m_vertices[k]->id() == node->id()) {
            i = k;
            break;
        }
    if (i <= 0 || i >= n - 1 || !segmentInfo(i - 1) || !segmentInfo(i)) return CString();
    ZcGePoint2d plan;
    getPointAt(i, plan);
    double z = 0.0;
    getZInVertex(i, z);
    double d = 0.0;
    ZcGePoint3d ahead, behind;
    if (getDistAtPoint(ZcGePoint3d(plan.x, plan.y, z), d) != Zcad::eOk ||
        getPointAtDist(d + 1, ahead) != Zcad::eOk || getPointAtDist(d - 1, behind) != Zcad::eOk)
        return CString();
    const ZcGePoint3d v3 = node->coordinate3d();
    const ZcGePoint2d v(v3.x, v3.y), next(ahead.x, ahead.y), previous(behind.x, behind.y);
    // Swapping the neighbours reads the turn as if travelling the other way, which changes its
    // side but not its angle.
    const int side = forward ? directionTurn(previous, v, next) : directionTurn(next, v, previous);
    // The angle between the two directions, 0 to π.
    const double alpha = std::fabs((previous - v).angleTo(next - v));
    // Straight on is 180 degrees between the two directions, so the turn is the rest: 135 gives
    // 45. The angle is cut to whole degrees first, so 134.6 gives 46.
    const int m = static_cast<int>(alpha * 57.29577951308232);
    CString text;
    text.Format(L"%s%d@%s", L"УП", std::abs(180 - m), side == 1 ? L"прав." : L"лев.");
    return text;
}

// Gives 1 when c lies to the right of travel from a to b, -1 to the left, and 0 when a equals b or
// c is on their line. Going east from (-1,0) to (0,0) with c at (1,-1), p points at 180 degrees
// and q at 90, so phi becomes 270 and the result is 1.
int TqDbNet::directionTurn(const ZcGePoint2d& a, const ZcGePoint2d& b, const ZcGePoint2d& c) const {
    const ZcGeVector2d p = a - b;
    if (p.isZeroLength()) return 0;
    const ZcGeLine2d line(a, b);
    const ZcGePoint2d foot = line.closestPointTo(c);
    const ZcGeVector2d q = foot - c;
    if (q.isZeroLength()) return 0;
    double phi = std::atan2(q.y, q.x) - std::atan2(p.y, p.x);
    if (phi < 0) phi += 2 * std::numbers::pi;
    return phi > std::numbers::pi ? 1 : -1;
}

int TqDbNet::tqobStrToDouble(const CString& text, double& value) const {
    const std::wstring all = static_cast<const wchar_t*>(text);
    const std::size_t run = all.find_first_not_of(L"+-.0123456789");
    const std::wstring s = all.substr(0, run);
    // The whole text must consist of these characters, so "1e5", "2,5" and a text with spaces are
    // refused. The value is then left untouched.
    if (s.empty() || s.size() < all.size()) return 0;
    const auto repeated = [&](wchar_t c) { return s.size() > 1 && s[0] == c && s[1] == c; };
    if (repeated(L'-') || repeated(L'+') || repeated(L'.')) return 0;
    value = std::wcstod(s.c_str(), nullptr);
    return 1;
}

double TqDbNet::ceil(double x) const {
    const double n = std::trunc(x);
    return std::fabs(x - n) < 1e-10 ? n : n + 1;
}
