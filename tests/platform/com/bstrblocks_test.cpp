#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "com/com.h"
#include "internal/bstrblocks.h"

namespace {

// The text of number i: lengths 0 to 40 characters, every character known.
std::wstring textOf(int i) {
    std::wstring s;
    for (int k = 0; k < i % 41; ++k) s += static_cast<wchar_t>(L'А' + (i + k) % 32);
    return s;
}

// Texts laid in blocks are BSTRs like any other: their counts, characters,
// terminator, embedded zeros and a null source read as SysAllocStringLen's.
TEST(BstrBlocks, TextsReadAsAllocatedOnes) {
    const wchar_t withZero[] = {L'a', 0, L'b'};
    struct Case {
        const wchar_t* source;
        UINT length;
    } cases[] = {{L"", 0}, {L"Пикет 12", 8}, {withZero, 3}, {nullptr, 4}};
    for (const Case& c : cases) {
        BSTR inBlock = tqcom::allocBlockString(c.source, c.length);
        BSTR plain = SysAllocStringLen(c.source, c.length);
        ASSERT_NE(inBlock, nullptr);
        EXPECT_EQ(tqcom::bstrCharCount(inBlock), c.length);
        EXPECT_EQ(SysStringLen(inBlock), SysStringLen(plain));
        EXPECT_EQ(std::wstring(inBlock, c.length + 1), std::wstring(plain, c.length + 1));
        // A copy through a variant is an ordinary text of the same characters.
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_BSTR;
        v.bstrVal = inBlock;
        _variant_t copy(v);
        EXPECT_EQ(tqcom::bstrCharCount(copy.bstrVal), c.length);
        // The variant owns the block's text and frees it.
        VariantClear(&v);
        SysFreeString(plain);
    }
    // Too long for a block: allocated as usual, read the same.
    const std::wstring longText(200000, L'x');
    BSTR big = tqcom::allocBlockString(longText.c_str(), static_cast<UINT>(longText.size()));
    EXPECT_EQ(std::wstring(big, tqcom::bstrCharCount(big)), longText);
    BSTR replaced = big;
    ASSERT_TRUE(SysReAllocString(&replaced, L"short"));
    EXPECT_EQ(std::wstring(replaced), L"short");
    SysFreeString(replaced);
}

// Texts over many blocks, freed in another order and on other threads than
// they were made, each unchanged until freed; the blocks serve again.
TEST(BstrBlocks, ManyTextsFreedInAnyOrderOnAnyThread) {
    constexpr int kCount = 300000;  // several blocks
    for (int round = 0; round < 2; ++round) {
        std::vector<BSTR> texts(kCount);
        for (int i = 0; i < kCount; ++i) {
            const std::wstring t = textOf(i + round);
            texts[i] = tqcom::allocBlockString(t.c_str(), static_cast<UINT>(t.size()));
        }
        // Every other text freed here, from the end.
        for (int i = kCount - 2; i >= 0; i -= 2) {
            ASSERT_EQ(std::wstring(texts[i], tqcom::bstrCharCount(texts[i])), textOf(i + round));
            SysFreeString(texts[i]);
            texts[i] = nullptr;
        }
        // The rest on two other threads, each checking what it frees.
        int wrong[2] = {0, 0};
        auto freeSome = [&](int which) {
            for (int i = 1 + 2 * which; i < kCount; i += 4) {
                if (std::wstring(texts[i], tqcom::bstrCharCount(texts[i])) != textOf(i + round))
                    ++wrong[which];
                SysFreeString(texts[i]);
            }
        };
        std::thread a(freeSome, 0), b(freeSome, 1);
        a.join();
        b.join();
        EXPECT_EQ(wrong[0] + wrong[1], 0) << round;
    }
}

}  // namespace
