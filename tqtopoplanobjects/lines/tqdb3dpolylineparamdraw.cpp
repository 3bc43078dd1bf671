// How a topographic line draws: by its rule in plan view, plainly otherwise.
#include <cmath>
#include <vector>

#include "../internal/tqtprulepainter.h"
#include "tqtopoplanobjects/ctpdataruleview.h"
#include "tqtopoplanobjects/tqdb3dpolylineparam.h"
#include "tqtopoplanobjects/tqtcobdatacache.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "tqtopoplanobjects/tqtpcurvefunctions.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/ed/zedsysvars.h"
#include "zrx/ed/zeducs.h"
#include "zrx/ge/zcgematrix3d.h"
#include "zrx/gi/zgisubentitytraits.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

namespace {

// Null when the module's application object is absent, so the callers test the result before they
// use it.
TqTcObDataCache* ruleLineDrawCache() {
    TqTopoPlanObjectsApp* app = tqtcGetObjectApp();
    return app ? app->dataCache() : nullptr;
}

}  // namespace

// VIEWDIR is given in UCS coordinates, so a z of 1 or -1 after normalizing means that the view
// looks along the UCS Z axis; when that axis is also parallel to the line's normal, the view looks
// along the normal. Both signs pass, so a view from below counts as plan. A direction of (0, 0, 5)
// becomes (0, 0, 1) and passes; (1, 0, 1) gives a z of about 0.707 and fails.
bool TqDb3dPolylineParam::isViewPlan() const {
    ZcGeVector3d direction = ZcGeVector3d::kZAxis;
    resbuf value;
    if (zcedGetVar(L"VIEWDIR", &value) == RTNORM && value.restype == RT3DPOINT)
        direction.set(value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
    // A zero vector cannot be normalized; left as it is, its z of 0 fails the test at the end.
    if (!direction.isZeroLength()) direction.normalize();
    ZcDbDatabase* db = database() ? database() : zcdbHostApplicationServices()->workingDatabase();
    TqTcObDataCache* cache = ruleLineDrawCache();
    if (cache && cache->isSwitchedLayout(db)) direction = cache->lastViewDir(db);
    ZcGeMatrix3d ucs;
    zcdbUcsMatrix(ucs);
    ZcGeVector3d ucsZ = ZcGeVector3d::kZAxis;
    ucsZ.transformBy(ucs);
    return ucsZ.isParallelTo(m_normal) &&
           std::fabs(std::fabs(direction.z) - 1.0) <= ZcGeContext::gTol.equalVector();
}

// Tries the rule first and falls back to the base's drawing when the view is not plan or DrawAuto
// answers 0. A rule found through the line type stays in the member, so later draws skip the
// lookup.
bool TqDb3dPolylineParam::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    ZcDbDatabase* db = database() ? database() : zcdbHostApplicationServices()->workingDatabase();
    if (m_ruleId.isNull()) {
        // A line without a rule takes the one its line type stands for.
        ZcDbObjectId ruleId;
        TqTcObDataCache* cache = ruleLineDrawCache();
        if (!cache || !cache->getRuleIdByLinetypeId(ruleId, linetypeId(), db))
            return TqDb3dPolyline::subWorldDraw(draw);
        m_ruleId = ruleId;
    }
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setLayer(layerId());
    // Set only once a rule is known: a line without one has already gone to the base with its
    // traits untouched.
    if (db) traits.setLineType(db->continuousLinetype());
    const ZcGiRegenType regen = draw->regenType();
    if (regen < kZcGiStandardDisplay || regen > kZcGiSaveWorldDrawForProxy) return false;
    if (isViewPlan() && DrawAuto(draw) != 0) return true;
    return TqDb3dPolyline::subWorldDraw(draw);
}

