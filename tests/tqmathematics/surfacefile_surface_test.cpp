// The surface container: side-file paths, opening, closing and saving, the
// math cache, the neighbour links and the user's message.
#include <array>
#include <memory>
#include <set>

#include "records_testing.h"
#include "tqmathematics/tqgesurface.h"
#include "wincore/winpath.h"

using namespace recordstest;

namespace {

// Reaches the protected cache of a surface.
class CacheView : public TqGeSurface {
public:
    using TqGeSurface::GetCachedCorners;
    using TqGeSurface::GetCachedNeighbours;
    using TqGeSurface::GetCachedPoints;
    using TqGeSurface::IsCacheMathDataExist;
    using TqGeSurface::TqGeSurface;
};

// The fixture for the container tests. Its path helpers repeat the layout of a folder named after
// the surface holding two files of that name, so sizes and bytes can be checked on disk without
// asking the surface.
class Surfaces : public ScratchFolder {
protected:
    std::filesystem::path pointsFile(const char* name) const {
        return root / name / (std::string(name) + ".pnt");
    }
    std::filesystem::path facesFile(const char* name) const {
        return root / name / (std::string(name) + ".tin");
    }
    // A surface with the given points and faces written to its side files.
    void writeSurface(const char* name, int pointCount,
                      const std::vector<std::array<int, 6>>& faces) {
        TqGeSurface s{CString(name)};
        ASSERT_EQ(s.Init(folder()), 1);
        // Init only sets the paths, so Save has to make the folder before the collections can
        // write into it.
        ASSERT_EQ(s.Save(), 1);
        // Point i is (i, i squared, 1), which lets a test recognise a point by its y: point 3 has
        // 9.
        for (int i = 0; i < pointCount; ++i) s.GetSurfacePoints().Add(i, i * i, 1.0);
        for (const auto& f : faces) {
            TqGeFace face;
            face.Set(f[0], f[1], f[2], f[3], f[4], f[5]);
            s.GetSurfaceFaces().Add(face);
        }
        // The collections are saved one by one because the surface was never opened, and SaveAll
        // on a closed surface writes only the folder. It also puts pairs on disk that Open would
        // not keep, such as points without faces.
        ASSERT_EQ(s.GetSurfacePoints().Save(), 1);
        ASSERT_EQ(s.GetSurfaceFaces().Save(), 1);
    }
};

}  // namespace

TEST_F(Surfaces, PathsAreFolderNameAndNameWithTheEndings) {
    std::filesystem::create_directories(root / "Data");
    // Drive D is mapped to the scratch folder, so the exact Windows paths can be compared while
    // the folder is really created under root.
    wc::setDriveRoot(L'D', root.wstring());
    TqGeSurface s(L"S1");
    EXPECT_EQ(s.Init(L"D:\\Data"), 1);
    EXPECT_EQ(s.GetSurfacePoints().GetFilePath(), CString(L"D:\\Data\\S1\\S1.pnt"));
    EXPECT_EQ(s.GetSurfaceFaces().GetFilePath(), CString(L"D:\\Data\\S1\\S1.tin"));
    EXPECT_FALSE(std::filesystem::exists(root / "Data" / "S1"));  // Init creates nothing
    EXPECT_EQ(s.Save(), 1);
    EXPECT_TRUE(std::filesystem::is_directory(root / "Data" / "S1"));
    EXPECT_EQ(s.Load(), 1);  // an existing folder is fine
    // The drive's root is set outside the fixture, so the test empties it itself and does not
    // leave D pointing at the scratch folder.
    wc::setDriveRoot(L'D', L"");
}

