/*
 * A stair object of straight flights joined by middle landings, kept as one set of values in m_d,
 * from which its geometry is worked out anew each time it is needed. CalculateSides walks the run
 * from the position, flight by flight, and fills two parallel arrays of side points; drawing,
 * shading and exploding all join those arrays pair by pair. Drawing also keeps the points in
 * m_sidePoints, which the end snaps answer from, so these follow the last draw and not the last
 * setter. GetLastPoint repeats the walk for the end point alone and has to stay in step with
 * CalculateSides. Dragging the end grip turns the run and plans its flights again, and both
 * loaders fill a spare set of values before they replace m_d.
 */
#include "tqsiteplanobjects/tqdbstairs.h"

#include <cmath>
#include <memory>

#include "afx/carchive.h"
#include "afx/carchiveexception.h"
#include "tqbase/tqbsfiling.h"
#include "tqsiteplanobjects/tqcvglobals.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdb3dpolyline.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/ed/zedangles.h"
#include "zrx/ed/zedhostservices.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/ge/zcgedwgio.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

constexpr double kStairsPi = 3.14159265358979323846;
// The landing a re-planned gap takes when the stairs had none.
constexpr double kDefaultLanding = 1.5;

// Whether model space is the current space ("TILEMODE" 1).
bool stairsInModelSpace() {
    // A variable that cannot be read counts as model space. The value is taken from the field of
    // the buffer that its type code names.
    resbuf rb{};
    if (zcedGetVar(L"TILEMODE", &rb) != RTNORM) return true;
    return rb.restype == RTSHORT ? rb.resval.rint == 1 : rb.resval.rlong == 1;
}

// The background colour of the current space, red in the lowest byte; the
// host's defaults when it gives no colour settings.
ZcCmColor stairsBackground() {
    ZcColorSettings colours;
    zcedGetCurrentColors(&colours);
    const DWORD rgb = stairsInModelSpace() ? colours.dwGfxModelBkColor : colours.dwGfxLayoutBkColor;
    ZcCmColor colour;
    colour.setRGB(static_cast<std::uint8_t>(rgb & 0xFF),
                  static_cast<std::uint8_t>((rgb >> 8) & 0xFF),
                  static_cast<std::uint8_t>((rgb >> 16) & 0xFF));
    return colour;
}

// Makes an open polyline that is in no database yet, with the colour and layer of the source
// entity. It is allocated here and belongs to whoever receives it.
ZcDb3dPolyline* stairsPolyline(const ZcGePoint3dArray& points, const ZcDbEntity& from) {
    auto* line = new ZcDb3dPolyline(ZcDb::k3dSimplePoly, points, false);
    line->setColor(from.color());
    line->setLayer(from.layer());
    return line;
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbStairs, L"TqDbEntity", 3071, L"TQDBSTAIRS",
                     {TqCv::kModuleName, L"Object of TqDbStairs", TqCv::kFillerObjects})

TqDbStairs::TqDbStairs() {
    // Three flights take two middle landings: the lists keep one landing fewer than flights, as
    // set and reCalculateStair also leave them.
    for (int i = 0; i < 3; ++i) m_d.steps.append(kStepsPerFlight);
    m_d.lands.append(1.5);
    m_d.lands.append(1.5);
}

TqDbStairs::~TqDbStairs() = default;

// The base makes the new object and the stair's own values are copied onto it. The side points go
// along too, so the copy has end snaps before it is first drawn.
ZcRxObject* TqDbStairs::clone() const {
    assertReadEnabled();
    TqDbStairs* copy = TqDbStairs::cast(ZcDbEntity::clone());
    if (!copy) return nullptr;
    copy->m_d = m_d;
    copy->m_sidePoints = m_sidePoints;
    return copy;
}

// ---- Values

ZcGePoint3d TqDbStairs::position() const {
    assertReadEnabled();
    return m_d.position;
}

void TqDbStairs::setPosition(const ZcGePoint3d& position) {
    assertWriteEnabled();
    m_d.position = position;
}

ZcGeVector3d TqDbStairs::direction() const {
    assertReadEnabled();
    return m_d.direction;
}

