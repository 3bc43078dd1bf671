#include "tqbasetesting.h"

namespace tqbasetest {
std::vector<std::wstring>& events() {
    static std::vector<std::wstring> e;
    return e;
}
}  // namespace tqbasetest

// Test modules record what reached them here (exported from the test program).
extern "C" void tqTestRecord(const wchar_t* event) {
    tqbasetest::events().push_back(event);
}
