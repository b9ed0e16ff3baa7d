// The old engine's SQL texts, translated to this engine: UCase/LCase, True/False,
// "#" temporary tables, SELECT ... INTO #t, old type names in ADD COLUMN, names that start
// with a digit. Everything else passes through unchanged.

#include <cctype>
#include <stdexcept>

#include "app/data/TableEngine.h"

namespace lumenta {
namespace {

// Space, String and Punct tokens keep their exact text, so joining every token except Quoted ones
// rebuilds the input.
enum class Tok { Space, Word, Quoted, String, Number, Param, Punct };

struct Token {
    Tok kind;
    std::string text;  // as written (Quoted: the unquoted name)
};

// '#' and '$' count as word characters, so "#tmp" is one Word token. Bytes of 0x80 and above also
// count, so multibyte UTF-8 names stay whole.
bool wordChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Accepts "12", "1.5", "1e5" and "1.5E-3" as numbers. "1e" stops at 'e' before the end and "12abc"
// stops at 'a', so both become Word tokens.
bool isNumber(const std::string& w) {
    std::size_t i = 0, n = w.size();
    bool digits = false;
    while (i < n && std::isdigit(static_cast<unsigned char>(w[i]))) ++i, digits = true;
    if (i < n && w[i] == '.') {
        ++i;
        while (i < n && std::isdigit(static_cast<unsigned char>(w[i]))) ++i, digits = true;
    }
    if (digits && i < n && (w[i] == 'e' || w[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < n && (w[j] == '+' || w[j] == '-')) ++j;
        if (j < n && std::isdigit(static_cast<unsigned char>(w[j]))) {
            while (j < n && std::isdigit(static_cast<unsigned char>(w[j]))) ++j;
            i = j;
        }
    }
    return digits && i == n;
}

std::vector<Token> tokenize(std::string_view s) {
    std::vector<Token> out;
    std::size_t i = 0, n = s.size();
    while (i < n) {
        char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            std::size_t j = i;
            while (j < n && std::isspace(static_cast<unsigned char>(s[j]))) ++j;
            out.push_back({Tok::Space, std::string(s.substr(i, j - i))});
            i = j;
        } else if (c == '\'') {
            std::size_t j = i + 1;
            while (j < n) {
                if (s[j] == '\'') {
                    // A doubled quote stays inside the string, so 'it''s' is a single String token
                    // that still carries its quotes.
                    if (j + 1 < n && s[j + 1] == '\'') { j += 2; continue; }
                    break;
                }
                ++j;
            }
            if (j >= n) throw DbError("Unterminated string in SQL statement");
            out.push_back({Tok::String, std::string(s.substr(i, j + 1 - i))});
            i = j + 1;
        } else if (c == '"' || c == '[' || c == '`') {
            // Inside "..." and `...`, a doubled closing character stands for itself. A bracketed
            // name has no escape: its first ']' ends it. The token keeps the name without quotes.
            char close = c == '[' ? ']' : c;
            std::string name;
            std::size_t j = i + 1;
            for (; j < n; ++j) {
                if (s[j] == close) {
                    if (close != ']' && j + 1 < n && s[j + 1] == close) { name += close; ++j; continue; }
                    break;
                }
                name += s[j];
            }
            if (j >= n) throw DbError("Unterminated quoted name in SQL statement");
            out.push_back({Tok::Quoted, name});
            i = j + 1;
        } else if (c == '?') {
            out.push_back({Tok::Param, "?"});
            ++i;
        } else if (std::isdigit(static_cast<unsigned char>(c)) || wordChar(c) ||
                   (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(s[i + 1])) &&
                    (out.empty() || out.back().kind != Tok::Word))) {
            // A '.' continues the token only when the token began with a digit and a digit follows
            // it. So "t.col" splits into t, '.', col, while "1.5" stays one token. A sign after
            // e/E is kept only in digit-led tokens, so "1e-5" is one token.
            std::size_t j = i;
            while (j < n && (wordChar(s[j]) || (s[j] == '.' && j + 1 < n && std::isdigit(static_cast<unsigned char>(s[j + 1])) &&
                                                 std::isdigit(static_cast<unsigned char>(s[i]))) ||
                             ((s[j] == '+' || s[j] == '-') && j > i && (s[j - 1] == 'e' || s[j - 1] == 'E') &&
                              std::isdigit(static_cast<unsigned char>(s[i])))))
                ++j;
            std::string w(s.substr(i, j - i));
            out.push_back({isNumber(w) ? Tok::Number : Tok::Word, w});
            i = j;
        } else {
            out.push_back({Tok::Punct, std::string(1, c)});
            ++i;
        }
    }
    return out;
}

// Matches only Word tokens, so a quoted "SELECT" is never taken for a keyword.
bool is(const Token& t, const char* kw) { return t.kind == Tok::Word && iequals(t.text, kw); }

}  // namespace

