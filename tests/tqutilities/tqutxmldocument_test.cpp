#include "tqutilities/tqutxmldocument.h"

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "com/com.h"
#include "wincore/winpath.h"

namespace {

namespace fs = std::filesystem;

class XmlDocument : public ::testing::Test {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        std::string t = (fs::temp_directory_path() / "tqutxml-XXXXXX").string();
        // mkdtemp replaces the six X characters inside t itself, so the folder's name can be taken
        // from t only after this call. If it fails, the test body is skipped.
        ASSERT_TRUE(mkdtemp(t.data()));
        folder = t;
        wc::setDriveRoot(L'Y', wc::pathText(folder));
    }
    // Undoes SetUp in reverse order, dropping the drive mapping before the folder it points to.
    // Errors from the removal go to ec and are ignored, so a leftover folder does not fail a test.
    void TearDown() override {
        wc::setDriveRoot(L'Y', L"");
        std::error_code ec;
        fs::remove_all(folder, ec);
        CoUninitialize();
    }
    // Writes the text as Y:\<name> and loads it.
    int loadText(TqUtXMLDocument& doc, const char* name, const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before load opens it. Binary mode keeps the bytes exactly as the test gives
        // them, which the UTF-16 and windows-1251 texts need.
        std::ofstream(folder / name, std::ios::binary) << text;
        return doc.load((L"Y:\\" + wc::pathText(name)).c_str());
    }
    // Copies the array into a standard vector, so that one EXPECT_EQ checks length, order and
    // content together.
    static std::vector<std::wstring> list(const CStringArray& a) {
        std::vector<std::wstring> out;
        for (int i = 0; i < a.GetSize(); ++i) out.emplace_back(static_cast<const wchar_t*>(a[i]));
        return out;
    }
    // New for each test, because gtest makes a fixture object per test; file names may therefore
    // repeat between tests.
    fs::path folder;
};

// Holds one of each thing the navigation tests look for: a declaration and a comment ahead of the
// root, padded text, an attribute with an empty value, a Row nested one level deeper, and a
// comment as a last child.
const char* kTable =
    "<?xml version=\"1.0\"?>\n<!-- superelevation -->\n<Table name=\"T\">\n"
    "  <Row n=\"1\" empty=\"\"> 10.5 </Row>\n  <Row n=\"2\">20</Row>\n"
    "  <Group><Row n=\"3\"/><!-- note --></Group>\n</Table>\n";

TEST_F(XmlDocument, PathsFromTheDocumentOrFromANode) {
    TqUtXMLDocument doc;
    ASSERT_EQ(loadText(doc, "t.xml", kTable), 1);
    // Two rows match this path, and n="1" below shows that the first one in document order is
    // returned. The Row inside Group is not a candidate, as it lies one level deeper.
    IXMLDOMNodePtr row = doc.getNode(L"Table/Row", nullptr);  // "/Table/Row"
    ASSERT_TRUE(row);
    EXPECT_EQ(doc.getNodeAttribute(row, L"n"), CString(L"1"));
    // The file has a space on each side of 10.5, so the text is returned trimmed.
    EXPECT_EQ(doc.getNodeText(row), CString(L"10.5"));
    IXMLDOMNodePtr root = doc.getRootNode();
    ASSERT_TRUE(root);
    EXPECT_EQ(doc.getNodeName(root), CString(L"Table"));
    EXPECT_FALSE(doc.getNode(L"Table/Row", root));  // "./Table/Row" finds nothing under Table
    // A path given with a node starts at that node's children, so the Table step must be left out.
    IXMLDOMNodePtr nested = doc.getNode(L"Group/Row", root);
    ASSERT_TRUE(nested);
    EXPECT_EQ(doc.getNodeAttribute(nested, L"n"), CString(L"3"));
    EXPECT_FALSE(doc.getNode(L"Missing", nullptr));
    // A path that is not a valid expression gives a null handle, just like a path without a match;
    // no exception reaches the caller.
    EXPECT_FALSE(doc.getNode(L"[[bad", nullptr));
}

