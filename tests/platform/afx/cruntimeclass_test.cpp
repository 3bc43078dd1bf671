/*
 * Checks the run-time class records that the CObject macros build: what a record holds, how kinds
 * follow the base classes, and how classes are found and created by name. The three sample classes
 * differ only in their macro: TqRtShape can be created, TqRtCircle can be serialized as well, and
 * TqRtAbstract has just its type record. The tests look them up by string, so a renamed class
 * needs its literals changed too.
 */
#include <gtest/gtest.h>

#include <memory>

#include "afx/afx.h"

namespace {

class TqRtShape : public CObject {
    DECLARE_DYNCREATE(TqRtShape)
};
class TqRtCircle : public TqRtShape {
    DECLARE_SERIAL(TqRtCircle)
};
class TqRtAbstract : public CObject {
    DECLARE_DYNAMIC(TqRtAbstract)
};

// The 4 is the schema number that the first test reads back from the record.
IMPLEMENT_DYNCREATE(TqRtShape, CObject)
IMPLEMENT_SERIAL(TqRtCircle, TqRtShape, 4)
IMPLEMENT_DYNAMIC(TqRtAbstract, CObject)

TEST(CRuntimeClass, RecordsNameSchemaAndBase) {
    const CRuntimeClass* c = RUNTIME_CLASS(TqRtCircle);
    EXPECT_STREQ(c->m_lpszClassName, "TqRtCircle");
    EXPECT_EQ(c->m_wSchema, 4u);
    EXPECT_EQ(c->m_pBaseClass, RUNTIME_CLASS(TqRtShape));
    EXPECT_EQ(c->m_nObjectSize, static_cast<int>(sizeof(TqRtCircle)));
    EXPECT_TRUE(c->IsSerializable());
    EXPECT_FALSE(RUNTIME_CLASS(TqRtShape)->IsSerializable());
}

TEST(CRuntimeClass, KindFollowsTheBaseChain) {
    TqRtCircle circle;
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(TqRtCircle)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(TqRtShape)));
    EXPECT_TRUE(circle.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(circle.IsKindOf(RUNTIME_CLASS(TqRtAbstract)));
    // The class has no pure virtual function, so a plain local object compiles; what it lacks is
    // creation through its record.
    TqRtAbstract dynamicOnly;
    EXPECT_EQ(dynamicOnly.GetRuntimeClass(), RUNTIME_CLASS(TqRtAbstract));
    EXPECT_FALSE(dynamicOnly.IsSerializable());
    TqRtShape shape;
    EXPECT_FALSE(shape.IsKindOf(RUNTIME_CLASS(TqRtCircle)));
    EXPECT_EQ(shape.GetRuntimeClass(), RUNTIME_CLASS(TqRtShape));
}

TEST(CRuntimeClass, CreatesByName) {
    // The caller owns the new object, hence the unique_ptr.
    std::unique_ptr<CObject> byWide(CRuntimeClass::CreateObject(L"TqRtCircle"));
    ASSERT_NE(byWide, nullptr);
    EXPECT_EQ(byWide->GetRuntimeClass(), RUNTIME_CLASS(TqRtCircle));
    std::unique_ptr<CObject> byNarrow(CRuntimeClass::CreateObject("TqRtShape"));
    ASSERT_NE(byNarrow, nullptr);
    EXPECT_EQ(byNarrow->GetRuntimeClass(), RUNTIME_CLASS(TqRtShape));
    EXPECT_EQ(CRuntimeClass::FromName(L"TqRtCircle"), RUNTIME_CLASS(TqRtCircle));
    // Unknown names, a dynamic-only class and a near miss in case give nothing.
    EXPECT_EQ(CRuntimeClass::CreateObject(L"TqRtNoSuch"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject(L"TqRtAbstract"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(L"tqrtcircle"), nullptr);
    // Called on the record itself, with no name lookup, so the refusal comes from the class and
    // not from the search.
    EXPECT_EQ(RUNTIME_CLASS(TqRtAbstract)->CreateObject(), nullptr);
}

TEST(CRuntimeClass, LibraryClassesAreListed) {
    for (const char* name : {"CObject", "CObArray", "CStringArray", "CDWordArray", "CFile",
                             "CFileException", "CArchiveException", "CMapStringToString"}) {
        EXPECT_NE(CRuntimeClass::FromName(name), nullptr) << name;
    }
    std::unique_ptr<CObject> array(CRuntimeClass::CreateObject(L"CStringArray"));
    ASSERT_NE(array, nullptr);
    EXPECT_TRUE(array->IsKindOf(RUNTIME_CLASS(CStringArray)));
}

TEST(CRuntimeClass, WithdrawnClassIsNoLongerFound) {
    static CRuntimeClass transient = {"TqRtTransient",        1,      1, nullptr,
                                      RUNTIME_CLASS(CObject), nullptr};
    {
        // The inner block bounds the registration: its constructor lists the record and its
        // destructor takes it off again, so the lookup after the brace must fail.
        AFX_CLASSINIT registration(&transient);
        EXPECT_EQ(CRuntimeClass::FromName("TqRtTransient"), &transient);
    }
    EXPECT_EQ(CRuntimeClass::FromName("TqRtTransient"), nullptr);
    // Taking one entry out must leave the others reachable.
    EXPECT_EQ(CRuntimeClass::FromName("TqRtCircle"), RUNTIME_CLASS(TqRtCircle));
}

}  // namespace