// Doubles any embedded double quote: a"b becomes "a""b".
std::string quoteIdent(std::string_view name) {
    std::string r = "\"";
    for (char c : name) {
        if (c == '"') r += '"';
        r += c;
    }
    return r + "\"";
}

// Splits only at ';' Punct tokens, so semicolons inside strings or quoted names do not split.
// Quoted names come back in double quotes, so [My Table] becomes "My Table". Pieces are trimmed
// and whitespace-only ones dropped, so "A; ;B;" gives ["A", "B"].
std::vector<std::string> splitStatements(std::string_view sql) {
    std::vector<std::string> out;
    std::string cur;
    for (const auto& t : tokenize(sql)) {
        if (t.kind == Tok::Punct && t.text == ";") {
            out.push_back(cur);
            cur.clear();
            continue;
        }
        cur += t.kind == Tok::Quoted ? quoteIdent(t.text) : t.text;
    }
    out.push_back(cur);
    std::vector<std::string> kept;
    for (auto& s : out) {
        std::size_t a = s.find_first_not_of(" \t\r\n");
        if (a == std::string::npos) continue;
        std::size_t b = s.find_last_not_of(" \t\r\n");
        kept.push_back(s.substr(a, b - a + 1));
    }
    return kept;
}

// Rewrites are recorded per token index in replace and drop, so no rewrite shifts the positions
// used by another. The output is assembled only at the end.
TranslatedSql translateSql(std::string_view sql) {
    auto toks = tokenize(sql);
    TranslatedSql r;
    // Significant tokens (no spaces) with their positions, for keyword patterns.
    std::vector<std::size_t> sig;
    for (std::size_t i = 0; i < toks.size(); ++i)
        if (toks[i].kind != Tok::Space) sig.push_back(i);
    // Returns null past the last significant token. The size checks before each pattern keep the
    // dereferenced calls in range.
    auto sigTok = [&](std::size_t k) -> Token* { return k < sig.size() ? &toks[sig[k]] : nullptr; };

    std::vector<std::string> prefix;  // text to put before everything (CREATE TEMP TABLE x AS)
    std::vector<bool> drop(toks.size(), false);
    std::vector<std::string> replace(toks.size());

    for (std::size_t k = 0; k < sig.size(); ++k) {
        Token& t = toks[sig[k]];
        if (t.kind == Tok::Word || t.kind == Tok::Quoted) {
            r.identifiers.push_back(t.text);
            if (!t.text.empty() && t.text[0] == '#') r.tempTables.push_back(t.text);
        }
        if (t.kind != Tok::Word) continue;
        // Number tokens are never touched here. Word tokens starting with '#' or a digit get
        // quoted, so #t becomes "#t" and 2ndCol becomes "2ndCol".
        if (iequals(t.text, "UCASE")) replace[sig[k]] = "UPPER";
        else if (iequals(t.text, "LCASE")) replace[sig[k]] = "LOWER";
        else if (iequals(t.text, "TRUE")) replace[sig[k]] = "1";
        else if (iequals(t.text, "FALSE")) replace[sig[k]] = "0";
        else if (t.text[0] == '#' || std::isdigit(static_cast<unsigned char>(t.text[0])))
            replace[sig[k]] = quoteIdent(t.text);
    }
    // CREATE TABLE #x → CREATE TEMP TABLE "#x"
    if (sig.size() >= 3 && is(*sigTok(0), "CREATE") && is(*sigTok(1), "TABLE")) {
        Token* name = sigTok(2);
        // Only the TABLE token is replaced. The name was already quoted by the loop above.
        if (name && !name->text.empty() && name->text[0] == '#') replace[sig[1]] = "TEMP TABLE";
    }
    // SELECT ... INTO #x FROM ... → CREATE TEMP TABLE "#x" AS SELECT ... FROM ...
    if (!sig.empty() && is(*sigTok(0), "SELECT")) {
        // depth skips an INTO inside parentheses, such as a subquery. The loop stops at the first
        // top-level INTO, and k + 1 < size guarantees that a target token exists.
        int depth = 0;
        for (std::size_t k = 1; k + 1 < sig.size(); ++k) {
            Token& t = toks[sig[k]];
            if (t.kind == Tok::Punct && t.text == "(") ++depth;
            if (t.kind == Tok::Punct && t.text == ")") --depth;
            if (depth == 0 && is(t, "INTO")) {
                Token& target = toks[sig[k + 1]];
                if (target.text.empty() || target.text[0] != '#')
                    throw DbError("SELECT INTO is only supported for temporary (#) tables");
                prefix.push_back("CREATE TEMP TABLE " + quoteIdent(target.text) + " AS ");
                // Drops INTO, its target and everything between them. drop takes precedence over
                // the quoting already recorded for the target. For example, "SELECT a INTO #t FROM
                // b" becomes CREATE TEMP TABLE "#t" AS SELECT a FROM b.
                drop[sig[k]] = drop[sig[k + 1]] = true;
                for (std::size_t m = sig[k] + 1; m < sig[k + 1]; ++m) drop[m] = true;
                // drop the spaces before INTO too
                if (sig[k] > 0 && toks[sig[k] - 1].kind == Tok::Space) drop[sig[k] - 1] = true;
                break;
            }
        }
    }
    // ALTER TABLE t ADD [COLUMN] name Type[(n)] → our declared type names
    if (sig.size() >= 6 && is(*sigTok(0), "ALTER") && is(*sigTok(1), "TABLE") && is(*sigTok(3), "ADD")) {
        std::size_t k = 4;
        if (is(*sigTok(k), "COLUMN")) ++k;
        if (Token* name = sigTok(k)) {
            std::string typeText;
            std::size_t first = k + 1;
            // Every significant token after the column name is joined without spaces, so "Text (
            // 50 )" becomes "Text(50)". All tokens after the name are dropped and replaced by the
            // quoted name plus the type derived from that text.
            for (std::size_t m = first; m < sig.size(); ++m) {
                typeText += toks[sig[m]].text;
                drop[sig[m]] = true;
            }
            for (std::size_t m = sig[k] + 1; m < toks.size(); ++m) drop[m] = true;
            replace[sig[k]] = quoteIdent(name->text) + " " + declaredType(fieldFromDeclared(name->text, typeText));
        }
    }

    // Output order: the prefix, then each kept token, using its replacement if set. Quoted names
    // are always re-emitted in double quotes.
    std::string out;
    for (auto& p : prefix) out += p;
    for (std::size_t i = 0; i < toks.size(); ++i) {
        if (drop[i]) continue;
        if (!replace[i].empty()) out += replace[i];
        else if (toks[i].kind == Tok::Quoted) out += quoteIdent(toks[i].text);
        else out += toks[i].text;
    }
    r.sql = out;
    return r;
}

}  // namespace lumenta
