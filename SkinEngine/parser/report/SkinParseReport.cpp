/*
 * Chooses one alert from the counts of errors and warnings in the log, and builds its text from
 * the messages whose kind has a label. The label map thus serves as the filter too: a kind that
 * was not asked for has no entry and is skipped.
 */
#include "SkinEngine/parser/report/SkinParseReport.h"

#include "foundation/system/MemMessageLog.h"
#include "gui/WidgetInterfaces.h"
#include "gui/macos/MessageBox.h"

#include <map>

namespace Quarx::AppEngine {

using Core::IMessageLog;

namespace {

/// The kinds of message that are listed, each with the label of its lines.
using Labels = std::map<std::int32_t, const char*>;

Core::CCharString ListMessages(const char* heading, const CoreUtilities::CMemMessageLog& log, const Labels& labels) {
    Core::CCharString text = heading;
    for (const auto& message : log.GetMessages()) {
        // A message of kind `kError` with the text "x" becomes the line "- error: x".
        if (const auto label = labels.find(message.kind); label != labels.end())
            text += Core::CCharString("\n- ") + label->second + message.text;
    }
    return text;
}

} // namespace

void ReportSkinParsing(CoreUtilities::CMemMessageLog& log, const GUI::IWidget* owner, bool showWarnings,
                       bool showInformation) {
    using namespace GUI::MessageBox;
    const GUI::NativeViewHandle view = owner ? owner->GetNativeView() : nullptr;
    Labels labels{{IMessageLog::kError, "error: "}};
    if (showWarnings)
        labels.emplace(IMessageLog::kWarning, "warning: ");
    if (showInformation)
        labels.emplace(IMessageLog::kInfo, "info: ");

    // Errors come first, and their alert also lists the warnings and information that were asked
    // for, since `labels` holds those kinds by now.
    if (log.GetMessagesCount(IMessageLog::kError) > 0) {
        ShowError(view, ListMessages("There were errors while parsing the skin:", log, labels), "Skin Parsing Error");
    } else if (showWarnings && log.GetMessagesCount(IMessageLog::kWarning) > 0) {
        ShowWarning(view, ListMessages("There were warnings while parsing the skin:", log, labels),
                    "Skin Parsing Warning");
    } else {
        // Added before the list is built, so that the information alert can show it as well.
        log.AddMessage(IMessageLog::kInfo, "Skin parsing successful");
        if (showInformation)
            ShowInformation(view,
                            ListMessages("Information logged during skin parsing:", log, {{IMessageLog::kInfo, ""}}),
                            "Skin Parsing Info");
    }
}

} // namespace Quarx::AppEngine
