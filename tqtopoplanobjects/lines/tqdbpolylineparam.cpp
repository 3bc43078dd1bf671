/*
 * Draws a flat polyline by a conventional-sign rule and files, lists and explodes it. The rule's
 * id and view number select a rule view from the working drawing's cache; GetData turns the
 * vertices into one curve, and DrawAuto has the painter walk that curve for each line of the rule
 * and draws the resulting chains and signs. Exploding runs the same DrawAuto on a clone with a
 * recording draw object, so it follows the drawing code. When the rule cannot be found, the line
 * shows as a plain polyline, and the filing code keeps a width or justification that was set. The
 * DWG and DXF writers and readers are pairs and have to change together.
 */
#include "tqtopoplanobjects/tqdbpolylineparam.h"

#include <memory>

#include "../internal/tqtprulepainter.h"
#include "tqbase/tqbsfiling.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqtopoplanobjects/ctpdatarule.h"
#include "tqtopoplanobjects/tqtcobdatacache.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/ge/zcgecircarc3d.h"
#include "zrx/ge/zcgelineseg3d.h"
#include "zrx/gi/zgibuiltindraw.h"
#include "zrx/gi/zgiworlddraw.h"
#include "zrx/gi/zgiworldgeometry.h"

TQBS_DEFINE_RX_CLASS(TqDbPolylineParam, L"AcDbPolyline", 3071, L"TQDBPOLYLINEPARAM",
                     {TqTp::kModuleName, L"Object of TqDbPolylineParam", TqTp::kFillerTab})

namespace {

ZcDbDatabase* planLineWorkingDatabase() {
    return zcdbHostApplicationServices()->workingDatabase();
}

// The rule cached for the id in the working drawing; null when none.
CTpDataRule* planLineRule(const ZcDbObjectId& ruleId) {
    TqTopoPlanObjectsApp* app = tqtcGetObjectApp();
    CTpDataRule* rule = nullptr;
    // A null id is turned away before the cache is asked. The cache is searched with the working
    // drawing, not with the one that owns the line.
    if (!app || ruleId.isNull() ||
        !app->dataCache()->GetDataRule(rule, ruleId, planLineWorkingDatabase()))
        return nullptr;
    return rule;
}

}  // namespace

// A new line starts with the view number that the cache currently holds for lines; without the
// application object the member's own default stays.
TqDbPolylineParam::TqDbPolylineParam() {
    if (TqTopoPlanObjectsApp* app = tqtcGetObjectApp())
        m_graphView = static_cast<std::uint8_t>(app->dataCache()->getLineView());
}

TqDbPolylineParam::~TqDbPolylineParam() = default;

void TqDbPolylineParam::setRuleId(ZcDbObjectId& id) {
    m_ruleId = id;
}

ZcDbObjectId TqDbPolylineParam::getRuleId() const {
    assertReadEnabled();
    return m_ruleId;
}

void TqDbPolylineParam::setUserWidth(const double& width) {
    assertWriteEnabled();
    // A negative width is dropped without notice and the old one stays; so is a NaN, since the
    // comparison with it is false.
    if (width >= 0.0) m_userWidth = width;
}

double TqDbPolylineParam::getUserWidth() const {
    assertReadEnabled();
    return m_userWidth;
}

void TqDbPolylineParam::setGraphView(int view) {
    assertWriteEnabled();
    // Only the low 8 bits fit the member and its filed byte: 257 becomes 1. Whether the rule has
    // such a view shows only when it is looked up.
    m_graphView = static_cast<std::uint8_t>(view);
}

int TqDbPolylineParam::getGraphView() const {
    assertReadEnabled();
    return m_graphView;
}

Zcad::ErrorStatus TqDbPolylineParam::setJustification(Justify justification) {
    assertWriteEnabled();
    // The unsigned comparison turns away negative values as well as those above 3.
    if (static_cast<unsigned>(justification) > 3u) return Zcad::eInvalidInput;
    m_justification = static_cast<std::uint8_t>(justification);
    return Zcad::eOk;
}

TqDbPolylineParam::Justify TqDbPolylineParam::getJustification() const {
    assertReadEnabled();
    return static_cast<Justify>(m_justification);
}

