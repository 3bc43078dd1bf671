#include "host/hostoutputfiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <system_error>

#include "wincore/codepage.h"

namespace dozuv {

namespace fs = std::filesystem;

namespace {

struct Standing {
    enum { kAbsent, kFile, kOther } kind = kAbsent;
    std::uint64_t device = 0, inode = 0;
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
    s.kind = S_ISREG(st.st_mode) || S_ISLNK(st.st_mode) ? Standing::kFile : Standing::kOther;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    return s;
}

std::wstring reasonOf(const std::error_code& ec) {
    return wc::fromUtf8(ec.message());
}

// A hidden name beside the output that no command can name (outputs never
// begin with a dot) and no other writer's temporary takes.
fs::path keptName(const fs::path& path) {
    static std::uint64_t counter = 0;
    return path.parent_path() / ("." + path.filename().string() + ".tq-kept-" +
                                 std::to_string(::getpid()) + "-" + std::to_string(++counter));
}

}  // namespace

HostOutputFiles::~HostOutputFiles() {
    keep(0);
}

std::size_t HostOutputFiles::begin() {
    ++m_running;
    return m_outputs.size();
}

void HostOutputFiles::note(const std::wstring& name, const fs::path& path) {
    if (m_running == 0) return;
    Output output;
    output.name = name;
    output.path = path;
    const Standing standing = standingAt(path);
    if (standing.kind == Standing::kFile) {
        output.was = Was::kFile;
        output.device = standing.device;
        output.inode = standing.inode;
        keepAside(output);
    } else if (standing.kind == Standing::kOther) {
        output.was = Was::kOther;
    }
    m_outputs.push_back(std::move(output));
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
