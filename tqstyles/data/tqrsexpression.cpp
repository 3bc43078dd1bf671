/*
 * Parses a formula text into a tree and evaluates the tree to a floating-point number. isValid
 * drives a recursive descent parser: getToken leaves the current token in mutable members, and
 * exprPrior7 down to exprPrior1, one level for each operator rank, read those members and build
 * nodes, folding constant parts on the way. The tree is cached; a new text drops it, and getValue
 * parses again on demand. Fields are resolved through callbacks and data managers, other
 * expressions through the owning storage, and the references met while parsing serve to find
 * cycles. Filing keeps the texts and the type but not the tree.
 */
#include "tqstyles/tqrsexpression.h"

#include <cmath>
#include <cstring>
#include <cwchar>
#include <limits>
#include <set>

#include "tqbase/tqbsfiling.h"
#include "com/colevariant.h"
#include "tqstyles/tqdbdatapropertyset.h"
#include "tqstyles/tqdbexpressionstorage.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "tqstyles/tqstobjectdatamanager.h"
#include "tqstyles/tqstsemanticdatamanager.h"
#include "tqutilities/tqutentities.h"
#include "wincore/textcase.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

// Threshold below which a denominator counts as 0. The cosine of PI/2 comes out in doubles as
// about 6e-17, so without it SEC(PI/2) would give a number near 1.6e16 instead of an error.
constexpr double kExpressionEpsilon = 1e-10;
constexpr double kExpressionPi = 3.141592653589793;

// These texts are put in m_error by the parser and the calculations; isValid hands the last one to
// its caller.
const wchar_t* const kExprSyntaxError = L"Синтаксическая ошибка";
const wchar_t* const kExprBadToken = L"Недопустимая лексема";
const wchar_t* const kExprUnclosed = L"Не закрыта скобка";
const wchar_t* const kExprFunctionUse = L"Ошибка использования функции";
const wchar_t* const kExprCrossReference = L"Перекрёстная ссылка";
const wchar_t* const kExprBadArgument = L"Недопустимый аргумент функции";
const wchar_t* const kExprDivisionByZero = L"Деление на нуль";

// One row of the keyword table; isLetter compares a whole word with it, ignoring case.
struct ExpressionKeyword {
    const wchar_t* word;
    TqRsExpression::TokenType token;
};

// Codes 12 to 44 and 56 to 63 follow the order of the names here.
const ExpressionKeyword kExpressionKeywords[] = {
    {L"PI", TqRsExpression::kPi},
    {L"Истина", TqRsExpression::kTrue},
    {L"Ложь", TqRsExpression::kFalse},
    {L"ACOS", TqRsExpression::kAcos},
    {L"ABS", TqRsExpression::kAbs},
    {L"ASIN", TqRsExpression::kAsin},
    {L"ATAN", TqRsExpression::kAtan},
    {L"CEIL", TqRsExpression::kCeil},
    {L"COS", TqRsExpression::kCos},
    {L"SEC", TqRsExpression::kSec},
    {L"COSH", TqRsExpression::kCosh},
    {L"SECH", TqRsExpression::kSech},
    {L"DEG2GRAD", TqRsExpression::kDeg2Grad},
    {L"DEG2RAD", TqRsExpression::kDeg2Rad},
    {L"EXP", TqRsExpression::kExp},
    {L"FLOOR", TqRsExpression::kFloor},
    {L"GRAD2DEG", TqRsExpression::kGrad2Deg},
    {L"GRAD2RAD", TqRsExpression::kGrad2Rad},
    {L"LOG", TqRsExpression::kLog},
    {L"LOG10", TqRsExpression::kLog10},
    {L"POW10", TqRsExpression::kPow10},
    {L"RAD2DEG", TqRsExpression::kRad2Deg},
    {L"RAD2GRAD", TqRsExpression::kRad2Grad},
    {L"ROUND", TqRsExpression::kRound},
    {L"SIN", TqRsExpression::kSin},
    {L"CSC", TqRsExpression::kCsc},
    {L"SINH", TqRsExpression::kSinh},
    {L"CSCH", TqRsExpression::kCsch},
    {L"SQR", TqRsExpression::kSqr},
    {L"SQRT", TqRsExpression::kSqrt},
    {L"TAN", TqRsExpression::kTan},
    {L"COT", TqRsExpression::kCot},
    {L"TANH", TqRsExpression::kTanh},
    {L"COTH", TqRsExpression::kCoth},
    {L"НЕ", TqRsExpression::kNot},
    {L"TRUNC", TqRsExpression::kTrunc},
    {L"ATAN2", TqRsExpression::kAtan2},
    {L"FMOD", TqRsExpression::kFmod},
    {L"POW", TqRsExpression::kPow},
    {L"И", TqRsExpression::kAnd},
    {L"ИЛИ", TqRsExpression::kOr},
    {L"MIN", TqRsExpression::kMin},
    {L"MAX", TqRsExpression::kMax},
    {L"ЕСЛИ", TqRsExpression::kIf},
};

// A range test on the token codes, so a new one-argument function must get a code between these
// two. Outside the range exprPrior2 would not see it as a call, and calcTree would not compute it.
bool isOneArgumentExpressionFunction(TqRsExpression::TokenType t) {
    return t >= TqRsExpression::kAcos && t <= TqRsExpression::kTrunc;
}
// kIf stays outside this range because it takes three arguments and has branches of its own in the
// parser and in calcTree.
bool isTwoArgumentExpressionFunction(TqRsExpression::TokenType t) {
    return t >= TqRsExpression::kAtan2 && t <= TqRsExpression::kMax;
}
// Letters are told by their case mappings (ICU's, the same on every machine)
// rather than by the process locale, so Cyrillic keywords read everywhere.
bool isExpressionLetter(wchar_t c) {
    // A character without case, such as an underscore or a digit, does not count as a letter.
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || wc::toUpper(c) != wc::toLower(c);
}
bool isExpressionLetterOrDigit(wchar_t c) {
    return isExpressionLetter(c) || (c >= L'0' && c <= L'9');
}
// An unordered value (NaN) counts as not 0.
bool expressionTruth(double x) {
    return !(x == 0.0);
}

}  // namespace

// ---- tree

using ExprNode = TqRsExpression::Node;

