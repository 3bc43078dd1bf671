// A section view leaving and rejoining its sample line and the cross
// sections of the line (erase, unerase, re-linking after a copy), with its
// label entities erased and unerased along.
#include "tqsectionobjects/tqdbcrosssection.h"
#include "tqsectionobjects/tqdbsampleline.h"
#include "tqsectionobjects/tqdbsectionview.h"
#include "tqsectionobjects/tqdbsectionviewgroup.h"
#include "tqsectionobjects/tqrssectionviewlabelset.h"
#include "tqsectionobjects/tqscobjectsapp.h"
#include "tqstyles/tqdblabel.h"
#include "tqutilities/tqutsymboltables.h"
#include "zrx/db/zdbobjectpointer.h"

namespace {

// Keeps the links between a section view, its sample line, that line's cross sections and its view
// group in step while the view is erased, unerased or re-linked. subErase lets the base view
// change state first, then either takes the view's id out of those objects or, on unerase, calls
// updateReferences to put it back. Both paths copy the section ids from the line before
// svEachSection opens the sections one by one. Application-wide reactor switches are turned off
// around these writes and set again afterwards.
void svSetSwitch(TqSc::ReactorSwitch which, bool on) {
    if (TqScObjectsApp* app = tqscGetApplication()) app->setSwitch(which, on);
}

// Without an application object the switch counts as on, so a caller that saves and restores it
// gets true.
bool svSwitch(TqSc::ReactorSwitch which) {
    const TqScObjectsApp* app = tqscGetApplication();
    return !app || app->isSwitchOn(which);
}

// Each cross section of the list, open for write, with the section switch
// off meanwhile and then `after`.
template <class Change>
void svEachSection(const ZcDbObjectIdArray& sections, bool after, Change&& change) {
    svSetSwitch(TqSc::kSwitchSection, false);
    for (int i = 0; i < sections.length(); ++i) {
        TqDbCrossSection* section = nullptr;
        if (zcdbOpenObject(section, sections[i], ZcDb::kForWrite) != Zcad::eOk || !section)
            continue;
        change(*section);
        section->close();
    }
    svSetSwitch(TqSc::kSwitchSection, after);
}

// A copy of the ids lets the line be closed before its sections are opened for write.
ZcDbObjectIdArray svSectionIds(const TqDbSampleLine& line) {
    ZcDbObjectIdArray ids;
    for (int i = 0; i < line.sectionCount(); ++i) ids.append(line.sectionAt(i));
    return ids;
}

}  // namespace

Zcad::ErrorStatus TqDbSectionView::subErase(bool erasing) {
    if (isUndoing()) return Zcad::eOk;
    // A view whose line cannot change stays as it is: tested before anything
    // is erased.
    if (tqdbIsEntityLayerLocked(m_sampleLineId)) return Zcad::eOnLockedLayer;
    const Zcad::ErrorStatus es = TqDbBaseView::subErase(erasing);
    if (es != Zcad::eOk) return es;

    // When the line itself is erasing the view, the line and its sections are left alone here.
    if (!isParentForErase() || idParenForErase() != m_sampleLineId) {
        if (erasing) {
            svSetSwitch(TqSc::kSwitchLine, false);
            TqDbSampleLine* line = nullptr;
            if (zcdbOpenObject(line, m_sampleLineId, ZcDb::kForWrite) == Zcad::eOk && line) {
                line->viewRemove(objectId());
                const ZcDbObjectIdArray sections = svSectionIds(*line);
                line->close();
                svEachSection(sections, true, [&](TqDbCrossSection& section) {
                    section.overrideRemoveAt(objectId());
                });
            }
            svSetSwitch(TqSc::kSwitchLine, true);
        } else {
            // Unerased, the view takes its place back in its line and sections.
            updateReferences(nullptr, nullptr);
        }
    }

    // Unerase needs no branch here, because updateReferences also appends the view to its group.
    if (erasing && !m_sectionViewGroupId.isNull() &&
        (!isParentForErase() || idParenForErase() != m_sectionViewGroupId)) {
        ZcDbObjectPointer<TqDbSectionViewGroup> group(m_sectionViewGroupId, ZcDb::kForWrite);
        if (group.openStatus() == Zcad::eOk) group->viewRemove(objectId());
    }

    for (int i = 0; i < m_labelSet->count(); ++i) {
        TqDbLabel* label = nullptr;
        // The last argument opens erased labels too; without it an unerase could not reach the
        // labels erased with the view.
        if (zcdbOpenObject(label, m_labelSet->at(i), ZcDb::kForWrite, true) != Zcad::eOk || !label)
            continue;
        // The flag is up only during this one erase call, marking it as coming from the view.
        label->setEraseByOwner(true);
        label->erase(erasing);
        label->setEraseByOwner(false);
        label->close();
    }
    return Zcad::eOk;
}

// A line or group passed in must already be open for write and stays open; a null one is opened
// here through the stored id. The result is false only when the line cannot be opened, and then
// neither group nor sections are touched.
bool TqDbSectionView::updateReferences(TqDbSampleLine* line, TqDbSectionViewGroup* group) {
    ZcDbObjectIdArray sections;
    if (line) {
        sections = svSectionIds(*line);
        line->viewAppend(objectId());
    } else {
        TqDbSampleLine* opened = nullptr;
        if (zcdbOpenObject(opened, m_sampleLineId, ZcDb::kForWrite) != Zcad::eOk || !opened)
            return false;
        // The previous state is saved, so a caller that had already turned the switch off finds it
        // still off.
        const bool saved = svSwitch(TqSc::kSwitchLine);
        svSetSwitch(TqSc::kSwitchLine, false);
        sections = svSectionIds(*opened);
        opened->viewAppend(objectId());
        opened->close();
        svSetSwitch(TqSc::kSwitchLine, saved);
    }
    if (group) {
        group->viewAppend(objectId());
    } else if (!m_sectionViewGroupId.isNull()) {
        ZcDbObjectPointer<TqDbSectionViewGroup> opened(m_sectionViewGroupId, ZcDb::kForWrite);
        if (opened.openStatus() == Zcad::eOk) opened->viewAppend(objectId());
    }
    const bool saved = svSwitch(TqSc::kSwitchSection);
    svEachSection(sections, saved,
                  [&](TqDbCrossSection& section) { section.overrideAppend(objectId()); });
    return true;
}
