#include "../internal/tqcvstatementkit.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>
#include <utility>

#include "com/colevariant.h"
#include "tqbase/tqbssettingsdictionary.h"
#include "tqsiteplanobjects/tqcvglobals.h"
#include "tqsiteplanobjects/tqcvstylemanager.h"
#include "tqstyles/tqdbtablestyle.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqrstablestylecolumn.h"
#include "tqstyles/tqstfunctions.h"
#include "tqutilities/tqutnumbers.h"
#include "wincore/crt.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/ed/zedprompts.h"

namespace tqcv {

namespace {

// The child under `key` of a tree node; null when the node does not open or
// has no such child.
ZcDbObjectId statementChild(const ZcDbObjectId& nodeId, const wchar_t* key) {
    if (nodeId.isNull()) return ZcDbObjectId::kNull;
    ZcDbObjectPointer<TqDbTreeNode> node(nodeId, ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    return node->at(CString(key));
}

const wchar_t* statementNodeKey(int styleType) {
    switch (styleType) {
        case TqCv::kStyleTablePavement:
            return TqCvStyleManager::kNodeKey_Common_Table_Pavement;
        case TqCv::kStyleTableArchitectural:
            return TqCvStyleManager::kNodeKey_Common_Table_Architectural;
        case TqCv::kStyleTableLandscape:
            return TqCvStyleManager::kNodeKey_Common_Table_Landscape;
        default:
            return nullptr;
    }
}

// The expression storage of the statement node of the working drawing; null
// when the node, or a node above it, is missing or does not open. Walked
// here rather than through the style manager, which stops the host over a
// node that does not open.
ZcDbObjectId statementStorage(int styleType) {
    const wchar_t* key = statementNodeKey(styleType);
    ZcDbHostApplicationServices* services = zcdbHostApplicationServices();
    ZcDbDatabase* database = services ? services->workingDatabase() : nullptr;
    if (!key || !database) return ZcDbObjectId::kNull;
    ZcDbObjectId id = tqstGetStylesRoot(database);
    for (const wchar_t* step :
         {TqCvStyleManager::kNodeKey_Civil_Root, TqCvStyleManager::kNodeKey_Common_Root,
          TqCvStyleManager::kNodeKey_Common_Table_Styles, key})
        id = statementChild(id, step);
    if (id.isNull()) return ZcDbObjectId::kNull;
    ZcDbObjectPointer<TqDbTreeNode> node(id, ZcDb::kForRead);
    if (node.openStatus() != Zcad::eOk) return ZcDbObjectId::kNull;
    return node->expressionStorageId();
}

// The row index of a key written as `prefix` and the index in plain
// decimal, as the rows are read (the prefix without regard to case); -1 for
// a key of another name.
long long statementRowIndex(const wchar_t* name, const wchar_t* prefix) {
    const std::size_t length = std::wcslen(prefix);
    const std::size_t total = std::wcslen(name);
    if (total <= length || _wcsnicmp(name, prefix, length) != 0) return -1;
    const wchar_t* index = name + length;
    const std::size_t digits = total - length;
    // A leading zero, or more digits than an int holds, no row reads.
    if (digits > 10 || (digits > 1 && index[0] == L'0')) return -1;
    long long value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        if (index[i] < L'0' || index[i] > L'9') return -1;
        value = value * 10 + (index[i] - L'0');
    }
    return value <= INT_MAX ? value : -1;
}

// The sums of a Fenwick tree over places 0 .. n-1, each holding 0 or 1.
class StatementPlaces {
public:
    explicit StatementPlaces(std::size_t n, bool full = false) : m_tree(n + 1, 0) {
        if (!full) return;
        for (std::size_t i = 1; i <= n; ++i) {
            m_tree[i] += 1;
            if (const std::size_t up = i + (i & (~i + 1)); up <= n) m_tree[up] += m_tree[i];
        }
    }
    void change(std::size_t place, int by) {
        for (std::size_t i = place + 1; i < m_tree.size(); i += i & (~i + 1)) m_tree[i] += by;
    }
    // How many of the places below `end` hold 1.
    std::size_t below(std::size_t end) const {
        long long sum = 0;
        for (std::size_t i = end; i > 0; i -= i & (~i + 1)) sum += m_tree[i];
        return static_cast<std::size_t>(sum);
    }
    // The place of the (k+1)-th 1.
    std::size_t nth(std::size_t k) const {
        std::size_t at = 0, step = 1;
        while (step * 2 < m_tree.size()) step *= 2;
        long long left = static_cast<long long>(k) + 1;
        for (; step > 0; step /= 2)
            if (at + step < m_tree.size() && m_tree[at + step] < left) {
                at += step;
                left -= m_tree[at];
            }
        return at;
    }

private:
    std::vector<long long> m_tree;
};

}  // namespace

void statementConnect(TqStFeatureData& data, TqStFeatureData::ValueFunc value,
                      const StatementFeature (&features)[6], int styleType) {
    data.clearData();
    data.setFeatureGetValueFunc(value);
    for (const StatementFeature& feature : features)
        data.valueAppend(tqstDefaultValue(feature.kind, feature.name), 1, 0, 0);
    const ZcDbObjectId storage = statementStorage(styleType);
    if (!storage.isNull()) data.expressionStorageAttach(storage);
}

void statementStyle(TqDbTableStyle* style, double headerHeight,
                    const StatementColumn (&columns)[5]) {
    if (!style) return;
    style->makeDefault();
    style->setCanBeSorted(true);
    style->setCanBeShifted(false);
    style->setHeaderRowHeight(headerHeight);
    for (const StatementColumn& spec : columns) {
        auto* column = new TqRsTableStyleColumn();
        column->setHeaderText(spec.header);
        column->setContentValue(tqstDefaultValueFormatString(spec.content.kind, spec.content.name));
        column->setWidth(spec.width);
        if (spec.justifyLeft) column->setTextJustificationMode(TqSt::kTextJustifyLeft);
        if (spec.unknownEmptyCell) column->setEmptyValueMode(TqSt::kTableUnknownValueEmptyCell);
        style->append(column);
    }
}

bool StatementSection::open(const wchar_t* pathFormat) {
    m_snapshot.reset();
    m_refusal.Empty();
    m_rows = 0;
    m_path.Format(pathFormat, TqCv::kProductUpper);
    TqBsSettingsDictionary dictionary(nullptr);
    if (dictionary.setSection(m_path.GetString(), false) != Zcad::eOk) return false;
    m_snapshot.emplace(dictionary);
    return true;
}

long long statementBlankRowsAllowed(long long held) {
    return std::max<long long>(TqCv::kStatementRowLimit, held);
}

int StatementSection::count(const wchar_t* key, std::initializer_list<const wchar_t*> rowKeys) {
    int stored = 0;
    if (!m_refusal.IsEmpty() || !m_snapshot || !m_snapshot->read(CString(key), stored) ||
        stored <= 0)
        return 0;
    // Rows may be written sparsely (a row of no key between rows that have
    // them), so the rows are bounded by the last one written, not by how
    // many entries the section holds; every row written is read.
    std::vector<long long> indices;
    long long last = -1;
    const wchar_t* lastName = nullptr;
    for (const wchar_t* name : m_snapshot->textNames())
        for (const wchar_t* prefix : rowKeys)
            if (const long long index = statementRowIndex(name, prefix); index >= 0) {
                indices.push_back(index);
                if (index > last) last = index, lastName = name;
            }
    const long long rows = std::min<long long>(stored, last + 1);
    if (rows <= 0) return 0;
    std::sort(indices.begin(), indices.end());
    const long long held =
        std::unique(indices.begin(), std::lower_bound(indices.begin(), indices.end(), rows)) -
        indices.begin();
    const long long blank = rows - held;
    if (blank > statementBlankRowsAllowed(held)) {
        m_refusal.Format(
            L"раздел \"%s\" повреждён: ключ \"%s\" при счётчике \"%s\" = %d требует "
            L"строк: %lld, записанных среди них: %lld, пустых: %lld, а записывающая "
            L"программа оставляет пустыми не больше %lld",
            m_path.GetString(), lastName, key, stored, rows, held, blank,
            statementBlankRowsAllowed(held));
        return 0;
    }
    if (m_rows + rows > kStatementRowsBuilt) {
        m_refusal.Format(
            L"раздел \"%s\" даёт строк: %lld (счётчик \"%s\" = %d), а ведомость строится не "
            L"больше чем из %lld строк",
            m_path.GetString(), m_rows + rows, key, stored, kStatementRowsBuilt);
        return 0;
    }
    m_rows += rows;
    return static_cast<int>(rows);
}

void statementReport(const wchar_t* statement, const CString& refusal) {
    zcutPrintf(L"\n%s не построена: %s.\n", statement, refusal.GetString());
}

void StatementSection::text(const wchar_t* prefix, int index, CString& text) const {
    if (m_snapshot) m_snapshot->read(CString(prefix) + tqutIntToStr(index, 0), text);
}

void StatementSection::integer(const wchar_t* prefix, int index, int& number) const {
    CString stored;
    int parsed = 0;
    if (m_snapshot && m_snapshot->read(CString(prefix) + tqutIntToStr(index, 0), stored) &&
        tqutStrToInt(stored.GetString(), parsed))
        number = parsed;
}

std::vector<std::size_t> statementExchangeOrder(const std::vector<int>& positions) {
    // The sort puts the rows in order of position; what it leaves to work
    // out is the order of rows of one position. Its pass from row i carries
    // the smallest position met so far and drops the one carried before in
    // the place of each smaller one it meets. Seen from rows of position p,
    // with the rows of greater positions left out, the rows of p that lead
    // the rows of p and of smaller positions form a run; each pass takes
    // one row of a smaller position, and when the run leads, its first row
    // is dropped in that row's place, just behind the run. Walking the rows
    // of p and of smaller positions in their first order, the run is a
    // queue that each row of p joins at its end and that turns by one at
    // each row of a smaller position; what it holds at the end is the order
    // of the rows of p.
    const std::size_t n = positions.size();
    std::vector<std::size_t> byPosition(n);
    for (std::size_t i = 0; i < n; ++i) byPosition[i] = i;
    std::stable_sort(
        byPosition.begin(), byPosition.end(),
        [&positions](std::size_t a, std::size_t b) { return positions[a] < positions[b]; });
    StatementPlaces smaller(n);  // the rows of the positions done, by first place
    std::vector<std::size_t> order;
    order.reserve(n);
    std::vector<std::size_t> joined, queue;
    for (std::size_t first = 0; first < n;) {
        std::size_t last = first;
        while (last < n && positions[byPosition[last]] == positions[byPosition[first]]) ++last;
        const std::size_t count = last - first;
        // The queue kept as a ring: each row joins just before its front,
        // at a place of the ring's array that the turns have moved on.
        joined.assign(count, 0);
        std::size_t front = 0;
        for (std::size_t j = 0; j < count; ++j) {
            joined[j] = front;
            front = (front + 1) % (j + 1);
            const std::size_t next = j + 1 < count ? byPosition[first + j + 1] : n;
            const std::size_t turns =
                smaller.below(next) - smaller.below(byPosition[first + j] + 1);
            front = (front + turns) % (j + 1);
        }
        // Where each row ended in the array: later joins moved the earlier
        // ones up, so the rows take their places last first.
        queue.assign(count, 0);
        StatementPlaces vacant(count, true);
        for (std::size_t j = count; j-- > 0;) {
            const std::size_t place = vacant.nth(joined[j]);
            queue[place] = byPosition[first + j];
            vacant.change(place, -1);
        }
        for (std::size_t k = 0; k < count; ++k) order.push_back(queue[(front + k) % count]);
        for (std::size_t j = first; j < last; ++j) smaller.change(byPosition[j], 1);
        first = last;
    }
    return order;
}

int statementIntegerValue(COleVariant& value, int number) {
    value = COleVariant(number);
    return 1;
}

int statementTextValue(COleVariant& value, const CString& text) {
    value = COleVariant(text);
    return 1;
}

int statementNumberValue(COleVariant& value, double number) {
    value = COleVariant(number);
    return 1;
}

}  // namespace tqcv
