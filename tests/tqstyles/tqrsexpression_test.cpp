// Expressions: the outcome of texts (folding, precedence, functions, errors),
// references and their cycles, names, types and filing; and the storage that
// owns them.
#include "tqstyles/tqrsexpression.h"

#include <cmath>
#include <memory>
#include <optional>

#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstylestesting.h"
#include "zrx/db/zdbdwgfiler.h"
#include "support/recordtesting.h"

namespace {

using tqstylestest::Drawing;

// The value that stands for the field x. The callback is a plain function with no context argument
// of its own, so the tests pass data to it through globals.
double g_exprX = 0.0;
int g_exprCalls = 0;

// Supplies field values during evaluation. The name is compared without case; an unknown name
// returns 0 and leaves the variant as it was, which makes the evaluation fail.
int exprTestValue(const CString& name, COleVariant& value, const TqStValue*) {
    ++g_exprCalls;
    if (name.CompareNoCase(L"x") != 0) return 0;
    value = COleVariant(g_exprX);
    return 1;
}

struct ExprStorage : Drawing {
    TqDbExpressionStorage storage;
    void SetUp() override {
        // The property must be known before a text that uses {x} is parsed. An unlisted name such
        // as {y} is refused as an invalid token.
        storage.propertyAppend(L"x");
        storage.setExpressionGetValueFunc(&exprTestValue);
        // The global outlives each test, so it is reset here; the outcome table relies on x being
        // 0.
        g_exprX = 0.0;
    }
    // The storage owns the expression, and the pointer dies with removeAll or removeAt. append
    // returns null for a name already taken, so a test that makes several expressions must give
    // each its own name or empty the storage in between.
    TqRsExpression* make(const wchar_t* text, const wchar_t* name = L"E") {
        TqRsExpression* e = storage.append(name);
        e->setExpression(text);
        return e;
    }
};

// The two outcome fields are separate because a text can parse and still fail later: {x}/0 has no
// value and no parse error either.
struct ExprCase {
    const wchar_t* text;
    std::optional<double> value;  // the evaluation's value; none when it fails
    const wchar_t* parseError;    // null when the text parses
};

// Constant parts are worked out while parsing, so 1/0 is already a parse error, whereas {x}/0
// parses and fails only when x is fetched. SQRT(-1) also parses and fails in evaluation, unlike
// LOG(0).
TEST_F(ExprStorage, TheOutcomeTable) {
    const double pi = 3.141592653589793;
    // Powers group from the left, (2^3)^2 = 64, and the leading minus binds tighter than the
    // power, (-2)^2 = 4. A comparison yields 1 or 0, so 1<2<3 becomes 1<3. ROUND takes halves
    // upwards, 2.5 to 3 and -2.5 to -2. POW10(2) gives 1024, which is 2^10.
    const ExprCase cases[] = {
        {L"2+3*4", 14, nullptr},
        {L"(2+3)*4", 20, nullptr},
        {L"2^3^2", 64, nullptr},
        {L"-2^2", 4, nullptr},
        {L"2^-2", 0.25, nullptr},
        {L"1<2<3", 1, nullptr},
        {L"  7  ", 7, nullptr},
        {L"PI", pi, nullptr},
        {L"pi", pi, nullptr},
        {L"COS(PI/2)", 0, nullptr},
        {L"ROUND(2.5)", 3, nullptr},
        {L"ROUND(-2.5)", -2, nullptr},
        {L"TRUNC(-2.7)", -2, nullptr},
        {L"POW10(2)", 1024, nullptr},
        {L"DEG2GRAD(90)", 100, nullptr},
        {L"GRAD2DEG(100)", 90, nullptr},
        {L"RAD2GRAD(PI)", 200, nullptr},
        {L"GRAD2RAD(200)", pi, nullptr},
        {L"12.", 12, nullptr},
        {L"1/0", std::nullopt, L"Деление на нуль"},
        {L"LOG(0)", std::nullopt, L"Недопустимый аргумент функции"},
        {L"SQRT(-1)", std::nullopt, nullptr},
        {L"{x}/0", std::nullopt, nullptr},
        {L"НЕ(1)", std::nullopt, L"Ошибка использования функции"},
        {L"И(1>0, 2)", std::nullopt, L"Ошибка использования функции"},
        {L"ЕСЛИ(1>0, 1, 2=2)", std::nullopt, L"Ошибка использования функции"},
        {L"НЕ(Ложь)", 1, nullptr},
        {L"ЕСЛИ(1, 2, 3)", 2, nullptr},
        {L"если(0, 2, 3)", 3, nullptr},
        {L"ЕСЛИ({x}>0, 1/{x}, 0)", std::nullopt, nullptr},
        {L"SIN 1", std::nullopt, L"Ошибка использования функции"},
        {L"MAX(2, 5) + MIN(2, 5)", 7, nullptr},
        {L"(1+2", std::nullopt, L"Не закрыта скобка"},
        {L"ЕСЛИ(1, 2, 3", std::nullopt, L"Не закрыта скобка"},
        {L"1 2", std::nullopt, L"Синтаксическая ошибка"},
        {L"()", std::nullopt, L"Синтаксическая ошибка"},
        {L"   ", std::nullopt, L"Синтаксическая ошибка"},
        {L"--2", std::nullopt, L"Синтаксическая ошибка"},
        {L"1 <> 2", std::nullopt, L"Синтаксическая ошибка"},
        {L"a+1", std::nullopt, L"Недопустимая лексема"},
        {L"5!", std::nullopt, L"Недопустимая лексема"},
        {L"!5", std::nullopt, L"Недопустимая лексема"},
        {L"1\t+2", std::nullopt, L"Недопустимая лексема"},
        {L"{y}+1", std::nullopt, L"Недопустимая лексема"},
        {L"{x+1", std::nullopt, L"Недопустимая лексема"},
        {L"[_Нет]", std::nullopt, L"Недопустимая лексема"},
        {L"TRUNC(3000000000)", std::nullopt, L"Недопустимый аргумент функции"},
    };
    // With x at 0 the row ЕСЛИ({x}>0, 1/{x}, 0) fails although the condition is false: both
    // branches are evaluated, so the condition does not shield a division. ЕСЛИ takes a number as
    // its condition, while НЕ and И insist on boolean arguments.
    for (const ExprCase& c : cases) {
        TqRsExpression* e = make(c.text);
        CString message = L"unchanged";
        const bool parsed = e->isValid(&message);
        EXPECT_EQ(parsed, c.parseError == nullptr) << "row " << (&c - cases);
        if (c.parseError) EXPECT_EQ(message, CString(c.parseError)) << "row " << (&c - cases);
        // A marker that no row produces, so an untouched output can be told from a result.
        double value = -12345.0;
        EXPECT_EQ(e->getValue(value), c.value.has_value()) << "row " << (&c - cases);
        if (c.value) {
            EXPECT_NEAR(value, *c.value, 1e-12);
            // COS(PI/2) in plain floating point leaves a remainder near 6e-17, which the tolerance
            // above would let pass. The evaluation has to return a true zero.
            if (*c.value == 0.0) EXPECT_EQ(value, 0.0);  // exactly
        } else {
            EXPECT_EQ(value, -12345.0) << "a failure leaves the value unset";
        }
        // Each row uses the default name E, so the storage must be empty before the next append; e
        // is no longer valid after this.
        storage.removeAll();
    }
}

TEST_F(ExprStorage, FieldsAreFetchedAtEveryEvaluation) {
    TqRsExpression* e = make(L"{X}*2+1");
    double v = 0;
    // The text is not set again between the two values: the same expression gives 3*2+1 = 7 and
    // then 10*2+1 = 21, so a field's value must not be folded into the tree.
    g_exprX = 3;
    ASSERT_TRUE(e->getValue(v));
    EXPECT_EQ(v, 7.0);
    g_exprX = 10;
    ASSERT_TRUE(e->getValue(v));
    EXPECT_EQ(v, 21.0);
    // Without a callback the field cannot be fetched and the evaluation fails, although the text
    // still parses.
    storage.setExpressionGetValueFunc(nullptr);
    EXPECT_FALSE(e->getValue(v));
}

TEST_F(ExprStorage, BooleanResults) {
    struct Case {
        const wchar_t* text;
        bool intAnswers;
        int intValue;
    };
    const Case cases[] = {{L"2>1", true, 1},
                          {L"1+1", false, 0},
                          {L"НЕ(Ложь)", true, 1},
                          {L"И(1>0, 2<1)", true, 0},
                          {L"ИЛИ(1>2, Истина)", true, 1},
                          {L"ЕСЛИ(1, 1>0, 1<0)", true, 1}};
    for (const Case& c : cases) {
        TqRsExpression* e = make(c.text);
        int v = -1;
        // The argument type selects the int overload, which answers only for boolean results: 1+1
        // is refused even though its value is whole.
        EXPECT_EQ(e->getValue(v), c.intAnswers) << "row " << (&c - cases);
        if (c.intAnswers) EXPECT_EQ(v, c.intValue);
        EXPECT_EQ(e->isBooleanResult(), c.intAnswers ? 1 : 0);
        // valueFormat returns an object the caller owns, or null when the result is boolean and
        // has no number format.
        std::unique_ptr<TqStValue> format(e->valueFormat());
        EXPECT_EQ(format == nullptr, c.intAnswers);
        storage.removeAll();
    }
}

TEST_F(ExprStorage, ReferencesEvaluateTheirTargetsAndCyclesAreRefused) {
    // B does not exist yet. setExpression only stores the text, and the reference is resolved,
    // without regard to case, when a value is asked for: 4+1 = 5, then 5*2 = 10.
    TqRsExpression* a = make(L"[_b]*2", L"A");
    make(L"{x}+1", L"B");
    g_exprX = 4;
    double v = 0;
    ASSERT_TRUE(a->getValue(v));
    EXPECT_EQ(v, 10.0);

    TqRsExpression* self = make(L"[_SELF]+1", L"Self");
    CString message;
    EXPECT_FALSE(self->isValid(&message));
    EXPECT_EQ(message, CString(L"Перекрёстная ссылка"));
}

TEST_F(ExprStorage, AReferenceBackThroughAnotherExpressionInOtherCaseIsACycle) {
    TqRsExpression* a = make(L"1", L"A");
    ASSERT_TRUE(a->isValid(nullptr));
    TqRsExpression* b = make(L"[_a]+1", L"B");
    ASSERT_TRUE(b->isValid(nullptr));
    // B already has a tree that points to A. The check for the new text must follow that tree back
    // to A and match the names without case, or the two would call each other without end.
    a->setExpression(L"[_B]+2");
    CString message;
    EXPECT_FALSE(a->isValid(&message));
    EXPECT_EQ(message, CString(L"Перекрёстная ссылка"));
    double v = 0;
    EXPECT_FALSE(a->getValue(v)) << "the new text has no tree and never gets one";
    // B's own tree is still there, but its target A has none, so the failure passes on to B.
    EXPECT_FALSE(b->getValue(v));
}

TEST_F(ExprStorage, ACycleThroughUnparsedExpressionsIsSeenAndNeverFollowed) {
    // As after reading: neither text has been parsed.
    TqRsExpression* a = make(L"[_B]", L"A");
    TqRsExpression* b = make(L"1", L"B");
    b->setExpression(L"[_A]");
    CString message;
    // Only A is asked, so B has to be parsed on the way for the cycle to show.
    EXPECT_FALSE(a->isValid(&message));
    EXPECT_EQ(message, CString(L"Перекрёстная ссылка"));
    double v = 0;
    EXPECT_FALSE(a->getValue(v));
    EXPECT_FALSE(b->getValue(v));
}

TEST_F(ExprStorage, AChainDeeperThanTheBoundFails) {
    // Ten links more than the bound allows: each expression refers to the next one and the last is
    // the constant 1.
    const int n = TqRsExpression::kMaxEvaluationDepth + 10;
    for (int i = 0; i < n; ++i) {
        CString name;
        name.Format(L"E%d", i);
        CString text;
        if (i + 1 < n)
            text.Format(L"[_E%d]+1", i + 1);
        else
            text = L"1";
        make(text, name);
    }
    double v = 0;
    EXPECT_FALSE(storage.at(0)->getValue(v));
    // Ten expressions remain from here to the end: the constant 1 and nine additions, which makes
    // 10 and stays well inside the bound.
    ASSERT_TRUE(storage.at(n - 10)->getValue(v));
    EXPECT_EQ(v, 10.0);
}

TEST_F(ExprStorage, LongTokensParse) {
    // 300 ones are about 1.1e299, still below the largest double of about 1.8e308, so only the
    // length of the token is on trial.
    CString digits(L'1', 300);
    CString name(L'д', 300);
    storage.propertyAppend(name);
    TqRsExpression* e = make(CString(L"{") + name + L"}+" + digits + L"-" + digits);
    CString message;
    EXPECT_TRUE(e->isValid(&message)) << message.str().size();
}

TEST_F(ExprStorage, NestingIsBounded) {
    const int deep = TqRsExpression::kMaxNestingDepth;
    // One bracket pair fewer than the bound is still accepted.
    TqRsExpression* fits = make(CString(L'(', deep - 1) + L"{x}" + CString(L')', deep - 1), L"F");
    g_exprX = 3;
    double v = 0;
    ASSERT_TRUE(fits->getValue(v));
    EXPECT_EQ(v, 3.0);
    // The bracket is also left open, which would normally report an unclosed bracket. The syntax
    // error shows that the nesting bound stops the parser first, before deep recursion can use up
    // the stack.
    TqRsExpression* hostile = make(CString(L'(', 100000) + L"1", L"H");
    CString message;
    EXPECT_FALSE(hostile->isValid(&message));
    EXPECT_EQ(message, CString(L"Синтаксическая ошибка"));
}

TEST_F(ExprStorage, NamesAndTypes) {
    TqRsExpression* e = storage.append(L"x");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->name(), CString(L"_x"));
    // Names carry a leading underscore, added when it is absent, and compare without case.
    // Renaming _x to _X therefore counts as success but keeps the stored spelling.
    EXPECT_TRUE(e->setName(L"_X"));
    EXPECT_EQ(e->name(), CString(L"_x"));
    TqRsExpression* other = storage.append(L"y");
    // X becomes _X, which is already taken by the first expression.
    EXPECT_FALSE(other->setName(L"X"));
    EXPECT_TRUE(other->setName(L"z"));
    EXPECT_EQ(other->name(), CString(L"_z"));
    EXPECT_FALSE(e->setName(L""));
    EXPECT_EQ(e->type(), TqSt::kValueDouble);
    EXPECT_FALSE(e->setType(TqSt::kValueString));
    EXPECT_FALSE(e->setType(TqSt::kValueInteger));
    EXPECT_TRUE(e->setType(TqSt::kValueVolume));
    EXPECT_EQ(e->type(), TqSt::kValueVolume);

