// Load speed of ase_load_memory on a large exported mesh, next to assimp's ASE importer
// on the same bytes when assimp is installed.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "aseloader/ase_loader.h"

#ifdef HAVE_ASSIMP
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#endif

namespace {

// Formats one line into a stack buffer and appends as many characters as snprintf reports writing.
void Append(std::string& out, const char* format, auto... values)
{
    char line[256];
    int length = snprintf(line, sizeof line, format, values...);
    out.append(line, (size_t)length);
}

// A wavy grid of columns x rows quads, two faces each, with texture faces and face and
// vertex normals, formatted as an exporter writes them.
std::string ExportedGrid(int columns, int rows)
{
    // The grid has columns + 1 by rows + 1 points. For 125 by 200 that is 126 * 201 = 25,326
    // vertices and 125 * 200 * 2 = 50,000 faces.
    const int vertexCount = (columns + 1) * (rows + 1);
    const int faceCount = columns * rows * 2;
    std::string out = "*3DSMAX_ASCIIEXPORT\t200\r\n"
                      "*COMMENT \"AsciiExport Version  2,00 - Sat Dec 12 13:00:00 2026\"\r\n"
                      "*GEOMOBJECT {\r\n\t*NODE_NAME \"Terrain\"\r\n\t*MESH {\r\n\t\t*TIMEVALUE 0\r\n";
    Append(out, "\t\t*MESH_NUMVERTEX %d\r\n\t\t*MESH_NUMFACES %d\r\n\t\t*MESH_VERTEX_LIST {\r\n",
           vertexCount, faceCount);
    // The height is a sine times a cosine scaled by 12.5, so z stays within ±12.5.
    auto height = [](int x, int y) { return 12.5 * std::sin(x * 0.07) * std::cos(y * 0.05); };
    // Vertices are numbered row by row as y * (columns + 1) + x, spaced 2.5 apart and shifted by
    // -150 and -250.
    for (int y = 0; y <= rows; ++y)
        for (int x = 0; x <= columns; ++x)
            Append(out, "\t\t\t*MESH_VERTEX %5d\t%.4f\t%.4f\t%.4f\r\n", y * (columns + 1) + x,
                   x * 2.5 - 150.0, y * 2.5 - 250.0, height(x, y));
    out += "\t\t}\r\n\t\t*MESH_FACE_LIST {\r\n";
    // Maps a face number to its quad's corners. With 125 columns, face 251 is quad 125 at x 0, y
    // 1, which gives a 126, b 127, c 252 and d 253; being odd, it takes 253, 252, 126.
    auto corners = [columns](int face, int* v) {
        int quad = face / 2, x = quad % columns, y = quad / columns;
        int a = y * (columns + 1) + x, b = a + 1, c = a + columns + 1, d = c + 1;
        // Even faces take a, b, d and odd faces take d, c, a, so the two triangles of each quad
        // share the a-d diagonal.
        if (face % 2 == 0) { v[0] = a; v[1] = b; v[2] = d; } else { v[0] = d; v[1] = c; v[2] = a; }
    };
    for (int f = 0; f < faceCount; ++f) {
        int v[3];
        corners(f, v);
        Append(out, "\t\t\t*MESH_FACE %5d:    A: %5d B: %5d C: %5d AB:    1 BC:    1 CA:    0"
                    "\t *MESH_SMOOTHING 1 \t*MESH_MTLID 0\r\n", f, v[0], v[1], v[2]);
    }
    // There is one texture vertex per grid point, with u = x / columns and v = y / rows, both
    // running from 0 to 1.
    Append(out, "\t\t}\r\n\t\t*MESH_NUMTVERTEX %d\r\n\t\t*MESH_TVERTLIST {\r\n", vertexCount);
    for (int y = 0; y <= rows; ++y)
        for (int x = 0; x <= columns; ++x)
            Append(out, "\t\t\t*MESH_TVERT %d\t%.4f\t%.4f\t0.0000\r\n", y * (columns + 1) + x,
                   (double)x / columns, (double)y / rows);
    Append(out, "\t\t}\r\n\t\t*MESH_NUMTVFACES %d\r\n\t\t*MESH_TFACELIST {\r\n", faceCount);
    // Texture vertices are numbered like the mesh vertices, so texture faces reuse the same corner
    // indices.
    for (int f = 0; f < faceCount; ++f) {
        int v[3];
        corners(f, v);
        Append(out, "\t\t\t*MESH_TFACE %d\t%d\t%d\t%d\r\n", f, v[0], v[1], v[2]);
    }
    out += "\t\t}\r\n\t\t*MESH_NUMCVERTEX 0\r\n\t\t*MESH_NORMALS {\r\n";
    // Each face gets one face normal and three vertex normals, all with constant values.
    for (int f = 0; f < faceCount; ++f) {
        int v[3];
        corners(f, v);
        Append(out, "\t\t\t*MESH_FACENORMAL %d\t%.4f\t%.4f\t%.4f\r\n", f, 0.0123, -0.0456, 0.9989);
        for (int corner : v)
            Append(out, "\t\t\t\t*MESH_VERTEXNORMAL %d\t%.4f\t%.4f\t%.4f\r\n", corner, -0.0312,
                   0.0271, 0.9991);
    }
    out += "\t\t}\r\n\t}\r\n\t*PROP_MOTIONBLUR 0\r\n\t*PROP_CASTSHADOW 1\r\n"
           "\t*PROP_RECVSHADOW 1\r\n\t*MATERIAL_REF 0\r\n}\r\n";
    return out;
}

// The text is built once on the first call and then shared, so neither benchmark times its
// generation, and both parse the same bytes.
const std::string& Grid()
{
    static const std::string text = ExportedGrid(125, 200);   // 50,000 faces, about 20 MB
    return text;
}

void BM_AseLoadMemory(benchmark::State& state)
{
    const std::string& text = Grid();
    for (auto _ : state) {
        // Loading and freeing both happen inside the timed loop, so each iteration is a full parse
        // plus release.
        AseScene* scene = ase_load_memory(text.data(), (int)text.size());
        // The face count check stops a load that quietly reads nothing from being timed as fast.
        if (!scene || scene->geomObjects[0].mesh.faceCount != 50000) {
            state.SkipWithError("load failed");
            break;
        }
        ase_free_scene(scene);
    }
    // Reports throughput as iterations times the text size.
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)text.size());
}
BENCHMARK(BM_AseLoadMemory)->Unit(benchmark::kMillisecond);

#ifdef HAVE_ASSIMP
void BM_AssimpReadMemory(benchmark::State& state)
{
    const std::string& text = Grid();
    // A single importer is reused across iterations, and FreeScene releases each result before the
    // next read.
    Assimp::Importer importer;
    for (auto _ : state) {
        // The "ase" hint names the format, since a memory buffer has no file extension, and flags
        // of 0 ask for no post-processing.
        const aiScene* scene = importer.ReadFileFromMemory(text.data(), text.size(), 0, "ase");
        if (!scene) {
            state.SkipWithError(importer.GetErrorString());
            break;
        }
        // Keeps the read of the result from being optimized away.
        benchmark::DoNotOptimize(scene->mNumMeshes);
        importer.FreeScene();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)text.size());
}
BENCHMARK(BM_AssimpReadMemory)->Unit(benchmark::kMillisecond);
#endif

} // namespace

BENCHMARK_MAIN();
