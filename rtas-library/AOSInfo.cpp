/*
 * Describes auxiliary output stems and keeps them in a list that is asked by channel or by an
 * index from 1. The channel total grows with each entry.
 */
#include "rtas-library/AOSInfo.h"

#include "rtas-library/DAEError.h"

int32_t ChannelCountOfStemFormat(int32_t format) {
    const int32_t channels = GetChannelsOfFormat(format);
    if (channels == 0)
        throw CDAEError(kErrorUnexpected);
    return channels;
}

CAOSInfo::CAOSInfo(int32_t format, int32_t firstChannel, std::string_view name, int32_t flag)
    : m_descriptor{format, firstChannel, flag} {
    SetLengthPrefixedString(m_descriptor.name.data(), name);
}

bool CAOSInfo::HoldsChannel(int32_t channel) const {
    // Added in 64 bits, so the sum cannot overflow. A stem of 2 channels from channel 3 holds 3
    // and 4.
    return channel >= m_descriptor.firstChannel && channel < int64_t{m_descriptor.firstChannel} + GetChannelCount();
}

void CAOSInfoList::Append(std::unique_ptr<CAOSInfo> entry) {
    // Counted before the entry is moved away; if this throws, the list is unchanged.
    const int32_t channels = DAEThrowIfNull(entry.get())->GetChannelCount();
    m_entries.push_back(std::move(entry));
    m_channelCount += channels;
}

void CAOSInfoList::CopyAOSInfoDescriptor(int32_t index, SFicPlugInStemInfo* descriptor) const {
    if (index >= 1 && index <= GetAOSInfoCount())
        *descriptor = m_entries[index - 1]->GetDescriptor();
}

bool CAOSInfoList::HoldsChannel(int32_t channel) const {
    return std::ranges::any_of(m_entries, [channel](const auto& entry) { return entry->HoldsChannel(channel); });
}
