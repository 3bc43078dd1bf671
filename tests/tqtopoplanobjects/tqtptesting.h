#pragma once
// Shared pieces of the topographic module's tests: the module loaded with a
// drawing, a rule and a point sign with something of every kind in them, and
// their comparison field by field.
#include <gtest/gtest.h>

#include "tqtopoplanobjects/ctpdatarule.h"
#include "tqtopoplanobjects/ctpdatatrait.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbdxffiler.h"
#include "zrx/db/zdbobject.h"

class TqTopoPlanObjectsApp;
class ZcApDocument;

namespace tqtptest {

// The module loaded as the host loads it, with a new drawing current (the
// load built its style branches); everything closed and unloaded after.
struct LoadedTopoPlan : ::testing::Test {
    static constexpr const wchar_t* kModuleFile = L"TqTopoPlanObjects23.zrx";
    ZcApDocument* doc = nullptr;
    ZcDbDatabase* previous = nullptr;

    void SetUp() override;
    void TearDown() override;
    ZcDbDatabase* db() const;
    TqTopoPlanObjectsApp* app() const;
    bool locked() const;
};

// Two views (1 and 3): three lines with offsets, widths, indents and
// colours, dashes, gaps, stretch slots and point signs (one with a grip and
// a sign object `signId`).
CTpDataRule sampleRule(const ZcDbObjectId& signId = ZcDbObjectId());
// A sign with a circle border, an origin and commands of the list form and
// both record forms.
CTpDataTrait sampleTrait();

// Field by field, the children included; `withColour` false skips the
// lines' colours (a DXF record has none).
void expectSameRule(const CTpDataRule& a, const CTpDataRule& b, bool withColour = true);
void expectSameTrait(const CTpDataTrait& a, const CTpDataTrait& b);

// The sub-dictionary of "Topo" of that name, both made when missing.
ZcDbObjectId subDictionary(ZcDbDatabase* db, const wchar_t* name);
// Files the object under the key of that sub-dictionary and closes it.
ZcDbObjectId addTo(ZcDbDatabase* db, const wchar_t* dictionary, const wchar_t* key,
                   ZcDbObject* object);

// The payload written to a DWG stream (rewound for reading).
template <class Payload>
void writeDwg(const Payload& payload, ZcDbDwgFiler& filer) {
    ASSERT_EQ(payload.dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
}
// The payload written as DXF groups (rewound for reading).
template <class Payload>
void writeDxf(const Payload& payload, ZcDbDxfFiler& filer) {
    ASSERT_EQ(payload.dxfOutFields(&filer), Zcad::eOk);
    filer.rewind();
}

}  // namespace tqtptest
