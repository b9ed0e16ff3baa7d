// Sending a purchase order of 1,000 parts (ten rooms of 100 parts, a modification on every
// part): the order files written from the store, then uploaded to an FTP server on 127.0.0.1
// and each one confirmed by reply and size.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "BenchPort.h"
#include "BenchStore.h"
#include "comms/Transmit.h"
#include "comms/TransmitFiles.h"
#include "support/LoopbackServer.h"

namespace {

using namespace lumenta;

// A store holding one 1,000-part order, the dealer's transmission fields, and an FTP server on the
// loopback address that receives the files.
struct ThousandPartOrder {
    // Declared first so that outgoing and root, whose initializers call folder.folder, find the
    // folder already made.
    BenchFolder folder{"transmit"};
    BenchPort port;
    Session session;
    std::unique_ptr<TableEngine> engine;
    std::unique_ptr<TQuote> q;
    std::unique_ptr<test::LoopbackServer> server;
    // Order files are written to EMail, and the server serves srv/root.
    std::string outgoing = folder.folder("EMail");
    std::string root = folder.folder("srv/root");

    ThousandPartOrder() {
        engine = std::make_unique<TableEngine>("zelk");
        const std::string dir = folder.folder("Quotes");
        std::ostringstream report;
        setUpQuoteStoreIn(*engine, dir, session, port, Clock::system(), report);
        q = std::make_unique<TQuote>(*engine, session, port);
        q->setStoreDirectory(dir);
        if (!q->OpenAllTables()) throw std::runtime_error("store did not open");
        // One transaction covers the header, the rooms, the parts and their modifications.
        auto tx = q->beginQuoteWrite();
        engine->exec(
            "INSERT INTO QuoteHeaders (QuoteNo, InvoiceNo, QuoteTitle, LastName, PONo, RoomCount, PriceVers) "
            "VALUES (100, 100, 'Kitchen', 'Customer', 'PO1', 10, 'AB')");
        for (int r = 1; r <= 10; ++r) {
            engine->exec(
                "INSERT INTO QuoteRooms (QuoteNo, RoomId, RoomNo, RoomName, STY, Parm1) VALUES "
                "(100, ?, ?, 'Kitchen', 'SHK', 3)",
                {r, r});
            // Part names come from 12 + p % 30: p = 1 gives B13, p = 30 gives B12, and p = 100
            // gives B22.
            for (int p = 1; p <= 100; ++p) {
                engine->exec(
                    "INSERT INTO QuoteParts (QuoteNo, RoomId, PartId, PartName, Qty, FinishSType, ListPrice, "
                    "TotalPrice, PartStyle) VALUES (100, ?, ?, ?, 1, 4, 212.5, 212.5, 'Shaker')",
                    {r, p, "B" + std::to_string(12 + p % 30)});
                engine->exec(
                    "INSERT INTO QuoteMods (QuoteNo, RoomId, PartId, ModId, ModCode, ModQty, ListPrice) "
                    "VALUES "
                    "(100, ?, ?, 1, 'FINEND', 1, 35)",
                    {r, p});
            }
        }
        // The control row is set to 100, the number of the only quote inserted.
        engine->exec("UPDATE QuoteControl SET QuoteNo = 100");
        tx.commit();
        for (const auto& [field, value] : std::vector<std::pair<std::string, std::string>>{
                 {"CompanyName", "North Kitchens"}, {"EMailReplyTo", "a@b.c"}})
            q->pSetDealerField(field, Value(value));
        // A numeric customer number and its password are set alongside the text fields.
        q->pSetDealerField("CustomerNo", Value(4711));
        q->pSetCustNoPassword("ABCD1234");
        // The server's user and password match the login and password set in the delivery at 911
        // and 913, and it logs to srv.log under the root.
        server = std::make_unique<test::LoopbackServer>(
            test::LoopbackServer::ftpArgs(root, {"--user", "north", "--password", "pw1"}),
            folder.root() + "/srv.log");
        // Makes quote 100 current for fCreateEMailFiles.
        if (!q->FindQuote(100)) throw std::runtime_error("no quote");
    }
};

void BM_Transmit_1000Parts(benchmark::State& state) {
    ThousandPartOrder s;
    // The delivery settings are built once; only its file list changes per iteration.
    TransmitDelivery d;
    d.quoteNo = 100;
    d.folder = s.outgoing;
    d.settings.logins = {{"127.0.0.1", "north"}};
    d.settings.port = std::to_string(s.server->port());
    d.settings.passwords = {"pw1"};
    // Discards the progress and status text of the delivery.
    const auto quiet = [](const std::string&) {};
    for (auto _ : state) {
        // The outgoing folder is emptied each iteration so only this iteration's files are sent.
        // The clearing is part of the timed work.
        for (const auto& e : std::filesystem::directory_iterator(s.outgoing))
            std::filesystem::remove(e.path());
        d.files = fCreateEMailFiles(*s.q, s.outgoing, "100", "FA");
        const DeliveryOutcome o = fDeliverPurchaseOrder(d, quiet, quiet);
        // Any result other than Sent stops the benchmark with the error, leaving the loop at once.
        if (o.result != DeliveryResult::Sent) {
            state.SkipWithError(("not sent: " + o.error).c_str());
            break;
        }
    }
}
BENCHMARK(BM_Transmit_1000Parts)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
