// Every database class of every module, loaded together as the host loads
// them: a record reads into a fresh object of its class, which writes the
// same bytes again, and every damaged form of it that a reader takes writes
// a record that reads back and writes the same. The records are those of
// each class's default object and of the objects in drawings the host makes
// (tests/data/records.scr). A drawing saved is only as readable as its least
// careful record.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/hostsession.h"
#include "support/recordtesting.h"
#include "support/timelimit.h"
#include "wincore/codepage.h"
#include "zrx/ap.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbproxy.h"
#include "zrx/rx.h"

namespace {

namespace fs = std::filesystem;

// The fifteen modules, lowest first, so that each load adds its own classes only.
const wchar_t* const kModules[] = {L"TqMathematics23.zrx",     L"TqBase23.zrx",
                                   L"TqUtilities23.zrx",       L"TqObjects23.zrx",
                                   L"TqStyles23.zrx",          L"TqTopoPlanObjects23.zrx",
                                   L"TqSurfaceObjects23.zrx",  L"TqAlignmentObjects23.zrx",
                                   L"TqProfileObjects23.zrx",  L"TqNetworkObjects23.zrx",
                                   L"TqSectionObjects23.zrx",  L"TqGeologyObjects23.zrx",
                                   L"TqSitePlanObjects23.zrx", L"TqCorridorObjects23.zrx",
                                   L"TqVolumeObjects23.zrx"};

// The drawings records.scr saves.
const char* const kDrawings[] = {"road.tqdwg", "geology.tqdwg", "siteplan.tqdwg", "topo.tqdwg",
                                 "objects.tqdwg"};
// Records of each class taken from the drawings: made and opened.
constexpr std::size_t kRecordsPerClass = 4;

// Records of one object: its bytes and its own id (raw; 0 for a default object).
struct ObjectRecord {
    tqtest::Record bytes;
    std::uint64_t self = 0;
    std::string source;  // "default", or how the drawing came and its name
};

struct ModuleClasses {
    std::wstring module;
    std::vector<std::wstring> classes;  // registered by its load
};

class RecordRoundTrip : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        state() = State();
        for (const wchar_t* module : kModules) {
            const std::vector<std::wstring> before = zcrxClassNames();
            ModuleClasses m{module, {}};
            if (zcrxLoadModule(module, false))
                for (const std::wstring& name : zcrxClassNames())
                    if (std::find(before.begin(), before.end(), name) == before.end())
                        m.classes.push_back(name);
            state().modules.push_back(std::move(m));
        }
        for (const ModuleClasses& m : state().modules)
            for (const std::wstring& name : m.classes)
                if (const ZcRxClass* cls = zcrxFindZcRxClass(name.c_str());
                    tqtest::newObjectOf(cls))
                    state().classes.push_back(cls);
        makeDrawings();
    }
    static void TearDownTestSuite() {
        zcrxDynamicLinker()->unloadAll();
        std::error_code ec;
        fs::remove_all(state().out, ec);
    }

    struct State {
        std::vector<ModuleClasses> modules;
        std::vector<const ZcRxClass*> classes;  // of every module, that make filed objects
        fs::path out;
        std::string scriptFault;
        // Up to kRecordsPerClass different records of each class from the drawings.
        std::map<const ZcRxClass*, std::vector<ObjectRecord>> made;
    };
    static State& state() {
        static State s;
        return s;
    }
    static std::string nameOf(const ZcRxClass* cls) { return wc::toUtf8(cls->name()); }

    // Runs records.scr, which leaves the drawings it made open, and then
    // opens the drawings it saved in a session of their own: the records of
    // the objects of every module's classes are taken from both, so that
    // objects made by the commands, by opening and by the modules' handlers
    // are there.
    static void makeDrawings() {
        const char* data = std::getenv("TQ_TEST_DATA");
        if (!data) {
            state().scriptFault = "TQ_TEST_DATA is not set";
            return;
        }
        state().out = fs::temp_directory_path() / ("dozuv-records-" + std::to_string(::getpid()));
        fs::remove_all(state().out);
        std::ifstream made(fs::path(data) / "records.scr", std::ios::binary);
        std::string reopen;
        for (const char* name : kDrawings) reopen += std::string("OPEN ") + name + "\n";
        std::istringstream opened(reopen);
        for (std::istream* script :
             {static_cast<std::istream*>(&made), static_cast<std::istream*>(&opened)}) {
            dozuv::HostSession session(state().out);
            session.setScriptFolder(fs::path(data));
            if (session.runScript(*script) != 0) {
                state().scriptFault = dozuv::toUtf8(session.transcript());
                return;
            }
            takeRecords(script == &made ? "made" : "opened");
        }
    }

    // Up to kRecordsPerClass different records of each class from the open drawings.
    static void takeRecords(const std::string& how) {
        const std::set<const ZcRxClass*> ours(state().classes.begin(), state().classes.end());
        std::unique_ptr<ZcApDocumentIterator> docs(zcDocManager->newZcApDocumentIterator());
        for (; !docs->done(); docs->step()) {
            ZcDbDatabase* db = docs->document()->database();
            const std::string source =
                how + " " + wc::toUtf8(fs::path(db->filename()).filename().wstring());
            for (std::uint32_t slot = 0; slot < db->slotCount(); ++slot) {
                if (!db->slotExists(slot)) continue;
                const ZcDbObjectId id = ZcDbObjectId::fromParts(db->serial(), slot);
                ZcDbObject* object = nullptr;
                if (zcdbOpenObject(object, id, ZcDb::kForRead) != Zcad::eOk) continue;
                const ZcRxClass* cls = object->isA();
                std::vector<ObjectRecord>* kept = ours.count(cls) ? &state().made[cls] : nullptr;
                if (kept && kept->size() < kRecordsPerClass) {
                    tqtest::Record bytes = tqtest::recordOf(*object);
                    if (std::none_of(kept->begin(), kept->end(),
                                     [&](const ObjectRecord& r) { return r.bytes == bytes; }))
                        kept->push_back({std::move(bytes), id.raw(), source});
                }
                object->close();
            }
        }
    }
};

