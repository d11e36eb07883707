/*
 * Turns the core's state into a chunk and back. A host first calls `Measure`, which keeps the text
 * it measured, and then `Write`, which uses that text up. `m_mutex` guards the handover between
 * the two. `Load` and `Matches` read a chunk through the same helpers, which stay within its
 * stated size.
 */
#include "rtas/RTASStateChunk.h"

#include "plugin/AudioPluginInternals.h"
#include "plugin/state/Documents.h"

#include <cstdio>

namespace QuarxExt::RTASPlugin {
namespace {

using Quarx::Audio::Plugin::kPresetRoot;
using Quarx::Serialization::CXmlDataObject;

int32_t GetSizeWithText(const std::string& text) {
    return kChunkHeaderSize + static_cast<int32_t>(text.size()) + 1;
}

std::string_view GetData(const SFicPlugInChunk& chunk) {
    // A size smaller than the header counts as no data. Without the maximum, the difference would
    // be negative and turn into a huge length.
    return {chunk.GetData(), static_cast<size_t>(std::max(chunk.size, kChunkHeaderSize) - kChunkHeaderSize)};
}

std::string_view GetText(const SFicPlugInChunk& chunk) {
    const std::string_view data = GetData(chunk);
    // Without a NUL, `find` gives `npos` and the text is all of the data.
    return data.substr(0, data.find('\0'));
}

} // namespace

std::optional<std::string> CRTASStateChunk::ProduceText(bool report, Result* failure) const {
    CXmlDataObject document(kPresetRoot);
    Quarx::Core::CCharString text;
    std::string reason;
    const bool saved = m_core.SaveStateIfEnabled(document);
    // A state that passed a bound is refused as it is saved, not when it is read back.
    if (document.ToReadableText(text, reason)) {
        if (failure)
            *failure = kErrorUnexpected;
        return saved ? std::optional<std::string>(text.View()) : std::nullopt;
    }
    if (report)
        std::fprintf(stderr, "Error: the state is not saved, since it could not be read back: %s.\n", reason.c_str());
    if (failure)
        *failure = report ? kErrorUserCancelled : kErrorUnexpected;
    return std::nullopt;
}

Result CRTASStateChunk::Measure(int32_t* size) {
    Result failure = kErrorUnexpected;
    std::optional<std::string> text = ProduceText(true, &failure);
    const std::scoped_lock lock(m_mutex);
    // A failure also clears an older text, so that `Write` cannot hand out an outdated state.
    m_measuredText = std::move(text);
    return m_measuredText ? Answer(size, GetSizeWithText(*m_measuredText)) : failure;
}

Result CRTASStateChunk::Write(SFicPlugInChunk* chunk) {
    const std::scoped_lock lock(m_mutex);
    Result failure = kErrorUnexpected;
    // A measured text serves one `Write`. Another one without a new `Measure` produces the text
    // afresh.
    const auto text = m_measuredText ? std::exchange(m_measuredText, std::nullopt) : ProduceText(true, &failure);
    if (!text)
        return failure;
    chunk->size = GetSizeWithText(*text);
    std::copy_n(text->c_str(), text->size() + 1, chunk->GetData());
    return kNoError;
}

Result CRTASStateChunk::Load(const SFicPlugInChunk& chunk) {
    const std::string_view text = GetText(chunk);
    if (text.empty())
        return kNoError;
    CXmlDataObject document(kPresetRoot);
    const bool loaded = document.Parse(text.data(), static_cast<int>(text.size())) && m_core.LoadState(document);
    return loaded ? kNoError : kErrorChunkNotHandled;
}

bool CRTASStateChunk::Matches(const SFicPlugInChunk& chunk) const {
    // The NUL is checked apart, since `GetText` also accepts data without one. A state that gives
    // no text matches nothing, as an empty optional equals no value.
    return GetData(chunk).ends_with('\0') && ProduceText(false) == GetText(chunk);
}

} // namespace QuarxExt::RTASPlugin
