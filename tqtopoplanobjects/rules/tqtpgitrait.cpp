/*
 * Draws one point sign by running its command list as a small program under a model transform.
 * worldDraw pushes the transform and builds a SignProgram, which saves the caller's traits, runs
 * the commands in order and puts the traits back when it is destroyed. Some commands just change
 * the pen or the text style, and later ones draw with what they left, so the order of the list
 * matters. Number lists become points first, and shapes then go out either as plain geometry or
 * through one reused polyline.
 */
#include "tqtopoplanobjects/tqtpgitrait.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "../internal/tqtpsigncommands.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbsymboltable.h"
#include "zrx/ed/zeducs.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/ge/zcgeplane.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgitextstyle.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

// The drawing state of one run of a sign's commands.
struct SignPen {
    // Where codes 11 and 13 start. Code 9 alone moves it: a line drawn by code 11 leaves it in
    // place, so several such lines fan out from one point.
    ZcGePoint2d current;
    // In the sign's own units, already divided by the sign's scale.
    double width = 0.0;
    ZcGiFillType fill = kZcGiFillNever;
    bool keepReadable = false;
    ZcCmColor colour;
};

// What one command of the sign drawer works with.
class SignProgram {
public:
    SignProgram(const TqTpGiTrait& drawer, ZcGiWorldDraw* context, ZcDbDatabase* db)
        : m_drawer(drawer), m_context(context), m_traits(context->subEntityTraits()) {
        m_savedLinetype = m_traits.lineTypeId();
        m_savedFill = m_traits.fillType();
        m_savedColour = m_traits.trueColor();
        m_savedColourIndex = m_traits.color();
        // Must come before the outline copies its line type from the traits below, or the outline
        // would take the caller's line type.
        m_traits.setLineType(db->continuousLinetype());
        m_outline.setDatabaseDefaults(db);
        m_outline.setLinetype(m_traits.lineTypeId());
        m_outline.setColor(m_savedColour);
        m_outline.setLayer(m_traits.layerId());
        ZcDbTextStyleTable* styles = nullptr;
        if (db->getTextStyleTable(styles, ZcDb::kForRead) == Zcad::eOk) {
            ZcDbObjectId standard;
            if (styles->getAt(L"Standard", standard) == Zcad::eOk)
                fromZcDbTextStyle(m_style, standard);
            // Closed whether or not the style was found. Without it m_style keeps its defaults
            // until a code 22 command fills it.
            styles->close();
        }
        // Commands ahead of the first code 6 or 8 thus draw with the caller's fill and colour.
        m_pen.fill = m_savedFill;
        m_pen.colour = m_savedColour;
    }
    ~SignProgram() {
        // Undoes what the constructor and codes 6 and 8 set. The true colour goes last, so that
        // restoring the index cannot override it.
        m_traits.setLineType(m_savedLinetype);
        m_traits.setFillType(m_savedFill);
        m_traits.setColor(m_savedColourIndex);
        m_traits.setTrueColor(m_savedColour);
    }
    // A copy would restore the caller's traits a second time, at the wrong moment.
    SignProgram(const SignProgram&) = delete;
    SignProgram& operator=(const SignProgram&) = delete;

    void run(const CTpDataTraitCmd& command);

private:
    // The scratch outline emptied for the next command, open, at the
    // current width.
    void resetOutline() {
        m_outline.reset(false, 0);
        m_outline.setClosed(false);
        m_outline.setElevation(0.0);
        m_points.clear();
    }
    void addVertex(const ZcGePoint2d& point, double bulge = 0.0) {
        // The stand-in's polyline keeps widths per vertex: each vertex takes
        // the current width, as a constant width would give it.
        m_outline.addVertexAt(m_outline.numVerts(), point, bulge, m_pen.width, m_pen.width);
    }
    void drawOutline() const { m_context->geometry().pline(m_outline); }
    void drawPolygon() const {
        std::vector<ZcGePoint3d> corners;
        corners.reserve(m_points.size());
        for (const ZcGePoint2d& p : m_points) corners.emplace_back(p.x, p.y, 0.0);
        m_context->geometry().polygon(static_cast<std::uint32_t>(corners.size()), corners.data());
    }
    // Polygons and circles are drawn as such when the width is 0 or the fill
    // is on; otherwise as wide outlines.
    bool plainShapes() const { return m_pen.width == 0.0 || m_pen.fill == kZcGiFillAlways; }
    void polygonThrough(bool fromCurrent);
    void text(const CTpDataTraitCmd::TextRecord& record);

    const TqTpGiTrait& m_drawer;
    ZcGiWorldDraw* m_context;
    ZcGiSubEntityTraits& m_traits;
    ZcDbObjectId m_savedLinetype;
    ZcGiFillType m_savedFill = kZcGiFillNever;
    ZcCmColor m_savedColour;
    std::uint16_t m_savedColourIndex = 256;
    ZcDbPolyline m_outline;
    ZcGiTextStyle m_style;
    // Points of the command being run; refilled by run for each number list.
    std::vector<ZcGePoint2d> m_points;
    SignPen m_pen;
};

