/*
 * Parses ASE text into a scene by recursive descent over the scanner's tokens.
 * ase_parse_block_body hands each node keyword of a block to a handler for its record, and
 * ase_skip_node skips any node the handler declines. The readers check every token and call
 * ase_error on a mismatch, which jumps back to ase_load; ase_load then frees the partly built
 * scene kept in ase_scene_in_progress. The entry points set the scanner's input source, run
 * ase_load and clear the source again.
 */
#include "aseloader/ase_loader.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "aseloader/ase_numbers.h"
#include "aseloader/loader_internal.h"
#include "platform/files.h"

namespace {

// The scene being built, freed by the top level when a parse error abandons it.
AseScene* ase_scene_in_progress = nullptr;

// Submaterials nest through recursion; a bound keeps a hostile file off the stack limit.
constexpr int kMaxMaterialDepth = 64;

} // namespace

// ase_text_to_int also fails on a value beyond an int, e.g. 3000000000, which is a valid integer
// token.
int ase_read_int()
{
    if (ASE_lex() != TOK_INTEGER)
        ase_error("Expected an integer\n");
    int value = 0;
    if (!ase_text_to_int(ASE_text, ASE_leng, &value))
        ase_error("Integer out of range (%s)\n", ASE_text);
    return value;
}

float ase_read_float()
{
    // Only a float token passes: an integer token such as 1 where a float is expected is an error.
    if (ASE_lex() != TOK_FLOAT)
        ase_error("Expected a float\n");
    return ase_text_to_float(ASE_text, ASE_leng);
}

void ase_read_int_triple(int value[3])
{
    for (int i = 0; i < 3; ++i)
        value[i] = ase_read_int();
}

void ase_read_triple(Vec3* value)
{
    value->x = ase_read_float();
    value->y = ase_read_float();
    value->z = ase_read_float();
}

void ase_read_color(AseColor* value)
{
    value->r = ase_read_float();
    value->g = ase_read_float();
    value->b = ase_read_float();
}

// Allocates before freeing, so on out of memory the field keeps its old string for ase_free_scene.
// A keyword repeated in one block keeps only its last value.
static void ase_store_copy(char** field, const char* text, int length)
{
    char* copy = static_cast<char*>(malloc((size_t)length + 1));
    if (!copy)
        ase_error("Out of memory\n");
    memcpy(copy, text, (size_t)length);
    copy[length] = '\0';
    free(*field);
    *field = copy;
}

void ase_read_string(char** field)
{
    if (ASE_lex() != TOK_STRING)
        ase_error("Expected a string\n");
    // Drops the quotes: the token "box" is 5 bytes and stores box, 3 bytes.
    ase_store_copy(field, ASE_text + 1, ASE_leng - 2);
}

void ase_read_symbol(char** field)
{
    if (ASE_lex() != TOK_SYMBOL)
        ase_error("Expected a symbol\n");
    ase_store_copy(field, ASE_text, ASE_leng);
}

void ase_expect_index()
{
    if (ASE_lex() != TOK_INDEX)
        ase_error("Expected a index\n");
}

void ase_expect_open_brace()
{
    if (ASE_lex() != TOK_OPEN_BRACE)
        ase_error("Expected an open brace\n");
}

// Rejects a count above max, and also a count above left / kAseMinEntryBytes, which the remaining
// input cannot hold. The file therefore fails before an array of that size is allocated.
int ase_read_count(const char* keyword, int max)
{
    int count = ase_read_int();
    if (count < 0 || count > max)
        ase_error("%s count out of range (%i; at most %i)\n", keyword, count, max);
    long long left = ase_input_left();
    if (count > left / kAseMinEntryBytes)
        ase_error("%s count %i is more than the rest of the input can hold (%lld bytes)\n",
                  keyword, count, left);
    return count;
}

// Valid indices run from 0 to count-1, so a count of 0 rejects every index. The message goes
// through "%s", so its text is never used as a format.
int ase_read_index(int count, const char* message)
{
    int index = ase_read_int();
    if (index < 0 || index >= count)
        ase_error("%s", message);
    return index;
}

// Zero-filled, so counts start at 0 and pointer fields start null. A count of 0 still allocates
// one element, so a returned pointer is never null.
void* ase_new_array(int count, size_t elementSize)
{
    void* array = calloc(count > 0 ? (size_t)count : 1, elementSize);
    if (!array)
        ase_error("Out of memory\n");
    return array;
}

