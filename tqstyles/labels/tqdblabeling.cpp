/*
 * Draws labels attached to other drawing objects and keeps their references to styles in step.
 * Changing a style id, erasing or unerasing opens the style for write and edits its list of
 * referencing entities. Drawing starts from a label style: the default form draws the marker and
 * then the layout's components in order, while the dragged form edits a private copy of the style,
 * measures the texts, places them around the last leader point and then draws frame, shelf and
 * components. The leader line is a separate call. Grip data is held by the label until the grips
 * are dropped or the label is destroyed.
 */
#include "tqstyles/tqdblabeling.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "tqbase/tqbsfiling.h"
#include "tqobjects/tqobfunctions.h"
#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqdbmarkerstyle.h"
#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstcolors.h"
#include "tqstyles/tqstdraw.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ge/zcgeboundblock2d.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

// Enters or drops the entity on a style's list; the open status of the style.
Zcad::ErrorStatus labelingStyleList(const ZcDbObjectId& style, const ZcDbObjectId& entity,
                                    bool append) {
    // The list belongs to the style object, so changing it needs a write open even when the label
    // itself is only being read. A failed open leaves the list untouched.
    ZcDbObjectPointer<TqDbStyleObject> object(style, ZcDb::kForWrite);
    if (object.openStatus() != Zcad::eOk) return object.openStatus();
    if (append)
        object->referenceEntityAppend(entity);
    else
        object->referenceEntityRemove(entity);
    return Zcad::eOk;
}

// A working copy of the style outside any database: its layout, dragged
// state and feature data, without the style's list of referencing entities,
// which a drawing needs not and which grows with the labels of the drawing.
std::unique_ptr<TqDbLabelStyle> labelingWorkingCopy(TqDbLabelStyle* style) {
    auto copy = std::make_unique<TqDbLabelStyle>();
    copy->copyData(*style);
    copy->featureData() = style->featureData();
    return copy;
}

// The length scale of the layout's components: the working drawing's output
// scale when the layout uses it.
double labelingScale(TqDbLabelStyle* style) {
    // A scale of 1.0 lets callers multiply by the result without asking whether the layout uses
    // scaling.
    if (!style->layout().useScale().value()) return 1.0;
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    return tqobGetOutputScale(services ? services->workingDatabase() : nullptr);
}

// Turns p about the given point, counterclockwise for a positive angle: (3, 1) about (1, 1) by a
// quarter turn gives (1, 3).
ZcGePoint2d labelingRotated(const ZcGePoint2d& p, const ZcGePoint2d& about, double angle) {
    ZcGeVector2d v = p - about;
    v.rotateBy(angle);
    return about + v;
}

// The box of a dragged label's frame, drawn turned about Q.
void labelingDrawTurnedBorder(ZcGiWorldDraw* draw, const ZcGeBoundBlock2d& box,
                              const ZcGePoint2d& q, double angle, double radius, int type,
                              double gap, bool border, bool mask, const ZcCmColor& borderColor,
                              const ZcDbObjectId& borderLinetype, int borderLineweight,
                              bool wipeout, const ZcCmColor& maskColor) {
    // The box stays parallel to the axes and a model transform does the turning. One flag decides
    // both the push and the pop, so the transform stack is left as it was found.
    const bool turned = std::fabs(angle) > 1e-12;
    if (turned)
        draw->geometry().pushModelTransform(
            ZcGeMatrix3d::rotation(angle, ZcGeVector3d::kZAxis, ZcGePoint3d(q.x, q.y, 0.0)));
    tqstDrawBoundBorder(draw, box, radius, type, gap, border, mask, borderColor, borderLinetype,
                        borderLineweight, wipeout, maskColor);
    if (turned) draw->geometry().popModelTransform();
}

}  // namespace

TQBS_DEFINE_RX_CLASS(TqDbLabeling, L"TqDbEntity", 3071, L"TQDBLABELING",
                     {L"TqStyles", L"Подписывание. Базовый класс", L"                        ",
                      kTqBsProductLabel, kTqBsCompanyProduct})

TqDbLabeling::TqDbLabeling() = default;

// Stores the ids directly and enters the label on no list; appendStyleReferences or the style
// setters do that, since a list entry needs the label's object id.
TqDbLabeling::TqDbLabeling(const ZcDbObjectId& style, const ZcDbObjectId& labelledObject)
    : m_idStyle(style), m_idLabeledObject(labelledObject) {}

