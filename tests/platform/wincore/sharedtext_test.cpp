#include "wincore/sharedtext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using wc::SharedText;

constexpr SharedText::Fixed kStandard{L"Standard"};
constexpr SharedText::Fixed kNothing{L""};

TEST(SharedText, HoldsEmptyFixedAndCopiedTextsEndingInZero) {
    const SharedText empty, fromNull(static_cast<const wchar_t*>(nullptr)), fromEmpty(L"");
    for (const SharedText* t : {&empty, &fromNull, &fromEmpty}) {
        EXPECT_TRUE(t->empty());
        EXPECT_EQ(t->size(), 0u);
        EXPECT_EQ(t->c_str()[0], L'\0');
    }
    EXPECT_TRUE(SharedText(kNothing).empty());

    const SharedText fixed(kStandard);
    EXPECT_EQ(fixed.view(), L"Standard");
    EXPECT_EQ(std::wstring(fixed.c_str()), L"Standard");
    EXPECT_TRUE(fixed.sharesWith(SharedText(kStandard)));  // never copied

    // Cyrillic, a zero inside (kept in the view, ending the C string), and a
    // long text.
    const std::wstring cyrillic = L"пикет №1";
    const SharedText own(cyrillic);
    EXPECT_EQ(own.view(), cyrillic);
    EXPECT_EQ(own.c_str()[own.size()], L'\0');
    EXPECT_NE(own.c_str(), cyrillic.c_str());  // a copy of the characters
    const std::wstring zero(L"ab\0cd", 5);
    const SharedText withZero(zero);
    EXPECT_EQ(withZero.size(), 5u);
    EXPECT_EQ(withZero.view(), zero);
    EXPECT_EQ(std::wstring(withZero.c_str()), L"ab");
    EXPECT_EQ(SharedText(L"ab\0cd").view(), L"ab");  // a C string ends at its zero
    const std::wstring longText(100000, L'ж');
    EXPECT_EQ(SharedText(longText).view(), longText);
}

TEST(SharedText, CopiesShareAndChangingOneHolderNeverChangesAnother) {
    SharedText a(std::wstring(L"угол забора"));
    SharedText b = a;
    EXPECT_TRUE(b.sharesWith(a));
    EXPECT_EQ(b, a);

    SharedText c;
    c = b;
    EXPECT_TRUE(c.sharesWith(a));
    b = SharedText(std::wstring(L"опора"));  // b changes: a and c keep theirs
    EXPECT_EQ(a.view(), L"угол забора");
    EXPECT_EQ(c.view(), L"угол забора");
    EXPECT_EQ(b.view(), L"опора");
    EXPECT_FALSE(b.sharesWith(a));

    a = SharedText(kStandard);  // the last holders of a text let it go one by one
    EXPECT_EQ(c.view(), L"угол забора");
    c = a;
    EXPECT_EQ(c.view(), L"Standard");

    // Assigning a holder to itself, directly or through a copy, keeps it.
    SharedText& same = b;
    b = same;
    EXPECT_EQ(b.view(), L"опора");
    b = SharedText(b);
    EXPECT_EQ(b.view(), L"опора");

    // Moving hands the text over and leaves the source empty.
    SharedText moved(std::move(b));
    EXPECT_EQ(moved.view(), L"опора");
    EXPECT_TRUE(b.empty());  // NOLINT: checking the moved-from state
    SharedText target(std::wstring(L"старое"));
    target = std::move(moved);
    EXPECT_EQ(target.view(), L"опора");
    EXPECT_TRUE(moved.empty());  // NOLINT
    b = target;                  // a moved-from holder takes texts again
    EXPECT_TRUE(b.sharesWith(target));
}

TEST(SharedText, EqualTextsCompareEqualWhereverTheyAreHeld) {
    const SharedText one(std::wstring(L"Standard")), fixed(kStandard);
    EXPECT_FALSE(one.sharesWith(fixed));
    EXPECT_EQ(one, fixed);
    EXPECT_TRUE(one == std::wstring_view(L"Standard"));
    EXPECT_FALSE(one == std::wstring_view(L"Standar"));
    EXPECT_FALSE(one == SharedText(std::wstring(L"standard")));
    EXPECT_EQ(SharedText(), SharedText(kNothing));
}

TEST(SharedText, HoldersOnManyThreadsCountOneText) {
    // Copies taken and dropped on several threads at once: the text outlives
    // them all, and the last holder frees it exactly once (checked by the
    // sanitizer builds).
    const SharedText original(std::wstring(L"общий текст"));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&original] {
            std::vector<SharedText> copies;
            for (int round = 0; round < 200; ++round) {
                for (int i = 0; i < 100; ++i) copies.push_back(original);
                SharedText last = copies.back();
                copies.clear();
                if (!(last == std::wstring_view(L"общий текст"))) std::abort();
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(original.view(), L"общий текст");

    // A text whose first holder is gone lives on in the copies.
    auto* first = new SharedText(std::wstring(L"переживёт"));
    const SharedText copy = *first;
    delete first;
    EXPECT_EQ(copy.view(), L"переживёт");
}

}  // namespace
