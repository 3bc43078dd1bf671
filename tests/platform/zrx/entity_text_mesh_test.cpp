// The single-line text, the polygon mesh and the polyface mesh: geometry,
// drawing, filing (with damaged streams refused) and explosion.
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <numbers>

#include "headless/recordingworlddraw.h"
#include "zrx/db.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/gi/zgitextstyle.h"

namespace {

constexpr double kPi = std::numbers::pi;

// Writes the object, cuts `drop` bytes off the end and reads it back into `into`.
Zcad::ErrorStatus refile(const ZcDbObject& from, ZcDbObject& into, std::size_t drop = 0) {
    ZcDbDwgFiler filer(ZcDb::kFileFiler);
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
    // stand in a function that returns a status.
    EXPECT_EQ(from.dwgOutFields(&filer), Zcad::eOk);
    const std::vector<std::uint8_t>& all = filer.bytes();
    // Capping the drop at the stream's size keeps the end iterator from passing before the
    // beginning; a larger drop gives an empty stream.
    std::vector<std::uint8_t> bytes(all.begin(),
                                    all.end() - std::ptrdiff_t(std::min(drop, all.size())));
    ZcDbDwgFiler in(ZcDb::kFileFiler);
    in.setBytes(bytes);
    return into.dwgInFields(&in);
}

TEST(ZcDbText, MeasuresByTheFixedMetricAndStandsOnItsAlignment) {
    ZcDbText t(ZcGePoint3d(1, 2, 0), L"AB12", ZcDbObjectId::kNull, 2.0, 0.0);
    t.setWidthFactor(0.5);
    // Width is height times width factor times the sum of the advances. Here 2.0 * 0.5 is 1, so
    // the width equals that sum.
    const double width = 2.0 * 0.5 *
                         (ZcGiTextStyle::advanceOf(L'A') + ZcGiTextStyle::advanceOf(L'B') +
                          ZcGiTextStyle::advanceOf(L'1') + ZcGiTextStyle::advanceOf(L'2'));
    EXPECT_NEAR(t.textExtents().x, width, 1e-12);
    EXPECT_NEAR(t.textExtents().y, 2.0, 1e-12);
    ZcDbExtents ext;
    ASSERT_EQ(t.getGeomExtents(ext), Zcad::eOk);
    // With the default alignment the position is the lower left corner, so the top lies at 2 + 2 =
    // 4.
    EXPECT_TRUE(ext.minPoint().isEqualTo(ZcGePoint3d(1, 2, 0)));
    EXPECT_TRUE(ext.maxPoint().isEqualTo(ZcGePoint3d(1 + width, 4, 0)));

    t.setHorizontalMode(ZcDb::kTextRight);
    // In right mode the text ends at the alignment point, and the base point is found by stepping
    // back one width along the text's direction: from x = 10 to 10 - width. After the quarter turn
    // below that direction is +Y, so the same step leads to (10, -width).
    t.setAlignmentPoint(ZcGePoint3d(10, 0, 0));
    EXPECT_FALSE(t.isDefaultAlignment());
    EXPECT_TRUE(t.basePoint().isEqualTo(ZcGePoint3d(10 - width, 0, 0)));
    t.setRotation(kPi / 2);
    EXPECT_TRUE(t.basePoint().isEqualTo(ZcGePoint3d(10, -width, 0)));
    EXPECT_TRUE(t.direction().isEqualTo(ZcGeVector3d::kYAxis));
}

TEST(ZcDbText, RefusesSizesThatAreNotPositiveAndFinite) {
    ZcDbText t(ZcGePoint3d(0, 0, 0), L"x");
    // NaN needs its own case: every ordered comparison with it is false, so a plain test for "not
    // above zero" would let it through.
    for (double bad : {0.0, -1.0, std::nan(""), double(INFINITY)}) {
        EXPECT_EQ(t.setHeight(bad), Zcad::eInvalidInput);
        EXPECT_EQ(t.setWidthFactor(bad), Zcad::eInvalidInput);
    }
    // The refused values must leave the sizes as the constructor set them.
    EXPECT_EQ(t.height(), 1.0);
    EXPECT_EQ(t.widthFactor(), 1.0);
    EXPECT_EQ(t.setHorizontalMode(static_cast<ZcDb::TextHorzMode>(9)), Zcad::eInvalidInput);
    EXPECT_EQ(t.setNormal(ZcGeVector3d(0, 0, 0)), Zcad::eInvalidInput);
}

TEST(ZcDbText, DrawsItsStringAndMovesWithTheTransform) {
    ZcDbText t(ZcGePoint3d(1, 1, 0), L"Пикет", ZcDbObjectId::kNull, 2.5, 0.0);
    tqheadless::RecordingWorldDraw draw;
    draw.drawEntity(&t);
    ASSERT_EQ(draw.texts().size(), 1u);
    EXPECT_EQ(draw.texts()[0], L"Пикет");

    // The point (1, 1) is scaled to (2, 2) and then turned to (-2, 2). The height takes the scale,
    // 2.5 to 5, and the rotation takes the quarter turn.
    ASSERT_EQ(t.transformBy(ZcGeMatrix3d::rotation(kPi / 2, ZcGeVector3d::kZAxis) *
                            ZcGeMatrix3d::scaling(2.0)),
              Zcad::eOk);
    EXPECT_TRUE(t.position().isEqualTo(ZcGePoint3d(-2, 2, 0)));
    EXPECT_NEAR(t.height(), 5.0, 1e-12);
    EXPECT_NEAR(t.rotation(), kPi / 2, 1e-12);
    ZcDbVoidPtrArray parts;
    EXPECT_EQ(t.explode(parts), Zcad::eNotApplicable);
    EXPECT_TRUE(parts.isEmpty());
}

TEST(ZcDbText, FilesAndRefusesADamagedStream) {
    ZcDbText t(ZcGePoint3d(1, 2, 3), L"ПК 1", ZcDbObjectId::kNull, 2.0, 0.3);
    t.setOblique(0.2);
    t.setVerticalMode(ZcDb::kTextTop);
    ZcDbText back;
    ASSERT_EQ(refile(t, back), Zcad::eOk);
    EXPECT_STREQ(back.textString(), L"ПК 1");
    EXPECT_TRUE(back.position().isEqualTo(ZcGePoint3d(1, 2, 3)));
    EXPECT_EQ(back.height(), 2.0);
    EXPECT_EQ(back.rotation(), 0.3);
    EXPECT_EQ(back.oblique(), 0.2);
    EXPECT_EQ(back.verticalMode(), ZcDb::kTextTop);
    ZcDbText cut;
    // A failed read must not leave part of the record behind, so the string is still empty.
    EXPECT_NE(refile(t, cut, 1), Zcad::eOk);
    EXPECT_STREQ(cut.textString(), L"");
}

// Vertices run row by row, with the column as x and the row as y. For 2 by 2 they are (0,0,0),
// (1,0,1), (0,1,1) and (1,1,2).
ZcGePoint3dArray grid(int rows, int cols) {
    ZcGePoint3dArray v;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) v.append(ZcGePoint3d(c, r, r + c));
    return v;
}