// Giving a marker style also switches the marker on, which the other constructors leave off.
TqDbLabeling::TqDbLabeling(const ZcDbObjectId& style, const ZcDbObjectId& markerStyle,
                           const ZcDbObjectId& labelledObject)
    : m_idStyle(style),
      m_idLabeledObject(labelledObject),
      m_bUseMarker(true),
      m_idMarkerStyle(markerStyle) {}

// Goes through the setters so that this label leaves its old styles' lists and enters the new
// ones. Grip data is not copied: each label deletes the pointers it holds, and sharing them would
// delete them twice.
TqDbLabeling& TqDbLabeling::operator=(const TqDbLabeling& other) {
    if (this == &other) return *this;
    setStyleId(other.styleId());
    setMarkerStyleId(other.markerStyleId());
    m_idLabeledObject = other.labeledObject();
    m_bUseMarker = other.useMarker();
    m_markerLeaderAttachment = other.markerLeaderAttachment();
    m_eraseByOwner = other.m_eraseByOwner;
    return *this;
}

TqDbLabeling::~TqDbLabeling() {
    releaseGripData();
}

// Default placement for drawMarker, which takes position and angle from these virtual methods; a
// derived label overrides them to put its marker elsewhere.
ZcGePoint3d TqDbLabeling::markerPosition() const {
    return ZcGePoint3d(0.0, 0.0, 0.0);
}

double TqDbLabeling::markerAngle() const {
    return 0.0;
}

CString TqDbLabeling::labelTypeName() const {
    return L"Базовый стиль для всех подписей";
}

// Can be const because it alters the styles, not the label. The marker style takes part only while
// the marker is in use. It stops at the first style that cannot be opened, so an entry already
// made on the label style stays when the marker style fails.
bool TqDbLabeling::appendStyleReferences() const {
    assertReadEnabled();
    if (!m_idStyle.isNull() && labelingStyleList(m_idStyle, objectId(), true) != Zcad::eOk)
        return false;
    if (m_bUseMarker && !m_idMarkerStyle.isNull() &&
        labelingStyleList(m_idMarkerStyle, objectId(), true) != Zcad::eOk)
        return false;
    return true;
}

bool TqDbLabeling::removeStyleReferences() const {
    assertReadEnabled();
    if (!m_idStyle.isNull() && labelingStyleList(m_idStyle, objectId(), false) != Zcad::eOk)
        return false;
    if (m_bUseMarker && !m_idMarkerStyle.isNull() &&
        labelingStyleList(m_idMarkerStyle, objectId(), false) != Zcad::eOk)
        return false;
    return true;
}

ZcDbObjectId TqDbLabeling::styleId() const {
    assertReadEnabled();
    return m_idStyle;
}

// The old style's list must be handled before m_idStyle is overwritten, as the old id is lost
// afterwards. A null id just detaches the label. Passing the current id removes and re-enters the
// label. If both steps fail, the status of the removal is the one returned.
Zcad::ErrorStatus TqDbLabeling::setStyleId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    Zcad::ErrorStatus result = Zcad::eOk;
    if (!m_idStyle.isNull()) result = labelingStyleList(m_idStyle, objectId(), false);
    m_idStyle = id;
    if (!id.isNull()) {
        const Zcad::ErrorStatus es = labelingStyleList(id, objectId(), true);
        if (result == Zcad::eOk) result = es;
    }
    return result;
}

bool TqDbLabeling::useMarker() const {
    assertReadEnabled();
    return m_bUseMarker;
}

void TqDbLabeling::setUseMarker(const bool& use) {
    assertWriteEnabled();
    m_bUseMarker = use;
}

ZcDbObjectId TqDbLabeling::markerStyleId() const {
    assertReadEnabled();
    return m_idMarkerStyle;
}

// Follows the same order as setStyleId: leave the old marker style's list, store the id, enter the
// new list, and return the first failure.
Zcad::ErrorStatus TqDbLabeling::setMarkerStyleId(const ZcDbObjectId& id) {
    assertWriteEnabled();
    Zcad::ErrorStatus result = Zcad::eOk;
    if (!m_idMarkerStyle.isNull()) result = labelingStyleList(m_idMarkerStyle, objectId(), false);
    m_idMarkerStyle = id;
    if (!id.isNull()) {
        const Zcad::ErrorStatus es = labelingStyleList(id, objectId(), true);
        if (result == Zcad::eOk) result = es;
    }
    return result;
}

