#include "model3ds/model3ds.h"

#include "platform/files.h"
#include "platform/message_box.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

// Values are copied from the file into fields as they are, which is right on a
// little-endian machine only.
static_assert(std::endian::native == std::endian::little);
static_assert(sizeof(Vec3) == 3 * sizeof(float) && sizeof(TexCoord3DS) == 2 * sizeof(float));

namespace {

enum ChunkId : std::uint16_t {
    kColorFloat = 0x0010,
    kVersion = 0x0002,
    kEditor = 0x3D3D,
    kObject = 0x4000,
    kTriangleMesh = 0x4100,
    kVertexList = 0x4110,
    kFaceList = 0x4120,
    kMaterialGroup = 0x4130,
    kTexCoords = 0x4140,
    kPrimary = 0x4D4D,
    kMaterialName = 0xA000,
    kDiffuse = 0xA020,
    kTextureMap = 0xA200,
    kMapFile = 0xA300,
    kMaterial = 0xAFFF,
};

constexpr std::uint32_t kHeaderSize = 6;
// Chunks nest a few levels deep in real files; a file of nothing but nested headers must
// not exhaust the stack.
constexpr int kMaxDepth = 32;

void ShowWithPath(const char* title, const char* format, const char* path) {
    std::vector<char> text(std::strlen(format) + std::strlen(path) + 1);
    std::snprintf(text.data(), text.size(), format, path);
    ShowMessageBox(title, text.data());
}

std::uint8_t ColorByte(float value) {
    if (!(value > 0.0f)) return 0;
    if (value >= 1.0f) return 255;
    return std::uint8_t(value * 255.0f + 0.5f);
}

}  // namespace

bool Model3DS::Load(const char* path) {
    const bool imported = Import(path);
    CreateTextures();
    return imported;
}

bool Model3DS::Import(const char* path) {
    if (path == nullptr) path = "";
    objects.clear();
    materials.clear();
    objectCount = 0;
    materialCount = 0;
    std::fill(std::begin(textures), std::end(textures), 0u);
    damaged = false;
    depth = 0;

    file = OpenFile(path, "rb");
    if (file == nullptr) {
        ShowWithPath("Error", "Unable to find the file: %s!", path);
        return false;
    }
    ChunkHeader3DS primary;
    currentChunk = &primary;
    const bool headerRead = std::fread(&primary.id, 2, 1, file) == 1 && std::fread(&primary.length, 4, 1, file) == 1;
    if (!headerRead || primary.id != kPrimary) {
        ShowWithPath("Error", "Unable to load PRIMARY chuck from file: %s!", path);
        std::fclose(file);
        file = nullptr;
        currentChunk = nullptr;
        return false;
    }
    primary.bytesRead = kHeaderSize;
    ReadMainChunks(primary);
    std::fclose(file);
    file = nullptr;
    currentChunk = nullptr;

    // A damaged file keeps the objects and materials read whole before the damage (a file
    // cut short often loses only its keyframer data, after all meshes).
    for (Object3DS& object : objects) ComputeNormals3DS(object);
    if (damaged || primary.length < kHeaderSize) {
        ShowWithPath("Error",
                     objects.empty() && materials.empty()
                         ? "The 3DS file %s is damaged and could not be loaded!"
                         : "The 3DS file %s is damaged: only what comes before the damage was loaded!",
                     path);
        return false;
    }
    return true;
}

// A header read inside `parent` must leave the whole chunk within the parent, so no chunk
// reads past its parent and none can be shorter than its own header.
bool Model3DS::ReadHeader(ChunkHeader3DS& parent, ChunkHeader3DS& chunk) {
    const std::uint32_t room = parent.length - parent.bytesRead;
    if (damaged || room < kHeaderSize || std::fread(&chunk.id, 2, 1, file) != 1 ||
        std::fread(&chunk.length, 4, 1, file) != 1 || chunk.length < kHeaderSize || chunk.length > room) {
        damaged = true;
        return false;
    }
    chunk.bytesRead = kHeaderSize;
    return true;
}

