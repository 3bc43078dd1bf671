/*
 * Builds the rules, signs, line types and polylines that tests of rule-drawn lines work on, and
 * reads back what was drawn or printed. A rule is put together as one view, filed in the drawing
 * and then reported to the data cache, so lookups by id find it there. The sign id is kept in the
 * fixture, and line types are looked up before one is made, so repeated calls reuse what is
 * already filed.
 */
#include "tqtprulelinetesting.h"

#include "headless/recordingworlddraw.h"
#include "tqtopoplanobjects/tqdbrule.h"
#include "tqtopoplanobjects/tqdbtrait.h"
#include "tqtopoplanobjects/tqtcobdatacache.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdblinetypetable.h"
#include "zrx/db/zdblinetypetablerecord.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedcommandline.h"

namespace tqtptest {

ZcDbObjectId RuleLines::roundSign() {
    // Later calls return the kept id, so several rules can use the sign without filing it twice
    // under one name.
    if (!m_sign.isNull()) return m_sign;
    CTpDataTrait sign;
    EXPECT_EQ(sign.SetName(L"Круг"), 1);
    EXPECT_EQ(sign.AddCommand(3, ZcGeDoubleArray{0.0, 0.0, 0.5}), 1);
    EXPECT_EQ(sign.AddCommand(14, ZcGeDoubleArray{0.0, 0.0, 0.5}), 1);
    m_sign = addTo(db(), TqTp::kSignDictionary, L"Круг", new TqDbTrait(sign));
    return m_sign;
}

CTpDataRuleSign RuleLines::signElement() {
    CTpDataRuleSign element(L"Круг", 1.0, 0.0, 0.0, 0.0, 0);
    // roundSign files the sign on first use, so the element has an id to refer to before any rule
    // copies it.
    element.SetID(roundSign());
    return element;
}

ZcDbObjectId RuleLines::linetype(const wchar_t* name) {
    // Opened for write even when the name exists, because the same open table takes the new record
    // otherwise.
    ZcDbObjectPointer<ZcDbLinetypeTable> table(db()->linetypeTableId(), ZcDb::kForWrite);
    EXPECT_EQ(table.openStatus(), Zcad::eOk);
    ZcDbObjectId id;
    if (table->getAt(name, id) == Zcad::eOk) return id;
    auto* record = new ZcDbLinetypeTableRecord();
    record->setName(name);
    EXPECT_EQ(table->add(id, record), Zcad::eOk);
    // Adding hands the record to the database but leaves it open; closing it lets later code open
    // it.
    record->close();
    return id;
}

ZcDbObjectId RuleLines::addRule(const wchar_t* name, std::initializer_list<RuleLineSpec> lines,
                                const wchar_t* linetypeName, int plinegen, double vertexGap,
                                int offsetRequest) {
    CTpDataRule payload;
    EXPECT_EQ(payload.SetName(name), 1);
    auto* view = new CTpDataRuleView();
    // Set before the loop, which fills lines fetched by index and adds none itself.
    view->SetLineCount(static_cast<int>(lines.size()));
    view->SetPlinegen(plinegen);
    view->SetVertexBorder(vertexGap);
    view->SetOffsetRequest(offsetRequest);
    int i = 0;
    for (const RuleLineSpec& spec : lines) {
        CTpDataRuleLine* line = view->GetLine(i++);
        line->SetOffset(spec.offset);
        line->SetWidth(spec.width);
        line->SetIndent(spec.indent);
        line->SetColorIndex(spec.colour);
        for (const CTpDataRuleSign& element : spec.elements) {
            // The spec's elements are const and belong to the caller, so the line is given its own
            // heap copy.
            auto* copy = new CTpDataRuleSign(element);
            EXPECT_EQ(line->AddSubObject(copy), 1);
        }
    }
    payload.SetView(1, view);
    auto* rule = new TqDbRule(payload);
    // An empty name, the default argument, leaves the rule without a line type.
    if (*linetypeName) rule->setLineTypeId(linetype(linetypeName));
    const ZcDbObjectId id = addTo(db(), TqTp::kRuleDictionary, name, rule);
    // The cache learns of the rule and its line type as the module's
    // commands tell it of a new rule.
    ZcDbObjectPointer<TqDbRule> filed(id, ZcDb::kForRead);
    if (filed.openStatus() == Zcad::eOk) app()->dataCache()->AddData(filed.object());
    return id;
}

CTpDataRule* RuleLines::cachedRule(const ZcDbObjectId& ruleId) {
    // Starts as null, so a lookup that sets nothing gives null to the caller.
    CTpDataRule* rule = nullptr;
    app()->dataCache()->GetDataRule(rule, ruleId, db());
    return rule;
}

ZcDbPolyline* planPolyline(std::initializer_list<ZcGePoint2d> points) {
    auto* polyline = new ZcDbPolyline();
    // Using the current vertex count as the index appends each point, keeping the order of the
    // list.
    for (const ZcGePoint2d& p : points) polyline->addVertexAt(polyline->numVerts(), p);
    return polyline;
}

std::vector<tqheadless::RecordedPrimitive> drawnBy(const ZcDbEntity* entity, bool dragging) {
    tqheadless::RecordingWorldDraw draw;
    // Set before drawing, so the entity sees the flag while it draws.
    draw.setDragging(dragging);
    draw.drawEntity(entity);
    return draw.primitives();
}

std::vector<tqheadless::RecordedPrimitive> plinesOf(
    const std::vector<tqheadless::RecordedPrimitive>& all) {
    std::vector<tqheadless::RecordedPrimitive> out;
    for (const auto& p : all)
        if (p.kind == tqheadless::RecordedPrimitive::Kind::kPline) out.push_back(p);
    return out;
}

std::wstring commandLineText() {
    return zcedCommandLine().transcript();
}

void clearCommandLine() {
    zcedCommandLine().clearTranscript();
}

}  // namespace tqtptest
