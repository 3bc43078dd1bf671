#pragma once
// A transient adapter that tells report tables and quantity take-off the
// kind, names, localisation kind, common properties and measures of any
// drawing entity. Host entities are recognised by their exact class; the
// system's entities answer their own kind. It never enters a drawing: build
// it around an entity held open, or around an identifier (it then holds the
// entity open for read until it is destroyed or re-pointed).
#include "tqobjects/tqstentitytype.h"
#include "wincore/cstring.h"
#include "zrx/db/zdbentity.h"
#include "zrx/rx/zcarray.h"

struct resbuf;
class ZcDbCurve;

class TqDbEntityDecorator : public ZcDbEntity {
public:
    TqDbEntityDecorator();
    explicit TqDbEntityDecorator(ZcDbEntity* entity);
    explicit TqDbEntityDecorator(const ZcDbObjectId& id);
    // Refers to the same entity without owning it.
    TqDbEntityDecorator(const TqDbEntityDecorator& that);
    TqDbEntityDecorator& operator=(const TqDbEntityDecorator&) = delete;
    TqDbEntityDecorator& operator=(ZcDbEntity* entity);
    TqDbEntityDecorator& operator=(const ZcDbObjectId& id);
    ~TqDbEntityDecorator() override;

    // The class registered under the decorator's name; null while unregistered.
    ZcRxClass* isA() const override;

    // ---- Kinds and names ------------------------------------------------------
    static TqSt::EntityType entityType(const ZcDbEntity* entity);
    static TqSt::EntityType entityType(const ZcDbObjectId& id);
    static CString entityTypeDxfName(TqSt::EntityType type);
    static CString entityTypeString(TqSt::EntityType type);
    static CString entityTypeString(const ZcDbObjectId& id);
    static TqSt::EntityLocalizatonType entityLocalizationType(TqSt::EntityType type);
    static CString entityLocalizationTypeString(TqSt::EntityLocalizatonType kind);
    static void entityLocalizationGetTypeArray(TqSt::EntityLocalizatonType kind,
                                               ZcArray<TqSt::EntityType>& types);
    // A selection filter of the kinds (and layers, when given); null for no
    // kinds. Layer names are escaped so that they select only themselves.
    // The caller releases the chain.
    static resbuf* entityTypeResbuf(const ZcArray<TqSt::EntityType>& types,
                                    const ZcArray<CString>* layers = nullptr);

    // ---- The decorated entity ---------------------------------------------------
    ZcDbEntity* entity() const { return m_entity; }
    TqSt::EntityType entityType() const { return m_type; }
    CString entityTypeString() const;
    TqSt::EntityLocalizatonType entityLocalizationType() const;
    CString entityLocalizationTypeString() const;
    ZcCmColor color() const;
    // A copy of the layer's name (released with zcutDelString); null without an entity.
    ZCHAR* layer() const;
    CString layerName() const;
    ZcDbObjectId layerId() const;
    std::uint64_t handleValue() const;
    ZcGePoint3d position() const;
    CString blockName() const;
    CString hatchName() const;
    // The survey point's data; false for any other entity.
    bool getGeopointData(int& number, double& elevation, CString& name, CString& description,
                         CString& code1, CString& code2, CString& code3) const;
    bool tableDataFieldRedPointData(int& number, CString& name, CString& kind, double& x, double& y,
                                    double& z, CString& text) const;
    double length() const;
    double length3d() const;
    int vertexCount() const;
    int segmentCount() const;
    CString isClosedString() const;
    ZcGePoint3d startPosition() const;
    ZcGePoint3d endPosition() const;
    double startDirection() const;
    double endDirection() const;
    double area() const;
    double perimeter() const;

private:
    void take(ZcDbEntity* entity, bool owned);
    void release();

    TqSt::EntityType m_type = TqSt::kEntityTypeNone;
    ZcDbEntity* m_entity = nullptr;
    ZcDbCurve* m_curve = nullptr;
    bool m_owned = false;
};