// Keeps only the plan part, at unit length: (3, 4, 12) becomes (0.6, 0.8, 0). A vertical vector
// has no plan part and leaves the direction as it was. The test comes before the write assertion,
// so a refused vector does not mark the object as changed.
void TqDbStairs::setDirection(const ZcGeVector3d& direction) {
    const ZcGeVector3d plan(direction.x, direction.y, 0.0);
    // A zero or broken vector has no direction to take.
    if (!(plan.length() > 0.0) || !std::isfinite(plan.length())) return;
    assertWriteEnabled();
    m_d.direction = plan.normal();
}

double TqDbStairs::directionRad() const {
    assertReadEnabled();
    const ads_point from = {m_d.position.x, m_d.position.y, m_d.position.z};
    const ads_point to = {m_d.position.x + m_d.direction.x, m_d.position.y + m_d.direction.y,
                          m_d.position.z + m_d.direction.z};
    return zcutAngle(from, to);
}

double TqDbStairs::directionDeg() const {
    return directionRad() * 180.0 / kStairsPi;
}

// Turns the world X axis about the world Z axis, so 0 runs along X and pi / 2 along Y. An angle
// that is no finite number is ignored.
void TqDbStairs::setDirectionRad(double angle) {
    if (!std::isfinite(angle)) return;
    ZcGeVector3d along = ZcGeVector3d::kXAxis;
    along.rotateBy(angle, ZcGeVector3d::kZAxis);
    setDirection(along);
}

void TqDbStairs::setDirectionDeg(double angle) {
    setDirectionRad(angle * kStairsPi / 180.0);
}

double TqDbStairs::stairsWidth() const {
    assertReadEnabled();
    return m_d.width;
}

void TqDbStairs::setStairsWidth(double value) {
    assertWriteEnabled();
    m_d.width = CorrectDoubleValue(value, 0);
}

double TqDbStairs::stepLength() const {
    assertReadEnabled();
    return m_d.stepLength;
}

void TqDbStairs::setStepLength(double value) {
    assertWriteEnabled();
    m_d.stepLength = CorrectDoubleValue(value, 0);
}

double TqDbStairs::stepHeight() const {
    assertReadEnabled();
    return m_d.stepHeight;
}

void TqDbStairs::setStepHeight(double value) {
    assertWriteEnabled();
    m_d.stepHeight = CorrectDoubleValue(value, 0);
}

double TqDbStairs::landingFirstLength() const {
    assertReadEnabled();
    return m_d.landingFirst;
}

// Landings may be 0, which CalculateSides reads as no landing at all, whereas the width and the
// step sizes are held at kMinLength or more.
void TqDbStairs::setLandingFirstLength(double value) {
    assertWriteEnabled();
    m_d.landingFirst = CorrectDoubleValue(value, 1);
}

double TqDbStairs::landingLastLength() const {
    assertReadEnabled();
    return m_d.landingLast;
}

void TqDbStairs::setLandingLastLength(double value) {
    assertWriteEnabled();
    m_d.landingLast = CorrectDoubleValue(value, 1);
}

bool TqDbStairs::isDownStairs() const {
    assertReadEnabled();
    return m_d.down;
}

void TqDbStairs::setIsDownStairs(bool value) {
    assertWriteEnabled();
    m_d.down = value;
}

bool TqDbStairs::isDrawSubstrate() const {
    assertReadEnabled();
    return m_d.substrate;
}

void TqDbStairs::setDrawSubstrate(bool value) {
    assertWriteEnabled();
    m_d.substrate = value;
}

CString TqDbStairs::description() const {
    assertReadEnabled();
    return m_d.description;
}

void TqDbStairs::setDescription(const CString& value) {
    assertWriteEnabled();
    m_d.description = value;
}

// ---- Flights and landings

int TqDbStairs::flightNumber() const {
    assertReadEnabled();
    return m_d.steps.length();
}

int TqDbStairs::landingMiddleNumber() const {
    assertReadEnabled();
    return m_d.lands.length();
}

ZcArray<int> TqDbStairs::stepsNumber() const {
    assertReadEnabled();
    return m_d.steps;
}

ZcArray<double> TqDbStairs::landNumber() const {
    assertReadEnabled();
    return m_d.lands;
}

