/*
 * Treats a database object's filed bytes as a stream of items, each a tag byte followed by its
 * payload, and tests readers and writers through that stream. recordItems splits the bytes into
 * tags, offsets and widths, and the code that compares, prints, edits or damages a record works
 * from those offsets. The round trip goes from newObjectOf through readRecord to recordOf and then
 * once more, with recordDifference wording a mismatch. Offsets hold only while no item changes
 * length, so edits that keep the width write in place, while those that change a text's length
 * build a new record around it.
 */
#include "support/recordtesting.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "zrx/db/zdbobjectpointer.h"

namespace tqtest {

namespace {

using Tag = ZcDbDwgFiler::Tag;

// The payload width of a tag of fixed size; 0 for texts, blocks and tags
// the filer does not know.
std::size_t fixedWidth(std::uint8_t tag) {
    // Zero is also how recordItems notices a text or a block, whose width it then takes from the
    // length word. A tag missing from this switch ends the walk over the record at its first item.
    switch (static_cast<Tag>(tag)) {
        case Tag::kBool:
        case Tag::kInt8:
            return 1;
        case Tag::kInt16:
            return 2;
        case Tag::kInt32:
            return 4;
        case Tag::kInt64:
        case Tag::kDouble:
        case Tag::kHardOwnershipId:
        case Tag::kSoftOwnershipId:
        case Tag::kHardPointerId:
        case Tag::kSoftPointerId:
        case Tag::kAddress:
            return 8;
        case Tag::kPoint2d:
        case Tag::kVector2d:
            return 16;
        case Tag::kPoint3d:
        case Tag::kVector3d:
        case Tag::kScale3d:
            return 24;
        default:
            return 0;
    }
}

bool isId(Tag tag) {
    return tag == Tag::kHardOwnershipId || tag == Tag::kSoftOwnershipId ||
           tag == Tag::kHardPointerId || tag == Tag::kSoftPointerId;
}

// The payload of these tags is nothing but doubles, so width / 8 is the number of coordinates: 1
// for a double, 2 for a 2d point, 3 for a scale.
bool hasDoubles(Tag tag) {
    return tag == Tag::kDouble || tag == Tag::kPoint2d || tag == Tag::kPoint3d ||
           tag == Tag::kVector2d || tag == Tag::kVector3d || tag == Tag::kScale3d;
}

// Up to `most` of the items that `fits`, spread evenly over the record.
template <class Fits>
std::vector<std::size_t> pick(const std::vector<RecordItem>& items, std::size_t most, Fits fits) {
    std::vector<std::size_t> all;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (fits(items[i])) all.push_back(i);
    if (all.size() <= most) return all;
    std::vector<std::size_t> some;
    // With 10 matches and `most` 4 the places are k * 9 / 3, that is 0, 3, 6 and 9, so both the
    // first and the last match are taken.
    for (std::size_t k = 0; k < most; ++k) some.push_back(all[k * (all.size() - 1) / (most - 1)]);
    some.erase(std::unique(some.begin(), some.end()), some.end());
    return some;
}

// The payload starts one byte past the tag and need not be aligned, hence the memcpy instead of a
// pointer cast. The sign is kept: a single byte 0xFF gives -1. A payload of any other width gives
// 0.
std::int64_t intValue(const Record& r, const RecordItem& item) {
    const std::uint8_t* p = r.data() + item.at + 1;
    switch (item.width) {
        case 1:
            return std::int8_t(*p);
        case 2: {
            std::int16_t v;
            std::memcpy(&v, p, 2);
            return v;
        }
        case 4: {
            std::int32_t v;
            std::memcpy(&v, p, 4);
            return v;
        }
        default:
            return 0;
    }
}

// The value is cut to the item's own width, so the record keeps its length and the offsets of the
// later items stay right. An item of another width is left as it was.
void setInt(Record& r, const RecordItem& item, std::int64_t value) {
    std::uint8_t* p = r.data() + item.at + 1;
    if (item.width == 1) {
        *p = static_cast<std::uint8_t>(value);
    } else if (item.width == 2) {
        const auto v = static_cast<std::int16_t>(value);
        std::memcpy(p, &v, 2);
    } else if (item.width == 4) {
        const auto v = static_cast<std::int32_t>(value);
        std::memcpy(p, &v, 4);
    }
}

bool isSmallInt(const Record& r, const RecordItem& item) {
    // The tag is asked rather than the width, because a bool is one byte wide too and must not
    // count as a number here.
    if (item.tag != Tag::kInt8 && item.tag != Tag::kInt16 && item.tag != Tag::kInt32) return false;
    const std::int64_t v = intValue(r, item);
    return v >= 0 && v < 1000;
}

}  // namespace

std::unique_ptr<ZcDbObject> newObjectOf(const ZcRxClass* cls) {
    // A null class, one without a pseudo-constructor and one not derived from ZcDbObject are
    // turned away before anything is created.
    if (!cls || !cls->constructor() || !cls->isDerivedFrom(ZcDbObject::desc())) return nullptr;
    ZcRxObject* made = cls->create();
    ZcDbObject* object = ZcDbObject::cast(made);
    // The cast answers null for an object of another kind. That object still belongs to this
    // function, so it is deleted through the pointer create() gave.
    if (!object) {
        delete made;
        return nullptr;
    }
    return std::unique_ptr<ZcDbObject>(object);
}

Record recordOf(const ZcDbObject& object, Zcad::ErrorStatus* status) {
    ZcDbDwgFiler filer(ZcDb::kFileFiler);
    const Zcad::ErrorStatus es = object.dwgOutFields(&filer);
    if (status) *status = es;
    // The bytes are handed out whatever the writer answered, so a caller that needs a whole record
    // looks at the status first, as roundTripFault does.
    return filer.takeBytes();
}

Record recordOf(const ZcDbObjectId& id) {
    ZcDbObjectPointer<ZcDbObject> object(id, ZcDb::kForRead);
    EXPECT_EQ(object.openStatus(), Zcad::eOk) << "the object to record does not open";
    // EXPECT_EQ notes the failure and lets the function go on, so this return is what keeps an
    // object that did not open from being used below.
    if (object.openStatus() != Zcad::eOk) return {};
    Zcad::ErrorStatus es = Zcad::eOk;
    Record record = recordOf(*object.object(), &es);
    EXPECT_EQ(es, Zcad::eOk) << "the object's writer refuses";
    return record;
}

Zcad::ErrorStatus readRecord(ZcDbObject& object, const Record& record) {
    ZcDbDwgFiler filer(ZcDb::kFileFiler);
    filer.setBytes(record);
    const Zcad::ErrorStatus es = object.dwgInFields(&filer);
    // The reader's own answer wins, then the filer's status. Only when both are eOk do leftover
    // bytes count, and they turn the answer into eFilerError.
    if (es != Zcad::eOk) return es;
    if (filer.filerStatus() != Zcad::eOk) return filer.filerStatus();
    return filer.atEnd() ? Zcad::eOk : Zcad::eFilerError;
}

std::string roundTripFault(const ZcRxClass* cls, const Record& record) {
    std::unique_ptr<ZcDbObject> first = newObjectOf(cls);
    if (!first) return "the class makes no object";
    // Refusing is an allowed answer, as a damaged record may well be refused. Only a record the
    // reader accepts is held to the steps below.
    if (readRecord(*first, record) != Zcad::eOk) return {};
    Zcad::ErrorStatus es;
    const Record written = recordOf(*first, &es);
    if (es != Zcad::eOk)
        return "what was read does not write (status " + std::to_string(int(es)) + ")";
    std::unique_ptr<ZcDbObject> second = newObjectOf(cls);
    // Here a refusal is a fault, unlike at the first read, since these bytes came from the class's
    // own writer.
    if ((es = readRecord(*second, written)) != Zcad::eOk)
        return "the written record does not read back (status " + std::to_string(int(es)) + ")";
    const Record again = recordOf(*second, &es);
    if (es != Zcad::eOk)
        return "what was read back does not write (status " + std::to_string(int(es)) + ")";
    // The two written records are compared with each other, not with the one passed in: a reader
    // may accept a form that its writer files differently, and that alone is no fault.
    if (again != written) return "written again it differs: " + recordDifference(written, again);
    return {};
}

namespace {

// What the item is, as a person names it.
const char* itemKind(Tag tag) {
    switch (tag) {
        case Tag::kBool:
            return "bool";
        case Tag::kInt8:
            return "int8";
        case Tag::kInt16:
            return "int16";
        case Tag::kInt32:
            return "int32";
        case Tag::kInt64:
            return "int64";
        case Tag::kDouble:
            return "double";
        case Tag::kString:
            return "text";
        case Tag::kBytes:
            return "bytes";
        case Tag::kPoint2d:
            return "2d point";
        case Tag::kPoint3d:
            return "3d point";
        case Tag::kVector2d:
            return "2d vector";
        case Tag::kVector3d:
            return "3d vector";
        case Tag::kScale3d:
            return "scale";
        case Tag::kHardOwnershipId:
            return "hard owner id";
        case Tag::kSoftOwnershipId:
            return "soft owner id";
        case Tag::kHardPointerId:
            return "hard pointer id";
        case Tag::kSoftPointerId:
            return "soft pointer id";
        case Tag::kAddress:
            return "address";
    }
    return "unknown";
}

// A text shown in a message is cut to this many characters.
constexpr std::size_t kShownText = 60;

// The item's kind and value: "double 1.25", "text \"Профиль\"",
// "3d point (1, 2, 3)".
std::string itemText(const Record& r, const RecordItem& item) {
    const std::uint8_t* p = r.data() + item.at + 1;
    std::string text = itemKind(item.tag);
    char number[64];
    if (hasDoubles(item.tag)) {
        const std::size_t count = item.width / 8;
        text += count > 1 ? " (" : " ";
        for (std::size_t c = 0; c < count; ++c) {
            double v;
            std::memcpy(&v, p + 8 * c, 8);
            // Seventeen significant digits tell any two different finite doubles apart, so values
            // that differ only in the last bit do not print alike in a message.
            std::snprintf(number, sizeof number, "%s%.17g", c ? ", " : "", v);
            text += number;
        }
        return text + (count > 1 ? ")" : "");
    }
    switch (item.tag) {
        case Tag::kBool:
            return text + (*p ? " true" : " false");
        case Tag::kInt8:
        case Tag::kInt16:
        case Tag::kInt32:
            return text + " " + std::to_string(intValue(r, item));
        case Tag::kString: {
            // UTF-16 units, shown as UTF-8 (a unit beyond the first plane's
            // characters as \u escapes).
            std::string shown = " \"";
            // The width includes the four bytes of the length word: a text of 3 units has width
            // 10, and (10 - 4) / 2 gives 3 back.
            const std::size_t units = (item.width - 4) / 2;
            for (std::size_t u = 0; u < units && u < kShownText; ++u) {
                std::uint16_t c;
                std::memcpy(&c, p + 4 + 2 * u, 2);
                if (c < 0x80) {
                    shown += char(c);
                } else if (c < 0x800) {
                    // Two bytes of UTF-8, the upper bits first: 0x0416 gives 0xC0 | 0x10 = 0xD0
                    // and 0x80 | 0x16 = 0x96, which is 'Ж'.
                    shown += char(0xC0 | c >> 6);
                    shown += char(0x80 | (c & 0x3F));
                } else if (c < 0xD800 || c > 0xDFFF) {
                    shown += char(0xE0 | c >> 12);
                    shown += char(0x80 | (c >> 6 & 0x3F));
                    shown += char(0x80 | (c & 0x3F));
                } else {
                    // Each half of a surrogate pair is a unit of its own here and is no valid
                    // UTF-8 alone, so a character beyond the first plane shows as two escapes.
                    std::snprintf(number, sizeof number, "\\u%04X", unsigned(c));
                    shown += number;
                }
            }
            return text + shown + (units > kShownText ? "…\"" : "\"");
        }
        case Tag::kBytes:
            return text + " (" + std::to_string(item.width - 4) + ")";
        default: {
            // Ids and the rest: the raw value.
            std::int64_t v = 0;
            std::memcpy(&v, p, std::min<std::size_t>(item.width, 8));
            return text + " " + std::to_string(v);
        }
    }
}

bool sameItem(const Record& a, const RecordItem& x, const Record& b, const RecordItem& y) {
    // Bytes are compared, not values: a NaN equals itself when its bits agree, while 0.0 and -0.0
    // differ. The widths are checked first, so that the range read from the second record is as
    // long as the first.
    return x.tag == y.tag && x.width == y.width &&
           std::equal(a.begin() + long(x.at), a.begin() + long(x.at + 1 + x.width),
                      b.begin() + long(y.at));
}

}  // namespace

std::string recordDifference(const Record& before, const Record& after) {
    if (before == after) return {};
    const std::vector<RecordItem> a = recordItems(before), b = recordItems(after);
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && sameItem(before, a[i], after, b[i])) ++i;
    // Where the items part: the byte where the earlier record's item starts
    // (or where its items end).
    const std::size_t at = i < a.size()   ? a[i].at
                           : i < b.size() ? b[i].at
                           : a.empty()    ? 0
                                          : a.back().at + 1 + a.back().width;
    std::string text = "item " + std::to_string(i) + " of " + std::to_string(a.size()) +
                       (a.size() == b.size() ? "" : " then " + std::to_string(b.size())) +
                       ", at byte " + std::to_string(at) + ": ";
    if (i < a.size() || i < b.size())
        return text + (i < a.size() ? itemText(before, a[i]) : std::string("nothing")) + " then " +
               (i < b.size() ? itemText(after, b[i]) : std::string("nothing"));
    // Every item the same: what follows the last is no item of the filer.
    return text + std::to_string(before.size() - at) + " bytes that are no item then " +
           std::to_string(after.size() - at);
}

