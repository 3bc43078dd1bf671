#pragma once
// What the tests of the volume computation and the module's reactor share:
// the volumes module loaded with a new drawing current and the module's
// reactor attached to it, a straight alignment with its sections
// container, sample lines on it, a group of them, material sets and
// computation objects.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "tqvolumeobjects/tqdbvolumecomputematerials.h"
#include "tqvolumeobjects/tqvldatabasereactor.h"
#include "vltesting.h"
#include "zrx/db.h"

class TqDbVolumeMaterialSet;

namespace vltest {

// The computation with its protected steps open to the tests.
class OpenComputation : public TqDbVolumeComputeMaterials {
public:
    using TqDbVolumeComputeMaterials::clearMaterials;
    using TqDbVolumeComputeMaterials::update;
};

// A set of that name with materials of those names (type 0, no criteria).
TqDbVolumeMaterialSet* makeSet(const wchar_t* name,
                               std::initializer_list<const wchar_t*> materials);

struct VolumeDrawing : tqvltest::LoadedVolumes {
    void SetUp() override;
    void TearDown() override;

    // A sample line at the station, entered in the container.
    ZcDbObjectId addLine(double station);
    // A group of the sample lines, entered in the container.
    ZcDbObjectId addGroup(const std::vector<ZcDbObjectId>& lines);
    // A computation on the alignment with the sets (taken), in the drawing.
    ZcDbObjectId addComputation(std::initializer_list<TqDbVolumeMaterialSet*> sets,
                                const ZcDbObjectId& alignment);
    ZcDbObjectId addComputation(std::initializer_list<TqDbVolumeMaterialSet*> sets) {
        return addComputation(sets, alignmentId);
    }
    // `create(group)` on the computation, opened for write.
    void create(const ZcDbObjectId& computation, const ZcDbObjectId& group);
    // The computation's list of sections, and a sample line's.
    std::vector<ZcDbObjectId> sectionsOf(const ZcDbObjectId& computation);
    std::vector<ZcDbObjectId> sectionsOnLine(const ZcDbObjectId& line);
    // Whether the object is erased (it opens only as an erased one).
    bool isErased(const ZcDbObjectId& id);

    ZcDbObjectId alignmentId, sectionsId;
};

}  // namespace vltest
