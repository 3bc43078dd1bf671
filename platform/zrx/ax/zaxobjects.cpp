/*
 * Implements the automation objects on top of the drawing database, from the application down to
 * documents, blocks, entities and colours. newApplication is the way in, and each object hands out
 * the next one as a new COM object that the caller releases. Entities and blocks keep an object id
 * and open the database object inside the call, so nothing stays open between calls. Database
 * statuses are turned into HRESULTs on the way out. Whether model space is active in a paper
 * viewport is shared between document objects through a map keyed by the drawing's serial.
 */
#include "zrx/ax/zaxobjects.h"

#include <cmath>
#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "com/safearray.h"
#include "zrx/ap/zapdocmanager.h"
#include "zrx/ap/zapdocument.h"
#include "zrx/cm/zcmcolor.h"
#include "zrx/db/zdbattribute.h"
#include "zrx/db/zdbattributedefinition.h"
#include "zrx/db/zdbblocktable.h"
#include "zrx/db/zdbblocktablerecord.h"
#include "zrx/db/zdbblockreference.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdblayertable.h"
#include "zrx/db/zdbmtext.h"
#include "zrx/db/zdbobjectpointer.h"
#include "zrx/db/zdbopen.h"
#include "zrx/db/zdbresbuf.h"
#include "zrx/db/zdbtext.h"
#include "zrx/db/zdbtextstyletable.h"
#include "zrx/db/zdbviewport.h"
#include "zrx/ed/zedcommandline.h"
#include "zrx/ed/zedprompts.h"
#include "zrx/ed/zedsysvars.h"

