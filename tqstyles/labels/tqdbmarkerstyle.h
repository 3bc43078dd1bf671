#pragma once
// The marker of a label or of a design point: a small symbol (dot, plus,
// diagonal cross, tick) optionally framed by a rectangle and/or a circle, a
// host point or a block, sized by the output scale, absolutely, by the view
// height or per axis. The style remembers the extents of the marker it drew
// last so that a leader can attach to the marker's outline.
#include "tqbase/tqbsrxclass.h"
#include "tqstyles/tqdbobjectstyle.h"
#include "zrx/db/zdbextents.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgescale3d.h"

namespace TqSt {
enum MarkerType : std::int32_t {
    kMarkerNone = 0,
    kMarkerDot = 1,
    kMarkerPlus = 2,
    kMarkerCross = 3,
    kMarkerTick = 4,
};
enum MarkerRotationType : std::int32_t {
    kMarkerRotationWorld = 0,
    kMarkerRotationUcs = 1,
};
enum MarkerSizeType : std::int32_t {
    kMarkerSizeOutputScale = 0,
    kMarkerSizeAbsolute = 1,
    kMarkerSizeViewPercent = 2,
    kMarkerSizeScaled = 3,
};
enum MarkerFormType : std::int32_t {
    kMarkerFormPoint = 0,
    kMarkerFormSymbol = 1,
    kMarkerFormBlock = 2,
};
}  // namespace TqSt

class TqDbMarkerStyle : public TqDbObjectStyle {
public:
    TQBS_DECLARE_RX_CLASS(TqDbMarkerStyle, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    // Bits of the additional marker type.
    static constexpr unsigned char kFrameRectangle = 1;
    static constexpr unsigned char kFrameCircle = 2;

    TqDbMarkerStyle();
    TqDbMarkerStyle(const TqDbMarkerStyle& other);
    TqDbMarkerStyle& operator=(const TqDbMarkerStyle& other);
    ~TqDbMarkerStyle() override;

    ZcRxObject* clone() const override;
    Zcad::ErrorStatus copyFrom(const ZcRxObject* other) override;
    void copyData(const TqDbMarkerStyle& other);

    TqRsDisplayStyle* displayMarker(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* displayView3d(ZcGiWorldDraw* draw) const;
    TqRsDisplayStyle* display2dMarker() const;
    TqRsDisplayStyle* display2dView3d() const;
    TqRsDisplayStyle* display3dMarker() const;
    TqRsDisplayStyle* display3dView3d() const;

    TqSt::MarkerType markerType() const;
    void setMarkerType(TqSt::MarkerType type);
    unsigned char additionalMarkerType() const;
    void setAdditionalMarkerType(unsigned char type);
    TqSt::MarkerRotationType markerRotationType() const;
    bool setMarkerRotationType(TqSt::MarkerRotationType type);
    double markerRotation() const;
    void setMarkerRotation(double rotation);
    bool useIndividualMarkerRotation() const;
    void setUseIndividualMarkerRotation(bool use);
    TqSt::MarkerSizeType markerSizeType() const;
    void setMarkerSizeType(TqSt::MarkerSizeType type);
    double markerSize() const;
    // A negative size is refused (false, nothing changed); 0 is accepted.
    [[nodiscard]] bool setMarkerSize(double size);
    ZcGeScale3d markerScale() const;
    void setMarkerScale(double x, double y, double z);
    TqSt::MarkerFormType markerForm() const;
    void setMarkerForm(TqSt::MarkerFormType form);
    ZcDbObjectId markerBlock() const;
    // Only a block of the working database's block table is taken.
    bool setMarkerBlock(const ZcDbObjectId& id);
    bool isLeaderAttachmentByExtents() const;
    void setLeaderAttachmentByExtents(const bool& byExtents);

    void drawMarkerAtPosition(ZcGiWorldDraw* draw, const ZcGePoint3d& point, double angle);
    // The extents of the marker drawn last by this style.
    const ZcDbExtents& markerExtents() const { return m_markerExtents; }
    // Where the segment from-to leaves (or enters) the outline of the last
    // marker's extents; `from` when it misses them.
    ZcGePoint2d getAttachmentPointByExtents(const ZcGePoint2d& from, const ZcGePoint2d& to) const;

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    // Used by the label entities with their own marker angle.
    bool drawMarker(const ZcGePoint3d& point, double angle, ZcGiWorldDraw* draw) const;

protected:
    virtual bool drawBaseMarker(const ZcGePoint3d& point, double angle, ZcGiWorldDraw* draw) const;
    virtual bool drawAdditionalMarker(const ZcGePoint3d& point, double angle,
                                      ZcGiWorldDraw* draw) const;

private:
    // Half height and half width of the marker; false when they cannot be
    // determined (view height unreadable, unknown size type: both then 0).
    bool getMarkerSize(double& halfHeight, double& halfWidth) const;

    TqSt::MarkerType m_markerType = TqSt::kMarkerDot;
    unsigned char m_additionalMarkerType = kFrameCircle;
    TqSt::MarkerRotationType m_markerRotationType = TqSt::kMarkerRotationWorld;
    double m_dMarkerRotation = 0.0;
    bool m_bUseIndividualMarkerRotation = false;
    TqSt::MarkerSizeType m_markerSizeType = TqSt::kMarkerSizeOutputScale;
    double m_dMarkerSize = 1.25;
    ZcGeScale3d m_markerScale;
    TqSt::MarkerFormType m_markerForm = TqSt::kMarkerFormSymbol;
    ZcDbObjectId m_idMarkerBlock;
    bool m_bLeaderAttachmentByExtents = false;
    mutable ZcDbExtents m_markerExtents;
};