TqSt::MarkerLeaderAttachmentType TqDbLabeling::markerLeaderAttachment() const {
    assertReadEnabled();
    return m_markerLeaderAttachment;
}

void TqDbLabeling::setMarkerLeaderAttachment(const TqSt::MarkerLeaderAttachmentType& attachment) {
    assertWriteEnabled();
    m_markerLeaderAttachment = attachment;
}

ZcDbObjectId TqDbLabeling::labeledObject() const {
    assertReadEnabled();
    return m_idLabeledObject;
}

void TqDbLabeling::setLabeledObject(const ZcDbObjectId& id) {
    assertWriteEnabled();
    m_idLabeledObject = id;
}

void TqDbLabeling::connectToLabelStyle(TqDbLabelStyle*) {}

// A marker that is switched off, unset or cannot be opened is skipped silently, and the rest of
// the label is still drawn. The marker style's own rotation is added to the label's marker angle.
void TqDbLabeling::drawMarker(ZcGiWorldDraw* draw) const {
    if (!m_bUseMarker || m_idMarkerStyle.isNull()) return;
    ZcDbObjectPointer<TqDbMarkerStyle> marker(m_idMarkerStyle, ZcDb::kForRead);
    if (marker.openStatus() != Zcad::eOk) return;
    marker->drawMarker(markerPosition(), markerAngle() + marker->markerRotation(), draw);
}

// Writes the first-text flag into the layout it is given, so a caller that must not change the
// style passes a working copy, as drawLabelDragged does.
Zcad::ErrorStatus TqDbLabeling::drawLabelDefault(ZcGiWorldDraw* draw, TqDbLabelStyle* style,
                                                 ZcDbEntity* labelled, int marker, int oneMarker,
                                                 int* next) {
    drawMarker(draw);
    TqRsLabelLayout& layout = style->layout();
    const int count = layout.count();
    // Exactly the first text component is flagged 1 and later texts 0, with other kinds passed
    // over: for block, text, text the two texts get 1 and 0.
    bool first = true;
    for (int i = 0; i < count; ++i) {
        TqRsLabelEntity* component = layout.at(i);
        if (component->type() != TqSt::kLabelEntityText) continue;
        component->asText()->setFirstText(first ? 1 : 0);
        first = false;
    }
    // With one marker the components share a selection marker and next receives that same value.
    // Otherwise component i gets marker + i and next receives the first unused number: three
    // components from 5 use 5, 6 and 7, and next becomes 8.
    int reached = marker;
    if (oneMarker) {
        draw->subEntityTraits().setSelectionMarker(marker);
        for (int i = 0; i < count; ++i) layout.at(i)->drawEntity(draw, this, labelled, false);
    } else {
        for (int i = 0; i < count; ++i) {
            draw->subEntityTraits().setSelectionMarker(marker + i);
            layout.at(i)->drawEntity(draw, this, labelled, false);
        }
        reached = marker + count;
    }
    if (next) *next = reached;
    return Zcad::eOk;
}

