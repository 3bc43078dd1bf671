// The drawing of a node: the view dispatch, the base plan and 3D drawing,
// explosion, where a span crosses the node's outline, the inscription (its
// text, place, grip and drawing) and the frame of a text.
#include <cmath>
#include <memory>
#include <numbers>

#include "../internal/tqntdrawview.h"
#include "../internal/tqntplotrotation.h"
#include "tqnetworkobjects/tqdbnet.h"
#include "tqnetworkobjects/tqdbnetworklabel.h"
#include "tqnetworkobjects/tqdbnodescheme.h"
#include "tqnetworkobjects/tqdbvertex.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqobjects/tqobfunctions.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstcontent.h"
#include "tqstyles/tqstdraw.h"
#include "tqstyles/tqstcolors.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbextents.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbtextstyletablerecord.h"
#include "zrx/db/zdbwipeout.h"
#include "zrx/ed/zeducs.h"
#include "zrx/gi/zgiworlddraw.h"

namespace {

// Null while the host has no application services.
ZcDbDatabase* vertexDrawDatabase() {
    return zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase()
                                         : nullptr;
}

// A text style of the working database by name that is not a shape file
// and opens; false otherwise.
bool vertexDrawTextStyle(const CString& name, ZcDbObjectId& id) {
    if (name.IsEmpty()) return false;
    ZcDbObjectId found;
    if (tqdbGetTextStyleIdFromString(name, found) != Zcad::eOk) return false;
    ZcDbTextStyleTableRecord* record = nullptr;
    // The open only proves that the record can be read, so it is closed at once and just the id is
    // kept. On each failure the caller's id stays as it was, which drawInscription() relies on
    // when it tests for a null style.
    if (zcdbOpenObject(record, found, ZcDb::kForRead) != Zcad::eOk) return false;
    record->close();
    id = found;
    return true;
}

// The angle on screen of the display X axis, seen in world coordinates.
double vertexDrawScreenAngle() {
    // Both ends of the unit X vector are carried as points from the display system (2) to the
    // world system (0), and subtracting them cancels any shift of origin. If the results point
    // along (0, 1), the angle is π/2. The results start as the untransformed points, giving angle
    // 0.
    const ads_point origin{0.0, 0.0, 0.0};
    const ads_point unit{1.0, 0.0, 0.0};
    resbuf from{};
    from.restype = RTSHORT;
    from.resval.rint = 2;
    resbuf to{};
    to.restype = RTSHORT;
    to.resval.rint = 0;
    ads_point a{0.0, 0.0, 0.0};
    ads_point b{1.0, 0.0, 0.0};
    zcedTrans(origin, &from, &to, 0, a);
    zcedTrans(unit, &from, &to, 0, b);
    return std::atan2(b[1] - a[1], b[0] - a[0]);
}

// The host's own X axis of a plane with the normal (its arbitrary axis).
ZcGeVector3d vertexDrawPlaneXAxis(const ZcGeVector3d& normal) {
    // A normal within 1/64 of the Z axis is crossed with world Y, others with world Z, since
    // crossing nearly parallel vectors gives no steady direction. Normal (0, 0, 1) gives (1, 0,
    // 0), and (0, 0, -1) gives (-1, 0, 0). The threshold must match the host's, or texts turn.
    const ZcGeVector3d n = normal.normal();
    const ZcGeVector3d x = (std::fabs(n.x) < 1.0 / 64 && std::fabs(n.y) < 1.0 / 64)
                               ? ZcGeVector3d(0, 1, 0).crossProduct(n)
                               : ZcGeVector3d(0, 0, 1).crossProduct(n);
    return x.normal();
}

}  // namespace

// ---- Dispatch and base drawing

bool TqDbVertex::worldDraw(ZcGiWorldDraw* draw) {
    if (m_virtualMode || !draw) return true;
    // The lambdas call draw2d() and draw3d() virtually, so a node kind that overrides them is
    // drawn through this same dispatch.
    tqntDrawAsAsked(
        draw, m_pNet, [&] { draw2d(draw); }, [&] { draw3d(draw); });
    return true;
}

bool TqDbVertex::draw2d(ZcGiWorldDraw* draw) const {
    if (m_pNet && m_pNet->isNumberShaftVisible() && m_drawNumber) drawInscription(draw);
    // The scheme pointer is used without a null test: a node has to own a scheme object even when
    // that scheme is undefined. It is drawn after the inscription, whose mask therefore cannot
    // cover it.
    if (m_pScheme->isDefined() && m_pNet && m_pNet->isViewNodeScheme()) m_pScheme->draw2d(draw);
    return true;
}