TEST_F(RecordRoundTrip, EveryModuleLoadsWithTheClassesItFiles) {
    ASSERT_EQ(state().modules.size(), std::size(kModules));
    std::set<std::wstring> filing;
    for (const ModuleClasses& m : state().modules) {
        EXPECT_TRUE(zcrxAppIsLoaded(m.module.c_str())) << wc::toUtf8(m.module);
        for (const std::wstring& name : m.classes)
            if (tqtest::newObjectOf(zcrxFindZcRxClass(name.c_str()))) filing.insert(m.module);
    }
    // Every module from the objects module up files objects of its own; the
    // mathematics, base and utility modules register none.
    EXPECT_EQ(filing.size(), std::size(kModules) - 3);
    // The drawings hold objects of every module that files any.
    ASSERT_EQ(state().scriptFault, "");
    std::set<std::wstring> made;
    for (const ModuleClasses& m : state().modules)
        for (const std::wstring& name : m.classes)
            if (state().made.count(zcrxFindZcRxClass(name.c_str()))) made.insert(m.module);
    EXPECT_EQ(made, filing);
}

TEST_F(RecordRoundTrip, DefaultObjectsReadBackAndWriteTheSameBytes) {
    ASSERT_FALSE(state().classes.empty());
    std::vector<std::string> faults;
    for (const ZcRxClass* cls : state().classes) {
        std::unique_ptr<ZcDbObject> object = tqtest::newObjectOf(cls);
        Zcad::ErrorStatus es;
        const tqtest::Record record = tqtest::recordOf(*object, &es);
        if (es != Zcad::eOk) {
            faults.push_back(nameOf(cls) + ": a default object does not write (status " +
                             std::to_string(int(es)) + ")");
            continue;
        }
        std::unique_ptr<ZcDbObject> fresh = tqtest::newObjectOf(cls);
        if ((es = tqtest::readRecord(*fresh, record)) != Zcad::eOk) {
            faults.push_back(nameOf(cls) + ": a default record does not read back (status " +
                             std::to_string(int(es)) + ")");
            continue;
        }
        if (tqtest::recordOf(*fresh) != record)
            faults.push_back(nameOf(cls) + ": a default record read back writes other bytes");
    }
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << state().classes.size()
                                << " classes:\n"
                                << all;
}

