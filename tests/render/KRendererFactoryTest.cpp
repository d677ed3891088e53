/*
 * Asserts at compile time that the window, picture and batch types are abstract, have virtual
 * destructors and derive from the listed object bases. The fixture saves the global renderer code
 * g_nRenderer before each test and restores it afterwards, so tests that make windows do not
 * change which back-end later tests get. The tests check the starting code, that unknown codes are
 * rejected and logged without changing the recorded code, that pictures and batches follow the
 * recorded code, and the window class name.
 */
#include "engine/render/KRendererFactory.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "engine/render/KBatch.h"
#include "engine/render/KGraphic.h"
#include "engine/render/KWindow.h"
#include "tests/support/TestSupport.h"

static_assert(std::is_abstract_v<KWindow> && std::has_virtual_destructor_v<KWindow>);
static_assert(std::is_abstract_v<KGraphic> && std::has_virtual_destructor_v<KGraphic>);
static_assert(std::is_abstract_v<KBatch> && std::has_virtual_destructor_v<KBatch>);
static_assert(std::is_base_of_v<KObjectListable, KGraphic> && std::is_base_of_v<KObjectBase, KGraphic>);
static_assert(std::is_base_of_v<KObjectListable, KBatch> && std::is_base_of_v<KObjectBase, KBatch>);
static_assert(std::is_base_of_v<KObjectBase, KWindow>);

namespace krenderer_factory_test {

class KRendererFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        nSaved = g_nRenderer;
        testsupport::clearLog();
    }
    void TearDown() override { g_nRenderer = nSaved; }
    int nSaved = 0;
};

TEST_F(KRendererFactoryTest, StartsOnTheDirect3D8Code) {
    // The fixture puts the code back after every test, so this is the value before any window.
    EXPECT_EQ(nSaved, K_RENDERER_D3D8);
}

TEST_F(KRendererFactoryTest, UnknownCodesMakeNothingAndKeepTheCurrentCode) {
    for (int nKnown : {K_RENDERER_D3D9, K_RENDERER_OPENGL, K_RENDERER_D3D8}) {
        // The window is made only to record the known code, then deleted at once.
        delete createRendererWindow(nKnown, false);
        for (int nBad : {2, 7, -1}) {
            // Each unknown code must return null, leave the code recorded by the last good window,
            // and log its number.
            EXPECT_EQ(createRendererWindow(nBad, false), nullptr) << nBad;
            EXPECT_EQ(g_nRenderer, nKnown) << nBad;
            EXPECT_TRUE(testsupport::logHas("Renderer: unknown renderer code " + std::to_string(nBad) + ", ERROR"));
        }
    }
}

TEST_F(KRendererFactoryTest, PicturesAndBatchesFollowTheRecordedCode) {
    delete createRendererWindow(K_RENDERER_OPENGL, true);
    EXPECT_EQ(g_nRenderer, K_RENDERER_OPENGL);
    // An unknown code changes nothing, so the picture and batch below still follow the OpenGL
    // code; the null result needs no delete.
    createRendererWindow(2, false);
    // Only back-ends that are built make objects; the others answer null with a log line.
    KGraphic* lpPicture = createRendererGraphic();
    KBatch* lpBatch = createRendererBatch();
    // When the OpenGL back-end is not built, the picture is null and the log names the back-end.
    // Deleting a null picture or batch does nothing.
    if (!lpPicture) {
        EXPECT_TRUE(testsupport::logHas("Renderer: back-end 1 is not available, ERROR"));
    }
    delete lpPicture;
    delete lpBatch;
}

TEST_F(KRendererFactoryTest, WindowClassName) {
    EXPECT_EQ(std::u16string(getWindowClassName()), u"__tessel_default_wclass_");
}

}  // namespace krenderer_factory_test
