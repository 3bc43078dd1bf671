/*
 * Checks how a typed line becomes a command-line answer, and how a queue of answers stands in as
 * the command line's input source. The table of plain answers is parsed without a database, while
 * ENTITY lines need one to look up their handle. The last test skips the parser: it queues answers
 * in code and compares the global command line's source before, during and after the queue's life.
 */
#include <gtest/gtest.h>

#include "headless/scriptedinput.h"
#include "zrx/ed/zedcommandline.h"
#include "zrx/db.h"

using KScriptedinput = ZcEdInputItem::Kind;

TEST(ParseInputLine, ReadsEveryKindOfAnswer) {
    struct Case {
        const wchar_t* line;
        KScriptedinput kind;
        double x, y, z;
        const wchar_t* text;
    };
    // Coordinates count for points, drags and hovers, x alone for a real, and text for strings and
    // keywords; elsewhere the zeros and empty texts are fillers. Four numbers make no point, so
    // 1,2,3,4 comes back whole as a keyword.
    const Case cases[] = {
        {L"", KScriptedinput::kEnter, 0, 0, 0, L""},
        {L"enter", KScriptedinput::kEnter, 0, 0, 0, L""},
        {L"CANCEL", KScriptedinput::kCancel, 0, 0, 0, L""},
        {L"10,20", KScriptedinput::kPoint, 10, 20, 0, L""},
        {L" 1.5, -2 ,3 ", KScriptedinput::kPoint, 1.5, -2, 3, L""},
        {L"42.5", KScriptedinput::kReal, 42.5, 0, 0, L""},
        {L"DRAG 3,4", KScriptedinput::kDrag, 3, 4, 0, L""},
        {L"hover 5,6,7", KScriptedinput::kHover, 5, 6, 7, L""},
        {L"\"Ось 1\"", KScriptedinput::kString, 0, 0, 0, L"Ось 1"},
        {L"Дуга", KScriptedinput::kKeyword, 0, 0, 0, L"Дуга"},
        {L"1,2,3,4", KScriptedinput::kKeyword, 0, 0, 0, L"1,2,3,4"},
    };
    for (const Case& c : cases) {
        ZcEdInputItem item;
        std::wstring error;
        ASSERT_TRUE(tqheadless::parseInputLine(c.line, nullptr, item, error));
        EXPECT_EQ(item.kind, c.kind);
        if (c.kind == KScriptedinput::kReal) {
            EXPECT_EQ(item.real, c.x);
        }
        if (c.kind == KScriptedinput::kPoint || c.kind == KScriptedinput::kDrag ||
            c.kind == KScriptedinput::kHover) {
            EXPECT_TRUE(item.point.isEqualTo(ZcGePoint3d(c.x, c.y, c.z)));
        }
        if (c.kind == KScriptedinput::kString || c.kind == KScriptedinput::kKeyword) {
            EXPECT_EQ(item.text, c.text);
        }
    }
}

TEST(ParseInputLine, FindsEntitiesByHandleAndRefusesBadLines) {
    ZcDbDatabase db;
    ZcDbObjectId ms = db.modelSpaceId();
    std::wstring hex = ms.handle().text();
    ZcEdInputItem item;
    std::wstring error;
    ASSERT_TRUE(tqheadless::parseInputLine(L"ENTITY " + hex + L" 1,2", &db, item, error));
    EXPECT_EQ(item.kind, KScriptedinput::kEntity);
    EXPECT_EQ(item.entity, ms);
    EXPECT_TRUE(item.point.isEqualTo(ZcGePoint3d(1, 2, 0)));
    EXPECT_FALSE(tqheadless::parseInputLine(L"ENTITY FFFFFF", &db, item, error));
    // This handle was found above, so the null database alone causes the refusal.
    EXPECT_FALSE(tqheadless::parseInputLine(L"ENTITY " + hex, nullptr, item, error));
    EXPECT_FALSE(tqheadless::parseInputLine(L"DRAG x", &db, item, error));
    EXPECT_NE(error.find(L"point"), std::wstring::npos);
}

TEST(ScriptedInput, InstallsItselfForItsLifetime) {
    ZcEdInputSource* before = zcedCommandLine().inputSource();
    {
        // The inner block destroys the queue before the last check, which expects the earlier
        // source back.
        tqheadless::ScriptedInput in;
        EXPECT_EQ(zcedCommandLine().inputSource(), &in);
        in.point(1, 2).enter();
        ZcEdInputItem item;
        ASSERT_TRUE(in.peek(item));
        EXPECT_EQ(item.kind, KScriptedinput::kPoint);
        // Two answers were queued and peek removes none, so both remain.
        EXPECT_EQ(in.remaining(), 2u);
    }
    EXPECT_EQ(zcedCommandLine().inputSource(), before);
}
