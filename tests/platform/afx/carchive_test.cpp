/*
 * Pins the byte format of CArchive in both directions: a test stores values into memory, compares
 * the bytes with a sequence built by hand, then loads them and compares the values. The small
 * serialisable classes exist to produce class tags, back-references and schema numbers. Classes
 * and objects draw their indexes from one counter that starts at 1 in each archive, so the order
 * of writes decides the expected references. Damaged, cut or misdirected archives are checked by
 * the cause of the exception they raise.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "afxtesthelpers.h"

using afxtest::append;
using afxtest::archiveCause;
using afxtest::ascii;
using afxtest::bytesOf;
using afxtest::loadBytes;
using afxtest::storeBytes;

namespace {

class TqTestPoint : public CObject {
    DECLARE_SERIAL(TqTestPoint)
public:
    TqTestPoint() = default;
    TqTestPoint(double x, double y) : x(x), y(y) {}
    // One method serves both directions, so x and y must be read in the order they are written.
    // The body is 16 bytes.
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << x << y;
        } else {
            ar >> x >> y;
        }
    }
    double x = 0;
    double y = 0;
};

// Holds a point it does not own, written through the object path.
class TqTestLink : public CObject {
    DECLARE_SERIAL(TqTestLink)
public:
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            // Writing the pointer and not the fields gives the target its own class tag, or a
            // back-reference if it was stored before.
            ar << target;
        } else {
            ar >> target;
        }
    }
    TqTestPoint* target = nullptr;
};

// It has no Serialize of its own, so an object adds nothing after its class tag; the large index
// test counts on that.
class TqTestEmpty : public CObject {
    DECLARE_SERIAL(TqTestEmpty)
};

class TqTestOther : public CObject {
    DECLARE_SERIAL(TqTestOther)
};

class TqTestVersioned : public CObject {
    DECLARE_SERIAL(TqTestVersioned)
public:
    void Serialize(CArchive& ar) override {
        // The schema can be asked for only while the object is being loaded, so it is kept here
        // for the test to look at later.
        if (ar.IsLoading()) loadedSchema = ar.GetObjectSchema();
    }
    UINT loadedSchema = 0;
};

// DECLARE_DYNAMIC gives run-time class information but neither a schema nor creation by name, so
// the archive must refuse this class.
class TqTestNoCreate : public CObject {
    DECLARE_DYNAMIC(TqTestNoCreate)
};

// The last argument is the schema that goes into the class tag. VERSIONABLE_SCHEMA is a flag
// beside the number and is not stored: TqTestVersioned is written with 2.
IMPLEMENT_SERIAL(TqTestPoint, CObject, 1)
IMPLEMENT_SERIAL(TqTestLink, CObject, 1)
IMPLEMENT_SERIAL(TqTestEmpty, CObject, 1)
IMPLEMENT_SERIAL(TqTestOther, CObject, 3)
IMPLEMENT_SERIAL(TqTestVersioned, CObject, VERSIONABLE_SCHEMA | 2)
IMPLEMENT_DYNAMIC(TqTestNoCreate, CObject)

std::vector<BYTE> newClassTag(const char* name, int schema) {
    // A new class is the mark FF FF, the schema, the name length and the name without a
    // terminator, the numbers being little-endian words. TqTestPoint with schema 1 gives FF FF 01
    // 00 0B 00 and 11 letters. The high length byte is fixed at 0, so names must stay below 256
    // characters.
    std::vector<BYTE> out =
        bytesOf({0xFF, 0xFF, schema & 0xFF, schema >> 8, static_cast<int>(std::strlen(name)), 0});
    append(out, ascii(name));
    return out;
}

// Copies the double as the machine holds it, which matches the archive's bytes on a little-endian
// machine.
std::vector<BYTE> doubleBytes(double d) {
    std::vector<BYTE> out(8);
    std::memcpy(out.data(), &d, 8);
    return out;
}

TEST(CArchive, ScalarsAreLittleEndianInMfcWidths) {
    const auto bytes = storeBytes([](CArchive& ar) {
        // LONG and DWORD take 4 bytes whatever the compiler's long is, and bool takes 1; the whole
        // list makes 52 bytes.
        ar << static_cast<BYTE>(0xAB) << static_cast<WORD>(0x1234) << static_cast<LONG>(-2)
           << static_cast<DWORD>(0xDEADBEEF) << static_cast<int>(7) << static_cast<unsigned>(8)
           << static_cast<short>(-3) << 'z' << true << false << static_cast<LONGLONG>(-5)
           << static_cast<ULONGLONG>(0x0102030405060708ULL) << 1.0f << 1.0;
    });
    const auto expected =
        bytesOf({0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0xEF, 0xBE, 0xAD, 0xDE, 7,    0,
                 0,    0,    8,    0,    0,    0,    0xFD, 0xFF, 'z',  1,    0,    0xFB, 0xFF,
                 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 8,    7,    6,    5,    4,    3,    2,
                 1,    0,    0,    0x80, 0x3F, 0,    0,    0,    0,    0,    0,    0xF0, 0x3F});
    EXPECT_EQ(bytes, expected);

    loadBytes(bytes, [](CArchive& ar) {
        BYTE by;
        WORD w;
        LONG l;
        DWORD dw;
        int i;
        unsigned u;
        short s;
        char c;
        bool t, f;
        LONGLONG ll;
        ULONGLONG ull;
        float fl;
        double d;
        // The stream carries no type marks, so the reads must repeat the types and the order of
        // the writes.
        ar >> by >> w >> l >> dw >> i >> u >> s >> c >> t >> f >> ll >> ull >> fl >> d;
        EXPECT_EQ(by, 0xAB);
        EXPECT_EQ(w, 0x1234);
        EXPECT_EQ(l, -2);
        EXPECT_EQ(dw, 0xDEADBEEFu);
        EXPECT_EQ(i, 7);
        EXPECT_EQ(u, 8u);
        EXPECT_EQ(s, -3);
        EXPECT_EQ(c, 'z');
        EXPECT_TRUE(t);
        EXPECT_FALSE(f);
        EXPECT_EQ(ll, -5);
        EXPECT_EQ(ull, 0x0102030405060708ULL);
        EXPECT_EQ(fl, 1.0f);
        EXPECT_EQ(d, 1.0);
    });
}

TEST(CArchive, DoublesKeepTheirExactBits) {
    // Values that a conversion or a comparison could blur: -0.0 equals 0.0 under ==, and 5e-324 is
    // the smallest denormal. Hence the memcmp below.
    const double values[] = {-0.0, std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), 5e-324, 1.0 / 3.0};
    const auto bytes = storeBytes([&](CArchive& ar) {
        for (double v : values) ar << v;
    });
    ASSERT_EQ(bytes.size(), 8 * std::size(values));
    loadBytes(bytes, [&](CArchive& ar) {
        for (double v : values) {
            double back = 0;
            ar >> back;
            EXPECT_EQ(std::memcmp(&back, &v, 8), 0);
        }
    });
}

struct StringCase {
    int length;
    std::vector<BYTE> prefix;  // after FF FE FF
};

TEST(CArchive, WideStringsCarryTheMarkAndTheLengthEscapes) {
    // Lengths up to 254 take one byte. From 255 on, FF is followed by a word: 300 is 0x012C, so FF
    // 2C 01. The word FFFE is kept for the wide-text mark and FFFF announces a double word, so
    // 0xFFFE already needs the longest form.
    const StringCase cases[] = {
        {0, bytesOf({0x00})},
        {24, bytesOf({0x18})},
        {254, bytesOf({0xFE})},
        {255, bytesOf({0xFF, 0xFF, 0x00})},
        {300, bytesOf({0xFF, 0x2C, 0x01})},
        {0xFFFD, bytesOf({0xFF, 0xFD, 0xFF})},
        {0xFFFE, bytesOf({0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
        {0x10005, bytesOf({0xFF, 0xFF, 0xFF, 0x05, 0x00, 0x01, 0x00})},
    };
    for (const auto& c : cases) {
        CString text;
        // Both letters are one UTF-16 unit each, so the character count is also the stored length.
        for (int i = 0; i < c.length; ++i) text += static_cast<wchar_t>(i % 2 ? L'Ж' : L'a');
        const auto bytes = storeBytes([&](CArchive& ar) { ar << text; });
        auto expected = bytesOf({0xFF, 0xFE, 0xFF});
        append(expected, c.prefix);
        // Two bytes a unit follow the prefix: length 24 gives 3 + 1 + 48 = 52.
        ASSERT_EQ(bytes.size(), expected.size() + 2 * c.length) << c.length;
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes.begin())) << c.length;
        if (c.length >= 2) {
            // 'a' then 'Ж' (U+0416) in UTF-16LE.
            EXPECT_EQ(bytes[expected.size()], 'a');
            EXPECT_EQ(bytes[expected.size() + 2], 0x16);
            EXPECT_EQ(bytes[expected.size() + 3], 0x04);
        }
        loadBytes(bytes, [&](CArchive& ar) {
            CString back;
            ar >> back;
            EXPECT_TRUE(back == text) << c.length;
        });
    }
}

TEST(CArchive, HeaderTextOfThePointsFileIs52Bytes) {
    // The text has 24 characters, which is the 0x18 checked below.
    const auto bytes = storeBytes([](CArchive& ar) { ar << CString(L"Velmora SRF Points File."); });
    ASSERT_EQ(bytes.size(), 52u);
    EXPECT_EQ(bytes[3], 0x18);
    EXPECT_EQ(bytes[4], 'V');
    EXPECT_EQ(bytes[5], 0);
}

TEST(CArchive, LengthCountsUtf16UnitsOutsideTheBasicPlane) {
    // U+1D11E is stored as the pair D834 DD1E, so three characters count as 4 units, and loading
    // has to join the pair again.
    const CString text(L"a\U0001D11Eb");
    const auto bytes = storeBytes([&](CArchive& ar) { ar << text; });
    EXPECT_EQ(bytes, bytesOf({0xFF, 0xFE, 0xFF, 4, 'a', 0, 0x34, 0xD8, 0x1E, 0xDD, 'b', 0}));
    loadBytes(bytes, [&](CArchive& ar) {
        CString back;
        ar >> back;
        EXPECT_TRUE(back == text);
    });
}

TEST(CArchive, NarrowStringsAreReadAsCodePage1251) {
    // Without the FF FE FF mark the text is narrow: a length byte, then one byte a character. 0xC0
    // is the Cyrillic capital А, which looks like the Latin A before it.
    std::vector<BYTE> bytes = bytesOf({3, 'A', 0xC0, 'b'});
    // The same with the two-byte length escape.
    append(bytes, bytesOf({0xFF, 2, 0, 0xE0, 0xFF}));
    loadBytes(bytes, [](CArchive& ar) {
        CString first, second;
        ar >> first >> second;
        EXPECT_TRUE(first == L"AАb");
        EXPECT_TRUE(second == L"ая");
    });
}

TEST(CArchive, TextLiteralsAreWrittenAsStrings) {
    // A pointer converts to bool more readily than to CString, so a literal needs its own way in;
    // else a single byte would be stored.
    const auto bytes = storeBytes([](CArchive& ar) { ar << L"ab"; });
    EXPECT_EQ(bytes, bytesOf({0xFF, 0xFE, 0xFF, 2, 'a', 0, 'b', 0}));
}

TEST(CArchive, ObjectsCarryClassTagsAndBackReferences) {
    TqTestPoint first(1.0, 2.0);
    TqTestPoint second(3.0, 4.0);
    const auto bytes = storeBytes(
        [&](CArchive& ar) { ar << &first << &second << &first << static_cast<CObject*>(nullptr); });
    // The class takes index 1, the first point 2 and the second point 3. The high bit in 0x8001
    // marks a reference to a class rather than an object.
    auto expected = newClassTag("TqTestPoint", 1);
    append(expected, doubleBytes(1.0));
    append(expected, doubleBytes(2.0));
    append(expected, bytesOf({0x01, 0x80}));  // class index 1
    append(expected, doubleBytes(3.0));
    append(expected, doubleBytes(4.0));
    append(expected, bytesOf({0x02, 0x00}));  // object index 2: the first point
    append(expected, bytesOf({0x00, 0x00}));  // null
    EXPECT_EQ(bytes, expected);

    loadBytes(bytes, [](CArchive& ar) {
        TqTestPoint *a = nullptr, *b = nullptr, *c = nullptr;
        // Starts as a non-null pointer to show that loading a null object really writes null.
        CObject* none = reinterpret_cast<CObject*>(1);
        ar >> a >> b >> c >> none;
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a, c);
        EXPECT_NE(a, b);
        EXPECT_EQ(none, nullptr);
        EXPECT_EQ(a->x, 1.0);
        EXPECT_EQ(b->y, 4.0);
        // The third pointer is the first object again, so only two objects are deleted.
        delete a;
        delete b;
    });
}

TEST(CArchive, NestedObjectsShareTheIndexSpace) {
    TqTestPoint point(5.0, 6.0);
    TqTestLink link;
    link.target = &point;
    const auto bytes = storeBytes([&](CArchive& ar) { ar << &link << &point; });
    // link: class 1, object 2; point: class 3, object 4.
    auto expected = newClassTag("TqTestLink", 1);
    // The link's body is nothing but its target, so the point's class tag follows the link's
    // directly.
    append(expected, newClassTag("TqTestPoint", 1));
    append(expected, doubleBytes(5.0));
    append(expected, doubleBytes(6.0));
    append(expected, bytesOf({0x04, 0x00}));
    EXPECT_EQ(bytes, expected);
    loadBytes(bytes, [](CArchive& ar) {
        TqTestLink* back = nullptr;
        TqTestPoint* again = nullptr;
        ar >> back >> again;
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->target, again);
        EXPECT_EQ(again->x, 5.0);
        // The link does not delete its target, so the point is deleted on its own.
        delete back;
        delete again;
    });
}

TEST(CArchive, ManyObjectsUseTheBigIndexEscapes) {
    // Class A gets index 1 and its objects 2 .. 0x7FFF; class B then gets
    // 0x8000, beyond the 15 bits of a short class reference.
    constexpr int kCount = 0x7FFE;
    // The archive knows an object again by its address, so the elements must stay where they are:
    // the vector is sized once and never grows.
    std::vector<TqTestEmpty> empties(kCount);
    TqTestPoint b1(1, 1), b2(2, 2);
    const auto bytes = storeBytes([&](CArchive& ar) {
        for (auto& e : empties) ar << &e;
        // After the repeated last element, class B takes 0x8000, b1 0x8001 and b2 0x8002.
        ar << &empties.back() << &b1 << &b2 << &b1;
    });
    // The first object writes the full tag and the others a two-byte class reference each: 17 + 2
    // * 32765 = 65547 bytes.
    const std::size_t tail = newClassTag("TqTestEmpty", 1).size() + 2 * (kCount - 1);
    // The word 0x7FFF is itself the escape for a double-word index, so even index 0x7FFF has to be
    // written in the long form.
    auto expected = bytesOf({0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x00});  // back to object 0x7FFF
    append(expected, newClassTag("TqTestPoint", 1));
    append(expected, doubleBytes(1));
    append(expected, doubleBytes(1));
    // In the long form the class bit is the top bit of the double word: 0x80008000.
    append(expected, bytesOf({0xFF, 0x7F, 0x00, 0x80, 0x00, 0x80}));  // big class tag 0x8000
    append(expected, doubleBytes(2));
    append(expected, doubleBytes(2));
    append(expected, bytesOf({0xFF, 0x7F, 0x01, 0x80, 0x00, 0x00}));  // object 0x8001
    ASSERT_EQ(bytes.size(), tail + expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bytes.begin() + tail));

    loadBytes(bytes, [&](CArchive& ar) {
        std::vector<CObject*> read(kCount);
        for (auto& p : read) ar >> p;
        CObject *last = nullptr, *p1 = nullptr, *p2 = nullptr, *p3 = nullptr;
        ar >> last >> p1 >> p2 >> p3;
        EXPECT_EQ(last, read.back());
        EXPECT_EQ(p3, p1);
        EXPECT_TRUE(p2->IsKindOf(RUNTIME_CLASS(TqTestPoint)));
        EXPECT_EQ(static_cast<TqTestPoint*>(p2)->x, 2.0);
        // The last and p3 pointers repeat objects already held in read and p1, so they are not
        // deleted.
        for (auto* p : read) delete p;
        delete p1;
        delete p2;
    });
}

TEST(CArchive, ObjectArrayIsTheCountThenTaggedObjects) {
    TqTestPoint p1(1, 2), p2(3, 4);
    CObArray array;
    array.Add(&p1);
    array.Add(&p2);
    array.Add(&p1);
    const auto bytes = storeBytes([&](CArchive& ar) { array.Serialize(ar); });
    // Serialize called directly writes no class tag for the array, only its count; the first class
    // index therefore goes to TqTestPoint.
    auto expected = bytesOf({0x03, 0x00});
    append(expected, newClassTag("TqTestPoint", 1));
    append(expected, doubleBytes(1));
    append(expected, doubleBytes(2));
    append(expected, bytesOf({0x01, 0x80}));
    append(expected, doubleBytes(3));
    append(expected, doubleBytes(4));
    append(expected, bytesOf({0x02, 0x00}));
    EXPECT_EQ(bytes, expected);

    loadBytes(bytes, [](CArchive& ar) {
        CObArray back;
        back.Serialize(ar);
        ASSERT_EQ(back.GetSize(), 3);
        EXPECT_EQ(back[0], back[2]);
        EXPECT_EQ(static_cast<TqTestPoint*>(back[1])->x, 3.0);
        // The array does not delete its elements, and the third is the first again, so two deletes
        // free everything.
        delete back[0];
        delete back[1];
    });
}

TEST(CArchive, ObjectArrayWrittenAsAnObjectNamesItsClass) {
    CObArray array;
    const auto bytes = storeBytes([&](CArchive& ar) { ar << &array; });
    // Unlike the direct Serialize call above, the object path puts the array's class tag before
    // the count.
    auto expected = newClassTag("CObArray", 1);
    append(expected, bytesOf({0, 0}));
    EXPECT_EQ(bytes, expected);
}

TEST(CArchive, CountsAboveAWordUseTheEscape) {
    const auto bytes = storeBytes([](CArchive& ar) {
        // A count below 0xFFFF is one word. From 0xFFFF on, the word FFFF comes first and then a
        // double word, so 0x12345 becomes FF FF 45 23 01 00.
        ar.WriteCount(0xFFFE);
        ar.WriteCount(0xFFFF);
        ar.WriteCount(0x12345);
    });
    EXPECT_EQ(bytes, bytesOf({0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x45,
                              0x23, 0x01, 0x00}));
    loadBytes(bytes, [](CArchive& ar) {
        EXPECT_EQ(ar.ReadCount(), 0xFFFEu);
        EXPECT_EQ(ar.ReadCount(), 0xFFFFu);
        EXPECT_EQ(ar.ReadCount(), 0x12345u);
    });
}

TEST(CArchive, StringAndWordArraysUseTheirMfcForms) {
    CStringArray names;
    names.Add(L"a");
    names.Add(CString(L"Ё"));
    CDWordArray numbers;
    numbers.Add(1);
    numbers.Add(0x01020304);
    const auto bytes = storeBytes([&](CArchive& ar) {
        names.Serialize(ar);
        numbers.Serialize(ar);
    });
    // Each string has its own mark and length, and Ё is U+0401, hence 01 04. The numbers follow
    // their count as plain double words.
    EXPECT_EQ(bytes, bytesOf({2,    0,    0xFF, 0xFE, 0xFF, 1, 'a', 0, 0xFF, 0xFE, 0xFF, 1,
                              0x01, 0x04, 2,    0,    1,    0, 0,   0, 4,    3,    2,    1}));
    loadBytes(bytes, [](CArchive& ar) {
        CStringArray names2;
        CDWordArray numbers2;
        // Loading must replace the contents, not append: the size is 2 afterwards, not 3.
        names2.Add(L"old");
        names2.Serialize(ar);
        numbers2.Serialize(ar);
        ASSERT_EQ(names2.GetSize(), 2);
        EXPECT_TRUE(names2[1] == L"Ё");
        ASSERT_EQ(numbers2.GetSize(), 2);
        EXPECT_EQ(numbers2[1], 0x01020304u);
    });
}

TEST(CArchive, EmptyFolderRecordLayout) {
    // version, name, sub-folder count, item names, item-number count.
    CStringArray itemNames;
    const auto bytes = storeBytes([&](CArchive& ar) {
        // The plain integers take 4 bytes but the array's count only 2, so the record is 4 + 4 + 4
        // + 2 + 4 = 18 bytes.
        ar << 1 << CString() << 0;
        itemNames.Serialize(ar);
        ar << 0;
    });
    EXPECT_EQ(bytes, bytesOf({1, 0, 0, 0, 0xFF, 0xFE, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(CArchive, TruncatedDataRaisesEndOfFile) {
    TqTestPoint point(1, 2);
    auto full = storeBytes([&](CArchive& ar) { ar << &point << CString(L"текст"); });
    // Every cut short of the whole archive fails with end-of-file, never with
    // garbage values.
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        const std::vector<BYTE> part(full.begin(), full.begin() + cut);
        // Kept outside the lambda so that a point read before the text fails can still be deleted;
        // deleting null does nothing.
        CObject* read = nullptr;
        const int cause = archiveCause([&] {
            loadBytes(part, [&](CArchive& ar) {
                CString text;
                ar >> read >> text;
            });
        });
        EXPECT_EQ(cause, CArchiveException::endOfFile) << cut;
        delete read;
    }
    // A damaged huge length meets the end of the data.
    EXPECT_EQ(archiveCause([] {
                  // The length reads as 0x7FFFFFF0 units, while one unit of data follows.
                  loadBytes(
                      bytesOf({0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F, 'a', 0}),
                      [](CArchive& ar) {
                          CString s;
                          ar >> s;
                      });
              }),
              CArchiveException::endOfFile);
    // The same for an array: the escaped count is 0x7FFFFFFF, but the data ends after one element.
    EXPECT_EQ(archiveCause([] {
                  loadBytes(bytesOf({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0}),
                            [](CArchive& ar) {
                                CDWordArray a;
                                a.Serialize(ar);
                            });
              }),
              CArchiveException::endOfFile);
}

TEST(CArchive, RawReadAnswersTheShortCount) {
    loadBytes(bytesOf({1, 2, 3}), [](CArchive& ar) {
        // Read, unlike the operators, raises nothing at the end of the data; the caller must look
        // at the count.
        BYTE buf[8] = {};
        EXPECT_EQ(ar.Read(buf, 8), 3u);
        EXPECT_EQ(buf[2], 3);
        EXPECT_EQ(ar.Read(buf, 8), 0u);
    });
}

TEST(CArchive, WrongDirectionIsRefused) {
    EXPECT_EQ(archiveCause([] {
                  loadBytes(bytesOf({1, 2, 3, 4}), [](CArchive& ar) { ar << 1; });
              }),
              CArchiveException::readOnly);
    EXPECT_EQ(archiveCause([] {
                  storeBytes([](CArchive& ar) {
                      int i;
                      ar >> i;
                  });
              }),
              CArchiveException::writeOnly);
    // The check holds for strings as well as for numbers.
    EXPECT_EQ(archiveCause([] {
                  storeBytes([](CArchive& ar) {
                      CString s;
                      ar >> s;
                  });
              }),
              CArchiveException::writeOnly);
}

TEST(CArchive, DamagedClassDataIsRefused) {
    // The requested class goes to ReadObject, where null accepts any class; what only labels a
    // failure.
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        const CRuntimeClass* requested;
        int cause;
    };
    auto unknown = newClassTag("TqNoSuchClass", 1);
    // TqTestPoint has schema 1 and is not versionable, so a stored 2 does not match.
    auto wrongSchema = newClassTag("TqTestPoint", 2);
    // All 200 letters are present, so the refusal cannot come from running out of data.
    auto longName = bytesOf({0xFF, 0xFF, 1, 0, 200, 0});
    append(longName, std::vector<BYTE>(200, 'A'));
    auto point = newClassTag("TqTestPoint", 1);
    append(point, doubleBytes(0));
    append(point, doubleBytes(0));
    // 0xFFFF is the schema number MFC gives a class that has none.
    auto notCreatable = newClassTag("TqTestNoCreate", 0xFFFF);
    // The valid point uses index 1 for its class and 2 for itself, so a following object reference
    // to 1 hits the class.
    auto classAsObject = point;
    append(classAsObject, bytesOf({0x01, 0x00}));
    const Case cases[] = {
        {"unknown class", unknown, nullptr, CArchiveException::badClass},
        {"wrong schema", wrongSchema, nullptr, CArchiveException::badSchema},
        {"name too long", longName, nullptr, CArchiveException::badClass},
        {"wrong kind", point, RUNTIME_CLASS(TqTestLink), CArchiveException::badClass},
        {"not serialisable", notCreatable, nullptr, CArchiveException::badClass},
        {"object never stored", bytesOf({0x05, 0x00}), nullptr, CArchiveException::badIndex},
        {"class never stored", bytesOf({0x05, 0x80}), nullptr, CArchiveException::badIndex},
        {"class index 0", bytesOf({0x00, 0x80}), nullptr, CArchiveException::badIndex},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(archiveCause([&] {
                      loadBytes(c.bytes, [&](CArchive& ar) { delete ar.ReadObject(c.requested); });
                  }),
                  c.cause)
            << c.what;
    }
    // A back-reference that names a class where an object is expected.
    EXPECT_EQ(archiveCause([&] {
                  loadBytes(classAsObject, [&](CArchive& ar) {
                      // The first read succeeds; the smart pointer frees its object when the
                      // second one raises.
                      std::unique_ptr<CObject> first(ar.ReadObject(nullptr));
                      delete ar.ReadObject(nullptr);
                  });
              }),
              CArchiveException::badIndex);
}

TEST(CArchive, VersionableSchemaAcceptsOlderSchemas) {
    TqTestVersioned v;
    const auto bytes = storeBytes([&](CArchive& ar) { ar << &v; });
    EXPECT_EQ(bytes, newClassTag("TqTestVersioned", 2));
    // A hand-made tag with schema 1 stands for an older file. The class is versionable, so it
    // loads, where TqTestPoint with a differing schema is refused.
    loadBytes(newClassTag("TqTestVersioned", 1), [](CArchive& ar) {
        CObject* p = nullptr;
        ar >> p;
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(static_cast<TqTestVersioned*>(p)->loadedSchema, 1u);
        // Once the object is loaded there is no current schema, and the answer is -1.
        EXPECT_EQ(ar.GetObjectSchema(), static_cast<UINT>(-1));
        delete p;
    });
}

TEST(CArchive, SerializeClassWritesAndChecksTheClass) {
    const auto bytes = storeBytes([](CArchive& ar) {
        // Only classes are written here, without objects: the first call gives the full tag, the
        // second a reference to index 1.
        ar.SerializeClass(RUNTIME_CLASS(TqTestOther));
        ar.SerializeClass(RUNTIME_CLASS(TqTestOther));
    });
    auto expected = newClassTag("TqTestOther", 3);
    append(expected, bytesOf({0x01, 0x80}));
    EXPECT_EQ(bytes, expected);
    loadBytes(bytes, [](CArchive& ar) {
        ar.SerializeClass(RUNTIME_CLASS(TqTestOther));
        EXPECT_EQ(ar.GetObjectSchema(), 3u);
        // The stored class may derive from the requested one, so asking for CObject accepts it.
        EXPECT_EQ(ar.ReadClass(RUNTIME_CLASS(CObject)), RUNTIME_CLASS(TqTestOther));
    });
    EXPECT_EQ(archiveCause([&] {
                  loadBytes(bytes,
                            [](CArchive& ar) { ar.SerializeClass(RUNTIME_CLASS(TqTestPoint)); });
              }),
              CArchiveException::badClass);
}

TEST(CArchive, WritingAClassWithoutSchemaIsNotSupported) {
    TqTestNoCreate object;
    bool refused = false;
    try {
        storeBytes([&](CArchive& ar) { ar << &object; });
    } catch (CNotSupportedException* e) {
        // This is no CArchiveException, so archiveCause would answer only -2 and could not tell
        // the kind.
        refused = true;
        e->Delete();
    }
    EXPECT_TRUE(refused);
}

TEST(CArchive, SmallBufferFlushesThroughTheFile) {
    CMemFile file;
    {
        // 1000 integers make 4000 bytes, more than seven buffers of 512, with a part-filled one
        // left at the end. The inner scope ends the archive before the length is checked.
        CArchive ar(&file, CArchive::store, 512);
        for (int i = 0; i < 1000; ++i) ar << i;
    }  // the destructor flushes
    ASSERT_EQ(file.GetLength(), 4000u);
    // Storing left the file position at the end, where loading would find nothing.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, 512);
    int last = -1;
    for (int i = 0; i < 1000; ++i) ar >> last;
    EXPECT_EQ(last, 999);
}

}  // namespace
