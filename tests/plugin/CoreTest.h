/*
 * Gives the core's tests a shared fixture that reduces the plug-in's inputs, outputs and
 * controller settings to plain numbers. SetObjects puts one number into four inputs of different
 * kinds, and ReadOutputObjects brings the four outputs back as doubles in the same order: string,
 * curve, surface, custom property. InputCCs yields the settings of a running instance, while
 * TieGain works on whatever settings it is handed, be they an instance's own or a detached copy.
 */
#pragma once

#include "audio/connections/AudioPluginDefaultSettings.h"
#include "tests/support/EventCounter.h"
#include "tests/support/plugin/PluginFolders.h"
#include "tests/support/plugin/TestInstance.h"

#include <gmock/gmock.h>

namespace Quarx::Audio::Plugin {

using namespace Testing;

constexpr int kGain = CTestFilter::kGain;
constexpr int kMode = CTestFilter::kMode;

class CCoreTest : public testing::Test {
protected:
    /// Gives each kind of input object a value made of the number.
    static void SetObjects(CTestInstance& instance, int number) {
        const IPluginGUIConnections& connections = instance.Connections();
        connections.GetInputStrings()->GetAt(0).SetValue(std::to_string(number).c_str());
        connections.GetInputCurves()->GetAt(0).SetValue(Math::CConstantFunction(number));
        connections.GetInputSurfaces()->GetAt(0).SetValue(Math::CConstantBinaryFunction(number));
        connections.GetInputCustomProperties()->GetAt(0).SetValue(CTestPropertyValue(number));
    }

    /// The numbers that the four output objects hold.
    static std::vector<double> ReadOutputObjects(CTestInstance& instance) {
        const IPluginGUIConnections& connections = instance.Connections();
        return {std::atof(connections.GetOutputStrings()->GetAt(0).CreateValue().get()),
                connections.GetOutputCurves()->GetAt(0).CreateValue()->Evaluate(0),
                connections.GetOutputSurfaces()->GetAt(0).CreateValue()->Evaluate(0, 0),
                static_cast<double>(
                    CTestPropertyValue::From(*connections.GetOutputCustomProperties()->GetAt(0).CreateValue()).number)};
    }

    /// Ties the gain to a controller.
    static IMIDICCSetting& TieGain(IMIDICCSettings& settings, int controller) {
        // The settings are indexed like the core's parameters, where the filter's own begin at
        // kFirstFilterParam, so the gain is entry 1 and not entry 0.
        IMIDICCSetting& setting = settings[kFirstFilterParam + kGain];
        setting.SetNumber(controller);
        setting.SetMIDIEnabled(true);
        return setting;
    }

    static IMIDICCSettings& InputCCs(CTestInstance& instance) {
        return instance.Connections().GetMIDIController()->GetInputCCSettings();
    }

    // Replaces the first occurrence only. The pattern has to occur: otherwise find returns npos
    // and replace throws std::out_of_range, which fails the test instead of letting it go on with
    // unchanged text.
    static std::string Replaced(std::string text, std::string_view pattern, std::string_view replacement) {
        return text.replace(text.find(pattern), pattern.size(), replacement);
    }

    CPluginFolders m_folders;
};

} // namespace Quarx::Audio::Plugin
