#include "support/hostsessiontesting.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "host/hostsession.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/rx.h"

namespace dozuvtest {

void HostSessionTest::SetUp() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("dozuv-") + test->test_suite_name() + "-" +
                       std::to_string(::getpid()) + "-" + test->name();
    // Parameterised suites and tests carry a "/" in their names.
    for (char& c : name)
        if (c == '/') c = '_';
    out = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(out);
}

void HostSessionTest::TearDown() {
    zcDocManager->closeAll();
    zcrxDynamicLinker()->unloadAll();
    std::error_code ec;
    std::filesystem::remove_all(out, ec);
}

int HostSessionTest::run(const std::string& script, std::wstring* transcript) {
    dozuv::HostSession session(out);
    std::istringstream in(script);
    const int rc = session.runScript(in);
    if (transcript) *transcript = session.transcript();
    return rc;
}

int HostSessionTest::runCounting(const std::string& script, std::wstring& transcript,
                                 int& entities) {
    dozuv::HostSession session(out);
    std::istringstream in(script);
    const int rc = session.runScript(in);
    transcript = session.transcript();
    entities = -1;
    if (ZcApDocument* doc = zcDocManager->curDocument()) {
        ZcDbBlockTableRecord* space = nullptr;
        if (zcdbOpenObject(space, doc->database()->modelSpaceId(), ZcDb::kForRead) == Zcad::eOk) {
            entities = static_cast<int>(space->entityIds().size());
            space->close();
        }
    }
    return rc;
}

std::string HostSessionTest::file(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories(out);
    std::ofstream(out / name, std::ios::binary) << text;
    return (out / name).string();
}

std::wstring HostSessionTest::transcriptOf(const std::string& script, int expected) {
    std::wstring transcript;
    EXPECT_EQ(run(script, &transcript), expected) << dozuv::toUtf8(transcript);
    return transcript;
}

std::wstring HostSessionTest::outputOf(const std::wstring& t, const std::wstring& command,
                                       std::size_t from) {
    std::size_t at = t.find(L"Command: " + command + L"\n", from);
    if (at == std::wstring::npos) return L"<missing>";
    at = t.find(L'\n', at) + 1;
    const std::size_t end = t.find(L"Command: ", at);
    return t.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at);
}

std::string HostSessionTest::fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int HostSessionTest::countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

std::string HostSessionTest::drawnGlyphs(const std::string& svg) {
    std::string glyphs;
    bool inTag = false;
    for (const char c : svg) {
        if (c == '<' || c == '>')
            inTag = c == '<';
        else if (!inTag && c != ' ' && c != '\n')
            glyphs += c;
    }
    return glyphs;
}

}  // namespace dozuvtest
