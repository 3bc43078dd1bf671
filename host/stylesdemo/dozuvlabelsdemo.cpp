/*
 * Four demonstrations draw arrows, framed texts, label layouts, label texts and manhole labels
 * into a TqGiWorldDraw recorder, and what it recorded is then added to model space. The layout and
 * text demonstrations share g_demoLabelVertices and g_demoLabelIndex: both refill the array, then
 * use the index as loop counter, and the callbacks read the two because they receive no context.
 * The manhole labels pass their data in the same way, through globals set for a draw. The labelled
 * polylines, the arc and the rings are kept apart from the recorder, so the functions add or
 * delete them themselves.
 */
#include "dozuvstylesdemo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "dozuvdemomodelspace.h"
#include "host/demokit/dozuvdemodrawing.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqstyles/tqstdraw.h"
#include "tqstyles/tqstfeaturedata.h"
#include "tqstyles/tqstvalue.h"
#include "zrx/db.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

DOZUV_DEMO_ENTRY(dozuvLabelPrimitivesDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    TqGiWorldDraw::rxInit();
    TqGiWorldDraw draw;
    ZcGiSubEntityTraits& traits = draw.subEntityTraits();
    constexpr double kAngle = 0.3927;  // 22.5°
    for (int kind = 1; kind <= 17; ++kind) {
        // Six arrows to a row, 12 apart: kind 8 lands in column 1 of row 1 at (12, -12), and kind
        // 17 in column 4 of row 2 at (48, -24).
        const ZcGePoint3d p(12.0 * ((kind - 1) % 6), -12.0 * ((kind - 1) / 6), 0);
        traits.setColor(static_cast<std::uint16_t>(1 + kind % 6));
        ZcGePoint3d connection;
        tqstDrawArrow(&draw, kind, p, 4.0, kAngle, connection, true, 1.0);
        const ZcGePoint3d leader[2] = {
            connection, connection + ZcGeVector3d(std::cos(kAngle), std::sin(kAngle), 0) * 5.0};
        draw.geometry().polyline(2, leader);
    }
    traits.setColor(7);
    ZcCmColor red, white;
    red.setRGB(255, 0, 0);
    white.setRGB(255, 255, 255);
    const bool noWipeout = false;
    // The doubled backslash puts \P into the contents, the MText code for a new paragraph, so the
    // second frame encloses two lines.
    const wchar_t* texts[2] = {L"Прямоугольная рамка", L"Скруглённая\\Pрамка"};
    // The loop counter picks the text, the border kind and the place: 0 is the rectangular frame
    // at x = 15, 1 the rounded one at x = 55. The text objects live for one round and are not
    // added to the drawing themselves; what their drawing recorded is.
    for (int border = 0; border < 2; ++border) {
        ZcDbMText text;
        text.setContents(texts[border]);
        text.setTextHeight(2.0);
        text.setAttachment(ZcDbMText::kMiddleCenter);
        text.setLocation(ZcGePoint3d(15 + 40 * border, -45, 0));
        tqstDrawMTextBorder(&draw, &text, border, 1.0, true, false, red, ZcDbObjectId::kNull, 50,
                            noWipeout, white);
        tqstDrawMText(&draw, &text);
    }
    tqstDrawBoundBorder(&draw, ZcGeBoundBlock2d(ZcGePoint2d(-5, -65), ZcGePoint2d(15, -55)), 2.0, 1,
                        1.0, true, false, red, ZcDbObjectId::kNull, 50, noWipeout, white);
    ZcDbHatch hatch;
    hatch.setPattern(ZcDbHatch::kPreDefined, L"solid");
    ZcGePoint2dArray square, half;
    ZcGeDoubleArray flat, bulged;
    for (const ZcGePoint2d& q :
         {ZcGePoint2d(30, -65), ZcGePoint2d(34, -65), ZcGePoint2d(34, -61), ZcGePoint2d(30, -61)}) {
        square.append(q);
        flat.append(0.0);
    }
    // A bulge is the tangent of a quarter of the arc's angle, so 1.0 means a half circle. It runs
    // counterclockwise from (40, -63) to (44, -63) with radius 2, down through (42, -65); the 0.0
    // of the second point closes the loop with a straight line. Points and bulges pair up by
    // position.
    half.append(ZcGePoint2d(40, -63));
    half.append(ZcGePoint2d(44, -63));
    bulged.append(1.0);
    bulged.append(0.0);
    hatch.appendLoop(2, square, flat);
    hatch.appendLoop(2, half, bulged);
    traits.setColor(5);
    tqstDrawHatch(&draw, &hatch);

    const int added = dozuvAddCaptured(db, draw);
    if (added < 0) return -1;
    run.report.push_back(L"  17 arrow kinds, 2 framed texts, a rounded box and a solid hatch");
    return added;
}

