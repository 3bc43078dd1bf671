/*
 * Stores a curve as an ordered list of tangent, arc and spline elements, builds that list from
 * host polylines or splines, searches it and files it to DWG. The polyline owns the elements in
 * m_elements: copying duplicates them, and the destructor and clearElements delete them. Elements
 * are linked by ids rather than pointers, with 0 standing for no neighbour in what setPolyline
 * builds. Filing is purely positional, so each write helper and its read counterpart must keep the
 * same field order. The element kind is written first, because the reader needs it to decide which
 * class to create.
 */
#include "tqobjects/tqdbpolyline.h"

#include <cmath>
#include <numbers>

#include "tqbase/tqbsfiling.h"
#include "../internal/tqplangeom.h"
#include "tqobjects/tqrspolyentitycurve.h"
#include "tqobjects/tqrspolyentityspline.h"
#include "tqobjects/tqrspolyentitytangent.h"
#include "zrx/db/zdb2dpolyline.h"
#include "zrx/db/zdbarc.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbspline.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Files the geometry set first, then the pass-through set, then the constraint and flags. The
// stream carries no field names, so a change of order here has to be made in readTangent as well,
// or every later value shifts.
void writeTangent(ZcDbDwgFiler* f, const TqRsPolyEntityTangent* t) {
    for (const auto* s : {&t->geometrySet(), &t->passThroughSet()}) {
        for (const ZcGePoint3d& p : s->pt) f->writePoint3d(p);
        f->writeVector3d(s->vec);
    }
    f->writeInt32(t->lineConstraint());
    f->writeBoolean(t->isModified());
    f->writeBoolean(t->isAfterNeighbour());
}

// The mirror of writeTangent. Scalars are read into initialised locals, so a read that fails
// without storing anything leaves zero or false to be set.
void readTangent(ZcDbDwgFiler* f, TqRsPolyEntityTangent* t) {
    for (auto* s : {&t->editGeometrySet(), &t->editPassThroughSet()}) {
        for (ZcGePoint3d& p : s->pt) f->readPoint3d(&p);
        f->readVector3d(&s->vec);
    }
    std::int32_t kind = 0;
    bool modified = false, after = false;
    f->readInt32(&kind);
    f->readBoolean(&modified);
    f->readBoolean(&after);
    t->setLineConstraint(static_cast<TqRsPolyEntityTangent::LineConstraintType>(kind));
    t->setModified(modified);
    t->setAfterNeighbour(after);
}

void writeCurve(ZcDbDwgFiler* f, const TqRsPolyEntityCurve* c) {
    for (const auto* s : {&c->geometrySet(), &c->passThroughSet()}) {
        for (const ZcGePoint3d& p : s->pt) f->writePoint3d(p);
        f->writeVector3d(s->vec);
        // The numbers are filed in the order 1, 2, 0, and readCurve reads them back in that same
        // order.
        f->writeDouble(s->num[1]);
        f->writeDouble(s->num[2]);
        f->writeDouble(s->num[0]);
    }
    f->writeInt32(c->curveConstraint());
    f->writeBoolean(c->isModified());
    f->writeBoolean(c->isClockWise());
    f->writeBoolean(c->isGreatPI());
    f->writeBoolean(c->isAfterNeighbour());
}

// Follows writeCurve field by field, including the 1, 2, 0 order of the numbers. The constraint
// travels as a 32-bit integer and is cast back to its enumeration.
void readCurve(ZcDbDwgFiler* f, TqRsPolyEntityCurve* c) {
    for (auto* s : {&c->editGeometrySet(), &c->editPassThroughSet()}) {
        for (ZcGePoint3d& p : s->pt) f->readPoint3d(&p);
        f->readVector3d(&s->vec);
        f->readDouble(&s->num[1]);
        f->readDouble(&s->num[2]);
        f->readDouble(&s->num[0]);
    }
    std::int32_t kind = 0;
    bool modified = false, clockwise = false, great = false, after = false;
    f->readInt32(&kind);
    f->readBoolean(&modified);
    f->readBoolean(&clockwise);
    f->readBoolean(&great);
    f->readBoolean(&after);
    c->setCurveConstraint(static_cast<TqRsPolyEntityCurve::CurveConstraitType>(kind));
    c->setModified(modified);
    c->setIsClockWise(clockwise);
    c->setIsGreatePI(great);
    c->setAfterNeighbour(after);
}

