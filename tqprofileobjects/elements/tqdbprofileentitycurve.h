#pragma once
// TqDbProfileEntityCurve: the element under which older drawings stored the
// circular vertical curves of a profile. It is only read from those drawings
// and turned into a circular curve element; nothing makes new ones.
#include <cstdint>

#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbstylecurve.h"
#include "zrx/ge.h"

class TqDbProfileEntityCurveCircular;

class TqDbProfileEntityCurve : public TqDbStyleCurve {
public:
    TQBS_DECLARE_RX_CLASS(TqDbProfileEntityCurve, TqBsAppNameChange);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    // The version of the object this one replaced; kept for the record of
    // the filing history, no reader needs it.
    static constexpr std::uint32_t kLastVersionNumberOfPreviousObject = 1;
    static constexpr int kLockCount = 6;

    TqDbProfileEntityCurve();
    ~TqDbProfileEntityCurve() override;

    // A new circular element (the caller's, not in a drawing) with this
    // curve's points, direction, arrow, locks, segment count and view.
    TqDbProfileEntityCurveCircular* convertToEntityCurve() const;

    // The style curve's fields, then versions 0 and 1 of one layout; a later
    // version is refused.
    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    // The layout the reader reads (version 1), so that a curve saved before
    // it was converted reads back whole.
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

private:
    ZcGePoint2d m_start;
    ZcGePoint2d m_end;
    ZcGePoint2d m_center;
    bool m_clockwise = false;
    bool m_arrowVisible = true;
    bool m_locks[kLockCount] = {};
    std::int32_t m_segmentCount = 100;
    ZcDbObjectId m_ownerView;
};
