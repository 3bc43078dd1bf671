// Side files that cannot be read are refused and never overwritten by the
// surface on its own: cut short at any byte, corrupted counts, corners and
// links that name nothing, foreign files, unreadable paths; and a failed save
// leaves the old file whole.
#include <csignal>
#include <cstring>

#include <sys/resource.h>

#include "records_testing.h"
#include "tqmathematics/tqgesurface.h"

using namespace recordstest;

namespace {

const wchar_t* const kPointsLoadError = L"Ошибка загрузки в файле Точек поверхности.";
const wchar_t* const kFacesLoadError = L"Ошибка загрузки в файле Граней поверхности.";

class DamagedFiles : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        // A small, valid pair: four points, two faces sharing a side.
        TqGeSurface s(L"S");
        ASSERT_EQ(s.Init(folder()), 1);
        ASSERT_EQ(s.Save(), 1);
        for (int i = 0; i < 4; ++i) s.GetSurfacePoints().Add(i, i % 2, 0.5 * i);
        TqGeFace f;
        f.Set(0, 1, 2, -1, 1, -1);
        s.GetSurfaceFaces().Add(f);
        f.Set(2, 1, 3, 0, -1, -1);
        s.GetSurfaceFaces().Add(f);
        ASSERT_EQ(s.GetSurfacePoints().Save(), 1);
        ASSERT_EQ(s.GetSurfaceFaces().Save(), 1);
        goodPoints = readAll(pointsPath());
        goodFaces = readAll(facesPath());
        ASSERT_EQ(goodPoints.size(), 68u + 4 * 24);
        ASSERT_EQ(goodFaces.size(), 62u + 2 * 24);
    }
    std::filesystem::path pointsPath() const { return root / "S" / "S.pnt"; }
    std::filesystem::path facesPath() const { return root / "S" / "S.tin"; }

    // Opens the surface over whatever the files hold, closes it and saves
    // all (unmodified): answers the messages shown.
    std::vector<afx::MessageBoxRecord> openCloseAndSave(int& points, int& faces, bool& kept) {
        afx::clearShownMessageBoxes();
        TqGeSurface s(L"S");
        s.Init(folder());
        EXPECT_EQ(s.Open(), 1);
        points = s.GetSurfacePoints().GetCount();
        faces = s.GetSurfaceFaces().GetCount();
        kept = s.AreFilesKept();
        s.SaveAll();
        s.Close();
        s.SaveAll();
        return afx::shownMessageBoxes();
    }

    // With `damaged` in place of one file of the pair and the other intact:
    // the surface comes up empty (without faces it holds no points either),
    // keeps its files, shows `message` once and rewrites neither file.
    void expectRefusedAndKept(bool pointsFile, const Bytes& damaged, const wchar_t* message) {
        writeAll(pointsPath(), pointsFile ? damaged : goodPoints);
        writeAll(facesPath(), pointsFile ? goodFaces : damaged);
        int points = -1, faces = -1;
        bool kept = false;
        const auto boxes = openCloseAndSave(points, faces, kept);
        EXPECT_EQ(points, 0);
        EXPECT_EQ(faces, 0);
        EXPECT_TRUE(kept);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, message);
        EXPECT_EQ(readAll(pointsPath()), pointsFile ? damaged : goodPoints);
        EXPECT_EQ(readAll(facesPath()), pointsFile ? goodFaces : damaged);
    }

    Bytes goodPoints;
    Bytes goodFaces;
};

}  // namespace

TEST_F(DamagedFiles, TheIntactPairOpens) {
    int points = 0, faces = 0;
    bool kept = true;
    EXPECT_TRUE(openCloseAndSave(points, faces, kept).empty());
    EXPECT_EQ(points, 4);
    EXPECT_EQ(faces, 2);
    EXPECT_FALSE(kept);
    EXPECT_EQ(readAll(pointsPath()), goodPoints);
    EXPECT_EQ(readAll(facesPath()), goodFaces);
}

