/*
 * Serves XML documents to COM callers through the MSXML interfaces, with libxml2 doing the
 * parsing, the XPath queries and the writing. A document object holds a shared tree; node, list
 * and attribute-map objects are thin wrappers made on demand that pair a raw libxml2 node with a
 * reference to that tree. The tree therefore outlives the document object while a wrapper is held.
 * Loading builds a new tree, editing moves nodes within one tree, and saving serializes the tree
 * to memory before the target file is replaced. Nodes that are created or cut out are recorded in
 * the tree, which frees those left unattached at its end.
 */
#include "com/msxml.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlsave.h>
#include <libxml/xpath.h>

#include <algorithm>
#include <cctype>
#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "com/bstr.h"
#include "com/comruntime.h"
#include "com/variantt.h"
#include "wincore/codepage.h"
#include "wincore/files.h"

namespace {

// What a load may read; a larger file is refused before reading.
constexpr std::uint64_t kMaxFileSize = 256u << 20;

// A parsed document and the nodes made or detached while editing it, which
// stay valid while any node object refers to them and are freed with the
// document when still unattached.
struct Tree {
    // Owned by the tree from construction on and freed in the destructor, so whoever passes a
    // document in must not free it.
    xmlDocPtr doc = nullptr;
    // Nodes that were once without a parent. An entry stays after its node is attached again, so
    // membership alone does not mean the node is detached; the destructor looks at the parent to
    // tell.
    std::set<xmlNodePtr> loose;
    Tree() : doc(xmlNewDoc(BAD_CAST "1.0")) {}
    explicit Tree(xmlDocPtr d) : doc(d) {}
    ~Tree() {
        std::vector<xmlNodePtr> free;
        // A loose node that has a parent by now is freed along with that parent or the document,
        // and freeing it here as well would free it twice. The list is completed before anything
        // is freed, because freeing one node takes its children along, and some of those may be in
        // the set too: reading their parent afterwards would touch freed memory.
        for (xmlNodePtr n : loose)
            if (!n->parent) free.push_back(n);
        for (xmlNodePtr n : free) {
            if (n->type == XML_ATTRIBUTE_NODE)
                xmlFreeProp(reinterpret_cast<xmlAttrPtr>(n));
            else
                xmlFreeNode(n);
        }
        // The document goes last: its nodes may have names stored in its dictionary, which freeing
        // them consults.
        if (doc) xmlFreeDoc(doc);
    }
    // Cuts a node out without freeing it, since wrappers may still point at it. Recording it in
    // the set is what gives it an owner again; unlinking alone would leak it.
    void detach(xmlNodePtr n) {
        xmlUnlinkNode(n);
        loose.insert(n);
    }
};
using TreePtr = std::shared_ptr<Tree>;

std::string utf8(BSTR s) {
    return wc::toUtf8(std::wstring_view(s ? s : L"", tqcom::bstrCharCount(s)));
}

HRESULT outText(const std::string& s, BSTR* out) {
    if (!out) return E_POINTER;
    const std::wstring w = wc::fromUtf8(s);
    *out = SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
    // A null BSTR counts as an empty text, so a null result is a failure just when there were
    // characters to copy.
    return *out || w.empty() ? S_OK : E_OUTOFMEMORY;
}

// Copies the text out and frees libxml2's buffer at once. For an element this gathers the text of
// all descendants and expands entity references, which is why load() measures the expansion before
// it accepts a document.
std::string contentOf(xmlNodePtr n) {
    xmlChar* c = xmlNodeGetContent(n);
    std::string s = c ? reinterpret_cast<const char*>(c) : "";
    xmlFree(c);
    return s;
}

std::string trimmed(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// Tells which nodes may be wrapped for a caller. Null is refused too, so handNode() can be given
// the end of a walk without a check. Namespace declarations and the declarations inside a DTD fall
// to the default.
bool exposed(xmlNodePtr n) {
    if (!n) return false;
    switch (n->type) {
        case XML_ELEMENT_NODE:
        case XML_ATTRIBUTE_NODE:
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
        case XML_ENTITY_REF_NODE:
        case XML_PI_NODE:
        case XML_COMMENT_NODE:
        case XML_DOCUMENT_NODE:
        case XML_DTD_NODE:
            return true;
        default:
            return false;
    }
}

// Children a caller may walk: declarations inside a DTD and the shared
// content behind an entity reference stay out of reach.
xmlNodePtr firstChildOf(xmlNodePtr n) {
    if (n->type == XML_DTD_NODE || n->type == XML_ENTITY_REF_NODE) return nullptr;
    xmlNodePtr c = n->children;
    while (c && !exposed(c)) c = c->next;
    return c;
}

// The XML declaration of a file, as the text between "<?xml" and "?>"
// ("version=\"1.0\" encoding=\"UTF-8\""); empty when the file has none.
// UTF-8 with or without its byte-order mark and UTF-16 either way round.
std::string declarationOf(const std::string& bytes) {
    std::string head;  // the first characters, as far as they are ASCII
    // p is the offset of the current character, step its width in bytes, and low the place within
    // it of the byte that carries the ASCII code.
    std::size_t p = 0, step = 1, low = 0;
    if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        p = 3;
    } else if (bytes.compare(0, 2, "\xFF\xFE") == 0 || bytes.compare(0, 2, "<\0") == 0) {
        p = bytes[0] == '<' ? 0 : 2, step = 2, low = 0;
    } else if (bytes.compare(0, 2, "\xFE\xFF") == 0 ||
               bytes.compare(0, 2, std::string("\0<", 2)) == 0) {
        // Big-endian text has its ASCII byte second. After the mark FE FF, the bytes 00 3C are
        // read with p = 2 and low = 1: byte 3 gives "<" and byte 2 must be zero.
        p = bytes[0] == '\0' ? 0 : 2, step = 2, low = 1;
    }
    // The scan stops after 1024 characters, so a large file without "?>" near its start is not
    // copied through.
    for (; p + low < bytes.size() && head.size() < 1024; p += step) {
        const char c = bytes[p + low];
        // In a two-byte encoding a character whose other byte is not zero lies outside the range
        // read here, and the text gathered so far is judged as it stands.
        if (step == 2 && bytes[p + 1 - low] != '\0') break;
        head += c;
        if (head.size() >= 2 && head.compare(head.size() - 2, 2, "?>") == 0) break;
    }
    // Eight characters are the least possible: "<?xml", one space and "?>". Asking for the space
    // keeps an instruction such as "<?xml-stylesheet ...?>" from being taken for the declaration.
    if (head.size() < 8 || head.compare(0, 5, "<?xml") != 0 ||
        !std::isspace(static_cast<unsigned char>(head[5])) ||
        head.compare(head.size() - 2, 2, "?>") != 0)
        return {};
    // Drops the five characters in front and the two behind. A declaration of 21 characters, <?xml
    // version="1.0"?>, gives the 14 from offset 5 on, and trimming the space leaves version="1.0".
    return trimmed(head.substr(5, head.size() - 7));
}

// The characters a document's text comes to with every entity reference
// expanded as reading its text would expand it, counted up to a limit.
class Expansion {
public:
    explicit Expansion(std::size_t limit) : m_limit(limit) {}
    bool within(xmlNodePtr first) { return add(first, 0) <= m_limit; }

private:
    // Adds without overflow and sticks at one above the limit. With a limit of 100, a count of 90
    // and 20 more, 20 exceeds the 10 left and the result is 101, which ends the walk in add().
    std::size_t plus(std::size_t count, std::size_t n) const {
        return n > m_limit - std::min(count, m_limit) ? m_limit + 1 : count + n;
    }
    // Walks a node and its following siblings, going down into attributes and children, and
    // carries the running count along so that the limit holds for the whole document. The loop
    // ends as soon as the count has passed the limit, so the work stays bounded however much the
    // entities would expand to.
    std::size_t add(xmlNodePtr first, std::size_t count) {
        for (xmlNodePtr n = first; n && count <= m_limit; n = n->next) {
            switch (n->type) {
                case XML_TEXT_NODE:
                case XML_CDATA_SECTION_NODE:
                case XML_COMMENT_NODE:
                case XML_PI_NODE:
                    count = plus(count, static_cast<std::size_t>(xmlStrlen(n->content)));
                    break;
                case XML_ENTITY_REF_NODE:
                    // The child pointer of an entity reference leads to the shared declaration of
                    // the entity, not to a child of its own, hence the cast.
                    count = plus(count, entitySize(reinterpret_cast<xmlEntityPtr>(n->children)));
                    break;
                case XML_ELEMENT_NODE:
                    for (xmlAttrPtr a = n->properties; a; a = a->next)
                        count = add(a->children, count);
                    count = add(n->children, count);
                    break;
                default:
                    break;
            }
        }
        return count;
    }
    // Each entity is counted once; 0 while it is being counted breaks a loop.
    std::size_t entitySize(xmlEntityPtr e) {
        if (!e || e->type != XML_ENTITY_DECL || e->etype == XML_INTERNAL_PREDEFINED_ENTITY)
            return 0;
        // The size is remembered, so a reference met again costs a lookup instead of another walk.
        // If one entity holds 10 characters and a second refers to it ten times, the second counts
        // 100, and ten references to the second count 1000, though each content is walked once.
        auto [at, fresh] = m_entities.emplace(e, 0);
        if (!fresh) return at->second;
        // An entity whose content has not been parsed into nodes is counted by the length of its
        // raw text.
        const std::size_t n = e->children
                                  ? add(e->children, 0)
                                  : plus(0, static_cast<std::size_t>(xmlStrlen(e->content)));
        m_entities[e] = n;
        return n;
    }

