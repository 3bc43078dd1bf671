#pragma once
// Shared pieces of the surface module's tests: the module loaded as the host
// loads it, with one working drawing, and a grading mathematics stand-in
// that counts what the grading objects ask of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/drawingtesting.h"
#include "tqsurfaceobjects/tqmtgrade.h"
#include "tqsurfaceobjects/tqsfobjectsapp.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace tqsftest {

// Counts the surfaces asked for by name and the calculations.
class CountingGrade : public TqMtGrade {
public:
    std::int32_t getSurfaceByName(const CString& name, TqGeSurface& surface) override;
    std::int32_t calculate() override;
    int surfaceRequests = 0;
    int calculations = 0;
    CString lastName;
};

struct LoadedSurface : ::testing::Test {
    ZcApDocument* doc = nullptr;
    ZcDbDatabase* previous = nullptr;

    void SetUp() override;
    void TearDown() override;
    // A new drawing made the current and working one.
    ZcApDocument* openNewDrawing();
    ZcDbDatabase* db() const { return doc->database(); }
    TqSfObjectsApp* app() const { return tqsfGetApplication(); }
};

// A drawing made with the module loaded, as a script will open it: the
// constructor loads the module and makes a new drawing current, `save`
// writes it, closes every drawing and unloads the modules.
class DrawingToSave {
public:
    DrawingToSave();
    DrawingToSave(const DrawingToSave&) = delete;
    DrawingToSave& operator=(const DrawingToSave&) = delete;
    ZcDbDatabase* db() const { return doc ? doc->database() : nullptr; }
    void save(const std::filesystem::path& file);

private:
    ZcApDocument* doc = nullptr;
    ZcDbDatabase* previous = nullptr;
};

std::string readWholeFile(const std::filesystem::path& file);

// How often the part occurs in the text.
template <class Text>
int occurrences(const Text& text, const Text& part) {
    int n = 0;
    for (auto at = text.find(part); at != Text::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

}  // namespace tqsftest
