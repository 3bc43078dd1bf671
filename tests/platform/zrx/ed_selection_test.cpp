/*
 * Selection sets are built from small drawings made in memory and compared with the entities
 * expected in them. Drawing adds entities and hands back their ids, members turns a set back into
 * ids, and the tests run tables of filters through zcedSSGet. A filter is a result buffer list
 * from zcutBuildList that has to be released with zcutRelRb, and a returned set has to be released
 * with zcedSSFree; two tests compare zcedSSOpenCount before and after to show that no set stays
 * open. Wildcard matching, which the filters also accept in names, is tested first on its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "headless/scriptedsession.h"
#include "zrx/db.h"
#include "zrx/db/zdbcircle.h"
#include "zrx/db/zdbline.h"
#include "zrx/db/zdbpolyline.h"
#include "zrx/db/zdbregapp.h"
#include "zrx/ed.h"

TEST(ZcutWcMatch, MatchesTheHostsWildcards) {
    struct Case {
        const wchar_t* text;
        const wchar_t* pattern;
        bool match;
    };
    // Many rows come in pairs, one text that matches and one that just misses. "A#" takes A1 but
    // not AB, since # needs a digit; "A." takes A- but not Ab, since the dot needs something other
    // than a letter. A leading ~ turns the whole pattern round, [~ABC] just the set, and a comma
    // separates alternatives of which one is enough.
    const Case cases[] = {
        {L"Оси", L"Оси", true},
        {L"оси", L"ОСИ", true},  // without regard to case
        {L"Оси_1", L"Оси*", true},
        {L"Дороги", L"Оси*", false},
        {L"A1", L"A#", true},
        {L"AB", L"A#", false},
        {L"A-", L"A.", true},
        {L"Ab", L"A.", false},
        {L"Xy", L"@@", true},
        {L"K3", L"?3", true},
        {L"Ось", L"~Ось", false},
        {L"Дорога", L"~Ось", true},
        {L"B", L"[ABC]", true},
        {L"D", L"[ABC]", false},
        {L"D", L"[~ABC]", true},
        {L"5", L"[0-9]", true},
        {L"Оси", L"Дороги,Оси", true},
        {L"Рельеф", L"Дороги,Оси", false},
        // Escaped wildcard characters stand for themselves.
        {L"Слой#1", L"Слой`#1", true},
        {L"Слой21", L"Слой`#1", false},
        {L"План*", L"План`*", true},
        {L"План1", L"План`*", false},
        {L"a,b", L"a`,b", true},
        {L"A?", L"A`?", true},
        {L"AB", L"A`?", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zcutWcMatch(c.text, c.pattern) == RTNORM, c.match)
            << std::string(c.pattern, c.pattern + std::wcslen(c.pattern));
}

namespace {

struct Drawing {
    tqheadless::ScopedDocument doc;
    std::vector<ZcDbObjectId> ids;

    // Takes over a new entity, puts it on the named layer and into model space, and returns its
    // id. The layer is made first if it is missing, because an entity can be put just on a layer
    // that the drawing has. The entity is closed before the return, so that a later selection can
    // read it.
    ZcDbObjectId add(ZcDbEntity* e, const wchar_t* layer) {
        ZcDbDatabase* db = doc.database();
        ZcDbLayerTable* lt = nullptr;
        db->getLayerTable(lt, ZcDb::kForWrite);
        if (!lt->has(layer)) {
            auto* rec = new ZcDbLayerTableRecord();
            rec->setName(layer);
            lt->add(rec);
            rec->close();
        }
        // Closed before setLayer has to look the name up in the same table.
        lt->close();
        ZcDbBlockTableRecord* ms = nullptr;
        zcdbOpenObject(ms, db->modelSpaceId(), ZcDb::kForWrite);
        // The defaults include the current layer, so they come before setLayer; the other way
        // round they would overwrite it.
        e->setDatabaseDefaults(db);
        e->setLayer(layer);
        ZcDbObjectId id;
        ms->appendZcDbEntity(id, e);
        e->close();
        ms->close();
        ids.push_back(id);
        return id;
    }
};

// The ids come in the order of the set, so comparing the result with a list also checks the order.
// A set whose length cannot be read comes back as an empty list.
std::vector<ZcDbObjectId> members(const ads_name ss) {
    std::vector<ZcDbObjectId> out;
    std::int32_t n = 0;
    if (zcedSSLength(ss, &n) != RTNORM) return out;
    for (std::int32_t i = 0; i < n; ++i) {
        ads_name e;
        zcedSSName(ss, i, e);
        ZcDbObjectId id;
        zcdbGetObjectId(id, e);
        out.push_back(id);
    }
    return out;
}

}  // namespace

TEST(ZcedSSGet, TheWholeDrawingFilteredByKindAndLayer) {
    Drawing d;
    ZcDbObjectId axis = d.add(new ZcDbLine({0, 0, 0}, {10, 0, 0}), L"Оси");
    ZcDbObjectId axis2 = d.add(new ZcDbLine({0, 5, 0}, {10, 5, 0}), L"Оси_2");
    ZcDbObjectId road = d.add(new ZcDbCircle({50, 50, 0}, ZcGeVector3d::kZAxis, 5), L"Дороги");
    ZcDbObjectId hash = d.add(new ZcDbLine({0, 9, 0}, {1, 9, 0}), L"Слой#1");
    ZcDbObjectId hash2 = d.add(new ZcDbLine({0, 8, 0}, {1, 8, 0}), L"Слой21");
    int before = zcedSSOpenCount();

    struct Case {
        const char* what;
        resbuf* filter;
        std::vector<ZcDbObjectId> expected;
    };
    // The lists end with 0, which is why the kind is given with RTDXF0 instead of group code 0.
    // Conditions side by side must all hold; -4 brings in groups and comparisons, and "!=" works
    // on the one condition after it. In "or with a negated name" the line on Оси fails both parts
    // and is the one entity left out. Results follow the drawing, not the filter: "or" names
    // Дороги first, yet axis2 comes before road.
    std::vector<Case> cases = {
        {"no filter", nullptr, {axis, axis2, road, hash, hash2}},
        {"lines", zcutBuildList(RTDXF0, L"LINE", 0), {axis, axis2, hash, hash2}},
        {"layer pattern", zcutBuildList(8, L"Оси*", 0), {axis, axis2}},
        {"escaped #", zcutBuildList(8, L"Слой`#1", 0), {hash}},
        // Unescaped, "#" stands for a digit: the layer named with "#" itself is missed.
        {"unescaped #", zcutBuildList(8, L"Слой#1", 0), {hash2}},
        {"kind and layer", zcutBuildList(RTDXF0, L"LINE", 8, L"Оси", 0), {axis}},
        {"or", zcutBuildList(-4, L"<OR", 8, L"Дороги", 8, L"Оси_2", -4, L"OR>", 0), {axis2, road}},
        {"not", zcutBuildList(-4, L"<NOT", RTDXF0, L"LINE", -4, L"NOT>", 0), {road}},
        {"kind list", zcutBuildList(RTDXF0, L"CIRCLE,ARC", 0), {road}},
        // Plain names in a list of alternatives are looked up, in any case.
        {"or of names",
         zcutBuildList(-4, L"<OR", 8, L"дороги", 8, L"ОСИ_2", 8, L"Слой21", 8, L"Нет", -4, L"OR>",
                       0),
         {axis2, road, hash2}},
        {"or of names and patterns",
         zcutBuildList(-4, L"<OR", 8, L"Дороги", 8, L"Оси*", -4, L"OR>", 0),
         {axis, axis2, road}},
        {"or with a negated name",
         zcutBuildList(-4, L"<OR", -4, L"!=", 8, L"Оси", RTDXF0, L"CIRCLE", -4, L"OR>", 0),
         {axis2, road, hash, hash2}},
        {"names within and",
         zcutBuildList(-4, L"<AND", -4, L"<OR", RTDXF0, L"LINE", RTDXF0, L"ARC", -4, L"OR>", -4,
                       L"<OR", 8, L"Оси", 8, L"Дороги", -4, L"OR>", -4, L"AND>", 0),
         {axis}},
    };
    for (Case& c : cases) {
        ads_name ss;
        ASSERT_EQ(zcedSSGet(L"_X", nullptr, nullptr, c.filter, ss), RTNORM) << c.what;
        EXPECT_EQ(members(ss), c.expected) << c.what;
        EXPECT_EQ(zcedSSFree(ss), RTNORM);
        zcutRelRb(c.filter);
    }
    // Nothing found is an error, not an empty set.
    resbuf* none = zcutBuildList(8, L"Рельеф", 0);
    ads_name ss;
    EXPECT_EQ(zcedSSGet(L"_X", nullptr, nullptr, none, ss), RTERROR);
    zcutRelRb(none);
    // An unbalanced group and a XOR of three are refused.
    for (resbuf* bad :
         {zcutBuildList(-4, L"<OR", 8, L"Оси", 0),
          zcutBuildList(-4, L"<XOR", 8, L"Оси", 8, L"Дороги", 8, L"Слой21", -4, L"XOR>", 0)}) {
        EXPECT_EQ(zcedSSGet(L"_X", nullptr, nullptr, bad, ss), RTERROR);
        zcutRelRb(bad);
    }
    // Also holds after the refused filters: a failed zcedSSGet leaves no set open.
    EXPECT_EQ(zcedSSOpenCount(), before);
}

TEST(ZcedSSGet, ExtendedDataByApplication) {
    Drawing d;
    ZcDbDatabase* db = d.doc.database();
    // The application names have to be registered before setXData can use them.
    ASSERT_EQ(zcdbRegApp(db, L"TQ_PAVE"), Zcad::eOk);
    ASSERT_EQ(zcdbRegApp(db, L"TQ_OTHER"), Zcad::eOk);
    // Two circles of one class: one with extended data, one without.
    auto marked = [](const ZcDbObjectId& id, const wchar_t* app) {
        ZcDbEntity* e = nullptr;
        EXPECT_EQ(zcdbOpenObject(e, id, ZcDb::kForWrite), Zcad::eOk);
        // Extended data opens with 1001 and the application name; the values of that application
        // follow.
        resbuf* xdata = zcutBuildList(1001, app, 1000, L"x", 0);
        EXPECT_EQ(e->setXData(xdata), Zcad::eOk);
        // The entity does not take over the list, so the caller releases it.
        zcutRelRb(xdata);
        e->close();
        return id;
    };
    ZcDbObjectId paved =
        marked(d.add(new ZcDbCircle({0, 0, 0}, ZcGeVector3d::kZAxis, 1), L"0"), L"TQ_PAVE");
    ZcDbObjectId plain = d.add(new ZcDbCircle({5, 0, 0}, ZcGeVector3d::kZAxis, 1), L"0");
    ZcDbObjectId other = marked(d.add(new ZcDbLine({0, 0, 0}, {1, 0, 0}), L"0"), L"TQ_OTHER");
    struct Case {
        const char* what;
        resbuf* filter;
        std::vector<ZcDbObjectId> expected;
    };
    // In a filter -3 opens the extended data part, and 1001 names the application. With nothing
    // after it, -3 asks for extended data of any application, which leaves out plain. The "not"
    // case keeps both plain, which has no extended data, and other, which has it for another
    // application.
    std::vector<Case> cases = {
        {"kind and application",
         zcutBuildList(RTDXF0, L"CIRCLE", -3, 1001, L"TQ_PAVE", 0),
         {paved}},
        {"application alone", zcutBuildList(-3, 1001, L"TQ_OTHER", 0), {other}},
        {"application pattern", zcutBuildList(-3, 1001, L"TQ_*", 0), {paved, other}},
        {"any extended data", zcutBuildList(-3, 0), {paved, other}},
        {"not", zcutBuildList(-4, L"<NOT", -3, 1001, L"TQ_PAVE", -4, L"NOT>", 0), {plain, other}},
    };
    for (Case& c : cases) {
        ads_name ss;
        ASSERT_EQ(zcedSSGet(L"_X", nullptr, nullptr, c.filter, ss), RTNORM) << c.what;
        EXPECT_EQ(members(ss), c.expected) << c.what;
        EXPECT_EQ(zcedSSFree(ss), RTNORM);
        zcutRelRb(c.filter);
    }
}

TEST(ZcedSSGet, AFilterOnTheKindAloneSkipsWhatCannotBeRead) {
    // A kind-only filter is answered once for each kind; entities that
    // cannot be read (erased, or open for write elsewhere) stay out either
    // way, and only the chosen ones are looked at.
    Drawing d;
    ZcDbObjectId line1 = d.add(new ZcDbLine({0, 0, 0}, {1, 0, 0}), L"Оси");
    ZcDbObjectId circle1 = d.add(new ZcDbCircle({5, 5, 0}, ZcGeVector3d::kZAxis, 1), L"Оси");
    ZcDbObjectId erasedLine = d.add(new ZcDbLine({0, 1, 0}, {1, 1, 0}), L"Оси");
    ZcDbObjectId busyCircle = d.add(new ZcDbCircle({6, 6, 0}, ZcGeVector3d::kZAxis, 1), L"Дороги");
    ZcDbObjectId line2 = d.add(new ZcDbLine({0, 2, 0}, {1, 2, 0}), L"Дороги");
    ZcDbObjectId circle2 = d.add(new ZcDbCircle({7, 7, 0}, ZcGeVector3d::kZAxis, 1), L"Дороги");
    {
        // The pointer closes the entity at the end of the block, so the erase is complete before
        // the first selection.
        ZcDbObjectPointer<ZcDbEntity> e(erasedLine, ZcDb::kForWrite);
        ASSERT_EQ(e->erase(), Zcad::eOk);
    }
    ZcDbEntity* busy = nullptr;
    // Stays open for write through all the selections. By its kind and layer this circle would fit
    // four of the filters below, and it is missing from each of their expected lists.
    ASSERT_EQ(zcdbOpenObject(busy, busyCircle, ZcDb::kForWrite), Zcad::eOk);
    const int before = zcedSSOpenCount();
    struct Case {
        const char* what;
        resbuf* filter;
        std::vector<ZcDbObjectId> expected;
    };
    std::vector<Case> cases = {
        {"circles", zcutBuildList(RTDXF0, L"CIRCLE", 0), {circle1, circle2}},
        {"lines by pattern", zcutBuildList(RTDXF0, L"L*", 0), {line1, line2}},
        {"not lines",
         zcutBuildList(-4, L"<NOT", RTDXF0, L"LINE", -4, L"NOT>", 0),
         {circle1, circle2}},
        {"kinds in an or",
         zcutBuildList(-4, L"<OR", RTDXF0, L"circle", RTDXF0, L"LINE", -4, L"OR>", 0),
         {line1, circle1, line2, circle2}},
        // The kind and the layer: each entity is asked about its layer.
        {"kind and layer", zcutBuildList(RTDXF0, L"CIRCLE", 8, L"Дороги", 0), {circle2}},
    };
    for (Case& c : cases) {
        ads_name ss;
        ASSERT_EQ(zcedSSGet(L"_X", nullptr, nullptr, c.filter, ss), RTNORM) << c.what;
        EXPECT_EQ(members(ss), c.expected) << c.what;
        EXPECT_EQ(zcedSSFree(ss), RTNORM);
        zcutRelRb(c.filter);
    }
    // A kind that no entity has selects nothing, and that is an error.
    resbuf* none = zcutBuildList(RTDXF0, L"ARC", 0);
    ads_name ss;
    EXPECT_EQ(zcedSSGet(L"_X", nullptr, nullptr, none, ss), RTERROR);
    zcutRelRb(none);
    EXPECT_EQ(zcedSSOpenCount(), before);
    // The entity open elsewhere was left as it was.
    EXPECT_TRUE(busy->isWriteEnabled());
    // Closing still succeeds, so the selections did not take the open entity away from the test.
    EXPECT_EQ(busy->close(), Zcad::eOk);
}

TEST(ZcedSSGet, AKindHeldOnlyOutsideTheLayoutsOrErasedSelectsNothing) {
    // The drawing's classes are asked first; those it holds only in a block
    // definition or on an erased entity still select nothing.
    Drawing d;
    ZcDbObjectId line = d.add(new ZcDbLine({0, 0, 0}, {1, 0, 0}), L"Оси");
    ZcDbObjectId erased = d.add(new ZcDbCircle({5, 5, 0}, ZcGeVector3d::kZAxis, 1), L"Оси");
    {
        ZcDbObjectPointer<ZcDbEntity> e(erased, ZcDb::kForWrite);
        ASSERT_EQ(e->erase(), Zcad::eOk);
    }
    ZcDbDatabase* db = d.doc.database();
    {
        ZcDbBlockTable* bt = nullptr;
        ASSERT_EQ(db->getBlockTable(bt, ZcDb::kForWrite), Zcad::eOk);
        // The block is defined but never inserted, so its polyline is in the drawing and yet in no
        // layout.
        auto* block = new ZcDbBlockTableRecord();
        block->setName(L"Знак");
        ZcDbObjectId blockId;
        ASSERT_EQ(bt->add(blockId, block), Zcad::eOk);
        auto* poly = new ZcDbPolyline();
        poly->addVertexAt(0, ZcGePoint2d(0, 0));
        poly->addVertexAt(1, ZcGePoint2d(1, 1));
        ASSERT_EQ(block->appendZcDbEntity(poly), Zcad::eOk);
        poly->close();
        block->close();
        bt->close();
    }
    struct Case {
        const char* what;
        const wchar_t* mode;
        resbuf* filter;
        std::vector<ZcDbObjectId> expected;
    };
    // An empty expected list stands for RTERROR. The polyline's coordinates, (0, 0) to (1, 1),
    // would fall inside the crossing window, so it is its place in a block definition that keeps
    // it out, not its position.
    std::vector<Case> cases = {
        {"lines", L"_X", zcutBuildList(RTDXF0, L"LINE", 0), {line}},
        {"erased circles", L"_X", zcutBuildList(RTDXF0, L"CIRCLE", 0), {}},
        {"polylines in a block", L"_X", zcutBuildList(RTDXF0, L"LWPOLYLINE", 0), {}},
        {"kinds absent", L"_X", zcutBuildList(RTDXF0, L"ARC,TEXT", 0), {}},
        {"lines crossing", L"_C", zcutBuildList(RTDXF0, L"LINE", 0), {line}},
        {"polylines crossing", L"_C", zcutBuildList(RTDXF0, L"LWPOLYLINE", 0), {}},
    };
    const double from[3] = {-10, -10, 0}, to[3] = {10, 10, 0};
    for (Case& c : cases) {
        ads_name ss;
        // The letter after the underscore picks the mode: C needs two corners, X gets null for
        // both.
        const bool window = c.mode[1] == L'C';
        const int status =
            zcedSSGet(c.mode, window ? from : nullptr, window ? to : nullptr, c.filter, ss);
        if (c.expected.empty()) {
            EXPECT_EQ(status, RTERROR) << c.what;
        } else {
            ASSERT_EQ(status, RTNORM) << c.what;
            EXPECT_EQ(members(ss), c.expected) << c.what;
            EXPECT_EQ(zcedSSFree(ss), RTNORM);
        }
        zcutRelRb(c.filter);
    }
}

TEST(ZcedSSGet, CrossingWindowPickFirstAndPicks) {
    Drawing d;
    ZcDbObjectId a = d.add(new ZcDbLine({0, 0, 0}, {10, 0, 0}), L"0");
    ZcDbObjectId b = d.add(new ZcDbCircle({50, 50, 0}, ZcGeVector3d::kZAxis, 5), L"0");
    ads_point p1 = {5, -1, 0}, p2 = {46, 46, 0};  // touches the line and the circle's box
    ads_name ss;
    // The window runs from (5, -1) to (46, 46) and cuts the line at y = 0. The circle's box starts
    // at (45, 45), so the corner lies inside it, though that corner is about 5.7 from the centre
    // and the radius is 5: the box decides, not the curve.
    ASSERT_EQ(zcedSSGet(L"_C", p1, p2, nullptr, ss), RTNORM);
    EXPECT_EQ(members(ss), (std::vector<ZcDbObjectId>{a, b}));
    ads_point q1 = {20, 20, 0}, q2 = {30, 30, 0};
    ads_name none;
    EXPECT_EQ(zcedSSGet(L"_C", q1, q2, nullptr, none), RTERROR);

    // The pick-first set.
    ads_name one;
    ads_name ename;
    zcdbGetZdsName(ename, b);
    // A null set name makes a new set with the entity as its first member.
    ASSERT_EQ(zcedSSAdd(ename, nullptr, one), RTNORM);
    ASSERT_EQ(zcedSSSetFirst(one, nullptr), RTNORM);
    ads_name implied;
    ASSERT_EQ(zcedSSGet(L"_I", nullptr, nullptr, nullptr, implied), RTNORM);
    EXPECT_EQ(members(implied), std::vector<ZcDbObjectId>{b});
    resbuf* gset = nullptr;
    resbuf* pset = nullptr;
    ASSERT_EQ(zcedSSGetFirst(&gset, &pset), RTNORM);
    ASSERT_NE(pset, nullptr);
    EXPECT_EQ(pset->restype, RTPICKS);
    EXPECT_EQ(members(pset->resval.rlname), std::vector<ZcDbObjectId>{b});
    // The set's name sits in the buffer, so the set is freed before the buffer is released.
    zcedSSFree(pset->resval.rlname);
    zcutRelRb(pset);
    zcedSSSetFirst(nullptr, nullptr);
    EXPECT_EQ(zcedSSGet(L"_I", nullptr, nullptr, nullptr, implied), RTERROR) << "emptied";

    // Picks from the input until an empty answer.
    tqheadless::ScriptedInput in;
    in.entity(a).entity(b).entity(a).enter();
    ads_name picked;
    // Without a mode the entities are asked for at a prompt. The second pick of a adds nothing, so
    // three picks give two members, and enter ends the prompt.
    ASSERT_EQ(zcedSSGet(nullptr, nullptr, nullptr, nullptr, picked), RTNORM);
    EXPECT_EQ(members(picked), (std::vector<ZcDbObjectId>{a, b}));
    tqheadless::expectInputUsedUp(in);
    // Pointers are used because ads_name is an array type and cannot be copied into the loop
    // variable. The set named none is left out, since its search failed.
    for (ads_name* s : {&ss, &one, &implied, &picked}) zcedSSFree(*s);
    EXPECT_EQ(zcedSSFree(ss), RTERROR) << "freed twice";
}