    e->setExpression(L"pi*2");
    ASSERT_TRUE(e->isValid(nullptr));
    // A text that differs from the current one in case alone is treated as unchanged, so the old
    // spelling stays.
    e->setExpression(L"PI*2");
    EXPECT_EQ(e->expression(), CString(L"pi*2"));
}

TEST(Expression, ANewExpressionHasNoNameOwnerOrValue) {
    TqRsExpression e;
    CString message = L"kept";
    // With an empty text isValid returns false and leaves the message alone, so callers cannot
    // count on a reason being given.
    EXPECT_FALSE(e.isValid(&message));
    EXPECT_EQ(message, CString(L"kept"));
    e.setExpression(L"1+1");
    double v = 0;
    // Even a constant text gives no value while the expression has no storage, and a name cannot
    // be set either.
    EXPECT_FALSE(e.getValue(v));
    EXPECT_FALSE(e.setName(L"n"));
    std::unique_ptr<TqStValue> format(e.valueFormat());
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->valueType(), TqSt::kValueDouble);
    EXPECT_TRUE(format->name().IsEmpty());
}

TEST_F(ExprStorage, ACopyCarriesTheParsedTree) {
    TqRsExpression* e = make(L"2*3");
    // isValid builds the tree, so there is something to copy before the copy is made.
    ASSERT_TRUE(e->isValid(nullptr));
    TqRsExpression copy(*e);
    double v = 0;
    ASSERT_TRUE(copy.getValue(v));
    EXPECT_EQ(v, 6.0);
}

