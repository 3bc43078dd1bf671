/*
 * Reads and sets system variables against the current document, which a ScopedDocument supplies
 * for its own lifetime. The two helpers read a variable and check its result type, and Listener
 * notes the notifications that the editor sends out. Editor variables and drawing variables go
 * through the same two calls, though the latter are kept in the drawing's database.
 */
#include <gtest/gtest.h>

#include "headless/scriptedsession.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/ed.h"

namespace {

// Uses EXPECT because the ASSERT macros need a function returning void, so a failed read is
// reported and the test goes on.
int shortVar(const wchar_t* name) {
    resbuf rb{};
    EXPECT_EQ(zcedGetVar(name, &rb), RTNORM) << name;
    EXPECT_EQ(rb.restype, RTSHORT) << name;
    return rb.resval.rint;
}

std::wstring stringVar(const wchar_t* name) {
    resbuf rb{};
    EXPECT_EQ(zcedGetVar(name, &rb), RTNORM) << name;
    EXPECT_EQ(rb.restype, RTSTR) << name;
    std::wstring s = rb.resval.rstring ? rb.resval.rstring : L"";
    // The string in the result buffer belongs to the caller, so it is copied first and then freed
    // with delete[], which accepts null.
    delete[] rb.resval.rstring;
    return s;
}

class Listener : public ZcEditorReactor {
public:
    std::vector<std::wstring> heard;
    void sysVarChanged(const ZCHAR* name, bool ok) override {
        heard.push_back(std::wstring(name) + (ok ? L" ok" : L" failed"));
    }
};

}  // namespace

TEST(ZcedGetVar, EditorVariablesStartFromTheirDefaults) {
    tqheadless::ScopedDocument doc;
    struct Case {
        const wchar_t* name;
        int value;
    };
    const Case shorts[] = {{L"GRIPCOLOR", 150}, {L"GRIPHOVER", 11}, {L"GRIPHOT", 12},
                           {L"ERRNO", 0},       {L"OSMODE", 4133},  {L"APERTURE", 10},
                           {L"CMDECHO", 1},     {L"PICKBOX", 3},    {L"LWDEFAULT", 25}};
    for (const Case& c : shorts) EXPECT_EQ(shortVar(c.name), c.value) << c.name;
    resbuf rb{};
    ASSERT_EQ(zcedGetVar(L"viewdir", &rb), RTNORM);  // names without regard to case
    EXPECT_EQ(rb.restype, RT3DPOINT);
    EXPECT_EQ(rb.resval.rpoint[2], 1.0);
    ASSERT_EQ(zcedGetVar(L"SCREENSIZE", &rb), RTNORM);
    EXPECT_EQ(rb.restype, RTPOINT);
    EXPECT_EQ(rb.resval.rpoint[0], 1280.0);
    ASSERT_EQ(zcedGetVar(L"VIEWSIZE", &rb), RTNORM);
    EXPECT_EQ(rb.restype, RTREAL);
    EXPECT_EQ(stringVar(L"MODEMACRO"), L"");
    EXPECT_EQ(stringVar(L"LOGINNAME"), L"dozuv");
    // Drawing variables come from the drawing's header.
    EXPECT_EQ(shortVar(L"LUPREC"), 4);
    EXPECT_EQ(shortVar(L"TILEMODE"), 1);
    EXPECT_EQ(stringVar(L"CLAYER"), L"0");
    EXPECT_EQ(zcedGetVar(L"NOSUCHVAR", &rb), RTERROR);
}

TEST(ZcedSetVar, KeepsValuesPerDocumentAndRefusesReadOnlyOnes) {
    // The editor is given this object's address, so the reactor has to be removed before the
    // listener goes out of scope.
    Listener listener;
    zcedEditor()->addReactor(&listener);
    {
        tqheadless::ScopedDocument first;
        resbuf rb{};
        rb.restype = RTSTR;
        ZCHAR text[] = L"Слой: Оси";
        rb.resval.rstring = text;
        ASSERT_EQ(zcedSetVar(L"MODEMACRO", &rb), RTNORM);
        EXPECT_EQ(stringVar(L"MODEMACRO"), L"Слой: Оси");
        rb.restype = RTSHORT;
        rb.resval.rint = 2;
        ASSERT_EQ(zcedSetVar(L"LUPREC", &rb), RTNORM);
        EXPECT_EQ(first.database()->luprec(), 2);
        {
            // The new document becomes the current one, so both variables read as their defaults
            // again.
            tqheadless::ScopedDocument second;
            EXPECT_EQ(stringVar(L"MODEMACRO"), L"");
            EXPECT_EQ(shortVar(L"LUPREC"), 4);
        }
        zcDocManager->setCurDocument(first.document());
        EXPECT_EQ(stringVar(L"MODEMACRO"), L"Слой: Оси");
        rb.restype = RTSTR;
        rb.resval.rstring = text;
        // Refused settings are notified too, with ok false, which gives the two "failed" entries
        // below.
        EXPECT_EQ(zcedSetVar(L"LOGINNAME", &rb), RTERROR);
        EXPECT_EQ(zcedSetVar(L"GRIPCOLOR", &rb), RTERROR);  // a text for a number
    }
    zcedEditor()->removeReactor(&listener);
    EXPECT_EQ(listener.heard,
              (std::vector<std::wstring>{L"MODEMACRO ok", L"LUPREC ok", L"LOGINNAME failed",
                                         L"GRIPCOLOR failed"}));
}