    std::size_t m_limit;
    std::map<xmlEntityPtr, std::size_t> m_entities;
};

// A document may expand to this many times its size (and to 1 MB whatever
// its size): more is an entity expansion attack, refused at loading.
constexpr std::size_t kExpansionFactor = 10;
// The floor decides for files of up to 104857 bytes, ten times which is still below 1048576; from
// there on the factor does.
constexpr std::size_t kExpansionFloor = 1u << 20;

// The way back from a COM interface to the libxml2 node behind it. It is a second base beside the
// interface, reached through coreOf(), and is not visible to COM callers.
class DomCore {
public:
    virtual ~DomCore() = default;
    virtual xmlNodePtr node() const = 0;
    virtual TreePtr tree() const = 0;
};

// Declared ahead because lists and maps hand out nodes before the node classes are defined. The
// object returned carries one reference, which belongs to the caller.
IXMLDOMNode* wrap(const TreePtr& tree, xmlNodePtr n);

// Passes a fresh object, with the one reference it was born with, to the caller. Without a place
// to put it the object is released, so nothing leaks on E_POINTER. A null object means "nothing
// there" and gives S_FALSE, which is a success code: callers must look at the pointer, not just at
// FAILED().
template <class T>
HRESULT hand(T* object, T** out) {
    if (!out) {
        if (object) object->Release();
        return E_POINTER;
    }
    *out = object;
    return object ? S_OK : S_FALSE;
}

// Makes a new wrapper on each call, so asking twice for the same node gives two different objects.
// Whether two wrappers mean the same node shows in their node(), not in their addresses.
HRESULT handNode(const TreePtr& tree, xmlNodePtr n, IXMLDOMNode** out) {
    if (out) *out = nullptr;
    return hand<IXMLDOMNode>(exposed(n) ? wrap(tree, n) : nullptr, out);
}

// The reference counting and the IDispatch part shared by the objects here. Late-bound calls are
// answered with E_NOTIMPL; callers have to use the interfaces directly.
template <class I>
class DispatchStub : public I {
public:
    HRESULT GetTypeInfoCount(UINT* n) override {
        if (n) *n = 0;
        return S_OK;
    }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** p) override {
        if (p) *p = nullptr;
        return E_NOTIMPL;
    }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override {
        // The count is kept in a local because the members are gone once the object has deleted
        // itself.
        const ULONG left = --m_refs;
        if (left == 0) delete this;
        return left;
    }

protected:
    // Completes a QueryInterface: the caller has decided whether the interface is supported, and
    // one pointer, the one to I, stands for each interface accepted. The reference added belongs
    // to whoever asked.
    HRESULT answer(bool ok, void** out) {
        if (!out) return E_POINTER;
        *out = ok ? static_cast<I*>(this) : nullptr;
        if (!ok) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

private:
    // Starts at one for the creator, so code that makes an object must hand it on or release it,
    // without an extra AddRef.
    std::atomic<ULONG> m_refs{1};
};

// A fixed list taken when it was made: children added or removed later do not change it. The nodes
// in it stay valid because the list holds the tree, even if they are detached meanwhile.
class NodeListObject : public DispatchStub<IXMLDOMNodeList> {
public:
    NodeListObject(TreePtr tree, std::vector<xmlNodePtr> nodes)
        : m_tree(std::move(tree)), m_nodes(std::move(nodes)) {}
    HRESULT QueryInterface(REFIID riid, void** out) override {
        return answer(riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IXMLDOMNodeList,
                      out);
    }
    HRESULT get_length(long* length) override {
        if (!length) return E_POINTER;
        *length = static_cast<long>(m_nodes.size());
        return S_OK;
    }
    HRESULT get_item(long index, IXMLDOMNode** node) override {
        // An index out of range is not an error: the caller gets null and S_FALSE, the usual end
        // of a loop over the list.
        if (index < 0 || index >= static_cast<long>(m_nodes.size()))
            return handNode(m_tree, nullptr, node);
        return handNode(m_tree, m_nodes[index], node);
    }

private:
    TreePtr m_tree;
    std::vector<xmlNodePtr> m_nodes;
};

// The name as written in the file, with its prefix: prefix "xs" and name "element" give
// "xs:element". Attributes may be passed through a cast, as their structure has the fields read
// here in the same places as a node's.
std::string fullName(xmlNodePtr n) {
    std::string name = n->name ? reinterpret_cast<const char*>(n->name) : "";
    if (n->ns && n->ns->prefix)
        name = std::string(reinterpret_cast<const char*>(n->ns->prefix)) + ":" + name;
    return name;
}

// Unlike a node list this is a live view: each call walks the element's attributes anew, so
// changes show at once and an index may mean another attribute after an edit.
class AttributeMapObject : public DispatchStub<IXMLDOMNamedNodeMap> {
public:
    AttributeMapObject(TreePtr tree, xmlNodePtr element)
        : m_tree(std::move(tree)), m_element(element) {}
    HRESULT QueryInterface(REFIID riid, void** out) override {
        return answer(
            riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IXMLDOMNamedNodeMap, out);
    }
    HRESULT getNamedItem(BSTR name, IXMLDOMNode** node) override {
        const std::string wanted = utf8(name);
        for (xmlAttrPtr a = m_element->properties; a; a = a->next)
            if (fullName(reinterpret_cast<xmlNodePtr>(a)) == wanted)
                return handNode(m_tree, reinterpret_cast<xmlNodePtr>(a), node);
        return handNode(m_tree, nullptr, node);
    }
    HRESULT get_length(long* length) override {
        if (!length) return E_POINTER;
        long n = 0;
        for (xmlAttrPtr a = m_element->properties; a; a = a->next) ++n;
        *length = n;
        return S_OK;
    }
    HRESULT get_item(long index, IXMLDOMNode** node) override {
        xmlAttrPtr a = m_element->properties;
        for (long i = 0; a && i < index; ++i) a = a->next;
        // Walking past the last attribute leaves null. A negative index needs its own test, since
        // the loop would not run and the first attribute would be returned.
        return handNode(m_tree, index < 0 ? nullptr : reinterpret_cast<xmlNodePtr>(a), node);
    }

private:
    TreePtr m_tree;
    xmlNodePtr m_element;
};

// Casts across from the interface to the other base of the same object. The result is null for a
// node object of another implementation, which callers turn into E_INVALIDARG.
DomCore* coreOf(IXMLDOMNode* p) {
    return dynamic_cast<DomCore*>(p);
}

// The node behaviour common to elements, attributes, other nodes and the document. A derived class
// supplies node() and tree(), and names its further interfaces through queryExtra().
template <class I>
class NodeBase : public DispatchStub<I>, public DomCore {
public:
    HRESULT QueryInterface(REFIID riid, void** out) override {
        return this->answer(riid == IID_IUnknown || riid == IID_IDispatch ||
                                riid == IID_IXMLDOMNode || queryExtra(riid),
                            out);
    }

