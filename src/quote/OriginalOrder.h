#pragma once
// The original order and purchase-order numbers of a replacement order.

#include <string>
#include <vector>

namespace lumenta {

// The messages that stop the original numbers, in the order they are told (a missing order
// number or a badly formed one ends the list); empty when both numbers are good.
std::vector<std::string> fOriginalNumberProblems(const std::string& originalOrderNo,
                                                 const std::string& originalPONo);

}  // namespace lumenta
