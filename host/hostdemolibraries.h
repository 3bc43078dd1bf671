#pragma once
// The demonstration libraries a session has opened, kept open from one
// command to the next: opening one binds every symbol it needs again, which
// took longer than a small command itself. A library whose file changed
// since it was opened is opened again; all are closed before a module
// unloads, so that none keeps a module in the process past its UNLOAD.
#include <sys/types.h>

#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "host/hostdemolibrary.h"

namespace dozuv {

class DemoLibraries {
public:
    // The library of the file, opened now when it is not open or its file
    // is no longer the one opened; its error() says why it did not open.
    DemoLibrary& open(const char* file, bool stayLoaded);
    // Closes every library.
    void closeAll() { m_kept.clear(); }
    int openCount() const { return static_cast<int>(m_kept.size()); }

private:
    // What tells one file from another, or from itself rewritten.
    struct FileStamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        bool operator==(const FileStamp& o) const {
            return device == o.device && inode == o.inode && size == o.size &&
                   modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
        }
    };
    static FileStamp stampOf(const char* file);

    struct Kept {
        std::unique_ptr<DemoLibrary> library;
        FileStamp stamp;
    };
    std::map<std::string, Kept> m_kept;
};

}  // namespace dozuv
