/*
 * Writes two documents from a drawing, a workbook of the model space entities and an XML list of
 * the layers, and reads each back to report what the file holds. Both entry points go through
 * runDocumentDemo, which converts the output path, calls the writer and turns a negative result
 * into run.error. The workbook writer first collects and sorts its rows, then fills and saves the
 * sheet, and opens the file again only after the writing document is gone. The XML writer keeps
 * its COM objects inside a try block so that they are released before COM is shut down.
 */
#include "dozuvworkbookdemo.h"

#include <algorithm>
#include <cstdint>

#include "tqutilities/tqutexceldocument.h"
#include "tqutilities/tqutxmldocument.h"
#include "wincore/codepage.h"
#include "wincore/textcase.h"
#include "zrx/db.h"

namespace {

// Makes a copy of its own, so the result outlives the temporary CString that the document calls
// return.
std::wstring workbookStr(const CString& text) {
    return static_cast<const wchar_t*>(text);
}

// The handle is kept twice: as text for the cell and as a number for sorting.
struct Row {
    std::wstring cls, layer, handle;
    std::uint64_t handleValue = 0;
};

// Copies what the report needs, so the rows stay valid after the entities are closed. Entities
// that do not open are left out, and a model space that does not open gives an empty list, the
// same as an empty drawing.
std::vector<Row> modelSpaceRows(ZcDbDatabase* db) {
    std::vector<Row> rows;
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForRead);
    if (ms.openStatus() != Zcad::eOk) return rows;
    for (const ZcDbObjectId& id : ms->entityIds()) {
        ZcDbObjectPointer<ZcDbEntity> ent(id, ZcDb::kForRead);
        if (ent.openStatus() != Zcad::eOk) continue;
        rows.push_back({ent->isA()->name(), ent->layer(), id.handle().text(), id.handle().value()});
    }
    // By class, then by handle as the hexadecimal number it is: as texts
    // "1CF" would come before "1D".
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        const int byClass = wc::compareNoCase(a.cls, b.cls);
        // The handle decides only between equal class names: 1D is 29 and 1CF is 463, so 1D comes
        // first.
        return byClass != 0 ? byClass < 0 : a.handleValue < b.handleValue;
    });
    return rows;
}

}  // namespace

namespace {

// Returns the number of data rows, so 0 is a success: a workbook with only the title and header.
int writeWorkbookDemo(ZcDbDatabase* db, const std::wstring* path,
                      std::vector<std::wstring>* report) {
    if (!db || !path || !report) return -1;
    const std::vector<Row> rows = modelSpaceRows(db);
    const CString file = path->c_str();
    // Stays -1 until the save succeeds, which is how the code after the block tells a failed save
    // from an empty list.
    int written = -1;
    {
        TqUtExcelDocument doc;
        if (!doc.init(0, file, L"Объекты", L"")) {
            report->push_back(L"  the workbook server did not start");
            doc.unInitialize();
            return -1;
        }
        doc.setStartRow(2);
        doc.setStartColumn(2);
        doc.setTextString(0, 0, L"Объекты пространства модели", 0);
        doc.mergeCells(0, 0, 0, 2);
        doc.formatAsTitle(-1, -1, -1, -1);
        const wchar_t* header[] = {L"Класс", L"Слой", L"Дескриптор"};
        for (int k = 0; k < 3; ++k) doc.setTextString(1, k, header[k], 0);
        doc.formatAsHeader(1, 0, -1, 2);
        // Class names, layer names and handles are texts: a handle "1E3" or a
        // layer "50" fitted to a number would become 1000 or 50 and lose its
        // place among the others.
        if (!rows.empty()) doc.setDataType(2, static_cast<int>(rows.size()) - 1, 2);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Row 0 holds the title and row 1 the header, so the first object goes to row 2.
            const int r = static_cast<int>(i) + 2;
            doc.setTextString(r, 0, rows[i].cls.c_str(), 0);
            doc.setTextString(r, 1, rows[i].layer.c_str(), 0);
            doc.setTextString(r, 2, rows[i].handle.c_str(), 0);
            doc.formatAsData(ZcDb::kMiddleLeft, r, 0, -1, 2);
        }
        doc.autoFit();
        if (doc.save(L"", 1)) written = static_cast<int>(rows.size());
        doc.quit();
        doc.unInitialize();
    }
    if (written < 0) {
        report->push_back(L"  the workbook could not be saved");
        return -1;
    }
    TqUtExcelDocument again;
    // The sheet name differs from the one written only in the case of its first letter; Excel
    // sheet names ignore case.
    if (!again.init(1, file, L"объекты", L"")) {
        again.unInitialize();
        return -1;
    }
    // The same start as in writing, so that the same indices lead to the same cells.
    again.setStartRow(2);
    again.setStartColumn(2);
    report->push_back(L"  " + workbookStr(again.getTextString(0, 0)));
    // Reads the header and at most five objects: with 3 written r runs from 1 to 4, with 20 from 1
    // to 6, and with none only the header is read.
    for (int r = 1; r < 2 + std::min(written, 5); ++r)
        report->push_back(L"  " + workbookStr(again.getTextString(r, 0)) + L" | " +
                          workbookStr(again.getTextString(r, 1)) + L" | " +
                          workbookStr(again.getTextString(r, 2)));
    again.quit();
    again.unInitialize();
    return written;
}