// Works in two passes over a copy of the layout, because no text can be placed before the total
// height and the greatest width are known. In the arithmetic, H and X are lengths before scaling,
// while G, g, A, B, T, W, Dg and b are in drawing units.
Zcad::ErrorStatus TqDbLabeling::drawLabelDragged(ZcGiWorldDraw* draw, TqDbLabelStyle* style,
                                                 ZcDbEntity* entity,
                                                 const ZcArray<ZcGePoint2d>& points,
                                                 TqSt::ElementVisibility shelf, double angle,
                                                 int marker, ZcDbLayerTableRecord* layer,
                                                 bool oneMarker, int* next) {
    // The side on which the texts go is read from the first two points, so with fewer the label
    // falls back to its default form.
    if (points.length() < 2) return drawLabelDefault(draw, style, entity, marker, oneMarker, next);
    TqRsLabelDraggedState& state = style->draggedState();
    const double S = labelingScale(style);
    const ZcGePoint2d Q = points.last();
    const double H = state.textHeight().value();
    // The side is judged in user coordinates, so it follows the user's view in a turned coordinate
    // system. Equal x values count as left. The sign d then mirrors the horizontal distances.
    const bool right = TqUtCoordinateTransformation::transWCStoUCS(points[1]).x >
                       TqUtCoordinateTransformation::transWCStoUCS(points[0]).x;
    const double d = right ? 1.0 : -1.0;
    // A shelf value of 1 follows the style's setting, 2 shows the shelf regardless, and 0 hides
    // it.
    const bool withShelf = (state.leaderShelfVisibility().value() && shelf == 1) || shelf == 2;
    const double theta = TqUtCoordinateTransformation::transUCStoWCS(angle);

    // The composed form keeps the layout's own arrangement, with no frame, shelf or restacking. It
    // returns before drawMarker below, since drawLabelDefault already draws the marker.
    if (state.textDrawAsComposed().value()) {
        const std::unique_ptr<TqDbLabelStyle> copy = labelingWorkingCopy(style);
        return drawLabelDefault(draw, copy.get(), entity, marker, oneMarker ? 1 : 0, next);
    }

    drawMarker(draw);
    // Set early so that next has a value even when one marker is shared or no component survives
    // the first pass.
    if (next) *next = marker;
    // The heights, colours, anchors and offsets assigned below, and the removals, must not reach
    // the style, which other labels may use.
    const std::unique_ptr<TqDbLabelStyle> copy = labelingWorkingCopy(style);
    TqRsLabelLayout& layout = copy->layout();
    layout.orientationReference() = 1u;
    // A layout layer that cannot be opened (an erased one) leaves the texts
    // on the layer the label is drawn on, as the frame and the leader are.
    if (layer && !layout.layer().value().isNull()) {
        ZcDbObjectPointer<ZcDbLayerTableRecord> wanted(layout.layer().value(), ZcDb::kForRead);
        if (wanted.openStatus() != Zcad::eOk) layout.layer() = layer->objectId();
    }
    const unsigned int insertion = copy->featureData().locationIsertion();

    // First pass: what stays, and the measures of the texts.
    ZcArray<int> kept;
    // Kept parallel to the layout: each surviving component adds one entry here and one in kept,
    // so an index stays valid in all three.
    ZcArray<double> heights;  // by index in the copy's layout, 0 for other kinds
    int k = 0;
    // Counts and summed heights of the texts above the shelf (n0, h0) and below it (n1, h1); W is
    // the widest text.
    int n0 = 0, n1 = 0;
    double h0 = 0.0, h1 = 0.0, W = 0.0;
    // The loop header has no increment because removeAt moves the next component into position i;
    // stepping on would skip it.
    for (int i = 0; i < layout.count();) {
        TqRsLabelEntity* component = layout.at(i);
        if (!component->draggedVisibility().value() || !component->visibility().value()) {
            layout.removeAt(i);
            continue;
        }
        double height = 0.0;
        if (TqRsLabelEntityText* text = component->asText()) {
            text->height() = H;
            if (!state.textColorAsComposed().value()) text->color() = state.textColor().value();
            // One frame is drawn around the whole stack, so the texts' own borders are switched
            // off.
            text->borderVisibility() = false;
            text->lineweight() = state.textLineweight().value();
            // The texts share one anchor, so the offsets of the second pass count from a common
            // point and not from another component, which may have been removed.
            text->anchorEntity() = CString(TqSt::kLabelAnchorObject);
            text->anchorPoint() = insertion;
            text->angle() = 0.0;
            // The temporary entity is owned here and freed on each turn. It must be made after the
            // height is assigned, or the measures would belong to the composed text size.
            std::unique_ptr<ZcDbEntity> host(text->acadEntity());
            ZcDbMText* mtext = ZcDbMText::cast(host.get());
            // A text that yields no multiline text or has empty contents is removed before it is
            // counted, so it leaves no blank row or gap in the stack.
            if (!mtext || !mtext->contents() || !*mtext->contents()) {
                layout.removeAt(i);
                continue;
            }
            height = mtext->actualHeight();
            if (text->draggedShelfMode().value() == 0) {
                ++n0;
                h0 += height;
            } else {
                ++n1;
                h1 += height;
            }
            W = std::max(W, mtext->actualWidth());
        }
        heights.append(height);
        kept.append(k);
        ++k;
        ++i;
    }

    // Block metrics.
    const double G = 2.0 * H / 3.0 * S;
    const double g = G / 2.0;
    // Height of each half measured from the shelf line: two upper texts 3 high with G = 2 give A =
    // 2 + 1 + 6 = 9.
    const double A = n0 > 0 ? (n0 - 1) * G + g + h0 : h0;
    const double B = n1 > 0 ? (n1 - 1) * G + g + h1 : h1;
    // With texts in both halves the two half gaps add up to one full row gap. With one half empty
    // its neighbour's half gap separates nothing and is taken off, so the two upper texts above
    // give 9 - 1 = 8, which is 3 + 2 + 3.
    double T = A + B;
    if (n0 > 0 && n1 == 0) T -= g;
    if (n1 > 0 && n0 == 0) T -= g;
    const double Dg = state.borderGap().value() * S;
    const unsigned int attachment = state.leaderAttachment().value();
    const unsigned int borderType = state.borderType().value();
    // Signed distance from Q to the near edge of the texts, before scaling; it is multiplied by S
    // wherever it meets drawing units.
    double X = d * state.borderGap().value();
    if (state.borderVisibility().value() || state.maskVisibility().value()) {
        if (borderType == 1) {
            // Adds the same half text height that is passed to the frame as its radius.
            X += d * H / 2.0;
        } else if (borderType == 2) {
            // Treats the frame as a circle through the corners of the text block widened by a, and
            // finds how far from Q the texts must start for the circle to pass through Q. With w =
            // 3, a = 1 and T = 4, rho is 5; for y = 0 the texts start 5 - 3 = 2 away, and for y =
            // 3 they start 4 - 3 = 1 away.
            const double a = std::fabs(X * S);
            const double w = W / 2.0;
            double R = 0.0;
            if (withShelf) {
                // With a shelf the circle is centred at Q's height, so the taller half sets its
                // size and no height correction is needed.
                R = std::hypot(w + a, std::max(A, B) + a);
            } else {
                const double rho = std::hypot(w + a, T / 2.0 + a);
                // Height of Q above the centre of the block. These cases must agree with the
                // values of b chosen below, or the circle would miss Q.
                double y = 0.0;
                switch (attachment) {
                    case 0:
                        y = Dg + T / 2.0;
                        break;
                    case 1:
                        y = T / 2.0 - H / 2.0 * S;
                        break;
                    case 3:
                        y = H / 2.0 * S - T / 2.0;
                        break;
                    case 4:
                        y = -T / 2.0 - Dg;
                        break;
                    default:
                        break;
                }
                // The clamp keeps the square root defined when Q lies higher or lower than the
                // circle reaches; R is then 0.
                R = std::sqrt(std::max(0.0, rho * rho - y * y));
            }
            X = d * (R - w) / S;
        }
    }

    // Vertical place of the block relative to Q.
    double b = 0.0;
    switch (attachment) {
        case 0:
            b = -T - Dg;
            break;
        case 1:
            b = H / 2.0 * S - T;
            break;
        case 2:
            b = -T / 2.0;
            break;
        case 3:
            b = -(H / 2.0) * S;
            break;
        case 4:
            b = Dg;
            break;
        default:
            break;
    }

    // Second pass: the texts' places.
    const unsigned int justification = state.textJustification().value();
    const bool autoFlip = state.textUseAutoFlip().value();
    const unsigned int autoJustification = state.textAutoJustification().value();
    // Heights already consumed, row gaps included; the texts are stacked downwards in layout
    // order.
    double upperUsed = 0.0, lowerUsed = 0.0, allUsed = 0.0;
    for (int i = 0; i < layout.count(); ++i) {
        TqRsLabelEntityText* text = layout.at(i)->asText();
        if (!text) continue;
        const double h = heights[i];
        double y = 0.0;
        // y is the bottom of the text relative to Q. With A = 9, G = 2 and two upper texts 3 high,
        // y is 6 and then 1, leaving g = 1 above the shelf. Lower texts start g below it.
        if (withShelf) {
            if (text->draggedShelfMode().value() == 0) {
                y = A - upperUsed - h;
                upperUsed += h + G;
            } else {
                y = -g - lowerUsed - h;
                lowerUsed += h + G;
            }
        } else {
            // Without a shelf the upper or lower setting of a text is ignored and one stack runs
            // from top to bottom: b = -4 and T = 8 with two texts 3 high give 1 and then -4, which
            // is b again.
            y = b + T - allUsed - h;
            allUsed += h + G;
        }
        double x = X;
        unsigned int textAttachment = 6;
        if (!autoFlip) {
            // Justification is limited to 0, 1 or 2, and x moves to the left edge, middle or right
            // edge of the column to match attachment 6, 7 or 8. On the right, X = 1, W = 6, S = 1
            // and J = 1 give x = 4; on the left, X = -1 and J = 0 give x = -7.
            const double J = std::min(justification, 2u);
            textAttachment = static_cast<unsigned int>(J) + 6;
            x = right ? X + J * (W / S) / 2.0 : X - (2.0 - J) * (W / S) / 2.0;
        } else if (autoJustification == 1) {
            x = right ? X + W / S : X - W / S;
            textAttachment = right ? 8 : 6;
        } else {
            textAttachment = right ? 6 : 8;
        }
        text->attachment() = textAttachment;
        // Offsets are stored before scaling: x already is, while y was built from scaled measures
        // and is divided by S. The turn by theta makes the rows follow the label's angle.
        ZcGeVector2d v = TqUtCoordinateTransformation::transWCStoUCS(ZcGeVector2d(x, y / S));
        v.rotateBy(theta);
        text->offsetX() = v.x;
        text->offsetY() = v.y;
    }

    // Frame box.
    const double x0 = right ? Q.x + std::fabs(X) * S : Q.x - W - std::fabs(X) * S;
    double yLow = Q.y + b, yHigh = Q.y + b + T;
    if (withShelf) {
        // An empty half gets -g, which pulls that edge past the shelf line to the nearest text, so
        // the frame encloses just the rows present. The circular case needs equal halves, as its
        // radius was computed from the taller one.
        double up = n0 > 0 ? A : -g;
        double down = n1 > 0 ? B : -g;
        if (borderType == 2) up = down = std::max(A, B);
        yLow = Q.y - down;
        yHigh = Q.y + up;
    }
    const ZcGeBoundBlock2d box(ZcGePoint2d(x0, yLow), ZcGePoint2d(x0 + W, yHigh));
    const ZcCmColor borderColor =
        tqstConvertLogicalToRealColor(state.borderColor().value(), layer, this);
    const ZcDbObjectId borderLinetype =
        tqstConvertLogicalToRealLinetype(state.borderLinetype().value(), layer, this);
    const int borderLineweight = tqstConvertLogicalToRealLineweight(
        static_cast<int>(state.borderLineweight().value()), layer, this);
    const bool wipeout = state.maskWipeout().value();
    const ZcCmColor maskColor =
        wipeout ? tqstBackgroundColor(draw)
                : tqstConvertLogicalToRealColor(state.maskColor().value(), layer, this);
    // Drawn before the shelf and the components, because a mask drawn later would cover them.
    labelingDrawTurnedBorder(draw, box, Q, theta, H / 2.0 * S, static_cast<int>(borderType), Dg,
                             state.borderVisibility().value(), state.maskVisibility().value(),
                             borderColor, borderLinetype, borderLineweight, wipeout, maskColor);

    // Shelf line.
    if (withShelf) {
        ZcGiSubEntityTraits& traits = draw->subEntityTraits();
        traits.setTrueColor(
            tqstConvertLogicalToRealColor(state.leaderColor().value(), layer, this));
        traits.setLineType(
            tqstConvertLogicalToRealLinetype(state.leaderLinetype().value(), layer, this));
        traits.setLineWeight(static_cast<ZcDb::LineWeight>(tqstConvertLogicalToRealLineweight(
            static_cast<int>(state.leaderLineweight().value()), layer, this)));
        // The shelf spans the texts plus the same distance at both ends: X = 2, S = 1 and W = 6
        // give a length of 10. Its end is turned by hand, as the frame's transform has already
        // been popped.
        const ZcGePoint2d end =
            labelingRotated(ZcGePoint2d(Q.x + d * (2.0 * std::fabs(X) * S + W), Q.y), Q, theta);
        const ZcGePoint3d line[2] = {ZcGePoint3d(Q.x, Q.y, 0.0), ZcGePoint3d(end.x, end.y, 0.0)};
        draw->geometry().polyline(2, line, nullptr, -1);
    }

    // Components.
    const unsigned int passedReference = style->layout().orientationReference().value();
    if (oneMarker) draw->subEntityTraits().setSelectionMarker(marker);
    for (int i = 0; i < layout.count(); ++i) {
        TqRsLabelEntity* component = layout.at(i);
        // The reference belongs to the whole layout, so it is set again before each component:
        // texts use 1, the basis of their computed offsets, and other kinds keep the style's
        // value.
        layout.orientationReference() =
            component->type() == TqSt::kLabelEntityText ? 1u : passedReference;
        if (oneMarker) {
            component->drawEntity(draw, this, this, false);
        } else {
            draw->subEntityTraits().setSelectionMarker(marker + kept[i]);
            component->drawEntity(draw, this, this, true);
        }
    }
    // Here next receives the last marker used, such as 7 for three components starting at 5.
    if (!oneMarker && next && kept.length() > 0) *next = marker + kept.last();
    return Zcad::eOk;
}

