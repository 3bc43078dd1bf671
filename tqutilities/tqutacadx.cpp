/*
 * Drives the host through its automation interface to change the view and to add blocks and texts,
 * then finishes new entities through the database. The constructor takes references on the
 * application and the active document, and the automation calls depend on both. Zooms and the
 * regeneration turn a failed HRESULT into an exception that the same method catches, reports and
 * answers with 0. Inserts test the HRESULT directly: the entity is made, the colour goes on while
 * the interface is held, layer and style follow, and after the release the entity is opened by its
 * id for what is set in the database.
 */
#include "tqutilities/tqutacadx.h"

#include <cmath>

#include "com/coleexception.h"
#include "com/safearray.h"
#include "tqutilities/tqutcolors.h"
#include "tqutilities/tqutcoordinatetransformation.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/ax/zaxwinapp.h"
#include "zrx/cm.h"
#include "zrx/db.h"
#include "zrx/ed.h"

namespace {

// The class library's dispatch wrappers raise their exception on a failed
// call; the helper keeps that shape so that every failure is reported once.
void check(HRESULT hr) {
    // FAILED looks only at the sign of the HRESULT, so success codes other than S_OK pass as well.
    if (FAILED(hr)) {
        // Thrown by pointer, so it has to live on the heap until report calls Delete on it.
        auto* e = new COleDispatchException(nullptr, 0, 0);
        e->m_scError = hr;
        throw e;
    }
}

// Ends the exception's life: a handler passes it here once and must not touch it afterwards,
// because Delete frees it.
void report(COleDispatchException* e) {
    e->ReportError();
    e->Delete();
}

// A VARIANT that clears itself.
struct Variant {
    VARIANT v;
    // VariantClear in the destructor reads the type tag, so the VARIANT must be initialised before
    // anything else can fail. Copying is off because two owners would free the same array or
    // string twice.
    Variant() { VariantInit(&v); }
    ~Variant() { VariantClear(&v); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
};

// Owns a BSTR copy of a CString for the length of one automation call; in parameters stay the
// caller's, so it is freed here.
struct Bstr {
    BSTR s;
    explicit Bstr(const CString& text) : s(SysAllocString(text.GetString())) {
        if (!s) AfxThrowMemoryException();
    }
    ~Bstr() { SysFreeString(s); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
};

// Releases an interface at scope exit.
template <class I>
struct Held {
    // Open to callers so that &p can serve as an out parameter. Do that only while p is null,
    // since a pointer already held would be overwritten without its Release.
    I* p = nullptr;
    Held() = default;
    // Takes over the reference the caller already has, with no AddRef of its own.
    explicit Held(I* q) : p(q) {}
    ~Held() {
        if (p) p->Release();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
};

// The three steps of a colour text, then the colour written back unless the
// text is "-1".
void applyColour(IZcadEntity* entity, const CString& colour) {
    if (colour == L"-1") return;
    Held<IZcadAcCmColor> trueColor;
    // With no colour object to change there is nothing to write back, and the entity keeps its
    // colour.
    if (FAILED(entity->get_TrueColor(&trueColor.p)) || !trueColor.p) return;
    ZcCmColor probe;
    // The probe only tells whether the text has this form; the components come from
    // tqedStringToColor.
    if (zccmGetColorFromRGBName(probe, colour.GetString())) {
        const ZcCmColor rgb = tqedStringToColor(colour);
        trueColor.p->SetRGB(rgb.red(), rgb.green(), rgb.blue());
    } else if (zccmGetColorFromACIName(probe, colour.GetString())) {
        trueColor.p->put_ColorIndex(probe.colorIndex());
    }
    // Tested apart from the two forms above. In "BOOK|NAME" the bar is at 4, so Left(4) gives the
    // book and Mid(5) the colour name.
    const int bar = colour.Find(L'|');
    if (bar >= 0) {
        const CString book = colour.Left(bar), name = colour.Mid(bar + 1);
        if (zccmGetColorFromColorBookName(probe, book.GetString(), name.GetString())) {
            Bstr b(book), n(name);
            trueColor.p->SetColorBookColor(b.s, n.s);
        }
    }
    // Also reached when no form matched; the colour that was read then goes back unchanged.
    entity->put_TrueColor(trueColor.p);
}

// An empty name leaves the entity on the layer it was created with.
void applyLayer(IZcadEntity* entity, const CString& layer) {
    if (layer.IsEmpty()) return;
    Bstr b(layer);
    entity->put_Layer(b.s);
}

// The obliquing angle and width factor of a text's own style record.
template <class T>
void takeStyleShape(T* text) {
    // Reads the style the text has at this moment, so a new style must be set before this is
    // called. When the record cannot be opened the text keeps its own shape.
    ZcDbObjectPointer<ZcDbTextStyleTableRecord> style(text->textStyle(), ZcDb::kForRead);
    if (style.openStatus() != Zcad::eOk) return;
    text->setOblique(style.object()->obliquingAngle());
    text->setWidthFactor(style.object()->xScale());
}

}  // namespace

// Each early way out leaves at least one pointer null, which is what isValid tests; the
// constructor itself reports nothing.
TqUtAcadX::TqUtAcadX() {
    ZcAxWinApp* app = zcedGetZcadWinApp();
    // TRUE asks for an added reference, which the Release below gives back once the typed
    // interface has been fetched.
    LPDISPATCH first = app ? app->GetIDispatch(TRUE) : nullptr;
    if (!first) return;
    first->QueryInterface(IID_IZcadApplication, reinterpret_cast<void**>(&m_pApp));
    first->Release();
    if (m_pApp && FAILED(m_pApp->get_ActiveDocument(&m_pDoc))) m_pDoc = nullptr;
}

// Gives back the two references taken in the constructor; either may be null after a partial
// start.
TqUtAcadX::~TqUtAcadX() {
    if (m_pDoc) m_pDoc->Release();
    if (m_pApp) m_pApp->Release();
}

void TqUtAcadX::CreateVARIANTpoint(const ZcGePoint3d& pt, VARIANT& v) {
    // The VARIANT must be initialised on entry, because an array or string it still carries is
    // freed here before the new one goes in.
    if (FAILED(VariantClear(&v))) AfxThrowOleException(E_INVALIDARG);
    SAFEARRAY* array = SafeArrayCreateVector(VT_R8, 0, 3);
    if (!array) AfxThrowMemoryException();
    const double xyz[3] = {pt.x, pt.y, pt.z};
    for (LONG i = 0; i < 3; ++i) SafeArrayPutElement(array, &i, &xyz[i]);
    // Tag and pointer are set only once the array is filled; from here the VARIANT owns the array
    // and VariantClear frees it.
    v.vt = VT_ARRAY | VT_R8;
    v.parray = array;
}

void TqUtAcadX::CreateVARIANTpoint(const ZcGePoint2d& pt, VARIANT& v) {
    CreateVARIANTpoint(ZcGePoint3d(pt.x, pt.y, 0.0), v);
}

int TqUtAcadX::ZoomWindow(const ZcGePoint3d& a, const ZcGePoint3d& b) {
    if (!isValid()) return 0;
    try {
        // Declared inside the try so that both arrays are freed while the exception unwinds,
        // before the handler reports it.
        Variant va, vb;
        CreateVARIANTpoint(a, va.v);
        CreateVARIANTpoint(b, vb.v);
        check(m_pApp->ZoomWindow(va.v, vb.v));
    } catch (COleDispatchException* e) {
        report(e);
        return 0;
    }
    return 1;
}

int TqUtAcadX::ZoomCenter(const ZcGePoint3d& centre, double size) {
    if (!isValid()) return 0;
    // The comparison is exact, so a tiny non-zero size is passed on as given. If VIEWSIZE cannot
    // be read the size stays 0.
    if (size == 0.0) {
        resbuf rb{};
        if (zcedGetVar(L"VIEWSIZE", &rb) == RTNORM) size = rb.resval.rreal;
    }
    try {
        Variant vc;
        CreateVARIANTpoint(centre, vc.v);
        check(m_pApp->ZoomCenter(vc.v, size));
    } catch (COleDispatchException* e) {
        report(e);
        return 0;
    }
    return 1;
}

int TqUtAcadX::ZoomExtents() {
    if (!isValid()) return 0;
    try {
        check(m_pApp->ZoomExtents());
    } catch (COleDispatchException* e) {
        report(e);
        return 0;
    }
    return 1;
}

int TqUtAcadX::Regen() {
    if (!isValid()) return 0;
    try {
        check(m_pDoc->Regen(1));
    } catch (COleDispatchException* e) {
        report(e);
        return 0;
    }
    return 1;
}

// Works from system variables alone, so it needs no valid helper. VIEWSIZE is the height of the
// view, and the width follows from the screen's proportions: for 1600 by 800 pixels and a height
// of 10, hw is 10 * 1600 / 800 * 0.5 = 10 and hh is 5, so a centre at 0,0 gives -10,5 and 10,-5
// before the change to world coordinates.
int TqUtAcadX::getScreenCorners(ZcGePoint3d& upperLeft, ZcGePoint3d& lowerRight) const {
    resbuf screen{}, size{}, centre{};
    if (zcedGetVar(L"SCREENSIZE", &screen) != RTNORM || zcedGetVar(L"VIEWSIZE", &size) != RTNORM ||
        zcedGetVar(L"VIEWCTR", &centre) != RTNORM)
        return 0;
    const double sw = screen.resval.rpoint[0], sh = screen.resval.rpoint[1];
    const double vs = size.resval.rreal;
    // Written as a negation so that a NaN is refused along with zero and negative heights; sh is a
    // divisor below.
    if (!(sh > 0)) return 0;
    const double hw = vs * sw / sh * 0.5, hh = vs * 0.5;
    const double cx = centre.resval.rpoint[0], cy = centre.resval.rpoint[1],
                 cz = centre.resval.rpoint[2];
    upperLeft.set(cx - hw, cy + hh, cz);
    lowerRight.set(cx + hw, cy - hh, cz);
    // VIEWCTR is given in UCS coordinates, so the corners are turned only after the half sizes
    // have been applied along the UCS axes.
    tqutTransToWcs(upperLeft);
    tqutTransToWcs(lowerRight);
    return 1;
}

// Looks up the viewport by its id, sets its twist, zooms in model space and then fixes the scale.
// Each step goes through check, so the first failure ends the sequence and the steps after it are
// not run.
int TqUtAcadX::ZoomCenterInPViewPort(LONG_PTR viewportId, const ZcGePoint2d& centre, double scale) {
    if (!isValid()) return 0;
    try {
        Held<IDispatch> object;
        check(m_pDoc->ObjectIdToObject(viewportId, &object.p));
        Held<IZcadPViewport> viewport;
        // An id that belongs to some other kind of object fails here and is reported like any
        // other automation error.
        check(object.p->QueryInterface(IID_IZcadPViewport, reinterpret_cast<void**>(&viewport.p)));
        // The twist that shows the world X axis as the UCS shows it.
        ZcGeMatrix3d ucs;
        zcdbUcsMatrix(ucs);
        ZcGePoint3d origin;
        ZcGeVector3d xDir, yDir, zDir;
        ucs.getCoordSystem(origin, xDir, yDir, zDir);
        // For a UCS turned by 30 degrees xDir is (0.866, 0.5) and yDir is (-0.5, 0.866), so the
        // result is atan2(-0.5, 0.866), or -30 degrees.
        const double twist = std::atan2(ZcGeVector3d::kXAxis.dotProduct(yDir),
                                        ZcGeVector3d::kXAxis.dotProduct(xDir));
        check(viewport.p->put_TwistAngle(twist));
        // ZoomCenter acts on the active view, so model space has to be switched on before the zoom
        // and paper space comes back after it.
        check(m_pDoc->put_MSpace(VARIANT_TRUE));
        double height = 0.0;
        // The viewport's paper height serves as the view height, so one drawing unit covers one
        // paper unit until the custom scale is set.
        check(viewport.p->get_Height(&height));
        Variant vc;
        CreateVARIANTpoint(centre, vc.v);
        check(m_pApp->ZoomCenter(vc.v, height));
        check(m_pDoc->put_MSpace(VARIANT_FALSE));
        // Comes after the zoom, which changes the viewport's scale and would replace one set
        // earlier.
        check(viewport.p->put_CustomScale(scale));
    } catch (COleDispatchException* e) {
        report(e);
        return 0;
    }
    return 1;
}

// The caller gets a counted reference and must release it, which the inserts do through Held.
// m_pDoc is used without a test, so isValid must have been checked first.
IZcadBlock* TqUtAcadX::activeBlock() const {
    long space = 0;
    if (FAILED(m_pDoc->get_ActiveSpace(&space))) return nullptr;
    Held<IZcadDatabase> db;
    if (FAILED(m_pDoc->get_Database(&db.p)) || !db.p) return nullptr;
    IZcadBlock* block = nullptr;
    if (space == zcModelSpace) {
        db.p->get_ModelSpace(&block);
        return block;
    }
    // In a layout, MSpace is true while the user works inside a viewport, and inserts then belong
    // to model space rather than to the sheet.
    VARIANT_BOOL inViewport = VARIANT_FALSE;
    m_pDoc->get_MSpace(&inViewport);
    if (inViewport == VARIANT_TRUE)
        db.p->get_ModelSpace(&block);
    else
        db.p->get_PaperSpace(&block);
    return block;
}

// Answers a counted reference that finishBlock releases, or null when the helper is not valid, no
// block container is found or the host refuses the insert.
IZcadBlockReference* TqUtAcadX::insertReference(const CString& name, const ZcGePoint3d& pt,
                                                double rotation, const ZcGeScale3d& scale) const {
    if (!isValid()) return nullptr;
    Held<IZcadBlock> block(activeBlock());
    if (!block.p) return nullptr;
    Variant at, password;
    CreateVARIANTpoint(pt, at.v);
    // Tag and string are set together so that the Variant owns the BSTR and frees it on every way
    // out.
    password.v.vt = VT_BSTR;
    password.v.bstrVal = SysAllocString(L"");
    Bstr b(name);
    IZcadBlockReference* ref = nullptr;
    if (FAILED(block.p->InsertBlock(at.v, b.s, scale.sx, scale.sy, scale.sz, rotation, password.v,
                                    &ref)))
        return nullptr;
    return ref;
}

// Consumes ref: it is released here and the caller must not use it again. The id is read before
// the release, since the database part below works from the id alone.
ZcDbObjectId TqUtAcadX::finishBlock(IZcadBlockReference* ref, const CString& layer,
                                    const CString& textStyle) {
    applyLayer(ref, layer);
    LONG_PTR old = 0;
    ref->get_ObjectID(&old);
    ref->Release();
    ZcDbObjectId id;
    id.setFromOldId(old);

    ZcDbObjectId styleId;
    tqdbGetTextStyleIdFromString(textStyle.GetString(), styleId);
    std::unique_ptr<ZcDbObjectIterator> it;
    {
        // The inner scope closes the block reference again before its attributes are opened for
        // write. If it cannot be opened the id is still answered, because the block has already
        // been inserted.
        ZcDbObjectPointer<ZcDbBlockReference> block(id, ZcDb::kForRead);
        if (block.openStatus() != Zcad::eOk) return id;
        it.reset(block.object()->attributeIterator());
    }
    for (; it && !it->done(); it->step()) {
        ZcDbObjectPointer<ZcDbAttribute> attribute(it->objectId(), ZcDb::kForWrite);
        if (attribute.openStatus() != Zcad::eOk) continue;
        // A style name that gave no id leaves each attribute its own style; the shape is then
        // taken from that one.
        if (!styleId.isNull()) attribute.object()->setTextStyle(styleId);
        takeStyleShape(attribute.object());
    }
    return id;
}

ZcDbObjectId TqUtAcadX::InsertBlock(const CString& name, const ZcGePoint3d& pt, double rotation,
                                    const ZcGeScale3d& scale, CString colour, const CString& layer,
                                    const CString& textStyle) {
    IZcadBlockReference* ref = insertReference(name, pt, rotation, scale);
    if (!ref) return ZcDbObjectId();
    applyColour(ref, colour);
    return finishBlock(ref, layer, textStyle);
}

ZcDbObjectId TqUtAcadX::InsertBlock(const CString& name, const ZcGePoint3d& pt, double rotation,
                                    const ZcGeScale3d& scale, int colourIndex, const CString& layer,
                                    const CString& textStyle) {
    IZcadBlockReference* ref = insertReference(name, pt, rotation, scale);
    if (!ref) return ZcDbObjectId();
    // Here -1 plays the part that the text "-1" plays in the other overload: the colour is left as
    // created.
    if (colourIndex != -1) ref->put_Color(colourIndex);
    return finishBlock(ref, layer, textStyle);
}

IZcadText* TqUtAcadX::addText(const CString& text, const ZcGePoint3d& pt, double height) const {
    if (!isValid()) return nullptr;
    Held<IZcadBlock> block(activeBlock());
    if (!block.p) return nullptr;
    Variant at;
    CreateVARIANTpoint(pt, at.v);
    Bstr b(text);
    IZcadText* made = nullptr;
    if (FAILED(block.p->AddText(b.s, at.v, height, &made))) return nullptr;
    return made;
}

// Consumes text as finishBlock does its reference. Style and rotation go through automation; the
// style's obliquing angle and width factor are then copied in the database, which needs the style
// name set first.
ZcDbObjectId TqUtAcadX::finishText(IZcadText* text, double rotation, const CString& layer,
                                   const CString& textStyle) {
    applyLayer(text, layer);
    if (!textStyle.IsEmpty()) {
        Bstr b(textStyle);
        text->put_StyleName(b.s);
    }
    text->put_Rotation(rotation);
    LONG_PTR old = 0;
    text->get_ObjectID(&old);
    text->Release();
    ZcDbObjectId id;
    id.setFromOldId(old);
    ZcDbObjectPointer<ZcDbText> dbText(id, ZcDb::kForWrite);
    if (dbText.openStatus() == Zcad::eOk) takeStyleShape(dbText.object());
    return id;
}

ZcDbObjectId TqUtAcadX::InsertText(const CString& text, const ZcGePoint3d& pt, double height,
                                   double rotation, CString colour, const CString& layer,
                                   const CString& textStyle) {
    IZcadText* made = addText(text, pt, height);
    if (!made) return ZcDbObjectId();
    applyColour(made, colour);
    return finishText(made, rotation, layer, textStyle);
}

ZcDbObjectId TqUtAcadX::InsertText(const CString& text, const ZcGePoint3d& pt, double height,
                                   double rotation, int colourIndex, const CString& layer,
                                   const CString& textStyle) {
    IZcadText* made = addText(text, pt, height);
    if (!made) return ZcDbObjectId();
    if (colourIndex != -1) made->put_Color(colourIndex);
    return finishText(made, rotation, layer, textStyle);
}

ZcDbObjectId TqUtAcadX::InsertMText(const CString& text, const ZcGePoint3d& pt, double height,
                                    double rotation, CString colour, const CString& layer,
                                    const CString& textStyle) {
    if (!isValid()) return ZcDbObjectId();
    Held<IZcadBlock> block(activeBlock());
    if (!block.p) return ZcDbObjectId();
    Variant at;
    CreateVARIANTpoint(pt, at.v);
    Bstr b(text);
    IZcadMText* made = nullptr;
    // Unlike the single-line text, the height is no argument of this call, so it is set through
    // the database further down.
    if (FAILED(block.p->AddMText(at.v, -1.0, b.s, &made)) || !made) return ZcDbObjectId();
    applyColour(made, colour);
    applyLayer(made, layer);
    if (!textStyle.IsEmpty()) {
        Bstr s(textStyle);
        made->put_StyleName(s.s);
    }
    made->put_Rotation(rotation);
    LONG_PTR old = 0;
    made->get_ObjectID(&old);
    // The last use of the interface; from here the entity is reached through its id.
    made->Release();
    ZcDbObjectId id;
    id.setFromOldId(old);
    ZcDbObjectPointer<ZcDbMText> mtext(id, ZcDb::kForWrite);
    // If the text cannot be opened for write it stays in the drawing without the height and the
    // background, and its id is still answered.
    if (mtext.openStatus() == Zcad::eOk) {
        mtext.object()->setTextHeight(height);
        mtext.object()->setBackgroundFill(true);
        mtext.object()->setBackgroundScaleFactor(1.0);
    }
    return id;
}
