#include "zrx/db/zdbundocheck.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "wincore/codepage.h"

namespace zdbi {
namespace {

// Read once: an open for write costs one test of it while the check is off.
UndoCheck& mode() {
    static UndoCheck m = [] {
        const char* value = std::getenv("DOZUV_UNDO_CHECK");
        if (!value || !*value || std::strcmp(value, "0") == 0) return UndoCheck::kOff;
        return std::strcmp(value, "report") == 0 ? UndoCheck::kReport : UndoCheck::kAbort;
    }();
    return m;
}

std::function<void(const std::wstring&)>& sink() {
    static std::function<void(const std::wstring&)> s;
    return s;
}

std::size_t& findings() {
    static std::size_t n = 0;
    return n;
}

}  // namespace

UndoCheck undoCheck() {
    return mode();
}

void setUndoCheck(UndoCheck m) {
    mode() = m;
}

void setUndoCheckSink(std::function<void(const std::wstring&)> s) {
    sink() = std::move(s);
}

void reportUndoCheckFinding(const std::wstring& finding) {
    ++findings();
    if (sink()) {
        sink()(finding);
        return;
    }
    std::fprintf(stderr, "undo check: %s\n", wc::toUtf8(finding).c_str());
    std::fflush(stderr);
    // A test run with the check on fails at the first change undo would miss.
    if (mode() == UndoCheck::kAbort) std::abort();
}

std::size_t undoCheckFindings() {
    return findings();
}

}  // namespace zdbi
