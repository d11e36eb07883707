/*
 * Turns result codes into sentences for the user. ThrowOnFailure is the usual way in: it lets
 * kNoError pass and otherwise joins the caller's description with the text from DescribeResult,
 * keeping the code itself in the exception for callers that must tell failures apart.
 */
#include "host-app/HostError.h"

#include <algorithm>

namespace Quarx::HostApp {
namespace {

struct SResultText {
    Result code;
    const char* text;
};

// Each text follows a colon and speaks of the plug-in as "it", so new ones should read on in the
// same way. The order does not matter as long as no code appears twice; the search takes the first
// match.
constexpr SResultText kResultTexts[] = {
    {kErrorWrongKind, "it has nothing of that kind"},
    {kErrorUserCancelled, "it gave up, and said why"},
    {kErrorHostFunctionMissing, "the host lacks a function that it needs"},
    {kErrorHostLibraryMissing, "the host lacks a library that it needs"},
    {kErrorNotSupported, "it does not do that"},
    {kErrorNoProcessGroup, "it made no group of processes"},
    {kErrorNullEntry, "it was given nothing where it needs an entry"},
    {kErrorNoCompatibleType, "it has no type for these channels"},
    {kErrorNoHostSession, "there is no session of the host"},
    {kErrorMIDIState, "its MIDI connections are not set up"},
    {kErrorInputTaken, "that input is taken"},
    {kErrorOutputTaken, "that output is taken"},
    {kErrorAudioFormat, "it does not take this audio format"},
    {kErrorBadConnectionIndex, "it has no connection of that number"},
    {kErrorNotConnected, "that connection is empty"},
    {kErrorNoSuchType, "it has no such type"},
    {kErrorNoSuchProcess, "it has no such instance"},
    {kErrorOptionARefused, "it refused the option"},
    {kErrorOptionBRefused, "it refused the option"},
    {kErrorChunkNotHandled, "it is not a state of this plug-in, or is damaged"},
    {kErrorNoAnswer, "it gave no answer"},
    {kErrorCheckFailed, "one of its checks failed"},
    {kErrorUnexpected, "it failed unexpectedly"},
    {kErrorOutOfMemory, "there is not enough memory"},
    {kErrorNoSuchRoutine, "it lacks that entry point"},
    {kErrorNullArgument, "it was given nothing where it needs a value"},
    {kErrorMIDIRefused, "its MIDI connection was refused"},
};

} // namespace

std::string DescribeResult(Result code) {
    const auto known = std::ranges::find(kResultTexts, code, &SResultText::code);
    if (known != std::end(kResultTexts))
        return known->text;
    // A code outside the table still reaches the user as a number.
    return "it failed with the code " + std::to_string(code);
}

void ThrowOnFailure(Result result, const char* failure) {
    // For example, "the plug-in refused the state" with kErrorOutOfMemory reads "the plug-in
    // refused the state: there is not enough memory".
    if (result != kNoError)
        throw CHostError(std::string(failure) + ": " + DescribeResult(result), result);
}

} // namespace Quarx::HostApp
