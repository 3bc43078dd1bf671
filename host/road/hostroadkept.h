#pragma once
// What a road command works out from a whole drawing (the names of its
// alignments, the positions of its pavements), kept between commands, so
// that a command adding one object to a drawing of thousands does not walk
// them all again. What is kept holds while the drawing's change stamp stays
// where it stood when it was worked out, or where the command that added
// its objects left it after putting them in; any other change has it worked
// out again. A closed drawing's goes.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "zrx/db/zdbdatabase.h"

namespace dozuv::road {

template <class T>
class KeptByDrawing {
public:
    // The drawing's value as it stands: kept, or worked out again by
    // `read(db, value)`, which answers false when it could not see the
    // whole drawing (an object open for write elsewhere): what it read then
    // serves this asking alone.
    template <class Read>
    T& get(ZcDbDatabase* db, Read read) {
        Kept& kept = keptFor(db);
        const std::uint64_t stamp = db->changeStamp();
        if (!kept.held || kept.stamp != stamp) {
            kept.value = T();
            const bool whole = read(db, kept.value);
            // Reading changes nothing; should it have, the value serves this asking alone.
            kept.held = whole && db->changeStamp() == stamp;
            kept.stamp = stamp;
        }
        return kept.value;
    }

    // The caller has changed the drawing from `stampBefore` on (the stamp
    // just before its first change): `add(db, value)` puts its change into
    // the value when that held at `stampBefore`, answering false when it
    // could not.
    template <class Add>
    void changed(ZcDbDatabase* db, std::uint64_t stampBefore, Add add) {
        Kept& kept = keptFor(db);
        if (!kept.held || kept.stamp != stampBefore) return;
        kept.held = add(db, kept.value);
        kept.stamp = db->changeStamp();
    }

private:
    struct Kept {
        std::uint32_t serial = 0;
        std::uint64_t stamp = 0;
        bool held = false;
        T value;
    };

    Kept& keptFor(ZcDbDatabase* db) {
        std::erase_if(m_kept, [](const Kept& k) { return !ZcDbDatabase::bySerial(k.serial); });
        auto at = std::find_if(m_kept.begin(), m_kept.end(),
                               [&](const Kept& k) { return k.serial == db->serial(); });
        if (at != m_kept.end()) return *at;
        m_kept.push_back(Kept{db->serial(), 0, false, T()});
        return m_kept.back();
    }

    std::vector<Kept> m_kept;
};

}  // namespace dozuv::road