TqRsExpression::TqRsExpressionTree::TqRsExpressionTree(const TqRsExpressionTree& other) {
    deepCopyNode(m_root, other.m_root);
}

TqRsExpression::TqRsExpressionTree& TqRsExpression::TqRsExpressionTree::operator=(
    const TqRsExpressionTree& other) {
    // Without this test a self-assignment would delete the tree it is about to copy.
    if (this == &other) return *this;
    deleteTree();
    deepCopyNode(m_root, other.m_root);
    return *this;
}

TqRsExpression::TqRsExpressionTree::~TqRsExpressionTree() {
    deleteTree();
}

// The new node takes over both children: deleteSubtree on it frees them too, so a child must not
// be hung under two parents.
ExprNode* TqRsExpression::TqRsExpressionTree::createNode(TokenType kind, ExprNode* left,
                                                         ExprNode* right) {
    ExprNode* node = new ExprNode;
    node->kind = kind;
    node->left = left;
    node->right = right;
    return node;
}

ExprNode* TqRsExpression::TqRsExpressionTree::createNode(TokenType kind, double value,
                                                         ExprNode* left, ExprNode* right) {
    ExprNode* node = createNode(kind, left, right);
    node->value = value;
    return node;
}

ExprNode* TqRsExpression::TqRsExpressionTree::createNode(TokenType kind, const wchar_t* name,
                                                         ExprNode* left, ExprNode* right) {
    ExprNode* node = createNode(kind, left, right);
    // A null name becomes an empty text, not a null pointer, so the node still counts as named
    // when it is copied. The node owns the array.
    const std::size_t n = name ? std::wcslen(name) : 0;
    node->name = new wchar_t[n + 1];
    if (n) std::wmemcpy(node->name, name, n);
    node->name[n] = L'\0';
    return node;
}

void TqRsExpression::TqRsExpressionTree::deepCopyNode(ExprNode*& target, const ExprNode* source) {
    if (!source) {
        target = nullptr;
        return;
    }
    // The presence of a name picks the overload. The named one takes no value, which is why the
    // value is copied separately afterwards.
    target = source->name ? createNode(source->kind, source->name, nullptr, nullptr)
                          : createNode(source->kind, source->value, nullptr, nullptr);
    target->value = source->value;
    deepCopyNode(target->left, source->left);
    deepCopyNode(target->right, source->right);
}

// Frees children before their parent and sets the caller's pointer to null through the reference.
// Null is accepted, so a second call on the same pointer does nothing.
void TqRsExpression::TqRsExpressionTree::deleteSubtree(ExprNode*& node) {
    if (!node) return;
    deleteSubtree(node->left);
    deleteSubtree(node->right);
    delete[] node->name;
    delete node;
    node = nullptr;
}

void TqRsExpression::TqRsExpressionTree::setRoot(ExprNode* node) {
    // Setting the root already held must not reach deleteTree, which would free the very node
    // being stored. Otherwise the tree takes over the new node and frees the old tree.
    if (node == m_root) return;
    deleteTree();
    m_root = node;
}

void TqRsExpression::TqRsExpressionTree::deleteTree() {
    deleteSubtree(m_root);
}

// ---- expression

TqRsExpression::TqRsExpression() : TqRsObject(nullptr), m_type(TqSt::kValueDouble) {}

// The name is stored as given, without the leading underscore that setName adds. A null pointer
// leaves it empty, and isValid refuses an expression without a name.
TqRsExpression::TqRsExpression(const CString* name, ZcDbObject* owner)
    : TqRsObject(owner), m_type(TqSt::kValueDouble) {
    if (name) m_name = *name;
}

// The tree is copied node by node, so the copies share nothing. The token state and the parsing
// and evaluating marks are not carried over: they belong to a run in progress on the other object.
TqRsExpression::TqRsExpression(const TqRsExpression& other)
    : TqRsObject(other),
      m_name(other.m_name),
      m_description(other.m_description),
      m_expression(other.m_expression),
      m_type(other.m_type),
      m_tree(other.m_tree),
      m_references(other.m_references) {}

// The name is taken over without the search for a namesake that setName makes in the storage.
TqRsExpression& TqRsExpression::operator=(const TqRsExpression& other) {
    assertWriteEnabled();
    if (this == &other) return *this;
    TqRsObject::operator=(other);
    m_name = other.m_name;
    m_description = other.m_description;
    m_expression = other.m_expression;
    m_type = other.m_type;
    m_tree = other.m_tree;
    m_references = other.m_references;
    return *this;
}

TqRsExpression::~TqRsExpression() = default;

CString TqRsExpression::name() const {
    assertReadEnabled();
    return m_name;
}

CString TqRsExpression::description() const {
    assertReadEnabled();
    return m_description;
}

CString TqRsExpression::expression() const {
    assertReadEnabled();
    return m_expression;
}

// Needs an owning storage, since uniqueness is checked there. "Area" is stored as "_Area"; if the
// name already held differs from it in case alone, the answer is true and the stored spelling
// stays.
bool TqRsExpression::setName(const CString& name) {
    assertWriteEnabled();
    if (name.IsEmpty() || !storage()) return false;
    CString wanted = name;
    if (wanted.GetAt(0) != L'_') wanted = CString(L"_") + wanted;
    // Has to come before the storage lookup, which would find this very expression under its own
    // name and refuse it.
    if (wanted.CompareNoCase(m_name) == 0) return true;
    if (storage()->at(wanted)) return false;
    m_name = wanted;
    return true;
}

void TqRsExpression::setDescription(const CString& description) {
    assertWriteEnabled();
    m_description = description;
}

void TqRsExpression::setExpression(const CString& text) {
    assertWriteEnabled();
    if (text.CompareNoCase(m_expression) == 0) return;
    m_expression = text;
    // The old tree belongs to the old text. With no root, getValue and isBooleanResult parse anew;
    // m_references keeps the old names until that parse.
    m_tree.deleteTree();
}

TqSt::ValueType TqRsExpression::type() const {
    assertReadEnabled();
    return m_type;
}

bool TqRsExpression::setType(TqSt::ValueType type) {
    assertWriteEnabled();
    // Refused types leave the old one in place. The type does not take part in the calculation,
    // which is done in doubles throughout; valueFormat uses it to pick the format.
    if (type == TqSt::kValueInteger || type == TqSt::kValueString) return false;
    m_type = type;
    return true;
}

