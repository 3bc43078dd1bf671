/*
 * The prompt functions are run against a queue of scripted answers, and the tests check return
 * codes, stored values, the error list and the transcript. A prompt takes answers from the front
 * of the queue; a number refused by the controls prints a message and the next answer is tried,
 * while an answer of the wrong kind or a missing one is logged as an input error. zcedInitGet sets
 * keywords and controls ahead of a prompt. Keyword matching is also tested alone, and the last
 * tests cover formatted printing and redraw requests for single entities.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "headless/scriptedsession.h"
#include "zrx/db.h"
#include "zrx/db/zdbline.h"
#include "zrx/ed.h"

using tqheadless::ScriptedInput;

TEST(ZcedGetPoint, AnswersPointsKeywordsEnterAndCancel) {
    tqheadless::ScopedDocument doc;
    ScriptedInput in;
    in.point(1, 2, 3).keyword(L"Дуга").enter().cancel();
    ads_point p;
    ASSERT_EQ(zcedGetPoint(nullptr, L"\nТочка: ", p), RTNORM);
    EXPECT_EQ(p[0], 1.0);
    EXPECT_EQ(p[2], 3.0);
    zcedInitGet(0, L"Дуга длИна _ Arc Length");
    ASSERT_EQ(zcedGetPoint(nullptr, L"\nТочка или [Дуга/длИна]: ", p), RTKWORD);
    ZCHAR kw[32];
    // RTKWORD says just that a keyword was typed; the word itself is fetched by this second call.
    ASSERT_EQ(zcedGetInput(kw), RTNORM);
    EXPECT_STREQ(kw, L"Arc");  // the global keyword of the same position
    EXPECT_EQ(zcedGetPoint(nullptr, L"\nТочка: ", p), RTNONE);
    EXPECT_EQ(zcedGetPoint(nullptr, L"\nТочка: ", p), RTCAN);
    tqheadless::expectInputUsedUp(in);
    EXPECT_NE(in.transcript().find(L"Точка или [Дуга/длИна]: Дуга\n"), std::wstring::npos);
}

TEST(ZcedMatchKeyword, AcceptsWholeWordsShortFormsAndGlobalNames) {
    struct Case {
        const wchar_t* typed;
        int position;
        const wchar_t* result;
    };
    const std::wstring list = L"Дуга длИна Замкнуть Откат _ arc length close undo";
    // Capitals in a local keyword mark its short form. For длИна both "И" and "дли" match, the
    // latter as a start of the word that reaches the capital, while "дл" stops short of it and
    // gives 0. A leading underscore looks the word up among the global names, where "_arcs" is no
    // match for arc.
    const Case cases[] = {
        {L"Дуга", 1, L"arc"},     {L"дуга", 1, L"arc"},   {L"Д", 1, L"arc"},
        {L"И", 2, L"length"},     {L"дли", 2, L"length"}, {L"длина", 2, L"length"},
        {L"_close", 3, L"close"}, {L"З", 3, L"close"},    {L"о", 4, L"undo"},
        {L"дл", 0, L""},          {L"x", 0, L""},         {L"_arcs", 0, L""},
    };
    for (const Case& c : cases) {
        std::wstring result;
        EXPECT_EQ(zcedMatchKeyword(list, c.typed, result), c.position) << c.typed;
        if (c.position) {
            EXPECT_EQ(result, c.result) << c.typed;
        }
    }
}

TEST(ZcedMatchKeyword, AnUnderscoredWordStartsTheGlobalPart) {
    struct Case {
        const wchar_t* typed;
        int position;
        const wchar_t* result;
    };
    // Six local words face six global ones, so several local words share one global name. "Y"
    // gives 2 and not 1: a whole word wins over the short form of Yes. Among equal global names
    // the first counts, so "_No" gives 4.
    const std::wstring list = L"Yes Y Да No N Нет _Yes Yes Yes No No No";
    const Case cases[] = {{L"Д", 3, L"Yes"},   {L"да", 3, L"Yes"}, {L"Y", 2, L"Yes"},
                          {L"N", 5, L"No"},    {L"Нет", 6, L"No"}, {L"_No", 4, L"No"},
                          {L"_Yes", 1, L"Yes"}};
    for (const Case& c : cases) {
        std::wstring result;
        EXPECT_EQ(zcedMatchKeyword(list, c.typed, result), c.position);
        EXPECT_EQ(result, c.result);
    }
}

TEST(ZcedGetKword, RepeatsThePromptAfterAnUnknownWordAndRefusesEnterWhenAsked) {
    tqheadless::ScopedDocument doc;
    ScriptedInput in;
    in.keyword(L"Нет").keyword(L"Да").enter();
    ZCHAR kw[16];
    zcedInitGet(0, L"Да Нет");
    ASSERT_EQ(zcedGetKword(L"\nУдалить? [Да/Нет]: ", kw), RTNORM);
    // Without a global part the local keyword itself is returned.
    EXPECT_STREQ(kw, L"Нет");
    zcedInitGet(RSG_NONULL, L"Да Нет");
    ASSERT_EQ(zcedGetKword(L"\nУдалить? [Да/Нет]: ", kw), RTNORM);
    EXPECT_STREQ(kw, L"Да");
    zcedInitGet(RSG_NONULL, L"Да Нет");
    EXPECT_EQ(zcedGetKword(L"\nУдалить? [Да/Нет]: ", kw), RTERROR);
    ASSERT_EQ(in.errors().size(), 1u);  // the empty answer where none is allowed
}

TEST(ZcedGetNumbers, ApplyTheControlsOfInitGet) {
    tqheadless::ScopedDocument doc;
    ScriptedInput in;
    in.real(0)
        .real(-2)
        .real(2.5)  // GetReal: zero and negative refused
        .real(3.5)
        .real(7)       // GetInt: a fraction refused
        .point(3, 4)   // GetDist from the base point
        .real(90)      // GetAngle in degrees
        .point(0, 5);  // GetAngle from the base point
    double v = 0;
    zcedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
    // Uses up three answers: 0 and -2 are refused with a message each, and 2.5 is taken.
    ASSERT_EQ(zcedGetReal(L"\nШаг: ", &v), RTNORM);
    EXPECT_EQ(v, 2.5);
    int i = 0;
    ASSERT_EQ(zcedGetInt(L"\nЧисло: ", &i), RTNORM);
    EXPECT_EQ(i, 7);
    ads_point base = {0, 0, 0};
    ASSERT_EQ(zcedGetDist(base, L"\nДлина: ", &v), RTNORM);
    EXPECT_DOUBLE_EQ(v, 5.0);
    ASSERT_EQ(zcedGetAngle(nullptr, L"\nУгол: ", &v), RTNORM);
    EXPECT_DOUBLE_EQ(v, std::numbers::pi / 2);
    // (0, 5) lies straight above the base, which gives the same quarter turn as the typed 90
    // degrees.
    ASSERT_EQ(zcedGetAngle(base, L"\nУгол: ", &v), RTNORM);
    EXPECT_DOUBLE_EQ(v, std::numbers::pi / 2);
    tqheadless::expectInputUsedUp(in);
    EXPECT_NE(in.transcript().find(L"Value must be nonzero."), std::wstring::npos);
    EXPECT_NE(in.transcript().find(L"Value must be positive."), std::wstring::npos);
    EXPECT_NE(in.transcript().find(L"Requires an integer value."), std::wstring::npos);
}

TEST(ZcedPrompts, MissingOrUnexpectedAnswersAreInputErrors) {
    tqheadless::ScopedDocument doc;
    ScriptedInput in;
    in.real(12);
    ZCHAR kw[16];
    zcedInitGet(0, L"Да Нет");
    // A number is no keyword: it is used up and logged, so the next prompt finds the queue empty.
    EXPECT_EQ(zcedGetKword(L"\nДа или нет: ", kw), RTERROR);
    ads_point p;
    EXPECT_EQ(zcedGetPoint(nullptr, L"\nТочка: ", p), RTCAN);
    ASSERT_EQ(in.errors().size(), 2u);
    EXPECT_NE(in.errors()[0].find(L"unexpected real"), std::wstring::npos);
    EXPECT_NE(in.errors()[1].find(L"no input for the prompt \"\nТочка: \""), std::wstring::npos);
}

TEST(ZcedGetString, StopsAtABlankUnlessAskedNotTo) {
    tqheadless::ScopedDocument doc;
    ScriptedInput in;
    in.string(L"Ось 1").string(L"Ось 1").enter();
    // Room for seven characters and the terminator: "Ось 1" fits, the 17 characters of the last
    // name do not.
    ZCHAR s[8];
    ASSERT_EQ(zcedGetString(0, L"\nИмя: ", s), RTNORM);
    EXPECT_STREQ(s, L"Ось");
    // The rest after the blank was dropped with the first answer; this call reads the second "Ось
    // 1" whole.
    ASSERT_EQ(zcedGetString(1, L"\nИмя: ", s), RTNORM);
    EXPECT_STREQ(s, L"Ось 1");
    ASSERT_EQ(zcedGetString(1, L"\nИмя: ", s), RTNORM);
    EXPECT_STREQ(s, L"");
    // A text longer than the buffer is refused, not cut.
    in.string(L"очень длинное имя");
    EXPECT_EQ(zcedGetString(1, L"\nИмя: ", s), RTERROR);
    tqheadless::expectInputUsedUp(in);
}

TEST(ZcedEntSel, AnswersThePickedEntityOrFailsWithErrno) {
    tqheadless::ScopedDocument doc;
    ZcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(zcdbOpenObject(ms, doc.database()->modelSpaceId(), ZcDb::kForWrite), Zcad::eOk);
    ZcDbObjectId lineId;
    auto* line = new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 0));
    ms->appendZcDbEntity(lineId, line);
    line->close();
    ms->close();
    ScriptedInput in;
    in.entity(lineId, 5, 0).point(50, 50).enter();
    ads_name name;
    ads_point at;
    ASSERT_EQ(zcedEntSel(L"\nВыберите ось: ", name, at), RTNORM);
    ZcDbObjectId got;
    ASSERT_EQ(zcdbGetObjectId(got, name), RTNORM);
    EXPECT_EQ(got, lineId);
    EXPECT_EQ(at[0], 5.0);
    resbuf rb{};
    EXPECT_EQ(zcedEntSel(L"\nВыберите ось: ", name, at), RTERROR);
    zcedGetVar(L"ERRNO", &rb);
    // A point that hits no entity sets 7; the empty answer below sets 52.
    EXPECT_EQ(rb.resval.rint, 7);
    EXPECT_EQ(zcedEntSel(L"\nВыберите ось: ", name, at), RTERROR);
    zcedGetVar(L"ERRNO", &rb);
    EXPECT_EQ(rb.resval.rint, 52);
    tqheadless::expectInputUsedUp(in);
}

TEST(ZcutPrintf, WritesFormattedTextToTheTranscript) {
    ScriptedInput in;
    zcutPrintf(L"\nДлина: %.3f м, %d точек, %s", 12.34567, 4, L"готово");
    EXPECT_EQ(in.transcript(), L"\nДлина: 12.346 м, 4 точек, готово");
    zcedUpdateDisplay();
    // A lower bound, since the counter belongs to the command line object and may have been raised
    // earlier.
    EXPECT_GE(zcedCommandLine().updateDisplayCount(), 1);
}

TEST(ZcdbEntUpd, RecordsEntitiesOfTheDrawingAndRefusesOtherNames) {
    tqheadless::ScopedDocument doc;
    ZcDbDatabase* db = doc.database();
    ZcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(zcdbOpenObject(ms, db->modelSpaceId(), ZcDb::kForWrite), Zcad::eOk);
    ZcDbObjectId lineId;
    auto* line = new ZcDbLine(ZcGePoint3d(0, 0, 0), ZcGePoint3d(10, 0, 0));
    ms->appendZcDbEntity(lineId, line);
    ms->close();
    // The list may already hold earlier updates, so its growth is measured and not its size.
    const std::size_t before = zcedCommandLine().entityUpdates().size();
    ads_name name;
    ASSERT_EQ(zcdbGetZdsName(name, lineId), RTNORM);
    // Held open for write by its maker: the host cannot read it yet.
    EXPECT_EQ(zcdbEntUpd(name), RTERROR);
    line->close();
    // Asking for a redraw makes the entity count as modified only when told to.
    ZcDbEntity* open = nullptr;
    ASSERT_EQ(zcdbOpenObject(open, lineId, ZcDb::kForWrite), Zcad::eOk);
    // Being open for write does not by itself count as a modification; false leaves the flag down,
    // true raises it.
    open->recordGraphicsModified(false);
    EXPECT_FALSE(open->isModified());
    open->recordGraphicsModified(true);
    EXPECT_TRUE(open->isModified());
    open->close();
    EXPECT_EQ(zcdbEntUpd(name), RTNORM);
    ads_name table;
    // Model space is a block table record and no entity, so its name is refused, as is null.
    ASSERT_EQ(zcdbGetZdsName(table, db->modelSpaceId()), RTNORM);
    EXPECT_EQ(zcdbEntUpd(table), RTERROR);
    EXPECT_EQ(zcdbEntUpd(nullptr), RTERROR);
    const std::vector<std::int64_t>& updates = zcedCommandLine().entityUpdates();
    // Of the four zcdbEntUpd calls one succeeded, and just that one was recorded.
    ASSERT_EQ(updates.size(), before + 1);
    EXPECT_EQ(updates.back(), lineId.asOldId());
}
