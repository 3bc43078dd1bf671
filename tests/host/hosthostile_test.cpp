// Hostile and careless scripts: each ends dozuv with a non-zero exit and one
// clear error line, and the files that were there before stay byte for byte.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbdrawingfile.h"
#include "zrx/rx.h"

namespace {

namespace fs = std::filesystem;

std::string bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// An output folder holding a saved drawing, beside a file outside it.
struct HostHostile : dozuvtest::HostSessionTest {
    fs::path root, outside;
    std::string keptDrawing;
    void SetUp() override {
        HostSessionTest::SetUp();
        root = out;
        out = root / "out";
        outside = root / "outside.txt";
        fs::create_directories(out);
        std::ofstream(outside, std::ios::binary) << "outside, never to be written";
        std::wstring t;
        ASSERT_EQ(run("NEW\nLINE 0,0 1,1\nSAVE keep.tqdwg\n", &t), 0) << dozuv::toUtf8(t);
        keptDrawing = bytesOf(out / "keep.tqdwg");
        ASSERT_FALSE(keptDrawing.empty());
    }
    void TearDown() override {
        HostSessionTest::TearDown();
        fs::remove_all(root);
    }
    // The script fails with exactly one error line, and nothing kept changed.
    void expectRefused(const std::string& script, const std::wstring& reason) {
        std::wstring t;
        EXPECT_EQ(run(script, &t), 1) << script;
        std::size_t first = t.find(L"Error: ");
        ASSERT_NE(first, std::wstring::npos) << script;
        EXPECT_EQ(t.find(L"Error: ", first + 1), std::wstring::npos) << dozuv::toUtf8(t);
        EXPECT_NE(t.find(reason, first), std::wstring::npos) << dozuv::toUtf8(t);
        EXPECT_EQ(bytesOf(out / "keep.tqdwg"), keptDrawing) << script;
        EXPECT_EQ(bytesOf(outside), "outside, never to be written") << script;
        zcDocManager->closeAll();
    }
};

TEST_F(HostHostile, ScriptsThatAskTooMuchAreRefusedWithOneLine) {
    struct Case {
        std::string script;
        const wchar_t* reason;
    };
    const Case cases[] = {
        {"NEW\nSAVE transcript.txt\n", L"reserved"},
        {"NEW\nSAVE TRANSCRIPT.TXT\n", L"reserved"},
        {"NEW\nSVG transcript.txt\n", L"reserved"},
        {"NEW\nSAVE .keep.tqdwg.tmp\n", L"reserved"},
        {std::string("NEW\nSAVE n\0ul.tqdwg\n", 19), L"cannot be a file name"},
        {"NEW\nSAVE a\x01.tqdwg\n", L"cannot be a file name"},
        {"NEW\nSAVE \xff\xfe.tqdwg\n", L"not valid UTF-8"},
        {"ECHO first\nSAVE \xd0.tqdwg\n", L"line 2 of the script is not valid UTF-8"},
        {"NEW\nSAVE " + std::string(240, 'x') + "\n", L"too long"},
        {"NEW\nUNDO 99999999999\n", L"out of range"},
        {"NEW\nUNDO 1000001\n", L"out of range"},
        {"NEW\nUNDO 0\n", L"out of range"},
        {"NEW\nLINE nan,nan inf,-inf\n", L"LINE takes two points"},
        {"NEW\nLINE 0,0 1e300,0\n", L"LINE takes two points"},
        {"NEW\nLINE 0,0 1e13,0\n", L"LINE takes two points"},
        {"NEW\nCIRCLE 0,0 inf\n", L"positive radius"},
        {"NEW\nCIRCLE nan,0 1\n", L"positive radius"},
        {"NEW\nCIRCLE 0,0 nan\n", L"positive radius"},
        {"NEW\nCIRCLE 0,0 1e-400\n", L"positive radius"},
    };
    for (const Case& c : cases) expectRefused(c.script, c.reason);
    EXPECT_FALSE(fs::exists(out / "n"));
    EXPECT_FALSE(fs::exists(out / "TRANSCRIPT.TXT"));
}

TEST_F(HostHostile, UndoTakesACountWithinRange) {
    std::wstring t;
    EXPECT_EQ(run("NEW\nLAYER A\nLAYER B\nUNDO 1000000\nLAYERS\n", &t), 0) << dozuv::toUtf8(t);
    std::size_t listed = t.find(L"Command: LAYERS");
    EXPECT_EQ(t.find(L"  A\n", listed), std::wstring::npos);
    EXPECT_EQ(t.find(L"  B\n", listed), std::wstring::npos);
}

TEST_F(HostHostile, RussianFileNamesSaveAndOpen) {
    std::wstring t;
    EXPECT_EQ(run("NEW\nLAYER Оси\nSAVE план.tqdwg\nCLOSE\nOPEN план.tqdwg\nLAYERS\n", &t), 0)
        << dozuv::toUtf8(t);
    EXPECT_TRUE(fs::exists(out / "план.tqdwg"));
    EXPECT_NE(t.find(L"Opened план.tqdwg"), std::wstring::npos);
    EXPECT_NE(t.find(L"  Оси\n", t.find(L"Opened")), std::wstring::npos);
}

TEST_F(HostHostile, OpenReadsOnlyRegularFilesOfTheFolder) {
    fs::create_symlink("/dev/zero", out / "zero.tqdwg");
    fs::create_symlink(out / "keep.tqdwg", out / "link.tqdwg");
    fs::copy_file(out / "keep.tqdwg", root / "away.tqdwg");
    fs::create_symlink(root / "away.tqdwg", out / "away.tqdwg");
    ASSERT_EQ(::mkfifo((out / "fifo.tqdwg").c_str(), 0600), 0);
    fs::create_directory(out / "folder.tqdwg");
    {
        // A large file with a drawing's magic and nothing of a drawing after
        // it; sparse, so it takes no room. Read a piece at a time, it is
        // refused by its checksum, not by its size.
        std::ofstream(out / "huge.tqdwg", std::ios::binary) << "TQDRAWN";
        fs::resize_file(out / "huge.tqdwg", (std::uintmax_t(256) << 20) + 1);
    }
    for (const char* name : {"zero", "link", "away", "fifo", "folder"})
        expectRefused(std::string("OPEN ") + name + ".tqdwg\n", L"not a regular file");
    expectRefused("OPEN huge.tqdwg\n", L"checksum mismatch");
    EXPECT_EQ(zcDocManager->documentCount(), 0);
}

TEST_F(HostHostile, ADrawingWithoutItsTablesIsRefusedOnOpening) {
    // A checksum-valid file whose roots are all null.
    ZcDbDatabase empty(false);
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(empty.writeDrawing(bytes), Zcad::eOk) << empty.lastFileError();
    std::ofstream(out / "hollow.tqdwg", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    expectRefused("OPEN hollow.tqdwg\nLAYERS\n", L"lacks its block table");
    EXPECT_EQ(zcDocManager->documentCount(), 0);
}

TEST_F(HostHostile, OutputsReplaceALinkInsteadOfWritingThroughIt) {
    for (const char* name : {"picture.svg", "drawing.tqdwg"})
        fs::create_symlink(outside, out / name);
    fs::remove(out / "transcript.txt");
    fs::create_symlink(outside, out / "transcript.txt");
    std::wstring t;
    EXPECT_EQ(run("NEW\nLINE 0,0 1,1\nSVG picture.svg\nSAVE drawing.tqdwg\n", &t), 0)
        << dozuv::toUtf8(t);
    EXPECT_EQ(bytesOf(outside), "outside, never to be written");
    for (const char* name : {"picture.svg", "drawing.tqdwg", "transcript.txt"}) {
        EXPECT_FALSE(fs::is_symlink(out / name)) << name;
        EXPECT_TRUE(fs::is_regular_file(out / name)) << name;
    }
    EXPECT_NE(bytesOf(out / "picture.svg").find("<svg"), std::string::npos);
}

TEST_F(HostHostile, ATranscriptThatCannotBeWrittenIsAFailure) {
    fs::remove(out / "transcript.txt");
    fs::create_directory(out / "transcript.txt");  // nothing can replace it
    {
        dozuv::HostSession session(out);
        std::istringstream in("ECHO hello\n");
        EXPECT_EQ(session.runScript(in), 0);
        EXPECT_FALSE(session.finish());
        EXPECT_FALSE(session.finish()) << "asked again, the same answer";
    }
    EXPECT_TRUE(fs::is_directory(out / "transcript.txt"));
    // The program itself exits non-zero with a clear line.
    fs::path exe = fs::read_symlink("/proc/self/exe").parent_path() / "dozuv";
    std::string cmd = exe.string() + " --out " + out.string() + " < /dev/null > /dev/null 2> " +
                      (root / "err.txt").string();
    int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
    EXPECT_NE(bytesOf(root / "err.txt").find("cannot write"), std::string::npos);
}

TEST_F(HostHostile, TheTranscriptIsWrittenWholeOnFinishing) {
    {
        dozuv::HostSession session(out);
        std::istringstream in("ECHO Привет\n");
        EXPECT_EQ(session.runScript(in), 0);
        EXPECT_TRUE(session.finish());
    }
    EXPECT_NE(bytesOf(out / "transcript.txt").find("Привет\n"), std::string::npos);
    for (const auto& e : fs::directory_iterator(out))
        EXPECT_NE(e.path().filename().string().front(), '.') << "no temporary is left";
}

TEST_F(HostHostile, AWriteThatFailsIsAnErrorAndKeepsThePreviousFile) {
    std::wstring t;
    ASSERT_EQ(run("NEW\nLINE 0,0 1,1\nSVG picture.svg\n", &t), 0) << dozuv::toUtf8(t);
    const std::string picture = bytesOf(out / "picture.svg");
    // A file-size limit stands for a full disk: no output may grow past it.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    auto previous = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    int rc[2];
    std::wstring transcripts[2];
    rc[0] = run("NEW\nCIRCLE 0,0 5\nSVG picture.svg\n", &transcripts[0]);
    rc[1] = run("NEW\nCIRCLE 0,0 5\nSAVE keep.tqdwg\n", &transcripts[1]);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);
    EXPECT_EQ(rc[0], 1);
    EXPECT_NE(transcripts[0].find(L"Error: cannot write picture.svg"), std::wstring::npos);
    EXPECT_EQ(rc[1], 1);
    EXPECT_NE(transcripts[1].find(L"Error: cannot save keep.tqdwg"), std::wstring::npos);
    EXPECT_EQ(bytesOf(out / "picture.svg"), picture);
    EXPECT_EQ(bytesOf(out / "keep.tqdwg"), keptDrawing);
    for (const auto& e : fs::directory_iterator(out))
        EXPECT_NE(e.path().filename().string().front(), '.') << "no temporary is left";
}

}  // namespace