Zcad::ErrorStatus TqDbLabeling::drawLabelLeaderLine(ZcGiWorldDraw* draw, TqDbLabelStyle* style,
                                                    ZcDbEntity* entity,
                                                    const ZcArray<ZcGePoint2d>& points,
                                                    double angle, TqSt::ElementVisibility indent,
                                                    ZcDbLayerTableRecord* layer) {
    // Later code reads the first two and the last two points, so a shorter list draws nothing and
    // counts as success.
    if (points.length() < 2) return Zcad::eOk;
    TqRsLabelDraggedState& state = style->draggedState();
    const double theta = TqUtCoordinateTransformation::transUCStoWCS(angle);
    const bool withIndent = indent == 1 || indent == 2;
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setTrueColor(tqstConvertLogicalToRealColor(state.leaderColor().value(), layer, entity));
    traits.setLineType(
        tqstConvertLogicalToRealLinetype(state.leaderLinetype().value(), layer, entity));
    traits.setLineWeight(static_cast<ZcDb::LineWeight>(tqstConvertLogicalToRealLineweight(
        static_cast<int>(state.leaderLineweight().value()), layer, entity)));
    ZcGePoint3dArray line;
    for (int i = 0; i < points.length(); ++i)
        line.append(ZcGePoint3d(points[i].x, points[i].y, 0.0));
    // Adds a vertex before the last point so that the final stretch runs along the label's angle.
    // From (0, 0) to (10, 5) with theta 0, indent 2 and scale 1 the line becomes (0, 0), (8, 5),
    // (10, 5). The sign sigma keeps the vertex on the side the leader comes from.
    if (withIndent) {
        const ZcGeVector3d D(std::cos(theta), std::sin(theta), 0.0);
        const int n = line.length();
        const ZcGePoint2d last = TqUtCoordinateTransformation::transWCStoUCS(points[n - 1]);
        const ZcGePoint2d before = TqUtCoordinateTransformation::transWCStoUCS(points[n - 2]);
        const double sigma = last.x > before.x ? 1.0 : -1.0;
        const ZcGePoint3d inserted =
            line[n - 1] - D * (sigma * state.leaderIndentSize().value() * labelingScale(style));
        line.insertAt(n - 1, inserted);
    }
    // Taken after the indent is inserted, since with two points the new vertex is line[1] and the
    // arrow must follow the segment actually drawn.
    const ZcGeVector3d first = line[1] - line[0];
    const double phi = std::atan2(first.y, first.x);
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    // Starts as the first point and is passed to the arrow drawing; the line then begins at the
    // resulting tail instead of the arrow's tip.
    ZcGePoint3d tail = line[0];
    tqstDrawArrow(draw, static_cast<int>(state.leaderArrowType().value()), line[0],
                  state.leaderArrowSize().value(), phi, tail, false,
                  tqobGetOutputScale(services ? services->workingDatabase() : nullptr));
    line[0] = tail;
    draw->geometry().polyline(line.length(), line.asArrayPtr(), nullptr, -1);
    return Zcad::eOk;
}

