#pragma once
// Shared by the fuzz targets: a fact that must hold ends the run at once,
// and a private folder for targets that read files.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace fuzz {

inline void require(bool fact) {
    if (!fact) __builtin_trap();
}

// A folder of this process's own under the temporary folder.
inline const std::filesystem::path& folder(const char* name) {
    static const std::filesystem::path f = [name] {
        std::filesystem::path p = std::filesystem::temp_directory_path() /
                                  (std::string("fuzz-") + name + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p;
    }();
    return f;
}

inline void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Takes bytes from the front of the input.
struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::uint8_t byte() {
        if (!size) return 0;
        --size;
        return *data++;
    }
    std::string_view rest() const { return {reinterpret_cast<const char*>(data), size}; }
    std::string_view take(std::size_t n) {
        n = n < size ? n : size;
        std::string_view v(reinterpret_cast<const char*>(data), n);
        data += n;
        size -= n;
        return v;
    }
};

}  // namespace fuzz
