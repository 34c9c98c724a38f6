#include "terrain/terrain.h"

#include "platform/image_file.h"

Terrain terrain;

namespace {
// The most collision triangles (and strip vertices) a level may ask for: a 2049 x 2049
// grid at steps 1. Larger grids are refused instead of allocated.
constexpr std::int64_t kMaxTriangles = std::int64_t(1) << 23;
}  // namespace

Terrain::~Terrain() {
    Release();
    delete elevation;
}

bool Terrain::ElevationFits() const {
    return elevation && elevation->data && elevation->bitsPerPixel == 8 && areaSize > 0 &&
           elevation->width >= areaSize && elevation->height >= areaSize;
}

// Grid point (c, r) stands at (c, r) samples from the terrain's corner at -areaSize x scale
// / 2 in x and z, at the height of its sample. Columns run along x, rows along z; each
// cell, from its column's first row up, gives the triangles (A, B, E) and (E, B, D), with
// A = (i + k, j), B = (i, j), D = (i, j + k), E = (i + k, j + k). The strip of the mesh is
// read back from these triangles, so that what is drawn and what is hit are one grid.
bool Terrain::BuildCollisionTriangles() {
    delete[] triangles;
    triangles = nullptr;
    triangleCount = 0;
    if (!ElevationFits() || steps <= 0) return false;

    const std::int64_t n = areaSize, k = steps, m = (n - 1) / k;
    if (2 * m * m > kMaxTriangles) return false;
    const int count = static_cast<int>(2 * m * m);
    triangles = new Triangle[count];
    triangleCount = count;

    const float s = scale, h = heightScale, origin = -float(n) * s / 2.0f;
    const unsigned char* samples = elevation->data;
    const std::int64_t rowLength = elevation->width;
    auto point = [&](std::int64_t c, std::int64_t r) {
        return Vec3(origin + float(c) * s, float(samples[r * rowLength + c]) * h, origin + float(r) * s);
    };
    int t = 0;
    for (std::int64_t i = 0; i < n - k; i += k) {
        for (std::int64_t j = 0; j < n - k; j += k) {
            const Vec3 a = point(i + k, j), b = point(i, j), d = point(i, j + k), e = point(i + k, j + k);
            triangles[t++] = {{a, b, e}};
            triangles[t++] = {{e, b, d}};
        }
    }
    return true;
}

bool Terrain::Release() {
    delete[] positions;
    delete[] normals;
    delete[] groundTexCoords;
    delete[] detailTexCoords;
    positions = normals = nullptr;
    groundTexCoords = detailTexCoords = nullptr;
    if (!inBuffers) vertexCount = 0;
    delete[] triangles;
    triangles = nullptr;
    triangleCount = 0;
    delete quadRoot;
    quadRoot = nullptr;
    return true;
}
