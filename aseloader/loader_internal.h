#pragma once

// Shared by the loader's block routines: value readers, the error path, node skipping
// and the block loop. Every failed check ends in ase_error, which jumps back to the
// load's top level; code between the two must therefore hold nothing that needs a
// destructor.

#include <cstddef>
#include <cstring>

#include "aseloader/ase_error.h"
#include "aseloader/ase_scene.h"
#include "aseloader/ase_scanner.h"

// Largest counts accepted from a file; larger ones are parse errors.
constexpr int kAseMaxElements = 10000000;   // vertices, texture vertices, faces
constexpr int kAseMaxMaterials = 100000;    // materials, submaterials of one material
// A count of vertices, texture vertices, faces or materials that the rest of the input
// could not hold at this many bytes an entry is a parse error, so that a small file
// cannot make a huge model. Every entry takes more (the shortest, "*MATERIAL 0{}", 13),
// which leaves room for lists that stop short of their count.
constexpr int kAseMinEntryBytes = 8;


int ase_read_int();
float ase_read_float();
void ase_read_int_triple(int value[3]);
void ase_read_triple(Vec3* value);
void ase_read_color(AseColor* value);
// Replaces *field (freeing the old string) with a heap copy of the string's contents
// or of the symbol.
void ase_read_string(char** field);
void ase_read_symbol(char** field);
void ase_expect_index();
void ase_expect_open_brace();
// Reads an int that must lie in 0..max and that the rest of the input could hold.
int ase_read_count(const char* keyword, int max);
// An index read as an int, which must lie below count.
int ase_read_index(int count, const char* message);

// A cleared heap array of count elements (never null); allocation failure is an error.
void* ase_new_array(int count, size_t elementSize);

// Skips the values and nested blocks of an unrecognised node and returns the next node
// keyword or close brace at the depth where the node began, or 0 at the end of input.
int ase_skip_node();

// Whether the token just read is exactly text.
template <size_t N>
inline bool ase_token_is(const char (&text)[N])
{
    return ASE_leng == (int)N - 1 && memcmp(ASE_text, text, N - 1) == 0;
}

// A node keyword as read, valid until the next token is read.
struct AseKeyword {
    const char* text;
    int length;

    template <size_t N>
    bool is(const char (&name)[N]) const
    {
        return length == (int)N - 1 && memcmp(text, name, N - 1) == 0;
    }
};

// Reads the nodes a block routine knows into its record. The handler returns false
// for a keyword it does not know, which is then skipped.
using AseNodeHandler = bool (*)(void* record, const AseKeyword& keyword);
void ase_parse_block(void* record, AseNodeHandler handler);
// The same loop after the open brace has already been read.
void ase_parse_block_body(void* record, AseNodeHandler handler);

void ase_parse_geomobject(AseScene* scene);
void ase_parse_light(AseScene* scene);
void ase_parse_camera(AseScene* scene);

// Frees what a material owns, not the record itself.
void ase_free_material(AseMaterial* material);