bool TqDbVertex::draw3d(ZcGiWorldDraw* draw) const {
    if (m_pNet && m_pNet->isNumberShaftVisible() && m_drawNumber) drawInscription(draw);
    return true;
}

void TqDbVertex::recordDrawing(ZcArray<void*>& entities, bool plan) const {
    TqGiWorldDraw recorder;
    // The recorder takes the network's properties before any drawing, so they are the starting
    // state for what the node draws.
    if (m_pNet) recorder.setInitialProps(m_pNet);
    if (plan)
        draw2d(&recorder);
    else
        draw3d(&recorder);
    recorder.entityArray(entities);
}

Zcad::ErrorStatus TqDbVertex::explode(ZcArray<void*>& entities, int plan) {
    // This bypasses worldDraw(), so the plan flag and not the view picks the drawing. The answer
    // is eOk even when nothing was recorded.
    recordDrawing(entities, plan != 0);
    return Zcad::eOk;
}

// ---- Where a span crosses the outline

int TqDbVertex::getIntersectPoint(ZcGePoint2d start, ZcGePoint2d end, double bulge,
                                  ZcGePoint2dArray& points) {
    // A node without a network counts as plan.
    const bool plan = !m_pNet || m_pNet->is2dMode();
    const int schemes = m_pNet ? m_pNet->isViewNodeScheme() : 0;
    // The network's scheme switch and the node's virtual mode are changed only for the recording
    // and put back straight after it. An early return added between here and the restoring lines
    // would leave both changed.
    if (m_pNet) m_pNet->setViewNodeScheme(0);
    const bool virtualMode = m_virtualMode;
    m_virtualMode = false;
    ZcDbVoidPtrArray captured;
    recordDrawing(captured, plan);
    m_virtualMode = virtualMode;
    if (m_pNet) m_pNet->setViewNodeScheme(schemes);

    ZcArray<ZcDbEntity*> outline;
    for (int i = 0; i < captured.length(); ++i)
        outline.append(static_cast<ZcDbEntity*>(captured[i]));
    // The projected entities replace the recorded ones, which are deleted first. From here on the
    // list owns whichever set it holds, so the one delete loop at the end serves both cases.
    if (!plan && m_pNet) {
        ZcArray<ZcDbEntity*> flat;
        m_pNet->projection(outline, flat);
        for (int i = 0; i < outline.length(); ++i) delete outline[i];
        outline = flat;
    }

    // The span becomes a two-vertex polyline, with parameter 0 at the start and 1 at the end.
    // Parameters order the crossings along the course, also on an arc, where straight distance
    // from the start could mislead.
    ZcDbPolyline span;
    span.addVertexAt(0, start, bulge);
    span.addVertexAt(1, end, 0.0);
    bool found = false;
    double firstParam = 0.0, lastParam = 0.0;
    ZcGePoint3d first, last;
    for (int i = 0; i < outline.length(); ++i) {
        ZcDbEntity* entity = outline[i];
        if (!entity || ZcDbMText::cast(entity) || ZcDbWipeout::cast(entity)) continue;
        ZcGePoint3dArray crossings;
        if (span.intersectWith(entity, ZcDb::kOnBothOperands, crossings) != Zcad::eOk) continue;
        for (int k = 0; k < crossings.length(); ++k) {
            ZcGePoint3d p = crossings[k];
            // The span lies at elevation 0, and a point off the curve has no parameter, so the
            // crossing is brought down to it first.
            p.z = 0.0;
            double param = 0.0;
            if (span.getParamAtPoint(p, param) != Zcad::eOk) continue;
            // Keeps the lowest and highest parameter over all entities. Crossings at 0.7, 0.2 and
            // 0.5 set both to 0.7, then lower the first to 0.2, then change nothing, leaving 0.2
            // and 0.7.
            if (!found || param < firstParam) {
                firstParam = param;
                first = p;
            }
            if (!found || param > lastParam) {
                lastParam = param;
                last = p;
            }
            found = true;
        }
    }
    for (int i = 0; i < outline.length(); ++i) delete outline[i];
    if (!found) return 0;
    points.append(ZcGePoint2d(first.x, first.y));
    // A single crossing makes first and last equal, so it is appended once. The answer 1 means
    // found and is not the number of points.
    if (first.distanceTo(last) > 1e-10) points.append(ZcGePoint2d(last.x, last.y));
    return 1;
}

// ---- Inscription text