// A live object's record must read; from what a reader took on, writing and
// reading again changes nothing.
TEST_F(RecordRoundTrip, ObjectsTheHostMakesReadBackAndWriteTheSameBytes) {
    ASSERT_EQ(state().scriptFault, "");
    ASSERT_FALSE(state().made.empty());
    std::vector<std::string> faults;
    for (const auto& [cls, records] : state().made)
        for (const ObjectRecord& r : records) {
            std::unique_ptr<ZcDbObject> fresh = tqtest::newObjectOf(cls);
            const Zcad::ErrorStatus es = tqtest::readRecord(*fresh, r.bytes);
            if (es != Zcad::eOk)
                faults.push_back(nameOf(cls) + " of " + r.source + ": does not read (status " +
                                 std::to_string(int(es)) + ")");
            else if (std::string fault = tqtest::roundTripFault(cls, r.bytes); !fault.empty())
                faults.push_back(nameOf(cls) + " of " + r.source + ": " + fault);
        }
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << all;
}

TEST_F(RecordRoundTrip, DamagedRecordsThatReadWriteBackTheSameBytes) {
    ASSERT_FALSE(state().classes.empty());
    std::map<std::string, std::vector<std::string>> faults;
    std::size_t variants = 0, taken = 0, records = 0;
    // Records of a class whose items have the same tags in the same order
    // take its reader down the same path, item for item: their damaged forms
    // are made from the first of them only (one with its own id, that ids
    // naming the object itself are among them, counts apart).
    using Layout = std::pair<bool, std::vector<ZcDbDwgFiler::Tag>>;
    std::map<const ZcRxClass*, std::set<Layout>> layouts;
    auto check = [&](const ZcRxClass* cls, const ObjectRecord& r) {
        Layout layout{r.self != 0, {}};
        for (const tqtest::RecordItem& item : tqtest::recordItems(r.bytes))
            layout.second.push_back(item.tag);
        if (!layouts[cls].insert(std::move(layout)).second) return;
        ++records;
        for (const tqtest::DamagedRecord& damaged : tqtest::damagedRecords(r.bytes, 8, r.self)) {
            ++variants;
            std::unique_ptr<ZcDbObject> fresh = tqtest::newObjectOf(cls);
            taken += tqtest::readRecord(*fresh, damaged.bytes) == Zcad::eOk;
            if (std::string fault = tqtest::roundTripFault(cls, damaged.bytes); !fault.empty())
                faults[nameOf(cls)].push_back(r.source + ", " + damaged.what + ": " + fault);
        }
    };
    for (const ZcRxClass* cls : state().classes) {
        std::unique_ptr<ZcDbObject> object = tqtest::newObjectOf(cls);
        check(cls, {tqtest::recordOf(*object), 0, "default"});
        if (auto made = state().made.find(cls); made != state().made.end())
            for (const ObjectRecord& r : made->second) check(cls, r);
    }
    std::string all;
    for (const auto& [cls, list] : faults) {
        all += cls + " (" + std::to_string(list.size()) + "):\n";
        for (std::size_t i = 0; i < list.size() && i < 5; ++i) all += "  " + list[i] + "\n";
    }
    // Most damage is refused, but enough reads for the round trip to mean something.
    EXPECT_GT(taken, variants / 10);
    EXPECT_TRUE(faults.empty()) << faults.size() << " classes; " << records << " records, "
                                << variants << " variants, " << taken << " read:\n"
                                << all;
}