void writeSpline(ZcDbDwgFiler* f, const TqRsPolyEntitySpline* s) {
    f->writeInt32(s->order());
    f->writeVector3d(s->vecDirAtStart());
    f->writeVector3d(s->vecDirAtEnd());
    f->writeBoolean(s->isBlockedStartVecDir());
    f->writeBoolean(s->isBlockedEndVecDir());
    f->writeDouble(s->angleAtStart());
    f->writeDouble(s->angleAtEnd());
    // One array supplies both the count and the points, so the two cannot disagree in the stream.
    const ZcGePoint3dArray pts = s->pointsOfSpline();
    f->writeInt32(pts.length());
    for (const ZcGePoint3d& p : pts) f->writePoint3d(p);
}

// Reads the fixed part in the order of writeSpline, applies it, and then appends the points one at
// a time.
void readSpline(ZcDbDwgFiler* f, TqRsPolyEntitySpline* s) {
    std::int32_t order = 0, n = 0;
    ZcGeVector3d a, b;
    bool la = false, lb = false;
    double aa = 0.0, ab = 0.0;
    f->readInt32(&order);
    f->readVector3d(&a);
    f->readVector3d(&b);
    f->readBoolean(&la);
    f->readBoolean(&lb);
    f->readDouble(&aa);
    f->readDouble(&ab);
    f->readInt32(&n);
    s->setOrder(order);
    s->setVecDirAtStart(a);
    s->setVecDirAtEnd(b);
    s->setIsBlockedStartVecDir(la);
    s->setIsBlockedEndVecDir(lb);
    s->setAngleAtStart(aa);
    s->setAngleAtEnd(ab);
    // The count only bounds the loop: points are read while the stream holds them.
    for (std::int32_t i = 0; i < n && f->filerStatus() == Zcad::eOk; ++i) {
        ZcGePoint3d p;
        // A point is appended only after it was read successfully, so a stream that ends early
        // adds no blank point.
        if (f->readPoint3d(&p) != Zcad::eOk) break;
        s->appendPoint(p);
    }
}

}  // namespace

// Writes an element's id, neighbour ids and constraint directly into its fields. Building from
// host entities and reading from DWG both go through here, so the four values are set together.
struct TqDbPolylineAccess {
    static void setHead(TqRsPolyEntity* e, unsigned id, unsigned before, unsigned after,
                        int constraint) {
        e->m_id = id;
        e->m_entityBefore = before;
        e->m_entityAfter = after;
        e->m_constraint = static_cast<TqRsPolyEntity::Constraint>(constraint);
    }
};

TQBS_DEFINE_RX_CLASS(TqDbPolyline, L"TqDbCurve", 3071, L"TQDBPOLYLINE",
                     {L"TqObjects", L"Class for TqDbPolyline", L"\t\t\t\t\t\t "})

TqDbPolyline::TqDbPolyline() = default;

// The base is default constructed; the direction flag and the elements are what gets taken from
// the other object. Each element is duplicated, because sharing pointers would make both
// destructors delete the same one.
TqDbPolyline::TqDbPolyline(const TqDbPolyline& other) : TqDbCurve() {
    m_showDirection = other.m_showDirection;
    for (const TqRsPolyEntity* e : other.m_elements)
        if (TqRsPolyEntity* copy = copyOf(e, this)) m_elements.append(copy);
}

TqDbPolyline::~TqDbPolyline() {
    for (TqRsPolyEntity* e : m_elements) delete e;
}

