/*
 * Places a geological section in the drawing as a rectangular graph and converts between stations
 * and elevations and drawing coordinates. The lower left corner sits at the position; corner()
 * maps from there with one scale per axis, and the extents, axes, anchors and transforms are built
 * on it. Changes to the range, scales or position are tried on a Placement first and stored only
 * if it is usable. A range end may be NaN, which marks a range still to be derived. The view owns
 * its band and label sets, which must be bound to it again after they are copied or loaded.
 */
#include "tqgeologyobjects/tqdbgeologysectionview.h"

#include <cmath>

#include "tqbase/tqbsfiling.h"
#include "tqbase/tqbsfunctions.h"
#include "tqgeologyobjects/tqdbgeologysampleline.h"
#include "tqgeologyobjects/tqdbgeologysectionviewbandset.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "tqstyles/tqdblabeling.h"
#include "tqutilities/tqutoutputscale.h"
#include "zrx/db.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgedwgio.h"

#include "../internal/tqgosegments.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologySectionView, L"TqDbBaseView", 0, L"TQDBGEOLOGYSECTIONVIEW",
                     {TqGo::kModuleName, L"Окно разреза", TqGo::kFillerTabsBlank})

namespace {
// The point a transform answers when it has none.
constexpr double kGeologyViewNoPoint = -1e20;

// Stricter than Placement, which does not look at the sign: a zero scale would flatten the graph
// onto a line and leave transToView nothing to divide by, and a negative one would mirror it.
bool geologyViewScaleValid(double scale) {
    return tqgo::viewUsable(scale) && scale > 0.0;
}

// Whether a view at `position` over these ranges at these scales can be
// drawn and filed: the place, the scales and each end of a range within what
// a view keeps (an end that is not a number is the mark of a range to be
// derived), and the far corner of the graph within it too, so that no
// transform of the view overflows. Its reader and its setters ask the same.
struct Placement {
    // The order of these members matters: the setters and the reader fill the struct by position
    // in braces, and swapped doubles would still compile.
    ZcGePoint3d position;
    double startStation, startElevation, endStation, endElevation;
    double scaleHorizontal, scaleVertical;

    // The axes are tested apart, since x depends only on stations and the horizontal scale, and y
    // only on elevations and the vertical one.
    bool usable() const {
        return tqgo::viewUsable(position) && tqgo::viewUsable(scaleHorizontal) &&
               tqgo::viewUsable(scaleVertical) &&
               axisUsable(position.x, startStation, endStation, scaleHorizontal) &&
               axisUsable(position.y, startElevation, endElevation, scaleVertical);
    }
    static bool axisUsable(double origin, double start, double end, double scale) {
        const bool hasStart = !std::isnan(start), hasEnd = !std::isnan(end);
        if ((hasStart && !tqgo::viewUsable(start)) || (hasEnd && !tqgo::viewUsable(end)))
            return false;
        // The far corner can be computed only when both ends are known. With origin 100, range 20
        // to 70 and scale 2 it lies at 100 + 50 * 2 = 200, and that value has to be usable too,
        // because large inputs that pass one by one can still multiply into something too large.
        return !hasStart || !hasEnd || tqgo::viewUsable(origin + (end - start) * scale);
    }
};

}  // namespace

// Both sets exist from construction on, so the rest of the class uses them without a null check.
// The label set takes its owner in its constructor, the band set just below.
TqDbGeologySectionView::TqDbGeologySectionView()
    : m_bandSet(std::make_unique<TqDbGeologySectionViewBandSet>()),
      m_labelSet(std::make_unique<TqRsGeologySectionViewLabelSet>(this)) {
    m_bandSet->setOwnerDbObject(this);
}

// Delegates to the default constructor first, because operator= assigns into the two sets and
// needs them to be there.
TqDbGeologySectionView::TqDbGeologySectionView(const TqDbGeologySectionView& other)
    : TqDbGeologySectionView() {
    *this = other;
}

// The contents of the sets are assigned, not the pointers, so the two views never share a set.
TqDbGeologySectionView& TqDbGeologySectionView::operator=(const TqDbGeologySectionView& other) {
    if (this == &other) return *this;
    assertWriteEnabled();
    setPropertiesFrom(&other);
    TqDbBaseView::operator=(other);
    m_sampleLineId = other.m_sampleLineId;
    m_sectionId = other.m_sectionId;
    m_position = other.m_position;
    m_startStation = other.m_startStation;
    m_startElevation = other.m_startElevation;
    m_endStation = other.m_endStation;
    m_endElevation = other.m_endElevation;
    m_stationDynamic = other.m_stationDynamic;
    m_elevationDynamic = other.m_elevationDynamic;
    m_scaleHorizontal = other.m_scaleHorizontal;
    m_scaleVertical = other.m_scaleVertical;
    m_showTooltip = other.m_showTooltip;
    m_clipLabels = other.m_clipLabels;
    m_autoUpdate = other.m_autoUpdate;
    m_useFaults = other.m_useFaults;
    m_faults = other.m_faults;
    m_useWipeoutInView = other.m_useWipeoutInView;
    m_useWipeoutInBand = other.m_useWipeoutInBand;
    m_wipeouts = other.m_wipeouts;
    m_sectionDrawMode = other.m_sectionDrawMode;
    m_overloadStyle = other.m_overloadStyle;
    m_sectionStyleId = other.m_sectionStyleId;
    *m_bandSet = *other.m_bandSet;
    *m_labelSet = *other.m_labelSet;
    // Whatever owner the assigned sets carry now, they have to point to this view and not to the
    // one copied from.
    ownSets();
    return *this;
}

