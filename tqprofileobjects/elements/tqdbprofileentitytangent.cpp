/*
 * Keeps a straight line as its two (station, elevation) ends and works out lengths, grade, area
 * and drawing coordinates from them on demand. Nothing derived is stored, so an edit comes down to
 * replacing the ends: the single-value setters read the current point, change one coordinate and
 * write it back. These edits ignore the two locks, which are merely kept, filed and listed here.
 * Going to or from the drawing needs the owner view, which is opened just while the points are
 * converted. Writing and reading must keep the same field order, and one older layout is still
 * read.
 */
#include "tqprofileobjects/tqdbprofileentitytangent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tqalignmentobjects/tqagfunctions.h"
#include "tqalignmentobjects/tqagstationtexts.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqdbprofileview.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "tqstyles/tqstfunctions.h"
#include "wincore/format.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/ge/zcgeline2d.h"
#include "zrx/ge/zcgelineseg2d.h"

TQBS_DEFINE_RX_CLASS(TqDbProfileEntityTangent, L"TqDbProfileEntity", 3071,
                     L"TQDBPROFILEENTITYTANGENT",
                     {TqPf::kModuleName, L"Примитив профиля - Прямая", TqPf::kFillerTabs})

std::uint32_t TqDbProfileEntityTangent::kCurrentVersionNumber =
    TqDbProfileEntityTangent::kLastPrevVersionNumber + 1;

TqDbProfileEntityTangent::TqDbProfileEntityTangent() = default;

TqDbProfileEntityTangent::TqDbProfileEntityTangent(const ZcGeLineSeg2d& segment)
    : m_start(segment.startPoint()), m_end(segment.endPoint()) {}

TqDbProfileEntityTangent::TqDbProfileEntityTangent(const ZcGePoint2d& start, const ZcGePoint2d& end)
    : m_start(start), m_end(end) {}

// Starts from a default base and leaves the copying to the assignment, so there is one place that
// lists the fields.
TqDbProfileEntityTangent::TqDbProfileEntityTangent(const TqDbProfileEntityTangent& other)
    : TqDbProfileEntity() {
    *this = other;
}

TqDbProfileEntityTangent& TqDbProfileEntityTangent::operator=(
    const TqDbProfileEntityTangent& other) {
    if (this == &other) return *this;
    // The base copies its own part first. A field added to this class has to be added here and in
    // both filing methods.
    TqDbProfileEntity::operator=(other);
    m_start = other.m_start;
    m_end = other.m_end;
    m_blockType = other.m_blockType;
    m_blockGradeType = other.m_blockGradeType;
    return *this;
}

TqDbProfileEntityTangent::~TqDbProfileEntityTangent() {
    freeGripRecords();
}

ZcRxObject* TqDbProfileEntityTangent::clone() const {
    return new TqDbProfileEntityTangent(*this);
}

Zcad::ErrorStatus TqDbProfileEntityTangent::subGetClassID(CLSID* classId) const {
    assertReadEnabled();
    if (!classId) return Zcad::eInvalidInput;
    // {D8279A8C-4574-41F1-B93B-5DA82DBBB204}
    *classId = CLSID{0xD8279A8C, 0x4574, 0x41F1, {0xB9, 0x3B, 0x5D, 0xA8, 0x2D, 0xBB, 0xB2, 0x04}};
    return Zcad::eOk;
}

// ---- Geometry

double TqDbProfileEntityTangent::lengthProj() const {
    assertReadEnabled();
    // Never negative, also for a tangent drawn toward lower stations; code that needs the
    // direction has to compare the ends.
    return std::fabs(m_end.x - m_start.x);
}

double TqDbProfileEntityTangent::lengthFull() const {
    assertReadEnabled();
    return m_start.distanceTo(m_end);
}

ZcGePoint2d TqDbProfileEntityTangent::startStationElevation() const {
    assertReadEnabled();
    return m_start;
}

ZcGePoint2d TqDbProfileEntityTangent::endStationElevation() const {
    assertReadEnabled();
    return m_end;
}

void TqDbProfileEntityTangent::setStartStationElevation(const ZcGePoint2d& point) {
    assertWriteEnabled();
    m_start = point;
}

void TqDbProfileEntityTangent::setEndStationElevation(const ZcGePoint2d& point) {
    assertWriteEnabled();
    m_end = point;
}

// The value is stored unchecked and the answer is 1 in every case, as with the other setters that
// return an int.
int TqDbProfileEntityTangent::setStartStationElevation(double station, double elevation) {
    setStartStationElevation(ZcGePoint2d(station, elevation));
    return 1;
}