// The elements must be deleted before the array is emptied, since the array holds the pointers
// needed to reach them. Pointers handed out earlier by segmentAt or the searches are dangling
// afterwards.
void TqDbPolyline::clearElements() {
    for (TqRsPolyEntity* e : m_elements) delete e;
    m_elements.removeAll();
}

// Picks the copy constructor by the element's actual type, as copying through the base would lose
// the derived data. A null element or unknown type gives null, which the copy constructor above
// skips.
TqRsPolyEntity* TqDbPolyline::copyOf(const TqRsPolyEntity* e, ZcDbObject* owner) const {
    TqRsPolyEntity* copy = nullptr;
    switch (e ? e->type() : -1) {
        case TqRsPolyEntity::kTangent:
            copy = new TqRsPolyEntityTangent(*static_cast<const TqRsPolyEntityTangent*>(e));
            break;
        case TqRsPolyEntity::kCurve:
            copy = new TqRsPolyEntityCurve(*static_cast<const TqRsPolyEntityCurve*>(e));
            break;
        case TqRsPolyEntity::kSpline:
            copy = new TqRsPolyEntitySpline(*static_cast<const TqRsPolyEntitySpline*>(e));
            break;
        default:
            return nullptr;
    }
    // Attaches the copy to its new owner, whatever owner the copy constructor left in it.
    copy->setOwnerDbObject(owner);
    return copy;
}

ZcRxObject* TqDbPolyline::clone() const {
    assertReadEnabled();
    return new TqDbPolyline(*this);
}

int TqDbPolyline::numSegments() const {
    assertReadEnabled();
    return m_elements.length();
}

// The element still belongs to the polyline, so callers must not delete it. An index out of range
// gives null.
TqRsPolyEntity* TqDbPolyline::segmentAt(int index) const {
    assertReadEnabled();
    return index >= 0 && index < m_elements.length() ? m_elements[index] : nullptr;
}

bool TqDbPolyline::showDirection() const {
    assertReadEnabled();
    return m_showDirection;
}

// Ids of zero and below never match, which lets a neighbour id of 0 mean none. The first match in
// list order is returned if an id occurs twice.
TqRsPolyEntity* TqDbPolyline::find(int id) const {
    if (id <= 0) return nullptr;
    for (TqRsPolyEntity* e : m_elements)
        if (static_cast<int>(e->id()) == id) return e;
    return nullptr;
}

// Counts on from the last element, so the result is unique only while that element carries the
// highest id. An empty list starts at 1; a last id of 4 gives 5.
unsigned int TqDbPolyline::nextId() const {
    return m_elements.isEmpty() ? 1u : m_elements.last()->id() + 1;
}

// Takes ownership of the element. It must not be null, because the searches and filing use the
// stored pointers without testing them. The id and neighbours are stored as given.
void TqDbPolyline::append(TqRsPolyEntity* element) {
    m_elements.append(element);
}

bool TqDbPolyline::getSegmentById(TqRsPolyEntity*& element, int id) const {
    assertReadEnabled();
    element = find(id);
    return element != nullptr;
}

// Considers arc elements only. Of several arcs sharing a centre, the first in the list is
// returned; when none fits, curve is null.
bool TqDbPolyline::getSegmentByCenter(TqRsPolyEntityCurve*& curve,
                                      const ZcGePoint3d& center) const {
    assertReadEnabled();
    curve = nullptr;
    for (TqRsPolyEntity* e : m_elements) {
        if (e->type() != TqRsPolyEntity::kCurve) continue;
        auto* c = static_cast<TqRsPolyEntityCurve*>(e);
        if (c->center().isEqualTo(center)) {
            curve = c;
            return true;
        }
    }
    return false;
}

