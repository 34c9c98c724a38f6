#pragma once

// Pieces of small 3DS files put together byte by byte, and a place to write them.
#include "platform/message_box.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

inline std::string U16(std::uint16_t v) { return {char(v & 0xFF), char(v >> 8)}; }
inline std::string U32(std::uint32_t v) { return U16(v & 0xFFFF) + U16(std::uint16_t(v >> 16)); }
inline std::string F32(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return U32(u);
}
inline std::string Str(const std::string& s) { return s + '\0'; }
inline std::string Chunk(std::uint16_t id, const std::string& body) {
    return U16(id) + U32(std::uint32_t(6 + body.size())) + body;
}

inline std::string Primary(const std::string& body) { return Chunk(0x4D4D, body); }
inline std::string Editor(const std::string& body) { return Chunk(0x3D3D, Chunk(0x3D3E, U32(3)) + body); }
inline std::string Version(std::uint32_t v) { return Chunk(0x0002, U32(v)); }

inline std::string Material(const std::string& name, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                            const std::string& texture = "") {
    std::string body = Chunk(0xA000, Str(name)) + Chunk(0xA020, Chunk(0x0011, std::string{char(r), char(g), char(b)}));
    if (!texture.empty()) body += Chunk(0xA200, Chunk(0xA300, Str(texture)));
    return Chunk(0xAFFF, body);
}

struct MeshSpec {
    std::string name;
    std::vector<float> xyz;                  // three per vertex
    std::vector<std::uint16_t> faces;        // three per face
    std::string material;                    // no material group when empty
    std::vector<float> uv;                   // two per vertex; no chunk when empty
};

inline std::string Mesh(const MeshSpec& m) {
    std::string vertices = U16(std::uint16_t(m.xyz.size() / 3));
    for (float f : m.xyz) vertices += F32(f);
    const std::uint16_t faceCount = std::uint16_t(m.faces.size() / 3);
    std::string faces = U16(faceCount);
    for (std::size_t i = 0; i < m.faces.size(); i += 3) faces += U16(m.faces[i]) + U16(m.faces[i + 1]) + U16(m.faces[i + 2]) + U16(7);
    if (!m.material.empty()) {
        std::string group = Str(m.material) + U16(faceCount);
        for (std::uint16_t i = 0; i < faceCount; ++i) group += U16(i);
        faces += Chunk(0x4130, group);
    }
    std::string mesh = Chunk(0x4110, vertices) + Chunk(0x4120, faces);
    if (!m.uv.empty()) {
        std::string uv = U16(std::uint16_t(m.uv.size() / 2));
        for (float f : m.uv) uv += F32(f);
        mesh += Chunk(0x4140, uv);
    }
    return Chunk(0x4000, Str(m.name) + Chunk(0x4100, mesh));
}

// A square from (x0, y0) to (x1, y1) at z 0, counter-clockwise, two faces sharing the
// diagonal's two vertices, with texture coordinates covering the whole image.
inline MeshSpec Square(const std::string& name, float x0, float y0, float x1, float y1, const std::string& material) {
    return {name, {x0, y0, 0, x1, y0, 0, x1, y1, 0, x0, y1, 0}, {0, 1, 2, 0, 2, 3}, material, {0, 0, 1, 0, 1, 1, 0, 1}};
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A 24-bit BMP from RGB rows given bottom row first, each file row padded to 4 bytes.
inline std::string Bmp24(int width, int height, const std::vector<std::uint8_t>& rgb) {
    const int stride = (width * 3 + 3) & ~3;
    std::string pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* p = &rgb[(y * width + x) * 3];
            pixels += std::string{char(p[2]), char(p[1]), char(p[0])};
        }
        pixels += std::string(stride - width * 3, '\0');
    }
    return "BM" + U32(std::uint32_t(54 + pixels.size())) + U32(0) + U32(54) + U32(40) + U32(width) + U32(height) +
           U16(1) + U16(24) + U32(0) + U32(std::uint32_t(pixels.size())) + U32(2835) + U32(2835) + U32(0) + U32(0) +
           pixels;
}

// Messages the code under test would have shown.
inline std::vector<std::pair<std::string, std::string>>& Messages() {
    static std::vector<std::pair<std::string, std::string>> messages;
    return messages;
}
inline void CaptureMessage(const char* title, const char* text) { Messages().emplace_back(title, text); }

// Each test works in a folder of its own, captures messages and leaves no folder behind.
class Model3DSTest : public ::testing::Test {
protected:
    void SetUp() override {
        Messages().clear();
        SetMessageBoxSink(CaptureMessage);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info->name();
        for (char& c : name) c = c == '/' ? '_' : c;
        dir = std::filesystem::temp_directory_path() / ("corv3ds_" + name + "_" + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        SetMessageBoxSink(nullptr);
        std::filesystem::remove_all(dir);
    }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (dir / name).string();
        WriteBytes(path, bytes);
        return path;
    }
    std::filesystem::path dir;
};