    HRESULT get_nodeName(BSTR* name) override {
        xmlNodePtr n = node();
        switch (n->type) {
            case XML_TEXT_NODE:
                return outText("#text", name);
            case XML_CDATA_SECTION_NODE:
                return outText("#cdata-section", name);
            case XML_COMMENT_NODE:
                return outText("#comment", name);
            case XML_DOCUMENT_NODE:
                return outText("#document", name);
            default:
                return outText(fullName(n), name);
        }
    }
    HRESULT get_nodeType(DOMNodeType* type) override {
        if (!type) return E_POINTER;
        switch (node()->type) {
            case XML_ELEMENT_NODE:
                *type = NODE_ELEMENT;
                break;
            case XML_ATTRIBUTE_NODE:
                *type = NODE_ATTRIBUTE;
                break;
            case XML_TEXT_NODE:
                *type = NODE_TEXT;
                break;
            case XML_CDATA_SECTION_NODE:
                *type = NODE_CDATA_SECTION;
                break;
            case XML_ENTITY_REF_NODE:
                *type = NODE_ENTITY_REFERENCE;
                break;
            case XML_PI_NODE:
                *type = NODE_PROCESSING_INSTRUCTION;
                break;
            case XML_COMMENT_NODE:
                *type = NODE_COMMENT;
                break;
            case XML_DOCUMENT_NODE:
                *type = NODE_DOCUMENT;
                break;
            case XML_DTD_NODE:
                *type = NODE_DOCUMENT_TYPE;
                break;
            default:
                *type = NODE_INVALID;
                break;
        }
        return S_OK;
    }
    HRESULT get_text(BSTR* text) override {
        xmlNodePtr n = node();
        // Neither kind gives its text here: an entity reference answers empty by itself, though
        // its expansion does count in the text of the element around it.
        if (n->type == XML_DTD_NODE || n->type == XML_ENTITY_REF_NODE) return outText("", text);
        return outText(trimmed(contentOf(n)), text);
    }
    HRESULT put_text(BSTR text) override { return setText(utf8(text)); }
    HRESULT get_childNodes(IXMLDOMNodeList** list) override {
        std::vector<xmlNodePtr> nodes;
        for (xmlNodePtr c = firstChildOf(node()); c; c = c->next)
            if (exposed(c)) nodes.push_back(c);
        return hand<IXMLDOMNodeList>(new NodeListObject(tree(), std::move(nodes)), list);
    }
    HRESULT get_firstChild(IXMLDOMNode** out) override {
        return handNode(tree(), firstChildOf(node()), out);
    }
    HRESULT get_lastChild(IXMLDOMNode** out) override {
        xmlNodePtr last = nullptr;
        for (xmlNodePtr c = firstChildOf(node()); c; c = c->next)
            if (exposed(c)) last = c;
        return handNode(tree(), last, out);
    }
    HRESULT get_nextSibling(IXMLDOMNode** out) override {
        xmlNodePtr n = node();
        // The attributes of an element are chained through the same next and prev pointers, so
        // without this test they would appear as each other's siblings. A node without a parent
        // has no siblings to show.
        if (n->type == XML_ATTRIBUTE_NODE || n->type == XML_DOCUMENT_NODE || !n->parent)
            return handNode(tree(), nullptr, out);
        xmlNodePtr s = n->next;
        while (s && !exposed(s)) s = s->next;
        return handNode(tree(), s, out);
    }
    HRESULT get_previousSibling(IXMLDOMNode** out) override {
        xmlNodePtr n = node();
        if (n->type == XML_ATTRIBUTE_NODE || n->type == XML_DOCUMENT_NODE || !n->parent)
            return handNode(tree(), nullptr, out);
        xmlNodePtr s = n->prev;
        while (s && !exposed(s)) s = s->prev;
        return handNode(tree(), s, out);
    }
    HRESULT get_parentNode(IXMLDOMNode** out) override {
        xmlNodePtr n = node();
        // An attribute belongs to an element but is not its child, so it reports no parent,
        // although libxml2 keeps the element in that field.
        if (n->type == XML_ATTRIBUTE_NODE || n->type == XML_DOCUMENT_NODE)
            return handNode(tree(), nullptr, out);
        return handNode(tree(), n->parent, out);
    }
    HRESULT get_attributes(IXMLDOMNamedNodeMap** map) override {
        if (map) *map = nullptr;
        if (node()->type != XML_ELEMENT_NODE) return hand<IXMLDOMNamedNodeMap>(nullptr, map);
        return hand<IXMLDOMNamedNodeMap>(new AttributeMapObject(tree(), node()), map);
    }
    // Adds a node as the last child, moving it if it stands elsewhere in the document. The checks
    // come before any change, so a call they refuse leaves the tree as it was.
    HRESULT appendChild(IXMLDOMNode* newChild, IXMLDOMNode** outNewChild) override {
        if (outNewChild) *outNewChild = nullptr;
        DomCore* core = newChild ? coreOf(newChild) : nullptr;
        if (!core) return E_INVALIDARG;
        // Nodes are freed by the tree that holds them, so one from another document, or from this
        // document before a later load(), cannot be taken in.
        if (core->tree() != tree()) return E_INVALIDARG;
        xmlNodePtr parent = node(), child = core->node();
        // Text is not accepted. xmlAddChild may merge a text node into its neighbour and free it,
        // which would leave the caller's wrapper pointing at freed memory.
        const bool childKind = child->type == XML_ELEMENT_NODE || child->type == XML_COMMENT_NODE ||
                               child->type == XML_PI_NODE;
        if (!childKind) return E_INVALIDARG;
        if (parent->type == XML_DOCUMENT_NODE) {
            // A document has a single root element; comments and processing instructions may still
            // be added beside it.
            if (child->type == XML_ELEMENT_NODE && xmlDocGetRootElement(tree()->doc)) return E_FAIL;
        } else if (parent->type != XML_ELEMENT_NODE) {
            return E_FAIL;
        }
        // A node cannot go inside itself.
        for (xmlNodePtr p = parent; p; p = p->parent)
            if (p == child) return E_FAIL;
        // The child must be unlinked before it is added. Going through detach() also keeps it
        // owned should the add below fail.
        if (child->parent) tree()->detach(child);
        if (!xmlAddChild(parent, child)) return E_FAIL;
        if (!outNewChild) return S_OK;
        // The caller gets back the very object passed in, not a new wrapper, and the out parameter
        // needs a reference of its own.
        newChild->AddRef();
        *outNewChild = newChild;
        return S_OK;
    }
    HRESULT selectSingleNode(BSTR query, IXMLDOMNode** out) override {
        if (out) *out = nullptr;
        if (!out) return E_POINTER;
        const std::string expr = utf8(query);
        xmlXPathContextPtr ctx = xmlXPathNewContext(tree()->doc);
        if (!ctx) return E_OUTOFMEMORY;
        // Relative expressions start from this node, while those beginning with "/" start from the
        // document.
        ctx->node = node();
        xmlXPathObjectPtr result = xmlXPathEvalExpression(BAD_CAST expr.c_str(), ctx);
        HRESULT hr = E_FAIL;  // an expression that does not parse
        if (result) {
            xmlNodePtr found = nullptr;
            // An expression that yields a number, string or boolean, such as "count(*)", finds no
            // node and ends in S_FALSE, like a query without a match.
            if (result->type == XPATH_NODESET && result->nodesetval) {
                for (int i = 0; i < result->nodesetval->nodeNr && !found; ++i) {
                    xmlNodePtr n = result->nodesetval->nodeTab[i];
                    // A namespace in the result is a different structure from a node and must not
                    // be wrapped.
                    if (n && n->type != XML_NAMESPACE_DECL && exposed(n)) found = n;
                }
            }
            hr = handNode(tree(), found, out);
            // This frees the result set but not the nodes it lists, which belong to the tree; the
            // wrapper made above stays valid.
            xmlXPathFreeObject(result);
        }
        xmlXPathFreeContext(ctx);
        return hr;
    }

protected:
    virtual bool queryExtra(REFIID) const { return false; }

