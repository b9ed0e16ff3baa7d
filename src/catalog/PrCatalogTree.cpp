// TCatalog: the catalog tree and the cabinet search lists.

#include "catalog/PrCatalogInternal.h"

namespace lumenta {

using namespace catalog_detail;


// Whether a cabinet may be shown: sold by this program type, reached by the dealer's
// version level, and not an auto-custom item when the room's catalog hides them.
bool TCatalog::cabinetShown(const CabinetEntry& c, bool showAutoCustom, bool frameless) const {
    if (!c.avail) return false;
    // An activeLevel of zero or below sets no version requirement; otherwise the dealer's level
    // must be at least activeLevel.
    if (c.activeLevel > 0 && versionLevel_ < c.activeLevel) return false;
    if (!showAutoCustom) {
        // A frameless box construction checks the EU pair of auto-custom flags and any other
        // construction checks the standard pair; either flag of that pair hides the cabinet.
        if (frameless ? (c.euAutoCustom || c.euAutoCustomGreen) : (c.autoCustom || c.autoCustomGreen)) return false;
    }
    return true;
}

// Builds the root, group, class and part levels in the order of cabinets_. A new group node opens
// whenever a shown cabinet's group differs from the previous shown one, so a group that comes back
// after another group gets a second node. Hidden cabinets are skipped before that comparison and
// never affect lastGroup or lastClass.
CatalogTreeNode TCatalog::CreateOutline() {
    CatalogTreeNode root;
    root.text = "DROVIK";
    const bool showAutoCustom = fCatalogAllowAutoCustom();
    const bool frameless = fCabBoxConstFrameless();
    pSetFirstClassGroup();
    bool haveLast = false;
    int lastGroup = 0, lastClass = 0;
    CatalogTreeNode* groupNode = nullptr;
    CatalogTreeNode* classNode = nullptr;
    for (const CabinetEntry& c : cabinets_) {
        if (!cabinetShown(c, showAutoCustom, frameless)) continue;
        if (!haveLast || c.groupNo != lastGroup) {
            CatalogTreeNode g;
            g.groupNo = c.groupNo;
            // A group that FindGroup cannot find keeps empty text.
            if (FindGroup(c.groupNo)) g.text = cut255(GroupName());
            root.children.push_back(std::move(g));
            // This pointer into root.children stays valid because that vector only grows when a
            // new group starts, and that also resets both pointers.
            groupNode = &root.children.back();
            // Clearing classNode forces a new class node under the new group, even when its class
            // number matches the previous group's last class.
            classNode = nullptr;
        }
        if (!haveLast || c.classNo != lastClass || !classNode) {
            CatalogTreeNode k;
            k.groupNo = c.groupNo;
            k.classNo = c.classNo;
            if (FindClass(c.classNo)) k.text = cut255(ClassName());
            groupNode->children.push_back(std::move(k));
            classNode = &groupNode->children.back();
        }
        CatalogTreeNode p;
        p.text = cut255(c.partName);
        p.groupNo = c.groupNo;
        p.classNo = c.classNo;
        classNode->children.push_back(std::move(p));
        haveLast = true;
        lastGroup = c.groupNo;
        lastClass = c.classNo;
    }
    return root;
}

std::vector<std::string> TCatalog::fLoadSearchListBox() const { return fLoadSearchListBoxFiltered(""); }

// Keeps cabinets whose upperName starts with the uppercased search text, in cabinetsByName_ order.
// An empty text matches every name, and "db" keeps "DB12" but not "SB12".
std::vector<std::string> TCatalog::fLoadSearchListBoxFiltered(const std::string& searchText) const {
    const bool showAutoCustom = fCatalogAllowAutoCustom();
    const bool frameless = fCabBoxConstFrameless();
    const std::string prefix = upperAscii(searchText);
    std::vector<std::string> out;
    for (std::size_t i : cabinetsByName_) {
        const CabinetEntry& c = cabinets_[i];
        if (c.upperName.compare(0, prefix.size(), prefix) != 0) continue;
        if (cabinetShown(c, showAutoCustom, frameless)) out.push_back(c.partName);
    }
    return out;
}

namespace {
// Each level is indented two spaces more than its parent, so a part at depth 3 gets six spaces.
void addLines(const CatalogTreeNode& n, int depth, std::vector<std::string>& out) {
    out.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + n.text);
    for (const auto& c : n.children) addLines(c, depth + 1, out);
}
}  // namespace

std::vector<std::string> outlineLines(const CatalogTreeNode& root) {
    std::vector<std::string> out;
    addLines(root, 0, out);
    return out;
}

}  // namespace lumenta
