#pragma once
// The named connections of the program. Only their alias and server type are data here:
// the stores reach their tables through aliases, never through these connections.

#include <string>
#include <vector>

namespace lumenta {

enum class ServerType { Remote, Local, RemoteAndLocal };

struct TConnection {
    std::string name;
    std::string alias;
    ServerType serverType = ServerType::Remote;
    bool switched = false;  // repointed at start-up by pSetConnectionsForLocal
};

class TDMConnections {
public:
    TDMConnections();

    // Every switched connection gets the pricing alias of the program type and the local
    // server only. "FA" gives "Lumenta".
    void pSetConnectionsForLocal(const std::string& InValue);
    static std::string pricingAlias(const std::string& programType);

    const std::vector<TConnection>& connections() const { return connections_; }
    const TConnection* connection(const std::string& name) const;  // nullptr when unknown

private:
    std::vector<TConnection> connections_;
};

}  // namespace lumenta