// A subassembly's texts with nulls inside (its names go on as C strings): its
// reader refuses each, or keeps it whole, so that writing what it read
// gives the same record, never one with a text cut at its null.
TEST_F(RecordRoundTrip, ASubassemblyTextWithNullsInsideIsRefusedOrKeptWhole) {
    const ZcRxClass* cls = zcrxFindZcRxClass(L"TqDbSubassembly");
    ASSERT_NE(cls, nullptr);
    std::vector<tqtest::Record> records{tqtest::recordOf(*tqtest::newObjectOf(cls))};
    if (auto made = state().made.find(cls); made != state().made.end())
        for (const ObjectRecord& r : made->second) records.push_back(r.bytes);
    int texts = 0;
    for (const tqtest::Record& record : records)
        for (const tqtest::DamagedRecord& damaged : tqtest::damagedRecords(record, 1000)) {
            if (damaged.what.find("with a null") == std::string::npos) continue;
            ++texts;
            std::unique_ptr<ZcDbObject> fresh = tqtest::newObjectOf(cls);
            if (tqtest::readRecord(*fresh, damaged.bytes) != Zcad::eOk) continue;
            EXPECT_EQ(tqtest::recordDifference(damaged.bytes, tqtest::recordOf(*fresh)), "")
                << damaged.what;
        }
    EXPECT_GE(texts, 12);
}

// ---- Damaged objects in drawings the host opens, lists, draws and saves