// ---- Label layouts

#include "tqstyles/tqdblabelstyle.h"
#include "tqstyles/tqrslabelentity.h"
#include "tqstyles/tqrslabellayout.h"

namespace {

// A demonstration component: a segment of a length along its anchor's
// direction, shifted along and across it, answering the line kind's points.
class DemoLabelSegment : public TqRsLabelEntity {
public:
    DemoLabelSegment(const wchar_t* name, double length, double along, double across,
                     std::uint16_t colorIndex)
        : m_length(length), m_along(along), m_across(across) {
        setName(name);
        m_anchorName = CString(TqSt::kLabelAnchorObject);
        m_color.setColorIndex(colorIndex);
    }
    DemoLabelSegment(const DemoLabelSegment&) = default;
    TqSt::LabelEntityType type() const override { return TqSt::kLabelEntityLine; }
    TqRsLabelEntity* clone() const override { return new DemoLabelSegment(*this); }
    int isAnchor(const CString& name) const override { return m_anchorName == name ? 1 : 0; }
    // A segment that hung on the named component falls back to the labelled object; one anchored
    // elsewhere is left as it is.
    void removeAnchor(const CString& name) override {
        if (m_anchorName == name) resetAnchorToObject(m_anchorName, m_anchorPoint);
    }
    int checkAnchor(const CString& name) const override {
        return checkAnchorThrough(m_anchorName.value(), name);
    }
    // The point is stored after setAnchor has accepted the name, so a refusal, returned as 0, does
    // not pair the old anchor with a point meant for the new one.
    int anchorTo(const CString& name, unsigned int point) {
        const int set = setAnchor(m_anchorName, m_anchorPoint, name);
        if (set) m_anchorPoint = point;
        return set;
    }
    CString anchorName() const { return m_anchorName.value(); }
    unsigned int anchorPoint() const { return m_anchorPoint.value(); }