TEST_F(ExprStorage, StorageNamesAndProperties) {
    ASSERT_NE(storage.append(L"x"), nullptr);
    // The names x and _X lead to the same key, and append signals the clash with null.
    EXPECT_EQ(storage.append(L"_X"), nullptr);
    EXPECT_EQ(storage.append(L""), nullptr);
    EXPECT_EQ(storage.at(L"_X"), storage.at(0));
    EXPECT_TRUE(storage.isExist(L"_x"));
    EXPECT_FALSE(storage.propertyAppend(L"X"));
    EXPECT_EQ(storage.propertyCount(), 1);
    EXPECT_TRUE(storage.propertyIsExist(L"X"));
    // Removing by an index outside the list does nothing, and so does removeLast on an empty
    // storage further down.
    storage.removeAt(5);
    EXPECT_EQ(storage.count(), 1);
    storage.removeAt(L"_X");
    EXPECT_EQ(storage.count(), 0);
    storage.removeLast();
    EXPECT_EQ(storage.count(), 0);
}

TEST_F(ExprStorage, CalculateValue) {
    make(L"{x}*{x}", L"sq");
    g_exprX = 3;
    // The variant goes in with one value and comes out replaced by 3*3 = 9 as VT_R8.
    COleVariant v(1.5);
    EXPECT_TRUE(storage.calculateValue(L"_SQ", v));
    EXPECT_EQ(v.vt, VT_R8);
    EXPECT_EQ(v.dblVal, 9.0);
    // The same variant passes through an unknown name and a failing evaluation, and keeps its 2.5
    // in both.
    COleVariant untouched(2.5);
    EXPECT_FALSE(storage.calculateValue(L"_none", untouched));
    make(L"{x}/0", L"bad");
    EXPECT_FALSE(storage.calculateValue(L"_bad", untouched));
    EXPECT_EQ(untouched.dblVal, 2.5);
}

