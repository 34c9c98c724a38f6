/*
 * Tests the whole loader through the AseTest fixture. Load returns a scene or null, stderrText
 * holds what that load printed, and LogText holds the log it wrote. Failing loads are checked for
 * a null result, one stderr line and one log line that names the input line. Successful loads are
 * checked field by field in the returned AseScene, which each test releases with ase_free_scene.
 * ase_input_line is a running newline count that carries on from load to load, so every expected
 * line number is taken relative to its value before the load.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/aseloader/ase_test_support.h"

namespace {

// Groups these tests under their own name while reusing AseTest's Load, stderrText and LogText.
class AseLoader : public AseTest {};

// One failing input, with its expected log message and the number of newlines read before the
// error.
struct ErrorCase {
    const char* name;
    std::string text;
    std::string message;   // the log line's message, line end included
    int line;              // the input line of the error, counted from the load's start
};

// Each failing load returns no scene and leaves exactly one well-formed line in the log.
TEST_F(AseLoader, ParseErrorsLeaveOneLogLine)
{
    const std::string h = kAseHeader;
    const ErrorCase cases[] = {
        {"empty input", "", "Expected a node\n", 0},
        {"comment first", "*COMMENT \"x\"\n" + h, "File must start with *3DSMAX_ASCIIEXPORT\n", 0},
        {"version with a fraction", "*3DSMAX_ASCIIEXPORT 2.00\n", "Expected an integer\n", 0},
        {"top-level value", h + "12\n", "Expected a node\n", 1},
        {"truncated block", h + "*SCENE {\n*SCENE_FIRSTFRAME 0\n", "Expected a node\n", 3},
        {"leftover value", h + "*SCENE {\n*SCENE_FIRSTFRAME 0 1\n}", "Expected a node\n", 2},
        {"missing brace", h + "*SCENE *SCENE_FIRSTFRAME 0", "Expected an open brace\n", 1},
        {"integer for a float", h + "*MATERIAL_LIST {\n*MATERIAL_COUNT 1\n*MATERIAL 0 {\n"
                                    "*MATERIAL_SHINE 0\n}\n}",
         "Expected a float\n", 4},
        {"symbol for a string", h + "*MATERIAL_LIST { *MATERIAL_COUNT 1 *MATERIAL 0 {\n"
                                    "*MATERIAL_NAME Wood } }",
         "Expected a string\n", 2},
        {"string for a symbol", h + "*MATERIAL_LIST { *MATERIAL_COUNT 1 *MATERIAL 0 {\n"
                                    "*MATERIAL_SHADING \"Blinn\" } }",
         "Expected a symbol\n", 2},
        {"material list without count", h + "*MATERIAL_LIST {\n*MATERIAL 0 { } }",
         "Expected a *MATERIAL_COUNT node\n", 2},
        {"material index at the count", h + "*MATERIAL_LIST { *MATERIAL_COUNT 2\n*MATERIAL 2 { } }",
         "File referred to a non-existent material.\n", 2},
        {"negative material index", h + "*MATERIAL_LIST { *MATERIAL_COUNT 2 *MATERIAL -1 { } }",
         "File referred to a non-existent material.\n", 1},
        {"submaterial before its count",
         h + "*MATERIAL_LIST { *MATERIAL_COUNT 1 *MATERIAL 0 {\n*SUBMATERIAL 0 { } } }",
         "File refered to non-existant submaterial\n", 2},
        {"integer beyond an int", h + "*SCENE { *SCENE_FIRSTFRAME 4294967297 }",
         "Integer out of range (4294967297)\n", 1},
        {"negative material count", h + "*MATERIAL_LIST { *MATERIAL_COUNT -1 }",
         "*MATERIAL_COUNT count out of range (-1; at most 100000)\n", 1},
        {"absurd submaterial count",
         h + "*MATERIAL_LIST { *MATERIAL_COUNT 1 *MATERIAL 0 { *NUMSUBMTLS 2000000000 } }",
         "*NUMSUBMTLS count out of range (2000000000; at most 100000)\n", 1},
    };
    // The line counter does not restart for a new load, so the expected number is the count before
    // this load plus the case's offset.
    for (const ErrorCase& c : cases) {
        int before = ase_input_line;
        EXPECT_EQ(Load(c.text), nullptr) << c.name;
        EXPECT_EQ(stderrText, "There was an error\n") << c.name;
        // A log line begins with the source location in parentheses and ends with ") input line N:
        // " and the message; the find check allows its only newline at the very end.
        std::string tail = ") input line " + std::to_string(before + c.line) + ": " + c.message;
        std::string log = LogText();
        EXPECT_TRUE(log.starts_with("(aseloader/loader.cpp:") &&
                    log.ends_with(tail) && log.find('\n') == log.size() - 1)
            << c.name << ": " << log;
    }
}

// A character that begins no token fails the load as a parse error does, with the
// scanner's message in the log; the program goes on, and the next load reads afresh.
TEST_F(AseLoader, CharacterThatBeginsNoTokenFailsTheLoad)
{
    // Each input is a near miss of a form the scanner accepts, such as commas placed other than
    // between digits right after *MESH_SMOOTHING, or a float cut off after its point.
    const char* cases[] = {
        "1.#QNAN", "-1.#IND0", "*MESH_MTLID 1,2", "*MESH_SMOOTHING ,2", "*MESH_SMOOTHING 1,,2",
        "*MESH_SMOOTHING 1, 2", "*MESH_SMOOTHING 1 *MESH_MTLID 2,3", "*mesh", "1. ", ".5", "- 1",
        "_", "#", "\"unclosed",
    };
    for (const char* input : cases) {
        const int before = ase_input_line;
        // Each input sits on its own line after "*SOME_NODE {", which is why the error is expected
        // at two newlines past the count before the load.
        EXPECT_EQ(Load(kAseHeader + "*SOME_NODE {\n" + input + "\n}\n"), nullptr) << input;
        EXPECT_EQ(stderrText, "There was an error\n") << input;
        const std::string log = LogText();
        EXPECT_TRUE(log.starts_with("(aseloader/ase_error.cpp:") &&
                    log.ends_with(") input line " + std::to_string(before + 2) + ": flex scanner jammed\n"))
            << input << ": " << log;
        // ase_failure gives the same scanner message with a "damaged: " prefix.
        EXPECT_STREQ(ase_failure(), "damaged: flex scanner jammed") << input;
    }
    // A later load of valid text must succeed, so the jam leaves nothing behind for the next load
    // to read.
    AseScene* scene = Load(kAseHeader + "*SCENE { *SCENE_FIRSTFRAME 0 }");
    ASSERT_NE(scene, nullptr);
    ase_free_scene(scene);
}

TEST_F(AseLoader, HeaderOnlyGivesAnEmptyScene)
{
    // A file with only the header loads into an empty scene with null arrays, printing and logging
    // nothing.
    AseScene* scene = Load(kAseHeader);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->geomObjectCount + scene->lightCount + scene->materialCount +
                  scene->cameraCount, 0);
    EXPECT_EQ(scene->geomObjects, nullptr);
    EXPECT_EQ(scene->materials, nullptr);
    EXPECT_EQ(stderrText, "");
    EXPECT_EQ(LogText(), "");
    ase_free_scene(scene);
}

TEST_F(AseLoader, OtherVersionsLoadAfterAWarning)
{
    // A header version of 110 brings a stderr warning naming it, but the rest of the file is still
    // read.
    AseScene* scene = Load("*3DSMAX_ASCIIEXPORT 110\n*SCENE { *SCENE_FRAMESPEED 30 }");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->frameSpeed, 30);
    EXPECT_EQ(stderrText, "Warning: loader has not been tested with this file version (110)\n");
    ase_free_scene(scene);
}

TEST_F(AseLoader, ReadsSceneBlockAndSkipsUnknownNodes)
{
    // Unknown blocks are skipped together with their nested braces and trailing values.
    // *SCENE_LASTFRAME appears twice, and the later 200 is the one expected.
    AseScene* scene = Load(kAseHeader + R"(*COMMENT "AsciiExport Version  2,00"
*UNKNOWN_BLOCK { *MAP_NAME "m" { *UVW_ANGLE 1.0000 } *X 1 2 3 }
*SCENE {
	*SCENE_FILENAME "a.max"
	*SCENE_FIRSTFRAME 0
	*SCENE_LASTFRAME 100
	*SCENE_TICKSPERFRAME 160
	*SCENE_BACKGROUND_STATIC 0.1000	0.2000	0.3000
	*SCENE_ENVMAP { *MAP_NAME "env" *MAP_CLASS "Bitmap" }
	*SCENE_AMBIENT_STATIC 0.5000	0.6000	0.7000
	*SCENE_LASTFRAME 200
}
*GEOMOBJECT { *NODE_NAME "Box01" }
)");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->lastFrame, 200);
    EXPECT_EQ(scene->ticksPerFrame, 160);
    EXPECT_FLOAT_EQ(scene->backgroundStatic.b, 0.3f);
    EXPECT_FLOAT_EQ(scene->ambientStatic.r, 0.5f);
    ASSERT_EQ(scene->geomObjectCount, 1);
    EXPECT_STREQ(scene->geomObjects[0].nodeName, "Box01");
    ase_free_scene(scene);
}

TEST_F(AseLoader, ReadsMaterialsSubmaterialsAndMaps)
{
    // *MATERIAL 1 fills slot 1 of the three that *MATERIAL_COUNT sizes, so the other slots stay
    // zeroed. Quoted strings keep their commas, newline and backslashes as written.
    AseScene* scene = Load(kAseHeader + R"(*MATERIAL_LIST {
	*MATERIAL_COUNT 3
	*MATERIAL 1 {
		*MATERIAL_NAME "a,b"
		*MATERIAL_CLASS "Multi/Sub-Object"
		*MATERIAL_SHINE 0.1000
		*MATERIAL_SHADING Blinn
		*MATERIAL_XP_TYPE Filter
		*NUMSUBMTLS 2
		*SUBMATERIAL 1 {
			*MATERIAL_NAME "hull
paint"
			*MATERIAL_DIFFUSE 0.5882	0.5882	0.5882
			*MAP_DIFFUSE {
				*MAP_NAME "Map #1"
				*MAP_CLASS "Bitmap"
				*MAP_SUBNO 1
				*MAP_AMOUNT 1.0000
				*BITMAP "C:\maps\hull.dds"
				*MAP_TYPE Screen
				*UVW_U_TILING 2.0000
				*UVW_NOISE_LEVEL 1
				*BITMAP_FILTER Pyramidal
			}
			*NUMSUBMTLS 1
			*SUBMATERIAL 0 { *MATERIAL_NAME "deep" }
		}
	}
}
)");
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->materialCount, 3);
    EXPECT_EQ(scene->materials[0].name, nullptr);   // named by no block: all zero
    const AseMaterial& multi = scene->materials[1];
    EXPECT_STREQ(multi.name, "a,b");
    EXPECT_STREQ(multi.shading, "Blinn");
    EXPECT_FLOAT_EQ(multi.shine, 0.1f);
    ASSERT_EQ(multi.subMaterialCount, 2);
    const AseMaterial& hull = multi.subMaterials[1];
    EXPECT_STREQ(hull.name, "hull\npaint");
    EXPECT_FLOAT_EQ(hull.diffuse.g, 0.5882f);
    EXPECT_STREQ(hull.mapDiffuse.bitmap, "C:\\maps\\hull.dds");
    EXPECT_STREQ(hull.mapDiffuse.mapType, "Screen");
    EXPECT_STREQ(hull.mapDiffuse.bitmapFilter, "Pyramidal");
    EXPECT_EQ(hull.mapDiffuse.noiseLevel, 1);
    EXPECT_FLOAT_EQ(hull.mapDiffuse.uTiling, 2.0f);
    ASSERT_EQ(hull.subMaterialCount, 1);
    EXPECT_STREQ(hull.subMaterials[0].name, "deep");
    ase_free_scene(scene);
}

// Replaced lists and strings are released, not leaked (the sanitizer build checks).
TEST_F(AseLoader, RepeatedNodesReplaceEarlierValues)
{
    // The second *NUMSUBMTLS replaces the submaterial list, and the second *MATERIAL_LIST replaces
    // the whole list, so the old slot 0 name is gone.
    AseScene* scene = Load(kAseHeader + R"(
*MATERIAL_LIST { *MATERIAL_COUNT 1 *MATERIAL 0 { *MATERIAL_NAME "old" *NUMSUBMTLS 1
  *SUBMATERIAL 0 { *MATERIAL_NAME "s" } *NUMSUBMTLS 2 *MATERIAL_NAME "new" } }
*MATERIAL_LIST { *MATERIAL_COUNT 2 *MATERIAL 1 { *MATERIAL_NAME "second" } }
)");
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->materialCount, 2);
    EXPECT_EQ(scene->materials[0].name, nullptr);
    EXPECT_STREQ(scene->materials[1].name, "second");
    ase_free_scene(scene);
}

TEST_F(AseLoader, StrayCloseBraceEndsTheLoadAndItsRestIsDiscarded)
{
    // The brace after *UNKNOWN 1 closes nothing, yet the load succeeds with no objects. The
    // *GEOMOBJECT after it is never read.
    AseScene* scene = Load(kAseHeader + "*UNKNOWN 1 }\n*GEOMOBJECT { }\n*MATERIAL_LIST");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->geomObjectCount, 0);
    ase_free_scene(scene);
    // The next load starts at its own header, not at what the last one left unread.
    scene = Load(kAseHeader + "*GEOMOBJECT { }");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->geomObjectCount, 1);
    ase_free_scene(scene);
}

TEST_F(AseLoader, EndOfInputInsideASkippedNodeEndsTheLoad)
{
    // End of input inside an unknown block still returns the scene with what was read before it.
    AseScene* scene = Load(kAseHeader + "*GEOMOBJECT { *NODE_NAME \"x\" *UNKNOWN { 1 2");
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->geomObjectCount, 1);
    EXPECT_STREQ(scene->geomObjects[0].nodeName, "x");
    ase_free_scene(scene);
}

TEST_F(AseLoader, LineNumbersContinueAcrossLoads)
{
    // The first load reads the header newline plus two more; the second reads the header and two
    // blank lines before failing, hence before + 3 + 3.
    int before = ase_input_line;
    AseScene* scene = Load(kAseHeader + "*SCENE {\n}\n");
    ASSERT_NE(scene, nullptr);
    ase_free_scene(scene);
    EXPECT_EQ(Load(kAseHeader + "\n\n*SCENE 1"), nullptr);
    EXPECT_NE(LogText().find("input line " + std::to_string(before + 3 + 3) + ": Expected an open brace"),
              std::string::npos)
        << LogText();
}

TEST_F(AseLoader, DeeplyNestedSubmaterialsAreAnError)
{
    // A hundred levels of submaterials, each opened with a count of 1, go past the loader's
    // nesting limit, and the load fails.
    std::string text = kAseHeader + "*MATERIAL_LIST { *MATERIAL_COUNT 1 *MATERIAL 0 {";
    for (int i = 0; i < 100; ++i)
        text += " *NUMSUBMTLS 1 *SUBMATERIAL 0 {";
    EXPECT_EQ(Load(text), nullptr);
    EXPECT_NE(LogText().find(": Submaterials nested too deeply\n"), std::string::npos);
}

TEST_F(AseLoader, MissingFileIsReportedAndTheLogStillStartsEmpty)
{
    { std::ofstream("log.txt") << "old\n"; }
    testing::internal::CaptureStderr();
    EXPECT_EQ(ase_load_file("no such file.ase"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Could not open ASE file: No such file or directory\n");
    EXPECT_EQ(LogText(), "");
}

TEST_F(AseLoader, LoadsFromMemoryAndStreams)
{
    std::string text = kAseHeader + "*GEOMOBJECT { *NODE_NAME \"m\" }";
    // The memory entry point takes a pointer and an int length rather than a C string.
    AseScene* scene = ase_load_memory(text.data(), (int)text.size());
    ASSERT_NE(scene, nullptr);
    EXPECT_STREQ(scene->geomObjects[0].nodeName, "m");
    ase_free_scene(scene);

    FILE* stream = tmpfile();
    ASSERT_NE(stream, nullptr);
    fputs(text.c_str(), stream);
    // The stream is read from its current position, so it is rewound after writing.
    rewind(stream);
    scene = ase_load_stream(stream);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->geomObjectCount, 1);
    ase_free_scene(scene);
    // The test closes the stream itself once the scene is freed.
    fclose(stream);
}

} // namespace