TqDbGeologySectionView::~TqDbGeologySectionView() = default;

void TqDbGeologySectionView::ownSets() {
    m_bandSet->setOwnerDbObject(this);
    m_labelSet->setOwnerDbObject(this);
}

// The copy is a new heap object, and the caller has to delete it or hand it on.
ZcRxObject* TqDbGeologySectionView::clone() const {
    assertReadEnabled();
    return new TqDbGeologySectionView(*this);
}

CString TqDbGeologySectionView::objectTypeName() const {
    return L"Окно разреза";
}

// An unchanged name does not reach the base setter, so setting the same name again causes no work
// there.
void TqDbGeologySectionView::setName(const CString& name) {
    if (name != TqDbStyleEntity::name()) TqDbStyleEntity::setName(name);
}

Zcad::ErrorStatus TqDbGeologySectionView::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {2415FDF9-51A2-43DB-8C71-955EB1C93711}
    *classId = CLSID{0x2415FDF9, 0x51A2, 0x43DB, {0x8C, 0x71, 0x95, 0x5E, 0xB1, 0xC9, 0x37, 0x11}};
    return Zcad::eOk;
}

bool TqDbGeologySectionView::isPlanar() const {
    return true;
}

// Only the position follows the matrix. Ranges and scales stay, so a rotation or scaling carries
// the lower left corner along but leaves the graph upright and of the same size.
Zcad::ErrorStatus TqDbGeologySectionView::subTransformBy(const ZcGeMatrix3d& xform) {
    assertWriteEnabled();
    m_position.transformBy(xform);
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbGeologySectionView::subGetGeomExtents(ZcDbExtents& extents) const {
    assertReadEnabled();
    // A view tied to a project has extents only while that project is the active one. Otherwise an
    // error status is returned and the extents are left untouched.
    if (hasProject()) {
        int active = 0;
        GUID project{};
        tqutGetProjectData(active, project);
        if (!active || project != projectGUID()) return static_cast<Zcad::ErrorStatus>(1);
    }
    // Two opposite corners are enough, because the graph is parallel to the axes. They are added
    // at z 0, whatever the z of the position.
    const ZcGePoint2d from = corner(m_startStation, m_startElevation);
    const ZcGePoint2d to = corner(m_endStation, m_endElevation);
    extents.addPoint(ZcGePoint3d(from.x, from.y, 0.0));
    extents.addPoint(ZcGePoint3d(to.x, to.y, 0.0));
    return Zcad::eOk;
}

// The base class goes first; if it refuses, neither the line nor the labels are touched. During
// undo they are left alone as well, since undo brings their own recorded state back.
Zcad::ErrorStatus TqDbGeologySectionView::subErase(bool erasing) {
    const Zcad::ErrorStatus es = TqDbStyleEntity::subErase(erasing);
    if (es != Zcad::eOk || isUndoing()) return es;
    // When idParenForErase() answers the sample line itself, the line is not opened and its list
    // of views is not edited from here.
    if (m_sampleLineId != idParenForErase()) {
        // An unerased view is the line's again, as it was before.
        ZcDbObjectPointer<TqDbGeologySampleLine> line(m_sampleLineId, ZcDb::kForWrite);
        // A line that cannot be opened is passed over, and the view's own erase still succeeds.
        if (line.openStatus() == Zcad::eOk) {
            if (erasing)
                line->viewRemove(objectId());
            else
                line->viewAppend(objectId());
        }
    }
    // The labels share the fate of the view in both directions. They are opened even when erased,
    // since otherwise an unerase could not reach the labels that went with the view.
    for (const ZcDbObjectId& id : m_labelSet->getLabelsArray()) {
        ZcDbObjectPointer<TqDbLabeling> label(id, ZcDb::kForWrite, true);
        if (label.openStatus() != Zcad::eOk) continue;
        // The mark is set only around the call, so that the label can tell an erase by its view
        // from one of its own. It has to be cleared again, or a later direct erase would look like
        // the view's.
        label->setEraseByOwner(true);
        label->erase(erasing);
        label->setEraseByOwner(false);
    }
    return Zcad::eOk;
}

// The line comes back open for read, and the caller has to close it. Null means that it could not
// be opened.
TqDbGeologySampleLine* TqDbGeologySectionView::sampleLine() const {
    TqDbGeologySampleLine* line = nullptr;
    if (zcdbOpenObject(line, sampleLineId(), ZcDb::kForRead) != Zcad::eOk) return nullptr;
    return line;
}

double TqDbGeologySectionView::startStation() const {
    assertReadEnabled();
    return m_startStation;
}

double TqDbGeologySectionView::startElevation() const {
    assertReadEnabled();
    return m_startElevation;
}

double TqDbGeologySectionView::endStation() const {
    assertReadEnabled();
    return m_endStation;
}

double TqDbGeologySectionView::endElevation() const {
    assertReadEnabled();
    return m_endElevation;
}

// The test is written as a negation so that NaN fails it, both as the new station and as the
// stored end. While the end is still to be derived this setter therefore refuses;
// setStationElevation takes the whole range at once. With the end at 100, a station of 120 is
// refused and 100 is taken, which leaves a graph of no width.
bool TqDbGeologySectionView::setStartStation(double station) {
    assertWriteEnabled();
    if (!(station <= m_endStation)) return false;
    // The change is tried on a copy of the present placement, so a refusal leaves the view as it
    // was.
    Placement changed{m_position,     m_startStation,    m_startElevation, m_endStation,
                      m_endElevation, m_scaleHorizontal, m_scaleVertical};
    changed.startStation = station;
    if (!changed.usable()) return false;
    m_startStation = station;
    return true;
}

// A new start elevation moves no corner point by itself: the position stays the lower left corner,
// and the contents shift against it. Equal start and end are allowed, NaN is not.
bool TqDbGeologySectionView::setStartElevation(double elevation) {
    assertWriteEnabled();
    if (!(elevation <= m_endElevation)) return false;
    Placement changed{m_position,     m_startStation,    m_startElevation, m_endStation,
                      m_endElevation, m_scaleHorizontal, m_scaleVertical};
    changed.startElevation = elevation;
    if (!changed.usable()) return false;
    m_startElevation = elevation;
    return true;
}

// The end may not come before the start. Position (0, 0), start 10 and horizontal scale 2 with a
// new end of 60 put the right edge at 50 * 2 = 100, and that is the value the placement check
// looks at.
bool TqDbGeologySectionView::setEndStation(double station) {
    assertWriteEnabled();
    if (!(station >= m_startStation)) return false;
    Placement changed{m_position,     m_startStation,    m_startElevation, m_endStation,
                      m_endElevation, m_scaleHorizontal, m_scaleVertical};
    changed.endStation = station;
    if (!changed.usable()) return false;
    m_endStation = station;
    return true;
}

// The counterpart of setStartElevation: the bottom edge stays where it is and the top edge moves.
bool TqDbGeologySectionView::setEndElevation(double elevation) {
    assertWriteEnabled();
    if (!(elevation >= m_startElevation)) return false;
    Placement changed{m_position,     m_startStation,    m_startElevation, m_endStation,
                      m_endElevation, m_scaleHorizontal, m_scaleVertical};
    changed.endElevation = elevation;
    if (!changed.usable()) return false;
    m_endElevation = elevation;
    return true;
}

// All or nothing: if one of the two scales is refused, the other is not stored either.
bool TqDbGeologySectionView::setScale(double horizontal, double vertical) {
    assertWriteEnabled();
    if (!geologyViewScaleValid(horizontal) || !geologyViewScaleValid(vertical)) return false;
    Placement changed{m_position,     m_startStation,    m_startElevation, m_endStation,
                      m_endElevation, m_scaleHorizontal, m_scaleVertical};
    changed.scaleHorizontal = horizontal;
    changed.scaleVertical = vertical;
    if (!changed.usable()) return false;
    m_scaleHorizontal = horizontal;
    m_scaleVertical = vertical;
    return true;
}

bool TqDbGeologySectionView::setScaleHorizontal(double scale) {
    assertWriteEnabled();
    if (!geologyViewScaleValid(scale)) return false;
    Placement changed{m_position,     m_startStation,    m_startElevation, m_endStation,
                      m_endElevation, m_scaleHorizontal, m_scaleVertical};
    changed.scaleHorizontal = scale;
    if (!changed.usable()) return false;
    m_scaleHorizontal = scale;
    return true;
}

bool TqDbGeologySectionView::setScaleVertical(double scale) {
    assertWriteEnabled();
    if (!geologyViewScaleValid(scale)) return false;
    Placement changed{m_position,     m_startStation,    m_startElevation, m_endStation,
                      m_endElevation, m_scaleHorizontal, m_scaleVertical};
    changed.scaleVertical = scale;
    if (!changed.usable()) return false;
    m_scaleVertical = scale;
    return true;
}

bool TqDbGeologySectionView::isStationDynamic() const {
    assertReadEnabled();
    return m_stationDynamic;
}

// Stores the flag only; the range is not computed again here.
void TqDbGeologySectionView::setStationDynamic(bool dynamic) {
    assertWriteEnabled();
    m_stationDynamic = dynamic;
}

bool TqDbGeologySectionView::isElevationDynamic() const {
    assertReadEnabled();
    return m_elevationDynamic;
}

void TqDbGeologySectionView::setElevationDynamic(bool dynamic) {
    assertWriteEnabled();
    m_elevationDynamic = dynamic;
}

// Changes nothing in spite of its name. It reports whether an end of the station range is still
// NaN and so has to be derived.
bool TqDbGeologySectionView::updateStationDynamic() const {
    assertReadEnabled();
    return std::isnan(m_startStation) || std::isnan(m_endStation);
}

// The same question for the elevations; one missing end is enough.
bool TqDbGeologySectionView::updateElevationDynamic() const {
    assertReadEnabled();
    return std::isnan(m_startElevation) || std::isnan(m_endElevation);
}

double TqDbGeologySectionView::minStation() const {
    return 0.0;
}

double TqDbGeologySectionView::maxStation() const {
    return 0.0;
}

double TqDbGeologySectionView::minElevation() const {
    return 0.0;
}

double TqDbGeologySectionView::maxElevation() const {
    return 0.0;
}

// The ends count with the global tolerance, so a station that rounding has pushed a hair past an
// end is still inside. getFaultViews uses this to choose its faults.
bool TqDbGeologySectionView::isStationValid(double station) const {
    assertReadEnabled();
    return isEqual(station, m_startStation, ZcGeContext::gTol) ||
           isEqual(station, m_endStation, ZcGeContext::gTol) ||
           (m_startStation <= station && station <= m_endStation);
}

// No tolerance here: an elevation just past an end is outside. With a NaN end the answer is false
// for every elevation.
bool TqDbGeologySectionView::isElevationValid(double elevation) const {
    assertReadEnabled();
    return m_startElevation <= elevation && elevation <= m_endElevation;
}

void TqDbGeologySectionView::setShowTooltip(bool show) {
    assertWriteEnabled();
    m_showTooltip = show;
}

bool TqDbGeologySectionView::clipLabels() const {
    assertReadEnabled();
    return m_clipLabels;
}

void TqDbGeologySectionView::setClipLabels(bool clip) {
    assertWriteEnabled();
    m_clipLabels = clip;
}

bool TqDbGeologySectionView::autoUpdate() const {
    assertReadEnabled();
    return m_autoUpdate;
}

void TqDbGeologySectionView::setAutoUpdate(bool update) {
    assertWriteEnabled();
    m_autoUpdate = update;
}

void TqDbGeologySectionView::setUseFaults(bool use) {
    assertWriteEnabled();
    m_useFaults = use;
}

bool TqDbGeologySectionView::useWipeoutInView() const {
    assertReadEnabled();
    return m_useWipeoutInView;
}

void TqDbGeologySectionView::setUseWipeoutInView(bool use) {
    assertWriteEnabled();
    m_useWipeoutInView = use;
}

bool TqDbGeologySectionView::useWipeoutInBand() const {
    assertReadEnabled();
    return m_useWipeoutInBand;
}

void TqDbGeologySectionView::setUseWipeoutInBand(bool use) {
    assertWriteEnabled();
    m_useWipeoutInBand = use;
}

TqGo::SectionDrawMode TqDbGeologySectionView::sectionDarwMode() const {
    assertReadEnabled();
    return m_sectionDrawMode;
}

void TqDbGeologySectionView::setSectionDrawMode(TqGo::SectionDrawMode mode) {
    assertWriteEnabled();
    m_sectionDrawMode = mode;
}

void TqDbGeologySectionView::setOverloadStyle(bool overload) {
    assertWriteEnabled();
    m_overloadStyle = overload;
}

void TqDbGeologySectionView::setSectionStyleId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_sectionStyleId = id;
}

