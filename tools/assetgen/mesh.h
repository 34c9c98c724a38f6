// Triangle meshes as a modelling tool keeps them: shared vertex positions, a separate list
// of texture vertices, and faces that index both and carry edge-visibility flags.
#pragma once

#include <vector>

#include "sim/vec3.h"

namespace assetgen {

struct Uv {
  float u = 0, v = 0;
};

struct Face {
  int vertex[3];
  int tvertex[3];
  int edge[3];  // visibility of the edges AB, BC, CA
};

struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<Uv> tvertices;
  std::vector<Face> faces;

  int AddVertex(Vec3 p);
  int AddTVertex(Uv uv);
  // One triangle, wound so that its normal points into the half-space of `outward`.
  void AddTriangle(int a, int b, int c, int ta, int tb, int tc, Vec3 outward);
  // A quad a-b-c-d split along a-c; the split edge is hidden as a modelling tool hides it.
  void AddQuad(const int v[4], const int t[4], Vec3 outward);
  // A grid of rows x cols points (row-major) with its texture coordinates, turned into
  // quads; `outwardOf` gives for each quad (by its first point's row and column) the side
  // its faces must point to.
  template <typename Outward>
  void AddGrid(const std::vector<Vec3>& points, const std::vector<Uv>& uvs, int rows, int cols,
               Outward outwardOf) {
    int v0 = int(vertices.size()), t0 = int(tvertices.size());
    for (const Vec3& p : points) AddVertex(p);
    for (const Uv& uv : uvs) AddTVertex(uv);
    for (int r = 0; r + 1 < rows; ++r) {
      for (int c = 0; c + 1 < cols; ++c) {
        int idx[4] = {r * cols + c, r * cols + c + 1, (r + 1) * cols + c + 1, (r + 1) * cols + c};
        int v[4], t[4];
        for (int i = 0; i < 4; ++i) {
          v[i] = v0 + idx[i];
          t[i] = t0 + idx[i];
        }
        AddQuad(v, t, outwardOf(r, c));
      }
    }
  }

  // Appends another mesh (its indices shifted).
  void Append(const Mesh& other);
  // Drops faces whose corners coincide (the tips of cones and fans).
  void DropDegenerateFaces();
};

Vec3 FaceNormal(const Mesh& mesh, const Face& face);  // unit length, zero when degenerate

}  // namespace assetgen
