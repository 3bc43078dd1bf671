// Point signs in memory: the list and record forms of AddCommand, bounds,
// names and copies.
#include <gtest/gtest.h>

#include <memory>

#include "tqtopoplanobjects/ctpdatatrait.h"
#include "tqtptesting.h"

namespace {

// The border is type 1, given by two corners half a unit from the origin. The sign is not valid
// yet because it has no name: setting a name alone later turns IsValidData to 1.
TEST(PointSign, ANewSignHasAUnitSquareBorderAroundItsOrigin) {
    const CTpDataTrait sign;
    EXPECT_EQ(sign.GetBorderType(), 1);
    EXPECT_EQ(sign.getBoundLeftBottom(), ZcGePoint2d(-0.5, -0.5));
    EXPECT_EQ(sign.getBoundRightTop(), ZcGePoint2d(0.5, 0.5));
    EXPECT_EQ(sign.GetOrigin(), ZcGePoint2d(0.0, 0.0));
    EXPECT_EQ(sign.GetCountCommand(), 0);
    EXPECT_EQ(sign.IsValidData(), 0);
}

// What one list-form call should do: refused, or the command it appends
// (code, kind and integer or double value) and the border or origin after it.
struct ListCase {
    int code;
    ZcGeDoubleArray numbers;
    bool taken;
    int added = 0;  // commands appended
    // Stays -1 in cases that append nothing; the test leaves the loop before it would compare it.
    int kind = -1;
    double value = 0.0;  // the integer or double held
};

// Each code has its own rule for how many numbers it takes, which values it accepts and how it
// stores them. A refused call must leave the command list as it was.
TEST(PointSign, TheListFormChecksCountsAndValuesByTheCodeTable) {
    // Values are cut towards zero before the range check: code 8 takes 0 to 256, so 256.7 gives
    // 256 and -0.5 gives 0, while 257 and -1 are refused. Code 6 turns 1.5 into 1 and refuses 2.
    // An empty list means a default, 256 for code 8 and 0 for codes 6 and 7. Codes 2, 3 and 4 are
    // taken but append nothing, as they set the border.
    const ListCase cases[] = {
        {3, {2, 1, 0.5}, true},
        {3, {2, 1}, false},
        {1, {3, 4}, true, 1, CTpDataTraitCmd::kNumbers},
        {1, {3}, false},
        {2, {0, 0, 2, 1}, true},
        {2, {0, 0, 2}, false},
        {4, {}, true},
        {4, {1}, false},
        {5, {}, true, 1, CTpDataTraitCmd::kNumbers},
        {5, {1, 2}, true, 1, CTpDataTraitCmd::kNumbers},
        {5, {1, 2, 3}, false},
        {8, {}, true, 1, CTpDataTraitCmd::kUInt16, 256},
        {8, {257}, false},
        {8, {-1}, false},
        {8, {256.7}, true, 1, CTpDataTraitCmd::kUInt16, 256},
        {8, {-0.5}, true, 1, CTpDataTraitCmd::kUInt16, 0},
        {8, {1, 2}, false},
        {6, {0.9}, true, 1, CTpDataTraitCmd::kFlag, 0},
        {6, {1.5}, true, 1, CTpDataTraitCmd::kFlag, 1},
        {6, {2}, false},
        {6, {}, true, 1, CTpDataTraitCmd::kFlag, 0},
        {7, {-0.1}, false},
        {7, {}, true, 1, CTpDataTraitCmd::kDouble, 0.0},
        {7, {0.35}, true, 1, CTpDataTraitCmd::kDouble, 0.35},
        {9, {1, 2}, true, 1, CTpDataTraitCmd::kNumbers},
        {9, {1, 2, 3}, false},
        {10, {0, 0, 1}, false},
        {10, {0, 0, 1, 1}, true, 1, CTpDataTraitCmd::kNumbers},
        {10, {0, 0, 1, 1, 2, 2}, true, 1, CTpDataTraitCmd::kNumbers},
        {11, {1, 1}, true, 1, CTpDataTraitCmd::kNumbers},
        {11, {1}, false},
        {12, {0, 0}, false},
        {12, {0, 0, 1, 1}, true, 1, CTpDataTraitCmd::kNumbers},
        {13, {1, 1}, true, 1, CTpDataTraitCmd::kNumbers},
        {13, {1, 1, 2}, false},
        {14, {0, 0, 1}, true, 1, CTpDataTraitCmd::kNumbers},
        {15, {1}, true, 1, CTpDataTraitCmd::kNumbers},
        {16, {0, 0, 1, 0, 1.5}, true, 1, CTpDataTraitCmd::kNumbers},
        {16, {0, 0, 1, 0}, false},
        {17, {1, 2, 3}, true, 1, CTpDataTraitCmd::kNumbers},
        {18, {1, 2, 3, 4, 5, 6}, true, 1, CTpDataTraitCmd::kNumbers},
        {19, {1, 2, 3, 4}, true, 1, CTpDataTraitCmd::kNumbers},
        {20, {1, 2, 3}, true, 1, CTpDataTraitCmd::kNumbers},
        {21, {1}, true, 1, CTpDataTraitCmd::kNumbers},
        {22, {}, true, 1, CTpDataTraitCmd::kNumbers},
        {22, {1}, false},
        {23, {1}, true, 1, CTpDataTraitCmd::kNumbers},
        {24, {}, false},
        {0, {}, false},
        {-1, {}, false},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "code " << c.code << ", " << c.numbers.length() << " numbers");
        CTpDataTrait sign;
        // One command is put in beforehand, so that the tried call's command lands at index 1 and
        // a refused call can be seen to leave the earlier one alone.
        ASSERT_EQ(sign.AddCommand(7, ZcGeDoubleArray{0.5}), 1);
        EXPECT_EQ(sign.AddCommand(c.code, c.numbers), c.taken ? 1 : 0);
        ASSERT_EQ(sign.GetCountCommand(), 1 + c.added);
        // Nothing was appended, so GetCommand(1) would have no command to answer with.
        if (c.added == 0) continue;
        const CTpDataTraitCmd* command = sign.GetCommand(1);
        EXPECT_EQ(command->GetCode(), c.code);
        EXPECT_EQ(command->GetKind(), c.kind);
        std::int64_t integer = 0;
        double real = 0.0;
        // GetInteger and GetDouble return false when the command holds another kind, so each
        // comparison runs just for the kinds it fits.
        if (command->GetInteger(integer)) EXPECT_EQ(static_cast<double>(integer), c.value);
        if (command->GetDouble(real)) EXPECT_EQ(real, c.value);
        if (c.kind == CTpDataTraitCmd::kNumbers) {
            ASSERT_NE(command->GetNumbers(), nullptr);
            ASSERT_EQ(command->GetNumbers()->length(), c.numbers.length());
            for (int i = 0; i < c.numbers.length(); ++i)
                EXPECT_EQ((*command->GetNumbers())[i], c.numbers[i]);
            EXPECT_NE(command->GetNumbers(), &c.numbers) << "the command keeps its own copy";
        }
    }
}

