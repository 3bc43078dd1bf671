// The module's thirteen serialisable classes are in the class library's list
// as soon as the module is loaded: an archive that names one creates it.
#include <memory>
#include <string>

#include "records_testing.h"
#include "tqmathematics/tqgerecords.h"
#include "tqmathematics/tqgesurface.h"
#include "tqmathematics/tqgepolyline3dwitharc.h"
#include "tqmathematics/tqmathematicsentry.h"

using namespace recordstest;

namespace {

const char* const kClassNames[] = {
    "TqGeArc3d",         "TqGeFace",
    "TqGeLine3d",        "TqGePoint2d",
    "TqGePoint3d",       "TqGePolyline",
    "TqGePolyline2d",    "TqGePolyline2dWithArc",
    "TqGePolyline3d",    "TqGePolyline3dWithArc",
    "TqGeSurface",       "TqGeSurfaceFaces",
    "TqGeSurfacePoints",
};

// An object stream that names the class (new-class tag, schema, name) and
// then holds the object's own bytes.
Bytes namedObject(const std::string& name, const Bytes& body) {
    Bytes b = afxtest::bytesOf({0xFF, 0xFF, 0x01, 0x00});
    b.push_back(BYTE(name.size()));
    b.push_back(0);
    b.insert(b.end(), name.begin(), name.end());
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// The bytes of a default object of the class, as its Serialize writes them.
Bytes defaultBody(const CRuntimeClass* c) {
    std::unique_ptr<CObject> object(c->CreateObject());
    return storeBytes([&](CArchive& ar) { object->Serialize(ar); });
}

}  // namespace

TEST(RecordsRegistration, ThirteenClassesWithSchemaOneAreRegistered) {
    int count = 0;
    const CRuntimeClass* const* classes = tqmath::serialClasses(count);
    ASSERT_EQ(count, 13);
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(kClassNames[i]);
        EXPECT_STREQ(classes[i]->m_lpszClassName, kClassNames[i]);
        EXPECT_EQ(CRuntimeClass::FromName(kClassNames[i]), classes[i]);
        EXPECT_EQ(classes[i]->m_wSchema, 1u);
        EXPECT_TRUE(classes[i]->IsDerivedFrom(RUNTIME_CLASS(CObject)));
    }
    // ...and the module itself is set up.
    EXPECT_NE(tqmath::extensionInitialised(), 0);
}

TEST(RecordsRegistration, AnArchiveNamingEachClassCreatesIt) {
    for (const char* name : kClassNames) {
        SCOPED_TRACE(name);
        const CRuntimeClass* c = CRuntimeClass::FromName(name);
        ASSERT_NE(c, nullptr);
        CObject* read = nullptr;
        loadBytes(namedObject(name, defaultBody(c)), [&](CArchive& ar) { ar >> read; });
        std::unique_ptr<CObject> owned(read);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetRuntimeClass(), c);
    }
}

TEST(RecordsRegistration, ObjectsWrittenByPointerComeBackWithTheirContent) {
    TqGePolyline3dWithArc original;
    original.Add(1, 2, 3, 0.5);
    original.Add(4, 5, 6, -0.25);
    original.SetArcDist(2);
    const Bytes bytes =
        storeBytes([&](CArchive& ar) { ar << static_cast<const CObject*>(&original); });
    CObject* read = nullptr;
    loadBytes(bytes, [&](CArchive& ar) { ar >> read; });
    std::unique_ptr<CObject> owned(read);
    auto* back = dynamic_cast<TqGePolyline3dWithArc*>(read);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetCount(), 2);
    EXPECT_EQ(back->GetBulgeAt(1), -0.25);
    EXPECT_EQ(back->GetArcDist(), 2);
    EXPECT_EQ(back->GetPoint3dAt(1), TqGePoint3d(4, 5, 6));
}
