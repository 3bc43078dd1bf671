#pragma once
// Test support shared by the mathematics module's tests: scripted stand-ins
// of numeric routines, where a source guards a routine call, the
// unexpected-error text naming it, and a small triangulated grid with its
// heights.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "internal/tqnativeroutines.h"
#include "tqmathematics/tqgesurface.h"
#include "zrx/rx/zrxabort.h"

namespace mathtest {

// Scripted stand-ins: the module calls every numeric routine through its
// table (tqNativeRoutines()); a test replaces an entry for as long as a
// ScopedRoutine lives. A test file's stand-ins count the call and, unless
// scripted otherwise, forward to the library's own routine. Each test file
// keeps its own map of scripts, keyed by routine name.

// Puts `replacement` in the table's `entry` and the previous routine back on
// scope exit.
template <class Fn>
class ScopedRoutine {
public:
    ScopedRoutine(Fn TqNativeRoutines::*entry, std::type_identity_t<Fn> replacement)
        : m_entry(entry), m_saved(tqNativeRoutines().*entry) {
        tqNativeRoutines().*entry = replacement;
    }
    ~ScopedRoutine() { tqNativeRoutines().*m_entry = m_saved; }
    ScopedRoutine(const ScopedRoutine&) = delete;
    ScopedRoutine& operator=(const ScopedRoutine&) = delete;

private:
    Fn TqNativeRoutines::*m_entry;
    Fn m_saved;
};

// The library's own definition of `name`: the routine itself, not the table.
template <class Fn>
Fn realRoutine(const char* name) {
    using Any = void (*)();
    static const std::map<std::string, Any> kRoutines = {
#define TQ_REAL_ROUTINE(routine) {#routine, reinterpret_cast<Any>(&::routine)},
        TQ_NATIVE_ROUTINES(TQ_REAL_ROUTINE)
#undef TQ_REAL_ROUTINE
    };
    auto it = kRoutines.find(name);
    if (it == kRoutines.end()) throw std::logic_error("no real routine");
    return reinterpret_cast<Fn>(it->second);
}

// One stand-in of a test file: installs itself into the table and returns
// what puts the previous entry back when released.
using StandIn = std::function<std::shared_ptr<void>()>;

template <class Fn>
StandIn standIn(Fn TqNativeRoutines::*entry, std::type_identity_t<Fn> replacement) {
    return [entry, replacement] { return std::make_shared<ScopedRoutine<Fn>>(entry, replacement); };
}

// Installs a test file's stand-ins for each test defined in that file (and
// only for it), so that two files can script the same routine.
class FileStandIns : public ::testing::EmptyTestEventListener {
public:
    FileStandIns(std::string file, std::vector<StandIn> standIns)
        : m_file(std::move(file)), m_standIns(std::move(standIns)) {}
    void OnTestStart(const ::testing::TestInfo& test) override {
        if (m_file != test.file()) return;
        for (const StandIn& s : m_standIns) m_installed.push_back(s());
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        while (!m_installed.empty()) m_installed.pop_back();
    }

private:
    std::string m_file;
    std::vector<StandIn> m_standIns;
    std::vector<std::shared_ptr<void>> m_installed;
};

// Registers `standIns` for the tests of `file` (use __FILE__); true.
inline bool useStandIns(const char* file, std::vector<StandIn> standIns) {
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new FileStandIns(file, std::move(standIns)));
    return true;
}

// Runs the real routine first: `after` then sees its arguments (to rewrite
// answer slots), and in Result mode `result` replaces its code.
struct AfterScript {
    enum Mode { Forward, Throw, Result } mode = Forward;
    int result = 0;
    std::function<void(const std::vector<void*>&)> after;
    int calls = 0;
};

template <class Fn, class... A>
int runAfterScript(std::map<std::string, AfterScript>& scripts, const char* name, A... args) {
    AfterScript& s = scripts[name];
    ++s.calls;
    if (s.mode == AfterScript::Throw) throw std::runtime_error("scripted failure");
    const int rc = realRoutine<Fn>(name)(args...);
    if (s.after) s.after(std::vector<void*>{static_cast<void*>(args)...});
    return s.mode == AfterScript::Result ? s.result : rc;
}

// Acts first: `act` sees the routine's arguments before the real routine
// runs, or instead of it in Scripted mode (which answers `result`).
struct ActScript {
    enum Mode { Forward, Throw, Scripted } mode = Forward;
    int result = 0;
    std::function<void(const std::vector<void*>&)> act;
    int calls = 0;
};

template <class Fn, class... A>
int runActScript(std::map<std::string, ActScript>& scripts, const char* name, A... args) {
    ActScript& s = scripts[name];
    ++s.calls;
    if (s.mode == ActScript::Throw) throw std::runtime_error("scripted failure");
    if (s.act) s.act(std::vector<void*>{static_cast<void*>(args)...});
    if (s.mode == ActScript::Scripted) return s.result;
    return realRoutine<Fn>(name)(args...);
}

// The fixture of tests that script a file's AfterScript stand-ins: scripts
// cleared around each test, the abort log emptied before it and aborts back
// to returning after it.
template <std::map<std::string, AfterScript>& (*scripts)()>
struct AfterScriptTest : ::testing::Test {
    void SetUp() override {
        scripts().clear();
        zrx::clearAbortLog();
    }
    void TearDown() override {
        scripts().clear();
        zrx::setAbortThrows(false);
    }
    static AfterScript& script(const char* routine) { return scripts()[routine]; }
    static void answer(const char* routine, int result) {
        script(routine).mode = AfterScript::Result;
        script(routine).result = result;
    }
    static void throwFrom(const char* routine) { script(routine).mode = AfterScript::Throw; }
};