// Chooses the glyph from the kind stored in the grip's application data. A grip without that data,
// or with an unlisted kind, returns false and draws nothing. Kinds 3, 5 and 6 ignore the stored
// direction and use the x axis.
bool TqDbLabeling::grip_worldDraw(ZcDbGripData* grip, ZcGiWorldDraw* draw,
                                  const ZcDbObjectId& entityId, ZcDbGripOperations::DrawType type,
                                  ZcGePoint3d* imageGripPoint, double gripSize) {
    const auto* data = grip ? static_cast<const TqStLabelGripData*>(grip->appData()) : nullptr;
    if (!data) return false;
    int glyph = 0;
    ZcGeVector2d direction = data->direction;
    switch (data->kind) {
        case 0:
            glyph = 2;
            break;
        case 1:
        case 4:
            glyph = 5;
            break;
        case 2:
            glyph = 0;
            break;
        case 3:
            glyph = 1;
            direction = ZcGeVector2d(1.0, 0.0);
            break;
        case 5:
        case 6:
            glyph = 0;
            direction = ZcGeVector2d(1.0, 0.0);
            break;
        case 7:
            glyph = 3;
            break;
        default:
            return false;
    }
    return tqobGripWorldDraw(glyph, grip, draw, entityId, type, imageGripPoint, gripSize,
                             direction);
}

