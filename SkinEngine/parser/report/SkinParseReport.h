#pragma once

namespace Quarx::CoreUtilities {
class CMemMessageLog;
}

namespace Quarx::GUI {
class IWidget;
}

namespace Quarx::AppEngine {

/// [main] Shows the messages of a skin's loading in one modal alert, of the kind of the worst message that is to be
/// shown. Without errors or warnings to show, it adds "Skin parsing successful" to the log, and there is an alert only
/// when information is asked for. The owner may be null.
void ReportSkinParsing(CoreUtilities::CMemMessageLog& log, const GUI::IWidget* owner, bool showWarnings,
                       bool showInformation);

} // namespace Quarx::AppEngine
