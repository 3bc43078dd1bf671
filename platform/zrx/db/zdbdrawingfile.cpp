// ZcDbDatabase: saving and reading the drawing file.
#include "zrx/db/zdbdrawingfile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <cstring>
#include <map>
#include <memory>
#include <unordered_map>

#include "wincore/codepage.h"
#include "wincore/files.h"
#include "zrx/ge/zcgevector3d.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbdatabaseimpl.h"
#include "zrx/db/zdbdwgfiler.h"
#include "zrx/db/zdbentity.h"
#include "zrx/db/zdbproxyentity.h"
#include "zrx/db/zdbproxyobject.h"
#include "zrx/db/zdbblocktable.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbdictionary.h"
#include "zrx/db/zdbdimstyletable.h"
#include "zrx/db/zdblayertable.h"
#include "zrx/db/zdblayertablerecord.h"
#include "zrx/db/zdblinetypetable.h"
#include "zrx/db/zdblinetypetablerecord.h"
#include "zrx/db/zdbregapptable.h"
#include "zrx/db/zdbtextstyletable.h"
#include "zrx/db/zdbucstable.h"
#include "zrx/db/zdbviewporttable.h"

namespace zdbi {

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

ZcGeVector3d filedNormal(const ZcGeVector3d& read) {
    if (!std::isfinite(read.x) || !std::isfinite(read.y) || !std::isfinite(read.z) ||
        read.isZeroLength())
        return ZcGeVector3d::kZAxis;
    const double squared = read.x * read.x + read.y * read.y + read.z * read.z;
    // A normalized vector's squared length is 1 within a few rounding steps.
    if (std::fabs(squared - 1.0) <= 8 * std::numeric_limits<double>::epsilon()) return read;
    // Scaled first, so that a huge vector's length does not overflow (its
    // normal would come out as zeros).
    const double largest = std::max({std::fabs(read.x), std::fabs(read.y), std::fabs(read.z)});
    return ZcGeVector3d(read.x / largest, read.y / largest, read.z / largest).normal();
}

}  // namespace zdbi

