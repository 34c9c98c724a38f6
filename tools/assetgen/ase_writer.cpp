/*
 * Writes one mesh as a single-object ASE text scene, calling the block writers in the order the
 * format nests them: scene header, a material list with one material whose diffuse map names the
 * given bitmap, then one geometry object holding an identity node transform and the mesh. The mesh
 * block lists vertices, faces, texture vertices, texture faces and then face and per-corner
 * normals, the latter taken from CornerNormals. The material at index 0 is the one that
 * MATERIAL_REF and each face's MESH_MTLID name. WriteAse owns the file handle and closes it on
 * every return path.
 */
#include "tools/assetgen/ase_writer.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace assetgen {
namespace {

// Numbers always carry digits on both sides of the point and never an exponent: that
// is the only float form ASE readers accept.
void Triple(FILE* f, Vec3 v) { std::fprintf(f, "%.4f\t%.4f\t%.4f\n", v.x, v.y, v.z); }

void WriteHeader(FILE* f, const std::string& objectName) {
  std::fprintf(f, "*3DSMAX_ASCIIEXPORT\t200\n");
  std::fprintf(f, "*COMMENT \"AsciiExport Version  2,00 - Corvelane asset generator\"\n");
  std::fprintf(f, "*SCENE {\n");
  // The scene file name is the object name with ".max" appended, so an object named "craft" gives
  // "craft.max".
  std::fprintf(f, "\t*SCENE_FILENAME \"%s.max\"\n", objectName.c_str());
  std::fprintf(f, "\t*SCENE_FIRSTFRAME 0\n\t*SCENE_LASTFRAME 100\n\t*SCENE_FRAMESPEED 30\n");
  std::fprintf(f, "\t*SCENE_TICKSPERFRAME 160\n");
  std::fprintf(f, "\t*SCENE_BACKGROUND_STATIC 0.0000\t0.0000\t0.0000\n");
  std::fprintf(f, "\t*SCENE_AMBIENT_STATIC 0.1000\t0.1000\t0.1000\n");
  std::fprintf(f, "}\n");
}

void WriteMaterial(FILE* f, const std::string& objectName, const std::string& bitmap) {
  std::fprintf(f, "*MATERIAL_LIST {\n\t*MATERIAL_COUNT 1\n\t*MATERIAL 0 {\n");
  // Both the material and its diffuse map are named after the object with "_paint" appended; only
  // the BITMAP line carries the caller's path.
  std::fprintf(f, "\t\t*MATERIAL_NAME \"%s_paint\"\n", objectName.c_str());
  std::fprintf(f, "\t\t*MATERIAL_CLASS \"Standard\"\n");
  std::fprintf(f, "\t\t*MATERIAL_AMBIENT 0.5882\t0.5882\t0.5882\n");
  std::fprintf(f, "\t\t*MATERIAL_DIFFUSE 0.5882\t0.5882\t0.5882\n");
  std::fprintf(f, "\t\t*MATERIAL_SPECULAR 0.9000\t0.9000\t0.9000\n");
  std::fprintf(f, "\t\t*MATERIAL_SHINE 0.2500\n\t\t*MATERIAL_SHINESTRENGTH 0.0500\n");
  std::fprintf(f, "\t\t*MATERIAL_TRANSPARENCY 0.0000\n\t\t*MATERIAL_WIRESIZE 1.0000\n");
  std::fprintf(f, "\t\t*MATERIAL_SHADING Blinn\n\t\t*MATERIAL_XP_FALLOFF 0.0000\n");
  std::fprintf(f, "\t\t*MATERIAL_SELFILLUM 0.0000\n\t\t*MATERIAL_FALLOFF In\n");
  std::fprintf(f, "\t\t*MATERIAL_XP_TYPE Filter\n");
  std::fprintf(f, "\t\t*MAP_DIFFUSE {\n");
  std::fprintf(f, "\t\t\t*MAP_NAME \"%s_paint\"\n", objectName.c_str());
  std::fprintf(f, "\t\t\t*MAP_CLASS \"Bitmap\"\n\t\t\t*MAP_SUBNO 1\n\t\t\t*MAP_AMOUNT 1.0000\n");
  std::fprintf(f, "\t\t\t*BITMAP \"%s\"\n", bitmap.c_str());
  std::fprintf(f, "\t\t\t*MAP_TYPE Screen\n");
  std::fprintf(f, "\t\t\t*UVW_U_OFFSET 0.0000\n\t\t\t*UVW_V_OFFSET 0.0000\n");
  std::fprintf(f, "\t\t\t*UVW_U_TILING 1.0000\n\t\t\t*UVW_V_TILING 1.0000\n");
  std::fprintf(f, "\t\t\t*UVW_ANGLE 0.0000\n\t\t\t*UVW_BLUR 1.0000\n");
  std::fprintf(f, "\t\t\t*UVW_BLUR_OFFSET 0.0000\n\t\t\t*UVW_NOUSE_AMT 1.0000\n");
  std::fprintf(f, "\t\t\t*UVW_NOISE_SIZE 1.0000\n\t\t\t*UVW_NOISE_LEVEL 1\n");
  std::fprintf(f, "\t\t\t*UVW_NOISE_PHASE 0.0000\n\t\t\t*BITMAP_FILTER Pyramidal\n");
  std::fprintf(f, "\t\t}\n\t}\n}\n");
}

// The transform is the identity with zero position and unit scale, so the vertex positions in the
// mesh block serve directly as the object's positions.
void WriteNodeTm(FILE* f, const std::string& objectName) {
  std::fprintf(f, "\t*NODE_TM {\n");
  std::fprintf(f, "\t\t*NODE_NAME \"%s\"\n", objectName.c_str());
  std::fprintf(f, "\t\t*INHERIT_POS 0 0 0\n\t\t*INHERIT_ROT 0 0 0\n\t\t*INHERIT_SCL 0 0 0\n");
  std::fprintf(f, "\t\t*TM_ROW0 1.0000\t0.0000\t0.0000\n");
  std::fprintf(f, "\t\t*TM_ROW1 0.0000\t1.0000\t0.0000\n");
  std::fprintf(f, "\t\t*TM_ROW2 0.0000\t0.0000\t1.0000\n");
  std::fprintf(f, "\t\t*TM_ROW3 0.0000\t0.0000\t0.0000\n");
  std::fprintf(f, "\t\t*TM_POS 0.0000\t0.0000\t0.0000\n");
  std::fprintf(f, "\t\t*TM_ROTAXIS 0.0000\t0.0000\t0.0000\n\t\t*TM_ROTANGLE 0.0000\n");
  std::fprintf(f, "\t\t*TM_SCALE 1.0000\t1.0000\t1.0000\n");
  std::fprintf(f, "\t\t*TM_SCALEAXIS 0.0000\t0.0000\t0.0000\n\t\t*TM_SCALEAXISANG 0.0000\n");
  std::fprintf(f, "\t}\n");
}

// Per face corner: the average of the normals of the faces around that vertex that bend
// less than 60 degrees away from this face, as smoothing groups would give.
std::vector<Vec3> CornerNormals(const Mesh& mesh) {
  std::vector<Vec3> faceNormals;
  // One list per vertex of the faces that use it; every vertex index in a face must be below
  // mesh.vertices.size(), or the push below writes past this vector.
  std::vector<std::vector<int>> facesOfVertex(mesh.vertices.size());
  for (size_t i = 0; i < mesh.faces.size(); ++i) {
    faceNormals.push_back(FaceNormal(mesh, mesh.faces[i]));
    // Each face is listed under all three of its own vertices, so its own normal is among those
    // tested below.
    for (int v : mesh.faces[i].vertex) facesOfVertex[v].push_back(int(i));
  }
  std::vector<Vec3> corners;
  for (size_t i = 0; i < mesh.faces.size(); ++i) {
    for (int v : mesh.faces[i].vertex) {
      Vec3 sum;
      for (int other : facesOfVertex[v]) {
        // The test compares dot products with 0.5, which for unit-length normals is the cosine of
        // the 60 degree limit.
        if (Dot(faceNormals[other], faceNormals[i]) > 0.5f) sum += faceNormals[other];
      }
      float len = Length(sum);
      // If the passing normals cancel out, the sum has zero length, and the face's own normal is
      // used instead of dividing by zero.
      corners.push_back(len > 0 ? sum / len : faceNormals[i]);
    }
  }
  // Three entries per face in face order, so corner j of face i sits at index i * 3 + j.
  return corners;
}

void WriteMesh(FILE* f, const Mesh& mesh) {
  std::fprintf(f, "\t*MESH {\n\t\t*TIMEVALUE 0\n");
  std::fprintf(f, "\t\t*MESH_NUMVERTEX %d\n\t\t*MESH_NUMFACES %d\n", int(mesh.vertices.size()),
               int(mesh.faces.size()));
  std::fprintf(f, "\t\t*MESH_VERTEX_LIST {\n");
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    std::fprintf(f, "\t\t\t*MESH_VERTEX %4d\t", int(i));
    Triple(f, mesh.vertices[i]);
  }
  std::fprintf(f, "\t\t}\n\t\t*MESH_FACE_LIST {\n");
  for (size_t i = 0; i < mesh.faces.size(); ++i) {
    const Face& face = mesh.faces[i];
    // Every face is put in smoothing group 1 and given material 0; the AB, BC and CA fields carry
    // the face's three edge flags in that order.
    std::fprintf(f,
                 "\t\t\t*MESH_FACE %4d:    A: %4d B: %4d C: %4d AB: %4d BC: %4d CA: %4d"
                 "\t *MESH_SMOOTHING 1 \t*MESH_MTLID 0\n",
                 int(i), face.vertex[0], face.vertex[1], face.vertex[2], face.edge[0], face.edge[1],
                 face.edge[2]);
  }
  // Texture vertices go through Triple as (u, v, 0), so they get the same four-decimal form as
  // positions.
  std::fprintf(f, "\t\t}\n\t\t*MESH_NUMTVERTEX %d\n\t\t*MESH_TVERTLIST {\n", int(mesh.tvertices.size()));
  for (size_t i = 0; i < mesh.tvertices.size(); ++i) {
    std::fprintf(f, "\t\t\t*MESH_TVERT %d\t", int(i));
    Triple(f, {mesh.tvertices[i].u, mesh.tvertices[i].v, 0});
  }
  // The texture face count always equals the face count: face i gets texture face i, holding its
  // three texture vertex indices.
  std::fprintf(f, "\t\t}\n\t\t*MESH_NUMTVFACES %d\n\t\t*MESH_TFACELIST {\n", int(mesh.faces.size()));
  for (size_t i = 0; i < mesh.faces.size(); ++i) {
    const Face& face = mesh.faces[i];
    std::fprintf(f, "\t\t\t*MESH_TFACE %d\t%d\t%d\t%d\n", int(i), face.tvertex[0], face.tvertex[1],
                 face.tvertex[2]);
  }
  std::fprintf(f, "\t\t}\n\t\t*MESH_NUMCVERTEX 0\n\t\t*MESH_NORMALS {\n");
  std::vector<Vec3> corners = CornerNormals(mesh);
  for (size_t i = 0; i < mesh.faces.size(); ++i) {
    std::fprintf(f, "\t\t\t*MESH_FACENORMAL %d\t", int(i));
    // The face normal is computed again here because CornerNormals returns only the corner values.
    Triple(f, FaceNormal(mesh, mesh.faces[i]));
    for (int j = 0; j < 3; ++j) {
      // Each corner normal is labelled with the corner's vertex index, so a vertex shared by
      // several faces appears once per face, each time with the normal computed for that face.
      std::fprintf(f, "\t\t\t\t*MESH_VERTEXNORMAL %d\t", mesh.faces[i].vertex[j]);
      Triple(f, corners[i * 3 + j]);
    }
  }
  std::fprintf(f, "\t\t}\n\t}\n");
}

}  // namespace

bool WriteAse(const std::string& path, const std::string& objectName, const std::string& bitmap,
              const Mesh& mesh) {
  // fclose is the unique_ptr's deleter, so the file is closed on every return, the early one
  // included.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "w"), std::fclose);
  if (!file) return false;
  FILE* f = file.get();
  WriteHeader(f, objectName);
  WriteMaterial(f, objectName, bitmap);
  std::fprintf(f, "*GEOMOBJECT {\n\t*NODE_NAME \"%s\"\n", objectName.c_str());
  WriteNodeTm(f, objectName);
  WriteMesh(f, mesh);
  std::fprintf(f, "\t*PROP_MOTIONBLUR 0\n\t*PROP_CASTSHADOW 1\n\t*PROP_RECVSHADOW 1\n");
  std::fprintf(f, "\t*MATERIAL_REF 0\n}\n");
  // ferror reports whether any write above failed; the check runs before the deleter closes the
  // file.
  return std::ferror(f) == 0;
}

}  // namespace assetgen
