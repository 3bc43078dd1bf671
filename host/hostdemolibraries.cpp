/*
 * Keeps one library for each file name and compares the file's stamp at every open to decide
 * whether the kept one still serves.
 */
#include "host/hostdemolibraries.h"

#include <sys/stat.h>

namespace dozuv {

DemoLibraries::FileStamp DemoLibraries::stampOf(const char* file) {
    FileStamp stamp;
    struct stat info {};
    // A file that cannot be examined gives the default stamp, all zeros.
    if (::stat(DemoLibrary::pathOf(file).c_str(), &info) != 0) return stamp;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modified = info.st_mtim;
    return stamp;
}

DemoLibrary& DemoLibraries::open(const char* file, bool stayLoaded) {
    const FileStamp stamp = stampOf(file);
    Kept& kept = m_kept[file];
    // One that did not open is tried again, as each command did before.
    if (!kept.library || !kept.library->isOpen() || !(kept.stamp == stamp)) {
        // The old library is closed first, because dlopen returns the copy already loaded while a
        // handle to the same path is open.
        kept.library.reset();
        kept.library = std::make_unique<DemoLibrary>(file, stayLoaded);
        kept.stamp = stamp;
    }
    return *kept.library;
}

}  // namespace dozuv