int writeXmlDemo(ZcDbDatabase* db, const std::wstring* path, std::vector<std::wstring>* report) {
    if (!db || !path || !report) return -1;
    // Each successful call, including one that finds COM already started in this mode, needs its
    // own CoUninitialize. If the thread already runs in another mode the call fails, and COM is
    // then not ours to shut down.
    const bool own = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    int layers = -1;
    try {
        TqUtXMLDocument out;
        IXMLDOMNodePtr root = out.createNode(L"Слои", nullptr);
        ZcDbObjectPointer<ZcDbLayerTable> table(db->layerTableId(), ZcDb::kForRead);
        int count = 0;
        if (table.openStatus() == Zcad::eOk) {
            ZcDbLayerTableIterator* it = nullptr;
            if (table->newIterator(it) == Zcad::eOk && it) {
                for (; !it->done(); it->step()) {
                    ZcDbLayerTableRecord* layer = nullptr;
                    // The continue still runs step(), so a layer that does not open is passed over
                    // and not counted.
                    if (it->getRecord(layer, ZcDb::kForRead) != Zcad::eOk) continue;
                    IXMLDOMNodePtr node = out.createNode(L"Слой", root);
                    // The name is used before the layer is closed, since the pointer refers to
                    // text held by the record.
                    const ZCHAR* name = nullptr;
                    layer->getName(name);
                    out.setNodeAttribute(IXMLDOMElementPtr(node), L"имя", name ? name : L"");
                    out.setNodeAttribute(IXMLDOMElementPtr(node), L"цвет",
                                         std::to_wstring(layer->color().colorIndex()).c_str());
                    out.setNodeText(node, layer->isOff() ? L"выключен" : L"включён");
                    // The iterator hands out a plain open pointer, so the record must be closed by
                    // hand.
                    layer->close();
                    ++count;
                }
                delete it;
            }
        }
        if (out.save(path->c_str())) {
            // A second document is loaded from the file, so the layer lines show what was saved
            // and not what is still in memory. The count in the first line comes from the writing
            // loop.
            TqUtXMLDocument in;
            if (in.load(path->c_str())) {
                IXMLDOMNodePtr r = in.getRootNode();
                report->push_back(L"  " + workbookStr(in.getNodeName(r)) + L": " +
                                  std::to_wstring(count) + L" layer(s)");
                for (IXMLDOMNodePtr n = in.getFirstChildNode(r); n; n = in.getNextSibling(n))
                    report->push_back(L"  " + workbookStr(in.getNodeAttribute(n, L"имя")) +
                                      L", colour " + workbookStr(in.getNodeAttribute(n, L"цвет")) +
                                      L", " + workbookStr(in.getNodeText(n)));
                // Set only after both the save and the load have worked; otherwise the result
                // stays -1.
                layers = count;
            }
        }
    } catch (const _com_error& e) {
        report->push_back(L"  the XML server failed: " + std::wstring(e.ErrorMessage()));
    }
    // Runs after the try block has released its nodes and documents, also when a COM error was
    // caught.
    if (own) CoUninitialize();
    return layers;
}

// The document demonstrations write their file themselves; the host has
// confined its name to the output folder. Paths are UTF-8 whatever the
// process locale.
int runDocumentDemo(dozuv::DemoRun& run,
                    int (*write)(ZcDbDatabase*, const std::wstring*, std::vector<std::wstring>*)) {
    // The entry needs at least one output file: at(0) throws on an empty list.
    const std::wstring file = wc::fromUtf8(run.files.at(0).string());
    const int written = write(run.db, &file, &run.report);
    if (written < 0) run.error = run.args.at(0) + L" was not written";
    return written;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvWorkbookDemo) {
    return runDocumentDemo(run, &writeWorkbookDemo);
}

DOZUV_DEMO_ENTRY(dozuvXmlDemo) {
    return runDocumentDemo(run, &writeXmlDemo);
}