namespace {

// Ids travel as handles. Writing: a reference to an object that is not
// saved (erased, another database) becomes null. Reading: a handle that
// names no saved object becomes null.
class DrawingFiler : public ZcDbDwgFiler {
public:
    DrawingFiler(ZcDbDatabase* db, const std::unordered_map<std::uint64_t, ZcDbObjectId>* handles)
        : ZcDbDwgFiler(ZcDb::kFileFiler, db), m_handles(handles) {}

protected:
    std::uint64_t idToWire(const ZcDbObjectId& id, Tag) override {
        if (id.isNull() || id.database() != database() || id.isErased()) return 0;
        return id.handle().value();
    }
    ZcDbObjectId wireToId(std::uint64_t wire, Tag) override {
        if (!wire || !m_handles) return ZcDbObjectId();
        auto it = m_handles->find(wire);
        return it == m_handles->end() ? ZcDbObjectId() : it->second;
    }

private:
    const std::unordered_map<std::uint64_t, ZcDbObjectId>* m_handles;
};

ZcDbProxyClassInfo classInfoOf(const ZcDbObject* obj) {
    if (auto* p = ZcDbProxyObject::cast(obj)) return p->originalClass();
    if (auto* p = ZcDbProxyEntity::cast(obj)) return p->originalClass();
    ZcDbProxyClassInfo info;
    ZcRxClass* cls = obj->isA();
    info.name = cls->name();
    info.dxfName = cls->dxfName();
    info.appName = cls->appName();
    info.dwgVersion = cls->dwgVersion();
    info.maintenanceVersion = cls->maintenanceVersion();
    info.proxyFlags = cls->proxyFlags();
    int guard = 0;
    for (ZcRxClass* p = cls->myParent(); p && guard < 64; p = p->myParent(), ++guard)
        info.parents.push_back(p->name());
    return info;
}

// The names of the root ids, in file order.
ZcDbObjectId* rootSlot(ZcDbDatabase::Impl& m, int i) {
    ZcDbObjectId* roots[] = {
        &m.blockTable,    &m.layerTable,       &m.linetypeTable, &m.textStyleTable,
        &m.dimStyleTable, &m.viewportTable,    &m.ucsTable,      &m.regAppTable,
        &m.namedObjects,  &m.layoutDictionary, &m.modelSpace,    &m.paperSpace,
        &m.layerZero,     &m.ltByLayer,        &m.ltByBlock,     &m.ltContinuous};
    return i < int(sizeof roots / sizeof roots[0]) ? roots[i] : nullptr;
}
constexpr int kRootCount = 16;

void writeHeaderValue(ZcDbDwgFiler& f, const ZcDbHeaderValue& v) {
    f.writeInt16(static_cast<std::int16_t>(v.kind));
    switch (v.kind) {
        case ZcDbHeaderValue::Kind::kInt16:
            f.writeInt16(static_cast<std::int16_t>(v.integer));
            break;
        case ZcDbHeaderValue::Kind::kInt32:
            f.writeInt32(v.integer);
            break;
        case ZcDbHeaderValue::Kind::kBool:
            f.writeBool(v.integer != 0);
            break;
        case ZcDbHeaderValue::Kind::kDouble:
            f.writeDouble(v.real);
            break;
        case ZcDbHeaderValue::Kind::kString:
            f.writeString(v.text);
            break;
        case ZcDbHeaderValue::Kind::kId:
            f.writeSoftPointerId(v.id);
            break;
        case ZcDbHeaderValue::Kind::kColor:
            v.color.dwgOut(&f);
            break;
    }
}

bool readHeaderValue(ZcDbDwgFiler& f, ZcDbHeaderValue& v) {
    std::int16_t kind = 0;
    f.readInt16(&kind);
    if (kind < 0 || kind > static_cast<int>(ZcDbHeaderValue::Kind::kColor)) return false;
    v.kind = static_cast<ZcDbHeaderValue::Kind>(kind);
    switch (v.kind) {
        case ZcDbHeaderValue::Kind::kInt16: {
            std::int16_t x = 0;
            f.readInt16(&x);
            v.integer = x;
            break;
        }
        case ZcDbHeaderValue::Kind::kInt32:
            f.readInt32(&v.integer);
            break;
        case ZcDbHeaderValue::Kind::kBool: {
            bool b = false;
            f.readBool(&b);
            v.integer = b;
            break;
        }
        case ZcDbHeaderValue::Kind::kDouble:
            f.readDouble(&v.real);
            break;
        case ZcDbHeaderValue::Kind::kString:
            f.readString(v.text);
            break;
        case ZcDbHeaderValue::Kind::kId: {
            ZcDbSoftPointerId id;
            f.readSoftPointerId(&id);
            v.id = id;
            break;
        }
        case ZcDbHeaderValue::Kind::kColor:
            v.color.dwgIn(&f);
            break;
    }
    return f.filerStatus() == Zcad::eOk;
}

struct ParsedObject {
    std::uint32_t classIndex = 0;
    std::uint64_t handle = 0, owner = 0;
    std::vector<std::uint8_t> bytes;
};

}  // namespace