TqDbExpressionStorage* TqRsExpression::storage() const {
    // An unchecked cast: the owner must be a TqDbExpressionStorage or null. Callers here test for
    // null, because an expression may have no owner.
    return static_cast<TqDbExpressionStorage*>(ownerDbObject());
}

// ---- tokens

bool TqRsExpression::isDelim() const {
    const int n = m_expression.GetLength();
    const wchar_t c = m_expression.GetAt(m_position);
    // Past the end the next character reads as zero, so a ">" that closes the text is taken as a
    // plain kGt.
    const wchar_t next = m_position + 1 < n ? m_expression.GetAt(m_position + 1) : L'\0';
    TokenType t = kEnd;
    int length = 1;
    switch (c) {
        case L'(':
            t = kOpen;
            break;
        case L')':
            t = kClose;
            break;
        case L',':
            t = kComma;
            break;
        case L'+':
            t = kPlus;
            break;
        case L'-':
            t = kMinus;
            break;
        case L'*':
            t = kMul;
            break;
        case L'/':
            t = kDiv;
            break;
        case L'^':
            t = kPower;
            break;
        case L'=':
            t = kEq;
            break;
        case L'!':
            // A lone "!" is no operator; returning here leaves position and token untouched, and
            // getToken reports a bad token.
            if (next != L'=') return false;
            t = kNe;
            length = 2;
            break;
        case L'>':
            // The longer operator wins: ">=" is consumed as one token of length 2, since a
            // separate "=" would be read as a second comparison.
            t = next == L'=' ? kGe : kGt;
            length = next == L'=' ? 2 : 1;
            break;
        case L'<':
            t = next == L'=' ? kLe : kLt;
            length = next == L'=' ? 2 : 1;
            break;
        default:
            return false;
    }
    // Written after a match alone, so that on failure the next reader starts from the same
    // position.
    m_token = t;
    m_position += length;
    return true;
}

bool TqRsExpression::isPoint() const {
    return m_position < m_expression.GetLength() && m_expression.GetAt(m_position) == L'.';
}

bool TqRsExpression::isDigit() const {
    const int n = m_expression.GetLength();
    auto digitAt = [&](int i) {
        return i < n && m_expression.GetAt(i) >= L'0' && m_expression.GetAt(i) <= L'9';
    };
    // A number must start with a digit, so ".5" is refused while "3." is read as 3. There is no
    // exponent form: "1e5" gives the number 1 and then the unknown word "e5", a bad token.
    if (!digitAt(m_position)) return false;
    const int start = m_position;
    while (digitAt(m_position)) ++m_position;
    if (isPoint()) {
        ++m_position;
        while (digitAt(m_position)) ++m_position;
    }
    // For "12.5" at position 0 the digits run to 2, the point moves to 3 and the last digit to 4,
    // giving a text of four characters.
    m_tokenText = CString(m_expression.GetString() + start, m_position - start);
    // Digits and "." only: the C locale's conversion is exact for them.
    std::wstring digits = m_tokenText.str();
    m_tokenValue = std::wcstod(digits.c_str(), nullptr);
    m_token = kNumber;
    return true;
}

bool TqRsExpression::isLetter() const {
    const int n = m_expression.GetLength();
    const wchar_t c = m_expression.GetAt(m_position);
    if (c == L'{' || c == L'[') {
        const wchar_t close = c == L'{' ? L'}' : L']';
        // The first closing bracket ends the name, so a name cannot contain its own closing
        // bracket. What stands between the brackets is taken as it is, spaces included.
        const int end = m_expression.Find(close, m_position + 1);
        if (end < 0) return false;
        const CString name(m_expression.GetString() + m_position + 1, end - m_position - 1);
        TqDbExpressionStorage* owner = storage();
        // Names can be checked in the storage alone, so an expression without an owner may use
        // numbers and functions but neither fields nor references.
        if (!owner) return false;
        if (c == L'{') {
            // A field must be known to one of the three sources when the text is parsed; an
            // unknown name fails as a bad token, not at evaluation.
            if (!owner->propertyIsExist(name) && !owner->semanticDataPropertyIsExist(name) &&
                !owner->objectDataPropertyIsExist(name))
                return false;
            m_token = kField;
        } else {
            if (!owner->at(name)) return false;
            m_token = kReference;
        }
        m_tokenText = name;
        m_position = end + 1;
        return true;
    }
    if (!isExpressionLetter(c)) return false;
    int end = m_position + 1;
    while (end < n && isExpressionLetterOrDigit(m_expression.GetAt(end))) ++end;
    // The whole run of letters and digits is taken before the comparison, so "SINH" is not read as
    // SIN followed by H, and "ATAN2" and "LOG10" keep their digits.
    const CString word(m_expression.GetString() + m_position, end - m_position);
    for (const ExpressionKeyword& k : kExpressionKeywords) {
        if (word.CompareNoCase(k.word) == 0) {
            m_token = k.token;
            m_tokenText = word;
            m_position = end;
            return true;
        }
    }
    return false;
}

// Skips spaces alone; a tab or a line break is a bad token. The end of the text is a success with
// kEnd, and it is the grammar that decides whether the text may end there.
bool TqRsExpression::getToken() const {
    const int n = m_expression.GetLength();
    while (m_position < n && m_expression.GetAt(m_position) == L' ') ++m_position;
    m_tokenText.Empty();
    // Must precede the readers below: isDelim and isLetter look at the current character without
    // checking the length themselves.
    if (m_position >= n) {
        m_token = kEnd;
        return true;
    }
    if (isDelim() || isDigit() || isLetter()) return true;
    m_error = kExprBadToken;
    return false;
}

// ---- grammar

namespace {
// Deletes the partial tree of a failed parse step and reports the failure.
ExprNode* dropExpressionNodes(ExprNode* a, ExprNode* b = nullptr) {
    // The parameters are copies, so the caller's own pointers still hold the freed addresses.
    // Callers therefore return the null from here at once and do not touch those nodes again.
    TqRsExpression::TqRsExpressionTree::deleteSubtree(a);
    TqRsExpression::TqRsExpressionTree::deleteSubtree(b);
    return nullptr;
}
}  // namespace

