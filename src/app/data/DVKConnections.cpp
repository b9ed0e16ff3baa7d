#include "app/data/DVKConnections.h"

#include "app/data/Value.h"

namespace lumenta {

namespace {

struct Design {
    const char* name;
    const char* alias;
};

// The 23 connections switched at start-up: the catalog connection and the connections to
// the maker's other databases, which this program never reads or writes.
const Design kSwitched[] = {
    {"OEPricingConn", "OEPricing"},   {"ControlConn", "Control"},       {"BOMILocalConn", "BOMILocal"},
    {"OrdersConn", "Orders"},         {"OrderDetailConn", "OrderDetail"}, {"CustomersConn", "Customers"},
    {"DealersConn", "Dealers"},       {"ShippingConn", "Shipping"},     {"InvoicesConn", "Invoices"},
    {"ProductionConn", "Production"}, {"ScheduleConn", "Schedule"},     {"PartsListConn", "PartsList"},
    {"MaterialsConn", "Materials"},   {"PurchasingConn", "Purchasing"}, {"InventoryConn", "Inventory"},
    {"BOMIConn", "BOMI"},             {"RoutingConn", "Routing"},       {"LaborConn", "Labor"},
    {"QualityConn", "Quality"},       {"ServiceConn", "Service"},       {"ArchiveConn", "Archive"},
    {"ReportsConn", "Reports"},       {"SecurityConn", "Security"},
};

// Design-time connections of the catalog, e-mail and quote aliases: never switched.
const Design kFixed[] = {
    {"CatalogConn", "Lumenta"},
    {"EMailConn", "FAEMail"},
    {"QuotesConn", "FAQuotes"},
};

}  // namespace

TDMConnections::TDMConnections() {
    for (const auto& d : kSwitched) connections_.push_back({d.name, d.alias, ServerType::Remote, true});
    for (const auto& d : kFixed) connections_.push_back({d.name, d.alias, ServerType::RemoteAndLocal, false});
}

std::string TDMConnections::pricingAlias(const std::string& programType) {
    // The product's own catalog alias stands where the program type's pricing alias was.
    if (programType == "FA") return "Lumenta";
    return programType + "Pricing";
}

void TDMConnections::pSetConnectionsForLocal(const std::string& InValue) {
    const std::string alias = pricingAlias(InValue);
    for (auto& c : connections_) {
        if (!c.switched) continue;
        c.alias = alias;
        c.serverType = ServerType::Local;
    }
}

const TConnection* TDMConnections::connection(const std::string& name) const {
    for (const auto& c : connections_)
        if (iequals(c.name, name)) return &c;
    return nullptr;
}

}  // namespace lumenta
