#pragma once
// Shared pieces of the corridors module's tests: the module loaded as the
// host loads it, with a working drawing, and a calculator that overrides
// only what a calculator must and counts its own destructions.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "support/drawingtesting.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqcorridorobjects/tqcrobjectsapp.h"
#include "tqcorridorobjects/tqcrcalculatedstate.h"
#include "tqcorridorobjects/tqcrsubassembly.h"
#include "zrx/ge/zcgevector2d.h"
#include "tqsectionobjects/tqdbsections.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace tqcrtest {

// A straight alignment from (0, 0) to (length, 0) and its sections
// container, both in model space and linked both ways; named when a name is
// given.
struct StraightAlignment {
    ZcDbObjectId alignmentId, sectionsId;
};
inline StraightAlignment addStraightAlignment(ZcDbDatabase* db, double length,
                                              const wchar_t* name = nullptr) {
    auto* axis = new TqDbAlignment();
    if (name) axis->setName(name);
    axis->plan().append(ZcGePolyline2d(ZcGePoint2dArray({{0, 0}, {length, 0}})));
    StraightAlignment made;
    made.alignmentId = tqtest::addToModelSpace(db, axis);
    auto* container = new TqDbSections();
    container->setAlignmentId(made.alignmentId);
    made.sectionsId = tqtest::addToModelSpace(db, container);
    ZcDbObjectPointer<TqDbAlignment>(made.alignmentId, ZcDb::kForWrite)
        ->setSectionsId(made.sectionsId);
    return made;
}

// A sample line of the sections container at the station, with the left
// and right widths given (none when both are 0), placed on its alignment.
ZcDbObjectId addSampleLine(ZcDbDatabase* db, const ZcDbObjectId& sectionsId, double station,
                           double left = 0, double right = 0);
// A profile of the alignment straight from (from, start) to (to, end).
ZcDbObjectId addStraightProfile(ZcDbDatabase* db, const ZcDbObjectId& alignmentId, double from,
                                double start, double to, double end);
// Corridor data of the alignment (0 to 100) cut into the intervals [0, 40]
// and [40, 100]; their numbers go to early and late.
ZcDbObjectId addCorridorCutAt40(ZcDbDatabase* db, const ZcDbObjectId& alignmentId, int& early,
                                int& late);

// Files the alignment under number 1 in an active project's alignment tree,
// so that the alignments module lists it and its sample lines (the corridor
// object manager finds design sections only that way). The project stays
// active: the test ends it with tqutSetProjectData(0, GUID{}).
void fileAlignmentInProject(ZcDbDatabase* db, const ZcDbObjectId& alignmentId);

// The texts as a code list, and the numbers as a list.
inline ZcArray<CString> codes(std::initializer_list<const wchar_t*> texts) {
    ZcArray<CString> list;
    for (const wchar_t* text : texts) list.append(text);
    return list;
}
inline ZcArray<int> numbers(std::initializer_list<int> values) {
    ZcArray<int> list;
    for (int value : values) list.append(value);
    return list;
}

// The archive's own forms, for byte tests: a 32-bit integer, and a short
// text as 0xFF, the Unicode mark 0xFFFE, a one-byte length and UTF-16 units.
inline void appendInt32(std::vector<unsigned char>& bytes, std::int32_t value) {
    unsigned char raw[4];
    std::memcpy(raw, &value, 4);
    bytes.insert(bytes.end(), raw, raw + 4);
}
inline void appendText(std::vector<unsigned char>& bytes, const std::u16string& text) {
    bytes.insert(bytes.end(), {0xFF, 0xFE, 0xFF, static_cast<unsigned char>(text.size())});
    for (char16_t unit : text) {
        bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
        bytes.push_back(static_cast<unsigned char>(unit >> 8));
    }
}