int TqDbGeologySectionView::faultCount() const {
    assertReadEnabled();
    return m_faults.length();
}

// An index out of range gives the origin, which could also be a real fault, so callers should go
// by faultCount().
ZcGePoint2d TqDbGeologySectionView::faultAt(int index) const {
    assertReadEnabled();
    if (index < 0 || index >= m_faults.length()) return ZcGePoint2d(0.0, 0.0);
    return m_faults[index];
}

// An index out of range is ignored. The faults behind the deleted one move down by one.
void TqDbGeologySectionView::faultDelete(int index) {
    assertWriteEnabled();
    if (index >= 0 && index < m_faults.length()) m_faults.removeAt(index);
}

// Keeps the faults in ascending order of station, one per station, as getFaultViews needs them.
// With faults at 10 and 30, a new one at 20 passes 10, stops at 30 and goes in at index 1. A
// second fault at 30 is refused with -1, and so are unusable coordinates.
int TqDbGeologySectionView::faultNew(double station, double elevation) {
    assertWriteEnabled();
    if (!tqgo::viewUsable(ZcGePoint2d(station, elevation))) return -1;
    int index = 0;
    for (; index < m_faults.length(); ++index) {
        if (m_faults[index].x == station) return -1;
        if (m_faults[index].x > station) break;
    }
    m_faults.insertAt(index, ZcGePoint2d(station, elevation));
    return index;
}

