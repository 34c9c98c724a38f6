// The generated models load through the game's ASE loader and are shaped the way the game
// draws them: closed surfaces facing outwards, nose along +z, up along +y.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <string>

#include "aseloader/ase_loader.h"
#include "tests/assets/asset_files.h"

namespace {

struct Bounds {
    Vec3 min{FLT_MAX, FLT_MAX, FLT_MAX}, max{-FLT_MAX, -FLT_MAX, -FLT_MAX};
    Vec3 nose;  // the point farthest along +z
};

Bounds Measure(const AseMesh& mesh) {
    Bounds b;
    b.nose = Vec3{0, 0, -FLT_MAX};
    for (int i = 0; i < mesh.vertexCount; ++i) {
        const Vec3& p = mesh.vertices[i];
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
        if (p.z > b.nose.z) b.nose = p;
    }
    return b;
}

// Six times the enclosed volume, with each face's normal taken as the game takes it
// (Cross(P1 - P2, P1 - P0)): positive when the faces point outwards.
double SignedVolume(const AseMesh& mesh) {
    double sum = 0;
    for (int k = 0; k < mesh.faceCount; ++k) {
        const AseFace& f = mesh.faces[k];
        const Vec3& p0 = mesh.vertices[f.vertex[0]];
        const Vec3& p1 = mesh.vertices[f.vertex[1]];
        const Vec3& p2 = mesh.vertices[f.vertex[2]];
        sum += Dot(p0, Cross(p1 - p2, p1 - p0));
    }
    return sum;
}

TEST(GeneratedModels, LoadAndFaceTheWayTheGameDrawsThem) {
    for (const auto& files : assets::kModels) {
        SCOPED_TRACE(files.model);
        AseScene* scene = ase_load_file(files.model);
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->geomObjectCount, 1);
        ASSERT_EQ(scene->materialCount, 1);
        std::string texture = files.texture;
        EXPECT_STREQ(scene->materials[0].mapDiffuse.bitmap, texture.substr(texture.rfind('\\') + 1).c_str());

        const AseMesh& mesh = scene->geomObjects[0].mesh;
        EXPECT_GE(mesh.faceCount, 100);
        EXPECT_LE(mesh.faceCount, 2000);
        ASSERT_NE(mesh.tvertices, nullptr);
        for (int k = 0; k < mesh.faceCount; ++k) {
            for (int j = 0; j < 3; ++j) {
                ASSERT_GE(mesh.faces[k].vertex[j], 0);
                ASSERT_LT(mesh.faces[k].vertex[j], mesh.vertexCount);
                ASSERT_GE(mesh.faces[k].tvertex[j], 0);
                ASSERT_LT(mesh.faces[k].tvertex[j], mesh.tvertexCount);
                const AseTexCoord& uv = mesh.tvertices[mesh.faces[k].tvertex[j]];
                EXPECT_TRUE(uv.u >= 0 && uv.u <= 1 && uv.v >= 0 && uv.v <= 1);
            }
        }
        EXPECT_GT(SignedVolume(mesh), 0.0) << "faces point inwards and would be culled";

        Bounds b = Measure(mesh);
        float length = b.max.z - b.min.z, width = b.max.x - b.min.x;
        EXPECT_GT(length, width) << "longest along z";
        EXPECT_LT(std::abs(b.nose.x), 0.02f * width) << "nose on the centre line";
        EXPECT_GT(b.nose.z, -b.min.z * 0.9f) << "nose at +z";
        ase_free_scene(scene);
    }
}

TEST(GeneratedModels, CraftIsFighterSizedWithFinsUp) {
    AseScene* scene = ase_load_file(assets::kModels[0].model);
    ASSERT_NE(scene, nullptr);
    Bounds b = Measure(scene->geomObjects[0].mesh);
    // Drawn at scale 0.4 around a collision sphere of radius 5.
    EXPECT_NEAR((b.max.z - b.min.z) * 0.4f, 10.0f, 1.0f);
    EXPECT_NEAR((b.max.x - b.min.x) * 0.4f, 6.5f, 1.0f);
    EXPECT_NEAR(b.max.x, -b.min.x, 0.01f) << "symmetric";
    EXPECT_GT(b.max.y, -2.0f * b.min.y) << "fins and canopy above, flat belly below";
    ase_free_scene(scene);
}

}  // namespace
