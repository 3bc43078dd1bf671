#pragma once
// One drawable piece of a label style's layout (a text, a line, a block or a
// leader): what every kind has (a name unique in its layout, a description,
// visibility switches, station-data names), the anchors by which components
// refer to one another, the drawing rules the kinds share and the filing of
// the common part. Components keep no geometry: every point is computed on
// demand from the properties, the layout and the label's feature data.
#include <cstdint>

#include "tqobjects/tqrsobject.h"
#include "tqstyles/tqstproperty.h"
#include "wincore/cstring.h"
#include "zrx/ge/zcgepoint2d.h"
#include "zrx/ge/zcgevector2d.h"

class ZcDbDwgFiler;
class ZcDbEntity;
class ZcDbLayerTableRecord;
class ZcGiWorldDraw;
class TqRsLabelLayout;
class TqStFeatureData;

namespace TqSt {
enum LabelEntityType : std::int32_t {
    kLabelEntityLine = 1,
    kLabelEntityText = 2,
    kLabelEntityBlock = 3,
    kLabelEntityLeader = 4,
};
// The anchor name that means the labelled object itself.
extern const wchar_t* const kLabelAnchorObject;
// The point answered where a location cannot be placed.
inline constexpr double kLabelUndefinedCoordinate = -1e20;
}  // namespace TqSt

class TqRsLabelEntityLine;
class TqRsLabelEntityText;
class TqRsLabelEntityBlock;
class TqRsLabelEntityLeader;

class TqRsLabelEntity : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 3;
    // The anchor point codes shared by the kinds.
    enum AnchorPoint : unsigned char {
        kAnchorStart = 0,
        kAnchorMiddle = 1,
        kAnchorEnd = 2,
        kAnchorTopLeft = 3,
        kAnchorTopCenter = 4,
        kAnchorTopRight = 5,
        kAnchorMiddleLeft = 6,
        kAnchorCenter = 7,
        kAnchorMiddleRight = 8,
        kAnchorBottomLeft = 9,
        kAnchorBottomCenter = 10,
        kAnchorBottomRight = 11,
        kAnchorInsertion = 12,
    };

    ~TqRsLabelEntity() override;

    static ZcGePoint2d undefinedPoint() {
        return ZcGePoint2d(TqSt::kLabelUndefinedCoordinate, TqSt::kLabelUndefinedCoordinate);
    }
    static bool isUndefined(const ZcGePoint2d& point);

    CString name() const;
    int setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);
    TqRsLabelLayout* ownerLayout() const;

    TqStPropertyBoolean& visibility();
    const TqStPropertyBoolean& visibility() const;
    TqStPropertyBoolean& isPlotGeneration();
    const TqStPropertyBoolean& isPlotGeneration() const;
    TqStPropertyEnum& displayMode();
    const TqStPropertyEnum& displayMode() const;
    TqStPropertyString& elevationSD();
    TqStPropertyString& startElevationSD();
    TqStPropertyString& endElevationSD();
    TqStPropertyBoolean& draggedVisibility();
    const TqStPropertyBoolean& draggedVisibility() const;
    CString elevationSDString() const;
    CString startElevationSDString() const;
    CString endElevationSDString() const;

    int isNameUsed() const;

    TqRsLabelEntityLine* asLine();
    TqRsLabelEntityText* asText();
    TqRsLabelEntityBlock* asBlock();
    TqRsLabelEntityLeader* asLeader();

    virtual TqSt::LabelEntityType type() const = 0;
    virtual TqRsLabelEntity* clone() const = 0;
    virtual int isAnchor(const CString& name) const = 0;
    virtual void removeAnchor(const CString& name) = 0;
    virtual int checkAnchor(const CString& name) const = 0;
    // A new host entity owned by the caller; null when it cannot be placed.
    virtual ZcDbEntity* acadEntity() const;
    virtual ZcGePoint2d acadPointLocation(unsigned char code) const = 0;
    virtual ZcGeVector2d acadDirection() const;
    virtual void drawEntity(ZcGiWorldDraw* draw, ZcDbEntity* drawn, ZcDbEntity* labelled,
                            bool withoutBorder) = 0;

    // The label state the kinds consult, all read from the layout's feature
    // data (and, for `isComposed`, the owner style's dragged state).
    double scaleFactor() const;
    bool isDragged() const;
    ZcGeVector2d draggedOffset() const;
    bool isComposed() const;
    bool isFlipped() const;
    double labelRotation() const;
    bool isReversedGraph() const;

protected:
    friend class TqRsLabelLayout;

    explicit TqRsLabelEntity(ZcDbObject* owner = nullptr);
    TqRsLabelEntity(const TqRsLabelEntity& other);
    TqRsLabelEntity& operator=(const TqRsLabelEntity& other);

    void setOwnerLayout(TqRsLabelLayout* layout);
    void setOwnerDbObject(ZcDbObject* owner) override;

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

    // The anchor rules the kinds share. Setting an anchor to a component
    // that does not exist in the layout, or that depends on this component,
    // is refused with 0 and changes nothing.
    int setAnchor(TqStPropertyString& anchorName, TqStPropertyEnum& anchorPoint,
                  const CString& name);
    void resetAnchorToObject(TqStPropertyString& anchorName, TqStPropertyEnum& anchorPoint);
    // 0 when the anchor names `name` or leads to it; loops and names that no
    // component bears count as dependence, so nothing may close a cycle.
    int checkAnchorThrough(const CString& anchorName, const CString& name) const;
    // The base point and direction of an anchor; false (and the undefined
    // point) when it cannot be placed. A walk deeper than the layout can be
    // (a loop read from a file) resolves to the labelled object.
    bool resolveAnchor(const CString& anchorName, unsigned int anchorPoint, ZcGePoint2d& point,
                       ZcGeVector2d& direction) const;
    // The direction of an anchor: the layout's reference direction for the
    // location on the labelled object, else the named component's direction
    // (its point is computed first, as callers of the location expect). The
    // walk is bounded like `resolveAnchor`.
    ZcGeVector2d anchorDirection(const CString& anchorName, unsigned int anchorPoint) const;
    unsigned int firstLocationNumber() const;
    const TqStFeatureData* featureData() const;

    // The drawing rules of the text, line and block: false when nothing is
    // to be drawn. Otherwise the layer, colour, linetype and lineweight are
    // set on the traits and `layerId` names the layer used. A layer record
    // that cannot be opened draws nothing.
    bool prepareTraits(ZcGiWorldDraw* draw, ZcDbEntity* drawn, const ZcCmColor& color,
                       const ZcDbObjectId& linetype, int lineweight, ZcDbObjectId& layerId) const;

private:
    CString m_name;
    CString m_description;
    TqStPropertyBoolean m_visibility{true};
    TqStPropertyBoolean m_isPlotGeneration{true};
    TqStPropertyEnum m_displayMode{0u};
    TqStPropertyString m_elevationSD;
    TqStPropertyString m_startElevationSD;
    TqStPropertyString m_endElevationSD;
    TqStPropertyBoolean m_draggedVisibility{false};
    TqRsLabelLayout* m_pOwnerLayout = nullptr;
};