int TqDbProfileEntityTangent::setEndStationElevation(double station, double elevation) {
    setEndStationElevation(ZcGePoint2d(station, elevation));
    return 1;
}

// The elevation and the other end stay, so the grade and the length change.
int TqDbProfileEntityTangent::setStartStation(double station) {
    return setStartStationElevation(station, startStationElevation().y);
}

int TqDbProfileEntityTangent::setEndStation(double station) {
    return setEndStationElevation(station, endStationElevation().y);
}

int TqDbProfileEntityTangent::setStartElevation(double elevation) {
    return setStartStationElevation(startStationElevation().x, elevation);
}

int TqDbProfileEntityTangent::setEndElevation(double elevation) {
    return setEndStationElevation(endStationElevation().x, elevation);
}

double TqDbProfileEntityTangent::startGrade() const {
    return grade();
}

double TqDbProfileEntityTangent::endGrade() const {
    return grade();
}

// A straight line has one grade, so setting it at either end turns the whole tangent about its
// midpoint and moves both ends.
int TqDbProfileEntityTangent::setStartGrade(double value) {
    return setGrade(value);
}

int TqDbProfileEntityTangent::setEndGrade(double value) {
    return setGrade(value);
}

double TqDbProfileEntityTangent::minElevation() const {
    assertReadEnabled();
    return std::min(m_start.y, m_end.y);
}

double TqDbProfileEntityTangent::maxElevation() const {
    assertReadEnabled();
    return std::max(m_start.y, m_end.y);
}

void TqDbProfileEntityTangent::flip() {
    assertWriteEnabled();
    // The line lock is not exchanged with the ends: a lock on the start point afterwards holds
    // what used to be the end. The grade changes its sign, as it is measured from start to end
    // over the absolute run.
    std::swap(m_start, m_end);
}

int TqDbProfileEntityTangent::isOn(const ZcGePoint2d& point, int unbounded) const {
    assertReadEnabled();
    // Two equal ends define no line, so the point is compared with the end itself before either
    // line is built.
    if (m_start.isEqualTo(m_end)) return point.isEqualTo(m_start) ? 1 : 0;
    if (unbounded) return ZcGeLine2d(m_start, m_end).isOn(point) ? 1 : 0;
    return ZcGeLineSeg2d(m_start, m_end).isOn(point) ? 1 : 0;
}

double TqDbProfileEntityTangent::grade() const {
    assertReadEnabled();
    // The run comes first, then the end's elevation before the start's. From (100, 10) to (60, 12)
    // the rise is 2 over a run of 40, a grade of 0.05.
    return tqgeElevationToGrade(m_end.x - m_start.x, m_end.y, m_start.y);
}

int TqDbProfileEntityTangent::setGrade(double value) {
    // Both ends are copied first, because the midpoint and length must come from the old tangent
    // while the setters overwrite it. From (0, 0) to (30, 40) the length is 50 and the midpoint
    // (15, 20); grade 0.75 gives the vector (40, 30) and the ends (-5, 5) and (35, 35). The full
    // length is kept, so the projected one went from 30 to 40.
    const ZcGePoint2d s = startStationElevation();
    const ZcGePoint2d e = endStationElevation();
    const ZcGePoint2d m = s + (e - s) / 2.0;
    const double length = s.distanceTo(e);
    const ZcGeVector2d v = ZcGeVector2d(1.0, value).normal() * length;
    setEndStationElevation(m + v / 2.0);
    setStartStationElevation(m - v / 2.0);
    return 1;
}

ZcGePoint2d TqDbProfileEntityTangent::center() const {
    assertReadEnabled();
    return m_start + (m_end - m_start) / 2.0;
}

ZcGeLineSeg2d TqDbProfileEntityTangent::tangent() const {
    assertReadEnabled();
    return ZcGeLineSeg2d(m_start, m_end);
}

Zcad::ErrorStatus TqDbProfileEntityTangent::pointByStation(double station,
                                                           ZcGePoint2d& point) const {
    assertReadEnabled();
    // The station is found by crossing the segment with an upright line. A station beyond the ends
    // gives no crossing, and the caller's point is then left as it was.
    const ZcGeLine2d vertical(ZcGePoint2d(station, 0.0), ZcGeVector2d(0.0, 1.0));
    ZcGePoint2d hit;
    if (m_start.isEqualTo(m_end) || !ZcGeLineSeg2d(m_start, m_end).intersectWith(vertical, hit))
        return Zcad::eInvalidInput;
    point = hit;
    return Zcad::eOk;
}