// Reads one operand. Like the other levels, it starts with its first token already in m_token and
// on success leaves there the token that follows the operand.
ExprNode* TqRsExpression::exprPrior1() const {
    ExprNode* node = nullptr;
    switch (m_token) {
        case kNumber:
            node = TqRsExpressionTree::createNode(kNumber, m_tokenValue, nullptr, nullptr);
            break;
        case kPi:
            // PI becomes an ordinary number node, so PI/2 is folded while parsing.
            node = TqRsExpressionTree::createNode(kNumber, kExpressionPi, nullptr, nullptr);
            break;
        case kField:
            node =
                TqRsExpressionTree::createNode(kField, m_tokenText.GetString(), nullptr, nullptr);
            break;
        case kReference:
            // The name is recorded before the check, which walks the reference lists starting from
            // this one. For "_A" holding [_B] and "_B" holding [_A], the walk goes from "_A" to
            // "_B", meets "_A" in its list and fails.
            m_references.push_back(m_tokenText);
            if (!crossReferenceCheck()) {
                m_error = kExprCrossReference;
                return nullptr;
            }
            node = TqRsExpressionTree::createNode(kReference, m_tokenText.GetString(), nullptr,
                                                  nullptr);
            break;
        case kTrue:
            // Truth values get kBool and not kNumber. Folding looks for kNumber, so they are left
            // alone, and isBool can still tell them from 1 and 0.
            node = TqRsExpressionTree::createNode(kBool, 1.0, nullptr, nullptr);
            break;
        case kFalse:
            node = TqRsExpressionTree::createNode(kBool, 0.0, nullptr, nullptr);
            break;
        // Brackets leave no node of their own; the shape of the tree carries the grouping.
        case kOpen: {
            if (!getToken()) return nullptr;
            node = exprPrior7();
            if (!node) return nullptr;
            if (m_token != kClose) {
                m_error = kExprUnclosed;
                return dropExpressionNodes(node);
            }
            break;
        }
        default:
            m_error = kExprSyntaxError;
            return nullptr;
    }
    // Moves on to the token after the operand. If that one is bad the operand is freed too, since
    // nobody else holds it yet.
    if (!getToken()) return dropExpressionNodes(node);
    return node;
}

// Handles function calls and passes everything else to exprPrior1. Arguments are read by
// exprPrior7, so a comparison may stand as an argument without brackets.
ExprNode* TqRsExpression::exprPrior2() const {
    const TokenType kind = m_token;
    if (!isOneArgumentExpressionFunction(kind) && !isTwoArgumentExpressionFunction(kind) &&
        kind != kIf)
        return exprPrior1();
    // Checks the current token and moves past it. A wrong token gives the function error, while a
    // bad token after it keeps the message set by getToken.
    auto expect = [&](TokenType t) {
        if (m_token != t) {
            m_error = kExprFunctionUse;
            return false;
        }
        return getToken();
    };
    if (!getToken() || !expect(kOpen)) return nullptr;
    ExprNode* first = exprPrior7();
    if (!first) return nullptr;
    if (isOneArgumentExpressionFunction(kind)) {
        if (!expect(kClose)) return dropExpressionNodes(first);
        // The argument must be a truth value by its form: НЕ(1=1) is accepted and НЕ(1) is not.
        if (kind == kNot && !isBool(first)) {
            m_error = kExprFunctionUse;
            return dropExpressionNodes(first);
        }
        ExprNode* node = TqRsExpressionTree::createNode(kind, first, nullptr);
        // SQRT(16) is stored as the number 4. Folding can also fail: ACOS(2) yields null here, and
        // the error shows up in the parse.
        return first->kind == kNumber ? calcAndDel1(node) : node;
    }
    if (!expect(kComma)) return dropExpressionNodes(first);
    ExprNode* second = exprPrior7();
    if (!second) return dropExpressionNodes(first);
    if (kind != kIf) {
        if (!expect(kClose)) return dropExpressionNodes(first, second);
        if ((kind == kAnd || kind == kOr) && (!isBool(first) || !isBool(second))) {
            m_error = kExprFunctionUse;
            return dropExpressionNodes(first, second);
        }
        ExprNode* node = TqRsExpressionTree::createNode(kind, first, second);
        return first->kind == kNumber && second->kind == kNumber ? calcAndDel2(node) : node;
    }
    if (!expect(kComma)) return dropExpressionNodes(first, second);
    ExprNode* third = exprPrior7();
    if (!third) return dropExpressionNodes(first, second);
    // A node has two child links, so the second and third arguments hang under a kComma node;
    // calcAndDel3 and calcTree read them from there. From here on the pair owns both, and the
    // failure paths drop it instead of them.
    ExprNode* pair = TqRsExpressionTree::createNode(kComma, second, third);
    // Both branches must be truth values or both numbers. isBool relies on this when it looks at
    // one branch alone.
    if (isBool(second) != isBool(third)) {
        m_error = kExprFunctionUse;
        return dropExpressionNodes(first, pair);
    }
    if (m_token != kClose) {
        m_error = kExprUnclosed;
        return dropExpressionNodes(first, pair);
    }
    if (!getToken()) return dropExpressionNodes(first, pair);
    ExprNode* node = TqRsExpressionTree::createNode(kIf, first, pair);
    return first->kind == kNumber && second->kind == kNumber && third->kind == kNumber
               ? calcAndDel3(node)
               : node;
}

// Reads at most one sign, so "--2" is a syntax error. The sign binds tighter than the power, since
// exprPrior4 calls this level for its base: -2^2 is (-2)^2 and gives 4.
ExprNode* TqRsExpression::exprPrior3() const {
    if (m_token == kPlus || m_token == kMinus) {
        const bool negate = m_token == kMinus;
        if (!getToken()) return nullptr;
        ExprNode* operand = exprPrior2();
        if (!operand) return nullptr;
        // A negated constant stays a kNegate node and is not folded, nor is an operation over it;
        // such parts are computed at evaluation.
        return negate ? TqRsExpressionTree::createNode(kNegate, operand, nullptr) : operand;
    }
    return exprPrior2();
}