// The extent is read from whichever border was set last, and the three border codes leave the
// command list empty.
TEST(PointSign, BorderAndOriginCodesSetTheSignsExtent) {
    CTpDataTrait sign;
    // Code 3 gives a centre and a radius and makes the type 2. The bounds are the square around
    // the circle: 2 - 0.5 = 1.5 and 1 - 0.5 = 0.5 up to 2.5 and 1.5.
    ASSERT_EQ(sign.AddCommand(3, ZcGeDoubleArray{2, 1, 0.5}), 1);
    EXPECT_EQ(sign.GetBorderType(), 2);
    EXPECT_EQ(sign.getBoundLeftBottom(), ZcGePoint2d(1.5, 0.5));
    EXPECT_EQ(sign.getBoundRightTop(), ZcGePoint2d(2.5, 1.5));
    ZcGePoint2d c1, c2;
    // GetBorder returns the stored corners, not the bounds in use. Code 3 did not touch them, so
    // they are still those of a new sign.
    sign.GetBorder(c1, c2);
    EXPECT_EQ(c1, ZcGePoint2d(-0.5, -0.5)) << "the corners whatever the border";
    EXPECT_EQ(c2, ZcGePoint2d(0.5, 0.5));

    // Corners bring the type back to 1, and the circle set before no longer has a say in the
    // bounds.
    ASSERT_EQ(sign.AddCommand(2, ZcGeDoubleArray{-1, -2, 3, 4}), 1);
    EXPECT_EQ(sign.GetBorderType(), 1);
    EXPECT_EQ(sign.getBoundLeftBottom(), ZcGePoint2d(-1, -2));
    EXPECT_EQ(sign.getBoundRightTop(), ZcGePoint2d(3, 4));

    // Type 4 has no extent: both bounds fall to the origin point although corners were set just
    // before.
    ASSERT_EQ(sign.AddCommand(4, ZcGeDoubleArray()), 1);
    EXPECT_EQ(sign.GetBorderType(), 4);
    EXPECT_EQ(sign.getBoundLeftBottom(), ZcGePoint2d(0, 0));
    EXPECT_EQ(sign.getBoundRightTop(), ZcGePoint2d(0, 0));
    EXPECT_EQ(sign.GetCountCommand(), 0);

    // Unlike the border codes, code 1 does two things: it moves the origin and is also kept as a
    // command.
    ASSERT_EQ(sign.AddCommand(1, ZcGeDoubleArray{3, 4}), 1);
    EXPECT_EQ(sign.GetOrigin(), ZcGePoint2d(3, 4));
    EXPECT_EQ(sign.GetCountCommand(), 1);
}

