/*
 * Gives drawing code a constexpr pointer under the name of each GL and GLU function listed,
 * holding the address of a TOpenGLCall wrapper whose signature comes from the system header's own
 * declaration. Initialising these constants loads no library, since the lookup sits inside the
 * wrapper. The headers serve for types alone: decltype makes no link-time reference, so a user of
 * these names need not link GL or GLU for them. The names must be reached through this namespace,
 * because outside it a plain glBegin finds the header's global declaration.
 */
#pragma once

#include "platform/opengl/library/OpenGLCall.h"

#include <GL/gl.h>
#include <GL/glu.h>

/// The GL and GLU functions that our views draw with, by their own names, each looked up the first time that it is
/// called (OpenGLCall.h).
namespace Quarx::Platform::GL {

// The macro writes ::glBegin inside decltype, so the type comes from the header's function and not
// from the constant being declared here.
inline constexpr auto glBegin = QUARX_OPENGL_CALL(glBegin);
inline constexpr auto glBlendFunc = QUARX_OPENGL_CALL(glBlendFunc);
inline constexpr auto glClear = QUARX_OPENGL_CALL(glClear);
inline constexpr auto glClearColor = QUARX_OPENGL_CALL(glClearColor);
inline constexpr auto glClearDepth = QUARX_OPENGL_CALL(glClearDepth);
inline constexpr auto glColor3fv = QUARX_OPENGL_CALL(glColor3fv);
inline constexpr auto glColor4dv = QUARX_OPENGL_CALL(glColor4dv);
inline constexpr auto glColor4f = QUARX_OPENGL_CALL(glColor4f);
inline constexpr auto glDepthFunc = QUARX_OPENGL_CALL(glDepthFunc);
inline constexpr auto glEnable = QUARX_OPENGL_CALL(glEnable);
inline constexpr auto glEnd = QUARX_OPENGL_CALL(glEnd);
// When the function cannot be found, the wrapper returns without touching the caller's array, so
// initialise the array before this call and the other getters.
inline constexpr auto glGetDoublev = QUARX_OPENGL_CALL(glGetDoublev);
inline constexpr auto glGetFloatv = QUARX_OPENGL_CALL(glGetFloatv);
inline constexpr auto glGetIntegerv = QUARX_OPENGL_CALL(glGetIntegerv);
// Answers a null pointer, not an empty string, when the function cannot be found.
inline constexpr auto glGetString = QUARX_OPENGL_CALL(glGetString);
inline constexpr auto glHint = QUARX_OPENGL_CALL(glHint);
inline constexpr auto glLoadIdentity = QUARX_OPENGL_CALL(glLoadIdentity);
inline constexpr auto glMatrixMode = QUARX_OPENGL_CALL(glMatrixMode);
inline constexpr auto glMultMatrixf = QUARX_OPENGL_CALL(glMultMatrixf);
inline constexpr auto glPixelStorei = QUARX_OPENGL_CALL(glPixelStorei);
inline constexpr auto glPolygonMode = QUARX_OPENGL_CALL(glPolygonMode);
inline constexpr auto glPopAttrib = QUARX_OPENGL_CALL(glPopAttrib);
inline constexpr auto glPopClientAttrib = QUARX_OPENGL_CALL(glPopClientAttrib);
inline constexpr auto glPopMatrix = QUARX_OPENGL_CALL(glPopMatrix);
inline constexpr auto glPushAttrib = QUARX_OPENGL_CALL(glPushAttrib);
inline constexpr auto glPushClientAttrib = QUARX_OPENGL_CALL(glPushClientAttrib);
inline constexpr auto glPushMatrix = QUARX_OPENGL_CALL(glPushMatrix);
inline constexpr auto glReadPixels = QUARX_OPENGL_CALL(glReadPixels);
inline constexpr auto glRotated = QUARX_OPENGL_CALL(glRotated);
inline constexpr auto glScalef = QUARX_OPENGL_CALL(glScalef);
inline constexpr auto glShadeModel = QUARX_OPENGL_CALL(glShadeModel);
inline constexpr auto glTranslatef = QUARX_OPENGL_CALL(glTranslatef);
inline constexpr auto glVertex3d = QUARX_OPENGL_CALL(glVertex3d);
inline constexpr auto glVertex3dv = QUARX_OPENGL_CALL(glVertex3dv);
inline constexpr auto glVertex3fv = QUARX_OPENGL_CALL(glVertex3fv);
inline constexpr auto glViewport = QUARX_OPENGL_CALL(glViewport);
inline constexpr auto gluPerspective = QUARX_OPENGL_CALL(gluPerspective);
// Answers 0, which is GL_FALSE, and leaves the output coordinates unwritten when GLU lacks it.
inline constexpr auto gluProject = QUARX_OPENGL_CALL(gluProject);
inline constexpr auto gluUnProject = QUARX_OPENGL_CALL(gluUnProject);

} // namespace Quarx::Platform::GL
