/*
 * Imports a cabinet list into the current room in stages. The list is read and checked whole.
 * analyse then turns each raw line into a Line holding the converted name, sides, quantity, custom
 * size and problem text, without touching the room. Inside one quote-write transaction, firstPass
 * appends cabinets, applies modifications and end-panel marks and records problems, and secondPass
 * appends deferred modification lines that name catalog parts. An exception leaves the transaction
 * uncommitted, makes the former part current again and shows the failure. Otherwise the result
 * carries the problems for the report, and the import is logged.
 */
#include "ui/CabinetListImport.h"

#include <stdexcept>

#include "catalog/PrModsDialog.h"
#include "core/NumberText.h"
#include "core/Text.h"
#include "pricing/ImportErrorReport.h"
#include "quote/PrQuote.h"

namespace lumenta {

std::string CabinetImportResult::errorText() const {
    std::string out;
    // Joined with no separator, since each text ends in its own "\r" breaks.
    for (const ImportProblem& p : problems)
        out += p.text;
    return out;
}

ReportDocument importErrorReport(const CabinetImportResult& result, const Clock& clock) {
    const DateTime now = clock.now();
    // The report is stamped with the clock's date and 24-hour time.
    return buildImportErrorReport(result.errorText(), now.usDate() + " " + now.time24());
}

// A line of the list as the import takes it: item number analysed, name translated, sides
// normalised and checked. Worked out before the room is touched.
struct TCabinetListImport::Line {
    // Points into the vector given to analyse, which must outlive every Line.
    const CabinetListLine* raw = nullptr;
    std::string name;  // the catalog name (or modification code) the list's name becomes
    // Filled by the item-number analysis; cabNum links modification lines to their cabinet.
    std::string sides, note, num, cabNum;
    bool isMod = false, exclude = false;
    bool deferred = false;   // a modification line naming a catalog part: added in the second pass
    bool inCatalog = false;  // a cabinet line the catalog has
    std::string finish, hinge, blind;
    char mark = 0;  // an end-panel mark: the finish side it gives ('-': skipped)
    // Empty for a good line; otherwise the line is reported and never appended.
    std::string problem;
    // Set only when problem is empty.
    int qty = 0;
    int partType = 0, groupNo = 0;
    // True when the codes held a custom height and width.
    bool sized = false;
    double height = 0, width = 0;
};

TCabinetListImport::TCabinetListImport(TQuote& quote, TCatalog& catalog, TCatalogPricing& pricing,
                                       TCatalogMods& mods, UserPort& port, TCL& clientLog,
                                       std::string dealerId)
    : q_(quote),
      cat_(catalog),
      pricing_(pricing),
      mods_(mods),
      port_(port),
      log_(clientLog),
      dealerId_(std::move(dealerId)) {}

std::string TCabinetListImport::fChkValidCSVFormat(const std::string& qty, const std::string& finish,
                                                   const std::string& hinge, const std::string& blind) {
    // A part's quantity is 1 to 999 wherever it is entered.
    const auto n = parseInteger<int>(qty);
    if (!n || *n < 1 || *n > 999) return kMsgQuantity;
    // Only B or N, because analyse has already mapped L, R and B to B.
    if (finish != "B" && finish != "N") return kMsgFinishSide;
    if (hinge != "L" && hinge != "R" && hinge != "B" && hinge != "N") return kMsgHingeSide;
    if (blind != "L" && blind != "R" && blind != "N") return kMsgBlindSide;
    return {};
}

CabinetListColumns TCabinetListImport::twentyTwentyColumns() {
    const Row d = q_.dealerRow();
    auto at = [&](const char* field) {
        // A missing dealer field reads as 0, i.e. column 0.
        const std::int64_t v = d.has(field) ? d.i(field) : 0;
        // For example, 1500 throws before the list is read.
        if (v < 0 || v > 1000)
            throw CabinetListError(std::string("The dealer's 20-20 column ") + field + " is " +
                                   std::to_string(v) + ": a column is 0 to 1000.");
        return static_cast<int>(v);
    };
    CabinetListColumns c;
    c.itemNo = at("TTPartIdLoc");
    c.name = at("TTPartNameLoc");
    c.qty = at("TTPartQtyLoc");
    c.finish = at("TTPartFSLoc");
    c.hinge = at("TTPartHSLoc");
    c.blind = at("TTPartBSLoc");
    const int codes = at("TTPartMCLoc");
    // 0 means no codes column, so codes are never read from column 0.
    c.codes = codes > 0 ? codes : -1;
    return c;
}

namespace {

// BEF/BFE give both sides, LFE and RFE one side, BFS is a mark that is skipped, and 0 means not an
// end panel.
char endPanelMark(const std::string& name) {
    if (name == "BEF" || name == "BFE") return 'B';
    if (name == "LFE") return 'L';
    if (name == "RFE") return 'R';
    if (name == "BFS") return '-';
    return 0;
}

}  // namespace

std::vector<TCabinetListImport::Line> TCabinetListImport::analyse(const std::vector<CabinetListLine>& lines) {
    std::vector<Line> out;
    out.reserve(lines.size());
    for (const CabinetListLine& raw : lines) {
        Line l;
        l.raw = &raw;
        std::string name = raw.name;
        // Splits item number and name into sides, note, number, cabinet number and the
        // modification/exclude flags before the conversion lookup.
        TModsDialog::pProcessCabModNoText(raw.itemNo, name, l.sides, l.note, l.num, l.cabNum, l.isMod,
                                          l.exclude);
        const PartInfo2020 info = cat_.pGetPartInfoFrom2020(name);
        l.name = info.partName;
        l.hinge = info.hingeSide;
        l.blind = info.blindSide;
        // L, R or B becomes B and anything else N, so a finish letter never fails the check.
        l.finish = (raw.finish == "L" || raw.finish == "R" || raw.finish == "B") ? "B" : "N";
        l.mark = endPanelMark(l.name);
        // Marks skip the lookup and checks; firstPass only uses them to set the previous cabinet's
        // finish side.
        if (l.mark) {
            out.push_back(std::move(l));
            continue;
        }
        // Part type and group are read only when FindPart succeeds.
        const bool found = cat_.FindPart(l.name);
        if (found) {
            l.partType = cat_.fGetPartType();
            l.groupNo = static_cast<int>(cat_.fGetInt(CatTable::Cabinets, "GroupNo"));
        }
        // A modification naming a catalog part is appended as a part in the second pass; one
        // naming no part is applied to the cabinet before it.
        l.deferred = l.isMod && found;
        l.inCatalog = !l.isMod && found;
        l.problem = fChkValidCSVFormat(raw.qty, l.finish, l.hinge, l.blind);
        // The check has proved the quantity parses, so the dereference has a value.
        if (l.problem.empty()) l.qty = *parseInteger<int>(raw.qty);
        // A '|' in the codes marks a custom size; modification lines keep their codes for
        // applyMod.
        if (l.problem.empty() && !l.isMod && raw.codes.find('|') != std::string::npos) {
            try {
                TCatalog::pGet2020CustomDimens(raw.codes, l.height, l.width);
                l.sized = true;
            } catch (const std::invalid_argument&) {
                // A size that does not parse becomes this line's problem and does not stop the
                // import.
                l.problem = kMsgSize;
            }
        }
        out.push_back(std::move(l));
    }
    return out;
}

void TCabinetListImport::setSide(const std::string& field, const std::string& letter) {
    // A side the cabinet cannot take stays as it was, for the dealer to choose.
    const int before = q_.fGetSideValue(field);
    // A rejected letter puts back the value read before.
    if (!q_.pSetSideSelection(field, letter)) q_.pSetSideValue(field, before);
}

int TCabinetListImport::appendCabinet(const Line& l) {
    q_.pQuoteAppendCabinet(l.name, 0);
    if (l.qty != 1) q_.pSetPartQty(l.qty);
    setSide("FinishSType", l.finish);
    setSide("HingeSType", l.hinge);
    setSide("BlindSType", l.blind);
    if (l.sized) q_.pAppendDimensions(l.partType, l.height, l.width);
    // The new part's id, which firstPass keeps as the target of the following marks and
    // modifications.
    return q_.fGetPartIdInteger();
}

void TCabinetListImport::applyMod(const Line& l, int partId, const std::string& cabinetName, int groupNo,
                                  CabinetImportResult& result, int& counter) {
    // Makes the cabinet current before the dialog works on it.
    q_.FindPart(partId);
    TModsDialog dlg(q_, cat_, pricing_, mods_, port_);
    dlg.pSetImport2020(true);
    dlg.FormActivate();
    // Remembers the line's name for the dialog's own error texts.
    std::string name = l.raw->name, sides, note, num, cabNum;
    bool isMod = false, exclude = false;
    dlg.pProcessCabModNo(l.raw->itemNo, name, sides, note, num, cabNum, isMod, exclude);
    // The group comes from the cabinet; the modification number comes from the line's name within
    // that group.
    dlg.pSetGroupAndMod(groupNo, cat_.fGetModNo(groupNo, l.name));
    std::string style, color;
    TModsDialog::pGetMtlDoorStyleColor(l.name, l.note, style, color);
    std::string quantity = l.num;
    if (const auto bar = l.raw->codes.find('|'); bar != std::string::npos)
        quantity = utf8Prefix(l.raw->codes.substr(bar + 1), 10);
    const std::string error = dlg.fDo2020Mods(quantity, l.sides, l.note, style, color);
    dlg.FormDeactivate();
    // The shared counter numbers problems and advances only when one is recorded.
    if (!error.empty()) {
        result.problems.push_back({l.raw->lineNo, "#" + std::to_string(counter) + " " + error + kMsgForPart +
                                                      cabinetName + " ( " + std::to_string(partId) + " ) " +
                                                      "\r\r"});
        ++counter;
    }
}

bool TCabinetListImport::firstPass(const std::vector<Line>& lines, CabinetImportResult& result) {
    int counter = 1;
    bool secondPass = false;
    int lastPart = 0, lastGroup = 0;
    std::string lastName, failedCab;
    for (const Line& l : lines) {
        if (l.mark) {
            // A mark needs a cabinet appended before it that can be found again; otherwise it is
            // ignored without a report.
            if (l.mark != '-' && lastPart > 0 && q_.FindPart(lastPart))
                setSide("FinishSType", std::string(1, l.mark));
            continue;
        }
        if (!l.problem.empty()) {
            result.problems.push_back({l.raw->lineNo, l.name + ": " + l.problem + "\r"});
            // The modifications of a cabinet that was not taken are not put on another one.
            if (!l.isMod) failedCab = l.cabNum;
            continue;
        }
        // Only raises the flag here; these parts are appended after every first-pass part.
        if (l.deferred) {
            secondPass = true;
            continue;
        }
        if (l.isMod) {
            // A modification whose cabNum equals the last failed cabinet's is dropped without a
            // report.
            if (l.cabNum == failedCab) continue;
            if (lastPart == 0) {
                result.problems.push_back({l.raw->lineNo, "#" + std::to_string(counter++) + " " + l.name +
                                                              ": " + kMsgNoCabinet + "\r\r"});
                continue;
            }
            applyMod(l, lastPart, lastName, lastGroup, result, counter);
            continue;
        }
        // A cabinet missing from the catalog still blocks its modifications; an excluded one goes
        // unreported.
        if (!l.inCatalog) {
            failedCab = l.cabNum;
            if (!l.exclude)
                result.problems.push_back(
                    {l.raw->lineNo, "#" + std::to_string(counter++) + " " + kMsgNotFound + l.name + "\r\r"});
            continue;
        }
        // Only an appended cabinet becomes the target of later marks and modifications.
        lastPart = appendCabinet(l);
        lastName = l.name;
        lastGroup = l.groupNo;
        result.addedPartIds.push_back(lastPart);
    }
    return secondPass;
}

void TCabinetListImport::secondPass(const std::vector<Line>& lines, CabinetImportResult& result) {
    for (const Line& l : lines)
        if (l.deferred && l.problem.empty()) result.addedPartIds.push_back(appendCabinet(l));
}

void TCabinetListImport::showFailure(const std::exception& e) {
    // Store errors get their own wording; other exceptions show what().
    const DbError* db = dynamic_cast<const DbError*>(&e);
    port_.error(kMsgNotSuccessful + (db ? storeErrorText(*db) : std::string(e.what())));
}

std::optional<CabinetImportResult> TCabinetListImport::pmnImportClick(CabinetListType InType) {
    const bool csv = InType == CabinetListType::CabVis;
    try {
        // A failure here is shown before any file dialog opens.
        cat_.pOpen2020ConversionTable();
        if (csv) cat_.pOpenCabVisConversionTable();
    } catch (const std::exception& e) {
        showFailure(e);
        return std::nullopt;
    }
    const auto file =
        port_.chooseFile(csv ? kCsvCaption : kTsvCaption, kExportFolder, csv ? kCsvFilter : kTsvFilter);
    if (!file) return std::nullopt;
    return pImportCSVParts(*file, InType);
}

CabinetImportResult TCabinetListImport::pImportCSVParts(const std::string& InFileName,
                                                        CabinetListType InType) {
    BusyScope busy(port_);
    CabinetImportResult result;
    // Remembered so a failed import can make it current again.
    const int partBefore = q_.fGetPartIdInteger();
    bool needSecondPass = false;
    try {
        cat_.pOpen2020ConversionTable();
        if (InType == CabinetListType::CabVis) cat_.pOpenCabVisConversionTable();
        const CabinetListColumns columns =
            InType == CabinetListType::CabVis ? cabVisColumns() : twentyTwentyColumns();
        const std::vector<CabinetListLine> raw =
            readCabinetList(InFileName, cabinetListSeparator(InType), columns);
        const std::vector<Line> lines = analyse(raw);
        // Every append and modification runs in this one transaction, so an exception before
        // commit keeps none of them.
        auto tx = q_.beginQuoteWrite();
        needSecondPass = firstPass(lines, result);
        if (needSecondPass) secondPass(lines, result);
        tx.commit();
    } catch (const std::exception& e) {
        // Nothing of the list was kept: the room is as it was, its current part too.
        if (!q_.FindPart(partBefore)) q_.pPartsFirst();
        showFailure(e);
        // A default result, with imported false, tells the caller that nothing changed.
        return {};
    }
    result.imported = true;
    const std::string file = " * File => " + InFileName;
    const std::string quote = std::to_string(q_.fGetQuoteNo());
    // Any deferred line sends the import to the errors log entry, even with no recorded problem.
    if (result.problems.empty() && !needSecondPass) {
        port_.info(kMsgComplete);
        log_.pWriteLog(dealerId_, "Import Successful for Quote # " + quote + file, kLogKind);
    } else {
        log_.pWriteLog(dealerId_, "Import had Errors for Quote # " + quote + file, kLogKind);
        // Both branches show the same message; only the log wording differs.
        port_.info(kMsgComplete);
    }
    return result;
}

}  // namespace lumenta