    // Replaces the content of an element or attribute by one text node, or the text of a node that
    // holds characters itself. For an element this removes child elements too. Other kinds, the
    // document among them, are refused.
    HRESULT setText(const std::string& text) {
        xmlNodePtr n = node();
        switch (n->type) {
            case XML_ELEMENT_NODE:
            case XML_ATTRIBUTE_NODE: {
                // Children are detached, not freed: node objects may still refer to them.
                while (n->children) tree()->detach(n->children);
                // The text is taken literally, so "a&b" stays three characters; xmlNodeSetContent
                // on an element would read "&" as the start of a reference. As the old children
                // are gone, there is no neighbouring text for the new node to be merged into.
                xmlNodePtr t = xmlNewDocText(tree()->doc, BAD_CAST text.c_str());
                if (!t) return E_OUTOFMEMORY;
                if (!xmlAddChild(n, t)) {
                    // The new text was not entered among the loose nodes, so it has to be freed
                    // here.
                    xmlFreeNode(t);
                    return E_FAIL;
                }
                return S_OK;
            }
            case XML_TEXT_NODE:
            case XML_CDATA_SECTION_NODE:
            case XML_COMMENT_NODE:
            case XML_PI_NODE:
                xmlNodeSetContent(n, BAD_CAST text.c_str());
                return S_OK;
            default:
                return E_FAIL;
        }
    }
};

// Wraps the kinds of node other than attributes. The class has the element interface for all of
// them, but queryExtra() admits to it just for real elements. The document is wrapped this way as
// well when it is reached as a parent.
class NodeObject : public NodeBase<IXMLDOMElement> {
public:
    NodeObject(TreePtr tree, xmlNodePtr n) : m_tree(std::move(tree)), m_node(n) {}
    xmlNodePtr node() const override { return m_node; }
    TreePtr tree() const override { return m_tree; }