    ZcGeVector2d acadDirection() const override {
        ZcGePoint2d p;
        ZcGeVector2d d;
        resolveAnchor(m_anchorName.value(), m_anchorPoint.value(), p, d);
        // A zero vector cannot be normalised, so an anchor without a direction counts as pointing
        // along X.
        return d.isZeroLength() ? ZcGeVector2d(1, 0) : d.normal();
    }
    // The point is worked out anew on each call, so nothing has to be refreshed when the index or
    // the anchor changes. With the anchor at (0, 0) pointing along X and a scale of 1, a segment
    // of length 12, along 0 and across 3 starts at (0, 3), has its middle at (6, 3) and ends at
    // (12, 3).
    ZcGePoint2d acadPointLocation(unsigned char code) const override {
        ZcGePoint2d p;
        ZcGeVector2d d;
        if (!resolveAnchor(m_anchorName.value(), m_anchorPoint.value(), p, d)) return p;
        d = d.isZeroLength() ? ZcGeVector2d(1, 0) : d.normal();
        // The direction turned a quarter counterclockwise: (1, 0) gives (0, 1), so a positive
        // across shifts to the left and a negative one to the right.
        const ZcGeVector2d left(-d.y, d.x);
        const double s = scaleFactor();
        const ZcGePoint2d start = p + d * (m_along * s) + left * (m_across * s);
        switch (code) {
            case kAnchorStart:
                return start;
            case kAnchorMiddle:
                return start + d * (m_length * s / 2);
            case kAnchorEnd:
                return start + d * (m_length * s);
            default:
                return undefinedPoint();
        }
    }
    void drawEntity(ZcGiWorldDraw* draw, ZcDbEntity* drawn, ZcDbEntity*, bool) override {
        ZcDbObjectId layer;
        if (!prepareTraits(draw, drawn, m_color, ZcDbObjectId(), -1, layer)) return;
        const ZcGePoint2d a = acadPointLocation(kAnchorStart);
        if (isUndefined(a)) return;
        const ZcGePoint2d b = acadPointLocation(kAnchorEnd);
        const ZcGePoint3d points[2] = {ZcGePoint3d(a.x, a.y, 0), ZcGePoint3d(b.x, b.y, 0)};
        draw->geometry().polyline(2, points, nullptr, -1);
    }

private:
    // Name and point belong together: for the labelled object the point is a location number such
    // as 1, for another component one of the kAnchor codes.
    TqStPropertyString m_anchorName;
    TqStPropertyEnum m_anchorPoint{0u};
    ZcCmColor m_color;
    double m_length, m_along, m_across;
};

// The labelled polyline's vertices and the label being drawn.
ZcGePoint2dArray g_demoLabelVertices;
int g_demoLabelIndex = 0;

int demoLabelLocation(unsigned int number, ZcGePoint2d& point, const TqRsLabelEntity*) {
    if (number != 1 || g_demoLabelIndex >= g_demoLabelVertices.length()) return 0;
    point = g_demoLabelVertices[g_demoLabelIndex];
    return 1;
}

int demoLabelDirection(ZcGeVector2d& direction, unsigned int) {
    const int n = g_demoLabelVertices.length();
    if (n < 2) return 0;
    // The last vertex has no leg of its own and takes the one that ends there: with 4 vertices
    // index 3 is lowered to 2. Fewer than 2 vertices have no leg, hence the test before this.
    const int i = std::min(g_demoLabelIndex, n - 2);
    direction = g_demoLabelVertices[i + 1] - g_demoLabelVertices[i];
    return 1;
}

CString demoLabelPoint(const ZcGePoint2d& p) {
    CString text;
    text.Format(L"(%.2f, %.2f)", p.x, p.y);
    return text;
}

}  // namespace

