// "Program Setup": the dealer's settings and the report preferences, held until OK.
#include "ui/SetupDialog.h"

#include <algorithm>

#include "app/data/Settings.h"
#include "catalog/PrCatalog.h"
#include "core/NumberText.h"
#include "pricing/DocumentRun.h"
#include "quote/PrQuote.h"
#include "ui/PrMain.h"
#include "ui/VersionIdentity.h"

namespace lumenta {

namespace {

// "HEADER.INVERT" -> section "HEADER", key "INVERT".
std::pair<std::string, std::string> iniKey(const std::string& key) {
    // Every Preferences key in setupFieldInfos has exactly one dot, so the text before it names
    // the dvk.ini section and the text after it names the key.
    const auto dot = key.find('.');
    return {key.substr(0, dot), key.substr(dot + 1)};
}

// Turns the text kept for a field back into the dealer column's type. Text that does not parse is
// stored as 0, so a Whole field left as "" posts 0. A check stores true only for the exact text
// "True", which FormShow and pSetField always produce.
Value storedValue(const SetupFieldInfo& f, const std::string& text) {
    switch (f.kind) {
        case SetupKind::Number:
            return Value(parseReal(text).value_or(0.0));
        case SetupKind::Whole:
        case SetupKind::Lines:
        case SetupKind::PageLength:
            return Value(static_cast<std::int64_t>(parseInteger<int>(text).value_or(0)));
        case SetupKind::Check:
            return Value(text == "True");
        default:
            return Value(text);
    }
}

}  // namespace

std::vector<SetupChoice> fPackageChoices(TCatalog& catalog) {
    std::vector<SetupChoice> out;
    const int parmNo = catalog.GetParmNo("PAK");
    // A parameter number of 0 or below means the catalog has no "PAK" parameter, so the package
    // list stays empty.
    if (parmNo <= 0) return out;
    for (const ChoiceEntry& e : catalog.ParmsList(parmNo))
        out.push_back({e.name, e.number});
    return out;
}

const std::vector<std::string>& TSetupDialog::pageNames() {
    static const std::vector<std::string> names = {"Preferences", "Settings", "Business", "Email",
                                                   "Administration"};
    return names;
}

// The workstation is read once, at construction. The dealer-ID seed comes from the clock unless
// setDealerIdSeed replaces it.
TSetupDialog::TSetupDialog(TQuote& quote, UserPort& port, Session& session, std::string programFolder)
    : workstation(readWorkstationInfo()),
      q_(quote),
      port_(port),
      session_(session),
      folder_(std::move(programFolder)),
      seed_(dealerIdSeedFromClock()) {}

void TSetupDialog::FormShow() {
    // Each opening starts from nothing, so a reopened dialog shows only what is stored and holds
    // no password from an earlier visit.
    values_.clear();
    password_.reset();
    const Row d = q_.dealerRow();
    const IniFile ini(folder_ + "/" + kPreferencesFile);
    const std::string installType = d.s("DInstallType");
    for (const auto& f : setupFieldInfos()) {
        std::string& v = values_[f.key];
        if (f.store == SetupStore::Preferences) {
            const auto [section, key] = iniKey(f.key);
            if (f.kind == SetupKind::Lines) {
                std::string lines = ini.read(section, key, "1");
                // A stored line count that cannot be read or lies outside 1..20 shows as "1", so
                // "25" in dvk.ini appears as 1.
                v = fSetupFieldProblem(f, lines).empty() ? lines : "1";
            } else {
                // A box is checked exactly when its value is "True".
                v = ini.read(section, key, "False") == "True" ? "True" : "False";
            }
            continue;
        }
        switch (f.kind) {
            case SetupKind::Number:
                // DInstallFactor takes its decimals from the stored installation type: "Percent
                // Actual" gives "####.##" and two decimals, any other type gives "##.###" and
                // three.
                v = fSetupNumberText(d.d(f.key), std::string(f.key) == "DInstallFactor"
                                                     ? lumenta::fInstallFactorPicture(installType)
                                                     : std::string(f.picture));
                break;
            case SetupKind::Whole:
                v = std::to_string(d.i(f.key));
                break;
            case SetupKind::PageLength:
                // A null or zero page length shows kDefaultPageLength, so the field never opens
                // empty.
                v = d[f.key].isNull() || d.i(f.key) == 0 ? std::to_string(kDefaultPageLength)
                                                         : std::to_string(d.i(f.key));
                break;
            case SetupKind::Check:
                v = d.b(f.key) ? "True" : "False";
                break;
            default:
                v = d.s(f.key);
        }
    }
    // PkgDefault has no row in setupFieldInfos, so it is added here by hand. Because it is in the
    // snapshot, modified() and btnOkClick notice when it changes.
    values_["PkgDefault"] = std::to_string(d.i("PkgDefault"));
    // Every later comparison (modified, btnOkClick) and Cancel's restore use this snapshot.
    original_ = values_;
    page_ = "Settings";
    hostFieldsVisible_ = false;
    q_.pShipToFirst();
}

std::string TSetupDialog::fieldText(const std::string& key) const {
    const SetupFieldInfo* f = findSetupField(key);
    // The table lookup ignores case, so "dinstalltype" finds "DInstallType". Keys outside the
    // table, such as "PkgDefault", are used as given. A key with no kept value reads as "".
    const auto it = values_.find(f ? std::string(f->key) : key);
    return it == values_.end() ? std::string() : it->second;
}

std::string TSetupDialog::fInstallFactorPicture() const {
    return lumenta::fInstallFactorPicture(fieldText("DInstallType"));
}

bool TSetupDialog::pSetField(const std::string& key, const std::string& text) {
    const SetupFieldInfo* f = findSetupField(key);
    // An unknown key throws rather than being kept, because btnOkClick would never post it.
    if (!f) throw std::invalid_argument("The setup has no field \"" + key + "\".");
    std::string value = text;
    // The check may rewrite value into its stored form, for example " yes " becomes "True" for a
    // check box. The factor is checked against the type now shown, not the stored one.
    if (const std::string problem = fSetupFieldProblem(*f, value, fieldText("DInstallType"));
        !problem.empty()) {
        port_.warning(problem);
        return false;
    }
    if (f->kind == SetupKind::Number) {
        // Shown with the picture's decimals, as the masked edit does.
        const std::string picture =
            std::string(f->key) == "DInstallFactor" ? fInstallFactorPicture() : std::string(f->picture);
        value = fSetupNumberText(parseReal(value).value_or(0.0), picture);
    }
    values_[f->key] = value;
    return true;
}

void TSetupDialog::stepNotePadLines(int by) {
    // A count that cannot be read counts as 1. The clamp keeps 20 at 20 on Up and 1 at 1 on Down.
    const int now = parseInteger<int>(fieldText("NOTEPAD.LINECOUNT")).value_or(1);
    const int next = std::clamp(now + by, 1, 20);
    values_["NOTEPAD.LINECOUNT"] = std::to_string(next);
}

std::string TSetupDialog::fCompanyHeading() const {
    const std::string maker = session_.GlobalCompanyName.empty() ? kCompanyName : session_.GlobalCompanyName;
    return "Your Company`s Purchase Order Information For " + maker;
}

bool TSetupDialog::modified() const {
    // A pending password counts as a change even when every field still matches the snapshot.
    return values_ != original_ || password_.has_value();
}

int TSetupDialog::packageHighlight() const {
    // Choices are matched by the low 16 bits of their number. For example, number 0x10003 is
    // choice 3, marked unavailable. A PkgDefault that cannot be read counts as 0.
    const int current = parseInteger<int>(fieldText("PkgDefault")).value_or(0);
    for (std::size_t i = 0; i < packages_.size(); ++i)
        if (packages_[i].choiceNo() == current) return static_cast<int>(i);
    return -1;
}

void TSetupDialog::PackageChoose(int index) {
    // Indexes outside the list are ignored with no beep.
    if (index < 0 || index >= static_cast<int>(packages_.size())) return;
    const SetupChoice& c = packages_[static_cast<std::size_t>(index)];
    if (c.unavailable()) {
        port_.beep();
        return;
    }
    values_["PkgDefault"] = std::to_string(c.choiceNo());
}

void TSetupDialog::ShowStatusBoxClick(bool checked, bool ctrlAndAlt) {
    showEMailStatus_ = checked;
    // Only this click turns the host fields on; FormShow hides them again.
    if (ctrlAndAlt) hostFieldsVisible_ = true;
}

std::optional<std::string> fAskCustomerPassword(UserPort& port,
                                                const std::function<bool(TCustPassWord&)>& showDialog) {
    port.info(std::string(kMsgCustPassWordNote) + "\r\r" + kCustomerServicePhone);
    TCustPassWord dialog;
    // A cancelled dialog returns nothing and shows no message. A refused entry is warned about and
    // also returns nothing.
    if (!showDialog(dialog)) return std::nullopt;
    const std::string entry = dialog.fGetPassWord();
    if (const std::string problem = TCustPassWord::fProblem(entry); !problem.empty()) {
        port.warning(problem);
        return std::nullopt;
    }
    return entry;
}

void TSetupDialog::btnChangePasswordClick(SetupWindows& windows) {
    auto entry =
        fAskCustomerPassword(port_, [&](TCustPassWord& d) { return windows.showCustPassWord(d, port_); });
    // A cancelled or refused entry leaves any earlier pending password in place.
    if (entry) password_ = std::move(entry);
}

void TSetupDialog::reloadShipFields() {
    const Row d = q_.dealerRow();
    for (const auto& f : setupFieldInfos()) {
        const std::string key = f.key;
        // rfind at position 0 tests for the "Ship" prefix. Both maps are updated, so the record's
        // values are not seen as pending changes, and a Ship field typed before opening the viewer
        // is replaced.
        if (key.rfind("Ship", 0) != 0) continue;
        values_[key] = d.s(key);
        original_[key] = d.s(key);
    }
}

void TSetupDialog::ShippingAddressesClick(SetupWindows& windows) {
    TShipToViewer viewer(q_, port_);
    viewer.FormShow();
    windows.showShipToViewer(viewer);
    // Making an address the default copies it into the dealer record at once.
    reloadShipFields();
}

bool TSetupDialog::btnOkClick() {
    // The factor was checked against the type chosen then; the type may have changed since.
    if (const SetupFieldInfo* factor = findSetupField("DInstallFactor")) {
        std::string v = fieldText("DInstallFactor");
        // The check is repeated only when the factor or the type changed. For example, 150.00
        // accepted under "Percent Actual" no longer fits "##.###" after a switch to "Cabinet
        // Count", because three whole digits exceed two.
        if (v != original_["DInstallFactor"] || fieldText("DInstallType") != original_["DInstallType"]) {
            if (const std::string problem = fSetupFieldProblem(*factor, v, fieldText("DInstallType"));
                !problem.empty()) {
                // The dialog returns to the page holding the factor, so the user sees the field
                // the message is about.
                page_ = "Settings";
                port_.warning(problem);
                return false;
            }
        }
    }
    Fields changed;
    // Only dealer fields whose text differs from the snapshot are posted, each converted by
    // storedValue.
    for (const auto& f : setupFieldInfos())
        if (f.store == SetupStore::Dealer && values_[f.key] != original_[f.key])
            changed.emplace_back(f.key, storedValue(f, values_[f.key]));
    if (values_["PkgDefault"] != original_["PkgDefault"])
        changed.emplace_back(
            "PkgDefault",
            Value(static_cast<std::int64_t>(parseInteger<int>(values_["PkgDefault"]).value_or(0))));
    if (password_) changed.emplace_back("PassWord", Value(*password_));
    // All dealer changes go in one write on the Dealer table. When nothing changed, no write is
    // begun.
    if (!changed.empty()) {
        auto tx = q_.beginWrite({"Dealer"});
        for (const auto& [field, value] : changed)
            q_.pSetDealerField(field, value);
        tx.commit();
    }
    // Preferences are written on every OK, changed or not.
    IniFile ini(folder_ + "/" + kPreferencesFile);
    for (const auto& f : setupFieldInfos()) {
        if (f.store != SetupStore::Preferences) continue;
        const auto [section, key] = iniKey(f.key);
        ini.write(section, key, values_[f.key]);
    }
    ini.save();
    // With a new snapshot and no pending password, modified() is false again after OK.
    original_ = values_;
    password_.reset();
    return true;
}

void TSetupDialog::btnCancelClick() {
    // Edits only ever lived in values_, so restoring the snapshot drops them without touching the
    // dealer record.
    values_ = original_;
    password_.reset();
    q_.pInvokeMethod("tShipTo", "cancel");
}

}  // namespace lumenta