// Leaves one point more than bulges, so that bulge i belongs to the segment from point i to point
// i + 1. Four vertices give 5 points and 4 bulges when closed, 4 points and 3 bulges when open; no
// vertices give nothing. Pass empty arrays: the values are appended, and the closing point is
// taken from the front of the array.
Zcad::ErrorStatus TqDbPolylineParam::GetData(ZcGePoint3dArray& points,
                                             ZcGeDoubleArray& bulges) const {
    assertReadEnabled();
    const unsigned n = numVerts();
    for (unsigned i = 0; i < n; ++i) {
        ZcGePoint2d p;
        double bulge = 0.0;
        getPointAt(i, p);
        getBulgeAt(i, bulge);
        points.append(ZcGePoint3d(p.x, p.y, elevation()));
        bulges.append(bulge);
    }
    if (n > 0 && isClosed())
        points.append(points.first());
    else if (n > 0)
        bulges.removeLast();
    return Zcad::eOk;
}

// Collects the segments in vertex order, so the curve runs the way the polyline does. DrawAuto
// gives up on the rule when this fails.
Zcad::ErrorStatus TqDbPolylineParam::GetData(ZcGeCompositeCurve3d& curve) const {
    assertReadEnabled();
    const int n = static_cast<int>(numVerts());
    if (n < 2) return Zcad::eInvalidInput;
    ZcGeVoidPointerArray pieces;
    std::vector<std::unique_ptr<ZcGeCurve3d>> owned;
    // The count is n - 1 for an open line and n for a closed one, whose last segment leads back to
    // the start: 4 vertices give 3 or 4 segments.
    for (int i = 0; i < n + (isClosed() ? 1 : 0) - 1; ++i) {
        const SegType type = segType(static_cast<unsigned>(i));
        // Two vertices in one place still give a piece, a line of zero length. Segment types other
        // than line, coincident and arc are skipped.
        if (type == kLine || type == kCoincident) {
            auto line = std::make_unique<ZcGeLineSeg3d>();
            getLineSegAt(static_cast<unsigned>(i), *line);
            owned.push_back(std::move(line));
        } else if (type == kArc) {
            auto arc = std::make_unique<ZcGeCircArc3d>();
            getArcSegAt(static_cast<unsigned>(i), *arc);
            owned.push_back(std::move(arc));
        } else {
            continue;
        }
        pieces.append(owned.back().get());
    }
    curve.setCurveList(pieces);
    return Zcad::eOk;
}

ZcRxObject* TqDbPolylineParam::clone() const {
    assertReadEnabled();
    auto* copy = TqDbPolylineParam::cast(ZcDbPolyline::clone());
    if (!copy) return nullptr;
    // The filed form may leave width and justification out: copy them as they are.
    copy->m_ruleId = m_ruleId;
    copy->m_graphView = m_graphView;
    // The readers store the justification byte unchecked, so a value above 3 can be present; it is
    // not copied here.
    if (m_justification <= 3) copy->m_justification = m_justification;
    if (m_userWidth >= 0.0) copy->m_userWidth = m_userWidth;
    return copy;
}

bool TqDbPolylineParam::subWorldDraw(ZcGiWorldDraw* draw) {
    assertReadEnabled();
    if (DrawAuto(draw) != 0) return true;
    // Without its rule the line still shows, as the host draws its polyline.
    return draw->geometry().pline(*this);
}

// DrawAuto is not const and makes the drawn entity the owner of the signs, so a temporary clone is
// drawn instead of this line. The answer is eOk even when the clone fails or the rule cannot be
// drawn, so callers have to look at the array to see whether there are pieces.
Zcad::ErrorStatus TqDbPolylineParam::subExplode(ZcDbVoidPtrArray& entities) const {
    assertReadEnabled();
    TqGiWorldDraw recorder;
    std::unique_ptr<TqDbPolylineParam> copy(TqDbPolylineParam::cast(clone()));
    if (copy) {
        copy->DrawAuto(&recorder);
        recorder.entityArray(entities);
    }
    return Zcad::eOk;
}

// Unlike the 3D line, this one pushes no model transform: the curve is already in world
// coordinates, and the signs get the polyline's real normal. Answers 0 when the caller has to draw
// the line itself.
int TqDbPolylineParam::DrawAuto(ZcGiWorldDraw* draw) {
    if (!m_ruleId.isValid()) return 0;
    const bool dragging = draw->isDragging();
    ZcDbDatabase* working = planLineWorkingDatabase();
    // LTSCALE times the line's own scale: 1000 and 0.5 give 500.
    const double s = (working ? working->ltscale() : 1.0) * linetypeScale();
    CTpDataRuleView* view = TqTpRulePainter::findView(m_ruleId, m_graphView, working);
    if (!view) return 0;
    ZcGeCompositeCurve3d composite;
    if (GetData(composite) != Zcad::eOk) return 0;
    TqTpRuleInput input;
    input.justification = m_justification;
    input.userWidth = m_userWidth;
    input.scale = s;
    input.database = working;
    input.signNormal = normal();
    TqTpRulePainter painter(*view, input, composite);
    if (!painter.hasSegments()) return 0;
    for (int i = 0; i < painter.lineCount(); ++i) {
        TqTpRuleLine line;
        if (!painter.walkLine(i, line)) return 0;
        ZcDbPolyline chain;
        // The chain is a flat polyline with no z in its vertices, so the height has to be set on
        // it.
        chain.setElevation(elevation());
        chain.setLayer(layerId());
        chain.setColorIndex(colorIndex());
        chain.setPlinegen(true);
        // While dragging, the lines draw with zero width and their signs are skipped.
        tqtpChainRuleLine(line, dragging ? 0.0 : line.width, chain,
                          [draw](ZcDbPolyline& done) { zcgiDrawEntity(&done, draw); });
        if (dragging) continue;
        for (const auto& sign : line.signs) {
            sign->setOwner(this);
            sign->worldDraw(draw);
        }
    }
    return 1;
}