// Finds the neighbour by geometry, not by the stored neighbour ids. With before set, it looks for
// an element ending where this one starts; otherwise for one starting where this one ends. Returns
// that element's id, or -1.
int TqDbPolyline::checkEntityBefore(const TqRsPolyEntity* element, bool before) const {
    assertReadEnabled();
    if (!element) return -1;
    const ZcGePoint3d at = before ? element->startPoint() : element->endPoint();
    for (const TqRsPolyEntity* e : m_elements) {
        // An element whose start and end coincide would otherwise be reported as its own
        // neighbour.
        if (e == element) continue;
        if ((before ? e->endPoint() : e->startPoint()).isEqualTo(at))
            return static_cast<int>(e->id());
    }
    return -1;
}

// Collects the ids of all elements the point lies on, in list order. Tangents and arcs are tested
// in plan, so the height of the point is ignored there; splines are tested in space. Earlier
// contents of ids are discarded.
bool TqDbPolyline::idOfSegments(ZcArray<int>& ids, const ZcGePoint3d& point) const {
    assertReadEnabled();
    ids.removeAll();
    const double t = tqplan::tol();
    for (const TqRsPolyEntity* e : m_elements) {
        bool on = false;
        if (e->type() == TqRsPolyEntity::kTangent) {
            auto* tg = static_cast<const TqRsPolyEntityTangent*>(e);
            ZcGePoint3d a = tg->passThroughPoint1(), b = tg->passThroughPoint3();
            // With a floating length the computed end points are used in place of the pass-through
            // points.
            if (tg->lineConstraint() == TqRsPolyEntityTangent::kFloatingLength) {
                a = tg->startPoint();
                b = tg->endPoint();
            }
            // Two points this close give no usable direction for a line, so the element is treated
            // as a single point.
            if (tqplan::planDist(a, b) <= t)
                on = tqplan::planDist(a, point) <= t;
            else
                on = tqplan::planDist(tqplan::footOnLine(a, b - a, point), tqplan::flat(point)) <=
                     tqplan::touchTol(tqplan::planDist(a, point));
        } else if (e->type() == TqRsPolyEntity::kCurve) {
            auto* c = static_cast<const TqRsPolyEntityCurve*>(e);
            // A full circle has no ends to respect: only the distance from its centre, held here
            // in slot 3 of the pass-through points, is compared with the radius.
            if (c->isCircle()) {
                on = std::fabs(c->radius() - tqplan::planDist(c->passThroughSet().pt[3], point)) <
                     tqplan::touchTol(c->radius());
            } else {
                ZcGePoint3d a = c->passThroughPoint1(), m = c->passThroughPoint2(),
                            b = c->passThroughPoint3();
                // When radius and length both float, the three defining points come from the
                // computed geometry instead of the pass-through set.
                if (c->curveConstraint() == TqRsPolyEntityCurve::kFloatingRadiusLength) {
                    a = c->startPoint();
                    m = c->geometrySet().pt[1];
                    b = c->endPoint();
                }
                ZcGePoint3d centre;
                double r = 0.0;
                // If no circle can be laid through the three points, the element does not count as
                // hit.
                if (tqplan::circleThrough(a, m, b, centre, r) &&
                    std::fabs(tqplan::planDist(centre, point) - r) <= tqplan::touchTol(r)) {
                    // On the arc's own sweep: the point and the middle lie on
                    // the same side of the chord, or the point is an end.
                    const ZcGeVector3d chord = tqplan::flat(b - a);
                    // The sign of each cross product tells the side of the chord. For a = (0,0), b
                    // = (2,0), m = (1,1), sm is 2; the point (1,-1) gives sp = -2, so the product
                    // is negative and the point is off the arc unless it is close to an end or to
                    // the chord.
                    const double sm = chord.x * (m.y - a.y) - chord.y * (m.x - a.x);
                    const double sp = chord.x * (point.y - a.y) - chord.y * (point.x - a.x);
                    // Dividing sp by the chord length gives the point's distance from the chord, 2
                    // / 2 = 1 in that example. The larger of length and tolerance is the divisor,
                    // so coincident ends do not divide by zero.
                    on = sm * sp >= 0.0 || tqplan::planDist(a, point) <= t ||
                         tqplan::planDist(b, point) <= t ||
                         std::fabs(sp) / std::fmax(chord.length(), t) <= tqplan::touchTol(r);
                }
            }
        } else if (e->type() == TqRsPolyEntity::kSpline) {
            // A temporary host spline does the closest-point search. Passing false keeps the
            // search on the curve itself, without extending it past its ends.
            ZcDbSpline spline;
            static_cast<const TqRsPolyEntitySpline*>(e)->fillHostSpline(spline);
            ZcGePoint3d closest;
            on = spline.getClosestPointTo(point, closest, false) == Zcad::eOk &&
                 closest.distanceTo(point) < t;
        }
        if (on) ids.append(static_cast<int>(e->id()));
    }
    return !ids.isEmpty();
}

