// Fuzzes the record readers of every module's database classes in the
// drawings their objects live in (the input is the record target's: see
// recordcheck.h). The record takes the place of the first object of its
// class in each drawing of the folder $TQ_FUZZ_RECORD_DRAWINGS (those the
// record seeds come from) that holds one, as a drawing file that holds it
// opens: a record its reader takes is read into the object, one it answers
// 301 for (newer than it knows) makes the object a proxy, one it refuses
// would refuse the file. The drawing must then save, open again and draw
// every entity of its model space without the host's abort, and save the
// same bytes again: what one damaged object does to the objects that link
// to it. Far slower than the record target, which reads records alone.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_common.h"
#include "headless/svg.h"
#include "recordcheck.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbproxy.h"
#include "zrx/rx/zrxabort.h"

namespace {

// A drawing of the folder: its file's bytes, and the slot of the first
// object of each class it holds, by UTF-8 name.
struct SeedDrawing {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::map<std::string, std::uint32_t> firstOf;
};

const std::vector<SeedDrawing>& seedDrawings() {
    static const std::vector<SeedDrawing> drawings = [] {
        std::vector<SeedDrawing> out;
        const char* folder = std::getenv("TQ_FUZZ_RECORD_DRAWINGS");
        if (!folder) return out;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".tqdwg") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const std::filesystem::path& file : files) {
            const std::string text = fuzz::readFile(file);
            SeedDrawing d{file.filename().string(), {text.begin(), text.end()}, {}};
            ZcDbDatabase db(false);
            if (db.readDrawing(d.bytes) != Zcad::eOk) continue;
            for (std::uint32_t slot = 0; slot < db.slotCount(); ++slot) {
                ZcDbObject* object = nullptr;
                if (!db.slotExists(slot) ||
                    zcdbOpenObject(object, ZcDbObjectId::fromParts(db.serial(), slot),
                                   ZcDb::kForRead) != Zcad::eOk)
                    continue;
                d.firstOf.emplace(wc::toUtf8(object->isA()->name()), slot);
                object->close();
            }
            out.push_back(std::move(d));
        }
        return out;
    }();
    return drawings;
}

// A record's ids as the seed maker wrote them name slots of the drawing it
// read: they name the same slots of the drawing read here again.
class SlotFiler : public ZcDbDwgFiler {
public:
    explicit SlotFiler(ZcDbDatabase* db) : ZcDbDwgFiler(ZcDb::kFileFiler, db) {}

protected:
    ZcDbObjectId wireToId(std::uint64_t wire, Tag) override {
        if (!wire) return ZcDbObjectId();
        ZcDbObjectId seen;
        seen.setFromOldId(static_cast<std::int64_t>(wire));
        return ZcDbObjectId::fromParts(database()->serial(), seen.slotIndex());
    }
};

// Opens a saved drawing, draws every entity of its model space, which must
// abort nothing, and saves it again.
std::vector<std::uint8_t> openDrawAndSave(const std::vector<std::uint8_t>& saved,
                                          const std::string& where) {
    ZcDbDatabase opened(false);
    if (opened.readDrawing(saved) != Zcad::eOk) {
        std::fprintf(stderr, "%s: the saved drawing does not open: %s\n", where.c_str(),
                     wc::toUtf8(opened.lastFileError()).c_str());
        __builtin_trap();
    }
    zrx::clearAbortLog();
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* working = services->workingDatabase();
    services->setWorkingDatabase(&opened);
    tqheadless::recordModelSpace(&opened);
    services->setWorkingDatabase(working);
    if (!zrx::abortLog().empty()) {
        std::fprintf(stderr, "%s: drawing it aborts: %s\n", where.c_str(),
                     wc::toUtf8(zrx::abortLog().front()).c_str());
        __builtin_trap();
    }
    std::vector<std::uint8_t> again;
    fuzz::require(opened.writeDrawing(again) == Zcad::eOk);
    return again;
}

// The drawing saved, opened, drawn and saved, twice: the first drawing may
// bring what objects keep of their graphics up to date, after which opening,
// drawing and saving changes nothing.
void checkDrawing(ZcDbDatabase& db, const std::string& where) {
    std::vector<std::uint8_t> saved;
    fuzz::require(db.writeDrawing(saved) == Zcad::eOk);
    const std::vector<std::uint8_t> drawn = openDrawAndSave(saved, where);
    const std::vector<std::uint8_t> again = openDrawAndSave(drawn, where);
    if (again != drawn) {
        std::fprintf(stderr, "%s: opened and drawn again the drawing saves other bytes\n",
                     where.c_str());
        if (const char* dump = std::getenv("TQ_FUZZ_DUMP")) {
            const std::string base = dump;
            fuzz::writeFile(base + ".1",
                            {reinterpret_cast<const char*>(drawn.data()), drawn.size()});
            fuzz::writeFile(base + ".2",
                            {reinterpret_cast<const char*>(again.data()), again.size()});
        }
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& classes = fuzz::recordClasses();
    fuzz::require(!classes.empty());
    const auto& drawings = seedDrawings();
    fuzz::require(!drawings.empty());
    const void* nul = std::memchr(data, 0, size < 128 ? size : 128);
    if (!nul) return -1;
    const std::size_t nameLength = static_cast<const std::uint8_t*>(nul) - data;
    const std::string name(reinterpret_cast<const char*>(data), nameLength);
    if (!classes.count(name)) return -1;
    const std::vector<std::uint8_t> record(data + nameLength + 1, data + size);

    // One of the drawings that hold the class, chosen by the record: each
    // costs an open, a drawing and a save twice over.
    std::vector<const SeedDrawing*> holding;
    for (const SeedDrawing& d : drawings)
        if (d.firstOf.count(name)) holding.push_back(&d);
    if (holding.empty()) return -1;
    const std::string_view bytes(reinterpret_cast<const char*>(record.data()), record.size());
    const SeedDrawing& d = *holding[std::hash<std::string_view>()(bytes) % holding.size()];

    ZcDbDatabase db(false);
    fuzz::require(db.readDrawing(d.bytes) == Zcad::eOk);
    ZcDbObject* object = nullptr;
    fuzz::require(zcdbOpenObject(object, ZcDbObjectId::fromParts(db.serial(), d.firstOf.at(name)),
                                 ZcDb::kForWrite) == Zcad::eOk);
    SlotFiler filer(&db);
    filer.setBytes(record);
    const Zcad::ErrorStatus es = object->dwgInFields(&filer);
    if (es == Zcad::eMakeMeProxy) {
        // As the drawing reader keeps an object whose record is newer.
        ZcDbObject* proxy = zdbi::makeProxyFor(object, zdbi::proxyClassInfoOf(object), record);
        fuzz::require(object->handOverTo(proxy) == Zcad::eOk);
        delete object;
        proxy->close();
    } else if (es == Zcad::eOk && filer.filerStatus() == Zcad::eOk && filer.atEnd()) {
        object->close();
    } else {
        // The drawing reader refuses a file with a record its reader refuses.
        object->close();
        return 0;
    }
    checkDrawing(db, d.name + ", " + name);
    return 0;
}