TEST_F(DamagedFiles, PointsFileCutAtEveryByteIsRefusedAndKept) {
    for (std::size_t cut = 0; cut < goodPoints.size(); ++cut) {
        SCOPED_TRACE(cut);
        expectRefusedAndKept(true, Bytes(goodPoints.begin(), goodPoints.begin() + long(cut)),
                             kPointsLoadError);
    }
}

// The points file, whose points were dropped in memory, is not rewritten either.
TEST_F(DamagedFiles, FacesFileCutAtEveryByteIsRefusedAndKept) {
    for (std::size_t cut = 0; cut < goodFaces.size(); ++cut) {
        SCOPED_TRACE(cut);
        expectRefusedAndKept(false, Bytes(goodFaces.begin(), goodFaces.begin() + long(cut)),
                             kFacesLoadError);
    }
}

// Offsets of the counts and of the first face's numbers in the pair.
TEST_F(DamagedFiles, CorruptedCountsCornersAndLinksAreRefused) {
    struct Case {
        const char* what;
        bool pointsFile;
        std::size_t offset;
        std::int32_t value;
        const wchar_t* message;
    } cases[] = {
        {"huge point-index count", true, 60, 0x7FFFFFFF, kPointsLoadError},
        {"point-index count past the end", true, 60, 13, kPointsLoadError},
        {"huge point count", true, 64, 0x10000000, kPointsLoadError},
        {"one point too many", true, 64, 5, kPointsLoadError},
        {"huge face count", false, 58, 0x7FFFFFFF, kFacesLoadError},
        {"one face too many", false, 58, 3, kFacesLoadError},
        {"corner beyond the points", false, 62 + 4, 4, kFacesLoadError},
        {"negative corner", false, 62, -1, kFacesLoadError},
        {"link beyond the faces", false, 62 + 16, 2, kFacesLoadError},
        {"link below -1", false, 62 + 12, -2, kFacesLoadError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes damaged = c.pointsFile ? goodPoints : goodFaces;
        std::memcpy(damaged.data() + c.offset, &c.value, 4);
        expectRefusedAndKept(c.pointsFile, damaged, c.message);
    }
}

// A negative count in either file is damage, not "none": taken as none it
// would empty the surface and rewrite the intact file beside it.
TEST_F(DamagedFiles, NegativeCountsAreRefusedAndBothFilesKept) {
    struct Case {
        const char* what;
        bool pointsFile;
        std::size_t offset;
    } counts[] = {
        {"point-index count", true, 60},
        {"point count", true, 64},
        {"face count", false, 58},
    };
    for (const Case& c : counts)
        for (std::int32_t value : {-1, -2, -24, INT32_MIN}) {
            SCOPED_TRACE(std::string(c.what) + " " + std::to_string(value));
            Bytes damaged = c.pointsFile ? goodPoints : goodFaces;
            std::memcpy(damaged.data() + c.offset, &value, 4);
            expectRefusedAndKept(c.pointsFile, damaged,
                                 c.pointsFile ? kPointsLoadError : kFacesLoadError);
        }
}

// Loaded directly, a collection with a negative count fails and holds nothing.
TEST_F(DamagedFiles, NegativeCountsFailTheCollectionsLoad) {
    Bytes faces = goodFaces;
    const std::int32_t minus = -1;
    std::memcpy(faces.data() + 58, &minus, 4);
    writeAll(facesPath(), faces);
    TqGeSurfaceFaces loose;
    loose.SetFilePath(CString(facesPath().wstring()));
    EXPECT_EQ(loose.Load(), 0);
    EXPECT_EQ(loose.GetCount(), 0);
    EXPECT_EQ(loose.LastLoadState(), TqMt::kSideFileUnreadable);
    Bytes points = goodPoints;
    std::memcpy(points.data() + 60, &minus, 4);
    writeAll(pointsPath(), points);
    TqGeSurfacePoints loosePoints;
    loosePoints.SetFilePath(CString(pointsPath().wstring()));
    EXPECT_EQ(loosePoints.Load(), 0);
    EXPECT_EQ(loosePoints.GetCount(), 0);
    EXPECT_EQ(loosePoints.GetPointIndexCount(), 0);
    EXPECT_EQ(readAll(facesPath()), faces);
    EXPECT_EQ(readAll(pointsPath()), points);
}

TEST_F(DamagedFiles, ForeignAndNewerFilesAreReportedAndKept) {
    Bytes newer = goodFaces;
    const double two = 2.0;
    std::memcpy(newer.data() + 50, &two, 8);
    writeAll(facesPath(), newer);
    int points = -1, faces = -1;
    bool kept = false;
    auto boxes = openCloseAndSave(points, faces, kept);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Некорректная версия файла Граней поверхности.");
    EXPECT_TRUE(kept);
    EXPECT_EQ(readAll(facesPath()), newer);
    EXPECT_EQ(readAll(pointsPath()), goodPoints);

    Bytes foreign = goodPoints;
    foreign[4] = 'W';  // first character of the header
    writeAll(pointsPath(), foreign);
    writeAll(facesPath(), goodFaces);
    boxes = openCloseAndSave(points, faces, kept);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, L"Некорректный формат файла Точек поверхности.");
    EXPECT_EQ(readAll(pointsPath()), foreign);
    EXPECT_EQ(readAll(facesPath()), goodFaces);
}