namespace {

// The smallest filed items: a tag and its payload.
constexpr std::size_t kInt32Item = 5, kInt64Item = 9, kEmptyStringItem = 5;
// A class entry: a name of at least one character, two strings that may be
// empty, three Int32 values and the parent count.
constexpr std::size_t kMinClassEntry = (kEmptyStringItem + 2) + 2 * kEmptyStringItem +
                                       4 * kInt32Item;  // 37
// An object record: class, handle, owner, size and an empty block of bytes.
constexpr std::size_t kMinObjectRecord = kInt32Item + 2 * kInt64Item + kInt32Item +
                                         kInt32Item;  // 33
static_assert(kMinClassEntry == 37 && kMinObjectRecord == 33);

// A name in the class table: a null inside would not survive the C forms
// that the runtime classes use.
bool plainName(const std::wstring& name) {
    return name.find(L'\0') == std::wstring::npos;
}

struct ParsedDrawing {
    std::vector<ZcDbProxyClassInfo> classes;
    std::uint32_t headerCount = 0;
    std::uint64_t handseed = 0;
    std::vector<ParsedObject> objects;
};

// Pass 1: parses and checks the whole file; makes no object. Answers the
// reason for a refusal, or an empty text.
std::wstring parseDrawing(ZcDbDatabase* db, const std::vector<std::uint8_t>& bytes,
                          ParsedDrawing& out) {
    const std::size_t magicSize = sizeof zdbi::kDrawingMagic;
    if (bytes.size() < magicSize + 4 ||
        std::memcmp(bytes.data(), zdbi::kDrawingMagic, magicSize) != 0)
        return L"not a drawing file";
    std::uint32_t storedCrc = 0;
    std::memcpy(&storedCrc, bytes.data() + bytes.size() - 4, 4);
    if (zdbi::crc32(bytes.data(), bytes.size() - 4) != storedCrc)
        return L"the drawing file is truncated or damaged (checksum mismatch)";

    DrawingFiler in(db, nullptr);
    in.setBytes(
        std::vector<std::uint8_t>(bytes.begin() + std::ptrdiff_t(magicSize), bytes.end() - 4));
    std::uint32_t version = 0;
    in.readUInt32(&version);
    if (in.filerStatus() != Zcad::eOk) return L"the drawing file is truncated (no version)";
    if (version != zdbi::kDrawingFormatVersion)
        return L"the drawing file has an unknown format version " + std::to_wstring(version);

    std::uint32_t nClasses = 0;
    in.readUInt32(&nClasses);
    // A count beyond what the bytes left can hold is corrupt.
    if (in.filerStatus() != Zcad::eOk || nClasses > in.bytesLeft() / kMinClassEntry)
        return L"the drawing file's class table is damaged";
    std::vector<ZcDbProxyClassInfo>& classes = out.classes;
    classes.assign(nClasses, {});
    for (auto& c : classes) {
        std::uint32_t nParents = 0;
        in.readString(c.name);
        in.readString(c.dxfName);
        in.readString(c.appName);
        in.readInt32(&c.dwgVersion);
        in.readInt32(&c.maintenanceVersion);
        in.readInt32(&c.proxyFlags);
        in.readUInt32(&nParents);
        if (in.filerStatus() != Zcad::eOk || nParents > in.bytesLeft() / kEmptyStringItem ||
            c.name.empty() || !plainName(c.name) || !plainName(c.dxfName) ||
            !plainName(c.appName))
            return L"the drawing file's class table is damaged";
        c.parents.resize(nParents);
        for (auto& p : c.parents) in.readString(p);
        for (const auto& p : c.parents)
            if (!plainName(p)) return L"the drawing file's class table is damaged";
    }
    std::uint32_t nHeader = 0;
    in.readUInt32(&nHeader);
    if (in.filerStatus() != Zcad::eOk || nHeader > in.bytesLeft() / 8)
        return L"the drawing file's header is damaged";
    out.headerCount = nHeader;
    // Handles are not resolved yet: the values are read to check them only.
    for (std::uint32_t k = 0; k < nHeader; ++k) {
        std::wstring name;
        ZcDbHeaderValue value;
        in.readString(name);
        if (!readHeaderValue(in, value)) return L"the drawing file's header is damaged";
    }
    for (int i = 0; i < kRootCount; ++i) {
        ZcDbSoftPointerId id;
        in.readSoftPointerId(&id);
    }
    std::uint32_t nObjects = 0;
    in.readUInt64(&out.handseed);
    in.readUInt32(&nObjects);
    if (in.filerStatus() != Zcad::eOk || nObjects > in.bytesLeft() / kMinObjectRecord)
        return L"the drawing file's object table is damaged";
    out.objects.assign(nObjects, {});
    std::unordered_map<std::uint64_t, std::size_t> seen;
    for (auto& o : out.objects) {
        std::uint32_t size = 0;
        in.readUInt32(&o.classIndex);
        in.readUInt64(&o.handle);
        in.readUInt64(&o.owner);
        in.readUInt32(&size);
        if (in.filerStatus() != Zcad::eOk || size > in.bytesLeft())
            return L"the drawing file's object table is damaged";
        o.bytes.resize(size);
        in.readBytes(o.bytes.data(), size);
        if (in.filerStatus() != Zcad::eOk) return L"the drawing file's object table is damaged";
        if (o.classIndex >= classes.size()) return L"an object names a class the file does not list";
        if (o.handle == 0 || !seen.emplace(o.handle, 0).second)
            return L"an object has a null or repeated handle " + ZcDbHandle(o.handle).text();
    }
    if (!in.atEnd()) return L"the drawing file has data after its last object";
    return std::wstring();
}

// The tables, dictionaries and records the host relies on, each of its
// class: a drawing without them cannot be worked on. Answers what is
// missing, or an empty text.
std::wstring missingStructure(ZcDbDatabase::Impl& d, ZcDbDatabase* db) {
    struct Need {
        const wchar_t* what;
        ZcRxClass* cls;
    };
    const Need needs[kRootCount] = {
        {L"block table", ZcDbBlockTable::desc()},
        {L"layer table", ZcDbLayerTable::desc()},
        {L"linetype table", ZcDbLinetypeTable::desc()},
        {L"text style table", ZcDbTextStyleTable::desc()},
        {L"dimension style table", ZcDbDimStyleTable::desc()},
        {L"viewport table", ZcDbViewportTable::desc()},
        {L"UCS table", ZcDbUCSTable::desc()},
        {L"registered application table", ZcDbRegAppTable::desc()},
        {L"named objects dictionary", ZcDbDictionary::desc()},
        {L"layout dictionary", ZcDbDictionary::desc()},
        {L"model space", ZcDbBlockTableRecord::desc()},
        {L"paper space", ZcDbBlockTableRecord::desc()},
        {L"layer 0", ZcDbLayerTableRecord::desc()},
        {L"linetype ByLayer", ZcDbLinetypeTableRecord::desc()},
        {L"linetype ByBlock", ZcDbLinetypeTableRecord::desc()},
        {L"linetype Continuous", ZcDbLinetypeTableRecord::desc()},
    };
    for (int i = 0; i < kRootCount; ++i) {
        const ZcDbObjectId& id = *rootSlot(d, i);
        ZcDbObject* obj = id.isNull() || id.database() != db ? nullptr
                                                             : db->slotObject(id.slotIndex());
        if (!obj || obj->isErased() || !obj->isKindOf(needs[i].cls))
            return std::wstring(L"the drawing file lacks its ") + needs[i].what;
    }
    return std::wstring();
}

}  // namespace

