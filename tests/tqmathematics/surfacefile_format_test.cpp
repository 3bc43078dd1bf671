// The points and faces side files byte by byte, and what Load answers for
// each kind of file.
#include <cmath>
#include <array>
#include <limits>
#include <memory>

#include "records_testing.h"
#include "tqmathematics/tqgesurface.h"
#include "tqmathematics/tqgesurfacefaces.h"
#include "tqmathematics/tqgesurfacepoints.h"

using namespace recordstest;

namespace {

// Expected files are put together by hand from header, version, counts and raw numbers, then
// compared with what SaveAs writes. The same builders also produce files with wrong headers,
// versions or counts, which Load must sort into read, missing, unreadable or foreign. Load's
// result, the state it leaves, the collection's count and any message shown are checked together,
// because no one of them tells the whole outcome. Every file lives in the fixture's scratch
// folder.
Bytes pointsHeader() {
    Bytes b;
    putWideString(b, L"Velmora SRF Points File.");
    return b;
}
Bytes facesHeader() {
    Bytes b;
    putWideString(b, L"Velmora SRF Faces File.");
    return b;
}

// A faces file of the given header, version and faces (six ints each).
Bytes facesFile(const std::wstring& header, double version, int count,
                const std::vector<std::array<int, 6>>& faces) {
    // The count is separate from the list, so a test can announce more faces than it writes. With
    // a correct count and the usual header the size is 62 + 24 * faces.
    Bytes b;
    putWideString(b, header);
    putDouble(b, version);
    putInt(b, count);
    for (const auto& f : faces)
        for (int v : f) putInt(b, v);
    return b;
}
Bytes pointsFile(const std::wstring& header, double version,
                 const std::vector<std::array<double, 3>>& points) {
    Bytes b;
    putWideString(b, header);
    putDouble(b, version);
    // The zero is the number of point-index values, which come between the version and the point
    // count; with none, the point count follows at once.
    putInt(b, 0);
    putInt(b, int(points.size()));
    for (const auto& p : points)
        for (double v : p) putDouble(b, v);
    return b;
}

const std::wstring kPointsHeader = L"Velmora SRF Points File.";
const std::wstring kFacesHeader = L"Velmora SRF Faces File.";

using SideFiles = ScratchFolder;

}  // namespace

// This checks the hand-made headers themselves, since the other expectations are built on them.
// Three marker bytes and one length byte precede two bytes for each character: 4 + 2 * 24 = 52 and
// 4 + 2 * 23 = 50.
TEST_F(SideFiles, HeadersAreTheWideStringsOf24And23Characters) {
    const Bytes p = pointsHeader();
    ASSERT_EQ(p.size(), 52u);
    EXPECT_EQ(Bytes(p.begin(), p.begin() + 4), afxtest::bytesOf({0xFF, 0xFE, 0xFF, 0x18}));
    // Characters are stored low byte first, so a Latin letter is followed by a zero byte.
    EXPECT_EQ(p[4], 'V');
    EXPECT_EQ(p[5], 0);
    const Bytes f = facesHeader();
    ASSERT_EQ(f.size(), 50u);
    EXPECT_EQ(Bytes(f.begin(), f.begin() + 4), afxtest::bytesOf({0xFF, 0xFE, 0xFF, 0x17}));
}