TEST_F(XmlDocument, MissingAndEmptyAttributesGiveEmptyText) {
    TqUtXMLDocument doc;
    ASSERT_EQ(loadText(doc, "t.xml", kTable), 1);
    IXMLDOMNodePtr row = doc.getNode(L"Table/Row", nullptr);
    EXPECT_EQ(doc.getNodeAttribute(row, L"missing"), CString());
    // The returned text does not tell an empty attribute from a missing one. A caller who must
    // know can look for the name in getAttributeNames, which does list "empty".
    EXPECT_EQ(doc.getNodeAttribute(row, L"empty"), CString());
    EXPECT_EQ(doc.getNodeAttribute(nullptr, L"n"), CString());
    CStringArray names;
    // Put in beforehand to show that the names are added behind what the caller already has.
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
    // The result is a success flag and not a count: it is 1 here although two names are added. A
    // null node gives 0 and leaves the list alone.
    EXPECT_EQ(doc.getChildNodes(doc.getNode(L"Table/Group", nullptr), names), 1);
    EXPECT_EQ(list(names), (std::vector<std::wstring>{L"kept", L"Row", L"#comment"}));
    EXPECT_EQ(doc.getChildNodes(nullptr, names), 0);
    EXPECT_EQ(names.GetSize(), 3);
}

TEST_F(XmlDocument, NavigationFromANullHandleUsesTheDocument) {
    TqUtXMLDocument doc;
    ASSERT_EQ(loadText(doc, "t.xml", kTable), 1);
    // The file's declaration comes first, then its comment, then the root.
    IXMLDOMNodePtr first = doc.getFirstChildNode(nullptr);
    EXPECT_EQ(doc.getNodeName(first), CString(L"xml"));
    IXMLDOMNodePtr comment = doc.getNextSibling(first);
    EXPECT_EQ(doc.getNodeName(comment), CString(L"#comment"));
    EXPECT_EQ(doc.getNodeName(doc.getNextSibling(comment)), CString(L"Table"));
    EXPECT_EQ(doc.getNodeName(doc.getLastChildNode(nullptr)), CString(L"Table"));
    // The document node has no siblings and no parent, so a null handle gives null in these three
    // calls.
    EXPECT_FALSE(doc.getNextSibling(nullptr));
    EXPECT_FALSE(doc.getPrevSibling(nullptr));
    EXPECT_FALSE(doc.getParentNode(nullptr));
    IXMLDOMNodePtr root = doc.getRootNode();
    // Line breaks and indents between elements do not show up as nodes. Group is the last child
    // although a line break follows it, and the node before it is the second Row, not white space.
    IXMLDOMNodePtr group = doc.getLastChildNode(root);
    EXPECT_EQ(doc.getNodeName(group), CString(L"Group"));
    EXPECT_EQ(doc.getNodeAttribute(doc.getPrevSibling(group), L"n"), CString(L"2"));
    EXPECT_EQ(doc.getNodeName(doc.getParentNode(group)), CString(L"Table"));
    // Going up from the root element gives the document node first, not null.
    EXPECT_EQ(doc.getNodeName(doc.getParentNode(root)), CString(L"#document"));
}

TEST_F(XmlDocument, AFileThatDoesNotParseLoadsNothing) {
    TqUtXMLDocument doc;
    // A good file is loaded first, so that the null root after the first broken file proves that a
    // failed load drops the old content.
    ASSERT_EQ(loadText(doc, "good.xml", kTable), 1);
    struct Case {
        const char* name;
        const char* text;
    };
    // A mismatched end tag, no bytes at all, text without an element, and two root elements.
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
    // Without a parent argument the element belongs to no tree: it has no parent and does not
    // become the root.
    IXMLDOMNodePtr loose = doc.createNode(L"Loose");
    EXPECT_FALSE(doc.getParentNode(loose));
    EXPECT_FALSE(doc.getRootNode());
    // A null parent means the document, so this element becomes the root. That differs from
    // leaving the argument out, as above.
    IXMLDOMNodePtr root = doc.createNode(L"Superelevation", nullptr);
    EXPECT_EQ(doc.getNodeName(doc.getRootNode()), CString(L"Superelevation"));
    // A second root is the server's error, raised to the caller, as is a bad name.
    EXPECT_THROW(doc.createNode(L"Another", nullptr), _com_error);
    // An XML name may not begin with a digit.
    EXPECT_THROW(doc.createNode(L"1bad"), _com_error);
    IXMLDOMNodePtr row = doc.createNode(L"Row", root);
    // The conversion asks the node for its element interface and gives null if it has none, hence
    // the check before the pointer is used.
    IXMLDOMElementPtr element(row);
    ASSERT_TRUE(element);
    doc.setNodeAttribute(element, L"station", L"1");
    // Setting the same name again replaces the value; the count of one name below shows that no
    // second attribute appears.
    doc.setNodeAttribute(element, L"station", L"2");
    EXPECT_EQ(doc.getNodeAttribute(row, L"station"), CString(L"2"));
    CStringArray names;
    doc.getAttributeNames(row, names);
    EXPECT_EQ(names.GetSize(), 1);
    // The text is taken as plain characters, not as markup, so "<" and "&" come back unchanged.
    doc.setNodeText(row, L"a < b & c");
    EXPECT_EQ(doc.getNodeText(row), CString(L"a < b & c"));
    doc.setNodeText(row, L"replaced");
    EXPECT_EQ(doc.getNodeText(row), CString(L"replaced"));
    doc.setNodeAttribute(nullptr, L"x", L"1");  // nothing happens
    TqUtXMLDocument copy(doc);
    // The copy refers to the same DOM document and not to a clone, so a change made through one
    // object is seen through the other.
    EXPECT_EQ(copy.getXmlDoc(), doc.getXmlDoc());
}

