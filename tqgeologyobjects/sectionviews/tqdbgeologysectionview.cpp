#include "tqgeologyobjects/tqdbgeologysectionview.h"

#include "tqbase/tqbsfiling.h"
#include "tqgeologyobjects/tqgoglobals.h"
#include "zrx/db/zdbdwgfiler.h"

TQBS_DEFINE_RX_CLASS(TqDbGeologySectionView, L"TqDbBaseView", 0, L"TQDBGEOLOGYSECTIONVIEW",
                     {TqGo::kModuleName, L"Окно разреза", TqGo::kFillerTabsBlank})

namespace {
// The point a transform answers when it has none.
constexpr double kGeologyViewNoPoint = -1e20;
}  // namespace

TqDbGeologySectionView::TqDbGeologySectionView() : m_labelSet(this) {}

TqDbGeologySectionView::~TqDbGeologySectionView() = default;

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

void TqDbGeologySectionView::setPosition(const ZcGePoint3d& position) {
    assertWriteEnabled();
    m_position = position;
}

void TqDbGeologySectionView::setRanges(double startStation, double startElevation,
                                       double endStation, double endElevation) {
    assertWriteEnabled();
    m_startStation = startStation;
    m_startElevation = startElevation;
    m_endStation = endStation;
    m_endElevation = endElevation;
}

void TqDbGeologySectionView::setScales(double horizontal, double vertical) {
    assertWriteEnabled();
    m_scaleHorizontal = horizontal;
    m_scaleVertical = vertical;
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
    return false;
}

int TqDbGeologySectionView::getFaultViews(ZcDbVoidPtrArray&) const {
    return 0;
}

bool TqDbGeologySectionView::showTooltip() const {
    return true;
}

ZcGePoint2d TqDbGeologySectionView::corner(double station, double elevation) const {
    return ZcGePoint2d(m_position.x + (station - m_startStation) * m_scaleHorizontal,
                       m_position.y + (elevation - m_startElevation) * m_scaleVertical);
}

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
    return ZcGePoint2d(m_startStation + (point.x - m_position.x) / m_scaleHorizontal,
                       m_startElevation + (point.y - m_position.y) / m_scaleVertical);
}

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

ZcGeBoundBlock2d TqDbGeologySectionView::acadBoundFull() {
    return acadBound();
}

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
        default:
            return corner(m_startStation, m_startElevation);
    }
}

bool TqDbGeologySectionView::showGeology() const {
    return true;
}

bool TqDbGeologySectionView::overloadStyle() const {
    return false;
}

ZcDbObjectId TqDbGeologySectionView::sectionStyleId() {
    return ZcDbObjectId::kNull;
}

ZcGePoint3d TqDbGeologySectionView::transToAcadForGeology(double station, double elevation) {
    return transToAcad(station, elevation, false);
}

ZcGePoint3d TqDbGeologySectionView::transToAcadForGeology(const ZcGePoint2d& point) {
    return transToAcad(point.x, point.y, false);
}

ZcGePoint2d TqDbGeologySectionView::transToViewForGeology(const ZcGePoint3d& point) {
    return transToView(point);
}

Zcad::ErrorStatus TqDbGeologySectionView::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbBaseView::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeItem(kCurrentVersionNumber);
    filer->writeHardPointerId(ZcDbHardPointerId(m_sampleLineId));
    filer->writeHardPointerId(ZcDbHardPointerId(m_sectionId));
    filer->writePoint3d(m_position);
    for (double value : {m_startStation, m_startElevation, m_endStation, m_endElevation,
                         m_scaleHorizontal, m_scaleVertical})
        filer->writeDouble(value);
    if ((es = m_labelSet.dwgOutFields(filer)) != Zcad::eOk) return es;
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbGeologySectionView::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbBaseView::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    if (version < 1) return filer->filerStatus();
    ZcDbHardPointerId sampleLine, section;
    filer->readHardPointerId(&sampleLine);
    filer->readHardPointerId(&section);
    m_sampleLineId = sampleLine;
    m_sectionId = section;
    filer->readPoint3d(&m_position);
    for (double* value : {&m_startStation, &m_startElevation, &m_endStation, &m_endElevation,
                          &m_scaleHorizontal, &m_scaleVertical})
        filer->readDouble(value);
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    return m_labelSet.dwgInFields(filer);
}