// Adds to the flights already held, so a caller replacing the list empties it with removeSteps
// first. One bad count refuses the whole list: everything is checked before anything is added.
// Counts are not brought within limits here as setStepNumber does, and a flight of 0 steps is
// accepted.
void TqDbStairs::setSteps(const ZcArray<int>& steps) {
    assertReadEnabled();
    for (int i = 0; i < steps.length(); ++i)
        if (!isStepCount(steps[i])) return;
    assertWriteEnabled();
    for (int i = 0; i < steps.length(); ++i) m_d.steps.append(steps[i]);
}

// Works as setSteps does, adding after the landings already held and taking all or none. The
// number of landings is not matched against the flights here; the walk copes with a missing one by
// treating it as 0.
void TqDbStairs::setMiddleLands(const ZcArray<double>& lands) {
    assertReadEnabled();
    for (int i = 0; i < lands.length(); ++i)
        if (!isLandingLength(lands[i])) return;
    assertWriteEnabled();
    for (int i = 0; i < lands.length(); ++i) m_d.lands.append(lands[i]);
}

void TqDbStairs::removeSteps() {
    assertWriteEnabled();
    m_d.steps.setLogicalLength(0);
}

void TqDbStairs::removeMiddleLands() {
    assertWriteEnabled();
    m_d.lands.setLogicalLength(0);
}

int TqDbStairs::getStepNumber(int flight, int& steps) const {
    assertReadEnabled();
    if (flight < 0 || flight >= m_d.steps.length()) return 0;
    steps = m_d.steps[flight];
    return 1;
}

// Answers 0 for a flight that does not exist, before the object is asserted for write. A count out
// of range is not refused but brought to the nearest limit.
int TqDbStairs::setStepNumber(int flight, int steps) {
    assertReadEnabled();
    if (flight < 0 || flight >= m_d.steps.length()) return 0;
    assertWriteEnabled();
    m_d.steps[flight] = CorrectIntegerValue(steps);
    return 1;
}

// A stair of one flight has no middle landing, so it answers 0 even when the list still holds
// lengths. The length is 0.0 whenever the call fails.
int TqDbStairs::getLandingMiddleLength(int index, double& length) const {
    assertReadEnabled();
    length = 0.0;
    if (m_d.steps.length() == 1 || index < 0 || index > m_d.lands.length() - 1) return 0;
    length = m_d.lands[index];
    return 1;
}

int TqDbStairs::setLandingMiddleLength(int index, double length) {
    assertReadEnabled();
    if (m_d.steps.length() == 1 || index < 0 || index > m_d.lands.length() - 1) return 0;
    assertWriteEnabled();
    m_d.lands[index] = CorrectDoubleValue(length, 1);
    return 1;
}

// Replaces both lists with equal flights and equal gaps. The gap loop stops one short of the
// flights, so 4 flights get 3 landings and a single flight gets none.
void TqDbStairs::set(int flights, int steps, double landing) {
    assertWriteEnabled();
    const int count = CorrectIntegerValue(flights);
    const int perFlight = CorrectIntegerValue(steps);
    const double gap = CorrectDoubleValue(landing, 1);
    m_d.steps.setLogicalLength(0);
    m_d.lands.setLogicalLength(0);
    for (int i = 0; i < count; ++i) m_d.steps.append(perFlight);
    for (int i = 0; i + 1 < count; ++i) m_d.lands.append(gap);
}

// Summed in a wider type than the counts themselves, so that many large flights do not overflow an
// int.
long long TqDbStairs::totalSteps() const {
    long long total = 0;
    for (int i = 0; i < m_d.steps.length(); ++i) total += m_d.steps[i];
    return total;
}

double TqDbStairs::stairsHeight() const {
    assertReadEnabled();
    return static_cast<double>(totalSteps()) * m_d.stepHeight;
}

// The length from the outer edge of the first landing to that of the last, with one tread for each
// step. With 33 steps of 0.3, two middle landings of 1.5 and end landings of 1.0 it is 9.9 + 3.0 +
// 2.0 = 14.9. The small shift at each riser is not counted.
double TqDbStairs::stairsLength() const {
    assertReadEnabled();
    double length = m_d.landingFirst + m_d.landingLast;
    for (int i = 0; i < m_d.lands.length(); ++i) length += m_d.lands[i];
    return length + static_cast<double>(totalSteps()) * m_d.stepLength;
}

