#pragma once
// What the module's lists share: a proposed name made unique among the
// names a test says are taken, the exchange sort by which the lists are
// ordered by name for display, and the sort of sample lines by station.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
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

// The first eight bytes of a key ordered byte by byte (a collation key) as
// a number, zero padded: of two keys the one with the smaller number comes
// first; keys of equal numbers are to be compared whole.
inline std::uint64_t keyHead(const std::string& key) {
    std::uint64_t head = 0;
    const std::size_t bytes = std::min<std::size_t>(key.size(), 8);
    for (std::size_t b = 0; b < bytes; ++b)
        head |= std::uint64_t{static_cast<unsigned char>(key[b])} << (56 - 8 * b);
    return head;
}

// For a sort with nothing riding along with the ids.
inline void noneMoved(int, int) {}

// Sorts the `count` items from `items` keeping the order of those `less`
// does not tell apart, with `buffer` for room: runs of 16 by insertion, then
// merged pairwise. Any answers of `less` leave every item in place, once.
template <class T, class Less>
void stableSortWithin(T* items, std::size_t count, std::vector<T>& buffer, Less&& less) {
    constexpr std::size_t kRun = 16;
    for (std::size_t from = 0; from < count; from += kRun) {
        const std::size_t to = std::min(count, from + kRun);
        for (std::size_t i = from + 1; i < to; ++i) {
            const T item = items[i];
            std::size_t j = i;
            for (; j > from && less(item, items[j - 1]); --j) items[j] = items[j - 1];
            items[j] = item;
        }
    }
    if (count <= kRun) return;
    buffer.resize(count);
    T* from = items;
    T* to = buffer.data();
    for (std::size_t width = kRun; width < count; width *= 2) {
        for (std::size_t at = 0; at < count; at += 2 * width) {
            const std::size_t middle = std::min(count, at + width);
            const std::size_t end = std::min(count, at + 2 * width);
            std::merge(from + at, from + middle, from + middle, from + end, to + at, less);
        }
        std::swap(from, to);
    }
    if (from != items) std::copy(from, from + count, items);
}

// Sorts (head, position) pairs given in the order of their positions by
// head, and those of one head by `tied`, keeping the order of those it does
// not tell apart. The heads by their bytes, lowest first, each pass keeping
// the order of the one before (a byte that all share is passed over): a few
// passes however long the list, where comparing costs a step per halving.
template <class Tied>
void sortByHead(std::vector<std::pair<std::uint64_t, int>>& items,
                std::vector<std::pair<std::uint64_t, int>>& buffer, Tied&& tied) {
    const std::size_t count = items.size();
    // Below a few hundred the counting costs more than it saves.
    if (count < 384) {
        stableSortWithin(items.data(), count, buffer, [&](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : tied(a, b);
        });
        return;
    }
    std::uint32_t counts[8][256] = {};
    for (const auto& item : items)
        for (int b = 0; b < 8; ++b) ++counts[b][(item.first >> (8 * b)) & 0xff];
    buffer.resize(count);
    for (int b = 0; b < 8; ++b) {
        std::uint32_t* slots = counts[b];
        if (slots[(items[0].first >> (8 * b)) & 0xff] == count) continue;
        std::uint32_t at = 0;
        for (int d = 0; d < 256; ++d) {
            const std::uint32_t here = slots[d];
            slots[d] = at;
            at += here;
        }
        for (const auto& item : items) buffer[slots[(item.first >> (8 * b)) & 0xff]++] = item;
        items.swap(buffer);
    }
    for (std::size_t from = 0; from < count;) {
        std::size_t to = from + 1;
        while (to < count && items[to].first == items[from].first) ++to;
        if (to - from > 1) stableSortWithin(items.data() + from, to - from, buffer, tied);
        from = to;
    }
}

// Counts over positions 0..n-1 that answer how many of the first k are
// marked and which position holds the k-th mark, each in log n steps.
class PositionCounts {
public:
    // Every position unmarked, or every one marked.
    void reset(int count, bool marked) {
        m_count = count;
        m_tree.assign(static_cast<std::size_t>(count) + 1, 0);
        if (marked)
            for (int i = 1; i <= count; ++i) m_tree[static_cast<std::size_t>(i)] = i & -i;
        m_top = 1;
        while (m_top * 2 <= count) m_top *= 2;
    }
    void add(int position, int by) {
        for (int i = position + 1; i <= m_count; i += i & -i)
            m_tree[static_cast<std::size_t>(i)] += by;
    }
    // The marks at positions below `position`.
    int before(int position) const {
        int sum = 0;
        for (int i = position; i > 0; i -= i & -i) sum += m_tree[static_cast<std::size_t>(i)];
        return sum;
    }
    // The position of the mark of rank `rank` (from 0).
    int nth(int rank) const {
        int at = 0;
        for (int step = m_top; step > 0; step /= 2)
            if (at + step <= m_count && m_tree[static_cast<std::size_t>(at + step)] <= rank) {
                at += step;
                rank -= m_tree[static_cast<std::size_t>(at)];
            }
        return at;
    }

private:
    std::vector<int> m_tree;
    int m_count = 0;
    int m_top = 1;
};