// The points of a number list, pairs in order.
std::vector<ZcGePoint2d> signPointsOf(const ZcGeDoubleArray& numbers) {
    std::vector<ZcGePoint2d> points;
    points.reserve(static_cast<std::size_t>(numbers.length() / 2));
    // An odd last number is left out: the three numbers of a circle give one point, its centre,
    // and the radius is read from the list itself.
    for (int i = 0; i + 1 < numbers.length(); i += 2)
        points.emplace_back(numbers[i], numbers[i + 1]);
    return points;
}

void SignProgram::polygonThrough(bool fromCurrent) {
    // The current position becomes the first corner, so the closing steps below return to it.
    if (fromCurrent) m_points.insert(m_points.begin(), m_pen.current);
    if (plainShapes()) {
        drawPolygon();
        return;
    }
    // Corners A, B, C give the vertices A, B, C, A, B. m_points must hold at least two corners
    // here, as the first two are read again.
    for (const ZcGePoint2d& p : m_points) addVertex(p);
    // Back over the first corner, so that the wide outline closes mitred.
    addVertex(m_points[0]);
    addVertex(m_points[1]);
    drawOutline();
}

void SignProgram::text(const CTpDataTraitCmd::TextRecord& record) {
    // The length -1 takes the whole string.
    const ZcGePoint2d box = m_style.extents(record.text.GetString(), true, -1, false);
    const double w = box.x, h = box.y;
    ZcGePoint3d at(record.x, record.y, 0.0);
    // Moves the insertion point so that the given point falls where the justification wants it on
    // the box. For a box 4 wide and 2 high at (10, 10), case 0 starts the text at (8, 9), case 1
    // at (10, 9), case 4 at (6, 9) and case 8 at (8, 8); values without a case start at (10, 10).
    switch (record.justification) {
        case 0:
            at += ZcGeVector3d(-w / 2, -h / 2, 0.0);
            break;
        case 1:
            at += ZcGeVector3d(0.0, -h / 2, 0.0);
            break;
        case 2:
            at += ZcGeVector3d(-w / 2, 0.0, 0.0);
            break;
        case 4:
            at += ZcGeVector3d(-w, -h / 2, 0.0);
            break;
        case 8:
            at += ZcGeVector3d(-w / 2, -h, 0.0);
            break;
        default:
            break;
    }
    ZcGeMatrix3d turn;
    if (m_pen.keepReadable) {
        // The sign's direction as the user's coordinate system sees it: a
        // text that would read upside down is turned about the sign's origin.
        ZcGeVector3d along = ZcGeVector3d::kXAxis;
        along.rotateBy(m_drawer.directionAngle(), m_drawer.normal());
        ads_point wcs = {along.x, along.y, along.z}, ucs = {0.0, 0.0, 0.0};
        // The last argument converts a direction, not a point, so the origin of the user's system
        // plays no part.
        zcdbWcs2Ucs(wcs, ucs, true);
        const double angle = ZcGeVector3d(ucs[0], ucs[1], ucs[2]).angleOnPlane(ZcGePlane::kXYPlane);
        // The cosine is negative between 90 and 270 degrees however the angle is expressed. At 120
        // degrees it is -0.5 and the text is turned; at 60 degrees it is 0.5 and the text stays.
        // The turn also moves the text: one at (3, 1) goes to (-3, -1).
        if (std::cos(angle) < 0.0)
            turn = ZcGeMatrix3d::rotation(std::numbers::pi, ZcGeVector3d::kZAxis);
    }
    // Pushed even when it is the identity, so that the pop below has its match in both cases.
    m_context->geometry().pushModelTransform(turn);
    m_context->geometry().text(at, m_drawer.normal(), ZcGeVector3d::kXAxis, record.text.GetString(),
                               -1, false, m_style);
    m_context->geometry().popModelTransform();
}