// A label style whose layout holds three segments anchored to one another
// and to the labelled polyline's vertices, drawn at every vertex but the
// last; the polyline and the labels are added to the drawing.
DOZUV_DEMO_ENTRY(dozuvLabelLayoutDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    TqGiWorldDraw::rxInit();
    ZcDbDatabase* previous = zcdbHostApplicationServices()->workingDatabase();
    zcdbHostApplicationServices()->setWorkingDatabase(db);
    g_demoLabelVertices.setLogicalLength(0);
    for (const ZcGePoint2d& p :
         {ZcGePoint2d(0, 0), ZcGePoint2d(40, 10), ZcGePoint2d(70, 40), ZcGePoint2d(110, 40)})
        g_demoLabelVertices.append(p);

    TqDbLabelStyle style;
    TqRsLabelLayout& layout = style.layout();
    layout.useScale() = false;
    TqStFeatureData& data = style.featureData();
    data.locationAppend(L"Вершина", 1, true);
    data.setFeatureGetLocationFunc(&demoLabelLocation);
    data.setFeatureGetDirectionOnLocationFunc(&demoLabelDirection);
    // The numbers are length, shift along, shift across and colour. For an anchor at (0, 0) along
    // X and a scale of 1, the stem runs from (0, 3) to (12, 3), the tail from there to (18, 3),
    // and under, hung on the stem's middle (6, 3), from (2, -3) to (10, -3).
    auto* stem = new DemoLabelSegment(L"Основа", 12, 0, 3, 1);
    auto* tail = new DemoLabelSegment(L"Продолжение", 6, 0, 0, 3);
    auto* under = new DemoLabelSegment(L"Подставка", 8, -4, -6, 5);
    for (DemoLabelSegment* c : {stem, tail, under}) layout.append(c);
    stem->anchorTo(TqSt::kLabelAnchorObject, 1);
    tail->anchorTo(L"Основа", TqRsLabelEntity::kAnchorEnd);
    under->anchorTo(L"Основа", TqRsLabelEntity::kAnchorMiddle);
    // The variable holds what anchorTo returned, so 0 means refused and a nonzero value means
    // accepted. The tail already hangs on the stem; anchoring the stem to the tail would leave
    // neither with a point to start from.
    const int refused = stem->anchorTo(L"Продолжение", TqRsLabelEntity::kAnchorStart);

    for (int i = 0; i < layout.count(); ++i) {
        auto* c = static_cast<DemoLabelSegment*>(layout.at(i));
        CString line;
        line.Format(L"  %s: anchored to %s at %u", c->name().GetString(),
                    c->anchorName().GetString(), c->anchorPoint());
        run.report.push_back(line.GetString());
    }
    run.report.push_back(refused ? L"  a cycle was accepted"
                                 : L"  anchoring Основа to Продолжение is refused: a cycle");

    auto* polyline = new ZcDbPolyline;
    for (int i = 0; i < g_demoLabelVertices.length(); ++i)
        polyline->addVertexAt(static_cast<unsigned>(i), g_demoLabelVertices[i]);
    polyline->setDatabaseDefaults(db);
    TqGiWorldDraw draw;
    for (g_demoLabelIndex = 0; g_demoLabelIndex + 1 < g_demoLabelVertices.length();
         ++g_demoLabelIndex) {
        layout.drawLayout(&draw, polyline);
        CString line;
        // Resolved again through the chain of anchors, so it has to be read before the index moves
        // on. For the first leg, direction (0.970, 0.243), the end lies 18 along and 3 to the
        // left, which is (16.73, 7.28) at a scale of 1.
        line.Format(
            L"  label %d: Продолжение ends at %s", g_demoLabelIndex + 1,
            demoLabelPoint(tail->acadPointLocation(TqRsLabelEntity::kAnchorEnd)).GetString());
        run.report.push_back(line.GetString());
    }
    style.disconnectFeatureData();
    zcdbHostApplicationServices()->setWorkingDatabase(previous);

    int added = dozuvAddCaptured(db, draw);
    // The helper has deleted the recorded entities, but the polyline was not passed to it and is
    // released here.
    if (added < 0) {
        delete polyline;
        return -1;
    }
    // The helper has closed its own pointer to the record by now, so it can be opened for writing
    // again. A refused polyline is deleted and left out of the count; the labels stay.
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    if (ms.openStatus() == Zcad::eOk && ms->appendZcDbEntity(polyline) == Zcad::eOk) {
        polyline->close();
        ++added;
    } else {
        delete polyline;
    }
    return added;
}

// ---- Label texts

#include "tqstyles/tqrslabelentitytext.h"
#include "tqstyles/tqstvaluedouble.h"
#include "tqstyles/tqstvaluestring.h"

namespace {

// The values of the vertex being labelled: its number and the length and
// direction of the leg that starts there.
int demoLabelTextValue(const CString& name, COleVariant& value, const TqStValue*) {
    const int n = g_demoLabelVertices.length();
    if (g_demoLabelIndex + 1 >= n) return 0;
    const ZcGeVector2d leg =
        g_demoLabelVertices[g_demoLabelIndex + 1] - g_demoLabelVertices[g_demoLabelIndex];
    if (name == L"Номер") {
        CString text;
        text.Format(L"В%d", g_demoLabelIndex + 1);
        value = COleVariant(text);
        return 1;
    }
    if (name == L"Длина") {
        // Passed on unrounded, about 41.231 for the leg from (0, 0) to (40, 10); how it is written
        // is left to the field in the text.
        value = COleVariant(leg.length());
        return 1;
    }
    // A name not known here, such as Уклон, gets 0: there is no value, and its field is left out.
    return 0;
}

// Shared by the text and manhole demonstrations: appends the text before anchoring it to the
// labelled object and hands back a pointer for further settings. The layout keeps the text, so the
// callers do not delete it.
TqRsLabelEntityText* demoLabelText(TqRsLabelLayout& layout, const wchar_t* contents,
                                   TqSt::TextAttachmentType attachment, double offsetY) {
    auto* text = new TqRsLabelEntityText();
    text->contents() = CString(contents);
    text->attachment() = static_cast<std::uint32_t>(attachment);
    text->offsetY() = offsetY;
    layout.append(text);
    text->setAnchorEntity(TqSt::kLabelAnchorObject);
    return text;
}

// The labelled arc of the curved texts: centre (75, -60), radius 40, and
// the point of the label at its middle (its top).
constexpr double kDemoArcRadius = 40.0;
const ZcGePoint2d kDemoArcCentre(75, -60);

int demoArcLocation(unsigned int number, ZcGePoint2d& point, const TqRsLabelEntity*) {
    if (number != 1) return 0;
    // The top of the circle, (75, -60) + (0, 40) = (75, -20), where the tangent runs along X, as
    // demoArcDirection answers.
    point = kDemoArcCentre + ZcGeVector2d(0, kDemoArcRadius);
    return 1;
}

int demoArcDirection(ZcGeVector2d& direction, unsigned int) {
    direction = ZcGeVector2d(1, 0);
    return 1;
}

int demoArcValue(const CString& name, COleVariant& value, const TqStValue*) {
    if (name != L"Радиус") return 0;
    value = COleVariant(kDemoArcRadius);
    return 1;
}

}  // namespace

