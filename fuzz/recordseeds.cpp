// Makes the seeds of the record target:
//   fuzz_recordseeds <folder> [drawing ...]
// one seed for every class of every module, its default object's record, and
// up to three more of each class from the objects of the drawings named
// (those the sample script saves), each a different record. Exits non-zero
// when a module does not load or a default object does not write.
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "fuzz_common.h"
#include "recordcheck.h"
#include "zrx/db/zdbopen.h"

namespace {

// Seeds longer than this would slow every mutation of the campaign down.
constexpr std::size_t kLongestSeed = 32 * 1024;
constexpr int kSeedsPerClassFromDrawings = 3;

void writeSeed(const std::filesystem::path& folder, const std::string& name, int index,
               const std::vector<std::uint8_t>& record) {
    std::string bytes = name;
    bytes.push_back('\0');
    bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
    fuzz::writeFile(folder / (index ? name + "-" + std::to_string(index) : name), bytes);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: fuzz_recordseeds <folder> [drawing ...]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const auto& classes = fuzz::recordClasses();
    if (classes.empty()) {
        std::fprintf(stderr, "the modules do not load\n");
        return 1;
    }
    int failed = 0;
    for (const auto& [name, cls] : classes) {
        std::unique_ptr<ZcDbObject> object(fuzz::newRecordObject(cls));
        std::vector<std::uint8_t> record;
        if (!fuzz::writeRecord(*object, record)) {
            std::fprintf(stderr, "%s: a default object does not write\n", name.c_str());
            ++failed;
            continue;
        }
        writeSeed(folder, name, 0, record);
    }
    std::map<std::string, std::set<std::vector<std::uint8_t>>> fromDrawings;
    for (int a = 2; a < argc; ++a) {
        ZcDbDatabase db(false);
        if (db.readDwgFile(wc::fromUtf8(argv[a]).c_str()) != Zcad::eOk) {
            std::fprintf(stderr, "%s: %s\n", argv[a], wc::toUtf8(db.lastFileError()).c_str());
            ++failed;
            continue;
        }
        for (std::uint32_t slot = 0; slot < db.slotCount(); ++slot) {
            if (!db.slotExists(slot)) continue;
            ZcDbObject* object = nullptr;
            if (zcdbOpenObject(object, ZcDbObjectId::fromParts(db.serial(), slot),
                               ZcDb::kForRead) != Zcad::eOk)
                continue;
            const std::string name = wc::toUtf8(object->isA()->name());
            auto& kept = fromDrawings[name];
            std::vector<std::uint8_t> record;
            if (classes.count(name) && kept.size() < kSeedsPerClassFromDrawings &&
                fuzz::writeRecord(*object, record) && record.size() <= kLongestSeed)
                kept.insert(std::move(record));
            object->close();
        }
    }
    std::size_t extra = 0;
    for (const auto& [name, records] : fromDrawings) {
        int index = 0;
        for (const auto& record : records) writeSeed(folder, name, ++index, record);
        extra += records.size();
    }
    std::printf("%zu classes, %zu seeds from drawings\n", classes.size(), extra);
    return failed ? 1 : 0;
}
