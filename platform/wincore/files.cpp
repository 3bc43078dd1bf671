/*
 * Carries out Windows file calls with POSIX and std::filesystem. The wc functions turn a Windows
 * path into a native one with resolvePath, do the work and answer a Windows error code, which
 * fromErrno derives from errno; the global W functions check their pointers and mostly store that
 * code as the last error through answer. Whole-file writes go through ReplacementFile: open makes
 * a locked temporary beside the target, the caller writes to its descriptor, and commit renames it
 * over the target. A search lists the folder once in FindFirstFileW, and FindNextFileW walks that
 * list until FindClose frees it.
 */
#include "wincore/files.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "wincore/codepage.h"
#include "wincore/textcase.h"
#include "wincore/winpath.h"

namespace fs = std::filesystem;

namespace wc {
namespace {

// ENOENT does not tell a missing file from a missing folder, which Windows reports apart, so the
// caller says which one it means through notFound. An errno not listed becomes ERROR_WRITE_FAULT.
DWORD fromErrno(int e, DWORD notFound = ERROR_FILE_NOT_FOUND) {
    switch (e) {
        case 0:
            return ERROR_SUCCESS;
        case ENOENT:
            return notFound;
        case ENOTDIR:
            return ERROR_PATH_NOT_FOUND;
        case EEXIST:
            return ERROR_ALREADY_EXISTS;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
            return ERROR_ACCESS_DENIED;
        case ENOTEMPTY:
            return ERROR_DIR_NOT_EMPTY;
        case ENAMETOOLONG:
            return ERROR_INVALID_NAME;
        case ENOMEM:
            return ERROR_NOT_ENOUGH_MEMORY;
        default:
            return ERROR_WRITE_FAULT;
    }
}

// An empty parent means a name relative to the current folder, which counts as existing.
bool parentExists(const fs::path& p) {
    std::error_code ec;
    fs::path parent = p.parent_path();
    return parent.empty() || fs::is_directory(parent, ec);
}

// For "/a/b.txt" this gives ERROR_FILE_NOT_FOUND when "/a" is a folder and ERROR_PATH_NOT_FOUND
// when it is not.
DWORD missing(const fs::path& p) {
    return parentExists(p) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

// Owns a descriptor and closes it on every way out of a function. Pass it by reference, and set fd
// back to -1 when handing the descriptor on; two owners would close it twice.
struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

// write may take only part of the bytes, so the loop goes on from where it stopped, and a call
// interrupted by a signal is repeated. On failure the part already written stays in the file.
bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Reads to the end of the file, appending to the bytes.
bool readAll(int fd, std::string& bytes) {
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return true;
        bytes.append(buf, static_cast<std::size_t>(n));
    }
}

// Copies one file's bytes (the source opened without following a link).
DWORD copyBytes(const fs::path& from, const fs::path& to, bool failIfExists) {
    // The source is read whole into memory before the target is touched, so an unreadable source
    // leaves the target as it was.
    Fd in;
    in.fd = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in.fd < 0) return fromErrno(errno);
    std::string bytes;
    if (!readAll(in.fd, bytes)) return ERROR_CANTREAD;
    // O_EXCL makes the test for an existing target and its creation one step. The new file is
    // written in place, so a failed write has to remove it again; without failIfExists,
    // replaceFile keeps the old target until the new bytes are complete.
    if (failIfExists) {
        Fd out;
        out.fd = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (out.fd < 0)
            return errno == EEXIST ? ERROR_FILE_EXISTS : fromErrno(errno, ERROR_PATH_NOT_FOUND);
        if (!writeAll(out.fd, bytes) || ::fsync(out.fd) != 0) {
            ::unlink(to.c_str());
            return ERROR_WRITE_FAULT;
        }
        return ERROR_SUCCESS;
    }
    return replaceFile(pathText(to), bytes);
}

// Makes a new link with the same target text. A relative target is not adjusted, so from another
// folder it may lead elsewhere.
DWORD copyLink(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::path target = fs::read_symlink(from, ec);
    if (ec) return fromErrno(ec.value());
    fs::create_symlink(target, to, ec);
    return ec ? fromErrno(ec.value(), ERROR_PATH_NOT_FOUND) : ERROR_SUCCESS;
}

// symlink_status looks at the entry itself, so a link inside the tree is copied as a link and the
// recursion does not descend through it. The first error ends the copy, and what was copied by
// then stays.
DWORD copyTreeNative(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::file_status st = fs::symlink_status(from, ec);
    if (ec || !fs::exists(st)) return missing(from);
    if (fs::is_symlink(st)) return copyLink(from, to);
    if (!fs::is_directory(st)) return copyBytes(from, to, true);
    // create_directory answers false without an error when the folder is already there, so the two
    // cases are told apart by ec.
    if (!fs::create_directory(to, ec))
        return ec ? fromErrno(ec.value(), ERROR_PATH_NOT_FOUND) : ERROR_ALREADY_EXISTS;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        DWORD r = copyTreeNative(it->path(), to / it->path().filename());
        if (r != ERROR_SUCCESS) return r;
    }
    return ec ? ERROR_CANTREAD : ERROR_SUCCESS;
}