// A label style of texts along a polyline: the vertex number in a rounded
// frame above each leg, the leg's length under it on a mask, a diameter
// note whose "$" becomes "Ø", and a field without a value left out; the
// texts are drawn at every vertex but the last and added to the drawing.
DOZUV_DEMO_ENTRY(dozuvLabelTextsDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    TqGiWorldDraw::rxInit();
    ZcDbDatabase* previous = zcdbHostApplicationServices()->workingDatabase();
    zcdbHostApplicationServices()->setWorkingDatabase(db);
    g_demoLabelVertices.setLogicalLength(0);
    for (const ZcGePoint2d& p : {ZcGePoint2d(0, 0), ZcGePoint2d(40, 10), ZcGePoint2d(70, 40),
                                 ZcGePoint2d(110, 40), ZcGePoint2d(140, 70)})
        g_demoLabelVertices.append(p);

    TqDbLabelStyle style;
    TqRsLabelLayout& layout = style.layout();
    layout.useScale() = false;
    TqStFeatureData& data = style.featureData();
    data.locationAppend(L"Вершина", 1, true);
    data.setFeatureGetLocationFunc(&demoLabelLocation);
    data.setFeatureGetDirectionOnLocationFunc(&demoLabelDirection);
    data.setFeatureGetValueFunc(&demoLabelTextValue);
    // The names set on the values have to match both the fields written in the label contents and
    // the names demoLabelTextValue compares.
    auto* number = new TqStValueString();
    number->setName(L"Номер");
    data.valueAppend(number, 1, 0, 0);
    auto* length = new TqStValueDouble();
    length->setName(L"Длина");
    data.valueAppend(length, 1, 0, 0);
    // A value the legs never give: its field is left out.
    auto* grade = new TqStValueDouble();
    grade->setName(L"Уклон");
    data.valueAppend(grade, 1, 0, 0);

    TqRsLabelEntityText* title =
        demoLabelText(layout, L"<[Номер]>", TqSt::kTextAttachmentBottomLeft, 1.5);
    title->offsetX() = 2.0;
    title->borderVisibility() = true;
    title->borderType() = 1u;
    title->borderGap() = 0.6;
    title->color() = dozuv::demoColour(1);
    title->borderColor() = dozuv::demoColour(1);
    TqRsLabelEntityText* measure =
        demoLabelText(layout, L"L=<[Длина(P2)]> м<[Уклон]>", TqSt::kTextAttachmentTopCenter, 0);
    // demoLabelText anchored this text to the labelled object; from here it hangs on the title
    // instead, its top centre 3 below the title's bottom centre, and so follows the title when
    // that is moved.
    measure->setAnchorEntity(title->name());
    measure->anchorPoint() = static_cast<std::uint32_t>(TqRsLabelEntity::kAnchorBottomCenter);
    measure->offsetY() = -3.0;
    measure->height() = 2.0;
    measure->maskVisibility() = true;
    measure->maskWipeout() = false;
    measure->maskColor() = dozuv::demoColour(4);
    measure->borderVisibility() = true;
    measure->borderColor() = dozuv::demoColour(5);
    TqRsLabelEntityText* pipe = demoLabelText(layout, L"$ 300", TqSt::kTextAttachmentTopLeft, 2.0);
    pipe->offsetX() = 12.0;
    pipe->height() = 1.8;
    pipe->color() = dozuv::demoColour(3);

    auto* polyline = new ZcDbPolyline;
    for (int i = 0; i < g_demoLabelVertices.length(); ++i)
        polyline->addVertexAt(static_cast<unsigned>(i), g_demoLabelVertices[i]);
    polyline->setDatabaseDefaults(db);
    TqGiWorldDraw draw;
    for (g_demoLabelIndex = 0; g_demoLabelIndex + 1 < g_demoLabelVertices.length();
         ++g_demoLabelIndex) {
        data.setIsFlipped(0);
        for (int i = 0; i < layout.count(); ++i)
            if (TqRsLabelEntityText* t = layout.at(i)->asText()) t->setFirstText(i == 0);
        layout.drawLayout(&draw, polyline);
        CString line;
        line.Format(L"  label %d: \"%s\" / \"%s\" / \"%s\", width %.2f", g_demoLabelIndex + 1,
                    title->acadTextContents().GetString(), measure->acadTextContents().GetString(),
                    pipe->acadTextContents().GetString(), measure->acadTextWidth());
        run.report.push_back(line.GetString());
    }
    style.disconnectFeatureData();

    // Texts that follow a labelled arc: above it in a rounded frame, below
    // it in a square one on a mask, and one turned by an angle, which stays
    // straight.
    TqDbLabelStyle curvedStyle;
    TqRsLabelLayout& curvedLayout = curvedStyle.layout();
    curvedLayout.useScale() = false;
    curvedLayout.setAllowCurvedText(true);
    TqStFeatureData& arcData = curvedStyle.featureData();
    arcData.locationAppend(L"Середина", 1, true);
    arcData.setFeatureGetLocationFunc(&demoArcLocation);
    arcData.setFeatureGetDirectionOnLocationFunc(&demoArcDirection);
    arcData.setFeatureGetValueFunc(&demoArcValue);
    auto* radius = new TqStValueDouble();
    radius->setName(L"Радиус");
    arcData.valueAppend(radius, 1, 0, 0);
    TqRsLabelEntityText* above = demoLabelText(curvedLayout, L"Кривая R=<[Радиус(P0)]> м",
                                               TqSt::kTextAttachmentBottomCenter, 1.5);
    above->allowCurvedText() = true;
    above->borderVisibility() = true;
    above->borderType() = 1u;
    above->borderGap() = 0.5;
    above->borderColor() = dozuv::demoColour(1);
    TqRsLabelEntityText* below =
        demoLabelText(curvedLayout, L"по дуге окружности", TqSt::kTextAttachmentTopCenter, -1.5);
    below->allowCurvedText() = true;
    below->borderVisibility() = true;
    below->borderGap() = 0.4;
    below->maskVisibility() = true;
    below->maskWipeout() = false;
    below->maskColor() = dozuv::demoColour(4);
    below->height() = 2.0;
    TqRsLabelEntityText* turned =
        demoLabelText(curvedLayout, L"под углом", TqSt::kTextAttachmentMiddleLeft, 0);
    turned->allowCurvedText() = true;
    turned->angle() = 1.0;
    turned->offsetX() = 30.0;
    turned->color() = dozuv::demoColour(3);
    // The angles, in radians, lie equally far from both ends of the half circle, so the arc's
    // middle is at pi / 2, the same top point that demoArcLocation answers. Changing one end alone
    // would part the two.
    auto* arc = new ZcDbArc(ZcGePoint3d(kDemoArcCentre.x, kDemoArcCentre.y, 0), kDemoArcRadius,
                            0.35, std::numbers::pi - 0.35);
    arc->setDatabaseDefaults(db);
    curvedLayout.drawLayout(&draw, arc);
    for (TqRsLabelEntityText* t : {above, below, turned}) {
        CString line;
        line.Format(L"  \"%s\": %s", t->acadTextContents().GetString(),
                    t->isCurvedText() ? L"along the arc" : L"straight");
        run.report.push_back(line.GetString());
    }
    curvedStyle.disconnectFeatureData();
    zcdbHostApplicationServices()->setWorkingDatabase(previous);

    int added = dozuvAddCaptured(db, draw);
    if (added < 0) {
        delete polyline;
        delete arc;
        return -1;
    }
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    for (ZcDbEntity* entity : {static_cast<ZcDbEntity*>(polyline), static_cast<ZcDbEntity*>(arc)}) {
        // When the record did not open, the first test fails before ms is used and both entities
        // are deleted; the labels already added stay counted.
        if (ms.openStatus() == Zcad::eOk && ms->appendZcDbEntity(entity) == Zcad::eOk) {
            entity->close();
            ++added;
        } else {
            delete entity;
        }
    }
    return added;
}

