/*
 * Builds small topographic drawings and reports on them: rules and point signs filed under "Topo",
 * lines drawn by such rules, 2D slopes, and 2D lines converted into 3D ones. The helpers work from
 * the bottom up, from dictionary and line type to the rule, whose object id is then given to the
 * lines. A new dictionary entry or table record is deleted here when its container refuses it, and
 * closed once it is accepted. Each entry point works on the run's database, adds its findings to
 * the run's report and returns a count, or -1 on a failure that stops it.
 */
#include "dozuvtopodemo.h"

#include <string>
#include <vector>

#include "host/demokit/dozuvdemotext.h"
#include "host/demokit/dozuvdemoview.h"
#include "tqobjects/tqgiworlddraw.h"
#include "tqtopoplanobjects/tqdb3dpolylineparam.h"
#include "tqtopoplanobjects/tqdbpolylineparam.h"
#include "tqtopoplanobjects/tqdbrule.h"
#include "tqtopoplanobjects/tqdbslope2d.h"
#include "tqtopoplanobjects/tqdbsettingstopoplan.h"
#include "tqtopoplanobjects/tqdbtrait.h"
#include "tqtopoplanobjects/tqtcobconvertobjects.h"
#include "tqtopoplanobjects/tqtcobdatacache.h"
#include "tqtopoplanobjects/tqtcstylemanager.h"
#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "tqstyles/tqdbtreenode.h"
#include "zrx/db.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdblinetypetable.h"
#include "zrx/db/zdblinetypetablerecord.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/ed/zedstatusbar.h"

