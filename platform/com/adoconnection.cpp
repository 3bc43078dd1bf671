// The connection object of the ADO stand-in and its properties: the lock
// delay and retry that set how long a statement waits for a lock.
#include "internal/adoconnection.h"

#include <algorithm>
#include <cstdint>

#include "wincore/textcase.h"

namespace tqcom::ado::detail {

namespace {

// ---- Properties -----------------------------------------------------------

class PropertyObject : public AdoObject<Property> {
public:
    PropertyObject(ConnectionObject* owner, int which);
    ~PropertyObject() override;
    _bstr_t GetName() override;
    _variant_t GetValue() override;
    void PutValue(const _variant_t& value) override;

private:
    // The counted reference taken in the constructor keeps the connection alive for as long as a
    // caller holds the property.
    ConnectionObject* m_owner;
    int m_which;
};

class PropertiesObject : public AdoObject<Properties> {
public:
    explicit PropertiesObject(ConnectionObject* owner);
    ~PropertiesObject() override;
    long GetCount() override { return 2; }
    PropertyPtr GetItem(const _variant_t& index) override;

private:
    ConnectionObject* m_owner;
};

// The position in this table is also the index into the connection's m_lock, 0 for the delay and 1
// for the retry, so this order, GetCount and the loop in GetItem must change together.
const wchar_t* const kLockProperties[] = {L"Jet OLEDB:Lock Delay", L"Jet OLEDB:Lock Retry"};

}  // namespace

// ---- Connection -----------------------------------------------------------

void ConnectionObject::PutMode(ConnectModeEnum mode) {
    if (m_db) raise(adErrObjectOpen, L"Operation is not allowed when the object is open.");
    m_mode = mode;
}

void ConnectionObject::PutCursorLocation(CursorLocationEnum location) {
    if (location != adUseServer && location != adUseClient && location != adUseNone)
        raise(adErrInvalidArgument, L"The cursor location is out of range.");
    m_location = location;
}

void ConnectionObject::PutDataSource(const _bstr_t& path) {
    if (m_db) raise(adErrObjectOpen, L"Operation is not allowed when the object is open.");
    m_dataSource = fromBstr(path);
}

HRESULT ConnectionObject::Open(const _bstr_t& connectionString, const _bstr_t&, const _bstr_t&,
                               long) {
    if (m_db) raise(adErrObjectOpen, L"Operation is not allowed when the object is open.");
    const std::wstring text = fromBstr(connectionString);
    checkConnectionString(text);
    m_db = openDatabase(m_dataSource, m_mode == adModeRead);
    // The text is kept only once the database is open. An exception from openDatabase leaves m_db
    // unset, so the connection still counts as closed.
    m_connectionString = text;
    // Lock values set before Open had no database to act on, so they are applied here.
    applyBusyTimeout();
    return S_OK;
}

HRESULT ConnectionObject::Close() {
    if (!m_db) raise(adErrObjectClosed, L"Operation is not allowed when the object is closed.");
    m_db.reset();
    return S_OK;
}

PropertiesPtr ConnectionObject::GetProperties() {
    // The connection keeps no pointer to this object, so the reference the object holds on its
    // owner forms no cycle. Passing false hands the new object's first reference to the smart
    // pointer instead of adding another.
    return PropertiesPtr(new PropertiesObject(this), false);
}

void ConnectionObject::setLockProperty(int which, long value) {
    if (value < 0) raise(adErrInvalidArgument, L"A lock property cannot be negative.");
    m_lock[which] = value;
    applyBusyTimeout();
}

void ConnectionObject::applyBusyTimeout() {
    if (!m_db) return;
    // The first try counts beside the retries: a delay of 100 ms with 20 retries gives 100 * 21 =
    // 2100 ms. The product is taken in 64 bits because two large settings can exceed an int.
    const long long ms = static_cast<long long>(m_lock[0]) * (m_lock[1] + 1);
    // SQLite takes the wait as an int, so a longer one is cut to INT32_MAX. A wait of 0 makes a
    // locked statement fail at once.
    sqlite3_busy_timeout(m_db->db, static_cast<int>(std::min<long long>(ms, INT32_MAX)));
}

PropertyObject::PropertyObject(ConnectionObject* owner, int which)
    : AdoObject<Property>(IID_Property), m_owner(owner), m_which(which) {
    m_owner->AddRef();
}
PropertyObject::~PropertyObject() {
    m_owner->Release();
}
_bstr_t PropertyObject::GetName() {
    return _bstr_t(kLockProperties[m_which]);
}
_variant_t PropertyObject::GetValue() {
    return _variant_t(m_owner->lockProperty(m_which));
}
void PropertyObject::PutValue(const _variant_t& value) {
    m_owner->setLockProperty(m_which, static_cast<long>(value));
}

PropertiesObject::PropertiesObject(ConnectionObject* owner)
    : AdoObject<Properties>(IID_Properties), m_owner(owner) {
    m_owner->AddRef();
}
PropertiesObject::~PropertiesObject() {
    m_owner->Release();
}
PropertyPtr PropertiesObject::GetItem(const _variant_t& index) {
    int which = -1;
    // A string is looked up as a name, so "0" is not found although the number 0 is.
    if (index.vt == VT_BSTR) {
        const std::wstring name = fromBstr(_bstr_t(index));
        for (int k = 0; k < 2; ++k)
            if (wc::compareNoCase(name, kLockProperties[k]) == 0) which = k;
    } else {
        const long k = static_cast<long>(index);
        if (k >= 0 && k < 2) which = static_cast<int>(k);
    }
    if (which < 0)
        raise(adErrItemNotFound,
              L"Item cannot be found in the collection corresponding to the "
              L"requested name or ordinal.");
    return PropertyPtr(new PropertyObject(m_owner, which), false);
}

}  // namespace tqcom::ado::detail