// Skips a declined node's arguments and nested blocks, and returns the first node keyword or
// closing brace found at depth 0, or TOK_END; the caller uses that token instead of reading a new
// one. For example, *X 1 { *Y 2 } *Z reads 1, {, *Y, 2 and } and returns *Z.
int ase_skip_node()
{
    long long depth = 0;
    int token = ASE_lex();
    for (;;) {
        if (token == TOK_OPEN_BRACE)
            ++depth;
        // Only a brace closing one opened here lowers the depth. One at depth 0 ends the enclosing
        // block and is returned below.
        if (token == TOK_CLOSE_BRACE && depth > 0) {
            --depth;
            // The token after a closing brace goes through the checks below and, when
            // the loop goes on, through the brace checks above without a new read.
            token = ASE_lex();
            if (token == TOK_END)
                return TOK_END;
            if (depth == 0 && (token == TOK_NODE || token == TOK_CLOSE_BRACE))
                return token;
            continue;
        }
        if (token == TOK_END)
            return TOK_END;
        if (depth == 0 && (token == TOK_NODE || token == TOK_CLOSE_BRACE))
            return token;
        token = ASE_lex();
    }
}

// Expects the opening brace already read. When the handler knows the keyword, it reads the
// arguments and returns true; otherwise the node is skipped. After a skip, end of input ends the
// block, but end of input in place of a node is an error.
void ase_parse_block_body(void* record, AseNodeHandler handler)
{
    int token = ASE_lex();
    for (;;) {
        if (token == TOK_CLOSE_BRACE)
            return;
        if (token != TOK_NODE)
            ase_error("Expected a node\n");
        if (handler(record, AseKeyword{ASE_text, ASE_leng})) {
            token = ASE_lex();
            continue;
        }
        token = ase_skip_node();
        if (token == TOK_CLOSE_BRACE || token == TOK_END)
            return;
    }
}

void ase_parse_block(void* record, AseNodeHandler handler)
{
    ase_expect_open_brace();
    ase_parse_block_body(record, handler);
}