TEST_F(XmlDocument, ASuperelevationTableRoundTrips) {
    TqUtXMLDocument out;
    IXMLDOMNodePtr root = out.createNode(L"Виражи", nullptr);
    out.setNodeAttribute(IXMLDOMElementPtr(root), L"version", L"2");
    const wchar_t* stations[] = {L"0+00.00", L"1+25.50", L"3+10.00"};
    // The last value has characters that must be escaped in the file and restored on loading. The
    // Cyrillic root and file names test the same trip for text outside ASCII.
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
        // Stops the test before a surplus child could index past the three expected values.
        ASSERT_LT(i, 3);
        EXPECT_EQ(in.getNodeName(row), CString(L"Row"));
        EXPECT_EQ(in.getNodeAttribute(row, L"station"), CString(stations[i]));
        EXPECT_EQ(in.getNodeText(in.getNode(L"Slope", row)), CString(slopes[i]));
    }
    // Needed because the loop would also pass if the root had no children at all.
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
    // The port was left at zero, so bind picked a free one; this call reads back which.
    getsockname(server, reinterpret_cast<sockaddr*>(&address), &size);
    // Makes the accept at the end return at once with an error when no connection is waiting,
    // instead of blocking the test. A connection made during the load would wait in the listen
    // queue until then.
    fcntl(server, F_SETFL, O_NONBLOCK);
    const std::string port = std::to_string(ntohs(address.sin_port));

    std::ofstream(folder / "secret.txt") << "SECRET";
    std::ofstream(folder / "local.dtd") << "<!ATTLIST r a CDATA \"fromdtd\">";
    // Three outside references in one document: the DTD over HTTP, the entity e naming a file, and
    // the parameter entity p naming a local DTD that would give r a default attribute.
    const std::string text =
        "<?xml version=\"1.0\"?>\n<!DOCTYPE r SYSTEM \"http://127.0.0.1:" + port +
        "/r.dtd\" [\n<!ENTITY e SYSTEM \"file://" + (folder / "secret.txt").string() +
        "\">\n<!ENTITY % p SYSTEM \"" + (folder / "local.dtd").string() +
        "\">\n%p;\n]>\n<r>x&e;y</r>\n";
    TqUtXMLDocument doc;
    EXPECT_EQ(loadText(doc, "entity.xml", text), 1);
    IXMLDOMNodePtr root = doc.getRootNode();
    ASSERT_TRUE(root);
    // The reference leaves nothing behind. Had the file been read, the text would be "xSECRETy",
    // and had local.dtd been read, attribute a would be "fromdtd".
    EXPECT_EQ(doc.getNodeText(root), CString(L"xy"));
    EXPECT_EQ(doc.getNodeAttribute(root, L"a"), CString());
    EXPECT_LT(accept(server, nullptr, nullptr), 0);  // nobody connected
    close(server);
}

