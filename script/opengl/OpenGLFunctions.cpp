/*
 * Makes OpenGL entry points callable from scripts by pairing a script declaration with a native
 * function in one table, which is then registered in a single pass. Nearly all entries go straight
 * to the native call and take plain numbers by value. The four that take a script array go through
 * a wrapper, because OpenGL receives only an address there and cannot tell how many values lie
 * behind it. The wrapper works out the required count from the parameter name, compares it with
 * the array's size, and either calls OpenGL or raises a script exception. The declarations use the
 * OpenGL type names, so those must be registered beforehand.
 */
#include "script/opengl/OpenGLBinding.h"

#include "platform/opengl/library/OpenGLCall.h"
#include "script/engine/ASRegistration.h"

#include <GL/gl.h>
#include <angelscript.h>
#include <angelscript/scriptarray.h>

#include <utility>

namespace Quarx::AngelScriptEngine {

using namespace AngelScript;

namespace {

/// How many values OpenGL reads for a parameter of a light or a material. It reads none for an unknown one.
asUINT GetValueCount(GLenum parameter) {
    // The count depends on the parameter name alone and not on the light, the face or the element
    // type, so one table serves the float and integer variants of both lights and materials. A
    // name that OpenGL reads several values for must have a case here: if it fell through to the
    // default, a one-element array would pass the check and OpenGL would read beyond its end.
    switch (parameter) {
    // The colours are red, green, blue and alpha. Alpha has to be present even when the script has
    // no use for it, since OpenGL reads all four regardless.
    case GL_AMBIENT:
    case GL_DIFFUSE:
    case GL_SPECULAR:
    case GL_EMISSION:
    // One colour is applied to both properties, so this takes four values and not eight.
    case GL_AMBIENT_AND_DIFFUSE:
    // A light's position is homogeneous: x, y, z and w. With w at 0 the light is directional, so
    // the fourth value cannot be left out or assumed.
    case GL_POSITION:
        return 4;
    // A direction has no w, so x, y and z are enough.
    case GL_SPOT_DIRECTION:
    // These are the ambient, diffuse and specular indexes used in colour index mode.
    case GL_COLOR_INDEXES:
        return 3;
    // This covers the single-valued names, such as `GL_SHININESS`, `GL_SPOT_CUTOFF` and the
    // attenuation factors, as well as names that OpenGL does not know. The latter also ask for one
    // value, so an unknown name with a filled array still reaches OpenGL, which records
    // `GL_INVALID_ENUM` for the script to find through `glGetError`.
    default:
        // The result is never 0, which means that an empty array always fails the caller's size
        // check and its first element is never asked for.
        return 1;
    }
}

// Stands between the script and an OpenGL function that takes a pointer. The target is a template
// argument and not a runtime one, so each instance is an ordinary function whose parameters are
// exactly those that the script declares; a runtime argument would need a place in the script's
// signature. `Value` ties the pointer type of the target to the cast below: naming a function that
// expects another element type does not compile. The script's array arrives by reference and is
// only read during the call, so the wrapper neither keeps it nor changes its reference count.
template <class Value, void (*function)(GLenum, GLenum, const Value*)>
void CallWithArray(GLenum target, GLenum parameter, const CScriptArray& values) {
    // Only a lower bound is checked, and surplus elements are ignored. With `GL_POSITION`, an
    // array of 3 gives 3 < 4, so the exception is raised and OpenGL is not called, leaving the
    // light as it was. With `GL_SPOT_DIRECTION` the same array gives 3 < 3, which is false, and
    // the call goes ahead. The check must precede `At(0)`, which has no element to point to in an
    // empty array. The address of the first element is enough for OpenGL, because a script array
    // keeps its primitive values one after another in a single buffer.
    if (values.GetSize() < GetValueCount(parameter))
        RaiseScriptException(kIndexOutOfBounds);
    else
        function(target, parameter, static_cast<const Value*>(values.At(0)));
}

} // namespace

// clang-format off
#define FUNCTION(result, name, parameters) {#result " " #name "(" parameters ")", asFunctionPtr(QUARX_OPENGL_CALL(name))}
// Builds a table entry for a function that reads an array. `Value` is used twice, as the element
// type in the script declaration and as the template argument of the wrapper, so the two cannot
// drift apart. For example, `glLightiv` with `GLint` declares `const array<GLint>&` and
// instantiates the wrapper for `const GLint*`. The declaration always has two enums followed by
// the array, so this macro fits only functions of that shape. A function whose array length
// depends on something other than the second enum needs its own wrapper, since the size check
// looks at nothing else.
#define ARRAY_FUNCTION(name, Value) \
    {"void " #name "(GLenum light, GLenum pname, const array<" #Value ">&)", \
     asFunctionPtr(CallWithArray<Value, QUARX_OPENGL_CALL(name)>)}
// clang-format on

void RegisterOpenGLFunctions(asIScriptEngine& engine) {
    // The table is built on the first import and reused by later ones. Each `FUNCTION` row joins
    // its parts into a declaration, so `glGenLists` becomes "GLuint glGenLists(GLsizei range)",
    // and pairs it with the native call of that name. The name is thus written once, but the
    // result and parameter types are text that the compiler does not compare with the C prototype,
    // because `asFunctionPtr` erases the function's type. A wrong type here would compile and then
    // pass misplaced or misread arguments at run time, so copy the prototype exactly:
    // `glLineStipple` takes a `GLint` and then a `GLushort`, not two integers of one size.
    static const SDeclaredFunction functions[] = {
        FUNCTION(void, glAccum, "GLenum op, GLfloat value"),
        FUNCTION(void, glAlphaFunc, "GLenum func, GLclampf ref"),
        FUNCTION(void, glArrayElement, "GLint i"),
        FUNCTION(void, glBegin, "GLenum mode"),
        FUNCTION(void, glBindTexture, "GLenum target, GLuint texture"),
        FUNCTION(void, glBlendFunc, "GLenum sfactor, GLenum dfactor"),
        FUNCTION(void, glCallList, "GLuint list"),
        FUNCTION(void, glClear, "GLbitfield mask"),
        FUNCTION(void, glClearAccum, "GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha"),
        FUNCTION(void, glClearColor, "GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha"),
        FUNCTION(void, glClearDepth, "GLclampd depth"),
        FUNCTION(void, glClearIndex, "GLfloat c"),
        FUNCTION(void, glClearStencil, "GLint s"),
        FUNCTION(void, glColor3b, "GLbyte red, GLbyte green, GLbyte blue"),
        FUNCTION(void, glColor3d, "GLdouble red, GLdouble green, GLdouble blue"),
        FUNCTION(void, glColor3f, "GLfloat red, GLfloat green, GLfloat blue"),
        FUNCTION(void, glColor3i, "GLint red, GLint green, GLint blue"),
        FUNCTION(void, glColor3s, "GLshort red, GLshort green, GLshort blue"),
        FUNCTION(void, glColor3ub, "GLubyte red, GLubyte green, GLubyte blue"),
        FUNCTION(void, glColor3ui, "GLuint red, GLuint green, GLuint blue"),
        FUNCTION(void, glColor3us, "GLushort red, GLushort green, GLushort blue"),
        FUNCTION(void, glColor4b, "GLbyte red, GLbyte green, GLbyte blue, GLbyte alpha"),
        FUNCTION(void, glColor4d, "GLdouble red, GLdouble green, GLdouble blue, GLdouble alpha"),
        FUNCTION(void, glColor4f, "GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha"),
        FUNCTION(void, glColor4i, "GLint red, GLint green, GLint blue, GLint alpha"),
        FUNCTION(void, glColor4s, "GLshort red, GLshort green, GLshort blue, GLshort alpha"),
        FUNCTION(void, glColor4ub, "GLubyte red, GLubyte green, GLubyte blue, GLubyte alpha"),
        FUNCTION(void, glColor4ui, "GLuint red, GLuint green, GLuint blue, GLuint alpha"),
        FUNCTION(void, glColor4us, "GLushort red, GLushort green, GLushort blue, GLushort alpha"),
        FUNCTION(void, glColorMask, "GLboolean red, GLboolean green, GLboolean blue, GLboolean alpha"),
        FUNCTION(void, glColorMaterial, "GLenum face, GLenum mode"),
        FUNCTION(void, glCopyPixels, "GLint x, GLint y, GLsizei width, GLsizei height, GLenum type"),
        FUNCTION(void, glCopyTexImage1D,
                 "GLenum target, GLint level, GLenum internalFormat, GLint x, GLint y, GLsizei width, GLint border"),
        FUNCTION(void, glCopyTexImage2D,
                 "GLenum target, GLint level, GLenum internalFormat, GLint x, GLint y, GLsizei width, GLsizei height, "
                 "GLint border"),
        FUNCTION(void, glCopyTexSubImage1D,
                 "GLenum target, GLint level, GLint xoffset, GLint x, GLint y, GLsizei width"),
        FUNCTION(void, glCopyTexSubImage2D,
                 "GLenum target, GLint level, GLint xoffset, GLint yoffset, GLint x, GLint y, GLsizei width, GLsizei "
                 "height"),
        FUNCTION(void, glCullFace, "GLenum mode"),
        FUNCTION(void, glDeleteLists, "GLuint list, GLsizei range"),
        FUNCTION(void, glDepthFunc, "GLenum func"),
        FUNCTION(void, glDepthMask, "GLboolean flag"),
        FUNCTION(void, glDepthRange, "GLclampd zNear, GLclampd zFar"),
        FUNCTION(void, glDisable, "GLenum cap"),
        FUNCTION(void, glDisableClientState, "GLenum array"),
        FUNCTION(void, glDrawArrays, "GLenum mode, GLint first, GLsizei count"),
        FUNCTION(void, glDrawBuffer, "GLenum mode"),
        FUNCTION(void, glEdgeFlag, "GLboolean flag"),
        FUNCTION(void, glEnable, "GLenum cap"),
        FUNCTION(void, glEnableClientState, "GLenum array"),
        FUNCTION(void, glEnd, ""),
        FUNCTION(void, glEndList, ""),
        FUNCTION(void, glEvalCoord1d, "GLdouble u"),
        FUNCTION(void, glEvalCoord1f, "GLfloat u"),
        FUNCTION(void, glEvalCoord2d, "GLdouble u, GLdouble v"),
        FUNCTION(void, glEvalCoord2f, "GLfloat u, GLfloat v"),
        FUNCTION(void, glEvalMesh1, "GLenum mode, GLint i1, GLint i2"),
        FUNCTION(void, glEvalMesh2, "GLenum mode, GLint i1, GLint i2, GLint j1, GLint j2"),
        FUNCTION(void, glEvalPoint1, "GLint i"),
        FUNCTION(void, glEvalPoint2, "GLint i, GLint j"),
        FUNCTION(void, glFinish, ""),
        FUNCTION(void, glFlush, ""),
        FUNCTION(void, glFogf, "GLenum pname, GLfloat param"),
        FUNCTION(void, glFogi, "GLenum pname, GLint param"),
        FUNCTION(void, glFrontFace, "GLenum mode"),
        FUNCTION(void, glFrustum,
                 "GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar"),
        FUNCTION(GLuint, glGenLists, "GLsizei range"),
        FUNCTION(GLenum, glGetError, ""),
        FUNCTION(void, glHint, "GLenum target, GLenum mode"),
        FUNCTION(void, glIndexMask, "GLuint mask"),
        FUNCTION(void, glIndexd, "GLdouble c"),
        FUNCTION(void, glIndexf, "GLfloat c"),
        FUNCTION(void, glIndexi, "GLint c"),
        FUNCTION(void, glIndexs, "GLshort c"),
        FUNCTION(void, glIndexub, "GLubyte c"),
        FUNCTION(void, glInitNames, ""),
        FUNCTION(GLboolean, glIsEnabled, "GLenum cap"),
        FUNCTION(GLboolean, glIsList, "GLuint list"),
        FUNCTION(GLboolean, glIsTexture, "GLuint texture"),
        FUNCTION(void, glLightModelf, "GLenum pname, GLfloat param"),
        FUNCTION(void, glLightModeli, "GLenum pname, GLint param"),
        FUNCTION(void, glLightf, "GLenum light, GLenum pname, GLfloat param"),
        FUNCTION(void, glLighti, "GLenum light, GLenum pname, GLint param"),
        FUNCTION(void, glLineStipple, "GLint factor, GLushort pattern"),
        FUNCTION(void, glLineWidth, "GLfloat width"),
        FUNCTION(void, glListBase, "GLuint base"),
        FUNCTION(void, glLoadIdentity, ""),
        FUNCTION(void, glLoadName, "GLuint name"),
        FUNCTION(void, glLogicOp, "GLenum opcode"),
        FUNCTION(void, glMapGrid1d, "GLint un, GLdouble u1, GLdouble u2"),
        FUNCTION(void, glMapGrid1f, "GLint un, GLfloat u1, GLfloat u2"),
        FUNCTION(void, glMapGrid2d, "GLint un, GLdouble u1, GLdouble u2, GLint vn, GLdouble v1, GLdouble v2"),
        FUNCTION(void, glMapGrid2f, "GLint un, GLfloat u1, GLfloat u2, GLint vn, GLfloat v1, GLfloat v2"),
        FUNCTION(void, glMaterialf, "GLenum face, GLenum pname, GLfloat param"),
        FUNCTION(void, glMateriali, "GLenum face, GLenum pname, GLint param"),
        FUNCTION(void, glMatrixMode, "GLenum mode"),
        FUNCTION(void, glNewList, "GLuint list, GLenum mode"),
        FUNCTION(void, glNormal3b, "GLbyte nx, GLbyte ny, GLbyte nz"),
        FUNCTION(void, glNormal3d, "GLdouble nx, GLdouble ny, GLdouble nz"),
        FUNCTION(void, glNormal3f, "GLfloat nx, GLfloat ny, GLfloat nz"),
        FUNCTION(void, glNormal3i, "GLint nx, GLint ny, GLint nz"),
        FUNCTION(void, glNormal3s, "GLshort nx, GLshort ny, GLshort nz"),
        FUNCTION(void, glOrtho,
                 "GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear, GLdouble zFar"),
        FUNCTION(void, glPassThrough, "GLfloat token"),
        FUNCTION(void, glPixelStoref, "GLenum pname, GLfloat param"),
        FUNCTION(void, glPixelStorei, "GLenum pname, GLint param"),
        FUNCTION(void, glPixelTransferf, "GLenum pname, GLfloat param"),
        FUNCTION(void, glPixelTransferi, "GLenum pname, GLint param"),
        FUNCTION(void, glPixelZoom, "GLfloat xfactor, GLfloat yfactor"),
        FUNCTION(void, glPointSize, "GLfloat size"),
        FUNCTION(void, glPolygonMode, "GLenum face, GLenum mode"),
        FUNCTION(void, glPolygonOffset, "GLfloat factor, GLfloat units"),
        FUNCTION(void, glPopAttrib, ""),
        FUNCTION(void, glPopClientAttrib, ""),
        FUNCTION(void, glPopMatrix, ""),
        FUNCTION(void, glPopName, ""),
        FUNCTION(void, glPushAttrib, "GLbitfield mask"),
        FUNCTION(void, glPushClientAttrib, "GLbitfield mask"),
        FUNCTION(void, glPushMatrix, ""),
        FUNCTION(void, glPushName, "GLuint name"),
        FUNCTION(void, glRasterPos2d, "GLdouble x, GLdouble y"),
        FUNCTION(void, glRasterPos2f, "GLfloat x, GLfloat y"),
        FUNCTION(void, glRasterPos2i, "GLint x, GLint y"),
        FUNCTION(void, glRasterPos2s, "GLshort x, GLshort y"),
        FUNCTION(void, glRasterPos3d, "GLdouble x, GLdouble y, GLdouble z"),
        FUNCTION(void, glRasterPos3f, "GLfloat x, GLfloat y, GLfloat z"),
        FUNCTION(void, glRasterPos3i, "GLint x, GLint y, GLint z"),
        FUNCTION(void, glRasterPos3s, "GLshort x, GLshort y, GLshort z"),
        FUNCTION(void, glRasterPos4d, "GLdouble x, GLdouble y, GLdouble z, GLdouble w"),
        FUNCTION(void, glRasterPos4f, "GLfloat x, GLfloat y, GLfloat z, GLfloat w"),
        FUNCTION(void, glRasterPos4i, "GLint x, GLint y, GLint z, GLint w"),
        FUNCTION(void, glRasterPos4s, "GLshort x, GLshort y, GLshort z, GLshort w"),
        FUNCTION(void, glReadBuffer, "GLenum mode"),
        FUNCTION(void, glRectd, "GLdouble x1, GLdouble y1, GLdouble x2, GLdouble y2"),
        FUNCTION(void, glRectf, "GLfloat x1, GLfloat y1, GLfloat x2, GLfloat y2"),
        FUNCTION(void, glRecti, "GLint x1, GLint y1, GLint x2, GLint y2"),
        FUNCTION(void, glRects, "GLshort x1, GLshort y1, GLshort x2, GLshort y2"),
        FUNCTION(GLint, glRenderMode, "GLenum mode"),
        FUNCTION(void, glRotated, "GLdouble angle, GLdouble x, GLdouble y, GLdouble z"),
        FUNCTION(void, glRotatef, "GLfloat angle, GLfloat x, GLfloat y, GLfloat z"),
        FUNCTION(void, glScaled, "GLdouble x, GLdouble y, GLdouble z"),
        FUNCTION(void, glScalef, "GLfloat x, GLfloat y, GLfloat z"),
        FUNCTION(void, glScissor, "GLint x, GLint y, GLsizei width, GLsizei height"),
        FUNCTION(void, glShadeModel, "GLenum mode"),
        FUNCTION(void, glStencilFunc, "GLenum func, GLint ref, GLuint mask"),
        FUNCTION(void, glStencilMask, "GLuint mask"),
        FUNCTION(void, glStencilOp, "GLenum fail, GLenum zfail, GLenum zpass"),
        FUNCTION(void, glTexCoord1d, "GLdouble s"),
        FUNCTION(void, glTexCoord1f, "GLfloat s"),
        FUNCTION(void, glTexCoord1i, "GLint s"),
        FUNCTION(void, glTexCoord1s, "GLshort s"),
        FUNCTION(void, glTexCoord2d, "GLdouble s, GLdouble t"),
        FUNCTION(void, glTexCoord2f, "GLfloat s, GLfloat t"),
        FUNCTION(void, glTexCoord2i, "GLint s, GLint t"),
        FUNCTION(void, glTexCoord2s, "GLshort s, GLshort t"),
        FUNCTION(void, glTexCoord3d, "GLdouble s, GLdouble t, GLdouble r"),
        FUNCTION(void, glTexCoord3f, "GLfloat s, GLfloat t, GLfloat r"),
        FUNCTION(void, glTexCoord3i, "GLint s, GLint t, GLint r"),
        FUNCTION(void, glTexCoord3s, "GLshort s, GLshort t, GLshort r"),
        FUNCTION(void, glTexCoord4d, "GLdouble s, GLdouble t, GLdouble r, GLdouble q"),
        FUNCTION(void, glTexCoord4f, "GLfloat s, GLfloat t, GLfloat r, GLfloat q"),
        FUNCTION(void, glTexCoord4i, "GLint s, GLint t, GLint r, GLint q"),
        FUNCTION(void, glTexCoord4s, "GLshort s, GLshort t, GLshort r, GLshort q"),
        FUNCTION(void, glTexEnvf, "GLenum target, GLenum pname, GLfloat param"),
        FUNCTION(void, glTexEnvi, "GLenum target, GLenum pname, GLint param"),
        FUNCTION(void, glTexGend, "GLenum coord, GLenum pname, GLdouble param"),
        FUNCTION(void, glTexGenf, "GLenum coord, GLenum pname, GLfloat param"),
        FUNCTION(void, glTexGeni, "GLenum coord, GLenum pname, GLint param"),
        FUNCTION(void, glTexParameterf, "GLenum target, GLenum pname, GLfloat param"),
        FUNCTION(void, glTexParameteri, "GLenum target, GLenum pname, GLint param"),
        FUNCTION(void, glTranslated, "GLdouble x, GLdouble y, GLdouble z"),
        FUNCTION(void, glTranslatef, "GLfloat x, GLfloat y, GLfloat z"),
        FUNCTION(void, glVertex2d, "GLdouble x, GLdouble y"),
        FUNCTION(void, glVertex2f, "GLfloat x, GLfloat y"),
        FUNCTION(void, glVertex2i, "GLint x, GLint y"),
        FUNCTION(void, glVertex2s, "GLshort x, GLshort y"),
        FUNCTION(void, glVertex3d, "GLdouble x, GLdouble y, GLdouble z"),
        FUNCTION(void, glVertex3f, "GLfloat x, GLfloat y, GLfloat z"),
        FUNCTION(void, glVertex3i, "GLint x, GLint y, GLint z"),
        FUNCTION(void, glVertex3s, "GLshort x, GLshort y, GLshort z"),
        FUNCTION(void, glVertex4d, "GLdouble x, GLdouble y, GLdouble z, GLdouble w"),
        FUNCTION(void, glVertex4f, "GLfloat x, GLfloat y, GLfloat z, GLfloat w"),
        FUNCTION(void, glVertex4i, "GLint x, GLint y, GLint z, GLint w"),
        FUNCTION(void, glVertex4s, "GLshort x, GLshort y, GLshort z, GLshort w"),
        FUNCTION(void, glViewport, "GLint x, GLint y, GLsizei width, GLsizei height"),
        ARRAY_FUNCTION(glLightfv, GLfloat),
        ARRAY_FUNCTION(glLightiv, GLint),
        ARRAY_FUNCTION(glMaterialfv, GLfloat),
        ARRAY_FUNCTION(glMaterialiv, GLint),
    };
    // One calling convention applies to the whole table, so a new row has to be a free function
    // that can be called in the C manner; a method or a function that takes the script library's
    // generic interface does not fit. The declarations are parsed during this call. By then the
    // engine must know the OpenGL type names and also the `array` template, which the last four
    // rows mention. Registration calls no OpenGL function, so a current context matters only
    // later, when a script runs one of these functions.
    RegisterGlobalFunctions(engine, functions, asCALL_CDECL);
}

} // namespace Quarx::AngelScriptEngine
