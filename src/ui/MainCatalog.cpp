/*
 * Wraps a TCatalog so the main window sees only MainCatalog, forwarding each call unchanged with
 * two additions. OpenAllTables always passes true as the catalog's second argument.
 * visibleParmNumbers builds its list from the catalog's one-based parameter positions.
 */
#include "ui/MainCatalog.h"

#include "catalog/PrCatalog.h"
#include "ui/ClientSettings.h"

namespace lumenta {

void TCatalogForMain::pSetVersionLevel(const std::string& versionNo) { c_.pSetVersionLevel(versionNo); }
bool TCatalogForMain::OpenAllTables(const std::string& versionData) { return c_.OpenAllTables(versionData, true); }
void TCatalogForMain::pSetRmParmsIndex(const std::string& indexName) { c_.pSetRmParmsIndex(indexName); }
void TCatalogForMain::pResetLusteriRmParms() { c_.pResetLusteriRmParms(); }
void TCatalogForMain::CreateLists() { c_.CreateLists(); }
void TCatalogForMain::DestroyLists() { c_.DestroyLists(); }
int TCatalogForMain::NoParms() { return c_.NoParms(); }
std::vector<int> TCatalogForMain::visibleParmNumbers() {
    std::vector<int> out;
    // Positions run from 1 to NoParms, so a count of 3 gives ParmNo(1), ParmNo(2) and ParmNo(3),
    // and a count of 0 gives an empty list.
    for (int i = 1; i <= c_.NoParms(); ++i) out.push_back(c_.ParmNo(i));
    return out;
}
bool TCatalogForMain::fCatalogAllowAutoCustom() { return c_.fCatalogAllowAutoCustom(); }
void TCatalogForMain::pGoSetUpCustomerSpecifics(TQuote& quote, const std::string& salesmanId) {
    // The namespace qualifier calls the free function taking the catalog; an unqualified name
    // would call this member again.
    lumenta::pGoSetUpCustomerSpecifics(c_, quote, salesmanId);
}
int TCatalogForMain::GetParmNo(const std::string& code) { return c_.GetParmNo(code); }
int TCatalogForMain::fGetFirstAvailableCatalog() { return c_.fGetFirstAvailableCatalog(); }
std::string TCatalogForMain::ChoiceAbbrev(int parmNo, int choiceNo) { return c_.ChoiceAbbrev(parmNo, choiceNo); }

}  // namespace lumenta
