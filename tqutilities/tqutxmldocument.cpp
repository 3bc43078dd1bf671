/*
 * Wraps an MSXML document so that callers work with smart pointers and CString instead of raw COM
 * types. If the constructor cannot create the document, m_document stays null and load, save and
 * the lookups answer with failure. The reading methods turn COM errors and exceptions into null,
 * empty or 0, and the setters drop them, but both createNode forms throw to the caller. Nodes and
 * strings received from COM go through adopt and takeText, which take over the reference or the
 * memory.
 */
#include "tqutilities/tqutxmldocument.h"

#include "com/bstrt.h"
#include "com/comerror.h"
#include "com/comruntime.h"
#include "com/variantt.h"

namespace {

// Copies the string and frees it, so the BSTR must not be used afterwards. Null gives empty text,
// and SysFreeString accepts null.
CString takeText(BSTR s) {
    CString text(s ? s : L"");
    SysFreeString(s);
    return text;
}

// The false means no extra AddRef: a pointer received through an out parameter already carries a
// reference, and a second one would leak the node. Null stays null.
IXMLDOMNodePtr adopt(IXMLDOMNode* p) {
    return IXMLDOMNodePtr(p, false);
}

}  // namespace

TqUtXMLDocument::TqUtXMLDocument() {
    CLSID clsid{};
    if (FAILED(CLSIDFromProgID(L"Msxml2.DOMDocument.3.0", &clsid))) return;
    IXMLDOMDocument2* doc = nullptr;
    // COM must already be initialised on this thread, otherwise the creation fails and the wrapper
    // stays empty. Attach takes over the reference received here.
    if (SUCCEEDED(CoCreateInstance(clsid, nullptr, CLSCTX_SERVER, IID_IXMLDOMDocument2,
                                   reinterpret_cast<void**>(&doc))))
        m_document.Attach(doc);
}

// Unlike adopt, this adds a reference, as m_document keeps its own.
IXMLDOMNodePtr TqUtXMLDocument::documentNode() const {
    return IXMLDOMNodePtr(static_cast<IXMLDOMNode*>(m_document.GetInterfacePtr()));
}