// The declaration a file has is the document's first child, whatever the
// file's encoding; a file without one starts with its first real node.
TEST_F(XmlDocument, AFilesDeclarationIsTheDocumentsFirstChild) {
    // Widens ASCII to UTF-16 behind a byte order mark by pairing each character with a zero byte:
    // "<" becomes 3C 00 in little-endian and 00 3C in big-endian. Other characters would come out
    // wrong.
    auto utf16 = [](const std::string& ascii, bool littleEndian) {
        std::string out = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
        for (char c : ascii) out += littleEndian ? std::string{c, '\0'} : std::string{'\0', c};
        return out;
    };
    struct Case {
        const char* name;
        std::string text;
        const wchar_t* first;
        // Null for a file without a declaration. In pi.xml the first node's name merely begins
        // with "xml", so a test for the prefix "<?xml" alone would take it for a declaration; in
        // dtd.xml the DOCTYPE is passed over and r comes first.
        const wchar_t* declaration;
    } const cases[] = {
        {"plain.xml", "<?xml version=\"1.0\"?><r/>", L"xml", L"version=\"1.0\""},
        {"bom.xml", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r/>", L"xml",
         L"version=\"1.0\" encoding=\"UTF-8\""},
        {"standalone.xml", "<?xml  version='1.0'  standalone='yes' ?><!-- c --><r/>", L"xml",
         L"version='1.0'  standalone='yes'"},
        {"le.xml", utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><r/>", true), L"xml",
         L"version=\"1.0\" encoding=\"UTF-16\""},
        {"be.xml", utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><r/>", false), L"xml",
         L"version=\"1.0\" encoding=\"UTF-16\""},
        {"none.xml", "<r/>", L"r", nullptr},
        {"comment.xml", "<!-- c --><r/>", L"#comment", nullptr},
        {"pi.xml", "<?xml-stylesheet href=\"a.xsl\"?><r/>", L"xml-stylesheet", nullptr},
        {"dtd.xml", "<!DOCTYPE r [<!ENTITY e \"x\">]><r/>", L"r", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TqUtXMLDocument doc;
        ASSERT_EQ(loadText(doc, c.name, c.text), 1);
        IXMLDOMNodePtr first = doc.getFirstChildNode(nullptr);
        ASSERT_TRUE(first);
        EXPECT_EQ(doc.getNodeName(first), CString(c.first));
        if (c.declaration) {
            // The text is kept as written: standalone.xml retains its single quotes and the double
            // space between its parts, while the white space at either end is dropped.
            EXPECT_EQ(doc.getNodeText(first), CString(c.declaration));
            EXPECT_FALSE(doc.getPrevSibling(first));
        }
        EXPECT_EQ(doc.getNodeName(doc.getRootNode()), CString(L"r"));
    }
}

// A save writes the document as it holds itself: with the declaration it
// was loaded with, in the encoding that names, and with none when it had
// none (a document built here included).
TEST_F(XmlDocument, SavingAddsNoDeclarationTheDocumentDidNotHold) {
    // Reads the file without the parser, so that the declaration and the encoding are checked as
    // bytes.
    auto bytesOf = [&](const char* name) {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    TqUtXMLDocument built;
    built.createNode(L"Виражи", nullptr);
    ASSERT_EQ(built.save(L"Y:\\built.xml"), 1);
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(bytesOf("built.xml").rfind("<Виражи", 0), 0u) << bytesOf("built.xml");

    struct Case {
        const char* name;
        std::string text;
        // What the saved file must begin with. A line break is written after the declaration or
        // comment even where the source had none, and the windows-1251 letter stays the single
        // byte E0.
        std::string starts;
    } const cases[] = {
        {"decl.xml", "<?xml version=\"1.0\"?>\n<r>а</r>", "<?xml version=\"1.0\"?>\n<r>а</r>"},
        {"none.xml", "<!-- c --><r>а</r>", "<!-- c -->\n<r>а</r>"},
        {"cp1251.xml", "<?xml version=\"1.0\" encoding=\"windows-1251\"?><r>\xE0</r>",
         "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n<r>\xE0</r>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TqUtXMLDocument doc;
        ASSERT_EQ(loadText(doc, c.name, c.text), 1);
        const std::wstring copy = L"Y:\\copy-" + wc::pathText(c.name);
        ASSERT_EQ(doc.save(copy.c_str()), 1);
        const std::string saved = bytesOf(("copy-" + std::string(c.name)).c_str());
        EXPECT_EQ(saved.rfind(c.starts, 0), 0u) << saved;
        // The search starts at 1 to step over a declaration at the very start, so a hit would be a
        // second one.
        EXPECT_EQ(saved.find("<?xml", 1), std::string::npos) << saved;
        TqUtXMLDocument again;
        ASSERT_EQ(again.load(copy.c_str()), 1);
        EXPECT_EQ(again.getNodeText(again.getRootNode()), CString(L"а"));
    }
}

// A document is saved only in a form that loads again: an encoding whose
// written declaration would not read back as itself (UTF-7 writes "<" as
// "+ADw-") is refused and the file there is kept; the others load back.
TEST_F(XmlDocument, ADeclaredEncodingTheSavedCopyCouldNotBeReadInIsRefused) {
    auto bytesOf = [&](const char* name) {
        std::ifstream in(folder / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The ASCII text in the encoding (UTF-16 with its mark little-endian).
    auto encoded = [](const std::string& ascii, const std::string& encoding) {
        // The prefix test catches UTF-16, UTF-16BE and UTF-16LE; for the other encodings the ASCII
        // bytes are used as they are.
        if (encoding.rfind("UTF-16", 0) != 0) return ascii;
        const bool big = encoding == "UTF-16BE";
        // Only plain UTF-16 gets a mark. The BE and LE files have none, so the loader must tell
        // the byte order without it.
        std::string out = encoding == "UTF-16" ? "\xFF\xFE" : "";
        for (char ch : ascii) out += big ? std::string{'\0', ch} : std::string{ch, '\0'};
        return out;
    };
    struct Case {
        const char* encoding;
        int saves;
    } const cases[] = {
        {"UTF-7", 0},    {"UTF-8", 1},      {"UTF-16", 1},       {"UTF-16BE", 1},
        {"UTF-16LE", 1}, {"ISO-8859-1", 1}, {"windows-1251", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.encoding);
        const std::string text = std::string("<?xml version=\"1.0\" encoding=\"") + c.encoding +
                                 "\"?>\n<root a=\"1\"><item name=\"x\">text</item>em/></root>\n";
        TqUtXMLDocument doc;
        // Loading must succeed for UTF-7 too; only the save is refused.
        ASSERT_EQ(loadText(doc, "in.xml", encoded(text, c.encoding)), 1);
        // Written anew for every case: a refused save must leave these bytes, and an accepted one
        // must replace them.
        std::ofstream(folder / "copy.xml", std::ios::binary) << "kept";
        ASSERT_EQ(doc.save(L"Y:\\copy.xml"), c.saves);
        if (!c.saves) {
            EXPECT_EQ(bytesOf("copy.xml"), "kept");
            continue;
        }
        TqUtXMLDocument again;
        ASSERT_EQ(again.load(L"Y:\\copy.xml"), 1);
        EXPECT_EQ(again.getNodeName(again.getRootNode()), CString(L"root"));
        EXPECT_EQ(again.getNodeText(again.getRootNode()), doc.getNodeText(doc.getRootNode()));
        // The first child is the declaration, so this compares the encoding name that each
        // document holds.
        EXPECT_EQ(again.getNodeText(again.getFirstChildNode(nullptr)),
                  doc.getNodeText(doc.getFirstChildNode(nullptr)));
    }
}

// Entity references that expand to far more than the document holds are
// refused on loading, quickly and without the expansion's memory; small
// expansions still load.
TEST_F(XmlDocument, DocumentsThatExpandFarBeyondTheirSizeAreRefused) {
    // Builds a document whose single entity of the given length is referenced many times, in the
    // root's text or in an attribute. The expansion is length times references, while the file
    // grows by only three characters per reference.
    auto withEntity = [](std::size_t length, std::size_t references, bool inAttribute) {
        std::string text = "<!DOCTYPE r [<!ENTITY e \"" + std::string(length, 'x') + "\">]>";
        std::string refs;
        for (std::size_t k = 0; k < references; ++k) refs += "&e;";
        return text + (inAttribute ? "<r a=\"" + refs + "\"/>" : "<r>" + refs + "</r>");
    };
    struct Case {
        const char* name;
        std::string text;
        // huge.xml would expand about 200 KB to 2.5 billion characters, and attribute.xml to 100
        // million. In nested.xml each &c; stands for 10 x 10 x 1000 = 100,000 characters, so
        // twelve make 1.2 million. small.xml reaches just 1000, and plain.xml is large but has no
        // references, so size alone must not refuse it.
        int loads;
    } const cases[] = {
        {"huge.xml", withEntity(50000, 50000, false), 0},
        {"attribute.xml", withEntity(50000, 2000, true), 0},
        {"amplified.xml", withEntity(1000, 3000, false), 0},
        {"nested.xml",
         "<!DOCTYPE r [<!ENTITY a \"" + std::string(1000, 'x') +
             "\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c "
             "\"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><r>&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;</r>",
         0},
        {"small.xml", withEntity(10, 100, false), 1},
        {"plain.xml", "<r>" + std::string(200000, 'y') + "</r>", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rusage before{}, after{};
        // ru_maxrss is the peak of the whole process and never falls, so the difference taken
        // below is how far this case raised that peak.
        getrusage(RUSAGE_SELF, &before);
        const auto start = std::chrono::steady_clock::now();
        TqUtXMLDocument doc;
        EXPECT_EQ(loadText(doc, c.name, c.text), c.loads);
        // Also shows that small.xml was expanded: its root holds nothing but references.
        if (c.loads) EXPECT_FALSE(doc.getNodeText(doc.getRootNode()).IsEmpty());
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
        getrusage(RUSAGE_SELF, &after);
        EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 200 * 1024);  // kilobytes
    }
}

}  // namespace
