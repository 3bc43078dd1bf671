#pragma once
// A report table of a test module: its items are rows of named texts, given
// by the test; the module's value callback reads the item the builder is at.
#include <map>
#include <vector>

#include "tqstyles/tqdbtabledata.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqstfeaturedata.h"
#include "wincore/cstring.h"

namespace reporttest {

using Item = std::map<CString, CString>;

class TestReport : public TqDbTableData {
public:
    static ZcRxClass* gpDesc;
    ZcRxClass* isA() const override { return gpDesc; }
    static ZcRxClass* desc() { return gpDesc; }
    static TestReport* cast(const ZcRxObject* p) {
        return p && gpDesc && p->isKindOf(gpDesc)
                   ? static_cast<TestReport*>(const_cast<ZcRxObject*>(p))
                   : nullptr;
    }
    static void registerClass();

    // What the module lists (shared: one build at a time).
    static std::vector<Item> items;
    // The value names the module offers.
    static std::vector<CString> names;
    static bool starts;
    // The kind every test report table answers.
    static int type;
    TqSt::DocumentType documentType() const override { return type; }
    static int started;
    static int finished;

    using TqDbTableData::cellText;
    using TqDbTableData::itemCount;
    using TqDbTableData::updateFeatureEntityIdArrayBeforeStartCreate;

protected:
    int itemCount() const override { return static_cast<int>(items.size()); }
    bool startCreateTable(TqDbTableStyle*) const override {
        ++started;
        return starts;
    }
    void finishCreateTable(TqDbTableStyle*) const override { ++finished; }
    void connectToTableStyle(TqDbTableStyle* style) const override;
};

// The module's values: a text of the current item, none when it lacks it.
int reportValue(const CString& name, COleVariant& value, const TqStValue* format);
// Fills a feature data with text values of the names and the callback.
void connectReportValues(TqStFeatureData& data);

}  // namespace reporttest