double TqDbStairs::endElevation() const {
    return GetLastPoint().z;
}

// Past the end of the list the last landing repeats, so a run planned longer than before goes on
// with the same gap: with {1.5, 2.0}, index 5 gives 2.0.
double TqDbStairs::landLengthByIndex(const ZcArray<double>& lands, int index) {
    if (lands.isEmpty()) return kDefaultLanding;
    if (index >= 0 && index < lands.length()) return lands[index];
    return lands.last();
}

double TqDbStairs::CorrectDoubleValue(double value, int zeroAllowed) {
    const double lowest = zeroAllowed ? 0.0 : kMinLength;
    // Written as a negated comparison so that a value that is no number, which fails every
    // comparison, also ends at the lowest limit. Positive infinity falls through to kMaxLength.
    if (!(value >= lowest)) return lowest;
    return value > kMaxLength ? kMaxLength : value;
}

bool TqDbStairs::isStepCount(int value) {
    return value >= 0 && value <= kMaxFlightSteps;
}

// Has no upper limit, unlike CorrectDoubleValue, because scaling may carry a landing beyond what
// the setters allow and such a stair must still load.
bool TqDbStairs::isLandingLength(double value) {
    return std::isfinite(value) && value >= 0.0;
}

int TqDbStairs::CorrectIntegerValue(int value) {
    return value < kMinCount ? kMinCount : value > kMaxCount ? kMaxCount : value;
}

// Plans flights and landings afresh to fill a run of the given length, with the tread kept and the
// old landings reused in order. With a tread of 0.3 and landings of 1.5, a run of 8.0 gives a
// flight of 11 (3.3), a landing (1.5) and 10 more steps, with 0.2 left over: steps {11, 10}, lands
// {1.5}. Returns false, changing nothing, when the length is not finite or differs from the
// present one by less than a tread.
bool TqDbStairs::reCalculateStair(double runLength) {
    assertReadEnabled();
    const double tread = m_d.stepLength;
    if (!std::isfinite(runLength) || std::fabs(stairsLength() - runLength) < tread) return false;
    assertWriteEnabled();
    const ZcArray<double> oldLands = m_d.lands;
    ZcArray<int> steps;
    ZcArray<double> lands;
    double remaining = runLength;
    int counted = 0;
    int gap = 0;
    bool ended = false;
    // A flight closes at its eleventh step; the run ends when what is left
    // does not hold the next landing.
    while (remaining > tread) {
        ++counted;
        remaining -= tread;
        if (counted < kStepsPerFlight) continue;
        steps.append(kStepsPerFlight);
        counted = 0;
        const double landing = landLengthByIndex(oldLands, gap++);
        // A landing is added only when some run remains beyond it, so the plan does not end on a
        // middle landing. A run of 4.0 with a tread of 0.3 has 0.7 left after the first flight,
        // too little for 1.5, and stays one flight of 11.
        if (!(remaining > landing)) {
            ended = true;
            break;
        }
        lands.append(landing);
        remaining -= landing;
    }
    // Closes the flight still open, which keeps the flights one more than the landings. Its count
    // may be 0: a run of 5.0 leaves 0.2 after the first flight and its landing, less than a tread,
    // and gives steps {11, 0}. The checks on loading accept such a flight for this reason.
    if (!ended) steps.append(counted);
    m_d.steps = steps;
    m_d.lands = lands;
    return true;
}

// ---- Geometry

ZcGeVector3d TqDbStairs::runDirection() const {
    return ZcGeVector3d(m_d.direction.x, m_d.direction.y, 0.0);
}

// Moves the point from one edge of a riser to the other: up a step height and back by kRiserShift,
// or for stairs going down, down a step height and forward by it. The two edges therefore do not
// share one plan position. The shifts add up along the run, so the end point lies off the plain
// sum of treads and landings by one shift per riser.
void TqDbStairs::riser(ZcGePoint3d& point) const {
    const ZcGeVector3d along = runDirection();
    if (m_d.down) {
        point += along * kRiserShift;
        point.z -= m_d.stepHeight;
    } else {
        point -= along * kRiserShift;
        point.z += m_d.stepHeight;
    }
}

