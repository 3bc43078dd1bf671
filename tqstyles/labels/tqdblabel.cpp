/*
 * Keeps a label's own state, draws the label through its style and lets grips edit it. The label
 * stands either at its placement location plus `m_offset` or, when `m_bFixed` is set, at
 * `m_fixedPosition`. Drawing runs from `subWorldDraw`, which caches location and direction, to
 * `generateLabel`, which gets a style from `activeStyle`, loads the label's parameters into its
 * feature data, draws, and clears them again. `subGetGripPoints` marks its grips with a kind
 * number that `subMoveGripPointsAt` and `hotGripfunc` act on. `dwgOutFields` and `dwgInFields`
 * must agree on the field order.
 */
#include "tqstyles/tqdblabel.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "tqbase/tqbsfiling.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbmarkerstyle.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

// Lengths up to this count as not dragged, so that rounding left over from subtracting two
// positions does not turn a label into a dragged one.
constexpr double kLabelDraggedTolerance = 1e-10;

// The placements that have a start and an end point. They get a grip at both ends, and a line
// between the points while being dragged.
bool labelBetweenPoints(TqSt::PlacementType kind) {
    return kind == TqSt::kPlacementGradeSE || kind == TqSt::kPlacementGradeOE ||
           kind == TqSt::kPlacementTwoPoints;
}

// Component names are compared without regard to case, so "Text" finds "TEXT". The first match
// wins, and -1 means absent.
int labelFindNoCase(const CStringArray& names, const CString& name) {
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (names[i].CompareNoCase(name) == 0) return static_cast<int>(i);
    return -1;
}

void labelCopyStrings(CStringArray& to, const CStringArray& from) {
    to.RemoveAll();
    for (INT_PTR i = 0; i < from.GetSize(); ++i) to.Add(from[i]);
}

// The host's VIEWSIZE, 0 when it cannot be read.
double labelViewSize() {
    resbuf rb{};
    if (zcedGetVar(L"VIEWSIZE", &rb) != RTNORM || rb.restype != RTREAL) return 0.0;
    return rb.resval.rreal;
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbLabel, L"TqDbLabeling", 0, L"TQDBLABEL",
                     {L"TqStyles", L"Базовый класс подписи", L"\t\t\t\t\t\t", kTqBsProductLabel,
                      kTqBsCompanyProduct})

TqDbLabel::TqDbLabel() : m_placement(this) {}

TqDbLabel::TqDbLabel(const ZcDbObjectId& style, const ZcDbObjectId& labelled)
    : TqDbLabeling(style, labelled), m_placement(this) {}

TqDbLabel::TqDbLabel(const ZcDbObjectId& style, const ZcDbObjectId& markerStyle,
                     const ZcDbObjectId& labelled)
    : TqDbLabeling(style, markerStyle, labelled), m_placement(this) {}

// Delegating to the default constructor gives the placement its owner and the members their
// defaults before the assignment copies over them.
TqDbLabel::TqDbLabel(const TqDbLabel& other) : TqDbLabel() {
    *this = other;
}

TqDbLabel& TqDbLabel::operator=(const TqDbLabel& other) {
    // Self-assignment has to stop here: `labelCopyStrings` empties its target before reading the
    // source, so the override and erased lists would be lost.
    if (this == &other) return *this;
    TqDbLabeling::operator=(other);
    m_strName = other.m_strName;
    m_strDescription = other.m_strDescription;
    m_placement = other.m_placement;
    // The placement works for the label that holds it, so after the copy its owner is set to this
    // label, as in the constructors.
    m_placement.setOwnerDbObject(this);
    m_offset = other.m_offset;
    m_dMarkerAngle = other.m_dMarkerAngle;
    m_dTextAngle = other.m_dTextAngle;
    m_bFlipped = other.m_bFlipped;
    m_bFixed = other.m_bFixed;
    m_fixedPosition = other.m_fixedPosition;
    m_leaderVisible = other.m_leaderVisible;
    m_leaderIndentVisible = other.m_leaderIndentVisible;
    m_leaderShelfVisible = other.m_leaderShelfVisible;
    labelCopyStrings(m_overridenNames, other.m_overridenNames);
    labelCopyStrings(m_overridenTexts, other.m_overridenTexts);
    labelCopyStrings(m_erasedNames, other.m_erasedNames);
    return *this;
}

TqDbLabel::~TqDbLabel() = default;

// ---- Accessors --------------------------------------------------------------

CString TqDbLabel::name() const {
    assertReadEnabled();
    return m_strName;
}

void TqDbLabel::setName(const CString& name) {
    assertWriteEnabled();
    if (m_strName.Compare(name) != 0) m_strName = name;
}

CString TqDbLabel::description() const {
    assertReadEnabled();
    return m_strDescription;
}

void TqDbLabel::setDescription(const CString& description) {
    assertWriteEnabled();
    m_strDescription = description;
}

CString TqDbLabel::labelTypeString() const {
    return L"Общая подпись";
}

CString TqDbLabel::labeledObjectString() const {
    return L"Неизвестен";
}