TEST_F(ExprStorage, ACopyOwnsItsOwnExpressions) {
    make(L"1", L"a");
    make(L"[_a]+1", L"b");
    TqDbExpressionStorage copy(storage);
    ASSERT_EQ(copy.count(), 2);
    EXPECT_NE(copy.at(0), storage.at(0));
    // Each copied expression must point to the new storage, because references are looked up
    // through the owner. Otherwise the copy would keep using expressions of the original.
    EXPECT_EQ(copy.at(1)->storage(), &copy);
    EXPECT_EQ(copy.expressionGetValueFunc(), &exprTestValue);
    copy.removeAt(0);
    EXPECT_EQ(storage.count(), 2);
    double v = 0;
    EXPECT_TRUE(storage.at(1)->getValue(v));
    EXPECT_EQ(v, 2.0);
    EXPECT_FALSE(copy.at(0)->getValue(v)) << "the copy's reference has no target";
}

TEST_F(ExprStorage, FilingRoundTripsByteForByte) {
    TqRsExpression* a = make(L"{x}+1", L"a");
    a->setDescription(L"Описание");
    a->setType(TqSt::kValueArea);
    make(L"[_a]*2", L"b");
    make(L"2>1", L"c");
    storage.propertyAppend(L"Длина");
    ZcDbDwgFiler first;
    ASSERT_EQ(storage.dwgOutFields(&first), Zcad::eOk);
    first.rewind();
    TqDbExpressionStorage read;
    ASSERT_EQ(read.dwgInFields(&first), Zcad::eOk);
    // Reading has to consume exactly what was written; leftover bytes would shift whatever is
    // filed behind the storage.
    EXPECT_TRUE(first.atEnd());
    ASSERT_EQ(read.count(), 3);
    EXPECT_EQ(read.at(0)->description(), CString(L"Описание"));
    EXPECT_EQ(read.at(0)->type(), TqSt::kValueArea);
    EXPECT_EQ(read.propertyCount(), 2);
    ZcDbDwgFiler second;
    ASSERT_EQ(read.dwgOutFields(&second), Zcad::eOk);
    // Writing the storage that was read must give the same record, which also covers fields that
    // are not compared one by one.
    EXPECT_SAME_RECORD(second.bytes(), first.bytes());
    // The callback is a function pointer and does not travel with the record, so it has to be set
    // again before fields can be fetched. With x = 1 the result is (1+1)*2 = 4.
    read.setExpressionGetValueFunc(&exprTestValue);
    g_exprX = 1;
    double v = 0;
    ASSERT_TRUE(read.at(1)->getValue(v));
    EXPECT_EQ(v, 4.0);
}