// The object behind a search HANDLE: the entries found at the start and the index of the one to
// hand out next.
struct FindState {
    std::vector<FolderEntry> entries;
    std::size_t next = 0;
};

// The structure is cleared first, so fields not set here, such as the times, read as 0. The 64-bit
// size is split in two: 4294967301 bytes give a high part of 1 and a low part of 5. A name is cut
// to 259 characters to leave room for the terminator.
void fillFindData(const FolderEntry& e, WIN32_FIND_DATAW* data) {
    std::memset(data, 0, sizeof *data);
    data->dwFileAttributes = e.isFolder ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if (e.isLink) data->dwFileAttributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    data->nFileSizeHigh = static_cast<DWORD>(e.size >> 32);
    data->nFileSizeLow = static_cast<DWORD>(e.size);
    std::size_t n = std::min<std::size_t>(e.name.size(), 259);
    e.name.copy(data->cFileName, n);
    data->cFileName[n] = 0;
}

}  // namespace

// A folder that cannot be opened gives an empty list, the same as one without matches;
// FindFirstFileW asks folderExists to tell them apart.
std::vector<FolderEntry> listFolder(std::wstring_view folder, std::wstring_view pattern) {
    std::vector<FolderEntry> out;
    fs::path dir = resolvePath(folder);
    std::error_code ec;
    for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::wstring name = fromUtf8(it->path().filename().string());
        if (name == L"." || name == L".." || !matchesPattern(name, pattern)) continue;
        FolderEntry e;
        e.name = name;
        // A separate error code, because the loop stops on ec: an entry that cannot be examined
        // must not end the listing. A broken link, for example, is listed with size 0.
        std::error_code ec2;
        e.isLink = it->is_symlink(ec2);
        // is_directory follows a link, so a link to a folder has both isLink and isFolder set.
        e.isFolder = it->is_directory(ec2);
        if (!e.isFolder) {
            auto size = it->file_size(ec2);
            e.size = ec2 ? 0 : size;
        }
        out.push_back(std::move(e));
    }
    // The system lists entries in no fixed order. Names that differ only in case can stand side by
    // side here, so the ordinal comparison decides between them and keeps the order the same each
    // time.
    std::sort(out.begin(), out.end(), [](const FolderEntry& a, const FolderEntry& b) {
        int c = compareNoCase(a.name, b.name);
        return c != 0 ? c < 0 : compareOrdinal(a.name, b.name) < 0;
    });
    return out;
}

bool fileExists(std::wstring_view path) {
    std::error_code ec;
    return fs::is_regular_file(resolvePath(path), ec);
}

bool folderExists(std::wstring_view path) {
    std::error_code ec;
    return fs::is_directory(resolvePath(path), ec);
}

DWORD createFolder(std::wstring_view path) {
    fs::path p = resolvePath(path);
    // mkdir reports ENOENT when a parent is missing, hence ERROR_PATH_NOT_FOUND as the meaning of
    // not found below.
    if (p.empty()) return ERROR_PATH_NOT_FOUND;
    if (::mkdir(p.c_str(), 0755) == 0) return ERROR_SUCCESS;
    return fromErrno(errno, ERROR_PATH_NOT_FOUND);
}