ZcGePoint2d TqDbProfileEntityTangent::pointAtStation(double station) const {
    assertReadEnabled();
    const double run = m_end.x - m_start.x;
    // Unlike pointByStation this does not stop at the ends: from (100, 10) to (200, 15), station
    // 240 gives elevation 17. An upright tangent has no single elevation at its station, so the
    // start is returned for any station asked.
    if (run == 0.0) return m_start;
    return ZcGePoint2d(station, m_start.y + (m_end.y - m_start.y) * (station - m_start.x) / run);
}

// The clamp uses the smaller and larger station, so that a tangent drawn
// toward lower stations has its area too.
double TqDbProfileEntityTangent::areaAt(double s1, double s2, double shift) const {
    assertReadEnabled();
    if (s1 == s2) return 0.0;
    if (s1 > s2) std::swap(s1, s2);
    const double low = minStation();
    const double high = maxStation();
    // A range that misses the tangent or just touches one of its ends has no area. This also has
    // to come before the clamp, which would otherwise produce reversed limits.
    if (!(s1 < high) || !(s2 > low)) return 0.0;
    s1 = std::max(s1, low);
    s2 = std::min(s2, high);
    if (s1 == s2) return 0.0;
    ZcGePoint2d p1;
    ZcGePoint2d p2;
    // At a clamped limit the crossing can miss the end by rounding. The end on that side is then
    // used, chosen by station and not by which one is the start.
    if (pointByStation(s1, p1) != Zcad::eOk) p1 = m_start.x <= m_end.x ? m_start : m_end;
    if (pointByStation(s2, p2) != Zcad::eOk) p2 = m_start.x <= m_end.x ? m_end : m_start;
    // The shift is added before the test against elevation 0, since it can move the line across
    // it.
    p1.y += shift;
    p2.y += shift;
    const ZcGeLine2d zero(ZcGePoint2d(0.0, 0.0), ZcGeVector2d(1.0, 0.0));
    ZcGePoint2d cross;
    if (ZcGeLineSeg2d(p1, p2).intersectWith(zero, cross)) {
        const double x0 = cross.x;
        // Where the line crosses zero, the two triangles are added as positive areas and do not
        // cancel. From (0, -2) to (10, 3) the crossing is at 4, giving 9 + 4 = 13.
        return std::fabs(p2.y * (p2.x - x0)) / 2.0 + std::fabs(p1.y * (p1.x - x0)) / 2.0;
    }
    // Both elevations lie on the same side of zero here, so this is a plain trapezoid: 2 and 4
    // over a run of 10 give 30. It counts as positive below zero too.
    return std::fabs(p2.x - p1.x) * std::fabs(p2.y + p1.y) / 2.0;
}

// ---- Drawing coordinates