int TqDbGeologySectionView::wipeoutCount() const {
    assertReadEnabled();
    return m_wipeouts.length();
}

ZcGePoint2d TqDbGeologySectionView::wipeoutAt(int index) const {
    assertReadEnabled();
    if (index < 0 || index >= m_wipeouts.length()) return ZcGePoint2d(0.0, 0.0);
    return m_wipeouts[index];
}

void TqDbGeologySectionView::wipeoutDelete(int index) {
    assertWriteEnabled();
    if (index >= 0 && index < m_wipeouts.length()) m_wipeouts.removeAt(index);
}

// Unlike faults, wipeouts are neither sorted nor checked for duplicates. The new point goes last,
// so its index is the old count.
int TqDbGeologySectionView::wipeoutNew(double x, double y) {
    assertWriteEnabled();
    if (!tqgo::viewUsable(ZcGePoint2d(x, y))) return -1;
    m_wipeouts.append(ZcGePoint2d(x, y));
    return m_wipeouts.length() - 1;
}

// Enters the view in its line's list of views. It needs the view's object id, so the view must
// already be in the database; a line that does not open is silently skipped.
void TqDbGeologySectionView::updateReferences() {
    ZcDbObjectPointer<TqDbGeologySampleLine> line(sampleLineId(), ZcDb::kForWrite);
    if (line.openStatus() != Zcad::eOk) return;
    line->viewAppend(objectId());
}

