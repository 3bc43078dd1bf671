#pragma once
// A named user formula over numbers, the values an object module supplies,
// the object's semantic and object data and other named expressions. The
// text is parsed once into a tree (constants folded on the way) and the tree
// is evaluated on request; parse errors come back as fixed texts, evaluation
// errors as a false answer.
#include <cstdint>

#include <vector>
#include "tqobjects/tqrsobject.h"
#include "tqstyles/tqstvalue.h"
#include "wincore/cstring.h"
#include "zrx/db.h"

class TqDbExpressionStorage;
class ZcDbDwgFiler;

class TqRsExpression : public TqRsObject {
public:
    static constexpr std::uint32_t kCurrentVersionNumber = 1;
    // Deeper chains of references than this fail to evaluate.
    static constexpr int kMaxEvaluationDepth = 256;
    // Deeper nesting of brackets and calls is a syntax error.
    static constexpr int kMaxNestingDepth = 200;

    enum TokenType : std::int32_t {
        kNumber = 0,
        kPi = 1,
        kField = 2,
        kReference = 3,
        kOpen = 4,
        kClose = 5,
        kComma = 6,
        kEnd = 7,
        kBool = 8,
        kTrue = 9,
        kFalse = 10,
        kNegate = 11,
        kAcos = 12,
        kAbs,
        kAsin,
        kAtan,
        kCeil,
        kCos,
        kSec,
        kCosh,
        kSech,
        kDeg2Grad,
        kDeg2Rad,
        kExp,
        kFloor,
        kGrad2Deg,
        kGrad2Rad,
        kLog,
        kLog10,
        kPow10,
        kRad2Deg,
        kRad2Grad,
        kRound,
        kSin,
        kCsc,
        kSinh,
        kCsch,
        kSqr,
        kSqrt,
        kTan,
        kCot,
        kTanh,
        kCoth,
        kNot,
        kTrunc = 44,
        kPlus = 45,
        kMinus,
        kMul,
        kDiv,
        kPower,
        kEq,
        kNe,
        kGt,
        kLt,
        kGe,
        kLe = 55,
        kAtan2 = 56,
        kFmod,
        kPow,
        kAnd,
        kOr,
        kMin,
        kMax = 62,
        kIf = 63
    };

    class TqRsExpressionTree {
    public:
        struct TqRsExpressionNode {
            double value = 0.0;
            wchar_t* name = nullptr;  // owned; field and reference leaves only
            TokenType kind = kNumber;
            TqRsExpressionNode* left = nullptr;
            TqRsExpressionNode* right = nullptr;
        };
        TqRsExpressionTree() = default;
        TqRsExpressionTree(const TqRsExpressionTree& other);
        TqRsExpressionTree& operator=(const TqRsExpressionTree& other);
        virtual ~TqRsExpressionTree();

        static TqRsExpressionNode* createNode(TokenType kind, TqRsExpressionNode* left,
                                              TqRsExpressionNode* right);
        static TqRsExpressionNode* createNode(TokenType kind, double value,
                                              TqRsExpressionNode* left, TqRsExpressionNode* right);
        static TqRsExpressionNode* createNode(TokenType kind, const wchar_t* name,
                                              TqRsExpressionNode* left, TqRsExpressionNode* right);
        static void deepCopyNode(TqRsExpressionNode*& target, const TqRsExpressionNode* source);
        static void deleteSubtree(TqRsExpressionNode*& node);
        void setRoot(TqRsExpressionNode* node);
        void deleteTree();
        TqRsExpressionNode* root() const { return m_root; }

    private:
        TqRsExpressionNode* m_root = nullptr;
    };
    using Node = TqRsExpressionTree::TqRsExpressionNode;

    TqRsExpression();
    TqRsExpression(const TqRsExpression& other);
    TqRsExpression& operator=(const TqRsExpression& other);
    ~TqRsExpression() override;

    CString name() const;
    CString description() const;
    CString expression() const;
    bool setName(const CString& name);
    void setDescription(const CString& description);
    void setExpression(const CString& text);
    TqSt::ValueType type() const;
    bool setType(TqSt::ValueType type);

    bool getValue(double& value) const;
    // Boolean expressions only.
    bool getValue(int& value) const;
    bool isValid(CString* message) const;
    TqDbExpressionStorage* storage() const;
    // Null for a boolean expression; else a new value the caller owns.
    TqStValue* valueFormat() const;
    int isBooleanResult() const;

    virtual Zcad::ErrorStatus dwgOutFields(ZcDbDwgFiler* filer) const;
    virtual Zcad::ErrorStatus dwgInFields(ZcDbDwgFiler* filer);

protected:
    friend class TqDbExpressionStorage;
    TqRsExpression(const CString* name, ZcDbObject* owner);

    // Parsing state lives in the (logically const) expression, as the tree does.
    bool getToken() const;
    bool isDelim() const;
    bool isDigit() const;
    bool isPoint() const;
    bool isLetter() const;
    Node* exprPrior1() const;
    Node* exprPrior2() const;
    Node* exprPrior3() const;
    Node* exprPrior4() const;
    Node* exprPrior5() const;
    Node* exprPrior6() const;
    Node* exprPrior7() const;
    bool calcTree(const Node* node, double& value, int depth) const;
    bool calcFunction1(TokenType kind, double x, double& value) const;
    bool calcFunction2(TokenType kind, double l, double r, double& value) const;
    static double calcFunction3(TokenType kind, double condition, double a, double b);
    Node* calcAndDel1(Node* node) const;
    Node* calcAndDel2(Node* node) const;
    Node* calcAndDel3(Node* node) const;
    bool crossReferenceCheck() const;
    static bool isBool(const Node* node);
    bool getValueAtDepth(double& value, int depth) const;
    bool fieldValue(const CString& name, double& value) const;

private:
    CString m_name;
    CString m_description;
    CString m_expression;
    TqSt::ValueType m_type;
    mutable TqRsExpressionTree m_tree;
    mutable std::vector<CString> m_references;
    mutable int m_position = 0;
    // Any length: long names and numbers are not cut.
    mutable CString m_tokenText;
    mutable TokenType m_token = kEnd;
    mutable double m_tokenValue = 0.0;
    mutable CString m_error;
    mutable bool m_parsing = false;
    mutable bool m_evaluating = false;
    mutable int m_parseDepth = 0;
};
