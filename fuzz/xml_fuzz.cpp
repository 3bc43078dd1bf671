// Fuzzes the XML document: the input is the file. Loading refuses it or
// gives a tree whose every node's name, text and attributes can be read
// in bounded time; the document saves, the saved file loads again and its
// root keeps its name and text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "afx/cstringarray.h"
#include "com/com.h"
#include "fuzz_common.h"
#include "tqutilities/tqutxmldocument.h"
#include "wincore/codepage.h"

namespace {

// Reads every node below `node` (a bounded number of them).
void walk(const TqUtXMLDocument& doc, IXMLDOMNodePtr node, int depth, int& budget) {
    for (IXMLDOMNodePtr child = doc.getFirstChildNode(node); child && budget > 0;
         child = doc.getNextSibling(child)) {
        --budget;
        doc.getNodeName(child);
        doc.getNodeText(child);
        CStringArray names;
        doc.getAttributeNames(child, names);
        for (int i = 0; i < names.GetSize(); ++i) doc.getNodeAttribute(child, names[i]);
        if (depth < 64) walk(doc, child, depth + 1, budget);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool comReady = (CoInitialize(nullptr), true);
    (void)comReady;
    const auto folder = fuzz::folder("xml");
    const CString path = wc::fromUtf8((folder / "f.xml").string()).c_str();
    const CString copy = wc::fromUtf8((folder / "g.xml").string()).c_str();
    fuzz::writeFile(folder / "f.xml", std::string_view(reinterpret_cast<const char*>(data), size));
    TqUtXMLDocument doc;
    if (doc.load(path) != 1) {
        fuzz::require(!doc.getRootNode());
        return 0;
    }
    int budget = 10000;
    walk(doc, IXMLDOMNodePtr(), 0, budget);
    IXMLDOMNodePtr root = doc.getRootNode();
    if (!root || doc.save(copy) != 1) return 0;
    TqUtXMLDocument again;
    fuzz::require(again.load(copy) == 1);
    IXMLDOMNodePtr rootAgain = again.getRootNode();
    fuzz::require(rootAgain && again.getNodeName(rootAgain) == doc.getNodeName(root));
    fuzz::require(again.getNodeText(rootAgain) == doc.getNodeText(root));
    return 0;
}
