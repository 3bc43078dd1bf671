// SMALLFORMS and PLANTINGS: the rows of the statements of small
// architectural forms and of landscaping elements, written into the
// drawing's settings sections under the keys those statements read: a count
// per group (an integer) and each row's fields as texts under their key and
// the row's index, numbers in plain decimal.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "../hostroadfile.h"
#include "host/demokit/dozuvdemotext.h"
#include "host/demokit/dozuvvisibletext.h"
#include "hostroadentries.h"
#include "hostroadsiteplancommands.h"
#include "tqbase/tqbssettingsdictionary.h"
#include "tqbase/tqbssettingssnapshot.h"
#include "tqsiteplanobjects/tqcvglobals.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbxrecord.h"

namespace {

using dozuv::demoLine;
using dozuv::road::Entry;
using dozuv::road::EntryField;
using dozuv::road::EntryKind;
using dozuv::road::EntryReader;
using dozuv::road::InputFile;

// The rows these commands let one statement reach; a section that already
// holds more (another writer's) is read whole by the statement, but these
// commands add none to it.
constexpr int kMaxStatementRows = TqCv::kStatementRowLimit;

// A group of rows in a section: its count key, the key of its position and
// those of its entry's fields in their order, which of those the file must
// give, and which one is the name.
struct RowGroup {
    const wchar_t* count;
    const wchar_t* position;
    std::vector<const wchar_t*> keys;
    std::vector<bool> required;
    std::size_t name;
};

struct RowSection {
    const wchar_t* path;           // after the product's name
    const wchar_t* what;           // "small forms", for messages
    std::vector<EntryKind> kinds;  // the entry making a row of each group
    std::vector<RowGroup> groups;
};

constexpr EntryField kFormFields[] = {
    {L"MARK", L"the designation", true},
    {L"NAME", L"the name", true},
    {L"COUNT", L"the count", false, 1.0},
    {L"NOTE", L"the note", true},
};

// Trees and bushes are counted with their age; lawns and flower beds give
// their area in whole square metres, which the statement shows as their
// quantity (a decimal area it would not read).
constexpr EntryField kTreeFields[] = {
    {L"NAME", L"the name", true},
    {L"AGE", L"the age", false, 0.0},
    {L"COUNT", L"the count", false, 1.0},
    {L"NOTE", L"the note", true},
};
constexpr EntryField kAreaFields[] = {
    {L"NAME", L"the name", true},
    {L"AREA", L"the area", false, 1.0},
    {L"NOTE", L"the note", true},
};

const RowSection& smallForms() {
    static const RowSection section{L"Genplan\\Blagoystroistvo\\Vedom_MAF",
                                    L"small forms",
                                    {{L"FORM", L"small form", kFormFields}},
                                    {{L"Count_MAF",
                                      L"NumberMAF_",
                                      {L"MarkMAF_", L"NameMAF_", L"CountMAF_", L"CntnsMAF_"},
                                      {false, true, true, false},
                                      1}}};
    return section;
}

const RowSection& plantings() {
    static const RowSection section{
        L"Genplan\\Blagoystroistvo\\Vedom_Ozel",
        L"plantings",
        {{L"TREES", L"planting of trees or bushes", kTreeFields},
         {L"LAWN", L"lawn", kAreaFields},
         {L"FLOWERBED", L"flower bed", kAreaFields}},
        {{L"Count_TB",
          L"NumberTB_",
          {L"NameTB_", L"OldTB_", L"CountTB_", L"CntnsTB_"},
          {true, true, true, false},
          0},
         {L"Count_L", L"NumberL_", {L"NameL_", L"AreaL_", L"CntnsL_"}, {true, true, false}, 0},
         {L"Count_FB",
          L"NumberFB_",
          {L"NameFB_", L"AreaFB_", L"CntnsFB_"},
          {true, true, false},
          0}}};
    return section;
}

std::wstring sectionPath(const RowSection& section) {
    return std::wstring(L"\\") + TqCv::kProductUpper + L"\\" + section.path;
}

// The section's rows now: each group's count and the positions taken.
struct SectionRows {
    std::vector<int> counts;
    std::map<int, std::wstring> positions;  // position: the row's name
    long long total = 0;                    // wide: damaged counts near INT_MAX add up
};

// The group of an entry.
std::size_t groupOf(const RowSection& section, const Entry& entry) {
    return static_cast<std::size_t>(entry.kind - section.kinds.data());
}

SectionRows readSectionRows(const TqBsSettingsDictionary& dictionary, const RowSection& section) {
    SectionRows rows;
    rows.counts.assign(section.groups.size(), 0);
    // The section read once: each row's keys are looked up, not read through it again.
    const TqBsSettingsSnapshot snapshot(dictionary);
    for (std::size_t g = 0; g < section.groups.size(); ++g) {
        const RowGroup& group = section.groups[g];
        int count = 0;
        if (!snapshot.read(group.count, count) || count < 0) count = 0;
        rows.counts[g] = count;
        rows.total += count;
        const wchar_t* nameKey = group.keys[group.name];
        for (int i = 0; i < count && i <= kMaxStatementRows; ++i) {
            CString position, name;
            if (!snapshot.read(CString(group.position) + std::to_wstring(i).c_str(), position))
                continue;
            snapshot.read(CString(nameKey) + std::to_wstring(i).c_str(), name);
            try {
                rows.positions.emplace(std::stoi(position.GetString()), name.GetString());
            } catch (...) {
                // A position another writer left that is no number takes none.
            }
        }
    }
    return rows;
}

// The rows of a section's key kept between commands, so that a command
// adding a row to a section of hundreds reads them once, not again each
// time: they hold while the key's items stamp stays where it stood when
// they were read, or when the rows a command wrote were put among them.
struct KeptRows {
    ZcDbObjectId key;
    std::uint64_t stamp = 0;
    SectionRows rows;
};

std::vector<KeptRows>& keptRows() {
    static std::vector<KeptRows> kept;
    return kept;
}

// The key's items stamp; 0, which no key has, when it does not open.
std::uint64_t keyStamp(const ZcDbObjectId& key) {
    ZcDbObjectPointer<ZcDbXrecord> record(key, ZcDb::kForRead);
    return record.openStatus() == Zcad::eOk ? record->itemsStamp() : 0;
}

// The rows of the section as they stand: the kept ones while they hold.
const SectionRows& sectionRows(ZcDbDatabase* db, const RowSection& section) {
    TqBsSettingsDictionary dictionary(db);
    if (dictionary.setSection(sectionPath(section).c_str(), false) != Zcad::eOk) {
        static std::map<const RowSection*, SectionRows> none;
        SectionRows& rows = none[&section];
        rows.counts.assign(section.groups.size(), 0);
        return rows;
    }
    std::vector<KeptRows>& kept = keptRows();
    std::erase_if(kept,
                  [](const KeptRows& k) { return !ZcDbDatabase::bySerial(k.key.dbSerial()); });
    const ZcDbObjectId key = dictionary.keyId();
    auto at =
        std::find_if(kept.begin(), kept.end(), [&](const KeptRows& k) { return k.key == key; });
    if (at == kept.end()) at = kept.insert(kept.end(), KeptRows{key, 0, {}});
    const std::uint64_t stamp = keyStamp(key);
    if (at->stamp != stamp || stamp == 0) {
        at->rows = readSectionRows(dictionary, section);
        at->stamp = stamp;
    }
    return at->rows;
}

// The entries a command has written to the key: put among its kept rows
// when those held as the writing began, at `stampBefore`.
void keepWrittenRows(const ZcDbObjectId& key, std::uint64_t stampBefore, const RowSection& section,
                     const std::vector<Entry>& entries) {
    std::vector<KeptRows>& kept = keptRows();
    auto at =
        std::find_if(kept.begin(), kept.end(), [&](const KeptRows& k) { return k.key == key; });
    if (at == kept.end() || at->stamp != stampBefore || stampBefore == 0) return;
    for (const Entry& entry : entries) {
        const RowGroup& group = section.groups[groupOf(section, entry)];
        ++at->rows.counts[groupOf(section, entry)];
        at->rows.positions.emplace(entry.position, entry.values[group.name]);
    }
    at->rows.total += static_cast<long long>(entries.size());
    at->stamp = keyStamp(key);
}

// The file's entries, checked against each other and the drawing's rows.
bool readRows(const InputFile& in, const RowSection& section, const SectionRows& drawn,
              std::vector<Entry>& entries, std::wstring& error) {
    EntryReader rows(in, section.kinds, error);
    if (!rows.read(entries)) return false;
    if (entries.empty()) {
        error = in.shown + L": the file gives no " + section.what + L" (" + rows.expected(false) +
                L" lines)";
        return false;
    }
    std::map<int, int> lines;  // position: the line that gave it
    for (const Entry& entry : entries) {
        const RowGroup& group = section.groups[groupOf(section, entry)];
        for (std::size_t f = 0; f < group.required.size(); ++f)
            if (group.required[f] && !entry.has(f)) return rows.needs(entry, f);
        if (const auto seen = lines.find(entry.position); seen != lines.end())
            return rows.fail(entry.line, L"position " + std::to_wstring(entry.position) +
                                             L" is given by line " + std::to_wstring(seen->second) +
                                             L" already");
        if (const auto there = drawn.positions.find(entry.position); there != drawn.positions.end())
            return rows.fail(entry.line, L"position " + std::to_wstring(entry.position) +
                                             L" is taken in the drawing by \"" + there->second +
                                             L"\"");
        lines.emplace(entry.position, entry.line);
    }
    const long long total = drawn.total + static_cast<long long>(entries.size());
    if (total > kMaxStatementRows) {
        error = in.shown + L": the statement would have " + std::to_wstring(total) +
                L" rows (the drawing has " + std::to_wstring(drawn.total) + L"), more than " +
                std::to_wstring(kMaxStatementRows);
        return false;
    }
    return true;
}

// Each entry appended to its group after the rows there, every field written
// (an empty text where the file gives none, so that nothing left under that
// key before shows), the counts last.
bool writeRows(ZcDbDatabase* db, const RowSection& section, const SectionRows& drawn,
               const std::vector<Entry>& entries) {
    TqBsSettingsDictionary dictionary(db);
    if (dictionary.setSection(sectionPath(section).c_str(), true) != Zcad::eOk) return false;
    const std::uint64_t stampBefore = keyStamp(dictionary.keyId());
    std::vector<int> counts = drawn.counts;
    for (const Entry& entry : entries) {
        const std::size_t g = groupOf(section, entry);
        const RowGroup& group = section.groups[g];
        const std::wstring index = std::to_wstring(counts[g]++);
        if (!dictionary.write(CString(group.position) + index.c_str(),
                              CString(std::to_wstring(entry.position).c_str())))
            return false;
        for (std::size_t f = 0; f < group.keys.size(); ++f)
            if (!dictionary.write(CString(group.keys[f]) + index.c_str(),
                                  CString(entry.values[f].c_str())))
                return false;
    }
    for (std::size_t g = 0; g < section.groups.size(); ++g)
        if (counts[g] != drawn.counts[g] && !dictionary.write(section.groups[g].count, counts[g]))
            return false;
    keepWrittenRows(dictionary.keyId(), stampBefore, section, entries);
    return true;
}

int statementRows(dozuv::DemoRun& run, const RowSection& section, const wchar_t* what) {
    InputFile in;
    if (!dozuv::road::readInputFile(run.files.at(0), run.args.at(0), what, in, run.error))
        return -1;
    const SectionRows& drawn = sectionRows(run.db, section);
    std::vector<Entry> entries;
    if (!readRows(in, section, drawn, entries, run.error)) return -1;
    const long long total = drawn.total + static_cast<long long>(entries.size());
    if (!writeRows(run.db, section, drawn, entries)) {
        run.error = L"the drawing's settings section refused the rows";
        return -1;
    }
    for (const Entry& entry : entries) {
        std::wstring line = demoLine(L"  %ls %d:", entry.kind->keyword, entry.position);
        for (std::size_t f = 0; f < entry.values.size(); ++f)
            if (entry.has(f))
                line += std::wstring(L" ") + entry.kind->fields[f].keyword + L" " +
                        (entry.kind->fields[f].text
                             ? L"\"" + dozuv::visibleText(entry.values[f]) + L"\""
                             : entry.values[f]) +
                        L";";
        line.pop_back();
        run.report.push_back(line);
    }
    run.report.push_back(demoLine(L"  the drawing lists %lld row(s) of %ls", total, section.what));
    return static_cast<int>(entries.size());
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvRoadSmallForms) {
    return statementRows(run, smallForms(), L"the small forms file");
}

DOZUV_DEMO_ENTRY(dozuvRoadPlantings) {
    return statementRows(run, plantings(), L"the plantings file");
}