TEST(ZcDbPolygonMesh, KeepsItsGridDrawsItAndExplodesIntoFaces) {
    ZcDbPolygonMesh mesh(ZcDb::kSimpleMesh, 3, 4, grid(3, 4));
    EXPECT_EQ(mesh.mSize(), 3);
    EXPECT_EQ(mesh.nSize(), 4);
    // Row 2, column 3 is the last of the 12 vertices, at 2 * 4 + 3 = 11.
    EXPECT_TRUE(mesh.vertexAt(2, 3).isEqualTo(ZcGePoint3d(3, 2, 5)));
    // Rows end at 2, so row 3 is out of range and answers the origin instead of reading past the
    // list.
    EXPECT_TRUE(mesh.vertexAt(3, 0).isEqualTo(ZcGePoint3d::kOrigin));
    // Eight points cannot fill a 3 by 4 grid, and the mesh stays empty rather than partly filled.
    ZcDbPolygonMesh wrong(ZcDb::kSimpleMesh, 3, 4, grid(2, 4));
    EXPECT_EQ(wrong.mSize(), 0);

    tqheadless::RecordingWorldDraw draw;
    draw.drawEntity(&mesh);
    ASSERT_EQ(draw.ofKind(tqheadless::RecordedPrimitive::Kind::kMesh).size(), 1u);

    ZcDbVoidPtrArray faces;
    ASSERT_EQ(mesh.explode(faces), Zcad::eOk);
    // The grid is open both ways, so it has one cell fewer than vertices in each direction: 2 * 3
    // = 6 faces, which the caller must delete.
    EXPECT_EQ(faces.length(), 2 * 3);
    for (void* f : faces) delete static_cast<ZcDbEntity*>(f);

    ZcDbPolygonMesh back;
    ASSERT_EQ(refile(mesh, back), Zcad::eOk);
    EXPECT_EQ(back.vertices(), mesh.vertices());
    ZcDbPolygonMesh cut;
    EXPECT_NE(refile(mesh, cut, 10), Zcad::eOk);
    EXPECT_EQ(cut.mSize(), 0);
}

