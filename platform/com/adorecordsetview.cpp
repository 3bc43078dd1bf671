// The records a recordset shows and their order: filter and sort, the index
// of a table opened directly with its seek, and find.
#include "internal/adorecordset.h"

#include <algorithm>

#include "com/safearray.h"
#include "wincore/textcase.h"

namespace tqcom::ado::detail {

// Decides which records the recordset shows, in which order, and where it stands among them.
// PutIndex, PutSort and PutFilter store their setting, have the view made anew and go to position
// 0. The view lists indexes into m_rows, so ordering or hiding records moves none of the stored
// data. Seek compares the fields of the index, while Find tests criteria from the current position
// on. A stream keeps no rows: forward finds, and filters without a sort, run on it directly, while
// indexes, sorts, seeks and backward finds first turn it into kept rows through needRows.
VARIANT_BOOL RecordsetObject::Supports(CursorOptionEnum options) {
    requireOpen();
    long supported = adFind;
    if (m_updatable) supported |= adAddNew | adDelete | adUpdate;
    if (m_tableDirect && m_location == adUseServer) supported |= adIndex | adSeek;
    return (supported & options) == options ? VARIANT_TRUE : VARIANT_FALSE;
}

void RecordsetObject::PutIndex(const _bstr_t& index) {
    requireOpen();
    if (Supports(static_cast<CursorOptionEnum>(adIndex)) != VARIANT_TRUE)
        raise(adErrFeatureNotAvailable, L"The recordset does not support indexes.");
    leaveRecord();
    const std::wstring name = fromBstr(index);
    // Looked up before m_index is set: an unknown name raises here and the old index stays in
    // force.
    m_indexFields = indexFields(name);
    m_index = name;
    needRows();
    rebuildView();
    setPos(0);
}

HRESULT RecordsetObject::Seek(const _variant_t& keyValues, SeekEnum option) {
    requireOpen();
    if (m_index.empty()) raise(adErrFeatureNotAvailable, L"No index is set for the seek.");
    leaveRecord();
    std::vector<Value> key;
    if (keyValues.vt & VT_ARRAY) {
        SAFEARRAY* sa = keyValues.parray;
        LONG lo = 0, hi = -1;
        SafeArrayGetLBound(sa, 1, &lo);
        SafeArrayGetUBound(sa, 1, &hi);
        for (LONG k = lo; k <= hi; ++k) {
            _variant_t element;
            if (FAILED(SafeArrayGetElement(sa, &k, &element)))
                raise(adErrInvalidArgument, L"The key values cannot be read.");
            key.push_back(Value::fromVariant(element));
        }
    } else {
        key.push_back(Value::fromVariant(keyValues));
    }
    if (key.empty() || key.size() > m_indexFields.size())
        raise(adErrInvalidArgument, L"The key has more values than the index has fields.");
    needRows();
    // Negative means the record stands before the key. Only the given values count: with an index
    // on two fields, the key 5 equals both (5,1) and (5,9). A record gone from the table yields
    // -1, so adSeekFirstEQ and adSeekLastEQ never pick it.
    auto compareKey = [&](std::size_t pos) {
        const std::vector<Value>* r = valuesOf(m_view[pos]);
        if (!r) return -1;
        for (std::size_t k = 0; k < key.size(); ++k) {
            const int c = compareValues((*r)[static_cast<std::size_t>(m_indexFields[k])], key[k]);
            if (c) return c;
        }
        return 0;
    };
    // The view stands in index order unless a sort overrides it; then the
    // records are searched one by one in the order they stand.
    long found = -1;
    const long n = static_cast<long>(m_view.size());
    // For records 1, 3, 3, 5 and the key 3, FirstEQ gives position 1, LastEQ 2, AfterEQ 1, After
    // 3, BeforeEQ 2 and Before 0. For the key 4, AfterEQ gives 3 and BeforeEQ 2, while FirstEQ
    // finds nothing and the position becomes 4, past the last record. A miss ends there for the
    // backward options too.
    switch (option) {
        case adSeekFirstEQ:
            for (long p = 0; p < n && found < 0; ++p)
                if (compareKey(p) == 0) found = p;
            break;
        case adSeekLastEQ:
            for (long p = n - 1; p >= 0 && found < 0; --p)
                if (compareKey(p) == 0) found = p;
            break;
        case adSeekAfterEQ:
            for (long p = 0; p < n && found < 0; ++p)
                if (compareKey(p) >= 0) found = p;
            break;
        case adSeekAfter:
            for (long p = 0; p < n && found < 0; ++p)
                if (compareKey(p) > 0) found = p;
            break;
        case adSeekBeforeEQ:
            for (long p = n - 1; p >= 0 && found < 0; --p)
                if (compareKey(p) <= 0) found = p;
            break;
        case adSeekBefore:
            for (long p = n - 1; p >= 0 && found < 0; --p)
                if (compareKey(p) < 0) found = p;
            break;
        default:
            raise(adErrInvalidArgument, L"The seek option is out of range.");
    }
    setPos(found < 0 ? n : found);
    return S_OK;
}

HRESULT RecordsetObject::Find(const _bstr_t& criteria, long skipRecords,
                              SearchDirectionEnum direction, const _variant_t&) {
    requireOpen();
    // Parsed before leaveRecord, so an exception here leaves a pending edit as it was.
    const Criteria c(fromBstr(criteria), m_names, true);
    leaveRecord();
    const long step = direction == adSearchBackward ? -1 : 1;
    if (m_fetch == Fetch::kStream && step > 0) {
        // Forward on a forward-only cursor: read on from where it stands.
        long p = std::max(m_pos, -1L);
        // Before the first record skipRecords is not applied. Otherwise, at position 4, a skip of
        // 1 starts at 5, and 0 tests the current record again.
        p = p < 0 ? 0 : p + skipRecords;
        for (; p >= 0 && streamTo(p); ++p)
            if (c.matches(m_current)) {
                setPos(p);
                return S_OK;
            }
        setPos(total());
        return S_OK;
    }
    needRows();
    const long n = static_cast<long>(m_view.size());
    long p = std::clamp(m_pos, -1L, n);
    // From before the first record or past the last, a search into the records starts at the near
    // end and ignores skipRecords. Elsewhere the skip follows the direction: backward from 7 with
    // a skip of 1 starts at 6.
    if (p < 0 && step > 0)
        p = 0;
    else if (p >= n && step < 0)
        p = n - 1;
    else
        p += step * skipRecords;
    for (; p >= 0 && p < n; p += step) {
        const std::vector<Value>* r = valuesOf(m_view[static_cast<std::size_t>(p)]);
        if (r && c.matches(*r)) {
            setPos(p);
            return S_OK;
        }
    }
    setPos(step > 0 ? n : -1);
    return S_OK;
}

_variant_t RecordsetObject::GetFilter() {
    if (m_filterText.empty()) return _variant_t(static_cast<long>(adFilterNone));
    return _variant_t(m_filterText.c_str());
}

void RecordsetObject::PutFilter(const _variant_t& criteria) {
    requireOpen();
    std::wstring text;
    if (criteria.vt == VT_BSTR)
        text = fromBstr(_bstr_t(criteria));
    else if (static_cast<long>(criteria) != adFilterNone)
        raise(adErrFeatureNotAvailable, L"Only criteria texts filter the records.");
    Criteria parsed(text, m_names, false);
    leaveRecord();
    m_filter = std::move(parsed);
    m_filterText = text;
    // A stream filters as it steps, so a restart is enough; it also forgets the record count taken
    // under the old filter.
    if (m_fetch == Fetch::kStream && m_sort.empty()) {
        restartStream();
    } else {
        needRows();
        rebuildView();
    }
    setPos(0);
}

void RecordsetObject::PutSort(const _bstr_t& criteria) {
    requireOpen();
    const std::wstring text = fromBstr(criteria);
    auto keys = tqcom::ado::parseSort(text, m_names);
    leaveRecord();
    m_sort = std::move(keys);
    m_sortText = text;
    needRows();
    rebuildView();
    setPos(0);
}

std::vector<int> RecordsetObject::indexFields(const std::wstring& name) {
    std::vector<int> fields;
    // SQLite makes no index for an INTEGER PRIMARY KEY, so the key columns are taken from the
    // table itself.
    if (wc::compareNoCase(name, L"PrimaryKey") == 0) {
        Statement s(*m_db, "SELECT name FROM pragma_table_info(?1) WHERE pk > 0 ORDER BY pk");
        s.bindText(1, m_table);
        while (s.step()) fields.push_back(tqcom::ado::findField(m_names, s.column(0).text));
    } else {
        Statement list(*m_db, "SELECT name FROM pragma_index_list(?1)");
        list.bindText(1, m_table);
        std::wstring found;
        while (list.step()) {
            const std::wstring candidate = list.column(0).text;
            if (wc::compareNoCase(candidate, name) == 0) found = candidate;
        }
        if (found.empty()) raise(adErrItemNotFound, L"The table has no index named " + name + L".");
        Statement info(*m_db, "SELECT name FROM pragma_index_info(?1) ORDER BY seqno");
        info.bindText(1, found);
        while (info.step()) fields.push_back(tqcom::ado::findField(m_names, info.column(0).text));
    }
    // Seek and rebuildView use these numbers as subscripts unchecked, so an index with even one
    // column outside the recordset is refused.
    if (fields.empty() || std::find(fields.begin(), fields.end(), -1) != fields.end())
        raise(adErrItemNotFound, L"The index " + name + L" has no fields of the recordset.");
    return fields;
}

// The records that pass the filter, in index order (when an index is
// set), then in sort order; the order is stable. A keyset's record gone
// from the table is left out.
void RecordsetObject::rebuildView() {
    m_view.clear();
    std::vector<tqcom::ado::SortKey> keys = m_sort;
    // A sort replaces the index order rather than refining it: records equal in the sort keep
    // their order in m_rows.
    if (keys.empty())
        for (int f : m_indexFields) keys.push_back({f, false});
    if (keys.empty() && m_filter.empty()) {
        // Nothing to read: a keyset keeps its keys only.
        for (std::size_t r = 0; r < m_rows.size(); ++r)
            if (!m_rows[r].deleted) m_view.push_back(r);
        return;
    }
    // Texts folded once per record, so that the comparisons stay cheap.
    std::vector<std::vector<Value>> folded(keys.size());
    // The second subscript is the row number in m_rows, not the view position, because the sort
    // compares the row numbers held in m_view.
    for (auto& f : folded) f.resize(keys.empty() ? 0 : m_rows.size());
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        if (m_rows[r].deleted) continue;
        const std::vector<Value>* values = valuesOf(r);
        if (!values || !m_filter.matches(*values)) continue;
        m_view.push_back(r);
        for (std::size_t k = 0; k < keys.size(); ++k) {
            // Copied, as valuesOf reuses one buffer for the records and the folding must not touch
            // it.
            Value v = (*values)[static_cast<std::size_t>(keys[k].field)];
            if (v.kind == Value::kText)
                for (wchar_t& ch : v.text) ch = wc::foldCase(ch);
            folded[k][r] = std::move(v);
        }
    }
    if (keys.empty()) return;
    std::vector<std::size_t>& shown = m_view.list();
    std::stable_sort(shown.begin(), shown.end(), [&](std::size_t a, std::size_t b) {
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const Value& va = folded[k][a];
            const Value& vb = folded[k][b];
            int c;
            if (va.kind == Value::kText && vb.kind == Value::kText)
                c = va.text.compare(vb.text);
            else
                c = compareValues(va, vb);
            // Descending turns the test round instead of the list, so equal records keep their
            // order. With a ascending and b descending, (1,5) comes before (1,2): equal in a, they
            // are decided by b.
            if (c) return keys[k].descending ? c > 0 : c < 0;
        }
        return false;
    });
}

}  // namespace tqcom::ado::detail
