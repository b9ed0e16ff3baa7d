// The ship-to address windows and the customer password, opened from the Customer page.
#include "ui/PrMain.h"
#include "ui/SetupDialog.h"
#include "ui/ShipTo.h"

namespace lumenta {

// Checks every entry before setting any field. The first problem is shown as a warning and its
// index returned with nothing written. Only when all entries pass are the fields set and OKClick
// run, and -1 is returned.
int fPostShipToEntries(TShipToEditor& editor, UserPort& port, ShipToEntries& entries) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (const std::string problem = fShipToFieldProblem(entries[i].first, entries[i].second);
            !problem.empty()) {
            port.warning(problem);
            return static_cast<int>(i);
        }
    for (const auto& [field, value] : entries)
        editor.SetField(field, value);
    editor.OKClick();
    return -1;
}

void TMainForm::ShippingAddressesClick() {
    TShipToViewer viewer(q_, d_.port);
    d_.dialogs.showShipToViewer(viewer);
}

void TMainForm::ChangePasswordClick() {
    const auto entry = fAskCustomerPassword(
        d_.port, [this](TCustPassWord& d) { return d_.dialogs.showCustPassWord(d, d_.port); });
    // The password changes only when the dialog produced an entry.
    if (entry) q_.pSetCustNoPassword(*entry);
}

}  // namespace lumenta
