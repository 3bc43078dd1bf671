#include "tqutilities/tqutxmldocument.h"

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "com/com.h"
#include "wincore/winpath.h"

namespace {

namespace fs = std::filesystem;

class XmlDocument : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        std::string t = (fs::temp_directory_path() / "tqutxml-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(t.data()));
        folder = t;
        wc::setDriveRoot(L'Y', wc::pathText(folder));
    }
    void TearDown() override {
        wc::setDriveRoot(L'Y', L"");
        std::error_code ec;
        fs::remove_all(folder, ec);
        CoUninitialize();
    }
    // Writes the text as Y:\<name> and loads it.
    int loadText(TqUtXMLDocument& doc, const char* name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
        return doc.load((L"Y:\\" + wc::pathText(name)).c_str());
    }
    static std::vector<std::wstring> list(const CStringArray& a) {
        std::vector<std::wstring> out;
        for (int i = 0; i < a.GetSize(); ++i) out.emplace_back(static_cast<const wchar_t*>(a[i]));
        return out;
    }
    fs::path folder;
};

const char* kTable =
    "<?xml version=\"1.0\"?>\n<!-- superelevation -->\n<Table name=\"T\">\n"
    "  <Row n=\"1\" empty=\"\"> 10.5 </Row>\n  <Row n=\"2\">20</Row>\n"
    "  <Group><Row n=\"3\"/><!-- note --></Group>\n</Table>\n";

TEST_F(XmlDocument, PathsFromTheDocumentOrFromANode) {
    TqUtXMLDocument doc;
    ASSERT_EQ(loadText(doc, "t.xml", kTable), 1);
    IXMLDOMNodePtr row = doc.getNode(L"Table/Row", nullptr);  // "/Table/Row"
    ASSERT_TRUE(row);
    EXPECT_EQ(doc.getNodeAttribute(row, L"n"), CString(L"1"));
    EXPECT_EQ(doc.getNodeText(row), CString(L"10.5"));
    IXMLDOMNodePtr root = doc.getRootNode();
    ASSERT_TRUE(root);
    EXPECT_EQ(doc.getNodeName(root), CString(L"Table"));
    EXPECT_FALSE(doc.getNode(L"Table/Row", root));  // "./Table/Row" finds nothing under Table
    IXMLDOMNodePtr nested = doc.getNode(L"Group/Row", root);
    ASSERT_TRUE(nested);
    EXPECT_EQ(doc.getNodeAttribute(nested, L"n"), CString(L"3"));
    EXPECT_FALSE(doc.getNode(L"Missing", nullptr));
    EXPECT_FALSE(doc.getNode(L"[[bad", nullptr));
}

TEST_F(XmlDocument, MissingAndEmptyAttributesGiveEmptyText) {
    TqUtXMLDocument doc;
    ASSERT_EQ(loadText(doc, "t.xml", kTable), 1);
    IXMLDOMNodePtr row = doc.getNode(L"Table/Row", nullptr);
    EXPECT_EQ(doc.getNodeAttribute(row, L"missing"), CString());
    EXPECT_EQ(doc.getNodeAttribute(row, L"empty"), CString());
    EXPECT_EQ(doc.getNodeAttribute(nullptr, L"n"), CString());
    CStringArray names;
    names.Add(L"before");
    doc.getAttributeNames(row, names);
    EXPECT_EQ(list(names), (std::vector<std::wstring>{L"before", L"n", L"empty"}));
    // A text node has no attribute map: nothing more is appended.
    doc.getAttributeNames(doc.getFirstChildNode(row), names);
    EXPECT_EQ(names.GetSize(), 3);
}