DWORD createFolderTree(std::wstring_view path) {
    fs::path p = resolvePath(path);
    std::error_code ec;
    // create_directories would count an existing folder as success, so it is tested first and
    // reported.
    if (fs::is_directory(p, ec)) return ERROR_ALREADY_EXISTS;
    fs::create_directories(p, ec);
    if (!ec) return ERROR_SUCCESS;
    // Either errno here means that something other than a folder stands at the path or on the way
    // to it.
    return ec.value() == EEXIST || ec.value() == ENOTDIR
               ? ERROR_FILE_EXISTS
               : fromErrno(ec.value(), ERROR_PATH_NOT_FOUND);
}

DWORD removeFolder(std::wstring_view path) {
    fs::path p = resolvePath(path);
    if (::rmdir(p.c_str()) == 0) return ERROR_SUCCESS;
    return fromErrno(errno, missing(p));
}

DWORD removeTree(std::wstring_view path) {
    fs::path p = resolvePath(path);
    std::error_code ec;
    // symlink_status makes a broken link count as present, so it can be removed too.
    if (!fs::exists(fs::symlink_status(p, ec))) return missing(p);
    // remove_all removes a link itself and never descends through one.
    fs::remove_all(p, ec);
    return ec ? fromErrno(ec.value()) : ERROR_SUCCESS;
}

DWORD deleteFile(std::wstring_view path) {
    fs::path p = resolvePath(path);
    std::error_code ec;
    // A link is seen as itself, so a link to a folder passes the folder test and unlink removes
    // only the link.
    fs::file_status st = fs::symlink_status(p, ec);
    if (!fs::exists(st)) return missing(p);
    if (fs::is_directory(st)) return ERROR_ACCESS_DENIED;
    if (::unlink(p.c_str()) == 0) return ERROR_SUCCESS;
    return fromErrno(errno);
}

DWORD moveFile(std::wstring_view from, std::wstring_view to) {
    fs::path a = resolvePath(from), b = resolvePath(to);
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(a, ec))) return missing(a);
    if (a == b) {
        // The target names the source itself: on Windows that is a change
        // of case only, so the entry takes the name as written.
        fs::path literal = b.parent_path() / mapPath(to).filename();
        // Nothing is left to rename when the name is written as it already stands, or when the
        // target has no last part.
        if (literal == a || literal.filename().empty()) return ERROR_SUCCESS;
        b = literal;
    }
    // RENAME_NOREPLACE: the check and the move are one step, so a target
    // that appears meanwhile is not overwritten either.
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_NOREPLACE) == 0)
        return ERROR_SUCCESS;
    // Kept at once, because the calls below may change errno.
    int e = errno;
    if (e == EEXIST) return ERROR_ALREADY_EXISTS;
    if (e == EXDEV) {
        // Another file system: files are copied and the source removed.
        fs::file_status st = fs::symlink_status(a, ec);
        // Only single files and links are carried to another file system; a folder is refused.
        if (fs::is_directory(st)) return ERROR_ACCESS_DENIED;
        DWORD r = fs::is_symlink(st) ? copyLink(a, b) : copyBytes(a, b, true);
        // An occupied target gets the same code here as from the rename above, so callers need not
        // know which way was taken. The source is removed only after the copy has succeeded.
        if (r != ERROR_SUCCESS) return r == ERROR_FILE_EXISTS ? ERROR_ALREADY_EXISTS : r;
        ::unlink(a.c_str());
        return ERROR_SUCCESS;
    }
    return fromErrno(e, ERROR_PATH_NOT_FOUND);
}

DWORD copyFile(std::wstring_view from, std::wstring_view to, bool failIfExists) {
    fs::path a = resolvePath(from), b = resolvePath(to);
    std::error_code ec;
    // The source is not followed: a link is copied as a link, and a folder is refused.
    fs::file_status st = fs::symlink_status(a, ec);
    if (!fs::exists(st)) return missing(a);
    if (fs::is_directory(st)) return ERROR_ACCESS_DENIED;
    if (fs::is_symlink(st)) {
        if (fs::exists(fs::symlink_status(b, ec))) {
            if (failIfExists) return ERROR_FILE_EXISTS;
            if (fs::is_directory(fs::symlink_status(b, ec))) return ERROR_ACCESS_DENIED;
            fs::remove(b, ec);
        }
        return copyLink(a, b);
    }
    return copyBytes(a, b, failIfExists);
}

