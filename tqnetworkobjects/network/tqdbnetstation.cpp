// Stationing of a network: stations from plan distances and back, the
// station texts, the picket ticks and the station extension lines.
#include <climits>
#include <cmath>
#include <memory>
#include <numbers>

#include "tqnetworkobjects/tqdbextensionline.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqutilities/tqutcolors.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbtext.h"
#include "zrx/db/zdbtextstyletablerecord.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// How far past the network's length a distance still counts as on it.
constexpr double kStationEndTolerance = 1e-10;

// The network's plan length: its plan distance at the last vertex.
bool netStationLength(const TqDbNet& net, double& length) {
    // Vertex i sits at parameter i, so the last vertex is at numVerts() - 1. The count is tested
    // first so that an empty network fails here and never asks for parameter -1.
    return net.numVerts() > 0 && net.getDistAtParam(net.numVerts() - 1, length) == Zcad::eOk;
}

// The array holds bare pointers and deletes nothing itself. This is for entities that never
// entered a drawing.
void netStationFree(ZcDbVoidPtrArray& entities) {
    for (int i = 0; i < entities.length(); ++i) delete static_cast<ZcDbEntity*>(entities[i]);
    entities.removeAll();
}

}  // namespace

// Order 0 counts up from the start station, any other order counts down towards it. With length
// 100 and start station 50, distance 30 gives 80 in order 0 and 120 otherwise. On a 0 return the
// station is left as it was.
int TqDbNet::getStationAtDist(double dist, double& station) const {
    double length = 0.0;
    if (!netStationLength(*this, length)) return 0;
    // The tolerance covers rounding at the far end only; a distance even slightly below zero is
    // refused.
    if (dist < 0 || dist > length + kStationEndTolerance) return 0;
    station = (m_stationOrder == 0 ? dist : length - dist) + m_startStation;
    return 1;
}

// A start station below zero can make -1 a real station too, so code that must tell the two apart
// calls getStationAtDist and tests its result.
double TqDbNet::stationEquationAtDist(double dist) const {
    double station = -1.0;
    return getStationAtDist(dist, station) ? station : -1.0;
}

double TqDbNet::station(const ZcGePoint3d& point) const {
    double dist = 0.0, s = 0.0;
    if (getDistAtPoint(point, dist) != Zcad::eOk || !getStationAtDist(dist, s))
        return TqNt::kNoValue;
    return s;
}

double TqDbNet::station(double param) const {
    double dist = 0.0, s = 0.0;
    if (getDistAtParam(param, dist) != Zcad::eOk || !getStationAtDist(dist, s))
        return TqNt::kNoValue;
    return s;
}

// The inverse of getStationAtDist: with length 100, start station 50 and a reversed order, station
// 120 gives 100 - (120 - 50) = 30. The range test has no tolerance, and dist is written only on
// success.
int TqDbNet::getDistAtStation(double station, double& dist) const {
    double length = 0.0, s0 = 0.0, sL = 0.0;
    if (!netStationLength(*this, length) || !getStationAtDist(0.0, s0) ||
        !getStationAtDist(length, sL))
        return 0;
    // In a reversed order the station at distance 0 is the larger one, hence the minimum and
    // maximum.
    if (station < std::fmin(s0, sL) || station > std::fmax(s0, sL)) return 0;
    dist = m_stationOrder == 0 ? station - m_startStation : length - (station - m_startStation);
    return 1;
}

// Returns 1 even when there is nothing to tick, so callers look at the length of the list. The
// distances follow rising stations, which means they fall when the order is reversed.
int TqDbNet::getStationDist(ZcGeDoubleArray& dists) const {
    dists.removeAll();
    const double interval = m_stationInterval;
    double length = 0.0, s0 = 0.0, sL = 0.0;
    if (!(interval > 0) || !netStationLength(*this, length) || !getStationAtDist(0.0, s0) ||
        !getStationAtDist(length, sL))
        return 1;
    const double lo = std::fmin(s0, sL), hi = std::fmax(s0, sL);
    // Starting one tick early is harmless, since getDistAtStation drops what lies outside. With
    // stations 120 to 320 and interval 50, i runs from 1 to 6: 50 and 100 are dropped, and 150 to
    // 300 give distances 30, 80, 130 and 180 in order 0.
    const double firstTick = std::trunc(lo / interval) - 1, lastTick = std::trunc(hi / interval);
    // An interval so small against the stations (as a damaged drawing may
    // hold) that the ticks would pass a million draws none: the counts are
    // checked before they are taken as whole numbers.
    constexpr double kMostTicks = 1e6;
    // Written as a negated "all hold" so that a NaN also ends here. The 1e15 bound keeps the casts
    // below within a long long.
    if (!(std::fabs(firstTick) < 1e15 && std::fabs(lastTick) < 1e15 &&
          lastTick - firstTick <= kMostTicks))
        return 1;
    const long long first = static_cast<long long>(firstTick);
    const long long last = static_cast<long long>(lastTick);
    for (long long i = first; i <= last; ++i) {
        double d = 0.0;
        if (getDistAtStation(static_cast<double>(i) * interval, d)) dists.append(d);
    }
    return 1;
}

