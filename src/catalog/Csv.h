#pragma once
// RFC 4180 comma-separated text: quoted fields, doubled quotes, line breaks inside quotes,
// CRLF or LF line ends, a UTF-8 byte order mark at the start skipped.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lumenta {

// A malformed record. `row` counts records from 0 (the header of a table file), `line` is
// the 1-based line on which the problem was found, `column` the 1-based field number.
class CsvError : public std::runtime_error {
public:
    CsvError(std::string file, int row, int line, int column, std::string reason);
    const std::string& file() const { return file_; }
    int row() const { return row_; }
    int line() const { return line_; }
    int column() const { return column_; }
    const std::string& reason() const { return reason_; }
    // A wrong field count leaves the reader on the next record; broken quoting does not.
    bool recoverable() const { return recoverable_; }
    void setRecoverable(bool r) { recoverable_ = r; }

private:
    std::string file_;
    int row_, line_, column_;
    std::string reason_;
    bool recoverable_ = false;
};

class CsvReader {
public:
    // `name` is only used in error texts.
    CsvReader(std::string text, std::string name);
    static CsvReader fromFile(const std::string& path);  // throws std::runtime_error when unreadable

    // Reads the next record into `fields`; false at the end of the text. A blank line
    // at the very end is no record. Throws CsvError on broken quoting.
    bool next(std::vector<std::string>& fields);
    int row() const { return row_; }    // record number of the record last read (0 = first)
    int line() const { return line_; }  // 1-based line on which that record began
    const std::string& name() const { return name_; }

private:
    std::string text_;
    std::string name_;
    std::size_t pos_ = 0;
    int row_ = -1;
    int line_ = 0;
    int nextLine_ = 1;
};

// A table file: the first record names the columns; every other record must have as many
// fields. Throws CsvError (recoverable) for a record with another field count.
class CsvTableReader {
public:
    explicit CsvTableReader(CsvReader reader);
    const std::vector<std::string>& header() const { return header_; }
    bool next(std::vector<std::string>& fields);
    int row() const { return reader_.row(); }  // data rows count from 1
    int line() const { return reader_.line(); }
    const std::string& name() const { return reader_.name(); }

private:
    CsvReader reader_;
    std::vector<std::string> header_;
};

}  // namespace lumenta