// The code tells what the untyped pointer is read as: a 32-bit integer for 23, a TextRecord for
// 20, a FontRecord for 22. Passing a record that does not match its code would be read as the
// wrong type.
TEST(PointSign, TheRecordFormTakesTextFontAndReadableFlagOnly) {
    CTpDataTrait sign;
    CTpDataTraitCmd::TextRecord text{1.0, 2.0, L"Н", 8};
    CTpDataTraitCmd::FontRecord font{L"txt.shx", 1.5, 0.9, 0.1};
    std::int32_t two = 2, one = 1, minus = -1;
    // The flag must be exactly 0 or 1, so 2 and -1 are refused. Code 21 is refused whatever it
    // points to, and a null pointer is refused for code 20.
    EXPECT_EQ(sign.AddCommand(23, static_cast<void*>(&two)), 0);
    EXPECT_EQ(sign.AddCommand(23, static_cast<void*>(&minus)), 0);
    EXPECT_EQ(sign.AddCommand(21, static_cast<void*>(&one)), 0);
    EXPECT_EQ(sign.AddCommand(20, static_cast<void*>(nullptr)), 0);
    EXPECT_EQ(sign.GetCountCommand(), 0);
    EXPECT_EQ(sign.AddCommand(23, static_cast<void*>(&one)), 1);
    EXPECT_EQ(sign.AddCommand(20, static_cast<void*>(&text)), 1);
    EXPECT_EQ(sign.AddCommand(22, static_cast<void*>(&font)), 1);
    ASSERT_EQ(sign.GetCountCommand(), 3);
    std::int64_t flag = 0;
    EXPECT_EQ(sign.GetCommand(0)->GetKind(), CTpDataTraitCmd::kFlag);
    EXPECT_TRUE(sign.GetCommand(0)->GetInteger(flag));
    EXPECT_EQ(flag, 1);
    // The caller's record is changed after the call; the command must still show the old text.
    text.text = L"changed";
    const CTpDataTraitCmd::TextRecord* held = sign.GetCommand(1)->GetTextRecord();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->text, CString(L"Н")) << "the command holds its own copy";
    EXPECT_EQ(held->justification, 8);
    const CTpDataTraitCmd::FontRecord* keptFont = sign.GetCommand(2)->GetFontRecord();
    ASSERT_NE(keptFont, nullptr);
    EXPECT_EQ(keptFont->fontFile, CString(L"txt.shx"));
    EXPECT_EQ(keptFont->widthFactor, 0.9);
    // A record command answers no other kind of value.
    EXPECT_EQ(sign.GetCommand(1)->GetNumbers(), nullptr);
    EXPECT_EQ(sign.GetCommand(1)->GetFontRecord(), nullptr);
}

// A name is all this sign needs to become valid, even with no commands, and a refused name does
// not take that away.
TEST(PointSign, SetNameRefusesEmptyAndHostInvalidNames) {
    CTpDataTrait sign;
    ASSERT_EQ(sign.SetName(L"Дерево"), 1);
    EXPECT_EQ(sign.IsValidData(), 1);
    for (const wchar_t* bad : {L"", L"a?b", L"a\"b", L"a=b"}) {
        EXPECT_EQ(sign.SetName(bad), 0) << bad;
        EXPECT_EQ(sign.GetName(), CString(L"Дерево"));
    }
}

TEST(PointSign, ACopyOutlivesItsSourceAndSelfAssignmentChangesNothing) {
    auto source = std::make_unique<CTpDataTrait>(tqtptest::sampleTrait());
    // Built a second time and not copied, so the expected values do not depend on the copying
    // under test.
    const CTpDataTrait reference = tqtptest::sampleTrait();
    CTpDataTrait copy(*source);
    CTpDataTrait assigned;
    // A command the source lacks is put in first; it has to be gone after the assignment.
    assigned.AddCommand(9, ZcGeDoubleArray{5, 5});
    assigned = *source;
    CTpDataTrait& alias = assigned;
    assigned = alias;
    source.reset();
    tqtptest::expectSameTrait(reference, copy);
    tqtptest::expectSameTrait(reference, assigned);
    // The sample's text record is its third command from the end. Its string is read after the
    // source has been destroyed, so it must be the copy's own.
    const CTpDataTraitCmd* text = copy.GetCommand(copy.GetCountCommand() - 3);
    ASSERT_NE(text->GetTextRecord(), nullptr);
    EXPECT_EQ(text->GetTextRecord()->text, CString(L"Кол."));
}

}  // namespace