// Whole intervals, then the whole units left over: 1234.56 with interval 100 gives "12+34", the
// fraction being cut off, not rounded.
CString TqDbNet::stationToString(double station) const {
    const double interval = m_stationInterval;
    if (!(interval > 0)) return CString(L"?????");
    const double pickets = std::trunc(station / interval);
    const double rest = std::trunc(station - pickets * interval);
    // Numbers an int cannot hold have no text of this form.
    if (!(std::fabs(pickets) <= INT_MAX && std::fabs(rest) <= INT_MAX)) return CString(L"?????");
    CString text;
    text.Format(L"%d+%d", static_cast<int>(pickets), static_cast<int>(rest));
    return text;
}

// Only the first "м" is taken out, so "12+34м" becomes "ПК12+34". The prefix is in capitals and is
// not matched by the search.
CString TqDbNet::correctStationString(const CString& text) const {
    CString out = CString(L"ПК") + text;
    const int at = out.Find(L'м');
    if (at >= 0) out.Delete(at, 1);
    return out;
}

// Appends a tick and then its text for each picket, and the caller owns both.
// createInscriprionStations reads the list back in pairs, so nothing may be appended between the
// two.
int TqDbNet::getStation(const CString& textStyle, const CString& colour, const CString& layer,
                        double height, ZcDbVoidPtrArray& entities) const {
    ZcGeDoubleArray dists;
    getStationDist(dists);
    for (int k = 0; k < dists.length(); ++k) {
        const double d = dists[k];
        const double s = stationEquationAtDist(d);
        // A picket number an int cannot hold is neither ticked nor labelled.
        const double picket = std::trunc(s / m_stationInterval);
        if (!(std::fabs(picket) <= INT_MAX)) continue;
        ZcGePoint3d q, q1;
        if (getPointAtDist(d, q) != Zcad::eOk) continue;
        // The direction comes from a point one unit further on, or one unit back where the network
        // ends before that.
        if (getPointAtDist(d + 1.0, q1) != Zcad::eOk && getPointAtDist(d - 1.0, q1) != Zcad::eOk)
            continue;
        // No tick at a well.
        double param = 0.0;
        // The parameter's fraction tells which vertex is near: 3.00005 tests vertex 3, 3.99995
        // tests vertex 4. If the parameter cannot be had, the tick is still made.
        if (getParamAtDist(d, param) == Zcad::eOk) {
            const int span = static_cast<int>(std::trunc(param));
            const float fraction = static_cast<float>(param - span);
            const TqDbVertex* before = vertex(span);
            const TqDbVertex* after = vertex(span + 1);
            if ((fraction < 0.0001f && before && before->isKindOf(TqDbVertex::kShaft)) ||
                (fraction > 0.9999f && after && after->isKindOf(TqDbVertex::kShaft)))
                continue;
        }
        const ZcGeVector3d v = (q1 - q).perpVector();

        auto* tick = new ZcDbPolyline();
        tick->addVertexAt(0, ZcGePoint2d(q.x + v.x, q.y + v.y), 0.0, -1.0, -1.0, 0);
        tick->addVertexAt(1, ZcGePoint2d(q.x - v.x, q.y - v.y), 0.0, -1.0, -1.0, 0);
        tick->setConstantWidth(0.2);
        entities.append(tick);

        ZcDbObjectId styleId;
        // The tick is already in the list here, so this return leaves it last and without a
        // partner; the caller still has to free it.
        if (tqdbGetTextStyleIdFromString(textStyle, styleId) != Zcad::eOk) return 0;
        auto* text = new ZcDbText();
        text->setTextStyle(styleId);
        ZcDbTextStyleTableRecord* style = nullptr;
        if (zcdbOpenObject(style, styleId, ZcDb::kForRead) == Zcad::eOk) {
            // Setting the style id does not bring the style's width factor and slant into the
            // text, so they are copied by hand.
            text->setWidthFactor(style->xScale());
            text->setOblique(style->obliquingAngle());
            style->close();
        }
        text->setColor(tqedStringToColor(colour));
        text->setLayer(layer);
        text->setHeight(height);
        // The tick runs from q + v to q - v, so the text starts beyond the tick's end on the v
        // side.
        text->setPosition(q + 2 * v);
        CString contents;
        contents.Format(L"ПК%d", static_cast<int>(picket));
        text->setTextString(contents);
        entities.append(text);
    }
    return 1;
}

