#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

// The OpenGL extension entry points the game may use, looked up once at start-up by
// ProbeCapabilities; each is null when the driver lacks it. They live in their own
// namespace because GL/gl.h already declares some of these names as functions.
namespace ext {
extern PFNGLCLIENTACTIVETEXTUREARBPROC glClientActiveTextureARB;
extern PFNGLACTIVETEXTUREARBPROC glActiveTextureARB;
extern PFNGLMULTITEXCOORD2FARBPROC glMultiTexCoord2fARB;
extern PFNGLCOMPRESSEDTEXIMAGE2DARBPROC glCompressedTexImage2DARB;
extern PFNGLBINDBUFFERARBPROC glBindBufferARB;
extern PFNGLGENBUFFERSARBPROC glGenBuffersARB;
extern PFNGLBUFFERDATAARBPROC glBufferDataARB;
}  // namespace ext
