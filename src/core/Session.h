#pragma once
// Session values: set once at start-up and read everywhere; passed to whoever needs them.

#include <string>

namespace lumenta {

struct Session {
    std::string GlobalProgramType = "FA";
    std::string GlobalProgramTitle = "Lumenta";
    std::string GlobalCompanyName;
    std::string GlobalEMailAlias = "FAEMail";
    std::string GlobalDealerId;  // 6 characters
    std::string GlobalVersionData;  // running price version, e.g. "AB"
    std::string GlobalVersionNo;
    std::string GlobalVersionDate;
    std::string GlobalProgramVersion;
    std::string GlobalVersionText;
    std::string GlobalFaxNo;
    bool GlobalLogonRequired = false;
    bool GlobalNetwork = false;
    bool GlobalSeeAllQuotes = true;
    bool GlobalShowReports = true;
    bool GlobalUseClientSettings = false;
    bool GlobalCatalogOverride = false;
    std::string GlobalUserIdentity;  // record-lock identity of this workstation
    double GlobalForecastFactor = 0.0;
    bool GlobalAllPartsOk = true;
};

}  // namespace lumenta
