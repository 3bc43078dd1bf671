/*
 * Feeds a report table from static lists that a test fills beforehand. Connecting a style lists
 * one text value per name and installs a shared callback, which then looks up the asked name in
 * the row the builder is at. All TestReport objects share the lists and counters, so what one test
 * leaves in them is there for the next.
 */
#include "reporttablestesting.h"

#include "tqstyles/tqstvaluestring.h"
#include "zrx/rx.h"

namespace reporttest {

ZcRxClass* TestReport::gpDesc = nullptr;
std::vector<Item> TestReport::items;
std::vector<CString> TestReport::names;
bool TestReport::starts = true;
int TestReport::type = -1;
int TestReport::started = 0;
int TestReport::finished = 0;

namespace {
ZcRxObject* makeTestReport() {
    return new TestReport();
}
}  // namespace

void TestReport::registerClass() {
    zrx::registerClassOnce(gpDesc, L"TqTestReport", L"TqDbTableData", 33, 55, 3071, &makeTestReport,
                           L"TQTESTREPORT", L"TqTest");
    zcrxBuildClassHierarchy();
}

int reportValue(const CString& name, COleVariant& value, const TqStValue*) {
    const int item = TqDbTableData::currentItem();
    // Checked at both ends: with two items, -1 and 2 both return 0 and leave value untouched.
    if (item < 0 || item >= static_cast<int>(TestReport::items.size())) return 0;
    const Item& row = TestReport::items[static_cast<std::size_t>(item)];
    const auto it = row.find(name);
    if (it == row.end()) return 0;
    value = COleVariant(it->second);
    return 1;
}

void connectReportValues(TqStFeatureData& data) {
    data.clearData();
    data.setFeatureGetValueFunc(&reportValue);
    for (const CString& name : TestReport::names) {
        auto* value = new TqStValueString();
        value->setName(name);
        data.valueAppend(value, 1, 0, 0);
    }
}

void TestReport::connectToTableStyle(TqDbTableStyle* style) const {
    connectReportValues(style->featureData());
}

}  // namespace reporttest