// Powers group from the left: 2^3^2 folds 2^3 to 8 first and then gives 64.
ExprNode* TqRsExpression::exprPrior4() const {
    ExprNode* left = exprPrior3();
    while (left && m_token == kPower) {
        if (!getToken()) return dropExpressionNodes(left);
        // An exponent may carry its own sign, so 2^-1 needs no brackets. The kNegate node around
        // the 1 then keeps the power from being folded.
        bool negate = false;
        if (m_token == kPlus || m_token == kMinus) {
            negate = m_token == kMinus;
            if (!getToken()) return dropExpressionNodes(left);
        }
        ExprNode* exponent = exprPrior2();
        if (!exponent) return dropExpressionNodes(left);
        if (negate) exponent = TqRsExpressionTree::createNode(kNegate, exponent, nullptr);
        // Worked out before the next statement puts the new node in left and hides the kind of the
        // base.
        const bool fold = left->kind == kNumber && exponent->kind == kNumber;
        left = TqRsExpressionTree::createNode(kPower, left, exponent);
        if (fold) left = calcAndDel2(left);
    }
    return left;
}

namespace {
// The loop shared by the three levels of binary operators. It reads an operand of the higher rank,
// then goes on while isOp returns an operator of this rank; kEnd means the token belongs to
// somebody else. Operands group from the left, so 8-3-2 is (8-3)-2, which is 3.
template <typename Next, typename IsOp, typename Fold, typename Advance>
ExprNode* parseExpressionLevel(Next next, IsOp isOp, Fold fold, bool folding, Advance advance) {
    ExprNode* left = next();
    while (left) {
        const TqRsExpression::TokenType op = isOp();
        if (op == TqRsExpression::kEnd) break;
        if (!advance()) return dropExpressionNodes(left);
        ExprNode* right = next();
        if (!right) return dropExpressionNodes(left);
        const bool both =
            left->kind == TqRsExpression::kNumber && right->kind == TqRsExpression::kNumber;
        left = TqRsExpression::TqRsExpressionTree::createNode(op, left, right);
        // The fold may return null, as for 1/0; the loop condition then ends the level and null
        // travels up as a failure.
        if (folding && both) left = fold(left);
    }
    return left;
}
}  // namespace

ExprNode* TqRsExpression::exprPrior5() const {
    return parseExpressionLevel(
        [this] { return exprPrior4(); },
        [this] { return m_token == kMul || m_token == kDiv ? m_token : kEnd; },
        [this](ExprNode* n) { return calcAndDel2(n); }, true, [this] { return getToken(); });
}

// Operands come from exprPrior5, which has already taken the products: in 2+3*4 the right operand
// arrives as 12, and the sum folds to 14.
ExprNode* TqRsExpression::exprPrior6() const {
    return parseExpressionLevel(
        [this] { return exprPrior5(); },
        [this] { return m_token == kPlus || m_token == kMinus ? m_token : kEnd; },
        [this](ExprNode* n) { return calcAndDel2(n); }, true, [this] { return getToken(); });
}

ExprNode* TqRsExpression::exprPrior7() const {
    // Brackets and calls nest through here: a bound keeps a hostile text
    // from exhausting the stack (and the evaluation of its tree likewise).
    if (m_parseDepth >= kMaxNestingDepth) {
        m_error = kExprSyntaxError;
        return nullptr;
    }
    // Raised and lowered around the level, whether it succeeds or returns null, so the count
    // matches the levels still open; isValid starts it from 0.
    ++m_parseDepth;
    // Comparisons have the lowest rank and group from the left: 3>2>1 compares the 1 from 3>2 with
    // 1 and gives 0. They are not folded, because a kNumber node would no longer be a truth value
    // to isBool.
    ExprNode* node =
        parseExpressionLevel([this] { return exprPrior6(); },
                             [this] { return m_token >= kEq && m_token <= kLe ? m_token : kEnd; },
                             [](ExprNode* n) { return n; }, false, [this] { return getToken(); });
    --m_parseDepth;
    return node;
}

// ---- folding

ExprNode* TqRsExpression::calcAndDel1(ExprNode* node) const {
    double value = 0.0;
    // On refusal the node goes with its operand and the message is already in m_error. On success
    // the same node is reused as the number, so the pointer held by the caller stays good.
    if (!calcFunction1(node->kind, node->left->value, value)) return dropExpressionNodes(node);
    TqRsExpressionTree::deleteSubtree(node->left);
    node->kind = kNumber;
    node->value = value;
    return node;
}

ExprNode* TqRsExpression::calcAndDel2(ExprNode* node) const {
    double value = 0.0;
    if (!calcFunction2(node->kind, node->left->value, node->right->value, value))
        return dropExpressionNodes(node);
    TqRsExpressionTree::deleteSubtree(node->left);
    TqRsExpressionTree::deleteSubtree(node->right);
    // The kind is overwritten last, after calcFunction2 has used it to choose the operation.
    node->kind = kNumber;
    node->value = value;
    return node;
}

ExprNode* TqRsExpression::calcAndDel3(ExprNode* node) const {
    // Cannot fail, unlike the other two. The value is taken first, because deleting the right
    // child frees the pair with both branches.
    const double value = calcFunction3(node->kind, node->left->value, node->right->left->value,
                                       node->right->right->value);
    TqRsExpressionTree::deleteSubtree(node->left);
    TqRsExpressionTree::deleteSubtree(node->right);
    node->kind = kNumber;
    node->value = value;
    return node;
}

// ---- functions

