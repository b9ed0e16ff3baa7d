/*
 * Writes the purchase-order files for one quote. The five tables are exported inside one read
 * transaction, and only those whose export reports rows are kept. The import list is then reset
 * and rebuilt: first the dealer's reply address and password joined by "$" with the file count,
 * then each written file with its size on disk in bytes, and it is saved as the list file.
 */
#include "comms/TransmitFiles.h"

#include <filesystem>

#include "quote/PrQuote.h"
#include "quote/QuoteArchiveSet.h"

namespace lumenta {

int fCreateEMailFiles(TQuote& q, const std::string& folder, const std::string& quoteNo,
                      const std::string& programType) {
    // Dealer id plus program type; it becomes part of every file name.
    const std::string did = q.fGetDealerId() + programType;
    const std::vector<std::string> tables = {"QuoteHeaders", "QuoteRooms", "QuoteParts", "QuoteMods", "QuoteAddOns"};
    const Row dealer = q.dealerRow();
    std::vector<std::string> written;
    {
        // One state of the quote: a workstation changing it meanwhile waits.
        Transaction view = q.beginRead(tables);
        q.pInitializeImportList();
        for (const auto& t : tables)
            if (q.fCreateExpQuoteFiles(t + ".ADT", folder, quoteNo, "Single", did) > 0)
                written.push_back(archiveFileName(q.fGetCustomerNo(), quoteNo, did, t));
        view.commit();
    }
    // The list starts with the dealer's row, which counts the files that follow it.
    const int files = static_cast<int>(written.size());
    q.pInitializeImportList();
    q.pAddFileToImportList(dealer.s("EMailReplyTo") + "$" + dealer.s("PassWord"), files);
    for (const auto& name : written)
        q.pAddFileToImportList(name, static_cast<std::int64_t>(std::filesystem::file_size(folder + "/" + name)));
    const std::string list = archiveFileName(q.fGetCustomerNo(), quoteNo, did, "FTPList");
    // pCreateImportList gets the name without its last four characters, the ".ADT" of the header's
    // name form.
    q.pCreateImportList(folder, list.substr(0, list.size() - 4));
    return files;
}

}  // namespace lumenta
