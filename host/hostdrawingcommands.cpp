#include "host/hostdrawingcommands.h"

#include <filesystem>

#include "host/hostsession.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/ed.h"

namespace dozuv {

namespace {

bool needDocument(HostSession& s, ZcApDocument*& doc) {
    doc = zcDocManager->curDocument();
    if (!doc) s.print(L"Error: no drawing is open\n");
    return doc != nullptr;
}

std::wstring statusText(Zcad::ErrorStatus es) {
    return std::to_wstring(int(es)) + L" (" + zcadErrorStatusText(es) + L")";
}

// One line per entity of model space: class, handle and layer.
void listModelSpace(HostSession& s, ZcDbDatabase* db) {
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForRead);
    if (ms.openStatus() != Zcad::eOk) {
        s.print(L"Error: model space cannot be opened: " + statusText(ms.openStatus()) + L"\n");
        return;
    }
    std::vector<ZcDbObjectId> ids = ms->entityIds();
    s.print(L"Model space: " + std::to_wstring(ids.size()) + L" object(s)\n");
    for (const ZcDbObjectId& id : ids) {
        ZcDbObjectPointer<ZcDbEntity> ent(id, ZcDb::kForRead);
        if (ent.openStatus() != Zcad::eOk) {
            s.print(L"  " + id.handle().text() + L" cannot be opened: " +
                    statusText(ent.openStatus()) + L"\n");
            continue;
        }
        std::wstring cls = ent->isA()->name();
        if (auto* proxy = ZcDbProxyEntity::cast(ent.object()))
            cls = std::wstring(L"proxy of ") + proxy->originalClassName();
        s.print(L"  " + cls + L" handle " + id.handle().text() + L" layer \"" + ent->layer() +
                L"\"\n");
    }
}

}  // namespace

