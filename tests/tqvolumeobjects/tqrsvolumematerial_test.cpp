/*
 * Checks a material's defaults, the list of criteria it holds, copying, and filing through a dwg
 * filer. A criterion points back to its material and, through it, reports the set as owner object,
 * so the tests on ownership create their materials inside a set. Criteria are compared by pointer
 * to tell which one a lookup or removal hit. The filing test writes, rewinds and reads with one
 * filer, and the read fails once the fields run out.
 */
#include "tqvolumeobjects/tqrsvolumematerial.h"

#include "tqvolumeobjects/tqdbvolumematerialset.h"
#include "tqvolumeobjects/tqrsvolumematerialcriteria.h"
#include "vltesting.h"
#include "zrx/db/zdbdwgfiler.h"

namespace {

struct VolumeMaterial : tqvltest::LoadedVolumes {};

TEST_F(VolumeMaterial, ANewMaterialCountsEverythingOnce) {
    TqRsVolumeMaterial material;
    EXPECT_TRUE(material.name().IsEmpty());
    EXPECT_TRUE(material.styleId().isNull());
    EXPECT_EQ(material.type(), TqVl::kCriteriaCut);
    EXPECT_EQ(material.crieriaCount(), 0);
    EXPECT_EQ(material.coeffCut(), 1.0);
    EXPECT_EQ(material.coeffSlope(), 1.0);
    EXPECT_EQ(material.coeffAdditionalSlope(), 1.0);
    EXPECT_EQ(material.volumeMaterialSet(), nullptr);
    // Without a set the name is stored as given.
    material.setName(L"Песок");
    // Passing the name already held adds no suffix such as "(1)".
    material.setName(L"Песок");
    EXPECT_EQ(material.name(), CString(L"Песок"));
    material.setCoeffCut(0.5);
    // Negative values and values above one are kept as given, not clamped.
    material.setCoeffSlope(-2.0);
    material.setCoeffAdditionalSlope(3.25);
    EXPECT_EQ(material.coeffCut(), 0.5);
    EXPECT_EQ(material.coeffSlope(), -2.0);
    EXPECT_EQ(material.coeffAdditionalSlope(), 3.25);
}

TEST_F(VolumeMaterial, CriteriaAreNamedFreeIgnoringCaseAndFoundByExactName) {
    TqDbVolumeMaterialSet set;
    TqRsVolumeMaterial* material = set.materialAppend(L"Грунт");
    TqRsVolumeMaterialCriteria* first = material->addCriteria(L"Верх");
    // Without regard to case ВЕРХ collides with Верх and takes the first free suffix, (1). The
    // next Верх finds the plain name and (1) taken and becomes Верх (2). The letters asked for
    // keep their case in front of the suffix.
    TqRsVolumeMaterialCriteria* second = material->addCriteria(L"ВЕРХ");
    TqRsVolumeMaterialCriteria* third = material->addCriteria(L"Верх");
    EXPECT_EQ(first->name(), CString(L"Верх"));
    EXPECT_EQ(second->name(), CString(L"ВЕРХ (1)"));
    EXPECT_EQ(third->name(), CString(L"Верх (2)"));
    ASSERT_EQ(material->crieriaCount(), 3);
    EXPECT_EQ(material->criteriaAt(1), second);
    EXPECT_EQ(material->criteriaAt(3), nullptr);
    EXPECT_EQ(material->criteriaAt(-1), nullptr);
    EXPECT_EQ(material->criteriaAt(CString(L"Верх (2)")), third);
    // The lookup is exact and misses the lower-case text, while criteriaContains below ignores
    // case and finds it.
    EXPECT_EQ(material->criteriaAt(CString(L"верх (2)")), nullptr);
    EXPECT_TRUE(material->criteriaContains(L"верх (2)"));
    EXPECT_FALSE(material->criteriaContains(L"Низ"));
    EXPECT_EQ(material->criteriaNext(L"Низ"), CString(L"Низ"));
    // Every criterion belongs to the material and, through it, to the set.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(material->criteriaAt(i)->volumeMaterial(), material);
        EXPECT_EQ(material->criteriaAt(i)->ownerDbObject(), &set);
    }
    // A ready criterion keeps its own name: "верх" is stored without a suffix although Верх is
    // there. The result is its index, 3, and a null pointer gives -1.
    auto* given = new TqRsVolumeMaterialCriteria();
    given->setName(L"верх");
    EXPECT_EQ(material->addCriteria(given), 3);
    EXPECT_EQ(given->volumeMaterial(), material);
    EXPECT_EQ(given->ownerDbObject(), &set);
    EXPECT_EQ(material->addCriteria(static_cast<TqRsVolumeMaterialCriteria*>(nullptr)), -1);
    // Removal by name counts letter case.
    material->criteriaRemoveAt(CString(L"ВЕРХ"));
    EXPECT_EQ(material->crieriaCount(), 4);
    material->criteriaRemoveAt(CString(L"верх"));
    ASSERT_EQ(material->crieriaCount(), 3);
    material->criteriaRemoveAt(0);
    // An index past the end is ignored. Index 0 took the first criterion away, so the second moves
    // to the front.
    material->criteriaRemoveAt(7);
    ASSERT_EQ(material->crieriaCount(), 2);
    EXPECT_EQ(material->criteriaAt(0), second);
}

