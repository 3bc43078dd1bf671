/*
 * Tests the SAFEARRAY calls: bounds, memory order, locking, copying of strings and variants, and
 * resizing. Arrays are filled and read through indexes that count from the lower bound of each
 * dimension, or directly through the pointer from SafeArrayAccessData. They end with
 * SafeArrayDestroy or in a _variant_t that takes them over.
 */
#include <gtest/gtest.h>

#include <string>

#include "com/com.h"

namespace {

TEST(SafeArray, BoundsAndColumnMajorLayout) {
    SAFEARRAYBOUND bounds[2] = {{3, 1}, {2, 0}};  // dimension 1: rows 1..3, dimension 2: 0..1
    SAFEARRAY* psa = SafeArrayCreate(VT_R8, 2, bounds);
    ASSERT_NE(psa, nullptr);
    EXPECT_EQ(SafeArrayGetDim(psa), 2u);
    EXPECT_EQ(SafeArrayGetElemsize(psa), 8u);
    LONG lb = 0, ub = 0;
    ASSERT_EQ(SafeArrayGetLBound(psa, 1, &lb), S_OK);
    ASSERT_EQ(SafeArrayGetUBound(psa, 1, &ub), S_OK);
    EXPECT_EQ(lb, 1);
    EXPECT_EQ(ub, 3);
    ASSERT_EQ(SafeArrayGetUBound(psa, 2, &ub), S_OK);
    EXPECT_EQ(ub, 1);
    // Dimensions are numbered from 1, so a third one does not exist here.
    EXPECT_EQ(SafeArrayGetLBound(psa, 3, &lb), DISP_E_BADINDEX);
    for (LONG r = 1; r <= 3; ++r) {
        for (LONG c = 0; c <= 1; ++c) {
            const LONG index[2] = {r, c};
            // The value spells its own indexes: 21 is row 2, column 1.
            const double value = r * 10 + c;
            ASSERT_EQ(SafeArrayPutElement(psa, index, &value), S_OK);
        }
    }
    const LONG outside[2] = {4, 0};
    double value = 0;
    EXPECT_EQ(SafeArrayGetElement(psa, outside, &value), DISP_E_BADINDEX);
    // Dimension 1 varies fastest in memory.
    double* data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(psa, reinterpret_cast<void**>(&data)), S_OK);
    EXPECT_EQ(data[0], 10);
    EXPECT_EQ(data[1], 20);
    // A column has three rows, so offset 3 is the first element of the second column: row 1,
    // column 1, value 11.
    EXPECT_EQ(data[3], 11);
    // The array stays locked while its data pointer is out. The refused destroy leaves it intact,
    // and the later calls still use it.
    EXPECT_EQ(SafeArrayDestroy(psa), DISP_E_ARRAYISLOCKED);
    ASSERT_EQ(SafeArrayUnaccessData(psa), S_OK);
    const LONG index[2] = {2, 1};
    ASSERT_EQ(SafeArrayGetElement(psa, index, &value), S_OK);
    EXPECT_EQ(value, 21);
    VARTYPE vt = 0;
    ASSERT_EQ(SafeArrayGetVartype(psa, &vt), S_OK);
    EXPECT_EQ(vt, VT_R8);
    EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
}

TEST(SafeArray, PointAsThreeDoublesInAVariant) {
    SAFEARRAY* psa = SafeArrayCreateVector(VT_R8, 0, 3);
    ASSERT_NE(psa, nullptr);
    const double xyz[3] = {1, 2, 3};
    // With one dimension, the address of i serves as the whole index list.
    for (LONG i = 0; i < 3; ++i) SafeArrayPutElement(psa, &i, &xyz[i]);
    _variant_t point;
    point.vt = VT_ARRAY | VT_R8;
    // From here the variant owns the array, so the test does not destroy it.
    point.parray = psa;
    EXPECT_EQ(point.vt, 0x2005);
    _variant_t copy(point);
    // Copying the variant copies the array too, so each variant frees its own.
    ASSERT_NE(copy.parray, point.parray);
    double z = 0;
    const LONG two = 2;
    ASSERT_EQ(SafeArrayGetElement(copy.parray, &two, &z), S_OK);
    EXPECT_EQ(z, 3);
    _variant_t text;
    EXPECT_EQ(VariantChangeType(&text, &point, 0, VT_BSTR), DISP_E_TYPEMISMATCH);
}

