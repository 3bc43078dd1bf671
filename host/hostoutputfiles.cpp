#include "host/hostoutputfiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

#include "wincore/codepage.h"

namespace dozuv {

namespace fs = std::filesystem;

namespace {

struct Standing {
    // kSpecial: what a new file would replace but no output ever was (a
    // FIFO, a device, a socket); kOther: a folder, which no rename replaces.
    enum { kAbsent, kFile, kSpecial, kOther } kind = kAbsent;
    std::uint64_t device = 0, inode = 0;
    const wchar_t* special = L"";
};

// What stands at a name, a link taken as itself. A name that cannot be
// looked at counts as something other than a file: it is never touched.
Standing standingAt(const fs::path& path) {
    struct stat st {};
    Standing s;
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) s.kind = Standing::kOther;
        return s;
    }
    if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))
        s.kind = Standing::kFile;
    else if (S_ISDIR(st.st_mode))
        s.kind = Standing::kOther;
    else {
        s.kind = Standing::kSpecial;
        s.special = S_ISFIFO(st.st_mode)                         ? L"a FIFO"
                    : S_ISSOCK(st.st_mode)                       ? L"a socket"
                    : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode) ? L"a device"
                                                                 : L"something other than a file";
    }
    s.device = st.st_dev;
    s.inode = st.st_ino;
    return s;
}

std::wstring reasonOf(const std::error_code& ec) {
    return wc::fromUtf8(ec.message());
}

constexpr std::string_view kKeptMarker = ".tq-kept-";

// The start of process `pid` in clock ticks since the machine booted, the
// 22nd field of its stat line (the 3rd follows the name, which may hold
// spaces and parentheses); 0 when it cannot be read.
std::uint64_t processStart(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    const std::size_t nameEnd = line.rfind(')');
    if (nameEnd == std::string::npos) return 0;
    std::istringstream fields(line.substr(nameEnd + 1));
    std::string field;
    for (int i = 3; i <= 22; ++i)
        if (!(fields >> field)) return 0;
    return std::strtoull(field.c_str(), nullptr, 10);
}

// Eight hex digits of the machine's name: a folder shared between machines
// holds copies that other machines' processes keep, which the process
// numbers of this one say nothing about.
const std::string& machineTag() {
    static const std::string tag = [] {
        char name[256] = {};
        ::gethostname(name, sizeof name - 1);
        std::uint32_t hash = 2166136261u;
        for (const char* c = name; *c; ++c) hash = (hash ^ std::uint8_t(*c)) * 16777619u;
        char text[9];
        std::snprintf(text, sizeof text, "%08x", unsigned(hash));
        return std::string(text);
    }();
    return tag;
}

// Who keeps a copy: the machine, the process and its start, which a later
// process given the same number does not share. Asked again in a forked
// child, which is another process.
std::string keeperText() {
    static pid_t pid = 0;
    static std::string text;
    if (pid != ::getpid()) {
        pid = ::getpid();
        text = machineTag() + "-" + std::to_string(pid) + "-" + std::to_string(processStart(pid));
    }
    return text;
}

// A hidden name beside the output that no command can name (outputs never
// begin with a dot) and no other writer's temporary takes:
// ".<name>.tq-kept-<machine>-<process>-<start>-<n>".
fs::path keptName(const fs::path& path) {
    static std::uint64_t counter = 0;
    return path.parent_path() / ("." + path.filename().string() + std::string(kKeptMarker) +
                                 keeperText() + "-" + std::to_string(++counter));
}