class PlainCalculator : public TqCrSubassembly {
public:
    explicit PlainCalculator(const CString& className, int* destroyed = nullptr)
        : m_className(className), m_destroyed(destroyed) {}
    PlainCalculator(const PlainCalculator& other)
        : TqCrSubassembly(other), m_className(other.m_className) {}
    PlainCalculator& operator=(const PlainCalculator& other) {
        TqCrSubassembly::operator=(other);
        return *this;
    }
    ~PlainCalculator() override {
        if (m_destroyed) ++*m_destroyed;
    }
    bool calculate(TqCrCalculatedState& /*state*/) override { return true; }
    CString className() const override { return m_className; }

    // The protected code splitter, for the tests.
    using TqCrSubassembly::getCodesFromString;

private:
    CString m_className;
    int* m_destroyed = nullptr;
};

// A calculator that computes something: two points numbered 1 and 2 at the
// base point and 3.5 to its right, 0.1 lower ("ETW", "EOP"), the link 1
// between them ("Top") and a shape over both ("Pave").
class TwoPointCalculator : public PlainCalculator {
public:
    TwoPointCalculator() : PlainCalculator(L"TwoPoint") {}
    bool calculate(TqCrCalculatedState& state) override;
};

// A scripted calculator for runs of an applied assembly: points numbered
// 1, 2, 3 ... at the given (offset, elevation) steps from the base point,
// each with its code, and links between consecutive points. It answers
// `answer`, may be run without its base when `withoutBase` is set, and
// notes every call (pass number given by the test) and every base point.
class StepCalculator : public PlainCalculator {
public:
    StepCalculator(const CString& className, std::vector<ZcGeVector2d> steps,
                   std::vector<CString> pointCodes = {})
        : PlainCalculator(className),
          m_steps(std::move(steps)),
          m_pointCodes(std::move(pointCodes)) {}
    bool calculate(TqCrCalculatedState& state) override;
    bool canBeCalculatedWithoutBaseSubassembly(const TqCrCalculatedState&) const override {
        ++probes;
        return withoutBase;
    }
    TqCr::SubassemblyType type() const override { return kind; }
    double distanceToSurface(const TqCrCalculatedState& state) const override {
        return state.subassemblyBasePoint().y + 0.25;
    }

    bool answer = true;
    bool withoutBase = false;
    TqCr::SubassemblyType kind{};
    // Each call's base point and the value of "Width" it was given (0
    // without one).
    std::vector<ZcGePoint2d> bases;
    std::vector<double> widths;
    // How often the run asked whether it may go without its base: once
    // in every pass that finds the base missing.
    mutable int probes = 0;
    // With pivot, point 0 at the base raised by the state's left inside
    // lane grade (when set), as a pivot for the superelevation.
    bool pivot = false;
    // The last call's left inside lane grade and shift vector.
    double lastGrade = 0.0;
    ZcGeVector2d lastShift;
    // The marker points the last call was given.
    std::vector<TqCrMarkerPoint> lastMarkers;
    // The class names of the calls in order, shared by the calculators of
    // a test.
    std::vector<CString>* log = nullptr;

private:
    std::vector<ZcGeVector2d> m_steps;
    std::vector<CString> m_pointCodes;
};

struct LoadedCorridor : ::testing::Test {
    ZcApDocument* doc = nullptr;
    ZcDbDatabase* previous = nullptr;

    void SetUp() override;
    void TearDown() override;
    // A new drawing made the current and working one.
    ZcApDocument* openNewDrawing();
    // The same, its corridor settings erased again after the module
    // prepared it.
    ZcApDocument* openNewDrawingWithoutSettings();
    ZcDbDatabase* db() const { return doc->database(); }
    TqCrObjectsApp* app() const { return tqcrGetApplication(); }
};

// A surface or slope description's interval numbers and implicit-station
// switches, in its order.
template <class Description>
std::vector<int> numbersOf(const Description& d) {
    std::vector<int> out;
    for (int i = 0; i < d.intervalCount(); ++i) out.push_back(d.intervalNumberAt(i));
    return out;
}
template <class Description>
std::vector<bool> switchesOf(const Description& d) {
    std::vector<bool> out;
    for (int i = 0; i < d.intervalCount(); ++i) out.push_back(d.useImplicitStationsAt(i));
    return out;
}

}  // namespace tqcrtest
