#pragma once

// The in-memory form of an ASE scene: plain records, every string and array its own heap
// block (malloc family), owned by the record that points to it. A scene returned by the
// loader belongs to the caller, who frees it whole with ase_free_scene.
//
// Every array holds exactly its count's elements (an array pointer may be null with a
// count of 0, and tvertices is null when the mesh has no texture-vertex list). Face
// indices into vertices and tvertices are stored as read: users range-check them.

#include "sim/vec3.h"

struct AseColor {
    float r, g, b;
};

struct AseTexCoord {
    float u, v, w;
};

struct AseMap {
    char* name;
    char* className;
    int subNo;
    float amount;
    char* bitmap;        // image path as written in the file
    char* mapType;
    float uOffset;
    float vOffset;
    float uTiling;
    float vTiling;
    float angle;
    float blur;
    float blurOffset;
    float noUseAmount;
    float noiseSize;
    int noiseLevel;
    float noisePhase;
    char* bitmapFilter;
};

struct AseMaterial {
    char* name;
    char* className;
    AseColor ambient;
    AseColor diffuse;
    AseColor specular;
    float shine;
    float shineStrength;
    float transparency;
    float wireSize;
    char* shading;
    float xpFalloff;
    float selfIllum;
    char* falloff;
    char* xpType;
    AseMap mapDiffuse;
    int subMaterialCount;
    AseMaterial* subMaterials;
};

struct AseNodeTM {
    char* nodeName;
    int inheritPos[3];
    int inheritRot[3];
    int inheritScl[3];
    Vec3 row0;
    Vec3 row1;
    Vec3 row2;
    Vec3 pos;
    Vec3 rotAxis;
    float rotAngle;
    Vec3 scale;
    Vec3 scaleAxis;
    float scaleAxisAngle;
};

struct AseFace {
    int vertex[3];      // corners A, B, C: indices into the mesh's vertices
    int tvertex[3];     // indices into the mesh's tvertices
    int edgeAB;
    int edgeBC;
    int edgeCA;
    Vec3 normal;
};

struct AseMesh {
    int timeValue;
    int vertexCount;
    int tvertexCount;
    int faceCount;
    Vec3* vertices;         // vertexCount
    Vec3* vertexNormals;    // vertexCount, one normal per vertex
    AseTexCoord* tvertices; // tvertexCount, or null
    AseFace* faces;         // faceCount
};

struct AseGeomObject {
    char* nodeName;
    AseNodeTM nodeTM;
    AseMesh mesh;
    int motionBlur;
    int castShadow;
    int receiveShadow;
    int materialRef;    // as read: not checked against the scene's materials
};

struct AseLightSettings {
    int timeValue;
    AseColor color;
    float intensity;
    float aspect;
    float targetDistance;
    float mapBias;
    float mapRange;
    int mapSize;
    float rayBias;
};

struct AseLight {
    char* nodeName;
    char* lightType;
    AseNodeTM nodeTM;   // every transform block of the light, later values winning
    char* shadows;
    int useLight;
    char* spotShape;
    int useGlobal;
    int absMapBias;
    int overshoot;
    AseLightSettings settings;
};

struct AseCameraSettings {
    int timeValue;
    float nearRange;
    float farRange;
    float fov;
    float targetDistance;
};

struct AseCamera {
    char* nodeName;
    char* cameraType;
    AseNodeTM nodeTM;   // only for the type "Target"
    AseNodeTM targetTM; // only for the type "Target"
    AseCameraSettings settings;
};

struct AseScene {
    int firstFrame;
    int lastFrame;
    int frameSpeed;
    int ticksPerFrame;
    AseColor backgroundStatic;
    AseColor ambientStatic;
    int geomObjectCount;
    int lightCount;
    int materialCount;
    int cameraCount;
    AseGeomObject* geomObjects;
    AseLight* lights;
    AseMaterial* materials;
    AseCamera* cameras;
};

// Frees the scene and every string and array reachable from it; null is allowed.
void ase_free_scene(AseScene* scene);
