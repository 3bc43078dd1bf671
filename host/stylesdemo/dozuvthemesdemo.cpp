/*
 * Three demonstrations that turn the run's arguments into calls of the style helpers and write the
 * outcome to run.report: names sorted in two ways, a palette drawn as filled squares in model
 * space, and values split by group breaks. They share no state, and each refuses unfit arguments
 * with -1 before it changes the drawing. Sorting and grouping return 0 because they add nothing,
 * while the palette returns how many squares went in.
 */
#include "dozuvstylesdemo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>

#include "dozuvdemomodelspace.h"
#include "tqstyles/tqstcolors.h"
#include "tqstyles/tqstconnections.h"
#include "tqstyles/tqstnames.h"
#include "zrx/db.h"

DOZUV_DEMO_ENTRY(dozuvSmartSortDemo) {
    ZcDbDatabase* db = run.db;
    if (!db || run.args.empty()) return -1;
    // Each sort rearranges the array it is given, so the names are copied twice to let both orders
    // be reported from the same input.
    ZcArray<CString> natural, alphabetical;
    ZcArray<int> positions;
    for (std::size_t i = 0; i < run.args.size(); ++i) {
        natural.append(CString(run.args[i].c_str()));
        alphabetical.append(CString(run.args[i].c_str()));
        // Positions count from 1 and are sorted along with the names: for the names b, a the last
        // report line reads 2, 1.
        positions.append(static_cast<int>(i) + 1);
    }
    tqstSmartSort(natural);
    tqstSortNameNumber(positions, alphabetical);
    auto joined = [](const ZcArray<CString>& names) {
        std::wstring text;
        for (int i = 0; i < names.length(); ++i)
            text += (i ? L", " : L"") + std::wstring(names[i].GetString());
        return text;
    };
    run.report.push_back(L"  natural order: " + joined(natural));
    run.report.push_back(L"  alphabetical order: " + joined(alphabetical));
    std::wstring from;
    for (int i = 0; i < positions.length(); ++i)
        from += (i ? L", " : L"") + std::to_wstring(positions[i]);
    run.report.push_back(L"  alphabetical order by given position: " + from);
    return 0;
}

DOZUV_DEMO_ENTRY(dozuvPaletteDemo) {
    ZcDbDatabase* db = run.db;
    // The host read both as whole numbers of an int.
    if (!db || run.args.size() != 2 || run.numbers.size() != 2) return -1;
    const int type = static_cast<int>(run.numbers[0]);
    const int count = static_cast<int>(run.numbers[1]);
    ZcArray<ZcCmColor> colors;
    // The upper limit is tested first, so a count such as 5000 never reaches the palette call.
    if (count > 2000 || !tqstGetColorPalette(type, count, colors)) {
        run.report.push_back(L"  no palette: a type 0 to 6 and a count 1 to 2000");
        return -1;
    }
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    if (ms.openStatus() != Zcad::eOk) return -1;
    // One square per colour, ten to a row, under what the drawing holds.
    double row = 0;
    // The lowest point is found before any square is added. With a lowest y of -30 the row starts
    // at -46 and its squares end at -37, 7 below the drawing. If everything lies at 16 or higher,
    // the row stays at 0. Entities that cannot be opened or give no extents are passed over.
    for (const ZcDbObjectId& id : ms->entityIds()) {
        ZcDbObjectPointer<ZcDbEntity> e(id, ZcDb::kForRead);
        ZcDbExtents extents;
        if (e.openStatus() == Zcad::eOk && e->getGeomExtents(extents) == Zcad::eOk)
            row = std::min(row, extents.minPoint().y - 16.0);
    }
    int added = 0;
    for (int i = 0; i < colors.length(); ++i) {
        auto* square = new ZcDbHatch();
        square->setPattern(ZcDbHatch::kPreDefined, L"SOLID");
        // Squares are 9 wide on a grid of 10, which leaves a gap of 1. Colour 23 lands at x = 30,
        // two rows down, at row - 20.
        const double x = 10.0 * (i % 10), y = row - 10.0 * (i / 10);
        ZcGePoint2dArray corners;
        ZcGeDoubleArray bulges;
        for (const ZcGePoint2d& q : {ZcGePoint2d(x, y), ZcGePoint2d(x + 9, y),
                                     ZcGePoint2d(x + 9, y + 9), ZcGePoint2d(x, y + 9)}) {
            corners.append(q);
            // One bulge per corner, and 0 makes the side that starts there straight.
            bulges.append(0.0);
        }
        square->appendLoop(2, corners, bulges);
        square->setColor(colors[i]);
        square->evaluateHatch();
        // Once appended, the square belongs to the database and may only be closed. A refused one
        // is still owned here and has to be deleted.
        if (ms->appendZcDbEntity(square) == Zcad::eOk) {
            square->close();
            ++added;
        } else {
            delete square;
        }
    }
    const ZcCmColor& first = colors[0];
    const ZcCmColor& last = colors[colors.length() - 1];
    run.report.push_back(L"  palette " + std::to_wstring(type) + L": " + std::to_wstring(count) +
                         L" colour(s) from (" + std::to_wstring(first.red()) + L", " +
                         std::to_wstring(first.green()) + L", " + std::to_wstring(first.blue()) +
                         L") to (" + std::to_wstring(last.red()) + L", " +
                         std::to_wstring(last.green()) + L", " + std::to_wstring(last.blue()) +
                         L")");
    return added;
}

DOZUV_DEMO_ENTRY(dozuvValueGroupsDemo) {
    ZcDbDatabase* db = run.db;
    // The host read the method and the group count as whole numbers of an int.
    if (!db || run.args.size() < 2 || run.numbers.size() != 2) return -1;
    // Only the first two arguments are settings, which is why exactly two numbers are expected
    // while the argument list may be longer. The values start at index 2, and there may be none.
    const int method = static_cast<int>(run.numbers[0]);
    const int groups = static_cast<int>(run.numbers[1]);
    if (method < 0 || method > 2) {
        run.error = L"the method is 0, 1 or 2, not " + run.args[0];
        return -1;
    }
    // A break list per group: more groups than any legend shows is refused.
    constexpr int kMaxGroups = 10000;
    if (groups < 0) {
        run.error = L"the group count is 0 or more, not " + run.args[1];
        return -1;
    }
    if (groups > kMaxGroups) {
        run.error = L"at most " + std::to_wstring(kMaxGroups) + L" groups, not " + run.args[1];
        return -1;
    }
    ZcArray<double> values;
    for (std::size_t i = 2; i < run.args.size(); ++i) {
        // The whole text, a finite number: breaks of nan or inf divide nothing.
        const std::wstring& text = run.args[i];
        wchar_t* end = nullptr;
        // wcstod stops at the first character it cannot use, so "12abc" leaves end short of the
        // text's end and is refused. An overflowing "1e999" is read to the end but comes back
        // infinite, which the finite test catches.
        const double value = text.empty() ? 0.0 : std::wcstod(text.c_str(), &end);
        if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) {
            run.error = L"value " + text + L" is not a finite number";
            return -1;
        }
        values.append(value);
    }
    ZcArray<double> breaks;
    tqstСreateGroups(values, breaks, method, groups);
    std::wstring line = L"  breaks:";
    wchar_t text[64];
    for (double b : breaks) {
        // %g keeps six significant digits, so 1234567 is shown as 1.23457e+06, and 64 characters
        // hold any double in this form.
        std::swprintf(text, 64, L" %g", b);
        line += text;
    }
    if (breaks.isEmpty()) line += L" none (no values or no groups)";
    run.report.push_back(line);
    return 0;
}
