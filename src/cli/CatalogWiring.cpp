// Every command that opens the quote store asks the running catalog through it.

#include "pricing/QuoteCatalogAdapter.h"

namespace lumenta::cli {
namespace {

const bool wired = (installQuoteCatalog(), true);

}  // namespace
}  // namespace lumenta::cli