namespace zaxi {

// Takes a one-dimensional array of two or three finite doubles, whatever its lower bound. Two
// elements leave z at 0, so (5, 7) becomes (5, 7, 0). The point is written only on success.
bool pointFromVariant(const VARIANT& v, ZcGePoint3d& point) {
    if (v.vt != (VT_ARRAY | VT_R8) || !v.parray || SafeArrayGetDim(v.parray) != 1) return false;
    // hi starts below lo, so if neither bound can be read n comes to 0 and the array is refused.
    LONG lo = 0, hi = -1;
    SafeArrayGetLBound(v.parray, 1, &lo);
    SafeArrayGetUBound(v.parray, 1, &hi);
    const LONG n = hi - lo + 1;
    if (n != 2 && n != 3) return false;
    double xyz[3] = {0, 0, 0};
    for (LONG i = 0; i < n; ++i) {
        LONG at = lo + i;
        if (FAILED(SafeArrayGetElement(v.parray, &at, &xyz[i]))) return false;
        if (!std::isfinite(xyz[i])) return false;
    }
    point.set(xyz[0], xyz[1], xyz[2]);
    return true;
}

namespace {

// Uses the length stored with the BSTR, so embedded null characters are kept. A null BSTR counts
// as an empty string, as COM has it.
std::wstring text(BSTR s) {
    return s ? std::wstring(s, SysStringLen(s)) : std::wstring();
}

template <class T>
HRESULT handOut(T* made, T** out) {
    // The caller gets the reference the object was made with. Without a place to put it, that
    // reference is released here, or the object would leak.
    if (!out) {
        made->Release();
        return E_POINTER;
    }
    *out = made;
    return S_OK;
}

// IDispatch of a dual interface: the typed members are the way in.
template <class I>
class Dispatch : public TqComObject<I> {
public:
    explicit Dispatch(const IID& iid) : TqComObject<I>(iid) {}
    // A count of 0 tells clients that there is no type information, which agrees with the
    // E_NOTIMPL of GetTypeInfo.
    HRESULT GetTypeInfoCount(UINT* count) override {
        if (count) *count = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
        if (info) *info = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return DISP_E_MEMBERNOTFOUND;
    }

protected:
    // Adds IDispatch to the interface whose IID was given to the constructor.
    bool queryExtra(REFIID riid) const override { return riid == IID_IDispatch; }
};

// Whether model space is active inside a paper viewport, per drawing.
std::map<std::uint32_t, bool>& modelSpaceInViewport() {
    // Kept outside the Document objects because get_ActiveDocument makes a new one on each call,
    // and a flag stored in the object would be lost with it.
    static std::map<std::uint32_t, bool> states;
    return states;
}

// Holds its own copy of a colour: changing it does not touch the entity it came from until the
// object is given to put_TrueColor.
class Color final : public Dispatch<IZcadAcCmColor> {
public:
    explicit Color(const ZcCmColor& c) : Dispatch(IID_IZcadAcCmColor), m_color(c) {}
    HRESULT SetRGB(long r, long g, long b) override {
        // Checked before the casts to 8 bits, where 256 would turn into 0.
        if (r < 0 || r > 255 || g < 0 || g > 255 || b < 0 || b > 255) return E_INVALIDARG;
        m_color.setRGB(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b));
        return S_OK;
    }
    HRESULT get_ColorIndex(long* index) override {
        if (!index) return E_POINTER;
        *index = m_color.colorIndex();
        return S_OK;
    }
    HRESULT put_ColorIndex(long index) override {
        // The range check comes before the cast to 16 bits, so a large index cannot wrap round to
        // a valid one.
        if (index < 0 || index > 257) return E_INVALIDARG;
        return m_color.setColorIndex(std::int16_t(index)) == Zcad::eOk ? S_OK : E_INVALIDARG;
    }
    HRESULT SetColorBookColor(BSTR book, BSTR name) override {
        // The lookup fills a separate colour, so a name that is not found leaves the held one as
        // it was.
        ZcCmColor found;
        if (!zccmGetColorFromColorBookName(found, text(book).c_str(), text(name).c_str()))
            return E_INVALIDARG;
        m_color = found;
        return S_OK;
    }
    // Red goes to bits 16 to 23, green to 8 to 15 and blue to 0 to 7: (255, 128, 0) gives
    // 0xFF8000.
    HRESULT get_RGB(long* rgb) override {
        if (!rgb) return E_POINTER;
        *rgb = (long(m_color.red()) << 16) | (long(m_color.green()) << 8) | m_color.blue();
        return S_OK;
    }
    const ZcCmColor& color() const { return m_color; }

private:
    ZcCmColor m_color;
};

// An entity of a drawing by id; every member opens it for the call only.
template <class I>
class Entity : public Dispatch<I> {
public:
    // Storing the id instead of a pointer lets the object outlive the open entity; when the id can
    // no longer be opened, the members that need the entity answer E_FAIL.
    Entity(const IID& iid, ZcDbObjectId id) : Dispatch<I>(iid), m_id(id) {}
    HRESULT get_ObjectID(LONG_PTR* id) override {
        if (!id) return E_POINTER;
        *id = static_cast<LONG_PTR>(m_id.asOldId());
        return S_OK;
    }
    HRESULT get_TrueColor(IZcadAcCmColor** color) override {
        ZcDbObjectPointer<ZcDbEntity> e(m_id, ZcDb::kForRead);
        if (e.openStatus() != Zcad::eOk) return E_FAIL;
        // The new object copies the colour, so it does not depend on the entity, which is closed
        // when e goes out of scope.
        return handOut<IZcadAcCmColor>(new Color(e.object()->color()), color);
    }
    HRESULT put_TrueColor(IZcadAcCmColor* color) override {
        if (!color) return E_POINTER;
        // Only colour objects of this host are known.
        auto* ours = dynamic_cast<Color*>(color);
        if (!ours) return E_INVALIDARG;
        ZcDbObjectPointer<ZcDbEntity> e(m_id, ZcDb::kForWrite);
        if (e.openStatus() != Zcad::eOk) return E_FAIL;
        return e.object()->setColor(ours->color()) == Zcad::eOk ? S_OK : E_FAIL;
    }
    HRESULT put_Layer(BSTR layer) override {
        ZcDbObjectPointer<ZcDbEntity> e(m_id, ZcDb::kForWrite);
        if (e.openStatus() != Zcad::eOk) return E_FAIL;
        // A refusal here is put down to the layer name, hence E_INVALIDARG. put_Color has already
        // checked its index, so a refusal there is E_FAIL.
        return e.object()->setLayer(text(layer).c_str()) == Zcad::eOk ? S_OK : E_INVALIDARG;
    }
    HRESULT put_Color(long index) override {
        if (index < 0 || index > 257) return E_INVALIDARG;
        ZcDbObjectPointer<ZcDbEntity> e(m_id, ZcDb::kForWrite);
        if (e.openStatus() != Zcad::eOk) return E_FAIL;
        return e.object()->setColorIndex(std::uint16_t(index)) == Zcad::eOk ? S_OK : E_FAIL;
    }

protected:
    // Texts, viewports and block references answer to IZcadEntity as well, so a client can set
    // layer and colour without knowing the kind of entity.
    bool queryExtra(REFIID riid) const override {
        return riid == IID_IDispatch || riid == IID_IZcadEntity;
    }
    ZcDbObjectId m_id;
};

// Serves the entity kinds that objectFor has no special interface for, such as a line.
class PlainEntity final : public Entity<IZcadEntity> {
public:
    explicit PlainEntity(ZcDbObjectId id) : Entity(IID_IZcadEntity, id) {}
};

class BlockReference final : public Entity<IZcadBlockReference> {
public:
    explicit BlockReference(ZcDbObjectId id) : Entity(IID_IZcadBlockReference, id) {}
};

ZcDbObjectId styleNamed(ZcDbDatabase* db, const std::wstring& name) {
    ZcDbTextStyleTable* table = nullptr;
    if (!db || db->getTextStyleTable(table, ZcDb::kForRead) != Zcad::eOk) return ZcDbObjectId();
    // Starts out null, and the status of getAt is not looked at: callers test the id itself. The
    // table was opened by getTextStyleTable and has to be closed before returning.
    ZcDbObjectId id;
    table->getAt(name.c_str(), id);
    table->close();
    return id;
}

// Overloaded for the two text classes, so that TextLike::put_Rotation can be written once for
// both.
Zcad::ErrorStatus setRotationOf(ZcDbText* t, double angle) {
    return t->setRotation(angle);
}
// A multiline text turns by its line direction in the drawing's plane.
Zcad::ErrorStatus setRotationOf(ZcDbMText* t, double angle) {
    // The angle is in radians: 0 gives the direction (1, 0, 0), and pi/2 gives (0, 1, 0) but for
    // rounding.
    return t->setDirection(ZcGeVector3d(std::cos(angle), std::sin(angle), 0.0));
}

// Texts and multiline texts share the style and rotation members.
template <class I, class DbText>
class TextLike final : public Entity<I> {
public:
    TextLike(const IID& iid, ZcDbObjectId id) : Entity<I>(iid, id) {}
    HRESULT put_StyleName(BSTR name) override {
        // this-> is required because m_id sits in a base class that depends on the template
        // parameter.
        ZcDbObjectPointer<DbText> t(this->m_id, ZcDb::kForWrite);
        if (t.openStatus() != Zcad::eOk) return E_FAIL;
        // The style is looked up in the text's own drawing, which need not be the current one.
        const ZcDbObjectId style = styleNamed(t.object()->database(), text(name));
        if (style.isNull()) return E_INVALIDARG;
        return t.object()->setTextStyle(style) == Zcad::eOk ? S_OK : E_FAIL;
    }
    HRESULT put_Rotation(double angle) override {
        // Refused before the entity is opened; for a multiline text a NaN would otherwise pass
        // through cos and sin into the direction.
        if (!std::isfinite(angle)) return E_INVALIDARG;
        ZcDbObjectPointer<DbText> t(this->m_id, ZcDb::kForWrite);
        if (t.openStatus() != Zcad::eOk) return E_FAIL;
        return setRotationOf(t.object(), angle) == Zcad::eOk ? S_OK : E_FAIL;
    }
};
using Text = TextLike<IZcadText, ZcDbText>;
using MText = TextLike<IZcadMText, ZcDbMText>;

class PViewport final : public Entity<IZcadPViewport> {
public:
    explicit PViewport(ZcDbObjectId id) : Entity(IID_IZcadPViewport, id) {}
    HRESULT put_TwistAngle(double angle) override {
        ZcDbObjectPointer<ZcDbViewport> vp(m_id, ZcDb::kForWrite);
        if (vp.openStatus() != Zcad::eOk) return E_FAIL;
        // The angle is judged by the viewport itself, so its refusal means a bad argument, while
        // E_FAIL is left for a viewport that cannot be opened. put_CustomScale works the same way.
        return vp.object()->setTwistAngle(angle) == Zcad::eOk ? S_OK : E_INVALIDARG;
    }
    HRESULT get_Height(double* height) override {
        if (!height) return E_POINTER;
        ZcDbObjectPointer<ZcDbViewport> vp(m_id, ZcDb::kForRead);
        if (vp.openStatus() != Zcad::eOk) return E_FAIL;
        *height = vp.object()->height();
        return S_OK;
    }
    HRESULT put_CustomScale(double scale) override {
        ZcDbObjectPointer<ZcDbViewport> vp(m_id, ZcDb::kForWrite);
        if (vp.openStatus() != Zcad::eOk) return E_FAIL;
        return vp.object()->setCustomScale(scale) == Zcad::eOk ? S_OK : E_INVALIDARG;
    }
};

IDispatch* objectFor(ZcDbObjectId id) {
    // Compares exact classes, so an entity of a class derived from ZcDbText gets a PlainEntity,
    // not a Text. The id must already be known to name an entity; ObjectIdToObject checks that
    // before calling.
    ZcRxClass* cls = id.objectClass();
    if (cls == ZcDbViewport::desc()) return new PViewport(id);
    if (cls == ZcDbText::desc()) return new Text(IID_IZcadText, id);
    if (cls == ZcDbMText::desc()) return new MText(IID_IZcadMText, id);
    if (cls == ZcDbBlockReference::desc()) return new BlockReference(id);
    return new PlainEntity(id);
}

// Appends to the block; the entity is deleted when it cannot be appended.
HRESULT appendTo(ZcDbObjectId blockId, ZcDbEntity* entity, ZcDbObjectId& id) {
    // After a successful append the drawing owns the entity, but it is still open for write, and
    // the caller has to close it.
    ZcDbObjectPointer<ZcDbBlockTableRecord> block(blockId, ZcDb::kForWrite);
    if (block.openStatus() != Zcad::eOk ||
        block.object()->appendZcDbEntity(id, entity) != Zcad::eOk) {
        delete entity;
        return E_FAIL;
    }
    return S_OK;
}

class Block final : public Dispatch<IZcadBlock> {
public:
    explicit Block(ZcDbObjectId id) : Dispatch(IID_IZcadBlock), m_id(id) {}