TEST_F(DamagedFiles, AFileThatCannotBeOpenedIsKept) {
    std::filesystem::remove(facesPath());
    std::filesystem::create_directory(facesPath());  // a folder where the file should be
    int points = -1, faces = -1;
    bool kept = false;
    const auto boxes = openCloseAndSave(points, faces, kept);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, kFacesLoadError);
    EXPECT_TRUE(std::filesystem::is_directory(facesPath()));
    EXPECT_EQ(readAll(pointsPath()), goodPoints);
}

TEST_F(DamagedFiles, TheUserSavesAKeptSurfaceOnPurpose) {
    const Bytes damaged(goodFaces.begin(), goodFaces.begin() + 70);
    writeAll(facesPath(), damaged);
    TqGeSurface s(L"S");
    s.Init(folder());
    ASSERT_EQ(s.Open(), 1);
    ASSERT_TRUE(s.AreFilesKept());
    s.SaveAll();  // nothing changed: nothing written
    EXPECT_EQ(readAll(facesPath()), damaged);
    // The user builds the surface anew and saves it.
    for (int i = 0; i < 3; ++i) s.GetSurfacePoints().Add(i, i, i);
    TqGeFace f;
    f.Set(0, 1, 2, -1, -1, -1);
    s.GetSurfaceFaces().Add(f);
    s.SetModifiedFlag(1);
    ASSERT_EQ(s.SaveAll(), 1);
    EXPECT_FALSE(s.AreFilesKept());
    EXPECT_EQ(readAll(facesPath()).size(), 86u);
    EXPECT_EQ(readAll(pointsPath()).size(), 140u);
}

TEST_F(DamagedFiles, ACollectionSavedExplicitlyIsWritten) {
    const Bytes damaged(goodPoints.begin(), goodPoints.begin() + 100);
    writeAll(pointsPath(), damaged);
    TqGeSurface s(L"S");
    s.Init(folder());
    ASSERT_EQ(s.Open(), 1);
    EXPECT_EQ(s.GetSurfacePoints().Save(), 1);
    EXPECT_EQ(readAll(pointsPath()).size(), 68u);
}

// A write that fails part-way (here: the process may not make files longer
// than 200 bytes) leaves the old file as it was and no temporary beside it.
TEST_F(DamagedFiles, AFailedSaveLeavesTheOldFileWhole) {
    TqGeSurfacePoints points;
    points.SetFilePath(CString(pointsPath().wstring()));
    for (int i = 0; i < 10; ++i) points.Add(i, i, i);  // 308 bytes
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 200;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int saved = points.Save();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(readAll(pointsPath()), goodPoints);
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(root / "S")) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 2);
    // Without the limit the same save succeeds.
    EXPECT_EQ(points.Save(), 1);
    EXPECT_EQ(readAll(pointsPath()).size(), 68u + 10 * 24);
}