// Folder, backslash, name, backslash, name and ending, whatever the folder.
TEST_F(Surfaces, PathsAreBuiltWithoutSpecialCases) {
    // The folder is joined as it stands: an empty one leaves a leading backslash, and one that
    // ends in a backslash gives a double one.
    const struct {
        const wchar_t* folder;
        const wchar_t* points;
        const wchar_t* faces;
    } cases[] = {
        {L"", L"\\S3\\S3.pnt", L"\\S3\\S3.tin"},
        {L"D:\\Data\\", L"D:\\Data\\\\S3\\S3.pnt", L"D:\\Data\\\\S3\\S3.tin"},
        {L"D:\\Data", L"D:\\Data\\S3\\S3.pnt", L"D:\\Data\\S3\\S3.tin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.folder)));
        TqGeSurface s(L"S3");
        EXPECT_EQ(s.Init(c.folder), 1);
        EXPECT_EQ(s.GetSurfacePoints().GetFilePath(), CString(c.points));
        EXPECT_EQ(s.GetSurfaceFaces().GetFilePath(), CString(c.faces));
    }
}

TEST_F(Surfaces, NamesThatAreNotOnePathComponentAreRefused) {
    // Refused are the empty name, the two dot names, separators, the colon, wildcards, the bar and
    // control characters such as a tab. Any of them could lead out of the surface's own folder or
    // fail as a file name.
    for (const wchar_t* bad : {L"", L".", L"..", L"..\\up", L"a\\b", L"a/b", L"C:x", L"a*", L"a?",
                               L"a|b", L"tab\there"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(bad)));
        // The constructor takes any name; the check comes in Init, and a refusal leaves the
        // surface uninitialised, so Open and Save fail as well.
        TqGeSurface s(bad);
        EXPECT_EQ(s.Init(folder()), 0);
        EXPECT_EQ(s.IsInitialised(), 0);
        EXPECT_EQ(s.Open(), 0);
        EXPECT_EQ(s.Save(), 0);
    }
    EXPECT_TRUE(std::filesystem::is_empty(root));
    // Dots are refused only as the whole name "." or ".."; inside a longer name they are fine, as
    // are spaces and Cyrillic letters.
    for (const wchar_t* good : {L"S1", L"Поверхность 1", L"a.b", L"...x"}) {
        EXPECT_TRUE(TqGeSurface::IsValidName(good));
    }
}

TEST_F(Surfaces, NothingWorksOrTouchesAFileBeforeInit) {
    TqGeSurface s(L"S");
    EXPECT_EQ(s.Open(), 0);
    EXPECT_EQ(s.Close(), 0);
    EXPECT_EQ(s.Save(), 0);
    EXPECT_EQ(s.Load(), 0);
    EXPECT_EQ(s.SaveAll(), 0);
    EXPECT_EQ(s.IsOpen(), 0);
    EXPECT_TRUE(std::filesystem::is_empty(root));
    // Unlike the file operations, this call answers 1 even without Init.
    EXPECT_EQ(s.DisplayFacesNoMessages(3, L"x"), 1);
    EXPECT_EQ(s.GetName(), CString(L"S"));
}

TEST_F(Surfaces, OpeningWithoutFilesCreatesBothEmpty) {
    TqGeSurface s(L"New");
    s.Init(folder());
    // Open writes the two empty files into the surface's folder, which Init does not create, so
    // Save comes first.
    s.Save();
    ASSERT_EQ(s.Open(), 1);
    EXPECT_EQ(s.IsOpen(), 1);
    EXPECT_EQ(std::filesystem::file_size(pointsFile("New")), 68u);
    EXPECT_EQ(std::filesystem::file_size(facesFile("New")), 62u);
    EXPECT_TRUE(afx::shownMessageBoxes().empty());
    // A missing file is a new surface, not damage, so nothing is held back from later saves.
    EXPECT_FALSE(s.AreFilesKept());
}

TEST_F(Surfaces, TwoPointsAndFiveFacesLeaveBothEmptyAndRewritten) {
    // Corners 0 and 1 exist, so the faces do not count as damaged. The pair is dropped because two
    // points cannot form a triangle, and then both files are rewritten, unlike damaged ones, which
    // are kept.
    writeSurface("S", 2, std::vector<std::array<int, 6>>(5, {0, 1, 0, -1, -1, -1}));
    TqGeSurface s(L"S");
    s.Init(folder());
    ASSERT_EQ(s.Open(), 1);
    EXPECT_EQ(s.GetSurfacePoints().GetCount(), 0);
    EXPECT_EQ(s.GetSurfaceFaces().GetCount(), 0);
    EXPECT_EQ(std::filesystem::file_size(pointsFile("S")), 68u);
    EXPECT_EQ(std::filesystem::file_size(facesFile("S")), 62u);
}

