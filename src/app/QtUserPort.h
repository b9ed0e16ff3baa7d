#pragma once
// The user port of the window program: message boxes ("\r" is a line break), Yes/No
// questions, input boxes, file and folder choosers, and the hourglass.

#include <QWidget>

#include "core/UserPort.h"

namespace lumenta {

class QtUserPort : public UserPort {
public:
    explicit QtUserPort(std::string defaultCaption = "Lumenta") : caption_(std::move(defaultCaption)) {}
    void message(MsgKind kind, const std::string& text, const std::string& caption = {}) override;
    bool confirm(const std::string& text, const std::string& caption = {}) override;
    std::optional<std::string> input(const std::string& caption, const std::string& prompt,
                                     const std::string& defaultValue = {}) override;
    std::optional<std::string> chooseFile(const std::string& caption, const std::string& directory,
                                          const std::string& filter, bool forSaving = false) override;
    std::optional<std::string> chooseFolder(const std::string& caption, const std::string& directory) override;
    void beep() override;
    void setBusy(bool busy) override;
    // The texts as a box shows them.
    static QString boxText(const std::string& text);

private:
    QString title(const std::string& caption) const;
    std::string caption_;
    int busyDepth_ = 0;
};

}  // namespace lumenta