bool TqRsExpression::calcFunction1(TokenType kind, double x, double& value) const {
    // Sets the message and returns false in one step; value is then left as the caller had it. The
    // same function serves folding while parsing and the later evaluation.
    auto bad = [this] {
        m_error = kExprBadArgument;
        return false;
    };
    switch (kind) {
        case kNegate:
            value = -x;
            break;
        case kAcos:
            if (x < -1 || x > 1) return bad();
            value = std::acos(x);
            break;
        case kAbs:
            value = std::fabs(x);
            break;
        case kAsin:
            if (x < -1 || x > 1) return bad();
            value = std::asin(x);
            break;
        case kAtan:
            value = std::atan(x);
            break;
        case kCeil:
            value = std::ceil(x);
            break;
        case kCos:
            value = std::cos(x);
            // Rounding noise is cut to an exact 0, so that COS(PI/2)=0 holds under the exact
            // comparison of calcFunction2.
            if (std::fabs(value) < kExpressionEpsilon) value = 0.0;
            break;
        case kSec:
            if (std::fabs(std::cos(x)) < kExpressionEpsilon) return bad();
            value = 1.0 / std::cos(x);
            break;
        case kCosh:
            value = std::cosh(x);
            break;
        case kSech:
            if (std::cosh(x) < kExpressionEpsilon) return bad();
            value = 1.0 / std::cosh(x);
            break;
        case kDeg2Grad:
            // A full circle is 400 grads or 360 degrees: 90 degrees give 100 grads.
            value = x * 400.0 / 360.0;
            break;
        case kDeg2Rad:
            value = x * kExpressionPi / 180.0;
            break;
        case kExp:
            value = std::exp(x);
            break;
        case kFloor:
            value = std::floor(x);
            break;
        case kGrad2Deg:
            value = x * 360.0 / 400.0;
            break;
        case kGrad2Rad:
            // Half a circle is 200 grads, so 200 gives PI.
            value = x * kExpressionPi / 200.0;
            break;
        case kLog:
            // Written as a negation so that NaN is refused along with 0 and negative numbers.
            if (!(x > 0)) return bad();
            value = std::log(x);
            break;
        case kLog10:
            if (!(x > 0)) return bad();
            value = std::log10(x);
            break;
        case kPow10:
            value = std::pow(x, 10.0);
            break;
        case kRad2Deg:
            value = x * 180.0 / kExpressionPi;
            break;
        case kRad2Grad:
            value = x * 200.0 / kExpressionPi;
            break;
        case kRound:
            // Halves go up, towards positive infinity: 2.5 gives 3 and -2.5 gives -2, where
            // std::round would give -3.
            value = std::floor(x + 0.5);
            break;
        case kSin:
            value = std::sin(x);
            break;
        case kCsc:
            if (std::fabs(std::sin(x)) < kExpressionEpsilon) return bad();
            value = 1.0 / std::sin(x);
            break;
        case kSinh:
            value = std::sinh(x);
            break;
        case kCsch:
            if (std::fabs(std::sinh(x)) < kExpressionEpsilon) return bad();
            value = 1.0 / std::sinh(x);
            break;
        case kSqr:
            value = x * x;
            break;
        case kSqrt:
            if (x < 0) return bad();
            value = std::sqrt(x);
            break;
        case kTan:
            if (std::fabs(std::cos(x)) < kExpressionEpsilon) return bad();
            value = std::sin(x) / std::cos(x);
            break;
        case kCot: {
            if (std::fabs(std::cos(x)) < kExpressionEpsilon) return bad();
            const double t = std::sin(x) / std::cos(x);
            if (std::fabs(t) < kExpressionEpsilon) return bad();
            value = 1.0 / t;
            break;
        }
        case kTanh:
            value = std::tanh(x);
            break;
        case kCoth:
            if (std::fabs(std::tanh(x)) < kExpressionEpsilon) return bad();
            value = 1.0 / std::tanh(x);
            break;
        case kNot:
            // NaN is not equal to 0 and so gives 0 here, in line with expressionTruth, which takes
            // it for true.
            value = x == 0.0 ? 1.0 : 0.0;
            break;
        case kTrunc: {
            // Outside the 32-bit range (or unordered) there is no integer to give.
            const double t = std::trunc(x);
            if (!(t >= static_cast<double>(std::numeric_limits<std::int32_t>::min()) &&
                  t <= static_cast<double>(std::numeric_limits<std::int32_t>::max())))
                return bad();
            // The range test above has to come first, as converting a double outside the range to
            // an integer is undefined in C++. The way through an integer also turns a negative
            // zero into a plain 0.
            value = static_cast<double>(static_cast<std::int32_t>(t));
            break;
        }
        default:
            return bad();
    }
    return true;
}

bool TqRsExpression::calcFunction2(TokenType kind, double l, double r, double& value) const {
    switch (kind) {
        case kPlus:
            value = l + r;
            break;
        case kMinus:
            value = l - r;
            break;
        case kMul:
            value = l * r;
            break;
        case kDiv:
            // The test is for an exact 0 without the threshold used for the functions; a very
            // small divisor is divided by as usual.
            if (r == 0.0) {
                m_error = kExprDivisionByZero;
                return false;
            }
            value = l / r;
            break;
        case kPower:
        case kPow:
            value = std::pow(l, r);
            break;
        case kEq:
            // Equality has no tolerance: 0.1+0.2=0.3 gives 0, since the two sides differ in the
            // last bits.
            value = l == r ? 1.0 : 0.0;
            break;
        case kNe:
            value = l == r ? 0.0 : 1.0;
            break;
        case kGt:
            value = l > r ? 1.0 : 0.0;
            break;
        case kLt:
            value = l < r ? 1.0 : 0.0;
            break;
        case kGe:
            value = l >= r ? 1.0 : 0.0;
            break;
        case kLe:
            value = l <= r ? 1.0 : 0.0;
            break;
        case kAtan2:
            // The first argument is the ordinate and the second the abscissa: ATAN2(1,0) is half
            // of PI.
            value = std::atan2(l, r);
            break;
        case kFmod:
            value = std::fmod(l, r);
            break;
        case kAnd:
            // Both operands arrive already computed, so a false left side does not spare the right
            // one from evaluation.
            value = l == 0.0 ? 0.0 : (expressionTruth(r) ? 1.0 : 0.0);
            break;
        case kOr:
            value = expressionTruth(l) || expressionTruth(r) ? 1.0 : 0.0;
            break;
        case kMin:
            // If either side is NaN the comparison is false and the second argument is returned;
            // kMax behaves alike.
            value = l < r ? l : r;
            break;
        case kMax:
            value = l > r ? l : r;
            break;
        default:
            m_error = kExprBadArgument;
            return false;
    }
    return true;
}

double TqRsExpression::calcFunction3(TokenType kind, double condition, double a, double b) {
    if (kind != kIf) return 0.0;
    // A condition of NaN counts as true and picks the first branch.
    return expressionTruth(condition) ? a : b;
}

