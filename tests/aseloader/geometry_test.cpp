/*
 * Checks the ASE loader on mesh, light and camera input. Malformed meshes must load as null with
 * exactly one log line ending in a given message. Counts that the rest of the input could not hold
 * must be refused alike through the file, stream and memory entry points. Exported fixtures must
 * fill the scene's mesh, transform, light and camera fields as expected. Each test runs in
 * AseTest's fresh temporary folder and reads the loader's log.txt there.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/aseloader/ase_test_support.h"

namespace {

class AseGeometry : public AseTest {};

// Wraps a mesh body in the header, one GEOMOBJECT and one MESH block, so each case differs only in
// what the mesh holds; the closing braces stand on lines of their own.
std::string Mesh(const std::string& body)
{
    return kAseHeader + "*GEOMOBJECT {\n*MESH {\n" + body + "\n}\n}\n";
}

struct ErrorCase {
    const char* name;
    std::string text;
    std::string logEnd;   // how the log line ends, after "input line N"
};

TEST_F(AseGeometry, BadMeshesFailWithOneLogLine)
{
    // For example, the first case lists vertex 0 while the vertex count is still unset, so it
    // refers to a vertex that does not yet exist.
    const ErrorCase cases[] = {
        {"vertex list before its count",
         Mesh("*MESH_VERTEX_LIST { *MESH_VERTEX 0 1.0 2.0 3.0 } *MESH_NUMVERTEX 1"),
         ": File referred to a non-existent vertex.\n"},
        {"vertex list holding a face",
         Mesh("*MESH_NUMVERTEX 1 *MESH_VERTEX_LIST { *MESH_FACE 0 1.0 2.0 3.0 }"),
         ": Expected a *MESH_VERTEX node\n"},
        {"texture vertex beyond its count",
         Mesh("*MESH_NUMTVERTEX 1 *MESH_TVERTLIST { *MESH_TVERT 1 0.0 0.0 0.0 }"),
         ": File referred to a non-existent vertex.\n"},
        {"texture vertex list with another node",
         Mesh("*MESH_NUMTVERTEX 1 *MESH_TVERTLIST { *MESH_VERTEX 0 0.0 0.0 0.0 }"),
         ": Expected a *MESH_TVERT node\n"},
        {"texture face count differs", Mesh("*MESH_NUMFACES 2 *MESH_NUMTVFACES 3"),
         ": Expected face texture count does not match face count\n"},
        {"texture face beyond the faces",
         Mesh("*MESH_NUMFACES 1 *MESH_TFACELIST { *MESH_TFACE 1 0 1 2 }"),
         ": File referred to a non-existent face.\n"},
        {"texture face list with another node",
         Mesh("*MESH_NUMFACES 1 *MESH_TFACELIST { *MESH_TVERT 0 0 1 2 }"),
         ": Expected a *MESH_TFACE node\n"},
        {"face normal beyond the faces",
         Mesh("*MESH_NUMFACES 1 *MESH_NORMALS { *MESH_FACENORMAL 1 0.0 0.0 1.0 }"),
         ": File referred to a non-existent face.\n"},
        {"vertex normal beyond the vertices",
         Mesh("*MESH_NUMVERTEX 1 *MESH_NORMALS { *MESH_VERTEXNORMAL -1 0.0 0.0 1.0 }"),
         ": File referred to a non-existent vertex.\n"},
        {"negative vertex count", Mesh("*MESH_NUMVERTEX -3"),
         ": *MESH_NUMVERTEX count out of range (-3; at most 10000000)\n"},
        {"absurd face count", Mesh("*MESH_NUMFACES 2147483647"),
         ": *MESH_NUMFACES count out of range (2147483647; at most 10000000)\n"},
        {"absurd texture vertex count", Mesh("*MESH_NUMTVERTEX 10000001"),
         ": *MESH_NUMTVERTEX count out of range (10000001; at most 10000000)\n"},
        {"face label without a colon", Mesh("*MESH_NUMFACES 1 *MESH_FACE_LIST { *MESH_FACE 0 }"),
         ": Expected a index\n"},
    };
    for (const ErrorCase& c : cases) {
        EXPECT_EQ(Load(c.text), nullptr) << c.name;
        std::string log = LogText();
        // The only newline must be the last character, so the log holds one line. An empty log
        // also passes here, since 0 - 1 wraps to npos, but then fails the ends_with check below.
        EXPECT_EQ(log.find('\n'), log.size() - 1) << c.name << ": " << log;
        EXPECT_TRUE(log.ends_with(c.logEnd)) << c.name << ": " << log;
    }
}

// A count the rest of the input could not hold, at 8 bytes an entry, is a parse error
// whatever the source: a 300-byte file cannot make a model of ten million faces.
TEST_F(AseGeometry, CountsBeyondWhatTheInputCanHoldAreParseErrors)
{
    // A complete face entry, which the first case puts after a count far beyond what the file
    // could hold.
    const std::string face = "*MESH_FACE 0: A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 1";
    const std::string materials = kAseHeader + "*MATERIAL_LIST { *MATERIAL_COUNT ";
    const struct {
        std::string text;
        std::string node;   // the count node and its value, as in the text
    } cases[] = {
        {Mesh("*MESH_NUMFACES 9999999 *MESH_FACE_LIST { " + face + " }"), "*MESH_NUMFACES 9999999"},
        {Mesh("*MESH_NUMVERTEX 9999999 *MESH_VERTEX_LIST { *MESH_VERTEX 0 1.0 2.0 3.0 }"),
         "*MESH_NUMVERTEX 9999999"},
        {Mesh("*MESH_NUMTVERTEX 4" + std::string(26, ' ')), "*MESH_NUMTVERTEX 4"},
        {materials + "99999 *MATERIAL 0 { } }", "*MATERIAL_COUNT 99999"},
        {materials + "1 *MATERIAL 0 { *NUMSUBMTLS 99999 } }", "*NUMSUBMTLS 99999"},
    };
    for (const auto& c : cases) {
        // The message is rebuilt from the count node. For "*MESH_NUMTVERTEX 4" padded with 26
        // spaces, what follows the 4 is those spaces plus "\n}\n}\n", 31 bytes, and four entries
        // at 8 bytes need 32, so it fails with "(31 bytes)".
        size_t space = c.node.find(' ');
        // Counts every byte after the count's digits up to the end of the text.
        size_t left = c.text.size() - (c.text.find(c.node) + c.node.size());
        std::string message = c.node.substr(0, space) + " count" + c.node.substr(space) +
                              " is more than the rest of the input can hold (" +
                              std::to_string(left) + " bytes)\n";
        EXPECT_EQ(Load(c.text), nullptr) << c.text;
        EXPECT_TRUE(LogText().ends_with(": " + message)) << LogText();

        // The same text through a temporary stream must give the same log message as the file
        // load.
        FILE* stream = tmpfile();
        ASSERT_NE(stream, nullptr);
        fputs(c.text.c_str(), stream);
        rewind(stream);
        EXPECT_EQ(ase_load_stream(stream), nullptr) << c.text;
        fclose(stream);
        EXPECT_TRUE(LogText().ends_with(": " + message)) << LogText();

        // And through a memory buffer, with the same message again.
        EXPECT_EQ(ase_load_memory(c.text.data(), (int)c.text.size()), nullptr) << c.text;
        EXPECT_TRUE(LogText().ends_with(": " + message)) << LogText();
    }
    // Exactly as many as the rest could hold load.
    AseScene* scene = Load(Mesh("*MESH_NUMTVERTEX 3" + std::string(26, ' ')));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->geomObjects[0].mesh.tvertexCount, 3);
    ase_free_scene(scene);
}

TEST_F(AseGeometry, FaceNumberAtTheCountGoesToStandardErrorWithAnEmptyLogMessage)
{
    // The expected log line is counted from the line counter's value read here. The face stands
    // after five newlines: the header, GEOMOBJECT, MESH, the face count and the list's opening
    // line.
    int before = ase_input_line;
    EXPECT_EQ(Load(Mesh("*MESH_NUMFACES 3\n*MESH_FACE_LIST {\n"
                        "*MESH_FACE 3: A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 1 }")),
              nullptr);
    // Standard error gets the index and the count (3 >= 3), while the log line after "input line
    // N: " is empty.
    EXPECT_EQ(stderrText,
              "File referred to a non-existent face (3 >= 3)\nThere was an error\n");
    std::string log = LogText();
    std::string end = "input line " + std::to_string(before + 5) + ": \n";
    EXPECT_TRUE(log.ends_with(end)) << log;
}

TEST_F(AseGeometry, ReadsAnExportedMesh)
{
    // Vertices 1 to 4 and texture vertex 1 are never listed. The animation block is skipped before
    // the material reference. Two bare objects follow the full one.
    AseScene* scene = Load(kAseHeader + R"(*GEOMOBJECT {
	*NODE_NAME "Tri01"
	*NODE_TM {
		*NODE_NAME "Tri01"
		*INHERIT_POS 0 0 1
		*TM_ROW0 1.0000	0.0000	0.0000
		*TM_POS -5.5000	2.0000	0.2500
		*TM_ROTANGLE 0.5000
		*TM_SCALE 1.0000	2.0000	3.0000
	}
	*MESH {
		*TIMEVALUE 0
		*MESH_NUMVERTEX 6
		*MESH_NUMFACES 2
		*MESH_VERTEX_LIST {
			*MESH_VERTEX    0	-1.0000	0.0000	0.0000
			*MESH_VERTEX    5	1.0000	2.0000	3.0000
		}
		*MESH_FACE_LIST {
			*MESH_FACE    0:    A:    0 B:    5 C:    2 AB:    1 BC:    0 CA:    1	 *MESH_SMOOTHING 1 	*MESH_MTLID 0
			*MESH_FACE    1:    A:    3 B:    4 C:    5 AB:    0 BC:    1 CA:    0	 *MESH_SMOOTHING  	*MESH_MTLID 1
		}
		*MESH_NUMTVERTEX 3
		*MESH_TVERTLIST {
			*MESH_TVERT 0	0.0000	0.0000	0.0000
			*MESH_TVERT 2	0.2500	0.7500	0.0000
		}
		*MESH_NUMTVFACES 2
		*MESH_TFACELIST {
			*MESH_TFACE 1	2	1	0
		}
		*MESH_NUMCVERTEX 0
		*MESH_NORMALS {
			*MESH_FACENORMAL 0	0.0000	0.0000	1.0000
				*MESH_VERTEXNORMAL 5	0.0000	1.0000	0.0000
			*MESH_FACENORMAL 1	0.0000	0.0000	-1.0000
				*MESH_VERTEXNORMAL 5	0.0000	0.0000	-1.0000
		}
	}
	*PROP_MOTIONBLUR 0
	*PROP_CASTSHADOW 1
	*PROP_RECVSHADOW 1
	*TM_ANIMATION {
		*NODE_NAME "Tri01"
		*CONTROL_POS_TRACK {
			*CONTROL_POS_SAMPLE 0	0.0000	0.0000	0.0000
		}
	}
	*MATERIAL_REF 7
}
*GEOMOBJECT { *NODE_NAME "Empty" }
*GEOMOBJECT { *NODE_NAME "Last" }
)");
    ASSERT_NE(scene, nullptr);
    // The two bare objects count too, so the last one is at index 2.
    ASSERT_EQ(scene->geomObjectCount, 3);
    EXPECT_STREQ(scene->geomObjects[2].nodeName, "Last");
    const AseGeomObject& object = scene->geomObjects[0];
    EXPECT_STREQ(object.nodeTM.nodeName, "Tri01");
    EXPECT_EQ(object.nodeTM.inheritPos[2], 1);
    EXPECT_FLOAT_EQ(object.nodeTM.pos.x, -5.5f);
    EXPECT_FLOAT_EQ(object.nodeTM.rotAngle, 0.5f);
    EXPECT_FLOAT_EQ(object.nodeTM.scale.z, 3.0f);
    EXPECT_EQ(object.castShadow, 1);
    EXPECT_EQ(object.materialRef, 7);   // read past the skipped animation block

    const AseMesh& mesh = object.mesh;
    ASSERT_EQ(mesh.vertexCount, 6);
    ASSERT_EQ(mesh.faceCount, 2);
    EXPECT_FLOAT_EQ(mesh.vertices[5].z, 3.0f);
    EXPECT_FLOAT_EQ(mesh.vertices[1].x, 0.0f);   // never given: cleared
    EXPECT_EQ(mesh.faces[0].vertex[1], 5);
    EXPECT_EQ(mesh.faces[0].edgeCA, 1);
    EXPECT_EQ(mesh.faces[1].vertex[0], 3);
    EXPECT_EQ(mesh.faces[1].edgeBC, 1);
    ASSERT_EQ(mesh.tvertexCount, 3);
    ASSERT_NE(mesh.tvertices, nullptr);
    EXPECT_FLOAT_EQ(mesh.tvertices[2].v, 0.75f);
    EXPECT_EQ(mesh.faces[1].tvertex[0], 2);
    EXPECT_FLOAT_EQ(mesh.faces[1].normal.z, -1.0f);
    // Vertex 5 gets a normal under each face; the second value replaces the first.
    EXPECT_FLOAT_EQ(mesh.vertexNormals[5].z, -1.0f);   // the later normal of vertex 5 stays
    // An object without a mesh block leaves its texture vertex array null.
    EXPECT_EQ(scene->geomObjects[1].mesh.tvertices, nullptr);
    ase_free_scene(scene);
}

// The later count, too, needs room after it for the entries it announces.
TEST_F(AseGeometry, TextureVertexCountAfterItsListKeepsTheListAsLong)
{
    // The count is raised from 1 to 4 after its list. The two time-value nodes pad the rest to 41
    // bytes, past the 32 bytes that four entries need; without them only 5 bytes would follow.
    AseScene* scene = Load(Mesh("*MESH_NUMTVERTEX 1 *MESH_TVERTLIST { *MESH_TVERT 0 0.5 0.5 0.0 }"
                                " *MESH_NUMTVERTEX 4 *MESH_TIMEVALUE 0 *MESH_TIMEVALUE 0"));
    ASSERT_NE(scene, nullptr);
    const AseMesh& mesh = scene->geomObjects[0].mesh;
    ASSERT_EQ(mesh.tvertexCount, 4);
    EXPECT_FLOAT_EQ(mesh.tvertices[0].u, 0.5f);
    // The listed entry keeps its value, while entries added by the later count read zero.
    EXPECT_FLOAT_EQ(mesh.tvertices[3].u, 0.0f);
    ase_free_scene(scene);
}

TEST_F(AseGeometry, ReadsLightsWithTheSecondTransformWinning)
{
    // The second NODE_TM replaces the name and position, but leaves alone what it does not
    // mention, such as the rotation angle.
    AseScene* scene = Load(kAseHeader + R"(*LIGHTOBJECT {
	*NODE_NAME "Spot01"
	*LIGHT_TYPE Target
	*NODE_TM { *NODE_NAME "Spot01" *TM_POS 1.0000 2.0000 3.0000 *TM_ROTANGLE 0.2500 }
	*NODE_TM { *NODE_NAME "Spot01.Target" *TM_POS 4.0000 5.0000 6.0000 }
	*LIGHT_SHADOWS Off
	*LIGHT_USELIGHT 1
	*LIGHT_SPOTSHAPE Circle
	*LIGHT_OVERSHOOT 0
	*LIGHT_SETTINGS {
		*TIMEVALUE 0
		*LIGHT_COLOR 1.0000	0.5000	0.2500
		*LIGHT_INTENS 1.5000
		*LIGHT_MAPSIZE 512
	}
}
)");
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->lightCount, 1);
    const AseLight& light = scene->lights[0];
    EXPECT_STREQ(light.lightType, "Target");
    EXPECT_STREQ(light.nodeTM.nodeName, "Spot01.Target");
    EXPECT_FLOAT_EQ(light.nodeTM.pos.y, 5.0f);
    EXPECT_FLOAT_EQ(light.nodeTM.rotAngle, 0.25f);   // the second block left it alone
    EXPECT_STREQ(light.shadows, "Off");
    EXPECT_STREQ(light.spotShape, "Circle");
    EXPECT_EQ(light.useLight, 1);
    EXPECT_FLOAT_EQ(light.settings.color.b, 0.25f);
    EXPECT_FLOAT_EQ(light.settings.intensity, 1.5f);
    EXPECT_EQ(light.settings.mapSize, 512);
    ase_free_scene(scene);
}

TEST_F(AseGeometry, TargetCamerasGetBothTransformsOthersNone)
{
    // A Target camera keeps its first transform as nodeTM and its second as targetTM. The Free
    // camera's single transform is not kept at all.
    AseScene* scene = Load(kAseHeader + R"(*CAMERAOBJECT {
	*NODE_NAME "Camera01"
	*CAMERA_TYPE Target
	*NODE_TM { *NODE_NAME "Camera01" *TM_POS 1.0000 0.0000 0.0000 }
	*NODE_TM { *NODE_NAME "Camera01.Target" *TM_POS 2.0000 0.0000 0.0000 }
	*CAMERA_SETTINGS { *TIMEVALUE 0 *CAMERA_NEAR 1.0000 *CAMERA_FAR 1000.0000 *CAMERA_FOV 0.7854 *CAMERA_TDIST 160.0000 }
}
*CAMERAOBJECT {
	*NODE_NAME "Camera02"
	*CAMERA_TYPE Free
	*NODE_TM { *NODE_NAME "Camera02" *TM_POS 3.0000 0.0000 0.0000 }
}
)");
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->cameraCount, 2);
    const AseCamera& target = scene->cameras[0];
    EXPECT_STREQ(target.nodeTM.nodeName, "Camera01");
    EXPECT_STREQ(target.targetTM.nodeName, "Camera01.Target");
    EXPECT_FLOAT_EQ(target.targetTM.pos.x, 2.0f);
    EXPECT_FLOAT_EQ(target.settings.farRange, 1000.0f);
    EXPECT_FLOAT_EQ(target.settings.fov, 0.7854f);
    const AseCamera& free = scene->cameras[1];
    EXPECT_STREQ(free.cameraType, "Free");
    // The Free camera's transform stays empty: no name, and position zero.
    EXPECT_EQ(free.nodeTM.nodeName, nullptr);
    EXPECT_FLOAT_EQ(free.nodeTM.pos.x, 0.0f);
    ase_free_scene(scene);
}

} // namespace
