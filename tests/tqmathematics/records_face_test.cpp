// The triangle record: its six numbers, searches and replacements, its
// archive, its surface and the host faces it builds.
#include <memory>

#include "records_testing.h"
#include "tqmathematics/tqgeface.h"
#include "tqmathematics/tqgesurface.h"

using namespace recordstest;

TEST(RecordsFace, LinksAreSearchedAndCleared) {
    TqGeFace f;
    f.Set(0, 1, 2, 4, 7, 4);
    f.SetLinkNone(4);
    EXPECT_EQ(f.GetLink(0), -1);
    EXPECT_EQ(f.GetLink(1), 7);
    EXPECT_EQ(f.GetLink(2), -1);
    EXPECT_EQ(f.FindLink(7), 1);
    EXPECT_EQ(f.FindLink(9), -1);
}

TEST(RecordsFace, ReplaceIndexChangesOnlyTheFirstMatch) {
    TqGeFace f;
    f.SetIndexes(5, 2, 5);
    EXPECT_EQ(f.ReplaceIndex(5, 9), 0);
    EXPECT_EQ(f[0], 9);
    EXPECT_EQ(f[2], 5);
    TqGeFace g;
    g.SetIndexes(1, 2, 3);
    EXPECT_EQ(g.ReplaceIndex(5, 9), -1);
    EXPECT_EQ(g.GetIndex(0), 1);
    EXPECT_EQ(g.FindIndex(3), 2);
    EXPECT_EQ(g.FindIndex(4), -1);
    g[4] = 12;  // element 4 is link 1
    EXPECT_EQ(g.GetLink(1), 12);
}

TEST(RecordsFace, ArchiveIsSixIntsAndLeavesTheSurfaceAlone) {
    TqGeSurface surface(L"S");
    TqGeFace f;
    f.Set(1, 2, 3, -1, 5, 6);
    Bytes expected;
    for (int v : {1, 2, 3, -1, 5, 6}) putInt(expected, v);
    EXPECT_EQ(archiveOf(f), expected);
    TqGeFace back;
    back.SetOwnerSurface(&surface);
    loadBytes(expected, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back, f);
    EXPECT_EQ(back.GetOwnerSurface(), &surface);
}

TEST(RecordsFace, ComparisonIgnoresTheSurface) {
    TqGeSurface a(L"A"), b(L"B");
    TqGeFace f, g;
    f.Set(0, 1, 2, -1, -1, -1);
    g.Set(0, 1, 2, -1, -1, -1);
    f.SetOwnerSurface(&a);
    g.SetOwnerSurface(&b);
    EXPECT_EQ(f == g, 1);
    g.SetLinks(-1, -1, 0);
    EXPECT_EQ(f != g, 1);
}

TEST(RecordsFace, NullSurfaceKeepsThePreviousOne) {
    TqGeSurface a(L"A");
    TqGeFace f;
    f.SetOwnerSurface(&a);
    f.SetOwnerSurface(nullptr);
    EXPECT_EQ(f.GetOwnerSurface(), &a);
}

// A face copied out of its collection (by a caller's array, or when that
// array grows) still answers the surface's points and builds its entity.
TEST(RecordsFace, ACopyKeepsTheSourcesSurface) {
    TqGeSurface s(L"S");
    s.GetSurfacePoints().Add(0, 0, 1);
    s.GetSurfacePoints().Add(4, 0, 2);
    s.GetSurfacePoints().Add(0, 3, 3);
    TqGeFace f;
    f.Set(0, 1, 2, -1, -1, -1);
    s.GetSurfaceFaces().Add(f);
    const TqGeFace& held = s.GetSurfaceFaces()[0];
    TqGeFace constructed(held);
    TqGeFace assigned;
    assigned = held;
    ZcArray<TqGeFace> callers;  // grows past its first block: every face is copied again
    for (int i = 0; i < 40; ++i) callers.append(held);
    const TqGeFace* copies[] = {&constructed, &assigned, &callers[0], &callers[39]};
    for (const TqGeFace* c : copies) {
        EXPECT_EQ(c->GetOwnerSurface(), &s);
        EXPECT_EQ(c->GetPoint3dAt(1), TqGePoint3d(4, 0, 2));
        std::unique_ptr<ZcDbFace> face(c->GetAcDbFace());
        ASSERT_NE(face, nullptr);
        ZcGePoint3d p;
        face->getVertexAt(2, p);
        EXPECT_EQ(p, ZcGePoint3d(0, 3, 3));
    }
    // Assignment takes the source's surface, also a null one.
    TqGeFace loose;
    assigned = loose;
    EXPECT_EQ(assigned.GetOwnerSurface(), nullptr);
    EXPECT_EQ(assigned.GetAcDbFace(), nullptr);
}