bool allDigits(std::string_view text, std::size_t most) {
    return !text.empty() && text.size() <= most &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A kept copy's name taken apart; one of an earlier version,
// ".<name>.tq-kept-<process>-<n>", tells no machine or start.
struct KeptName {
    std::string target, machine;
    pid_t pid = 0;
    std::uint64_t start = 0;
    bool told = false;
};

std::optional<KeptName> keptNameOf(const std::string& entry) {
    const std::size_t marker = entry.rfind(kKeptMarker);
    if (entry.empty() || entry[0] != '.' || marker == std::string::npos || marker < 2 ||
        entry[1] == '.')
        return std::nullopt;
    std::vector<std::string_view> parts;
    std::string_view rest = std::string_view(entry).substr(marker + kKeptMarker.size());
    for (std::size_t dash; (dash = rest.find('-')) != std::string_view::npos;) {
        parts.push_back(rest.substr(0, dash));
        rest.remove_prefix(dash + 1);
    }
    parts.push_back(rest);
    KeptName kept;
    kept.target = entry.substr(1, marker - 1);
    kept.told = parts.size() == 4;
    if (kept.told) {
        kept.machine = std::string(parts[0]);
        if (kept.machine.size() != 8 ||
            kept.machine.find_first_not_of("0123456789abcdef") != std::string::npos ||
            !allDigits(parts[2], 19))
            return std::nullopt;
        kept.start = std::strtoull(std::string(parts[2]).c_str(), nullptr, 10);
        parts.erase(parts.begin());
        parts.erase(parts.begin() + 1);
    }
    if (parts.size() != 2 || !allDigits(parts[0], 9) || !allDigits(parts[1], 19))
        return std::nullopt;
    kept.pid = pid_t(std::strtol(std::string(parts[0]).c_str(), nullptr, 10));
    if (kept.pid <= 0) return std::nullopt;
    return kept;
}

// Whether the process that kept a copy may still run, and let go of it
// itself. What cannot be told (another machine's, a process that cannot be
// looked at, a name that tells no start) counts as running.
bool keeperMayRun(const KeptName& kept) {
    if (kept.told && kept.machine != machineTag()) return true;
    if (::kill(kept.pid, 0) != 0 && errno == ESRCH) return false;
    if (!kept.told || kept.start == 0) return true;
    const std::uint64_t start = processStart(kept.pid);
    return start == 0 || start == kept.start;
}

// Renames `from` to `to` unless something stands there by then: 0, or why not.
int renameUnlessTaken(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the flag: a link refuses a taken name as well.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

}  // namespace

HostOutputFiles::~HostOutputFiles() {
    keep(0);
}

std::size_t HostOutputFiles::begin() {
    if (m_running++ == 0) m_swept = false;
    return m_outputs.size();
}

bool HostOutputFiles::sweepDue() {
    if (m_running == 0 || m_swept) return false;
    m_swept = true;
    return true;
}

std::vector<std::wstring> HostOutputFiles::sweep(const fs::path& folder) {
    struct Left {
        fs::path path;
        KeptName kept;
        struct timespec modified;
    };
    std::map<std::string, std::vector<Left>> byTarget;
    // Run before every command that writes: the folder's names are read
    // as they stand, and only a kept copy's is looked at further.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir) return {};
    while (const dirent* entry = ::readdir(dir.get())) {
        if (entry->d_name[0] != '.' || !std::strstr(entry->d_name, kKeptMarker.data())) continue;
        const std::optional<KeptName> kept = keptNameOf(entry->d_name);
        const fs::path path = folder / entry->d_name;
        struct stat st {};
        if (!kept || ::lstat(path.c_str(), &st) != 0 ||
            !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)) || keeperMayRun(*kept))
            continue;
        byTarget[kept->target].push_back({path, *kept, st.st_mtim});
    }
    std::vector<std::wstring> lines;
    for (auto& [target, left] : byTarget) {
        // Where no file stands, the copy last written is the one put back.
        std::sort(left.begin(), left.end(), [](const Left& a, const Left& b) {
            if (a.modified.tv_sec != b.modified.tv_sec)
                return a.modified.tv_sec > b.modified.tv_sec;
            if (a.modified.tv_nsec != b.modified.tv_nsec)
                return a.modified.tv_nsec > b.modified.tv_nsec;
            return a.path > b.path;
        });
        const fs::path path = folder / target;
        const std::wstring name = wc::fromUtf8(target);
        Standing there = standingAt(path);
        for (const Left& l : left) {
            const std::wstring kept = wc::fromUtf8(l.path.filename().string());
            const std::wstring whose = L", the old " + name + L" that process " +
                                       std::to_wstring(l.kept.pid) +
                                       L" kept aside and left when it ended in the middle of a "
                                       L"command";
            if (there.kind == Standing::kAbsent) {
                const int why = renameUnlessTaken(l.path, path);
                if (why == 0) {
                    lines.push_back(L"Put back " + name + L" from " + kept + whose + L": no " +
                                    name + L" stood");
                    there = standingAt(path);
                    continue;
                }
                // Another run's sweep took it first.
                if (why == ENOENT) continue;
                if (why != EEXIST) {
                    lines.push_back(L"Left " + kept + whose + L": it cannot be put back (" +
                                    reasonOf(std::error_code(why, std::generic_category())) + L")");
                    continue;
                }
                there = standingAt(path);
            }
            if (there.kind != Standing::kFile) {
                lines.push_back(L"Left " + kept + whose + L": what stands at " + name +
                                L" is not a file");
                continue;
            }
            if (::unlink(l.path.c_str()) == 0)
                lines.push_back(L"Removed " + kept + whose + L": " + name + L" stands");
            else if (errno != ENOENT)
                lines.push_back(L"Left " + kept + whose + L": it cannot be removed (" +
                                reasonOf(std::error_code(errno, std::generic_category())) + L")");
        }
    }
    return lines;
}