TEST_F(ExprStorage, ANewerExpressionVersionIsRefused) {
    ZcDbDwgFiler f;
    f.writeUInt32(2);
    f.rewind();
    TqRsExpression* e = make(L"1");
    // The version is checked before the text is touched, so a refused record leaves the expression
    // as it was.
    EXPECT_EQ(e->dwgInFields(&f), Zcad::eMakeMeProxy);
    EXPECT_EQ(e->expression(), CString(L"1"));
}

TEST_F(Drawing, ExpressionStorageRegistersWithItsTexts) {
    ZcRxClass* cls = zcrxFindZcRxClass(L"TqDbExpressionStorage");
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(cls->parentName(), L"TqDbStyleObject");
    EXPECT_STREQ(cls->dxfName(), L"TQSDBEXPRESSIONSTORAGE");
    EXPECT_EQ(cls->proxyFlags(), 1);
    const std::wstring app = cls->appName();
    EXPECT_NE(app.find(L"Product Desc:     Класс для хранения выражений"), std::wstring::npos);
    EXPECT_NE(app.find(L"Velmora"), std::wstring::npos);
    // The application text lines up its columns with spaces; a tab in it would be a change to the
    // registered text.
    EXPECT_EQ(app.find(L'\t'), std::wstring::npos);
    // create returns an object the caller owns, and the cast confirms that the registered class
    // makes the right type.
    std::unique_ptr<ZcRxObject> made(cls->create());
    ASSERT_NE(TqDbExpressionStorage::cast(made.get()), nullptr);
}

}  // namespace
