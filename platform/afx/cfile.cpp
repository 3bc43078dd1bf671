/*
 * Implements binary file access over a POSIX descriptor. Open maps the path and stores the
 * descriptor in m_hFile; reading, writing, seeking and the length calls work on it until Close or
 * Abort sets it back to hFileNull. Without an open file those calls raise EBADF, while Flush,
 * Close and Abort simply return. Remove and Rename are static and work on paths alone.
 */
#include "afx/cfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "wincore/codepage.h"
#include "wincore/winpath.h"

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace afx {
std::string nativePath(const wchar_t* path) {
    if (!path || !*path) return std::string();
    return wc::resolvePath(path).string();
}
}  // namespace afx

// The local error is copied to the heap because catchers release the exception with Delete(). The
// destructor does not run when a constructor throws, but a failed Open has stored no descriptor to
// close.
CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) {
    CFileException error;
    if (!Open(lpszFileName, nOpenFlags, &error)) {
        throw new CFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
    }
}

CFile::~CFile() {
    // Abort and not Close, because Close can raise and an exception leaving a destructor ends the
    // program. Call Close first to learn of a close error.
    if (IsOpen()) Abort();
}

void CFile::throwErrno(int err) const {
    CFileException::ThrowErrno(err, m_strFileName);
}

// Looks only at the access bits, modeCreate and modeNoTruncate; the sharing and text flags have no
// effect here. The name is kept even when opening fails.
BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
    if (IsOpen()) Abort();
    m_strFileName = lpszFileName ? lpszFileName : L"";
    int flags = O_CLOEXEC;
    // The low two bits hold the access mode; the unnamed value 3 opens for reading and writing,
    // like modeReadWrite.
    switch (nOpenFlags & 3) {
        case modeRead:
            flags |= O_RDONLY;
            break;
        case modeWrite:
            flags |= O_WRONLY;
            break;
        default:
            flags |= O_RDWR;
            break;
    }
    if (nOpenFlags & modeCreate) {
        flags |= O_CREAT;
        if (!(nOpenFlags & modeNoTruncate)) flags |= O_TRUNC;
    }
    const std::string path = afx::nativePath(lpszFileName);
    const int fd = path.empty() ? -1 : ::open(path.c_str(), flags, 0666);
    if (fd < 0) {
        // With an empty path open() was not called, so errno would be left over from something
        // else.
        const int err = path.empty() ? ENOENT : errno;
        if (pError) {
            pError->m_cause = CFileException::OsErrorToException(err);
            pError->m_lOsError = err;
            pError->m_strFileName = m_strFileName;
        }
        return FALSE;
    }
    // POSIX lets a directory be opened for reading, so it is recognised and refused here, before
    // m_hFile is set.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        if (pError) {
            pError->m_cause = CFileException::accessDenied;
            pError->m_lOsError = EISDIR;
            pError->m_strFileName = m_strFileName;
        }
        return FALSE;
    }
    m_hFile = fd;
    return TRUE;
}

// Repeats read() because one call may deliver fewer bytes than asked. A result below nCount
// therefore means the end of the file: with 10 bytes left, a request for 16 returns 10.
UINT CFile::Read(void* lpBuf, UINT nCount) {
    if (!IsOpen()) throwErrno(EBADF);
    auto* dst = static_cast<char*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        const ssize_t n = ::read(m_hFile, dst + done, nCount - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throwErrno(errno);
        }
        if (n == 0) break;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
    if (!IsOpen()) throwErrno(EBADF);
    const auto* src = static_cast<const char*>(lpBuf);
    UINT done = 0;
    while (done < nCount) {
        const ssize_t n = ::write(m_hFile, src + done, nCount - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throwErrno(errno);
        }
        // No progress without an error would repeat forever, so it is raised as a full disk.
        if (n == 0) throwErrno(ENOSPC);
        done += static_cast<UINT>(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
    if (!IsOpen()) throwErrno(EBADF);
    // An nFrom other than current or end counts from the beginning.
    const int whence = nFrom == current ? SEEK_CUR : nFrom == end ? SEEK_END : SEEK_SET;
    const off_t pos = ::lseek(m_hFile, static_cast<off_t>(lOff), whence);
    if (pos < 0) {
        throw new CFileException(CFileException::badSeek, errno, m_strFileName);
    }
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const {
    if (!IsOpen()) throwErrno(EBADF);
    struct stat st {};
    if (::fstat(m_hFile, &st) != 0) throwErrno(errno);
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
    if (!IsOpen()) throwErrno(EBADF);
    if (::ftruncate(m_hFile, static_cast<off_t>(dwNewLen)) != 0) throwErrno(errno);
}

ULONGLONG CFile::GetPosition() const {
    if (!IsOpen()) throwErrno(EBADF);
    const off_t pos = ::lseek(m_hFile, 0, SEEK_CUR);
    if (pos < 0) throwErrno(errno);
    return static_cast<ULONGLONG>(pos);
}

void CFile::Flush() {
    if (!IsOpen()) return;
}

void CFile::Close() {
    if (!IsOpen()) return;
    const int fd = m_hFile;
    // Cleared before close() so that a raised error leaves the object closed and the destructor
    // does not close the same number twice.
    m_hFile = hFileNull;
    if (::close(fd) != 0 && errno != EINTR) throwErrno(errno);
}

void CFile::Abort() {
    if (!IsOpen()) return;
    ::close(m_hFile);
    m_hFile = hFileNull;
}

CString CFile::GetFileName() const {
    const std::wstring& path = m_strFileName.str();
    const std::size_t slash = path.find_last_of(L"\\/");
    return CString(slash == std::wstring::npos ? path : path.substr(slash + 1));
}

CString CFile::GetFileTitle() const {
    CString name = GetFileName();
    // A dot at position 0 does not start an extension: ".profile" stays whole, while "a.tar.gz"
    // gives "a.tar".
    const int dot = name.ReverseFind(L'.');
    return dot > 0 ? name.Left(dot) : name;
}

void CFile::Remove(LPCTSTR lpszFileName) {
    const std::string path = afx::nativePath(lpszFileName);
    struct stat st {};
    // lstat does not follow links, so a symbolic link to a directory is itself removed, while a
    // real directory is refused.
    if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        CFileException::ThrowErrno(EACCES, lpszFileName);
    }
    if (::unlink(path.c_str()) != 0) CFileException::ThrowErrno(errno, lpszFileName);
}

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName) {
    const std::string from = afx::nativePath(lpszOldName);
    const std::string to = afx::nativePath(lpszNewName);
    // Windows refuses to rename onto an existing file; rename(2) would replace it.
    if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0) != 0) {
        // Linking also fails where hard links are impossible, as for directories. The target is
        // looked up first, since rename() could replace it; an existing one raises EEXIST, which
        // becomes accessDenied.
        struct stat st {};
        if (::lstat(to.c_str(), &st) == 0) CFileException::ThrowErrno(EEXIST, lpszOldName);
        if (::rename(from.c_str(), to.c_str()) != 0) CFileException::ThrowErrno(errno, lpszOldName);
        return;
    }
    if (::unlink(from.c_str()) != 0) {
        // Saved because removing the new link may overwrite errno. That removal leaves the file
        // under its old name only.
        const int err = errno;
        ::unlink(to.c_str());
        CFileException::ThrowErrno(err, lpszOldName);
    }
}
