#pragma once
// The fields of "Program Setup" with their pages, captions and checks. The dialog and the
// command line's `settings` take a typed value through the same check, so a value one of
// them refuses the other refuses too.

#include <string>
#include <vector>

namespace lumenta {

// Where a field is kept: the dealer record, or the report preferences in dvk.ini.
enum class SetupStore { Dealer, Preferences };

enum class SetupKind {
    Number,       // a real by its picture ("#.###": one digit before the point, three after)
    Whole,        // a whole number from 0 up to its picture's width or the field's range
    Check,        // a check box: True / False
    Text,         // one line of text within the field's width
    Phone,        // "(999) 999-9999" or empty
    State,        // two letters or empty
    Zip,          // 12345, 12345-6789 or empty
    InstallType,  // one of fInstallTypes()
    Port,         // a port number 1 to 65535, or empty
    Lines,        // "# of Lines": 1 to 20
    PageLength,   // 40 to 80
};

struct SetupFieldInfo {
    const char* key;  // the dealer field, or "SECTION.KEY" of dvk.ini
    const char* page;
    const char* caption;
    SetupStore store;
    SetupKind kind;
    const char* picture = "";
};

// Every field the dialog and the command line set, page by page. The customer password, the
// package default (a choice of the catalog) and the users are kept apart.
const std::vector<SetupFieldInfo>& setupFieldInfos();
// The field of a key, case ignored; nullptr when there is none.
const SetupFieldInfo* findSetupField(const std::string& key);

const std::vector<std::string>& fInstallTypes();
// "####.##" for "Percent Actual", otherwise "##.###".
std::string fInstallFactorPicture(const std::string& installType);

// Why `value` cannot be stored in the field as typed; empty when it can. Puts the value in its
// stored form: a number as "1.25", a check box as "True"/"False", a phone completed, a state in
// upper case. `installType` is the installation type the factor is checked against.
std::string fSetupFieldProblem(const SetupFieldInfo& field, std::string& value,
                               const std::string& installType = "Percent Actual");

// The value of a field read from the store ("" for a number the store does not hold), as the
// dialog shows it and the check takes it back.
std::string fSetupNumberText(double value, const std::string& picture);

inline constexpr const char* kMsgInvalidPageLength = "Invalid Page Length Value";
inline constexpr const char* kPageLengthHint = "( Valid Values are between 40 and 80; 58 is Default )";
inline constexpr int kDefaultPageLength = 58;
inline constexpr const char* kSetupPercentNote = "( Note: Enter Percentages as: 5 for 5%, 10 for 10%, etc. )";

}  // namespace lumenta
