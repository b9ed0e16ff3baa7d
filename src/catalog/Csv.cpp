/*
 * Splits comma-separated text into records of string fields, keeping record numbers and starting
 * lines for error texts. CsvReader walks the text with a single position, handling each field
 * either as a quoted field or as an unquoted run. CsvTableReader takes the first record as the
 * header and requires every later record to have that many fields.
 */
#include "catalog/Csv.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace lumenta {

CsvError::CsvError(std::string file, int row, int line, int column, std::string reason)
    : std::runtime_error(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + reason),
      file_(std::move(file)), row_(row), line_(line), column_(column), reason_(std::move(reason)) {}

CsvReader::CsvReader(std::string text, std::string name) : text_(std::move(text)), name_(std::move(name)) {
    if (text_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;
}

CsvReader CsvReader::fromFile(const std::string& path) {
    // The file is read in binary so that CR bytes reach next, which treats CRLF and a lone CR as
    // line ends. The name kept for errors is the part after the last '/'.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw std::runtime_error("cannot read " + path);
    std::string name = path;
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    return CsvReader(ss.str(), name);
}

bool CsvReader::next(std::vector<std::string>& fields) {
    fields.clear();
    const std::size_t n = text_.size();
    // Line ends after the last record are no record.
    if (text_.find_first_not_of("\r\n", pos_) == std::string::npos) {
        pos_ = n;
        return false;
    }
    ++row_;
    // line_ takes the line the record starts on, while nextLine_ runs ahead across line breaks
    // inside quotes.
    line_ = nextLine_;
    std::string field;
    bool quoted = false;  // the current field began with a quote
    int column = 1;
    while (true) {
        // Text without a final line end still closes its last record: "a," at the end gives the
        // fields "a" and "".
        if (pos_ >= n) {  // end of text ends the record
            fields.push_back(std::move(field));
            return true;
        }
        char c = text_[pos_];
        // A quote opens a quoted field only as the field's first character. quoted then stays set
        // until the next separator.
        if (c == '"' && field.empty() && !quoted) {
            quoted = true;
            const int startLine = nextLine_;
            ++pos_;
            while (true) {
                const std::size_t q = text_.find('"', pos_);
                if (q == std::string::npos)
                    throw CsvError(name_, row_, startLine, column, "quoted field not closed");
                // Line breaks inside the quotes advance nextLine_, so later records and errors
                // report the right line. An unclosed field reports the line it opened on.
                nextLine_ += static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                                         text_.begin() + static_cast<std::ptrdiff_t>(q), '\n'));
                field.append(text_, pos_, q - pos_);
                pos_ = q + 1;
                if (pos_ < n && text_[pos_] == '"') {  // a doubled quote stands for one
                    field += '"';
                    ++pos_;
                } else {
                    break;
                }
            }
            // After the closing quote only a separator or a line end may follow.
            if (pos_ < n && text_[pos_] != ',' && text_[pos_] != '\n' && text_[pos_] != '\r')
                throw CsvError(name_, row_, nextLine_, column, "text after the closing quote");
            continue;
        }
        if (c == ',') {
            fields.push_back(std::move(field));
            field.clear();
            quoted = false;
            ++column;
            ++pos_;
            continue;
        }
        // A line end at the start of a record yields a record of one empty field, so a blank line
        // inside the text is a record. CRLF is consumed as a single line end.
        if (c == '\n' || c == '\r') {
            if (c == '\r' && pos_ + 1 < n && text_[pos_ + 1] == '\n') ++pos_;
            ++pos_;
            ++nextLine_;
            fields.push_back(std::move(field));
            return true;
        }
        if (c == '"') throw CsvError(name_, row_, nextLine_, column, "quote inside an unquoted field");
        std::size_t end = text_.find_first_of(",\r\n\"", pos_);
        if (end == std::string::npos) end = n;
        field.append(text_, pos_, end - pos_);
        pos_ = end;
    }
}

CsvTableReader::CsvTableReader(CsvReader reader) : reader_(std::move(reader)) {
    // An empty text, or one made only of line ends, has no header.
    if (!reader_.next(header_)) throw CsvError(reader_.name(), 0, 1, 1, "no header line");
}

bool CsvTableReader::next(std::vector<std::string>& fields) {
    if (!reader_.next(fields)) return false;
    // The reader has already moved past the bad record, so the error is marked recoverable and the
    // caller may read on. For example, a header of 5 columns and a record of 3 fields report
    // column 4.
    if (fields.size() != header_.size()) {
        const int column = static_cast<int>(std::min(fields.size(), header_.size())) + 1;
        CsvError e(reader_.name(), reader_.row(), reader_.line(), column,
                   std::to_string(fields.size()) + " fields, the header has " + std::to_string(header_.size()));
        e.setRecoverable(true);
        throw e;
    }
    return true;
}

}  // namespace lumenta