// ---- Label entities: manholes labelled in the default and the dragged form.

#include "tqstyles/tqdblabel.h"
#include "zrx/db/zdbcircle.h"

namespace {

// The pointers are not owned. Copies of the struct share them, which holds because the names and
// levels given below are string literals.
struct DemoManhole {
    ZcGePoint2d centre;
    const wchar_t* name;
    const wchar_t* level;
};
const DemoManhole* g_demoManhole = nullptr;
ZcGePoint2d g_demoManholeAt;

// The centre is the manhole's only location (number 1, and 0 for the first).
int demoManholeLocation(unsigned int number, ZcGePoint2d& point, const TqRsLabelEntity*) {
    if (number > 1) return 0;
    point = g_demoManholeAt;
    return 1;
}

int demoManholeValue(const CString& name, COleVariant& value, const TqStValue*) {
    if (!g_demoManhole) return 0;
    if (name == L"Имя")
        value = COleVariant(g_demoManhole->name);
    else if (name == L"Отметка")
        value = COleVariant(g_demoManhole->level);
    else
        return 0;
    return 1;
}

// A module's label of a manhole: its values come from the manhole drawn.
class DemoManholeLabel : public TqDbLabel {
public:
    DemoManholeLabel(const ZcDbObjectId& style, const DemoManhole& manhole)
        : TqDbLabel(style, ZcDbObjectId()), m_manhole(manhole) {
        placement().initCoordinate(manhole.centre);
    }

protected:
    // The callbacks are not told which label is drawn, so the manhole and its point are put into
    // the globals here for them. The point is taken from the placement and not directly from
    // m_manhole.
    void initLabelDraw(TqDbLabelStyle*, ZcDbEntity* labelled) override {
        g_demoManhole = &m_manhole;
        g_demoManholeAt = placement().locationFromPlacement(labelled);
    }
    // The style is shared by the labels and knows nothing of manholes until this connects the
    // location, the two values and their callbacks. The value names have to match the fields in
    // the style's texts.
    void connectToLabelStyle(TqDbLabelStyle* style) override {
        TqStFeatureData& data = style->featureData();
        data.locationAppend(L"Центр", 1, true);
        data.setFeatureGetLocationFunc(&demoManholeLocation);
        data.setFeatureGetValueFunc(&demoManholeValue);
        for (const wchar_t* name : {L"Имя", L"Отметка"}) {
            auto* value = new TqStValueString();
            value->setName(name);
            data.valueAppend(value, 1, 0, 0);
        }
    }
    // The pointer leads into this label, a local of the drawing loop, and would outlive it if it
    // were kept.
    void endLabelDraw(TqDbLabelStyle*, ZcDbEntity*) override { g_demoManhole = nullptr; }

private:
    DemoManhole m_manhole;
};

}  // namespace