// Judges by the form of the node and not by its value: the number 1 is not a truth value. A field
// or a reference is not one either, even if the expression referred to yields one.
bool TqRsExpression::isBool(const ExprNode* node) {
    if (!node) return false;
    switch (node->kind) {
        case kBool:
        case kNot:
        case kEq:
        case kNe:
        case kGt:
        case kLt:
        case kGe:
        case kLe:
        case kAnd:
        case kOr:
            return true;
        case kIf:
            // One branch is enough, as exprPrior2 refuses a call whose two branches differ in this
            // respect.
            return node->right && isBool(node->right->right);
        default:
            return false;
    }
}

// ---- references

bool TqRsExpression::crossReferenceCheck() const {
    TqDbExpressionStorage* owner = storage();
    // Without a storage the names lead nowhere, so no cycle can be followed.
    if (!owner) return true;
    // Keeps the walk finite when other expressions form a ring that does not pass through this
    // one, and spares a second visit to shared ones.
    std::set<const TqRsExpression*> visited;
    // Depth first through the reference lists; an expression never parsed
    // since it was read has an empty list, so it is parsed first.
    std::vector<const TqRsExpression*> pending{this};
    while (!pending.empty()) {
        const TqRsExpression* e = pending.back();
        pending.pop_back();
        if (!visited.insert(e).second) continue;
        // One that is in the middle of its own parse is not started again; the names it has
        // gathered so far are used. Each expression has its own token state, so parsing another
        // does not disturb the position here.
        if (e != this && !e->m_tree.root() && !e->m_parsing && !e->m_expression.IsEmpty())
            e->isValid(nullptr);
        const std::vector<CString> refs = e->m_references;
        for (const CString& r : refs)
            if (r.CompareNoCase(m_name) == 0) return false;
        // Pushed in reverse so that the first reference is popped first. Names the storage no
        // longer finds are passed over.
        for (auto it = refs.rbegin(); it != refs.rend(); ++it)
            if (const TqRsExpression* next = owner->at(*it)) pending.push_back(next);
    }
    return true;
}

// ---- parse and evaluation

bool TqRsExpression::isValid(CString* message) const {
    assertReadEnabled();
    // An empty name or text fails at once and leaves the caller's message untouched.
    if (m_name.IsEmpty() || m_expression.IsEmpty()) return false;
    // Reached when a cycle leads back here during the parse. Starting over would overwrite the
    // token state still in use, so the answer is whether an earlier tree exists.
    if (m_parsing) return m_tree.root() != nullptr;
    m_parsing = true;
    m_parseDepth = 0;
    const std::vector<CString> before = m_references;
    m_references.clear();
    m_position = 0;
    m_error.Empty();
    ExprNode* root = nullptr;
    if (getToken()) {
        // A text of nothing but spaces ends here, since it has no first operand to read.
        if (m_token == kEnd) {
            m_error = kExprSyntaxError;
        } else {
            root = exprPrior7();
            // The grammar stops at the first token it cannot use; something left over, as in "2 3"
            // or "(1))", makes the whole text wrong.
            if (root && m_token != kEnd) {
                m_error = kExprSyntaxError;
                // Also sets root to null, which sends the run into the failure branch below.
                TqRsExpressionTree::deleteSubtree(root);
            }
        }
    }
    m_parsing = false;
    if (!root) {
        // The names met stay known with the old ones, so that a cycle through
        // a text that failed is still seen by the expressions it names.
        for (const CString& r : before) {
            // With old names _A and _B and a new list holding _b, only _A is added, since case is
            // ignored.
            bool known = false;
            for (const CString& k : m_references) known = known || k.CompareNoCase(r) == 0;
            if (!known) m_references.push_back(r);
        }
        // A failed parse leaves m_tree as it was; the new tree is stored on success alone.
        if (message) *message = m_error;
        return false;
    }
    m_tree.setRoot(root);
    return true;
}

bool TqRsExpression::getValue(double& value) const {
    return getValueAtDepth(value, 0);
}

bool TqRsExpression::getValueAtDepth(double& value, int depth) const {
    assertReadEnabled();
    // The depth counts references followed from one expression to the next, not levels of the
    // tree. The evaluating mark stops an expression that is reached again through its own
    // references.
    if (depth > kMaxEvaluationDepth || m_evaluating) return false;
    if (m_expression.IsEmpty()) return false;
    if (!m_tree.root() && !isValid(nullptr)) return false;
    m_evaluating = true;
    double result = 0.0;
    // The result is held in ok instead of being returned directly, because the mark must be taken
    // off on failure too; left on, it would make later calls fail.
    const bool ok = calcTree(m_tree.root(), result, depth);
    m_evaluating = false;
    // The caller's variable is written on success alone.
    if (ok) value = result;
    return ok;
}

bool TqRsExpression::getValue(int& value) const {
    double d = 0.0;
    // Serves truth values and fails for a numeric formula. getValue has to run first: it parses if
    // needed, so the root exists when isBool looks at it.
    if (!getValue(d) || !isBool(m_tree.root())) return false;
    value = expressionTruth(d) ? 1 : 0;
    return true;
}

namespace {
// A value of another type, text for instance, counts as 0 and still succeeds, so it does not fail
// the formula that uses it.
bool expressionVariantNumber(const COleVariant& v, double& value) {
    if (v.vt == VT_I4)
        value = v.lVal;
    else if (v.vt == VT_R8)
        value = v.dblVal;
    else
        value = 0.0;
    return true;
}
}  // namespace