// The data must come from new, because releaseGripData deletes it. The pointer must not be freed
// elsewhere while it is held here.
void TqDbLabeling::keepGripData(TqStLabelGripData* data) const {
    m_gripData.append(data);
}

// Grips still holding these pointers would dangle, so call this once the grips are finished with.
// Emptying the array lets the destructor call it again without a double delete.
void TqDbLabeling::releaseGripData() const {
    for (int i = 0; i < m_gripData.length(); ++i) delete m_gripData[i];
    m_gripData.removeAll();
}

void TqDbLabeling::subGripStatus(ZcDb::GripStat status) {
    if (status == ZcDb::kGripsToBeDeleted) releaseGripData();
}

// While undoing, neither the base erase nor the list changes run. Otherwise the base class goes
// first, so a refused erase leaves the lists alone. A style that cannot be opened turns the result
// into eNotApplicable.
Zcad::ErrorStatus TqDbLabeling::subErase(bool erasing) {
    if (isUndoing()) return Zcad::eOk;
    const Zcad::ErrorStatus es = TqDbEntity::subErase(erasing);
    if (es != Zcad::eOk) return es;
    // Unerasing puts the label back on its styles' lists, so that a later
    // change of the style redraws it again.
    const bool done = erasing ? removeStyleReferences() : appendStyleReferences();
    return done ? Zcad::eOk : Zcad::eNotApplicable;
}

