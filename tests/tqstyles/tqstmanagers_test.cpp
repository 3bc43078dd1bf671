/*
 * Checks that the free accessor functions hand out the very objects the managers' instance() calls
 * give, and that their names resolve at run time as plain symbols.
 */
#include "tqstyles/tqstmanagers.h"

#include <gtest/gtest.h>
#include <dlfcn.h>

#include "tqstyles/tqstobjectdatamanager.h"
#include "tqstyles/tqstquantitydatamanager.h"
#include "tqstyles/tqstsemanticdatamanager.h"
#include "tqstylestesting.h"

namespace {

using ModuleManagers = tqstylestest::Drawing;

TEST_F(ModuleManagers, TheAccessorsAnswerTheSingleManagers) {
    // This instance() result needs its address taken, while the other three are already pointers;
    // the comparisons are of identity, not content.
    EXPECT_EQ(tqstDocumentManager(), &TqStDocumentManager::instance());
    EXPECT_EQ(tqstObjectDataManager(), TqStObjectDataManager::instance());
    EXPECT_EQ(tqstSemanticDataManager(), TqStSemanticDataManager::instance());
    EXPECT_EQ(tqstQuantityDataManager(), TqStQuantityDataManager::instance());
    EXPECT_EQ(tqstObjectDataManager(), tqstObjectDataManager());
    // The object modules find them by their plain names in the loaded module.
    for (const char* name : {"tqstDocumentManager", "tqstObjectDataManager",
                             "tqstSemanticDataManager", "tqstQuantityDataManager"})
        EXPECT_NE(dlsym(RTLD_DEFAULT, name), nullptr) << name;
}

}  // namespace
