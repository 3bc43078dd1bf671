// A stand-in for the outside product module TqProject19: it answers the
// product folder and the help folder that a test sets.
#include "wincore/cstring.h"

// The product module exports these by their plain names, and callers find
// them that way; a C++ return type is what the real module has.
#ifdef __clang__
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif

namespace {
CString gProductFolder;
CString gHelpFolder;
}  // namespace

extern "C" __attribute__((visibility("default"))) CString tqprGetProductFolder() {
    return gProductFolder;
}
extern "C" __attribute__((visibility("default"))) CString tqprGetProductHelpFolder() {
    return gHelpFolder;
}
extern "C" __attribute__((visibility("default"))) void tqprTestSetFolders(const wchar_t* product,
                                                                          const wchar_t* help) {
    gProductFolder = product;
    gHelpFolder = help;
}