    // Finds the block by name in this drawing, appends a reference to the space this object stands
    // for, then fills in its attributes. The password argument is ignored.
    HRESULT InsertBlock(VARIANT at, BSTR name, double xs, double ys, double zs, double rotation,
                        VARIANT, IZcadBlockReference** out) override {
        ZcGePoint3d point;
        if (!pointFromVariant(at, point) || !std::isfinite(rotation)) return E_INVALIDARG;
        ZcDbDatabase* db = m_id.database();
        ZcDbBlockTable* table = nullptr;
        if (!db || db->getBlockTable(table, ZcDb::kForRead) != Zcad::eOk) return E_FAIL;
        ZcDbObjectId blockId;
        table->getAt(text(name).c_str(), blockId);
        table->close();
        // The lookup shows a missing block only through the null id, which is answered as a bad
        // argument.
        if (blockId.isNull()) return E_INVALIDARG;
        auto* ref = new ZcDbBlockReference(point, blockId);
        if (ref->setScaleFactors(ZcGeScale3d(xs, ys, zs)) != Zcad::eOk) {
            // The reference is not in a drawing yet, so every early exit up to the append has to
            // delete it. Afterwards the drawing owns it, and it is closed instead.
            delete ref;
            return E_INVALIDARG;
        }
        ref->setRotation(rotation);
        ZcDbObjectPointer<ZcDbBlockTableRecord> space(m_id, ZcDb::kForWrite);
        ZcDbObjectId refId;
        if (space.openStatus() != Zcad::eOk ||
            space.object()->appendZcDbEntity(refId, ref) != Zcad::eOk) {
            delete ref;
            return E_FAIL;
        }
        // Closed right after the append, so the space is no longer open for write when
        // addAttributes opens a block record for reading.
        space.close();
        // The reference is still open for write from the append.
        addAttributes(ref, blockId);
        ref->close();
        return handOut<IZcadBlockReference>(new BlockReference(refId), out);
    }

