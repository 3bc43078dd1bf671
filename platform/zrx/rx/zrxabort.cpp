#include "zrx/rx/zrxabort.h"

#include <cstdio>
#include <mutex>

#include "wincore/format.h"

namespace zrx {
namespace {
std::vector<std::wstring>& log() {
    static std::vector<std::wstring> entries;
    return entries;
}
bool& throwing() {
    static bool value = false;
    return value;
}
std::string toUtf8(const std::wstring& w) {
    std::string out;
    for (wchar_t wc : w) {
        char32_t c = static_cast<char32_t>(wc);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}
}  // namespace

AbortError::AbortError(std::wstring text)
    : std::runtime_error(toUtf8(text)), message(std::move(text)) {}

void recordAbort(const std::wstring& text) {
    log().push_back(text);
    std::fprintf(stderr, "zcrx_abort: %s\n", toUtf8(text).c_str());
    if (throwing()) throw AbortError(text);
}

const std::vector<std::wstring>& abortLog() {
    return log();
}
void clearAbortLog() {
    log().clear();
}
void setAbortThrows(bool throws) {
    throwing() = throws;
}
bool abortThrows() {
    return throwing();
}

}  // namespace zrx