void TqDbStairs::addProfilePoint(const ZcGePoint3d& point, ZcGePoint3dArray& side1,
                                 ZcGePoint3dArray& side2) const {
    // The offset is made unit length before it takes half the width, so the width stays full even
    // where the run direction is shorter than 1. Both arrays get one point per call, which keeps
    // equal indices opposite each other; the drawing code relies on that.
    ZcGeVector3d across = runDirection().perpVector();
    if (across.length() > 0.0) across = across.normal() * (m_d.width / 2.0);
    side1.append(point + across);
    side2.append(point - across);
}

// Adds the flight's start, then the foot and the top of each riser, and leaves the current point
// at the top of the last one. A flight of 2 steps gives 5 pairs: start, foot, top, foot, top. The
// first tread is taken before the loop and none follows the last riser, so n steps use exactly n
// treads. A flight without steps adds its start only and moves on by one level tread.
void TqDbStairs::CalculateFlight(int steps, ZcGePoint3d& current, ZcGePoint3dArray& side1,
                                 ZcGePoint3dArray& side2) const {
    const ZcGeVector3d tread = runDirection() * m_d.stepLength;
    addProfilePoint(current, side1, side2);
    if (steps <= 0) {
        current += tread;
        return;
    }
    ZcGePoint3d p = current + tread;
    for (int k = 0; k < steps; ++k) {
        addProfilePoint(p, side1, side2);
        riser(p);
        addProfilePoint(p, side1, side2);
        if (k + 1 < steps) p += tread;
    }
    current = p;
}

// The position is where the first flight begins, so the first landing reaches back from it,
// against the run. The optional end point is where the last flight ends, before the last landing.
// The point after each middle landing is added here and again as the next flight's start, so that
// pair comes twice.
void TqDbStairs::CalculateSides(ZcGePoint3dArray& side1, ZcGePoint3dArray& side2,
                                ZcGePoint3d* endPoint) const {
    const ZcGeVector3d along = runDirection();
    if (m_d.landingFirst != 0.0)
        addProfilePoint(m_d.position - along * m_d.landingFirst, side1, side2);
    ZcGePoint3d current = m_d.position;
    const int flights = m_d.steps.length();
    for (int i = 0; i < flights; ++i) {
        CalculateFlight(m_d.steps[i], current, side1, side2);
        if (i + 1 == flights) break;
        // A landing of 0 joins the flights by one more riser.
        if (i < m_d.lands.length() && m_d.lands[i] != 0.0)
            current += along * m_d.lands[i];
        else
            riser(current);
        addProfilePoint(current, side1, side2);
    }
    if (endPoint) *endPoint = current;
    if (m_d.landingLast != 0.0) addProfilePoint(current + along * m_d.landingLast, side1, side2);
}

// The same walk as CalculateSides, without collecting points. A change to how treads, risers or
// landings advance there has to be made here as well, or the end grip and the end elevation part
// from the drawn stair.
ZcGePoint3d TqDbStairs::GetLastPoint() const {
    assertReadEnabled();
    const ZcGeVector3d along = runDirection();
    const ZcGeVector3d tread = along * m_d.stepLength;
    ZcGePoint3d current = m_d.position;
    const int flights = m_d.steps.length();
    for (int i = 0; i < flights; ++i) {
        const int steps = m_d.steps[i];
        if (steps <= 0) {
            current += tread;
        } else {
            ZcGePoint3d p = current + tread;
            for (int k = 0; k < steps; ++k) {
                riser(p);
                if (k + 1 < steps) p += tread;
            }
            current = p;
        }
        if (i + 1 == flights) break;
        if (i < m_d.lands.length() && m_d.lands[i] != 0.0)
            current += along * m_d.lands[i];
        else
            riser(current);
    }
    return current;
}

void TqDbStairs::CalculateRail(ZcGePoint3dArray&, ZcGePoint3dArray&, ZcGePoint3dArray&,
                               ZcGePoint3dArray&) const {}

// ---- Drawing

