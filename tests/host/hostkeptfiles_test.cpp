// What a command keeps aside as it replaces a file is never left behind. A
// run killed in the middle of a command leaves its kept copies; the next
// start, or the next command that writes into the folder, lets them go:
// removed where the file they were kept for stands, put back where it is
// gone, each said. Only copies of this program's naming kept by a process
// that no longer runs are touched. A write past a file-size limit fails the
// command as a full disk would, and what stands at an output's name that
// is not a file is refused, never replaced.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/hostsession.h"
#include "support/hostsessiontesting.h"
#include "support/sheetstesting.h"
#include "wincore/codepage.h"
#include "wincore/files.h"
#include "zrx/ap.h"
#include "zrx/db.h"

namespace {

namespace fs = std::filesystem;

// What the folder holds: each entry's name and its bytes (a folder as
// "<folder>", anything else not a file as "<other>"), hidden ones too.
std::map<std::string, std::string> folderHolds(const fs::path& folder) {
    std::map<std::string, std::string> holds;
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        holds[e.path().filename().string()] = e.is_directory() ? "<folder>"
                                              : e.is_regular_file()
                                                  ? dozuvtest::HostSessionTest::fileBytes(e.path())
                                              : fs::is_symlink(e.symlink_status()) ? "<link>"
                                                                                   : "<other>";
    return holds;
}

// The names in the folder of a file's kept copies, ".<name>.tq-kept-…".
std::vector<std::string> keptCopiesOf(const fs::path& folder, const std::string& name) {
    std::vector<std::string> kept;
    const std::string prefix = "." + name + ".tq-kept-";
    for (const fs::directory_entry& e : fs::directory_iterator(folder))
        if (e.path().filename().string().rfind(prefix, 0) == 0)
            kept.push_back(e.path().filename().string());
    return kept;
}

// A process number no process has: a child's, once it has ended.
pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Runs `body` in a child process, its output quiet, which must die of
// `signal` in it; the child's process number.
pid_t killedIn(const std::function<void()>& body, int signal = SIGKILL) {
    const pid_t child = ::fork();
    if (child == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        body();
        ::_exit(3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
    return child;
}

struct HostKeptFiles : dozuvtest::HostSessionTest {
    // A session whose command KEEPONLY names its outputs (keeping aside
    // what stands there) and, with "--kill", dies there as a run killed
    // mid-command does: its temporary for the first half written, and with
    // "--gone" the first output's name emptied first, as by a writer that
    // removes the old file before it renames its new one in.
    static void addKillingCommand(dozuv::HostSession& session) {
        session.addHostCommand(L"KEEPONLY", L"", [](dozuv::HostSession& s, const auto& a) {
            std::vector<fs::path> paths;
            bool kill = false, gone = false;
            for (std::size_t i = 1; i < a.size(); ++i) {
                if (a[i] == L"--kill" || a[i] == L"--gone") {
                    kill = true;
                    gone = gone || a[i] == L"--gone";
                    continue;
                }
                paths.emplace_back();
                if (!s.outputPath(a[i], paths.back())) return false;
            }
            if (!kill) return true;
            if (gone) fs::remove(paths[0]);
            wc::ReplacementFile file;
            if (file.open(wc::fromUtf8(paths[0].string())) == 0)
                (void)::write(file.descriptor(), "half", 4);
            ::raise(SIGKILL);
            return true;
        });
    }
    // Runs the lines in a session of a child process killed as the last
    // ends; its process number.
    pid_t killedRunning(const std::vector<std::wstring>& lines) {
        return killedIn([&] {
            dozuv::HostSession session(out);
            addKillingCommand(session);
            for (const std::wstring& line : lines)
                if (!session.runLine(line)) ::_exit(4);
        });
    }
    // How this process names a copy it keeps of "a.svg": taken from one it
    // keeps while a command runs.
    std::string ownKeptName() {
        file("a.svg", "a\n");
        std::string name;
        dozuv::HostSession session(out);
        session.addHostCommand(L"PEEK", L"", [&](dozuv::HostSession& s, const auto&) {
            fs::path path;
            if (!s.outputPath(L"a.svg", path)) return false;
            const std::vector<std::string> kept = keptCopiesOf(out, "a.svg");
            if (kept.size() == 1) name = kept[0];
            return true;
        });
        EXPECT_TRUE(session.runLine(L"PEEK"));
        session.finish();
        fs::remove(out / "transcript.txt");
        return name;
    }
};

// A run killed as it replaces its outputs leaves a copy of each it kept
// aside. The next run lets them go as it starts and says so: a copy whose
// file stands is removed, and one whose file is gone is put back under its
// name, the only good copy there is.
TEST_F(HostKeptFiles, TheNextStartLetsGoOfWhatAKilledRunKeptAside) {
    file("a.svg", "old a\n");
    file("b.svg", "old b\n");
    struct Case {
        const char* what;
        const wchar_t* line;
        // What each file holds after the next start.
        std::map<std::string, std::string> files;
        // Said for each: "Put back" or "Removed".
        std::map<std::string, std::wstring> said;
    };
    const Case cases[] = {
        {"both stand",
         L"KEEPONLY a.svg b.svg --kill",
         {{"a.svg", "old a\n"}, {"b.svg", "old b\n"}},
         {{"a.svg", L"Removed "}, {"b.svg", L"Removed "}}},
        {"the first is gone",
         L"KEEPONLY a.svg b.svg --gone",
         {{"a.svg", "old a\n"}, {"b.svg", "old b\n"}},
         {{"a.svg", L"Put back a.svg from "}, {"b.svg", L"Removed "}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const pid_t killed = killedRunning({c.line});
        for (const auto& [name, bytes] : c.files)
            ASSERT_EQ(keptCopiesOf(out, name).size(), 1u) << name << ": the killed run kept it";
        std::map<std::string, std::wstring> kept;
        for (const auto& [name, bytes] : c.files)
            kept[name] = dozuv::fromUtf8(keptCopiesOf(out, name)[0]);

        std::wstring t;
        ASSERT_EQ(run("ECHO next\n", &t), 0) << dozuv::toUtf8(t);
        const std::wstring whose = L" that process " + std::to_wstring(killed) +
                                   L" kept aside and left when it ended in the middle of a "
                                   L"command: ";
        for (const auto& [name, bytes] : c.files) {
            const std::wstring wname = dozuv::fromUtf8(name);
            const std::wstring line = c.said.at(name) == L"Removed "
                                          ? L"Removed " + kept[name] + L", the old " + wname +
                                                whose + wname + L" stands\n"
                                          : L"Put back " + wname + L" from " + kept[name] +
                                                L", the old " + wname + whose + L"no " + wname +
                                                L" stood\n";
            EXPECT_NE(t.find(line), std::wstring::npos) << dozuv::toUtf8(line) << dozuv::toUtf8(t);
            EXPECT_LT(t.find(line), t.find(L"Command: ECHO")) << "said as the run starts";
            EXPECT_EQ(fileBytes(out / name), bytes) << name;
            EXPECT_TRUE(keptCopiesOf(out, name).empty()) << name;
        }
    }
}

// SAVE killed in the middle of writing the drawing keeps the drawing it
// replaces aside too; the next start removes the copy, and the drawing
// opens as it was.
TEST_F(HostKeptFiles, ASaveKilledMidwayLeavesNoCopyBehindTheNextStart) {
    std::wstring t;
    ASSERT_EQ(run("NEW\nLINE 0,0 1,1\nSAVE x.tqdwg\n", &t), 0) << dozuv::toUtf8(t);
    const std::string saved = fileBytes(out / "x.tqdwg");
    // Ended by the first write into its new file, past a limit of a byte.
    const pid_t killed = killedIn(
        [&] {
            dozuv::HostSession session(out);
            if (!session.runLine(L"NEW") || !session.runLine(L"LINE 0,0 2,2")) ::_exit(4);
            ::signal(SIGXFSZ, SIG_DFL);
            const struct rlimit byte = {1, 1};
            ::setrlimit(RLIMIT_FSIZE, &byte);
            session.runLine(L"SAVE x.tqdwg");
        },
        SIGXFSZ);
    const std::vector<std::string> kept = keptCopiesOf(out, "x.tqdwg");
    ASSERT_EQ(kept.size(), 1u) << "the killed SAVE kept the drawing aside";

    ASSERT_EQ(run("OPEN x.tqdwg\nLIST\n", &t), 0) << dozuv::toUtf8(t);
    EXPECT_NE(t.find(L"Removed " + dozuv::fromUtf8(kept[0]) + L", the old x.tqdwg that process " +
                     std::to_wstring(killed) +
                     L" kept aside and left when it ended in the middle of a command: x.tqdwg "
                     L"stands\n"),
              std::wstring::npos)
        << dozuv::toUtf8(t);
    EXPECT_TRUE(keptCopiesOf(out, "x.tqdwg").empty());
    EXPECT_EQ(fileBytes(out / "x.tqdwg"), saved);
    EXPECT_NE(t.find(L"to (1.000, 1.000, 0.000)"), std::wstring::npos) << dozuv::toUtf8(t);
}

// Only copies of this program's naming whose process no longer runs are
// let go: a process that runs (this one), one whose number was given to a
// later process (the start differs), one of another machine (a shared
// folder) or one of an earlier version's naming whose process runs stay,
// and so do names that only look like a kept copy's.
TEST_F(HostKeptFiles, OnlyCopiesOfProcessesThatNoLongerRunAreTouched) {
    const std::string own = ownKeptName();
    // ".a.svg.tq-kept-<machine>-<process>-<start>-<n>"
    std::vector<std::string> parts;
    {
        std::stringstream rest(own.substr(std::string(".a.svg.tq-kept-").size()));
        for (std::string part; std::getline(rest, part, '-');) parts.push_back(part);
    }
    ASSERT_EQ(parts.size(), 4u) << own;
    ASSERT_EQ(parts[1], std::to_string(::getpid())) << own;
    const std::string machine = parts[0], start = parts[2];
    const std::string ended = std::to_string(endedProcess());
    const std::string running = std::to_string(::getpid());
    const std::string later = std::to_string(std::stoull(start) + 1);
    const std::string otherMachine = machine == "00000000" ? "00000001" : "00000000";

    const std::vector<std::string> letGo = {
        ".a.svg.tq-kept-" + machine + "-" + ended + "-" + start + "-1",
        ".a.svg.tq-kept-" + machine + "-" + running + "-" + later + "-2",
        ".a.svg.tq-kept-" + ended + "-3",
    };
    const std::vector<std::string> stay = {
        ".a.svg.tq-kept-" + machine + "-" + running + "-" + start + "-4",
        ".a.svg.tq-kept-" + otherMachine + "-" + ended + "-" + start + "-5",
        ".a.svg.tq-kept-" + running + "-6",
        ".a.svg.tq-kept-" + ended + "-7.bak",
        ".a.svg.tq-kept-" + ended,
        ".a.svg.tq-kept-x" + ended + "-8",
        ".a.svg.tq-kept-" + machine + "-" + ended + "-" + start,
        "a.svg.tq-kept-" + ended + "-9",
        "..a.svg.tq-kept-" + ended + "-10",
        ".a.svg.tq-kept-0-11",
    };
    file("a.svg", "a stands\n");
    for (const std::string& name : letGo) file(name, "kept\n");
    for (const std::string& name : stay) file(name, "kept\n");
    fs::create_directory(out / (".a.svg.tq-kept-" + ended + "-12"));

    std::wstring t;
    ASSERT_EQ(run("ECHO next\n", &t), 0) << dozuv::toUtf8(t);
    for (const std::string& name : letGo) {
        EXPECT_FALSE(fs::exists(out / name)) << name;
        EXPECT_NE(t.find(L"Removed " + dozuv::fromUtf8(name) + L", the old a.svg"),
                  std::wstring::npos)
            << name << "\n"
            << dozuv::toUtf8(t);
    }
    for (const std::string& name : stay) EXPECT_EQ(fileBytes(out / name), "kept\n") << name;
    EXPECT_TRUE(fs::is_directory(out / (".a.svg.tq-kept-" + ended + "-12")));
    EXPECT_EQ(fileBytes(out / "a.svg"), "a stands\n");
}

// A copy left while a session runs goes as the next command that writes
// into the folder starts to; a command that writes nothing leaves it.
TEST_F(HostKeptFiles, TheNextCommandThatWritesLetsGoOfWhatAKilledRunKeptAside) {
    dozuv::HostSession session(out);
    ASSERT_TRUE(session.runLine(L"NEW"));
    ASSERT_TRUE(session.runLine(L"LINE 0,0 1,1"));
    file("a.svg", "a stands\n");
    const std::string kept = ".a.svg.tq-kept-" + std::to_string(endedProcess()) + "-1";
    file(kept, "kept\n");
    ASSERT_TRUE(session.runLine(L"LIST"));
    EXPECT_TRUE(fs::exists(out / kept)) << "a command that writes nothing does not look";
    const std::size_t printed = session.transcript().size();
    ASSERT_TRUE(session.runLine(L"SVG b.svg"));
    const std::wstring said = session.transcript().substr(printed);
    EXPECT_FALSE(fs::exists(out / kept));
    EXPECT_NE(said.find(L"Removed " + dozuv::fromUtf8(kept) + L", the old a.svg"),
              std::wstring::npos)
        << dozuv::toUtf8(said);
    EXPECT_EQ(fileBytes(out / "a.svg"), "a stands\n");
    session.finish();
}

// Under a file-size limit a write past it is an error, as on a full disk:
// the command fails, says so, and leaves the folder as it was, the drawing
// it would have replaced and no hidden file left; the program ends as
// after any failing command.
TEST_F(HostKeptFiles, AWritePastAFileSizeLimitFailsTheCommandCleanly) {
    std::wstring t;
    ASSERT_EQ(run("NEW\nLINE 0,0 1,1\nSAVE x.tqdwg\n", &t), 0) << dozuv::toUtf8(t);
    fs::remove(out / "transcript.txt");
    const std::string script = file("limited.scr", "LOAD TqStyles23.zrx\nNEW\nSAVE x.tqdwg\n");
    const auto held = folderHolds(out);
    const std::string exe = (fs::read_symlink("/proc/self/exe").parent_path() / "dozuv").string();
    const std::string folder = out.string();
    // Room for the transcript, not for a drawing that holds the styles.
    constexpr rlim_t kLimit = 16 << 10;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 1);
        ::dup2(quiet, 2);
        const struct rlimit limit = {kLimit, kLimit};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::execl(exe.c_str(), exe.c_str(), "--out", folder.c_str(), script.c_str(), nullptr);
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string transcript = fileBytes(out / "transcript.txt");
    EXPECT_NE(transcript.find("Error: cannot save x.tqdwg: "), std::string::npos) << transcript;
    fs::remove(out / "transcript.txt");
    EXPECT_TRUE(folderHolds(out) == held) << "the folder differs";
}

// Something at an output's name that is not a file, a folder or a link (a
// FIFO here) is refused with its name: no writer puts the output in its
// place, and what the command wrote before is taken back.
TEST_F(HostKeptFiles, AnOutputNameThatHoldsAFifoIsRefused) {
    struct Case {
        std::string before, line;
        const char* fifo;
    };
    const Case cases[] = {
        {"NEW\nLINE 0,0 1,1\n", "SVG pipe.svg", "pipe.svg"},
        {"LOAD TqSitePlanObjects23.zrx\nNEW\n",
         "FENCE " + dozuvtest::sampleData("fence.txt") + " f.svg f.png g.svg g.png", "g.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        dozuv::HostSession session(out);
        std::istringstream before(c.before);
        ASSERT_EQ(session.runScript(before), 0) << dozuv::toUtf8(session.transcript());
        ASSERT_EQ(::mkfifo((out / c.fifo).c_str(), 0600), 0);
        const auto held = folderHolds(out);
        const std::size_t printed = session.transcript().size();
        EXPECT_FALSE(session.runLine(dozuv::fromUtf8(c.line)));
        const std::wstring said = session.transcript().substr(printed);
        EXPECT_NE(said.find(L"Error: \"" + dozuv::fromUtf8(c.fifo) +
                            L"\" in the output folder is a FIFO, not a regular file: nothing is "
                            L"written in its place\n"),
                  std::wstring::npos)
            << dozuv::toUtf8(said);
        struct stat st {};
        EXPECT_TRUE(::lstat((out / c.fifo).c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
        EXPECT_TRUE(folderHolds(out) == held) << dozuv::toUtf8(said);
        session.finish();
        fs::remove(out / c.fifo);
    }
}

}  // namespace
