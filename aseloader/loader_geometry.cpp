// Geometry objects, node transforms, meshes, lights and cameras of an ASE scene.

#include <cstdlib>
#include <cstring>

#include "aseloader/loader_internal.h"

namespace {

// Grows a record array by one cleared element and returns it.
template <class T>
T* ase_append(T** array, int* count)
{
    // The size is computed in size_t, so count + 1 cannot overflow an int product, and *array is
    // replaced only after realloc succeeds, so on failure the old array and count are left as they
    // were when ase_error jumps out.
    T* grown = static_cast<T*>(realloc(*array, ((size_t)*count + 1) * sizeof(T)));
    if (!grown)
        ase_error("Out of memory\n");
    *array = grown;
    // The new record takes the index count had before the increment, and realloc leaves it
    // uninitialised, so it is value-initialised: pointer fields start null and numbers zero until
    // its block fills them.
    T* record = &grown[(*count)++];
    *record = T{};
    return record;
}

// Fills a transform record from one keyword, and the same handler serves geometry objects, lights
// and both camera transforms; false sends an unknown keyword back to be skipped.
bool ase_node_tm_node(void* record, const AseKeyword& keyword)
{
    AseNodeTM* tm = static_cast<AseNodeTM*>(record);
    if (keyword.is("*NODE_NAME"))
        ase_read_string(&tm->nodeName);
    else if (keyword.is("*INHERIT_POS"))
        ase_read_int_triple(tm->inheritPos);
    else if (keyword.is("*INHERIT_ROT"))
        ase_read_int_triple(tm->inheritRot);
    else if (keyword.is("*INHERIT_SCL"))
        ase_read_int_triple(tm->inheritScl);
    else if (keyword.is("*TM_ROW0"))
        ase_read_triple(&tm->row0);
    else if (keyword.is("*TM_ROW1"))
        ase_read_triple(&tm->row1);
    else if (keyword.is("*TM_ROW2"))
        ase_read_triple(&tm->row2);
    else if (keyword.is("*TM_POS"))
        ase_read_triple(&tm->pos);
    else if (keyword.is("*TM_ROTAXIS"))
        ase_read_triple(&tm->rotAxis);
    else if (keyword.is("*TM_ROTANGLE"))
        tm->rotAngle = ase_read_float();
    else if (keyword.is("*TM_SCALE"))
        ase_read_triple(&tm->scale);
    else if (keyword.is("*TM_SCALEAXIS"))
        ase_read_triple(&tm->scaleAxis);
    else if (keyword.is("*TM_SCALEAXISANG"))
        tm->scaleAxisAngle = ase_read_float();
    else
        return false;
    return true;
}

// An entry list: nothing but entry nodes between its braces.
template <size_t N, class ReadEntry>
void ase_parse_entry_list(const char (&entryKeyword)[N], const char* message, ReadEntry readEntry)
{
    // The list must open with a brace, and each entry keyword is checked before readEntry reads
    // its values, so a stray keyword stops the load rather than being skipped.
    ase_expect_open_brace();
    for (;;) {
        int token = ASE_lex();
        // The close brace is the only way out, and the loop counts nothing, so a list may hold
        // fewer entries than its declared count.
        if (token == TOK_CLOSE_BRACE)
            return;
        if (token != TOK_NODE || !ase_token_is(entryKeyword))
            ase_error("%s", message);
        readEntry();
    }
}

// The number a face label starts with ("12:" is 12, "A:" is 0); a number too large
// for an int saturates, which no face count reaches.
int ase_label_number(const char* label)
{
    // The long long cannot overflow, because before each step value is at most 0x7fffffff, so
    // value * 10 + 9 still fits. For "12:" it reads 1, then 12, and stops at ':'.
    long long value = 0;
    for (const char* p = label; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > 0x7fffffff)
            return 0x7fffffff;
    }
    return (int)value;
}