// Works in two passes: the first walks the rule's lines and counts their pieces, the second draws.
// Each return of 0 comes before anything is drawn, so the caller's plain line never lands on a
// half-drawn rule. The path is in plane coordinates and the pushed transform puts it back into the
// world, so a return after the push must pop it first.
int TqDb3dPolylineParam::DrawAuto(ZcGiWorldDraw* draw) {
    if (!m_ruleId.isValid()) return 0;
    const bool dragging = draw->isDragging();
    ZcDbDatabase* working = zcdbHostApplicationServices()->workingDatabase();
    // The drawing's scale times the line's own: an LTSCALE of 500 and a line type scale of 0.5
    // give 250.
    const double s = (working ? working->ltscale() : 1.0) * linetypeScale();
    CTpDataRuleView* view = TqTpRulePainter::findView(m_ruleId, m_graphView, working);
    if (!view) return 0;
    ZcGeCompositeCurve3d composite;
    ZcGePlane plane;
    if (GetDataOnPlane(composite, plane) != Zcad::eOk) return 0;
    TqTcObDataCache* cache = ruleLineDrawCache();
    // Both simplifications work on the local curve; the line's own vertices stay as they are.
    if (cache && cache->isGraphOptimizeByAngle(working))
        simplifyByAngle(composite, cache->getValueGraphOptimizeByAngle(working, true));
    if (cache && cache->isGraphOptimizeByDistance(working))
        simplifyByDistance(composite, cache->getValueGraphOptimizeByDistance(working));
    TqTpRuleInput input;
    input.justification = m_justification;
    input.userWidth = m_userWidth;
    input.scale = s;
    input.database = working;
    input.flattenSigns = true;
    input.anglePlane = plane;
    // In plane coordinates the line's normal is the Z axis; m_normal here would be turned a second
    // time by the model transform.
    input.signNormal = ZcGeVector3d::kZAxis;
    TqTpRulePainter painter(*view, input, composite);
    if (!painter.hasSegments()) return 0;

    ZcGiWorldGeometry& geometry = draw->geometry();
    geometry.pushModelTransform(ZcGeMatrix3d::planeToWorld(plane));
    std::vector<TqTpRuleLine> lines(static_cast<std::size_t>(painter.lineCount()));
    std::size_t pieces = 0;
    for (int i = 0; i < painter.lineCount(); ++i) {
        if (!painter.walkLine(i, lines[static_cast<std::size_t>(i)])) {
            geometry.popModelTransform();
            return 0;
        }
        pieces += lines[static_cast<std::size_t>(i)].curves.size();
    }
    // A line of more pieces than the drawing allows draws plainly, whole.
    const unsigned limit = cache ? static_cast<unsigned>(cache->getMaxElements(working)) : 0u;
    // Reaching the limit is enough: with a limit of 1000, 999 pieces draw by the rule and 1000
    // plainly. Without a cache the limit is 0, so the line draws plainly. Signs are not counted.
    if (static_cast<unsigned>(pieces) >= limit) {
        geometry.popModelTransform();
        return 0;
    }
    ZcDbDatabase* own = database() ? database() : working;
    ZcGiSubEntityTraits& traits = draw->subEntityTraits();
    for (const TqTpRuleLine& line : lines) {
        ZcDbPolyline chain;
        chain.setDatabaseDefaults(own);
        chain.setElevation(0.0);
        chain.setLayer(layerId());
        if (own) chain.setLinetype(own->continuousLinetype());
        chain.setPlinegen(true);
        // A colour index of 0 in the rule line means the colour of the entity itself; the callback
        // below makes the same choice for the traits.
        if (line.colorIndex != 0)
            chain.setColorIndex(static_cast<std::uint16_t>(line.colorIndex));
        else
            chain.setColor(color());
        tqtpChainRuleLine(line, dragging ? 0.0 : line.width, chain, [&](ZcDbPolyline& done) {
            if (line.colorIndex != 0)
                traits.setColor(static_cast<std::uint16_t>(line.colorIndex));
            else
                traits.setTrueColor(color());
            geometry.draw(&done);
        });
        // The callback may have left a rule line's colour in the traits, so they go back to this
        // line's values before the signs draw.
        traits.setLayer(layerId());
        if (own) traits.setLineType(own->byLayerLinetype());
        traits.setTrueColor(color());
        // While dragging, the lines draw with zero width and the signs are left out.
        if (dragging) continue;
        for (const auto& sign : line.signs) {
            sign->setOwner(this);
            sign->worldDraw(draw);
        }
    }
    geometry.popModelTransform();
    return 1;
}