Zcad::ErrorStatus TqDbLabeling::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    // The order and types of these writes must match dwgInFields exactly. The styles are hard
    // pointers, which protect them from purging while a label refers to them; the labelled object
    // is a soft pointer, which does not.
    es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeHardPointerId(m_idStyle);
    filer->writeSoftPointerId(m_idLabeledObject);
    filer->writeBool(m_bUseMarker);
    filer->writeHardPointerId(m_idMarkerStyle);
    filer->writeUInt8(static_cast<std::uint8_t>(m_markerLeaderAttachment));
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbLabeling::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbEntity::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint32_t version = 0;
    es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    // Version 1 holds the style and the labelled object, and version 2 adds the marker fields;
    // reading version 1 leaves the marker members as they are. The ids are assigned directly
    // instead of through the setters, so loading does not open the styles or change their lists.
    if (version == 1 || version == 2) {
        ZcDbHardPointerId style;
        ZcDbSoftPointerId labelled;
        filer->readHardPointerId(&style);
        filer->readSoftPointerId(&labelled);
        m_idStyle = style;
        m_idLabeledObject = labelled;
    }
    if (version == 2) {
        bool use = false;
        ZcDbHardPointerId markerStyle;
        std::uint8_t attachment = 2;
        filer->readBool(&use);
        filer->readHardPointerId(&markerStyle);
        filer->readUInt8(&attachment);
        m_bUseMarker = use;
        m_idMarkerStyle = markerStyle;
        m_markerLeaderAttachment = static_cast<TqSt::MarkerLeaderAttachmentType>(attachment);
    }
    return filer->filerStatus();
}
