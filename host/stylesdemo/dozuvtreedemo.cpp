/*
 * Lists, extends and stamps the style data that a drawing keeps under the root dictionary
 * "VELMORA". The demonstrations find their starting objects through rootEntry, which hands back an
 * id rather than an open object, so each caller chooses its own open mode. The tree listing then
 * descends through listNode, the style demonstration adds one marker style to "Styles", and the
 * version demonstration reads or rewrites the "DRAWING_VERSION" record. Objects are closed as soon
 * as their data has been used, mostly by scope, so that a later open of the same object is not
 * blocked.
 */
#include "dozuvstylesdemo.h"

#include "dozuvdemomodelspace.h"
#include "tqstyles/tqdbmarkerstyle.h"
#include "tqstyles/tqdbstyleobject.h"
#include "tqstyles/tqdbtreenode.h"
#include "tqstyles/tqstfunctions.h"
#include "zrx/ap.h"
#include "zrx/db.h"
#include "zrx/db/zdbxrecord.h"

namespace {

// Two lookups in a row: the root in the named objects dictionary, then the key in the root. The id
// starts out null and is returned that way when the root is absent or cannot be opened, so callers
// test isNull or let their own open fail.
ZcDbObjectId rootEntry(ZcDbDatabase* db, const wchar_t* key) {
    ZcDbObjectId rootId, id;
    {
        ZcDbObjectPointer<ZcDbDictionary> named(db->namedObjectsDictionaryId(), ZcDb::kForRead);
        if (named.openStatus() != Zcad::eOk || named->getAt(L"VELMORA", rootId) != Zcad::eOk)
            return id;
    }
    ZcDbObjectPointer<ZcDbDictionary> root(rootId, ZcDb::kForRead);
    if (root.openStatus() == Zcad::eOk) root->getAt(key, id);
    return id;
}

// One line per entry of the node, nested nodes below their entry.
int listNode(const ZcDbObjectId& id, const std::wstring& indent,
             std::vector<std::wstring>* report) {
    ZcDbObjectPointer<TqDbTreeNode> node(id, ZcDb::kForRead);
    // The pointer is typed, so a null id or an object of another class fails here and counts as 0
    // nodes.
    if (node.openStatus() != Zcad::eOk) return 0;
    // The result counts nodes, this one included, and not entries. A node holding one style and
    // one subnode with three styles returns 2 but reports five lines.
    int listed = 1;
    for (int i = 0; i < node->count(); ++i) {
        CString key;
        ZcDbObjectId child;
        node->at(i, key, child);
        std::wstring line = indent + L"\"" + key.GetString() + L"\"";
        // The flag carries the finding out of the inner scope, where the child is closed before
        // the recursion opens it again.
        bool nested = false;
        {
            ZcDbObjectPointer<ZcDbObject> object(child, ZcDb::kForRead);
            if (object.openStatus() != Zcad::eOk) {
                line += L" (cannot be opened)";
            } else if (auto* sub = TqDbTreeNode::cast(object.object())) {
                line += L": node \"" + std::wstring(sub->caption().GetString()) + L"\", mark " +
                        std::to_wstring(sub->data());
                nested = true;
            } else if (auto* style = TqDbStyleObject::cast(object.object())) {
                line += L": " + std::wstring(object->isA()->name()) + L" \"" +
                        style->name().GetString() + L"\"";
            } else {
                line += L": " + std::wstring(object->isA()->name());
            }
        }
        report->push_back(line);
        if (nested) listed += listNode(child, indent + L"  ", report);
    }
    return listed;
}

}  // namespace

DOZUV_DEMO_ENTRY(dozuvStylesTreeDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    ZcApDocument* doc = tqstGetDocument(db);
    const int version = tqstDrawingVersion(doc);
    // Either entry is enough to go on. Only when both are absent is the root reported as missing.
    if (rootEntry(db, L"DRAWING_VERSION").isNull() && rootEntry(db, L"Objects").isNull()) {
        run.report.push_back(L"  the drawing has no root \"VELMORA\"");
        return -1;
    }
    run.report.push_back(L"  data version " + std::to_wstring(version) +
                         (tqstIsDrawingValid(doc) ? L", usable" : L", not usable by this build"));
    int listed = 0;
    if (!run.args.empty()) {
        // One branch of "Styles", the style tree of a module.
        ZcDbObjectPointer<TqDbTreeNode> styles(rootEntry(db, L"Styles"), ZcDb::kForRead);
        ZcDbObjectId branchId;
        if (styles.openStatus() != Zcad::eOk ||
            !styles->at(CString(run.args[0].c_str()), branchId)) {
            run.error = L"\"Styles\" has no branch \"" + run.args[0] + L"\"";
            return -1;
        }
        styles.close();
        // A branch that exists but is not a tree node fails this typed open, which gives it a
        // different message from a key that was not found.
        ZcDbObjectPointer<TqDbTreeNode> branch(branchId, ZcDb::kForRead);
        if (branch.openStatus() != Zcad::eOk) {
            run.error = L"the branch \"" + run.args[0] + L"\" is no node";
            return -1;
        }
        run.report.push_back(L"  Styles/\"" + run.args[0] + L"\": node \"" +
                             branch->caption().GetString() + L"\", mark " +
                             std::to_wstring(branch->data()));
        branch.close();
        // The branch itself is part of the count, so a branch without subnodes returns 1.
        return listNode(branchId, L"    ", &run.report);
    }
    for (const wchar_t* key : {L"Objects", L"Documents", L"Styles"}) {
        const ZcDbObjectId id = rootEntry(db, key);
        ZcDbObjectPointer<TqDbTreeNode> node(id, ZcDb::kForRead);
        if (node.openStatus() != Zcad::eOk) {
            // A missing top node is reported and skipped, and the other ones are still listed.
            run.report.push_back(L"  " + std::wstring(key) + L": missing");
            continue;
        }
        run.report.push_back(
            L"  " + std::wstring(key) + L": node \"" + node->caption().GetString() + L"\", mark " +
            std::to_wstring(node->data()) + L", " + std::to_wstring(node->count()) + L" entr" +
            (node->count() == 1 ? L"y" : L"ies"));
        node.close();
        listed += listNode(id, L"    ", &run.report);
    }
    return listed;
}