// Reads `size` bytes of the chunk into `data`, or discards them when `data` is null. A read
// past the chunk's end or the file's marks the file damaged.
bool Model3DS::ReadData(ChunkHeader3DS& chunk, void* data, std::uint32_t size) {
    if (damaged || size > chunk.length - chunk.bytesRead) {
        damaged = true;
        return false;
    }
    if (data != nullptr) {
        if (std::fread(data, 1, size, file) != size) {
            damaged = true;
            return false;
        }
    } else {
        unsigned char discard[4096];
        for (std::uint32_t left = size; left > 0;) {
            const std::uint32_t step = std::min<std::uint32_t>(left, sizeof discard);
            if (std::fread(discard, 1, step, file) != step) {
                damaged = true;
                return false;
            }
            left -= step;
        }
    }
    chunk.bytesRead += size;
    return true;
}

bool Model3DS::SkipRest(ChunkHeader3DS& chunk) { return ReadData(chunk, nullptr, chunk.length - chunk.bytesRead); }

// The rest of the chunk into a field of `size` bytes: what doesn't fit is read and dropped.
void Model3DS::ReadRestInto(ChunkHeader3DS& chunk, void* data, std::uint32_t size) {
    if (ReadData(chunk, data, std::min(size, chunk.length - chunk.bytesRead))) SkipRest(chunk);
}

void Model3DS::ReadName(ChunkHeader3DS& chunk, char* name) {
    std::memset(name, 0, kName3DSSize);
    ReadRestInto(chunk, name, kName3DSSize - 1);
}

// A NUL-terminated string, read byte by byte and counted with its NUL; the part that
// doesn't fit the name field is dropped.
void Model3DS::ReadString(ChunkHeader3DS& chunk, char* name) {
    std::memset(name, 0, kName3DSSize);
    int length = 0;
    char c = 0;
    while (ReadData(chunk, &c, 1) && c != '\0') {
        if (length < kName3DSSize - 1) name[length++] = c;
    }
}

template <class Handler>
void Model3DS::ReadChunks(ChunkHeader3DS& parent, Handler handle) {
    ChunkHeader3DS chunk;
    ChunkHeader3DS* const enclosing = currentChunk;
    currentChunk = &chunk;
    if (++depth > kMaxDepth) damaged = true;
    while (!damaged && parent.bytesRead < parent.length) {
        if (!ReadHeader(parent, chunk)) break;
        handle(chunk);
        parent.bytesRead += chunk.bytesRead;
    }
    --depth;
    currentChunk = enclosing;
}

void Model3DS::ReadMainChunks(ChunkHeader3DS& parent) {
    ReadChunks(parent, [this](ChunkHeader3DS& chunk) {
        switch (chunk.id) {
        case kVersion:
            ReadVersion(chunk);
            break;
        case kEditor:
            // Its mesh-version sub-chunk, when there is one, is skipped like any chunk
            // of an unknown id, so a file written without it loses nothing.
            ReadMainChunks(chunk);
            break;
        // A material or object that the damage cuts short is dropped.
        case kMaterial:
            ++materialCount;
            materials.emplace_back();
            ReadMaterialChunks(chunk);
            if (damaged) {
                materials.pop_back();
                --materialCount;
            }
            break;
        case kObject:
            ++objectCount;
            objects.emplace_back();
            ReadString(chunk, objects.back().name);
            ReadObjectChunks(chunk, objects.back());
            if (damaged) {
                objects.pop_back();
                --objectCount;
            }
            break;
        default:
            SkipRest(chunk);
        }
    });
}

void Model3DS::ReadVersion(ChunkHeader3DS& chunk) {
    std::uint32_t version = 0;
    ReadRestInto(chunk, &version, sizeof version);
    if (!damaged && (version & 0xFFFF) > 3)
        ShowMessageBox("Warning", "This 3DS file is over version 3 so it may load incorrectly");
}