// Turns an id into a list position. The two differ, since ids made by setPolyline start at 1 and
// positions at 0.
int TqDbPolyline::indexInArrayById(int id) const {
    assertReadEnabled();
    for (int i = 0; i < m_elements.length(); ++i)
        if (static_cast<int>(m_elements[i]->id()) == id) return i;
    return -1;
}

int TqDbPolyline::idByIndexInArray(int index) const {
    assertReadEnabled();
    if (index < 0 || index >= m_elements.length()) return -1;
    return static_cast<int>(m_elements[index]->id());
}

// An arc's parameter runs evenly with its angle, so the mean of the end parameters lies halfway
// along the arc.
ZcGePoint3d TqDbPolyline::midPoint(const ZcDbArc& arc) {
    double a = 0.0, b = 0.0;
    arc.getStartParam(a);
    arc.getEndParam(b);
    ZcGePoint3d p;
    arc.getPointAtParam((a + b) / 2, p);
    return p;
}

ZcGePoint2d TqDbPolyline::asPoint2d(const ZcGePoint3d& point) {
    return ZcGePoint2d(point.x, point.y);
}

// Measures the counter-clockwise turn from a to b. From (0,1) to (1,0) the difference is -pi/2,
// which becomes 3 pi/2. A negative difference within the tolerance is left alone, so nearly
// parallel vectors do not jump to almost a full turn.
double TqDbPolyline::angleBetweenVectors(const ZcGeVector2d& a, const ZcGeVector2d& b) {
    double d = std::atan2(b.y, b.x) - std::atan2(a.y, a.x);
    if (d < -tqplan::tol()) d += 2.0 * kPi;
    return d;
}

// Appends one element per line or arc segment, all flattened to z = 0. Existing elements stay and
// numbering starts at 1 here, so ids are unique only if the list was empty before.
void TqDbPolyline::setPolyline(ZcDbPolyline* pl) {
    assertWriteEnabled();
    if (!pl) return;
    const int n = static_cast<int>(pl->numVerts());
    const double t = tqplan::tol();
    int k = 0;
    // Walks from the last vertex to the first, so the elements run against the host. With three
    // vertices, element 1 goes from vertex 2 to 1 with neighbours 0 and 2, and element 2 goes from
    // vertex 1 to 0 with neighbours 1 and 0.
    for (int c = n - 1; c >= 1; --c) {
        ++k;
        const ZcDbPolyline::SegType seg = pl->segType(c - 1);
        ZcGePoint2d s2, e2;
        pl->getPointAt(c, s2);
        pl->getPointAt(c - 1, e2);
        const ZcGePoint3d s(s2.x, s2.y, 0.0), e(e2.x, e2.y, 0.0);
        TqRsPolyEntity* element = nullptr;
        if (seg == ZcDbPolyline::kLine) {
            auto* tg = new TqRsPolyEntityTangent(this);
            // Both sets get the same ends, because idOfSegments reads one or the other depending
            // on the constraint.
            tg->editGeometrySet().pt[0] = tg->editPassThroughSet().pt[0] = s;
            tg->editGeometrySet().pt[1] = tg->editPassThroughSet().pt[1] = e;
            element = tg;
        } else if (seg == ZcDbPolyline::kArc) {
            ZcGePoint3d m;
            // Segment c - 1 spans the parameters c - 1 to c, so c - 0.5 is its middle: 1.5 for c =
            // 2. The height is then cleared to match the two ends.
            pl->getPointAtParam(c - 0.5, m);
            m.z = 0.0;
            auto* cv = new TqRsPolyEntityCurve(this);
            for (auto* set : {&cv->editGeometrySet(), &cv->editPassThroughSet()}) {
                set->pt[0] = s;
                set->pt[1] = m;
                set->pt[2] = e;
            }
            double b = 0.0;
            pl->getBulgeAt(c - 1, b);
            // A bulge is the tangent of a quarter of the included angle, so its size is 1 for a
            // half circle and larger beyond that. A quarter circle has about 0.414 and leaves the
            // flag false.
            cv->setIsGreatePI(std::fabs(b) - 1.0 > t);
            // The element runs against the host segment: a segment that turns
            // counter-clockwise gives an element that turns clockwise.
            cv->setIsClockWise(b > t);
            element = cv;
        } else {
            // Segments that are neither line nor arc, such as coincident vertices, yield no
            // element.
            continue;
        }
        TqDbPolylineAccess::setHead(element, k, k - 1, c == 1 ? 0 : k + 1, TqRsPolyEntity::kFixed);
        append(element);
    }
}