ZcDbEntity* TqDbLabel::virtualEntity() const {
    return nullptr;
}

// With true, `subGetGripPoints` adds the grip at the placement location; false would leave that
// grip out.
bool TqDbLabel::gripInsertionVisibility() const {
    return true;
}

ZcGeVector2d TqDbLabel::offset() const {
    assertReadEnabled();
    return m_offset;
}

void TqDbLabel::setOffset(const ZcGeVector2d& offset) {
    assertWriteEnabled();
    m_offset = offset;
}

double TqDbLabel::markerAngle() const {
    assertReadEnabled();
    return m_dMarkerAngle;
}

void TqDbLabel::setMarkerAngle(double angle) {
    assertWriteEnabled();
    m_dMarkerAngle = angle;
}

double TqDbLabel::textAngle() const {
    assertReadEnabled();
    return m_dTextAngle;
}

void TqDbLabel::setTextAngle(double angle) {
    assertWriteEnabled();
    m_dTextAngle = angle;
}

bool TqDbLabel::isFliped() const {
    assertReadEnabled();
    return m_bFlipped;
}

void TqDbLabel::setIsFliped(bool flipped) {
    assertWriteEnabled();
    m_bFlipped = flipped;
}

bool TqDbLabel::isFixed() const {
    assertReadEnabled();
    return m_bFixed;
}

// The location given by the placement alone. Neither `m_offset` nor `m_fixedPosition` enters into
// it, so it is the point from which a drag is measured.
ZcGePoint2d TqDbLabel::labelLocation() const {
    return m_placement.locationFromPlacement(labeledObject());
}

// When the mode changes, the label stays where it stands, because the new mode's field is derived
// from the old one's. With location (10, 0) and offset (3, 4), fixing stores position (13, 4). If
// the location later moves to (20, 0), unfixing stores offset (-7, 4), which is again (13, 4).
void TqDbLabel::setFixed(bool fixed) {
    assertWriteEnabled();
    const ZcGePoint2d L = labelLocation();
    if (fixed)
        m_fixedPosition = L + m_offset;
    else
        m_offset = m_fixedPosition - L;
    m_bFixed = fixed;
}

ZcGePoint2d TqDbLabel::fixedPosition() const {
    assertReadEnabled();
    return m_fixedPosition;
}

// Giving a fixed position also switches the label to fixed mode. `m_offset` keeps its value but no
// longer places the label.
void TqDbLabel::setFixedPosition(const ZcGePoint2d& position) {
    assertWriteEnabled();
    m_fixedPosition = position;
    m_bFixed = true;
}

// `setFixed` must come first, since it derives a position of its own, which the given one then
// replaces. For an unfixed label at location (2, 1), the position (5, 5) is stored as offset (3,
// 4).
void TqDbLabel::setDraggedPosition(bool fixed, const ZcGePoint2d& position) {
    setFixed(fixed);
    if (fixed)
        m_fixedPosition = position;
    else
        m_offset = position - labelLocation();
}

// A fixed label is compared with its current location, so it can become dragged without being
// edited, when the labelled object moves away from under it.
bool TqDbLabel::isDragged() const {
    assertReadEnabled();
    if (!m_bFixed) return m_offset.length() > kLabelDraggedTolerance;
    return m_fixedPosition.distanceTo(labelLocation()) > kLabelDraggedTolerance;
}

TqSt::ElementVisibility TqDbLabel::isLeaderVisible() const {
    assertReadEnabled();
    return m_leaderVisible;
}

void TqDbLabel::setLeaderVisible(TqSt::ElementVisibility visible) {
    assertWriteEnabled();
    m_leaderVisible = visible;
}

TqSt::ElementVisibility TqDbLabel::isLeaderIndentVisible() const {
    assertReadEnabled();
    return m_leaderIndentVisible;
}

void TqDbLabel::setLeaderIndentVisible(TqSt::ElementVisibility visible) {
    assertWriteEnabled();
    m_leaderIndentVisible = visible;
}

TqSt::ElementVisibility TqDbLabel::isLeaderShelfVisible() const {
    assertReadEnabled();
    return m_leaderShelfVisible;
}

void TqDbLabel::setLeaderShelfVisible(TqSt::ElementVisibility visible) {
    assertWriteEnabled();
    m_leaderShelfVisible = visible;
}

// ---- Component overrides --------------------------------------------------------

int TqDbLabel::overrideIndex(const CString& name) const {
    return labelFindNoCase(m_overridenNames, name);
}

int TqDbLabel::erasedIndex(const CString& name) const {
    return labelFindNoCase(m_erasedNames, name);
}

bool TqDbLabel::isAnyComponentOverriden() const {
    assertReadEnabled();
    return m_overridenNames.GetSize() > 0;
}

bool TqDbLabel::isComponentOverriden(const CString& name) const {
    assertReadEnabled();
    return overrideIndex(name) >= 0;
}

// An empty result means either no override or an override with empty text; `isComponentOverriden`
// tells the two apart.
CString TqDbLabel::componentOverridenText(const CString& name) const {
    assertReadEnabled();
    const int i = overrideIndex(name);
    return i < 0 ? CString() : m_overridenTexts[i];
}