TEST_F(VolumeMaterial, CopiesOwnTheirCriteria) {
    TqDbVolumeMaterialSet set;
    TqRsVolumeMaterial* material = set.materialAppend(L"Торф");
    material->setType(TqVl::kCriteriaCutAndSlope);
    material->setCoeffSlope(1.5);
    material->addCriteria(L"Границы")->addData({L"EG", 0, 0});
    TqRsVolumeMaterial copy(*material);
    EXPECT_EQ(copy.name(), CString(L"Торф"));
    EXPECT_EQ(copy.type(), TqVl::kCriteriaCutAndSlope);
    EXPECT_EQ(copy.coeffSlope(), 1.5);
    ASSERT_EQ(copy.crieriaCount(), 1);
    EXPECT_NE(copy.criteriaAt(0), material->criteriaAt(0));
    EXPECT_EQ(copy.criteriaAt(0)->volumeMaterial(), &copy);
    EXPECT_EQ(copy.criteriaAt(0)->dataAt(0).value, CString(L"EG"));
    // The copy now has two items and the original still one, which shows that the items are not
    // shared.
    copy.criteriaAt(0)->addData({L"FG", 0, 1});
    EXPECT_EQ(material->criteriaAt(0)->dataCount(), 1);
    // Assignment replaces the criteria held.
    TqRsVolumeMaterial other;
    other.addCriteria(L"a");
    other.addCriteria(L"b");
    other = copy;
    ASSERT_EQ(other.crieriaCount(), 1);
    // Two items, because the source is the copy that gained FG, not the first material.
    EXPECT_EQ(other.criteriaAt(0)->dataCount(), 2);
    EXPECT_EQ(other.criteriaAt(0)->volumeMaterial(), &other);
    // Setting the owner reaches every criterion.
    TqDbVolumeMaterialSet another;
    other.setOwnerDbObject(&another);
    EXPECT_EQ(other.criteriaAt(0)->ownerDbObject(), &another);
    EXPECT_EQ(other.volumeMaterialSet(), &another);
}

TEST_F(VolumeMaterial, TheRecordReadsBackAndACutRecordIsReported) {
    TqDbVolumeMaterialSet set;
    TqRsVolumeMaterial* material = set.materialAppend(L"Щебень");
    material->setType(TqVl::kCriteriaShapes);
    material->setCoeffCut(0.9);
    material->setCoeffSlope(1.1);
    material->setCoeffAdditionalSlope(1.2);
    material->addCriteria(L"Коды")->addData({L"Base", TqVl::kDataShapeCode, 0});
    material->addCriteria(L"Ещё");
    ZcDbDwgFiler filer;
    ASSERT_EQ(material->dwgOutFields(&filer), Zcad::eOk);
    filer.rewind();
    TqDbVolumeMaterialSet target;
    // Another name and a criterion of its own, to show that reading replaces both: two criteria
    // afterwards, not three.
    TqRsVolumeMaterial* read = target.materialAppend(L"Старый");
    read->addCriteria(L"старый");
    ASSERT_EQ(read->dwgInFields(&filer), Zcad::eOk);
    EXPECT_EQ(read->name(), CString(L"Щебень"));
    EXPECT_EQ(read->type(), TqVl::kCriteriaShapes);
    EXPECT_EQ(read->coeffCut(), 0.9);
    EXPECT_EQ(read->coeffSlope(), 1.1);
    EXPECT_EQ(read->coeffAdditionalSlope(), 1.2);
    ASSERT_EQ(read->crieriaCount(), 2);
    EXPECT_EQ(read->criteriaAt(0)->name(), CString(L"Коды"));
    EXPECT_EQ(read->criteriaAt(0)->dataAt(0).value, CString(L"Base"));
    EXPECT_EQ(read->criteriaAt(1)->name(), CString(L"Ещё"));
    for (int i = 0; i < 2; ++i) {
        // The links to the material and the set must point to the reading side, not to the
        // material that was written.
        EXPECT_EQ(read->criteriaAt(i)->volumeMaterial(), read);
        EXPECT_EQ(read->criteriaAt(i)->ownerDbObject(), &target);
    }
    // Cut after the criteria: the coefficients held are kept, the failure
    // said.
    ZcDbDwgFiler cut;
    // The record by hand holds a version, a name, a null id and two zeros, and ends where the
    // coefficients would follow.
    cut.writeUInt32(1);
    cut.writeString(L"Обрыв");
    cut.writeHardPointerId(ZcDbObjectId());
    cut.writeUInt32(0);
    cut.writeUInt32(0);
    cut.rewind();
    EXPECT_NE(read->dwgInFields(&cut), Zcad::eOk);
    // 0.9 is left from the full record read before.
    EXPECT_EQ(read->coeffCut(), 0.9);
    ZcDbDwgFiler empty;
    EXPECT_NE(read->dwgInFields(&empty), Zcad::eOk);
}

}  // namespace
