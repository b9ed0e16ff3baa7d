#pragma once
// Reading one catalog source file: column types from the header, the table list or the
// data; cell values converted and checked. Shared by the builder and the checker.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/data/TableSchema.h"
#include "app/data/Value.h"
#include "catalog/CatalogBuilder.h"
#include "catalog/CatalogSchema.h"

namespace lumenta::catalogsource {

// A source CSV file of a folder, in name order.
struct SourceFile {
    std::string fileName;  // "Cabinets.csv"
    std::string path;
    std::string baseName;  // "Cabinets"
    const CatalogTableDef* def = nullptr;  // nullptr: not a catalog table
};
std::vector<SourceFile> listSourceFiles(const std::string& dir);

// A problem and the position of its column in the header (-1: none), for ordering.
struct Problem {
    CatalogProblem p;
    int columnPos = -1;
};

// The value of a cell for a field; nullopt and `error` set when it does not convert.
// An empty cell is null. Text is right-trimmed. Binary cells are not read here.
std::optional<Value> convertCell(const std::string& cell, const FieldDef& field, std::string& error);
// Parses "Name" or "Name:type"; false with `error` for an unknown type.
bool parseHeaderCell(const std::string& cell, std::string& name, std::optional<FieldDef>& type,
                     std::string& error);
// The file a binary cell names inside `dir`; "" with `error` when it is outside, absolute,
// missing or not a regular file.
std::string binaryPath(const std::string& dir, const std::string& cell, std::string& error);
Bytes readBinary(const std::string& path);

struct ScannedTable {
    SourceFile source;
    bool readable = false;             // the header could be read
    std::vector<std::string> columns;  // names from the header
    std::vector<FieldDef> fields;      // resolved field per column
    std::vector<bool> binary;          // column holds file names
    int rows = 0;
    std::vector<Problem> problems;     // problems found inside this file
    // Trimmed texts of the known (named) fields, per data row; nullopt for an empty cell.
    std::map<std::string, std::vector<std::optional<std::string>>> kept;  // key: upper-cased name

    int columnPos(const std::string& name) const;  // -1 when missing
    const std::vector<std::optional<std::string>>* keptColumn(const std::string& name) const;
};
// Reads a whole file once: header, types, value checks, widths, binary files, empty and
// duplicate keys, missing required and index columns.
ScannedTable scanTable(const std::string& dir, const SourceFile& source);
// Everything the check reports about scanned tables: their own problems and what breaks
// between them (references, masks, missing tables). `order` is the files' order.
std::vector<CatalogProblem> checkScanned(const std::vector<ScannedTable>& tables, std::vector<std::string> order);

void addProblem(std::vector<Problem>& to, const ScannedTable* t, std::string file, int row, std::string column,
                std::string message);
std::vector<CatalogProblem> sortedProblems(std::vector<Problem> problems,
                                           const std::vector<std::string>& fileOrder);

}  // namespace lumenta::catalogsource
