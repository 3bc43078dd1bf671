#pragma once
// What the alignments module's demonstrations share: the style they draw
// alignments with, and adding what they made to model space.
#include <cstdint>

#include "host/demokit/dozuvdemotable.h"
#include "tqalignmentobjects/tqdbalignment.h"
#include "tqalignmentobjects/tqdbalignmentstyle.h"
#include "zrx/db.h"

namespace dozuv {

// The components' colours (straights white on dark, curves red, clothoids
// blue, arrows green, extensions grey, crosses magenta), crosses shown.
inline TqDbAlignmentStyle* newAlignmentDemoStyle() {
    auto* style = new TqDbAlignmentStyle();
    style->setName(L"Стандартный");
    const std::uint16_t colours[] = {7, 1, 5, 3, 3, 8, 6, 7};
    for (int i = 0; i < TqDbAlignmentStyle::kComponentCount; ++i) {
        ZcCmColor colour;
        colour.setColorIndex(colours[i]);
        style->displayStyle2dAt(i)->setColor(colour);
    }
    style->display2dPI()->setVisible(true);
    return style;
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
    ZcDbObjectId styleId;
    TqDbAlignmentStyle* style = newAlignmentDemoStyle();
    if (db->addZcDbObject(styleId, style) != Zcad::eOk) {
        delete style;
        run.error = L"the style could not be added";
        return ZcDbObjectId();
    }
    style->close();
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