// The work arrays of the exchange sorts by one kind of key on one thread,
// kept from one sort to the next: ten thousand entries take about a
// megabyte, which the allocator would give back to the system after each
// sort and fault in page by page for the next. Given back after a list of
// more than a million entries; a sort begun inside another (from a `read`)
// takes arrays of its own.
template <class Key>
struct ExchangeSortWork {
    std::vector<Key> keys;
    std::vector<char> opened;
    std::vector<int> places, where, at;
    std::vector<std::pair<std::uint64_t, int>> order, merging;
    // For keys that tie: where each run of equal keys starts in `order`, how
    // its keys compare, the ranks of its entries, their turns and places.
    std::vector<int> runs, members, turns, arranged;
    std::vector<char> kinds;
    PositionCounts smaller, alive;
    bool busy = false;

    void done(int count) {
        keys.clear();
        busy = false;
        if (count > (1 << 20)) *this = ExchangeSortWork();
    }
};

template <class Key>
ExchangeSortWork<Key>& keptExchangeSortWork() {
    thread_local ExchangeSortWork<Key> kept;
    return kept;
}

// Where the exchange sort takes entries whose keys tie. The exchanges
// restricted to the entries of one key and all smaller ones are those of
// the sort of those entries alone, so each key can be placed apart from
// the larger ones. Among the m entries of one key (in their first order)
// only the first of the leading ones is ever exchanged, and only with a
// smaller entry: it goes behind the others of its key that lead, which
// rotates them by one. The pass that takes the t-th smaller entry (in the
// first order) to the front rotates the entries of the key that stood
// before that one, so the j-th of them joins the rotation at the j-th and
// each smaller entry after it turns the first j once. That is a queue the
// j-th joins at its back before the smaller entries between it and the
// (j+1)-th turn it (turns[j]); read back from its end, each entry's place.
// Keys that swap each other both ways (the group of all lines against
// another of that name) end reversed, each pass taking the last of them to
// the front; only as the smallest of all keys is that worked out here.
// `order` holds the entries' positions sorted by key, each run of equal
// keys in `runs`, of kind 1 (equal) or 2 (swapping both ways); on return
// it holds the position that goes to places[k] at k. False, with nothing
// changed, where the keys do not allow it.
template <class Key>
bool arrangeTies(ExchangeSortWork<Key>& work) {
    auto& order = work.order;
    const std::vector<int>& places = work.places;
    const int count = static_cast<int>(order.size());
    std::vector<int>& rankOf = work.where;
    rankOf.resize(places.empty() ? 0 : static_cast<std::size_t>(places.back()) + 1);
    for (int k = 0; k < count; ++k) rankOf[static_cast<std::size_t>(places[k])] = k;
    std::vector<int>& members = work.members;
    std::vector<int>& turns = work.turns;
    std::vector<int>& arranged = work.arranged;
    arranged.resize(static_cast<std::size_t>(count));
    work.smaller.reset(count, false);
    int smaller = 0;
    for (std::size_t r = 0; r < work.runs.size(); ++r) {
        const int from = work.runs[r];
        const int to = r + 1 < work.runs.size() ? work.runs[r + 1] : count;
        const int m = to - from;
        members.clear();
        for (int k = from; k < to; ++k)
            members.push_back(rankOf[static_cast<std::size_t>(order[k].second)]);
        std::sort(members.begin(), members.end());
        if (m > 1 && work.kinds[r] == 2) {
            if (from != 0) return false;
            for (int t = 0; t < m; ++t) arranged[from + t] = places[members[m - 1 - t]];
        } else if (m > 1) {
            turns.assign(static_cast<std::size_t>(m) + 1, 0);
            int last = work.smaller.before(members[0]);
            for (int j = 1; j <= m; ++j) {
                const int next = j < m ? work.smaller.before(members[j]) : smaller;
                turns[j] = (next - last) % j;
                last = next;
            }
            work.alive.reset(m, true);
            int front = 0;
            for (int j = m; j >= 1; --j) {
                front = (front - turns[j] + j) % j;
                const int place = work.alive.nth((front + j - 1) % j);
                arranged[from + place] = places[members[j - 1]];
                work.alive.add(place, -1);
                if (front > 0) --front;
            }
        } else {
            arranged[from] = order[from].second;
        }
        for (const int rank : members) work.smaller.add(rank, 1);
        smaller += m;
    }
    for (int k = 0; k < count; ++k) order[k].second = arranged[k];
    return true;
}