// Header 52, version 8 and two counts of 4 bytes make 68, the base to which each point adds 24
// bytes.
TEST_F(SideFiles, EmptyPointsFileIs68Bytes) {
    TqGeSurfacePoints points;
    ASSERT_EQ(points.SaveAs(CString((root / "e.pnt").wstring())), 1);
    Bytes expected = pointsHeader();
    putDouble(expected, 1.0);
    putInt(expected, 0);
    putInt(expected, 0);
    ASSERT_EQ(expected.size(), 68u);
    EXPECT_EQ(readAll(root / "e.pnt"), expected);
    // The version bytes.
    EXPECT_EQ(Bytes(expected.begin() + 52, expected.begin() + 60),
              afxtest::bytesOf({0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
}

// Faces have no index block, so only one count follows the version: 50 + 8 + 4 = 62.
TEST_F(SideFiles, EmptyFacesFileIs62Bytes) {
    TqGeSurfaceFaces faces;
    ASSERT_EQ(faces.SaveAs(CString((root / "e.tin").wstring())), 1);
    Bytes expected = facesHeader();
    putDouble(expected, 1.0);
    putInt(expected, 0);
    ASSERT_EQ(expected.size(), 62u);
    EXPECT_EQ(readAll(root / "e.tin"), expected);
}

TEST_F(SideFiles, ThreePointsGive140Bytes) {
    TqGeSurfacePoints points;
    // Both forms of Add, by coordinates and by point, append to the same list, and the file keeps
    // the order of the calls: 68 + 3 * 24 = 140.
    points.Add(1, 2, 3);
    points.Add(TqGePoint3d(4, 5, 6));
    points.Add(7, 8, 9);
    ASSERT_EQ(points.SaveAs(CString((root / "p.pnt").wstring())), 1);
    const Bytes expected = pointsFile(kPointsHeader, 1.0, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    EXPECT_EQ(expected.size(), 140u);
    EXPECT_EQ(readAll(root / "p.pnt"), expected);
}

TEST_F(SideFiles, PointIndexValuesFollowTheVersion) {
    TqGeSurfacePoints points;
    double index[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The parameter is the address of the whole array of eight, not of its first number.
    points.SetPointIndexFromPtr(&index);
    points.Add(1, 1, 1);
    ASSERT_EQ(points.SaveAs(CString((root / "i.pnt").wstring())), 1);
    Bytes expected = pointsHeader();
    putDouble(expected, 1.0);
    // The count is in values, not bytes: 8 here stands for 64 bytes of doubles, giving 68 + 64 +
    // 24 = 156 in all.
    putInt(expected, 8);
    for (double v : index) putDouble(expected, v);
    putInt(expected, 1);
    for (double v : {1.0, 1.0, 1.0}) putDouble(expected, v);
    EXPECT_EQ(readAll(root / "i.pnt"), expected);
    EXPECT_EQ(expected.size(), 68u + 8 * 8 + 24);
    TqGeSurfacePoints back;
    back.SetFilePath(CString((root / "i.pnt").wstring()));
    ASSERT_EQ(back.Load(), 1);
    // The returned array belongs to the caller, so it goes straight into a unique_ptr.
    std::unique_ptr<double[]> values(back.GetPointIndexAsPtr());
    EXPECT_EQ(values[7], 8);
    EXPECT_EQ(back.GetCount(), 1);
}

TEST_F(SideFiles, TwoFacesGive110Bytes) {
    TqGeSurfaceFaces faces;
    TqGeFace f;
    // Three corners come first, then three links to other faces, with -1 for none. The two faces
    // share side 1-2, so the second link here names face 1 and the first link of the other face
    // names face 0.
    f.Set(0, 1, 2, -1, 1, -1);
    faces.Add(f);
    f.Set(2, 1, 3, 0, -1, -1);
    faces.Add(f);
    ASSERT_EQ(faces.SaveAs(CString((root / "f.tin").wstring())), 1);
    const Bytes expected =
        facesFile(kFacesHeader, 1.0, 2, {{0, 1, 2, -1, 1, -1}, {2, 1, 3, 0, -1, -1}});
    EXPECT_EQ(expected.size(), 110u);
    EXPECT_EQ(readAll(root / "f.tin"), expected);
}

TEST_F(SideFiles, HeaderInCapitalsLoadsNormally) {
    // The header is compared without regard to case; capitals here and small letters below both
    // count as the right file.
    writeAll(root / "c.tin",
             facesFile(L"VELMORA SRF FACES FILE.", 1.0, 1, {{0, 1, 2, -1, -1, -1}}));
    TqGeSurfaceFaces faces;
    faces.SetFilePath(CString((root / "c.tin").wstring()));
    EXPECT_EQ(faces.Load(), 1);
    EXPECT_EQ(faces.GetCount(), 1);
    EXPECT_EQ(faces.LastLoadState(), TqMt::kSideFileRead);
    writeAll(root / "c.pnt", pointsFile(L"velmora srf points file.", 1.0, {{1, 2, 3}}));
    TqGeSurfacePoints points;
    points.SetFilePath(CString((root / "c.pnt").wstring()));
    EXPECT_EQ(points.Load(), 1);
    EXPECT_EQ(points.GetCount(), 1);
}

TEST_F(SideFiles, NarrowHeaderIsAcceptedByTheGeneralStringReader) {
    // The older narrow form is one length byte, 24, followed by one byte for each character, with
    // no marker. Load must step over exactly 25 bytes for the numbers behind it to come out right.
    Bytes b{BYTE(kPointsHeader.size())};
    for (wchar_t ch : kPointsHeader) b.push_back(BYTE(ch));
    putDouble(b, 1.0);
    putInt(b, 0);
    putInt(b, 1);
    for (double v : {5.0, 6.0, 7.0}) putDouble(b, v);
    writeAll(root / "n.pnt", b);
    TqGeSurfacePoints points;
    points.SetFilePath(CString((root / "n.pnt").wstring()));
    EXPECT_EQ(points.Load(), 1);
    ASSERT_EQ(points.GetCount(), 1);
    EXPECT_EQ(points[0], TqGePoint3d(5, 6, 7));
}

// Every row of the load-result table, for a collection that has an owner.
TEST_F(SideFiles, LoadResultTable) {
    // NaN compares false with everything, so a check that only asks whether the version is too
    // large would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const auto path = [&](const char* name) { return CString((root / name).wstring()); };
    // Ten faces are announced and nine written, so the data ends early. That is unreadable, not
    // foreign, and Load itself shows no message for it.
    writeAll(root / "short.tin",
             facesFile(kFacesHeader, 1.0, 10,
                       std::vector<std::array<int, 6>>(9, {0, 0, 0, -1, -1, -1})));
    // The length is unchanged and only the last character differs, so the whole header has to
    // match.
    writeAll(root / "other.tin", facesFile(L"Velmora SRF Faces File!", 1.0, 0, {}));
    writeAll(root / "v2.tin", facesFile(kFacesHeader, 2.0, 0, {}));
    writeAll(root / "nan.tin", facesFile(kFacesHeader, nan, 0, {}));
    writeAll(root / "other.pnt", pointsFile(L"Velmora SRF Faces File.", 1.0, {}));
    // A points file of another version is reported with the wrong-format text, whereas faces have
    // a text of their own for the version.
    writeAll(root / "v2.pnt", pointsFile(kPointsHeader, 2.0, {{1, 2, 3}}));
    struct Row {
        const char* file;
        bool points;
        // Load answers 1 for a foreign file too, although nothing is taken from it; only the state
        // separates that from a file that was read.
        int result;
        TqMt::SideFileState state;
        const wchar_t* message;  // null: no message
    } rows[] = {
        {"", true, 0, TqMt::kSideFileNoPath, nullptr},
        {"", false, 0, TqMt::kSideFileNoPath, nullptr},
        {"missing.pnt", true, 0, TqMt::kSideFileMissing, nullptr},
        {"missing.tin", false, 0, TqMt::kSideFileMissing, nullptr},
        {"short.tin", false, 0, TqMt::kSideFileUnreadable, nullptr},
        {"other.tin", false, 1, TqMt::kSideFileForeign,
         L"Некорректный формат файла Граней поверхности."},
        {"v2.tin", false, 1, TqMt::kSideFileForeign,
         L"Некорректная версия файла Граней поверхности."},
        {"nan.tin", false, 1, TqMt::kSideFileForeign,
         L"Некорректная версия файла Граней поверхности."},
        {"other.pnt", true, 1, TqMt::kSideFileForeign,
         L"Некорректный формат файла Точек поверхности."},
        {"v2.pnt", true, 1, TqMt::kSideFileForeign,
         L"Некорректный формат файла Точек поверхности."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        // Messages pile up across rows, so the list is emptied to make the count of one below
        // belong to this row.
        afx::clearShownMessageBoxes();
        TqGeSurface owner(L"Owner");
        // The collections start filled, five points and one face, so that a Load which empties
        // them can be told from one that leaves them alone.
        for (int i = 0; i < 5; ++i) owner.GetSurfacePoints().Add(i, i, i);
        TqGeFace f;
        f.Set(0, 1, 2, -1, -1, -1);
        owner.GetSurfaceFaces().Add(f);
        // An empty file name stands for a collection with no path at all, not for the scratch
        // folder.
        const CString p = *row.file ? path(row.file) : CString();
        int result = 0;
        int count = 0;
        TqMt::SideFileState state;
        if (row.points) {
            owner.GetSurfacePoints().SetFilePath(p);
            result = owner.GetSurfacePoints().Load();
            count = owner.GetSurfacePoints().GetCount();
            state = owner.GetSurfacePoints().LastLoadState();
        } else {
            owner.GetSurfaceFaces().SetFilePath(p);
            result = owner.GetSurfaceFaces().Load();
            count = owner.GetSurfaceFaces().GetCount();
            state = owner.GetSurfaceFaces().LastLoadState();
        }
        EXPECT_EQ(result, row.result);
        EXPECT_EQ(state, row.state);
        // An empty path leaves the collection as it was; everything else empties it.
        EXPECT_EQ(count, *row.file ? 0 : (row.points ? 5 : 1));
        // A foreign file gives exactly one warning; the no-path, missing and unreadable rows must
        // stay silent.
        const auto boxes = afx::shownMessageBoxes();
        if (!row.message) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, row.message);
            EXPECT_EQ(boxes[0].caption, L"BRASKEL DOZUV");
            EXPECT_EQ(boxes[0].style, MB_ICONWARNING);
        }
    }
}

TEST_F(SideFiles, ForeignFileWithoutOwnerShowsNothing) {
    writeAll(root / "v2.tin", facesFile(kFacesHeader, 2.0, 0, {}));
    TqGeSurfaceFaces faces;
    faces.SetFilePath(CString((root / "v2.tin").wstring()));
    // The result is the same as with an owner, but with no owning surface there is no message.
    EXPECT_EQ(faces.Load(), 1);
    EXPECT_TRUE(afx::shownMessageBoxes().empty());
}

TEST_F(SideFiles, SaveAsLeavesTheStoredPathForLaterSaves) {
    TqGeSurfacePoints points;
    points.SetFilePath(CString((root / "stored.pnt").wstring()));
    points.Add(1, 2, 3);
    ASSERT_EQ(points.SaveAs(CString((root / "other.pnt").wstring())), 1);
    EXPECT_EQ(points.GetFilePath(), CString((root / "stored.pnt").wstring()));
    // SaveAs must write only to the path it is given; the stored path gets its file from the Save
    // that follows.
    EXPECT_FALSE(std::filesystem::exists(root / "stored.pnt"));
    ASSERT_EQ(points.Save(), 1);
    EXPECT_EQ(readAll(root / "stored.pnt"), readAll(root / "other.pnt"));
    TqGeSurfacePoints none;
    // With no stored path, or an empty one passed in, saving answers 0.
    EXPECT_EQ(none.Save(), 0);
    EXPECT_EQ(none.SaveAs(CString()), 0);
}

TEST_F(SideFiles, LoadingFacesMakesThemBelongToTheCollectionsSurface) {
    writeAll(root / "f.tin",
             facesFile(kFacesHeader, 1.0, 2, {{0, 1, 2, 1, -1, -1}, {1, 2, 3, 0, -1, -1}}));
    TqGeSurface before(L"Before"), after(L"After");
    // The file's faces use corners 0 to 3, so four points are needed for them to name.
    for (int i = 0; i < 4; ++i) after.GetSurfacePoints().Add(i, 0, 0);
    TqGeSurfaceFaces& faces = after.GetSurfaceFaces();
    TqGeFace f;
    // The face already in the collection belongs to another surface. Load must drop it and give
    // the faces it reads the collection's own surface.
    f.SetOwnerSurface(&before);
    faces.Add(f);
    faces.SetFilePath(CString((root / "f.tin").wstring()));
    ASSERT_EQ(faces.Load(), 1);
    ASSERT_EQ(faces.GetCount(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(faces[i].GetOwnerSurface(), &after);
    // Setting the owner must not disturb the links read from the file.
    EXPECT_EQ(faces[1].GetLink(0), 0);
}

TEST_F(SideFiles, PointsRoundTripThroughTheirFile) {
    TqGeSurfacePoints points;
    const CString p((root / "r.pnt").wstring());
    // Halves, negative numbers and square roots exercise fractions, signs and full mantissas; the
    // file holds raw doubles, so nothing is rounded on the way.
    for (int i = 0; i < 1000; ++i) points.Add(i * 0.5, -i, std::sqrt(double(i)));
    ASSERT_EQ(points.SaveAs(p), 1);
    EXPECT_EQ(std::filesystem::file_size(root / "r.pnt"), 68u + 24 * 1000);
    TqGeSurfacePoints back;
    back.SetFilePath(p);
    ASSERT_EQ(back.Load(), 1);
    ASSERT_EQ(back.GetCount(), 1000);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(back[i], points[i]) << i;
}
