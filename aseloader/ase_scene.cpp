/*
 * Frees a loaded scene depth first: each record's function frees the strings it owns, then its
 * nested records, and every array is freed only after its elements. Arrays come from calloc, so a
 * record left partly filled by an abandoned load still has null strings and zero counts and frees
 * the same way.
 */
#include <cstdlib>

#include "aseloader/loader_internal.h"

// Frees only the map's strings, because the map itself is embedded in its material.
static void ase_free_map(AseMap* map)
{
    free(map->name);
    free(map->className);
    free(map->bitmap);
    free(map->mapType);
    free(map->bitmapFilter);
}

void ase_free_material(AseMaterial* material)
{
    free(material->name);
    free(material->className);
    free(material->shading);
    free(material->falloff);
    free(material->xpType);
    ase_free_map(&material->mapDiffuse);
    // Recurses into each submaterial, which frees its own submaterials before the array holding
    // them is freed.
    for (int i = 0; material->subMaterials && i < material->subMaterialCount; ++i)
        ase_free_material(&material->subMaterials[i]);
    free(material->subMaterials);
}

static void ase_free_node_tm(AseNodeTM* tm)
{
    free(tm->nodeName);
}

static void ase_free_geomobject(AseGeomObject* object)
{
    free(object->nodeName);
    ase_free_node_tm(&object->nodeTM);
    free(object->mesh.vertices);
    free(object->mesh.vertexNormals);
    free(object->mesh.tvertices);
    free(object->mesh.faces);
}

static void ase_free_light(AseLight* light)
{
    free(light->nodeName);
    free(light->lightType);
    ase_free_node_tm(&light->nodeTM);
    free(light->shadows);
    free(light->spotShape);
}

static void ase_free_camera(AseCamera* camera)
{
    free(camera->nodeName);
    free(camera->cameraType);
    ase_free_node_tm(&camera->nodeTM);
    ase_free_node_tm(&camera->targetTM);
}

void ase_free_scene(AseScene* scene)
{
    if (!scene)
        return;
    // Each loop checks the array pointer, so a count without an array frees no elements.
    for (int i = 0; scene->geomObjects && i < scene->geomObjectCount; ++i)
        ase_free_geomobject(&scene->geomObjects[i]);
    for (int i = 0; scene->lights && i < scene->lightCount; ++i)
        ase_free_light(&scene->lights[i]);
    for (int i = 0; scene->materials && i < scene->materialCount; ++i)
        ase_free_material(&scene->materials[i]);
    for (int i = 0; scene->cameras && i < scene->cameraCount; ++i)
        ase_free_camera(&scene->cameras[i]);
    free(scene->geomObjects);
    free(scene->lights);
    free(scene->materials);
    free(scene->cameras);
    free(scene);
}
