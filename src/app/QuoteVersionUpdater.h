#pragma once
// The window's update of an out-of-date quote: the conversion report in a dialog with the
// question, then the conversion against the running catalog; or, for a quote that keeps its
// prices, the download of its old price files beside the window.

#include "ui/PrMain.h"

class QWidget;

namespace lumenta {

class ProgramContext;
class TQuote;
class UserPort;

class QuoteVersionUpdater : public QuoteVersionUpdate {
public:
    QuoteVersionUpdater(ProgramContext& ctx, TQuote& q, UserPort& port) : ctx_(ctx), q_(q), port_(port) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    bool confirmUpdate(int quoteNo, const std::string& question) override;
    void update(int quoteNo) override;
    bool versionPresent(const std::string& version) override;
    OldVersionChoice askDownloadOrUpdate() override;
    std::string downloadVersion(const std::string& version) override;

private:
    ProgramContext& ctx_;
    TQuote& q_;
    UserPort& port_;
    QWidget* parent_ = nullptr;
};

}  // namespace lumenta