DWORD copyTree(std::wstring_view from, std::wstring_view to) {
    fs::path a = resolvePath(from), b = resolvePath(to);
    std::error_code ec;
    // Even a broken link at the target counts as existing, so the copy starts only where no entry
    // stands.
    if (fs::exists(fs::symlink_status(b, ec))) return ERROR_ALREADY_EXISTS;
    return copyTreeNative(a, b);
}

// Follows links, unlike readRegularFile, and sets no limit on the size. The bytes are swapped in
// at the end, so on failure the caller's string is unchanged.
DWORD readFile(std::wstring_view path, std::string& bytes) {
    fs::path p = resolvePath(path);
    Fd in;
    in.fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (in.fd < 0) return fromErrno(errno, missing(p));
    std::string data;
    if (!readAll(in.fd, data)) return ERROR_CANTREAD;
    bytes.swap(data);
    return ERROR_SUCCESS;
}

namespace {
// Not blocking: a pipe opens at once and is then refused as not regular.
DWORD openRegular(std::wstring_view path, Fd& in, std::uint64_t& size) {
    fs::path p = resolvePath(path);
    // O_NOFOLLOW makes open fail with ELOOP when the last part of the path is a link, which is
    // then refused like other things that are not regular files.
    in.fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in.fd < 0) return errno == ELOOP ? ERROR_ACCESS_DENIED : fromErrno(errno, missing(p));
    struct stat st {};
    // Asks about the open descriptor, not the path, so the answer holds for the very file that
    // will be read even if the name changes hands.
    if (::fstat(in.fd, &st) != 0) return ERROR_CANTREAD;
    if (!S_ISREG(st.st_mode)) return ERROR_ACCESS_DENIED;
    size = static_cast<std::uint64_t>(st.st_size);
    return ERROR_SUCCESS;
}
}  // namespace

// A file of exactly maxSize bytes is accepted; one byte more is refused. The size is tested before
// memory is reserved for it, and bytes is changed only on success.
DWORD readRegularFile(std::wstring_view path, std::string& bytes, std::uint64_t maxSize) {
    Fd in;
    std::uint64_t size = 0;
    if (DWORD r = openRegular(path, in, size); r != ERROR_SUCCESS) return r;
    if (size > maxSize) return ERROR_NOT_ENOUGH_MEMORY;
    std::string data;
    data.reserve(static_cast<std::size_t>(size));
    // The file may grow while it is read: the limit holds for what is read too.
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(in.fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            return ERROR_CANTREAD;
        }
        if (n == 0) break;
        if (data.size() + static_cast<std::size_t>(n) > maxSize) return ERROR_NOT_ENOUGH_MEMORY;
        data.append(buf, static_cast<std::size_t>(n));
    }
    bytes.swap(data);
    return ERROR_SUCCESS;
}

RegularFileReader::~RegularFileReader() {
    if (m_fd >= 0) ::close(m_fd);
}

// The new file is opened into a local owner first, so a failure leaves the file opened earlier in
// use.
DWORD RegularFileReader::open(std::wstring_view path) {
    Fd in;
    std::uint64_t size = 0;
    if (DWORD r = openRegular(path, in, size); r != ERROR_SUCCESS) return r;
    if (m_fd >= 0) ::close(m_fd);
    m_fd = in.fd;
    // The reader owns the descriptor now; without this, the local owner would close it on return.
    in.fd = -1;
    m_size = size;
    return ERROR_SUCCESS;
}