int TqUtXMLDocument::load(const CString& path) {
    if (!m_document) return 0;
    try {
        VARIANT_BOOL parsed = VARIANT_FALSE;
        // MSXML answers a failed load with S_FALSE, which SUCCEEDED accepts, so the flag has to be
        // checked as well.
        const HRESULT hr = m_document->load(_variant_t(static_cast<const wchar_t*>(path)), &parsed);
        // A file read but not parsed is a failure too.
        return SUCCEEDED(hr) && parsed == VARIANT_TRUE ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

int TqUtXMLDocument::save(const CString& path) {
    if (!m_document) return 0;
    try {
        return SUCCEEDED(m_document->save(_variant_t(static_cast<const wchar_t*>(path)))) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

IXMLDOMNodePtr TqUtXMLDocument::getRootNode() const {
    if (!m_document) return nullptr;
    try {
        IXMLDOMElement* root = nullptr;
        // A document without a root element answers S_FALSE and a null pointer, hence the
        // comparison with S_OK.
        if (m_document->get_documentElement(&root) != S_OK || !root) {
            if (root) root->Release();
            return nullptr;
        }
        return adopt(root);
    } catch (...) {
        return nullptr;
    }
}

IXMLDOMNodePtr TqUtXMLDocument::getNode(const CString& path, IXMLDOMNodePtr node) const {
    try {
        IXMLDOMNodePtr context = node ? node : documentNode();
        if (!context) return nullptr;
        // The path a/b becomes ./a/b below a given node and /a/b from the document. A path that
        // itself starts with a slash yields a double slash, which searches at any depth.
        const CString expression = (node ? L"./" : L"/") + path;
        _bstr_t query(static_cast<const wchar_t*>(expression));
        IXMLDOMNode* found = nullptr;
        // No match counts as success with a null pointer, which adopt passes on as a null node.
        if (FAILED(context->selectSingleNode(query.GetBSTR(), &found))) return nullptr;
        return adopt(found);
    } catch (...) {
        return nullptr;
    }
}

CString TqUtXMLDocument::getNodeText(IXMLDOMNodePtr node) const {
    if (!node) return CString();
    try {
        BSTR text = nullptr;
        if (FAILED(node->get_text(&text))) return CString();
        return takeText(text);
    } catch (...) {
        return CString();
    }
}

void TqUtXMLDocument::setNodeText(IXMLDOMNodePtr node, const CString& text) {
    if (!node) return;
    try {
        // On an element this replaces all its children with the one text. The temporary string
        // lives until the call has returned.
        node->put_text(_bstr_t(static_cast<const wchar_t*>(text)).GetBSTR());
    } catch (...) {
    }
}

CString TqUtXMLDocument::getNodeName(IXMLDOMNodePtr node) const {
    if (!node) return CString();
    try {
        BSTR name = nullptr;
        if (FAILED(node->get_nodeName(&name))) return CString();
        return takeText(name);
    } catch (...) {
        return CString();
    }
}

// Appends without emptying names first. A failure part way returns 0 but leaves the names added so
// far. Text and comment nodes are listed too, under names such as #text.
int TqUtXMLDocument::getChildNodes(IXMLDOMNodePtr node, CStringArray& names) const {
    if (!node) return 0;
    try {
        IXMLDOMNodeList* raw = nullptr;
        if (FAILED(node->get_childNodes(&raw)) || !raw) return 0;
        IXMLDOMNodeListPtr list(raw, false);
        long length = 0;
        if (FAILED(list->get_length(&length))) return 0;
        for (long i = 0; i < length; ++i) {
            IXMLDOMNode* child = nullptr;
            if (FAILED(list->get_item(i, &child)) || !child) return 0;
            names.Add(getNodeName(adopt(child)));
        }
        return 1;
    } catch (...) {
        return 0;
    }
}

// A missing attribute and an empty one both give empty text. Nodes that are not elements may have
// no attribute map at all, hence the null check on raw.
CString TqUtXMLDocument::getNodeAttribute(IXMLDOMNodePtr node, const CString& name) const {
    if (!node) return CString();
    try {
        IXMLDOMNamedNodeMap* raw = nullptr;
        if (FAILED(node->get_attributes(&raw)) || !raw) return CString();
        IXMLDOMNamedNodeMapPtr map(raw, false);
        IXMLDOMNode* attribute = nullptr;
        if (FAILED(map->getNamedItem(_bstr_t(static_cast<const wchar_t*>(name)).GetBSTR(),
                                     &attribute)) ||
            !attribute)
            return CString();
        return getNodeText(adopt(attribute));
    } catch (...) {
        return CString();
    }
}

// Appends to names and reports no failure, so a list cut short looks like a complete one.
void TqUtXMLDocument::getAttributeNames(IXMLDOMNodePtr node, CStringArray& names) const {
    if (!node) return;
    try {
        IXMLDOMNamedNodeMap* raw = nullptr;
        if (FAILED(node->get_attributes(&raw)) || !raw) return;
        IXMLDOMNamedNodeMapPtr map(raw, false);
        long length = 0;
        if (FAILED(map->get_length(&length))) return;
        for (long i = 0; i < length; ++i) {
            IXMLDOMNode* attribute = nullptr;
            if (FAILED(map->get_item(i, &attribute)) || !attribute) return;
            names.Add(getNodeName(adopt(attribute)));
        }
    } catch (...) {
    }
}

namespace {

// Shared body of the navigation methods; get makes the one COM call that differs. Where there is
// no such neighbour the call succeeds with null, and the result is a null node.
template <class Getter>
IXMLDOMNodePtr navigate(IXMLDOMNodePtr from, Getter get) {
    if (!from) return nullptr;
    try {
        IXMLDOMNode* next = nullptr;
        if (FAILED(get(from, &next))) return nullptr;
        return adopt(next);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

// A null node means the document itself, whose first child may be the XML declaration or a
// comment; getRootNode finds the root element.
IXMLDOMNodePtr TqUtXMLDocument::getFirstChildNode(IXMLDOMNodePtr node) const {
    return navigate(node ? node : documentNode(),
                    [](IXMLDOMNodePtr n, IXMLDOMNode** out) { return n->get_firstChild(out); });
}

IXMLDOMNodePtr TqUtXMLDocument::getLastChildNode(IXMLDOMNodePtr node) const {
    return navigate(node ? node : documentNode(),
                    [](IXMLDOMNodePtr n, IXMLDOMNode** out) { return n->get_lastChild(out); });
}

// The document node has no siblings, so a null argument gives null here.
IXMLDOMNodePtr TqUtXMLDocument::getNextSibling(IXMLDOMNodePtr node) const {
    return navigate(node ? node : documentNode(),
                    [](IXMLDOMNodePtr n, IXMLDOMNode** out) { return n->get_nextSibling(out); });
}

IXMLDOMNodePtr TqUtXMLDocument::getPrevSibling(IXMLDOMNodePtr node) const {
    return navigate(node ? node : documentNode(), [](IXMLDOMNodePtr n, IXMLDOMNode** out) {
        return n->get_previousSibling(out);
    });
}

// Here a null node is not replaced by the document and gives null.
IXMLDOMNodePtr TqUtXMLDocument::getParentNode(IXMLDOMNodePtr node) const {
    return navigate(node,
                    [](IXMLDOMNodePtr n, IXMLDOMNode** out) { return n->get_parentNode(out); });
}

// The new element belongs to the document but is not in its tree until it is appended. Throws
// _com_error when there is no document or the name is refused.
IXMLDOMNodePtr TqUtXMLDocument::createNode(const CString& name) const {
    if (!m_document) _com_issue_error(E_POINTER);
    IXMLDOMNode* created = nullptr;
    _com_util_check(m_document->createNode(_variant_t(NODE_ELEMENT, VT_INT),
                                           _bstr_t(static_cast<const wchar_t*>(name)).GetBSTR(),
                                           _bstr_t(L"").GetBSTR(), &created));
    return adopt(created);
}

// A null node appends to the document, which takes only one root element; a second one makes
// appendChild fail and throws. The parent cannot be null, as the first call has already thrown
// without a document.
IXMLDOMNodePtr TqUtXMLDocument::createNode(const CString& name, IXMLDOMNodePtr node) const {
    IXMLDOMNodePtr created = createNode(name);
    IXMLDOMNodePtr parent = node ? node : documentNode();
    IXMLDOMNode* appended = nullptr;
    _com_util_check(parent->appendChild(created, &appended));
    // appendChild hands back a second reference to the same node, which must be given up.
    if (appended) appended->Release();
    return created;
}

void TqUtXMLDocument::setNodeAttribute(IXMLDOMElementPtr element, const CString& name,
                                       const CString& value) const {
    if (!element || !m_document) return;
    try {
        IXMLDOMAttribute* raw = nullptr;
        if (FAILED(m_document->createAttribute(_bstr_t(static_cast<const wchar_t*>(name)).GetBSTR(),
                                               &raw)) ||
            !raw)
            return;
        IXMLDOMAttributePtr attribute(raw, false);
        if (FAILED(attribute->put_value(_variant_t(static_cast<const wchar_t*>(value))))) return;
        IXMLDOMAttribute* replaced = nullptr;
        // An attribute of the same name is replaced, and the old one comes back with a reference
        // to release.
        element->setAttributeNode(attribute, &replaced);
        if (replaced) replaced->Release();
    } catch (...) {
    }
}
