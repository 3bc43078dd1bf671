#pragma once
// Drawings made one after another at one address, each deleted before the
// next is made there: what a table keyed by a drawing's address would take
// for one drawing. `each` is called with the drawing (made without a
// document) and its round, from 0.
#include <new>

#include "zrx/db/zdbdatabase.h"

namespace tqtest {

template <class Each>
void drawingsAtOneAddress(int count, Each&& each) {
    alignas(ZcDbDatabase) unsigned char room[sizeof(ZcDbDatabase)];
    for (int round = 0; round < count; ++round) {
        auto* db = new (room) ZcDbDatabase(true, true);
        each(db, round);
        db->~ZcDbDatabase();
    }
}

}  // namespace tqtest
