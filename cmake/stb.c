/* The stb image and Vorbis decoders, compiled once for a system without Debian's libstb. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_vorbis.h>
