/*
 * Builds per-vertex normals by adding each face's unnormalised cross product to its three corners,
 * then scaling every sum to unit length.
 */
#include "model3ds/model3ds.h"

#include <cmath>

void ComputeNormals3DS(Object3DS& object) {
    const std::size_t count = object.vertices.size();
    // assign clears normals left by an earlier call, so each vertex's sum starts at zero.
    object.normals.assign(count, Vec3{});
    for (const Face3DS& face : object.faces) {
        const std::int32_t* v = face.vertexIndex;
        bool inside = true;
        for (int corner = 0; corner < 3; ++corner) inside = inside && v[corner] >= 0 && std::size_t(v[corner]) < count;
        if (!inside) continue;
        const Vec3 e1 = object.vertices[v[1]] - object.vertices[v[0]];
        const Vec3 e2 = object.vertices[v[2]] - object.vertices[v[0]];
        // The cross product's length is twice the face's area, so larger faces weigh more.
        const Vec3 weighted(e1.y * e2.z - e1.z * e2.y, e1.z * e2.x - e1.x * e2.z, e1.x * e2.y - e1.y * e2.x);
        for (int corner = 0; corner < 3; ++corner) object.normals[v[corner]] += weighted;
    }
    for (Vec3& normal : object.normals) {
        const float length = std::sqrt(normal.x * normal.x + normal.y * normal.y + normal.z * normal.z);
        // A vertex whose face normals cancel out, or whose faces all have zero area, also keeps a
        // zero normal.
        if (length > 0.0f) normal = normal / length;
    }
}