bool TqDbStairs::subWorldDraw(ZcGiWorldDraw* wd) {
    assertReadEnabled();
    ZcGePoint3dArray side1, side2;
    CalculateSides(side1, side2);
    // Emptied first, since the points are appended: all of side one, then all of side two. This is
    // what the end snaps hand out until the next draw.
    m_sidePoints.setLogicalLength(0);
    m_sidePoints.append(side1);
    m_sidePoints.append(side2);
    switch (wd->regenType()) {
        case kZcGiStandardDisplay:
        case kZcGiForExplode:
        case kZcGiSaveWorldDrawForProxy: {
            // The fill is drawn only when the plan of the user's coordinate system is parallel to
            // the world's, seen from above or below, and not during a drag. It goes before the
            // lines, which would otherwise be covered by it.
            const double normalZ = tqutGetUcsNormal().z;
            if (m_d.substrate && !wd->isDragging() && (normalZ == 1.0 || normalZ == -1.0) &&
                !side1.isEmpty()) {
                // The outline in the background colour hides what lies beneath.
                ZcGiSubEntityTraits& traits = wd->subEntityTraits();
                const std::uint16_t colourIndex = traits.color();
                traits.setTrueColor(stairsBackground());
                traits.setFillType(kZcGiFillAlways);
                // The corners go round the outline, down one side and back up the other; taking
                // both sides in the same sense would make the polygon cross itself.
                const ZcGePoint3d outline[4] = {side1.first(), side2.first(), side2.last(),
                                                side1.last()};
                wd->geometry().polygon(4, outline);
                traits.setColor(colourIndex);
                traits.setFillType(kZcGiFillNever);
            }
            DrawStairs(wd, side1, side2);
            return true;
        }
        case kZcGiHideOrShadeCommand:
        case kZcGiRenderCommand:
            ShadeStairs(wd, side1, side2);
            return true;
        default:
            return false;
    }
}

void TqDbStairs::DrawStairs(ZcGiWorldDraw* wd, const ZcGePoint3dArray& side1,
                            const ZcGePoint3dArray& side2) const {
    if (side1.isEmpty()) return;
    wd->geometry().polyline(static_cast<std::uint32_t>(side1.length()), side1.asArrayPtr());
    wd->geometry().polyline(static_cast<std::uint32_t>(side2.length()), side2.asArrayPtr());
    // Each pair gets a line across, which draws the edges of the steps and the ends of the
    // landings.
    for (int i = 0; i < side1.length() && i < side2.length(); ++i) {
        const ZcGePoint3d across[2] = {side1[i], side2[i]};
        wd->geometry().polyline(2, across);
    }
}

void TqDbStairs::ShadeStairs(ZcGiWorldDraw* wd, const ZcGePoint3dArray& side1,
                             const ZcGePoint3dArray& side2) const {
    // The face list of a shell: the number of corners, then their indices in order round the face.
    // Each two neighbouring pairs of side points make one such face, so treads, risers and
    // landings are all shaded by the same loop.
    static const std::int32_t faces[5] = {4, 0, 1, 2, 3};
    for (int i = 0; i + 1 < side1.length() && i + 1 < side2.length(); ++i) {
        const ZcGePoint3d quad[4] = {side1[i], side2[i], side2[i + 1], side1[i + 1]};
        wd->geometry().shell(4, quad, 5, faces);
    }
}

// ---- Host operations

Zcad::ErrorStatus TqDbStairs::subWblockClone(ZcRxObject* owner, ZcDbObject*& clone,
                                             ZcDbIdMapping& idMap, bool isPrimary) const {
    // Stairs go with block operations, unlike the entity base's objects.
    return ZcDbObject::subWblockClone(owner, clone, idMap, isPrimary);
}

Zcad::ErrorStatus TqDbStairs::subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker,
                                                const ZcGePoint3d&, const ZcGePoint3d&,
                                                const ZcGeMatrix3d&, ZcGePoint3dArray& snapPoints,
                                                ZcDbIntArray&) const {
    assertReadEnabled();
    if (mode == ZcDb::kOsModeIns)
        snapPoints.append(m_d.position);
    else if (mode == ZcDb::kOsModeEnd)
        snapPoints.append(m_sidePoints);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbStairs::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    m_d.position.transformBy(xform);
    ZcGeVector3d direction = m_d.direction;
    direction.transformBy(xform);
    if (direction.length() > 0.0) m_d.direction = direction.normal();
    const double scale = xform.scale();
    m_d.width *= scale;
    m_d.stepLength *= scale;
    m_d.stepHeight *= scale;
    m_d.landingFirst *= scale;
    for (int i = 0; i < m_d.lands.length(); ++i) m_d.lands[i] *= scale;
    m_d.landingLast *= scale;
    return Zcad::eOk;
}

