/*
 * Backs the metal door and insert choice. pFormShow loads both lists for the part type and shows
 * the part's stored style and finish. Each change is written straight to the quote, so closing the
 * dialog needs no save.
 */
#include "ui/DlgMtlDoorInsert.h"

#include "quote/PrQuote.h"

namespace lumenta {

TdlgMtlDoorInsert::TdlgMtlDoorInsert(TQuote& q, TCatalogPricing& pricing) : q_(q), mods_(pricing) {}

void TdlgMtlDoorInsert::pFormShow(int InPartType) {
    partType_ = InPartType;
    doors_ = mods_.fLoadMtlDoorDrawerList();
    door_ = q_.fGetPartStyle();
    inserts_ = mods_.fLoadMtlDoorDrawerInsertList(InPartType);
    insert_ = q_.fGetPartFinish();
    doorEnabled_ = !(InPartType == 1410 || InPartType == 2410);
    if (!doorEnabled_ && door_ != kInsertDoor) cbDoorChange(kInsertDoor);
}

void TdlgMtlDoorInsert::cbDoorChange(const std::string& door) {
    door_ = door;
    q_.pSetPartStyle(door);
}

void TdlgMtlDoorInsert::cbInsertChange(const std::string& insert) {
    insert_ = insert;
    q_.pSetPartFinish(insert);
}

}  // namespace lumenta