// `m_overridenNames` and `m_overridenTexts` are parallel: the text at index i belongs to the name
// at index i. A name already present in any letter case keeps its first spelling and gets the new
// text, so a name is not entered twice.
void TqDbLabel::setComponentOverridenText(const CString& name, const CString& text) {
    assertWriteEnabled();
    const int i = overrideIndex(name);
    if (i >= 0) {
        m_overridenTexts.SetAt(i, text);
        return;
    }
    m_overridenNames.Add(name);
    m_overridenTexts.Add(text);
}

void TqDbLabel::removeComponentOverride(const CString& name) {
    assertWriteEnabled();
    const int i = overrideIndex(name);
    if (i < 0) return;
    // Both arrays lose the same index, or the later texts would slide to the wrong names.
    m_overridenNames.RemoveAt(i);
    m_overridenTexts.RemoveAt(i);
}

void TqDbLabel::removeAllComponentOverride() {
    assertWriteEnabled();
    m_overridenNames.RemoveAll();
    m_overridenTexts.RemoveAll();
}

// Appends to the caller's arrays without clearing them. The result is a flag, not a count: 1 when
// there were overrides, 0 when there were none.
int TqDbLabel::getComponentOverridens(CStringArray& names, CStringArray& texts) const {
    assertReadEnabled();
    if (m_overridenNames.GetSize() == 0) return 0;
    for (INT_PTR i = 0; i < m_overridenNames.GetSize(); ++i) {
        names.Add(m_overridenNames[i]);
        texts.Add(m_overridenTexts[i]);
    }
    return 1;
}

bool TqDbLabel::isAnyComponentErased() const {
    assertReadEnabled();
    return m_erasedNames.GetSize() > 0;
}

bool TqDbLabel::isComponentErased(const CString& name) const {
    assertReadEnabled();
    return erasedIndex(name) >= 0;
}

// A name already on the list, whatever its letter case, is not added again, so a single
// `removeComponentErase` brings the component back.
void TqDbLabel::componentErase(const CString& name) {
    assertWriteEnabled();
    if (erasedIndex(name) < 0) m_erasedNames.Add(name);
}

void TqDbLabel::removeComponentErase(const CString& name) {
    assertWriteEnabled();
    const int i = erasedIndex(name);
    if (i >= 0) m_erasedNames.RemoveAt(i);
}

void TqDbLabel::removeAllComponentErase() {
    assertWriteEnabled();
    m_erasedNames.RemoveAll();
}

int TqDbLabel::getComponentsErased(CStringArray& names) const {
    assertReadEnabled();
    for (INT_PTR i = 0; i < m_erasedNames.GetSize(); ++i) names.Add(m_erasedNames[i]);
    return 1;
}

// `m_bFixed` is tested besides `isDragged`, because a fixed label that stands exactly on its
// location is not dragged and yet no longer follows its object.
bool TqDbLabel::isOverridenByAnyParam() const {
    assertReadEnabled();
    return isDragged() || m_bFixed || isAnyComponentOverriden() || isAnyComponentErased();
}

// Returns position, angles, flip and leader settings to their defaults. Overridden texts and
// erased names are not touched here; they have their own removal methods. `m_fixedPosition` keeps
// its value, which has no effect once `m_bFixed` is false.
void TqDbLabel::removeOverriding() {
    assertWriteEnabled();
    m_dMarkerAngle = 0.0;
    m_dTextAngle = 0.0;
    m_offset = ZcGeVector2d(0.0, 0.0);
    m_bFlipped = false;
    m_bFixed = false;
    m_leaderVisible = TqSt::kElementByStyle;
    m_leaderIndentVisible = TqSt::kElementByStyle;
    m_leaderShelfVisible = TqSt::kElementByStyle;
}

// ---- Drawing ------------------------------------------------------------------------

void TqDbLabel::initLabelDraw(TqDbLabelStyle*, ZcDbEntity*) {}

// `generateLabel` calls this whenever it called `initLabelDraw`, even if the layer of a dragged
// label was off. The feature data is already cleared by then, but the style is still held.
void TqDbLabel::endLabelDraw(TqDbLabelStyle*, ZcDbEntity*) {}

// Called by `subMoveGripPointsAt` after the placement itself has been moved by its grip.
void TqDbLabel::setupCurrentLabelStyle() {
    assertWriteEnabled();
}

void TqDbLabel::connectToLabelStyle(TqDbLabelStyle*) {}

// Takes back what `generateLabel` put into the feature data. The style may be the drawing's own
// object, shared by other labels, and a flip, rotation or drag left in it could show up in the
// next label drawn with it.
void TqDbLabel::disconnectFromLabelStyle(TqDbLabelStyle* style) {
    if (!style) return;
    TqStFeatureData& data = style->featureData();
    data.clearData();
    data.resetDraggedParams();
    data.setIsFlipped(0);
    data.setRotation(TqStFeatureData::kNoRotation);
}

