/*
 * Keeps the editor's system variables per document and answers reads and writes by name, passing
 * names outside its own table on to the header of the working database. A name is upper-cased,
 * looked up among the defaults and then read or written in the current document's map, which is
 * filled from those defaults on first use. Values travel as result buffers whose restype tells
 * which union member is set. zcedSetVar puts each attempt between two editor notifications, while
 * the direct setters send none.
 */
#include "zrx/ed/zedsysvars.h"

#include <cstring>
#include <cwchar>
#include <map>
#include <memory>

#include "wincore/crt.h"
#include "zrx/ap/zapdocmanager.h"
#include "zrx/ap/zapdocmanagerreactor.h"
#include "zrx/ap/zapdocument.h"
#include "zrx/db/zdbdatabase.h"
#include "zrx/db/zdbhostapplicationservices.h"
#include "zrx/db/zdbsymboltablerecord.h"
#include "zrx/db/zdbopen.h"
#include "zrx/ed/zededitor.h"

namespace {

// The type tells which field counts: integer for RTSHORT, real[0] for RTREAL, text for RTSTR and
// all of real for points.
struct VarValue {
    short type = RTSHORT;
    double real[3] = {0, 0, 0};
    int integer = 0;
    std::wstring text;
};

// A short or a real starts from a alone, a point from a, b and c, and a string from text, where
// null stands for an empty one.
struct VarDef {
    const wchar_t* name;
    short type;
    double a, b, c;
    const wchar_t* text;
    bool readOnly;
};

// The editor's own variables with the defaults every new document starts
// from. The screen is a fixed 1280 × 720 pixels and the view a plan view of
// the origin, so that everything derived from them is reproducible.
const VarDef kVars[] = {
    {L"APBOX", RTSHORT, 0, 0, 0, nullptr, false},
    {L"APERTURE", RTSHORT, 10, 0, 0, nullptr, false},
    {L"CMDECHO", RTSHORT, 1, 0, 0, nullptr, false},
    {L"ERRNO", RTSHORT, 0, 0, 0, nullptr, false},
    {L"GRIPCOLOR", RTSHORT, 150, 0, 0, nullptr, false},
    {L"GRIPHOT", RTSHORT, 12, 0, 0, nullptr, false},
    {L"GRIPHOVER", RTSHORT, 11, 0, 0, nullptr, false},
    {L"GRIPSIZE", RTSHORT, 5, 0, 0, nullptr, false},
    {L"LASTPOINT", RT3DPOINT, 0, 0, 0, nullptr, false},
    {L"LOGINNAME", RTSTR, 0, 0, 0, L"dozuv", true},
    // The weight that "Default" stands for, in hundredths of a millimetre.
    {L"LWDEFAULT", RTSHORT, 25, 0, 0, nullptr, false},
    {L"MODEMACRO", RTSTR, 0, 0, 0, L"", false},
    {L"ORTHOMODE", RTSHORT, 0, 0, 0, nullptr, false},
    {L"OSMODE", RTSHORT, 4133, 0, 0, nullptr, false},
    {L"PICKBOX", RTSHORT, 3, 0, 0, nullptr, false},
    {L"PICKFIRST", RTSHORT, 1, 0, 0, nullptr, false},
    {L"SCREENSIZE", RTPOINT, 1280, 720, 0, nullptr, true},
    {L"UCSNAME", RTSTR, 0, 0, 0, L"", true},
    {L"VIEWCTR", RT3DPOINT, 0, 0, 0, nullptr, false},
    {L"VIEWDIR", RT3DPOINT, 0, 0, 1, nullptr, false},
    {L"VIEWSIZE", RTREAL, 100, 0, 0, nullptr, false},
    {L"WORLDUCS", RTSHORT, 1, 0, 0, nullptr, true},
};

// Null means the name is not one of the editor's own, which sends zcedGetVar and zcedSetVar to the
// database header.
const VarDef* findDef(const wchar_t* name) {
    for (const VarDef& d : kVars)
        if (_wcsicmp(d.name, name) == 0) return &d;
    return nullptr;
}

using Vars = std::map<std::wstring, VarValue>;

// The values of each document, dropped when the document goes.
class DocVars : public ZcApDocManagerReactor {
public:
    Vars& of(ZcApDocument* doc) {
        // Registers once, as soon as a document manager exists; without it the values of destroyed
        // documents would stay in the map.
        if (!m_listening && zcDocManager) {
            zcDocManager->addReactor(this);
            m_listening = true;
        }
        // A null document is a key like any other, so values set while no document is current are
        // kept under it.
        auto it = m_vars.find(doc);
        if (it != m_vars.end()) return it->second;
        Vars& v = m_vars[doc];
        for (const VarDef& d : kVars) {
            VarValue value;
            value.type = d.type;
            value.real[0] = d.a;
            value.real[1] = d.b;
            value.real[2] = d.c;
            // Shorts are read from integer and not from real, so APERTURE's 10 has to be put here
            // as well.
            value.integer = static_cast<int>(d.a);
            value.text = d.text ? d.text : L"";
            v[d.name] = value;
        }
        return v;
    }
    // Were the entry kept, a new document at the same address would take over the old one's
    // values.
    void documentToBeDestroyed(ZcApDocument* doc) override { m_vars.erase(doc); }

private:
    std::map<ZcApDocument*, Vars> m_vars;
    bool m_listening = false;
};

DocVars& docVars() {
    static DocVars vars;
    return vars;
}

Vars& currentVars() {
    return docVars().of(zcDocManager ? zcDocManager->curDocument() : nullptr);
}

ZcDbDatabase* workingDb() {
    return zcdbHostApplicationServices() ? zcdbHostApplicationServices()->workingDatabase()
                                         : nullptr;
}

// Allocated with new[] and handed over in the result, so later changes to the variable do not
// reach it.
ZCHAR* newString(const std::wstring& s) {
    ZCHAR* out = new ZCHAR[s.size() + 1];
    std::wmemcpy(out, s.c_str(), s.size() + 1);
    return out;
}

std::wstring upperName(const ZCHAR* name) {
    std::wstring n = name;
    std::vector<wchar_t> buf(n.begin(), n.end());
    buf.push_back(0);
    _wcsupr(buf.data());
    return buf.data();
}

// Turns the kind of the header value into a result type: Booleans come back as RTSHORT, colours as
// their display name. On RTERROR the type and value of the result are left unwritten.
int getHeader(const std::wstring& name, resbuf* result) {
    ZcDbDatabase* db = workingDb();
    ZcDbHeaderValue v;
    if (!db || db->getHeaderVar(name.c_str(), v) != Zcad::eOk) return RTERROR;
    using K = ZcDbHeaderValue::Kind;
    switch (v.kind) {
        case K::kInt16:
        case K::kBool:
            result->restype = RTSHORT;
            result->resval.rint = static_cast<short>(v.integer);
            return RTNORM;
        case K::kInt32:
            result->restype = RTLONG;
            result->resval.rlong = v.integer;
            return RTNORM;
        case K::kDouble:
            result->restype = RTREAL;
            result->resval.rreal = v.real;
            return RTNORM;
        case K::kString:
            result->restype = RTSTR;
            result->resval.rstring = newString(v.text);
            return RTNORM;
        case K::kColor:
            result->restype = RTSTR;
            result->resval.rstring = newString(v.color.getColorNameForDisplay());
            return RTNORM;
        case K::kId: {
            // Current-record variables answer the record's name.
            ZcDbSymbolTableRecord* rec = nullptr;
            if (zcdbOpenObject(rec, v.id, ZcDb::kForRead) != Zcad::eOk) return RTERROR;
            const ZCHAR* recName = nullptr;
            rec->getName(recName);
            result->restype = RTSTR;
            // Copied while the record is still open, since recName may point into the record
            // itself.
            result->resval.rstring = newString(recName ? recName : L"");
            rec->close();
            return RTNORM;
        }
    }
    return RTERROR;
}

// Reads the present value first to learn the variable's kind, which decides the types accepted; an
// unknown name or a missing database fails at this step.
int setHeader(const std::wstring& name, const resbuf* value) {
    ZcDbDatabase* db = workingDb();
    ZcDbHeaderValue v;
    if (!db || db->getHeaderVar(name.c_str(), v) != Zcad::eOk) return RTERROR;
    using K = ZcDbHeaderValue::Kind;
    switch (v.kind) {
        case K::kInt16:
        case K::kBool:
        case K::kInt32:
            if (value->restype == RTSHORT)
                v.integer = value->resval.rint;
            else if (value->restype == RTLONG)
                v.integer = value->resval.rlong;
            else
                return RTERROR;
            if (v.kind == K::kBool && v.integer != 0 && v.integer != 1) return RTERROR;
            break;
        case K::kDouble:
            // A short is accepted for a real, so 5 is stored as 5.0.
            if (value->restype == RTREAL)
                v.real = value->resval.rreal;
            else if (value->restype == RTSHORT)
                v.real = value->resval.rint;
            else
                return RTERROR;
            break;
        case K::kString:
            // A null string is refused here, whereas the editor's own string variables take it as
            // empty.
            if (value->restype != RTSTR || !value->resval.rstring) return RTERROR;
            v.text = value->resval.rstring;
            break;
        default:
            // Records and colours are set through the database's own members.
            return RTERROR;
    }
    return db->setHeaderVar(name.c_str(), v) == Zcad::eOk ? RTNORM : RTERROR;
}

}  // namespace