TEST_F(Surfaces, PointsWithoutFacesAreDropped) {
    // The points file starts at 68 + 10 * 24 = 308 bytes and is cut to 68 by Open, not only
    // emptied in memory.
    writeSurface("S", 10, {});
    TqGeSurface s(L"S");
    s.Init(folder());
    ASSERT_EQ(s.Open(), 1);
    EXPECT_EQ(s.GetSurfacePoints().GetCount(), 0);
    EXPECT_EQ(std::filesystem::file_size(pointsFile("S")), 68u);
}

TEST_F(Surfaces, OpenKeepsAFilledSurfaceAndBuildsTheCache) {
    writeSurface("S", 4, {{0, 1, 2, 1, -1, -1}, {2, 1, 3, 0, -1, -1}});
    CacheView s(L"S");
    s.Init(folder());
    // The cache comes from Open; Init alone does not build it.
    EXPECT_EQ(s.IsCacheMathDataExist(), 0);
    ASSERT_EQ(s.Open(), 1);
    ASSERT_EQ(s.GetSurfacePoints().GetCount(), 4);
    ASSERT_EQ(s.GetSurfaceFaces().GetCount(), 2);
    EXPECT_EQ(s.IsCacheMathDataExist(), 1);
    // The flat 1-based form: corners + 1, neighbours + 1 (0 for none).
    EXPECT_EQ(s.GetCachedPoints()[3 * 3 + 1], 9.0);
    // Entry 3 is the first corner of the second face, point 2, stored as 3.
    EXPECT_EQ(s.GetCachedCorners()[3], 3);
    // The first face links to face 1, stored as 2; its next link is -1, stored as 0.
    EXPECT_EQ(s.GetCachedNeighbours()[0], 2);
    EXPECT_EQ(s.GetCachedNeighbours()[1], 0);
    // Opening again reloads nothing.
    s.GetSurfacePoints().Add(9, 9, 9);
    // A reload would bring back the four points on disk, so the fifth one shows that an open
    // surface is left as it is.
    EXPECT_EQ(s.Open(), 1);
    EXPECT_EQ(s.GetSurfacePoints().GetCount(), 5);
    // Close releases the points and the cache but writes first, so the added point reaches the
    // file although SetModifiedFlag was not called here.
    EXPECT_EQ(s.Close(), 1);
    EXPECT_EQ(s.IsCacheMathDataExist(), 0);
    EXPECT_EQ(s.IsOpen(), 0);
    EXPECT_EQ(s.GetSurfacePoints().GetCount(), 0);
    // Close wrote what was open.
    EXPECT_EQ(std::filesystem::file_size(pointsFile("S")), 68u + 5 * 24);
}

TEST_F(Surfaces, SurfaceOpenedWithoutFacesHasNoCache) {
    CacheView s(L"S");
    s.Init(folder());
    s.Save();
    ASSERT_EQ(s.Open(), 1);
    // Open succeeds with no faces, so its answer does not promise a cache; callers have to ask.
    EXPECT_EQ(s.IsCacheMathDataExist(), 0);
}

TEST_F(Surfaces, SaveAllWritesBothFilesAndClearsTheModifiedFlag) {
    TqGeSurface s(L"S");
    s.Init(folder());
    EXPECT_EQ(s.SaveAll(), 1);  // closed: only the folder
    EXPECT_TRUE(std::filesystem::is_directory(root / "S"));
    EXPECT_FALSE(std::filesystem::exists(pointsFile("S")));
    ASSERT_EQ(s.Open(), 1);
    for (int i = 0; i < 3; ++i) s.GetSurfacePoints().Add(i, 0, 0);
    TqGeFace f;
    f.Set(0, 1, 2, -1, -1, -1);
    s.GetSurfaceFaces().Add(f);
    // The flag is set by hand so that its clearing by SaveAll can be seen.
    s.SetModifiedFlag(1);
    EXPECT_EQ(s.SaveAll(), 1);
    EXPECT_EQ(s.IsModified(), 0);
    EXPECT_EQ(std::filesystem::file_size(pointsFile("S")), 140u);
    EXPECT_EQ(std::filesystem::file_size(facesFile("S")), 86u);
}