// Converts the old-style polyline into a temporary light one and reuses the overload above.
// Nothing is appended if the conversion fails.
void TqDbPolyline::setPolyline(ZcDb2dPolyline* pl) {
    assertWriteEnabled();
    if (!pl) return;
    ZcDbPolyline light;
    // convertFrom takes its entity pointer by reference, hence this separate variable. The false
    // argument keeps the object id with the source.
    ZcDbEntity* source = pl;
    if (light.convertFrom(source, false) != Zcad::eOk) return;
    setPolyline(&light);
}

// Creates a single spline element with id 1 and no neighbours. It works from fit data, so a spline
// for which getFitData fails adds nothing.
void TqDbPolyline::setPolyline(ZcDbSpline* spline) {
    assertWriteEnabled();
    if (!spline) return;
    ZcGePoint3dArray pts;
    int degree = 0;
    double fitTol = 0.0;
    bool tangents = false;
    ZcGeVector3d a, b;
    if (spline->getFitData(pts, degree, fitTol, tangents, a, b) != Zcad::eOk) return;
    auto* s = new TqRsPolyEntitySpline(this);
    TqDbPolylineAccess::setHead(s, 1, 0, 0, TqRsPolyEntity::kFloating);
    s->setOrder(degree);
    s->setPointsOfSpline(pts);
    // The end directions are taken over only when the host reports that the fit data includes
    // tangents.
    if (tangents) {
        s->setVecDirAtStart(a);
        s->setVecDirAtEnd(b);
    }
    append(s);
}

// Writes the base fields, version, element count and direction flag, and then each element as its
// kind, common head and own data. Single writes are not checked; the filer's status is returned at
// the end.
Zcad::ErrorStatus TqDbPolyline::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbCurve::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writeInt32(m_elements.length());
    filer->writeBoolean(m_showDirection);
    for (const TqRsPolyEntity* e : m_elements) {
        const int kind = e->type();
        filer->writeInt32(kind);
        filer->writeInt32(static_cast<std::int32_t>(e->id()));
        filer->writeInt32(static_cast<std::int32_t>(e->entityBefore()));
        filer->writeInt32(static_cast<std::int32_t>(e->entityAfter()));
        filer->writeInt32(e->constraint());
        if (kind == TqRsPolyEntity::kTangent)
            writeTangent(filer, static_cast<const TqRsPolyEntityTangent*>(e));
        else if (kind == TqRsPolyEntity::kCurve)
            writeCurve(filer, static_cast<const TqRsPolyEntityCurve*>(e));
        else
            writeSpline(filer, static_cast<const TqRsPolyEntitySpline*>(e));
    }
    return filer->filerStatus();
}

