// Prints a summary of a 3DS model file: its objects with vertex, face and texture
// coordinate counts, material and bounding box, and its materials with colour and texture
// file. Exits with 1 when the file can't be read whole: for a damaged file, after the
// summary of what was read before the damage.
#include "model3ds/model3ds.h"
#include "platform/message_box.h"

#include <algorithm>
#include <cstdio>

namespace {

void PrintToStderr(const char* title, const char* text) { std::fprintf(stderr, "%s: %s\n", title, text); }

void PrintBounds(const Object3DS& object) {
    if (object.vertices.empty()) {
        std::printf("    bounds: none\n");
        return;
    }
    Vec3 low = object.vertices[0];
    Vec3 high = low;
    for (const Vec3& v : object.vertices) {
        low = Vec3(std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z));
        high = Vec3(std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z));
    }
    std::printf("    bounds: (%g %g %g) - (%g %g %g)\n", low.x, low.y, low.z, high.x, high.y, high.z);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dump3ds FILE.3ds\n");
        return 2;
    }
    SetMessageBoxSink(PrintToStderr);
    Model3DS model;
    const bool whole = model.Import(argv[1]);
    // A file that could not be opened or is no 3DS file leaves nothing to show.
    if (!whole && model.objects.empty() && model.materials.empty()) return 1;

    long vertices = 0;
    long faces = 0;
    for (const Object3DS& object : model.objects) {
        vertices += object.vertexCount;
        faces += object.faceCount;
    }
    std::printf("objects: %d\nvertices: %ld\nfaces: %ld\nmaterials: %d\n", model.objectCount, vertices, faces,
                model.materialCount);
    for (std::size_t i = 0; i < model.materials.size(); ++i) {
        const Material3DS& m = model.materials[i];
        std::printf("material %zu \"%s\": colour %d %d %d, texture \"%s\"\n", i, m.name, m.color[0], m.color[1],
                    m.color[2], m.textureFile);
    }
    for (const Object3DS& object : model.objects) {
        std::printf("object \"%s\": %d vertices, %d faces, %d texture coordinates, material %d%s\n", object.name,
                    object.vertexCount, object.faceCount, object.texVertexCount, object.materialIndex,
                    object.hasTexture ? " (textured)" : "");
        PrintBounds(object);
    }
    return whole ? 0 : 1;
}