// Gives the style to draw with, or null when it cannot be opened. `opened` tells the caller how to
// let go of it: 1 means the drawing's own style, open for read and to be closed; 0 means a private
// copy, to be deleted. The copy is made when a component is overridden or erased, so that the
// changes for this label do not reach the shared style.
TqDbLabelStyle* TqDbLabel::activeStyle(int& opened) const {
    TqDbLabelStyle* style = nullptr;
    if (zcdbOpenObject(style, styleId(), ZcDb::kForRead) != Zcad::eOk || !style) return nullptr;
    if (!isAnyComponentOverriden() && !isAnyComponentErased()) {
        opened = 1;
        return style;
    }
    opened = 0;
    // The copy takes what drawing reads (layout, dragged state, name), not
    // the style's list of referencing entities, which grows with the drawing.
    auto* copy = new TqDbLabelStyle();
    copy->setName(style->name());
    copy->copyData(*style);
    copy->setOwnerId(style->ownerId());
    // The copy now has all that is needed, and a caller told `opened` = 0 will not close the
    // original.
    style->close();
    TqRsLabelLayout& layout = copy->layout();
    for (int i = 0; i < layout.count(); ++i) {
        TqRsLabelEntityText* text = layout.at(i)->asText();
        // Components that are not text stay as the style has them, even if their name is on a
        // list.
        if (!text) continue;
        const int o = overrideIndex(text->name());
        // A component on both lists gets its new text and is then hidden, so erasing wins over
        // overriding.
        if (o >= 0) text->contents() = m_overridenTexts[o];
        if (erasedIndex(text->name()) >= 0) text->visibility() = false;
    }
    return copy;
}

// Without a style nothing is drawn. Past that point each path must reach the release at the end,
// so a new early return in between would leave the style open or leak the copy.
void TqDbLabel::generateLabel(ZcGiWorldDraw* draw, ZcDbEntity* labelled) {
    assertReadEnabled();
    int opened = 1;
    TqDbLabelStyle* style = activeStyle(opened);
    if (!style) return;
    TqRsLabelLayout& layout = style->layout();
    if (layout.visibility().value()) {
        TqStFeatureData::coordinateReferenceInit(layout.coordinateReference(),
                                                 layout.coordinateUCSName());
        initLabelDraw(style, labelled);
        connectToLabelStyle(style);
        TqStFeatureData& data = style->featureData();
        data.setIsFlipped(m_bFlipped ? 1 : 0);
        data.setRotation(m_dTextAngle);
        if (!isDragged()) {
            drawLabelDefault(draw, style, labelled, 1, 0, nullptr);
        } else {
            // The database serves just to recognise layer 0 below. A label that is not yet in a
            // database uses the host's working one.
            ZcDbDatabase* db = database();
            if (!db) {
                ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
                db = services ? services->workingDatabase() : nullptr;
            }
            // A layout layer that is null or layer 0 stands for the label's own layer; another
            // layer set in the layout takes precedence over the label's.
            const ZcDbObjectId layoutLayer = layout.layer().value();
            ZcDbObjectId drawLayer = layoutLayer.isNull() || (db && layoutLayer == db->layerZero())
                                         ? layerId()
                                         : layoutLayer;
            ZcDbLayerTableRecord* layer = nullptr;
            // An erased layout layer leaves the label on its own layer.
            if (zcdbOpenObject(layer, drawLayer, ZcDb::kForRead) != Zcad::eOk) {
                layer = nullptr;
                drawLayer = layerId();
                if (zcdbOpenObject(layer, drawLayer, ZcDb::kForRead) != Zcad::eOk) layer = nullptr;
            }
            // A layer that is off, frozen or impossible to open hides the text and the leader
            // alike. The record stays open during the drawing calls, which receive it, and is
            // closed after them.
            if (layer && !layer->isOff() && !layer->isFrozen()) {
                draw->subEntityTraits().setLayer(drawLayer);
                const ZcGePoint2d L = labelLocation();
                const ZcGePoint2d dragged = m_bFixed ? m_fixedPosition : L + m_offset;
                ZcArray<ZcGePoint2d> points;
                // The first point is where the leader begins, at the placement location; the last
                // is where the label stands.
                points.append(L);
                points.append(dragged);
                // The drag is passed as a vector from the location in both modes: location (2, 1)
                // and fixed position (5, 5) give (3, 4).
                data.setDraggedParams(1, dragged - L);
                drawLabelDragged(draw, style, this, points, m_leaderShelfVisible, m_dTextAngle, 1,
                                 layer, false, nullptr);
                // Moves the leader's start from the placement point to the marker's extents, when
                // the label's attachment or the marker style asks for it. This comes after
                // `drawLabelDragged`, so the text is laid out from the unshifted location.
                if (useMarker() && markerLeaderAttachment() != TqSt::kMarkerLeaderAtPoint &&
                    !markerStyleId().isNull()) {
                    ZcDbObjectPointer<TqDbMarkerStyle> marker(markerStyleId(), ZcDb::kForRead);
                    if (marker.openStatus() == Zcad::eOk &&
                        (markerLeaderAttachment() == TqSt::kMarkerLeaderByExtents ||
                         marker->isLeaderAttachmentByExtents()))
                        points[0] = marker->getAttachmentPointByExtents(points[0], points.last());
                }
                TqRsLabelDraggedState& state = style->draggedState();
                // The label's own setting decides first; the style's dragged state is asked only
                // under `kElementByStyle`.
                if (m_leaderVisible == TqSt::kElementShown ||
                    (m_leaderVisible == TqSt::kElementByStyle &&
                     state.leaderVisibility().value())) {
                    draw->subEntityTraits().setLayer(drawLayer);
                    // The leader's selection marker is one above the component count: 4 for a
                    // layout of 3 components.
                    draw->subEntityTraits().setSelectionMarker(layout.count() + 1);
                    double alpha = 0.0;
                    // Text drawn as composed follows the placement direction, so the leader needs
                    // that angle too: direction (0, 1) gives alpha = pi/2. Otherwise the label's
                    // text angle alone is used.
                    if (state.textDrawAsComposed().value()) {
                        const ZcGeVector2d D = m_placement.directionFromPlacement(labelled);
                        alpha = std::atan2(D.y, D.x);
                    }
                    drawLabelLeaderLine(draw, style, this, points, alpha + m_dTextAngle,
                                        m_leaderIndentVisible, layer);
                }
            }
            if (layer) layer->close();
        }
        disconnectFromLabelStyle(style);
        endLabelDraw(style, labelled);
    }
    if (opened == 1)
        style->close();
    else
        delete style;
}