TEST_F(XmlDocument, ChildNodesAreAppendedCommentsIncluded) {
    TqUtXMLDocument doc;
    ASSERT_EQ(loadText(doc, "t.xml", kTable), 1);
    CStringArray names;
    names.Add(L"kept");
    EXPECT_EQ(doc.getChildNodes(doc.getNode(L"Table/Group", nullptr), names), 1);
    EXPECT_EQ(list(names), (std::vector<std::wstring>{L"kept", L"Row", L"#comment"}));
    EXPECT_EQ(doc.getChildNodes(nullptr, names), 0);
    EXPECT_EQ(names.GetSize(), 3);
}

TEST_F(XmlDocument, NavigationFromANullHandleUsesTheDocument) {
    TqUtXMLDocument doc;
    ASSERT_EQ(loadText(doc, "t.xml", kTable), 1);
    IXMLDOMNodePtr first = doc.getFirstChildNode(nullptr);
    EXPECT_EQ(doc.getNodeName(first), CString(L"#comment"));
    EXPECT_EQ(doc.getNodeName(doc.getNextSibling(first)), CString(L"Table"));
    EXPECT_EQ(doc.getNodeName(doc.getLastChildNode(nullptr)), CString(L"Table"));
    EXPECT_FALSE(doc.getNextSibling(nullptr));
    EXPECT_FALSE(doc.getPrevSibling(nullptr));
    EXPECT_FALSE(doc.getParentNode(nullptr));
    IXMLDOMNodePtr root = doc.getRootNode();
    IXMLDOMNodePtr group = doc.getLastChildNode(root);
    EXPECT_EQ(doc.getNodeName(group), CString(L"Group"));
    EXPECT_EQ(doc.getNodeAttribute(doc.getPrevSibling(group), L"n"), CString(L"2"));
    EXPECT_EQ(doc.getNodeName(doc.getParentNode(group)), CString(L"Table"));
    EXPECT_EQ(doc.getNodeName(doc.getParentNode(root)), CString(L"#document"));
}