// Files base, version, rule, view and flag, then width and justification together if bit 0 of the
// flag is set. The version takes 16 bits here, and dwgInFields has to read it with the same size.
Zcad::ErrorStatus TqDbPolylineParam::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbPolyline::dwgOutFields(filer);
    if (es != Zcad::eOk) return es;
    filer->writeUInt16(kCurrentVersionNumber);
    filer->writeHardPointerId(m_ruleId);
    filer->writeUInt8(m_graphView);
    const CTpDataRuleView* view =
        TqTpRulePainter::findView(m_ruleId, m_graphView, planLineWorkingDatabase());
    // With the rule missing, a width of 0 and a justification other than the default still set bit
    // 0, and both values are written. With the rule present, its view alone decides.
    std::int32_t flag = view ? view->GetOffsetRequest() : 0;
    // Without its rule the line cannot tell whether width and justification
    // matter: set ones travel, so that saving and undo do not lose them.
    if (!view && (m_userWidth != 0.0 || m_justification != kTqTpJustifyDefault)) flag |= 1;
    filer->writeInt32(flag);
    if (flag & 1) {
        filer->writeDouble(m_userWidth);
        filer->writeUInt8(m_justification);
    }
    return filer->filerStatus();
}

Zcad::ErrorStatus TqDbPolylineParam::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbPolyline::dwgInFields(filer);
    if (es != Zcad::eOk) return es;
    std::uint16_t version = 0;
    if ((es = tqbsReadVersion(filer, version, kCurrentVersionNumber)) != Zcad::eOk) return es;
    if (version == 0) return filer->filerStatus();
    ZcDbHardPointerId ruleId;
    filer->readHardPointerId(&ruleId);
    m_ruleId = ruleId;
    filer->readUInt8(&m_graphView);
    // Below version 4 no flag is read, and width and justification keep the values they had. From
    // 4 on, both follow only when bit 0 is set.
    if (version >= 4) {
        std::int32_t flag = 0;
        filer->readInt32(&flag);
        if (flag & 1) {
            filer->readDouble(&m_userWidth);
            filer->readUInt8(&m_justification);
        }
    }
    return filer->filerStatus();
}

// After the version come the rule's groups 330, 2 and 170, then 140 and 280 if the view asks for
// an offset, and last a 10 and 42 pair for each vertex. With the rule not in the cache, its groups
// are left out and the vertices come right after the version.
Zcad::ErrorStatus TqDbPolylineParam::dxfOutFields(ZcDbDxfFiler* filer) const {
    assertReadEnabled();
    Zcad::ErrorStatus es = ZcDbPolyline::dxfOutFields(filer);
    if (es != Zcad::eOk) return es;
    if ((es = filer->writeString(100, L"TqDbPolylineParam")) != Zcad::eOk) return es;
    if ((es = filer->writeInt16(70, static_cast<std::int16_t>(kCurrentVersionNumber))) != Zcad::eOk)
        return es;
    if (const CTpDataRule* rule = planLineRule(m_ruleId)) {
        filer->writeObjectId(330, m_ruleId);
        filer->writeString(2, rule->GetName().GetString());
        filer->writeInt16(170, static_cast<std::int16_t>(m_graphView));
        const CTpDataRuleView* view = rule->GetView(m_graphView);
        if (view && view->GetOffsetRequest() != 0) {
            filer->writeDouble(140, m_userWidth);
            filer->writeInt16(280, static_cast<std::int16_t>(m_justification));
        }
    }
    for (unsigned i = 0; i < numVerts(); ++i) {
        ZcGePoint2d p;
        double bulge = 0.0;
        getPointAt(i, p);
        getBulgeAt(i, bulge);
        filer->writePoint2d(10, p);
        filer->writeDouble(42, bulge);
    }
    return filer->filerStatus();
}