// The reference holds until a successful dwgInFields, which replaces the set object; an assignment
// to the view keeps the object and changes its contents. The same goes for labelSet().
TqDbGeologySectionViewBandSet& TqDbGeologySectionView::bandSet() {
    return *m_bandSet;
}

const TqDbGeologySectionViewBandSet& TqDbGeologySectionView::bandSet() const {
    return *m_bandSet;
}

TqRsGeologySectionViewLabelSet& TqDbGeologySectionView::labelSet() {
    return *m_labelSet;
}

const TqRsGeologySectionViewLabelSet& TqDbGeologySectionView::labelSet() const {
    return *m_labelSet;
}

ZcDbObjectId TqDbGeologySectionView::sampleLineId() const {
    assertReadEnabled();
    return m_sampleLineId;
}

void TqDbGeologySectionView::setSampleLineId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_sampleLineId = id;
}

ZcDbObjectId TqDbGeologySectionView::sectionId() const {
    assertReadEnabled();
    return m_sectionId;
}

void TqDbGeologySectionView::setSectionId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_sectionId = id;
}

// An unusable position is dropped without notice; a caller who has to know compares position()
// afterwards.
void TqDbGeologySectionView::setPosition(const ZcGePoint3d& position) {
    assertWriteEnabled();
    Placement changed{m_position,     m_startStation,    m_startElevation, m_endStation,
                      m_endElevation, m_scaleHorizontal, m_scaleVertical};
    changed.position = position;
    if (!changed.usable()) return;
    m_position = position;
}

// Sets the four ends together, so a range can move past its old ends without a forbidden state in
// between. NaN ends are accepted and put the range back to be derived. The start is not compared
// with the end here.
bool TqDbGeologySectionView::setStationElevation(double startStation, double startElevation,
                                                 double endStation, double endElevation) {
    assertWriteEnabled();
    if (!Placement{m_position, startStation, startElevation, endStation, endElevation,
                   m_scaleHorizontal, m_scaleVertical}
             .usable())
        return false;
    m_startStation = startStation;
    m_startElevation = startElevation;
    m_endStation = endStation;
    m_endElevation = endElevation;
    return true;
}

TqSt::ViewType TqDbGeologySectionView::type() {
    return TqSt::kViewGeologicalSection;
}

ZcDbObjectId TqDbGeologySectionView::planEntityId() {
    return sampleLineId();
}

double TqDbGeologySectionView::scaleHorizontal() const {
    assertReadEnabled();
    return m_scaleHorizontal;
}

double TqDbGeologySectionView::scaleVertical() const {
    assertReadEnabled();
    return m_scaleVertical;
}

double TqDbGeologySectionView::scaleGround() const {
    return scaleVertical();
}

ZcGePoint3d TqDbGeologySectionView::position() {
    assertReadEnabled();
    return m_position;
}

bool TqDbGeologySectionView::useFaults() const {
    assertReadEnabled();
    return m_useFaults;
}

