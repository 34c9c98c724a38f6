// asedump FILE: loads an ASE scene with the game's loader and prints what a modeller
// checks: counts, materials with their bitmaps, lights, cameras and each object's
// bounding box. Exits with 1 when the load fails (the reason is in log.txt).

#include <cstdio>

#include "aseloader/ase_loader.h"

namespace {

// Returns an empty string in place of a null name, so every %s in this file gets a valid pointer
// even when the loader left a field unset.
const char* Text(const char* s)
{
    return s ? s : "";
}

// Prints one material, then each sub-material depth first one level deeper; number is the dotted
// path built up by the callers, so sub-material 1 of material 3 prints as "3.1".
void PrintMaterial(const AseMaterial& material, int depth, const char* number)
{
    // The %*s with an empty string pads by 2 * depth + 2 spaces: two at the top level, four for a
    // sub-material, six below that.
    printf("%*s%s \"%s\"", 2 * depth + 2, "", number, Text(material.name));
    if (material.className)
        printf(" (%s)", material.className);
    if (material.mapDiffuse.bitmap)
        printf(" bitmap \"%s\"", material.mapDiffuse.bitmap);
    printf("\n");
    for (int i = 0; i < material.subMaterialCount; ++i) {
        // Paths longer than 63 characters are cut short by snprintf rather than overflowing the
        // buffer.
        char subNumber[64];
        snprintf(subNumber, sizeof subNumber, "%s.%d", number, i);
        PrintMaterial(material.subMaterials[i], depth + 1, subNumber);
    }
}

void PrintObject(const AseGeomObject& object)
{
    const AseMesh& mesh = object.mesh;
    // The texture vertex count is printed as 0 whenever the mesh has no texture vertex array,
    // whatever its count field holds.
    printf("  \"%s\": %d vertices, %d faces, %d texture vertices, material %d\n",
           Text(object.nodeName), mesh.vertexCount, mesh.faceCount,
           mesh.tvertices ? mesh.tvertexCount : 0, object.materialRef);
    // An empty mesh has no first vertex to start the bounds from, so it stops after the summary
    // line.
    if (mesh.vertexCount == 0)
        return;
    // Both corners start at the first vertex and each later vertex widens them per axis: vertices
    // (1 2 3) and (-1 5 0) give bounds (-1 2 0) to (1 5 3).
    Vec3 low = mesh.vertices[0], high = mesh.vertices[0];
    for (int i = 1; i < mesh.vertexCount; ++i) {
        const Vec3& v = mesh.vertices[i];
        low = {v.x < low.x ? v.x : low.x, v.y < low.y ? v.y : low.y, v.z < low.z ? v.z : low.z};
        high = {v.x > high.x ? v.x : high.x, v.y > high.y ? v.y : high.y,
                v.z > high.z ? v.z : high.z};
    }
    printf("    bounds (%g %g %g) to (%g %g %g)\n", low.x, low.y, low.z, high.x, high.y,
           high.z);
}

void PrintScene(const AseScene& scene)
{
    // Totals are long long so that summing many objects' int counts cannot overflow.
    long long vertices = 0, faces = 0, tvertices = 0;
    for (int i = 0; i < scene.geomObjectCount; ++i) {
        const AseMesh& mesh = scene.geomObjects[i].mesh;
        vertices += mesh.vertexCount;
        faces += mesh.faceCount;
        tvertices += mesh.tvertices ? mesh.tvertexCount : 0;
    }
    printf("objects: %d\nvertices: %lld\nfaces: %lld\ntexture vertices: %lld\n",
           scene.geomObjectCount, vertices, faces, tvertices);

    printf("materials: %d\n", scene.materialCount);
    for (int i = 0; i < scene.materialCount; ++i) {
        char number[16];
        snprintf(number, sizeof number, "%d", i);
        PrintMaterial(scene.materials[i], 0, number);
    }
    printf("lights: %d\n", scene.lightCount);
    for (int i = 0; i < scene.lightCount; ++i)
        printf("  \"%s\" %s\n", Text(scene.lights[i].nodeName), Text(scene.lights[i].lightType));
    printf("cameras: %d\n", scene.cameraCount);
    for (int i = 0; i < scene.cameraCount; ++i)
        printf("  \"%s\" %s\n", Text(scene.cameras[i].nodeName),
               Text(scene.cameras[i].cameraType));
    printf("per object:\n");
    for (int i = 0; i < scene.geomObjectCount; ++i)
        PrintObject(scene.geomObjects[i]);
}

} // namespace

int main(int argc, char** argv)
{
    // Exit code 2 marks wrong usage, kept apart from 1 for a failed load.
    if (argc != 2) {
        fprintf(stderr, "usage: asedump FILE\n");
        return 2;
    }
    AseScene* scene = ase_load_file(argv[1]);
    if (!scene) {
        fprintf(stderr, "asedump: could not load %s (parse errors are in log.txt)\n", argv[1]);
        return 1;
    }
    PrintScene(*scene);
    // The scene is freed only after PrintScene has finished reading it.
    ase_free_scene(scene);
    return 0;
}
