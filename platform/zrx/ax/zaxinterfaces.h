#pragma once
// The host's automation objects, reached through IDispatch and used through
// their dual interfaces: each interface below is what its object answers to
// QueryInterface with the interface's IID. Late-bound calls by name are not
// offered (GetIDsOfNames answers DISP_E_UNKNOWNNAME). Points travel as
// VARIANTs of VT_ARRAY | VT_R8 holding three doubles; object ids as the
// host's old ids (LONG_PTR). Failures are HRESULTs: E_INVALIDARG for a bad
// argument or a name that is not found, E_FAIL when the drawing refuses.
#include "com/iunknown.h"
#include "wincore/wintypes.h"

struct IZcadAcCmColor;
struct IZcadBlock;
struct IZcadDatabase;
struct IZcadDocument;

// {5A1E0001-7A0C-4D8E-9B11-0C0A0D000001} and the following numbers.
inline constexpr IID IID_IZcadApplication = {
    0x5A1E0001, 0x7A0C, 0x4D8E, {0x9B, 0x11, 0x0C, 0x0A, 0x0D, 0x00, 0x00, 0x01}};
inline constexpr IID IID_IZcadDocument = {
    0x5A1E0002, 0x7A0C, 0x4D8E, {0x9B, 0x11, 0x0C, 0x0A, 0x0D, 0x00, 0x00, 0x02}};
inline constexpr IID IID_IZcadDatabase = {
    0x5A1E0003, 0x7A0C, 0x4D8E, {0x9B, 0x11, 0x0C, 0x0A, 0x0D, 0x00, 0x00, 0x03}};
inline constexpr IID IID_IZcadBlock = {
    0x5A1E0004, 0x7A0C, 0x4D8E, {0x9B, 0x11, 0x0C, 0x0A, 0x0D, 0x00, 0x00, 0x04}};
inline constexpr IID IID_IZcadEntity = {
    0x5A1E0005, 0x7A0C, 0x4D8E, {0x9B, 0x11, 0x0C, 0x0A, 0x0D, 0x00, 0x00, 0x05}};
inline constexpr IID IID_IZcadAcCmColor = {
    0x5A1E0006, 0x7A0C, 0x4D8E, {0x9B, 0x11, 0x0C, 0x0A, 0x0D, 0x00, 0x00, 0x06}};
inline constexpr IID IID_IZcadText = {
    0x5A1E0007, 0x7A0C, 0x4D8E, {0x9B, 0x11, 0x0C, 0x0A, 0x0D, 0x00, 0x00, 0x07}};
inline constexpr IID IID_IZcadMText = {
    0x5A1E0008, 0x7A0C, 0x4D8E, {0x9B, 0x11, 0x0C, 0x0A, 0x0D, 0x00, 0x00, 0x08}};
inline constexpr IID IID_IZcadBlockReference = {
    0x5A1E0009, 0x7A0C, 0x4D8E, {0x9B, 0x11, 0x0C, 0x0A, 0x0D, 0x00, 0x00, 0x09}};
inline constexpr IID IID_IZcadPViewport = {
    0x5A1E000A, 0x7A0C, 0x4D8E, {0x9B, 0x11, 0x0C, 0x0A, 0x0D, 0x00, 0x00, 0x0A}};

// The document's active space.
enum ZcActiveSpace : long { zcPaperSpace = 0, zcModelSpace = 1 };

struct IZcadAcCmColor : IDispatch {
    virtual HRESULT SetRGB(long red, long green, long blue) = 0;
    virtual HRESULT get_ColorIndex(long* index) = 0;
    virtual HRESULT put_ColorIndex(long index) = 0;
    virtual HRESULT SetColorBookColor(BSTR bookName, BSTR colorName) = 0;
    virtual HRESULT get_RGB(long* rgb) = 0;  // 0x00RRGGBB
};

struct IZcadEntity : IDispatch {
    virtual HRESULT get_ObjectID(LONG_PTR* id) = 0;
    // A new colour object holding the entity's colour.
    virtual HRESULT get_TrueColor(IZcadAcCmColor** color) = 0;
    virtual HRESULT put_TrueColor(IZcadAcCmColor* color) = 0;
    virtual HRESULT put_Layer(BSTR layer) = 0;
    virtual HRESULT put_Color(long index) = 0;
};

struct IZcadBlockReference : IZcadEntity {};

struct IZcadText : IZcadEntity {
    virtual HRESULT put_StyleName(BSTR name) = 0;
    virtual HRESULT put_Rotation(double angle) = 0;
};

struct IZcadMText : IZcadEntity {
    virtual HRESULT put_StyleName(BSTR name) = 0;
    virtual HRESULT put_Rotation(double angle) = 0;
};

struct IZcadPViewport : IZcadEntity {
    virtual HRESULT put_TwistAngle(double angle) = 0;
    virtual HRESULT get_Height(double* height) = 0;
    virtual HRESULT put_CustomScale(double scale) = 0;
};

struct IZcadBlock : IDispatch {
    // The reference gets an attribute for each attribute definition of the
    // block that is not constant.
    virtual HRESULT InsertBlock(VARIANT insertionPoint, BSTR name, double xScale, double yScale,
                                double zScale, double rotation, VARIANT password,
                                IZcadBlockReference** reference) = 0;
    virtual HRESULT AddText(BSTR text, VARIANT insertionPoint, double height, IZcadText** made) = 0;
    // A width that is not positive leaves the text unwrapped.
    virtual HRESULT AddMText(VARIANT insertionPoint, double width, BSTR text,
                             IZcadMText** made) = 0;
};

struct IZcadDatabase : IDispatch {
    virtual HRESULT get_ModelSpace(IZcadBlock** block) = 0;
    virtual HRESULT get_PaperSpace(IZcadBlock** block) = 0;
};

struct IZcadDocument : IDispatch {
    // 1 regenerates every viewport, 0 the active one.
    virtual HRESULT Regen(long which) = 0;
    virtual HRESULT get_ActiveSpace(long* space) = 0;
    virtual HRESULT get_MSpace(VARIANT_BOOL* active) = 0;
    virtual HRESULT put_MSpace(VARIANT_BOOL active) = 0;
    // The entity as its most specific interface's object (a paper viewport,
    // a text ...), as an IDispatch.
    virtual HRESULT ObjectIdToObject(LONG_PTR id, IDispatch** object) = 0;
    virtual HRESULT get_Database(IZcadDatabase** database) = 0;
};

struct IZcadApplication : IDispatch {
    // E_FAIL when no document is open.
    virtual HRESULT get_ActiveDocument(IZcadDocument** document) = 0;
    // The views change VIEWCTR and VIEWSIZE of the active document.
    virtual HRESULT ZoomWindow(VARIANT lowerLeft, VARIANT upperRight) = 0;
    // A size that is not positive and finite is refused with E_INVALIDARG.
    virtual HRESULT ZoomCenter(VARIANT centre, double size) = 0;
    virtual HRESULT ZoomExtents() = 0;
};