    HRESULT AddText(BSTR s, VARIANT at, double height, IZcadText** out) override {
        ZcGePoint3d point;
        // Written as !(height > 0) so that NaN is refused too, since NaN > 0 is false; isfinite
        // then stops infinity.
        if (!pointFromVariant(at, point) || !(height > 0) || !std::isfinite(height))
            return E_INVALIDARG;
        ZcDbDatabase* db = m_id.database();
        if (!db) return E_FAIL;
        // A new text gets the drawing's current text style; put_StyleName can change it
        // afterwards.
        auto* t = new ZcDbText(point, text(s).c_str(), db->textstyle(), height);
        ZcDbObjectId id;
        // appendTo has already deleted t when it fails, so t must not be touched on this path.
        if (FAILED(appendTo(m_id, t, id))) return E_FAIL;
        t->close();
        return handOut<IZcadText>(new Text(IID_IZcadText, id), out);
    }

    HRESULT AddMText(VARIANT at, double width, BSTR s, IZcadMText** out) override {
        ZcGePoint3d point;
        if (!pointFromVariant(at, point)) return E_INVALIDARG;
        ZcDbDatabase* db = m_id.database();
        if (!db) return E_FAIL;
        auto* t = new ZcDbMText();
        t->setLocation(point);
        t->setContents(text(s).c_str());
        t->setTextStyle(db->textstyle());
        // For a width such as 0, -1 or NaN the call is left out, and the text keeps the width a
        // new ZcDbMText has.
        if (width > 0 && std::isfinite(width)) t->setWidth(width);
        ZcDbObjectId id;
        if (FAILED(appendTo(m_id, t, id))) return E_FAIL;
        t->close();
        return handOut<IZcadMText>(new MText(IID_IZcadMText, id), out);
    }

private:
    // Attributes are added as far as possible: a definition that cannot be opened, or an attribute
    // that cannot be appended, is passed over and the insertion still succeeds.
    static void addAttributes(ZcDbBlockReference* ref, ZcDbObjectId blockId) {
        ZcDbObjectPointer<ZcDbBlockTableRecord> block(blockId, ZcDb::kForRead);
        if (block.openStatus() != Zcad::eOk) return;
        // The ids are copied and the block closed before the loop, so no record is held open while
        // definitions are read and attributes appended.
        const std::vector<ZcDbObjectId> ids = block.object()->entityIds();
        block.close();
        // Definitions lie in the block's own coordinates. The transform depends on the reference's
        // position, scale and rotation, so InsertBlock sets these first. With the block's base at
        // the origin, insertion at (10, 10), scale 2 and no rotation, a definition at (1, 0) lands
        // at (12, 10).
        const ZcGeMatrix3d xform = ref->blockTransform();
        for (const ZcDbObjectId& id : ids) {
            if (id.objectClass() != ZcDbAttributeDefinition::desc()) continue;
            ZcDbObjectPointer<ZcDbAttributeDefinition> def(id, ZcDb::kForRead);
            if (def.openStatus() != Zcad::eOk || def.object()->isConstant()) continue;
            auto* attribute = new ZcDbAttribute();
            attribute->setAttributeFromBlock(def.object(), xform);
            // Set after the values from the definition, so the layer of the reference is the one
            // that stays.
            attribute->setLayer(ref->layerId());
            if (ref->appendAttribute(attribute) != Zcad::eOk) {
                delete attribute;
                continue;
            }
            attribute->close();
        }
    }

