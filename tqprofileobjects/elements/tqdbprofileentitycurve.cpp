/*
 * Files a curve given by start, end and center points and a direction flag, and builds a circular
 * curve entity from it. Writing and reading run through one fixed field sequence behind the base
 * class's data, so both sides must change together. The conversion hands the same state to a new
 * object and leaves this one as it was.
 */
#include "tqprofileobjects/tqdbprofileentitycurve.h"

#include "tqbase/tqbsfiling.h"
#include "tqprofileobjects/tqdbprofileentitycurvecircular.h"
#include "tqprofileobjects/tqpfglobals.h"
#include "zrx/db/zdbdwgfiler.h"

TQBS_DEFINE_RX_CLASS(TqDbProfileEntityCurve, L"TqDbStyleCurve", 3071, L"TQDBPROFILEENTITYCURVE",
                     {TqPf::kModuleName, L"Примитив профиля - Кривая", TqPf::kFillerTabs})

TqDbProfileEntityCurve::TqDbProfileEntityCurve() = default;

TqDbProfileEntityCurve::~TqDbProfileEntityCurve() = default;

// The result is a new heap object that the caller owns.
TqDbProfileEntityCurveCircular* TqDbProfileEntityCurve::convertToEntityCurve() const {
    assertReadEnabled();
    auto* made = new TqDbProfileEntityCurveCircular();
    made->set(m_start, m_center, m_end, m_clockwise);
    made->setArrowVisible(m_arrowVisible);
    // The locks as they were, with none implied by others.
    for (int i = 0; i < kLockCount; ++i) made->m_locks[i] = m_locks[i];
    made->setSegmentCount(m_segmentCount);
    made->setOwnerView(m_ownerView);
    return made;
}

Zcad::ErrorStatus TqDbProfileEntityCurve::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    const Zcad::ErrorStatus es = TqDbStyleCurve::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt32(kCurrentVersionNumber);
    filer->writePoint2d(m_start);
    filer->writePoint2d(m_end);
    filer->writePoint2d(m_center);
    filer->writeBool(m_clockwise);
    filer->writeBool(m_arrowVisible);
    // The number of locks is not filed, so a change to kLockCount shifts the segment count and
    // view behind them and needs a new version number.
    for (bool lock : m_locks) filer->writeBool(lock);
    filer->writeInt32(m_segmentCount);
    // A hard pointer keeps the view from being purged while the curve refers to it, without owning
    // it.
    filer->writeHardPointerId(m_ownerView);
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbProfileEntityCurve::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbStyleCurve::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    // Values go into locals first, so a failed read leaves this class's members unchanged, though
    // the base class's fields have already been read.
    ZcGePoint2d start;
    ZcGePoint2d end;
    ZcGePoint2d center;
    bool clockwise = false;
    bool arrow = true;
    bool locks[kLockCount] = {};
    std::int32_t count = 0;
    ZcDbHardPointerId view;
    filer->readPoint2d(&start);
    filer->readPoint2d(&end);
    filer->readPoint2d(&center);
    filer->readBool(&clockwise);
    filer->readBool(&arrow);
    for (bool& lock : locks) filer->readBool(&lock);
    filer->readInt32(&count);
    filer->readHardPointerId(&view);
    // One test after the last read covers the whole sequence.
    if ((es = filer->filerStatus()) != Zcad::eOk) return es;
    m_start = start;
    m_end = end;
    m_center = center;
    m_clockwise = clockwise;
    m_arrowVisible = arrow;
    for (int i = 0; i < kLockCount; ++i) m_locks[i] = locks[i];
    m_segmentCount = count;
    m_ownerView = view;
    return Zcad::eOk;
}
