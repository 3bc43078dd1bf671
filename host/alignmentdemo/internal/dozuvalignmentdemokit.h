#pragma once
// What the alignments module's demonstrations share: the style they draw
// alignments with, and adding what they made to model space.
#include <cstdint>
#include <string>

#include "host/demokit/dozuvdemotable.h"
#include "tqalignmentobjects/tqagstylemanager.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmentstyle.h"
#include "zrx/db.h"
#include "zrx/db/zdbobjectpointer.h"

namespace dozuv {

inline constexpr const wchar_t* kAlignmentDemoStyleName = L"Демонстрация";

// The demonstrations' style, made beside the standard one in the drawing's
// alignment styles: the components' colours (straights white on dark,
// curves red, clothoids blue, arrows green, extensions grey, crosses
// magenta), the crosses shown. Null, with the error said, when the drawing
// cannot take it.
inline ZcDbObjectId alignmentDemoStyle(ZcDbDatabase* db, std::wstring& error) {
    // A drawing opened before the module was loaded has no branch yet.
    if (TqAgStyleManager::alignmentRoot(db).isNull() && !TqAgStyleManager::createDatabase(db)) {
        error = L"the drawing's alignment styles could not be made";
        return ZcDbObjectId::kNull;
    }
    ZcDbObjectId id =
        TqAgStyleManager::styleByName(TqAg::kStyleAlignment, kAlignmentDemoStyleName, db);
    if (id.isNull())
        id = TqAgStyleManager::createDefault(TqAg::kStyleAlignment, kAlignmentDemoStyleName, db);
    ZcDbObjectPointer<TqDbAlignmentStyle> style(id, ZcDb::kForWrite);
    if (style.openStatus() != Zcad::eOk) {
        error = L"the demonstration's style could not be made";
        return ZcDbObjectId::kNull;
    }
    const std::uint16_t colours[] = {7, 1, 5, 3, 3, 8, 6, 7};
    for (int i = 0; i < TqDbAlignmentStyle::kComponentCount; ++i) {
        ZcCmColor colour;
        colour.setColorIndex(colours[i]);
        style->displayStyle2dAt(i)->setColor(colour);
    }
    style->display2dPI()->setVisible(true);
    return id;
}

// The entity appended to model space and closed; false (and the entity
// deleted) when model space refuses it.
inline bool appendAlignmentDemoEntity(ZcDbDatabase* db, ZcDbEntity* entity,
                                      ZcDbObjectId* id = nullptr) {
    ZcDbObjectPointer<ZcDbBlockTableRecord> ms(db->modelSpaceId(), ZcDb::kForWrite);
    ZcDbObjectId made;
    if (ms.openStatus() != Zcad::eOk || ms->appendZcDbEntity(made, entity) != Zcad::eOk) {
        delete entity;
        return false;
    }
    entity->close();
    if (id) *id = made;
    return true;
}

// An alignment named `name` with the demonstration style and the plan
// `build` makes (false: `buildError`), added to model space: its id, or
// the null id with the run's error set.
template <class Build>
ZcDbObjectId addAlignmentDemo(DemoRun& run, const wchar_t* name, Build build,
                              const wchar_t* buildError) {
    ZcDbDatabase* db = run.db;
    const ZcDbObjectId styleId = alignmentDemoStyle(db, run.error);
    if (styleId.isNull()) return ZcDbObjectId();
    auto* alignment = new TqDbAlignment();
    if (!build(alignment->plan())) {
        delete alignment;
        run.error = buildError;
        return ZcDbObjectId();
    }
    alignment->setName(name);
    alignment->setStyleId(styleId);
    ZcDbObjectId id;
    if (!appendAlignmentDemoEntity(db, alignment, &id)) {
        run.error = L"model space refused the alignment";
        return ZcDbObjectId();
    }
    return id;
}

}  // namespace dozuv