// Cuts the view at its faults into copies lying side by side, which the caller owns. useFaults()
// is not consulted. For stations 0 to 100, elevations 10 to 30 and a fault at (40, 15), the cuts
// become (0, 10), (40, 15), (100, 30). The pieces then cover stations 0 to 40 at elevations 10 to
// 30, and 40 to 100 at 15 to 35.
int TqDbGeologySectionView::getFaultViews(ZcDbVoidPtrArray& views) const {
    assertReadEnabled();
    ZcGePoint2dArray cuts;
    for (const ZcGePoint2d& fault : m_faults)
        if (isStationValid(fault.x)) cuts.append(fault);
    // No fault within the range, or none at all, gives one copy of the whole view, so the caller
    // always receives at least one.
    if (cuts.isEmpty()) {
        views.append(clone());
        return 1;
    }
    // A fault exactly at the start station takes the place of the view's own start and brings its
    // own elevation for the first piece.
    if (cuts.first().x != m_startStation)
        cuts.insertAt(0, ZcGePoint2d(m_startStation, m_startElevation));
    if (cuts.last().x != m_endStation) cuts.append(ZcGePoint2d(m_endStation, m_endElevation));
    // Pieces differ in the elevation they start from but share this height, so they come out
    // equally tall.
    const double height = m_endElevation - m_startElevation;
    // A piece needs a cut on both sides, so the last cut only closes the piece before it and its
    // elevation is not used.
    for (int i = 0; i + 1 < cuts.length(); ++i) {
        auto* piece = new TqDbGeologySectionView(*this);
        piece->m_startStation = cuts[i].x;
        piece->m_endStation = cuts[i + 1].x;
        piece->m_startElevation = cuts[i].y;
        piece->m_endElevation = cuts[i].y + height;
        // Uses the view's own start elevation and not the cut's, which keeps the bottom edges of
        // the pieces on one line.
        const ZcGePoint2d at = corner(cuts[i].x, m_startElevation);
        piece->m_position = ZcGePoint3d(at.x, at.y, m_position.z);
        views.append(piece);
    }
    return 1;
}

bool TqDbGeologySectionView::showTooltip() const {
    assertReadEnabled();
    return m_showTooltip;
}

// The one place where view coordinates become drawing coordinates. With position (100, 200), start
// station 10, start elevation 50 and scales 1 and 10, station 30 at elevation 55 gives x = 100 +
// 20 * 1 = 120 and y = 200 + 5 * 10 = 250.
ZcGePoint2d TqDbGeologySectionView::corner(double station, double elevation) const {
    return ZcGePoint2d(m_position.x + (station - m_startStation) * m_scaleHorizontal,
                       m_position.y + (elevation - m_startElevation) * m_scaleVertical);
}

// With clip set, a point outside the range gives the no-point mark in x and y, which callers have
// to test for before drawing. Without it the mapping simply continues beyond the edges of the
// graph.
ZcGePoint3d TqDbGeologySectionView::transToAcad(double station, double elevation, bool clip) {
    assertReadEnabled();
    if (clip && !bound().contains(ZcGePoint2d(station, elevation)))
        return ZcGePoint3d(kGeologyViewNoPoint, kGeologyViewNoPoint, 0.0);
    const ZcGePoint2d at = corner(station, elevation);
    return ZcGePoint3d(at.x, at.y, m_position.z);
}

ZcGePoint3d TqDbGeologySectionView::transToAcad(const ZcGePoint2d& point, bool clip) {
    return transToAcad(point.x, point.y, clip);
}

ZcGePoint2d TqDbGeologySectionView::transToView(const ZcGePoint3d& point) {
    assertReadEnabled();
    // A view without extent along an axis has no view point.
    if (m_scaleHorizontal == 0.0 || m_scaleVertical == 0.0)
        return ZcGePoint2d(kGeologyViewNoPoint, kGeologyViewNoPoint);
    // The inverse of corner(): with the same numbers, (120, 250) gives station 10 + 20 / 1 = 30
    // and elevation 50 + 50 / 10 = 55. The z of the point plays no part.
    return ZcGePoint2d(m_startStation + (point.x - m_position.x) / m_scaleHorizontal,
                       m_startElevation + (point.y - m_position.y) / m_scaleVertical);
}

// In stations and elevations, whereas acadBound() gives the same rectangle in drawing coordinates;
// the two must not be mixed.
ZcGeBoundBlock2d TqDbGeologySectionView::bound() {
    assertReadEnabled();
    return ZcGeBoundBlock2d(ZcGePoint2d(m_startStation, m_startElevation),
                            ZcGePoint2d(m_endStation, m_endElevation));
}

ZcGeBoundBlock2d TqDbGeologySectionView::acadBound() {
    assertReadEnabled();
    return ZcGeBoundBlock2d(corner(m_startStation, m_startElevation),
                            corner(m_endStation, m_endElevation));
}

// The same rectangle as acadBound(): the bands are not counted in.
ZcGeBoundBlock2d TqDbGeologySectionView::acadBoundFull() {
    return acadBound();
}

// The side axes run from the bottom up, the top and bottom ones from the start station to the end
// station. Code that measures along an axis depends on these directions.
ZcGeLineSeg2d TqDbGeologySectionView::acadLeftAxe() {
    assertReadEnabled();
    return ZcGeLineSeg2d(corner(m_startStation, m_startElevation),
                         corner(m_startStation, m_endElevation));
}

ZcGeLineSeg2d TqDbGeologySectionView::acadRightAxe() {
    assertReadEnabled();
    return ZcGeLineSeg2d(corner(m_endStation, m_startElevation),
                         corner(m_endStation, m_endElevation));
}

