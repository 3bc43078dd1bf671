#pragma once
// GoogleTest helpers for scripted editor sessions (header only: the
// headless library itself does not link GoogleTest).
#include <gtest/gtest.h>

#include "headless/scriptedinput.h"
#include "zrx/ap/zapdocmanager.h"
#include "zrx/ap/zapdocument.h"

namespace tqheadless {

// Fails the running test for each input error the session recorded and
// for answers the code under test never asked for.
inline void expectInputUsedUp(const ScriptedInput& input) {
    for (const std::wstring& e : input.errors())
        ADD_FAILURE() << "input error: " << std::string(e.begin(), e.end());
    EXPECT_EQ(input.remaining(), 0u) << "scripted answers left unused";
}

// A new current document for the test's lifetime, closed at the end.
class ScopedDocument {
public:
    ScopedDocument() { zcDocManager->newDocument(m_doc); }
    ~ScopedDocument() {
        if (m_doc) zcDocManager->closeDocument(m_doc);
    }
    ScopedDocument(const ScopedDocument&) = delete;
    ScopedDocument& operator=(const ScopedDocument&) = delete;
    ZcApDocument* document() const { return m_doc; }
    ZcDbDatabase* database() const { return m_doc ? m_doc->database() : nullptr; }

private:
    ZcApDocument* m_doc = nullptr;
};

}  // namespace tqheadless
