#pragma once
// Names shared by the surface container and its side files: the parts of a
// surface and the kinds of side-file error that the user is told about, and
// what became of the last attempt to read a side file.

namespace TqMt {

enum ObjectType {
    kPoints = 0,
    kFaces = 1,
    kContours = 2,
    kBreaklines = 3,
    kBoundaries = 4,
    kControlPoints = 5,
    kRedContours = 6,
};

// A fixed underlying type: a value read from outside the four below is still
// a value of the type, and reaches the "unknown error" text.
enum SerializeErrorType : int {
    kIncorrectFormat = 0,
    kIncorrectVersion = 1,
    kSaveError = 2,
    kLoadError = 3,
};

// How the last Load of a side file ended.
enum SideFileState {
    kSideFileNotLoaded = 0,   // no Load yet
    kSideFileRead = 1,        // read to the end of its records
    kSideFileForeign = 2,     // another file's header or another version: not read
    kSideFileMissing = 3,     // no such file (or no such folder)
    kSideFileUnreadable = 4,  // there, but it could not be opened or read to the end
    kSideFileNoPath = 5,      // the collection has no path
};

}  // namespace TqMt