// Finds a field by the form of its name: "SD:" asks the semantic data of an object, "OD:" a
// property set, and a name with neither goes to the callback of the storage.
bool TqRsExpression::fieldValue(const CString& name, double& value) const {
    TqDbExpressionStorage* owner = storage();
    if (!owner) return false;
    COleVariant v;
    const bool semantic = name.Find(L"SD:") >= 0;
    if (semantic || name.Find(L"OD:") >= 0) {
        ::expressionGetDataObjectInfoFunc info = owner->expressionGetDataObjectInfoFunc();
        ZcDbObjectId object;
        // The object whose data is wanted is supplied by a callback of the storage; without a
        // callback or an object the field has no value and the evaluation fails.
        if (!info || !info(object) || object.isNull()) return false;
        ZcDbDatabase* db = tqdbGetDb();
        const CString rest = name.Mid(3);
        if (semantic) {
            if (!TqStSemanticDataManager::instance()->getValue(object, rest, v, db)) return false;
            return expressionVariantNumber(v, value);
        }
        // For "OD:Walls:Height" the rest is "Walls:Height" with the colon at 5, which gives the
        // set "Walls" and the property "Height".
        const int colon = rest.Find(L':');
        if (colon < 0) return false;
        const CString setName = rest.Left(colon);
        const CString property = rest.Mid(colon + 1);
        TqDbTreeNode* root = nullptr;
        const ZcDbObjectId rootId = TqStObjectDataManager::instance()->objectDataRoot(db);
        // A missing root or set counts as 0 and succeeds, unlike a missing object, which fails.
        if (rootId.isNull() || zcdbOpenObject(root, rootId, ZcDb::kForRead) != Zcad::eOk) {
            value = 0.0;
            return true;
        }
        const ZcDbObjectId setId = root->at(setName);
        // The root is closed before its result is tested, so neither way out leaves it open.
        root->close();
        if (setId.isNull()) {
            value = 0.0;
            return true;
        }
        bool registry = false;
        TqDbDataPropertySet* set = nullptr;
        // If the set cannot be opened, registry stays false and the object data manager is asked.
        // The set is closed again before a manager is called.
        if (zcdbOpenObject(set, setId, ZcDb::kForRead) == Zcad::eOk) {
            registry = set->isSemanticRegistry();
            set->close();
        }
        const bool ok =
            registry ? TqStSemanticDataManager::instance()->getValue(object, property, v, db)
                     : TqStObjectDataManager::instance()->getValue(object, setId, property, v);
        return ok && expressionVariantNumber(v, value);
    }
    ::expressionGetValueFunc fn = owner->expressionGetValueFunc();
    if (!fn || !fn(name, v, nullptr)) return false;
    return expressionVariantNumber(v, value);
}

bool TqRsExpression::calcTree(const ExprNode* node, double& value, int depth) const {
    if (!node) return false;
    switch (node->kind) {
        case kNumber:
        case kBool:
            value = node->value;
            return true;
        case kField:
            return fieldValue(CString(node->name), value);
        case kReference: {
            TqDbExpressionStorage* owner = storage();
            // The target is looked up by name at each evaluation instead of being kept as a
            // pointer, so a removed or renamed expression gives a failure and not a dangling
            // pointer.
            const TqRsExpression* target = owner ? owner->at(CString(node->name)) : nullptr;
            // The one place where the depth grows, so a chain of references runs into the limit
            // checked in getValueAtDepth.
            return target && target->getValueAtDepth(value, depth + 1);
        }
        case kIf: {
            // The two branches hang under the right child and the condition under the left. All
            // three are computed before the choice, so each of them must have a value.
            double second = 0.0, first = 0.0, condition = 0.0;
            if (!node->right || !calcTree(node->right->right, second, depth) ||
                !calcTree(node->right->left, first, depth) ||
                !calcTree(node->left, condition, depth))
                return false;
            value = calcFunction3(kIf, condition, first, second);
            return true;
        }
        default:
            break;
    }
    // kNegate is tested separately because its code lies outside the range of the named functions.
    if (node->kind == kNegate || isOneArgumentExpressionFunction(node->kind)) {
        double x = 0.0;
        return calcTree(node->left, x, depth) && calcFunction1(node->kind, x, value);
    }
    // Relies on the operators from kPlus to kLe having adjoining codes; a new binary operator
    // needs a code between them and a case in calcFunction2.
    if ((node->kind >= kPlus && node->kind <= kLe) || isTwoArgumentExpressionFunction(node->kind)) {
        double l = 0.0, r = 0.0;
        return calcTree(node->right, r, depth) && calcTree(node->left, l, depth) &&
               calcFunction2(node->kind, l, r, value);
    }
    return false;
}

TqStValue* TqRsExpression::valueFormat() const {
    // A truth value has no number format, hence null, which callers must expect. An expression
    // that does not parse counts as not boolean and gets the format of its type.
    if (isBooleanResult()) return nullptr;
    return tqstDefaultValue(m_type, m_name.GetString(), nullptr);
}

int TqRsExpression::isBooleanResult() const {
    assertReadEnabled();
    if (m_expression.IsEmpty()) return 0;
    // The answer needs a tree, so the text is parsed here if it has not been. A 0 may also mean an
    // empty or wrong text, not just a numeric result.
    if (!m_tree.root() && !isValid(nullptr)) return 0;
    return isBool(m_tree.root()) ? 1 : 0;
}

// ---- filing

Zcad::ErrorStatus TqRsExpression::dwgOutFields(ZcDbDwgFiler* filer) const {
    assertReadEnabled();
    // The version goes first so that the reader knows the layout before it meets the fields. Tree
    // and references are left out, as they can be rebuilt from the text.
    Zcad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    filer->writeString(m_name.GetString());
    filer->writeString(m_description.GetString());
    filer->writeString(m_expression.GetString());
    // The type takes a single byte, so its codes have to stay below 256 to come back unchanged.
    filer->writeUInt8(static_cast<std::uint8_t>(m_type & 0xFF));
    return filer->filerStatus();
}

Zcad::ErrorStatus TqRsExpression::dwgInFields(ZcDbDwgFiler* filer) {
    assertWriteEnabled();
    std::uint32_t version = 0;
    // A version that is refused returns before a field is touched, so the object keeps its former
    // contents.
    Zcad::ErrorStatus es = tqbsReadVersion(filer, version, kCurrentVersionNumber);
    if (es != Zcad::eOk) return es;
    if (version == 1) {
        // The order and the widths must match dwgOutFields exactly, because nothing in the stream
        // marks where a field begins.
        filer->readString(m_name.str());
        filer->readString(m_description.str());
        filer->readString(m_expression.str());
        std::uint8_t type = 0;
        filer->readUInt8(&type);
        m_type = static_cast<TqSt::ValueType>(type);
        // The old tree and names belong to the replaced text. Without a root, the next evaluation
        // parses the new one, and crossReferenceCheck does the same when it comes upon this
        // expression.
        m_tree.deleteTree();
        m_references.clear();
    }
    return filer->filerStatus();
}
