/*
 * Appends each traced text to one in-process list, a null one as empty text, until the list is
 * cleared.
 */
#include "wincore/debugoutput.h"

namespace {
std::vector<std::wstring>& traced() {
    static std::vector<std::wstring> texts;
    return texts;
}
}  // namespace

void OutputDebugStringW(LPCWSTR text) {
    traced().push_back(text ? std::wstring(text) : std::wstring());
}

namespace wc {
std::vector<std::wstring> debugOutput() {
    return traced();
}
void clearDebugOutput() {
    traced().clear();
}
}  // namespace wc