Zcad::ErrorStatus TqDbProfileEntityTangent::getAcadPoints(ZcGePoint3d& start, ZcGePoint3d& end,
                                                          bool inFaultView) const {
    assertReadEnabled();
    TqDbProfileView* view = nullptr;
    const Zcad::ErrorStatus es = zcdbOpenObject(view, ownerView(), ZcDb::kForRead);
    // The caller's points are not touched when the view does not open.
    if (es != Zcad::eOk) return es;
    start = view->transToAcad(m_start, inFaultView);
    end = view->transToAcad(m_end, inFaultView);
    view->close();
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbProfileEntityTangent::setAcadPoints(ZcGePoint3d start, ZcGePoint3d end) {
    assertWriteEnabled();
    TqDbProfileView* view = nullptr;
    const Zcad::ErrorStatus es = zcdbOpenObject(view, ownerView(), ZcDb::kForRead);
    if (es != Zcad::eOk) return es;
    // Both points are converted before either is stored, so a view that does not open leaves the
    // tangent whole. The conversion runs with the fault flag off, matching getAcadPoints when that
    // is called with false.
    const ZcGePoint2d s = view->transToStEl(start, false);
    const ZcGePoint2d e = view->transToStEl(end, false);
    view->close();
    setStartStationElevation(s);
    setEndStationElevation(e);
    return Zcad::eOk;
}

// ---- Locks

TqDbProfileEntityTangent::BlockType TqDbProfileEntityTangent::blockType() const {
    assertReadEnabled();
    return m_blockType;
}

Zcad::ErrorStatus TqDbProfileEntityTangent::setBlockType(BlockType type) {
    assertWriteEnabled();
    // Stored as given: the ends do not move, and a value outside the enumeration is not refused.
    m_blockType = type;
    return Zcad::eOk;
}

TqDbProfileEntityTangent::BlockGradeType TqDbProfileEntityTangent::blockGradeType() const {
    assertReadEnabled();
    return m_blockGradeType;
}

Zcad::ErrorStatus TqDbProfileEntityTangent::setBlockGradeType(BlockGradeType type) {
    assertWriteEnabled();
    m_blockGradeType = type;
    return Zcad::eOk;
}

// ---- Filing

Zcad::ErrorStatus TqDbProfileEntityTangent::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    // The style curve's method is called directly, passing over the element base, because the
    // version has to stand before the base's own block. dwgInFields reads in exactly this order:
    // style curve, version, base block, ends, locks.
    Zcad::ErrorStatus es = TqDbStyleCurve::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    if ((es = dwgOutFieldsWithoutBaseClass(filer)) != Zcad::eOk) return es;
    filer->writePoint2d(m_start);
    filer->writePoint2d(m_end);
    filer->writeUInt8(m_blockType);
    filer->writeUInt8(m_blockGradeType);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbProfileEntityTangent::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleCurve::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // The fields are read into locals and assigned after the filer's status is checked, so a
    // failed read does not leave half-read ends or locks.
    ZcGePoint2d start;
    ZcGePoint2d end;
    std::uint8_t line = 0;
    std::uint8_t grade = 0;
    if (version == kLastPrevVersionNumber) {
        // The older layout kept the element's own fields without the block
        // of the element base.
        bool arrow = true;
        ZcDbHardPointerId view;
        filer->readPoint2d(&start);
        filer->readPoint2d(&end);
        filer->readBool(&arrow);
        filer->readUInt8(&line);
        filer->readUInt8(&grade);
        filer->readHardPointerId(&view);
        if ((es = filer->filerStatus()) != Zcad::eOk) return es;
        // In the older layout the arrow flag and the view stood among the tangent's fields; they
        // belong to the element base now and go in through its setters.
        setArrowVisible(arrow);
        setOwnerView(view);
    } else {
        if ((es = dwgInFieldsWithoutBaseClass(filer)) != Zcad::eOk) return es;
        // A version that is neither the older nor the current one is left to the host as a proxy.
        if (version != kCurrentVersionNumber) return Zcad::eMakeMeProxy;
        filer->readPoint2d(&start);
        filer->readPoint2d(&end);
        filer->readUInt8(&line);
        filer->readUInt8(&grade);
        if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    }
    m_start = start;
    m_end = end;
    m_blockType = static_cast<BlockType>(line);
    m_blockGradeType = static_cast<BlockGradeType>(grade);
    return filer->filerStatus();
}

// ---- Listing

void TqDbProfileEntityTangent::subList() const {
    assertReadEnabled();
    TqDbStyleCurve::subList();
    const std::wstring F = listNumberFormat();
    auto withPrecision = [&F](const wchar_t* format) {
        // The format is passed twice so that texts with one or two places can share this helper; a
        // surplus argument is ignored.
        return wc::format(format, F.c_str(), F.c_str());
    };
    static const wchar_t* const kLabels[] = {L"\n\tНачальная точка:\t\t %s,\t%s",
                                             L"\n\tКонечная точка: \t\t %s,\t%s"};
    const ZcGePoint2d points[] = {m_start, m_end};
    listCoordinates(kLabels, points, 2);
    zcutPrintf(L"\n");
    zcutPrintf(withPrecision(L"\n\tДлина:          \t\t %s").c_str(), lengthFull());
    zcutPrintf(withPrecision(L"\n\tУклон:          \t\t %s").c_str(), grade());
    static const wchar_t* const kLineLocks[] = {L"\n Средняя точка ", L"\n Начальная точка ",
                                                L"\n Конечная точка "};
    static const wchar_t* const kGradeLocks[] = {L"\n Пикет ", L"\n Отметка ", L"\n Длина "};
    zcutPrintf(L"\n\n        БЛОКИРОВКА ЛИНИИ :");
    // The locks are read from the drawing as raw bytes, so the value is checked before it indexes
    // the table.
    if (m_blockType <= kBlockEndPoint) zcutPrintf(kLineLocks[m_blockType]);
    zcutPrintf(L"\n\n        БЛОКИРОВКА УКЛОНА :");
    // The table ends before kBlockGrade; with that lock only the heading is printed.
    if (m_blockGradeType < kBlockGrade) zcutPrintf(kGradeLocks[m_blockGradeType]);
}
