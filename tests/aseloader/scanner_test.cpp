/*
 * Tests the scanner on its own by setting its input globals directly and calling ASE_lex until it
 * returns zero. Input comes from ase_input_memory, ase_input_length and ase_input_position, or
 * from ase_input_file, and is read in 8 KB chunks. ase_discard_input drops any buffered text, so
 * it has to come before each new input. ase_input_line counts newlines read, and
 * ase_scanner_rules_only switches the scanner to its rule table alone so that its output can be
 * compared with the fast path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aseloader/ase_scanner.h"

namespace {

// The text must outlive the lexing.
void SetMemoryInput(const std::string& text)
{
    // Without discarding first, text still buffered from the last input would be lexed before the
    // new one.
    ase_discard_input();
    ase_input_memory = text.data();
    ase_input_length = (int)text.size();
    ase_input_position = 0;
}

// Every token up to the end of input as "kind:text".
std::vector<std::string> LexAll(const std::string& text)
{
    SetMemoryInput(text);
    std::vector<std::string> tokens;
    // Tokens are recorded as the kind number, a colon, and the matched bytes.
    while (int kind = ASE_lex())
        tokens.push_back(std::to_string(kind) + ":" + std::string(ASE_text, ASE_leng));
    return tokens;
}

struct TokenCase {
    const char* input;
    std::vector<std::string> tokens;
};

TEST(AseScanner, SplitsInputIntoTokens)
{
    // Kind numbers are compared as they stand. "0:" lexes as a single token, "12ab" and "1e5"
    // split into number and word tokens, and commas after *MESH_SMOOTHING only separate the
    // numbers. Quoted strings keep their quotes and newlines.
    const TokenCase cases[] = {
        {"*MESH_FACE    0:    A:    0 B:    1 C:    2 AB:    1 BC:    1 CA:    0",
         {"261:*MESH_FACE", "259:0:", "259:A:", "257:0", "259:B:", "257:1", "259:C:", "257:2",
          "259:AB:", "257:1", "259:BC:", "257:1", "259:CA:", "257:0"}},
        {"1.#QNB -1.#QNB 1x#QNB", {"258:1.#QNB", "258:-1.#QNB", "258:1x#QNB"}},
        {"1:#QNB 12#QNB -19#QNB 1:2", {"258:1:#QNB", "258:12#QNB", "258:-19#QNB", "259:1:",
                                        "257:2"}},
        {"*MESH_SMOOTHING 1,2,17 *MESH_MTLID 0", {"261:*MESH_SMOOTHING", "257:1", "257:2",
                                                  "257:17", "261:*MESH_MTLID", "257:0"}},
        {"*MESH_SMOOTHING\t*MESH_MTLID 1", {"261:*MESH_SMOOTHING", "261:*MESH_MTLID", "257:1"}},
        {"-12 0.5000 -0.0001 12ab 1e5", {"257:-12", "258:0.5000", "258:-0.0001", "257:12",
                                          "262:ab", "257:1", "262:e", "257:5"}},
        {"\"a,b:\n c\" Target { } 12:", {"260:\"a,b:\n c\"", "262:Target", "263:{", "264:}",
                                          "259:12:"}},
        {"*MAP_DIFFUSE\r\n\t*UVW_U_OFFSET\f\v*3DSMAX_ASCIIEXPORT",
         {"261:*MAP_DIFFUSE", "261:*UVW_U_OFFSET", "261:*3DSMAX_ASCIIEXPORT"}},
        {"\"\xc3\xa9t\xe9\"", {"260:\"\xc3\xa9t\xe9\""}},
        {"", {}},
    };
    for (const TokenCase& c : cases)
        EXPECT_EQ(LexAll(c.input), c.tokens) << c.input;
}

// Input arrives in chunks of 8 KB: a repeated line puts chunk ends inside every kind
// of token, which must come out whole all the same.
TEST(AseScanner, TokensAcrossReadChunksComeOutWhole)
{
    // The expected tokens of one line, in order. "1 #QNB", with its space, comes out as a single
    // token.
    const std::vector<std::string> lineTokens = {
        "261:*MESH_FACE", "259:12:", "259:AB:", "257:-3", "257:010", "258:1.25", "258:-0.5000",
        "260:\"s t\"", "258:1 #QNB", "262:Target", "263:{", "264:}"};
    const std::string line = "*MESH_FACE 12: AB: -3 010 1.25 -0.5000 \"s t\" 1 #QNB Target {}\r\n";
    std::string text;
    // The line is 63 bytes long, so 3000 copies make 189,000 bytes and about 23 chunks, and the
    // chunk ends land at a different place in the line each time.
    for (int i = 0; i < 3000; ++i)
        text += line;
    int before = ase_input_line;
    std::vector<std::string> tokens = LexAll(text);
    // Each line holds exactly one newline, so the counter must rise by 3000.
    EXPECT_EQ(ase_input_line, before + 3000);
    ASSERT_EQ(tokens.size(), 3000 * lineTokens.size());
    for (size_t i = 0; i < tokens.size(); ++i)
        ASSERT_EQ(tokens[i], lineTokens[i % lineTokens.size()]) << "token " << i;
}

struct LexedToken {
    int kind;
    std::string text;
    int line;   // newlines counted once the token was read, from the start of the text
    bool operator==(const LexedToken&) const = default;
};

// Lets gtest print a mismatched token as kind, quoted text and line.
void PrintTo(const LexedToken& t, std::ostream* out)
{
    *out << t.kind << ":" << testing::PrintToString(t.text) << "@" << t.line;
}

std::vector<LexedToken> LexWith(bool rulesOnly, const std::string& text)
{
    // The switch is cleared again before returning, so that later tests use the fast path.
    ase_scanner_rules_only = rulesOnly;
    SetMemoryInput(text);
    int start = ase_input_line;
    std::vector<LexedToken> tokens;
    while (int kind = ASE_lex())
        tokens.push_back({kind, std::string(ASE_text, ASE_leng), ase_input_line - start});
    ase_scanner_rules_only = false;
    return tokens;
}

// The fast path must give exactly what the rule table alone gives, wherever the first 8 KB
// read ends within the text and whether or not the input ends right after it.
TEST(AseScanner, FastPathMatchesTheRulesAtEveryReadBoundary)
{
    using namespace std::string_literals;
    // The s suffix keeps the embedded NUL bytes in the fourth text.
    const std::string texts[] = {
        "*MESH_FACE    0:    A:    0 B:    1 C:    2 AB:    1 BC:    1 CA:    0",
        "1.#QNB -1.#QNB 1x#QNB 1:#QNB 12#QNB -19#QNB 1 #QNB",
        "1 11 111 -1 -11 1.5 11.25 010 12ab 1e5 -0.0001 12: AB: x1: 1:2",
        "\"a,b:\n c\" Target { } \"\" \"x\r\ny\" {}}{",
        "\"nul\0inside\" \"\0\" *A"s,
        "*MAP_DIFFUSE\r\n\t*UVW_U_OFFSET\f\v*3DSMAX_ASCIIEXPORT\r\n",
        "*MESH_SMOOTHING 1,2,17 *MESH_MTLID 0 *MESH_SMOOTHING\r\n*MESH_MTLID 1 *MESH_SMOOTHING 12,3",
        "\n\n\r\n  \t\n",
    };
    const int boundary = 8192;
    for (const std::string& text : texts) {
        // Padding of offset bytes puts the text's start at offset. The range runs from the text
        // ending two bytes before the 8 KB mark to its start lying two bytes past it; for a
        // 70-byte text that is offsets 8120 to 8194.
        for (int offset = boundary - (int)text.size() - 2; offset <= boundary + 2; ++offset) {
            // Padding with a newline, so that line numbers are compared across it too.
            std::string padding = "\n" + std::string((size_t)offset - 1, ' ');
            // Each input is lexed once with the input ending right after the text and once with
            // more tokens following it.
            for (const std::string& input : {padding + text, padding + text + "\n*END"}) {
                std::vector<LexedToken> rules = LexWith(true, input);
                ASSERT_EQ(LexWith(false, input), rules) << "offset " << offset << ": " << text;
            }
        }
    }
}

TEST(AseScanner, CountsNewlinesOfWhiteSpaceOnly)
{
    int before = ase_input_line;
    // The text holds five newlines, but the one inside the quoted string is not counted, which
    // leaves four.
    LexAll("*A\n\n\"two\nlines\"\r\n*B\n");
    EXPECT_EQ(ase_input_line, before + 4);
}

TEST(AseScanner, KeepsReturningEndOfInputThenReadsNewInput)
{
    const std::string first = "*A", second = "{";
    // After end of input, further calls keep returning TOK_END until a new input is set.
    SetMemoryInput(first);
    EXPECT_EQ(ASE_lex(), TOK_NODE);
    EXPECT_EQ(ASE_lex(), TOK_END);
    EXPECT_EQ(ASE_lex(), TOK_END);
    SetMemoryInput(second);
    EXPECT_EQ(ASE_lex(), TOK_OPEN_BRACE);
    EXPECT_EQ(ASE_lex(), TOK_END);
}

TEST(AseScanner, DiscardsBufferedInput)
{
    const std::string text = "*A *B *C";
    SetMemoryInput(text);
    EXPECT_EQ(ASE_lex(), TOK_NODE);
    // LexAll discards the unread "*B *C", so only the brace comes back.
    EXPECT_EQ(LexAll("}"), std::vector<std::string>{"264:}"});
}

TEST(AseScanner, ReadsFromAStreamWhenSet)
{
    FILE* stream = tmpfile();
    ASSERT_NE(stream, nullptr);
    fputs("*NODE_NAME \"x\"", stream);
    rewind(stream);
    ase_discard_input();
    // The stream global is cleared before the stream is closed.
    ase_input_file = stream;
    EXPECT_EQ(ASE_lex(), TOK_NODE);
    EXPECT_EQ(ASE_lex(), TOK_STRING);
    EXPECT_EQ(ASE_lex(), TOK_END);
    ase_input_file = nullptr;
    fclose(stream);
}

TEST(AseScanner, TokenLongerThanTheBufferGrowsIt)
{
    // A 100,002-byte string token is far longer than one 8 KB chunk and must still come back as
    // one token.
    std::string text = "\"" + std::string(100000, 'x') + "\"";
    std::vector<std::string> tokens = LexAll(text);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0], "260:" + text);
}

TEST(AseScanner, NegativeMemoryLengthIsEmptyInput)
{
    char buffer[16];
    // With a negative length, ase_read_input returns 0 bytes; the globals are reset afterwards for
    // later tests.
    ase_input_memory = "abc";
    ase_input_length = -5;
    ase_input_position = 0;
    EXPECT_EQ(ase_read_input(buffer, sizeof buffer), 0);
    ase_input_memory = nullptr;
    ase_input_length = 0;
}

} // namespace