CString TqDbVertex::contentWithNodeValues(const CString& content) const {
    TqStFeatureData data;
    // layout_data is shared by all nodes and names the current one while the content is expanded,
    // so it must be set before the label calls and cleared after them. An expansion started inside
    // another would clear the outer one's node.
    TqDbNetworkLabel::layout_data.vertex = const_cast<TqDbVertex*>(this);
    TqDbNetworkLabel::connectToLabelStyleDataVertex(data);
    const CString text = tqstContentToDisplay(content, &data);
    TqDbNetworkLabel::layout_data.vertex = nullptr;
    return text;
}

CString TqDbVertex::textInscription() const {
    // Empty text also tells drawInscription() and getGripPoints() that there is nothing to draw or
    // grip.
    if (m_virtualMode || !m_pNet || !m_pNet->isNumberShaftVisible() || !m_drawNumber)
        return CString();
    const TypeVertexNumber kind = typeVertexNumber();
    if (kind == kNumberNone) return CString();
    TqDbNet::PrefixMap prefixes;
    m_pNet->getPrefixMap(prefixes);
    CString content;
    prefixes.Lookup(kind, content);
    return contentWithNodeValues(content);
}

CString TqDbVertex::tooltip(const CString& content) const {
    return contentWithNodeValues(content);
}

// ---- Inscription place and grip

double TqDbVertex::outputScale() {
    return tqobGetOutputScale(vertexDrawDatabase());
}

void TqDbVertex::lengthenInscription(double amount) {
    const double length = m_inscription.length();
    // A vector of no length has no direction to grow along.
    if (length <= 0.0) return;
    // The unit vector times the amount is added: (3, 0, 0) with 2 becomes (5, 0, 0). A negative
    // amount shortens, and one beyond the length reverses the direction: with -4 the result is
    // (-1, 0, 0).
    m_inscription += m_inscription / length * amount;
}

ZcGePoint3d TqDbVertex::pointInscription() const {
    const ZcGePoint2d plan = coordinate2d();
    ZcGePoint3d base(plan.x, plan.y, zTop());
    if (m_pScheme->isDefined() && m_pNet && m_pNet->isViewNodeScheme()) {
        const ZcGeVector2d offset = m_pScheme->offsetVector();
        base.x += offset.x;
        base.y += offset.y;
    }
    // Only the inscription vector is scaled, not the scheme's offset. A node at (10, 20) with
    // vector (2, 0, 0) and scale 0.5 puts the text at x 11.
    ZcGePoint3d point = base + m_inscription * outputScale();
    if (m_pNet && m_pNet->is2dMode()) point.z = 0.0;
    return point;
}

void TqDbVertex::setPointInscription(const ZcGePoint3d& point) {
    const ZcGePoint2d plan = coordinate2d();
    m_inscription = ZcGeVector3d(point.x - plan.x, point.y - plan.y, point.z - zTop());
}

int TqDbVertex::getGripPoints(ZcGePoint3dArray& points, ZcArray<int>* gripTypes,
                              ZcGeVector2dArray* directions, ZcArray<int>* kinds,
                              ZcArray<int>* ids) const {
    if (m_virtualMode || textInscription().IsEmpty()) return 1;
    // The arrays passed in each gain one entry, so entries of equal index describe the same grip
    // if they came in with equal lengths.
    points.append(pointInscription());
    if (gripTypes) gripTypes->append(2);
    if (directions) directions->append(ZcGeVector2d(1.0, 0.0));
    if (kinds) kinds->append(0);
    if (ids) ids->append(0);
    return 0;
}

int TqDbVertex::moveGripPoint(const ZcArray<int>&, const ZcGeVector3d& offset) {
    // Dividing undoes the scaling in pointInscription(), so the text follows the cursor: at scale
    // 0.5 a drag of (1, 0, 0) adds (2, 0, 0) to the vector, which shows as a move of 1.
    m_inscription += offset / outputScale();
    return 0;
}

// ---- Inscription drawing