ZcGeLineSeg2d TqDbGeologySectionView::acadTopAxe() {
    assertReadEnabled();
    return ZcGeLineSeg2d(corner(m_startStation, m_endElevation),
                         corner(m_endStation, m_endElevation));
}

ZcGeLineSeg2d TqDbGeologySectionView::acadBottomAxe() {
    assertReadEnabled();
    return ZcGeLineSeg2d(corner(m_startStation, m_startElevation),
                         corner(m_endStation, m_startElevation));
}

ZcGeLineSeg2d TqDbGeologySectionView::acadDiagonal() {
    assertReadEnabled();
    return ZcGeLineSeg2d(corner(m_startStation, m_startElevation),
                         corner(m_endStation, m_endElevation));
}

// The middles are taken in view coordinates and mapped afterwards, which gives the same point as
// halving in the drawing because the mapping is linear. The start and end anchors are the ends of
// acadDiagonal(), so they share the bottom left and top right cases. An anchor not listed gives
// the origin, not the no-point mark.
ZcGePoint2d TqDbGeologySectionView::acadLocationPoint(TqSt::AnchorLocationType anchor) {
    assertReadEnabled();
    const double middleStation = (m_startStation + m_endStation) / 2.0;
    const double middleElevation = (m_startElevation + m_endElevation) / 2.0;
    switch (anchor) {
        case TqSt::kAnchorTopLeft:
            return corner(m_startStation, m_endElevation);
        case TqSt::kAnchorTopCenter:
            return corner(middleStation, m_endElevation);
        case TqSt::kAnchorTopRight:
        case TqSt::kAnchorEnd:
            return corner(m_endStation, m_endElevation);
        case TqSt::kAnchorMiddleLeft:
            return corner(m_startStation, middleElevation);
        case TqSt::kAnchorCenter:
        case TqSt::kAnchorDiagonalMiddle:
            return corner(middleStation, middleElevation);
        case TqSt::kAnchorMiddleRight:
            return corner(m_endStation, middleElevation);
        case TqSt::kAnchorBottomCenter:
            return corner(middleStation, m_startElevation);
        case TqSt::kAnchorBottomRight:
            return corner(m_endStation, m_startElevation);
        case TqSt::kAnchorStart:
        case TqSt::kAnchorBottomLeft:
            return corner(m_startStation, m_startElevation);
        default:
            return ZcGePoint2d(0.0, 0.0);
    }
}

bool TqDbGeologySectionView::showGeology() const {
    return true;
}

bool TqDbGeologySectionView::overloadStyle() const {
    assertReadEnabled();
    return m_overloadStyle;
}

ZcDbObjectId TqDbGeologySectionView::sectionStyleId() {
    assertReadEnabled();
    return m_sectionStyleId;
}

// Never clips, so geology that runs past the edges of the view keeps its true place and does not
// collapse onto the no-point mark.
ZcGePoint3d TqDbGeologySectionView::transToAcadForGeology(double station, double elevation) {
    return transToAcad(station, elevation, false);
}

ZcGePoint3d TqDbGeologySectionView::transToAcadForGeology(const ZcGePoint2d& point) {
    return transToAcad(point.x, point.y, false);
}

ZcGePoint2d TqDbGeologySectionView::transToViewForGeology(const ZcGePoint3d& point) {
    return transToView(point);
}

// The base class writes its part first, then comes this class's own version number. dwgInFields
// depends on the order of everything that follows.
Zcad::ErrorStatus TqDbGeologySectionView::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbBaseView::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    // The hard pointer keeps the sample line from being purged while the view refers to it; the
    // section below is held only softly.
    filer->writeHardPointerId(ZcDbHardPointerId(m_sampleLineId));
    filer->writeSoftPointerId(ZcDbSoftPointerId(m_sectionId));
    filer->writeBool(m_showTooltip);
    filer->writeBool(m_clipLabels);
    filer->writeBool(m_autoUpdate);
    filer->writeBool(m_useFaults);
    ZcGeDwgIO::outFields(filer, m_faults);
    filer->writeBool(m_useWipeoutInView);
    filer->writeBool(m_useWipeoutInBand);
    ZcGeDwgIO::outFields(filer, m_wipeouts);
    filer->writePoint3d(m_position);
    for (double value : {m_startStation, m_startElevation, m_endStation, m_endElevation,
                         m_scaleHorizontal, m_scaleVertical})
        filer->writeDouble(value);
    filer->writeBool(m_stationDynamic);
    filer->writeBool(m_elevationDynamic);
    filer->writeInt32(static_cast<std::int32_t>(m_sectionDrawMode));
    ZcGeDwgIO::outFields(filer, m_segmentStarts);
    ZcGeDwgIO::outFields(filer, m_segmentEnds);
    // The sets write their own records in the middle of the view's, so their status is checked
    // before more is written behind them.
    if ((es = m_bandSet->dwgOutFields(filer)) != Zcad::eOk) return es;
    if ((es = m_labelSet->dwgOutFields(filer)) != Zcad::eOk) return es;
    filer->writeBool(m_overloadStyle);
    filer->writeSoftPointerId(ZcDbSoftPointerId(m_sectionStyleId));
    return filer->filerStatus();
}