bool ase_face_list_node(void* record, const AseKeyword& keyword)
{
    AseMesh* mesh = static_cast<AseMesh*>(record);
    // Only *MESH_FACE entries are read here; any other keyword in the face list goes back to be
    // skipped.
    if (!keyword.is("*MESH_FACE"))
        return false;
    ase_expect_index();
    // ASE_text still holds the label that ase_expect_index just read. The number is never
    // negative, so only the upper bound is checked, and a saturated label always fails it because
    // faceCount is at most kAseMaxElements.
    int number = ase_label_number(ASE_text);
    if (number >= mesh->faceCount) {
        fprintf(stderr, "File referred to a non-existent face (%i >= %i)\n", number,
                mesh->faceCount);
        ase_error("%s", "");   // the log line carries no message here
    }
    AseFace* face = &mesh->faces[number];
    // After the face label come three vertex indices and then the three edge values, each preceded
    // by its own label token.
    for (int i = 0; i < 3; ++i) {
        ase_expect_index();
        face->vertex[i] = ase_read_int();
    }
    ase_expect_index();
    face->edgeAB = ase_read_int();
    ase_expect_index();
    face->edgeBC = ase_read_int();
    ase_expect_index();
    face->edgeCA = ase_read_int();
    return true;
}

bool ase_normals_node(void* record, const AseKeyword& keyword)
{
    AseMesh* mesh = static_cast<AseMesh*>(record);
    if (keyword.is("*MESH_FACENORMAL")) {
        // ase_read_index bounds each index by the current count, so *MESH_NUMFACES and
        // *MESH_NUMVERTEX must come before the normals; with a count of zero, every entry is
        // rejected.
        int index = ase_read_index(mesh->faceCount, "File referred to a non-existent face.\n");
        ase_read_triple(&mesh->faces[index].normal);
    } else if (keyword.is("*MESH_VERTEXNORMAL")) {
        int index = ase_read_index(mesh->vertexCount, "File referred to a non-existent vertex.\n");
        ase_read_triple(&mesh->vertexNormals[index]);
    } else
        return false;
    return true;
}

// "*MESH_NUMTVERTEX" after the list keeps the list's length equal to the count.
void ase_resize_tvertices(AseMesh* mesh, int count)
{
    // Only an existing list is resized; with no list yet, the count is just recorded and
    // *MESH_TVERTLIST allocates that many entries later.
    if (mesh->tvertices && count != mesh->tvertexCount) {
        // The new array is allocated before the old one is freed, so an allocation error leaves
        // the mesh holding its previous list. Entries past the old length start cleared: growing a
        // list of 4 to 6 copies 4 entries and leaves entries 4 and 5 zero.
        auto* fresh = static_cast<AseTexCoord*>(ase_new_array(count, sizeof(AseTexCoord)));
        int kept = count < mesh->tvertexCount ? count : mesh->tvertexCount;
        memcpy(fresh, mesh->tvertices, (size_t)kept * sizeof(AseTexCoord));
        free(mesh->tvertices);
        mesh->tvertices = fresh;
    }
    mesh->tvertexCount = count;
}

