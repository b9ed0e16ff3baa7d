// lumenta-cli room ..., part ..., addon ...: the rooms, cabinet lines and add-ons of a quote.
#include "cli/PricedCatalog.h"
#include "cli/QuoteCommands.h"
#include "core/Text.h"
#include "ui/DlgDimensions.h"
#include "ui/DlgReplace.h"
#include "ui/PrMainRooms.h"

#include <algorithm>
#include <optional>

namespace lumenta::cli::quotecmd {

namespace {

// ---- room -------------------------------------------------------------------------------

// A parameter that the room page does not show for the room (the catalog switches groups such
// as species or door fronts off) cannot be chosen: its choice would change the room's price
// column behind the dealer's back and leave every cabinet unpriced.
// A choice that the catalog rules block for the room is refused with the rule, as the page
// greys it.
void requireAllowedChoice(CliContext& c, TQuote& q, int parm, const std::string& code, int choice,
                          const std::string& abbrev) {
    // The priced catalog and the rooms page are built fresh for the room that is current now, so
    // the caller must have selected the quote and the room first; the check then sees the same
    // rows and choice rules the room page would show.
    PricedCatalog pc = openPricedCatalog(c, q, c.port());
    TRoomsPage page(q, *pc.pricing, c.port(), c.program().clock(), c.program().session().GlobalCompanyName);
    // Set once any row of the page carries this parameter number; a parameter that has no row on
    // the page is refused with the message below.
    bool shown = false;
    for (const RoomParmRow& row : page.rows())
        shown = shown || row.parmNo == parm;
    if (!shown) throw DbError("The room parameter \"" + code + "\" is not offered for this room's catalog.");
    // Only a listed choice that is not allowed is refused. A choice number that the page does not
    // list passes this loop; the caller has already checked it against the catalog.
    for (const RoomChoiceItem& item : page.choices(parm))
        if (item.choiceNo == choice && !item.allowed())
            throw DbError(code + " " + abbrev + " cannot be chosen for this room: " + item.reason);
}

// w[0] is the subcommand and w[1] the quote; every form has at least three words, so the size
// check below covers the indexing of w[2] in every branch.
int runRoom(CliContext& c) {
    auto w = c.args.positional();
    if (w.size() < 3) throw UsageError("Missing arguments.");
    // Only set uses s.catalog, and unchecked, so only set asks for it; choices reaches the catalog
    // through openPricedCatalog instead.
    Store s = openStore(c, w[0] == "set" ? CatalogUse::Required : CatalogUse::None);
    TQuote& q = *s;
    const std::string& sub = w[0];
    // choices runs before enterQuote and uses selectQuote, so it also lists the choices of a
    // frozen quote or one held by another workstation.
    if (sub == "choices" && w.size() == 4) {
        // Read only: what the room page lists for the parameter, blocked choices with why.
        selectQuote(q, number(w[1], "Q"));
        selectRoom(q, number(w[2], "R"));
        PricedCatalog pc = openPricedCatalog(c, q, c.port());
        // The code is checked against the catalog before the page is asked for its choices by that
        // code.
        if (pc.cat->GetParmNo(w[3]) <= 0)
            throw DbError("The catalog has no room parameter \"" + w[3] + "\".");
        TRoomsPage page(q, *pc.pricing, c.port(), c.program().clock(),
                        c.program().session().GlobalCompanyName);
        // One tab-separated line per choice, e.g. "3\tOAK\tOak\tok", or the last column "blocked:
        // " followed by the rule.
        for (const RoomChoiceItem& item : page.choices(w[3]))
            c.out << item.choiceNo << "\t" << item.abbrev << "\t" << item.name << "\t"
                  << (item.allowed() ? std::string("ok") : "blocked: " + item.reason) << "\n";
        return 0;
    }
    // Every later subcommand changes the quote; when enterQuote refuses, it has already given the
    // message, and the command only returns 1.
    if (!enterQuote(c, q, number(w[1], "Q"))) return 1;
    if (sub == "add" && w.size() == 3) {
        // The result is dropped: the call is made only for its check, which throws
        // std::invalid_argument before the room is added.
        fieldInput("QuoteRooms", "RoomName", w[2]);
        q.addRoom(w[2]);
        // Prints the id of the room that is current after addRoom.
        c.out << q.fGetRoomIdInteger() << "\n";
        return 0;
    }
    if (sub == "rename" && w.size() == 4) {
        selectRoom(q, number(w[2], "R"));
        fieldInput("QuoteRooms", "RoomName", w[3]);
        q.pChangeRoomName(w[3]);
        return 0;
    }
    if (sub == "delete" && w.size() == 3) {
        selectRoom(q, number(w[2], "R"));
        // The room is selected first, so an unknown room id fails in selectRoom before this count;
        // a quote with one room always keeps it.
        if (q.NoRooms() < 2) {
            c.port().info("The only room of a quote cannot be deleted.");
            return 1;
        }
        // A declined confirmation returns 1 with nothing deleted.
        if (!c.port().confirm("  Delete " + q.RoomName() + " ?")) return 1;
        q.pDeleteRoomAndRenumber();
        return 0;
    }
    if (sub == "set" && w.size() == 5) {
        selectRoom(q, number(w[2], "R"));
        const std::string& code = w[3];
        // s.catalog is set here because set opened the store with CatalogUse::Required.
        int parm = s.catalog->GetParmNo(code);
        if (parm <= 0) throw DbError("The catalog has no room parameter \"" + code + "\".");
        // The abbreviation typed in w[4] is turned into the parameter's choice number; 0 or less
        // means no such choice.
        int choice = s.catalog->choiceNo(code, w[4]);
        if (choice <= 0) throw DbError("Parameter " + code + " has no choice \"" + w[4] + "\".");
        // Throws on a refused choice, so neither of the writes below happens.
        requireAllowedChoice(c, q, parm, code, choice, w[4]);
        // The number is stored by parameter number and the abbreviation by code; both are written
        // for the one choice.
        q.SetChoiceNo(parm, choice);
        q.SetChoiceAbbrev(code, w[4]);
        return 0;
    }
    // Reached by a known word with the wrong count too: "room set 5 2 DS" has four words, matches
    // no branch and ends here after the quote was entered.
    throw UsageError("Unknown or incomplete room command.");
}

const CommandRegistrar roomCommand(
    "room",
    "room add Q NAME\n"
    "room rename Q R NAME\n"
    "room delete Q R\n"
    "room set Q R CODE ABBREV\n"
    "room choices Q R CODE\n"
    "Add, rename and delete the rooms of a quote, or choose a room parameter. choices "
    "lists the parameter's choices for the room: number, abbreviation, name and \"ok\" "
    "or \"blocked: \" with the rule that blocks it.",
    runRoom);

// ---- part -------------------------------------------------------------------------------

std::string sideField(const std::string& word) {
    // The comparison is exact and case-sensitive: "Finish" is refused.
    if (word == "finish") return "FinishSType";
    if (word == "hinge") return "HingeSType";
    if (word == "blind") return "BlindSType";
    throw UsageError("The side is finish, hinge or blind, not \"" + word + "\".");
}

// Whether a catalog part type is priced by its width and height, in square inches, square feet or
// metric units.
bool sizedByDimension(int catalogPartType) {
    return fCustomPartTypeSqInch(catalogPartType) || fCustomPartTypeSqFeet(catalogPartType) ||
           fCustomPartTypeMetric(catalogPartType);
}

struct Size {
    // Parsed by money(), so each is a finite amount within kMoneyLimit; the item's own limits are
    // checked later by the dimensions dialog.
    double width = 0, height = 0;
};

// --width and --height together, or neither.
std::optional<Size> sizeOptions(CliContext& c) {
    const auto width = c.args.option("width");
    const auto height = c.args.option("height");
    // Neither option means no size; exactly one of them is a usage error before the store is
    // opened.
    if (!width && !height) return std::nullopt;
    if (!width || !height) throw UsageError("--width and --height go together.");
    return Size{money(*width, "--width"), money(*height, "--height")};
}

// Sizes the current part by the custom item rules and stores the size; a new item that
// cannot take the size is taken out of the room again (the dialog's Cancel).
int sizePart(CliContext& c, PricedCatalog& pc, TQuote& q, const Size& size, bool newItem) {
    // The dimensions dialog is driven in the order a user would drive it: show, enter the size,
    // OK. pShowModal gets true for a line that already exists and false for a new one.
    TdlgDimensions dlg(q, *pc.pricing, c.port());
    bool ok = dlg.pShowModal(!newItem);
    if (ok) {
        // An empty text means the size was accepted; any other text is the reason and is shown
        // through the port.
        const std::string why = dlg.pSetSize(size.width, size.height);
        if (!why.empty()) c.port().info(why);
        // OKBtnClick runs only when the size was accepted, and its result decides as well.
        ok = why.empty() && dlg.OKBtnClick();
    }
    if (!ok) {
        // On any refusal the dialog's Cancel runs and 1 is returned, which makes partAdd leave
        // before its commit.
        dlg.CancelBtnClick();
        return 1;
    }
    // pAppendDimensions takes the height before the width, while fBuildDeminsionDescription below
    // takes the width before the height.
    q.pAppendDimensions(dlg.partType(), dlg.fGetHeight(), dlg.fGetWidth());
    // One line: the size description, the unit by whether the item is metric, and the dialog's
    // price text.
    c.out << fBuildDeminsionDescription(dlg.partType(), dlg.fGetWidth(), dlg.fGetHeight())
          << (dlg.metric() ? "  Millimeters  (W x H)" : "  Inches  (W x H)") << "  " << dlg.priceText()
          << "\n";
    return 0;
}

int partAdd(CliContext& c, Store& s, const std::vector<std::string>& w, std::optional<std::string> qty,
            std::optional<std::string> at, const std::optional<Size>& size) {
    TQuote& q = *s;
    // Only the check of the name; the value is not kept.
    fieldInput("QuoteParts", "PartName", w[3]);
    std::optional<PricedCatalog> pc;
    int catalogType = 0;
    // part add opens the store with CatalogUse::Required, so this branch is taken and pc is set
    // for sizePart below. catalogType stays 0 when the name is not a catalog part.
    if (s.catalog) {
        pc = openPricedCatalog(c, q, c.port());
        if (pc->cat->FindPart(w[3])) catalogType = pc->cat->fGetPartType();
    }
    // Refused before the write lock is taken, so nothing has been added.
    if (size && !sizedByDimension(catalogType))
        throw UsageError(w[3] + " is not a custom item sized by dimension: it takes no --width or --height.");
    // The line's position is chosen under the write lock, with the lines as they are now.
    auto tx = q.beginQuoteWrite();
    int pos = at ? number(*at, "--at") : 0;
    int next = q.fGetNextPartId(q.fGetQuoteNo(), q.fGetRoomIdInteger());
    if (pos < 0 || pos > next) throw UsageError("--at must be between 1 and " + std::to_string(next) + ".");
    int quantity = qty ? number(*qty, "--qty") : 1;
    // The quantity is checked after the lock is taken; the 1 returned leaves the transaction
    // uncommitted, as does every other early return below.
    if (quantity < 1 || quantity > 999) {
        c.port().info("InValid Value: value must be between 1 and 999");
        return 1;
    }
    // Only a position inside the existing lines shifts them; pos == next appends without shifting.
    if (pos > 0 && pos < next) q.pAdjustForInsertQuote(pos);
    int id = pos > 0 ? pos : next;
    q.pQuoteAppendCabinet(w[3], id);
    // A non-zero forced selection replaces the finish side the new line got; 0 leaves it.
    if (int forced = q.fForcedSideSelection("FinishSType", q.fGetSideValue("FinishSType")))
        q.pSetSideValue("FinishSType", forced);
    // Only a quantity other than 1 is written.
    if (quantity != 1) q.pSetPartQty(quantity);
    // Taken right after the append, while the new line is current, for the hint and the final
    // output.
    const int partId = q.fGetPartIdInteger();
    if (size) {
        if (sizePart(c, *pc, q, *size, true) != 0) return 1;
    } else if (fUnsizedCustomItem(catalogType, 0, 0)) {
        c.port().info("Part " + w[3] +
                      " was added without a size: it is priced at its minimum until its size is "
                      "set (part size " +
                      std::to_string(q.fGetQuoteNo()) + " " + std::to_string(q.fGetRoomIdInteger()) + " " +
                      std::to_string(partId) + " --width W --height H).");
    }
    // The line, its side, quantity and size are committed together only on success.
    tx.commit();
    c.out << partId << "\n";
    return 0;
}

// The reason of a part of a replacement order, chosen from the list offered to this program as
// "E.R.D." offers it; without a code the part's reason and the list are shown.
int partReason(CliContext& c, TQuote& q, const std::vector<std::string>& w, bool clear) {
    // Only a replacement order takes reasons.
    if (!q.fIsItAReplacementOrder()) {
        c.port().info("Quote " + std::to_string(q.fGetQuoteNo()) +
                      " is not a replacement order: reasons are entered for the order type \"Replacement "
                      "Rush\".");
        return 1;
    }
    // fMayEnterReplacementData gives its own message when it refuses.
    if (!fMayEnterReplacementData(q, c.port())) return 1;
    TdlgReplace dlg(q);
    // The form's activate and show handlers run first, in that order, as when the dialog opens,
    // before any choice or read.
    dlg.FormActivate();
    dlg.FormShow();
    // Three modes by the arguments: --clear empties the reason, a fifth word is a code to choose,
    // and four words only list.
    if (clear) {
        dlg.ClearReasonClick();
    } else if (w.size() == 5) {
        // An unknown code changes nothing and returns 1.
        if (!dlg.fChooseCode(w[4])) {
            c.port().info("No replacement reason with the code \"" + escapedField(w[4]) +
                          "\" is offered: part reason Q R P lists them.");
            return 1;
        }
    } else {
        // The part, its current reason, then each category label with its reasons indented by two
        // spaces.
        c.out << escapedField(dlg.fCurrentPartText()) << "\n";
        c.out << "Reason: " << escapedField(dlg.fCurrentReason()) << "\n";
        for (const TdlgReplace::Category& cat : dlg.categories()) {
            c.out << escapedField(cat.label) << "\n";
            for (const std::string& reason : cat.reasons)
                c.out << "  " << escapedField(reason) << "\n";
        }
        return 0;
    }
    // After a clear or a choice, the reason now held is printed.
    c.out << escapedField(dlg.fCurrentReason()) << "\n";
    return 0;
}

int runPart(CliContext& c) {
    // Read before the store is opened, so a lone --width or --height fails without touching
    // anything.
    const std::optional<Size> size = sizeOptions(c);
    auto qty = c.args.option("qty");
    auto at = c.args.option("at");
    auto to = c.args.option("to");
    const bool clear = c.args.flag("clear");
    auto w = c.args.positional();
    if (w.size() < 4) throw UsageError("Missing arguments.");
    // --clear is accepted only in exactly "part reason Q R P".
    if (clear && (w[0] != "reason" || w.size() != 4))
        throw UsageError("--clear goes with part reason Q R P.");
    // Adding a cabinet, its sides and a move follow the catalog's rules.
    const bool rules = w[0] == "add" || w[0] == "side" || w[0] == "move";
    Store s = openStore(c, rules ? CatalogUse::Required : CatalogUse::None);
    TQuote& q = *s;
    const std::string& sub = w[0];
    // Showing a part's reason changes nothing: a sent order shows it too.
    if (sub == "reason" && w.size() == 4 && !clear)
        selectQuote(q, number(w[1], "Q"));
    else if (!enterQuote(c, q, number(w[1], "Q")))
        return 1;
    // The room is selected for every subcommand, add included.
    selectRoom(q, number(w[2], "R"));
    // For add, w[3] is the new part's name, not a part number, so it branches off before
    // selectPart.
    if (sub == "add" && w.size() == 4) return partAdd(c, s, w, qty, at, size);

    selectPart(q, number(w[3], "P"));
    // Captured once after selection; move and swap pass them on as plain numbers.
    const int quoteNo = q.fGetQuoteNo(), room = q.fGetRoomIdInteger(), part = q.fGetPartIdInteger();
    if (sub == "size" && w.size() == 4) {
        if (!size) throw UsageError("part size needs --width W --height H.");
        PricedCatalog pc = openPricedCatalog(c, q, c.port());
        // FindPart makes the named part the catalog's current one, so fGetPartType reads that
        // part's type.
        if (!pc.cat->FindPart(q.PartName()) || !sizedByDimension(pc.cat->fGetPartType())) {
            c.port().info("Part " + q.PartName() + " is not a custom item sized by dimension.");
            return 1;
        }
        // false: on a refusal the existing line stays in the room.
        return sizePart(c, pc, q, *size, false);
    }
    if (sub == "delete" && w.size() == 4) {
        if (!c.port().confirm("Delete " + q.PartName() + " ?")) return 1;
        q.pQuoteDeleteUnitCabinet();
        return 0;
    }
    if (sub == "move" && w.size() == 4) {
        if (!to) throw UsageError("part move needs --to R2.");
        int target = number(*to, "--to");
        if (q.fCustomCabinet()) {
            c.port().info("Custom Cabinet *** " + q.PartName() + " *** can not be moved.");
            return 1;
        }
        if (q.NoRooms() < 2) {
            c.port().info("This quote does not have an available room for a move.");
            return 1;
        }
        // The rooms are compared as text with the parsed number, so "--to 03" is parsed to 3 and
        // matched against "3".
        auto rooms = q.fGetAvailRooms(quoteNo, room, 1);
        if (std::find(rooms.begin(), rooms.end(), std::to_string(target)) == rooms.end())
            throw DbError("Room " + std::to_string(target) + " is not another room of quote " +
                          std::to_string(quoteNo) + ".");
        // The part goes to the end of the target room, taking that room's next part id.
        q.pMovePart(quoteNo, room, q.fGetNextPartId(quoteNo, target), part, target);
        return 0;
    }
    if (sub == "swap" && w.size() == 5) {
        if (w[4] == "up") {
            if (q.fFirstPart()) {
                c.port().info("This Part cannot be moved up.");
                return 1;
            }
            // Swaps the line with its neighbour: part 4 moved up swaps positions 3 and 4; down
            // swaps 5 and 4.
            q.pSwapPartPositions(quoteNo, room, part - 1, part);
        } else if (w[4] == "down") {
            if (q.fLastPart()) {
                c.port().info("This Part cannot be moved down.");
                return 1;
            }
            q.pSwapPartPositions(quoteNo, room, part + 1, part);
        } else {
            throw UsageError("part swap takes up or down.");
        }
        return 0;
    }
    // With --clear only four words reach here, as checked above.
    if (sub == "reason" && w.size() <= 5) return partReason(c, q, w, clear);
    if (sub == "qty" && w.size() == 5) {
        if (w[4] == "+1" || w[4] == "-1") {
            // "+1" and "-1" step the quantity by one; any other word must be a number from 1 to
            // 999.
            q.pChangeCabinetQty(w[4] == "+1" ? 1 : -1);
        } else {
            int n = number(w[4], "The quantity");
            if (n < 1 || n > 999) {
                c.port().info("InValid Value: value must be between 1 and 999");
                return 1;
            }
            q.pSetPartQty(n);
        }
        // Prints the resulting quantity either way.
        c.out << q.PartQty() << "\n";
        return 0;
    }
    if (sub == "side" && w.size() == 6) {
        std::string field = sideField(w[4]);
        const std::string& letter = w[5];
        // The letter must be upper case: L, R, B or N.
        if (letter != "L" && letter != "R" && letter != "B" && letter != "N")
            throw UsageError("The side letter is L, R, B or N.");
        // When the line refuses the side, a message is given and 1 returned.
        if (!q.pSetSideSelection(field, letter)) {
            c.port().info("This side cannot be set to " + letter + ".");
            return 1;
        }
        // Prints the side as the line now holds it.
        c.out << q.GetSideString(field) << "\n";
        return 0;
    }
    throw UsageError("Unknown or incomplete part command.");
}

const CommandRegistrar partCommand(
    "part",
    "part add Q R NAME [--qty N] [--at P] [--width W --height H]\n"
    "part size Q R P --width W --height H\n"
    "part delete Q R P\n"
    "part move Q R P --to R2\n"
    "part swap Q R P up|down\n"
    "part qty Q R P (+1|-1|N)\n"
    "part side Q R P finish|hinge|blind L|R|B|N\n"
    "part reason Q R P [CODE | --clear]\n"
    "Add, delete, move and order the cabinet lines of a room; quantity and sides. A "
    "custom item priced by its size takes its width and height (inches, or "
    "millimetres for metric items) within the catalog's limits; added without them "
    "it is priced at its minimum until sized. On a replacement order, reason sets the "
    "part's replacement reason by its code from the list offered to this program, --clear "
    "empties it, and without either the part's reason and the list are shown (of a sent order too).",
    runPart);

// ---- addon ------------------------------------------------------------------------------

int runAddOn(CliContext& c) {
    auto room = c.args.option("room");
    auto name = c.args.option("name");
    auto price = c.args.option("price");
    bool noTax = c.args.flag("no-tax");
    auto w = c.args.positional();
    // All arguments and the name are checked before the store is opened, so a usage error or a
    // refused name opens nothing.
    if (w.size() != 2 || w[0] != "add")
        throw UsageError("Expected \"addon add Q --room R --name N --price X\".");
    if (!room || !name || !price) throw UsageError("addon add needs --room, --name and --price.");
    fieldInput("QuoteAddOns", "AddOnName", *name);
    Store s = openStore(c, CatalogUse::None);
    TQuote& q = *s;
    if (!enterQuote(c, q, number(w[1], "Q"))) return 1;
    // Room 0 is the whole job and is not selected; any other number must be a room of the quote,
    // or selectRoom throws.
    int r = number(*room, "--room");
    if (r != 0) selectRoom(q, r);
    // The record is appended and filled before fSaveAddOn decides; when it is refused,
    // pCancelAddOn drops the appended record. The quantity is always 1, and tax applies unless
    // --no-tax is given.
    q.pAppendNewAddOnRecord();
    q.pSetAddOnsRoomId(r);
    q.pSetAddOnField("AddOnName", *name);
    q.pSetAddOnField("AddOnPrice", money(*price, "--price"));
    q.pSetAddOnField("Qty", 1);
    q.pSetAddOnField("WithTax", !noTax);
    if (!q.fSaveAddOn()) {
        q.pCancelAddOn();
        c.port().info("An add-on needs a name and a price other than 0.");
        return 1;
    }
    // Prints the id of the add-on just saved.
    c.out << q.addOnRow().s("AddOnId") << "\n";
    return 0;
}

const CommandRegistrar addOnCommand("addon",
                                    "addon add Q --room R --name N --price X [--no-tax]\n"
                                    "Add an add-on line to a quote (room 0 = the whole job).",
                                    runAddOn);

}  // namespace

}  // namespace lumenta::cli::quotecmd