// Gives new polylines, two for the sides and one across for each pair of points, so 5 pairs make 7
// entities. They pass to the caller through the array. The 2D and 3D models and the drawing
// breaklines are made by this same method.
Zcad::ErrorStatus TqDbStairs::subExplode(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    ZcGePoint3dArray side1, side2;
    CalculateSides(side1, side2);
    entities.append(stairsPolyline(side1, *this));
    entities.append(stairsPolyline(side2, *this));
    for (int i = 0; i < side1.length() && i < side2.length(); ++i) {
        ZcGePoint3dArray across;
        across.append(side1[i]);
        across.append(side2[i]);
        entities.append(stairsPolyline(across, *this));
    }
    return Zcad::eOk;
}

bool TqDbStairs::model2d(ZcDbVoidPtrArray& entities) const {
    subExplode(entities);
    return true;
}

bool TqDbStairs::model3d(ZcDbVoidPtrArray& entities) const {
    subExplode(entities);
    return true;
}

void TqDbStairs::getBreaklinesForDrawing(ZcArray<void*>& lines) const {
    subExplode(lines);
}

void TqDbStairs::getBreaklinesForSurface(ZcArray<void*>&) const {}

// The order matters: subMoveGripPointsAt takes index 0 for the position and any other single index
// for the end.
Zcad::ErrorStatus TqDbStairs::subGetGripPoints(ZcGePoint3dArray& gripPoints, ZcDbIntArray&,
                                               ZcDbIntArray&) const {
    assertReadEnabled();
    gripPoints.append(m_d.position);
    gripPoints.append(GetLastPoint());
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbStairs::subMoveGripPointsAt(const ZcDbIntArray& indices,
                                                  const ZcGeVector3d& offset) {
    assertWriteEnabled();
    if (indices.length() == 1 && indices[0] != 0) {
        // The end grip: the run turns towards the new end and is re-planned
        // for its length.
        const ZcGePoint3d last = GetLastPoint();
        const ZcGePoint3d end(last.x + offset.x, last.y + offset.y, offset.z);
        const ads_point from = {m_d.position.x, m_d.position.y, m_d.position.z};
        const ads_point to = {end.x, end.y, end.z};
        setDirectionRad(zcutAngle(from, to));
        reCalculateStair(m_d.position.distanceTo(end));
        return Zcad::eOk;
    }
    // The position grip, or several grips moved together, shifts the whole stair without planning
    // it again.
    m_d.position += offset;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbStairs::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {F1E4A29B-5D0B-4EE1-A9E3-0DBBB2A5EFA6}
    *classId = CLSID{0xF1E4A29B, 0x5D0B, 0x4EE1, {0xA9, 0xE3, 0x0D, 0xBB, 0xB2, 0xA5, 0xEF, 0xA6}};
    return Zcad::eOk;
}

// ---- Filing

Zcad::ErrorStatus TqDbStairs::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt16(kCurrentVersionNumber);
    filer->writePoint3d(m_d.position);
    filer->writeVector3d(m_d.direction);
    filer->writeDouble(m_d.width);
    filer->writeDouble(m_d.stepLength);
    filer->writeDouble(m_d.stepHeight);
    filer->writeDouble(m_d.landingFirst);
    filer->writeDouble(m_d.landingLast);
    filer->writeBool(m_d.down);
    filer->writeString(m_d.description.GetString());
    ZcGeDwgIO::outFields(filer, m_d.steps);
    ZcGeDwgIO::outFields(filer, m_d.lands);
    filer->writeBoolean(m_d.substrate);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbStairs::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint16_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Read aside: a record that is cut short or damaged changes nothing.
    Data d;
    filer->readPoint3d(&d.position);
    filer->readVector3d(&d.direction);
    filer->readDouble(&d.width);
    filer->readDouble(&d.stepLength);
    filer->readDouble(&d.stepHeight);
    filer->readDouble(&d.landingFirst);
    filer->readDouble(&d.landingLast);
    filer->readBool(&d.down);
    std::wstring description;
    filer->readString(description);
    d.description = description.c_str();
    // The array readers refuse a count the bytes left cannot hold.
    ZcGeDwgIO::inFields(filer, d.steps);
    ZcGeDwgIO::inFields(filer, d.lands);
    // Records below version 2 hold no such flag, and their stairs are drawn with the filled
    // background.
    d.substrate = true;
    if (version >= 2) filer->readBoolean(&d.substrate);
    // A step count negative or beyond what a flight holds, or a landing that
    // is negative or no number makes no stair: the record is damaged.
    for (int i = 0; i < d.steps.length(); ++i)
        if (!isStepCount(d.steps[i])) filer->setFilerStatus(Zcad::eInvalidInput);
    for (int i = 0; i < d.lands.length(); ++i)
        if (!isLandingLength(d.lands[i])) filer->setFilerStatus(Zcad::eInvalidInput);
    // One check covers all the reads above as well as the damage marked by the two loops, so m_d
    // is replaced only by a complete and valid record.
    es = filer->filerStatus();
    if (es == Zcad::eOk) m_d = d;
    return es;
}