// Material chunks always fill the last material appended.
void Model3DS::ReadMaterialChunks(ChunkHeader3DS& parent) {
    ReadChunks(parent, [this](ChunkHeader3DS& chunk) {
        Material3DS& material = materials.back();
        switch (chunk.id) {
        case kMaterialName:
            ReadName(chunk, material.name);
            break;
        case kDiffuse:
            ReadDiffuseColor(chunk, material);
            break;
        case kTextureMap:
            ReadMaterialChunks(chunk);
            break;
        case kMapFile:
            ReadName(chunk, material.textureFile);
            break;
        default:
            SkipRest(chunk);
        }
    });
}

// Only the first colour sub-chunk is read here; a second one (the gamma-corrected colour)
// is met by the material loop as a chunk of its own and skipped. Colours stored as three
// floats are turned into bytes.
void Model3DS::ReadDiffuseColor(ChunkHeader3DS& chunk, Material3DS& material) {
    if (chunk.length - chunk.bytesRead < kHeaderSize) {
        SkipRest(chunk);
        return;
    }
    if (!ReadHeader(chunk, scratchChunk)) return;
    if (scratchChunk.id == kColorFloat) {
        float rgb[3] = {};
        ReadRestInto(scratchChunk, rgb, sizeof rgb);
        for (int i = 0; i < 3; ++i) material.color[i] = ColorByte(rgb[i]);
    } else {
        ReadRestInto(scratchChunk, material.color, sizeof material.color);
    }
    chunk.bytesRead += scratchChunk.bytesRead;
}

void Model3DS::ReadObjectChunks(ChunkHeader3DS& parent, Object3DS& object) {
    ReadChunks(parent, [this, &object](ChunkHeader3DS& chunk) {
        switch (chunk.id) {
        case kTriangleMesh:
            ReadObjectChunks(chunk, object);
            break;
        case kVertexList:
            ReadVertices(chunk, object);
            break;
        case kFaceList:
            ReadFaces(chunk, object);
            break;
        case kMaterialGroup:
            ReadMaterialGroup(chunk, object);
            break;
        case kTexCoords:
            ReadTexCoords(chunk, object);
            break;
        default:
            SkipRest(chunk);
        }
    });
}

void Model3DS::ReadVertices(ChunkHeader3DS& chunk, Object3DS& object) {
    std::uint16_t count = 0;
    if (!ReadData(chunk, &count, sizeof count)) return;
    object.vertexCount = count;
    object.vertices.assign(count, Vec3{});
    ReadRestInto(chunk, object.vertices.data(), count * std::uint32_t(sizeof(Vec3)));
}

// Ends after the last face: the face list's own sub-chunks (material groups, smoothing
// groups) follow in the file and are met by the enclosing loop as object chunks.
void Model3DS::ReadFaces(ChunkHeader3DS& chunk, Object3DS& object) {
    std::uint16_t count = 0;
    if (!ReadData(chunk, &count, sizeof count)) return;
    std::vector<std::uint16_t> raw(std::size_t(count) * 4);
    if (!ReadData(chunk, raw.data(), std::uint32_t(raw.size() * sizeof raw[0]))) return;
    object.faceCount = count;
    object.faces.assign(count, Face3DS{});
    for (std::size_t i = 0; i < count; ++i) {
        for (int corner = 0; corner < 3; ++corner) object.faces[i].vertexIndex[corner] = raw[i * 4 + corner];
    }
}

void Model3DS::ReadMaterialGroup(ChunkHeader3DS& chunk, Object3DS& object) {
    char name[kName3DSSize];
    ReadString(chunk, name);
    for (std::size_t i = 0; i < materials.size(); ++i) {
        if (std::strcmp(materials[i].name, name) == 0) {
            object.materialIndex = std::int32_t(i);
            if (materials[i].textureFile[0] != '\0') object.hasTexture = true;
            break;
        }
    }
    SkipRest(chunk);
}

void Model3DS::ReadTexCoords(ChunkHeader3DS& chunk, Object3DS& object) {
    std::uint16_t count = 0;
    if (!ReadData(chunk, &count, sizeof count)) return;
    object.texVertexCount = count;
    object.texVertices.assign(count, TexCoord3DS{});
    ReadRestInto(chunk, object.texVertices.data(), count * std::uint32_t(sizeof(TexCoord3DS)));
}
