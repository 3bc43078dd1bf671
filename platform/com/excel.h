#pragma once
// "Excel.Application": an in-memory workbook server reached through
// IDispatch by member name or dispatch identifier. It answers the members
// the modules call (workbooks, sheets, cells and ranges with values, number
// formats, alignment, orientation, fonts, merges, row heights, column widths,
// the used range, the sort object) and saves and opens real .xlsx files.
// The application and worksheet objects also answer their interface ids.
#include "com/iunknown.h"

// {00024500-0000-0000-C000-000000000046}
inline constexpr CLSID CLSID_ExcelApplication = {
    0x00024500, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// {000208D5-0000-0000-C000-000000000046}
inline constexpr IID IID_ExcelApplication = {
    0x000208D5, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
// {000208D8-0000-0000-C000-000000000046}
inline constexpr IID IID_ExcelWorksheet = {
    0x000208D8, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The application's "cannot do that" code (a failed Open, an impossible
// sheet name, deleting the last sheet).
inline constexpr HRESULT XL_E_FAILED = tqHresult(0x800A03EC);

namespace tqcom {
// Registers "Excel.Application" again (it registers itself at load; tests
// that unregister it call this to restore it).
void registerExcelApplication();
}  // namespace tqcom