// Storing and loading follow the same field order and have to be changed together. Unlike the
// drawing record this one carries no version, so the substrate flag is always present.
void TqDbStairs::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        assertReadEnabled();
        ar << m_d.position.x << m_d.position.y << m_d.position.z;
        ar << m_d.direction.x << m_d.direction.y << m_d.direction.z;
        ar << m_d.width << m_d.stepLength << m_d.stepHeight << m_d.landingFirst << m_d.landingLast;
        ar << static_cast<BYTE>(m_d.down ? 1 : 0);
        ar << m_d.description;
        ar << static_cast<int>(m_d.steps.length());
        for (int i = 0; i < m_d.steps.length(); ++i) ar << m_d.steps[i];
        ar << static_cast<int>(m_d.lands.length());
        for (int i = 0; i < m_d.lands.length(); ++i) ar << m_d.lands[i];
        ar << static_cast<BYTE>(m_d.substrate ? 1 : 0);
        return;
    }
    assertWriteEnabled();
    // Read aside and taken whole: an archive that ends early raises before
    // anything changes. Counts are never trusted to size anything: each item
    // is read in turn and a count beyond the data runs into the archive's end.
    Data d;
    BYTE flag = 0;
    ar >> d.position.x >> d.position.y >> d.position.z;
    ar >> d.direction.x >> d.direction.y >> d.direction.z;
    ar >> d.width >> d.stepLength >> d.stepHeight >> d.landingFirst >> d.landingLast;
    ar >> flag;
    d.down = flag != 0;
    ar >> d.description;
    // Step counts and landings are kept as stored (a flight of no steps is
    // a stair, as re-planning makes it); what no stair can hold is damage.
    int count = 0;
    ar >> count;
    // A count of 0 or less reads no items. A bad item raises here while the values are still in
    // the local set, so the stair keeps what it had.
    for (int i = 0; i < count; ++i) {
        int steps = 0;
        ar >> steps;
        if (!isStepCount(steps))
            AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
        d.steps.append(steps);
    }
    ar >> count;
    for (int i = 0; i < count; ++i) {
        double landing = 0.0;
        ar >> landing;
        if (!isLandingLength(landing))
            AfxThrowArchiveException(CArchiveException::genericException, ar.m_strFileName);
        d.lands.append(landing);
    }
    ar >> flag;
    d.substrate = flag != 0;
    // Lengths are kept as stored (a scaled stairs may lie outside the
    // setters' limits); only a value that is no number is brought within them.
    auto finite = [](double& value, int zeroAllowed) {
        // A width that is no number becomes kMinLength and such an end landing becomes 0; an
        // infinite length becomes kMaxLength. Finite values pass unchanged, even negative ones.
        if (!std::isfinite(value)) value = CorrectDoubleValue(value, zeroAllowed);
    };
    finite(d.width, 0);
    finite(d.stepLength, 0);
    finite(d.stepHeight, 0);
    finite(d.landingFirst, 1);
    finite(d.landingLast, 1);
    m_d = d;
}