// The drawing `name` of records.scr with the first object of the class read
// from each damaged form of its record (of the kinds named, at most perKind
// items of each) that its reader takes, saved as "damaged.tqdwg" for `check`
// in turn; the number of forms checked, -1 when the drawing does not open or
// holds no object of the class.
int forEachDamagedDrawing(const fs::path& out, const char* name, const wchar_t* className,
                          std::size_t perKind, const std::vector<std::string>& kinds,
                          const std::function<void(const std::string& what)>& check) {
    const std::wstring file = wc::fromUtf8((out / name).string());
    tqtest::Record record;
    std::uint32_t slotOf = 0;
    {
        ZcDbDatabase db(false);
        if (db.readDwgFile(file.c_str()) != Zcad::eOk) return -1;
        for (std::uint32_t slot = 0; slot < db.slotCount() && record.empty(); ++slot) {
            ZcDbObject* object = nullptr;
            if (!db.slotExists(slot) ||
                zcdbOpenObject(object, ZcDbObjectId::fromParts(db.serial(), slot),
                               ZcDb::kForRead) != Zcad::eOk)
                continue;
            if (std::wstring(object->isA()->name()) == className) {
                record = tqtest::recordOf(*object);
                slotOf = slot;
            }
            object->close();
        }
    }
    if (record.empty()) return -1;
    int checked = 0;
    for (const tqtest::DamagedRecord& damaged : tqtest::damagedRecords(record, perKind)) {
        if (std::none_of(kinds.begin(), kinds.end(), [&](const std::string& kind) {
                return damaged.what.find(kind) != std::string::npos;
            }))
            continue;
        ZcDbDatabase db(false);
        if (db.readDwgFile(file.c_str()) != Zcad::eOk) return -1;
        ZcDbObject* object = nullptr;
        if (zcdbOpenObject(object, ZcDbObjectId::fromParts(db.serial(), slotOf), ZcDb::kForWrite) !=
            Zcad::eOk)
            return -1;
        const bool taken = tqtest::readRecord(*object, damaged.bytes) == Zcad::eOk;
        object->close();
        std::vector<std::uint8_t> bytes;
        if (!taken || db.writeDrawing(bytes) != Zcad::eOk) continue;
        std::ofstream(out / "damaged.tqdwg", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        check(damaged.what);
        ++checked;
    }
    return checked;
}

// A building whose record a damaged file holds either does not open, or
// opens, lists, draws and saves into a drawing that opens again: its reader
// takes nothing its writer would make unreadable (an outline vertex that is
// not finite once opened, listed and drawn saved a building that no longer
// read).
TEST_F(RecordRoundTrip, ADamagedBuildingThatOpensSavesADrawingThatOpensAgain) {
    ASSERT_EQ(state().scriptFault, "");
    const int checked = forEachDamagedDrawing(
        state().out, "siteplan.tqdwg", L"TqDbBuilding", 8, {"nan", "inf", "e+308"},
        [&](const std::string& what) {
            dozuv::HostSession session(state().out);
            std::istringstream script(
                "OPEN damaged.tqdwg\nLIST\nSVG damaged.svg\nSAVE resaved.tqdwg\nCLOSE\n"
                "OPEN resaved.tqdwg\nCLOSE\n");
            EXPECT_EQ(session.runScript(script), 0) << what << "\n"
                                                    << dozuv::toUtf8(session.transcript());
        });
    EXPECT_GT(checked, 0);
}

// A building whose record a damaged file holds (a number of it huge) and
// that opens is drawn in both pictures without a write into itself: drawing
// placed each aperture on the wall axis by writing the point into the
// building, open for read, where its stored elevation was damaged.
TEST_F(RecordRoundTrip, ADamagedBuildingThatOpensDrawsBothPicturesWithoutWriting) {
    ASSERT_EQ(state().scriptFault, "");
    const int checked = forEachDamagedDrawing(
        state().out, "siteplan.tqdwg", L"TqDbBuilding", 40, {"e+308"},
        [&](const std::string& what) {
            zrx::clearAbortLog();
            dozuv::HostSession session(state().out);
            std::istringstream script(
                "OPEN damaged.tqdwg\nSVG damaged.svg\nPNG damaged.png 200\nCLOSE\n");
            EXPECT_EQ(session.runScript(script), 0) << what << "\n"
                                                    << dozuv::toUtf8(session.transcript());
            for (const std::wstring& message : zrx::abortLog())
                EXPECT_EQ(message.find(L"eNotOpenForWrite"), std::wstring::npos) << what;
        });
    EXPECT_GT(checked, 0);
}

// Every damaged object that opens is drawn, then saved, then opened again:
// drawing stores nothing into an object that its reader refuses (a
// geological section view drawn from a range its place and scale could not
// reach kept segments that were not finite, and after that no SAVE of the
// run read back). In each drawing records.scr saved, the first object of
// every class is damaged at once, round after round, each with the next of
// its damaged forms that a fresh object of its class takes.
TEST_F(RecordRoundTrip, EveryDamagedObjectThatOpensIsDrawnSavedAndOpensAgain) {
    ASSERT_EQ(state().scriptFault, "");
    const std::set<const ZcRxClass*> ours(state().classes.begin(), state().classes.end());
    struct Target {
        std::uint32_t slot = 0;
        const ZcRxClass* cls = nullptr;
        std::vector<tqtest::DamagedRecord> forms;  // those a fresh object reads
    };
    std::set<const ZcRxClass*> drawn;
    std::size_t rounds = 0;
    for (const char* name : kDrawings) {
        SCOPED_TRACE(name);
        const std::wstring file = wc::fromUtf8((state().out / name).string());
        std::vector<Target> targets;
        std::size_t most = 0;
        {
            ZcDbDatabase db(false);
            ASSERT_EQ(db.readDwgFile(file.c_str()), Zcad::eOk) << wc::toUtf8(db.lastFileError());
            std::set<const ZcRxClass*> seen;
            for (std::uint32_t slot = 0; slot < db.slotCount(); ++slot) {
                ZcDbObject* object = nullptr;
                if (!db.slotExists(slot) ||
                    zcdbOpenObject(object, ZcDbObjectId::fromParts(db.serial(), slot),
                                   ZcDb::kForRead) != Zcad::eOk)
                    continue;
                const ZcRxClass* cls = object->isA();
                if (ours.count(cls) && seen.insert(cls).second) {
                    Target t{slot, cls, {}};
                    for (tqtest::DamagedRecord& damaged :
                         tqtest::damagedRecords(tqtest::recordOf(*object), 2)) {
                        std::unique_ptr<ZcDbObject> fresh = tqtest::newObjectOf(cls);
                        if (tqtest::readRecord(*fresh, damaged.bytes) == Zcad::eOk)
                            t.forms.push_back(std::move(damaged));
                    }
                    most = std::max(most, t.forms.size());
                    targets.push_back(std::move(t));
                }
                object->close();
            }
        }
        for (std::size_t round = 0; round < most; ++round) {
            ZcDbDatabase db(false);
            ASSERT_EQ(db.readDwgFile(file.c_str()), Zcad::eOk);
            std::string applied;
            for (const Target& t : targets) {
                if (round >= t.forms.size()) continue;
                ZcDbObject* object = nullptr;
                if (zcdbOpenObject(object, ZcDbObjectId::fromParts(db.serial(), t.slot),
                                   ZcDb::kForWrite) != Zcad::eOk)
                    continue;
                if (tqtest::readRecord(*object, t.forms[round].bytes) == Zcad::eOk) {
                    applied += "  " + nameOf(t.cls) + ", " + t.forms[round].what + "\n";
                    drawn.insert(t.cls);
                }
                object->close();
            }
            std::vector<std::uint8_t> bytes;
            if (db.writeDrawing(bytes) != Zcad::eOk) {
                ADD_FAILURE() << "round " << round << ": " << wc::toUtf8(db.lastFileError()) << "\n"
                              << applied;
                continue;
            }
            std::ofstream(state().out / "damaged.tqdwg", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()),
                       static_cast<std::streamsize>(bytes.size()));
            tqtest::endsWithin(std::chrono::seconds(120), std::string(name) + " drawn", [&] {
                dozuv::HostSession session(state().out);
                std::istringstream script(
                    "OPEN damaged.tqdwg\nSVG damaged.svg\nSAVE resaved.tqdwg\nCLOSE\n"
                    "OPEN resaved.tqdwg\nCLOSE\n");
                EXPECT_EQ(session.runScript(script), 0)
                    << "round " << round << " with\n"
                    << applied << dozuv::toUtf8(session.transcript());
            });
            ++rounds;
        }
    }
    EXPECT_GT(rounds, 0u);
    // The geology views are among the classes drawn damaged.
    for (const wchar_t* cls : {L"TqDbGeologySectionView", L"TqDbGeologyBoreholeView"})
        EXPECT_TRUE(drawn.count(zcrxFindZcRxClass(cls))) << wc::toUtf8(cls);
    EXPECT_GT(drawn.size(), state().classes.size() / 2);
}

