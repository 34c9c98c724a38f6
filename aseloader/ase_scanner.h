#pragma once

// The ASE scanner: a flex-generated tokenizer (rule table in ase_scanner.l) whose input
// comes from a file stream or a memory block through ase_read_input.

#include <cstdio>

enum AseToken {
    TOK_END = 0,
    TOK_INTEGER = 257,   // -?[0-9]+
    TOK_FLOAT,           // -?[0-9]+.[0-9]+, or the printed not-a-number 1.#QNB
    TOK_INDEX,           // a label: letters or digits ending in ':'
    TOK_STRING,          // "...", quotes included, newlines allowed
    TOK_NODE,            // *KEYWORD of upper-case letters, digits and '_'
    TOK_SYMBOL,          // a bare word of letters
    TOK_OPEN_BRACE,
    TOK_CLOSE_BRACE,
};

// Next token kind; 0 at the end of input (and again on every further call until new
// input is set). ASE_text/ASE_leng hold the token exactly as written.
int ASE_lex();
extern char* ASE_text;
extern int ASE_leng;

// Newlines met in white space so far. Starts at 0 and is never reset.
extern int ase_input_line;

// Input source: the stream when set, otherwise the memory block.
extern FILE* ase_input_file;
extern const char* ase_input_memory;
extern int ase_input_length;
extern int ase_input_position;

// The scanner's input hook: up to max_size bytes into buf; 0 means end of input.
int ase_read_input(char* buf, int max_size);

// Throws away input the scanner has buffered but not yet returned.
void ase_discard_input();

// Bytes the scanner has read ahead but not yet returned as tokens or white space.
long long ase_buffered_input();
// The most input still to come: the read-ahead and what the source has left. A stream
// whose size cannot be known (a pipe) counts as unbounded.
long long ase_input_left();

// Tests set this to lex through the rule table alone, to compare it with the fast path.
extern bool ase_scanner_rules_only;

// Every scanner failure ends here: it fails the running load as a parse error does, with
// the message in the log. Only a load may call the scanner.
[[noreturn]] void ase_scanner_fatal(const char* message);