// The view's own part is read into a copy and taken only when all of it was
// read, so that a newer or broken record leaves the view as it was.
Zcad::ErrorStatus TqDbGeologySectionView::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    // The base part goes straight into this object; only what follows is read aside.
    Zcad::ErrorStatus es = TqDbBaseView::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // For a version other than 1 the rest of the record is not interpreted.
    if (version != 1) return filer->filerStatus();
    ZcDbHardPointerId sampleLine;
    ZcDbSoftPointerId section, sectionStyle;
    bool showTooltip = m_showTooltip, clipLabels = m_clipLabels, autoUpdate = m_autoUpdate,
         useFaults = m_useFaults, useWipeoutInView = m_useWipeoutInView,
         useWipeoutInBand = m_useWipeoutInBand, stationDynamic = m_stationDynamic,
         elevationDynamic = m_elevationDynamic, overloadStyle = m_overloadStyle;
    ZcGePoint2dArray faults, wipeouts, segmentStarts, segmentEnds;
    ZcGePoint3d position;
    double startStation = 0, startElevation = 0, endStation = 0, endElevation = 0,
           scaleHorizontal = 0, scaleVertical = 0;
    std::int32_t drawMode = 0;
    filer->readHardPointerId(&sampleLine);
    filer->readSoftPointerId(&section);
    filer->readBool(&showTooltip);
    filer->readBool(&clipLabels);
    filer->readBool(&autoUpdate);
    filer->readBool(&useFaults);
    ZcGeDwgIO::inFields(filer, faults);
    filer->readBool(&useWipeoutInView);
    filer->readBool(&useWipeoutInBand);
    ZcGeDwgIO::inFields(filer, wipeouts);
    filer->readPoint3d(&position);
    for (double* value : {&startStation, &startElevation, &endStation, &endElevation,
                          &scaleHorizontal, &scaleVertical})
        filer->readDouble(value);
    filer->readBool(&stationDynamic);
    filer->readBool(&elevationDynamic);
    filer->readInt32(&drawMode);
    ZcGeDwgIO::inFields(filer, segmentStarts);
    ZcGeDwgIO::inFields(filer, segmentEnds);
    // Checked before the sets read, so that they do not start on a filer that has already failed.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    // The sets are read into new objects as well, so the present ones survive a failure further
    // on. The band set has no owner yet and gets it from ownSets() at the end.
    auto bandSet = std::make_unique<TqDbGeologySectionViewBandSet>();
    if ((es = bandSet->dwgInFields(filer)) != Zcad::eOk) return es;
    auto labelSet = std::make_unique<TqRsGeologySectionViewLabelSet>(this);
    if ((es = labelSet->dwgInFields(filer)) != Zcad::eOk) return es;
    filer->readBool(&overloadStyle);
    filer->readSoftPointerId(&sectionStyle);
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    // A place, range or scale the view cannot draw from (not finite, or so
    // large that its transforms overflow) would make every transform of the
    // view meaningless: damage. (A range that is not a number is the view's
    // own mark of a range to be derived.)
    if (!Placement{position, startStation, startElevation, endStation, endElevation,
                   scaleHorizontal, scaleVertical}
             .usable() ||
        !tqgo::viewUsable(faults) || !tqgo::viewUsable(wipeouts) ||
        !tqgo::viewUsable(segmentStarts) || !tqgo::viewUsable(segmentEnds)) {
        // The filer is marked too, because the reads themselves went well and a caller that looks
        // only at its status would otherwise take the record for good.
        filer->setFilerStatus(Zcad::eInvalidInput);
        return Zcad::eInvalidInput;
    }

    m_sampleLineId = sampleLine;
    m_sectionId = section;
    m_showTooltip = showTooltip;
    m_clipLabels = clipLabels;
    m_autoUpdate = autoUpdate;
    m_useFaults = useFaults;
    m_faults = faults;
    m_useWipeoutInView = useWipeoutInView;
    m_useWipeoutInBand = useWipeoutInBand;
    m_wipeouts = wipeouts;
    m_position = position;
    m_startStation = startStation;
    m_startElevation = startElevation;
    m_endStation = endStation;
    m_endElevation = endElevation;
    m_scaleHorizontal = scaleHorizontal;
    m_scaleVertical = scaleVertical;
    m_stationDynamic = stationDynamic;
    m_elevationDynamic = elevationDynamic;
    m_sectionDrawMode = static_cast<TqGo::SectionDrawMode>(drawMode);
    m_segmentStarts = segmentStarts;
    m_segmentEnds = segmentEnds;
    // The old sets are destroyed here, together with what they own, so references taken from
    // bandSet() or labelSet() before the read are no longer valid.
    m_bandSet = std::move(bandSet);
    m_labelSet = std::move(labelSet);
    m_overloadStyle = overloadStyle;
    m_sectionStyleId = sectionStyle;
    ownSets();
    return filer->filerStatus();
}
