// Fuzzes the .lin (linetype file) loader: whatever the file holds, loading
// refuses it or makes linetypes whose dash lengths, pattern length and shape
// values are finite.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "fuzz_common.h"
#include "wincore/codepage.h"
#include "zrx/db.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto path = fuzz::folder("lin") / "f.lin";
    // The loader takes a path, so each input overwrites the same file in this process's folder.
    fuzz::writeFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    ZcDbDatabase db;
    // The asterisk asks for every linetype in the file. The status is ignored because a refusal is
    // a valid outcome, and the table is checked either way.
    db.loadLineTypeFile(L"*", wc::fromUtf8(path.string()).c_str());
    ZcDbLinetypeTable* table = nullptr;
    fuzz::require(db.getLinetypeTable(table, ZcDb::kForRead) == Zcad::eOk);
    ZcDbLinetypeTableIterator* it = nullptr;
    table->newIterator(it);
    // A null iterator skips the loop, and continue still advances through step().
    for (; it && !it->done(); it->step()) {
        ZcDbLinetypeTableRecord* rec = nullptr;
        if (it->getRecord(rec, ZcDb::kForRead) != Zcad::eOk) continue;
        fuzz::require(std::isfinite(rec->patternLength()));
        // A linetype without dashes has only its pattern length checked.
        for (int i = 0; i < rec->numDashes(); ++i) {
            fuzz::require(std::isfinite(rec->dashLengthAt(i)));
            fuzz::require(std::isfinite(rec->shapeScaleAt(i)));
            fuzz::require(std::isfinite(rec->shapeRotationAt(i)));
            fuzz::require(std::isfinite(rec->shapeOffsetAt(i).x));
            fuzz::require(std::isfinite(rec->shapeOffsetAt(i).y));
        }
        // Each record is closed before the next is opened, and the table before db is destroyed.
        rec->close();
    }
    delete it;
    table->close();
    return 0;
}