    ZcDbObjectId m_id;
};

// The step from a drawing to its two spaces. Each call makes a new Block that carries the id of
// the space, not an open record.
class Database final : public Dispatch<IZcadDatabase> {
public:
    explicit Database(ZcDbDatabase* db) : Dispatch(IID_IZcadDatabase), m_db(db) {}
    HRESULT get_ModelSpace(IZcadBlock** block) override {
        return handOut<IZcadBlock>(new Block(m_db->modelSpaceId()), block);
    }
    HRESULT get_PaperSpace(IZcadBlock** block) override {
        return handOut<IZcadBlock>(new Block(m_db->paperSpaceId()), block);
    }

private:
    ZcDbDatabase* m_db;
};

class Document final : public Dispatch<IZcadDocument> {
public:
    explicit Document(ZcApDocument* doc) : Dispatch(IID_IZcadDocument), m_doc(doc) {}
    HRESULT Regen(long which) override {
        if (which != 0 && which != 1) return E_INVALIDARG;
        ZcDbDatabase* db = database();
        if (!db) return E_FAIL;
        // Every entity of the spaces is drawn again; temporary vectors are gone.
        zcedCommandLine().dropTemporaryVectors();
        for (ZcDbObjectId space : {db->modelSpaceId(), db->paperSpaceId()}) {
            ZcDbObjectPointer<ZcDbBlockTableRecord> block(space, ZcDb::kForRead);
            // A space that cannot be opened is skipped, and the call still answers S_OK.
            if (block.openStatus() != Zcad::eOk) continue;
            for (const ZcDbObjectId& id : block.object()->entityIds()) {
                // zcdbEntUpd works on an ads_name, so the id is translated first; an entity
                // without one is passed over.
                ads_name name;
                if (zcdbGetZdsName(name, id) == RTNORM) zcdbEntUpd(name);
            }
        }
        return S_OK;
    }
    // TILEMODE decides. A paper layout answers zcPaperSpace even while model space is active
    // inside one of its viewports; get_MSpace tells that part.
    HRESULT get_ActiveSpace(long* space) override {
        if (!space) return E_POINTER;
        ZcDbDatabase* db = database();
        if (!db) return E_FAIL;
        *space = db->tilemode() ? zcModelSpace : zcPaperSpace;
        return S_OK;
    }
    HRESULT get_MSpace(VARIANT_BOOL* active) override {
        if (!active) return E_POINTER;
        ZcDbDatabase* db = database();
        if (!db) return E_FAIL;
        // find is used because operator[] would add an entry just for asking. A drawing without an
        // entry answers VARIANT_FALSE.
        auto it = modelSpaceInViewport().find(db->serial());
        *active = it != modelSpaceInViewport().end() && it->second ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }
    HRESULT put_MSpace(VARIANT_BOOL active) override {
        ZcDbDatabase* db = database();
        if (!db) return E_FAIL;
        // Model space is entered through a viewport of a paper layout only.
        if (db->tilemode() && active) return E_FAIL;
        // Compared with VARIANT_FALSE, so 1 counts as true as well as VARIANT_TRUE, which is -1.
        modelSpaceInViewport()[db->serial()] = active != VARIANT_FALSE;
        return S_OK;
    }
    HRESULT ObjectIdToObject(LONG_PTR id, IDispatch** object) override {
        // The out pointer is cleared ahead of the id checks, so a refused id leaves null in it and
        // not an old value.
        if (!object) return E_POINTER;
        *object = nullptr;
        ZcDbObjectId oid;
        oid.setFromOldId(id);
        // The class must be known to be non-null before isDerivedFrom is called on it, so the
        // order of these tests matters. Ids of another drawing are refused, and so are objects
        // that are not entities, such as table records.
        if (oid.isNull() || oid.database() != database() || oid.isErased() || !oid.objectClass() ||
            !oid.objectClass()->isDerivedFrom(ZcDbEntity::desc()))
            return E_INVALIDARG;
        *object = objectFor(oid);
        return S_OK;
    }
    HRESULT get_Database(IZcadDatabase** out) override {
        ZcDbDatabase* db = database();
        if (!db) return E_FAIL;
        return handOut<IZcadDatabase>(new Database(db), out);
    }

private:
    ZcDbDatabase* database() const {
        // The document may have been closed since the object was made.
        if (!zcDocManager) return nullptr;
        // m_doc is compared with the open documents and is dereferenced only after a match, so the
        // pointer of a closed document is not followed. The iterator belongs to the caller, and
        // the unique_ptr deletes it.
        std::unique_ptr<ZcApDocumentIterator> it(zcDocManager->newZcApDocumentIterator());
        for (; it && !it->done(); it->step())
            if (it->document() == m_doc) return m_doc->database();
        return nullptr;
    }
    ZcApDocument* m_doc;
};

bool readVar(const wchar_t* name, resbuf& rb) {
    return zcedGetVar(name, &rb) == RTNORM;
}

// The three zoom calls end here: a view is given by its centre and height. The checks come before
// the first variable is written, so a refused size changes nothing.
HRESULT setView(const ZcGePoint3d& centre, double size) {
    if (!(size > 0) || !std::isfinite(size)) return E_INVALIDARG;
    if (!zcDocManager || !zcDocManager->curDocument()) return E_FAIL;
    // restype tells which member of resval holds the value: rpoint for RT3DPOINT, rreal for
    // RTREAL.
    resbuf ctr{};
    ctr.restype = RT3DPOINT;
    ctr.resval.rpoint[0] = centre.x;
    ctr.resval.rpoint[1] = centre.y;
    ctr.resval.rpoint[2] = centre.z;
    resbuf vs{};
    vs.restype = RTREAL;
    vs.resval.rreal = size;
    if (zcedSetVar(L"VIEWCTR", &ctr) != RTNORM || zcedSetVar(L"VIEWSIZE", &vs) != RTNORM)
        return E_FAIL;
    return S_OK;
}

// The view height that shows the box whole on the current screen.
double heightShowing(double dx, double dy) {
    // The width is turned into the height it needs at the screen's aspect. On a screen of 1600 by
    // 800 the aspect is 2, so a box 100 wide and 30 high needs max(30, 100 / 2) = 50. Without a
    // usable SCREENSIZE the aspect is taken as 1. Negative differences are fine, so corners may
    // come in either order.
    resbuf screen{};
    double aspect = 1.0;
    if (readVar(L"SCREENSIZE", screen) && screen.resval.rpoint[1] > 0)
        aspect = screen.resval.rpoint[0] / screen.resval.rpoint[1];
    return std::max(std::fabs(dy), std::fabs(dx) / aspect);
}

class Application final : public Dispatch<IZcadApplication> {
public:
    Application() : Dispatch(IID_IZcadApplication) {}
    HRESULT get_ActiveDocument(IZcadDocument** document) override {
        if (!document) return E_POINTER;
        *document = nullptr;
        ZcApDocument* doc = zcDocManager ? zcDocManager->mdiActiveDocument() : nullptr;
        if (!doc) return E_FAIL;
        return handOut<IZcadDocument>(new Document(doc), document);
    }
    HRESULT ZoomWindow(VARIANT a, VARIANT b) override {
        ZcGePoint3d p, q;
        if (!pointFromVariant(a, p) || !pointFromVariant(b, q)) return E_INVALIDARG;
        double size = heightShowing(q.x - p.x, q.y - p.y);
        // Corners that agree in both x and y span nothing, so there is no height to show.
        if (size == 0.0) return E_INVALIDARG;
        // The centre is halfway between the corners: (0, 0) and (100, 30) give (50, 15).
        return setView(p + (q - p) * 0.5, size);
    }
    HRESULT ZoomCenter(VARIANT c, double size) override {
        ZcGePoint3d centre;
        if (!pointFromVariant(c, centre)) return E_INVALIDARG;
        // The size is not checked here, because setView refuses one that is not positive and
        // finite.
        return setView(centre, size);
    }
    HRESULT ZoomExtents() override {
        ZcApDocument* doc = zcDocManager ? zcDocManager->curDocument() : nullptr;
        if (!doc || !doc->database()) return E_FAIL;
        const ZcGePoint3d lo = doc->database()->extmin(), hi = doc->database()->extmax();
        // An empty drawing keeps its view.
        if (lo.x > hi.x) return S_OK;
        double size = heightShowing(hi.x - lo.x, hi.y - lo.y);
        // A drawing whose extents are a single point has a box without size, which setView would
        // refuse; a height of 1 lets the view still centre on it.
        if (size == 0.0) size = 1.0;
        return setView(lo + (hi - lo) * 0.5, size);
    }
};

}  // namespace

// The caller owns the reference it gets. An application object stores nothing of its own and asks
// the document manager on each call, so several can exist side by side.
IZcadApplication* newApplication() {
    return new Application();
}

}  // namespace zaxi
