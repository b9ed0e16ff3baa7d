#pragma once
// What the quote store asks of the catalog: parameter numbers, choice numbers, side rules and
// the defaults of a cabinet that is appended. The catalog implements it; tests use a fake.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/data/Value.h"

namespace lumenta {

// What a new quote's first room asks of the catalog: the first catalog it may take. The window's
// catalog and the quote store's catalog both answer it.
class FirstRoomCatalog {
public:
    virtual ~FirstRoomCatalog() = default;
    // Parameter number of a room-parameter code ("STY" is 1); 0 when the catalog has none.
    virtual int GetParmNo(const std::string& code) = 0;
    // Choice number of the first catalog a room may take; 0 when there is none.
    virtual int fGetFirstAvailableCatalog() { return 0; }
    virtual std::string ChoiceAbbrev(int parmNo, int choiceNo) {
        (void)parmNo;
        (void)choiceNo;
        return {};
    }
};

// The first room's "CAT" choice of a new quote; parmNo 0 when the catalog offers none.
struct FirstRoomChoice {
    int parmNo = 0;
    int choiceNo = 0;
    std::string abbrev;
};
FirstRoomChoice fFirstRoomCatalog(FirstRoomCatalog& catalog);

class QuoteCatalog : public FirstRoomCatalog {
public:
    // Choice number of an abbreviation of a parameter; 0 when the parameter has no such choice.
    virtual int choiceNo(const std::string& code, const std::string& abbrev) = 0;

    // Side rules of the current room's style and box construction.
    virtual bool AutoFinishedSides() { return false; }
    virtual bool AutoUNFinishedSides() { return false; }
    virtual bool fFolBlsParts() { return true; }
    virtual bool fIsFinishedExterior() { return false; }
    // Makes a room's style and box construction current for the side rules.
    virtual void setRoomContext(int styleNo, int boxChoiceNo) { (void)styleNo; (void)boxChoiceNo; }
    // Makes the whole room record current (its choices decide some side rules).
    virtual void setRoomRecord(const Row& room) { (void)room; }

    // The cabinet as the catalog lists it; nothing when the name is not in the catalog.
    struct Cabinet {
        int groupNo = 0;
        int classNo = 0;
        int modsMask1 = 0;
        int modsMask2 = 0;
    };
    virtual std::optional<Cabinet> findCabinet(const std::string& name) = 0;
    // Initial side types of a cabinet for a kind ("", "EU", "CB").
    virtual int fGetFinishType(const std::string& name, const std::string& kind) { (void)name; (void)kind; return 0; }
    virtual int BlindType(const std::string& name, const std::string& kind) { (void)name; (void)kind; return 0; }
    virtual int fGetDefaultHingeType(const std::string& name, const std::string& kind) { (void)name; (void)kind; return 0; }
    // Box construction facts for a room's "CBX" abbreviation and style.
    virtual bool fFramelessBox(const std::string& cbx) { (void)cbx; return false; }
    virtual std::string fBoxEndType(const std::string& cbx) { (void)cbx; return {}; }
    virtual std::string fStyleSpecieColumn(int styleNo) { (void)styleNo; return {}; }
    virtual bool fCabBoxConstOstrana(const std::string& cbx) { (void)cbx; return false; }
};

class ProgramContext;

// How a run gets the catalog for the quote store; set once by whoever builds the catalog.
// Without one, commands that need the catalog say so.
using QuoteCatalogFactory = std::function<std::unique_ptr<QuoteCatalog>(ProgramContext&)>;
void setQuoteCatalogFactory(QuoteCatalogFactory factory);
std::unique_ptr<QuoteCatalog> makeQuoteCatalog(ProgramContext& ctx);  // nullptr without a factory

}  // namespace lumenta
