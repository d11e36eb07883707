/*
 * Runs a script command that sets a material and clears the current OpenGL context, then reads the
 * results back through the C API. The context has to be current before the script draws, and the
 * command is created before the build and executed after it.
 */
#include "foundation/core/Command.h"
#include "platform/opengl/OpenGLContext.h"
#include "script/ASAppScriptEngineFactory.h"

#include <GL/gl.h>
#include <gmock/gmock.h>

namespace Quarx::AppEngine {
namespace {

using testing::ElementsAre;

TEST(ScriptOpenGL, AScriptDrawsIntoTheCurrentContext) {
    const auto context = Platform::COpenGLContext::Create(0);
    ASSERT_TRUE(context && context->MakeCurrent());
    const std::unique_ptr<IAppScriptEngine> engine(
        AppEngineAngelScript::CASAppScriptEngineFactory::Instance().CreateScriptEngine());
    ASSERT_TRUE(engine->ImportLibrary("OpenGL"));
    Core::ICommand* render = engine->CreateCommand(R"(
        array<GLfloat> colour = {0.25, 0.5, 0.75, 1};
        glMaterialfv(GL_FRONT, GL_EMISSION, colour);
        if (glGetError() == GL_NO_ERROR && glIsEnabled(GL_DITHER) == GL_TRUE)
            glClearColor(1, 0.2, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);)",
                                                   nullptr);
    ASSERT_TRUE(engine->Build(nullptr));
    render->Execute();

    GLubyte pixel[3] = {};
    glReadPixels(0, 0, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, pixel);
    // The clear colour 1, 0.2, 0 becomes 255, 51, 0 in bytes. Had the script's condition failed,
    // the default black would be read.
    EXPECT_THAT(pixel, ElementsAre(255, 51, 0));
    GLfloat emission[4] = {};
    glGetMaterialfv(GL_FRONT, GL_EMISSION, emission);
    EXPECT_THAT(emission, ElementsAre(0.25, 0.5, 0.75, 1));
}

} // namespace
} // namespace Quarx::AppEngine