// The new extension lines belong to the caller. A vertex whose position or distance cannot be read
// is passed over.
int TqDbNet::createStationObjects(ZcDbVoidPtrArray& entities) const {
    const int n = numVerts();
    for (int i = 0; i < n; ++i) {
        TqDbVertex* node = vertex(i);
        ZcGePoint2d p;
        double dist = 0.0;
        if (!node || !getPointAt(i, p) || getDistAtParam(i, dist) != Zcad::eOk) continue;
        const bool end = i == 0 || i == n - 1;
        ZcGeVector2d direction(-10.0, -20.0);
        if (!end) {
            ZcGePoint3d before, after;
            // Points just either side of the vertex make an arc span count by its tangent there,
            // not by its chord.
            if (getPointAtParam(i - 1e-10, before) != Zcad::eOk ||
                getPointAtParam(i + 1e-10, after) != Zcad::eOk)
                continue;
            const ZcGeVector2d a(before.x - p.x, before.y - p.y);
            const ZcGeVector2d b(after.x - p.x, after.y - p.y);
            // The counter-clockwise angle from the way back to the way ahead, brought to 0 to 2π.
            // Turning a by half of it gives the bisector to the right of travel: coming from the
            // west and leaving north, the angle is 270 degrees, and 180 + 135 = 315 points
            // south-east.
            double turn = std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y);
            if (turn < 0) turn += 2 * std::numbers::pi;
            direction = a;
            direction.rotateBy(turn / 2);
            if (direction.length() > 0) direction *= 22.0 / direction.length();
        }
        const double s = stationEquationAtDist(dist);
        const CString stationText = CString(L"ПК") + stationToString(s);
        auto add = [&](const CString& first, const CString& second) {
            entities.append(new TqDbExtensionLine(
                ZcGePoint3d(p.x, p.y, 0.0), ZcGePoint3d(p.x + direction.x, p.y + direction.y, 0.0),
                first, second, false, m_textStyle, true, 2.6, 1.0));
        };
        // The limit leaves out an end at station 0 and also the -1 that means no station.
        if (end && s > 1e-10 && !node->isKindOf(TqDbVertex::kGasRegulator) &&
            !node->isKindOf(TqDbVertex::kGasBibb))
            add(stationText, CString());
        if (!node->isKindOf(TqDbVertex::kConnector)) continue;
        if (node->numJoinNet() != 0) {
            add(CString(L"ПК0+0.00"), stationText);
        } else if (!end) {
            ZcGePoint2d previous, next;
            getPointAt(i - 1, previous);
            getPointAt(i + 1, next);
            // isPointOnLine accepts a distance under 3 units, so a connector that bends the line
            // less than that gets no turn text.
            if (!isPointOnLine(previous, next, p)) add(getStringCornerVertex(node, 1), stationText);
        }
    }
    return 1;
}

// Everything here is temporary: built, drawn at once and deleted, without entering the drawing.
int TqDbNet::createInscriprionStations(ZcGiWorldDraw* draw) const {
    ZcDbVoidPtrArray lines;
    createStationObjects(lines);
    for (int i = 0; i < lines.length(); ++i) {
        auto* line = static_cast<TqDbExtensionLine*>(static_cast<ZcDbEntity*>(lines[i]));
        line->setLayer(layerId());
        line->setColor(color());
        line->SetTextHeight(2.0);
        line->worldDraw(draw);
    }
    netStationFree(lines);

    ZcDbVoidPtrArray marks;
    CString colour;
    // getStation takes its colour as text, so the index is written out as a number.
    colour.Format(L"%d", static_cast<int>(colorIndex()));
    getStation(m_textStyle, colour, CString(layer()), 2.0, marks);
    const double rotation = m_bUseRotate ? m_dUCSRotationAngle : tqutUcsAngle2Wcs(0.0);
    // Whole pairs only: a tick whose text could not be made is not drawn.
    for (int i = 0; i + 1 < marks.length(); i += 2) {
        auto* tick = static_cast<ZcDbEntity*>(marks[i]);
        auto* text = static_cast<ZcDbText*>(static_cast<ZcDbEntity*>(marks[i + 1]));
        text->setRotation(rotation);
        text->worldDraw(draw);
        tick->worldDraw(draw);
    }
    netStationFree(marks);
    return 1;
}