Zcad::ErrorStatus ZcDbDatabase::writeDrawing(std::vector<std::uint8_t>& bytes) {
    Impl& d = *m;
    DrawingFiler out(this, nullptr);
    out.appendRaw(zdbi::kDrawingMagic, sizeof zdbi::kDrawingMagic);
    out.writeUInt32(zdbi::kDrawingFormatVersion);

    // Objects first into their own records, so the class table lists exactly
    // the classes in use, in order of first use.
    std::vector<ZcDbProxyClassInfo> classes;
    std::map<std::wstring, std::uint32_t> classIndex;
    std::unordered_map<const ZcRxClass*, std::uint32_t> byClass;
    struct Record {
        std::uint32_t cls;
        std::uint64_t handle, owner;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Record> records;
    records.reserve(d.slots.size());
    for (auto& slot : d.slots) {
        ZcDbObject* obj = slot.object.get();
        if (!obj || obj->isErased()) continue;
        // A class is described once; proxies are keyed by the class they stand for.
        std::uint32_t cls;
        bool proxy = ZcDbProxyObject::cast(obj) || ZcDbProxyEntity::cast(obj);
        auto known = proxy ? byClass.end() : byClass.find(obj->isA());
        if (known != byClass.end()) {
            cls = known->second;
        } else {
            ZcDbProxyClassInfo info = classInfoOf(obj);
            auto [it, added] =
                classIndex.emplace(info.name, static_cast<std::uint32_t>(classes.size()));
            if (added) classes.push_back(info);
            cls = it->second;
            if (!proxy) byClass.emplace(obj->isA(), cls);
        }
        DrawingFiler rec(this, nullptr);
        ++obj->m_open.readers;  // the host reads its own objects whatever their open state
        Zcad::ErrorStatus es = obj->dwgOutFields(&rec);
        --obj->m_open.readers;
        if (es != Zcad::eOk) {
            d.lastFileError = L"object " + slot.handle.text() + L" of class " + classes[cls].name +
                              L" could not be written";
            return es;
        }
        ZcDbObjectId owner = obj->ownerId();
        std::uint64_t ownerHandle =
            owner.database() == this && !owner.isErased() ? owner.handle().value() : 0;
        records.push_back({cls, slot.handle.value(), ownerHandle, rec.takeBytes()});
    }

    out.writeUInt32(static_cast<std::uint32_t>(classes.size()));
    for (const auto& c : classes) {
        out.writeString(c.name);
        out.writeString(c.dxfName);
        out.writeString(c.appName);
        out.writeInt32(c.dwgVersion);
        out.writeInt32(c.maintenanceVersion);
        out.writeInt32(c.proxyFlags);
        out.writeUInt32(static_cast<std::uint32_t>(c.parents.size()));
        for (const auto& p : c.parents) out.writeString(p);
    }
    out.writeUInt32(static_cast<std::uint32_t>(d.header.size()));
    for (const auto& [name, value] : d.header) {
        out.writeString(name);
        writeHeaderValue(out, value);
    }
    for (int i = 0; i < kRootCount; ++i) out.writeSoftPointerId(*rootSlot(d, i));
    out.writeUInt64(d.handseed);
    // One allocation for the whole file: the records are most of it.
    std::size_t total = out.bytes().size() + 64;
    for (const Record& r : records) total += r.bytes.size() + 32;
    out.reserve(total);
    out.writeUInt32(static_cast<std::uint32_t>(records.size()));
    for (const Record& r : records) {
        out.writeUInt32(r.cls);
        out.writeUInt64(r.handle);
        out.writeUInt64(r.owner);
        out.writeUInt32(static_cast<std::uint32_t>(r.bytes.size()));
        out.writeBytes(r.bytes.data(), r.bytes.size());
    }
    std::uint32_t crc = zdbi::crc32(out.bytes().data(), out.bytes().size());
    out.appendRaw(&crc, 4);
    // A file that its own reader would refuse is never handed out as saved.
    std::vector<std::uint8_t> written = out.takeBytes();
    ParsedDrawing check;
    std::wstring refused = parseDrawing(this, written, check);
    if (!refused.empty()) {
        d.lastFileError = L"the drawing could not be written so that it reads back: " + refused;
        return Zcad::eFilerError;
    }
    bytes = std::move(written);
    return Zcad::eOk;
}


Zcad::ErrorStatus ZcDbDatabase::readDrawing(const std::vector<std::uint8_t>& bytes) {
    Impl& d = *m;
    d.lastFileError.clear();
    if (!d.slots.empty()) {
        d.lastFileError = L"a drawing is read only into an empty database";
        return Zcad::eInvalidInput;
    }
    auto fail = [&](const std::wstring& why) {
        d.lastFileError = why;
        d.reset();  // nothing of a refused file stays in the database
        return Zcad::eDwgNotRecoverable;
    };
    const std::size_t magicSize = sizeof zdbi::kDrawingMagic;
    ParsedDrawing parsed;
    std::wstring refused = parseDrawing(this, bytes, parsed);
    if (!refused.empty()) return fail(refused);
    const std::vector<ZcDbProxyClassInfo>& classes = parsed.classes;
    const std::vector<ParsedObject>& objects = parsed.objects;
    const std::uint32_t nHeader = parsed.headerCount;
    const std::uint64_t handseed = parsed.handseed;

    // The root ids and id-valued header variables, read again now that
    // handles can be resolved.
    std::unordered_map<std::uint64_t, ZcDbObjectId> handles;
    bool wasDisabled = d.undoDisabled;
    d.undoDisabled = true;  // a loaded drawing is not an undoable change
    struct Made {
        ZcDbObject* obj;
        const ParsedObject* parsed;
    };
    std::vector<Made> made;
    made.reserve(objects.size());
    for (const ParsedObject& o : objects) {
        const ZcDbProxyClassInfo& info = classes[o.classIndex];
        ZcRxClass* cls = zcrxFindZcRxClass(info.name.c_str());
        ZcDbObject* obj = nullptr;
        if (cls && cls->isDerivedFrom(ZcDbObject::desc())) {
            ZcRxObject* created = cls->create();
            obj = ZcDbObject::cast(created);
            if (!obj) delete created;
        }
        if (!obj) {
            bool entity = false;
            for (const auto& p : info.parents) entity = entity || p == L"AcDbEntity";
            if (entity) {
                auto* proxy = new ZcDbProxyEntity();
                proxy->setProxyData(info, {});
                obj = proxy;
            } else {
                auto* proxy = new ZcDbProxyObject();
                proxy->setProxyData(info, {});
                obj = proxy;
            }
        }
        ZcDbObjectId id;
        addWithHandle(obj, ZcDbHandle(o.handle), id);
        handles[o.handle] = id;
        made.push_back({obj, &o});
    }

    // Pass 2: each object reads its own bytes.
    for (std::size_t i = 0; i < made.size(); ++i) {
        ZcDbObject* obj = made[i].obj;
        const ParsedObject& o = *made[i].parsed;
        DrawingFiler rec(this, &handles);
        rec.setBytes(o.bytes);
        Zcad::ErrorStatus es = obj->dwgInFields(&rec);
        bool toProxy = es == Zcad::eMakeMeProxy;
        if (!toProxy && (es != Zcad::eOk || rec.filerStatus() != Zcad::eOk || !rec.atEnd())) {
            d.undoDisabled = wasDisabled;
            return fail(L"object " + ZcDbHandle(o.handle).text() + L" of class " +
                        classes[o.classIndex].name + L" could not be read");
        }
        if (toProxy) {
            // A newer version than the reader knows: keep the bytes as they are.
            ZcDbObject* proxy;
            if (ZcDbEntity::cast(obj)) {
                auto* p = new ZcDbProxyEntity();
                p->setProxyData(classes[o.classIndex], o.bytes);
                proxy = p;
            } else {
                auto* p = new ZcDbProxyObject();
                p->setProxyData(classes[o.classIndex], o.bytes);
                proxy = p;
            }
            handOver(obj, proxy);
            delete obj;
            made[i].obj = obj = proxy;
        } else if (auto* p = ZcDbProxyObject::cast(obj)) {
            p->setProxyData(classes[o.classIndex], o.bytes);
        } else if (auto* p = ZcDbProxyEntity::cast(obj)) {
            p->setProxyData(classes[o.classIndex], o.bytes);
        }
        auto owner = handles.find(o.owner);
        obj->m_ownerId = owner == handles.end() ? ZcDbObjectId() : owner->second;
    }

    // Header and roots, with handles resolved.
    DrawingFiler again(this, &handles);
    again.setBytes(
        std::vector<std::uint8_t>(bytes.begin() + std::ptrdiff_t(magicSize), bytes.end() - 4));
    std::uint32_t skip32 = 0;
    again.readUInt32(&skip32);
    again.readUInt32(&skip32);
    for (auto& c : classes) {
        std::wstring s;
        std::int32_t x;
        std::uint32_t np = 0;
        again.readString(s);
        again.readString(s);
        again.readString(s);
        again.readInt32(&x);
        again.readInt32(&x);
        again.readInt32(&x);
        again.readUInt32(&np);
        for (std::uint32_t k = 0; k < np; ++k) again.readString(s);
        (void)c;
    }
    again.readUInt32(&skip32);
    for (std::uint32_t k = 0; k < nHeader; ++k) {
        std::wstring name;
        ZcDbHeaderValue value;
        again.readString(name);
        readHeaderValue(again, value);
        auto it = d.header.find(name);
        // Variables this host does not know are not kept; known ones must keep their kind.
        if (it != d.header.end() && it->second.kind == value.kind) it->second = value;
    }
    for (int i = 0; i < kRootCount; ++i) {
        ZcDbSoftPointerId id;
        again.readSoftPointerId(&id);
        *rootSlot(d, i) = id;
    }
    if (again.filerStatus() != Zcad::eOk) {
        d.undoDisabled = wasDisabled;
        return fail(L"the drawing file's header is damaged");
    }
    std::wstring missing = missingStructure(d, this);
    if (!missing.empty()) {
        d.undoDisabled = wasDisabled;
        return fail(missing);
    }
    if (handseed > d.handseed) d.handseed = handseed;
    for (const Made& mo : made) {
        mo.obj->m_open = {};
        mo.obj->m_newObject = false;
        mo.obj->m_modified = false;
        mo.obj->m_preimageTaken = false;
    }
    d.undoDisabled = wasDisabled;
    d.undo.clear();
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDatabase::saveAs(const ZCHAR* fileName) {
    if (!fileName || !*fileName) return Zcad::eInvalidInput;
    std::vector<std::uint8_t> bytes;
    Zcad::ErrorStatus es = writeDrawing(bytes);
    if (es != Zcad::eOk) return es;
    std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (wc::replaceFile(fileName, view) != 0) {
        m->lastFileError = std::wstring(L"cannot write ") + fileName;
        return Zcad::eFilerError;
    }
    m->fileName = fileName;
    return Zcad::eOk;
}

Zcad::ErrorStatus ZcDbDatabase::readDwgFile(const ZCHAR* fileName) {
    if (!fileName || !*fileName) return Zcad::eInvalidInput;
    std::string raw;
    // A regular file only, and refused by its size before it is read.
    DWORD r = wc::readRegularFile(fileName, raw, zdbi::kMaxDrawingFileSize);
    if (r != 0) {
        m->lastFileError = std::wstring(L"cannot read ") + fileName + wc::readRefusalText(r);
        return Zcad::eFilerError;
    }
    Zcad::ErrorStatus es = readDrawing(std::vector<std::uint8_t>(raw.begin(), raw.end()));
    if (es == Zcad::eOk) m->fileName = fileName;
    return es;
}