bool TqDbLabel::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    ZcDbEntity* labelled = nullptr;
    const ZcDbObjectId labelledId = labeledObject();
    // A label without a labelled object is still drawn, with a null entity. One whose object
    // cannot be opened, for instance because it is erased, draws nothing.
    if (!labelledId.isNull() &&
        (zcdbOpenObject(labelled, labelledId, ZcDb::kForRead) != Zcad::eOk || !labelled))
        return true;
    // Location and direction are computed once and offered to the code called while drawing. They
    // are static and so shared by all placements: the flag must be set after both are computed and
    // cleared as soon as `generateLabel` returns, or another label could pick up this one's
    // values.
    TqStPlacement::location = m_placement.locationFromPlacement(labelled);
    TqStPlacement::direction = m_placement.directionFromPlacement(labelled);
    TqStPlacement::isCaсhed = true;
    generateLabel(draw, labelled);
    TqStPlacement::isCaсhed = false;
    if (labelled) labelled->close();
    // The line between the two points appears during a drag and is not part of the label's regular
    // graphics. The entity is closed by now, so the points are asked for by id.
    if (draw->isDragging() && labelBetweenPoints(m_placement.placementType())) {
        const ZcGePoint2d a = m_placement.startLocationFromPlacement(labelledId);
        const ZcGePoint2d b = m_placement.endLocationFromPlacement(labelledId);
        const ZcGePoint3d line[2] = {ZcGePoint3d(a.x, a.y, 0.0), ZcGePoint3d(b.x, b.y, 0.0)};
        draw->geometry().worldLine(line);
    }
    return true;
}

// ---- Grips --------------------------------------------------------------------------

