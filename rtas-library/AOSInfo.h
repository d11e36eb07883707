#pragma once

#include "rtas-library/LibraryTypes.h"

#include <memory>
#include <vector>

/// Throws `CDAEError` for a format outside 0 to 10.
int32_t ChannelCountOfStemFormat(int32_t format);

/// An auxiliary output stem: a run of output channels, counted from 1, after the main ones.
class CAOSInfo {
public:
    CAOSInfo(int32_t format, int32_t firstChannel, std::string_view name, int32_t flag);

    const SFicPlugInStemInfo& GetDescriptor() const { return m_descriptor; }
    int32_t GetChannelCount() const { return ChannelCountOfStemFormat(m_descriptor.format); }
    bool HoldsChannel(int32_t channel) const;

private:
    SFicPlugInStemInfo m_descriptor;
};

class CAOSInfoList {
public:
    /// Throws `CDAEError` for a null entry or a bad format.
    void Append(std::unique_ptr<CAOSInfo> entry);

    int32_t GetAOSInfoCount() const { return static_cast<int32_t>(m_entries.size()); }

    /// Counts from 1; a bad index leaves the descriptor as it is.
    void CopyAOSInfoDescriptor(int32_t index, SFicPlugInStemInfo* descriptor) const;

    int32_t GetChannelCount() const { return m_channelCount; }
    bool HoldsChannel(int32_t channel) const;

private:
    std::vector<std::unique_ptr<CAOSInfo>> m_entries;
    int32_t m_channelCount = 0;
};