namespace {

// The same limit is written out in the error text of dozuvTopoRulesDemo and in the argsError of
// TOPORULES, so the three must change together.
constexpr int kTopoDemoMostRules = 100;

// The sub-dictionary of "Topo" of that name, both made when missing.
ZcDbObjectId topoDemoDictionary(ZcDbDatabase* db, const wchar_t* name) {
    ZcDbObjectId topoId;
    {
        // The braces end this pointer's life, and so close the named objects dictionary, before
        // the "Topo" dictionary is opened below.
        ZcDbObjectPointer<ZcDbDictionary> named(db->namedObjectsDictionaryId(), ZcDb::kForWrite);
        if (named.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
        if (named->getAt(TqTp::kTopoDictionary, topoId) != Zcad::eOk) {
            auto* topo = new ZcDbDictionary();
            // Until setAt succeeds the new dictionary has no owner but this function, hence the
            // delete on refusal.
            if (named->setAt(TqTp::kTopoDictionary, topo, topoId) != Zcad::eOk) {
                delete topo;
                return ZcDbObjectId::kNull;
            }
            // A newly filed object stays open for write. Without this close the open for write
            // just below would fail.
            topo->close();
        }
    }
    ZcDbObjectPointer<ZcDbDictionary> topo(topoId, ZcDb::kForWrite);
    if (topo.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    ZcDbObjectId id;
    // An existing dictionary is returned as it is, with its entries, so several demonstrations can
    // share one drawing.
    if (topo->getAt(name, id) == Zcad::eOk) return id;
    auto* sub = new ZcDbDictionary();
    if (topo->setAt(name, sub, id) != Zcad::eOk) {
        delete sub;
        return ZcDbObjectId::kNull;
    }
    sub->close();
    return id;
}

// Files the object under the key of the sub-dictionary; false (the object
// deleted) when it cannot.
bool topoDemoFile(const ZcDbObjectId& dictionaryId, const std::wstring& key, ZcDbObject* object) {
    ZcDbObjectPointer<ZcDbDictionary> dictionary(dictionaryId, ZcDb::kForWrite);
    ZcDbObjectId id;
    // The check of the open status comes first, so setAt is not reached through a pointer that
    // holds nothing. Either failure leaves the object without an owner and ends in the same
    // delete.
    if (dictionary.openStatus() != Zcad::eOk ||
        dictionary->setAt(key.c_str(), object, id) != Zcad::eOk) {
        delete object;
        return false;
    }
    // The database owns the object now, so it is closed and must not be deleted.
    object->close();
    return true;
}

// Finds the line type by name or adds a record that carries nothing but that name. Asking twice
// for one name gives the same id; null means the table could not be opened or refused the record.
ZcDbObjectId topoDemoLinetype(ZcDbDatabase* db, const std::wstring& name) {
    ZcDbObjectPointer<ZcDbLinetypeTable> table(db->linetypeTableId(), ZcDb::kForWrite);
    if (table.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    ZcDbObjectId id;
    if (table->getAt(name.c_str(), id) == Zcad::eOk) return id;
    auto* record = new ZcDbLinetypeTableRecord();
    record->setName(name.c_str());
    if (table->add(id, record) != Zcad::eOk) {
        delete record;
        return ZcDbObjectId::kNull;
    }
    record->close();
    return id;
}

// The style version of a branch root; -1 without one.
int topoDemoBranchVersion(const ZcDbObjectId& rootId) {
    ZcDbObjectPointer<TqDbTreeNode> root(rootId, ZcDb::kForRead);
    // A null or unreadable root fails to open and gives -1, which the report prints like a
    // version.
    return root.openStatus() == Zcad::eOk ? root->data() : -1;
}

// A rule of one view filed under its name, linked with a line type of
// that name; null when it cannot be filed.
ZcDbObjectId topoDemoRule(ZcDbDatabase* db, const ZcDbObjectId& rules, const std::wstring& name,
                          CTpDataRuleView* view) {
    CTpDataRule payload;
    payload.SetName(name.c_str());
    // The view comes from the caller's new and is handed on to the payload here. The callers do
    // not touch it again after this function.
    payload.SetView(1, view);
    auto* rule = new TqDbRule(payload);
    // The prefix keeps the two names related: the rule "Забор" gets the line type "TP_Забор".
    rule->setLineTypeId(topoDemoLinetype(db, L"TP_" + name));
    ZcDbObjectPointer<ZcDbDictionary> dictionary(rules, ZcDb::kForWrite);
    ZcDbObjectId id;
    if (dictionary.openStatus() != Zcad::eOk ||
        dictionary->setAt(name.c_str(), rule, id) != Zcad::eOk) {
        delete rule;
        return ZcDbObjectId::kNull;
    }
    rule->close();
    return id;
}

// Sets up one line of a view and returns it so that the caller can add pattern elements. The index
// is not checked here, so SetLineCount must already have made room for it.
CTpDataRuleLine* topoDemoLine(CTpDataRuleView* view, int index, double offset, double width,
                              int colour) {
    CTpDataRuleLine* line = view->GetLine(index);
    line->SetOffset(offset);
    line->SetWidth(width);
    line->SetColorIndex(colour);
    return line;
}

// Callers pass a fresh element and keep no pointer to it: the line holds it when AddSubObject
// accepts it, and otherwise it is deleted here.
void topoDemoAdd(CTpDataRuleLine* line, CTpDataRuleSign* element) {
    if (!line->AddSubObject(element)) delete element;
}

// The ditch: a solid edge and a dashed edge, spread to the asked width.
CTpDataRuleView* topoDemoDitch() {
    auto* ditch = new CTpDataRuleView();
    ditch->SetLineCount(2);
    // The edges are set 1 apart, at 0.5 and -0.5. With the request on, the width comes from the
    // entity: the lines that use this rule ask for 2 or 1.5.
    ditch->SetOffsetRequest(1);
    topoDemoLine(ditch, 0, 0.5, 0.1, 5);
    CTpDataRuleLine* dashed = topoDemoLine(ditch, 1, -0.5, 0.0, 5);
    topoDemoAdd(dashed, new CTpDataRuleSign(1.0, CTpDataRuleSign::kDash));
    topoDemoAdd(dashed, new CTpDataRuleSign(-0.5, CTpDataRuleSign::kDash));
    return ditch;
}

// What the entity draws, counted as the host entities a recorder makes of it.
int topoDemoDrawnCount(ZcDbEntity* entity) {
    TqGiWorldDraw recorder;
    recorder.setRegenType(kZcGiStandardDisplay);
    entity->worldDraw(&recorder);
    ZcDbVoidPtrArray drawn;
    recorder.entityArray(drawn);
    // The recorder's entities belong to this function once they are in the array. Deleting them
    // leaves the array's length as it was, so it can still be returned; its pointers must not be
    // used any more.
    for (void* p : drawn) delete static_cast<ZcDbEntity*>(p);
    return drawn.length();
}

}  // namespace

// The order follows the ids: the sign is filed first because the rules' elements need its id, then
// the rules because the lines need theirs. The three lines of the table and the 2D one make the
// result 4.
DOZUV_DEMO_ENTRY(dozuvTopoRuleLinesDemo) {
    const ZcDbObjectId rules = topoDemoDictionary(run.db, TqTp::kRuleDictionary);
    const ZcDbObjectId signs = topoDemoDictionary(run.db, TqTp::kSignDictionary);
    if (rules.isNull() || signs.isNull()) {
        run.error = L"the \"Topo\" dictionary could not be made";
        return -1;
    }
    // A filled post of diameter 0.8.
    CTpDataTrait post;
    post.SetName(L"Столб");
    post.AddCommand(3, ZcGeDoubleArray{0.0, 0.0, 0.4});
    post.AddCommand(6, ZcGeDoubleArray{1.0});
    post.AddCommand(14, ZcGeDoubleArray{0.0, 0.0, 0.4});
    ZcDbObjectId postId;
    {
        // This block closes the sign dictionary as soon as the post is filed. setAt also fills in
        // postId, which the elements below depend on.
        ZcDbObjectPointer<ZcDbDictionary> dictionary(signs, ZcDb::kForWrite);
        auto* sign = new TqDbTrait(post);
        if (dictionary.openStatus() != Zcad::eOk ||
            dictionary->setAt(L"Столб", sign, postId) != Zcad::eOk) {
            delete sign;
            run.error = L"the point sign could not be filed";
            return -1;
        }
        sign->close();
    }
    // Makes a new element at each call, since every element is handed to one line of one rule. It
    // refers to the sign by name and by id, and reads postId when called, so it must not be used
    // before the sign is filed.
    auto postElement = [&postId](double scale) {
        auto* element = new CTpDataRuleSign(L"Столб", scale, 0.0, 0.0, 0.0, 0);
        element->SetID(postId);
        return element;
    };
    // The fence: dashes of 2 with a post between, kept off the vertices.
    auto* fence = new CTpDataRuleView();
    fence->SetLineCount(1);
    fence->SetPlinegen(1);
    fence->SetVertexBorder(0.5);
    CTpDataRuleLine* fenceLine = topoDemoLine(fence, 0, 0.0, 0.15, 1);
    topoDemoAdd(fenceLine, new CTpDataRuleSign(2.0, CTpDataRuleSign::kDash));
    // The gaps of 0.4 on both sides of the post add up to 0.8, its diameter at scale 1, so it just
    // fits between two dashes.
    topoDemoAdd(fenceLine, new CTpDataRuleSign(-0.4, CTpDataRuleSign::kDash));
    topoDemoAdd(fenceLine, postElement(1.0));
    topoDemoAdd(fenceLine, new CTpDataRuleSign(-0.4, CTpDataRuleSign::kDash));
    CTpDataRuleView* ditch = topoDemoDitch();
    // The power line: a pole at the start of each span, the rest drawn.
    auto* power = new CTpDataRuleView();
    power->SetLineCount(1);
    power->SetPlinegen(1);
    power->SetVertexBorder(0.0);
    CTpDataRuleLine* wire = topoDemoLine(power, 0, 0.0, 0.0, 3);
    // At scale 1.5 the post of diameter 0.8 becomes a pole 1.2 across.
    topoDemoAdd(wire, postElement(1.5));
    topoDemoAdd(wire, new CTpDataRuleSign(1.0, CTpDataRuleSign::kStretch));
    const ZcDbObjectId fenceId = topoDemoRule(run.db, rules, L"Забор", fence);
    const ZcDbObjectId ditchId = topoDemoRule(run.db, rules, L"Канава", ditch);
    const ZcDbObjectId powerId = topoDemoRule(run.db, rules, L"ЛЭП", power);
    // The ids are checked together before any line is made, so no line is built on a null rule.
    if (fenceId.isNull() || ditchId.isNull() || powerId.isNull()) {
        run.error = L"a rule could not be filed";
        return -1;
    }
    struct Shown {
        const wchar_t* name;
        ZcDbObjectId rule;
        double y;
        double width;
        TqTpJustify justification;
    };
    // Each line climbs 5 above its own y, so a spacing of 12 keeps them apart: the fence lies
    // between 0 and 5, the ditch between 12 and 17. Only the ditch asks for a width.
    const Shown shown[] = {{L"Забор", fenceId, 0.0, 0.0, kTqTpJustifyDefault},
                           {L"Канава", ditchId, 12.0, 2.0, kTqTpJustifyDefault},
                           {L"ЛЭП", powerId, 24.0, 0.0, kTqTpJustifyDefault}};
    int added = 0;
    for (const Shown& s : shown) {
        // A straight, a bend, an arc and a straight.
        auto* line = new TqDb3dPolylineParam(s.rule);
        line->addVertexAt(0, ZcGePoint3d(0.0, s.y, 0.0));
        line->addVertexAt(1, ZcGePoint3d(15.0, s.y, 0.0));
        // The bulge belongs to the segment that starts at this vertex. Over the chord of 10 to
        // vertex 3 it gives an arc 0.4 * 5 = 2 deep.
        line->addVertexAt(2, ZcGePoint3d(25.0, s.y + 5.0, 0.0), 0.4);
        line->addVertexAt(3, ZcGePoint3d(35.0, s.y + 5.0, 0.0));
        line->addVertexAt(4, ZcGePoint3d(45.0, s.y, 0.0));
        line->setUserWidth(s.width);
        // The table's justifications are all ones the line knows.
        static_cast<void>(line->setJustification(s.justification));
        if (dozuv::demoAddToModelSpace(run.db, line).isNull()) {
            run.error = L"a topographic line could not be added to the drawing";
            return -1;
        }
        // The line is opened again by its id, so what is counted is the line as it stands in the
        // drawing. The pointer closes it at the end of each pass.
        ZcDbObjectPointer<TqDb3dPolylineParam> open(line->objectId(), ZcDb::kForRead);
        run.report.push_back(dozuv::demoLine(L"  topographic line by \"%ls\": %d drawn entit(ies)",
                                             s.name, topoDemoDrawnCount(open.object())));
        ++added;
    }
    // The older 2D line: the ditch, its lines right of it.
    auto* plan = new TqDbPolylineParam();
    plan->addVertexAt(0, ZcGePoint2d(0.0, 36.0));
    // The negative bulge turns this arc clockwise, against the positive one of the lines above.
    plan->addVertexAt(1, ZcGePoint2d(20.0, 36.0), -0.3);
    plan->addVertexAt(2, ZcGePoint2d(45.0, 40.0));
    // ditchId is const, so setRuleId is given a copy that is not.
    ZcDbObjectId ditchRule = ditchId;
    plan->setRuleId(ditchRule);
    plan->setUserWidth(1.5);
    static_cast<void>(plan->setJustification(kTqTpJustifyRight));  // a known one
    if (dozuv::demoAddToModelSpace(run.db, plan).isNull()) {
        run.error = L"the 2D rule line could not be added to the drawing";
        return -1;
    }
    ZcDbObjectPointer<TqDbPolylineParam> open(plan->objectId(), ZcDb::kForRead);
    run.report.push_back(dozuv::demoLine(L"  2D rule line by \"Канава\": %d drawn entit(ies)",
                                         topoDemoDrawnCount(open.object())));
    // Every failure above has already returned, so added is 3 here and the 2D line makes it 4.
    return added + 1;
}

DOZUV_DEMO_ENTRY(dozuvTopoRulesDemo) {
    // at() throws on an empty list rather than reading past it; the TOPORULES entry in the command
    // table asks for exactly one whole number.
    const int count = static_cast<int>(run.numbers.at(0));
    if (count < 1 || count > kTopoDemoMostRules) {
        run.error = L"the number of rules must be 1 to 100";
        return -1;
    }
    const ZcDbObjectId rules = topoDemoDictionary(run.db, TqTp::kRuleDictionary);
    const ZcDbObjectId signs = topoDemoDictionary(run.db, TqTp::kSignDictionary);
    if (rules.isNull() || signs.isNull()) {
        run.error = L"the \"Topo\" dictionary could not be made";
        return -1;
    }
    int added = 0;
    for (int i = 1; i <= count; ++i) {
        const std::wstring name = L"Забор " + std::to_wstring(i);
        CTpDataRule payload;
        payload.SetName(name.c_str());
        auto* view = new CTpDataRuleView();
        // The two lines must exist before GetLine can reach them below; they then run 1 apart,
        // half to each side.
        view->SetLineCount(2);
        view->GetLine(0)->SetOffset(0.5);
        view->GetLine(1)->SetOffset(-0.5);
        payload.SetView(1, view);
        auto* rule = new TqDbRule(payload);
        // Each rule has a line type of its own, numbered alike: "Забор 1" goes with "TP_ЗАБОР_1".
        rule->setLineTypeId(topoDemoLinetype(run.db, L"TP_ЗАБОР_" + std::to_wstring(i)));
        // A rule that cannot be filed is deleted by topoDemoFile and left out of the count, and
        // the loop goes on. The result can therefore be smaller than the number asked for.
        if (topoDemoFile(rules, name, rule)) ++added;
    }
    CTpDataTrait sign;
    sign.SetName(L"Колодец");
    sign.AddCommand(3, ZcGeDoubleArray{0.0, 0.0, 1.0});
    // The rules filed above stay in the drawing even when the sign is refused and the run ends
    // with -1.
    if (!topoDemoFile(signs, L"Колодец", new TqDbTrait(sign))) {
        run.error = L"the point sign could not be filed";
        return -1;
    }
    run.report.push_back(
        dozuv::demoLine(L"  %d rule(s) of two lines and 1 point sign in \"Topo\"", added));
    return added;
}

DOZUV_DEMO_ENTRY(dozuvTopoPlanDemo) {
    TqTopoPlanObjectsApp* app = tqtcGetObjectApp();
    // No error text is set here; the TOPOPLAN entry in the command table has a failure text of its
    // own.
    if (!app) return -1;
    TqTcObDataCache* cache = app->dataCache();
    run.report.push_back(
        dozuv::demoLine(L"  line view of new topographic lines: %d", app->getGraphView()));
    CStringArray names;
    cache->getRuleList(names, run.db);
    // This may be null, in which case the summary below gives 0 signs.
    const TqTcObDataCache::tagDocData* data = cache->docData(run.db);
    int links = 0;
    for (int i = 0; i < names.GetSize(); ++i) {
        // Both ids are declared inside the loop so that a failed lookup leaves them null instead
        // of keeping those of the rule before.
        ZcDbObjectId ruleId, linetypeId;
        cache->getRuleID(names.GetAt(i).GetString(), ruleId, run.db);
        const bool linked = cache->getLineTypeIdByRuleId(linetypeId, ruleId, run.db) != 0;
        if (linked) ++links;
        run.report.push_back(dozuv::demoLine(L"  rule \"%ls\"%ls", names.GetAt(i).GetString(),
                                             linked ? L", linked with its line type" : L""));
    }
    run.report.push_back(dozuv::demoLine(
        L"  %d rule(s), %d point sign(s), %d line type link(s) "
        L"cached",
        static_cast<int>(names.GetSize()), data ? static_cast<int>(data->signs.size()) : 0, links));
    TqTcStyleManager& styles = app->styleManager();
    run.report.push_back(dozuv::demoLine(L"  style branches: General %d, Topoplan %d",
                                         topoDemoBranchVersion(styles.rootGeneral(run.db)),
                                         topoDemoBranchVersion(styles.rootTopoplan(run.db))));
    ZcDbObjectPointer<TqDbSettingsTopoplan> settings(styles.settingsTopoplan(run.db),
                                                     ZcDb::kForRead);
    // Without readable settings only the layer line is missing from the report; the run still
    // counts as a success.
    if (settings.openStatus() == Zcad::eOk)
        run.report.push_back(
            dozuv::demoLine(L"  layer of new 2D slopes: %ls",
                            settings->layerName(TqTc::kObjectSlope2d).GetString()));
    // A drawing without cached rules gives 0, which is a result and not a failure.
    return static_cast<int>(names.GetSize());
}

DOZUV_DEMO_ENTRY(dozuvTopoSlopesDemo) {
    // The position in this list is also the number cast to SlopeType below, so the names must stay
    // in the order of that enumeration.
    static const wchar_t* const kTypes[] = {L"unreinforced", L"reinforced", L"design",
                                            L"mining bench"};
    int built = 0;
    for (int type = 0; type < 4; ++type)
        for (int method = 0; method < 2; ++method) {
            // A wavy crest 8 to 10 below a straight toe, 40 long.
            const double x = 60.0 * method, y = 20.0 * type;
            // Both polylines are only input for the slope: they live for one pass and are not
            // added to the drawing.
            ZcDbPolyline crest, toe;
            for (int i = 0; i <= 8; ++i)
                crest.addVertexAt(static_cast<unsigned>(i),
                                  ZcGePoint2d(x + 5.0 * i, y + (i % 2 == 0 ? 0.0 : 1.5)));
            // The toe reaches 3 past the crest at either end, from x - 3 to x + 43 against x to x
            // + 40.
            toe.addVertexAt(0, ZcGePoint2d(x - 3.0, y + 10.0));
            toe.addVertexAt(1, ZcGePoint2d(x + 43.0, y + 10.0));
            auto* slope = new TqDbSlope2d();
            slope->SetPolyline(&crest, true);
            slope->SetPolyline(&toe, false);
            // The slope is not in the drawing yet, so a refused setting means deleting it here.
            // The chain stops at the first refusal.
            if (slope->setSlopeType(static_cast<TqDbSlope2d::SlopeType>(type)) != Zcad::eOk ||
                slope->setBuildMethod(static_cast<TqDbSlope2d::BuildMethod>(method)) != Zcad::eOk ||
                slope->setStepShading(1.5) != Zcad::eOk) {
                delete slope;
                run.error = L"a slope refused its type, method or step";
                return -1;
            }
            slope->setLengthLong(6.0);
            slope->setBackgroundFill(0);
            // The slope is evaluated before it goes into the drawing, and the strokes are counted
            // from that result while the pointer is still at hand.
            const int valid = slope->evaluateSlope();
            const std::size_t strokes =
                slope->modelShade().longTouches.size() + slope->modelShade().shortTouches.size();
            if (dozuv::demoAddToModelSpace(run.db, slope).isNull()) {
                run.error = L"a slope could not be added to the drawing";
                return -1;
            }
            // A slope that could not be built adds 0 yet stays in the drawing, and its report line
            // says so. The result can thus be below 8 without the run having failed.
            built += valid;
            run.report.push_back(dozuv::demoLine(L"  %ls slope by %ls: %d stroke(s)%ls",
                                                 kTypes[type], method ? L"vertices" : L"step",
                                                 static_cast<int>(strokes),
                                                 valid ? L"" : L", not built"));
        }
    return built;
}

namespace {

// Pictures of the drawing's model space for the host to write: SVG, then
// PNG; false with the run's error set when they cannot be drawn.
bool topoDemoPictures(dozuv::DemoRun& run) {
    // The pictures are appended, so calling this before and after the conversion gives the four
    // files in the order TOPOCONVERT takes them.
    return dozuv::demoAddPicture(run.pictures, tqheadless::recordModelSpace(run.db), 1200,
                                 run.error);
}

// The class, handle and line type of the entity, as a report line.
std::wstring topoDemoDescribe(const ZcDbObjectId& id) {
    ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForRead);
    if (entity.openStatus() != Zcad::eOk) return L"(cannot be opened)";
    // Room to spare: a 64-bit handle has at most 16 hexadecimal digits and a terminating zero.
    wchar_t handle[32] = {};
    entity->objectId().handle().getIntoAsciiBuffer(handle);
    ZcDbObjectPointer<ZcDbLinetypeTableRecord> linetype(entity->linetypeId(), ZcDb::kForRead);
    const ZCHAR* name = nullptr;
    // Either failure gives "?", so the name is not null when it is formatted. A name that was read
    // belongs to the record, which stays open until the line is made.
    if (linetype.openStatus() != Zcad::eOk || linetype->getName(name) != Zcad::eOk) name = L"?";
    // The class name comes from the object itself, so the same id shows a different class once its
    // line has been converted.
    return dozuv::demoLine(L"%ls, handle %ls, line type \"%ls\"", entity->isA()->name(), handle,
                           name);
}

}  // namespace

// Sets the stage, takes the state before, converts and takes the state after. The ids gathered on
// the way tie the two halves together: both lists and the final count go through the same ids in
// the same order.
DOZUV_DEMO_ENTRY(dozuvTopoConvertDemo) {
    TqTopoPlanObjectsApp* app = tqtcGetObjectApp();
    const ZcDbObjectId rules = topoDemoDictionary(run.db, TqTp::kRuleDictionary);
    if (!app || rules.isNull()) {
        run.error = L"the \"Topo\" dictionary could not be made";
        return -1;
    }
    // Two rules with line types of their own, told to the data cache as the
    // module's rule commands tell it.
    CTpDataRuleView* ditch = topoDemoDitch();
    auto* fence = new CTpDataRuleView();
    fence->SetLineCount(1);
    CTpDataRuleLine* fenceLine = topoDemoLine(fence, 0, 0.0, 0.15, 1);
    topoDemoAdd(fenceLine, new CTpDataRuleSign(2.0, CTpDataRuleSign::kDash));
    topoDemoAdd(fenceLine, new CTpDataRuleSign(-0.6, CTpDataRuleSign::kDash));
    ZcDbObjectId ditchId = topoDemoRule(run.db, rules, L"Канава у дороги", ditch);
    ZcDbObjectId fenceId = topoDemoRule(run.db, rules, L"Забор участка", fence);
    if (ditchId.isNull() || fenceId.isNull()) {
        run.error = L"a rule could not be filed";
        return -1;
    }
    for (const ZcDbObjectId& id : {ditchId, fenceId}) {
        ZcDbObjectPointer<TqDbRule> rule(id, ZcDb::kForRead);
        // The cache must know the rules before the conversion below runs. Each one is open for
        // read only while it is handed over.
        if (rule.openStatus() == Zcad::eOk) app->dataCache()->AddData(rule.object());
    }
    // The 2D lines an older drawing holds: a ditch along a bend, a fence
    // round a plot, and a fence in the block of a plot inserted beside it.
    auto* road = new TqDbPolylineParam();
    road->addVertexAt(0, ZcGePoint2d(0.0, 0.0));
    road->addVertexAt(1, ZcGePoint2d(20.0, 0.0), 0.3);
    road->addVertexAt(2, ZcGePoint2d(40.0, 6.0));
    road->setRuleId(ditchId);
    road->setUserWidth(2.0);
    // Makes a closed plot 12 by 8 with its lower left corner at (x, y). The caller has to place it
    // in model space or in a block.
    auto plot = [&fenceId](double x, double y) {
        auto* line = new TqDbPolylineParam();
        line->addVertexAt(0, ZcGePoint2d(x, y));
        line->addVertexAt(1, ZcGePoint2d(x + 12.0, y));
        line->addVertexAt(2, ZcGePoint2d(x + 12.0, y + 8.0));
        line->addVertexAt(3, ZcGePoint2d(x, y + 8.0));
        line->setClosed(true);
        line->setRuleId(fenceId);
        return line;
    };
    // A line that could not be added leaves a null id here; the loop further down looks for it
    // before anything is drawn or converted.
    std::vector<ZcDbObjectId> ids = {dozuv::demoAddToModelSpace(run.db, road),
                                     dozuv::demoAddToModelSpace(run.db, plot(5.0, 10.0))};
    ZcDbObjectId blockId;
    {
        // The block table stays open for write until the closing brace, and is closed before the
        // block reference is added to model space.
        ZcDbObjectPointer<ZcDbBlockTable> blocks(run.db->blockTableId(), ZcDb::kForWrite);
        auto* block = new ZcDbBlockTableRecord();
        block->setName(L"Участок");
        if (blocks.openStatus() != Zcad::eOk || blocks->add(blockId, block) != Zcad::eOk) {
            delete block;
            run.error = L"the block could not be made";
            return -1;
        }
        // The plot starts at the block's origin, so the reference's position alone decides where
        // it appears: inserted at (25, 10) it covers x from 25 to 37, beside the plot at 5 to 17.
        TqDbPolylineParam* inBlock = plot(0.0, 0.0);
        ZcDbObjectId inBlockId;
        if (block->appendZcDbEntity(inBlockId, inBlock) == Zcad::eOk) {
            inBlock->close();
            ids.push_back(inBlockId);
        } else {
            delete inBlock;
        }
        // The block must be closed before it is inserted and drawn, as it would otherwise still be
        // open for write.
        block->close();
    }
    dozuv::demoAddToModelSpace(run.db,
                               new ZcDbBlockReference(ZcGePoint3d(25.0, 10.0, 0.0), blockId));
    for (const ZcDbObjectId& id : ids) {
        if (id.isNull()) {
            run.error = L"a 2D line could not be added";
            return -1;
        }
    }
    // This has to come before the conversion, because the lines are changed under their own ids
    // and their old look cannot be drawn afterwards.
    if (!topoDemoPictures(run)) return -1;
    run.report.push_back(L"  before:");
    for (const ZcDbObjectId& id : ids) run.report.push_back(L"    " + topoDemoDescribe(id));
    // The conversion a drawing load runs; with the object switch on, as the
    // command modules have it, the rules bring their line types.
    zcedClearStatusBarEvents();
    // The switch is on for the conversion alone and off again right after it.
    app->setObjectEnable(1);
    TqTcObConvertObjects().convertObjects();
    app->setObjectEnable(0);
    run.report.push_back(L"  after:");
    int converted = 0;
    for (const ZcDbObjectId& id : ids) {
        run.report.push_back(L"    " + topoDemoDescribe(id));
        ZcDbObjectPointer<ZcDbEntity> entity(id, ZcDb::kForRead);
        // The cast gives null for a line that is still of the 2D class, so only lines whose id now
        // leads to a 3D one are counted.
        if (TqDb3dPolylineParam::cast(entity.object())) ++converted;
    }
    // The events were cleared just before the conversion, so the list below starts with it.
    // Positions are summed up in the order of the events and reported when the restoring of the
    // status bar turns up.
    int positions = 0;
    for (const ZcEdStatusBarEvent& event : zcedStatusBarEvents()) {
        if (event.kind == ZcEdStatusBarEvent::Kind::kMeter)
            run.report.push_back(dozuv::demoLine(L"  progress meter \"%ls\" over %d to %d",
                                                 event.text.c_str(), event.minPos, event.maxPos));
        if (event.kind == ZcEdStatusBarEvent::Kind::kPosition) ++positions;
        if (event.kind == ZcEdStatusBarEvent::Kind::kRestore)
            run.report.push_back(
                dozuv::demoLine(L"  %d position(s), then the status bar restored", positions));
    }
    if (!topoDemoPictures(run)) return -1;
    // At most 3: the ditch, the plot in model space and the one inside the block.
    return converted;
}