std::wstring HostOutputFiles::note(const std::wstring& name, const fs::path& path) {
    const Standing standing = standingAt(path);
    // No output ever was one: a writer's rename would cut off whatever
    // reads or writes through it, for good once the command succeeded.
    if (standing.kind == Standing::kSpecial) return standing.special;
    if (m_running == 0) return {};
    Output output;
    output.name = name;
    output.path = path;
    if (standing.kind == Standing::kFile) {
        output.was = Was::kFile;
        output.device = standing.device;
        output.inode = standing.inode;
        keepAside(output);
    } else if (standing.kind == Standing::kOther) {
        output.was = Was::kOther;
    }
    m_outputs.push_back(std::move(output));
    return {};
}

void HostOutputFiles::keepAside(Output& output) {
    std::error_code ec;
    // A name another process of ours left is passed over for the next.
    for (int attempt = 0; attempt < 8; ++attempt) {
        ec.clear();
        const fs::path kept = keptName(output.path);
        if (fs::is_symlink(fs::symlink_status(output.path, ec))) {
            fs::copy_symlink(output.path, kept, ec);
        } else if (!ec) {
            fs::create_hard_link(output.path, kept, ec);
            if (ec && ec != std::errc::file_exists) {
                ec.clear();
                fs::copy_file(output.path, kept, ec);
            }
        }
        if (!ec) {
            output.kept = kept;
            return;
        }
        if (ec != std::errc::file_exists) break;
    }
    output.why = reasonOf(ec);
}

void HostOutputFiles::keep(std::size_t mark) {
    for (std::size_t i = mark; i < m_outputs.size(); ++i) {
        std::error_code ec;
        if (!m_outputs[i].kept.empty()) fs::remove(m_outputs[i].kept, ec);
    }
    end(mark);
}

std::vector<std::wstring> HostOutputFiles::takeBack(std::size_t mark, const std::wstring& command) {
    std::vector<std::wstring> lines;
    for (std::size_t i = mark; i < m_outputs.size(); ++i)
        if (std::wstring line = takeBack(m_outputs[i], command); !line.empty())
            lines.push_back(std::move(line));
    end(mark);
    return lines;
}

std::wstring HostOutputFiles::takeBack(const Output& output, const std::wstring& command) {
    const Standing now = standingAt(output.path);
    std::error_code ec;
    switch (output.was) {
        case Was::kOther:
            return {};
        case Was::kNothing:
            if (now.kind == Standing::kAbsent) return {};
            fs::remove(output.path, ec);
            if (!ec) return L"Removed " + output.name + L", which " + command + L" wrote";
            return L"Left " + output.name + L", which " + command +
                   L" wrote: it cannot be removed (" + reasonOf(ec) + L")";
        case Was::kFile:
            if (now.kind != Standing::kAbsent && now.device == output.device &&
                now.inode == output.inode) {
                if (!output.kept.empty()) fs::remove(output.kept, ec);
                return {};
            }
            if (output.kept.empty())
                return L"Left " + output.name + L" as " + command +
                       L" wrote it: the file it replaced could not be kept aside (" + output.why +
                       L")";
            fs::rename(output.kept, output.path, ec);
            if (!ec) return L"Put back " + output.name + L" as it was before " + command;
            return L"Left " + output.name + L" as " + command +
                   L" wrote it: the file it replaced cannot be put back (" + reasonOf(ec) +
                   L"); it is kept as " + wc::fromUtf8(output.kept.filename().string());
    }
    return {};
}

void HostOutputFiles::end(std::size_t mark) {
    if (mark < m_outputs.size())
        m_outputs.erase(m_outputs.begin() + std::ptrdiff_t(mark), m_outputs.end());
    if (m_running > 0) --m_running;
}

}  // namespace dozuv
