/*
 * Loads a complete exported model from the test data directory and checks a few values from each
 * part of the scene. These cover scene timing, materials with a submaterial, three geometry
 * objects with their mesh counts, a light and a camera. Nothing may be printed to stderr along the
 * way.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/aseloader/ase_test_support.h"

namespace {

// Groups these tests under their own name while reusing AseTest's Load and stderrText.
class AseRealisticFile : public AseTest {};

// A three-object craft with a multi-material, a light and a target camera, laid out
// the way an exporter writes it (CRLF line ends, tabs, smoothing groups, animation).
TEST_F(AseRealisticFile, LoadsEverythingAModelNeeds)
{
    // ASE_TEST_DATA is a string macro that is joined with the file name by literal concatenation.
    AseScene* scene = Load(ReadWholeFile(ASE_TEST_DATA "/raider.ase"));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(stderrText, "");
    EXPECT_EQ(scene->lastFrame, 100);

    ASSERT_EQ(scene->materialCount, 2);
    EXPECT_STREQ(scene->materials[0].mapDiffuse.bitmap, "C:\\3dsmax\\maps\\raider_hull.dds");
    EXPECT_STREQ(scene->materials[1].name, "Canopy, glass");
    ASSERT_EQ(scene->materials[1].subMaterialCount, 2);
    EXPECT_STREQ(scene->materials[1].subMaterials[1].mapDiffuse.bitmap,
                 "C:\\3dsmax\\maps\\glass.tga");

    ASSERT_EQ(scene->geomObjectCount, 3);
    const char* names[] = {"Fuselage", "Canopy", "Wings"};
    const int vertices[] = {8, 5, 8};
    const int faces[] = {12, 6, 4};
    // Wings has no texture vertices, and the check below requires its tvertices pointer to be null
    // exactly when the count is zero.
    const int tvertices[] = {4, 3, 0};
    for (int i = 0; i < 3; ++i) {
        const AseGeomObject& object = scene->geomObjects[i];
        EXPECT_STREQ(object.nodeName, names[i]);
        EXPECT_EQ(object.mesh.vertexCount, vertices[i]);
        EXPECT_EQ(object.mesh.faceCount, faces[i]);
        EXPECT_EQ(object.mesh.tvertexCount, tvertices[i]);
        EXPECT_EQ(object.mesh.tvertices != nullptr, tvertices[i] > 0);
    }
    const AseMesh& canopy = scene->geomObjects[1].mesh;
    // The canopy's material reference of 1 points at the multi-material, which has two
    // submaterials.
    EXPECT_EQ(scene->geomObjects[1].materialRef, 1);
    EXPECT_FLOAT_EQ(canopy.vertices[4].z, 13.0f);
    EXPECT_EQ(canopy.faces[5].vertex[0], 2);
    EXPECT_EQ(canopy.faces[5].tvertex[2], 2);
    EXPECT_FLOAT_EQ(canopy.faces[4].normal.z, -1.0f);

    ASSERT_EQ(scene->lightCount, 1);
    EXPECT_STREQ(scene->lights[0].lightType, "Omni");
    EXPECT_FLOAT_EQ(scene->lights[0].nodeTM.pos.z, 300.0f);
    ASSERT_EQ(scene->cameraCount, 1);
    // The target camera also carries the transform of its target node, with that node's own name.
    EXPECT_STREQ(scene->cameras[0].targetTM.nodeName, "ChaseCam.Target");
    EXPECT_FLOAT_EQ(scene->cameras[0].nodeTM.pos.y, -80.0f);
    ase_free_scene(scene);
}

} // namespace
