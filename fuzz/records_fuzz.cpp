// Fuzzes the record readers of every module's database classes, one record
// at a time (see recordcheck.h for the input's form): the record is read
// into a fresh object of its class; a record the reader takes must write,
// that writing must read into another fresh object, and that one must write
// the same bytes. No drawing and no style tree, so that a campaign gets
// thousands of executions a second. fuzz_recordseeds makes the seeds.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fuzz_common.h"
#include "recordcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& classes = fuzz::recordClasses();
    fuzz::require(!classes.empty());
    const void* nul = std::memchr(data, 0, size < 128 ? size : 128);
    if (!nul) return -1;
    const std::size_t nameLength = static_cast<const std::uint8_t*>(nul) - data;
    auto it = classes.find(std::string(reinterpret_cast<const char*>(data), nameLength));
    if (it == classes.end()) return -1;
    const ZcRxClass* cls = it->second;
    const std::uint8_t* record = data + nameLength + 1;
    const std::size_t recordSize = size - nameLength - 1;

    std::unique_ptr<ZcDbObject> first(fuzz::newRecordObject(cls));
    fuzz::require(first != nullptr);
    if (!fuzz::readRecord(*first, std::vector<std::uint8_t>(record, record + recordSize))) return 0;
    std::vector<std::uint8_t> written;
    fuzz::require(fuzz::writeRecord(*first, written));
    std::unique_ptr<ZcDbObject> second(fuzz::newRecordObject(cls));
    if (!fuzz::readRecord(*second, written)) {
        std::fprintf(stderr, "%s: the written record does not read back\n", it->first.c_str());
        __builtin_trap();
    }
    std::vector<std::uint8_t> again;
    fuzz::require(fuzz::writeRecord(*second, again));
    if (again != written) {
        std::fprintf(stderr, "%s: the record read back writes other bytes\n", it->first.c_str());
        if (const char* dump = std::getenv("TQ_FUZZ_DUMP")) {
            std::string base = dump;
            fuzz::writeFile(base + ".1",
                            {reinterpret_cast<const char*>(written.data()), written.size()});
            fuzz::writeFile(base + ".2",
                            {reinterpret_cast<const char*>(again.data()), again.size()});
        }
        __builtin_trap();
    }
    return 0;
}