::testing::AssertionResult sameRecord(const char* beforeText, const char* afterText,
                                      const Record& before, const Record& after) {
    // The parameters follow what gtest's PRED_FORMAT2 macros pass: the two expressions as text,
    // then the two values.
    if (before == after) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << beforeText << " and " << afterText << " differ from "
                                         << recordDifference(before, after);
}

std::vector<RecordItem> recordItems(const Record& record) {
    std::vector<RecordItem> items;
    std::size_t at = 0;
    while (at < record.size()) {
        const std::uint8_t tag = record[at];
        std::size_t width = fixedWidth(tag);
        if (!width && (tag == std::uint8_t(Tag::kString) || tag == std::uint8_t(Tag::kBytes))) {
            // A text or a block needs its tag and the four bytes of its length word, five in all,
            // before the length can be read.
            if (record.size() - at < 5) break;
            std::uint32_t n;
            std::memcpy(&n, record.data() + at + 1, 4);
            // The length word counts UTF-16 units for a text and bytes for a block. A text of 2
            // units has width 4 + 2 * 2 = 8, so the next item starts 9 bytes on.
            width = 4 + std::size_t(n) * (tag == std::uint8_t(Tag::kString) ? 2 : 1);
        }
        // An item whose payload runs past the end is not listed, so every listed item lies wholly
        // inside the record and callers may read its payload unchecked. Since `at` is below the
        // size, the subtraction cannot wrap.
        if (!width || record.size() - at - 1 < width) break;
        items.push_back({static_cast<Tag>(tag), at, width});
        at += 1 + width;
    }
    return items;
}

