/*
 * Builds a made-up quote document input of any size for page and drawing tests. It fills fixed
 * header, dealer, version and terms values, then builds each room from uniform part lines. The
 * part sums of a room go through computeRoomTotals, and each room's totals are added to a
 * JobAccumulator. The job total is taken last, after every room has been added.
 */
#pragma once
// A quote document input made by hand, as long as asked: `rooms` rooms of `parts` part lines
// each (part names "R<room>P<n>"), valued with simple sums. For the page tests and the
// benchmark of the drawing; Qt-free.

#include <memory>
#include <string>

#include "pricing/QuoteDocument.h"

namespace lumenta::test {

// Splits the field pairs into parallel name and value lists in the order given. The row is then
// made over one shared column list built from those names.
inline Row documentRecord(const Fields& f) {
    std::vector<std::string> names;
    std::vector<Value> values;
    for (const auto& [n, v] : f) {
        names.push_back(n);
        values.push_back(v);
    }
    return Row(std::make_shared<const Columns>(names), values);
}

// Part p is priced 100 + p. A room of three parts therefore sums TotalPrice 101 + 102 + 103 = 306
// and HingeCt 2 × 3 = 6, and every room gets the same sums.
inline DocumentInput longQuoteDocument(int style, int rooms, int parts) {
    DocumentInput in;
    in.style = style;
    in.quoteNo = 4242;
    in.header =
        documentRecord({{"PONo", "PO-9"}, {"FirstName", "Ann"}, {"LastName", "Lee"}, {"SalesPersn", "Bo"}});
    in.dealer = documentRecord({{"CompanyName", "Cab Shop"}, {"Quoteline1", "Cab Shop"}});
    in.programTitle = "Lumenta";
    in.versionText = "1.0";
    in.priceVersion = "AB";
    in.terms.QuoteMult = 1.6;
    in.terms.DealerMult = 0.5;
    in.terms.SalesTax = 6.5;
    JobAccumulator acc;
    for (int r = 1; r <= rooms; ++r) {
        DocRoom room;
        room.roomId = r;
        room.roomNo = r;
        room.roomName = "Room" + std::to_string(r);
        room.styleName = "Shaker";
        room.heading = {{"Finish Color:", "Oak"}, {"Style:", "Shaker"}};
        RoomSums s;
        for (int p = 1; p <= parts; ++p) {
            const double price = 100 + p;
            DocPart part;
            part.part = documentRecord({{"PartId", p},
                                        {"Qty", 1},
                                        {"PartName", "R" + std::to_string(r) + "P" + std::to_string(p)},
                                        {"ListPrice", price},
                                        {"TotalPrice", price},
                                        {"ModsAmt", 0.0},
                                        {"HingeCt", 2},
                                        {"CNA", false}});
            part.typeText = "Base - Single Door";
            room.parts.push_back(part);
            s.TotalPrice += price;
            s.HingeCt += 2;
        }
        // Room totals must be computed before the room is added to the accumulator. The empty
        // second argument passes no extra charges.
        room.totals = computeRoomTotals(r, s, {}, in.terms);
        acc.addRoom(room.totals);
        in.rooms.push_back(room);
    }
    // finish runs only after the loop, so the job total covers all `rooms` rooms; with zero rooms
    // it covers none.
    in.job = acc.finish({}, in.terms);
    return in;
}

}  // namespace lumenta::test
