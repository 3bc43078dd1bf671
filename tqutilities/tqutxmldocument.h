#pragma once
// A client of the XML document server "Msxml2.DOMDocument.3.0": loads and
// saves a file, finds nodes by a path, walks the tree, reads and writes node
// texts and attributes and creates elements. It holds no cursor: every call
// takes a node handle and returns one. Only the two createNode forms raise
// the server's errors; every other member answers an empty result instead.
#include "afx/cstringarray.h"
#include "com/msxml.h"
#include "wincore/cstring.h"

class TqUtXMLDocument {
public:
    // COM must already be initialised on the thread.
    TqUtXMLDocument();
    TqUtXMLDocument(const TqUtXMLDocument& that) = default;
    TqUtXMLDocument& operator=(const TqUtXMLDocument& that) = default;
    virtual ~TqUtXMLDocument() = default;

    // 1 when the file was read and parsed, otherwise 0 (with no root).
    int load(const CString& path);
    int save(const CString& path);
    IXMLDOMNodePtr getRootNode() const;
    // "./" + path on the node, or "/" + path on the document for a null node.
    IXMLDOMNodePtr getNode(const CString& path, IXMLDOMNodePtr node) const;
    CString getNodeText(IXMLDOMNodePtr node) const;
    void setNodeText(IXMLDOMNodePtr node, const CString& text);
    CString getNodeName(IXMLDOMNodePtr node) const;
    // Appends the names of the node's children of every kind; 0 for a null
    // node or a failure (names appended so far stay).
    int getChildNodes(IXMLDOMNodePtr node, CStringArray& names) const;
    CString getNodeAttribute(IXMLDOMNodePtr node, const CString& name) const;
    void getAttributeNames(IXMLDOMNodePtr node, CStringArray& names) const;
    IXMLDOMDocument2Ptr getXmlDoc() const { return m_document; }
    // With a null handle these ask the document node itself.
    IXMLDOMNodePtr getFirstChildNode(IXMLDOMNodePtr node) const;
    IXMLDOMNodePtr getLastChildNode(IXMLDOMNodePtr node) const;
    IXMLDOMNodePtr getNextSibling(IXMLDOMNodePtr node) const;
    IXMLDOMNodePtr getPrevSibling(IXMLDOMNodePtr node) const;
    IXMLDOMNodePtr getParentNode(IXMLDOMNodePtr node) const;
    // An unattached element; raises _com_error.
    IXMLDOMNodePtr createNode(const CString& name) const;
    // The element appended to the node, or to the document for a null node
    // (making it the root of an empty document); raises _com_error.
    IXMLDOMNodePtr createNode(const CString& name, IXMLDOMNodePtr node) const;
    // Replaces an attribute of the same name.
    void setNodeAttribute(IXMLDOMElementPtr element, const CString& name,
                          const CString& value) const;

private:
    IXMLDOMNodePtr documentNode() const;

    IXMLDOMDocument2Ptr m_document;
};