// pread takes its own offset and leaves the file position alone, so reads do not depend on each
// other's order. Reaching the end before count bytes gives false, with the buffer possibly filled
// in part; a count of 0 succeeds even with no file open.
bool RegularFileReader::readAt(std::uint64_t offset, void* data, std::size_t count) const {
    auto* p = static_cast<char*>(data);
    while (count) {
        if (m_fd < 0) return false;
        ssize_t n = ::pread(m_fd, p, count, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        offset += static_cast<std::uint64_t>(n);
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

// The text begins with a colon so that it can follow a message; an error without a wording of its
// own adds nothing.
std::wstring readRefusalText(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED:
            return L": not a regular file";
        case ERROR_NOT_ENOUGH_MEMORY:
            return L": the file is too large";
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return L": no such file";
        default:
            return {};
    }
}

namespace {

// The hidden temporary of the target `name` is ".<name>.tq-writing-XXXXXX"
// (mkostemp's six letters and digits after a marker of its own): a file of
// the user's beside the target (".plan.tqdwg.backup") never has that name by
// chance, so it is never taken for a temporary and removed.
constexpr std::string_view kTemporaryMarker = ".tq-writing-";
// mkostemp replaces the six X at the end of the template, and isTemporaryOf expects the same
// number.
constexpr std::size_t kTemporaryRandom = 6;

// Placed in the target's own folder, because rename cannot cross file systems.
std::string temporaryTemplate(const fs::path& folder, const std::string& name) {
    return (folder /
            ("." + name + std::string(kTemporaryMarker) + std::string(kTemporaryRandom, 'X')))
        .string();
}

// The length is compared first, which keeps the substr calls in range. For "a.txt" it must be 1 +
// 5 + 12 + 6 = 24.
bool isTemporaryOf(std::string_view entry, std::string_view name) {
    if (entry.size() != 1 + name.size() + kTemporaryMarker.size() + kTemporaryRandom ||
        entry[0] != '.' || entry.substr(1, name.size()) != name ||
        entry.substr(1 + name.size(), kTemporaryMarker.size()) != kTemporaryMarker)
        return false;
    for (char c : entry.substr(1 + name.size() + kTemporaryMarker.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

// A temporary no writer holds (its writer died: the kernel dropped its lock)
// is removed; a folder, a link or a temporary being written is left alone.
void removeStaleTemporaries(const fs::path& target, const std::string& own) {
    const fs::path folder = target.parent_path();
    const std::string name = target.filename().string();
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
         !ec && it != end; it.increment(ec)) {
        const fs::path entry = it->path();
        if (entry.string() == own || !isTemporaryOf(entry.filename().string(), name)) continue;
        Fd candidate;
        // Opened without blocking, so a pipe that happens to have such a name does not hang the
        // cleaning.
        candidate.fd = ::open(entry.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (candidate.fd < 0) continue;
        struct stat held {
        }, named{};
        if (::fstat(candidate.fd, &held) != 0 || !S_ISREG(held.st_mode)) continue;
        // A lock that is refused belongs to a writer still at work, so the file is skipped without
        // waiting.
        if (::flock(candidate.fd, LOCK_EX | LOCK_NB) != 0) continue;
        // Still the same file under that name: then nobody can be writing it.
        if (::lstat(entry.c_str(), &named) == 0 && named.st_ino == held.st_ino &&
            named.st_dev == held.st_dev)
            ::unlink(entry.c_str());
    }
}

}  // namespace

// Without a successful commit this drops the temporary and leaves the target as it was. After a
// commit both members are empty and nothing is done.
ReplacementFile::~ReplacementFile() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_temporary.empty()) ::unlink(m_temporary.c_str());
}

DWORD ReplacementFile::open(std::wstring_view path) {
    // One replacement at a time; commit sets m_fd back to -1, after which the object can be opened
    // again.
    if (m_fd >= 0) return ERROR_INVALID_PARAMETER;
    fs::path p = resolvePath(path);
    if (!p.has_filename()) return ERROR_INVALID_NAME;
    fs::path folder = p.parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec)) return ERROR_PATH_NOT_FOUND;
    // A name cleared as stale between its creation and its lock is made anew.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Built anew in each round, because mkostemp writes the chosen name over the X characters.
        std::string tmpl = temporaryTemplate(folder, p.filename().string());
        int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
        if (fd < 0) return fromErrno(errno, ERROR_PATH_NOT_FOUND);
        struct stat held {
        }, named{};
        // Between its creation and its lock the file looks stale to another writer's cleaning. So
        // once locked, the name must still lead to the same inode on the same device; otherwise
        // the lock is on a file that has lost its name, and another is made.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
            ::lstat(tmpl.c_str(), &named) == 0 && named.st_ino == held.st_ino &&
            named.st_dev == held.st_dev) {
            // The members are set only now, so after a failed open the destructor has nothing to
            // remove.
            m_target = p.string();
            m_temporary = std::move(tmpl);
            m_fd = fd;
            return ERROR_SUCCESS;
        }
        ::close(fd);
    }
    return ERROR_WRITE_FAULT;
}

