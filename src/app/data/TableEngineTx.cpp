// Transactions of the table engine layer. Several workstations share the table files, each
// file with its own lock: a transaction takes the locks of all its files at its start, always
// in the order of the table names, on one connection that holds exactly those files in that
// order. Waiting for a lock is bounded by the busy timeout.

#include <algorithm>
#include <random>
#include <thread>

#include "app/data/TableEngine.h"
#include "app/data/TableEngineImpl.h"

namespace lumenta {

int busyWait(void* conn, int count) {
    auto* c = static_cast<Conn*>(conn);
    const auto now = std::chrono::steady_clock::now();
    if (count == 0) c->busySince = now;
    if (now - c->busySince >= std::chrono::milliseconds(c->busyMs)) return 0;
    // Short naps of uneven length: waiting workstations take turns instead of waking together.
    thread_local std::minstd_rand rng{std::random_device{}()};
    const int capUs = 1000 * std::min(2 + count, 20);
    std::this_thread::sleep_for(
        std::chrono::microseconds(200 + static_cast<int>(rng() % static_cast<unsigned>(capUs))));
    return 1;
}

bool isBusy(const DbError& e) {
    return (e.code() & 0xff) == SQLITE_BUSY;
}

Conn* TableEngine::Impl::orderedConn(const std::vector<std::string>& sortedUpper) {
    std::string key;
    for (const auto& up : sortedUpper)
        key += up + "\n";
    for (auto& c : conns)
        if (c->orderKey == key) {
            c->lastUse = ++clock;
            return c.get();
        }
    if (sortedUpper.size() > static_cast<std::size_t>(maxAttached) + 1)
        throw DbError("Too many tables in one transaction");
    TableInfo& first = tables.at(sortedUpper.front());
    Conn* c = openConn(first.path, first.encrypted, sortedUpper.front(), first.foreign);
    c->orderKey = key;
    try {
        for (std::size_t i = 1; i < sortedUpper.size(); ++i)
            attach(c, tables.at(sortedUpper[i]));
    } catch (...) {
        closeConn(c);
        throw;
    }
    return c;
}

void TableEngine::Impl::beginTx(const std::vector<std::string>& names, bool write) {
    if (txConn) {
        for (const auto& n : names) {
            std::string up = upperAscii(n);
            if (tables.count(up) && !txConn->holds(up))
                throw DbError("Table " + n + " is not part of the current transaction");
        }
        if (write && !txWrite) throw DbError("A change cannot start inside a read of its tables");
        ++txDepth;
        return;
    }
    std::vector<std::string> ups;
    bool exclusive = false;
    for (const auto& n : names) {
        std::string up = upperAscii(n);
        if (!tables.count(up)) continue;
        ups.push_back(up);
        exclusive = exclusive || tables[up].exclusive;
    }
    std::sort(ups.begin(), ups.end());
    ups.erase(std::unique(ups.begin(), ups.end()), ups.end());
    // A table open exclusively has nobody to wait for: its own connection serves.
    Conn* c = (ups.empty() || exclusive) ? route(names, {}, false) : orderedConn(ups);
    try {
        if (write) {
            simple(c, "BEGIN IMMEDIATE");
        } else {
            simple(c, "BEGIN");
            for (const auto& up : ups)
                simple(c, "SELECT count(*) FROM " + c->schemaOf(up) + ".sqlite_master");
        }
    } catch (const DbError& e) {
        sqlite3_exec(c->db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw withFile(e, filesOf(ups));
    }
    txConn = c;
    txDepth = 1;
    txDoomed = false;
    txWrite = write;
}

Transaction TableEngine::begin(const std::vector<std::string>& tableNames) {
    d->beginTx(tableNames, true);
    return Transaction(this);
}

Transaction TableEngine::beginRead(const std::vector<std::string>& tableNames) {
    d->beginTx(tableNames, false);
    return Transaction(this);
}

bool TableEngine::inTransaction() const {
    return d->txConn != nullptr;
}

Transaction::Transaction(Transaction&& o) noexcept : engine_(o.engine_), done_(o.done_) {
    o.done_ = true;
}

Transaction::~Transaction() {
    if (!done_) {
        try {
            rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit() {
    if (done_) return;
    done_ = true;
    auto& d = *engine_->d;
    if (!d.txConn) throw DbError("The transaction was rolled back");
    if (--d.txDepth > 0) return;
    Conn* c = d.txConn;
    d.txConn = nullptr;
    if (d.txDoomed) {
        d.simple(c, "ROLLBACK");
        throw DbError("The transaction was rolled back");
    }
    try {
        d.simple(c, "COMMIT");
    } catch (...) {
        sqlite3_exec(c->db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void Transaction::rollback() {
    if (done_) return;
    done_ = true;
    auto& d = *engine_->d;
    if (!d.txConn) return;
    if (--d.txDepth > 0) {
        d.txDoomed = true;  // the outer commit will fail
        return;
    }
    Conn* c = d.txConn;
    d.txConn = nullptr;
    d.txDoomed = false;
    sqlite3_exec(c->db, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace lumenta
