/*
 * Builds meshes by appending vertices and texture vertices, whose Add calls return the new index.
 * Faces referencing those indices are wound to face a given outward direction. Append merges
 * meshes by shifting indices, and DropDegenerateFaces prunes zero-area faces afterwards.
 */
#include "tools/assetgen/mesh.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

int Mesh::AddVertex(Vec3 p) {
  vertices.push_back(p);
  return int(vertices.size()) - 1;
}

int Mesh::AddTVertex(Uv uv) {
  tvertices.push_back(uv);
  return int(tvertices.size()) - 1;
}

// When the raw normal points away from `outward`, b and c swap together with their texture
// indices, flipping the winding. All three edges stay visible.
void Mesh::AddTriangle(int a, int b, int c, int ta, int tb, int tc, Vec3 outward) {
  Vec3 n = Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
  if (Dot(n, outward) < 0) {
    faces.push_back({{a, c, b}, {ta, tc, tb}, {1, 1, 1}});
  } else {
    faces.push_back({{a, b, c}, {ta, tb, tc}, {1, 1, 1}});
  }
}

// Summing both halves' cross products judges a non-planar quad as a whole, so both triangles
// always get the same winding.
void Mesh::AddQuad(const int v[4], const int t[4], Vec3 outward) {
  // Both halves keep the a-c diagonal as their last (hidden) edge, in either winding.
  Vec3 n = Cross(vertices[v[1]] - vertices[v[0]], vertices[v[2]] - vertices[v[0]]) +
           Cross(vertices[v[2]] - vertices[v[0]], vertices[v[3]] - vertices[v[0]]);
  if (Dot(n, outward) >= 0) {
    faces.push_back({{v[0], v[1], v[2]}, {t[0], t[1], t[2]}, {1, 1, 0}});
    faces.push_back({{v[2], v[3], v[0]}, {t[2], t[3], t[0]}, {1, 1, 0}});
  } else {
    faces.push_back({{v[0], v[3], v[2]}, {t[0], t[3], t[2]}, {1, 1, 0}});
    faces.push_back({{v[2], v[1], v[0]}, {t[2], t[1], t[0]}, {1, 1, 0}});
  }
}

void Mesh::Append(const Mesh& other) {
  // The offsets are taken before inserting, so each copied face is shifted by the sizes this mesh
  // had before the append.
  int v0 = int(vertices.size()), t0 = int(tvertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  tvertices.insert(tvertices.end(), other.tvertices.begin(), other.tvertices.end());
  for (Face f : other.faces) {
    for (int i = 0; i < 3; ++i) {
      f.vertex[i] += v0;
      f.tvertex[i] += t0;
    }
    faces.push_back(f);
  }
}

// The cross product's length is twice the face's area, so the threshold drops near-zero-area
// faces. Vertices are kept, so no index changes.
void Mesh::DropDegenerateFaces() {
  std::erase_if(faces, [&](const Face& f) {
    Vec3 n = Cross(vertices[f.vertex[1]] - vertices[f.vertex[0]],
                   vertices[f.vertex[2]] - vertices[f.vertex[0]]);
    return Length(n) < 1e-6f;
  });
}

Vec3 FaceNormal(const Mesh& mesh, const Face& face) {
  const Vec3& a = mesh.vertices[face.vertex[0]];
  Vec3 n = Cross(mesh.vertices[face.vertex[1]] - a, mesh.vertices[face.vertex[2]] - a);
  float len = Length(n);
  return len > 0 ? n / len : Vec3{};
}

}  // namespace assetgen