DWORD ReplacementFile::commit() {
    if (m_fd < 0) return ERROR_INVALID_PARAMETER;
    struct stat old {};
    // The mode of the file replaced; a link is replaced, not followed.
    mode_t mode =
        ::lstat(m_target.c_str(), &old) == 0 && S_ISREG(old.st_mode) ? (old.st_mode & 07777) : 0644;
    // mkostemp makes the file private to its owner, so the mode has to be set. The bytes are
    // synced before the rename; the other way round, a crash could leave the target's name on a
    // file whose contents never reached the disk.
    if (::fchmod(m_fd, mode) != 0 || ::fsync(m_fd) != 0) return ERROR_WRITE_FAULT;
    // The rename swaps the file in one step, so a reader finds either the old contents or the new.
    // If it fails, m_temporary is still set and the destructor removes the file.
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) return fromErrno(errno);
    const std::string committed = std::move(m_temporary);
    // The temporary name is no longer ours; cleared, it keeps the destructor from unlinking it.
    m_temporary.clear();
    // Make the rename itself durable.
    const fs::path target(m_target);
    const fs::path folder = target.parent_path();
    Fd dir;
    dir.fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure here is not reported, since the new file is already in place.
    if (dir.fd >= 0) ::fsync(dir.fd);
    // The lock is held until the stale ones are gone, so that no other
    // writer's cleaning takes this one for stale in between.
    removeStaleTemporaries(target, committed);
    ::close(m_fd);
    m_fd = -1;
    return ERROR_SUCCESS;
}

DWORD replaceFile(std::wstring_view path, std::string_view bytes) {
    return replaceFileFromPieces(path, {bytes});
}

// The pieces are written one after another as a single file. An early return destroys file, which
// removes the temporary and leaves the old target whole.
DWORD replaceFileFromPieces(std::wstring_view path,
                            std::initializer_list<std::string_view> pieces) {
    ReplacementFile file;
    DWORD opened = file.open(path);
    if (opened != ERROR_SUCCESS) return opened;
    for (std::string_view piece : pieces)
        if (!writeAll(file.descriptor(), piece)) return ERROR_WRITE_FAULT;
    return file.commit();
}

DWORD appendToFile(std::wstring_view path, std::string_view bytes) {
    fs::path p = resolvePath(path);
    Fd out;
    // Without O_CREAT the file has to exist already; a link is refused.
    out.fd = ::open(p.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (out.fd < 0) return fromErrno(errno, missing(p));
    struct stat held {};
    if (::fstat(out.fd, &held) != 0 || !S_ISREG(held.st_mode)) return ERROR_ACCESS_DENIED;
    if (!writeAll(out.fd, bytes) || ::fdatasync(out.fd) != 0) {
        // Cuts the file back to its former size, so that no partial record stays: if 40 of 60
        // bytes reached a file of 100, it is 100 bytes long again.
        if (::ftruncate(out.fd, held.st_size) == 0) ::fdatasync(out.fd);
        return ERROR_WRITE_FAULT;
    }
    return ERROR_SUCCESS;
}

// The result ends with a separator, so a name can be appended directly. An unset or empty TMPDIR
// gives "/tmp/".
std::wstring tempFolder() {
    const char* env = std::getenv("TMPDIR");
    std::string t = env && *env ? env : "/tmp";
    if (t.back() != '/') t.push_back('/');
    return fromUtf8(t);
}

// A null module means the running program. Otherwise the value is first tried as a dlopen handle
// and then as an address inside a module; an empty result means that neither matched.
std::wstring moduleFileName(const void* module) {
    if (!module) {
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        return ec ? std::wstring() : pathText(exe);
    }
    // A dlopen handle: compare with the handle of every loaded object.
    struct Search {
        const void* wanted;
        std::string found;
    } search{module, {}};
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* data) -> int {
            auto* s = static_cast<Search*>(data);
            // The main program is listed with an empty name and is passed over.
            if (!info->dlpi_name || !*info->dlpi_name) return 0;
            // RTLD_NOLOAD loads nothing: it gives the handle of an object already loaded, the same
            // value for the same object, and adds a reference, which the dlclose below returns.
            void* h = dlopen(info->dlpi_name, RTLD_NOLOAD | RTLD_LAZY);
            if (!h) return 0;
            bool same = h == s->wanted;
            dlclose(h);
            if (same) s->found = info->dlpi_name;
            // A nonzero answer ends the walk at the first match.
            return same ? 1 : 0;
        },
        &search);
    if (!search.found.empty()) return fromUtf8(search.found);
    // An address inside a module.
    Dl_info info{};
    if (dladdr(module, &info) && info.dli_fname) return fromUtf8(info.dli_fname);
    return {};
}

}  // namespace wc