TEST(ZcDbPolyFaceMesh, MovesAVertexInsideTheListOnly) {
    ZcDbPolyFaceMesh mesh;
    mesh.appendVertex(ZcGePoint3d(0, 0, 1));
    mesh.appendVertex(ZcGePoint3d(4, 0, 2));
    EXPECT_EQ(mesh.setVertexAt(1, ZcGePoint3d(5, 1, 0)), Zcad::eOk);
    EXPECT_EQ(mesh.vertexAt(1), ZcGePoint3d(5, 1, 0));
    // Vertex indices here start at 0, so with two vertices 2 is already outside; setting there
    // does not append.
    for (int bad : {-1, 2})
        EXPECT_EQ(mesh.setVertexAt(bad, ZcGePoint3d(9, 9, 9)), Zcad::eInvalidIndex);
    EXPECT_EQ(mesh.vertexAt(0), ZcGePoint3d(0, 0, 1));
    EXPECT_EQ(mesh.numVertices(), 2);
}

TEST(ZcDbPolyFaceMesh, NumbersFacesFromOneAndChecksThem) {
    ZcDbPolyFaceMesh mesh;
    for (const ZcGePoint3d& p : grid(2, 2)) ASSERT_EQ(mesh.appendVertex(p), Zcad::eOk);
    // Face records count vertices from 1, and the omitted fourth number is stored as 0, which
    // marks a triangle.
    EXPECT_EQ(mesh.appendFaceRecord(1, 2, 4), Zcad::eOk);
    // The minus sign hides the edge that starts at vertex 4; it does not change which vertex is
    // meant.
    EXPECT_EQ(mesh.appendFaceRecord(1, -4, 3, 0), Zcad::eOk);
    // A 0 is refused in the first place, and 5 below is refused because the mesh has only four
    // vertices. Neither adds a face.
    EXPECT_EQ(mesh.appendFaceRecord(0, 1, 2), Zcad::eInvalidInput);
    EXPECT_EQ(mesh.appendFaceRecord(1, 2, 5), Zcad::eInvalidInput);
    ASSERT_EQ(mesh.numFaces(), 2);
    const ZcDbPolyFaceMesh::FaceRecord first{1, 2, 4, 0};
    EXPECT_EQ(mesh.faceAt(0), first);

    tqheadless::RecordingWorldDraw draw;
    draw.drawEntity(&mesh);
    auto shells = draw.ofKind(tqheadless::RecordedPrimitive::Kind::kShell);
    ASSERT_EQ(shells.size(), 1u);
    // The shell's list gives each face as a count followed by vertices numbered from 0: 1, 2, 4
    // becomes 3, 0, 1, 3, and 1, -4, 3 becomes 3, 0, 3, 2 without the sign.
    const std::vector<std::int32_t> faces{3, 0, 1, 3, 3, 0, 3, 2};
    EXPECT_EQ(shells[0].faces, faces);

    ZcDbVoidPtrArray parts;
    ASSERT_EQ(mesh.explode(parts), Zcad::eOk);
    ASSERT_EQ(parts.length(), 2);
    bool visible = true;
    // Edges count from 0, so edge 1 of the second face starts at its second vertex, the one given
    // as -4. Starting from true shows that the call really wrote the answer.
    ZcDbFace::cast(static_cast<ZcDbEntity*>(parts[1]))->isEdgeVisibleAt(1, visible);
    EXPECT_FALSE(visible);
    for (void* f : parts) delete static_cast<ZcDbEntity*>(f);

    ZcDbPolyFaceMesh back;
    ASSERT_EQ(refile(mesh, back), Zcad::eOk);
    EXPECT_EQ(back.numVertices(), 4);
    EXPECT_EQ(back.faceAt(1), mesh.faceAt(1));
    ZcDbPolyFaceMesh cut;
    EXPECT_NE(refile(mesh, cut, 2), Zcad::eOk);
    EXPECT_EQ(cut.numFaces(), 0);
}

}  // namespace