bool TqDbVertex::drawInscription(ZcGiWorldDraw* draw) const {
    if (m_virtualMode || !draw) return true;
    const CString text = textInscription();
    if (text.IsEmpty()) return true;

    double angle = vertexDrawScreenAngle();
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setColor(static_cast<std::uint16_t>(m_inscriptionColorIndex));
    // A plotted layout turns its sheet: the text turns back with it.
    if (draw->context() && draw->context()->isPlotGeneration())
        angle -= tqntPlotRotation(draw->context()->database()) * (std::numbers::pi / 2);

    ZcGePoint3d up(0.0, 0.0, 1.0);
    tqutTransToWcs(up);
    ZcGeVector3d normal(0.0, 0.0, 1.0);
    if (up.z < 0) {
        // With this normal the plane's X axis is (-1, 0, 0) and its Y axis (0, 1, 0), so the angle
        // is mirrored to keep the reading direction: 30° becomes 150°, which gives (0.87, 0.5),
        // again 30° in plan.
        normal = ZcGeVector3d(0.0, 0.0, -1.0);
        angle = std::numbers::pi - angle;
    }
    // The normal set for the network class overrides both choices above, while the angle keeps the
    // value it has by now.
    if (TqDbNet::m_bUseRotate && !TqDbNet::m_objUCSNormal.isZeroLength())
        normal = TqDbNet::m_objUCSNormal;

    ZcDbObjectId style;
    if (!m_pNet || !vertexDrawTextStyle(m_pNet->textStyle(), style))
        vertexDrawTextStyle(CString(L"STANDARD"), style);

    ZcDbMText inscription;
    inscription.setContents(text);
    if (!style.isNull()) inscription.setTextStyle(style);
    const double height =
        m_pNet ? m_pNet->vertexNumberTextHeight() * m_pNet->linetypeScale() * outputScale() : 0.0;
    // Without a network the height is 0 and the text keeps its default height.
    if (height > 0) inscription.setTextHeight(height);
    // The host's multiline text lies in the XY plane: the turn in the plane
    // of the normal becomes the direction it reads along in plan.
    const ZcGeVector3d xAxis = vertexDrawPlaneXAxis(normal);
    const ZcGeVector3d yAxis = normal.normal().crossProduct(xAxis);
    const ZcGeVector3d along = xAxis * std::cos(angle) + yAxis * std::sin(angle);
    // A direction standing upright has no length in plan and cannot be read along, so the text
    // then keeps its default direction.
    if (std::hypot(along.x, along.y) > 1e-12)
        inscription.setDirection(ZcGeVector3d(along.x, along.y, 0.0));
    inscription.setColorIndex(static_cast<std::uint16_t>(m_inscriptionColorIndex));
    inscription.setAttachment(ZcDbMText::kMiddleCenter);
    inscription.setLocation(pointInscription());
    const ZcDbObjectId layerId = traits.layerId();
    if (!layerId.isNull()) inscription.setLayer(layerId);

    // Without its layer record the text is drawn without its mask.
    ZcDbLayerTableRecord* layer = nullptr;
    // The mask is drawn before the text so that it lies beneath it. The layer record stays open
    // while its colour, linetype and line weight are read, and must be closed on every way out of
    // this block.
    if (!layerId.isNull() && zcdbOpenObject(layer, layerId, ZcDb::kForRead) == Zcad::eOk) {
        const bool asWipeout = true;
        tqstDrawMTextBorder(draw, &inscription, 0, 0.1, false, true, layer->color(),
                            layer->linetypeObjectId(), layer->lineWeight(), asWipeout,
                            tqstBackgroundColor(draw));
        layer->close();
    }
    tqstDrawMText(draw, &inscription);
    return true;
}

void TqDbVertex::drawTextBound(ZcDbMText* text, ZcGiWorldDraw* draw) const {
    if (!text || !draw) return;
    ZcDbExtents extents;
    if (text->getGeomExtents(extents) != Zcad::eOk) return;
    const CString contents = text->contents();
    // Text such as blanks can have contents but no size, so "O" is measured in its place. The
    // contents are put back before the status is tested, so the caller's text is unchanged on
    // failure too.
    if (extents.minPoint().isEqualTo(extents.maxPoint()) && !contents.IsEmpty()) {
        text->setContents(L"O");
        const Zcad::ErrorStatus es = text->getGeomExtents(extents);
        text->setContents(contents);
        if (es != Zcad::eOk) return;
    }
    const ZcGePoint3d& lo = extents.minPoint();
    const ZcGePoint3d& hi = extents.maxPoint();
    ZcDbPolyline frame;
    // The frame follows the extents, not the text's direction, so turned text gets a larger
    // upright box. Its elevation is not set, so it lies at z 0 whatever the text's height.
    frame.addVertexAt(0, ZcGePoint2d(lo.x, lo.y));
    frame.addVertexAt(1, ZcGePoint2d(lo.x, hi.y));
    frame.addVertexAt(2, ZcGePoint2d(hi.x, hi.y));
    frame.addVertexAt(3, ZcGePoint2d(hi.x, lo.y));
    frame.setClosed(true);
    draw->geometry().pline(frame);
}