int replaceDoubles(Record& record, double from, double to, std::size_t most) {
    int replaced = 0;
    for (const RecordItem& item : recordItems(record)) {
        // Vectors and scales hold doubles too but are passed over, so a direction that happens to
        // contain the same number stays as it was.
        if (item.tag != Tag::kDouble && item.tag != Tag::kPoint2d && item.tag != Tag::kPoint3d)
            continue;
        for (std::size_t c = 0; c < item.width / 8 && std::size_t(replaced) < most; ++c) {
            double value = 0;
            std::memcpy(&value, record.data() + item.at + 1 + 8 * c, 8);
            // The match is exact, without tolerance: a `from` of NaN finds nothing, and 0.0 also
            // finds -0.0.
            if (value != from) continue;
            std::memcpy(record.data() + item.at + 1 + 8 * c, &to, 8);
            ++replaced;
        }
    }
    return replaced;
}

int replaceItems(Record& record, Tag tag, const std::vector<double>& from,
                 const std::vector<double>& to, std::size_t most) {
    if (from.empty() || to.size() != from.size()) return 0;
    const std::vector<RecordItem> items = recordItems(record);
    int replaced = 0;
    for (std::size_t i = 0; i < items.size() && std::size_t(replaced) < most; ++i) {
        // Where the numbers of the whole items from i on sit, as many as `from`.
        std::vector<std::size_t> places;
        // Whole items are gathered from i on until there are enough numbers or the tag changes; j
        // ends one past the last item taken.
        std::size_t j = i;
        for (; j < items.size() && items[j].tag == tag && places.size() < from.size(); ++j)
            for (std::size_t c = 0; c < items[j].width / 8; ++c)
                places.push_back(items[j].at + 1 + 8 * c);
        // The count must come out exactly. Four numbers sought among 3d points never match,
        // because the places grow from 3 to 6.
        if (places.size() != from.size()) continue;
        bool same = true;
        for (std::size_t n = 0; n < from.size() && same; ++n) {
            double value = 0;
            std::memcpy(&value, record.data() + places[n], 8);
            same = value == from[n];
        }
        if (!same) continue;
        for (std::size_t n = 0; n < to.size(); ++n)
            std::memcpy(record.data() + places[n], &to[n], 8);
        ++replaced;
        // Together with the loop's ++i the search goes on after the run, so runs never overlap and
        // numbers just written are not matched again. Seeking {3, 3} in doubles 3, 3, 3 replaces
        // one run.
        i = j - 1;
    }
    return replaced;
}