DOZUV_DEMO_ENTRY(dozuvStyleAddDemo) {
    ZcDbDatabase* db = run.db;
    if (!db || run.args.size() != 2) return -1;
    const ZcDbObjectId stylesId = rootEntry(db, L"Styles");
    ZcDbObjectPointer<TqDbTreeNode> styles(stylesId, ZcDb::kForWrite);
    if (styles.openStatus() != Zcad::eOk) {
        run.report.push_back(L"  the drawing has no node \"Styles\"");
        return -1;
    }
    const CString key(run.args[0].c_str());
    // The key is tested before the style is created, so a refusal leaves nothing to undo.
    if (styles->isKeyExist(key)) {
        run.report.push_back(L"  the key \"" + run.args[0] + L"\" is taken");
        return -1;
    }
    auto* style = new TqDbMarkerStyle();
    style->setName(run.args[1].c_str());
    ZcDbObjectId id;
    // The style joins the database first because the node refers to it by id. Until that succeeds
    // it is owned here and must be deleted on failure; afterwards it is only closed.
    if (db->addZcDbObject(id, style) != Zcad::eOk) {
        delete style;
        return -1;
    }
    style->close();
    // The style is in the database by now, so if the node rejects the entry it is reopened and
    // erased, or it would stay behind with nothing in the tree pointing to it. That reopening for
    // write needs the close above.
    if (styles->setAt(key, id, true) < 0) {
        ZcDbObjectPointer<ZcDbObject> orphan(id, ZcDb::kForWrite);
        if (orphan.openStatus() == Zcad::eOk) orphan->erase();
        return -1;
    }
    run.report.push_back(L"  marker style \"" + run.args[1] + L"\" under the key \"" + run.args[0] +
                         L"\"");
    return 1;
}

DOZUV_DEMO_ENTRY(dozuvDrawingVersionDemo) {
    ZcDbDatabase* db = run.db;
    if (!db) return -1;
    int set = 0;
    if (!run.args.empty()) {
        const std::wstring& text = run.args[0];
        std::size_t used = 0;
        long long value = 0;
        try {
            // stoll throws when there are no digits or the number overflows, which leaves used at
            // 0. For "43x" used is 2 against a length of 3, so trailing characters are refused
            // too.
            value = std::stoll(text, &used);
        } catch (...) {
            used = 0;
        }
        if (used == 0 || used != text.size() || value < INT32_MIN || value > INT32_MAX) {
            run.report.push_back(L"  \"" + text + L"\" is no 32-bit integer");
            return -1;
        }
        // The record has to exist already, as it is not created here. It closes at the end of this
        // block, before the version is queried again for the report.
        ZcDbObjectPointer<ZcDbXrecord> record(rootEntry(db, L"DRAWING_VERSION"), ZcDb::kForWrite);
        if (record.openStatus() != Zcad::eOk) {
            run.report.push_back(L"  the drawing has no record \"DRAWING_VERSION\"");
            return -1;
        }
        // Group code 90 holds a 32-bit integer, which is why the range was checked before the
        // cast. The final 0 ends the argument list, and the chain built here is also released
        // here.
        resbuf* data = zcutBuildList(90, static_cast<int>(value), 0);
        record->setFromRbChain(data);
        zcutRelRb(data);
        set = 1;
    }
    ZcApDocument* doc = tqstGetDocument(db);
    run.report.push_back(L"  data version " + std::to_wstring(tqstDrawingVersion(doc)) +
                         (tqstIsDrawingValid(doc) ? L", usable: a save stamps it 43"
                                                  : L", not usable: a save leaves it"));
    // 1 when a version was written, 0 when it was only read.
    return set;
}