bool ase_mesh_node(void* record, const AseKeyword& keyword)
{
    AseMesh* mesh = static_cast<AseMesh*>(record);
    if (keyword.is("*TIMEVALUE"))
        mesh->timeValue = ase_read_int();
    else if (keyword.is("*MESH_NUMVERTEX")) {
        // A repeated *MESH_NUMVERTEX discards the earlier vertices and normals, and both arrays
        // are sized to the same count.
        int count = ase_read_count("*MESH_NUMVERTEX", kAseMaxElements);
        auto* vertices = static_cast<Vec3*>(ase_new_array(count, sizeof(Vec3)));
        free(mesh->vertices);
        mesh->vertices = vertices;
        mesh->vertexCount = 0;   // consistent with the arrays should the next one fail
        free(mesh->vertexNormals);
        // The pointer is nulled before the next allocation so that, should that allocation fail,
        // the mesh holds no pointer to freed memory.
        mesh->vertexNormals = nullptr;
        mesh->vertexNormals = static_cast<Vec3*>(ase_new_array(count, sizeof(Vec3)));
        mesh->vertexCount = count;
    } else if (keyword.is("*MESH_NUMFACES")) {
        int count = ase_read_count("*MESH_NUMFACES", kAseMaxElements);
        // The new array is allocated before the old one is freed, so a failed allocation leaves
        // faces and faceCount still matching.
        auto* faces = static_cast<AseFace*>(ase_new_array(count, sizeof(AseFace)));
        free(mesh->faces);
        mesh->faces = faces;
        mesh->faceCount = count;
    } else if (keyword.is("*MESH_VERTEX_LIST")) {
        // Entries are placed by their index, not their order, and need *MESH_NUMVERTEX first.
        ase_parse_entry_list("*MESH_VERTEX", "Expected a *MESH_VERTEX node\n", [mesh] {
            int index = ase_read_index(mesh->vertexCount, "File referred to a non-existent vertex.\n");
            ase_read_triple(&mesh->vertices[index]);
        });
    } else if (keyword.is("*MESH_FACE_LIST"))
        ase_parse_block(mesh, ase_face_list_node);
    else if (keyword.is("*MESH_NUMTVERTEX"))
        ase_resize_tvertices(mesh, ase_read_count("*MESH_NUMTVERTEX", kAseMaxElements));
    else if (keyword.is("*MESH_TVERTLIST")) {
        // Each list starts from a fresh cleared array of tvertexCount entries, dropping any
        // earlier list, so the count must already be known.
        auto* tvertices = static_cast<AseTexCoord*>(ase_new_array(mesh->tvertexCount, sizeof(AseTexCoord)));
        free(mesh->tvertices);
        mesh->tvertices = tvertices;
        ase_parse_entry_list("*MESH_TVERT", "Expected a *MESH_TVERT node\n", [mesh] {
            int index = ase_read_index(mesh->tvertexCount, "File referred to a non-existent vertex.\n");
            AseTexCoord* t = &mesh->tvertices[index];
            t->u = ase_read_float();
            t->v = ase_read_float();
            t->w = ase_read_float();
        });
    } else if (keyword.is("*MESH_NUMTVFACES")) {
        // The value is only compared, never stored, so *MESH_NUMFACES must come before it; with a
        // faceCount of 10, a value of 9 stops the load.
        if (ase_read_int() != mesh->faceCount)
            ase_error("Expected face texture count does not match face count\n");
    } else if (keyword.is("*MESH_TFACELIST")) {
        // Texture vertex indices go into the face records made by *MESH_NUMFACES, chosen by each
        // entry's face index.
        ase_parse_entry_list("*MESH_TFACE", "Expected a *MESH_TFACE node\n", [mesh] {
            int index = ase_read_index(mesh->faceCount, "File referred to a non-existent face.\n");
            ase_read_int_triple(mesh->faces[index].tvertex);
        });
    } else if (keyword.is("*MESH_NORMALS"))
        ase_parse_block(mesh, ase_normals_node);
    else
        return false;
    return true;
}

bool ase_geomobject_node(void* record, const AseKeyword& keyword)
{
    // The transform and the mesh are parsed in place inside the object record, so their handlers
    // write straight into it.
    AseGeomObject* object = static_cast<AseGeomObject*>(record);
    if (keyword.is("*NODE_NAME"))
        ase_read_string(&object->nodeName);
    else if (keyword.is("*NODE_TM"))
        ase_parse_block(&object->nodeTM, ase_node_tm_node);
    else if (keyword.is("*MESH"))
        ase_parse_block(&object->mesh, ase_mesh_node);
    else if (keyword.is("*PROP_MOTIONBLUR"))
        object->motionBlur = ase_read_int();
    else if (keyword.is("*PROP_CASTSHADOW"))
        object->castShadow = ase_read_int();
    else if (keyword.is("*PROP_RECVSHADOW"))
        object->receiveShadow = ase_read_int();
    else if (keyword.is("*MATERIAL_REF"))
        object->materialRef = ase_read_int();
    else
        return false;
    return true;
}

bool ase_light_settings_node(void* record, const AseKeyword& keyword)
{
    AseLightSettings* settings = static_cast<AseLightSettings*>(record);
    if (keyword.is("*TIMEVALUE"))
        settings->timeValue = ase_read_int();
    else if (keyword.is("*LIGHT_COLOR"))
        ase_read_color(&settings->color);
    else if (keyword.is("*LIGHT_INTENS"))
        settings->intensity = ase_read_float();
    else if (keyword.is("*LIGHT_ASPECT"))
        settings->aspect = ase_read_float();
    else if (keyword.is("*LIGHT_TDIST"))
        settings->targetDistance = ase_read_float();
    else if (keyword.is("*LIGHT_MAPBIAS"))
        settings->mapBias = ase_read_float();
    else if (keyword.is("*LIGHT_MAPRANGE"))
        settings->mapRange = ase_read_float();
    else if (keyword.is("*LIGHT_MAPSIZE"))
        settings->mapSize = ase_read_int();
    else if (keyword.is("*LIGHT_RAYBIAS"))
        settings->rayBias = ase_read_float();
    else
        return false;
    return true;
}