    HRESULT setAttributeNode(IXMLDOMAttribute* attribute, IXMLDOMAttribute** replaced) override;

protected:
    bool queryExtra(REFIID riid) const override {
        return riid == IID_IXMLDOMElement && m_node->type == XML_ELEMENT_NODE;
    }

private:
    TreePtr m_tree;
    xmlNodePtr m_node;
};

class AttributeObject : public NodeBase<IXMLDOMAttribute> {
public:
    AttributeObject(TreePtr tree, xmlNodePtr n) : m_tree(std::move(tree)), m_node(n) {}
    xmlNodePtr node() const override { return m_node; }
    TreePtr tree() const override { return m_tree; }
    HRESULT get_value(VARIANT* value) override {
        if (!value) return E_POINTER;
        VariantInit(value);
        // The value is given as it stands, blanks included, whereas get_text() trims it.
        const std::wstring w = wc::fromUtf8(contentOf(m_node));
        value->vt = VT_BSTR;
        value->bstrVal = SysAllocStringLen(w.data(), static_cast<UINT>(w.size()));
        return S_OK;
    }
    HRESULT put_value(VARIANT value) override {
        // The conversion goes into a copy, so the caller's variant is left unchanged. A number is
        // accepted as well: the integer 42 is stored as "42".
        _variant_t text;
        if (FAILED(VariantChangeType(text.GetAddress(), &value, 0, VT_BSTR)))
            return DISP_E_TYPEMISMATCH;
        return setText(utf8(text.bstrVal));
    }

protected:
    bool queryExtra(REFIID riid) const override { return riid == IID_IXMLDOMAttribute; }

private:
    TreePtr m_tree;
    xmlNodePtr m_node;
};

// Attaches an attribute made by createAttribute(), or one detached earlier, and hands back the one
// of the same name that it displaces.
HRESULT NodeObject::setAttributeNode(IXMLDOMAttribute* attribute, IXMLDOMAttribute** replaced) {
    if (replaced) *replaced = nullptr;
    DomCore* core = attribute ? coreOf(attribute) : nullptr;
    if (!core || core->tree() != m_tree || m_node->type != XML_ELEMENT_NODE) return E_INVALIDARG;
    xmlNodePtr attr = core->node();
    if (attr->type != XML_ATTRIBUTE_NODE) return E_INVALIDARG;
    // Setting an attribute on the element that already has it changes nothing and reports nothing
    // replaced.
    if (attr->parent == m_node) {
        if (replaced) *replaced = nullptr;
        return S_OK;
    }
    if (attr->parent) return E_FAIL;  // in use by another element
    xmlAttrPtr old = nullptr;
    for (xmlAttrPtr a = m_node->properties; a; a = a->next)
        if (fullName(reinterpret_cast<xmlNodePtr>(a)) == fullName(attr)) old = a;
    // The old attribute must be out of the way first: xmlAddChild frees an existing attribute of
    // the same name, while wrappers may still refer to it. Detached, it stays owned by the tree
    // and can be set again later.
    if (old) tree()->detach(reinterpret_cast<xmlNodePtr>(old));
    if (!xmlAddChild(m_node, attr)) return E_FAIL;
    if (old && replaced) *replaced = new AttributeObject(m_tree, reinterpret_cast<xmlNodePtr>(old));
    return S_OK;
}

IXMLDOMNode* wrap(const TreePtr& tree, xmlNodePtr n) {
    if (n->type == XML_ATTRIBUTE_NODE) return new AttributeObject(tree, n);
    return new NodeObject(tree, n);
}

// The document itself. It begins with an empty tree, and load() exchanges that tree as a whole;
// wrappers made before keep the old tree alive and go on working on it.
class DocumentObject : public NodeBase<IXMLDOMDocument2> {
public:
    DocumentObject() : m_tree(std::make_shared<Tree>()) {}
    xmlNodePtr node() const override { return reinterpret_cast<xmlNodePtr>(m_tree->doc); }
    TreePtr tree() const override { return m_tree; }