TEST_F(Surfaces, DestroyingAnOpenSurfaceWritesNothing) {
    writeSurface("S", 3, {{0, 1, 2, -1, -1, -1}});
    const Bytes before = readAll(pointsFile("S"));
    {
        // The inner block ends the surface's life before the file is read again. Changes reach the
        // disk through Close or a save, and the destructor must not do it in their place, even
        // with the modified flag set.
        TqGeSurface s(L"S");
        s.Init(folder());
        ASSERT_EQ(s.Open(), 1);
        s.GetSurfacePoints().Add(5, 5, 5);
        s.SetModifiedFlag(1);
    }
    EXPECT_EQ(readAll(pointsFile("S")), before);
}

TEST_F(Surfaces, FaceLinksWithoutFacesCallNothing) {
    TqGeSurface s(L"S");
    EXPECT_EQ(s.BuildFacesLinks(), 0);
}

// Every link names a face that shares two corners with it, every shared side
// is linked both ways, and a side without neighbour is -1.
TEST_F(Surfaces, FaceLinksJoinFacesThatShareASide) {
    TqGeSurface s(L"S");
    // A 3 x 2 grid of points cut into four triangles.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) s.GetSurfacePoints().Add(x, y, 0);
    // Points are numbered y * 3 + x. The inner sides are 0-4 between the first two triangles, 1-5
    // between the last two, and 1-4 between the first and the last.
    const int tris[4][3] = {{0, 1, 4}, {0, 4, 3}, {1, 2, 5}, {1, 5, 4}};
    for (const auto& t : tris) {
        TqGeFace f;
        f.Set(t[0], t[1], t[2], 7, 7, 7);  // stale links to be rebuilt
        s.GetSurfaceFaces().Add(f);
    }
    ASSERT_EQ(s.BuildFacesLinks(), 1);
    const TqGeSurfaceFaces& faces = s.GetSurfaceFaces();
    ASSERT_EQ(faces.GetCount(), 4);
    int borderSides = 0;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(faces[i].GetOwnerSurface(), &s);
        for (int k = 0; k < 3; ++k) {
            const int j = faces[i].GetLink(k);
            if (j < 0) {
                EXPECT_EQ(j, -1);
                ++borderSides;
                continue;
            }
            ASSERT_LT(j, 4);
            // Corners are compared as a set because neighbours may list the shared side in
            // opposite directions; two common corners mean a common side.
            std::set<int> a{faces[i].GetIndex(0), faces[i].GetIndex(1), faces[i].GetIndex(2)};
            int shared = 0;
            for (int m = 0; m < 3; ++m) shared += int(a.count(faces[j].GetIndex(m)));
            EXPECT_EQ(shared, 2) << i << " " << j;
            // FindLink gives the position of a link, negative if there is none, so this demands
            // that the neighbour points back.
            EXPECT_GE(faces[j].FindLink(i), 0);
        }
    }
    // Four triangles with three inner sides: 12 sides, 6 linked, 6 on the border.
    EXPECT_EQ(borderSides, 6);
}

