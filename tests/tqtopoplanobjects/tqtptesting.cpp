/*
 * Prepares the host, the sample payloads and the comparisons that round-trip tests are built from.
 * The fixture puts its document's database in the host's single working-database slot, so SetUp
 * and TearDown have to mirror each other. A test would take a rule or a trait from the sample
 * builders, pass it through a filer or a dictionary and hand both copies to the comparers. The
 * dictionary helpers open, close and reopen objects in a fixed order, so that no object is still
 * open when the next function needs it for writing.
 */
#include "tqtptesting.h"

#include "tqtopoplanobjects/tqtopoplanobjectsapp.h"
#include "tqtopoplanobjects/tqtpglobals.h"
#include "zrx/ap.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/rx.h"
#include "zrx/rx/zrxdynamiclinker.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbobjectpointer.h"

namespace tqtptest {

// The module is loaded before the document is made, so it is present when the drawing appears. The
// old working database has to be read before the last line replaces it, because TearDown puts that
// pointer back. A failed ASSERT leaves SetUp at once, so the later steps never run with a missing
// module or a null document.
void LoadedTopoPlan::SetUp() {
    ASSERT_TRUE(zcrxLoadModule(kModuleFile, false)) << zcrxDynamicLinker()->lastError();
    previous = zcdbHostApplicationServices()->workingDatabase();
    ASSERT_EQ(zcDocManager->newDocument(doc), Zcad::eOk);
    zcDocManager->setCurDocument(doc);
    zcdbHostApplicationServices()->setWorkingDatabase(doc->database());
}

// Runs in the reverse order of SetUp: the working database is switched back while the document
// still exists, then the documents are closed, and only then are the modules unloaded. Closing
// first would leave the host pointing at the database of a closed document. The lock count is a
// global, so it is zeroed here to keep one test's count out of the next.
void LoadedTopoPlan::TearDown() {
    zcdbHostApplicationServices()->setWorkingDatabase(previous);
    zcDocManager->closeAll();
    zcrxDynamicLinker()->unloadAll();
    moduleLockCount = 0;
}

ZcDbDatabase* LoadedTopoPlan::db() const {
    return doc->database();
}

TqTopoPlanObjectsApp* LoadedTopoPlan::app() const {
    return tqtcGetObjectApp();
}

bool LoadedTopoPlan::locked() const {
    return zcrxDynamicLinker()->isApplicationLocked(kModuleFile);
}

namespace {

// A void helper, because ASSERT macros cannot be used in a function that returns a value, as
// sampleRule does. A failure leaves only this helper; the caller goes on with its next sign.
void addSign(CTpDataRuleLine& line, CTpDataRuleSign* sign) {
    ASSERT_EQ(line.AddSubObject(sign), 1);
}

}  // namespace

CTpDataRule sampleRule(const ZcDbObjectId& signId) {
    CTpDataRule rule;
    EXPECT_EQ(rule.SetName(L"Забор"), 1);
    auto* first = new CTpDataRuleView();
    first->SetLineCount(2);
    first->SetPlinegen(0);
    first->SetOffsetRequest(1);
    first->SetVertexBorder(0.25);
    CTpDataRuleLine* line = first->GetLine(0);
    line->SetOffset(1.5);
    line->SetWidth(0.3);
    line->SetIndent(-2.0);
    line->SetColorIndex(5);
    addSign(*line, new CTpDataRuleSign(4.0, 1));
    addSign(*line, new CTpDataRuleSign(-1.0, 1));
    addSign(*line, new CTpDataRuleSign(2.0, 3));
    auto* tree = new CTpDataRuleSign(L"Дерево", 2.5, 0.5, 0.1, -0.2, 1);
    // With the default argument the ID stays null; a test that passes a real one gets it compared
    // through GetID in expectSameRule.
    tree->SetID(signId);
    addSign(*line, tree);
    line = first->GetLine(1);
    line->SetOffset(-0.75);
    line->SetColorIndex(256);
    addSign(*line, new CTpDataRuleSign(-3.0, 3));
    addSign(*line, new CTpDataRuleSign(L"Столб", 1.0, 0.0, 0.0, 0.0, 0));
    EXPECT_EQ(rule.SetView(1, first), 1);

    // The view numbers leave a gap on purpose of the lookup: two views have indexes 0 and 1 but
    // numbers 1 and 3, so code that mixes up index and number does not get through expectSameRule.
    auto* second = new CTpDataRuleView();
    second->GetLine(0)->SetWidth(1.25);
    second->GetLine(0)->SetColorIndex(3);
    addSign(*second->GetLine(0), new CTpDataRuleSign(6.0, 1));
    EXPECT_EQ(rule.SetView(3, second), 1);
    return rule;
}

CTpDataTrait sampleTrait() {
    CTpDataTrait trait;
    EXPECT_EQ(trait.SetName(L"Колодец"), 1);
    EXPECT_EQ(trait.AddCommand(3, ZcGeDoubleArray{0.0, 0.5, 1.5}), 1);
    EXPECT_EQ(trait.AddCommand(1, ZcGeDoubleArray{0.25, -0.5}), 1);
    EXPECT_EQ(trait.AddCommand(6, ZcGeDoubleArray{1.0}), 1);
    EXPECT_EQ(trait.AddCommand(7, ZcGeDoubleArray{0.125}), 1);
    EXPECT_EQ(trait.AddCommand(8, ZcGeDoubleArray{30.0}), 1);
    EXPECT_EQ(trait.AddCommand(12, ZcGeDoubleArray{0, 0, 1, 0, 1, 1, 0, 1}), 1);
    EXPECT_EQ(trait.AddCommand(14, ZcGeDoubleArray{0.0, 0.5, 1.0}), 1);
    // The cast to void* picks the record overload and drops the type, so the code and the record
    // have to be paired by hand: 20 with TextRecord, 22 with FontRecord, 23 with a 32-bit integer.
    CTpDataTraitCmd::TextRecord text{0.5, -1.0, L"Кол.", 4};
    EXPECT_EQ(trait.AddCommand(20, static_cast<void*>(&text)), 1);
    CTpDataTraitCmd::FontRecord font{L"simplex.shx", 2.5, 0.8, 0.26};
    EXPECT_EQ(trait.AddCommand(22, static_cast<void*>(&font)), 1);
    std::int32_t readable = 1;
    EXPECT_EQ(trait.AddCommand(23, static_cast<void*>(&readable)), 1);
    return trait;
}

// Counts and pointers are checked with ASSERT, since the loops index both sides by a's counts;
// plain values use EXPECT, so one run reports every differing field. Doubles are compared exactly,
// so a copy that rounds 0.3 fails.
void expectSameRule(const CTpDataRule& a, const CTpDataRule& b, bool withColour) {
    EXPECT_EQ(a.GetName(), b.GetName());
    ASSERT_EQ(a.GetCountView(), b.GetCountView());
    for (int v = 0; v < a.GetCountView(); ++v) {
        // The three nested traces put the view, line and sign indexes into a failure message,
        // which would otherwise name only the expression.
        SCOPED_TRACE(v);
        const CTpDataRuleView* va = a.GetViewByIndex(v);
        const CTpDataRuleView* vb = b.GetViewByIndex(v);
        ASSERT_NE(va, nullptr);
        ASSERT_NE(vb, nullptr);
        EXPECT_EQ(va->GetView(), vb->GetView());
        // Looks the same view up by number as well as by index; both ways have to lead to the same
        // object.
        EXPECT_EQ(b.GetView(va->GetView()), vb);
        EXPECT_EQ(va->GetPlinegen(), vb->GetPlinegen());
        EXPECT_EQ(va->GetOffsetRequest(), vb->GetOffsetRequest());
        EXPECT_EQ(va->GetVertexBorder(), vb->GetVertexBorder());
        ASSERT_EQ(va->GetCountLine(), vb->GetCountLine());
        for (int l = 0; l < va->GetCountLine(); ++l) {
            SCOPED_TRACE(l);
            const CTpDataRuleLine* la = va->GetLine(l);
            const CTpDataRuleLine* lb = vb->GetLine(l);
            EXPECT_EQ(la->GetOffset(), lb->GetOffset());
            EXPECT_EQ(la->GetWidth(), lb->GetWidth());
            EXPECT_EQ(la->GetIndent(), lb->GetIndent());
            if (withColour) EXPECT_EQ(la->GetColorIndex(), lb->GetColorIndex());
            ASSERT_EQ(la->GetCountSubObject(), lb->GetCountSubObject());
            for (int s = 0; s < la->GetCountSubObject(); ++s) {
                SCOPED_TRACE(s);
                const CTpDataRuleSign* sa = la->GetSubObject(s);
                const CTpDataRuleSign* sb = lb->GetSubObject(s);
                EXPECT_EQ(sa->GetType(), sb->GetType());
                EXPECT_EQ(sa->GetName(), sb->GetName());
                EXPECT_EQ(sa->GetLength(), sb->GetLength());
                EXPECT_EQ(sa->GetScale(), sb->GetScale());
                EXPECT_EQ(sa->GetAngle(), sb->GetAngle());
                EXPECT_EQ(sa->GetShiftX(), sb->GetShiftX());
                EXPECT_EQ(sa->GetShiftY(), sb->GetShiftY());
                EXPECT_EQ(sa->IsGrip(), sb->IsGrip());
                EXPECT_EQ(sa->GetID(), sb->GetID());
            }
        }
    }
}

void expectSameTrait(const CTpDataTrait& a, const CTpDataTrait& b) {
    EXPECT_EQ(a.GetName(), b.GetName());
    EXPECT_EQ(a.GetOrigin(), b.GetOrigin());
    EXPECT_EQ(a.GetBorderType(), b.GetBorderType());
    EXPECT_EQ(a.getBoundLeftBottom(), b.getBoundLeftBottom());
    EXPECT_EQ(a.getBoundRightTop(), b.getBoundRightTop());
    ASSERT_EQ(a.GetCountCommand(), b.GetCountCommand());
    for (int i = 0; i < a.GetCountCommand(); ++i) {
        SCOPED_TRACE(i);
        const CTpDataTraitCmd* ca = a.GetCommand(i);
        const CTpDataTraitCmd* cb = b.GetCommand(i);
        EXPECT_EQ(ca->GetCode(), cb->GetCode());
        ASSERT_EQ(ca->GetKind(), cb->GetKind());
        // Both start at 0, so when neither command holds an integer the two calls agree on their
        // answer and the values still compare equal.
        std::int64_t ia = 0, ib = 0;
        EXPECT_EQ(ca->GetInteger(ia), cb->GetInteger(ib));
        EXPECT_EQ(ia, ib);
        double da = 0, dbl = 0;
        EXPECT_EQ(ca->GetDouble(da), cb->GetDouble(dbl));
        EXPECT_EQ(da, dbl);
        // Compares presence first: both sides have the list or neither does. After that, testing
        // ca alone is enough to dereference cb too; the text and the two records below follow the
        // same pattern.
        ASSERT_EQ(ca->GetNumbers() != nullptr, cb->GetNumbers() != nullptr);
        if (ca->GetNumbers()) {
            ASSERT_EQ(ca->GetNumbers()->length(), cb->GetNumbers()->length());
            for (int k = 0; k < ca->GetNumbers()->length(); ++k)
                EXPECT_EQ((*ca->GetNumbers())[k], (*cb->GetNumbers())[k]);
        }
        ASSERT_EQ(ca->GetText() != nullptr, cb->GetText() != nullptr);
        if (ca->GetText()) EXPECT_EQ(*ca->GetText(), *cb->GetText());
        ASSERT_EQ(ca->GetTextRecord() != nullptr, cb->GetTextRecord() != nullptr);
        if (const auto* ta = ca->GetTextRecord()) {
            const auto* tb = cb->GetTextRecord();
            EXPECT_EQ(ta->x, tb->x);
            EXPECT_EQ(ta->y, tb->y);
            EXPECT_EQ(ta->text, tb->text);
            EXPECT_EQ(ta->justification, tb->justification);
        }
        ASSERT_EQ(ca->GetFontRecord() != nullptr, cb->GetFontRecord() != nullptr);
        if (const auto* fa = ca->GetFontRecord()) {
            const auto* fb = cb->GetFontRecord();
            EXPECT_EQ(fa->fontFile, fb->fontFile);
            EXPECT_EQ(fa->height, fb->height);
            EXPECT_EQ(fa->widthFactor, fb->widthFactor);
            EXPECT_EQ(fa->obliquingAngle, fb->obliquingAngle);
        }
    }
}

// Finds or makes two levels, "Topo" and then the named one, and returns the ID with everything
// closed again. The dictionaries are opened for writing from the start because a missing entry is
// added through the same open pointer.
ZcDbObjectId subDictionary(ZcDbDatabase* db, const wchar_t* name) {
    ZcDbDictionary* named = nullptr;
    EXPECT_EQ(db->getNamedObjectsDictionary(named, ZcDb::kForWrite), Zcad::eOk);
    ZcDbObjectId topoId;
    if (named->getAt(TqTp::kTopoDictionary, topoId) != Zcad::eOk) {
        auto* topo = new ZcDbDictionary();
        named->setAt(TqTp::kTopoDictionary, topo, topoId);
        topo->close();
    }
    named->close();
    // Opens "Topo" by ID whether it was found or just made, which is why the new one was closed
    // above. The smart pointer closes it on return.
    ZcDbObjectPointer<ZcDbDictionary> topo(topoId, ZcDb::kForWrite);
    ZcDbObjectId id;
    if (topo->getAt(name, id) != Zcad::eOk) {
        auto* sub = new ZcDbDictionary();
        topo->setAt(name, sub, id);
        sub->close();
    }
    return id;
}

ZcDbObjectId addTo(ZcDbDatabase* db, const wchar_t* dictionary, const wchar_t* key,
                   ZcDbObject* object) {
    // subDictionary has closed its own pointers by the time it returns, so this open for writing
    // meets no conflict.
    ZcDbObjectPointer<ZcDbDictionary> dict(subDictionary(db, dictionary), ZcDb::kForWrite);
    ZcDbObjectId id;
    EXPECT_EQ(dict->setAt(key, object, id), Zcad::eOk);
    // The object is closed here, so callers go on with the returned ID and reopen it instead of
    // using their old pointer.
    object->close();
    return id;
}

}  // namespace tqtptest