Zcad::ErrorStatus TqDbLabel::subGetGripPoints(ZcDbGripDataPtrArray& grips, double, int,
                                              const ZcGeVector3d&, int) const {
    assertReadEnabled();
    // VIEWSIZE is the height of the view in drawing units, which keeps the gaps between grips the
    // same on screen at any zoom. A view 160 units high gives a = 2 and a gap of 1.5 * a = 3. If
    // it cannot be read, the gaps are 0.
    const double a = labelViewSize() / 80.0;
    const ZcDbObjectId labelled = labeledObject();
    const ZcGePoint3d L3 = m_placement.locationFromPlacement3d(labelled);
    const ZcGePoint2d L(L3.x, L3.y);
    const ZcGeVector2d D = m_placement.directionFromPlacement(labelled);
    const TqSt::PlacementType kind = m_placement.placementType();
    const bool between = labelBetweenPoints(kind);
    // On an entity or between points the direction is used as it is; for a free placement it is
    // taken as a UCS direction and turned into world coordinates.
    const bool onEntity = m_placement.isPlacementOnEntity() || between;
    const ZcGeVector2d xAxis = TqUtCoordinateTransformation::transUCStoWCS(ZcGeVector2d(1.0, 0.0));
    const ZcGeVector2d yAxis = TqUtCoordinateTransformation::transUCStoWCS(ZcGeVector2d(0.0, 1.0));
    const bool dragged = isDragged();
    // The kind stored with a grip decides what it does later: 0 and 1 move the placement, 2 moves
    // the label away from it, 3 resets the label, 5 and 6 move the start and end points. Kind 3
    // also gets the hot grip function, since it acts when picked. The numbers must match the
    // switch in `subMoveGripPointsAt`.
    auto add = [&](const ZcGePoint3d& point, std::int32_t gripKind, const ZcGeVector2d& direction,
                   double dx, double dy) {
        auto* data = new TqStLabelGripData{gripKind, direction, dx, dy};
        auto* grip = new ZcDbGripData();
        grip->setGripPoint(point);
        grip->setAppData(data);
        grip->setWorldDraw(&TqDbLabeling::grip_worldDraw);
        if (gripKind == 3) grip->setHotGripFunc(&TqDbLabel::hotGripfunc);
        grips.append(grip);
        keepGripData(data);
    };
    if (gripInsertionVisibility()) {
        if (onEntity)
            add(L3, 1, D, 0.0, 0.0);
        else
            add(L3, 0, TqUtCoordinateTransformation::transUCStoWCS(D), 0.0, 0.0);
    }
    ZcGePoint2d P2;
    if (dragged) {
        // For a fixed label this point goes unused: the kind 2 grip is left out and the reset grip
        // starts from `m_fixedPosition`.
        P2 = L + m_offset;
    } else {
        // An undragged label would have its move grip right on the insertion grip, so the move
        // grip is shifted sideways: with D = (1, 0) on an entity and a = 2, it stands at L + (0,
        // 3). A zero direction cannot be normalised and is replaced by the x axis.
        ZcGeVector2d N = D.isZeroLength() ? ZcGeVector2d(1.0, 0.0) : D.normal();
        N.rotateBy(std::numbers::pi / 2.0);
        if (!onEntity) N = TqUtCoordinateTransformation::transUCStoWCS(N);
        P2 = L + N * (1.5 * a);
    }
    // The kind 2 grip edits `m_offset`, which does not place a fixed label, so such a label gets
    // none.
    if (!m_bFixed) {
        ZcGeVector2d direction = xAxis;
        if (!dragged && (m_placement.isPlacementOnEntity() || !between)) direction = D;
        // The sideways shift goes along with the grip, negated, so that `subMoveGripPointsAt` can
        // count it into the new offset. A dragged label's grip stands on the label itself and has
        // no shift.
        const ZcGeVector2d back = dragged ? ZcGeVector2d(0.0, 0.0) : L - P2;
        add(ZcGePoint3d(P2.x, P2.y, L3.z), 2, direction, back.x, back.y);
    }
    if (dragged) {
        ZcGePoint3d reset = m_bFixed ? ZcGePoint3d(m_fixedPosition.x, m_fixedPosition.y, 0.0)
                                     : ZcGePoint3d(P2.x, P2.y, L3.z);
        // Raised along the UCS y axis so as not to cover the move grip.
        reset += ZcGeVector3d(yAxis.x, yAxis.y, 0.0) * (1.5 * a);
        add(reset, 3, xAxis, 0.0, 0.0);
    }
    if (between) {
        const ZcGePoint2d s = m_placement.startLocationFromPlacement(labelled);
        const ZcGePoint2d e = m_placement.endLocationFromPlacement(labelled);
        // Elevations are taken from the placement for two-point labels; the grips of the grade
        // placements lie at zero height.
        const bool withElevation = kind == TqSt::kPlacementTwoPoints;
        add(ZcGePoint3d(s.x, s.y, withElevation ? m_placement.startElevation() : 0.0), 5, xAxis,
            0.0, 0.0);
        add(ZcGePoint3d(e.x, e.y, withElevation ? m_placement.endElevation() : 0.0), 6, xAxis, 0.0,
            0.0);
    }
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbLabel::subMoveGripPointsAt(const ZcDbVoidPtrArray& gripAppData,
                                                 const ZcGeVector3d& offset, int) {
    assertWriteEnabled();
    // A zero move must not go further: in the kind 2 case it would turn the grip's sideways shift
    // into a real offset and make an undragged label dragged.
    if (gripAppData.length() == 0 || offset.isZeroLength()) return Zcad::eOk;
    const ZcDbObjectId labelled = labeledObject();
    for (int i = 0; i < gripAppData.length(); ++i) {
        const auto* data = static_cast<const TqStLabelGripData*>(gripAppData[i]);
        if (!data) continue;
        switch (data->kind) {
            case 0:
            // Moves the placement and leaves the label's own position fields alone. An unfixed
            // dragged label therefore travels along at the same offset, while a fixed one stays
            // put and only its leader start moves.
            case 1: {
                const ZcGePoint2d L = labelLocation();
                m_placement.updatePlacementFromLocation(
                    ZcGePoint3d(L.x + offset.x, L.y + offset.y, offset.z), labelled,
                    TqStPlacement::kLocationPointLabel);
                setupCurrentLabelStyle();
                break;
            }
            case 2:
                // A drag under way just adds up. For the first drag the grip stood beside the
                // location, and its shift becomes part of the offset, so that the label lands
                // where the grip is dropped: dx, dy = (0, -3) and a move of (5, 1) give offset (5,
                // 4).
                if (isDragged())
                    m_offset += ZcGeVector2d(offset.x, offset.y);
                else
                    m_offset = ZcGeVector2d(offset.x - data->dx, offset.y - data->dy);
                break;
            // The point kind in the last argument tells the placement which of its points is being
            // moved, here and in the cases below.
            case 5: {
                const ZcGePoint2d s = m_placement.startLocationFromPlacement(labelled);
                m_placement.updatePlacementFromLocation(ZcGePoint3d(s.x, s.y, 0.0) + offset,
                                                        labelled,
                                                        TqStPlacement::kLocationPointStart);
                break;
            }
            case 6: {
                const ZcGePoint2d e = m_placement.endLocationFromPlacement(labelled);
                m_placement.updatePlacementFromLocation(ZcGePoint3d(e.x, e.y, 0.0) + offset,
                                                        labelled, TqStPlacement::kLocationPointEnd);
                break;
            }
            case 7: {
                const ZcGePoint2d L = labelLocation();
                m_placement.updatePlacementFromLocation(ZcGePoint3d(L.x, L.y, 0.0) + offset,
                                                        labelled,
                                                        TqStPlacement::kLocationPointMiddle);
                break;
            }
            default:
                break;
        }
    }
    return Zcad::eOk;
}

// The host passes an id and not an object, so the label is opened for write here; if that fails
// nothing changes. Kind 3 resets the label and kind 4 switches fixed mode on or off. Both can
// change which grips the label has, so the host is told to ask for them again: after a reset, for
// example, the reset grip is gone.
ZcDbGripOperations::ReturnValue TqDbLabel::hotGripfunc(ZcDbGripData* grip,
                                                       const ZcDbObjectId& entity, int) {
    const auto* data = grip ? static_cast<const TqStLabelGripData*>(grip->appData()) : nullptr;
    if (!data || (data->kind != 3 && data->kind != 4)) return ZcDbGripOperations::eOk;
    ZcDbObjectPointer<TqDbLabel> label(entity, ZcDb::kForWrite);
    if (label.openStatus() != Zcad::eOk) return ZcDbGripOperations::eOk;
    if (data->kind == 3)
        label->removeOverriding();
    else
        label->setFixed(!label->isFixed());
    return ZcDbGripOperations::eGetNewGripPoints;
}

// ---- Snaps ---------------------------------------------------------------------------

Zcad::ErrorStatus TqDbLabel::subGetOsnapPoints(ZcDb::OsnapMode mode, ZcGsMarker gsSelectionMark,
                                               const ZcGePoint3d& pickPoint,
                                               const ZcGePoint3d& lastPoint,
                                               const ZcGeMatrix3d& viewXform,
                                               ZcGePoint3dArray& snapPoints,
                                               ZcDbIntArray& geomIds) const {
    // The cast selects the `int` overload below, which does the work; without it the call would
    // resolve to this same function and recurse.
    return subGetOsnapPoints(mode, static_cast<int>(gsSelectionMark), pickPoint, lastPoint,
                             viewXform, snapPoints, geomIds);
}

Zcad::ErrorStatus TqDbLabel::subGetOsnapPoints(ZcDb::OsnapMode mode, int gsSelectionMark,
                                               const ZcGePoint3d& pickPoint, const ZcGePoint3d&,
                                               const ZcGeMatrix3d&, ZcGePoint3dArray& snapPoints,
                                               ZcDbIntArray&) const {
    assertReadEnabled();
    // Without a positive selection marker no snap points are given.
    if (gsSelectionMark <= 0) return Zcad::eOk;
    const ZcDbObjectId labelled = labeledObject();
    const ZcGePoint2d L = labelLocation();
    if (mode == ZcDb::kOsModeIns) snapPoints.append(ZcGePoint3d(L.x, L.y, 0.0));
    // This does not end the search: a dragged grade label answers the end snap with three points,
    // this one and both ends of its line.
    if (mode == ZcDb::kOsModeEnd && isDragged()) {
        // A fixed label stands at its fixed position, whatever offset it kept.
        const ZcGePoint2d p = m_bFixed ? m_fixedPosition : L + m_offset;
        snapPoints.append(ZcGePoint3d(p.x, p.y, 0.0));
    }
    const TqSt::PlacementType kind = m_placement.placementType();
    // The snaps along the line are for the two grade placements; `kPlacementTwoPoints` leaves here
    // as well.
    if (kind != TqSt::kPlacementGradeSE && kind != TqSt::kPlacementGradeOE) return Zcad::eOk;
    const ZcGePoint2d s2 = m_placement.startLocationFromPlacement(labelled);
    const ZcGePoint2d e2 = m_placement.endLocationFromPlacement(labelled);
    const ZcGePoint3d s(s2.x, s2.y, 0.0), e(e2.x, e2.y, 0.0);
    switch (mode) {
        case ZcDb::kOsModeEnd:
            snapPoints.append(s);
            snapPoints.append(e);
            break;
        case ZcDb::kOsModeMid:
            snapPoints.append(s + (e - s) / 2.0);
            break;
        case ZcDb::kOsModeNear: {
            const ZcGeVector3d along = e - s;
            const double len2 = along.dotProduct(along);
            // Projects the picked point onto the line and clamps it to the segment. With s = (0,
            // 0), e = (10, 0) and a pick at (12, 3), t = 120 / 100 = 1.2, which becomes 1 and
            // snaps to (10, 0). A line of zero length gives t = 0, avoiding a division by zero.
            double t = len2 > 0.0 ? (pickPoint - s).dotProduct(along) / len2 : 0.0;
            t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
            snapPoints.append(s + along * t);
            break;
        }
        default:
            break;
    }
    return Zcad::eOk;
}

// ---- Cloning and filing ----------------------------------------------------------------

// Copying or inserting drawing content never copies labels: they belong to
// the objects that made them.
Zcad::ErrorStatus TqDbLabel::subDeepClone(ZcDbObject*, ZcDbObject*& clone, ZcDbIdMapping&,
                                          bool) const {
    // A null clone together with eOk says that nothing was copied and that this is no error, so
    // the copying of the other objects goes on.
    clone = nullptr;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbLabel::subWblockClone(ZcRxObject*, ZcDbObject*& clone, ZcDbIdMapping&,
                                            bool) const {
    clone = nullptr;
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbLabel::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = TqDbLabeling::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // This number belongs to this class's part of the record, apart from what the base class
    // files. Adding or moving a field calls for a new number and a matching branch in
    // `dwgInFields`, or drawings already saved would be read out of step.
    es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeString(static_cast<const wchar_t*>(m_strName));
    filer->writeString(static_cast<const wchar_t*>(m_strDescription));
    m_placement.dwgOutFields(filer);
    filer->writeVector2d(m_offset);
    filer->writeDouble(m_dMarkerAngle);
    filer->writeDouble(m_dTextAngle);
    filer->writeBool(m_bFlipped);
    filer->writeBool(m_bFixed);
    filer->writePoint2d(m_fixedPosition);
    filer->writeUInt8(m_leaderVisible);
    filer->writeUInt8(m_leaderIndentVisible);
    filer->writeUInt8(m_leaderShelfVisible);
    // The count goes before the pairs because the reader has no other sign of where the list ends.
    // Name and text alternate, in the order of the parallel arrays.
    filer->writeInt32(static_cast<std::int32_t>(m_overridenNames.GetSize()));
    for (INT_PTR i = 0; i < m_overridenNames.GetSize(); ++i) {
        filer->writeString(static_cast<const wchar_t*>(m_overridenNames[i]));
        filer->writeString(static_cast<const wchar_t*>(m_overridenTexts[i]));
    }
    filer->writeInt32(static_cast<std::int32_t>(m_erasedNames.GetSize()));
    for (INT_PTR i = 0; i < m_erasedNames.GetSize(); ++i)
        filer->writeString(static_cast<const wchar_t*>(m_erasedNames[i]));
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbLabel::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = TqDbLabeling::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // With another version number this class's fields are left untouched, since their layout is
    // not known.
    if (version != 1 && version != 2) return filer->filerStatus();
    // The loops below append, so reading into a label that already has entries would otherwise mix
    // old and new ones.
    m_overridenNames.RemoveAll();
    m_overridenTexts.RemoveAll();
    m_erasedNames.RemoveAll();
    // Version 1 has no name and description; the label then keeps the ones it holds, and the rest
    // of the layout is the same.
    if (version == 2) {
        std::wstring name, description;
        filer->readString(name);
        filer->readString(description);
        m_strName = name.c_str();
        m_strDescription = description.c_str();
    }
    m_placement.dwgInFields(filer);
    filer->readVector2d(&m_offset);
    filer->readDouble(&m_dMarkerAngle);
    filer->readDouble(&m_dTextAngle);
    filer->readBool(&m_bFlipped);
    filer->readBool(&m_bFixed);
    filer->readPoint2d(&m_fixedPosition);
    // The three leader settings are filed as single bytes, so they pass through this variable
    // before the cast to the enumeration.
    std::uint8_t visible = 1;
    filer->readUInt8(&visible);
    m_leaderVisible = static_cast<TqSt::ElementVisibility>(visible);
    filer->readUInt8(&visible);
    m_leaderIndentVisible = static_cast<TqSt::ElementVisibility>(visible);
    filer->readUInt8(&visible);
    m_leaderShelfVisible = static_cast<TqSt::ElementVisibility>(visible);
    std::int32_t n = 0;
    filer->readInt32(&n);
    // The filer's status ends the loop at the first error, so a damaged, huge count does not keep
    // it running. A zero or negative count reads nothing.
    for (std::int32_t i = 0; i < n && filer->filerStatus() == Zcad::eOk; ++i) {
        std::wstring name, text;
        filer->readString(name);
        filer->readString(text);
        // Name and text are added in the same pass, which keeps the two arrays the same length.
        m_overridenNames.Add(CString(name.c_str()));
        m_overridenTexts.Add(CString(text.c_str()));
    }
    std::int32_t m = 0;
    filer->readInt32(&m);
    for (std::int32_t i = 0; i < m && filer->filerStatus() == Zcad::eOk; ++i) {
        std::wstring name;
        filer->readString(name);
        m_erasedNames.Add(CString(name.c_str()));
    }
    // The single reads above are not checked one by one; an error in them reaches the caller
    // through this status, with the fields read so far already changed.
    return filer->filerStatus();
}
