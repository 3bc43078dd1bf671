#pragma once
// The check of the drawing file targets: the input is a drawing file's body
// (its magic text and checksum are added, so that the parser itself is
// reached). Whatever the bytes, the reader refuses them with a reason and
// leaves the database empty, or takes a drawing that saves, and whose saved
// form reads back and saves again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz_common.h"
#include "wincore/codepage.h"
#include "zrx/db.h"
#include "zrx/db/zdbdrawingfile.h"

namespace fuzz {

inline int checkDrawingBody(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> bytes(zdbi::kDrawingMagic,
                                    zdbi::kDrawingMagic + sizeof zdbi::kDrawingMagic);
    bytes.insert(bytes.end(), data, data + size);
    std::uint32_t crc = zdbi::crc32(bytes.data(), bytes.size());
    const auto* c = reinterpret_cast<const std::uint8_t*>(&crc);
    bytes.insert(bytes.end(), c, c + 4);

    ZcDbDatabase db(false);
    if (db.readDrawing(bytes) != Zcad::eOk) {
        fuzz::require(!db.lastFileError().empty());
        fuzz::require(db.numObjects() == 0);
        return 0;
    }
    std::vector<std::uint8_t> saved;
    fuzz::require(db.writeDrawing(saved) == Zcad::eOk);
    ZcDbDatabase again(false);
    if (again.readDrawing(saved) != Zcad::eOk) {
        std::fprintf(stderr, "the saved drawing does not read back: %s\n",
                     wc::toUtf8(again.lastFileError()).c_str());
        __builtin_trap();
    }
    std::vector<std::uint8_t> savedAgain;
    fuzz::require(again.writeDrawing(savedAgain) == Zcad::eOk);
    if (saved != savedAgain) {
        if (const char* dump = std::getenv("TQ_FUZZ_DUMP")) {
            std::string base = dump;
            fuzz::writeFile(base + ".1",
                            {reinterpret_cast<const char*>(saved.data()), saved.size()});
            fuzz::writeFile(base + ".2",
                            {reinterpret_cast<const char*>(savedAgain.data()), savedAgain.size()});
        }
        __builtin_trap();
    }
    return 0;
}

}  // namespace fuzz
