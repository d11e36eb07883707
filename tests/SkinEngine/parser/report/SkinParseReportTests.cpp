/*
 * Fills a message log, hands it to ReportSkinParsing and checks which alert comes up, if any, and
 * what the log holds afterwards.
 */
#include "SkinEngine/parser/report/SkinParseReport.h"
#include "foundation/system/MemMessageLog.h"
#include "tests/support/gui/ScriptedAlerts.h"

#include <gtest/gtest.h>

namespace Quarx::AppEngine {
namespace {

using Core::IMessageLog;

TEST(SkinParseReport, TheWorstShownMessageChoosesTheAlert) {
    using enum Platform::EAlertStyle;
    const struct {
        bool hasError, showWarnings, showInformation;
        Platform::EAlertStyle style;
        const char* title;
        const char* text;
    } cases[] = {
        {true, false, false, Critical, "Skin Parsing Error", "There were errors while parsing the skin:\n- error: e"},
        {true, true, true, Critical, "Skin Parsing Error",
         "There were errors while parsing the skin:\n- info: i\n- warning: w\n- error: e"},
        {false, true, false, Warning, "Skin Parsing Warning",
         "There were warnings while parsing the skin:\n- warning: w"},
        {false, false, true, Informational, "Skin Parsing Info",
         "Information logged during skin parsing:\n- i\n- Skin parsing successful"},
    };
    // Each log holds an information and a warning, and the flags decide whether they are shown; an
    // error is shown with both flags off. Only shown messages choose the style: in the last row
    // the log has a warning, but the alert is informational.
    for (const auto& [hasError, showWarnings, showInformation, style, title, text] : cases) {
        CoreUtilities::CMemMessageLog log;
        log.AddMessage(IMessageLog::kInfo, "i");
        log.AddMessage(IMessageLog::kWarning, "w");
        if (hasError)
            log.AddMessage(IMessageLog::kError, "e");

        // Made anew for each row, so the count of shown alerts starts at zero.
        Testing::CScriptedAlerts alerts;
        ReportSkinParsing(log, nullptr, showWarnings, showInformation);
        ASSERT_EQ(alerts.GetShown().size(), 1U) << text;
        EXPECT_EQ(alerts.GetShown()[0].style, style);
        EXPECT_EQ(alerts.GetShown()[0].message, title);
        EXPECT_EQ(alerts.GetShown()[0].information, text);
    }
}

TEST(SkinParseReport, AQuietSuccessIsOnlyLogged) {
    CoreUtilities::CMemMessageLog log;
    Testing::CScriptedAlerts alerts;
    // Even with warnings wanted, a log without messages raises no alert. The success line is still
    // added, as its first message.
    ReportSkinParsing(log, nullptr, true, false);
    EXPECT_TRUE(alerts.GetShown().empty());
    EXPECT_STREQ(log.GetMessages().at(0).text, "Skin parsing successful");
}

} // namespace
} // namespace Quarx::AppEngine
