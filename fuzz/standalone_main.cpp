// The main of a fuzz target where libFuzzer is not there (the ordinary gcc
// build, CI's): each argument is an input file, or a folder whose files
// (in name order) are inputs, handed to LLVMFuzzerTestOneInput one by one.
// So every target compiles and links with the code it fuzzes in every
// build, and an input a campaign found runs again under a debugger.
// Arguments starting with '-' are libFuzzer's options, passed over.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

bool runInput(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-') continue;
        const std::filesystem::path given(argv[i]);
        std::error_code error;
        if (!std::filesystem::is_directory(given, error)) {
            inputs.push_back(given);
            continue;
        }
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(given, error))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        inputs.insert(inputs.end(), files.begin(), files.end());
    }
    int failed = 0;
    for (const auto& input : inputs) failed += runInput(input) ? 0 : 1;
    std::printf("%zu input(s) run, %d unreadable\n", inputs.size() - failed, failed);
    return failed == 0 ? 0 : 1;
}
