#include "comms/ProgramUpdateCheck.h"

#include <filesystem>

#include "app/data/ClientLog.h"
#include "app/data/ProgramFolder.h"
#include "quote/PrQuote.h"

namespace lumenta {

UpdateEnvironment fProgramUpdateEnvironment(ProgramContext& ctx, TQuote& q) {
    Session& session = ctx.session();
    // The name of the version file may be set like an alias; only its file name counts.
    const std::string alias = ctx.aliasDirectory("UpdateFileName" + session.GlobalProgramType);
    UpdateEnvironment env =
        updateEnvironment(ctx.home(), ctx.settings(), q.fGetDealerField("EMailSMTPPortId").toString(),
                          std::filesystem::path(alias).filename().string());
    env.session = &session;
    env.info = {[&q](const std::string& k) { return q.fGetVersionInfo(k); },
                [&q](const std::string& k, const std::string& v) { q.pUpdateVersionInfo(k, v); }};
    env.log = [&ctx, &session](const std::string& line) {
        ctx.clientLog().pWriteLog(session.GlobalDealerId, line, 6);
    };
    return env;
}

}  // namespace lumenta