namespace {
// Stores the code on success too, so an older error does not linger.
BOOL answer(DWORD code) {
    wc::setLastError(code);
    return code == ERROR_SUCCESS ? TRUE : FALSE;
}
}  // namespace

DWORD GetFileAttributesW(const wchar_t* path) {
    if (!path) return INVALID_FILE_ATTRIBUTES;
    fs::path p = wc::resolvePath(path);
    std::error_code ec;
    // status follows a link, so the attributes are those of its target and a broken link is
    // reported as missing. The link itself adds only the reparse point flag below.
    fs::file_status st = fs::status(p, ec);
    if (!fs::exists(st)) {
        wc::setLastError(wc::missing(p));
        return INVALID_FILE_ATTRIBUTES;
    }
    DWORD a = fs::is_directory(st) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    // Looks at the owner's write bit alone, not at whether this process may write.
    if ((st.permissions() & fs::perms::owner_write) == fs::perms::none)
        a |= FILE_ATTRIBUTE_READONLY;
    if (fs::is_symlink(fs::symlink_status(p, ec))) a |= FILE_ATTRIBUTE_REPARSE_POINT;
    return a;
}

BOOL PathFileExistsW(const wchar_t* path) {
    return path && GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
}

BOOL PathIsDirectoryW(const wchar_t* path) {
    DWORD a = path ? GetFileAttributesW(path) : INVALID_FILE_ATTRIBUTES;
    // INVALID_FILE_ATTRIBUTES has every bit set, the folder bit included, so it must be ruled out
    // first.
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

BOOL CreateDirectoryW(const wchar_t* path, void*) {
    return answer(path ? wc::createFolder(path) : ERROR_INVALID_PARAMETER);
}

// Answers the error code itself, so success is 0 here, unlike in the BOOL functions around it.
int SHCreateDirectoryExW(HWND, const wchar_t* path, void*) {
    DWORD r = path ? wc::createFolderTree(path) : ERROR_INVALID_PARAMETER;
    wc::setLastError(r);
    return static_cast<int>(r);
}

BOOL RemoveDirectoryW(const wchar_t* path) {
    return answer(path ? wc::removeFolder(path) : ERROR_INVALID_PARAMETER);
}

BOOL DeleteFileW(const wchar_t* path) {
    return answer(path ? wc::deleteFile(path) : ERROR_INVALID_PARAMETER);
}

BOOL MoveFileW(const wchar_t* from, const wchar_t* to) {
    return answer(from && to ? wc::moveFile(from, to) : ERROR_INVALID_PARAMETER);
}

BOOL MoveFileExW(const wchar_t* from, const wchar_t* to, DWORD flags) {
    if (!from || !to) return answer(ERROR_INVALID_PARAMETER);
    if (!(flags & MOVEFILE_REPLACE_EXISTING)) return answer(wc::moveFile(from, to));
    fs::path a = wc::resolvePath(from), b = wc::resolvePath(to);
    std::error_code ec;
    // rename could put a folder in the place of an empty one, so a folder at the target is refused
    // beforehand.
    if (fs::is_directory(fs::symlink_status(b, ec))) return answer(ERROR_ACCESS_DENIED);
    if (::rename(a.c_str(), b.c_str()) == 0) return answer(ERROR_SUCCESS);
    // Kept before copyFile or missing make system calls that may change errno.
    int e = errno;
    if (e == EXDEV && (flags & MOVEFILE_COPY_ALLOWED)) {
        DWORD r = wc::copyFile(from, to, false);
        if (r == ERROR_SUCCESS) ::unlink(a.c_str());
        return answer(r);
    }
    return answer(wc::fromErrno(e, wc::missing(a)));
}

BOOL CopyFileW(const wchar_t* from, const wchar_t* to, BOOL failIfExists) {
    return answer(from && to ? wc::copyFile(from, to, failIfExists != FALSE)
                             : ERROR_INVALID_PARAMETER);
}

// The two answers count differently: for "/tmp/" a buffer of 6 or more gets the text and the
// answer 5, while a smaller or null one gets 6, the size needed with the terminator.
DWORD GetTempPathW(DWORD size, wchar_t* buffer) {
    std::wstring t = wc::tempFolder();
    if (!buffer || size < t.size() + 1) return static_cast<DWORD>(t.size() + 1);
    t.copy(buffer, t.size());
    buffer[t.size()] = 0;
    return static_cast<DWORD>(t.size());
}

DWORD GetModuleFileNameW(HMODULE module, wchar_t* buffer, DWORD size) {
    std::wstring name = wc::moduleFileName(module);
    if (name.empty()) {
        wc::setLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (!buffer || size == 0) {
        wc::setLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // A name of 10 characters needs 11. With a size of 10, nine characters and the terminator are
    // stored and the answer is 10; a complete name gives its length, which is less than size.
    if (name.size() + 1 > size) {
        // The runtime truncates, terminates and reports the shortage.
        name.copy(buffer, size - 1);
        buffer[size - 1] = 0;
        wc::setLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    name.copy(buffer, name.size());
    buffer[name.size()] = 0;
    wc::setLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(name.size());
}

HANDLE FindFirstFileW(const wchar_t* pattern, WIN32_FIND_DATAW* data) {
    if (!pattern || !data) {
        wc::setLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    std::wstring p = pattern;
    std::size_t slash = p.find_last_of(L"\\/");
    // The folder keeps its separator, so a pattern directly under the root still names the root:
    // "\data\*.txt" splits into "\data\" and "*.txt". Without a separator the current folder is
    // searched.
    std::wstring folder = slash == std::wstring::npos ? L"." : p.substr(0, slash + 1);
    std::wstring namePattern = slash == std::wstring::npos ? p : p.substr(slash + 1);
    auto state = std::make_unique<wc::FindState>();
    state->entries = wc::listFolder(folder, namePattern);
    if (state->entries.empty()) {
        wc::setLastError(wc::folderExists(folder) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    wc::fillFindData(state->entries[0], data);
    // The first entry has just been handed out, so FindNextFileW starts with the second.
    state->next = 1;
    // Ownership passes to the caller, who must give the handle to FindClose. Later changes in the
    // folder do not show in this search.
    return state.release();
}

BOOL FindNextFileW(HANDLE find, WIN32_FIND_DATAW* data) {
    if (!find || find == INVALID_HANDLE_VALUE || !data) return answer(ERROR_INVALID_HANDLE);
    auto* state = static_cast<wc::FindState*>(find);
    // At the end data is left untouched, and the handle stays valid until it is closed.
    if (state->next >= state->entries.size()) return answer(ERROR_NO_MORE_FILES);
    wc::fillFindData(state->entries[state->next++], data);
    return answer(ERROR_SUCCESS);
}

// Frees the list, so the handle must not be used again, nor closed twice.
BOOL FindClose(HANDLE find) {
    if (!find || find == INVALID_HANDLE_VALUE) return answer(ERROR_INVALID_HANDLE);
    delete static_cast<wc::FindState*>(find);
    return TRUE;
}