// Reads the groups in the order dxfOutFields writes them, looking one group ahead: one that does
// not fit an optional place is pushed back for the next step.
Zcad::ErrorStatus TqDbPolylineParam::dxfInFields(ZcDbDxfFiler* filer) {
    assertWriteEnabled();
    Zcad::ErrorStatus es = ZcDbPolyline::dxfInFields(filer);
    if (es != Zcad::eOk || !filer->atSubclassData(L"TqDbPolylineParam"))
        return filer->filerStatus();
    ZcDbDxfFiler::Item item;
    if (filer->readItem(item) != Zcad::eOk || item.code != 70) {
        filer->pushBackItem();
        filer->setError(static_cast<Zcad::ErrorStatus>(50),
                        L"\nError: expected group code %d (version #)", 70);
        return filer->filerStatus();
    }
    if (item.integer > kCurrentVersionNumber) return Zcad::eMakeMeProxy;
    // Only versions 4 and 5 are read further; for lower ones the remaining groups are left alone.
    if (item.integer != 4 && item.integer != 5) return filer->filerStatus();
    // Pushes the unexpected group back, sets the error with the code that was wanted and hands
    // back the filer's status for the caller to return.
    auto expected = [filer](int code) {
        filer->pushBackItem();
        filer->setError(static_cast<Zcad::ErrorStatus>(50), L"\nError: expected group code %d",
                        code);
        return filer->filerStatus();
    };
    // A line whose rule was missing when it was written has no rule groups:
    // its vertices (or its end) follow the version.
    if (filer->readItem(item) != Zcad::eOk) return filer->filerStatus();
    // A 10 starts the vertices and a 0 ends the object, so either one means that the rule's groups
    // were not written.
    if (item.code == 10 || item.code == 0) {
        filer->pushBackItem();
    } else {
        if (item.code != 330) return expected(330);
        m_ruleId = item.id;
        filer->readItem(item);  // the rule's name, taken from the rule itself
        if (filer->readItem(item) != Zcad::eOk || item.code != 170) return expected(170);
        m_graphView = static_cast<std::uint8_t>(item.integer);
        // A missing 140 means that no width was filed, so an earlier value must not remain.
        m_userWidth = 0.0;
        // Width and justification are each optional. If a 10 comes next, it is read and pushed
        // back as not being 140, read and pushed back again as not being 280, and then reaches the
        // vertex loop.
        if (filer->readItem(item) == Zcad::eOk) {
            if (item.code == 140)
                m_userWidth = item.real;
            else
                filer->pushBackItem();
            if (filer->readItem(item) == Zcad::eOk) {
                if (item.code == 280)
                    m_justification = static_cast<std::uint8_t>(item.integer);
                else
                    filer->pushBackItem();
            }
        }
    }
    while (!filer->atEndOfObject()) {
        if (filer->readItem(item) != Zcad::eOk) break;
        if (item.code == 10) {
            // The vertex starts with a bulge of 0, a straight segment, until the 42 that follows
            // it sets the real one.
            addVertexAt(numVerts(), ZcGePoint2d(item.point[0], item.point[1]), 0.0, -1.0, -1.0);
        } else if (item.code == 42 && numVerts() > 0) {
            // A bulge belongs to the vertex read last; one that comes before there is any vertex
            // ends in the error branch.
            setBulgeAt(numVerts() - 1, item.real);
        } else {
            return expected(item.code);
        }
    }
    return filer->filerStatus();
}

// Calls the listing of ZcDbEntity directly, so the polyline's own listing is passed over.
void TqDbPolylineParam::subList() const {
    assertReadEnabled();
    ZcDbEntity::subList();
    if (const CTpDataRule* rule = planLineRule(m_ruleId)) {
        zcutPrintf(L"\n\tRule name:\t%s", rule->GetName().GetString());
        const CTpDataRuleView* view = rule->GetView(m_graphView);
        if (view && view->GetOffsetRequest() != 0) {
            const ZcDbDatabase* db = planLineWorkingDatabase();
            CString format;
            // With a precision of 4 this builds a format ending in "%.4f", and a width of 2.5
            // prints as 2.5000.
            format.Format(L"\n\tWidth: \t\t%%.%uf", db ? static_cast<unsigned>(db->luprec()) : 4u);
            zcutPrintf(format.GetString(), m_userWidth);
        }
    } else {
        zcutPrintf(L"\n\tRule name:\tunknown");
    }
    zcutPrintf(L"\n\tRule type:\t%i", static_cast<int>(m_graphView));
}