TEST(RecordsFace, HostFacesThroughTheSurfacesPoints) {
    TqGeSurface s(L"S");
    s.GetSurfacePoints().Add(0, 0, 1);
    s.GetSurfacePoints().Add(4, 0, 2);
    s.GetSurfacePoints().Add(0, 3, 3);
    TqGeFace f;
    f.Set(0, 1, 2, -1, -1, -1);
    EXPECT_EQ(f.GetAcDbFace(), nullptr);  // no surface yet
    EXPECT_EQ(f.GetPoint3dAt(1), TqGePoint3d(0, 0, 0));
    s.GetSurfaceFaces().Add(f);
    const TqGeFace& held = s.GetSurfaceFaces()[0];
    EXPECT_EQ(held.GetPoint3dAt(1), TqGePoint3d(4, 0, 2));
    std::unique_ptr<ZcDbFace> face(held.GetAcDbFace());
    ASSERT_NE(face, nullptr);
    ZcGePoint3d p;
    face->getVertexAt(2, p);
    EXPECT_EQ(p, ZcGePoint3d(0, 3, 3));
    face->getVertexAt(3, p);  // a triangle repeats its third corner
    EXPECT_EQ(p, ZcGePoint3d(0, 3, 3));
    for (int e = 0; e < 4; ++e) {
        bool visible = false;
        face->isEdgeVisibleAt(e, visible);
        EXPECT_TRUE(visible) << e;
    }
    std::unique_ptr<ZcDbFace> plan(held.GetAcDbFacePlan());
    ASSERT_NE(plan, nullptr);
    plan->getVertexAt(1, p);
    EXPECT_EQ(p, ZcGePoint3d(4, 0, 0));
    // A corner that names no point builds nothing and reads the origin.
    TqGeFace bad;
    bad.Set(0, 1, 7, -1, -1, -1);
    s.GetSurfaceFaces().Add(bad);
    EXPECT_EQ(s.GetSurfaceFaces()[1].GetAcDbFace(), nullptr);
    EXPECT_EQ(s.GetSurfaceFaces()[1].GetPoint3dAt(2), TqGePoint3d(0, 0, 0));
}

TEST(RecordsFace, FacesInACollectionBelongToItsSurfaceThroughGrowth) {
    TqGeSurface s(L"S");
    TqGeFace f;
    for (int i = 0; i < 100; ++i) {
        f.Set(i, i + 1, i + 2, -1, -1, -1);
        EXPECT_EQ(s.GetSurfaceFaces().Add(f), i);
    }
    s.GetSurfaceFaces().SetSize(150);
    for (int i = 0; i < s.GetSurfaceFaces().GetCount(); ++i)
        ASSERT_EQ(s.GetSurfaceFaces()[i].GetOwnerSurface(), &s) << i;
    // A copied collection has no surface of its own; its faces keep theirs.
    TqGeSurfaceFaces loose(s.GetSurfaceFaces());
    EXPECT_EQ(loose.GetCount(), 150);
    EXPECT_EQ(loose[3].GetOwnerSurface(), &s);
    TqGeSurface other(L"O");
    other.GetSurfaceFaces() = loose;
    EXPECT_EQ(other.GetSurfaceFaces()[3].GetOwnerSurface(), &other);
    EXPECT_EQ(other.GetSurfaceFaces()[3].GetIndex(0), 3);
}