namespace {

// A points file is read as a drawing is opened: a regular file of a bounded
// size only, so a device grows nothing and a pipe blocks nothing.
TEST_F(HostHostile, PointsFilesThatAreNotPlainFilesAreRefusedUnread) {
    std::ofstream(root / "real.txt") << "0 0 0\n10 0 1\n0 10 2\n";
    fs::create_symlink(root / "real.txt", root / "link.txt");
    fs::create_symlink("/dev/zero", root / "zero.txt");
    ASSERT_EQ(::mkfifo((root / "fifo.txt").c_str(), 0600), 0);
    fs::create_directory(root / "folder.txt");
    std::ofstream(root / "huge.txt");
    fs::resize_file(root / "huge.txt", 300ull << 20);  // sparse: nothing is written
    std::ofstream(root / "utf16.txt", std::ios::binary) << std::string(
        "\xFF\xFE"
        "0\0 \0"
        "0\0 \0"
        "0\0\n\0",
        14);
    // Without its mark, little- or big-endian.
    std::ofstream(root / "utf16le.txt", std::ios::binary) << std::string(
        "0\0 \0"
        "0\0 \0"
        "0\0\n\0",
        12);
    std::ofstream(root / "utf16be.txt", std::ios::binary) << std::string(
        "\0"
        "0\0 \0"
        "0\0 \0"
        "0\0\n",
        12);
    const std::pair<std::string, const wchar_t*> cases[] = {
        {"/dev/zero", L"not a regular file"},
        {(root / "zero.txt").string(), L"not a regular file"},
        {(root / "fifo.txt").string(), L"not a regular file"},
        {(root / "folder.txt").string(), L"not a regular file"},
        {(root / "link.txt").string(), L"not a regular file"},
        {(root / "huge.txt").string(), L"the file is too large"},
        {(root / "utf16.txt").string(), L"UTF-16, which is not supported"},
        {(root / "utf16le.txt").string(), L"UTF-16, which is not supported"},
        {(root / "utf16be.txt").string(), L"UTF-16, which is not supported"},
        {(root / "missing.txt").string(), L"no such file"},
    };
    for (const auto& [file, reason] : cases)
        expectRefused("LOAD TqMathematics23.zrx\nNEW\nSURFACE " + file + " 1\n", reason);
}

// UNLOAD of a module another loaded module needs is refused as an error that
// changes nothing: unloading in the right order afterwards unloads both.
// A module loaded twice loses one load at a time.
TEST_F(HostHostile, UnloadingAModuleAnotherNeedsIsAnErrorThatChangesNothing) {
    struct Case {
        const char* loads;
        const char* refused;  // the module asked to unload
        const char* needing;  // the module that needs it
    };
    const Case cases[] = {
        {"LOAD TqCorridorObjects23.zrx\nLOAD TqVolumeObjects23.zrx\n", "TqCorridorObjects23.zrx",
         "TqVolumeObjects23.zrx"},
        {"LOAD TqSectionObjects23.zrx\nLOAD TqCorridorObjects23.zrx\n", "TqSectionObjects23.zrx",
         "TqCorridorObjects23.zrx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        dozuv::HostSession session(out);
        std::istringstream refused(std::string(c.loads) + "UNLOAD " + c.refused + "\n");
        EXPECT_EQ(session.runScript(refused), 1);
        const std::wstring t = session.transcript();
        const std::size_t error = t.find(L"Error: ");
        ASSERT_NE(error, std::wstring::npos) << dozuv::toUtf8(t);
        EXPECT_EQ(t.find(L"Error: ", error + 1), std::wstring::npos) << dozuv::toUtf8(t);
        EXPECT_NE(t.find(L"Error: " + dozuv::fromUtf8(c.refused) + L" is needed by " +
                         dozuv::fromUtf8(c.needing) + L": the module stays loaded"),
                  std::wstring::npos)
            << dozuv::toUtf8(t);
        EXPECT_TRUE(zcrxAppIsLoaded(dozuv::fromUtf8(c.refused).c_str()));
        // Both loads of the script are still there to take back, in order.
        std::istringstream ordered(std::string("UNLOAD ") + c.needing + "\nUNLOAD " + c.refused +
                                   "\n");
        EXPECT_EQ(session.runScript(ordered), 0) << dozuv::toUtf8(session.transcript());
        EXPECT_NE(session.transcript().find(L"Unloaded " + dozuv::fromUtf8(c.refused)),
                  std::wstring::npos)
            << dozuv::toUtf8(session.transcript());
        EXPECT_FALSE(zcrxAppIsLoaded(dozuv::fromUtf8(c.refused).c_str()));
        zcrxDynamicLinker()->unloadAll();
    }
    std::wstring t;
    EXPECT_EQ(run("LOAD TqMathematics23.zrx\nLOAD TqMathematics23.zrx\nUNLOAD "
                  "TqMathematics23.zrx\nUNLOAD TqMathematics23.zrx\n",
                  &t),
              0)
        << dozuv::toUtf8(t);
    EXPECT_NE(t.find(L"TqMathematics23.zrx stays loaded: it was loaded more than once"),
              std::wstring::npos)
        << dozuv::toUtf8(t);
    EXPECT_NE(t.find(L"Unloaded TqMathematics23.zrx"), std::wstring::npos);
}

// The surface, corridors and volumes modules' libraries link the topographic
// plan module's: unloading it while they are loaded would leave its library
// mapped under them with its classes gone. It is refused as a module another
// loaded module needs, with one error line and nothing changed.
TEST_F(HostHostile, UnloadingAModuleTheLoadedModulesLinkIsRefused) {
    dozuv::HostSession session(out);
    std::istringstream script(
        "LOAD TqTopoPlanObjects23.zrx\nLOAD TqSurfaceObjects23.zrx\nLOAD "
        "TqCorridorObjects23.zrx\nLOAD TqVolumeObjects23.zrx\nUNLOAD TqTopoPlanObjects23.zrx\n");
    EXPECT_EQ(session.runScript(script), 1);
    const std::wstring t = session.transcript();
    const std::size_t error = t.find(L"Error: ");
    ASSERT_NE(error, std::wstring::npos) << dozuv::toUtf8(t);
    EXPECT_EQ(t.find(L"Error: ", error + 1), std::wstring::npos) << dozuv::toUtf8(t);
    EXPECT_EQ(t.find(L"Error: TqTopoPlanObjects23.zrx is needed by TqSurfaceObjects23.zrx: the "
                     L"module stays loaded while that one is (unload it first)"),
              error)
        << dozuv::toUtf8(t);
    EXPECT_EQ(t.find(L"Unloaded"), std::wstring::npos) << dozuv::toUtf8(t);
    EXPECT_TRUE(zcrxAppIsLoaded(L"TqTopoPlanObjects23.zrx"));
    EXPECT_NE(zcrxFindZcRxClass(L"TqDbTableDataCommonComplex"), nullptr);
    zcrxDynamicLinker()->unloadAll();
}

// A SAVE killed midway leaves its hidden temporary
// ".<name>.tq-writing-XXXXXX"; the next SAVE of that name removes it. A
// temporary another dozuv is writing at that moment (held locked, here
// stopped mid-write) is left to it, and so are the user's files whose names
// only look like a temporary's.
TEST_F(HostHostile, TheNextSaveRemovesTheTemporaryOfAKilledOneButNotALiveOne) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> at(0.0, 1000.0);
    {
        std::ofstream points(root / "many.txt");
        for (int i = 0; i < 150000; ++i)
            points << at(random) << ' ' << at(random) << ' ' << at(random) / 100 << '\n';
    }
    std::ofstream(root / "big.scr") << "LOAD TqMathematics23.zrx\nNEW\nSURFACE "
                                    << (root / "many.txt").string() << " 1\nSAVE x.tqdwg\n";
    const char* const kept[] = {".y.tqdwg.tq-writing-Ab12Cd", ".x.tqdwg.tq-writing-Ab12Cd.bak",
                                ".x.tqdwg.backup", ".x.tqdwg.v2copy"};
    for (const char* name : kept) std::ofstream(out / name) << "not this SAVE's temporary";
    const auto temporaries = [this] {
        const std::string prefix = ".x.tqdwg.tq-writing-";
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(out))
            if (e.path().filename().string().rfind(prefix, 0) == 0 &&
                e.path().filename().string().size() == prefix.size() + 6)
                found.push_back(e.path());
        return found;
    };
    const std::string exe = (fs::read_symlink("/proc/self/exe").parent_path() / "dozuv").string();
    const std::string folder = out.string(), script = (root / "big.scr").string();
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        ::execl(exe.c_str(), exe.c_str(), "--out", folder.c_str(), script.c_str(), nullptr);
        ::_exit(127);
    }
    struct Reaped {
        pid_t pid;
        ~Reaped() {
            if (pid <= 0) return;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } reaped{writer};
    // Whether a writer holds the file locked, as it does its temporary from
    // just after making it until it is renamed.
    const auto held = [](const fs::path& file) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        ::close(fd);
        return locked;
    };
    // Stopped once its temporary is there and held: a writer alive mid-write.
    std::vector<fs::path> live;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline &&
           ::waitpid(writer, nullptr, WNOHANG) == 0) {
        if (temporaries().empty()) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        ::kill(writer, SIGSTOP);
        int status = 0;
        if (::waitpid(writer, &status, WUNTRACED) != writer || !WIFSTOPPED(status)) break;
        live = temporaries();
        if (live.size() == 1 && held(live[0])) break;
        live.clear();
        ::kill(writer, SIGCONT);
    }
    ASSERT_EQ(live.size(), 1u) << "the writer's temporary was not caught";

    std::wstring t;
    EXPECT_EQ(run("NEW\nLINE 0,0 1,1\nSAVE x.tqdwg\n", &t), 0) << dozuv::toUtf8(t);
    EXPECT_TRUE(fs::exists(live[0])) << "a live writer's temporary stays";

    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    reaped.pid = 0;
    ASSERT_TRUE(fs::exists(live[0])) << "the killed SAVE left its temporary";
    EXPECT_EQ(run("NEW\nLINE 0,0 2,2\nSAVE x.tqdwg\n", &t), 0) << dozuv::toUtf8(t);
    EXPECT_TRUE(temporaries().empty()) << "the next SAVE removed the stale temporary";
    for (const char* name : kept) EXPECT_TRUE(fs::exists(out / name)) << name;
    EXPECT_EQ(run("OPEN x.tqdwg\nLIST\n", &t), 0) << dozuv::toUtf8(t);
    EXPECT_NE(t.find(L"to (2.000, 2.000, 0.000)"), std::wstring::npos) << dozuv::toUtf8(t);
}

}  // namespace