    // Reads a file given by its path. A file that cannot be read or accepted gives S_FALSE with
    // the flag false and leaves an empty document; an error code is kept for an argument that is
    // not a string.
    HRESULT load(VARIANT source, VARIANT_BOOL* isSuccessful) override {
        if (isSuccessful) *isSuccessful = VARIANT_FALSE;
        if (source.vt != VT_BSTR) return E_INVALIDARG;
        const std::wstring path(source.bstrVal ? source.bstrVal : L"",
                                tqcom::bstrCharCount(source.bstrVal));
        // Whatever happens, the old document is gone, as with the real server.
        m_tree = std::make_shared<Tree>();
        std::string bytes;
        // Addresses are not fetched: a path with "://" is refused like a missing file. The last
        // test guards the cast below, since xmlReadMemory takes the length as an int.
        if (path.empty() || path.find(L"://") != std::wstring::npos ||
            wc::readRegularFile(path, bytes, kMaxFileSize) != 0 || bytes.size() > 0x7fffffff)
            return S_FALSE;
        // No network, no entity substitution, no DTD loading or default attributes.
        xmlDocPtr doc = xmlReadMemory(
            bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
            XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
        // A document without a root element is refused, which also ensures that doc->children is
        // not null when the declaration is put in front of it. The expansion is measured here,
        // before any call can read the text.
        if (!doc || !xmlDocGetRootElement(doc) ||
            !Expansion(std::max(kExpansionFactor * bytes.size(), kExpansionFloor))
                 .within(doc->children)) {
            if (doc) xmlFreeDoc(doc);
            return S_FALSE;
        }
        // libxml2 keeps no node for the file's XML declaration; the server
        // shows it as the document's first child, a processing instruction
        // named "xml", and writes it back on saving.
        const std::string declaration = declarationOf(bytes);
        if (!declaration.empty()) {
            xmlNodePtr pi = xmlNewDocPI(doc, BAD_CAST "xml", BAD_CAST declaration.c_str());
            if (!pi || !xmlAddPrevSibling(doc->children, pi)) {
                if (pi) xmlFreeNode(pi);
                xmlFreeDoc(doc);
                return S_FALSE;
            }
        }
        // From here on the tree owns the document; the failures above had to free it themselves.
        m_tree = std::make_shared<Tree>(doc);
        if (isSuccessful) *isSuccessful = VARIANT_TRUE;
        return S_OK;
    }
    // Writes the whole document to memory and replaces the file as the last step, so the failures
    // before that leave an existing file as it was.
    HRESULT save(VARIANT destination) override {
        if (destination.vt != VT_BSTR) return E_INVALIDARG;
        const std::wstring path(destination.bstrVal ? destination.bstrVal : L"",
                                tqcom::bstrCharCount(destination.bstrVal));
        if (path.empty()) return E_INVALIDARG;
        // The document as it holds itself: a declaration only when it has one
        // (a first child "xml"), in the encoding that declaration names.
        std::string encoding = "UTF-8", declaration;
        xmlNodePtr first = m_tree->doc->children;
        const bool declared =
            first && first->type == XML_PI_NODE && xmlStrEqual(first->name, BAD_CAST "xml");
        if (declared) {
            const std::string text =
                first->content ? reinterpret_cast<const char*>(first->content) : "";
            declaration = text;
            const auto at = text.find("encoding");
            // Finds the quoted value after the word, with either kind of quote. In version="1.0"
            // encoding='ISO-8859-1' the word is at 14 and the quotes at 23 and 34, which gives the
            // ten characters between. If a step finds nothing, npos is carried along and UTF-8
            // stays.
            const auto open = at == std::string::npos ? at : text.find_first_of("\"'", at);
            const auto close = open == std::string::npos ? open : text.find(text[open], open + 1);
            if (close != std::string::npos) encoding = text.substr(open + 1, close - open - 1);
        }
        std::unique_ptr<xmlBuffer, void (*)(xmlBufferPtr)> buffer(xmlBufferCreate(), xmlBufferFree);
        if (!buffer) return E_OUTOFMEMORY;
        // libxml2 must not write a declaration of its own: if the document has one, it is already
        // in the tree as the first child and would come out twice.
        xmlSaveCtxtPtr saver =
            xmlSaveToBuffer(buffer.get(), encoding.c_str(), XML_SAVE_FORMAT | XML_SAVE_NO_DECL);
        if (!saver) return E_FAIL;  // an encoding this server cannot write
        const long written = xmlSaveDoc(saver, m_tree->doc);
        // Closing comes first in the test so that it runs even after a failed write: it flushes
        // the remaining output to the buffer and frees the saver.
        if (xmlSaveClose(saver) < 0 || written < 0) return E_FAIL;
        // Copied by length, because UTF-16 output contains zero bytes that would end a C string.
        const std::string bytes(reinterpret_cast<const char*>(xmlBufferContent(buffer.get())),
                                static_cast<std::size_t>(xmlBufferLength(buffer.get())));
        // A reader finds the encoding by its declaration: one that encoding
        // writes unreadably (UTF-7 writes "<" as "+ADw-") would make a file
        // that does not load, so the save is refused and the old file kept.
        if (declared && declarationOf(bytes) != trimmed(declaration)) return E_FAIL;
        return wc::replaceFile(path, bytes) == 0 ? S_OK : E_FAIL;
    }
    HRESULT get_documentElement(IXMLDOMElement** element) override {
        if (element) *element = nullptr;
        xmlNodePtr root = xmlDocGetRootElement(m_tree->doc);
        return hand<IXMLDOMElement>(root ? new NodeObject(m_tree, root) : nullptr, element);
    }
    // Creates an element without a namespace; other kinds of node and a namespace that is not
    // empty are answered with E_NOTIMPL. The element is not yet part of the document until
    // appendChild() puts it there.
    HRESULT createNode(VARIANT type, BSTR name, BSTR namespaceURI, IXMLDOMNode** node) override {
        if (node) *node = nullptr;
        _variant_t kind;
        if (FAILED(VariantChangeType(kind.GetAddress(), &type, 0, VT_I4))) return E_INVALIDARG;
        if (kind.lVal != NODE_ELEMENT) return E_NOTIMPL;
        if (tqcom::bstrCharCount(namespaceURI) != 0) return E_NOTIMPL;
        const std::string n = utf8(name);
        // xmlValidateName returns 0 for a valid name, and its second argument of 0 forbids blanks
        // around it.
        if (n.empty() || xmlValidateName(BAD_CAST n.c_str(), 0) != 0) return E_FAIL;
        xmlNodePtr created = xmlNewDocNode(m_tree->doc, nullptr, BAD_CAST n.c_str(), nullptr);
        if (!created) return E_OUTOFMEMORY;
        // Recorded before it is handed out, so an element the caller drops without attaching is
        // freed with the tree.
        m_tree->loose.insert(created);
        return hand<IXMLDOMNode>(new NodeObject(m_tree, created), node);
    }
    HRESULT createAttribute(BSTR name, IXMLDOMAttribute** attribute) override {
        if (attribute) *attribute = nullptr;
        const std::string n = utf8(name);
        if (n.empty() || xmlValidateName(BAD_CAST n.c_str(), 0) != 0) return E_FAIL;
        // Created without a value; put_value() or put_text() gives it one, before or after it is
        // attached.
        xmlAttrPtr created = xmlNewDocProp(m_tree->doc, BAD_CAST n.c_str(), nullptr);
        if (!created) return E_OUTOFMEMORY;
        m_tree->loose.insert(reinterpret_cast<xmlNodePtr>(created));
        return hand<IXMLDOMAttribute>(
            new AttributeObject(m_tree, reinterpret_cast<xmlNodePtr>(created)), attribute);
    }

protected:
    bool queryExtra(REFIID riid) const override {
        return riid == IID_IXMLDOMDocument || riid == IID_IXMLDOMDocument2;
    }

private:
    TreePtr m_tree;
};

// A single static object whose constructor runs when the library is loaded, so the class can be
// created by its name or CLSID without further setup. The parser is initialized here too, ahead of
// the first document. The factory returns a new document with one reference, owned by the caller.
struct MsxmlRegistration {
    MsxmlRegistration() {
        xmlInitParser();
        tqcom::registerClass(L"Msxml2.DOMDocument.3.0", CLSID_DOMDocument30, []() -> IUnknown* {
            return static_cast<IXMLDOMDocument2*>(new DocumentObject());
        });
    }
} msxmlRegistration;

}  // namespace