TEST_F(XmlDocument, AFileThatDoesNotParseLoadsNothing) {
    TqUtXMLDocument doc;
    ASSERT_EQ(loadText(doc, "good.xml", kTable), 1);
    struct Case {
        const char* name;
        const char* text;
    };
    for (const Case& c : {Case{"broken.xml", "<Table><Row></Table>"}, Case{"empty.xml", ""},
                          Case{"text.xml", "just words"}, Case{"two.xml", "<a/><b/>"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(loadText(doc, c.name, c.text), 0);
        EXPECT_FALSE(doc.getRootNode());
        EXPECT_FALSE(doc.getNode(L"Table", nullptr));
    }
    EXPECT_EQ(doc.load(L"Y:\\missing.xml"), 0);
    EXPECT_FALSE(doc.getRootNode());
}

TEST_F(XmlDocument, CreatedElementsAttributesAndTexts) {
    TqUtXMLDocument doc;
    IXMLDOMNodePtr loose = doc.createNode(L"Loose");
    EXPECT_FALSE(doc.getParentNode(loose));
    EXPECT_FALSE(doc.getRootNode());
    IXMLDOMNodePtr root = doc.createNode(L"Superelevation", nullptr);
    EXPECT_EQ(doc.getNodeName(doc.getRootNode()), CString(L"Superelevation"));
    // A second root is the server's error, raised to the caller, as is a bad name.
    EXPECT_THROW(doc.createNode(L"Another", nullptr), _com_error);
    EXPECT_THROW(doc.createNode(L"1bad"), _com_error);
    IXMLDOMNodePtr row = doc.createNode(L"Row", root);
    IXMLDOMElementPtr element(row);
    ASSERT_TRUE(element);
    doc.setNodeAttribute(element, L"station", L"1");
    doc.setNodeAttribute(element, L"station", L"2");
    EXPECT_EQ(doc.getNodeAttribute(row, L"station"), CString(L"2"));
    CStringArray names;
    doc.getAttributeNames(row, names);
    EXPECT_EQ(names.GetSize(), 1);
    doc.setNodeText(row, L"a < b & c");
    EXPECT_EQ(doc.getNodeText(row), CString(L"a < b & c"));
    doc.setNodeText(row, L"replaced");
    EXPECT_EQ(doc.getNodeText(row), CString(L"replaced"));
    doc.setNodeAttribute(nullptr, L"x", L"1");  // nothing happens
    TqUtXMLDocument copy(doc);
    EXPECT_EQ(copy.getXmlDoc(), doc.getXmlDoc());
}

TEST_F(XmlDocument, ASuperelevationTableRoundTrips) {
    TqUtXMLDocument out;
    IXMLDOMNodePtr root = out.createNode(L"Виражи", nullptr);
    out.setNodeAttribute(IXMLDOMElementPtr(root), L"version", L"2");
    const wchar_t* stations[] = {L"0+00.00", L"1+25.50", L"3+10.00"};
    const wchar_t* slopes[] = {L"-2.0", L"0.0", L"4.5 & <max>"};
    for (int i = 0; i < 3; ++i) {
        IXMLDOMNodePtr row = out.createNode(L"Row", root);
        out.setNodeAttribute(IXMLDOMElementPtr(row), L"station", stations[i]);
        out.setNodeText(out.createNode(L"Slope", row), slopes[i]);
    }
    ASSERT_EQ(out.save(L"Y:\\вираж.xml"), 1);

    TqUtXMLDocument in;
    ASSERT_EQ(in.load(L"Y:\\вираж.xml"), 1);
    IXMLDOMNodePtr r = in.getRootNode();
    EXPECT_EQ(in.getNodeName(r), CString(L"Виражи"));
    EXPECT_EQ(in.getNodeAttribute(r, L"version"), CString(L"2"));
    int i = 0;
    for (IXMLDOMNodePtr row = in.getFirstChildNode(r); row; row = in.getNextSibling(row), ++i) {
        ASSERT_LT(i, 3);
        EXPECT_EQ(in.getNodeName(row), CString(L"Row"));
        EXPECT_EQ(in.getNodeAttribute(row, L"station"), CString(stations[i]));
        EXPECT_EQ(in.getNodeText(in.getNode(L"Slope", row)), CString(slopes[i]));
    }
    EXPECT_EQ(i, 3);
    // A save that cannot be written keeps the old file.
    EXPECT_EQ(out.save(L"Y:\\no folder\\x.xml"), 0);
    TqUtXMLDocument empty;
    EXPECT_EQ(empty.save(L""), 0);
}

TEST_F(XmlDocument, EntitiesAndDtdsAreNeverFetched) {
    // A listener on this machine: a fetch of the DTD would connect to it.
    const int server = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(server, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(server, 4), 0);
    socklen_t size = sizeof address;
    getsockname(server, reinterpret_cast<sockaddr*>(&address), &size);
    fcntl(server, F_SETFL, O_NONBLOCK);
    const std::string port = std::to_string(ntohs(address.sin_port));

    std::ofstream(folder / "secret.txt") << "SECRET";
    std::ofstream(folder / "local.dtd") << "<!ATTLIST r a CDATA \"fromdtd\">";
    const std::string text =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE r SYSTEM \"http://127.0.0.1:" + port +
        "/r.dtd\" [\n<!ENTITY e SYSTEM \"file://" + (folder / "secret.txt").string() +
        "\">\n<!ENTITY % p SYSTEM \"" + (folder / "local.dtd").string() +
        "\">\n%p;\n]>\n<r>x&e;y</r>\n";
    TqUtXMLDocument doc;
    EXPECT_EQ(loadText(doc, "entity.xml", text), 1);
    IXMLDOMNodePtr root = doc.getRootNode();
    ASSERT_TRUE(root);
    EXPECT_EQ(doc.getNodeText(root), CString(L"xy"));
    EXPECT_EQ(doc.getNodeAttribute(root, L"a"), CString());
    EXPECT_LT(accept(server, nullptr, nullptr), 0);  // nobody connected
    close(server);
}

}  // namespace