DOZUV_DEMO_ENTRY(dozuvLabelsDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    TqGiWorldDraw::rxInit();
    ZcDbDatabase* previous = zcdbHostApplicationServices()->workingDatabase();
    zcdbHostApplicationServices()->setWorkingDatabase(db);

    // The label style: the manhole's name above, its level below, and a
    // fixed word; a dragged label stacks them in a red frame on a shelf.
    auto* style = new TqDbLabelStyle();
    style->setName(L"Колодец");
    TqRsLabelLayout& layout = style->layout();
    layout.useScale() = false;
    TqRsLabelEntityText* name =
        demoLabelText(layout, L"<[Имя]>", TqSt::kTextAttachmentBottomLeft, 1.0);
    name->offsetX() = 3.0;
    name->color() = dozuv::demoColour(1);
    TqRsLabelEntityText* level =
        demoLabelText(layout, L"Отм. <[Отметка]>", TqSt::kTextAttachmentTopLeft, -1.0);
    level->offsetX() = 3.0;
    level->draggedShelfMode() = 1u;
    TqRsLabelEntityText* kind =
        demoLabelText(layout, L"смотровой", TqSt::kTextAttachmentTopLeft, -5.0);
    kind->offsetX() = 3.0;
    kind->height() = 2.0;
    kind->color() = dozuv::demoColour(3);
    for (TqRsLabelEntityText* t : {name, level, kind}) t->draggedVisibility() = true;
    TqRsLabelDraggedState& dragged = style->draggedState();
    dragged.borderVisibility() = true;
    dragged.borderType() = 1u;
    dragged.borderGap() = 0.6;
    dragged.borderColor() = dozuv::demoColour(1);
    dragged.leaderColor() = dozuv::demoColour(5);
    dragged.textJustification() = 0u;
    ZcDbObjectId styleId;
    // A refused style is still owned here and is deleted; as this return comes after the switch of
    // the working database, it has to put the previous one back itself.
    if (db->addZcDbObject(styleId, style) != Zcad::eOk) {
        delete style;
        zcdbHostApplicationServices()->setWorkingDatabase(previous);
        return -1;
    }
    style->close();

    const DemoManhole manholes[] = {{ZcGePoint2d(0, 0), L"ВК-1", L"154.20"},
                                    {ZcGePoint2d(80, 0), L"ВК-2", L"153.85"},
                                    {ZcGePoint2d(0, -50), L"ВК-3", L"153.40"},
                                    {ZcGePoint2d(80, -50), L"ВК-4", L"152.95"}};
    TqGiWorldDraw draw;
    ZcDbVoidPtrArray rings;
    for (int i = 0; i < 4; ++i) {
        const DemoManhole& m = manholes[i];
        // The label lives for one round and is not added to the drawing; what worldDraw recorded
        // is what remains of it.
        DemoManholeLabel label(styleId, m);
        label.setDatabaseDefaults(db);
        // The lower two are dragged: one beside its manhole on a shelf, one
        // fixed on the left without a shelf.
        if (i == 2) label.setOffset(ZcGeVector2d(15, 14));
        // The position is absolute: for the centre (80, -50) it is (65, -34), whereas setOffset
        // above takes a vector.
        if (i == 3) {
            label.setLeaderShelfVisible(TqSt::kElementHidden);
            label.setDraggedPosition(true, ZcGePoint2d(m.centre.x - 15, m.centre.y + 16));
        }
        label.worldDraw(&draw);
        auto* ring =
            new ZcDbCircle(ZcGePoint3d(m.centre.x, m.centre.y, 0), ZcGeVector3d::kZAxis, 1.5);
        ring->setDatabaseDefaults(db);
        rings.append(ring);
        CString line;
        line.Format(L"  %s: %s", m.name, label.isDragged() ? L"dragged" : L"default");
        run.report.push_back(line.GetString());
    }
    zcdbHostApplicationServices()->setWorkingDatabase(previous);

    int added = dozuvAddCaptured(db, draw);
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    for (void* p : rings) {
        auto* ring = static_cast<ZcDbEntity*>(p);
        // If the labels could not be added, added is -1, so the test fails for each ring and it is
        // deleted; the count is not raised, and -1 is what the caller gets.
        if (added >= 0 && ms.openStatus() == Zcad::eOk && ms->appendZcDbEntity(ring) == Zcad::eOk) {
            ring->close();
            ++added;
        } else {
            delete ring;
        }
    }
    return added;
}
