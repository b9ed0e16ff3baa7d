#pragma once
// The help viewer over README.TXT and the client settings dialog. The rules are in TdlgHelp
// and TdlgClient; these only show them.

#include <string>

#include "core/UserPort.h"
#include "ui/ClientSettings.h"
#include "ui/HelpViewer.h"

class QWidget;

namespace lumenta {

// Opens the viewer at `startLine`; a help file that cannot be read is said, and nothing opens.
void runHelpDialog(QWidget* parent, TdlgHelp& help, UserPort& port, const std::string& programTitle,
                   int startLine = 0);
// "Specific User Client Settings ...": Enter or a double-click on a user's value flips it.
void runClientSettingsDialog(QWidget* parent, TdlgClient& dialog, UserPort& port);

}  // namespace lumenta
