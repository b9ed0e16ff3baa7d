/*
 * Turns a cabinet list's bytes into checked lines. readCabinetList checks the path and size and
 * loads the file. parseCabinetList then refuses UTF-16, drops a UTF-8 byte-order mark, splits
 * lines and fields, and builds one CabinetListLine per non-blank line. Every check throws
 * CabinetListError naming the list, and mostly the line, so one bad line refuses the whole list.
 * Column positions come from CabinetListColumns; the list type only picks the name and separator.
 */
#include "ui/CabinetList.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/data/Value.h"
#include "core/Text.h"
#include "core/Utf8.h"

namespace lumenta {

const char* cabinetListTypeName(CabinetListType type) {
    return type == CabinetListType::CabVis ? "CabVis" : "2020";
}

char cabinetListSeparator(CabinetListType type) {
    return type == CabinetListType::CabVis ? ',' : '\t';
}

int CabinetListColumns::fieldsNeeded() const {
    // With the default columns the highest is blind at 5, so a line needs 6 fields; a codes column
    // of -1 never raises the count.
    return 1 + std::max({itemNo, name, qty, finish, hinge, blind, codes});
}

CabinetListColumns cabVisColumns() {
    // The member defaults are the comma-separated layout: columns 0 to 5, no codes column.
    return {};
}

namespace {

std::string quoted(const std::string& listName) {
    return "\"" + listName + "\"";
}

std::string lineOf(int lineNo, const std::string& listName) {
    return "Line " + std::to_string(lineNo) + " of the list " + quoted(listName);
}

// A field without its double quotes and the blanks around it.
std::string fieldText(std::string_view raw, bool upper) {
    std::string s;
    s.reserve(raw.size());
    for (char ch : raw)
        if (ch != '"') s += ch;
    s = trim(s, " \t");
    return upper ? upperAscii(s) : s;
}

std::vector<std::string_view> splitAt(std::string_view line, char separator) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = line.find(separator, start);
        // With no separator left, the rest is the last field: "a,,b" gives three fields with an
        // empty middle one, and an empty line gives one empty field.
        out.push_back(line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

std::string field(const std::vector<std::string_view>& fields, int column, bool upper = true) {
    // -1 reads as empty; the caller has already checked that the line has enough fields for every
    // non-negative column.
    if (column < 0) return {};
    return fieldText(fields[static_cast<std::size_t>(column)], upper);
}

CabinetListError tooLarge(const std::string& listName, const CabinetListLimits& limits) {
    // Shifting by 20 gives whole MiB: the default limit prints "4 MB", and a limit under 1 MiB
    // prints in bytes.
    const std::size_t mb = limits.maxBytes >> 20;
    return CabinetListError(
        "The list " + quoted(listName) + " is larger than " +
        (mb > 0 ? std::to_string(mb) + " MB" : std::to_string(limits.maxBytes) + " bytes") +
        ": a cabinet list has at most " + std::to_string(limits.maxLines) + " lines.");
}

void checkLine(std::string_view line, int lineNo, const std::string& listName,
               const CabinetListLimits& limits) {
    // Tabs belong to the 20-20 list; any other control character means the file is no text.
    if (line.find('\0') != std::string_view::npos || hasControlCharacter(line, "\t"))
        throw CabinetListError("The list " + quoted(listName) + " is not a text file: line " +
                               std::to_string(lineNo) + " holds control characters.");
    // Runs after the control-character test, so a NUL is reported as non-text rather than as bad
    // UTF-8.
    if (!isValidUtf8(line))
        throw CabinetListError("The list " + quoted(listName) + " is not UTF-8 text: line " +
                               std::to_string(lineNo) + " holds bytes that are not characters.");
    // Counted in characters, not bytes, so 1000 multi-byte letters still pass.
    if (utf8Length(line) > limits.maxLineChars)
        throw CabinetListError(lineOf(lineNo, listName) + " is longer than " +
                               std::to_string(limits.maxLineChars) + " characters.");
}

}  // namespace

std::vector<CabinetListLine> parseCabinetList(std::string_view text, char separator,
                                              const CabinetListColumns& columns, const std::string& listName,
                                              const CabinetListLimits& limits) {
    if (text.size() > limits.maxBytes) throw tooLarge(listName, limits);
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF"))
        throw CabinetListError("The list " + quoted(listName) +
                               " is UTF-16 text: export it as UTF-8 or plain text.");
    // The byte-order mark is dropped so it does not end up in the first field.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

    std::vector<CabinetListLine> out;
    const int needed = columns.fieldsNeeded();
    int lineNo = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // A line ends at CR LF, LF or a lone CR.
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        // Skips two bytes for CR LF and one for LF or a lone CR; at the text's end pos passes size
        // and the loop stops. "a\r\nb" gives lines "a" and "b".
        pos = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
        ++lineNo;
        // Blank lines count too, so reported numbers match the file and the line limit covers
        // them.
        if (static_cast<std::size_t>(lineNo) > limits.maxLines)
            throw CabinetListError("The list " + quoted(listName) + " has more than " +
                                   std::to_string(limits.maxLines) + " lines.");
        checkLine(line, lineNo, listName, limits);
        // A blank line is still checked for control characters and then skipped, before the field
        // count.
        if (trim(line).empty()) continue;
        const auto fields = splitAt(line, separator);
        // For example, a 20-20 layout whose highest column is 8 needs 9 fields, so a line with 7
        // is refused by its number.
        if (static_cast<int>(fields.size()) < needed)
            throw CabinetListError(lineOf(lineNo, listName) + " has " + std::to_string(fields.size()) +
                                   (fields.size() == 1 ? " field" : " fields") +
                                   "; the list needs at least " + std::to_string(needed) + ".");
        CabinetListLine l;
        l.lineNo = lineNo;
        l.itemNo = field(fields, columns.itemNo);
        l.name = field(fields, columns.name);
        // The quantity keeps its case, since it is parsed as a number later.
        l.qty = field(fields, columns.qty, false);
        l.finish = field(fields, columns.finish);
        l.hinge = field(fields, columns.hinge);
        l.blind = field(fields, columns.blind);
        l.codes = field(fields, columns.codes);
        out.push_back(std::move(l));
    }
    // A list holding only blank lines is refused.
    if (out.empty()) throw CabinetListError("The list " + quoted(listName) + " holds no lines.");
    return out;
}

std::vector<CabinetListLine> readCabinetList(const std::string& path, char separator,
                                             const CabinetListColumns& columns,
                                             const CabinetListLimits& limits) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    // A failed status query is reported as not existing.
    if (ec || !std::filesystem::exists(status))
        throw CabinetListError("The list " + quoted(path) + " does not exist.");
    if (!std::filesystem::is_regular_file(status))
        throw CabinetListError("The list " + quoted(path) + " is not a file.");
    const auto size = std::filesystem::file_size(path, ec);
    // Refused before reading: a large file is never taken into memory.
    if (!ec && size > limits.maxBytes) throw tooLarge(path, limits);
    std::ifstream in(path, std::ios::binary);
    // A failed file_size also ends here, as unreadable.
    if (ec || !in) throw CabinetListError("The list " + quoted(path) + " cannot be read.");
    std::string text;
    text.resize(static_cast<std::size_t>(size));
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short read, such as a file that shrank after its size was taken, is refused rather than
    // parsed truncated.
    if (in.gcount() != static_cast<std::streamsize>(text.size()))
        throw CabinetListError("The list " + quoted(path) + " cannot be read.");
    // The path is the list name in every message.
    return parseCabinetList(text, separator, columns, path, limits);
}

}  // namespace lumenta