// The fixture of tests that script a file's ActScript stand-ins: scripts
// cleared and the abort log emptied around each test, aborts returning
// during it and throwing again after it.
template <std::map<std::string, ActScript>& (*scripts)()>
struct ActScriptTest : ::testing::Test {
    void SetUp() override {
        scripts().clear();
        zrx::clearAbortLog();
        zrx::setAbortThrows(false);
    }
    void TearDown() override {
        scripts().clear();
        zrx::clearAbortLog();
        zrx::setAbortThrows(true);
    }
    static ActScript& script(const char* name) { return scripts()[name]; }
    static void scripted(const char* name, int result,
                         std::function<void(const std::vector<void*>&)> act = {}) {
        ActScript& s = script(name);
        s.mode = ActScript::Scripted;
        s.result = result;
        s.act = std::move(act);
    }
    static void throwing(const char* name) { script(name).mode = ActScript::Throw; }
    static int calls(const char* name) { return script(name).calls; }
};

// Item `item` of the routine's argument `i` (0-based), as an int or a double.
inline int& intArg(const std::vector<void*>& a, int i, int item = 0) {
    return static_cast<int*>(a[size_t(i)])[item];
}
inline double& doubleArg(const std::vector<void*>& a, int i, int item = 0) {
    return static_cast<double*>(a[size_t(i)])[item];
}

// Lines of `file` (relative to the checkout) on which a guarded call of
// `routine` starts (the guard macro, a guard site or a guarded lambda), in
// source order.
inline std::vector<int> guardedCallLines(const std::string& file, const std::string& routine) {
    const char* data = std::getenv("TQ_TEST_DATA");
    const std::string root = data ? std::string(data) + "/../.." : std::string(".");
    std::ifstream src(root + "/" + file);
    std::vector<std::string> lines;
    for (std::string t; std::getline(src, t);) lines.push_back(t);
    std::vector<int> found;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find("TQ_GUARDED(") == std::string::npos &&
            lines[i].find("guarded<") == std::string::npos &&
            lines[i].find("TQ_FILLET_SITE") == std::string::npos &&
            lines[i].find("TQ_GUARD_SITE") == std::string::npos)
            continue;
        for (size_t j = i; j < lines.size() && j < i + 4; ++j)
            if (lines[j].find(routine + "(") != std::string::npos ||
                lines[j].find(routine + ",") != std::string::npos) {
                found.push_back(int(i) + 1);
                break;
            }
    }
    return found;
}

// The unexpected-error report for a guarded call at `line` of `stem`.
inline std::wstring unexpectedErrorReport(const std::wstring& stem, int line) {
    return L"Произошла непредвиденная ошибка! Обратитесь, пожалуйста, к разработчикам!\nФайл - " +
           stem + L", строка - " + std::to_wstring(line);
}

// A regular grid surface over [x0, x1] x [y0, y1], two faces per cell,
// heights from `z`; link slot k holds the face across the side from corner
// k to k + 1 (-1 on the border).
inline void gridSurface(TqGeSurface& s, int cells, double x0, double x1, double y0, double y1,
                        const std::function<double(double, double)>& z) {
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            double x = x0 + (x1 - x0) * i / cells, y = y0 + (y1 - y0) * j / cells;
            s.GetSurfacePoints().Add(x, y, z(x, y));
        }
    auto id = [&](int i, int j) { return j * (cells + 1) + i; };
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            TqGeFace a, b;
            a.Set(id(i, j), id(i + 1, j), id(i + 1, j + 1), -1, -1, -1);
            b.Set(id(i, j), id(i + 1, j + 1), id(i, j + 1), -1, -1, -1);
            s.GetSurfaceFaces().Add(a);
            s.GetSurfaceFaces().Add(b);
        }
    auto& faces = s.GetSurfaceFaces();
    std::map<std::pair<int, int>, int> sideOwner;
    for (int t = 0; t < faces.GetCount(); ++t)
        for (int k = 0; k < 3; ++k)
            sideOwner[{faces[t].GetIndex(k), faces[t].GetIndex((k + 1) % 3)}] = t;
    for (int t = 0; t < faces.GetCount(); ++t) {
        int l[3];
        for (int k = 0; k < 3; ++k) {
            auto it = sideOwner.find({faces[t].GetIndex((k + 1) % 3), faces[t].GetIndex(k)});
            l[k] = it == sideOwner.end() ? -1 : it->second;
        }
        faces[t].SetLinks(l[0], l[1], l[2]);
    }
}

// Height of the surface's plane at (x, y) in the first face holding it;
// NaN off the surface.
inline double surfaceHeightAt(const TqGeSurface& s, double x, double y) {
    const auto& pts = s.GetSurfacePoints();
    const auto& faces = s.GetSurfaceFaces();
    for (int t = 0; t < faces.GetCount(); ++t) {
        const TqGePoint3d& a = pts[faces[t].GetIndex(0)];
        const TqGePoint3d& b = pts[faces[t].GetIndex(1)];
        const TqGePoint3d& c = pts[faces[t].GetIndex(2)];
        double det = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        double u = ((x - a.x) * (c.y - a.y) - (c.x - a.x) * (y - a.y)) / det;
        double v = ((b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y)) / det;
        if (u >= -1e-12 && v >= -1e-12 && u + v <= 1 + 1e-12)
            return a.z + u * (b.z - a.z) + v * (c.z - a.z);
    }
    return NAN;
}

}  // namespace mathtest
