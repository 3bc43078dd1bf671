#pragma once
// What the module's lists share: a proposed name made unique among the
// names a test says are taken, and the exchange sort by which the lists are
// ordered for display.
#include <algorithm>
#include <vector>

#include "wincore/cstring.h"
#include "zrx/db/zdbarrays.h"

namespace tqsc {

// The name itself when `taken(name)` is false; otherwise the name followed
// by " (n)" for the first n of 1, 2, … that is free, up to 999999, whose
// candidate is answered even when taken.
template <class Taken>
CString uniqueName(const CString& name, Taken&& taken) {
    if (!taken(name)) return name;
    CString candidate;
    for (int n = 1; n <= 999999; ++n) {
        candidate.Format(L"%s (%d)", name.GetString(), n);
        if (!taken(candidate)) break;
    }
    return candidate;
}

// An exchange sort of `ids` by keys read once per position: `read(id, key)`
// answers whether the object opened (and its key); a position whose object
// did not open keeps its place and is passed over. For each position i the
// entry in hand is compared with every later one, and `swaps(inHand, other)`
// says whether they change places, after which the entry now at i is the
// one in hand. `moved(i, j)` lets a caller move what rides along with the
// ids: it is called for each exchange of positions i and j.
//
// When no two keys compare equal the exchange sort's order is the sorted
// order, which a stable sort finds in n log n; the exchanges that bring the
// ids there follow. Keys that compare equal may come out of the exchange
// sort in another order than their first one, so then the exchange sort
// itself runs (as it does for keys that are not ordered at all, a station
// that is not a number), and the result is the same either way.
template <class Key, class Read, class Swaps, class Moved>
void exchangeSort(ZcDbObjectIdArray& ids, Read&& read, Swaps&& swaps, Moved&& moved) {
    const int count = ids.length();
    if (count < 2) return;
    std::vector<Key> keys(static_cast<std::size_t>(count));
    std::vector<char> opened(static_cast<std::size_t>(count), 0);
    std::vector<int> places;
    for (int k = 0; k < count; ++k) {
        opened[k] = read(ids[k], keys[k]) ? 1 : 0;
        if (opened[k]) places.push_back(k);
    }
    std::vector<int> order(places);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return swaps(keys[b], keys[a]); });
    bool distinct = true;
    for (std::size_t k = 1; k < order.size() && distinct; ++k)
        distinct =
            swaps(keys[order[k]], keys[order[k - 1]]) && !swaps(keys[order[k - 1]], keys[order[k]]);
    if (distinct) {
        // order[k] is the position whose entry goes to places[k]; where[p]
        // and at[p] follow the entries as they are exchanged.
        std::vector<int> where(static_cast<std::size_t>(count)),
            at(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) where[k] = at[k] = k;
        for (std::size_t k = 0; k < places.size(); ++k) {
            const int i = places[k];
            const int j = where[order[k]];
            if (i == j) continue;
            const ZcDbObjectId held = ids[i];
            ids[i] = ids[j];
            ids[j] = held;
            std::swap(at[i], at[j]);
            where[at[i]] = i;
            where[at[j]] = j;
            moved(i, j);
        }
        return;
    }
    for (int i = 0; i < count - 1; ++i) {
        if (!opened[i]) continue;
        for (int j = i + 1; j < count; ++j) {
            if (!opened[j] || !swaps(keys[i], keys[j])) continue;
            std::swap(keys[i], keys[j]);
            const ZcDbObjectId held = ids[i];
            ids[i] = ids[j];
            ids[j] = held;
            moved(i, j);
        }
    }
}

template <class Key, class Read, class Swaps>
void exchangeSort(ZcDbObjectIdArray& ids, Read&& read, Swaps&& swaps) {
    exchangeSort<Key>(ids, read, swaps, [](int, int) {});
}

}  // namespace tqsc