namespace {

bool ase_scene_node(void* record, const AseKeyword& keyword)
{
    AseScene* scene = static_cast<AseScene*>(record);
    if (keyword.is("*SCENE_FIRSTFRAME"))
        scene->firstFrame = ase_read_int();
    else if (keyword.is("*SCENE_LASTFRAME"))
        scene->lastFrame = ase_read_int();
    else if (keyword.is("*SCENE_FRAMESPEED"))
        scene->frameSpeed = ase_read_int();
    else if (keyword.is("*SCENE_TICKSPERFRAME"))
        scene->ticksPerFrame = ase_read_int();
    else if (keyword.is("*SCENE_BACKGROUND_STATIC"))
        ase_read_color(&scene->backgroundStatic);
    else if (keyword.is("*SCENE_AMBIENT_STATIC"))
        ase_read_color(&scene->ambientStatic);
    else if (keyword.is("*SCENE_FILENAME")) {
        // The file name must be a string, but it is discarded because the scene has no field for
        // it.
        char* name = nullptr;
        ase_read_string(&name);
        free(name);
    } else
        return false;
    return true;
}

bool ase_map_node(void* record, const AseKeyword& keyword)
{
    AseMap* map = static_cast<AseMap*>(record);
    if (keyword.is("*MAP_NAME"))
        ase_read_string(&map->name);
    else if (keyword.is("*MAP_CLASS"))
        ase_read_string(&map->className);
    else if (keyword.is("*MAP_SUBNO"))
        map->subNo = ase_read_int();
    else if (keyword.is("*MAP_AMOUNT"))
        map->amount = ase_read_float();
    else if (keyword.is("*BITMAP"))
        ase_read_string(&map->bitmap);
    else if (keyword.is("*MAP_TYPE"))
        ase_read_symbol(&map->mapType);
    else if (keyword.is("*UVW_U_OFFSET"))
        map->uOffset = ase_read_float();
    else if (keyword.is("*UVW_V_OFFSET"))
        map->vOffset = ase_read_float();
    else if (keyword.is("*UVW_U_TILING"))
        map->uTiling = ase_read_float();
    else if (keyword.is("*UVW_V_TILING"))
        map->vTiling = ase_read_float();
    else if (keyword.is("*UVW_ANGLE"))
        map->angle = ase_read_float();
    else if (keyword.is("*UVW_BLUR"))
        map->blur = ase_read_float();
    else if (keyword.is("*UVW_BLUR_OFFSET"))
        map->blurOffset = ase_read_float();
    else if (keyword.is("*UVW_NOUSE_AMT"))
        map->noUseAmount = ase_read_float();
    else if (keyword.is("*UVW_NOISE_SIZE"))
        map->noiseSize = ase_read_float();
    else if (keyword.is("*UVW_NOISE_LEVEL"))
        map->noiseLevel = ase_read_int();
    else if (keyword.is("*UVW_NOISE_PHASE"))
        map->noisePhase = ase_read_float();
    else if (keyword.is("*BITMAP_FILTER"))
        ase_read_symbol(&map->bitmapFilter);
    else
        return false;
    return true;
}

// Carries the nesting depth alongside the material, because a handler gets only one record
// pointer.
struct MaterialContext {
    AseMaterial* material;
    int depth;
};

void ase_parse_material(AseMaterial* material, int depth);

// Replaces a material array (and everything its elements own) with a new cleared one.
void ase_replace_materials(AseMaterial** array, int* count, int newCount)
{
    // The new array is made before the old one is freed, so when allocation fails the array and
    // its count still match for ase_free_scene.
    AseMaterial* fresh = static_cast<AseMaterial*>(ase_new_array(newCount, sizeof(AseMaterial)));
    for (int i = 0; *array && i < *count; ++i)
        ase_free_material(&(*array)[i]);
    free(*array);
    *array = fresh;
    *count = newCount;
}

bool ase_material_node(void* record, const AseKeyword& keyword)
{
    MaterialContext* context = static_cast<MaterialContext*>(record);
    AseMaterial* material = context->material;
    if (keyword.is("*MATERIAL_NAME"))
        ase_read_string(&material->name);
    else if (keyword.is("*MATERIAL_CLASS"))
        ase_read_string(&material->className);
    else if (keyword.is("*MATERIAL_AMBIENT"))
        ase_read_color(&material->ambient);
    else if (keyword.is("*MATERIAL_DIFFUSE"))
        ase_read_color(&material->diffuse);
    else if (keyword.is("*MATERIAL_SPECULAR"))
        ase_read_color(&material->specular);
    else if (keyword.is("*MATERIAL_SHINE"))
        material->shine = ase_read_float();
    else if (keyword.is("*MATERIAL_SHINESTRENGTH"))
        material->shineStrength = ase_read_float();
    else if (keyword.is("*MATERIAL_TRANSPARENCY"))
        material->transparency = ase_read_float();
    else if (keyword.is("*MATERIAL_WIRESIZE"))
        material->wireSize = ase_read_float();
    else if (keyword.is("*MATERIAL_SHADING"))
        ase_read_symbol(&material->shading);
    else if (keyword.is("*MATERIAL_XP_FALLOFF"))
        material->xpFalloff = ase_read_float();
    else if (keyword.is("*MATERIAL_SELFILLUM"))
        material->selfIllum = ase_read_float();
    else if (keyword.is("*MATERIAL_FALLOFF"))
        ase_read_symbol(&material->falloff);
    else if (keyword.is("*MATERIAL_XP_TYPE"))
        ase_read_symbol(&material->xpType);
    else if (keyword.is("*MAP_DIFFUSE"))
        ase_parse_block(&material->mapDiffuse, ase_map_node);
    else if (keyword.is("*NUMSUBMTLS")) {
        // A repeated *NUMSUBMTLS discards the submaterials read so far.
        int count = ase_read_count("*NUMSUBMTLS", kAseMaxMaterials);
        ase_replace_materials(&material->subMaterials, &material->subMaterialCount, count);
    } else if (keyword.is("*SUBMATERIAL")) {
        // The count is 0 until *NUMSUBMTLS is read, so a *SUBMATERIAL before it always fails.
        int index = ase_read_index(material->subMaterialCount,
                                   "File refered to non-existant submaterial");
        // Top materials are at depth 0, so at most 65 material blocks can nest.
        if (context->depth >= kMaxMaterialDepth)
            ase_error("Submaterials nested too deeply\n");
        ase_parse_material(&material->subMaterials[index], context->depth + 1);
    } else
        return false;
    return true;
}

void ase_parse_material(AseMaterial* material, int depth)
{
    MaterialContext context = {material, depth};
    ase_parse_block(&context, ase_material_node);
}

bool ase_material_list_node(void* record, const AseKeyword& keyword)
{
    AseScene* scene = static_cast<AseScene*>(record);
    if (!keyword.is("*MATERIAL"))
        return false;
    // Indices are checked against *MATERIAL_COUNT, so materials may come in any order, and any
    // that are not listed stay cleared.
    int index = ase_read_index(scene->materialCount, "File referred to a non-existent material.\n");
    ase_parse_material(&scene->materials[index], 0);
    return true;
}

// *MATERIAL_COUNT must come first because the array is sized from it. A second list replaces the
// first list's materials.
void ase_parse_material_list(AseScene* scene)
{
    ase_expect_open_brace();
    if (ASE_lex() != TOK_NODE)
        ase_error("Expected a node\n");
    if (!ase_token_is("*MATERIAL_COUNT"))
        ase_error("Expected a *MATERIAL_COUNT node\n");
    int count = ase_read_count("*MATERIAL_COUNT", kAseMaxMaterials);
    ase_replace_materials(&scene->materials, &scene->materialCount, count);
    ase_parse_block_body(scene, ase_material_list_node);
}

// Other versions draw only a warning. Each known node is parsed, and the next token is read at the
// bottom of the loop. A closing brace where a node should be is an error, except right after a
// skipped node, where it ends parsing without error.
void ase_parse_top_level(AseScene* scene)
{
    if (ASE_lex() != TOK_NODE)
        ase_error("Expected a node\n");
    if (!ase_token_is("*3DSMAX_ASCIIEXPORT"))
        ase_error("File must start with *3DSMAX_ASCIIEXPORT\n");
    int version = ase_read_int();
    if (version != 200)
        fprintf(stderr, "Warning: loader has not been tested with this file version (%i)\n",
                version);

    int token = ASE_lex();
    while (token != TOK_END) {
        if (token != TOK_NODE)
            ase_error("Expected a node\n");
        if (ase_token_is("*COMMENT")) {
            char* comment = nullptr;
            ase_read_string(&comment);
            free(comment);
        } else if (ase_token_is("*SCENE"))
            ase_parse_block(scene, ase_scene_node);
        else if (ase_token_is("*MATERIAL_LIST"))
            ase_parse_material_list(scene);
        else if (ase_token_is("*GEOMOBJECT"))
            ase_parse_geomobject(scene);
        else if (ase_token_is("*LIGHTOBJECT"))
            ase_parse_light(scene);
        else if (ase_token_is("*CAMERAOBJECT"))
            ase_parse_camera(scene);
        else {
            // The token where skipping stopped is examined next, without a new read.
            token = ase_skip_node();
            if (token == TOK_CLOSE_BRACE)
                break;
            continue;
        }
        token = ASE_lex();
    }
}

// A new scene, read from the input into ase_scene_in_progress.
void ase_parse_new_scene()
{
    // The scene is stored before parsing, so ase_load can find and free it when an error
    // interrupts the parse.
    ase_scene_in_progress = static_cast<AseScene*>(ase_new_array(1, sizeof(AseScene)));
    ase_parse_top_level(ase_scene_in_progress);
}

// Runs one load over the input the entry point has set.
AseScene* ase_load()
{
    ase_discard_input();   // left over from a load that stopped before its end
    ase_scene_in_progress = nullptr;
    // On failure, ase_error has already stored the reason for ase_failure, so only the partial
    // scene is left to free.
    if (!ase_run_guarded(ase_parse_new_scene)) {
        fprintf(stderr, "There was an error\n");
        ase_free_scene(ase_scene_in_progress);
        ase_scene_in_progress = nullptr;
        return nullptr;
    }
    // Clearing the global keeps a later failed load from freeing a scene already returned.
    AseScene* scene = ase_scene_in_progress;
    ase_scene_in_progress = nullptr;
    return scene;
}

} // namespace

AseScene* ase_load_file(const char* path)
{
    // Only file loads truncate the log here; stream and memory loads open it at their first error.
    ase_open_log();
    FILE* file = OpenFile(path, "r");
    if (!file) {
        ase_cannot_open(errno);
        perror("Could not open ASE file");
        return nullptr;
    }
    ase_input_file = file;
    AseScene* scene = ase_load();
    // Cleared so a later memory load is not read from this closed stream, since the stream takes
    // precedence.
    ase_input_file = nullptr;
    fclose(file);
    return scene;
}

AseScene* ase_load_stream(FILE* stream)
{
    ase_input_file = stream;
    AseScene* scene = ase_load();
    ase_input_file = nullptr;
    return scene;
}

AseScene* ase_load_memory(const char* text, int length)
{
    // Cleared afterwards so no later read touches a block the caller may free.
    ase_input_memory = text;
    ase_input_length = length;
    ase_input_position = 0;
    AseScene* scene = ase_load();
    ase_input_memory = nullptr;
    ase_input_length = 0;
    ase_input_position = 0;
    return scene;
}
