// The fields of a recordset: the Fields collection, the Field objects it
// hands out, and the recordset's side of them, which reads a value straight
// from its record's packed form where it can.
#include "internal/adorecordset.h"

#include <algorithm>

#include "wincore/codepage.h"

namespace tqcom::ado::detail {

namespace {

// Field `k` of the record packed at `p`.
const char* packedField(const char* p, std::size_t k) {
    for (; k > 0; --k) {
        switch (static_cast<Value::Kind>(*p++)) {
            case Value::kNull:
                break;
            case Value::kInt:
            case Value::kReal:
                p += 8;
                break;
            case Value::kText:
            case Value::kBlob: {
                std::uint32_t n = 0;
                std::memcpy(&n, p, sizeof n);
                p += sizeof n + n;
                break;
            }
        }
    }
    return p;
}
// The packed field at `p` as the variant its unpacked value gives, made
// without unpacking the other fields of the record; `made` false for a blob.
// `wide` is a buffer reused from call to call.
_variant_t packedVariant(const char* p, std::wstring& wide, bool& made) {
    made = true;
    switch (static_cast<Value::Kind>(*p++)) {
        case Value::kNull: {
            _variant_t out;
            out.vt = VT_NULL;
            return out;
        }
        case Value::kInt: {
            std::int64_t i = 0;
            std::memcpy(&i, p, sizeof i);
            if (i >= INT32_MIN && i <= INT32_MAX) return _variant_t(static_cast<long>(i));
            return _variant_t(static_cast<long long>(i));
        }
        case Value::kReal: {
            double r = 0;
            std::memcpy(&r, p, sizeof r);
            return _variant_t(r);
        }
        case Value::kText: {
            std::uint32_t n = 0;
            std::memcpy(&n, p, sizeof n);
            p += sizeof n;
            // A text's variant ends at its first NUL, as one made from the
            // unpacked text does; in UTF-8 only U+0000 has a zero byte. Up to
            // there, a text of ASCII bytes alone is its own characters and is
            // widened straight into its string.
            std::uint32_t ascii = 0;
            while (ascii < n && p[ascii] > 0) ++ascii;
            _variant_t out;
            if (ascii == n || p[ascii] == 0) {
                out.bstrVal = SysAllocStringLen(nullptr, ascii);
                if (!out.bstrVal) raise(E_OUTOFMEMORY, L"Out of memory.");
                for (std::uint32_t i = 0; i < ascii; ++i)
                    out.bstrVal[i] = static_cast<OLECHAR>(p[i]);
                out.vt = VT_BSTR;
                return out;
            }
            if (const void* nul = std::memchr(p + ascii, 0, n - ascii))
                n = static_cast<std::uint32_t>(static_cast<const char*>(nul) - p);
            wc::assignFromUtf8(wide, std::string_view(p, n));
            out.bstrVal = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
            if (!out.bstrVal) raise(E_OUTOFMEMORY, L"Out of memory.");
            out.vt = VT_BSTR;
            return out;
        }
        case Value::kBlob:
            break;
    }
    made = false;
    return _variant_t();
}

class FieldObject : public AdoObject<Field> {
public:
    FieldObject(RecordsetObject* owner, int index);
    ~FieldObject() override;
    // A field belongs to its recordset, which is used by one thread at a
    // time (its position and records are not guarded): the count needs no
    // atomic operations, which cost more than the rest of a value's read
    // when a field is asked for once per value.
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override {
        const ULONG left = --m_refs;
        if (left == 0) delete this;
        return left;
    }
    _bstr_t GetName() override;
    VARTYPE GetType() override;
    _variant_t GetValue() override;
    void PutValue(const _variant_t& value) override;
    long GetActualSize() override;
    void AppendChunk(const _variant_t& data) override;
    _variant_t GetChunk(long length) override;

private:
    RecordsetObject* m_owner;
    int m_index;
    ULONG m_refs = 1;
};

class FieldsObject : public AdoObject<Fields> {
public:
    explicit FieldsObject(RecordsetObject* owner);
    ~FieldsObject() override;
    long GetCount() override;
    FieldPtr GetItem(const _variant_t& index) override;

private:
    RecordsetObject* m_owner;
    // The field objects handed out, by index: a field is asked for once per
    // value read, and one object per index serves every request.
    std::vector<FieldPtr> m_items;
};

}  // namespace

FieldsPtr RecordsetObject::GetFields() {
    return FieldsPtr(new FieldsObject(this), false);
}

long RecordsetObject::fieldCount() {
    requireOpen();
    return static_cast<long>(m_names.size());
}

int RecordsetObject::fieldIndex(const _variant_t& index) {
    requireOpen();
    int k = -1;
    if (index.vt == VT_BSTR) {
        k = tqcom::ado::findField(m_names,
                                  std::wstring_view(index.bstrVal, SysStringLen(index.bstrVal)));
    } else {
        const long n = index.vt == VT_I4 ? index.lVal : static_cast<long>(index);
        if (n >= 0 && n < static_cast<long>(m_names.size())) k = static_cast<int>(n);
    }
    if (k < 0)
        raise(adErrItemNotFound,
              L"Item cannot be found in the collection corresponding to the "
              L"requested name or ordinal.");
    return k;
}

_variant_t RecordsetObject::fieldValue(int k) {
    const tqcom::ado::ColumnKind kind = m_kinds[static_cast<std::size_t>(k)];
    // Records kept packed give a number or a text without unpacking the
    // record: each text is widened once, into its variant.
    if (m_open && !m_editing && (m_fetch == Fetch::kAll || m_fetch == Fetch::kLazy) &&
        kind != tqcom::ado::ColumnKind::kDate && kind != tqcom::ado::ColumnKind::kBool) {
        if (m_deleted || m_pos < 0 || !has(m_pos)) noCurrentRecord();
        const Row& r = m_rows[m_view[static_cast<std::size_t>(m_pos)]];
        bool made = false;
        _variant_t out = packedVariant(
            packedField(m_packed[r.block].data() + r.offset, static_cast<std::size_t>(k)), m_wide,
            made);
        if (made) return out;
    }
    return tqcom::ado::toVariantAs(value(k), kind);
}

// A field's type is its column's declared type; without one, the type
// of the current value, or of the first value the recordset holds that
// is not NULL.
VARTYPE RecordsetObject::fieldType(int k) {
    requireOpen();
    const auto field = static_cast<std::size_t>(k);
    const VARTYPE declared = tqcom::ado::typeOfKind(m_kinds[field]);
    if (declared != VT_EMPTY) return declared;
    if (m_editing || (!m_deleted && m_pos >= 0 && has(m_pos))) {
        const Value& v = value(k);
        if (v.kind != Value::kNull) return v.toVariant().vt;
    }
    if (m_fetch != Fetch::kStream)
        for (std::size_t i = 0; i < m_view.size(); ++i)
            if (const std::vector<Value>* values = valuesOf(m_view[i]))
                if ((*values)[field].kind != Value::kNull) return (*values)[field].toVariant().vt;
    return VT_NULL;
}

const Value& RecordsetObject::value(int k) {
    requireOpen();
    if (m_editing) return m_edit[static_cast<std::size_t>(k)];
    return currentValues()[static_cast<std::size_t>(k)];
}

FieldsObject::FieldsObject(RecordsetObject* owner) : AdoObject<Fields>(IID_Fields), m_owner(owner) {
    m_owner->AddRef();
}
FieldsObject::~FieldsObject() {
    m_owner->Release();
}
long FieldsObject::GetCount() {
    return m_owner->fieldCount();
}
FieldPtr FieldsObject::GetItem(const _variant_t& index) {
    const int k = m_owner->fieldIndex(index);
    if (static_cast<std::size_t>(k) >= m_items.size())
        m_items.resize(static_cast<std::size_t>(k) + 1);
    FieldPtr& item = m_items[static_cast<std::size_t>(k)];
    if (!item) item = FieldPtr(new FieldObject(m_owner, k), false);
    return item;
}

FieldObject::FieldObject(RecordsetObject* owner, int index)
    : AdoObject<Field>(IID_Field), m_owner(owner), m_index(index) {
    m_owner->AddRef();
}
FieldObject::~FieldObject() {
    m_owner->Release();
}
_bstr_t FieldObject::GetName() {
    return _bstr_t(m_owner->fieldName(m_index).c_str());
}
VARTYPE FieldObject::GetType() {
    return m_owner->fieldType(m_index);
}
_variant_t FieldObject::GetValue() {
    return m_owner->fieldValue(m_index);
}
void FieldObject::PutValue(const _variant_t& value) {
    Value v = Value::fromVariant(value);
    m_owner->editValue(m_index) = std::move(v);
}
long FieldObject::GetActualSize() {
    const Value& v = m_owner->value(m_index);
    switch (v.kind) {
        case Value::kNull:
            return 0;
        case Value::kText:
            return static_cast<long>(wc::toUtf8(v.text).size());
        case Value::kBlob:
            return static_cast<long>(v.bytes.size());
        default:
            return 8;
    }
}
void FieldObject::AppendChunk(const _variant_t& data) {
    Value chunk = Value::fromVariant(data);
    Value& v = m_owner->editValue(m_index);
    if (chunk.kind == Value::kText && (v.kind == Value::kText || v.kind == Value::kNull)) {
        v.kind = Value::kText;
        v.text += chunk.text;
        return;
    }
    if (chunk.kind != Value::kBlob)
        raise(DISP_E_TYPEMISMATCH, L"A chunk is a byte array or a text.");
    if (v.kind != Value::kBlob) {
        v = Value();
        v.kind = Value::kBlob;
    }
    v.bytes += chunk.bytes;
}
_variant_t FieldObject::GetChunk(long length) {
    if (length < 0) raise(adErrInvalidArgument, L"The chunk length is negative.");
    const Value& v = m_owner->value(m_index);
    std::size_t& offset = m_owner->chunkOffset(m_index);
    Value out;
    if (v.kind == Value::kNull) return out.toVariant();
    out.kind = Value::kBlob;
    const std::string bytes =
        v.kind == Value::kBlob ? v.bytes : wc::toUtf8(v.kind == Value::kText ? v.text : L"");
    const std::size_t start = std::min(offset, bytes.size());
    const std::size_t n = std::min(static_cast<std::size_t>(length), bytes.size() - start);
    out.bytes = bytes.substr(start, n);
    offset = start + n;
    return out.toVariant();
}

}  // namespace tqcom::ado::detail