TEST_F(Surfaces, FlatArraysAreOneBasedAndZeroFilled) {
    TqGeSurface s(L"S");
    TqGeFace f;
    // Links -1, 3 and 0 become 0, 4 and 1 in the flat form. Face 3 does not exist yet when the
    // links are first read, as the copy only shifts the numbers.
    f.Set(0, 1, 2, -1, 3, 0);
    s.GetSurfaceFaces().Add(f);
    std::unique_ptr<int[]> links(s.GetSurfaceFaces().GetLinksAsPtr(0));
    EXPECT_EQ(links[0], 0);
    EXPECT_EQ(links[1], 4);
    EXPECT_EQ(links[2], 1);
    for (int i = 0; i < 3; ++i) s.GetSurfaceFaces().Add(f);
    // The argument asks for room for ten faces. Four faces fill entries 0 to 11, and the remaining
    // 18 must be zero; the calls with 0 ask for no spare room.
    std::unique_ptr<int[]> corners(s.GetSurfaceFaces().GetIndexesAsPtr(10));
    EXPECT_EQ(corners[9], 1);
    EXPECT_EQ(corners[11], 3);
    for (int i = 12; i < 30; ++i) EXPECT_EQ(corners[i], 0) << i;
    int(*c)[3] = nullptr;
    int(*n)[3] = nullptr;
    // One call fills two arrays of rows of three, corners and links, and both then belong to the
    // caller, who frees them with delete[].
    ASSERT_EQ(s.GetSurfaceFaces().GetDataAsPtr(c, n, 0), 1);
    EXPECT_EQ(c[3][2], 3);
    EXPECT_EQ(n[3][1], 4);
    delete[] c;
    delete[] n;
    TqGeSurfaceFaces empty;
    // An empty collection gives 0 or a null pointer, not an array of length zero, so callers must
    // test before reading.
    EXPECT_EQ(empty.GetDataAsPtr(c, n, 0), 0);
    EXPECT_EQ(empty.GetIndexesAsPtr(0), nullptr);
    EXPECT_EQ(TqGeSurfacePoints().GetPointsAsPtr(0), nullptr);
    TqGeSurfacePoints pts;
    pts.Add(1, 2, 3);
    // Only point and face numbers are shifted by one; coordinates are copied unchanged, and the
    // unused second point is zero.
    std::unique_ptr<double[]> xyz(pts.GetPointsAsPtr(2));
    EXPECT_EQ(xyz[2], 3);
    EXPECT_EQ(xyz[5], 0);
}

TEST_F(Surfaces, ErrorMessagesFromTheModulesStrings) {
    EXPECT_EQ(TqGeSurface::SerializeErrorText(TqMt::kFaces, TqMt::kIncorrectVersion),
              CString(L"Некорректная версия файла Граней поверхности."));
    EXPECT_EQ(TqGeSurface::SerializeErrorText(TqMt::kRedContours, TqMt::kSaveError),
              CString(L"Ошибка сохранения в файле Красных горизонталей поверхности."));
    EXPECT_EQ(TqGeSurface::SerializeErrorText(TqMt::kBreaklines, TqMt::kLoadError),
              CString(L"Ошибка загрузки в файле Структурных линий поверхности."));
    // A type outside the known ones gives the general text, whatever part of the surface was
    // named.
    EXPECT_EQ(TqGeSurface::SerializeErrorText(TqMt::kPoints, TqMt::SerializeErrorType(7)),
              CString(L"Неизвестная ошибка сохранения."));
    // Showing the message must leave the process-wide resource handle as it was, or later string
    // lookups would go to another module.
    const HINSTANCE before = AfxGetResourceHandle();
    // The handle is a made-up number that is only compared, to show that the active window becomes
    // the owner of the message.
    afx::setActiveWindow(reinterpret_cast<HWND>(0x1234));
    TqGeSurface s(L"S");
    s.ShowSerializeError(TqMt::kFaces, TqMt::kIncorrectVersion);
    // It is reset before the assertions, so a failing one cannot return early and leave the false
    // window active.
    afx::setActiveWindow(nullptr);
    EXPECT_EQ(AfxGetResourceHandle(), before);
    const auto boxes = afx::shownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Некорректная версия файла Граней поверхности.");
    EXPECT_EQ(boxes[0].caption, L"BRASKEL DOZUV");
    EXPECT_EQ(boxes[0].style, MB_ICONWARNING);
    EXPECT_EQ(boxes[0].owner, reinterpret_cast<HWND>(0x1234));
    EXPECT_EQ(boxes[0].answer, IDOK);
}

TEST_F(Surfaces, CreatedByClassNameWithAnEmptyName) {
    // MFC creates the object by its runtime class through the default constructor, so there is no
    // name to pass; the caller owns the result.
    std::unique_ptr<CObject> o(RUNTIME_CLASS(TqGeSurface)->CreateObject());
    auto* s = dynamic_cast<TqGeSurface*>(o.get());
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->GetName().IsEmpty());
    // The collections must know their surface however it was constructed, since a collection
    // without an owner shows no messages.
    EXPECT_EQ(s->GetSurfacePoints().GetOwnerSurface(), s);
    EXPECT_EQ(s->Init(folder()), 0);  // an empty name is no folder
}