TEST(SafeArray, StringsAndVariantsAreOwned) {
    SAFEARRAY* names = SafeArrayCreateVector(VT_BSTR, 0, 2);
    BSTR name = SysAllocString(L"Лист1");
    const LONG zero = 0;
    // For VT_BSTR the string itself is passed, not its address, while reading back takes the
    // address of a BSTR.
    ASSERT_EQ(SafeArrayPutElement(names, &zero, name), S_OK);
    SysFreeString(name);  // the array keeps its own copy
    BSTR back = nullptr;
    ASSERT_EQ(SafeArrayGetElement(names, &zero, &back), S_OK);
    EXPECT_STREQ(back, L"Лист1");
    SysFreeString(back);
    SAFEARRAY* copy = nullptr;
    ASSERT_EQ(SafeArrayCopy(names, &copy), S_OK);
    // Destroying the first array frees its strings, so the copy must hold its own to be readable
    // afterwards.
    SafeArrayDestroy(names);
    ASSERT_EQ(SafeArrayGetElement(copy, &zero, &back), S_OK);
    EXPECT_STREQ(back, L"Лист1");
    SysFreeString(back);
    SafeArrayDestroy(copy);

    SAFEARRAY* cells = SafeArrayCreateVector(VT_VARIANT, 1, 2);
    _variant_t cell(L"A1");
    const LONG one = 1;
    ASSERT_EQ(SafeArrayPutElement(cells, &one, &cell), S_OK);
    VARIANT out;
    ASSERT_EQ(SafeArrayGetElement(cells, &one, &out), S_OK);
    EXPECT_STREQ(out.bstrVal, L"A1");
    VariantClear(&out);
    const LONG zeroIndex = 0;
    // The lower bound is 1, so index 0 lies outside.
    EXPECT_EQ(SafeArrayGetElement(cells, &zeroIndex, &out), DISP_E_BADINDEX);
    SAFEARRAYBOUND smaller{1, 1};
    // Shrinking to one element keeps the first. Growing to three afterwards adds empty variants
    // behind it.
    ASSERT_EQ(SafeArrayRedim(cells, &smaller), S_OK);
    ASSERT_EQ(SafeArrayGetElement(cells, &one, &out), S_OK);
    EXPECT_STREQ(out.bstrVal, L"A1");
    VariantClear(&out);
    SAFEARRAYBOUND larger{3, 1};
    ASSERT_EQ(SafeArrayRedim(cells, &larger), S_OK);
    const LONG three = 3;
    ASSERT_EQ(SafeArrayGetElement(cells, &three, &out), S_OK);
    EXPECT_EQ(out.vt, VT_EMPTY);
    SafeArrayDestroy(cells);
    // VT_EMPTY is not a type an array can hold, so nothing is created.
    EXPECT_EQ(SafeArrayCreateVector(VT_EMPTY, 0, 1), nullptr);
}

}  // namespace

namespace {

// Blocks of several megabytes (asked for in large pages where the system
// gives them) start as empty variants and keep what is put into them; a block
// grown past that size keeps its elements and starts the new ones empty.
TEST(SafeArray, LargeVariantBlocksStartEmptyAndKeepTheirValues) {
    SAFEARRAYBOUND bounds[2] = {{100000, 1}, {5, 1}};  // 500,000 variants, 8 MB
    SAFEARRAY* psa = SafeArrayCreate(VT_VARIANT, 2, bounds);
    ASSERT_NE(psa, nullptr);
    void* data = nullptr;
    ASSERT_EQ(SafeArrayAccessData(psa, &data), S_OK);
    auto* items = static_cast<VARIANT*>(data);
    int notEmpty = 0;
    // The payload is checked as well as the type, so leftover bytes behind VT_EMPTY count as a
    // failure.
    for (int i = 0; i < 500000; ++i) notEmpty += items[i].vt != VT_EMPTY || items[i].llVal != 0;
    EXPECT_EQ(notEmpty, 0);
    // These strings are stored directly in the block, and the array owns them from then on. Every
    // seventh element gets its own offset as text, so element 7 holds "7".
    for (int i = 0; i < 500000; i += 7) {
        items[i].vt = VT_BSTR;
        items[i].bstrVal = SysAllocString(std::to_wstring(i).c_str());
    }
    ASSERT_EQ(SafeArrayUnaccessData(psa), S_OK);
    SAFEARRAYBOUND grown{7, 1};
    // Resizing needs the lock released first. It changes only the last dimension, here from 5 to 7
    // columns; as columns lie one after another, old elements keep their offsets and 200,000 new
    // ones follow.
    ASSERT_EQ(SafeArrayRedim(psa, &grown), S_OK);
    const LONG last[2] = {100000, 7};
    VARIANT v;
    VariantInit(&v);
    ASSERT_EQ(SafeArrayGetElement(psa, last, &v), S_OK);
    EXPECT_EQ(v.vt, VT_EMPTY);
    const LONG seventh[2] = {8, 1};  // element 7: row 8 of column 1
    ASSERT_EQ(SafeArrayGetElement(psa, seventh, &v), S_OK);
    ASSERT_EQ(v.vt, VT_BSTR);
    EXPECT_EQ(std::wstring(v.bstrVal), L"7");
    VariantClear(&v);
    EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
}

}  // namespace