bool ase_light_node(void* record, const AseKeyword& keyword)
{
    // Light type, shadows and spot shape are kept as heap copies of their symbols, and the
    // settings block fills a nested record in place.
    AseLight* light = static_cast<AseLight*>(record);
    if (keyword.is("*NODE_NAME"))
        ase_read_string(&light->nodeName);
    else if (keyword.is("*LIGHT_TYPE"))
        ase_read_symbol(&light->lightType);
    else if (keyword.is("*NODE_TM"))
        ase_parse_block(&light->nodeTM, ase_node_tm_node);
    else if (keyword.is("*LIGHT_SHADOWS"))
        ase_read_symbol(&light->shadows);
    else if (keyword.is("*LIGHT_SPOTSHAPE"))
        ase_read_symbol(&light->spotShape);
    else if (keyword.is("*LIGHT_USELIGHT"))
        light->useLight = ase_read_int();
    else if (keyword.is("*LIGHT_USEGLOBAL"))
        light->useGlobal = ase_read_int();
    else if (keyword.is("*LIGHT_ABSMAPBIAS"))
        light->absMapBias = ase_read_int();
    else if (keyword.is("*LIGHT_OVERSHOOT"))
        light->overshoot = ase_read_int();
    else if (keyword.is("*LIGHT_SETTINGS"))
        ase_parse_block(&light->settings, ase_light_settings_node);
    else
        return false;
    return true;
}

bool ase_camera_settings_node(void* record, const AseKeyword& keyword)
{
    AseCameraSettings* settings = static_cast<AseCameraSettings*>(record);
    if (keyword.is("*TIMEVALUE"))
        settings->timeValue = ase_read_int();
    else if (keyword.is("*CAMERA_NEAR"))
        settings->nearRange = ase_read_float();
    else if (keyword.is("*CAMERA_FAR"))
        settings->farRange = ase_read_float();
    else if (keyword.is("*CAMERA_FOV"))
        settings->fov = ase_read_float();
    else if (keyword.is("*CAMERA_TDIST"))
        settings->targetDistance = ase_read_float();
    else
        return false;
    return true;
}

bool ase_camera_node(void* record, const AseKeyword& keyword)
{
    AseCamera* camera = static_cast<AseCamera*>(record);
    if (keyword.is("*NODE_NAME"))
        ase_read_string(&camera->nodeName);
    else if (keyword.is("*CAMERA_TYPE")) {
        ase_read_symbol(&camera->cameraType);
        // The comparison is case-sensitive, against the symbol as read. This handler has no
        // *NODE_TM branch, so transform blocks of a camera of any other type are skipped as
        // unknown nodes.
        if (!strcmp(camera->cameraType, "Target")) {
            // A target camera's two transform blocks follow: the camera's, then the
            // target's. Their keywords are taken as they come.
            ASE_lex();
            ase_parse_block(&camera->nodeTM, ase_node_tm_node);
            ASE_lex();
            ase_parse_block(&camera->targetTM, ase_node_tm_node);
        }
    } else if (keyword.is("*CAMERA_SETTINGS"))
        ase_parse_block(&camera->settings, ase_camera_settings_node);
    else
        return false;
    return true;
}

} // namespace

void ase_parse_geomobject(AseScene* scene)
{
    // The record is appended and counted before its block is read, so a load that fails partway
    // has it counted already, with its unread fields cleared.
    ase_parse_block(ase_append(&scene->geomObjects, &scene->geomObjectCount), ase_geomobject_node);
}

void ase_parse_light(AseScene* scene)
{
    ase_parse_block(ase_append(&scene->lights, &scene->lightCount), ase_light_node);
}

void ase_parse_camera(AseScene* scene)
{
    ase_parse_block(ase_append(&scene->cameras, &scene->cameraCount), ase_camera_node);
}
