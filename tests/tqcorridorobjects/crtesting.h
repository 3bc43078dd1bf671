#pragma once
// Shared pieces of the corridors module's tests: the module loaded as the
// host loads it, with a working drawing, and a calculator that overrides
// only what a calculator must and counts its own destructions.
#include <gtest/gtest.h>

#include <initializer_list>

#include "tqcorridorobjects/tqcrobjectsapp.h"
#include "tqcorridorobjects/tqcrsubassembly.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace tqcrtest {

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

struct LoadedCorridor : ::testing::Test {
    ZcApDocument* doc = nullptr;
    ZcDbDatabase* previous = nullptr;

    void SetUp() override;
    void TearDown() override;
    // A new drawing made the current and working one.
    ZcApDocument* openNewDrawing();
    ZcDbDatabase* db() const { return doc->database(); }
    TqCrObjectsApp* app() const { return tqcrGetApplication(); }
};

}  // namespace tqcrtest