int zcedGetVar(const ZCHAR* name, resbuf* result) {
    if (!name || !result) return RTERROR;
    result->rbnext = nullptr;
    std::wstring key = upperName(name);
    if (!findDef(key.c_str())) return getHeader(key, result);
    // The key is sure to be present, as the map was filled from the same table that findDef
    // searched.
    const VarValue& v = currentVars()[key];
    result->restype = v.type;
    switch (v.type) {
        case RTSHORT:
            result->resval.rint = static_cast<short>(v.integer);
            break;
        case RTREAL:
            result->resval.rreal = v.real[0];
            break;
        case RTSTR:
            result->resval.rstring = newString(v.text);
            break;
        default:
            // Both point types copy three doubles; for SCREENSIZE the third is 0.
            std::memcpy(result->resval.rpoint, v.real, sizeof v.real);
            break;
    }
    return RTNORM;
}

int zcedSetVar(const ZCHAR* name, const resbuf* value) {
    if (!name || !value) return RTERROR;
    std::wstring key = upperName(name);
    const VarDef* def = findDef(key.c_str());
    // Sent before the outcome is known, even for read-only and unknown names; the second
    // notification then tells whether the change took place.
    zcedEditor()->notifySysVarWillChange(key.c_str());
    int rc = RTERROR;
    if (!def) {
        rc = setHeader(key, value);
    } else if (!def->readOnly) {
        VarValue& v = currentVars()[key];
        // A value of an unsuitable type leaves rc at RTERROR and the stored value as it was.
        switch (def->type) {
            case RTSHORT:
                if (value->restype == RTSHORT) {
                    v.integer = value->resval.rint;
                    rc = RTNORM;
                }
                break;
            case RTREAL:
                if (value->restype == RTREAL || value->restype == RTSHORT) {
                    v.real[0] = value->restype == RTREAL ? value->resval.rreal : value->resval.rint;
                    rc = RTNORM;
                }
                break;
            case RTSTR:
                if (value->restype == RTSTR) {
                    v.text = value->resval.rstring ? value->resval.rstring : L"";
                    rc = RTNORM;
                }
                break;
            default:
                if (value->restype == RTPOINT || value->restype == RT3DPOINT) {
                    v.real[0] = value->resval.rpoint[0];
                    v.real[1] = value->resval.rpoint[1];
                    // A 2D point brings no z, so z becomes 0 instead of keeping the old one: (1,2)
                    // over (5,5,5) gives (1,2,0).
                    v.real[2] = value->restype == RT3DPOINT ? value->resval.rpoint[2] : 0.0;
                    rc = RTNORM;
                }
                break;
        }
    }
    zcedEditor()->notifySysVarChanged(key.c_str(), rc == RTNORM);
    return rc;
}

// Writes past the read-only mark that makes zcedSetVar refuse SCREENSIZE, and affects the current
// document alone.
void zcedSetScreenSize(double width, double height) {
    VarValue& v = currentVars()[L"SCREENSIZE"];
    v.real[0] = width;
    v.real[1] = height;
}

// Sets the field directly, so the reset made by zcedSSGet for an empty result does not notify the
// editor.
void zcedSetErrno(int code) {
    currentVars()[L"ERRNO"].integer = code;
}

// Names come in table order; header variables are not among them.
std::vector<std::wstring> zcedEditorVarNames() {
    std::vector<std::wstring> names;
    for (const VarDef& d : kVars) names.push_back(d.name);
    return names;
}