void registerDrawingCommands(HostSession& session) {
    session.addHostCommand(L"NEW", L"NEW - create a drawing and make it current",
                           [](HostSession& s, const auto& a) {
                               if (a.size() != 1) {
                                   s.print(L"Error: NEW takes no arguments\n");
                                   return false;
                               }
                               ZcApDocument* doc = nullptr;
                               zcDocManager->newDocument(doc);
                               s.print(std::wstring(L"New drawing ") + doc->docTitle() + L"\n");
                               return true;
                           });
    session.addHostCommand(
        L"OPEN", L"OPEN <file> - open a drawing file of the output folder",
        [](HostSession& s, const auto& a) {
            std::filesystem::path path;
            if (a.size() != 2) {
                s.print(L"Error: OPEN takes one drawing file name\n");
                return false;
            }
            if (!s.outputPath(a[1], path)) return false;
            ZcApDocument* doc = nullptr;
            Zcad::ErrorStatus es = zcDocManager->openDocument(path.wstring().c_str(), doc);
            if (es != Zcad::eOk) {
                s.print(L"Error: cannot open " + a[1] + L": " + zcDocManager->lastError() + L"\n");
                return false;
            }
            s.print(L"Opened " + a[1] + L"\n");
            return true;
        });
    session.addHostCommand(
        L"SAVE", L"SAVE <file> - save the current drawing into the output folder",
        [](HostSession& s, const auto& a) {
            std::filesystem::path path;
            ZcApDocument* doc = nullptr;
            if (a.size() != 2) {
                s.print(L"Error: SAVE takes one drawing file name\n");
                return false;
            }
            if (!s.outputPath(a[1], path) || !needDocument(s, doc)) return false;
            Zcad::ErrorStatus es = zcDocManager->saveDocument(doc, path.wstring().c_str());
            if (es != Zcad::eOk) {
                s.print(L"Error: cannot save " + a[1] + L": " + zcDocManager->lastError() + L"\n");
                return false;
            }
            s.print(L"Saved " + a[1] + L"\n");
            return true;
        });
    session.addHostCommand(L"CLOSE", L"CLOSE - close the current drawing",
                           [](HostSession& s, const auto&) {
                               ZcApDocument* doc = nullptr;
                               if (!needDocument(s, doc)) return false;
                               std::wstring title = doc->docTitle();
                               zcDocManager->closeDocument(doc);
                               s.print(L"Closed " + title + L"\n");
                               return true;
                           });
    session.addHostCommand(L"LIST", L"LIST - list the objects of model space",
                           [](HostSession& s, const auto&) {
                               ZcApDocument* doc = nullptr;
                               if (!needDocument(s, doc)) return false;
                               listModelSpace(s, doc->database());
                               return true;
                           });
    session.addHostCommand(L"LAYER", L"LAYER <name> - add a layer and make it current",
                           [](HostSession& s, const auto& a) {
                               ZcApDocument* doc = nullptr;
                               if (a.size() != 2) {
                                   s.print(L"Error: LAYER takes one layer name\n");
                                   return false;
                               }
                               if (!needDocument(s, doc)) return false;
                               ZcDbDatabase* db = doc->database();
                               ZcDbObjectPointer<ZcDbLayerTable> layers(db->layerTableId(),
                                                                        ZcDb::kForWrite);
                               ZcDbObjectId id;
                               if (layers->getAt(a[1].c_str(), id) != Zcad::eOk) {
                                   auto* rec = new ZcDbLayerTableRecord();
                                   Zcad::ErrorStatus es = rec->setName(a[1].c_str());
                                   if (es == Zcad::eOk) es = layers->add(id, rec);
                                   if (es != Zcad::eOk) {
                                       delete rec;
                                       s.print(L"Error: cannot add layer \"" + a[1] + L"\": " +
                                               statusText(es) + L"\n");
                                       return false;
                                   }
                                   rec->close();
                               }
                               layers.close();
                               db->setClayer(id);
                               s.print(L"Current layer \"" + a[1] + L"\"\n");
                               return true;
                           });
    session.addHostCommand(L"LAYERS", L"LAYERS - list the layers", [](HostSession& s, const auto&) {
        ZcApDocument* doc = nullptr;
        if (!needDocument(s, doc)) return false;
        ZcDbObjectPointer<ZcDbLayerTable> layers(doc->database()->layerTableId(), ZcDb::kForRead);
        for (const ZcDbObjectId& id : layers->recordIds()) {
            ZcDbObjectPointer<ZcDbLayerTableRecord> rec(
                id, ZcDb::kForRead);  // erased layers do not open
            if (rec.openStatus() == Zcad::eOk) s.print(L"  " + rec->name() + L"\n");
        }
        return true;
    });
    session.addHostCommand(L"UNDO",
                           L"UNDO [n] | _C _N | _A - undo the last commands; control recording",
                           [](HostSession& s, const auto& a) {
                               ZcApDocument* doc = nullptr;
                               if (!needDocument(s, doc)) return false;
                               ZcDbDatabase* db = doc->database();
                               // "_C _N": control, none: history cleared, recording off; "_A": all,
                               // on again.
                               for (std::size_t i = 1; i < a.size(); ++i) {
                                   std::wstring opt = a[i];
                                   if (opt == L"_C" && i + 1 < a.size() && a[i + 1] == L"_N") {
                                       db->clearUndoHistory();
                                       db->disableUndoRecording(true);
                                       ++i;
                                   } else if (opt == L"_A") {
                                       db->disableUndoRecording(false);
                                   } else if (opt == L"_UNDO") {
                                       continue;
                                   } else {
                                       int n = 0;
                                       for (wchar_t c : opt)
                                           n = c >= L'0' && c <= L'9' ? n * 10 + (c - L'0') : -1;
                                       if (n <= 0) {
                                           s.print(L"Error: UNDO: unknown option " + opt + L"\n");
                                           return false;
                                       }
                                       for (int k = 0; k < n; ++k)
                                           if (db->undoLastGroup() != Zcad::eOk) break;
                                   }
                               }
                               if (a.size() == 1 && db->undoLastGroup() != Zcad::eOk)
                                   s.print(L"Nothing to undo\n");
                               return true;
                           });
}

}  // namespace dozuv
