#pragma once
// Every table of the quote store, declared as data: fields in order with types and widths,
// indexes by their names, encryption and file extension.

#include <string>
#include <string_view>
#include <vector>

#include "app/data/TableSchema.h"

namespace lumenta {

// All tables of the store, in the order they are created.
const std::vector<TableSchema>& quoteStoreSchemas();
// One table by its SQL name (case ignored); throws std::out_of_range when unknown.
const TableSchema& quoteSchema(std::string_view name);
// Tables whose files make an empty store on a diskette ("Quote*" templates).
std::vector<std::string> quoteTemplateTables();

// The room table's parameter fields: "Parm1".."Parm44" and the abbreviation fields.
const std::vector<std::string>& roomParmFields();

}  // namespace lumenta
