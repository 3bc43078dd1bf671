#pragma once
// The base of the label entities: a label annotates another object of the
// drawing (the labelled object) in the way a label style prescribes. It
// keeps the style, the labelled object and an optional marker style, keeps
// itself on the styles' lists of referencing entities, and owns the drawing
// every label shares: the default form (marker, then the layout's
// components), the dragged form (the texts stacked in a frame beside the
// dragged point, with mask and shelf) and the leader to a dragged label.
#include "tqbase/tqbsrxclass.h"
#include <cstdint>

#include "tqobjects/tqdbentity.h"
#include "zrx/db/zdbgripdata.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector2d.h"
#include "zrx/rx/zcarray.h"

class TqDbLabelStyle;
class ZcDbLayerTableRecord;

namespace TqSt {
// Where the leader of a dragged label starts at the marker.
enum MarkerLeaderAttachmentType : std::uint8_t {
    kMarkerLeaderAtPoint = 0,
    kMarkerLeaderByExtents = 1,
    kMarkerLeaderByMarkerStyle = 2,
};
// Per-label visibility of a leader, its indent and its shelf.
enum ElementVisibility : std::uint8_t {
    kElementHidden = 0,
    kElementByStyle = 1,
    kElementShown = 2,
};
}  // namespace TqSt

// The application data of a label grip.
struct TqStLabelGripData {
    std::int32_t kind = 0;
    ZcGeVector2d direction;
    double dx = 0.0;
    double dy = 0.0;
};

class TqDbLabeling : public TqDbEntity {
public:
    TQBS_DECLARE_RX_CLASS(TqDbLabeling, TqBsAppNameCallback);

    static constexpr std::uint32_t kCurrentVersionNumber = 2;

    TqDbLabeling();
    TqDbLabeling(const ZcDbObjectId& style, const ZcDbObjectId& labelledObject);
    TqDbLabeling(const ZcDbObjectId& style, const ZcDbObjectId& markerStyle,
                 const ZcDbObjectId& labelledObject);
    TqDbLabeling(const TqDbLabeling&) = delete;
    TqDbLabeling& operator=(const TqDbLabeling& other);
    ~TqDbLabeling() override;

    virtual ZcGePoint3d markerPosition() const;
    virtual double markerAngle() const;
    virtual CString labelTypeName() const;
    virtual bool appendStyleReferences() const;
    virtual bool removeStyleReferences() const;

    ZcDbObjectId styleId() const override;
    // The identifier is stored even when a style's list cannot be reached
    // (an erased style); the first such open status is answered.
    Zcad::ErrorStatus setStyleId(const ZcDbObjectId& id);
    bool useMarker() const;
    void setUseMarker(const bool& use);
    ZcDbObjectId markerStyleId() const;
    Zcad::ErrorStatus setMarkerStyleId(const ZcDbObjectId& id);
    TqSt::MarkerLeaderAttachmentType markerLeaderAttachment() const;
    void setMarkerLeaderAttachment(const TqSt::MarkerLeaderAttachmentType& attachment);
    ZcDbObjectId labeledObject() const;
    void setLabeledObject(const ZcDbObjectId& id);
    // Set by the owner of a label while it erases or unerases the label
    // itself, so that the label's own erase leaves the owner's lists alone.
    // Not filed.
    bool isEraseByOwner() const { return m_eraseByOwner != 0; }
    void setEraseByOwner(bool byOwner) { m_eraseByOwner = byOwner ? 1 : 0; }

    Zcad::ErrorStatus drawLabelDefault(ZcGiWorldDraw* draw, TqDbLabelStyle* style,
                                       ZcDbEntity* labelled, int marker, int oneMarker, int* next);
    Zcad::ErrorStatus drawLabelDragged(ZcGiWorldDraw* draw, TqDbLabelStyle* style,
                                       ZcDbEntity* entity, const ZcArray<ZcGePoint2d>& points,
                                       TqSt::ElementVisibility shelf, double angle, int marker,
                                       ZcDbLayerTableRecord* layer, bool oneMarker, int* next);

    Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer) override;
    Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const override;

    // The grip data handed to the host with the last grips (tests read it).
    int gripDataCount() const { return m_gripData.length(); }

protected:
    virtual void connectToLabelStyle(TqDbLabelStyle* style);

    Zcad::ErrorStatus drawLabelLeaderLine(ZcGiWorldDraw* draw, TqDbLabelStyle* style,
                                          ZcDbEntity* entity, const ZcArray<ZcGePoint2d>& points,
                                          double angle, TqSt::ElementVisibility indent,
                                          ZcDbLayerTableRecord* layer);
    static bool grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                               const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType type,
                               ZcGePoint3d* imageGripPoint, double gripSize);

    Zcad::ErrorStatus subErase(bool erasing) override;
    void subGripStatus(ZcDb::GripStat status) override;

    // Takes ownership of a grip's application data until the host drops the grips.
    void keepGripData(TqStLabelGripData* data) const;

private:
    void drawMarker(ZcGiWorldDraw* draw) const;
    void releaseGripData() const;

    ZcDbObjectId m_idStyle;
    ZcDbObjectId m_idLabeledObject;
    bool m_bUseMarker = false;
    ZcDbObjectId m_idMarkerStyle;
    TqSt::MarkerLeaderAttachmentType m_markerLeaderAttachment = TqSt::kMarkerLeaderByMarkerStyle;
    mutable ZcArray<TqStLabelGripData*> m_gripData;
    std::uint8_t m_eraseByOwner = 0;
};