// Reads in the exact order of dwgOutFields. If an element fails, those read before it remain in
// the list and the filer's status reports the failure.
Zcad::ErrorStatus TqDbPolyline::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbCurve::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    const Zcad::ErrorStatus versionStatus = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (versionStatus != Zcad::eOk) return versionStatus;
    // Comes after the version check, so an unaccepted version leaves the present elements in
    // place. Without it, reading into an object already filled would add to the old list.
    clearElements();
    std::int32_t n = 0;
    bool show = false;
    filer->readInt32(&n);
    filer->readBoolean(&show);
    m_showDirection = show;
    // Elements are read one by one while the stream holds them; the count
    // read from the stream bounds the loop and sizes nothing.
    for (std::int32_t i = 0; i < n && filer->filerStatus() == Zcad::eOk; ++i) {
        std::int32_t kind = -1;
        if (filer->readInt32(&kind) != Zcad::eOk) break;
        // The test relies on the three kinds being consecutive, with tangent lowest and spline
        // highest. It also lets the final else below take whatever is left as a spline.
        if (kind < TqRsPolyEntity::kTangent || kind > TqRsPolyEntity::kSpline) {
            // The rest of the stream cannot be told apart from this block.
            filer->setFilerStatus(Zcad::eInvalidInput);
            break;
        }
        std::int32_t id = 0, before = 0, after = 0, constraint = 0;
        filer->readInt32(&id);
        filer->readInt32(&before);
        filer->readInt32(&after);
        filer->readInt32(&constraint);
        TqRsPolyEntity* e = nullptr;
        if (kind == TqRsPolyEntity::kTangent) {
            auto* t = new TqRsPolyEntityTangent(this);
            readTangent(filer, t);
            e = t;
        } else if (kind == TqRsPolyEntity::kCurve) {
            auto* c = new TqRsPolyEntityCurve(this);
            readCurve(filer, c);
            e = c;
        } else {
            auto* s = new TqRsPolyEntitySpline(this);
            readSpline(filer, s);
            e = s;
        }
        TqDbPolylineAccess::setHead(e, static_cast<unsigned>(id), static_cast<unsigned>(before),
                                    static_cast<unsigned>(after), constraint);
        // The incomplete element is not in the list yet, so nothing else would delete it.
        if (filer->filerStatus() != Zcad::eOk) {
            delete e;
            break;
        }
        append(e);
    }
    return filer->filerStatus();
}

// Lends the arc construction of TqRsPolyEntityCurve to callers that have only points; the
// temporary element belongs to no polyline.
void TqDbPolyline::getDbArc(ZcDbArc& arc, const ZcGePoint3d& p1, const ZcGePoint3d& p2,
                            const ZcGePoint3d& p3) const {
    TqRsPolyEntityCurve helper;
    helper.getDbArc(arc, p1, p2, p3);
}

void TqDbPolyline::getDbArc(ZcDbArc& arc, const ZcGePoint3d& start, const ZcGePoint3d& end,
                            const ZcGeVector3d& tangent, bool atStart) const {
    TqRsPolyEntityCurve helper;
    helper.getDbArc(arc, start, end, tangent, atStart);
}

// Reshapes an arc element from its fixed ends and a tangent at one of them, by replacing the
// middle point. Null and other element types are ignored, and the pass-through set is not changed.
void TqDbPolyline::updateSecondPoint(TqRsPolyEntity*& element, const ZcGeVector3d& tangent,
                                     bool atStart) {
    if (!element || element->type() != TqRsPolyEntity::kCurve) return;
    auto* c = static_cast<TqRsPolyEntityCurve*>(element);
    ZcDbArc arc;
    const ZcGePoint3d s = c->startPoint(), e = c->endPoint();
    getDbArc(arc, s, e, tangent, atStart);
    // No arc of positive radius was found, so the previous middle point is kept.
    if (arc.radius() <= 0.0) return;
    c->editGeometrySet().pt[1] = midPoint(arc);
}