void SignProgram::run(const CTpDataTraitCmd& command) {
    // Each command starts with an empty outline and no points, while m_pen and m_style live on
    // from command to command.
    resetOutline();
    const int code = command.GetCode();
    const int kind = command.GetKind();
    std::int64_t integer = 0;
    double real = 0.0;
    const ZcGeDoubleArray* numbers = command.GetNumbers();
    // A command read from a file may hold a value of another kind or count
    // than its code needs: it is skipped, never read as something else.
    if (numbers) {
        if (!tqtp::signCommandCountFits(code, numbers->length())) return;
        m_points = signPointsOf(*numbers);
    }
    switch (code) {
        case 6:
            if (kind != CTpDataTraitCmd::kFlag || !command.GetInteger(integer)) return;
            m_pen.fill = integer == 1 ? kZcGiFillAlways : kZcGiFillNever;
            m_traits.setFillType(m_pen.fill);
            return;
        case 7:
            // A zero scale would divide by zero, so the earlier width stays. With a value of 0.5,
            // a sign scale of 4 and an output scale of 2 the width becomes 0.25, which the model
            // transform draws as 1.
            if (!command.GetDouble(real) || m_drawer.scale() == 0.0) return;
            // The model transform scales by the sign's scale: the width is
            // set so that it is drawn times the output scale alone.
            m_pen.width = real / m_drawer.scale() * m_drawer.outputScale();
            return;
        case 8:
            if (kind != CTpDataTraitCmd::kUInt16 || !command.GetInteger(integer)) return;
            m_pen.colour.setColorIndex(static_cast<std::int16_t>(integer));
            m_traits.setTrueColor(m_pen.colour);
            return;
        case 9:
            if (!numbers) return;
            m_pen.current = m_points[0];
            return;
        case 10:
            if (!numbers) return;
            addVertex(m_points[0]);
            addVertex(m_points[1]);
            drawOutline();
            return;
        case 11:
            if (!numbers) return;
            addVertex(m_pen.current);
            addVertex(m_points[0]);
            drawOutline();
            return;
        case 12:
        case 13:
            if (!numbers) return;
            polygonThrough(code == 13);
            return;
        case 14: {
            if (!numbers) return;
            const double x = (*numbers)[0], y = (*numbers)[1], r = (*numbers)[2];
            if (plainShapes()) {
                m_context->geometry().circle(ZcGePoint3d(x, y, 0.0), r, m_drawer.normal());
                return;
            }
            // A bulge is the tangent of a quarter of the arc's angle, so 1 is a half circle.
            // Centre (5, 0) and radius 2 give vertices (3, 0) and (7, 0); closing the outline adds
            // the second half.
            addVertex(ZcGePoint2d(x - r, y), 1.0);
            addVertex(ZcGePoint2d(x + r, y), 1.0);
            m_outline.setClosed(true);
            drawOutline();
            return;
        }
        case 16: {
            if (!numbers) return;
            const double a0 = (*numbers)[3], a1 = (*numbers)[4];
            const ZcGeCircArc3d arc(ZcGePoint3d((*numbers)[0], (*numbers)[1], 0.0),
                                    m_drawer.normal(), ZcGeVector3d::kXAxis, (*numbers)[2], a0, a1);
            // A sweep of 180 degrees gives 1 and one of 90 degrees about 0.414. An arc
            // counterclockwise about a downward normal runs clockwise in the XY plane, hence the
            // change of sign below.
            double bulge = std::fabs(std::tan((a1 - a0) / 4.0));
            if (arc.normal().z < 0.0) bulge = -bulge;
            const ZcGePoint3d start = arc.startPoint(), end = arc.endPoint();
            addVertex(ZcGePoint2d(start.x, start.y), bulge);
            addVertex(ZcGePoint2d(end.x, end.y));
            drawOutline();
            return;
        }
        case 20:
            if (const auto* record = command.GetTextRecord()) text(*record);
            return;
        case 22:
            // Affects the texts that follow, not those already drawn.
            if (const auto* font = command.GetFontRecord()) {
                m_style.setTextSize(font->height);
                m_style.setXScale(font->widthFactor);
                m_style.setObliquingAngle(font->obliquingAngle);
                m_style.setFileName(font->fontFile.GetString());
            }
            return;
        case 23:
            if (kind != CTpDataTraitCmd::kFlag || !command.GetInteger(integer)) return;
            m_pen.keepReadable = integer == 1;
            return;
        default:
            return;
    }
}

}  // namespace

TqTpGiTrait::TqTpGiTrait(const CTpDataTrait& sign) : m_sign(sign) {}

TqTpGiTrait::TqTpGiTrait(const TqTpGiTrait& other) = default;

TqTpGiTrait& TqTpGiTrait::operator=(const TqTpGiTrait& other) = default;

TqTpGiTrait::~TqTpGiTrait() = default;

bool TqTpGiTrait::worldDraw(ZcGiWorldDraw* context) const {
    // Checked before anything is pushed, so there is no transform or trait to undo on this way
    // out.
    if (!context || !m_owner || !m_owner->database()) return false;
    // M = P · R · S · T: shifted, scaled, turned, then placed.
    const ZcGeVector3d xAxis = m_normal.perpVector().normal();
    const ZcGeVector3d yAxis = xAxis.perpVector().normal();
    ZcGeMatrix3d placed;
    placed.setCoordSystem(m_position, xAxis, yAxis, m_normal.normal());
    // The rightmost factor acts first, so the shift is scaled and turned as well: with the default
    // normal, a shift of (1, 0) at scale 2 and a total angle of 90 degrees becomes (0, 2) before
    // placing.
    const ZcGeMatrix3d model = placed *
                               ZcGeMatrix3d::rotation(m_signAngle + m_directionAngle, m_normal) *
                               ZcGeMatrix3d::scaling(m_scale) *
                               ZcGeMatrix3d::translation(ZcGeVector3d(m_shift.x, m_shift.y, 0.0));
    context->geometry().pushModelTransform(model);
    {
        // The inner block ends the program's life, and so restores the traits, before the
        // transform is popped.
        SignProgram program(*this, context, m_owner->database());
        for (int i = 0; i < m_sign.GetCountCommand(); ++i) program.run(*m_sign.GetCommand(i));
    }
    context->geometry().popModelTransform();
    return true;
}