std::vector<DamagedRecord> damagedRecords(const Record& record, std::size_t perKind,
                                          std::uint64_t self) {
    // `perKind` limits the items picked for each kind of damage, not the records made: a picked
    // item gives two records when cut, two as an integer and five as a number.
    std::vector<DamagedRecord> out;
    const std::vector<RecordItem> items = recordItems(record);
    auto add = [&](std::string what, Record bytes) {
        out.push_back({std::move(what), std::move(bytes)});
    };
    auto name = [](const char* kind, std::size_t i) {
        return std::string(kind) + " item " + std::to_string(i);
    };

    // Cut short: before an item and inside one.
    for (std::size_t i : pick(items, perKind, [](const RecordItem&) { return true; })) {
        add("cut before " + name("", i), Record(record.begin(), record.begin() + items[i].at));
        // The tag and half the payload remain, for a double the tag and 4 of its 8 bytes. A
        // payload of one byte leaves the tag alone, since 1 / 2 is 0.
        add("cut inside " + name("", i),
            Record(record.begin(), record.begin() + items[i].at + 1 + items[i].width / 2));
    }
    // One bit flipped, in the payload or in the tag.
    std::uint64_t state = 0x9E3779B97F4A7C15ull ^ record.size();
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (std::size_t i : pick(items, perKind, [](const RecordItem&) { return true; })) {
        Record r = record;
        // The range is 1 + width bytes with the tag at offset 0, so a flip may also turn the item
        // into another kind or change a text's length word.
        const std::size_t byte = items[i].at + next() % (1 + items[i].width);
        r[byte] ^= std::uint8_t(1u << (next() % 8));
        add("bit flipped in " + name("", i), std::move(r));
    }
    // Counts and numbers at their largest, and below zero.
    for (std::size_t i : pick(items, perKind, [](const RecordItem& it) {
             return it.tag == Tag::kInt32 || it.tag == Tag::kInt16;
         })) {
        for (std::int64_t v :
             {std::int64_t(items[i].width == 4 ? std::numeric_limits<int>::max() : 32767),
              std::int64_t(-1)}) {
            // Each form starts from a fresh copy of the sound record, so it carries one damage and
            // its name tells the whole of it.
            Record r = record;
            setInt(r, items[i], v);
            add(name("integer", i) + " set to " + std::to_string(v), std::move(r));
        }
    }
    // A version (or any small number) one higher.
    for (std::size_t i :
         pick(items, perKind, [&](const RecordItem& it) { return isSmallInt(record, it); })) {
        Record r = record;
        setInt(r, items[i], intValue(record, items[i]) + 1);
        add(name("integer", i) + " one higher", std::move(r));
    }
    // Numbers that are not finite, or huge.
    const double odd[] = {std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), 1e308, -1e308};
    for (std::size_t i :
         pick(items, perKind, [](const RecordItem& it) { return hasDoubles(it.tag); })) {
        const std::size_t coordinates = items[i].width / 8;
        for (double v : odd) {
            Record r = record;
            // One coordinate is drawn and the others stay sound, so a reader that checks only the
            // first coordinate can be caught out.
            const std::size_t c = next() % coordinates;
            std::memcpy(r.data() + items[i].at + 1 + 8 * c, &v, 8);
            char value[32];
            std::snprintf(value, sizeof value, "%g", v);
            add(name("number", i) + " coordinate " + std::to_string(c) + " set to " + value,
                std::move(r));
        }
    }
    // Ids naming the object itself.
    if (self) {
        for (std::size_t i :
             pick(items, perKind, [](const RecordItem& it) { return isId(it.tag); })) {
            Record r = record;
            // Every id tag has a payload of 8 bytes, so the raw id fits exactly and the items
            // after it keep their places.
            std::memcpy(r.data() + items[i].at + 1, &self, 8);
            add(name("id", i) + " naming the object itself", std::move(r));
        }
    }
    // A text of 200,000 characters.
    for (std::size_t i :
         pick(items, perKind, [](const RecordItem& it) { return it.tag == Tag::kString; })) {
        constexpr std::uint32_t kUnits = 200000;
        // The copy ends just after the tag; the new length word and text follow, and then the rest
        // from behind the old payload. The length matches the text, so the stream stays well
        // formed and only the size is unusual.
        Record r(record.begin(), record.begin() + items[i].at + 1);
        const auto* n = reinterpret_cast<const std::uint8_t*>(&kUnits);
        r.insert(r.end(), n, n + 4);
        for (std::uint32_t u = 0; u < kUnits; ++u) {
            r.push_back(0x16);  // 'Ж'
            r.push_back(0x04);
        }
        r.insert(r.end(), record.begin() + items[i].at + 1 + items[i].width, record.end());
        add(name("text", i) + " of 200000 characters", std::move(r));
    }
    // A text of 13 units with nulls inside: at its start, and between letters.
    for (std::size_t i :
         pick(items, perKind, [](const RecordItem& it) { return it.tag == Tag::kString; })) {
        for (const char* where : {"first", "inside"}) {
            // The length 13 is given outright because a string built from the literal alone would
            // end at its first null: the first text would be empty and the second only "abc".
            const std::u16string text = where == std::string("first")
                                            ? std::u16string(u"\0Ж\0bcdefghijk", 13)
                                            : std::u16string(u"abc\0\0fЖh\0jklm", 13);
            const std::uint32_t units = static_cast<std::uint32_t>(text.size());
            Record r(record.begin(), record.begin() + items[i].at + 1);
            const auto* n = reinterpret_cast<const std::uint8_t*>(&units);
            r.insert(r.end(), n, n + 4);
            for (char16_t u : text) {
                // Each unit goes in low byte first, so 'Ж', 0x0416, becomes 0x16 and 0x04, the
                // same order as in the long text above.
                r.push_back(static_cast<std::uint8_t>(u & 0xFF));
                r.push_back(static_cast<std::uint8_t>(u >> 8));
            }
            r.insert(r.end(), record.begin() + items[i].at + 1 + items[i].width, record.end());
            add(name("text", i) + " of 13 units with a null " + where, std::move(r));
        }
    }
    return out;
}

}  // namespace tqtest
