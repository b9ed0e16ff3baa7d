#pragma once
// What the main window asks of the catalog. The program hands it the real catalog through
// TCatalogForMain; tests use a small fake that records what was opened.

#include <string>
#include <vector>

#include "quote/QuoteCatalog.h"

namespace lumenta {

class TCatalog;
class TQuote;

class MainCatalog : public FirstRoomCatalog {
public:
    virtual void pSetVersionLevel(const std::string& versionNo) = 0;
    // Opens the tables of a price version; false after the engine's message was shown.
    virtual bool OpenAllTables(const std::string& versionData) = 0;
    virtual void pSetRmParmsIndex(const std::string& indexName) = 0;
    virtual void pResetLusteriRmParms() = 0;
    virtual void CreateLists() = 0;
    virtual void DestroyLists() = 0;
    virtual int NoParms() = 0;
    // Parameter numbers of the room parameters the catalog shows, in display order.
    virtual std::vector<int> visibleParmNumbers() = 0;
    virtual bool fCatalogAllowAutoCustom() = 0;
    // Narrows the catalog to what the user's client settings allow (pGoSetUpCustomerSpecifics).
    virtual void pGoSetUpCustomerSpecifics(TQuote& quote, const std::string& salesmanId) = 0;
    int GetParmNo(const std::string& code) override = 0;
    int fGetFirstAvailableCatalog() override = 0;
    std::string ChoiceAbbrev(int parmNo, int choiceNo) override = 0;
};

class TCatalogForMain : public MainCatalog {
public:
    explicit TCatalogForMain(TCatalog& catalog) : c_(catalog) {}
    void pSetVersionLevel(const std::string& versionNo) override;
    bool OpenAllTables(const std::string& versionData) override;
    void pSetRmParmsIndex(const std::string& indexName) override;
    void pResetLusteriRmParms() override;
    void CreateLists() override;
    void DestroyLists() override;
    int NoParms() override;
    std::vector<int> visibleParmNumbers() override;
    bool fCatalogAllowAutoCustom() override;
    void pGoSetUpCustomerSpecifics(TQuote& quote, const std::string& salesmanId) override;
    int GetParmNo(const std::string& code) override;
    int fGetFirstAvailableCatalog() override;
    std::string ChoiceAbbrev(int parmNo, int choiceNo) override;

private:
    TCatalog& c_;
};

}  // namespace lumenta
