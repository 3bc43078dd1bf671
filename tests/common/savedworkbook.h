/*
 * Reads a saved workbook back into plain maps for tests to compare. readSavedSheet opens the
 * archive and parses three parts: shared strings, styles and the sheet. Strings and styles must
 * become lookup lists before the cells are read, because cells refer to them by index. The helpers
 * copy zip and libxml2 data into standard containers, so the result stays valid after the
 * documents are freed.
 */
#pragma once
// What a saved .xlsx holds, read with minizip and libxml2 independently of the
// spreadsheet server that wrote it: the first sheet's cells with their number
// formats and fonts, merged ranges, row heights and column widths.
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <unzip.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tqtestxlsx {

// Cells without a value, and cells without a style index, have no entry in the matching maps. Rows
// and columns are numbered from 1, as in the file.
struct SavedSheet {
    std::map<std::string, std::string> values;             // "B3" → text
    std::map<std::string, std::string> formats;            // "B3" → number format
    std::map<std::string, std::pair<double, bool>> fonts;  // "B3" → size, bold
    std::vector<std::string> merges;
    std::map<int, double> rowHeights;
    std::map<int, double> columnWidths;
};

inline std::string zipPart(unzFile z, const char* name) {
    // A missing part gives an empty text, which does not parse, so readSavedSheet sees a null
    // document and skips it.
    if (unzLocateFile(z, name, 0) != UNZ_OK) return {};
    unz_file_info info{};
    unzGetCurrentFileInfo(z, &info, nullptr, 0, nullptr, 0, nullptr, 0);
    std::string bytes(info.uncompressed_size, '\0');
    unzOpenCurrentFile(z);
    unzReadCurrentFile(z, bytes.data(), static_cast<unsigned>(bytes.size()));
    unzCloseCurrentFile(z);
    return bytes;
}

// Searches n, its later siblings and everything below them, in document order. Passing a node's
// children therefore searches only inside that node.
inline std::vector<xmlNodePtr> xmlAll(xmlNodePtr n, const char* name) {
    std::vector<xmlNodePtr> out;
    for (xmlNodePtr c = n; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE && xmlStrcmp(c->name, BAD_CAST name) == 0) out.push_back(c);
        auto inner = xmlAll(c->children, name);
        out.insert(out.end(), inner.begin(), inner.end());
    }
    return out;
}

// A missing attribute and an empty one both give an empty string.
inline std::string xmlProp(xmlNodePtr n, const char* name) {
    xmlChar* v = xmlGetProp(n, BAD_CAST name);
    std::string s = v ? reinterpret_cast<char*>(v) : "";
    xmlFree(v);
    return s;
}

// The text of all nested nodes is joined, so a string split into formatted runs comes back whole.
inline std::string xmlText(xmlNodePtr n) {
    xmlChar* v = xmlNodeGetContent(n);
    std::string s = v ? reinterpret_cast<char*>(v) : "";
    xmlFree(v);
    return s;
}

inline SavedSheet readSavedSheet(const std::filesystem::path& file) {
    SavedSheet out;
    unzFile z = unzOpen(file.c_str());
    if (!z) return out;
    auto parse = [&](const char* name) {
        const std::string b = zipPart(z, name);
        return xmlReadMemory(b.data(), static_cast<int>(b.size()), name, nullptr, XML_PARSE_NONET);
    };
    xmlDocPtr strings = parse("xl/sharedStrings.xml");
    xmlDocPtr styles = parse("xl/styles.xml");
    xmlDocPtr sheet = parse("xl/worksheets/sheet1.xml");
    std::vector<std::string> shared;
    if (strings)
        for (xmlNodePtr si : xmlAll(xmlDocGetRootElement(strings), "si"))
            shared.push_back(xmlText(si));
    // Built-in formats normally have no numFmt element in the file, so these are preset. An id
    // found in neither place ends up with an empty format.
    std::map<std::string, std::string> numFmts = {{"0", "General"}, {"1", "0"}, {"49", "@"}};
    std::vector<std::pair<double, bool>> fonts;
    std::vector<std::pair<std::string, int>> xfs;
    if (styles) {
        xmlNodePtr root = xmlDocGetRootElement(styles);
        for (xmlNodePtr f : xmlAll(root, "numFmt"))
            numFmts[xmlProp(f, "numFmtId")] = xmlProp(f, "formatCode");
        // The position in this list is the fontId that the cell formats use; a font without a size
        // counts as 11.
        for (xmlNodePtr f : xmlAll(root, "font")) {
            auto sz = xmlAll(f->children, "sz");
            fonts.emplace_back(sz.empty() ? 11 : std::stod(xmlProp(sz[0], "val")),
                               !xmlAll(f->children, "b").empty());
        }
        for (xmlNodePtr x : xmlAll(root, "cellXfs")) {
            // Only direct children are taken, since a cell's style index counts these. Searching
            // the whole tree for "xf" would also find those of cellStyleXfs and shift the indexes.
            for (xmlNodePtr xf = x->children; xf; xf = xf->next) {
                if (xf->type != XML_ELEMENT_NODE) continue;
                xfs.emplace_back(numFmts[xmlProp(xf, "numFmtId")],
                                 std::stoi(xmlProp(xf, "fontId")));
            }
        }
    }
    if (sheet) {
        xmlNodePtr root = xmlDocGetRootElement(sheet);
        for (xmlNodePtr c : xmlAll(root, "c")) {
            const std::string r = xmlProp(c, "r"), t = xmlProp(c, "t");
            auto v = xmlAll(c->children, "v");
            // Type "s" means that the value is an index: 4 stands for shared[4]. Other values are
            // kept as written, and at() throws on an index outside the list.
            if (!v.empty())
                out.values[r] = t == "s" ? shared.at(std::stoul(xmlText(v[0]))) : xmlText(v[0]);
            const std::string s = xmlProp(c, "s");
            if (!s.empty()) {
                // A cell with s="2" takes xfs[2]; if that holds "@" and 1, its format is "@" and
                // its font fonts[1].
                out.formats[r] = xfs.at(std::stoul(s)).first;
                out.fonts[r] = fonts.at(xfs.at(std::stoul(s)).second);
            }
        }
        for (xmlNodePtr m : xmlAll(root, "mergeCell")) out.merges.push_back(xmlProp(m, "ref"));
        // Rows that state no height are left out.
        for (xmlNodePtr row : xmlAll(root, "row"))
            if (!xmlProp(row, "ht").empty())
                out.rowHeights[std::stoi(xmlProp(row, "r"))] = std::stod(xmlProp(row, "ht"));
        // One element can cover several columns, and its width is filed under the first: for
        // columns 2 to 4 the key is 2.
        for (xmlNodePtr col : xmlAll(root, "col"))
            out.columnWidths[std::stoi(xmlProp(col, "min"))] = std::stod(xmlProp(col, "width"));
    }
    for (xmlDocPtr d : {strings, styles, sheet})
        if (d) xmlFreeDoc(d);
    unzClose(z);
    return out;
}

}  // namespace tqtestxlsx
