/*
 * Answers the quote store's catalog questions by forwarding each one to a TCatalog, which is
 * either owned through a unique_ptr or borrowed, and to a TCatalogPricing built on that same
 * catalog. Part questions first position the catalog with FindPart and give 0 or nullopt when the
 * part is unknown. Box questions first turn a CBX abbreviation into a choice number and find that
 * box construction. setRoomRecord keeps the room's choices and positions the catalog on the room's
 * style and box. installQuoteCatalog registers a factory that opens the program catalog and wraps
 * it in an owning adapter.
 */
#include "pricing/QuoteCatalogAdapter.h"

#include "catalog/CatalogOpen.h"
#include "pricing/CatalogValuationSource.h"

namespace lumenta {

// Owning form. owned_ must be set before catalog_ takes its raw pointer and before pricing_ binds
// to *catalog_. This holds because members are initialised in their declaration order: owned_,
// catalog_, pricing_.
TQuoteCatalogAdapter::TQuoteCatalogAdapter(std::unique_ptr<TCatalog> catalog, TableEngine& engine, UserPort& port)
    : owned_(std::move(catalog)), catalog_(owned_.get()), pricing_(*catalog_, engine, port) {}

// Borrowing form. owned_ stays empty, so the caller's catalog must outlive this adapter.
TQuoteCatalogAdapter::TQuoteCatalogAdapter(TCatalog& catalog, TableEngine& engine, UserPort& port)
    : catalog_(&catalog), pricing_(catalog, engine, port) {}

int TQuoteCatalogAdapter::GetParmNo(const std::string& code) { return catalog_->GetParmNo(code); }

int TQuoteCatalogAdapter::choiceNo(const std::string& code, const std::string& abbrev) {
    return catalog_->fChoiceNoByAbbrev(code, abbrev);
}

int TQuoteCatalogAdapter::fGetFirstAvailableCatalog() { return catalog_->fGetFirstAvailableCatalog(); }

std::string TQuoteCatalogAdapter::ChoiceAbbrev(int parmNo, int choiceNo) {
    return catalog_->ChoiceAbbrev(parmNo, choiceNo);
}

// A number of 0 or below means no choice and leaves the catalog's current style or box position as
// it was. The find results are ignored.
void TQuoteCatalogAdapter::setRoomContext(int styleNo, int boxChoiceNo) {
    if (styleNo > 0) catalog_->FindStyle(styleNo);
    if (boxChoiceNo > 0) catalog_->fFindCabBoxConst(boxChoiceNo);
}

// room_ is stored before positioning, so the choices that fIsFinishedExterior reads belong to the
// same room as the catalog's style and box. The STY and CBX parameter numbers select which of the
// room's choices are used.
void TQuoteCatalogAdapter::setRoomRecord(const Row& room) {
    room_ = roomChoicesOf(room);
    setRoomContext(room_.choice(catalog_->GetParmNo("STY")), room_.choice(catalog_->GetParmNo("CBX")));
}

// The Cabinets fields are read only after FindPart succeeds, so they come from that part's row.
// The 64-bit fGetInt results are narrowed to int.
std::optional<QuoteCatalog::Cabinet> TQuoteCatalogAdapter::findCabinet(const std::string& name) {
    if (!catalog_->FindPart(name)) return std::nullopt;
    Cabinet c;
    c.groupNo = static_cast<int>(catalog_->fGetInt(CatTable::Cabinets, "GroupNo"));
    c.classNo = catalog_->CabClassNo();
    c.modsMask1 = static_cast<int>(catalog_->fGetInt(CatTable::Cabinets, "ModsMask1"));
    c.modsMask2 = static_cast<int>(catalog_->fGetInt(CatTable::Cabinets, "ModsMask2"));
    return c;
}

// Gives 0 for a part the catalog does not list. Otherwise pricing_ answers for the part that
// FindPart has just selected. BlindType and fGetDefaultHingeType below follow the same pattern.
int TQuoteCatalogAdapter::fGetFinishType(const std::string& name, const std::string& kind) {
    return catalog_->FindPart(name) ? pricing_.fGetFinishType(kind) : 0;
}

int TQuoteCatalogAdapter::BlindType(const std::string& name, const std::string& kind) {
    return catalog_->FindPart(name) ? pricing_.BlindType(kind) : 0;
}

int TQuoteCatalogAdapter::fGetDefaultHingeType(const std::string& name, const std::string& kind) {
    return catalog_->FindPart(name) ? pricing_.fGetDefaultHingeType(kind) : 0;
}

// Gives false for an empty abbreviation, for a choice number of 0 or less, or for a box
// construction that is not found. On true the catalog is left on that box, and the three box
// readers below rely on that position.
bool TQuoteCatalogAdapter::findBox(const std::string& cbx) {
    const int n = cbx.empty() ? 0 : catalog_->fChoiceNoByAbbrev("CBX", cbx);
    return n > 0 && catalog_->fFindCabBoxConst(n);
}

bool TQuoteCatalogAdapter::fFramelessBox(const std::string& cbx) {
    return findBox(cbx) && catalog_->fCabBoxConstFrameless();
}

std::string TQuoteCatalogAdapter::fBoxEndType(const std::string& cbx) {
    return findBox(cbx) ? catalog_->fGetText(CatTable::CabBoxConstruction, "EndType") : std::string();
}

// Gives empty text for a styleNo of 0 or below, or for a style that is not found.
std::string TQuoteCatalogAdapter::fStyleSpecieColumn(int styleNo) {
    return styleNo > 0 && catalog_->FindStyle(styleNo) ? catalog_->fGetCabStyleSpecieColumn() : std::string();
}

bool TQuoteCatalogAdapter::fCabBoxConstOstrana(const std::string& cbx) {
    // The sister line's box constructions carry the QRStyle flag.
    return findBox(cbx) && catalog_->fGetBool(CatTable::CabBoxConstruction, "QRStyle");
}

// The factory returns null when the program catalog does not open, so an adapter is never made
// without a catalog.
void installQuoteCatalog() {
    setQuoteCatalogFactory([](ProgramContext& ctx) -> std::unique_ptr<QuoteCatalog> {
        auto cat = openProgramCatalog(ctx);
        if (!cat) return nullptr;
        return std::make_unique<TQuoteCatalogAdapter>(std::move(cat), ctx.engine(), ctx.port());
    });
}

}  // namespace lumenta