// The drawing `name` of records.scr with the first object of the class kept
// as a proxy, as a drawing whose record of it is damaged opens (the record
// with a number of its own one higher, read as a newer version), written to
// `to`. False when the drawing holds no such object or no such record.
bool writeWithAProxy(const fs::path& out, const char* name, const wchar_t* className,
                     const fs::path& to) {
    ZcDbDatabase db(false);
    if (db.readDwgFile(wc::fromUtf8((out / name).string()).c_str()) != Zcad::eOk) return false;
    for (std::uint32_t slot = 0; slot < db.slotCount(); ++slot) {
        ZcDbObject* object = nullptr;
        if (!db.slotExists(slot) ||
            zcdbOpenObject(object, ZcDbObjectId::fromParts(db.serial(), slot), ZcDb::kForWrite) !=
                Zcad::eOk)
            continue;
        if (std::wstring(object->isA()->name()) != className) {
            object->close();
            continue;
        }
        tqtest::Record newer;
        for (const tqtest::DamagedRecord& damaged :
             tqtest::damagedRecords(tqtest::recordOf(*object), 1000)) {
            std::unique_ptr<ZcDbObject> fresh = tqtest::newObjectOf(object->isA());
            if (damaged.what.find("one higher") != std::string::npos &&
                tqtest::readRecord(*fresh, damaged.bytes) == Zcad::eMakeMeProxy) {
                newer = damaged.bytes;
                break;
            }
        }
        if (newer.empty()) {
            object->close();
            return false;
        }
        ZcDbObject* proxy = zdbi::makeProxyFor(object, zdbi::proxyClassInfoOf(object), newer);
        if (object->handOverTo(proxy) != Zcad::eOk) {
            delete proxy;
            object->close();
            return false;
        }
        delete object;
        proxy->close();
        std::vector<std::uint8_t> bytes;
        if (db.writeDrawing(bytes) != Zcad::eOk) return false;
        std::ofstream(to, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return true;
    }
    return false;
}

// An object a damaged record leaves as a proxy is passed over by the
// objects linked to it, as an erased one is: a drawing that holds one opens,
// lists and draws, saves, and opens and draws again without an abort (a
// profile view over an alignment kept as a proxy stopped the host with
// eNotThatKindOfClass). The kinds of objects others link to, the first of
// each in the drawings of records.scr.
TEST_F(RecordRoundTrip, AnObjectKeptAsAProxyIsPassedOverByWhatLinksIt) {
    ASSERT_EQ(state().scriptFault, "");
    const std::pair<const char*, const wchar_t*> cases[] = {
        {"road.tqdwg", L"TqDbAlignment"},
        {"road.tqdwg", L"TqDbProfile"},
        {"road.tqdwg", L"TqDbProfileView"},
        {"road.tqdwg", L"TqDbSections"},
        {"road.tqdwg", L"TqDbSampleLine"},
        {"road.tqdwg", L"TqDbSampleGroup"},
        {"road.tqdwg", L"TqDbCrossSection"},
        {"road.tqdwg", L"TqDbSectionView"},
        {"road.tqdwg", L"TqDbNet"},
        {"geology.tqdwg", L"TqDbAlignment"},
        {"geology.tqdwg", L"TqDbGeologyBorehole"},
        {"geology.tqdwg", L"TqDbGeologyExtendedData"},
        {"geology.tqdwg", L"TqDbGeologySection"},
    };
    for (const auto& [name, cls] : cases) {
        const std::string where = std::string(name) + ", " + wc::toUtf8(cls);
        SCOPED_TRACE(where);
        ASSERT_TRUE(writeWithAProxy(state().out, name, cls, state().out / "proxy.tqdwg"));
        zrx::clearAbortLog();
        dozuv::HostSession session(state().out);
        std::istringstream script(
            "OPEN proxy.tqdwg\nLIST\nSVG proxy.svg\nSAVE resaved.tqdwg\nCLOSE\n"
            "OPEN resaved.tqdwg\nSVG resaved.svg\nCLOSE\n");
        EXPECT_EQ(session.runScript(script), 0) << dozuv::toUtf8(session.transcript());
        for (const std::wstring& message : zrx::abortLog())
            ADD_FAILURE() << where << ": " << wc::toUtf8(message);
    }
}

// Geology records a damaged file holds, at huge coordinates or not finite:
// a drawing that opens with them is listed and drawn in bounded time, and
// then saves a drawing that opens again (a section view drawn from a range
// it could not place kept segments its reader refuses, and no later SAVE of
// the run read back).
TEST_F(RecordRoundTrip, DamagedGeologyThatOpensIsDrawnInBoundedTime) {
    ASSERT_EQ(state().scriptFault, "");
    // The section view's place takes every item: a view far out once hatched
    // its strata for ever.
    const std::pair<const wchar_t*, std::size_t> classes[] = {
        {L"TqDbGeologyBoreholeView", 8}, {L"TqDbGeologyBorehole", 8},
        {L"TqDbGeologySection", 8},      {L"TqDbGeologySectionView", 64},
        {L"TqDbGeologySampleLine", 8},   {L"TqDbGeologyExtendedData", 8}};
    int checkedAll = 0;
    for (const auto& entry : classes) {
        const wchar_t* cls = entry.first;
        const int checked = forEachDamagedDrawing(
            state().out, "geology.tqdwg", cls, entry.second, {"nan", "inf", "e+308"},
            [&](const std::string& what) {
                const std::string where = wc::toUtf8(cls) + ", " + what;
                tqtest::endsWithin(std::chrono::seconds(60), "drawing " + where, [&] {
                    dozuv::HostSession session(state().out);
                    std::istringstream script(
                        "OPEN damaged.tqdwg\nLIST\nSVG damaged.svg\nSAVE resaved.tqdwg\nCLOSE\n"
                        "OPEN resaved.tqdwg\n");
                    EXPECT_EQ(session.runScript(script), 0) << where << "\n"
                                                            << dozuv::toUtf8(session.transcript());
                });
            });
        EXPECT_GE(checked, 0) << wc::toUtf8(cls) << " is not in geology.tqdwg";
        checkedAll += std::max(checked, 0);
    }
    EXPECT_GT(checkedAll, 0);
}

}  // namespace