// An exchange sort of `ids` by keys read once per position: `read(id, key)`
// answers whether the object opened (and its key); a position whose object
// did not open keeps its place and is passed over. For each position i the
// entry in hand is compared with every later one, and `swaps(inHand, other)`
// says whether they change places, after which the entry now at i is the
// one in hand. `moved(i, j)` lets a caller move what rides along with the
// ids: it is called for each exchange of positions i and j. `head(key)`
// is a number that agrees with `swaps` where it differs: an entry of a
// smaller head goes before one of a larger; the sort compares the numbers
// and calls `swaps` only for equal ones. `ordered()`, asked once the keys
// are read, says whether `swaps` orders them at all.
//
// The keys sorted by a stable sort in n log n give the exchange sort's
// order where no two compare equal, and arrangeTies places those that do;
// the exchanges that bring the ids there follow. Keys that are not ordered
// (numbers among which one is not a number), or equal keys that do not sort first
// while swapping each other, have the exchange sort itself run.
template <class Key, class Read, class Swaps, class Moved, class Head, class Ordered>
void exchangeSort(ZcDbObjectIdArray& ids, Read&& read, Swaps&& swaps, Moved&& moved, Head&& head,
                  Ordered&& ordered) {
    const int count = ids.length();
    if (count < 2) return;
    ExchangeSortWork<Key>& kept = keptExchangeSortWork<Key>();
    ExchangeSortWork<Key> own;
    ExchangeSortWork<Key>& work = kept.busy ? own : kept;
    work.busy = true;
    struct Done {
        ExchangeSortWork<Key>& work;
        int count;
        ~Done() { work.done(count); }
    } done{work, count};

    std::vector<Key>& keys = work.keys;
    std::vector<char>& opened = work.opened;
    std::vector<int>& places = work.places;
    keys.resize(static_cast<std::size_t>(count));
    opened.assign(static_cast<std::size_t>(count), 0);
    places.clear();
    for (int k = 0; k < count; ++k) {
        opened[k] = read(ids[k], keys[k]) ? 1 : 0;
        if (opened[k]) places.push_back(k);
    }
    bool sorted = ordered();
    // (head, position) of each entry that opened, sorted.
    std::vector<std::pair<std::uint64_t, int>>& order = work.order;
    order.clear();
    if (sorted) {
        for (const int k : places) order.emplace_back(head(keys[k]), k);
        sortByHead(order, work.merging, [&](const auto& a, const auto& b) {
            return swaps(keys[b.second], keys[a.second]);
        });
    }
    // The runs of equal keys: kind 0 while a run has one entry, 1 for keys
    // that neither swaps, 2 for keys that swap both ways.
    work.runs.clear();
    work.kinds.clear();
    bool ties = false;
    for (std::size_t k = 0; k < order.size() && sorted; ++k) {
        if (k > 0 && order[k - 1].first == order[k].first) {
            const Key& before = keys[order[k - 1].second];
            const Key& after = keys[order[k].second];
            const bool forward = swaps(before, after);
            const bool backward = swaps(after, before);
            if (forward != backward) {
                sorted = backward;
            } else {
                const char kind = forward ? 2 : 1;
                char& run = work.kinds.back();
                sorted = run == 0 || run == kind;
                run = kind;
                ties = true;
                continue;
            }
        }
        work.runs.push_back(static_cast<int>(k));
        work.kinds.push_back(0);
    }
    if (sorted && ties) sorted = arrangeTies(work);
    if (sorted) {
        // order[k] holds the position whose entry goes to places[k]; where[p]
        // and at[p] follow the entries as they are exchanged.
        std::vector<int>& where = work.where;
        std::vector<int>& at = work.at;
        where.resize(static_cast<std::size_t>(count));
        at.resize(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) where[k] = at[k] = k;
        for (std::size_t k = 0; k < places.size(); ++k) {
            const int i = places[k];
            const int j = where[order[k].second];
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

template <class Key, class Read, class Swaps, class Moved, class Head>
void exchangeSort(ZcDbObjectIdArray& ids, Read&& read, Swaps&& swaps, Moved&& moved, Head&& head) {
    exchangeSort<Key>(ids, read, swaps, moved, head, [] { return true; });
}

// Sorts `ids` by a number read once per entry (`read(id, number)` answers
// whether the object opened), ascending, entries of equal numbers in the
// order they stood. An entry that does not open, or whose number is not a
// number, keeps its place and the others are sorted around it. Sample lines
// are put in station order by this one sort wherever they are listed, so
// that a list gives one order however it is asked for; the exchanges, which
// turn equal stations round, are kept for the orders by name. Answers how
// many entries were sorted.
template <class Read>
int sortByNumber(ZcDbObjectIdArray& ids, Read&& read) {
    std::vector<int> places;
    std::vector<std::pair<double, ZcDbObjectId>> keyed;
    for (int i = 0; i < ids.length(); ++i) {
        double number = 0.0;
        if (!read(ids[i], number) || std::isnan(number)) continue;
        places.push_back(i);
        keyed.emplace_back(number, ids[i]);
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t k = 0; k < places.size(); ++k) ids[places[k]] = keyed[k].second;
    return static_cast<int>(places.size());
}

template <class Key, class Read, class Swaps, class Moved>
void exchangeSort(ZcDbObjectIdArray& ids, Read&& read, Swaps&& swaps, Moved&& moved) {
    exchangeSort<Key>(ids, read, swaps, moved, [](const Key&) { return std::uint64_t{0}; });
}

template <class Key, class Read, class Swaps>
void exchangeSort(ZcDbObjectIdArray& ids, Read&& read, Swaps&& swaps) {
    exchangeSort<Key>(ids, read, swaps, noneMoved);
}

}  // namespace tqsc
